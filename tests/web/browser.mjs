// The page in the engine the tests run in (engines.mjs), served from a
// folder; and what the tests read off the page.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch } from './engines.mjs';
import { serve } from './server.mjs';

export { can, engine, launch } from './engines.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The built folders and tools: ctest names those of its build tree;
// otherwise those scripts/web and scripts/test build.
export const paths = {
  root,
  page: process.env.GRAVDEMO_PAGE ?? join(root, 'build/web'),
  testPage: process.env.GRAVDEMO_TEST_PAGE ?? join(root, 'build/web-test'),
  digests: process.env.GRAVDEMO_DIGESTS ?? join(root, 'build/test/tests/web/web_digests'),
};

// Counts, before the page's own scripts run, the program's requests for an
// animation frame (it asks for one per frame) and notes when the canvas is
// first given a lit pixel, in milliseconds from the start of navigation.
function watch() {
  const raf = window.requestAnimationFrame.bind(window);
  const seen = { requests: 0, firstLit: null, raf };
  window.__seen = seen;
  window.requestAnimationFrame = (f) => {
    ++seen.requests;
    return raf(f);
  };
  const lit = (image, x0, y0, x1, y1) => {
    for (let j = y0; j < y1; ++j)
      for (let i = x0; i < x1; ++i) {
        const k = (j * image.width + i) * 4;
        if (image.data[k] | image.data[k + 1] | image.data[k + 2])
          return true;
      }
    return false;
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, dx, dy, x, y, w, h) {
    const region = arguments.length > 3 ? [x, y, x + w, y + h] : [0, 0, image.width, image.height];
    if (seen.firstLit === null && lit(image, ...region))
      seen.firstLit = performance.now();
    return put.apply(this, arguments);
  };
}

// Where no driver hears the console: the page's own console errors and
// warnings and its uncaught exceptions, kept for the tests to read.
function capture() {
  const problems = [];
  window.__problems = problems;
  for (const type of ['error', 'warn']) {
    const write = console[type].bind(console);
    console[type] = (...args) => {
      problems.push(`console ${type}: ${args.join(' ')}`);
      write(...args);
    };
  }
  addEventListener('error', (e) => problems.push(`exception: ${e.message}`));
  addEventListener('unhandledrejection', (e) => problems.push(`exception: ${e.reason}`));
}

// For the tests of one file: serves the folder and starts the engine before
// them, and closes both after them. Its site and browser are set once the
// tests run.
export function served(dir) {
  const shared = {};
  before(async () => {
    shared.site = await serve(dir);
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.close();
  });
  return shared;
}

// For a page's before: the run from seed, stopped after its frame frames.
// The clock reads seed seconds after the epoch, whose low 16 bits seed the
// run (a null seed leaves the clock alone); past the program's frames-th
// frame the page gets no more animation frames, so the program waits there
// with that frame shown. window.__more(n) lets the next run have n frames.
// Fast, the frames run as fast as they are computed, the page's clock
// moving on a frame at each.
export function fixedRun(seed, frames, fast = false) {
  return [(seed, frames, fast) => {
    if (seed !== null)
      Date.now = () => seed * 1000;
    const raf = window.requestAnimationFrame.bind(window);
    const channel = new MessageChannel();
    // The program keeps its pace by the page's clock: fast, each animation
    // frame moves the clock on by a frame, so that every frame is due.
    const clock = performance.now.bind(performance);
    let ahead = 0;
    if (fast)
      performance.now = () => clock() + ahead;
    // Half of each display frame goes to the frames, the other half to
    // the browser: a page that never lets it draw, WebKit takes for hung.
    let turn = clock();
    const soon = (f) => {
      const next = () => {
        ahead += 1000 / 60;
        f(performance.now());
      };
      if (clock() - turn > 8)
        return raf(() => {
          turn = clock();
          next();
        });
      channel.port1.onmessage = next;
      channel.port2.postMessage(0);
      return 1;
    };
    let asked = 0, budget = frames;
    window.requestAnimationFrame = (f) => (++asked <= budget ? (fast ? soon : raf)(f) : 0);
    window.__stopped = () => asked > budget;
    window.__more = (n) => {
      asked = 0;
      budget = n;
    };
  }, seed, frames, fast];
}

// Waits until the fixed run has stopped at its frame.
export function stopped(page) {
  return page.waitForFunction(() => window.__stopped(), { polling: 50, timeout: 60000 });
}

