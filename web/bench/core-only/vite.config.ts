import { defineConfig } from 'vite';

import { preloadCore } from '../../preload-core-plugin';

// Built as the editor's page is: relative addresses, the core fetched from the page's head.
export default defineConfig({
  base: './',
  build: { target: 'es2022', assetsInlineLimit: 0 },
  server: { fs: { allow: ['../..', '../../..'] } },
  plugins: [preloadCore()],
});
