/// <reference types="node" />
// Makes the built site work offline and installable: a web app manifest named from the core's own
// title with the editor's icons, and a service worker that keeps every file of the build. Each
// build's worker carries the list of its files and a cache name made from their contents; a new
// build's worker waits until the page lets it in, and the files of the old one stay while a page
// of it is open.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import type { Plugin } from 'vite';

export interface OfflineOptions {
  // The editor's core (web/generated/vnk-core.mjs and .wasm), for the title.
  core: string;
  // The folder of the application icons: an SVG and PNGs named *-SIZE.png.
  icons: string;
  // The manifest's colours: the bar around the page and the screen while it starts.
  themeColor: string;
  backgroundColor: string;
}

// What the editor calls itself, asked of the core the page runs.
async function editorTitle(core: string): Promise<string> {
  const { default: createVnkCore } = await import(pathToFileURL(`${core}.mjs`).href);
  const module = await createVnkCore({ wasmBinary: fs.readFileSync(`${core}.wasm`) });
  return (JSON.parse(module.editorTexts()) as { title: string }).title;
}

// The worker: cache-first from the caches of the site, made whole before it is installed. It
// takes over only when a page asks, once its user has agreed; earlier versions' caches stay while
// a page of theirs is open. Files are matched whatever the host varies its answers on (many send
// Vary: Origin, and the page asks for its script, styles and core with an Origin) and whatever
// query string they are asked with.
function workerSource(version: string, files: string[]): string {
  return `// Written by the build: keeps this build's files so the editor opens without a network.
const SCOPE = self.registration.scope;
const SITE = 'corvane-configurator ' + SCOPE + ' ';
const VERSION = ${JSON.stringify(version)};
const CACHE = SITE + VERSION;
// Which version each open page of the site runs: the page's client id, under PAGES, names it.
const PAGES = 'corvane-configurator-pages ' + SCOPE;
const PAGE = SCOPE + '.pages/';
const FILES = ${JSON.stringify(files, null, 2)};
// Their names carry a hash of their contents: one name is the same bytes in every build.
const HASHED = /^\\.\\/assets\\//;
const ANY = { ignoreSearch: true, ignoreVary: true };

self.addEventListener('install', (event) => {
  event.waitUntil(
    keep().catch(async (error) => {
      await caches.delete(CACHE);
      throw error;
    }),
  );
});

// Every file of this build into its cache: from an earlier version's cache when the name says it
// is the same, otherwise from the host.
async function keep() {
  const cache = await caches.open(CACHE);
  const earlier = (await caches.keys()).filter((name) => name.startsWith(SITE) && name !== CACHE);
  await Promise.all(
    FILES.map(async (file) => {
      if (HASHED.test(file)) {
        for (const name of earlier) {
          const kept = await (await caches.open(name)).match(file, ANY);
          if (kept) return cache.put(file, kept);
        }
      }
      // A hashed file the page has just fetched may come from the browser's HTTP cache (when the
      // host lets it keep them); any other is asked of the host afresh.
      const mode = HASHED.test(file) ? 'default' : 'reload';
      const response = await fetch(new Request(file, { cache: mode }));
      if (!response.ok) throw new Error(file + ': ' + response.status);
      return cache.put(file, response);
    }),
  );
}

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim().then(dropUnused));
});

self.addEventListener('message', (event) => {
  // A page whose user agreed to the new version.
  if (event.data === 'take-over') event.waitUntil(self.skipWaiting());
  // A page that has started: the one it replaced may have been the last of an earlier version.
  else if (event.data === 'started') event.waitUntil(dropUnused());
});

// The caches of earlier versions that no open page of the site runs. A page whose version is not
// known (one opened before any worker) may need any of them, and a version being installed or
// waiting is not known here: then nothing is dropped.
async function dropUnused() {
  if (self.registration.installing || self.registration.waiting) return;
  const open = (await self.clients.matchAll({ type: 'window', includeUncontrolled: true })).filter(
    (client) => client.url.startsWith(SCOPE),
  );
  const pages = await caches.open(PAGES);
  const ids = new Set(open.map((client) => client.id));
  for (const request of await pages.keys()) {
    if (!ids.has(decodeURIComponent(request.url.slice(PAGE.length)))) await pages.delete(request);
  }
  const inUse = new Set([CACHE]);
  for (const client of open) {
    const known = await pages.match(PAGE + encodeURIComponent(client.id));
    if (!known) return;
    inUse.add(SITE + (await known.text()));
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(SITE) && !inUse.has(name)) await caches.delete(name);
  }
}

async function remember(clientId) {
  if (!clientId) return;
  const pages = await caches.open(PAGES);
  await pages.put(PAGE + encodeURIComponent(clientId), new Response(VERSION));
}

// This version's file, else an earlier version's (a page still running it asks for its own).
async function kept(request) {
  const own = await (await caches.open(CACHE)).match(request, ANY);
  if (own) return own;
  for (const name of await caches.keys()) {
    if (!name.startsWith(SITE) || name === CACHE) continue;
    const found = await (await caches.open(name)).match(request, ANY);
    if (found) return found;
  }
  return undefined;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  if (request.mode === 'navigate') {
    event.respondWith(navigate(event));
    return;
  }
  event.respondWith(kept(request).then((found) => found ?? fetch(request)));
});

// Any page of the site is the editor, in this worker's version, and is remembered as a page of
// it; a file of the build asked for as a page is that file.
async function navigate(event) {
  const cache = await caches.open(CACHE);
  const file = await cache.match(event.request, ANY);
  const page = file ?? (await cache.match('./', ANY));
  if (!page) return fetch(event.request);
  event.waitUntil(remember(event.resultingClientId));
  return page;
}
`;
}

