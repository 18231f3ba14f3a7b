// The page's script asks for the WebAssembly core only once it runs; a preload in the page's
// head lets the browser fetch the core while it is still loading and compiling the script.
import type { Plugin } from 'vite';

export function preloadCore(): Plugin {
  return {
    name: 'corvane-preload-core',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(_html, context) {
        const core = Object.keys(context.bundle ?? {}).find((name) => name.endsWith('.wasm'));
        if (!core) return [];
        // crossorigin: the preload must be fetched as the core's own fetch() asks for it, or the
        // browser fetches it twice.
        return [
          {
            tag: 'link',
            attrs: { rel: 'preload', href: `./${core}`, as: 'fetch', type: 'application/wasm', crossorigin: '' },
            injectTo: 'head',
          },
        ];
      },
    },
  };
}
