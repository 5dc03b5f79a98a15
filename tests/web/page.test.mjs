// The web page as a visitor meets it, in the engine GRAVDEMO_ENGINE names
// (chromium, firefox or webkit): ctest runs this file once in each.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { can, ended, firstLit, fixedRun, litPixels, open, pace, patience, paths, pixels, running, served, stopped, vga }
  from './browser.mjs';
import { decode } from './png.mjs';
import { serve } from './server.mjs';

const site = served(paths.page);
const tab = (path, options) => open(site.browser, site.site, path, options);

// Longer than a tap's compatibility events and click, or a second run's start.
const settle = () => new Promise((r) => setTimeout(r, 800));
const state = (page) => page.evaluate(() => ({
  running: !document.getElementById('screen').hidden,
  line: document.getElementById('line').textContent,
  hint: document.getElementById('hint').hidden ? '' : document.getElementById('hint').textContent,
  focus: document.activeElement?.textContent ?? '',
}));

// Whether the tab's window took the size asked for; where it cannot (a
// window's least width), the test is skipped, saying so.
async function sized(t, page, { width, height }) {
  const [w, h] = await page.evaluate(() => [innerWidth, innerHeight]);
  if (w === width && h === height)
    return true;
  t.skip(`the window cannot be ${width} x ${height} here: it is ${w} x ${h}`);
  await page.close();
  return false;
}

// The lit pixels of the native program's screen after frames frames.
const screen = (seed, frames) =>
  execFileSync(paths.digests, ['--screen', String(seed), String(frames)], { encoding: 'utf8' }).trim().split('\n');

