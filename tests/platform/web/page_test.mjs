// The page in headless chromium, driven by playwright-core: what the canvas shows against the
// headless machine's rendering of the same state, the mouse and the keys, pausing, the end of the
// game, a victory log that survives a reload, a failed start-up, level packs, the recordings of
// games and their replays, and a console without errors.
//
//   node page_test.mjs PAGE TWO_BRICKS_PAGE MISSING_BACKGROUND_PAGE EXPECTED_DIR RUNNER GAME_DIR
//
// Each page folder is served on a port of its own, so each has its own storage. EXPECTED_DIR holds
// the headless machine's screens (see run-page-tests); RUNNER, a brickfall-run, checks the page's
// recordings in GAME_DIR, the page's own content.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { execFileSync, spawnSync } from 'node:child_process';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';

const [pageDir, twoBricksDir, missingBackgroundDir, expectedDir, runner, gameDir] = process.argv.slice(2);
const levelsDir = path.dirname(process.argv[1]);  // two_bricks.bin and missing_background.bin

let browser;
const servers = [];
const consoleErrors = [];  // from every page but the one whose start-up fails

before(async () => {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  // Chromium's sandbox cannot start as root; users run it with the sandbox on.
  browser = await chromium.launch({ executablePath, chromiumSandbox: process.getuid?.() !== 0 });
});

after(async () => {
  await browser?.close();
  for (const server of servers) server.close();
});

async function openPage(folder, { query = '', errors = consoleErrors, beforeLoad, viewport, warnings, hasTouch = false } = {}) {
  const server = await serve(folder);
  servers.push(server);
  const context = await browser.newContext({ viewport: viewport ?? { width: 1024, height: 768 }, hasTouch });
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    if (message.type() === 'warning') warnings?.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  await page.goto(server.url + query);
  return { page, url: server.url + query, context, server };
}

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('brickfall-first-frame').length > 0);
}

// How many of the 320 x 200 pixels on the canvas differ from a PNG of the headless machine's
// screen (in EXPECTED_DIR unless its path is whole). The canvas holds the screen at whole
// multiples, so every block's corner is its pixel.
async function differingPixels(page, png) {
  const base64 = (await readFile(path.resolve(expectedDir, png))).toString('base64');
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const expected = new OffscreenCanvas(320, 200).getContext('2d');
    expected.drawImage(bitmap, 0, 0);
    const want = expected.getImageData(0, 0, 320, 200).data;
    const canvas = document.getElementById('canvas');
    const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const kx = canvas.width / 320;
    const ky = canvas.height / 200;
    let differing = 0;
    for (let y = 0; y < 200; ++y)
      for (let x = 0; x < 320; ++x) {
        const g = ((y * ky) * canvas.width + x * kx) * 4;
        const w = (y * 320 + x) * 4;
        if (got[g] !== want[w] || got[g + 1] !== want[w + 1] || got[g + 2] !== want[w + 2]) ++differing;
      }
    return differing;
  }, base64);
}

const status = (page) => page.locator('#status').textContent();
// The words over the game, or null when there are none.
const veil = (page) => page.evaluate(() => {
  const element = document.getElementById('veil');
  return element.hidden ? null : document.getElementById('veil-text').textContent;
});

// The canvas comes to show `png` within a few seconds.
async function awaitScreen(page, png) {
  let differing;
  for (let attempt = 0; attempt < 50; ++attempt) {
    differing = await differingPixels(page, png);
    if (differing === 0) return;
    await page.waitForTimeout(100);
  }
  const shown = `the title is "${await page.title()}", the status "${await status(page)}"`;
  assert.fail(`${differing} pixels of the canvas differ from the headless machine's ${png}; ${shown}`);
}


// The canvas's pixels, to tell whether anything moved.
const canvasPixels = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 0;
  for (let i = 0; i < data.length; ++i) hash = (hash * 31 + data[i]) | 0;
  return hash;
});

// The page's tab goes to the background, or comes back.
const setTabHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

async function canvasPoint(page, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + box.width * fx, y: box.y + box.height * fy, box };
}

// The main page, through one game: each case goes on from where the one before left it.
let main;

test('the canvas shows the first level pixel for pixel as the headless machine draws it', async () => {
  main = (await openPage(pageDir)).page;
  await firstFrame(main);
  await awaitScreen(main, 'first.png');
  assert.equal(await status(main), 'Click the game to play it with the mouse.');
  assert.equal(await main.title(), 'brickfall');
});

test('while the files load a bar counts their bytes; then "Click to play" is over the game', async () => {
  assert.equal(await veil(main), 'Click to play');
  assert.deepEqual(await main.evaluate(() => {
    const bar = document.getElementById('progress');
    return [bar.value, bar.hidden];
  }), [1, true]);
}); 

