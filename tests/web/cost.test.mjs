// What the page costs the machine while it runs: the CPU time of all the
// engine's processes, beside the floor every animated canvas pays (the
// same canvas at the same size changing one pixel a frame), beside what
// the engine charges for changes scattered over the canvas alone (8 pixels
// a frame, at new places each frame: fewer than the page changes, and few
// enough for WebKit to repaint each on its own) and beside a naive canvas
// of 63 moving dots, side by side in one run, alternating, repeated.
// Reported, not bounded: the figures depend on the machine and what else
// it does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { engine, open, paths, served } from './browser.mjs';
import { serve } from './server.mjs';

const site = served(paths.page);
const viewport = { width: 1600, height: 1100, deviceScaleFactor: 1 };
// A tab's first second, its loading and compiling, costs Firefox two to
// four times what the page then costs while it runs: the span starts after
// it. Rounds differ by a fifth and more, so five are taken.
const rounds = 5, warm = 2000, span = 3000;
const hz = 100;

// CPU ticks of the process pid and of every process below it, by process.
function cpu(pid) {
  const stats = new Map();
  for (const d of readdirSync('/proc'))
    if (/^\d+$/.test(d))
      try {
        const line = readFileSync(`/proc/${d}/stat`, 'utf8');
        const f = line.slice(line.lastIndexOf(')') + 2).split(' ');
        stats.set(Number(d), { ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]) });
      } catch {}
  const ticks = new Map();
  const under = (p) => {
    ticks.set(p, stats.get(p)?.ticks ?? 0);
    for (const [c, s] of stats)
      if (s.ppid === p)
        under(c);
  };
  under(pid);
  return ticks;
}

// The CPU seconds the processes took between two looks: a process that
// ended in between (the last tab's) takes nothing from the sum.
function used(before, after) {
  let sum = 0;
  for (const [p, t] of after)
    sum += t - (before.get(p) ?? 0);
  return sum / hz;
}

// The share of one core the engine takes over span while the tab shows path.
async function share(where, path) {
  const { page } = await open(site.browser, where, path, { viewport });
  await new Promise((r) => setTimeout(r, warm));
  const c0 = cpu(site.browser.pid), t0 = performance.now();
  await new Promise((r) => setTimeout(r, span));
  const taken = used(c0, cpu(site.browser.pid)), ms = performance.now() - t0;
  const drawn = await page.evaluate(() => window.frames_drawn ?? window.__seen.requests);
  assert.ok(drawn > span / 1000 * 30, `${path || 'the page'} drew only ${drawn} frames`);
  await page.close();
  return 100 * taken * 1000 / ms;
}

const spread = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return `min ${s[0].toFixed(1)}, median ${s[s.length >> 1].toFixed(1)}, max ${s.at(-1).toFixed(1)} % of one core`;
};

test(`the page's CPU beside the one-pixel-a-frame floor, ${rounds} rounds of ${span / 1000} s, reported`, async (t) => {
  const floor = await serve(dirname(fileURLToPath(import.meta.url)));
  try {
    const { page: probe } = await open(site.browser, site.site, '', { viewport });
    await probe.waitForFunction(() => !document.getElementById('screen').hidden, { timeout: 5000 });
    const box = await probe.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    await probe.close();
    const place = `floor.html#${box.x},${box.y},${box.width},${box.height}`;
    const shares = { page: [], scattered: [], dots: [], floor: [] };
    for (let i = 0; i < rounds; ++i) {
      shares.page.push(await share(site.site, ''));
      shares.scattered.push(await share(floor, `${place},0,8`));
      shares.dots.push(await share(floor, `${place},63`));
      shares.floor.push(await share(floor, place));
    }
    const names = { page: 'page', scattered: '8 scattered pixels a frame', dots: '63 dots drawn with fillRect', floor: 'floor' };
    for (const [k, a] of Object.entries(shares))
      t.diagnostic(`${engine}, canvas ${box.width} x ${box.height}: ${names[k]} ${spread(a)}`);
    for (const k of ['page', 'scattered', 'dots'])
      t.diagnostic(`${engine}: ${names[k]} / floor per round ${shares[k].map((s, i) => (s / shares.floor[i]).toFixed(2)).join(', ')}`);
    const all = Object.values(shares).flat();
    assert.ok(all.every((s) => Number.isFinite(s) && s > 0), 'no CPU time measured');
  } finally {
    await floor.close();
  }
});
