  // The data folder lives in the browser's IndexedDB; the page's file system holds it in memory.
  // It is read once this tab owns the save (owner.js), and stored after every save the game
  // makes. Storage that cannot be used at all (a private window, a page inside another site's,
  // a full disk) is said once, and the game plays on without it; a store that fails later is
  // tried again, and said, until one succeeds.
  tarnwick.storage = (function () {
    var folder = '/persistent';
    var state = 'closed';  // then 'open', 'unavailable' or 'handed over'
    var running = null, queued = null, failures = 0, retry = null;
    var RETRY_SECONDS = [2, 5, 15, 30, 60];

    function sync(populate) {
      return new Promise(function (done, fail) {
        Module.FS.syncfs(populate, function (err) { if (err) fail(err); else done(); });
      });
    }
    function describe(err) {
      if (err && err.name === 'QuotaExceededError') {
        return "the browser's storage for this site is full";
      }
      return (err && (err.message || err.name)) || String(err);
    }

    function stored() {
      if (failures) tarnwick.banner('Your progress is saved again.', true, 4);
      failures = 0;
      clearTimeout(retry);
      return true;
    }
    function failed(err) {
      var wait = RETRY_SECONDS[Math.min(failures, RETRY_SECONDS.length - 1)];
      failures++;
      tarnwick.banner('Your progress could not be saved (' + describe(err) + '). Trying again in ' +
                      wait + ' s…');
      clearTimeout(retry);
      retry = setTimeout(store, wait * 1000);
      return false;
    }

    // Stores what the game has written: one store at a time, and one more after it for any
    // asked for meanwhile. The promise tells whether storage now holds it.
    function store() {
      if (state !== 'open') return Promise.resolve(false);
      if (running) {
        queued = queued || running.then(function () { queued = null; return store(); });
        return queued;
      }
      running = sync(false).then(stored, failed).then(function (ok) { running = null; return ok; });
      return running;
    }

    return {
      folder: folder,
      mount: function () {
        Module.FS.mkdir(folder);
        Module.FS.mount(Module.FS.filesystems.IDBFS, {}, folder);
      },
      read: function () {
        return sync(true).then(function () { state = 'open'; }, function (err) {
          state = 'unavailable';
          console.warn('tarnwick: the browser\'s storage cannot be opened: ' + describe(err));
          tarnwick.banner('Progress cannot be saved here: the browser keeps no storage for the ' +
                          'game in this window (a private window, or a page inside another ' +
                          'site\'s). You can play, but nothing is kept when you leave.');
        });
      },
      store: store,
      // Stores what there is, then never again (another tab owns the save now).
      handOver: function () {
        return store().then(function (ok) {
          state = 'handed over';
          clearTimeout(retry);
          return ok;
        });
      },
    };
  })();
