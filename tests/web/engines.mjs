// The three browser engines the page's tests run in, all from Debian:
// Chromium and Firefox ESR headless through puppeteer-core (Chromium over
// its DevTools protocol, Firefox over WebDriver BiDi), and WebKitGTK's
// MiniBrowser through WebKitWebDriver and selenium-webdriver, on a virtual
// X server of its own. Each gives tabs with the same calls (the part of
// puppeteer's Page the tests use), and says what its driver cannot do.
import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';
import { Origin, Pointer } from 'selenium-webdriver/lib/input.js';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crop } from './png.mjs';

export const names = ['chromium', 'firefox', 'webkit'];
export const engine = process.env.GRAVDEMO_ENGINE ?? 'chromium';

// What each driver can do that another cannot. WebDriver classic has no
// key repeats, no device scale or touch-screen emulation, no console and
// no way to turn JavaScript off; puppeteer over BiDi has no JavaScript
// switch either and sends no key repeats.
export const can = {
  chromium: { repeat: true, scale: true, mobile: true, console: true, noScript: true },
  firefox: { repeat: false, scale: true, mobile: false, console: true, noScript: false },
  webkit: { repeat: false, scale: false, mobile: false, console: false, noScript: false },
}[engine];

const quiet = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];

// Firefox reaching for nothing of its own on the network.
const firefoxPrefs = {
  'app.update.enabled': false, 'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false, 'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false, 'toolkit.telemetry.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false, 'extensions.update.enabled': false,
};

async function puppeteerEngine(name) {
  const profile = mkdtempSync(join(tmpdir(), `gravdemo-${name}-`));
  const options = name === 'chromium'
    ? { browser: 'chrome', executablePath: '/usr/bin/chromium',
        args: [...quiet, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])] }
    : { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', extraPrefsFirefox: firefoxPrefs };
  const browser = await puppeteer.launch({ ...options, headless: true, userDataDir: profile });
  return {
    name, browser,
    pid: browser.process().pid,
    async newTab({ viewport, before, setup } = {}) {
      const page = await browser.newPage();
      if (setup)
        await setup(page);
      const problems = [];
      page.on('console', (m) => ['error', 'warn'].includes(m.type()) && problems.push(`console ${m.type()}: ${m.text()}`));
      page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
      page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
      if (viewport)
        await page.setViewport(viewport);
      for (const script of before)
        await page.evaluateOnNewDocument(...script);
      page.problems = async () => problems;
      return page;
    },
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A port no one listens on, for the driver.
function freePort() {
  return new Promise((done) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => done(port));
    });
  });
}

// Xvfb on the first free display, which it names.
function xvfb() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '3840x2400x24', '-nolisten', 'tcp'],
                  { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((done, fail) => {
    x.once('error', fail);
    x.stdio[3].once('data', (d) => done({ x, display: `:${String(d).trim()}` }));
  });
}

const keys = { Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C', Shift: '\uE008', Control: '\uE009',
               Alt: '\uE00A', Meta: '\uE03D', Backspace: '\uE003' };

async function webkitEngine() {
  const { x, display } = await xvfb();
  const port = await freePort();
  // Composited, on a machine without a GPU, WebKitGTK draws through Mesa's
  // software GL, which keeps several cores busy whatever the page shows.
  const env = { ...process.env, DISPLAY: display, WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  const session = async () => {
    for (let i = 0; ; ++i)
      try {
        return await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                                        args: ['--automation'] },
        }).build();
      } catch (e) {
        if (i >= 50)
          throw e;
        await new Promise((r) => setTimeout(r, 100));
      }
  };
  const d = await session();
  // The window's frame and toolbar, outside the page.
  const outer = await d.manage().window().getRect();
  const inner = await d.executeScript('return [innerWidth, innerHeight]');
  const chrome = { width: outer.width - inner[0], height: outer.height - inner[1] };
  // One window, one tab: each new tab is the window navigated afresh.
  const tab = {
    async goto(url) {
      await d.get(url);
    },
    evaluate: (fn, ...args) =>
      d.executeScript(`return (${fn}).apply(null, arguments)`, ...args),
    async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
      const end = Date.now() + timeout;
      for (;;) {
        const v = await tab.evaluate(fn, ...args);
        if (v)
          return v;
        if (Date.now() > end)
          throw new Error(`waiting for ${fn} timed out after ${timeout} ms`);
        await new Promise((r) => setTimeout(r, polling));
      }
    },
    $eval: (selector, fn, ...args) =>
      tab.evaluate(new Function('s', 'f', '...a', 'return eval(f)(document.querySelector(s), ...a)'),
                   selector, String(fn), ...args),
    keyboard: {
      press: (k) => d.actions().keyDown(keys[k] ?? k).keyUp(keys[k] ?? k).perform(),
      down: (k) => d.actions().keyDown(keys[k] ?? k).perform(),
      up: (k) => d.actions().keyUp(keys[k] ?? k).perform(),
    },
    mouse: {
      async click(x, y, { count = 1 } = {}) {
        let a = d.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 });
        for (let i = 0; i < count; ++i)
          a = a.press().release();
        await a.perform();
      },
    },
    touchscreen: {
      async tap(x, y) {
        const finger = new Pointer('finger', Pointer.Type.TOUCH);
        await d.actions().insert(finger,
          finger.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 }),
          finger.press(), finger.release()).perform();
      },
    },
    async click(selector) {
      const box = await tab.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
      await tab.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    },
    async setViewport({ width, height }) {
      await d.manage().window().setRect({ width: width + chrome.width, height: height + chrome.height });
    },
    // WebDriver shoots the whole viewport; a clip is cut from it. WebKit
    // shoots at a paint of an animation frame, which a page whose picture
    // has stopped (a fixed run) does not have: during the shot, each
    // animation frame copies the picture onto itself, unchanged.
    async screenshot({ clip } = {}) {
      await tab.evaluate(() => {
        const raf = window.__seen?.raf ?? window.requestAnimationFrame;
        const canvas = document.getElementById('screen');
        window.__shooting = true;
        const tick = () => {
          if (!window.__shooting)
            return;
          if (canvas && !canvas.hidden)
            canvas.getContext('2d').drawImage(canvas, 0, 0);
          raf(tick);
        };
        raf(tick);
      });
      const png = Buffer.from(await d.takeScreenshot(), 'base64');
      await tab.evaluate(() => { window.__shooting = false; });
      return clip ? crop(png, clip, 1) : png;
    },
    // What the page's own capture saw: console errors and warnings the
    // page's scripts wrote and exceptions; the browser's own console lines
    // are out of WebDriver's reach.
    problems: () => tab.evaluate(() => window.__problems ?? []),
    close: async () => {},
  };
  return {
    name: 'webkit', driver: d,
    pid: driver.pid,
    async newTab({ viewport } = {}) {
      await d.get('about:blank');
      await tab.setViewport(viewport ?? { width: 800, height: 600 });
      return tab;
    },
    close: async () => {
      await d.quit().catch(() => {});
      driver.kill();
      x.kill();
    },
  };
}

export function launch(name = engine) {
  return name === 'webkit' ? webkitEngine() : puppeteerEngine(name);
}