test('a click takes the mouse without reaching the game, and 40 mickeys move the paddle 20 pixels', async () => {
  const at = await canvasPoint(main, 0.5, 0.5);
  await main.mouse.click(at.x, at.y);
  await main.waitForFunction(() => document.pointerLockElement?.id === 'canvas');
  assert.equal(await status(main), 'Esc gives the mouse back.');
  assert.equal(await veil(main), null);
  await awaitScreen(main, 'first.png');  // the click launched nothing
  await main.mouse.move(at.x + 40, at.y);
  await awaitScreen(main, 'moved.png');
});

test('the Right arrow moves the paddle 10 pixels', async () => {
  await main.keyboard.press('ArrowRight');
  await awaitScreen(main, 'right.png');
});

test('+ and - change the speed gauge, the keypad\'s + too', async () => {
  // Each screen awaited differs from every one on the way to it.
  for (const key of ['+', 'NumpadAdd']) await main.keyboard.press(key);
  await awaitScreen(main, 'faster.png');
  await main.keyboard.press('-');
  await awaitScreen(main, 'gauge.png');
});

test('switching to another tab pauses the game and gives the mouse back; coming back goes on', async () => {
  const setHidden = (hidden) => setTabHidden(main, hidden);
  await setHidden(true);
  assert.equal(await main.title(), 'brickfall (paused)');
  await main.keyboard.press('Space');  // goes nowhere while paused
  await main.waitForTimeout(500);
  await awaitScreen(main, 'gauge.png');
  assert.equal(await main.evaluate(() => document.pointerLockElement), null);
  await setHidden(false);
  // Back, the game waits for the player's click.
  assert.equal(await main.title(), 'brickfall (paused)');
  assert.equal(await veil(main), 'Click to go on');
  assert.equal(await status(main), 'Click the game to take the mouse again.');
  const at = await canvasPoint(main, 0.5, 0.5);
  await main.mouse.click(at.x, at.y);
  await main.waitForFunction(() => document.pointerLockElement?.id === 'canvas');
  assert.equal(await main.title(), 'brickfall');
  assert.equal(await veil(main), null);
  await awaitScreen(main, 'gauge.png');
});

test('F11 fills the screen with the game, and goes back', async () => {
  await main.keyboard.press('F11');
  await main.waitForFunction(() => document.fullscreenElement?.id === 'screen');
  await main.keyboard.press('F11');
  await main.waitForFunction(() => document.fullscreenElement === null);
  await awaitScreen(main, 'gauge.png');
});

test('Space launches the ball, and the ball moves', async () => {
  await main.keyboard.press('Space');
  let moved = false;
  for (let attempt = 0; attempt < 30 && !moved; ++attempt) {
    await main.waitForTimeout(100);
    moved = (await differingPixels(main, 'gauge.png')) > 0;
  }
  assert.ok(moved, 'the ball never left the paddle');
  const before = await canvasPixels(main);
  await main.waitForTimeout(300);
  assert.notEqual(await canvasPixels(main), before, 'the ball stands still');
});

test('losing the mouse (Escape, another tab taking it) holds the ball until a click on the game', async () => {
  for (const loseIt of [() => main.keyboard.press('Escape'), () => main.evaluate(() => document.exitPointerLock())]) {
    await loseIt();
    await main.waitForFunction(() => document.pointerLockElement === null);
    assert.equal(await veil(main), 'Click to go on');
    assert.equal(await main.title(), 'brickfall (paused)');
    const held = await canvasPixels(main);
    await main.waitForTimeout(300);
    assert.equal(await canvasPixels(main), held, 'the ball flew on without the player');
    const at = await canvasPoint(main, 0.5, 0.5);
    await main.mouse.click(at.x, at.y);
    await main.waitForFunction(() => document.pointerLockElement?.id === 'canvas');
    assert.equal(await veil(main), null);
    await main.waitForTimeout(300);
    assert.notEqual(await canvasPixels(main), held, 'the ball stands still after the click');
  }
});

test('Escape while the mouse is taken only gives it back; Escape then ends the game', async () => {
  assert.equal(await main.evaluate(() => document.pointerLockElement?.id), 'canvas');
  await main.keyboard.press('Escape');
  await main.waitForFunction(() => document.pointerLockElement === null);
  await main.waitForTimeout(400);
  assert.equal(await status(main), 'Click the game to take the mouse again.');
  assert.ok(await main.locator('#end').isHidden(), 'the first Escape ended the game');
  await main.keyboard.press('Escape');
  await main.locator('#end').waitFor({ state: 'visible' });
  assert.equal(await main.locator('#end-text').textContent(), 'The game has ended.');
  assert.ok(await main.locator('#play-again').isVisible());
});

