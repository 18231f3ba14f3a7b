import { defineConfig } from 'vite';

import { oneFile } from './one-file-plugin';

// The editor as one file to carry (a USB stick, an e-mail attachment), opened from the disk:
// dist-one-file/corvane-configurator.html. No worker and no manifest: a page from a disk is
// neither kept offline nor installed.
export default defineConfig({
  base: './',
  build: { target: 'es2022', outDir: 'dist-one-file', emptyOutDir: true },
  define: { 'import.meta.env.VITE_ONE_FILE': JSON.stringify('1') },
  server: { fs: { allow: ['..'] } },
  plugins: [
    oneFile({
      fileName: 'corvane-configurator.html',
      core: { script: 'generated/vnk-core.mjs', wasm: 'vnk-core.wasm' },
    }),
  ],
});
