// The page in headless chromium, driven by playwright-core: what the canvas shows against the
// headless machine's rendering of the same state, the mouse and the keys, pausing, the end of the
// game, a victory log that survives a reload, a failed start-up, and a console without errors.
//
//   node page_test.mjs PAGE TWO_BRICKS_PAGE MISSING_BACKGROUND_PAGE EXPECTED_DIR
//
// Each page folder is served on a port of its own, so each has its own storage. EXPECTED_DIR holds
// the headless machine's screens (see run-page-tests).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';

const [pageDir, twoBricksDir, missingBackgroundDir, expectedDir] = process.argv.slice(2);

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

async function openPage(folder, { query = '', errors = consoleErrors, beforeLoad } = {}) {
  const server = await serve(folder);
  servers.push(server);
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  await page.goto(server.url + query);
  return { page, url: server.url + query };
}

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('brickfall-first-frame').length > 0);
}

// How many of the 320 x 200 pixels on the canvas differ from a PNG of the headless machine's
// screen. The canvas holds the screen at whole multiples, so every block's corner is its pixel.
async function differingPixels(page, png) {
  const base64 = (await readFile(path.join(expectedDir, png))).toString('base64');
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

test('a click takes the mouse without reaching the game, and 40 mickeys move the paddle 20 pixels', async () => {
  const at = await canvasPoint(main, 0.5, 0.5);
  await main.mouse.click(at.x, at.y);
  await main.waitForFunction(() => document.pointerLockElement?.id === 'canvas');
  assert.equal(await status(main), 'Esc gives the mouse back.');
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
  const setHidden = (hidden) => main.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  assert.equal(await main.title(), 'brickfall (paused)');
  await main.keyboard.press('Space');  // goes nowhere while paused
  await main.waitForTimeout(500);
  await awaitScreen(main, 'gauge.png');
  assert.equal(await main.evaluate(() => document.pointerLockElement), null);
  await setHidden(false);
  assert.equal(await main.title(), 'brickfall');
  assert.equal(await status(main), 'Click the game to take the mouse again.');
  const at = await canvasPoint(main, 0.5, 0.5);
  await main.mouse.click(at.x, at.y);
  await main.waitForFunction(() => document.pointerLockElement?.id === 'canvas');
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

test('a victory written before a reload is there after it, and the next one is added to it', async () => {
  const { page } = await openPage(twoBricksDir);
  const log = () => page.evaluate(() => {
    const name = '/saved/PALMAR.BIN';
    return Module.FS.analyzePath(name).exists ? Array.from(Module.FS.readFile(name)) : [];
  });
  // Each launch hits one of the two bricks or none; Space also takes the dialogs away.
  const win = async () => {
    const before = (await log()).length;
    const at = await canvasPoint(page, 0.5, 0.5);
    await page.mouse.click(at.x, at.y);
    for (const key of ['+', '+', '+']) await page.keyboard.press(key);
    for (let attempt = 0; attempt < 600 && (await log()).length === before; ++attempt) {
      await page.keyboard.press('Space');
      await page.waitForTimeout(100);
    }
    assert.ok((await log()).length > before, 'no victory was written');
  };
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
  await win();
  const first = await log();
  await storedInIndexedDb();
  await page.reload();
  await firstFrame(page);
  assert.deepEqual(await log(), first);
  await win();
  const both = await log();
  assert.deepEqual(both.slice(0, first.length), first);
  assert.ok(both.length > first.length);
  await page.close();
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

test('no error reached the browser\'s console', () => {
  assert.deepEqual(consoleErrors, []);
});
