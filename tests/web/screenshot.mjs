// Saves a screenshot of the web page at frame 240 of the run from seed 1,
// in a browser window of 800 x 600, where the screen is shown pixel for
// pixel: the same picture every time.
//
// usage: node screenshot.mjs PNG
import { serve } from './server.mjs';
import { launch, open, paths, pixels } from './browser.mjs';

// The clock reads one second after the epoch, whose low 16 bits are the
// seed; and after the program's 240th frame the page gets no more
// animation frames, so the program waits there with the frame shown.
function seedOneStopAt240() {
  Date.now = () => 1000;
  const raf = window.requestAnimationFrame.bind(window);
  let frames = 0;
  window.requestAnimationFrame = (f) => (++frames <= 240 ? raf(f) : 0);
  window.__frames = () => frames;
}

const site = await serve(paths.page);
const chromium = await launch();
try {
  const { page, problems } = await open(chromium.browser, site.url, {
    viewport: { width: 800, height: 600 }, before: seedOneStopAt240,
  });
  await page.waitForFunction(() => window.__frames() > 240, { polling: 50, timeout: 20000 });
  await page.screenshot({ path: process.argv[2] });
  const { lit } = await pixels(page);
  console.log(`${process.argv[2]}: ${lit} lit pixels${problems.length ? `; ${problems.join('; ')}` : ''}`);
} finally {
  await chromium.close();
  await site.close();
}
