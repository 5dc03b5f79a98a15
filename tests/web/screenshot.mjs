// Saves a screenshot of the web page a few seconds into a run, in a
// browser window of 800 x 600, where the screen is shown pixel for pixel.
//
// usage: node screenshot.mjs PNG
import { serve } from './server.mjs';
import { launch, open, paths, pixels } from './browser.mjs';

const site = await serve(paths.page);
const chromium = await launch();
try {
  const { page, problems } = await open(chromium.browser, site.url, { viewport: { width: 800, height: 600 } });
  await page.waitForFunction(() => !document.getElementById('screen').hidden, { timeout: 1000 });
  await new Promise((r) => setTimeout(r, 4000));
  await page.screenshot({ path: process.argv[2] });
  const { lit } = await pixels(page);
  console.log(`${process.argv[2]}: ${lit} lit pixels${problems.length ? `; ${problems.join('; ')}` : ''}`);
} finally {
  await chromium.close();
  await site.close();
}
