// The page around the program: it starts a run as soon as it loads, keeps
// the canvas at a crisp size, shows how a run ended and starts another on
// request. Each run is a fresh instance of the program, as a new process
// would be, from the module compiled once.
(function() {
  'use strict';
  var canvas = document.getElementById('screen');
  var line = document.getElementById('line');
  var compiled = null;

  // Where 640 x 480 fits the window, the largest whole scale of it in
  // device pixels, placed on whole device pixels, so that every screen
  // pixel is the same square of them. Where it does not, as on a phone, the
  // largest 4:3 size that fits, smoothed: dropping rows and columns of the
  // picture would hide single-pixel bodies.
  function fit() {
    var r = window.devicePixelRatio || 1;
    var w = document.documentElement.clientWidth;
    var h = document.documentElement.clientHeight;
    var cw = Math.min(w, h * 4 / 3);
    var scale = Math.floor(cw * r / 640);
    // Zoomed out, a device pixel can be larger than a CSS pixel.
    var crisp = cw >= 640 && scale >= 1;
    if (crisp)
      cw = 640 * scale / r;
    var ch = cw * 3 / 4;
    canvas.classList.toggle('shrunk', !crisp);
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.round((w - cw) / 2 * r) / r + 'px';
    canvas.style.top = Math.round((h - ch) / 2 * r) / r + 'px';
  }

  function say(text, again) {
    line.textContent = text;
    if (again) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Run again';
      button.addEventListener('click', run);
      // A held key repeats: only a fresh press starts another run.
      button.addEventListener('keydown', function(e) {
        if (e.repeat)
          e.preventDefault();
      });
      line.append(' ', button);
      button.focus();
    }
    line.hidden = false;
  }

  function instantiate(imports, done) {
    // Compiled from the whole file rather than as it streams in: streaming
    // needs the server to name the file's type, which not every one does.
    if (!compiled)
      compiled = fetch('gravdemo.wasm').then(function(response) {
        if (!response.ok)
          throw new Error('gravdemo.wasm: HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function(bytes) {
        return WebAssembly.compile(bytes);
      });
    compiled.then(function(module) {
      return WebAssembly.instantiate(module, imports).then(function(instance) {
        done(instance, module);
      });
    }).catch(function(e) {
      compiled = null;
      say('gravdemo could not start: ' + e, true);
    });
    return {};
  }

  function run() {
    line.hidden = true;
    createGravdemo({
      canvas: canvas,
      instantiateWasm: instantiate,
      onRunStart: function() {
        fit();
        canvas.hidden = false;
      },
      onRunEnd: function() {
        canvas.hidden = true;
        say('The run has ended. This was gravdemo ' + gravdemoVersion + '.', true);
      },
      // The program's only output is the line that says why the screen
      // could not be opened.
      print: function(text) {
        canvas.hidden = true;
        say(text, true);
      },
    });
  }

  addEventListener('resize', fit);
  run();
})();