// The project's version, as the build hands it to the page.
const version = readFileSync(join(paths.root, 'CMakeLists.txt'), 'utf8').match(/project\(gravdemo VERSION (\S+)/)[1];

describe('a run', () => {
  test('shows lit pixels of the VGA palette within a second, with no console errors or warnings', async (t) => {
    let { page, problems } = await tab();
    let first = await firstLit(page);
    // The tests beside this one load the machine: a load that stalled past
    // the second is made once more. A page that is slow is slow both times.
    if (first > 1000) {
      t.diagnostic(`first lit pixel ${first.toFixed(0)} ms after navigation; loading once more`);
      await page.close();
      ({ page, problems } = await tab());
      first = await firstLit(page);
    }
    assert.ok(first <= 1000, `first lit pixel ${first.toFixed(0)} ms after navigation`);
    const seen = await pixels(page);
    assert.ok(seen.lit > 0, 'no lit pixel on the canvas');
    assert.equal(seen.foreign, 0, 'pixels in colours outside the palette');
    // Past the first look at the screen for the line beside the run.
    await new Promise((r) => setTimeout(r, 1500));
    assert.deepEqual(await problems(), []);
    await page.close();
  });

  test('runs one frame per animation frame of the browser, at most 60 a second', async (t) => {
    const { page, problems } = await tab();
    await running(page);
    const before = await page.screenshot();
    const off = ({ program, oneRun }) => Math.abs(program - oneRun) > 3;
    const told = ({ browser, program, oneRun }) => `${program} frames in ${browser} animation frames, not ${oneRun}`;
    let got = await pace(page, 2000);
    // As for the first pixel: a stall of the loaded machine is measured
    // once more, and a page off its pace is off both times.
    if (off(got)) {
      t.diagnostic(`${told(got)}; measuring once more`);
      got = await pace(page, 2000);
    }
    assert.ok(got.browser >= 30, `only ${got.browser} animation frames in 2 s`);
    assert.ok(!off(got), told(got));
    assert.notDeepEqual(await page.screenshot(), before, 'the picture did not change');
    assert.deepEqual(await problems(), []);
    await page.close();
  });

  test('the line beside it says how it ends and, once the bodies have flown off, that it goes on', async () => {
    // Seed 1's screen holds only the central body from about frame 3000;
    // the frames run unpaced up to there and stop.
    const { page, problems } = await tab('', { before: fixedRun(1, 3000, true) });
    await running(page);
    assert.match((await state(page)).hint, /key, a click or a touch ends the run/);
    await stopped(page);
    await page.waitForFunction(() => /flown off.*goes on/.test(document.getElementById('hint').textContent),
                               { polling: 100, timeout: patience });
    const now = await state(page);
    assert.ok(now.running, 'the picture went');
    assert.match(now.hint, /a key, a click or a touch ends it/);
    assert.deepEqual(await problems(), []);
    await page.close();
  });
});

// Each way ends the run once: the picture goes, the ended line stays,
// Run again has the focus, and nothing of the way starts another run.
describe('ending a run', () => {
  const ways = [
    { name: 'a letter key', end: (page) => page.keyboard.press('a') },
    { name: 'Escape', end: (page) => page.keyboard.press('Escape') },
    { name: 'Enter', end: (page) => page.keyboard.press('Enter') },
    { name: 'Tab', end: (page) => page.keyboard.press('Tab') },
    { name: 'Shift+Tab', end: async (page) => {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    } },
    { name: 'a click', end: (page) => page.mouse.click(400, 300) },
    { name: 'a double-click', end: (page) => page.mouse.click(400, 300, { count: 2 }) },
    { name: 'a touch', end: (page) => page.touchscreen.tap(400, 300) },
  ];
  for (const way of ways)
    test(`${way.name} ends it, and Run again has the focus`, async () => {
      const { page, problems } = await tab();
      await running(page);
      await way.end(page);
      await ended(page);
      const frames = await page.evaluate(() => window.__seen.requests);
      await settle();
      assert.equal(await page.evaluate(() => window.__seen.requests), frames, 'frames went on after the end');
      const now = await state(page);
      assert.equal(now.running, false, 'a new run started');
      assert.match(now.line, /The run has ended/);
      assert.equal(now.focus, 'Run again');
      assert.deepEqual(await problems(), []);
      await page.close();
    });

  test('a modifier key alone does not end it', async () => {
    const { page } = await tab();
    await running(page);
    for (const key of ['Shift', 'Control', 'Alt', 'Meta'])
      await page.keyboard.press(key);
    const { program } = await pace(page, 300);
    assert.ok(program > 5, 'frames stopped after a modifier key');
    assert.equal(await page.evaluate(() => document.getElementById('screen').hidden), false);
    await page.close();
  });

  test('Run again starts a new run that runs and ends like the first', async () => {
    const { page, problems } = await tab();
    await running(page);
    await page.keyboard.press('q');
    await ended(page);
    await settle();
    await page.click('#line button');
    await running(page);
    assert.equal(await page.evaluate(() => document.getElementById('line').textContent), '');
    const { program } = await pace(page, 500);
    assert.ok(program > 10, `${program} frames in half a second of the second run`);
    assert.ok((await pixels(page)).lit > 0, 'the second run shows no body');
    await page.keyboard.press('Enter');
    await ended(page);
    assert.deepEqual(await problems(), []);
    await page.close();
  });

  // WebDriver's key actions never repeat: a held key's repeats are tried
  // where the driver sends them.
  const holds = [
    { key: 'Enter', name: 'Enter' },
    { key: ' ', name: 'Space' },
  ];
  for (const { key, name } of holds)
    test(`a held ${name} ends it once: neither its repeats nor its release start a run; a fresh one does`, async () => {
      const { page, problems } = await tab();
      await running(page);
      await page.keyboard.down(key);
      await ended(page);
      for (let i = 0; can.repeat && i < 5; ++i)
        await page.keyboard.down(key);
      await page.keyboard.up(key);
      await settle();
      let now = await state(page);
      assert.equal(now.running, false, `the ${name} that ended the run started another`);
      assert.equal(now.focus, 'Run again');
      // Enter presses Run again as it goes down, Space as it comes up.
      await page.keyboard.down(key);
      for (let i = 0; can.repeat && i < 5; ++i)
        await page.keyboard.down(key);
      await page.keyboard.up(key);
      await running(page);
      await settle();
      now = await state(page);
      assert.ok(now.running, 'a repeat or the release ended the run');
      const { browser, program, oneRun } = await pace(page, 500);
      assert.ok(program <= oneRun + 2, `${program} frames in ${browser} animation frames: more than one run`);
      assert.deepEqual(await problems(), []);
      await page.close();
    });

  test('ten clicks on Run again in one go start one run', async () => {
    const { page, problems } = await tab();
    await running(page);
    await page.keyboard.press('q');
    await ended(page);
    await page.$eval('#line button', (b) => {
      for (let i = 0; i < 10; ++i)
        b.dispatchEvent(new MouseEvent('click', { bubbles: true, detail: 1 }));
    });
    await running(page);
    const { browser, program, oneRun } = await pace(page, 1000);
    assert.ok(program <= oneRun + 2, `${program} frames in ${browser} animation frames: more than one run`);
    assert.deepEqual(await problems(), []);
    await page.close();
  });

  test('a page that cannot draw says why, as the program does when the screen cannot open', async () => {
    const { page, problems } = await tab('', {
      before: () => { HTMLCanvasElement.prototype.getContext = () => null; },
    });
    await page.waitForFunction(() => /^Graphics error: /.test(document.getElementById('line').textContent),
                               { timeout: patience });
    assert.equal(await page.evaluate(() => document.getElementById('screen').hidden), true);
    assert.ok(await page.evaluate(() => document.querySelector('#line button') !== null), 'no way to run again');
    assert.deepEqual(await problems(), []);
    await page.close();
  });
});

// Phones and a tablet, upright and on their side: the press that ends a run
// lands where the ended line's controls then appear, and presses neither.
const layouts = [
  { width: 390, height: 844, deviceScaleFactor: 3 },
  { width: 844, height: 390, deviceScaleFactor: 3 },
  { width: 360, height: 640, deviceScaleFactor: 3 },
  { width: 768, height: 1024, deviceScaleFactor: 2 },
].map((v) => (can.scale ? v : { ...v, deviceScaleFactor: 1 }))
 .map((v) => (can.mobile ? { ...v, isMobile: true, hasTouch: true } : v));

describe('a touch that ends a run presses nothing under it', () => {
  for (const viewport of layouts)
    for (const control of ['#line button', '#line a'])
      test(`at ${viewport.width} x ${viewport.height}, on ${control}'s place`, async (t) => {
        const { page, problems } = await tab('', { viewport });
        if (!await sized(t, page, viewport))
          return;
        await running(page);
        await page.keyboard.press('x');
        await ended(page);
        const box = await page.$eval(control, (e) => e.getBoundingClientRect().toJSON());
        assert.ok(box.height >= 44 || control === '#line a', `Run again is ${box.height} px high`);
        assert.ok(box.left >= 0 && box.right <= viewport.width, `${control} is off the screen`);
        await page.click('#line button');
        await running(page);
        // Where the control was is on the picture, and the finger lands there.
        const on = await page.evaluate((x, y) => document.elementFromPoint(x, y)?.id, box.x + box.width / 2, box.y + box.height / 2);
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await ended(page);
        await settle();
        const now = await state(page);
        assert.equal(now.running, false, `the tap on the picture (${on}) went on to start a run`);
        assert.match(now.line, /The run has ended/);
        assert.equal(now.focus, 'Run again');
        assert.equal(await page.evaluate(() => location.hash), '', 'the tap followed the seed link');
        assert.deepEqual(await problems(), []);
        await page.close();
      });
});

// The picture in device pixels, from a screenshot of its middle 80 x 60
// screen pixels at frame 240 of seed 1: every screen pixel a uniform block
// of the scale's square of device pixels, in palette colours, matching the
// native screen, wherever 640 x 480 device pixels fit.
describe('crisp on every screen', () => {
  const sizes = [
    { width: 390, height: 844 }, { width: 844, height: 390 }, { width: 768, height: 1024 },
    { width: 1366, height: 768 }, { width: 3840, height: 2160 },
  ];
  const scales = can.scale ? [1, 2, 3] : [1];
  const middle = screen(1, 240).map((l) => l.split(' ').map(Number))
    .filter(([x, y]) => x >= 280 && x < 360 && y >= 210 && y < 270);
  for (const size of sizes)
    test(`at ${size.width} x ${size.height}, device scales ${scales.join(', ')}`, async (t) => {
      const { page, problems } = await tab('', { viewport: { ...size, deviceScaleFactor: scales[0] },
                                               before: fixedRun(1, 240, true) });
      if (!await sized(t, page, size))
        return;
      await stopped(page);
      for (const deviceScaleFactor of scales) {
        await page.setViewport({ ...size, deviceScaleFactor });
        const at = `at ${size.width} x ${size.height}, device scale ${deviceScaleFactor}`;
        await page.waitForFunction((r) => devicePixelRatio === r, { timeout: patience }, deviceScaleFactor);
        const r = deviceScaleFactor;
        const look = async () => {
          const got = await page.evaluate(() => {
            const box = document.getElementById('screen').getBoundingClientRect().toJSON();
            const fit = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
            return { box, caption: fit('caption'), hint: fit('hint'), w: document.documentElement.clientWidth,
                     h: document.documentElement.clientHeight,
                     rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
          });
          const scale = Math.floor(Math.min(got.w * r / 640, (got.h - got.caption.height - got.hint.height) * r / 480));
          const fitted = scale < 1 ? got.rendering !== 'pixelated' : Math.abs(got.box.width * r - 640 * scale) < 0.1;
          return { got, scale, fitted };
        };
        // The page looks for a new scale once a second: the picture is
        // looked at until it fits, for up to two.
        let seen = await look();
        for (const end = Date.now() + 2000; !seen.fitted && Date.now() < end; seen = await look())
          await new Promise((done) => setTimeout(done, 50));
        const { got, scale } = seen;
        if (scale < 1) {
          assert.notEqual(got.rendering, 'pixelated', `640 x 480 device pixels do not fit, yet not smoothed ${at}`);
          continue;
        }
        assert.ok(Math.abs(got.box.width * r - 640 * scale) < 0.1, `${got.box.width * r} device pixels wide, not ${640 * scale}, ${at}`);
        assert.ok(got.caption.bottom <= got.box.top + 0.05 && got.box.bottom <= got.hint.top + 0.05 &&
                  got.hint.bottom <= got.h + 0.05, `the caption, the picture and the line overlap ${at}`);
        assert.equal(got.rendering, 'pixelated', at);
        // Screenshots are clipped to whole CSS pixels: the middle starts
        // some device pixels into the clip.
        const left = got.box.x + 280 * scale / r, top = got.box.y + 210 * scale / r;
        const clip = { x: Math.floor(left), y: Math.floor(top),
                       width: Math.ceil(80 * scale / r) + 1, height: Math.ceil(60 * scale / r) + 1 };
        const shot = decode(await page.screenshot({ clip }));
        const ox = Math.round((left - clip.x) * r), oy = Math.round((top - clip.y) * r);
        assert.ok(shot.width >= ox + 80 * scale && shot.height >= oy + 60 * scale, `the screenshot's size ${at}`);
        const lit = [], faults = [];
        const at2 = (x, y) => shot.rgba.readUIntBE(((oy + y) * shot.width + ox + x) * 4, 3);
        for (let y = 0; y < 60 * scale; ++y)
          for (let x = 0; x < 80 * scale; ++x) {
            const rgb = at2(x, y);
            if (!vga.includes(rgb) || rgb !== at2(x - x % scale, y - y % scale))
              faults.push(`${x},${y}`);
            else if (rgb !== 0 && x % scale === 0 && y % scale === 0)
              lit.push([280 + x / scale, 210 + y / scale, vga.indexOf(rgb)]);
          }
        assert.deepEqual(faults.slice(0, 5), [], `device pixels outside the palette or a block ${at}`);
        assert.deepEqual(lit, middle, `not the native screen ${at}`);
      }
      assert.deepEqual(await problems(), []);
      await page.close();
    });

  test('smoothed, whole and 4:3 where 640 x 480 device pixels do not fit', { skip: !can.scale && 'no device scale' }, async () => {
    const { page, problems } = await tab('', { viewport: { width: 1200, height: 800, deviceScaleFactor: 0.5 } });
    await running(page);
    const got = await page.evaluate(() => ({
      box: document.getElementById('screen').getBoundingClientRect().toJSON(),
      rendering: getComputedStyle(document.getElementById('screen')).imageRendering,
      scroll: document.documentElement.scrollWidth, w: document.documentElement.clientWidth,
    }));
    assert.notEqual(got.rendering, 'pixelated');
    assert.ok(Math.abs(got.box.height * 4 - got.box.width * 3) < 0.05, 'not 4:3');
    assert.ok(got.box.width * 0.5 < 640 && got.box.width > 900, `${got.box.width} CSS pixels wide`);
    assert.ok(got.scroll <= got.w, 'scrolls sideways');
    assert.deepEqual(await problems(), []);
    await page.close();
  });
});

describe('the ended line and the seed', () => {
  test('is announced, names the version and the seed, and its link runs the run again', async () => {
    const { page, problems } = await tab('', { before: fixedRun(777, 120, true) });
    await stopped(page);
    assert.deepEqual(await litPixels(page), screen(777, 120));
    await page.keyboard.press('x');
    await ended(page);
    const link = await page.$eval('#line a', (a) => ({ href: a.href, text: a.parentNode.textContent,
                                                       live: a.parentNode.getAttribute('role') }));
    assert.equal(link.live, 'status', 'the ended line is not a live region');
    assert.match(link.text, /\bseed 777\b/);
    assert.ok(link.text.includes(`gravdemo ${version}`), `no version ${version} in "${link.text}"`);
    assert.equal(new URL(link.href).hash, '#seed=777');
    await page.evaluate(() => window.__more(240));
    await settle();
    await page.click('#line a');
    await stopped(page);
    assert.deepEqual(await litPixels(page), screen(777, 240));
    assert.equal(await page.evaluate(() => location.hash), '#seed=777');
    assert.deepEqual(await problems(), []);
    await page.close();
  });

  test('an address\'s seed runs that run, whatever the clock says; one given during a run starts it', async () => {
    const { page, problems } = await tab('#seed=4321', { before: fixedRun(777, 240, true) });
    await stopped(page);
    assert.deepEqual(await litPixels(page), screen(4321, 240));
    await page.evaluate(() => {
      window.__more(120);
      location.hash = '#seed=42';
    });
    await page.waitForFunction(() => window.__stopped(), { polling: 50, timeout: patience });
    assert.deepEqual(await litPixels(page), screen(42, 120));
    await page.keyboard.press('x');
    await ended(page);
    assert.match((await state(page)).line, /\bseed 42\b/);
    assert.equal(await page.evaluate(() => location.hash), '#seed=42');
    assert.deepEqual(await problems(), []);
    await page.close();
  });

  for (const bad of ['65536', '-1', '1e3', 'x'])
    test(`#seed=${bad} says what a seed is, at the start and during a run`, async () => {
      const { page, problems } = await tab(`#seed=${bad}`);
      await page.waitForFunction(() => /is not a seed/.test(document.getElementById('line').textContent), { timeout: patience });
      let now = await state(page);
      assert.equal(now.running, false);
      assert.match(now.line, /whole number from 0 to 65535/);
      assert.equal(now.focus, 'Run from the clock');
      await page.keyboard.press('Enter');
      await running(page);
      await page.evaluate((bad) => { location.hash = `#seed=${bad}`; }, bad);
      await page.waitForFunction(() => /is not a seed/.test(document.getElementById('hint').textContent), { timeout: patience });
      now = await state(page);
      assert.ok(now.running, 'a bad seed ended the run');
      assert.deepEqual(await problems(), []);
      await page.close();
    });
});

describe('for every visitor', () => {
  test('one line above the picture says what gravdemo is; the link-preview tags and the icons are there', async () => {
    const { page, problems } = await tab();
    await running(page);
    const got = await page.evaluate(async () => {
      const meta = (k) => document.querySelector(`meta[property="${k}"], meta[name="${k}"]`)?.content;
      const bytes = async (href) => {
        const r = await fetch(new URL(href, location.href));
        return r.ok ? [...new Uint8Array(await r.arrayBuffer())] : r.status;
      };
      const h1 = document.querySelector('main h1');
      return {
        heading: h1?.textContent, lines: h1 && Math.round(h1.getBoundingClientRect().height / parseFloat(getComputedStyle(h1).lineHeight)),
        tags: ['og:title', 'og:description', 'og:image', 'twitter:card', 'theme-color'].map(meta),
        icon: await bytes(document.querySelector('link[rel=icon]').href),
        touch: await bytes(document.querySelector('link[rel=apple-touch-icon]').href),
        image: await bytes(meta('og:image')),
        ico: await bytes('/favicon.ico'),
      };
    });
    assert.match(got.heading, /gravdemo.*63 bodies/);
    assert.equal(got.lines, 1, 'the heading takes more than one line');
    assert.ok(got.tags.every(Boolean), `missing tags: ${got.tags}`);
    const icon = (n) => [...readFileSync(join(paths.root, `dist/icons/${n}.png`))];
    assert.deepEqual(got.icon, icon(32));
    assert.deepEqual(got.touch, icon(256));
    assert.deepEqual(got.image, icon(256));
    // An icon file holding the PNGs of 16, 32 and 48 pixels.
    assert.deepEqual(got.ico.slice(0, 6), [0, 0, 1, 0, 3, 0]);
    assert.ok(Buffer.from(got.ico).includes(Buffer.from(icon(16))), 'favicon.ico lacks the 16-pixel icon');
    assert.deepEqual(await problems(), []);
    await page.close();
  });

  test('with JavaScript off, the page says alone that it needs it', { skip: !can.noScript && 'no JavaScript switch in this driver' }, async () => {
    const { page } = await tab('', { setup: (page) => page.setJavaScriptEnabled(false) });
    const text = await page.evaluate(() => document.body.innerText.trim());
    assert.match(text, /needs JavaScript/);
    assert.doesNotMatch(text, /Starting/);
    const shot = decode(await page.screenshot());
    // The notice in the page's grey on black, not the browser's black on white.
    const colours = new Set();
    for (let i = 0; i < shot.rgba.length; i += 4)
      colours.add(shot.rgba.readUIntBE(i, 3));
    assert.ok(colours.has(0) && !colours.has(0xFFFFFF), 'not the page\'s colours');
    await page.close();
  });

  // axe-core's every rule, best practice included, in each state the page
  // can be in.
  const axe = readFileSync(join(paths.root, 'tests/web/node_modules/axe-core/axe.min.js'), 'utf8');
  const states = [
    { name: 'running', path: '', ready: (page) => running(page) },
    { name: 'ended', path: '', ready: async (page) => {
      await running(page);
      await page.keyboard.press('x');
      await ended(page);
    } },
    { name: 'not a seed', path: '#seed=x',
      ready: (page) => page.waitForFunction(() => /is not a seed/.test(document.getElementById('line').textContent)) },
  ];
  for (const s of states)
    test(`axe-core finds no violation: ${s.name}`, async () => {
      const { page, problems } = await tab(s.path);
      await s.ready(page);
      const violations = await page.evaluate(async (source) => {
        (0, eval)(source);
        const result = await window.axe.run(document, { resultTypes: ['violations'] });
        return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target).join(', ')})`);
      }, axe);
      assert.deepEqual(violations, []);
      assert.deepEqual(await problems(), []);
      await page.close();
    });
});

describe('offline', () => {
  test('after one visit, with the server stopped, a reload runs', async () => {
    const own = await serve(paths.page);
    const { page } = await open(site.browser, own, '');
    await running(page);
    // Every file kept, before the server goes; a worker that never gets
    // ready fails here, not at the test's timeout.
    const kept = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(async () => {
        const cache = await caches.open((await caches.keys())[0]);
        return (await cache.keys()).map((r) => new URL(r.url).pathname);
      }),
      new Promise((done) => setTimeout(() => done('no service worker ready within 5 s'), 5000)),
    ]));
    assert.ok(Array.isArray(kept), kept);
    for (const file of ['/', '/gravdemo.js', '/gravdemo.wasm'])
      assert.ok(kept.includes(file), `${file} not kept: ${kept}`);
    await own.close();
    // Until the reloaded document runs: the old one, still running, would
    // answer at once, and a look during the reload may find no document.
    await page.evaluate(() => { window.gravdemoBeforeReload = true; setTimeout(() => location.reload(), 0); });
    const fresh = () => !window.gravdemoBeforeReload && document.getElementById('screen')?.hidden === false;
    for (const end = Date.now() + patience; !(await page.evaluate(fresh).catch(() => false));) {
      assert.ok(Date.now() < end, `the page did not run again offline within ${patience / 1000} s`);
      await new Promise((done) => setTimeout(done, 50));
    }
    assert.ok((await pixels(page)).lit > 0, 'no body on the screen offline');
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
      const { page, problems } = await tab(c.url ? c.url() : '', { before: c.before });
      await page.waitForFunction((says) => new RegExp(says).test(document.getElementById('line').textContent),
                                 { timeout: patience }, c.says.source).catch(() => {});
      const now = await state(page);
      assert.match(now.line, c.says);
      assert.equal(now.running, false);
      assert.deepEqual(await problems(), []);
      await page.close();
    });
});
