// Makes the build one HTML file that holds the whole editor: the script and the styles written
// into the page, and every file they use (the core's WebAssembly, the artwork) inlined as data
// URLs. Opened from a disk (file://) it needs no server and no network. The inlining itself is
// vite-plugin-singlefile's (closing tags in the code escaped, the module loader left out); what is
// this page's own is here: its core, its manifest, and the check that nothing stayed outside.
import type { PluginOption } from 'vite';
import { viteSingleFile } from 'vite-plugin-singlefile';

export interface OneFileOptions {
  // The name of the one file written.
  fileName: string;
  // The core's script (web/generated/vnk-core.mjs) and its WebAssembly's name.
  core: { script: string; wasm: string };
}

export function oneFile(options: OneFileOptions): PluginOption[] {
  return [
    {
      name: 'corvane-one-file-core',
      apply: 'build',
      enforce: 'pre',
      // The core's script names its WebAssembly file for when it is left to fetch it itself; the
      // page instantiates it instead (src/core.ts), and the name would inline it a second time.
      transform(code, id) {
        if (!id.endsWith(options.core.script)) return undefined;
        const own = `new URL("${options.core.wasm}",import.meta.url).toString()`;
        if (!code.includes(own)) this.error(`${id} no longer locates its core as ${own}`);
        return { code: code.replace(own, '""'), map: null };
      },
    },
    {
      name: 'corvane-one-file-page',
      apply: 'build',
      // A page from a disk has no site to keep offline or install.
      transformIndexHtml(html) {
        return html.replace(/\s*<link rel="manifest"[^>]*>/, '');
      },
    },
    viteSingleFile({ removeViteModuleLoader: true, outputFileName: options.fileName }),
    {
      name: 'corvane-one-file-whole',
      apply: 'build',
      enforce: 'post',
      // The library only notes a file it could not inline; the one file would miss it.
      generateBundle: {
        order: 'post',
        handler(_, bundle) {
          const left = Object.keys(bundle).filter((name) => name !== options.fileName);
          if (left.length > 0) this.error(`not inlined, the one file would miss: ${left.join(', ')}`);
          if (!bundle[options.fileName]) this.error(`no ${options.fileName} in the build`);
        },
      },
    },
  ];
}
