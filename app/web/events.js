// The page's events for the program, in the order they come: a press of a
// button, and a change of the figure. The program takes them one at a time,
// and meanwhile, waiting for a message box to close, say, more may come;
// those that come before it has loaded wait for it.
(function () {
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
  Module['nextEvent'] = function () {
    return new Promise(function (take) {
      if (queued.length) take(queued.shift()); else waiting = take;
    });
  };
  Module['closed'] = function (dialog) {
    return new Promise(function (closed) { dialog.addEventListener('close', closed, { once: true }); });
  };
  var form = document.getElementById('Form1');
  form.addEventListener('click', function (event) {
    var button = event.target.closest('button[id^="Command"]');
    if (button) happened(button.id);
  });
  form.addEventListener('change', function (event) {
    var option = event.target.closest('label[id^="Option"]');
    if (option) happened(option.id);
  });
})();
