// The page's weight and speed, side by side with the native program's
// frame. Only the weight has a bound here: the timings are reported, as
// they depend on the machine and on what else it is doing.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from './server.mjs';
import { firstLit, launch, open, paths } from './browser.mjs';
import { frames, quiet } from './hook.mjs';

let chromium;
before(async () => {
  chromium = await launch('chromium');
});
after(async () => {
  await chromium?.close();
});

// Serves the folder, loads the page once with an empty cache and returns
// the bytes sent for each file and the time to the first lit pixel.
async function load(dir) {
  const site = await serve(dir);
  const sent = new Map();
  const { page } = await open(chromium, site, '', {
    setup: async (page) => {
      await page.setCacheEnabled(false);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      const urls = new Map();
      cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
      cdp.on('Network.loadingFinished', (e) => sent.set(urls.get(e.requestId), e.encodedDataLength));
    },
  });
  const first = await firstLit(page, 5000);
  await page.close();
  await site.close();
  return { sent, first };
}

test('the page weighs under 150 KB as sent compressed; time to the first frame reported', async (t) => {
  const runs = [];
  for (let i = 0; i < 5; ++i)
    runs.push(await load(paths.page));
  const { sent } = runs.at(-1);
  const total = [...sent.values()].reduce((a, b) => a + b, 0);
  const files = readdirSync(paths.page).map((f) => statSync(join(paths.page, f)).size).reduce((a, b) => a + b, 0);
  const firsts = runs.map((r) => r.first).sort((a, b) => a - b);
  t.diagnostic(`sent with gzip: ${(total / 1024).toFixed(1)} KB in ${sent.size} responses ` +
               `(${[...sent].map(([u, n]) => `${new URL(u).pathname} ${n}`).join(', ')}); ` +
               `uncompressed ${(files / 1024).toFixed(1)} KB`);
  t.diagnostic(`navigation to first drawn frame: median ${firsts[2].toFixed(0)} ms, ` +
               `range ${firsts[0].toFixed(0)} to ${firsts[4].toFixed(0)} ms over 5 loads`);
  assert.ok(total < 150 * 1024, `${total} bytes sent`);
});

test('frame time in the browser against the native frame, reported', async (t) => {
  const site = await serve(paths.testPage);
  const { page } = await open(chromium, site);
  await quiet(page);
  const seed = 1, count = 2000;
  await frames(page, seed, 200, false);
  const best = (times) => Math.min(...times);
  const web = [], native = [];
  for (let i = 0; i < 3; ++i) {
    web.push((await frames(page, seed, count, false)).ms * 1000 / count);
    native.push(Number(execFileSync(paths.digests, ['--time', String(seed), String(count)], { encoding: 'utf8' })));
  }
  t.diagnostic(`frame time over ${count} frames from seed ${seed}, best of 3: browser ${best(web).toFixed(1)} µs, ` +
               `native ${best(native).toFixed(1)} µs, ratio ${(best(web) / best(native)).toFixed(2)}`);
  assert.ok(web.every(Number.isFinite) && native.every((n) => n > 0));
  await site.close();
});
