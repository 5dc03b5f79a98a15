// The README's pictures and the icons as strict decoders read them:
// pngcheck and ImageMagick take every one without a word, and Chromium's
// own decoder, frame by frame, shows in doc/run.png the screen the native
// program has at each frame it names, whatever tool wrote the file.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from './server.mjs';
import { launch, paths, vga } from './browser.mjs';

const doc = join(paths.root, 'doc');
const icons = join(paths.root, 'dist/icons');
const pictures = [...readdirSync(doc).map((f) => join(doc, f)), ...readdirSync(icons).map((f) => join(icons, f))]
  .filter((f) => f.endsWith('.png'));

let chromium, site;
before(async () => {
  site = await serve(doc);
  chromium = await launch('chromium');
});
after(async () => {
  await chromium?.close();
  await site?.close();
});

// A command's status and everything it said.
function run(command, args) {
  try {
    return { status: 0, said: execFileSync(command, args, { encoding: 'utf8', stdio: 'pipe' }) };
  } catch (e) {
    return { status: e.status, said: `${e.stdout}${e.stderr}` };
  }
}

test('pngcheck and ImageMagick take every picture without an error or a warning', () => {
  assert.ok(pictures.length >= 11, `${pictures.length} pictures`);
  for (const f of pictures) {
    assert.deepEqual(run('pngcheck', ['-q', f]), { status: 0, said: '' }, f);
    assert.deepEqual(run('identify', ['-regard-warnings', '-format', '', f]), { status: 0, said: '' }, f);
  }
});

// doc/run.png: every fourth frame from frame 1, each 1/15 s, of the
// middle 320 x 240 of the screen (from 160, 120) at twice its size.
const frames = Array.from({ length: 150 }, (_, i) => 1 + 4 * i);
const nativeScreen = (n) =>
  execFileSync(paths.digests, ['--screen', '1', String(n)], { encoding: 'utf8' }).trim().split('\n')
    .map((l) => l.split(' ').map(Number))
    .filter(([x, y]) => x >= 160 && x < 480 && y >= 120 && y < 360)
    .map(([x, y, c]) => `${x} ${y} ${c}`);

test('Chromium decodes every frame of doc/run.png as the native screen at its frame', async () => {
  const page = await chromium.browser.newPage();
  await page.goto(`${site.url}run.png`);
  const decoded = await page.evaluate(async (palette) => {
    const data = await (await fetch('run.png')).arrayBuffer();
    const decoder = new ImageDecoder({ data, type: 'image/png' });
    await decoder.tracks.ready;
    const count = decoder.tracks.selectedTrack.frameCount;
    const canvas = new OffscreenCanvas(640, 480);
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    const out = [];
    for (let i = 0; i < count; ++i) {
      const { image } = await decoder.decode({ frameIndex: i });
      ctx.drawImage(image, 0, 0);
      const size = [image.displayWidth, image.displayHeight], duration = image.duration;
      image.close();
      const px = ctx.getImageData(0, 0, 640, 480).data;
      const lit = [], faults = [];
      for (let y = 0; y < 480; ++y)
        for (let x = 0; x < 640; ++x) {
          const k = (y * 640 + x) * 4;
          const c = palette.indexOf(px[k] << 16 | px[k + 1] << 8 | px[k + 2]);
          const b = ((y & ~1) * 640 + (x & ~1)) * 4;
          if (c < 0 || px[k + 3] !== 255 || px[k] !== px[b] || px[k + 1] !== px[b + 1] || px[k + 2] !== px[b + 2])
            faults.push(`${x},${y}`);
          else if (c > 0 && x % 2 === 0 && y % 2 === 0)
            lit.push(`${160 + x / 2} ${120 + y / 2} ${c}`);
        }
      out.push({ size, duration, lit, faults: faults.slice(0, 5) });
    }
    return out;
  }, vga);
  assert.equal(decoded.length, frames.length);
  decoded.forEach((d, i) => {
    const at = `frame ${i} (the screen after frame ${frames[i]})`;
    assert.deepEqual(d.size, [640, 480], at);
    // Chromium keeps whole milliseconds of the 4/60 s.
    assert.ok(Math.abs(d.duration - 4e6 / 60) < 1000, `${at} lasts ${d.duration} µs`);
    assert.deepEqual(d.faults, [], `${at}: pixels outside the palette or not 2 x 2 blocks`);
    assert.deepEqual(d.lit, nativeScreen(frames[i]), at);
  });
  await page.close();
});
