// The web page in headless Chromium, as a visitor meets it.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { ended, fixedRun, open, pace, paths, pixels, servedInChromium, stopped } from './browser.mjs';

const served = servedInChromium(paths.page);

const running = (page) => page.waitForFunction(() => !document.getElementById('screen').hidden, { timeout: 1000 });
const settle = () => new Promise((r) => setTimeout(r, 300));
const state = (page) => page.evaluate(() => ({
  running: !document.getElementById('screen').hidden,
  line: document.getElementById('line').hidden ? '' : document.getElementById('line').textContent,
  hint: document.getElementById('hint').hidden ? '' : document.getElementById('hint').textContent,
  focus: document.activeElement?.textContent ?? '',
}));

describe('a run', () => {
  test('shows lit pixels of the VGA palette within a second, with no console errors', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url);
    const deadline = Date.now() + 1000;
    let seen;
    do
      seen = await pixels(page);
    while (seen.lit === 0 && Date.now() < deadline);
    assert.ok(seen.lit > 0, 'no lit pixel within a second');
    assert.equal(seen.foreign, 0, 'pixels in colours outside the palette');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('runs one frame per animation frame of the browser', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url);
    await running(page);
    const before = await page.screenshot({ encoding: 'base64' });
    const { browser, program } = await pace(page, 2000);
    assert.ok(browser >= 30, `only ${browser} animation frames in 2 s`);
    assert.ok(Math.abs(program - browser) <= 2, `${program} frames in ${browser} animation frames`);
    assert.notEqual(await page.screenshot({ encoding: 'base64' }), before, 'the picture did not change');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('the line beside a run', () => {
  test('says how the run ends and, once the bodies have flown off, that it goes on', async () => {
    // Seed 1's screen holds only the central body from about frame 3000;
    // the frames run unpaced up to there and stop.
    const { page, problems } = await open(served.chromium.browser, served.site.url, { before: fixedRun(1, 3000, true) });
    await running(page);
    assert.match((await state(page)).hint, /key, a click or a touch ends the run/);
    await stopped(page);
    await page.waitForFunction(() => /flown off.*goes on/.test(document.getElementById('hint').textContent),
                               { polling: 100, timeout: 10000 });
    const now = await state(page);
    assert.ok(now.running, 'the picture went');
    assert.match(now.hint, /a key, a click or a touch ends it/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the tab shows gravdemo\'s icon', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url);
    const bytes = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=icon]');
      return [...new Uint8Array(await (await fetch(link.href)).arrayBuffer())];
    });
    assert.deepEqual(Buffer.from(bytes), readFileSync(join(paths.root, 'dist/icons/32.png')));
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('ending a run', () => {
  const ways = [
    { name: 'a letter key', end: (page) => page.keyboard.press('a') },
    { name: 'Escape', end: (page) => page.keyboard.press('Escape') },
    { name: 'a click', end: (page) => page.mouse.click(100, 100) },
    { name: 'a touch', touch: true, end: (page) => page.touchscreen.tap(100, 100) },
  ];
  for (const way of ways)
    test(`${way.name} ends it: the picture goes and the page says so`, async () => {
      const viewport = { width: 800, height: 600, hasTouch: !!way.touch, isMobile: !!way.touch };
      const { page, problems } = await open(served.chromium.browser, served.site.url, { viewport });
      await running(page);
      await way.end(page);
      await ended(page);
      const frames = await page.evaluate(() => window.__seen.requests);
      await new Promise((r) => setTimeout(r, 300));
      assert.equal(await page.evaluate(() => window.__seen.requests), frames, 'frames went on after the end');
      assert.deepEqual(problems, []);
      await page.close();
    });

  test('a modifier key alone does not end it', async () => {
    const { page } = await open(served.chromium.browser, served.site.url);
    await running(page);
    for (const key of ['Shift', 'Control', 'Alt', 'Meta'])
      await page.keyboard.press(key);
    const { program } = await pace(page, 300);
    assert.ok(program > 5, 'frames stopped after a modifier key');
    assert.equal(await page.evaluate(() => document.getElementById('screen').hidden), false);
    await page.close();
  });

  test('run again starts a new run that runs and ends like the first', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url);
    await running(page);
    await page.keyboard.press('q');
    await ended(page);
    await page.click('#line button');
    await running(page);
    assert.equal(await page.evaluate(() => document.getElementById('line').hidden), true);
    const { program } = await pace(page, 500);
    assert.ok(program > 10, `${program} frames in half a second of the second run`);
    assert.ok((await pixels(page)).lit > 0, 'the second run shows no body');
    await page.keyboard.press('Enter');
    await ended(page);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('Enter ends it and Run again has the focus, yet only a fresh Enter starts the next run', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url);
    await running(page);
    await page.keyboard.press('Enter');
    await ended(page);
    await settle();
    let now = await state(page);
    assert.equal(now.running, false, 'the Enter that ended the run started another');
    assert.equal(now.focus, 'Run again');
    await page.keyboard.down('Enter');
    await running(page);
    // Held on, its repeats neither end this run nor start another.
    for (let i = 0; i < 5; ++i)
      await page.keyboard.down('Enter');
    await page.keyboard.up('Enter');
    await settle();
    now = await state(page);
    assert.ok(now.running, 'a repeat ended the run');
    const { browser, program } = await pace(page, 500);
    assert.ok(Math.abs(program - browser) <= 2, `${program} frames in ${browser} animation frames: more than one run`);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a held Space ends it once: neither its repeats nor its release start a run', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url);
    await running(page);
    await page.keyboard.down(' ');
    await ended(page);
    for (let i = 0; i < 5; ++i)
      await page.keyboard.down(' ');
    await page.keyboard.up(' ');
    await settle();
    let now = await state(page);
    assert.equal(now.running, false, 'the Space that ended the run started another');
    assert.equal(now.focus, 'Run again');
    await page.keyboard.press(' ');
    await running(page);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('ten clicks on Run again in one go start one run', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url);
    await running(page);
    await page.keyboard.press('q');
    await ended(page);
    await page.$eval('#line button', (b) => {
      for (let i = 0; i < 10; ++i)
        b.dispatchEvent(new MouseEvent('click', { bubbles: true, detail: 1 }));
    });
    await running(page);
    const { browser, program } = await pace(page, 1000);
    assert.ok(Math.abs(program - browser) <= 2, `${program} frames in ${browser} animation frames`);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('on a phone Run again is at least 44 CSS pixels high', async () => {
    const viewport = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const { page, problems } = await open(served.chromium.browser, served.site.url, { viewport });
    await running(page);
    await page.touchscreen.tap(100, 100);
    await ended(page);
    const box = await page.$eval('#line button', (b) => b.getBoundingClientRect().toJSON());
    assert.ok(box.height >= 44, `${box.height} px high`);
    assert.ok(box.left >= 0 && box.right <= 360, 'off the screen');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a page that cannot draw says why, as the program does when the screen cannot open', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url, {
      before: () => { HTMLCanvasElement.prototype.getContext = () => null; },
    });
    await page.waitForFunction(() => /^Graphics error: /.test(document.getElementById('line').textContent),
                               { timeout: 1000 });
    assert.equal(await page.evaluate(() => document.getElementById('screen').hidden), true);
    assert.ok(await page.$('#line button'), 'no way to run again');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// The canvas at each window size, the tab resized from one to the next.
describe('the canvas fits the window', () => {
  const sizes = [
    // CSS width expected, and whether it is a whole scale shown crisp.
    { width: 1920, height: 1080, deviceScaleFactor: 1, css: 1280, crisp: true },
    { width: 800, height: 600, deviceScaleFactor: 1, css: 640, crisp: true },
    { width: 1440, height: 900, deviceScaleFactor: 2, css: 960, crisp: true },
    { width: 1280, height: 720, deviceScaleFactor: 1.5, css: 1280 / 1.5, crisp: true },
    { width: 600, height: 700, deviceScaleFactor: 1, css: 600, crisp: false },
    // Limited by the height the line beneath leaves.
    { width: 1000, height: 400, deviceScaleFactor: 1, css: (line) => (400 - line) * 4 / 3, crisp: false },
    { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true, css: 360, crisp: false },
    { width: 1200, height: 800, deviceScaleFactor: 0.5, css: (line) => (800 - line) * 4 / 3, crisp: false },
  ];
  test('4:3, centred on black, whole scale where 640 x 480 fits, the line below it, no horizontal scroll', async () => {
    const { page, problems } = await open(served.chromium.browser, served.site.url, { viewport: sizes[0] });
    await running(page);
    for (const size of sizes) {
      await page.setViewport(size);
      const line = await page.$eval('#hint', (p) => p.getBoundingClientRect().height);
      const css = typeof size.css === 'function' ? size.css(line) : size.css;
      await page.waitForFunction((css) => Math.abs(document.getElementById('screen').getBoundingClientRect().width - css) < 0.05,
                                 { timeout: 1000 }, css).catch(() => {});
      const got = await page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        const hint = document.getElementById('hint').getBoundingClientRect();
        const root = document.documentElement;
        return { box: box.toJSON(), hint: hint.toJSON(), width: root.clientWidth, height: root.clientHeight,
                 scroll: root.scrollWidth, rendering: getComputedStyle(document.getElementById('screen')).imageRendering,
                 background: getComputedStyle(document.body).backgroundColor };
      });
      const at = `at ${size.width} x ${size.height}, device scale ${size.deviceScaleFactor}`;
      assert.ok(Math.abs(got.box.width - css) < 0.05, `${got.box.width} px wide ${at}`);
      assert.ok(got.hint.top >= got.box.bottom - 0.05 && got.hint.bottom <= got.height + 0.05 && got.hint.height > 0,
                `the line is not between the picture and the window's foot ${at}`);
      assert.ok(Math.abs(got.box.height * 4 - got.box.width * 3) < 0.05, `not 4:3 ${at}`);
      assert.ok(got.scroll <= got.width, `scrolls sideways ${at}`);
      assert.ok(got.box.left >= 0 && got.box.top >= 0 && got.box.right <= got.width + 0.05 &&
                got.box.bottom <= got.height + 0.05, `outside the window ${at}`);
      // Placed on whole device pixels: within one of the middle.
      assert.ok(Math.abs(got.box.left - (got.width - got.box.right)) <= 1 / size.deviceScaleFactor + 0.05,
                `not centred ${at}`);
      assert.equal(got.rendering === 'pixelated', size.crisp, `rendering ${got.rendering} ${at}`);
      if (size.crisp) {
        // Layout keeps sizes in 64ths of a CSS pixel: a tenth of a device
        // pixel off is the whole scale.
        const device = got.box.width * size.deviceScaleFactor;
        assert.ok(Math.abs(device - 640 * Math.round(device / 640)) < 0.1, `not a whole scale ${at}`);
      }
      assert.equal(got.background, 'rgb(0, 0, 0)');
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('a page that cannot run says why', () => {
  const cases = [
    { name: 'opened as a file', url: () => pathToFileURL(join(paths.page, 'index.html')).href,
      says: /opened as a file.*web server.*scripts\/web/ },
    { name: 'without WebAssembly', before: () => { delete window.WebAssembly; },
      says: /cannot run gravdemo: it has no WebAssembly/ },
  ];
  for (const c of cases)
    test(c.name, async () => {
      const { page, problems } = await open(served.chromium.browser, c.url ? c.url() : served.site.url, { before: c.before });
      await page.waitForFunction((says) => new RegExp(says).test(document.getElementById('line').textContent),
                                 { timeout: 2000 }, c.says.source).catch(() => {});
      const now = await state(page);
      assert.match(now.line, c.says);
      assert.equal(now.running, false);
      assert.deepEqual(problems, []);
      await page.close();
    });
});
