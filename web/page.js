// The page around the program: it starts a run as soon as it loads, keeps
// the canvas at a crisp size with one line beneath it, shows how a run
// ended and starts another on request. Each run is a fresh instance of the
// program, as a new process would be, from the module compiled once. A run
// is seeded from the clock, as the program is; the page reads the clock for
// it, so that it can name the seed and run the same run again from an
// address ending in #seed=N.
(function() {
  'use strict';
  var canvas = document.getElementById('screen');
  var hint = document.getElementById('hint');
  var line = document.getElementById('line');
  var compiled = null;
  // One run at a time, from the moment it is asked for to its end.
  var running = false;
  // The key that ended the last run, while it is held: its release, its
  // repeats and the click a browser makes of them never start the next run.
  var held = null;
  var watch = 0;

  var ends = 'a key, a click or a touch ends';
  var hints = {
    run: 'A key, a click or a touch ends the run.',
    alone: 'The bodies have flown off, but the run goes on: ' + ends + ' it.',
  };

  // Where 640 x 480 fits the window above the line, the largest whole scale
  // of it in device pixels, placed on whole device pixels, so that every
  // screen pixel is the same square of them. Where it does not, as on a
  // phone, the largest 4:3 size that fits, smoothed: dropping rows and
  // columns of the picture would hide single-pixel bodies.
  function fit() {
    var r = window.devicePixelRatio || 1;
    var w = document.documentElement.clientWidth;
    var h = document.documentElement.clientHeight;
    var below = hint.hidden ? 0 : hint.offsetHeight;
    var cw = Math.max(0, Math.min(w, (h - below) * 4 / 3));
    var scale = Math.floor(cw * r / 640);
    // Zoomed out, a device pixel can be larger than a CSS pixel.
    var crisp = cw >= 640 && scale >= 1;
    if (crisp)
      cw = 640 * scale / r;
    var ch = cw * 3 / 4;
    var top = Math.round((h - ch - below) / 2 * r) / r;
    canvas.classList.toggle('shrunk', !crisp);
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.round((w - cw) / 2 * r) / r + 'px';
    canvas.style.top = top + 'px';
    hint.style.top = top + ch + 'px';
  }

  function showHint(text) {
    if (hint.textContent === text && !hint.hidden)
      return;
    hint.textContent = text;
    hint.hidden = false;
    fit();
  }

  // Lit pixels on the canvas, counted up to two.
  function lit() {
    var data = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
    var n = 0;
    for (var i = 0; i < data.length && n < 2; i += 4)
      if (data[i] | data[i + 1] | data[i + 2])
        ++n;
    return n;
  }

  // Once the screen has held at most the central body for five seconds on
  // end, the line says that the run has not frozen.
  function watchScreen() {
    var alone = 0;
    watch = setInterval(function() {
      alone = lit() <= 1 ? alone + 1 : 0;
      if (alone >= 5)
        showHint(hints.alone);
    }, 1000);
  }

  // Shows the line between runs, made of text and elements, and gives its
  // button the focus.
  function say() {
    clearInterval(watch);
    hint.hidden = true;
    canvas.hidden = true;
    line.replaceChildren.apply(line, arguments);
    line.hidden = false;
    var button = line.querySelector('button');
    if (button)
      button.focus();
  }

  function again() {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Run again';
    button.addEventListener('click', function(e) {
      // A click made of a key has no count of pointer clicks.
      if (e.detail === 0 && held !== null)
        return;
      start(null);
    });
    return button;
  }

  // The one place the ended line is composed: what ended, the run's seed
  // with its link, and the way to a new run.
  function endedLine(seed) {
    var link = document.createElement('a');
    link.href = '#seed=' + seed;
    link.textContent = 'see this run again';
    link.addEventListener('click', function(e) {
      e.preventDefault();
      history.replaceState(null, '', link.href);
      start(seed);
    });
    return ['The run has ended. This was gravdemo ' + gravdemoVersion + ', its masses from seed ' + seed + ':', link, 'or', again()];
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
      running = false;
      say('gravdemo could not start: ' + e, ' ', again());
    });
    return {};
  }

  // The seed an address asks for, or null.
  function seedOf(hash) {
    var m = /^#seed=(\d{1,5})$/.exec(hash);
    return m && Number(m[1]) <= 0xFFFF ? Number(m[1]) : null;
  }

  // A run from the seed, or from the clock when seed is null. The program
  // takes the low 16 bits of the seconds it is given as its seed.
  function start(seed) {
    if (running)
      return;
    running = true;
    held = null;
    var clock = seed !== null ? seed : Math.floor(Date.now() / 1000);
    if (seed === null && seedOf(location.hash) !== null)
      history.replaceState(null, '', location.pathname + location.search);
    line.hidden = true;
    createGravdemo({
      canvas: canvas,
      clock: clock,
      instantiateWasm: instantiate,
      onRunStart: function() {
        canvas.hidden = false;
        showHint(hints.run);
        watchScreen();
      },
      onRunEnd: function() {
        running = false;
        say.apply(null, endedLine(clock & 0xFFFF));
      },
      // The program's only output is the line that says why the screen
      // could not be opened.
      print: function(text) {
        running = false;
        say(text, ' ', again());
      },
    });
  }

  // Runs on the window ahead of the program's own listener and the button's.
  function onKey(e) {
    if (e.repeat) {
      // Held on after a run ended, a key must not start one.
      if (!running)
        e.preventDefault();
      return;
    }
    held = running ? e.code : null;
  }

  function onKeyUp(e) {
    if (e.code === held)
      // After this release's own click, if it makes one (Space does).
      setTimeout(function() {
        if (held === e.code)
          held = null;
      });
  }

  if (typeof WebAssembly !== 'object') {
    line.textContent = 'This browser cannot run gravdemo: it has no WebAssembly, or has it turned off.';
    return;
  }
  if (location.protocol === 'file:') {
    line.textContent = 'gravdemo\'s page cannot run opened as a file: the browser lets it load its ' +
      'program only from a web server. scripts/web serves it at http://127.0.0.1:8000/.';
    return;
  }
  addEventListener('resize', fit);
  addEventListener('keydown', onKey, true);
  addEventListener('keyup', onKeyUp, true);
  addEventListener('hashchange', function() {
    var seed = seedOf(location.hash);
    if (seed !== null)
      start(seed);
  });
  start(seedOf(location.hash));
})();
