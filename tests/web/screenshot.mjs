// Saves a screenshot of the web page at frame 240 of the run from seed 1,
// in a browser window of 1600 x 1100, where the screen is shown at twice
// its size: the lower middle 800 x 640 of the window, from above the
// central body down to the line beneath the screen, so that at a README's
// width each screen pixel is still 2 x 2. The same picture every time.
//
// usage: node screenshot.mjs PNG
import { serve } from './server.mjs';
import { fixedRun, launch, open, paths, pixels, stopped } from './browser.mjs';

const site = await serve(paths.page);
const chromium = await launch('chromium');
try {
  const { page, problems } = await open(chromium, site, '', {
    viewport: { width: 1600, height: 1100 }, before: fixedRun(1, 240),
  });
  await stopped(page);
  const line = await page.$eval('#hint', (p) => p.getBoundingClientRect().toJSON());
  const bottom = Math.round(line.bottom) + 8;
  await page.screenshot({ path: process.argv[2], clip: { x: 400, y: bottom - 640, width: 800, height: 640 } });
  const { lit } = await pixels(page);
  console.log(`${process.argv[2]}: ${lit} lit pixels${(await problems()).length ? `; ${(await problems()).join('; ')}` : ''}`);
} finally {
  await chromium.close();
  await site.close();
}