test('where the pointer lock is refused, the paddle follows the pointer over the canvas', async () => {
  const { page } = await openPage(pageDir, {
    beforeLoad: () => {
      Element.prototype.requestPointerLock = function () {
        setTimeout(() => document.dispatchEvent(new Event('pointerlockerror')), 0);
      };
    },
  });
  await firstFrame(page);
  const { box } = await canvasPoint(page, 0, 0);
  await page.mouse.click(box.x + 10, box.y + 10);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'The paddle follows the pointer.');
  // Driver unit 480 across, pixel 240: where follows.png has the paddle.
  await page.mouse.move(box.x + Math.floor(481 * box.width / 640), box.y + box.height / 2);
  await awaitScreen(page, 'follows.png');
  await page.close();
});

test('on a touch screen a finger moves the paddle, a tap launches, buttons stand for the keys', async () => {
  const { page, context } = await openPage(pageDir, { viewport: { width: 844, height: 390 }, hasTouch: true });
  await firstFrame(page);
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const { box } = await canvasPoint(page, 0, 0);
  // Landscape: the controls folded away, the game as tall as the screen, hints for fingers.
  assert.equal(Math.round(box.height), 390);
  assert.equal(await veil(page), 'Tap to play');
  // A finger drawn to driver unit 480 across (pixel 240), and lifted: the paddle moved, no launch.
  const y = box.y + box.height / 2;
  await touch('touchStart', [{ x: box.x + box.width / 2, y }]);
  for (let step = 1; step <= 8; ++step)
    await touch('touchMove', [{ x: box.x + box.width / 2 + step * (481 * box.width / 640 - box.width / 2) / 8, y }]);
  await touch('touchEnd', []);
  await page.waitForTimeout(300);
  await awaitScreen(page, 'follows.png');
  assert.equal(await veil(page), null);
  assert.ok(await page.locator('.touch-hints').isHidden() && await page.locator('#controls').isHidden());
  for (let press = 0; press < 2; ++press) await page.locator('#screen-buttons button[aria-label=Faster]').tap();
  await awaitScreen(page, 'follows-faster.png');
  // Back from another tab, the tap that goes on launches nothing.
  await setTabHidden(page, true);
  await setTabHidden(page, false);
  assert.equal(await veil(page), 'Tap to go on');
  await page.touchscreen.tap(box.x + box.width / 2, y);
  assert.equal(await veil(page), null);
  await page.waitForTimeout(300);
  await awaitScreen(page, 'follows-faster.png');
  await page.touchscreen.tap(box.x + box.width / 2, y);
  let moved = false;
  for (let attempt = 0; attempt < 30 && !moved; ++attempt) {
    await page.waitForTimeout(100);
    moved = (await differingPixels(page, 'follows-faster.png')) > 0;
  }
  assert.ok(moved, 'the tap launched no ball');
  await page.locator('#screen-buttons button', { hasText: 'Quit' }).tap();
  await page.locator('#end').waitFor({ state: 'visible' });
  // Upright, the hints are a finger's.
  await page.setViewportSize({ width: 390, height: 844 });
  assert.ok(await page.locator('.touch-hints').isVisible() && await page.locator('.keys').isHidden());
  await context.close();
});

test('a gamepad plays as on the desktop: the stick moves, A launches, the right shoulder is faster, Back held quits', async () => {
  const { page, context } = await openPage(pageDir, {
    beforeLoad: () => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
      window.testPad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0] };
      navigator.getGamepads = () => [window.testPad, null, null, null];
    },
  });
  await firstFrame(page);
  const hold = (index, pressed) => page.evaluate(([i, p]) => { window.testPad.buttons[i] = { pressed: p, value: p ? 1 : 0 }; }, [index, pressed]);
  const press = async (index, ms = 100) => {
    await hold(index, true);
    await page.waitForTimeout(ms);
    await hold(index, false);
    await page.waitForTimeout(100);
  };
  for (let count = 0; count < 2; ++count) await press(5);  // the right shoulder
  await awaitScreen(page, 'first-faster.png');
  await page.evaluate(() => { window.testPad.axes[0] = 1; });
  await page.waitForTimeout(300);
  await page.evaluate(() => { window.testPad.axes[0] = 0; });
  await page.waitForTimeout(200);
  assert.ok((await differingPixels(page, 'first-faster.png')) > 0, 'the stick moved nothing');
  const still = await canvasPixels(page);
  await page.waitForTimeout(300);
  assert.equal(await canvasPixels(page), still, 'the stick launched the ball');
  await press(0);  // A
  await page.waitForTimeout(300);
  assert.notEqual(await canvasPixels(page), still, 'A launched no ball');
  await press(8, 300);  // Back, briefly: nothing
  assert.ok(await page.locator('#end').isHidden(), 'a brief Back ended the game');
  await press(8, 1300);
  await page.locator('#end').waitFor({ state: 'visible' });
  await context.close();
});

test('the address\'s settings apply: square pixels show the screen at 16:10', async () => {
  const { page } = await openPage(pageDir, { query: '?display.aspect=square' });
  await firstFrame(page);
  const { box } = await canvasPoint(page, 0, 0);
  assert.ok(Math.abs(box.width / box.height - 1.6) < 0.01, `the canvas is ${box.width} x ${box.height}`);
  await page.close();
});

