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

test('Lighthouse scores 100 in every category', async (t) => {
  const site = await serve(paths.page);
  const profile = mkdtempSync(join(tmpdir(), 'gravdemo-lighthouse-'));
  const chrome = await chromeLauncher.launch({
    chromePath: '/usr/bin/chromium', userDataDir: profile,
    chromeFlags: ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
  try {
    const { lhr } = await lighthouse(site.url, { port: chrome.port, output: 'json', logLevel: 'error' });
    const scores = Object.fromEntries(Object.values(lhr.categories).map((c) => [c.id, Math.round(c.score * 100)]));
    t.diagnostic(`Lighthouse ${lhr.lighthouseVersion}: ${Object.entries(scores).map(([k, v]) => `${k} ${v}`).join(', ')}`);
    const failing = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 &&
      a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual').map((a) => `${a.id}: ${a.title}`);
    assert.deepEqual(scores, { performance: 100, accessibility: 100, 'best-practices': 100, seo: 100 },
                     `audits below full marks: ${failing.join('; ')}`);
  } finally {
    await chrome.kill();
    rmSync(profile, { recursive: true, force: true });
    await site.close();
  }
});
