// The tests' page hook: frames from a fixed seed in a second instance of
// the program, next to the page's own run, which is ended first so that
// it takes no time from them.
import { ended, running } from './browser.mjs';

export async function quiet(page) {
  await running(page);
  await page.keyboard.press('x');
  await ended(page);
}

// The state digest after each frame, as 16 hexadecimal digits, when
// digests is true; and the time the frames took in milliseconds.
export function frames(page, seed, count, digests) {
  return page.evaluate(async (seed, count, digests) => {
    const m = await createGravdemo({ noInitialRun: true });
    const out = digests ? m._malloc(count * 8) : 0;
    const t0 = performance.now();
    m._gravdemo_frames(seed, count, out);
    const ms = performance.now() - t0;
    const hex = [];
    for (let f = 0; digests && f < count; ++f) {
      const lo = m.HEAPU32[(out >> 2) + 2 * f], hi = m.HEAPU32[(out >> 2) + 2 * f + 1];
      hex.push(hi.toString(16).padStart(8, '0') + lo.toString(16).padStart(8, '0'));
    }
    return { hex, ms };
  }, seed, count, digests);
}
