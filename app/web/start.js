// The head of kalkuron.js: the page around its program. It runs as soon as
// the page's head is read, before the window is on the page.
//
// The page's events for the program, in the order they come: a press of a
// button, and a change of the figure. They are queued from the start, so
// that none is lost, not even one that comes before the program has loaded;
// the program takes them one at a time, and meanwhile, waiting for a message
// box to close, say, more may come. The program's code is fetched and
// compiled while the page is read, and the program starts once the window
// is.
(function () {
  var script = document.currentScript;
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

  // The program needs the window, which is read once the notice after it
  // is: often well before the page's end, which Chromium may leave for
  // after the first key, click and frame.
  function whenRead(then) {
    if (document.getElementById('Failure')) then(); else document.addEventListener('DOMContentLoaded', then);
  }

  // A program that cannot be fetched, compiled or started leaves the window
  // without its behaviour: the page says so, and takes no more clicks.
  function failed() {
    whenRead(function () {
      document.getElementById('Form1').inert = true;
      document.getElementById('Failure').textContent =
        'Nie udało się uruchomić kalkulatora. Odśwież stronę, aby spróbować ponownie.';
    });
  }

  // The code sits beside this script, named as it is, and of the same build.
  // A browser does not fetch the files of a page opened from disk, so there
  // it comes as a script, which it does load (kalkuron.wasm.js).
  function compile(imports, receive) {
    var compiled;
    if (location.protocol === 'file:') {
      compiled = new Promise(function (loaded, missing) {
        var code = document.createElement('script');
        code.src = script.src.replace(/\.js(\?|$)/, '.wasm.js$1');
        code.onload = function () { loaded(Module.wasmCode); };
        code.onerror = missing;
        document.head.appendChild(code);
      }).then(function (hex) {
        var bytes = new Uint8Array(hex.length / 2);
        for (var i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
        return WebAssembly.instantiate(bytes, imports);
      });
    } else {
      var url = script.src.replace(/\.js(\?|$)/, '.wasm$1');
      compiled = WebAssembly.instantiateStreaming(fetch(url, { credentials: 'same-origin' }), imports);
    }
    compiled.then(function (result) { receive(result.instance, result.module); }, failed);
    return {};
  }

  // The page is kept for use offline once it has loaded, where the browser
  // keeps pages: not from disk, and not where the user has sites keep
  // nothing (Firefox then throws at the mention of the worker). A page its
  // worker serves is kept already, and the browser looks for a new worker
  // as it loads the page.
  addEventListener('load', function () {
    if (location.protocol === 'file:') return;
    try {
      if (!navigator.serviceWorker.controller) {
        navigator.serviceWorker.register('kalkuron-offline.js').catch(function () {});
      }
    } catch (notKept) {}
  });

  Module.instantiateWasm = compile;
  Module.onAbort = failed;
  Module.preRun = [function () {
    addRunDependency('page');
    whenRead(function () { removeRunDependency('page'); });
  }];
  Module.nextEvent = function () {
    return new Promise(function (take) {
      if (queued.length) take(queued.shift()); else waiting = take;
    });
  };
  Module.closed = function (dialog) {
    return new Promise(function (closed) { dialog.addEventListener('close', closed, { once: true }); });
  };
})();
