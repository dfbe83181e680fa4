// The page's events for the program, in the order they come: a press of a
// button, and a change of the figure. This runs before the window is on the
// page, so that no event is lost, not even one that comes before the
// program has loaded; the program takes them one at a time, and meanwhile,
// waiting for a message box to close, say, more may come. The program finds
// what it needs here on its Module, which this is.
var Module = (function () {
  var queued = [];
  var waiting = null;
  function happened(control) {
    if (waiting) {
      var take = waiting;
      waiting = null;
      take(control);
    } else {
      queued.push(control);
    }
  }
  document.addEventListener('click', function (event) {
    var button = event.target.closest && event.target.closest('#Form1 button[id^="Command"]');
    if (button) happened(button.id);
    // A tap on a result, for its whole text; on that text, to close it.
    var result = event.target.closest && event.target.closest('#Form1 output, #Whole');
    if (result) happened(result.id);
  });
  document.addEventListener('change', function (event) {
    var option = event.target.closest && event.target.closest('#Form1 label[id^="Option"]');
    if (option) happened(option.id);
  });
  return {
    nextEvent: function () {
      return new Promise(function (take) {
        if (queued.length) take(queued.shift()); else waiting = take;
      });
    },
    closed: function (dialog) {
      return new Promise(function (closed) { dialog.addEventListener('close', closed, { once: true }); });
    }
  };
})();
