// Saves a screenshot of the web page at frame 240 of the run from seed 1,
// in a browser window of 800 x 600, where the screen is shown pixel for
// pixel: the same picture every time.
//
// usage: node screenshot.mjs PNG
import { serve } from './server.mjs';
import { fixedRun, launch, open, paths, pixels, stopped } from './browser.mjs';

const site = await serve(paths.page);
const chromium = await launch();
try {
  const { page, problems } = await open(chromium.browser, site.url, {
    viewport: { width: 800, height: 600 }, before: fixedRun(1, 240),
  });
  await stopped(page);
  await page.screenshot({ path: process.argv[2] });
  const { lit } = await pixels(page);
  console.log(`${process.argv[2]}: ${lit} lit pixels${problems.length ? `; ${problems.join('; ')}` : ''}`);
} finally {
  await chromium.close();
  await site.close();
}
