// The page side of the browser backend: the canvas that shows the screen,
// the keys and pointers that end the run, and the wait for the animation
// frame at which the next frame is due. The pace itself is the program's;
// the page hands over its canvas as Module.canvas, and hears of the
// screen's opening and closing through Module.onRunStart and
// Module.onRunEnd; while the screen is open it can end the run with
// Module.end() and count lit pixels with Module.lit().
mergeInto(LibraryManager.library, {
  $gravdemo_canvas: {
    ctx: null,
    // The screen last shown, in the program's memory.
    rgba: 0,
    hit: false,
    listening: false,
    // The program's wait for an animation frame, while it waits.
    wake: null,
    frame: 0,
    timer: 0,
    // Ends the wait: 1 when a key ended it, 0 when the frame came.
    wakeWith: function(value) {
      var c = gravdemo_canvas, wake = c.wake;
      if (!wake)
        return;
      c.wake = null;
      cancelAnimationFrame(c.frame);
      clearTimeout(c.timer);
      wake(value);
    },
    // A key ends the wait at once: the run ends without waiting out the frame.
    end: function() {
      gravdemo_canvas.hit = true;
      gravdemo_canvas.wakeWith(1);
    },
    // A modifier alone is not a key, as in the native window.
    modifiers: ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper',
                'CapsLock', 'NumLock', 'ScrollLock', 'Fn', 'FnLock', 'Symbol', 'SymbolLock'],
    // A held key's repeats are the key still held, not a new one: the key
    // that started a run, held on, does not end it.
    onKey: function(e) {
      if (!e.repeat && gravdemo_canvas.modifiers.indexOf(e.key) < 0)
        gravdemo_canvas.end();
    },
    // A touch or a click ends the run, as closing the window does; a
    // touch's compatibility mouse events would press what the ended line
    // puts under the finger.
    onPointer: function(e) {
      e.preventDefault();
      gravdemo_canvas.end();
    },
    // The screen's lit pixels, counted up to two, from the program's memory:
    // reading the canvas back would cost the browser a copy of it.
    lit: function() {
      var first = gravdemo_canvas.rgba >> 2, n = 0;
      for (var i = first; i < first + 640 * 480 && n < 2; ++i)
        if (HEAP32[i] & 0xFFFFFF)
          ++n;
      return n;
    },
    listen: function(on) {
      var change = on ? 'addEventListener' : 'removeEventListener';
      window[change]('keydown', gravdemo_canvas.onKey);
      window[change]('pointerdown', gravdemo_canvas.onPointer);
      gravdemo_canvas.listening = on;
    },
  },

  // 0 when the canvas can be drawn on; -6 when the page gave none or it has
  // no 2D context.
  gravdemo_canvas_open__deps: ['$gravdemo_canvas'],
  gravdemo_canvas_open: function() {
    var canvas = Module['canvas'];
    var ctx = canvas && canvas.getContext('2d', {alpha: false});
    if (!ctx)
      return -6;
    gravdemo_canvas.ctx = ctx;
    gravdemo_canvas.hit = false;
    gravdemo_canvas.listen(true);
    Module['end'] = gravdemo_canvas.end;
    Module['lit'] = gravdemo_canvas.lit;
    if (Module['onRunStart'])
      Module['onRunStart']();
    return 0;
  },

  // Copies rectangles of the RGBA screen at rgba to the canvas: the n at
  // rects, each x, y, w, h, the few bands canvas.cpp gathers the changes in.
  gravdemo_canvas_show__deps: ['$gravdemo_canvas'],
  gravdemo_canvas_show: function(rgba, rects, n) {
    var ctx = gravdemo_canvas.ctx;
    if (!ctx)
      return;
    gravdemo_canvas.rgba = rgba;
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
    for (var i = 0; i < n; ++i) {
      var r = (rects >> 2) + 4 * i;
      ctx.putImageData(image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    }
  },

  // Gives the browser its turn until the first animation frame at or after
  // due (performance.now()'s milliseconds), or until a key, a click or a
  // touch comes: 0 for the frame, 1 for the key. On a 120 or 144 Hz display
  // an animation frame that comes before its time is waited out with a
  // timer, so the program still asks for one animation frame a frame.
  gravdemo_canvas_wait__deps: ['$gravdemo_canvas'],
  gravdemo_canvas_wait: function(due) {
    return Asyncify.handleSleep(function(wake) {
      var c = gravdemo_canvas;
      c.wake = wake;
      c.frame = requestAnimationFrame(function() {
        // Within a quarter of a frame of its time, a 60 Hz display's own
        // jitter, the frame runs at this animation frame.
        var early = due - performance.now();
        if (early > 4)
          c.timer = setTimeout(function() { c.wakeWith(0); }, early);
        else
          c.wakeWith(0);
      });
    });
  },

  // 1 once a key, a click or a touch has come since the canvas was opened.
  gravdemo_canvas_hit__deps: ['$gravdemo_canvas'],
  gravdemo_canvas_hit: function() {
    return gravdemo_canvas.hit ? 1 : 0;
  },

  // The picture goes; the page says the run has ended.
  gravdemo_canvas_close__deps: ['$gravdemo_canvas'],
  gravdemo_canvas_close: function() {
    if (gravdemo_canvas.listening)
      gravdemo_canvas.listen(false);
    var ctx = gravdemo_canvas.ctx;
    gravdemo_canvas.ctx = null;
    if (!ctx)
      return;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, 640, 480);
    if (Module['onRunEnd'])
      Module['onRunEnd']();
  },
});
