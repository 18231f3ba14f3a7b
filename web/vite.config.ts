import { defineConfig } from 'vite';

// The artwork comes from the repository's resources/ and the core from generated/ (made by
// scripts/build-web), so the dev server may read the folder above web/.
export default defineConfig({
  base: './',
  build: { target: 'es2022', outDir: 'dist', assetsInlineLimit: 0 },
  server: { fs: { allow: ['..'] } },
});