test('the Fullscreen button gives the game the whole screen', async () => {
  const { page } = await openPage(pageDir);
  await firstFrame(page);
  const { box } = await canvasPoint(page, 0, 0);
  await page.locator('#fullscreen').click();
  await page.waitForFunction(() => document.fullscreenElement?.id === 'screen');
  // Laid out again, 4:3 as tall as the screen, where the controls took room from it before.
  await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().height === screen.height);
  const { box: full } = await canvasPoint(page, 0, 0);
  assert.ok(full.height > box.height && Math.abs(full.width / full.height - 4 / 3) < 0.01,
            `in fullscreen the canvas is ${full.width} x ${full.height}`);
  await page.close();
});

// The victory log as the page's game sees it.
const victoryLog = (page) => page.evaluate(() => {
  const name = (window.brickfallSavedFolder ?? '/saved') + '/PALMAR.BIN';
  return Module.FS.analyzePath(name).exists ? Array.from(Module.FS.readFile(name)) : [];
});

// The victory log as the browser's storage holds it, or null.
const storedLog = (page) => page.evaluate(() => new Promise((resolve) => {
  const open = indexedDB.open('/saved');
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/saved/PALMAR.BIN');
    get.onsuccess = () => { resolve(get.result ? Array.from(get.result.contents) : null); open.result.close(); };
    get.onerror = () => resolve(null);
  };
  open.onerror = () => resolve(null);
}));

const victoriesIn = (bytes) => Buffer.from(bytes ?? []).toString('latin1').split('Gagn\xe9 !').length - 1;

// Plays the page of two bricks until the game writes a victory. Each launch hits one of the two
// bricks or none; Space (or what `launch` does) also takes the dialogs away. Without `click` the
// keys alone play.
async function win(page, { click = true, launch = () => page.keyboard.press('Space') } = {}) {
  const before = (await victoryLog(page)).length;
  if (click) {
    const at = await canvasPoint(page, 0.5, 0.5);
    await page.mouse.click(at.x, at.y);
  }
  for (const key of ['+', '+', '+']) await page.keyboard.press(key);
  for (let attempt = 0; attempt < 600 && (await victoryLog(page)).length === before; ++attempt) {
    await launch();
    await page.waitForTimeout(100);
  }
  assert.ok((await victoryLog(page)).length > before, 'no victory was written');
}

test('the whole screen is in view at the sizes of laptops and phones, with and without the controls', async () => {
  const sizes = [[800, 600], [1024, 768], [1280, 720], [1280, 800], [1366, 768], [1920, 1080], [390, 844], [844, 390]];
  for (const [width, height] of sizes) {
    const { page, context } = await openPage(pageDir, { viewport: { width, height } });
    await firstFrame(page);
    for (const controls of ['shown', 'folded away']) {
      if (controls === 'folded away') await page.evaluate(() => { document.getElementById('controls').style.display = 'none'; });
      // Laid out from the room the screen area has once the page around it settled.
      await page.waitForTimeout(100);
      const [canvas, area] = await page.evaluate(() => ['canvas', 'screen'].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
      }));
      const where = `at ${width} x ${height} with the controls ${controls}, the canvas is ${JSON.stringify(canvas)} ` +
                    `in the screen area ${JSON.stringify(area)}`;
      const inside = canvas.left >= area.left - 0.5 && canvas.top >= area.top - 0.5 &&
                     canvas.right <= Math.min(area.right, width) + 0.5 && canvas.bottom <= Math.min(area.bottom, height) + 0.5;
      assert.ok(inside, where);
      // As large as the area allows, at 4:3.
      assert.ok(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01, where);
      assert.ok(Math.max(canvas.width / area.width, canvas.height / area.height) > 0.98, where);
    }
    await context.close();
  }
});

test('keys reach the game only while it has the focus; Tab leaves it, and Enter or Space work the button', async () => {
  const { page, context } = await openPage(pageDir);
  await firstFrame(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'fullscreen');
  await page.keyboard.press('ArrowRight');  // not the game's: the paddle stays
  await page.waitForTimeout(300);
  await awaitScreen(page, 'first.png');
  for (const key of ['Enter', 'Space']) {
    await page.locator('#fullscreen').focus();
    await page.keyboard.press(key);
    await page.waitForFunction(() => document.fullscreenElement?.id === 'screen');
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => document.fullscreenElement === null);
  }
  await context.close();
});

