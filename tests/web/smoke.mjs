// The browser build as a player meets it, in Debian's headless Chromium, served by the site's
// own server (web/site/serve.py) on the loopback:
//  - opened as a file, the page says how to serve it; a download that fails says so and its
//    button tries again; the bytes sent on that first visit stay within the budget;
//  - real clicks go through the menu, the mode popup, the level pages, the shop and the target
//    board into level 1 of a small level pack, the hook is thrown by touch until the level is
//    won, and after a reload the level pages still show level 2 open;
//  - the game's own script takes a gift by watching its video and wins level 1; a reload finds
//    the gems and the stars kept;
//  - the save file goes to the desktop game, which reads it, wins level 2 and saves; back in the
//    page, a reload shows level 3 open; the like button opens its page in a tab of its own;
//  - a second tab offers to take over; the first saves, stops and says so; gems bought in the
//    second are all there in the first when it takes the game back;
//  - a store that fails is said and tried again; storage that cannot be used is said once;
//  - with the server gone the game starts from the offline worker; a new version served
//    replaces the old one, and starts offline in its turn.
// Screenshots of every message are in OUT_DIR. The game's trace comes through the console.
//
//   node smoke.mjs BUILD_DIR LEVEL_PACK_DIR OUT_DIR DESKTOP_BINARY
import { chromium } from 'playwright-core';
import { spawn, spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { appendFileSync, copyFileSync, mkdtempSync, readFileSync, readdirSync, statSync, mkdirSync,
  rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative, resolve } from 'node:path';

const [buildDir, packDir, outDir, desktop] = process.argv.slice(2);
const siteDir = join(buildDir, 'site');
const here = new URL('.', import.meta.url).pathname;
rmSync(outDir, { recursive: true, force: true }); // no screenshot of an earlier run stays
mkdirSync(outDir, { recursive: true });

// What a first visit may send, compressed: the game's code and all its content (about 2.85 MB:
// the pictures cut to a palette, the sound effects as Ogg Vorbis).
const FIRST_VISIT_BUDGET = 3e6;

// Canvas pixels (720×1280) of the buttons on the way.
const PLAY = [360, 700], DISCOVERY = [360, 465], LEVEL_1 = [110, 315], READY = [360, 1112],
  START = [360, 783], FIELD = [360, 1000], CONTINUE = [476, 899], LIKE = [558, 1065];

// --- The site's server, whose log counts the bytes it sends ---------------------------------
async function serve(dir, port = 0) {
  const proc = spawn('python3', [join(dir, 'serve.py'), '--dir', dir, '--port', String(port)],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const server = { proc, sent: 0, requests: [] };
  proc.stderr.setEncoding('utf8').on('data', (chunk) => {
    for (const m of chunk.matchAll(/"GET (\S+) [^"]*" (\d+) (\d+)/g)) {
      server.requests.push(m[1]);
      server.sent += Number(m[3]);
    }
  });
  server.url = await new Promise((ok, fail) => {
    proc.stdout.setEncoding('utf8').on('data', (t) => {
      const m = /Serving (\S+)/.exec(t);
      if (m) ok(m[1]);
    });
    proc.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
  server.stop = () => new Promise((ok) => {
    proc.removeAllListeners('exit');
    proc.on('exit', ok);
    proc.kill();
  });
  return server;
}

// A second version of the same build: the game's script differs by a comment.
function newVersion() {
  const dir = mkdtempSync(join(tmpdir(), 'tarnwick-v2-'));
  for (const f of ['tarnwick.js', 'tarnwick.wasm', 'tarnwick.data'])
    copyFileSync(join(buildDir, f), join(dir, f));
  appendFileSync(join(dir, 'tarnwick.js'), '\n// the next version\n');
  const made = spawnSync('/usr/bin/python3', [resolve(here, '../../web/make_site.py'), dir,
    join(dir, 'site'), '--quick'], { encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`make_site failed: ${made.stderr}`);
  return dir;
}

// --- The page's file system before the game starts ------------------------------------------
// The level pack goes into /pack and the trace to the console; the data folder stays the
// page's own. The page's address picks what else this load gets (after '#'): `script=NAME`
// plays tests/web/play/NAME.txt, with video ads on; `nostorage` takes IndexedDB away.
const pack = {};
(function walk(dir) {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path);
    else if (name.endsWith('.json')) pack[relative(packDir, path)] = readFileSync(path, 'utf8');
  }
})(packDir);
const plays = {};
for (const name of readdirSync(join(here, 'play')))
  plays[name] = readFileSync(join(here, 'play', name), 'utf8');

function embed([pack, plays]) {
  const wish = new URLSearchParams(location.hash.slice(1));
  const files = { ...pack };
  const args = ['--resources', '/pack', '--trace', '/dev/stdout', '--seed', '7'];
  if (wish.get('script')) {
    files['play.txt'] = plays[`${wish.get('script')}.txt`];
    files['ads.json'] = plays['videos.json'];
    args.push('--script', '/pack/play.txt');
  }
  if (wish.has('nostorage')) {
    // As in a private window or a page inside another site's where storage is refused.
    Object.defineProperty(window, 'indexedDB', { get() {
      throw new DOMException('The user denied permission to access the database.',
        'SecurityError');
    } });
  }
  window.Module = {
    arguments: args,
    preRun: [() => {
      for (const [path, text] of Object.entries(files)) {
        const file = '/pack/' + path;
        Module.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
        Module.FS.writeFile(file, text);
      }
    }],
  };
}

// --- The desktop game on the same save file -------------------------------------------------
// Opens the level pages, wins level 2 by tapping away and goes back to the pages. Returns the
// pages it saw first and last, and the save file it left.
function desktopRound(save) {
  const dir = mkdtempSync(join(tmpdir(), 'tarnwick-desktop-'));
  try {
    mkdirSync(join(dir, 'data'));
    writeFileSync(join(dir, 'data', 'PlayerData.xml'), save);
    let script = 'wait 2.5\npress buPlay\nwait 0.3\npress buDiscovery\nwait 1\npress level_2\n' +
      'wait 0.3\npress shop/buReady\nwait 2\npress target/buDone\n';
    // Taps straight down until level 2's clock has run out, however long the level lasts.
    const level2 = JSON.parse(readFileSync(new URL('../../resources/5_Levels/Level_2.json',
      import.meta.url), 'utf8'));
    for (let t = 0; t < level2.time + 4; t += 0.35) script += 'wait 0.35\ntap 360 1200\n';
    script += 'wait 2.5\npress win/buContinue\nwait 1\nquit\n';
    writeFileSync(join(dir, 'play.txt'), script);
    const run = spawnSync(desktop, ['--headless', '--seed', '7', '--data-dir', join(dir, 'data'),
      '--resources', packDir, '--script', join(dir, 'play.txt'), '--trace', join(dir, 't.jsonl')],
    { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    if (run.status !== 0) throw new Error(`the desktop game failed: ${run.stderr}`);
    const pages = readFileSync(join(dir, 't.jsonl'), 'utf8').split('\n').filter(Boolean)
      .map((l) => JSON.parse(l)).filter((e) => e.ev === 'level.page');
    return { first: pages[0], last: pages.at(-1),
      save: readFileSync(join(dir, 'data', 'PlayerData.xml')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// --- Chromium -------------------------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), 'tarnwick-chromium-'));
const asRoot = process.getuid && process.getuid() === 0;
const browserOptions = {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  chromiumSandbox: !asRoot, // the sandbox cannot start as root
  // Nothing leaves the machine: no name but the loopback's resolves (as 127.0.0.1 and, for a
  // page of another site, localhost). (Requests are watched,
  // not routed: routing would turn the browser's HTTP cache off.)
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost'],
};
const pageOptions = { viewport: { width: 450, height: 800 }, hasTouch: true };
const context = await chromium.launchPersistentContext(profile, { ...browserOptions, ...pageOptions });
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const pageErrors = [], gameErrors = [], soundErrors = [], soundsPlayed = new Set(),
  levels = { info: new Set(), warn: new Set() };
let server, v2;
try {
  server = await serve(siteDir);
  const url = server.url;
  const origin = new URL(url).origin;
  const outside = [];
  context.on('request', (r) => {
    if (!r.url().startsWith(origin)) outside.push(r.url());
  });
  await context.addInitScript(embed, [pack, plays]);

  // Each page keeps its own trace; `at()` marks a place in it, `waitFor` finds an event after.
  function watch(page) {
    page.events = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (text.startsWith('{"t":')) {
        try {
          const e = JSON.parse(text);
          page.events.push(e);
          if (e.ev === 'log' && e.level === 'error') gameErrors.push(e.text);
          // The sound effects are packed as Ogg Vorbis: one that does not load says so here.
          if (e.ev === 'log' && /^audio: |^missing (sound|music) /.test(e.text)) soundErrors.push(e.text);
          if (e.ev === 'sound') soundsPlayed.add(e.sound);
        } catch { /* a line cut by the console */ }
        return;
      }
      const level = /^\[(info|warn)\]/.exec(text)?.[1];
      if (level) levels[level].add(msg.type());
      if (msg.type() === 'error') pageErrors.push(text);
    });
    page.on('pageerror', (err) => pageErrors.push(String(err)));
    return page;
  }
  const page = watch(context.pages()[0] || (await context.newPage()));
  const ev = (name, fields = {}) => (e) =>
    e.ev === name && Object.entries(fields).every(([k, v]) => same(e[k], v));
  async function waitFor(p, what, from, test, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const found = p.events.slice(from).find(test);
      if (found) return found;
      if (Date.now() > end) throw new Error(`no ${what} within ${seconds} s`);
      await p.waitForTimeout(50);
    }
  }
  const at = (p = page) => p.events.length;
  async function open(p, address) {
    await p.goto('about:blank'); // an address that differs only after '#' would not load anew
    p.events = [];
    await p.goto(address);
  }
  async function notice(p, title, seconds = 20) {
    const panel = p.locator('#notice');
    await panel.locator('h2', { hasText: title }).waitFor({ timeout: seconds * 1000 });
    return panel.innerText();
  }
  async function banner(p, text, seconds = 20) {
    await p.locator('#banner', { hasText: text }).waitFor({ timeout: seconds * 1000 });
  }
  const shot = (p, name) => p.screenshot({ path: join(outDir, name) });
  const gems = (p) => p.events.findLast((e) => e.ev === 'board' || e.ev === 'gems')?.gems;

  async function pagePoint([x, y]) {
    const box = await page.locator('#canvas').boundingBox();
    return [box.x + (x * box.width) / 720, box.y + (y * box.height) / 1280];
  }
  const click = async (point) => page.mouse.click(...(await pagePoint(point)));
  const touch = async (point) => page.touchscreen.tap(...(await pagePoint(point)));
  async function press(point, button, from = at()) {
    await click(point);
    await waitFor(page, `press of ${button}`, from, ev('press', { button }), 5);
  }
  async function toLevelPages() {
    let from = at();
    await waitFor(page, 'menu', 0, ev('scene', { name: 'Menu' }), 60);
    await page.waitForTimeout(400); // buttons are wired on the frame after the screen appears
    await press(PLAY, 'buPlay', from);
    await waitFor(page, 'mode popup', from, ev('popup.show', { popup: 'mode' }));
    await page.waitForTimeout(400);
    from = at();
    await press(DISCOVERY, 'buDiscovery', from);
    return waitFor(page, 'level pages', from, ev('level.page'));
  }
  const menu = (p, seconds = 60) => waitFor(p, 'menu', 0, ev('scene', { name: 'Menu' }), seconds);

  // --- Before the game: a page opened as a file, a download that fails --------------------
  // In a browser of its own, whose routing turns the HTTP cache off.
  const lone = await chromium.launch(browserOptions);
  try {
    const p = watch(await (await lone.newContext(pageOptions)).newPage());
    await p.addInitScript(embed, [pack, plays]);
    await open(p, `file://${resolve(siteDir, 'index.html')}`);
    const fileText = await notice(p, 'needs a web server');
    check(fileText.includes('scripts/web serve') && fileText.includes('python3 serve.py'),
      `the page opened as a file says: ${fileText}`);
    await shot(p, 'file-page.png');

    // The .wasm fails once; asked again, it is held back a while, so the bar shows the .data
    // that did arrive.
    let tries = 0, letThrough;
    await p.route('**/*.wasm', async (route) => {
      if (++tries === 1) return route.abort('connectionreset');
      await new Promise((ok) => { letThrough = ok; });
      return route.fallback();
    });
    await open(p, url);
    const failedText = await notice(p, 'could not be downloaded');
    check(/tarnwick\.[0-9a-f]{12}\.wasm/.test(failedText),
      `the failed download does not name its file: ${failedText}`);
    await shot(p, 'download-failed.png');
    await p.locator('#notice button', { hasText: 'Try again' }).click();
    while (!letThrough) await p.waitForTimeout(50);
    const share = Number(await p.locator('#bar').getAttribute('aria-valuenow'));
    const { data, wasm } = await p.evaluate(() => ({ data: tarnwick.files['tarnwick.data'].size,
      wasm: tarnwick.files['tarnwick.wasm'].size }));
    check(await p.locator('#loading').isVisible() && share === Math.floor((100 * data) / (data + wasm)),
      `with the .data in and the .wasm on its way the bar shows ${share} %`);
    await shot(p, 'loading.png');
    letThrough();
    await menu(p);

    // Inside another site's page the browser refuses storage and the lock: said, and played.
    const outer = createServer((req, res) => res.end('<!doctype html><body style="margin:0">' +
      `<iframe src="${url}" width="450" height="800" style="border:0"></iframe>`));
    await new Promise((ok) => outer.listen(0, '127.0.0.1', ok));
    try {
      const framed = await (await lone.newContext(pageOptions)).newPage();
      await framed.goto(`http://localhost:${outer.address().port}/`);
      const game = framed.frameLocator('iframe');
      await game.locator('#banner', { hasText: 'Progress cannot be saved here' })
        .waitFor({ timeout: 30000 });
      await game.locator('#loading').waitFor({ state: 'hidden', timeout: 30000 });
      check(!(await game.locator('#notice').isVisible()), 'the game inside another site waits');
      await framed.waitForTimeout(2500); // the splash gives way to the menu
      await shot(framed, 'inside-another-site.png');
    } finally {
      outer.close();
    }
  } finally {
    await lone.close();
  }

  // --- A first visit ------------------------------------------------------------------------
  server.sent = 0;
  server.requests = [];
  await open(page, url);
  await menu(page);
  // The worker caches the files from the browser's cache: they are not sent again.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const firstVisit = server.sent;
  console.log(`first visit: ${(firstVisit / 1e6).toFixed(2)} MB sent in ${server.requests.length} ` +
    'requests');
  check(firstVisit <= FIRST_VISIT_BUDGET, `a first visit sent ${firstVisit} bytes`);
  for (const kind of ['.wasm', '.data']) {
    const sent = server.requests.filter((r) => r.endsWith(kind)).length;
    check(sent === 1, `a first visit asked for the ${kind} ${sent} times`);
  }

  // --- Real clicks and touches into a won level ---------------------------------------------
  const firstPages = await toLevelPages();
  check(same(firstPages.unlocked, [1]), `a fresh page opens levels ${JSON.stringify(firstPages.unlocked)}`);
  const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  check(audio === 'running', `after the first taps the sound is ${audio}`);
  await page.waitForTimeout(400);
  let from = at();
  await press(LEVEL_1, 'level_1', from);
  await waitFor(page, 'shop', from, ev('popup.show', { popup: 'shop' }));
  await page.waitForTimeout(400);
  await press(READY, 'buReady');
  from = at();
  await waitFor(page, 'target board', from, ev('popup.show', { popup: 'target' }));
  await page.waitForTimeout(400);
  await press(START, 'buDone');
  await waitFor(page, 'play', from, ev('status', { status: 'playing' }));
  // Throw whenever the hook is home, until the clock ends the level.
  const level = at();
  await page.waitForTimeout(1000); // the board slides away
  for (let throws = 0; !page.events.slice(level).some(ev('status'));) {
    const homes = page.events.slice(level).filter(ev('hook.home'));
    if (throws === homes.length) {
      // After a miss the swing moves on a while first, or the throw goes where nothing is left.
      if (homes.at(-1)?.value === 0) await page.waitForTimeout(450);
      from = at();
      await touch(FIELD); // the menus take mouse clicks, the field a finger
      // The last catch may have ended the level just before the touch: then no throw comes.
      const thrownOrOver = (e) => ev('hook.throw')(e) || ev('status')(e);
      await waitFor(page, 'throw', from, thrownOrOver, 3);
      throws++;
    }
    await page.waitForTimeout(100);
  }
  const end = page.events.slice(level).find(ev('status'));
  check(end.status === 'win', `level 1 ended in ${end.status}`);
  const shown = await waitFor(page, 'win popup', level, ev('popup.show', { popup: 'win' }));
  await page.waitForTimeout(2000); // the stars come up
  await shot(page, 'win.png');
  from = at();
  await press(CONTINUE, 'buContinue', from);
  await waitFor(page, 'save', page.events.indexOf(shown), ev('save'));
  const after = await waitFor(page, 'level pages', from, ev('level.page'));
  check(same(after.unlocked, [1, 2]), `after the win the pages open ${JSON.stringify(after.unlocked)}`);

  // A reload starts the game afresh from the browser's storage.
  await page.waitForTimeout(1000); // the save's sync to storage is asynchronous
  await open(page, url);
  const again = await toLevelPages();
  check(same(again.unlocked, [1, 2]), `after a reload the pages open ${JSON.stringify(again.unlocked)}`);
  await page.waitForTimeout(500);
  await shot(page, 'pages-after-reload.png');

  // --- The game's own script: a gift for a video, a win; kept over a reload ------------------
  await open(page, `${url}#script=gifts_and_win`);
  await waitFor(page, 'gift popup', 0, ev('popup.show', { popup: 'reward' }), 60);
  await waitFor(page, 'rewarded video', 0, ev('ad.show', { kind: 'rewarded' }), 10);
  const won = await waitFor(page, 'scripted win', 0, ev('win.result', { level: 1 }), 60);
  const scripted = await waitFor(page, 'level pages after the scripted win', 0,
    (e) => e.ev === 'level.page' && e.t > won.t, 20);
  const gemsWon = gems(page);
  check(page.events.some(ev('reward.open')) || page.events.some(ev('popup.show', { popup: 'note' })),
    'the watched video gave no gift note');
  await page.waitForTimeout(1000);
  await open(page, url);
  const kept = await toLevelPages();
  check(gems(page) === gemsWon, `after a reload the board shows ${gems(page)} gems, not ${gemsWon}`);
  check(same(kept.stars, scripted.stars) && kept.stars[0] >= won.stars,
    `after a reload level 1 shows ${JSON.stringify(kept.stars)} stars, not ${JSON.stringify(scripted.stars)}`);

  // --- The same save file on the desktop and back --------------------------------------------
  const file = '/persistent/tarnwick/PlayerData.xml';
  const round = desktopRound(Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), file)));
  check(same(round.first?.unlocked, [1, 2]),
    `the desktop read the page's save as levels ${JSON.stringify(round.first?.unlocked)}`);
  check(same(round.last?.unlocked, [1, 2, 3]),
    `the desktop's win of level 2 opened ${JSON.stringify(round.last?.unlocked)}`);
  await page.evaluate(([f, bytes]) => {
    Module.FS.writeFile(f, Uint8Array.from(bytes));
    Module.persistData();
  }, [file, Array.from(round.save)]);
  await page.waitForTimeout(1000);
  await open(page, url);
  // The like button's store page opens in a tab of its own; the game's tab stays.
  await menu(page);
  await page.waitForTimeout(400);
  const opened = context.waitForEvent('page', { timeout: 5000 });
  from = at();
  await press(LIKE, 'buLike', from);
  const link = await waitFor(page, 'link', from, ev('link'));
  const tab = await opened;
  await tab.waitForTimeout(500);
  check(outside.includes(link.url), `the new tab did not ask for ${link.url}`);
  await tab.close();
  const back = await toLevelPages();
  check(same(back.unlocked, [1, 2, 3]),
    `the page read the desktop's save as levels ${JSON.stringify(back.unlocked)}`);
  const gemsBefore = gems(page);

  // --- Two tabs: one owner of the save -------------------------------------------------------
  const second = watch(await context.newPage());
  await open(second, `${url}#script=buy_gems`);
  await notice(second, 'open in another tab');
  await shot(second, 'second-tab.png');
  check(!second.events.some(ev('scene')), 'the second tab started the game before owning the save');
  await second.locator('#notice button', { hasText: 'Play here' }).click();
  const handed = await notice(page, 'now open in another tab');
  check(handed.includes('saved'), `the first tab says: ${handed}`);
  await shot(page, 'first-tab-handed-over.png');
  const handedAt = at();
  await menu(second);
  check(gems(second) === gemsBefore, `the second tab started with ${gems(second)} gems, not ${gemsBefore}`);
  const bought = await waitFor(second, 'purchase', 0, ev('purchase', { result: 'completed' }), 20);
  const gemsAfter = gemsBefore + bought.gems;
  await waitFor(second, 'gems', 0, ev('gems', { gems: gemsAfter }), 5);
  await second.waitForTimeout(1000); // the store reaches IndexedDB
  check(at() === handedAt, 'the first tab went on playing after it handed the game over');
  // The first tab takes the game back: it reads what the second stored, with no second question.
  await page.locator('#notice button', { hasText: 'Play here' }).click();
  page.events = [];
  await notice(second, 'now open in another tab');
  await menu(page);
  check(gems(page) === gemsAfter, `the first tab took the game back with ${gems(page)} gems, ` +
    `not ${gemsAfter}: gems were lost between the tabs`);
  await second.close();

  // --- A store that fails is said and tried again --------------------------------------------
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.restoreStorage = () => { IDBObjectStore.prototype.put = put; };
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
    Module.FS.writeFile('/persistent/tarnwick/kept-after-retry', 'yes');
    Module.persistData();
  });
  await banner(page, 'could not be saved');
  await shot(page, 'save-failed.png');
  await page.evaluate(() => window.restoreStorage());
  await banner(page, 'saved again', 10);
  await open(page, url);
  await menu(page);
  check(await page.evaluate(() => Module.FS.analyzePath('/persistent/tarnwick/kept-after-retry').exists),
    'the file stored on the retry was not there after a reload');

  // --- The full-screen button of a touch screen -----------------------------------------------
  const fullButton = page.locator('#fullscreen');
  check(await fullButton.isVisible(), 'a touch screen shows no full-screen button');
  if (await fullButton.isVisible()) {
    await fullButton.click();
    await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 })
      .catch(() => failures.push('the full-screen button did not go full screen'));
    await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  }

  // --- Offline: the server gone, the game still starts ----------------------------------------
  const port = new URL(url).port;
  await server.stop();
  await open(page, url);
  await menu(page);
  check(gems(page) === gemsAfter, `offline the board shows ${gems(page)} gems, not ${gemsAfter}`);
  await page.waitForTimeout(500);
  await shot(page, 'offline.png');

  // --- A new version served replaces the old one ----------------------------------------------
  const oldVersion = await page.evaluate(() => tarnwick.version);
  v2 = newVersion();
  server = await serve(join(v2, 'site'), port);
  await open(page, url);
  await menu(page);
  const newVersionName = await page.evaluate(() => tarnwick.version);
  check(newVersionName !== oldVersion, 'the page served after the update is the old version');
  await page.waitForFunction(async (v) => {
    const keys = await caches.keys();
    return keys.length === 1 && keys[0] === `tarnwick-${v}`;
  }, newVersionName, { timeout: 20000 }).catch(() => failures.push('the old version stayed cached'));
  await server.stop();
  server = null;
  await open(page, url);
  await menu(page);
  check(await page.evaluate(() => tarnwick.version) === newVersionName,
    'offline after the update the old version started');
  check(gems(page) === gemsAfter, `after the update the board shows ${gems(page)} gems`);
  await page.close();

  // --- Storage that cannot be used: said once, the game plays on -----------------------------
  const noStorage = watch(await context.newPage());
  const banners = [];
  noStorage.on('console', (m) => { if (m.text().includes('Progress cannot be saved')) banners.push(m); });
  server = await serve(join(v2, 'site'), port);
  await open(noStorage, `${url}#nostorage`);
  await banner(noStorage, 'Progress cannot be saved here');
  await menu(noStorage);
  await noStorage.waitForTimeout(500);
  await shot(noStorage, 'storage-unavailable.png');
  check(banners.length === 1, `the missing storage was said ${banners.length} times`);

  check(levels.info.size > 0 && !levels.info.has('warning'),
    `the game's info lines went to the console as ${[...levels.info]}`);
  check(!levels.warn.has('log'), "the game's warnings went to the console as plain lines");
  for (const e of gameErrors) failures.push(`the game logged an error: ${e}`);
  check(soundsPlayed.size >= 3, `the game played only the sounds ${[...soundsPlayed]}`);
  for (const e of soundErrors) failures.push(`a sound did not load: ${e}`);
} catch (err) {
  failures.push(String(err.stack || err.message || err));
  for (const [i, p] of context.pages().entries()) {
    await p.screenshot({ path: join(outDir, `failure-${i}.png`) }).catch(() => {});
    writeFileSync(join(outDir, `failure-${i}.jsonl`),
      (p.events || []).map((e) => JSON.stringify(e)).join('\n'));
  }
} finally {
  await context.close();
  if (server) await server.stop();
  rmSync(profile, { recursive: true, force: true });
  if (v2) rmSync(v2, { recursive: true, force: true });
}

for (const e of pageErrors) console.log(`page: ${e}`);
for (const f of failures) console.log(`FAIL: ${f}`);
console.log(`web smoke: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
