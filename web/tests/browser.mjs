// The built page (web/dist) served on a free local port, by a small server of the tests' own or
// by `vite preview` as scripts/web runs it, and Debian's Chromium driven by playwright-core: no
// browser is downloaded.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { webDir } from './support.mjs';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.webp': 'image/webp',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// Serves `folder` (web/dist unless told) as any static host would, with `overrides` of the
// content types by extension and `headers` added to every answer. Resolves to {url, close,
// use(folder)}: use() serves another folder from then on, as a host does when a new version is
// put up; `requests` lists the paths asked for.
export function serve(folder = path.join(webDir, 'dist'), overrides = {}, headers = {}) {
  let root = path.resolve(folder);
  const requests = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    requests.push(name);
    let file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(root + path.sep)) file = path.join(root, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, headers).end();
        return;
      }
      const extension = path.extname(file);
      const type = overrides[extension] ?? types[extension] ?? 'application/octet-stream';
      response.writeHead(200, { ...headers, 'Content-Type': type });
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        use(other) {
          root = path.resolve(other);
        },
        // Kept-alive connections are cut too: the server is gone, not just not listening.
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}

// A port nothing listens on now.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// `vite preview` of web/dist started as scripts/web starts it (on the loopback address), on a
// free port. Resolves to {url, close}; close() ends the server's processes and resolves once
// they are gone.
export async function vitePreview() {
  const port = await freePort();
  const child = spawn(
    'npx',
    ['--no-install', 'vite', 'preview', '--port', String(port), '--strictPort', '--host', '127.0.0.1'],
    { cwd: webDir, detached: true, stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let output = '';
  child.stdout.on('data', (data) => (output += data));
  child.stderr.on('data', (data) => (output += data));
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const url = `http://127.0.0.1:${port}/`;
  const deadline = Date.now() + 30000;
  while (!(await answers(url))) {
    if (child.exitCode !== null || Date.now() > deadline)
      throw new Error(`vite preview did not start: ${output}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return {
    url,
    async close() {
      // npx, the shell it starts and vite: the whole process group.
      process.kill(-child.pid, 'SIGTERM');
      await exited;
      const deadline = Date.now() + 10000;
      while (await answers(url)) {
        if (Date.now() > deadline) throw new Error('vite preview still answers');
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    },
  };
}

// Whether anything answers at `url`.
export function answers(url) {
  return new Promise((resolve) => {
    const request = http.get(url, (response) => {
      response.resume();
      resolve(true);
    });
    request.on('error', () => resolve(false));
    request.setTimeout(2000, () => {
      request.destroy();
      resolve(false);
    });
  });
}

// The machine has no network beyond its package archives: Chromium's own connections are
// switched off rather than left to fail.
export const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumArgs,
  });
}