test('the address is read only so far; its first problems are on the page, a value not understood too', async () => {
  const cases = [
    { query: '?display.aspect=' + 'x'.repeat(1900000), says: /query is longer than 4096 characters/ },
    { query: '?display.aspect=bogus', says: /display\.aspect=bogus: 'bogus' is not/ },
    { query: '?' + Array(20000).fill('nothing').join('&'), says: /nothing: not a setting[^]*and \d+ more problems/ },
  ];
  for (const { query, says } of cases) {
    const warnings = [];
    const { page, context } = await openPage(pageDir, { query, warnings });
    await firstFrame(page);
    await awaitScreen(page, 'first.png');
    const shown = await page.locator('#problems').textContent();
    assert.match(shown, says);
    assert.ok(shown.split('\n').filter(Boolean).length <= 4, shown);
    assert.ok(warnings.length <= 4, `${warnings.length} warnings in the console`);
    await context.close();
  }
});

test('a victory written before a reload is there after it, and the next one is added to it', async () => {
  const { page } = await openPage(twoBricksDir);
  const log = () => victoryLog(page);
  const storedInIndexedDb = () => page.waitForFunction(() => new Promise((resolve) => {
    const open = indexedDB.open('/saved');
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/saved/PALMAR.BIN');
      get.onsuccess = () => resolve(get.result !== undefined);
      get.onerror = () => resolve(false);
    };
    open.onerror = () => resolve(false);
  }));

  await firstFrame(page);
  assert.deepEqual(await log(), []);
  await win(page);
  const first = await log();
  await storedInIndexedDb();
  await page.reload();
  await firstFrame(page);
  assert.deepEqual(await log(), first);
  await win(page);
  const both = await log();
  assert.deepEqual(both.slice(0, first.length), first);
  assert.ok(both.length > first.length);
  await page.close();
});

test('two tabs winning in turn and at once keep every victory in the storage', async () => {
  const { page: one, url, context } = await openPage(twoBricksDir);
  const other = await context.newPage();
  await other.goto(url);
  await Promise.all([firstFrame(one), firstFrame(other)]);
  await win(one, { click: false });
  await win(other, { click: false });
  await Promise.all([win(one, { click: false }), win(other, { click: false })]);
  let stored = 0;
  for (let attempt = 0; attempt < 50 && stored < 4; ++attempt) {
    stored = victoriesIn(await storedLog(one));
    if (stored < 4) await one.waitForTimeout(100);
  }
  assert.equal(stored, 4, 'the storage lost a victory');
  await context.close();
});

test('where the browser keeps no files, the game starts all the same and the page says so', async () => {
  const { page } = await openPage(pageDir, {
    beforeLoad: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
  });
  await firstFrame(page);
  await awaitScreen(page, 'first.png');
  assert.equal(await page.locator('#note').textContent(),
               'This browser keeps no files for this page: victories are lost when it closes.');
  await page.close();
});

test('a failed start-up shows its one line on the page', async () => {
  const errors = [];
  const { page } = await openPage(missingBackgroundDir, { errors });
  await page.locator('#end').waitFor({ state: 'visible' });
  const line = 'brickfall: data\\NOWHERE.PCX: cannot open: no such file (the background of level 1, DATA.BIN line 3)';
  assert.equal(await page.locator('#end-text').textContent(), line);
  assert.deepEqual(errors, [line]);
  await page.close();
});

test('after a first visit the page plays with its server gone, and a new version replaces the old one whole', async () => {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'brickfall-page-'));
  await cp(pageDir, folder, { recursive: true });
  const { page, context, server } = await openPage(folder);
  await firstFrame(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const kept = () => page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    const hit = await cache.match('style.css');
    return { names, style: hit ? await hit.text() : null };
  });
  // A new build: another stylesheet, so another service worker.
  const before = await kept();
  await writeFile(path.join(folder, 'style.css'), before.style + '\n/* the next version */\n');
  const worker = await readFile(path.join(folder, 'service_worker.js'), 'utf8');
  await writeFile(path.join(folder, 'service_worker.js'), worker.replace(/const version = '(\w+)'/, "const version = '$1-next'"));
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  let after = await kept();
  for (let attempt = 0; attempt < 100 && !after.names.every((name) => name.endsWith('-next')); ++attempt) {
    await page.waitForTimeout(100);
    after = await kept();
  }
  assert.equal(after.names.length, 1, after.names.join(', '));
  assert.match(after.style, /the next version/);

  // Installable: a manifest with the icon at 192 and 512 pixels.
  const manifest = await page.evaluate(async () => {
    const found = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = [];
    for (const icon of found.icons) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      sizes.push(`${icon.sizes} ${bitmap.width}x${bitmap.height}`);
    }
    return { display: found.display, sizes };
  });
  assert.deepEqual(manifest, { display: 'fullscreen', sizes: ['192x192 192x192', '512x512 512x512'] });

  server.close();
  await page.reload();
  await firstFrame(page);
  await awaitScreen(page, 'first.png');
  await context.close();
  await rm(folder, { recursive: true, force: true });
});

