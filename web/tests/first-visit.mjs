// What a first visit to the site transfers, as a static host would send it: text and the core
// compressed (brotli, or gzip when told), pictures as they are, the fingerprinted files under
// assets/ kept by the browser (Cache-Control: immutable) and the rest revalidated. Counted from
// the first request until the service worker has kept every file for offline use, so the files
// the worker fetches count too.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

import { webDir } from './support.mjs';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};
const compressed = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest']);

// Which kind of file a name is, for the report.
export function kindOf(name) {
  const extension = path.extname(name);
  if (['.png', '.webp', '.jpg', '.svg', '.ico'].includes(extension)) return 'pictures';
  if (name.endsWith('sw.js')) return 'worker';
  return { '.js': 'script', '.css': 'styles', '.wasm': 'core' }[extension] ?? 'page';
}

function encode(bytes, encoding) {
  if (encoding === 'br')
    return zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 },
    });
  return zlib.gzipSync(bytes, { level: 9 });
}

// A host of `folder` sending `encoding` ('br' or 'gzip') where the browser accepts it; `sent`
// lists each answer's path and body bytes.
function host(folder, encoding) {
  const sent = [];
  const cache = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const extension = path.extname(file);
    const headers = {
      'Content-Type': types[extension] ?? 'application/octet-stream',
      'Cache-Control': name.startsWith('/assets/')
        ? 'public, max-age=31536000, immutable'
        : 'no-cache',
    };
    let body = fs.readFileSync(file);
    const accepted = (request.headers['accept-encoding'] ?? '').split(/\s*,\s*/);
    if (compressed.has(extension) && accepted.includes(encoding)) {
      const key = `${file} ${encoding}`;
      if (!cache.has(key)) cache.set(key, encode(body, encoding));
      body = cache.get(key);
      headers['Content-Encoding'] = encoding;
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    sent.push({ name, bytes: body.length });
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () =>
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        sent,
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      }),
    );
  });
}

// A first visit to web/dist in a fresh context: resolves to { total, kinds: {kind: bytes},
// files: number of answers, sent: the paths answered, missing: the build's files the worker
// did not keep }.
export async function firstVisit(browser, encoding = 'br', folder = path.join(webDir, 'dist')) {
  const server = await host(path.resolve(folder), encoding);
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.getByRole('tab').first().waitFor();
    // Installed means every file is in the worker's cache; then nothing more is coming.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForLoadState('networkidle');
    const kept = await page.evaluate(async () => {
      const files = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys())
          files.push(new URL(request.url).pathname);
      }
      return files;
    });
    const kinds = {};
    let total = 0;
    for (const { name, bytes } of server.sent) {
      const kind = kindOf(name);
      kinds[kind] = (kinds[kind] ?? 0) + bytes;
      total += bytes;
    }
    const built = [];
    const walk = (dir, prefix) => {
      for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        if (entry.isDirectory()) walk(path.join(dir, entry.name), `${prefix}${entry.name}/`);
        else built.push(`${prefix}${entry.name}`);
      }
    };
    walk(path.resolve(folder), '/');
    const missing = built.filter(
      (name) => name !== '/sw.js' && name !== '/index.html' && !kept.includes(name),
    );
    const sent = server.sent.map(({ name }) => name);
    return { total, kinds, files: server.sent.length, sent, missing };
  } finally {
    await context.close();
    await server.close();
  }
}
