// The page's pace: 60 frames a second, as on a 60 Hz display, when the
// browser's animation frames come 120 or 144 times a second. The page's
// requestAnimationFrame is a timer at that rate here, and the program asks
// for one animation frame a frame.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, paths, served } from './browser.mjs';

const site = served(paths.page);

// Animation frames hz times a second, counting what the page asks for.
function display(hz) {
  const period = 1000 / hz;
  window.__asked = 0;
  window.requestAnimationFrame = (f) => {
    ++window.__asked;
    const now = performance.now();
    return setTimeout(() => f(performance.now()), (Math.floor(now / period) + 1) * period - now);
  };
  window.cancelAnimationFrame = (id) => clearTimeout(id);
}

for (const hz of [120, 144])
  test(`runs 60 frames a second where animation frames come ${hz} times a second`, async () => {
    const { page, problems } = await open(site.browser, site.site, '', { before: [display, hz] });
    await page.waitForFunction(() => window.__asked > 10, { timeout: 5000 });
    const rate = await page.evaluate(() => new Promise((done) => {
      const a = window.__asked, t = performance.now();
      setTimeout(() => done((window.__asked - a) * 1000 / (performance.now() - t)), 2000);
    }));
    console.log(`animation frames at ${hz} Hz: ${rate.toFixed(1)} frames a second`);
    // A busy machine may run the timers late, never early.
    assert.ok(rate > 40 && rate < 63, `${rate.toFixed(1)} frames a second, not 60`);
    assert.deepEqual(await problems(), []);
    await page.close();
  });