function crc32(bytes) {
  let crc = 0xFFFFFFFF;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

// A .zip of `files` ([name, bytes] pairs), deflated.
function zipOf(files) {
  const parts = [];
  const directory = [];
  let offset = 0;
  for (const [name, data] of files) {
    const packed = zlib.deflateRawSync(data);
    const nameBytes = Buffer.from(name);
    // [offset, bytes, value] of a header's fields; the local header's from its version on are the
    // central directory's from its version needed on.
    const record = (size, fields) => {
      const b = Buffer.alloc(size);
      for (const [at, bytes, value] of fields) bytes === 4 ? b.writeUInt32LE(value, at) : b.writeUInt16LE(value, at);
      return b;
    };
    const shared = (at) => [[at, 2, 20], [at + 4, 2, 8], [at + 10, 4, crc32(data)], [at + 14, 4, packed.length],
                            [at + 18, 4, data.length], [at + 22, 2, nameBytes.length]];
    const local = record(30, [[0, 4, 0x04034B50], ...shared(4)]);
    const central = record(46, [[0, 4, 0x02014B50], [4, 2, 20], ...shared(6), [42, 4, offset]]);
    parts.push(local, nameBytes, packed);
    directory.push(central, nameBytes);
    offset += local.length + nameBytes.length + packed.length;
  }
  const size = directory.reduce((sum, b) => sum + b.length, 0);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054B50, 0);
  end.writeUInt16LE(files.length, 8);
  end.writeUInt16LE(files.length, 10);
  end.writeUInt32LE(size, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...parts, ...directory, end]);
}

const level = (name) => readFile(path.join(levelsDir, name));

// Drops a file on the page, as a player drags one from the file manager.
const dropFile = (page, name, bytes, type) => page.evaluate(({ name, bytes, type }) => {
  const data = new DataTransfer();
  data.items.add(new File([Uint8Array.from(bytes)], name, { type }));
  document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
}, { name, bytes: Array.from(bytes), type });
const dropZip = (page, name, zip) => dropFile(page, name, zip, 'application/zip');

const packShown = (page, name) => page.waitForFunction(
  (text) => document.getElementById('pack-name').textContent === text, `Playing ${name}`);
const victoriesShown = (page) => page.locator('#victories').textContent();

test('a level pack dropped as a .zip plays, is kept with a victory log of its own, and gives way to the default levels', async () => {
  const { page, context } = await openPage(pageDir);
  await firstFrame(page);
  assert.equal(await victoriesShown(page), 'No victory yet.');
  // Zipped with its folder, as a file manager zips one.
  await dropZip(page, 'two-bricks.zip', zipOf([['mine/DATA.BIN', await level('two_bricks.bin')]]));
  await packShown(page, 'two-bricks.zip');
  await firstFrame(page);
  assert.equal(await victoriesShown(page), 'No victory yet in two-bricks.zip.');
  await win(page);
  await page.waitForFunction(() => document.getElementById('victories').textContent.startsWith('Victories in two-bricks.zip: 1;'));
  await page.reload();
  await packShown(page, 'two-bricks.zip');
  await page.waitForFunction(() => document.getElementById('victories').textContent.startsWith('Victories in two-bricks.zip: 1;'));
  await page.locator('#default-levels').click();
  await page.waitForFunction(() => document.getElementById('pack-name').textContent === '');
  await firstFrame(page);
  await awaitScreen(page, 'first.png');
  assert.equal(await victoriesShown(page), 'No victory yet.');
  await context.close();
});

test('a pack opened that does not start says why in the game\'s one line; an unsafe or broken .zip is refused', async () => {
  const errors = [];
  const { page, context } = await openPage(pageDir, { errors });
  await firstFrame(page);
  const data = await level('two_bricks.bin');
  const refused = [
    ['../DATA.BIN', '"../DATA.BIN" is not a name inside the pack'],
    ['/DATA.BIN', '"/DATA.BIN" is not a name inside the pack'],
    ['mine/../../DATA.BIN', '"mine/../../DATA.BIN" is not a name inside the pack'],
    ['data\\..\\DATA.BIN', 'is not a name inside the pack'],
    ['LEVELS.TXT', 'no DATA.BIN at its top'],
  ];
  for (const [name, why] of refused) {
    await dropZip(page, 'evil.zip', zipOf([[name, data]]));
    await page.waitForFunction((text) => document.getElementById('pack-note').textContent.includes(text), why);
  }
  const cut = zipOf([['DATA.BIN', data]]);
  await dropZip(page, 'cut.zip', cut.subarray(0, cut.length - 30));
  await page.waitForFunction(() => document.getElementById('pack-note').textContent.startsWith('brickfall: cut.zip: not a .zip'));
  assert.equal(await page.locator('#pack-name').textContent(), '');  // nothing was kept
  // Opened with the button this time.
  await page.locator('#pack-file').setInputFiles({
    name: 'broken.zip', mimeType: 'application/zip', buffer: zipOf([['DATA.BIN', await level('missing_background.bin')]]),
  });
  await packShown(page, 'broken.zip');
  await page.locator('#end').waitFor({ state: 'visible' });
  const line = 'brickfall: data\\NOWHERE.PCX: cannot open: no such file (the background of level 1, DATA.BIN line 3)';
  assert.equal(await page.locator('#end-text').textContent(), line);
  await context.close();
});

