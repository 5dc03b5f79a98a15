// The page's arithmetic against the native program's: from the same seed,
// the browser build (the software extended type, musl's library functions)
// and the native build (x87, glibc's) must store the same bits in every
// body value after every frame. (That the page's own run shows the same
// screen is among the page's tests, in every engine.)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { serve } from './server.mjs';
import { launch, open, paths } from './browser.mjs';
import { frames, quiet } from './hook.mjs';

const seeds = [1, 2, 17];
const count = Number(process.env.GRAVDEMO_WEB_FRAMES ?? 5000);

let chromium, site, page;
before(async () => {
  site = await serve(paths.testPage);
  chromium = await launch('chromium');
  ({ page } = await open(chromium, site));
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
