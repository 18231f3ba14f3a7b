/// <reference types="node" />
// Makes the built site work offline and installable: a web app manifest named from the core's own
// title with the editor's icons, and a service worker that keeps every file of the build. Each
// build's worker carries the list of its files and a cache name made from their contents, so a
// new build replaces the files of the old one in one step.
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

// The worker: cache-first from the build's own cache, made whole before it takes over; the
// caches of earlier builds of the same site are dropped once it is active.
function workerSource(version: string, files: string[]): string {
  return `// Written by the build: keeps this build's files so the editor opens without a network.
const PREFIX = 'corvane-configurator ' + self.registration.scope + ' ';
const CACHE = PREFIX + ${JSON.stringify(version)};
const FILES = ${JSON.stringify(files, null, 2)};

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      // Any page of the site is the editor.
      if (request.mode === 'navigate') {
        const page = await cache.match('./');
        if (page) return page;
      }
      return fetch(request);
    }),
  );
});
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