test('?pack=URL plays a .zip of the same site, and no other', async () => {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'brickfall-page-'));
  await cp(pageDir, folder, { recursive: true });
  await writeFile(path.join(folder, 'two.zip'), zipOf([['DATA.BIN', await level('two_bricks.bin')]]));
  const { page, context } = await openPage(folder, { query: '?pack=two.zip' });
  await packShown(page, 'two.zip');
  await firstFrame(page);
  assert.equal(await page.locator('#problems').isHidden(), true);
  await page.goto(page.url().replace(/\?.*/, '?pack=http://example.com/two.zip'));
  await page.waitForFunction(() => document.getElementById('pack-note').textContent ===
                                   'brickfall: http://example.com/two.zip: not on this site, so not played');
  await firstFrame(page);
  await awaitScreen(page, 'first.png');
  await context.close();
  await rm(folder, { recursive: true, force: true });
});

// brickfall-run on a recording, in the page's game directory.
const runRecording = (...args) => spawnSync(runner, args, { cwd: gameDir, encoding: 'utf8' });
const stateComments = (text) => text.split('\n').filter((line) => / state # /.test(line)).map((line) => line.split(' state # ')[1]);

let recorded;  // the game the page recorded: { name, text }

test('every game is recorded, the last 10 kept in the storage and listed, and offered after it; brickfall-run replays it to the same end', async () => {
  const { page, context } = await openPage(pageDir);
  await firstFrame(page);
  // The names of the games kept, and the text of their parts (only the game played has any).
  const games = (seed) => page.evaluate((seed) => new Promise((resolve) => {
    const open = indexedDB.open('brickfall-recordings');
    open.onsuccess = () => {
      const transaction = open.result.transaction(['games', 'parts'], 'readwrite');
      if (seed) transaction.objectStore('games').put({ date: new Date(0), parts: 0 }, seed);
      const keys = transaction.objectStore('games').getAllKeys();
      const parts = transaction.objectStore('parts').getAll();
      transaction.oncomplete = () => { resolve({ keys: keys.result, text: parts.result.join('') }); open.result.close(); };
    };
  }), seed);
  // Ten games of earlier visits, which the one played now must outlive but for the oldest.
  for (let n = 0; n < 10; ++n) await games(`game-2001-01-01-0000${n}0.script`);
  const at = await canvasPoint(page, 0.5, 0.5);
  await page.mouse.click(at.x, at.y);  // takes the mouse
  await page.waitForFunction(() => document.pointerLockElement?.id === 'canvas');
  await page.mouse.move(at.x + 30, at.y);
  await page.keyboard.press('+');
  await page.mouse.click(at.x + 30, at.y);  // launches
  for (let step = 0; step < 12; ++step) {
    await page.mouse.move(at.x + 30 - step * 9, at.y + step);
    await page.waitForTimeout(120);
  }
  for (const key of ['ArrowLeft', '-', 'ArrowRight']) await page.keyboard.press(key);
  await page.waitForTimeout(400);
  // The mouse given back, a dialog taken away if the ball was lost, the game ended.
  for (let attempt = 0; attempt < 10 && await page.locator('#end').isHidden(); ++attempt) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(200);
  }
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#download-recording').click()]);
  const name = download.suggestedFilename();
  assert.match(name, /^game-\d{4}-\d\d-\d\d-\d{6}\.script$/);
  const folder = await mkdtemp(path.join(os.tmpdir(), 'brickfall-recording-'));
  const file = path.join(folder, name);
  await download.saveAs(file);
  const text = await readFile(file, 'utf8');
  assert.match(text, /^# brickfall [\d.]+ recording, content hash [0-9a-f]{16}, game directory game\nclock /);
  let stored;
  for (let attempt = 0; attempt < 50 && stored?.text !== text; ++attempt) {
    if (attempt > 0) await page.waitForTimeout(100);
    stored = await games();
  }
  assert.equal(stored.text, text, 'the storage holds another text');
  assert.deepEqual(stored.keys, [...Array.from({ length: 9 }, (_, n) => `game-2001-01-01-0000${n + 1}0.script`), name]);
  // Under the game, newest first.
  await page.waitForFunction((keys) => Array.from(document.querySelectorAll('#recordings a'), (a) => a.download).join() === keys,
                             stored.keys.slice().reverse().join());

  const check = runRecording('--check', file);
  assert.equal(check.status, 0, check.stdout + check.stderr);
  const replayed = runRecording(file);
  assert.equal(replayed.stdout.trimEnd().split('\n').at(-1), stateComments(text).at(-1));
  recorded = { name, text };
  await rm(folder, { recursive: true, force: true });
  await context.close();
});

test('a game won with clicks on the page, its dialogs and victory included, is recorded as brickfall-run plays it', async () => {
  const { page, context } = await openPage(twoBricksDir);
  await firstFrame(page);
  // Clicks launch and take the dialogs away: the game reads each press, and its release after.
  const at = await canvasPoint(page, 0.5, 0.5);
  await win(page, { launch: () => page.mouse.click(at.x, at.y) });
  await page.keyboard.press('Escape');  // the mouse back
  for (let attempt = 0; attempt < 10 && await page.locator('#end').isHidden(); ++attempt) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(200);
  }
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#download-recording').click()]);
  const folder = await mkdtemp(path.join(os.tmpdir(), 'brickfall-recording-'));
  await cp(path.join(gameDir, 'data'), path.join(folder, 'data'), { recursive: true });
  await writeFile(path.join(folder, 'DATA.BIN'), await level('two_bricks.bin'));
  await download.saveAs(path.join(folder, 'won.script'));
  const check = spawnSync(runner, ['--check', 'won.script'], { cwd: folder, encoding: 'utf8' });
  assert.equal(check.status, 0, check.stdout + check.stderr);
  assert.ok((await readFile(path.join(folder, 'PALMAR.BIN'))).length > 0, 'the replay won nothing');
  await context.close();
  await rm(folder, { recursive: true, force: true });
});

