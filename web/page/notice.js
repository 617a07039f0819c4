  // What the page has to say, over the game: a notice (a panel with a title, lines and at most
  // one button) for what keeps the game from going on, a banner along the top for what the
  // player should know while playing. In a line, `text between backticks` shows as code. A
  // standing notice comes back when one shown over it goes (a failed download over the
  // question of which tab plays).
  (function () {
    var loading = document.getElementById('loading');
    var panel = document.getElementById('notice');
    var banner = document.getElementById('banner');
    var bannerTimer = null, standing = null;

    function line(text) {
      var p = document.createElement('p');
      text.split('`').forEach(function (part, i) {
        var node = i % 2 ? document.createElement('code') : document.createTextNode(part);
        if (i % 2) node.textContent = part;
        p.appendChild(node);
      });
      return p;
    }

    tarnwick.notice = function (title, lines, button, onButton) {
      panel.querySelector('h2').textContent = title;
      var text = document.getElementById('notice-text');
      text.replaceChildren.apply(text, lines.map(line));
      var b = panel.querySelector('button');
      b.hidden = !button;
      b.textContent = button || '';
      b.onclick = onButton || null;
      loading.hidden = true;
      panel.hidden = false;
      console.log('tarnwick: ' + title + ' (' + lines.join(' ') + ')');
    };
    // `args`: the notice's arguments, or null for none standing.
    tarnwick.standingNotice = function (args) {
      standing = args;
      if (args) tarnwick.notice.apply(null, args);
    };
    tarnwick.hideNotice = function () {
      if (standing) {
        tarnwick.notice.apply(null, standing);
        return;
      }
      panel.hidden = true;
      loading.hidden = !tarnwick.loading;
    };

    // `seconds`: the banner goes by itself after that long; else the player closes it.
    tarnwick.banner = function (text, good, seconds) {
      banner.querySelector('span').textContent = text;
      banner.classList.toggle('good', !!good);
      banner.hidden = false;
      clearTimeout(bannerTimer);
      if (seconds) bannerTimer = setTimeout(function () { banner.hidden = true; }, seconds * 1000);
      (good ? console.log : console.warn)('tarnwick: ' + text);
    };
    banner.querySelector('button').onclick = function () { banner.hidden = true; };
  })();
