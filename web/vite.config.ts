import { defineConfig } from 'vite';

import { offline } from './offline-plugin';
import { preloadCore } from './preload-core-plugin';

// The artwork comes from the repository's resources/ and the core from generated/ (made by
// scripts/build-web), so the dev server may read the folder above web/.
export default defineConfig({
  base: './',
  build: { target: 'es2022', outDir: 'dist', assetsInlineLimit: 0 },
  server: { fs: { allow: ['..'] } },
  // The built site works offline once visited, and can be installed.
  plugins: [
    preloadCore(),
    offline({
      core: 'generated/vnk-core',
      icons: '../resources/app-icon',
      themeColor: '#202020',
      backgroundColor: '#000000',
    }),
  ],
});