test('a recording dropped on the page plays back to the game\'s last screen, faster too; one edited stops and says where', async () => {
  const lines = recorded.text.trimEnd().split('\n');
  const lastTick = Number(/^at (\d+) quit$/.exec(lines.at(-1))[1]);
  // A replay leaves the last tick's input (the Escape that ended the game) out and holds the
  // screen of that tick's pass: the headless machine's at the next tick, before its pass.
  const folder = await mkdtemp(path.join(os.tmpdir(), 'brickfall-replay-'));
  const untilLast = lines.filter((line) => !line.startsWith(`at ${lastTick} `)).join('\n');
  await writeFile(path.join(folder, 'last.script'), `${untilLast}\nat ${lastTick + 1} shot last.png\n`);
  const shot = runRecording('--shots', folder, path.join(folder, 'last.script'));
  assert.equal(shot.status, 0, shot.stderr);
  // The ball one pixel to the right in the last state; the content's hash another.
  const moved = recorded.text.replace(/("ball":\[)(\d+)(,[^\n]*\nat \d+ quit\n)$/, (_, a, x, b) => a + (Number(x) + 1) + b);
  const otherContent = recorded.text.replace(/content hash (.)/, (_, digit) => `content hash ${digit === '0' ? '1' : '0'}`);
  assert.notEqual(moved, recorded.text);
  const cases = [
    { name: recorded.name, text: recorded.text, says: `The replay ended at tick ${lastTick}. Esc ends it.` },
    { name: 'moved.script', text: moved,
      says: new RegExp(`^The replay stopped: moved\\.script line ${lines.length - 1}: tick ${lastTick}: ball \\[\\d+,\\d+\\] recorded, \\[\\d+,\\d+\\] replayed\\. Esc ends it\\.$`) },
    { name: 'other.script', text: otherContent, button: true,  // opened with the button this time
      says: 'The replay stopped: other.script line 1: recording made on other content. Esc ends it.' },
  ];
  const { page, context } = await openPage(pageDir);
  await firstFrame(page);
  const statusHas = (part) => page.waitForFunction((part) => document.getElementById('status').textContent.includes(part), part);
  for (const { name, text, says, button } of cases) {
    if (button)
      await page.locator('#recording-file').setInputFiles({ name, mimeType: 'text/plain', buffer: Buffer.from(text) });
    else
      await dropFile(page, name, Buffer.from(text), 'text/plain');
    if (text === recorded.text) {  // run twice as fast, to the same end
      await statusHas(`${name} plays back at 1x`);
      await page.keyboard.press('+');
      await statusHas(`${name} plays back at 2x`);
    }
    await page.waitForFunction((says) => {
      const shown = document.getElementById('status').textContent;
      return says.startsWith('^') ? new RegExp(says).test(shown) : shown === says;
    }, says instanceof RegExp ? says.source : says, { timeout: 60000 });
    assert.equal(await page.title(), 'brickfall (replay)');
    if (text === recorded.text) await awaitScreen(page, path.join(folder, 'last.png'));
  }
  await page.keyboard.press('Escape');
  await page.locator('#end').waitFor({ state: 'visible' });
  assert.equal(await page.locator('#end-text').textContent(), 'The replay has ended.');
  assert.ok(await page.locator('#download-recording').isHidden(), 'a replay was offered as a recording');
  await context.close();
  await rm(folder, { recursive: true, force: true });
});

test('no error reached the browser\'s console', () => {
  assert.deepEqual(consoleErrors, []);
});
