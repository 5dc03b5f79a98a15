// The page's arithmetic against the native program's: from the same seed,
// the browser build (the software extended type, musl's library functions)
// and the native build (x87, glibc's) must store the same bits in every
// body value after every frame, and the page's own run, from the clock or
// from a seed it is given, must show the same screen.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from './server.mjs';
import { ended, fixedRun, launch, litPixels, open, paths, stopped } from './browser.mjs';
import { frames, quiet } from './hook.mjs';

const seeds = [1, 2, 17];
const count = Number(process.env.GRAVDEMO_WEB_FRAMES ?? 5000);

let chromium, site, page;
before(async () => {
  site = await serve(paths.testPage);
  chromium = await launch();
  ({ page } = await open(chromium.browser, site.url));
  await quiet(page);
});
after(async () => {
  await chromium?.close();
  await site?.close();
});

for (const seed of seeds)
  test(`seed ${seed}: the state after each of ${count} frames is the native program's`, async (t) => {
    const native = execFileSync(paths.digests, [String(seed), String(count)], { encoding: 'utf8', maxBuffer: 32 * count })
      .trim().split('\n');
    const { hex } = await frames(page, seed, count, true);
    assert.equal(hex.length, count);
    const first = hex.findIndex((d, f) => d !== native[f]);
    t.diagnostic(first < 0 ? `seed ${seed}: no difference in ${count} frames`
                           : `seed ${seed}: first differing frame ${first + 1}`);
    assert.equal(first, -1, `the state differs from frame ${first + 1} on`);
  });

// The lit pixels of the native program's screen after frames frames.
const screen = (seed, frames) =>
  execFileSync(paths.digests, ['--screen', String(seed), String(frames)], { encoding: 'utf8' }).trim().split('\n');

// The project's version, as the build hands it to the page.
const version = readFileSync(join(paths.root, 'CMakeLists.txt'), 'utf8').match(/project\(gravdemo VERSION (\S+)/)[1];

describe('the page\'s own run is the native program\'s', () => {
  let site;
  before(async () => {
    site = await serve(paths.page);
  });
  after(async () => {
    await site?.close();
  });

  test('from the clock, then again from the ended line\'s link to its seed', async () => {
    const { page: run, problems } = await open(chromium.browser, site.url, { before: fixedRun(777, 120) });
    await stopped(run);
    assert.deepEqual(await litPixels(run), screen(777, 120));
    await run.keyboard.press('x');
    await ended(run);
    const link = await run.$eval('#line a', (a) => ({ href: a.href, text: a.parentNode.textContent }));
    assert.match(link.text, /\bseed 777\b/);
    assert.ok(link.text.includes(`gravdemo ${version}`), `no version ${version} in "${link.text}"`);
    assert.equal(new URL(link.href).hash, '#seed=777');
    await run.evaluate(() => window.__more(240));
    await run.click('#line a');
    await stopped(run);
    assert.deepEqual(await litPixels(run), screen(777, 240));
    assert.equal(await run.evaluate(() => location.hash), '#seed=777');
    assert.deepEqual(problems, []);
    await run.close();
  });

  test('from the seed in the address, whatever the clock says', async () => {
    const { page: run, problems } = await open(chromium.browser, `${site.url}#seed=4321`,
                                               { before: fixedRun(777, 240) });
    await stopped(run);
    assert.deepEqual(await litPixels(run), screen(4321, 240));
    assert.deepEqual(problems, []);
    await run.close();
  });
});
