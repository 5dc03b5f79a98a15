// A static web server for one folder on 127.0.0.1, compressing with gzip
// when the browser asks, as a real host of the page would. It notes every
// request it cannot answer, and can put scripts at the head of a page for
// an engine whose driver cannot run them there itself.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};

// Resolves to { url, errors, inject, close }.
export function serve(root) {
  const errors = [];
  const injected = new Map();
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://x');
    let path = normalize(decodeURIComponent(url.pathname));
    if (path.endsWith('/'))
      path += 'index.html';
    let body;
    try {
      body = await readFile(join(root, path));
    } catch {
      errors.push(`HTTP 404: ${req.url}`);
      res.writeHead(404).end();
      return;
    }
    const scripts = injected.get(url.searchParams.get('inject'));
    if (scripts && extname(path) === '.html')
      body = Buffer.from(String(body).replace('<head>', `<head><script>${scripts}</script>`));
    const headers = { 'Content-Type': types[extname(path)] ?? 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] ?? '')) {
      body = gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  // The url that sends its page with each [function, ...arguments] run at
  // its head, in order.
  const inject = (url, scripts) => {
    const key = String(injected.size + 1);
    injected.set(key, scripts.map(([f, ...args]) =>
      `(${f})(${args.map((a) => JSON.stringify(a)).join(', ')});`).join('\n'));
    const out = new URL(url);
    out.searchParams.set('inject', key);
    return out;
  };
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        errors,
        inject,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}