// A new tab on the site's url (the page, or path on it) with the watch
// installed. problems() resolves to every console error and warning,
// uncaught exception and failed request so far. before runs in the page
// ahead of its scripts, setup on the tab ahead of the navigation.
export async function open(browser, site, path = '', { viewport, before, setup } = {}) {
  const scripts = [[watch], ...(before ? [[before].flat()] : [])];
  const page = await browser.newTab({ viewport, setup, before: scripts });
  const from = site.errors.length;
  let url = new URL(path, site.url);
  if (browser.name === 'webkit' && url.origin === new URL(site.url).origin)
    // No WebKit driver runs a script before the page's: the server puts
    // them at the head of the page it sends.
    url = site.inject(url, [[capture], ...scripts]);
  await page.goto(url.href);
  const problems = async () => [...await page.problems(), ...site.errors.slice(from)];
  return { page, problems };
}

export const vga = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

// The canvas's pixels, read from a copy made for reading, so that the
// page's own canvas is never read back.
function read() {
  const canvas = document.getElementById('screen');
  const copy = document.createElement('canvas');
  copy.width = canvas.width;
  copy.height = canvas.height;
  const ctx = copy.getContext('2d', { willReadFrequently: true });
  ctx.drawImage(canvas, 0, 0);
  return ctx.getImageData(0, 0, copy.width, copy.height).data;
}

// The canvas's pixels: how many are lit, how many are not a palette colour.
export function pixels(page) {
  return page.evaluate((palette, read) => {
    const canvas = document.getElementById('screen');
    const data = eval(read)();
    const colours = new Set(palette);
    let lit = 0, foreign = 0;
    for (let i = 0; i < data.length; i += 4) {
      const rgb = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
      if (!colours.has(rgb) || data[i + 3] !== 255)
        ++foreign;
      else if (rgb !== 0)
        ++lit;
    }
    return { lit, foreign };
  }, vga, `(${read})`);
}

// The canvas's lit pixels as "x y colour" lines, the colour a palette number.
export function litPixels(page) {
  return page.evaluate((palette, read) => {
    const canvas = document.getElementById('screen');
    const data = eval(read)();
    const lines = [];
    for (let i = 0; i < data.length; i += 4) {
      const c = palette.indexOf(data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
      if (c !== 0)
        lines.push(`${(i / 4) % canvas.width} ${Math.floor(i / 4 / canvas.width)} ${c}`);
    }
    return lines;
  }, vga, `(${read})`);
}

// How long a wait for the page to reach a state lasts: far past what it
// needs, as the tests beside these load the machine. What is timed is
// timed by the page's clock or in the tests that run alone.
export const patience = 10000;

// Waits for the run to start: its picture shown.
export function running(page) {
  return page.waitForFunction(() => !document.getElementById('screen').hidden, { timeout: patience });
}

// When the page first drew a lit pixel, in ms from its navigation by its
// own clock (the watch notes it), which the driver's round trips do not
// touch; fails when none came within timeout ms.
export async function firstLit(page, timeout = patience) {
  try {
    await page.waitForFunction(() => window.__seen.firstLit !== null, { polling: 50, timeout });
  } catch {
    assert.fail(`no lit pixel within ${timeout / 1000} s`);
  }
  return page.evaluate(() => window.__seen.firstLit);
}

// Waits for the page to show that the run has ended.
export function ended(page, timeout = patience) {
  return page.waitForFunction(() => document.getElementById('screen').hidden &&
    /The run has ended\./.test(document.getElementById('line').textContent) &&
    document.querySelector('#line button') !== null, { timeout });
}

// The program's frames and the browser's animation frames over ms, and the
// frames one run shows in that time: one per animation frame, at most 60 a
// second (where animation frames come faster, the program waits some out).
export async function pace(page, ms) {
  const got = await page.evaluate((ms) => new Promise((done) => {
    const seen = window.__seen;
    const start = seen.requests;
    const t0 = performance.now();
    let frames = 0;
    const tick = () => {
      ++frames;
      const t = performance.now() - t0;
      if (t < ms)
        seen.raf(tick);
      else
        done({ browser: frames, program: seen.requests - start, ms: t });
    };
    seen.raf(tick);
  }), ms);
  return { ...got, oneRun: Math.min(got.browser, Math.round(got.ms * 60 / 1000)) };
}
