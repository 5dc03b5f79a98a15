// Lighthouse's four categories on the page in Debian's Chromium: each
// score printed, and each must be 100.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { paths } from './browser.mjs';
import { serve } from './server.mjs';

const full = { performance: 100, accessibility: 100, 'best-practices': 100, seo: 100 };

// One Lighthouse run in a browser of its own: its version, the four
// scores, the audits below full marks and the main thread's blocking time.
async function audit(url) {
  const profile = mkdtempSync(join(tmpdir(), 'gravdemo-lighthouse-'));
  const chrome = await chromeLauncher.launch({
    chromePath: '/usr/bin/chromium', userDataDir: profile,
    chromeFlags: ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
  try {
    const { lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' });
    return {
      version: lhr.lighthouseVersion,
      scores: Object.fromEntries(Object.values(lhr.categories).map((c) => [c.id, Math.round(c.score * 100)])),
      failing: Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 &&
        a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual').map((a) => `${a.id}: ${a.title}`),
      blocking: lhr.audits['total-blocking-time'].displayValue,
    };
  } finally {
    await chrome.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

// Performance is timed: a moment's stall of a shared machine can cost a
// run its blocking time, so a run short there alone is made once more,
// twice at most. Any other category short fails at once.
test('Lighthouse scores 100 in every category', async (t) => {
  const site = await serve(paths.page);
  try {
    let run;
    for (let tries = 0; tries < 3; ++tries) {
      run = await audit(site.url);
      t.diagnostic(`Lighthouse ${run.version}: ${Object.entries(run.scores).map(([k, v]) => `${k} ${v}`).join(', ')}` +
                   ` (total blocking time ${run.blocking})`);
      const short = Object.keys(full).filter((k) => run.scores[k] !== 100);
      if (short.length === 0 || short.some((k) => k !== 'performance'))
        break;
    }
    assert.deepEqual(run.scores, full, `audits below full marks: ${run.failing.join('; ')}`);
  } finally {
    await site.close();
  }
});
