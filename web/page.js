// The page around the program: it starts a run as soon as it loads, keeps
// the canvas at a crisp size with one line beneath it, shows how a run
// ended and starts another on request. Each run is a fresh instance of the
// program, as a new process would be, from the module compiled once. A run
// is seeded from the clock, as the program is; the page reads the clock for
// it, so that it can name the seed and run the same run again from an
// address ending in #seed=N. It also makes the page work offline once
// visited, through the service worker sw.js.
(function() {
  'use strict';
  var canvas = document.getElementById('screen');
  var caption = document.getElementById('caption');
  var hint = document.getElementById('hint');
  var line = document.getElementById('line');
  var compiled = null;
  // One run at a time, from the moment it is asked for to its end; the
  // program's module of the run, and the seed of the run an address asked
  // for during it, which follows it at once.
  var running = false;
  var run = null;
  var next = null;
  // The press that ended a run lands, with its compatibility mouse events
  // and its click, on whatever the ended line puts under the pointer, as
  // may a double-click's second press: until the press is released and
  // half a second has passed without another, presses reach nothing.
  var pressed = false;
  var guard = { down: false, until: 0 };
  // The key that ended the last run, while it is held: its release, its
  // repeats and the click a browser makes of them never start the next run.
  var held = null;
  var watch = 0;
  // The device scale the picture was last fitted to: a new one (the window
  // moved to another screen) comes with no resize in every browser, and
  // the look at the screen once a second refits it.
  var fitted = 0;

  var ends = 'a key, a click or a touch ends';
  var hints = {
    run: 'A key, a click or a touch ends the run.',
    alone: 'The bodies have flown off, but the run goes on: ' + ends + ' it.',
  };

  // Where 640 x 480 device pixels fit the window between the caption and
  // the line, the largest whole scale of it in device pixels, placed on
  // whole device pixels, so that every screen pixel is the same square of
  // them, however few CSS pixels that is on a phone. Where they do not, as
  // zoomed out, the largest 4:3 size that fits, smoothed: dropping rows and
  // columns of the picture would hide single-pixel bodies.
  function fit() {
    var r = window.devicePixelRatio || 1;
    var w = document.documentElement.clientWidth;
    var h = document.documentElement.clientHeight;
    var above = caption.offsetHeight;
    var below = hint.hidden ? 0 : hint.offsetHeight;
    var cw = Math.max(0, Math.min(w, (h - above - below) * 4 / 3));
    var scale = Math.floor(cw * r / 640);
    var crisp = scale >= 1;
    fitted = r;
    if (crisp)
      cw = 640 * scale / r;
    var ch = cw * 3 / 4;
    var top = above + Math.round((h - above - ch - below) / 2 * r) / r;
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

  // Once the screen has held at most the central body for five seconds on
  // end, the line says that the run has not frozen.
  function watchScreen() {
    var alone = 0;
    watch = setInterval(function() {
      if ((window.devicePixelRatio || 1) !== fitted)
        fit();
      alone = run.lit() <= 1 ? alone + 1 : 0;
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
    var button = line.querySelector('button');
    if (button)
      button.focus();
  }

  function again(label) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = label || 'Run again';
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

  // The seed an address asks for: undefined where it asks for none, null
  // where what it asks for is not a seed.
  function seedOf(hash) {
    if (!/^#seed=/.test(hash))
      return undefined;
    var m = /^#seed=(\d{1,5})$/.exec(hash);
    return m && Number(m[1]) <= 0xFFFF ? Number(m[1]) : null;
  }

  function notSeed(hash) {
    return '"' + decodeURIComponent(hash.slice(6)) + '" is not a seed: a seed is a whole number ' +
      'from 0 to 65535, as in #seed=4242.';
  }

  // An address's seed: a run from it, at once, ending the run under way;
  // what is not a seed is said, beside the run or in place of the ended line.
  function follow() {
    var seed = seedOf(location.hash);
    if (seed === undefined)
      return;
    if (seed === null) {
      if (running)
        showHint(notSeed(location.hash));
      else
        say(notSeed(location.hash), ' ', again('Run from the clock'));
      return;
    }
    if (!running) {
      start(seed);
      return;
    }
    next = seed;
    if (run && run.end)
      run.end();
  }

  // A run from the seed, or from the clock when seed is null. The program
  // takes the low 16 bits of the seconds it is given as its seed.
  function start(seed) {
    if (running)
      return;
    running = true;
    held = null;
    pressed = false;
    var clock = seed !== null ? seed : Math.floor(Date.now() / 1000);
    if (seed === null && seedOf(location.hash) !== undefined)
      history.replaceState(null, '', location.pathname + location.search);
    line.replaceChildren();
    run = {
      canvas: canvas,
      clock: clock,
      instantiateWasm: instantiate,
      onRunStart: function() {
        canvas.hidden = false;
        showHint(hints.run);
        watchScreen();
        if (next !== null)
          run.end();
      },
      onRunEnd: function() {
        running = false;
        if (pressed)
          guard = { down: true, until: Infinity };
        if (next !== null) {
          var seed = next;
          next = null;
          start(seed);
          return;
        }
        say.apply(null, endedLine(clock & 0xFFFF));
      },
      // The program's only output is the line that says why the screen
      // could not be opened.
      print: function(text) {
        running = false;
        say(text, ' ', again());
      },
    };
    createGravdemo(run);
  }

  // Tab by its key or, where WebKitGTK names Shift+Tab's key Unidentified,
  // by its place on the keyboard.
  function isTab(e) {
    return e.key === 'Tab' || e.code === 'Tab';
  }

  // Runs on the window ahead of the program's own listener and the button's.
  function onKey(e) {
    // Tab, ending a run, would take the focus from Run again.
    if (running && isTab(e))
      e.preventDefault();
    if (e.repeat) {
      // Held on after a run ended, a key must not start one.
      if (!running)
        e.preventDefault();
      return;
    }
    held = running ? e.code : null;
  }

  // WebKit moves the focus at Tab's keypress, after the run has ended.
  function onKeyPress(e) {
    if (isTab(e) && e.code === held)
      e.preventDefault();
  }

  function onKeyUp(e) {
    if (e.code === held)
      // After this release's own click, if it makes one (Space does).
      setTimeout(function() {
        if (held === e.code)
          held = null;
      });
  }

  // Ahead of the program's own listener: whether a press ends the run.
  function onPress(e) {
    if (running)
      pressed = true;
    else
      swallow(e);
  }

  function swallow(e) {
    var now = performance.now();
    if (!guard.down && now >= guard.until)
      return;
    e.preventDefault();
    e.stopPropagation();
    if (e.type === 'pointerdown')
      guard.down = true;
    else if (e.type === 'pointerup' || e.type === 'pointercancel') {
      guard.down = false;
      guard.until = now + 500;
    }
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
  // A page opened as a file would fail to read its manifest.
  var manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  line.textContent = 'Starting gravdemo…';
  addEventListener('resize', fit);
  addEventListener('pointerdown', onPress, true);
  ['pointerup', 'pointercancel', 'mousedown', 'mouseup', 'click', 'dblclick', 'touchend', 'contextmenu']
    .forEach(function(type) {
      addEventListener(type, swallow, { capture: true, passive: false });
    });
  addEventListener('keydown', onKey, true);
  addEventListener('keyup', onKeyUp, true);
  addEventListener('keypress', onKeyPress, true);
  addEventListener('hashchange', follow);
  if (seedOf(location.hash) === undefined)
    start(null);
  else
    follow();
  if ('serviceWorker' in navigator)
    // Offline use is a convenience: without it the page runs as ever.
    navigator.serviceWorker.register('sw.js').catch(function() {});
})();
