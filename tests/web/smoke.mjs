// The browser build as a player meets it, in Debian's headless Chromium: the page loads, real
// clicks go through the menu, the mode popup, the level pages, the shop and the target board into
// level 1 of a small level pack, the hook is thrown until the level is won, and after a reload the
// level pages still show level 2 open. The save file then goes to the desktop game, which reads
// it, wins level 2 and saves; back in the page, a reload shows level 3 open. The game's trace
// comes through the console.
//
//   node smoke.mjs BUILD_DIR LEVEL_PACK_DIR OUT_DIR DESKTOP_BINARY
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, readdirSync, statSync, mkdirSync, rmSync, writeFileSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import { spawnSync } from 'node:child_process';
import { join, extname, relative } from 'node:path';

const [buildDir, packDir, outDir, desktop] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });

// Canvas pixels (720×1280) of the buttons on the way.
const PLAY = [360, 700], DISCOVERY = [360, 563], LEVEL_1 = [110, 315], READY = [360, 1112],
  START = [360, 783], FIELD = [360, 1000], CONTINUE = [476, 899], LIKE = [558, 1065];

// --- The page, served from the build folder on the loopback ---------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
  const file = join(buildDir, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  try {
    const body = readFileSync(file);
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/tarnwick.html`;

// The level pack goes into the page's file system before the game starts, and the trace to the
// console; the data folder stays the page's own.
const pack = {};
(function walk(dir) {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path);
    else if (name.endsWith('.json')) pack[relative(packDir, path)] = readFileSync(path, 'utf8');
  }
})(packDir);
function embed(pack) {
  window.Module = {
    arguments: ['--resources', '/pack', '--trace', '/dev/stdout', '--seed', '7'],
    preRun: [() => {
      for (const [path, text] of Object.entries(pack)) {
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
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  chromiumSandbox: !asRoot, // the sandbox cannot start as root
  viewport: { width: 450, height: 800 },
  hasTouch: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const failures = [];
let events = [];
const pageErrors = [], gameErrors = [];
let page;
try {
  // Nothing leaves the machine: a request anywhere but the page's server is noted and refused.
  const outside = [];
  await context.route((u) => !u.href.startsWith(new URL(url).origin), (route) => {
    outside.push(route.request().url());
    return route.abort();
  });
  page = context.pages()[0] || (await context.newPage());
  await page.addInitScript(embed, pack);
  page.on('console', (msg) => {
    const text = msg.text();
    if (text.startsWith('{"t":')) {
      try {
        const e = JSON.parse(text);
        events.push(e);
        if (e.ev === 'log' && e.level === 'error') gameErrors.push(e.text);
      } catch { /* a line cut by the console */ }
    } else if (msg.type() === 'error') pageErrors.push(text);
  });
  page.on('pageerror', (err) => pageErrors.push(String(err)));

  const since = () => events.length;
  async function waitFor(what, from, test, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const found = events.slice(from).find(test);
      if (found) return found;
      if (Date.now() > end) throw new Error(`no ${what} within ${seconds} s`);
      await page.waitForTimeout(50);
    }
  }
  const ev = (name, fields = {}) => (e) =>
    e.ev === name && Object.entries(fields).every(([k, v]) => e[k] === v);

  async function pagePoint([x, y]) {
    const box = await page.locator('#canvas').boundingBox();
    return [box.x + (x * box.width) / 720, box.y + (y * box.height) / 1280];
  }
  const click = async (point) => page.mouse.click(...(await pagePoint(point)));
  const touch = async (point) => page.touchscreen.tap(...(await pagePoint(point)));
  async function press(point, button, from = since()) {
    await click(point);
    await waitFor(`press of ${button}`, from, ev('press', { button }), 5);
  }
  async function toLevelPages() {
    let at = since();
    await waitFor('menu', 0, ev('scene', { name: 'Menu' }), 60);
    await page.waitForTimeout(400); // buttons are wired on the frame after the screen appears
    await press(PLAY, 'buPlay', at);
    await waitFor('mode popup', at, ev('popup.show', { popup: 'mode' }));
    await page.waitForTimeout(400);
    at = since();
    await press(DISCOVERY, 'buDiscovery', at);
    return waitFor('level pages', at, ev('level.page'));
  }

  // First visit: through the menus into level 1 and a won level.
  await page.goto(url);
  const firstPages = await toLevelPages();
  if (JSON.stringify(firstPages.unlocked) !== '[1]')
    failures.push(`a fresh page opens levels ${JSON.stringify(firstPages.unlocked)}`);
  const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  if (audio !== 'running') failures.push(`after the first taps the sound is ${audio}`);
  await page.waitForTimeout(400);
  let at = since();
  await press(LEVEL_1, 'level_1', at);
  await waitFor('shop', at, ev('popup.show', { popup: 'shop' }));
  await page.waitForTimeout(400);
  await press(READY, 'buReady');
  at = since();
  await waitFor('target board', at, ev('popup.show', { popup: 'target' }));
  await page.waitForTimeout(400);
  await press(START, 'buDone');
  await waitFor('play', at, ev('status', { status: 'playing' }));
  // Throw whenever the hook is home, until the clock ends the level.
  const level = since();
  await page.waitForTimeout(1000); // the board slides away
  for (let throws = 0; !events.slice(level).some(ev('status')); ) {
    if (throws === events.slice(level).filter(ev('hook.home')).length) {
      at = since();
      await touch(FIELD); // the menus take mouse clicks, the field a finger
      await waitFor('throw', at, ev('hook.throw'), 3);
      throws++;
    }
    await page.waitForTimeout(100);
  }
  const end = events.slice(level).find(ev('status'));
  if (end.status !== 'win') failures.push(`level 1 ended in ${end.status}`);
  const shown = await waitFor('win popup', level, ev('popup.show', { popup: 'win' }));
  await page.waitForTimeout(2000); // the stars come up
  await page.screenshot({ path: join(outDir, 'win.png') });
  at = since();
  await press(CONTINUE, 'buContinue', at);
  await waitFor('save', events.indexOf(shown), ev('save'));
  const after = await waitFor('level pages', at, ev('level.page'));
  if (JSON.stringify(after.unlocked) !== '[1,2]')
    failures.push(`after the win the pages open ${JSON.stringify(after.unlocked)}`);

  // A reload starts the game afresh from the browser's storage.
  await page.waitForTimeout(1000); // the save's sync to storage is asynchronous
  events = [];
  await page.reload();
  const again = await toLevelPages();
  if (JSON.stringify(again.unlocked) !== '[1,2]')
    failures.push(`after a reload the pages open ${JSON.stringify(again.unlocked)}`);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(outDir, 'pages-after-reload.png') });

  // The same save file on the desktop and back.
  const file = '/persistent/tarnwick/PlayerData.xml';
  const round = desktopRound(Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), file)));
  if (JSON.stringify(round.first?.unlocked) !== '[1,2]')
    failures.push(`the desktop read the page's save as levels ${JSON.stringify(round.first?.unlocked)}`);
  if (JSON.stringify(round.last?.unlocked) !== '[1,2,3]')
    failures.push(`the desktop's win of level 2 opened ${JSON.stringify(round.last?.unlocked)}`);
  await page.evaluate(([f, bytes]) => {
    Module.FS.writeFile(f, Uint8Array.from(bytes));
    Module.persistData();
  }, [file, Array.from(round.save)]);
  await page.waitForTimeout(1000);
  events = [];
  await page.reload();
  // The like button's store page opens in a tab of its own; the game's tab stays.
  await waitFor('menu', 0, ev('scene', { name: 'Menu' }), 60);
  await page.waitForTimeout(400);
  const opened = context.waitForEvent('page', { timeout: 5000 });
  at = since();
  await press(LIKE, 'buLike', at);
  const link = await waitFor('link', at, ev('link'));
  const tab = await opened;
  await tab.waitForTimeout(500);
  if (!outside.includes(link.url)) failures.push(`the new tab did not ask for ${link.url}`);
  await tab.close();
  const back = await toLevelPages();
  if (JSON.stringify(back.unlocked) !== '[1,2,3]')
    failures.push(`the page read the desktop's save as levels ${JSON.stringify(back.unlocked)}`);
  for (const e of gameErrors) failures.push(`the game logged an error: ${e}`);
} catch (err) {
  failures.push(String(err.message || err));
  if (page) await page.screenshot({ path: join(outDir, 'failure.png') }).catch(() => {});
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

for (const e of pageErrors) console.log(`page: ${e}`);
for (const f of failures) console.log(`FAIL: ${f}`);
console.log(`web smoke: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
