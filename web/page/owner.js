  // One tab at a time owns the save, by a Web Lock it holds while it lives: two tabs that each
  // stored their own copy would overwrite each other's progress. A second tab waits and offers
  // to take over; the owner, asked over a BroadcastChannel, stores what it has, stops saving and
  // playing, lets go, and says so. The waiting tab reads the storage only then.
  tarnwick.owner = (function () {
    var LOCK = 'tarnwick-save', AGAIN = 'tarnwick-take-over';
    var channel = null;
    try {
      channel = new BroadcastChannel('tarnwick');
    } catch (err) {
      console.warn('tarnwick: tabs cannot talk to each other here (' + err + ')');
    }
    var letGo = null;

    function hold() {
      return new Promise(function (release) { letGo = release; });
    }
    function takeOver(owned) {
      tarnwick.standingNotice(['Tarnwick is open in another tab',
                               ['Waiting for the other tab to save…']]);
      if (channel) channel.postMessage('take-over');
      navigator.locks.request(LOCK, function () {
        tarnwick.standingNotice(null);
        tarnwick.hideNotice();
        owned();
        return hold();
      });
    }
    function offerToTakeOver(owned) {
      // This tab gave the game away and the player asked for it back: no second question.
      if (sessionStorage.getItem(AGAIN)) {
        sessionStorage.removeItem(AGAIN);
        takeOver(owned);
        return;
      }
      tarnwick.standingNotice(['Tarnwick is open in another tab', [
        'Only one tab can keep your progress.',
        'Play here, and the other tab saves what it has and stops.',
      ], 'Play here', function () { takeOver(owned); }]);
    }
    function handOver() {
      var release = letGo;
      letGo = null;
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio) audio.suspend();
      tarnwick.storage.handOver().then(function (ok) {
        release();
        tarnwick.notice('Tarnwick is now open in another tab', [
          ok ? 'Your progress was saved, and goes on there.'
             : 'The last progress here could not be saved.',
          'This tab no longer saves.',
        ], 'Play here', function () {
          sessionStorage.setItem(AGAIN, '1');
          location.reload();
        });
      });
    }
    if (channel) {
      channel.onmessage = function (e) {
        if (e.data === 'take-over' && letGo) handOver();
      };
    }

    return {
      // Calls `owned` once, when this tab owns the save.
      claim: function (then) {
        var owned = function () {
          if (then) then();
          then = null;
        };
        if (!navigator.locks) {
          console.warn('tarnwick: this browser cannot tell tabs apart (no Web Locks); a second ' +
                       'tab of the game may overwrite this one\'s progress');
          owned();
          return;
        }
        navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
          if (!lock) {
            offerToTakeOver(owned);
            return;
          }
          owned();
          return hold();
        }).catch(function (err) {
          // Refused where the page may keep nothing (a page inside another site's): there is no
          // save to share then, and storage.js says so.
          console.warn('tarnwick: no lock on the save (' + err + '); playing without one');
          owned();
        });
      },
    };
  })();
