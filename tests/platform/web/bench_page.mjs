// Benchmark, not run by ctest: what the page costs in headless chromium. The bytes a first visit
// transfers and the page's files gzipped, the time from the start of the load to the first frame
// on the canvas, and the CPU that chromium's processes take (all of them: browser, renderer, GPU)
// with the ball resting and with it flying, at the default speed and the fastest; then, at
// 1280 x 800, the page with the ball flying beside a bare page that puts a 320 x 200 canvas on the
// screen the same way at the same frame rate, in turns.
//
//   node build-web/tests/platform/web/bench_page.mjs build-web/page [ROUNDS] [QUERY]
//
// QUERY sets the page's settings, such as ?display.integer_scaling=true.
//
// Headless chromium here has no GPU: it composites in software, so a desktop browser with one
// draws for less.
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';

const folder = process.argv[2];
const rounds = Number(process.argv[3] ?? 3);
const query = process.argv[4] ?? '';
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

const server = await serve(folder);

// CPU seconds of a process's descendants (here: chromium's, which playwright started), from /proc.
function descendantsCpuSeconds(root) {
  const parents = new Map();
  const cpu = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = parents.get(pid) ?? 0; p > 1; p = parents.get(p) ?? 0)
      if (p === root) {
        total += seconds;
        break;
      }
  }
  return total;
}

const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
  chromiumSandbox: process.getuid?.() !== 0,
});

async function cpuShare(page, seconds) {
  const before = descendantsCpuSeconds(process.pid);
  await page.waitForTimeout(seconds * 1000);
  return (descendantsCpuSeconds(process.pid) - before) / seconds;
}

const percent = (share) => `${(share * 100).toFixed(1)} %`;
const loads = [];
const resting = [];
const flying = { 3: [], 0: [] };
let transferred = 0;
const loaded = new Set();  // the page's files that a first visit loads

for (let round = 0; round < rounds; ++round) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const requests = [];
  page.on('requestfinished', (request) => requests.push(request));
  await page.goto(server.url + query);
  await page.waitForFunction(() => performance.getEntriesByName('brickfall-first-frame').length > 0);
  loads.push(await page.evaluate(() => performance.getEntriesByName('brickfall-first-frame')[0].startTime));
  await page.waitForTimeout(500);
  transferred = 0;
  for (const request of requests) {
    const sizes = await request.sizes();
    transferred += sizes.responseHeadersSize + sizes.responseBodySize;
    loaded.add(path.basename(new URL(request.url()).pathname) || 'index.html');
  }
  resting.push(await cpuShare(page, 2));
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => document.pointerLockElement !== null);
  // At speed 3 the ball flies about 4 s from the paddle back down; at speed 0 about 1 s.
  await page.keyboard.press('Space');
  await page.waitForTimeout(100);
  flying[3].push(await cpuShare(page, 2.5));
  await page.waitForTimeout(3000);
  await page.keyboard.press('Space');  // the dialog of the lost ball
  for (const key of ['+', '+', '+']) await page.keyboard.press(key);
  await page.waitForTimeout(300);
  await page.keyboard.press('Space');
  await page.waitForTimeout(100);
  flying[0].push(await cpuShare(page, 0.8));
  await context.close();
}

// The bare page: a 320 x 200 canvas, scaled by the browser as the page's is, given a new picture
// at each animation frame that falls due at the frame rate asked.
const bareFolder = mkdtempSync(path.join(os.tmpdir(), 'brickfall-bare-'));
writeFileSync(path.join(bareFolder, 'index.html'), `<!DOCTYPE html>
<html><body style="margin:0;background:#000">
<canvas id="canvas" width="320" height="200" style="position:absolute;image-rendering:pixelated"></canvas>
<script>
const query = new URLSearchParams(location.search);
const canvas = document.getElementById('canvas');
Object.assign(canvas.style, { left: query.get('x') + 'px', top: query.get('y') + 'px',
                              width: query.get('w') + 'px', height: query.get('h') + 'px' });
const context = canvas.getContext('2d');
const image = new ImageData(320, 200);
const period = 1000 / Number(query.get('fps'));
let next = 0;
let frame = 0;
function draw(now) {
  if (now >= next) {
    next = Math.max(next + period, now - period);
    ++frame;
    for (let i = 0; i < image.data.length; i += 4) image.data[i] = image.data[i + 3] = (i + frame) & 255;
    context.putImageData(image, 0, 0);
  }
  requestAnimationFrame(draw);
}
requestAnimationFrame(draw);
</script></body></html>`);
const bareServer = await serve(bareFolder);

// Frames the page puts on its canvas, counted by its putImageData calls.
const countFrames = () => {
  window.brickfallFramesPut = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    ++window.brickfallFramesPut;
    return put.apply(this, args);
  };
};

const besidePage = [];
const besideBare = [];
const frameRates = [];
for (let round = 0; round < rounds; ++round) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.addInitScript(countFrames);
  await page.goto(server.url + query);
  await page.waitForFunction(() => performance.getEntriesByName('brickfall-first-frame').length > 0);
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => document.pointerLockElement !== null);
  await page.keyboard.press('Space');
  await page.waitForTimeout(100);
  const framesBefore = await page.evaluate(() => window.brickfallFramesPut);
  besidePage.push(await cpuShare(page, 2.5));
  const fps = ((await page.evaluate(() => window.brickfallFramesPut)) - framesBefore) / 2.5;
  frameRates.push(fps);
  await context.close();

  const bareContext = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const bare = await bareContext.newPage();
  await bare.goto(`${bareServer.url}?x=${box.x}&y=${box.y}&w=${box.width}&h=${box.height}&fps=${fps}`);
  await bare.waitForTimeout(300);
  besideBare.push(await cpuShare(bare, 2.5));
  await bareContext.close();
}
bareServer.close();
rmSync(bareFolder, { recursive: true, force: true });

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`bytes transferred on a first visit: ${transferred}`);
let plain = 0;
let gzipped = 0;
for (const file of loaded) {
  const bytes = readFileSync(path.join(folder, file));
  plain += bytes.length;
  gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
}
console.log(`the files a first visit loads (${[...loaded].sort().join(', ')}): ${plain} bytes, ${gzipped} gzipped`);
const each = loads.map((t) => t.toFixed(0)).join(', ');
console.log(`load to first frame: median ${median(loads).toFixed(0)} ms (${each})`);
console.log(`chromium's CPU, share of one core, median of ${rounds}:`);
console.log(`  ball resting: ${percent(median(resting))}`);
console.log(`  ball flying at speed 3: ${percent(median(flying[3]))}`);
console.log(`  ball flying at speed 0: ${percent(median(flying[0]))}`);
console.log(`at 1280 x 800, ball flying at speed 3, ${median(frameRates).toFixed(1)} frames a second:`);
console.log(`  the page: ${percent(median(besidePage))}; a bare 320 x 200 canvas at that rate: ${percent(median(besideBare))}`);
console.log(`  the page costs ${(median(besidePage) / median(besideBare)).toFixed(2)} times the bare one`);
await browser.close();
server.close();
