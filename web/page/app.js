  // The page around the game: its arguments and data folder, the save's owner and storage
  // before it starts, the offline worker once it runs, a full-screen button on touch screens.
  (function () {
    Module.canvas = document.getElementById('canvas');
    Module.arguments = ['--data-dir', tarnwick.storage.folder + '/tarnwick']
      .concat(Module.arguments || []);
    Module.persistData = tarnwick.storage.store;

    // The claim starts with the page, so a second tab says so at once while it loads.
    var owned = new Promise(function (done) { tarnwick.owner.claim(done); });
    Module.preRun = [function () {
      tarnwick.storage.mount();
      Module.addRunDependency('storage');
      owned.then(tarnwick.storage.read).then(function () {
        Module.removeRunDependency('storage');
      });
    }].concat(Module.preRun || []);
    Module.onRuntimeInitialized = function () {
      tarnwick.loading = false;
      document.getElementById('loading').hidden = true;
      if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(function (err) {
          console.warn('tarnwick: the game will not start offline: ' + err);
        });
      }
    };
    Module.onAbort = function (what) {
      tarnwick.notice('Tarnwick stopped', ['Something went wrong: `' + what + '`'], 'Reload',
                      function () { location.reload(); });
    };
    // Leaving the page: store what was written since (the analytics lines, say).
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) tarnwick.storage.store();
    });

    // Phones and tablets show a page with the browser's bars around it; a tap on this button
    // gives the game the whole screen.
    var full = document.getElementById('fullscreen');
    var touch = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
    function showFullscreenButton() {
      full.hidden = !touch || !document.fullscreenEnabled || !!document.fullscreenElement;
    }
    full.onclick = function () {
      document.documentElement.requestFullscreen().catch(function (err) {
        console.warn('tarnwick: no full screen: ' + err);
      });
    };
    document.addEventListener('fullscreenchange', showFullscreenButton);
    showFullscreenButton();

    tarnwick.load(tarnwick.run);
  })();
