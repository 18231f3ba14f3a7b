// The page's script asks for the WebAssembly core only once it runs; a script at the top of the
// page's head fetches and compiles the core while the script itself is still loading and parsing.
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
        // Compiled as it streams in, while the script is still fetched and parsed; the page
        // then only instantiates it (core.ts). A server that does not send the core as
        // application/wasm fails this, and core.ts fetches it again by itself.
        return [
          {
            tag: 'script',
            children: `self.vnkCoreModule=WebAssembly.compileStreaming(fetch("./${core}"));self.vnkCoreModule.catch(()=>{});`,
            injectTo: 'head-prepend',
          },
        ];
      },
    },
  };
}
