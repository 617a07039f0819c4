  // Loading: the .wasm and the .data are fetched together under one bar (their sizes come from
  // the build, so a compressed transfer counts right), then the game's script starts them. A
  // download that fails says so, with a button to try again that fetches only what is missing.
  // A page opened from a file can fetch nothing: it says how to serve it instead.
  tarnwick.load = function (start) {
    var fill = document.getElementById('fill'), percent = document.getElementById('percent');
    var bar = document.getElementById('bar');
    var parts = ['tarnwick.wasm', 'tarnwick.data'];
    var got = {}, loaded = {};
    var total = parts.reduce(function (sum, p) { return sum + tarnwick.files[p].size; }, 0);

    if (location.protocol === 'file:') {
      tarnwick.notice('Tarnwick needs a web server', [
        'Browsers do not run a game like this one from a file on disk.',
        'Serve this folder and open the address it prints: in this folder run ' +
          '`python3 serve.py`, or in the game\'s source folder `scripts/web serve`.',
        'Then open `http://127.0.0.1:8080/`.',
      ]);
      return;
    }

    function progress() {
      var done = parts.reduce(function (sum, p) { return sum + (loaded[p] || 0); }, 0);
      var share = Math.min(100, Math.floor((100 * done) / total));
      fill.style.width = share + '%';
      bar.setAttribute('aria-valuenow', share);
      percent.textContent = 'Loading… ' + share + ' %';
    }
    function download(name) {
      var url = tarnwick.files[name].url;
      return fetch(url).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status + ' ' + response.statusText);
        var reader = response.body.getReader(), chunks = [], size = 0;
        return (function next() {
          return reader.read().then(function (step) {
            if (step.done) return chunks;
            chunks.push(step.value);
            size += step.value.length;
            loaded[name] = size;
            progress();
            return next();
          });
        })();
      }).then(function (chunks) {
        var bytes = new Uint8Array(loaded[name] || 0), at = 0;
        chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
        got[name] = bytes.buffer;
      }, function (err) {
        loaded[name] = 0;
        progress();
        throw new Error(url + ': ' + (err.message || err));
      });
    }
    function failed(problems) {
      problems.forEach(function (p) { console.warn('tarnwick: download failed: ' + p); });
      tarnwick.notice('The game could not be downloaded', [
        'Check the connection, then try again.',
      ].concat(problems.map(function (p) { return '`' + p + '`'; })), 'Try again', attempt);
    }
    function attempt() {
      tarnwick.hideNotice();
      progress();
      var missing = parts.filter(function (p) { return !got[p]; });
      Promise.allSettled(missing.map(download)).then(function (results) {
        var problems = results.filter(function (r) { return r.status === 'rejected'; })
                              .map(function (r) { return r.reason.message; });
        if (problems.length) failed(problems);
        else start(got, failed);
      });
    }
    tarnwick.loading = true;
    attempt();
  };

  // Runs the game's script on the downloaded parts; a script that does not load is a failed
  // download too.
  tarnwick.run = function (got, failed) {
    Module.wasmBinary = got['tarnwick.wasm'];
    Module.getPreloadedPackage = function () {
      var data = got['tarnwick.data'];
      delete got['tarnwick.data'];  // the file system has its own copy now
      return data;
    };
    Module.locateFile = function (name) { return (tarnwick.files[name] || { url: name }).url; };
    var script = document.createElement('script');
    script.src = tarnwick.files['tarnwick.js'].url;
    script.onerror = function () {
      script.remove();
      failed([script.src + ': the script could not be loaded']);
    };
    document.body.appendChild(script);
  };
