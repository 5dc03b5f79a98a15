// The page side of the program's clock. The program reads the calendar time
// once, for the low 16 bits that seed its masses; the page reads it first
// and hands over the seconds as Module.clock, so it knows which run it
// shows and can run one again from its seed. Without Module.clock the
// clock is the browser's.
mergeInto(LibraryManager.library, {
  time: function(ptr) {
    var t = Module['clock'] !== undefined ? Module['clock'] : Date.now() / 1000 | 0;
    if (ptr)
      HEAP32[ptr >> 2] = t;
    return t;
  },
});