export function offline(options: OfflineOptions): Plugin {
  const icons: { reference: string; sizes: string; type: string }[] = [];
  return {
    name: 'corvane-offline',
    apply: 'build',
    enforce: 'post',
    buildStart() {
      icons.length = 0;
      for (const name of fs.readdirSync(options.icons).sort()) {
        const size = /-(\d+)\.png$/.exec(name)?.[1];
        const svg = name.endsWith('.svg');
        // Home screens and install prompts want large icons; the small ones are for tabs.
        if (!svg && !(size && Number(size) >= 48)) continue;
        icons.push({
          reference: this.emitFile({
            type: 'asset',
            name,
            source: fs.readFileSync(path.join(options.icons, name)),
          }),
          sizes: svg ? 'any' : `${size}x${size}`,
          type: svg ? 'image/svg+xml' : 'image/png',
        });
      }
    },
    generateBundle: {
      order: 'post',
      async handler(_, bundle) {
        const title = await editorTitle(options.core);
        const manifest = {
          name: title,
          // The product's own name, the middle word of "Varnok Tavix Configurator".
          short_name: title.split(' ')[1] ?? title,
          description: `${title}: the configuration editor, in the browser`,
          start_url: '.',
          scope: '.',
          display: 'standalone',
          theme_color: options.themeColor,
          background_color: options.backgroundColor,
          icons: icons.map((icon) => ({
            src: this.getFileName(icon.reference),
            sizes: icon.sizes,
            type: icon.type,
            purpose: 'any',
          })),
        };
        this.emitFile({
          type: 'asset',
          fileName: 'manifest.webmanifest',
          source: `${JSON.stringify(manifest, null, 2)}\n`,
        });

        const files = Object.keys(bundle).sort();
        const hash = createHash('sha256');
        for (const name of files) {
          const item = bundle[name];
          hash.update(name);
          hash.update(item.type === 'chunk' ? item.code : item.source);
        }
        const precached = ['./', ...files.map((name) => `./${name}`)];
        this.emitFile({
          type: 'asset',
          fileName: 'sw.js',
          source: workerSource(hash.digest('hex').slice(0, 16), precached),
        });
      },
    },
  };
}
