// Makes the build one HTML file that holds the whole editor: the script and the styles written
// into the page, and every file they use (the core's WebAssembly, the artwork) inlined as data
// URLs. Opened from a disk (file://) it needs no server and no network.
import type { Plugin, Rollup } from 'vite';

export interface OneFileOptions {
  // The name of the one file written.
  fileName: string;
  // The core's script (web/generated/vnk-core.mjs) and its WebAssembly's name.
  core: { script: string; wasm: string };
}

// Text for inside <script> or <style>: a closing tag in it would end the element early.
function escapeClosing(code: string, tag: 'script' | 'style'): string {
  // "<\/script" is the same text in a string, a template and a regular expression.
  return code.replace(new RegExp(`</(${tag})`, 'gi'), '<\\/$1');
}

export function oneFile(options: OneFileOptions): Plugin[] {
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
    inline(options.fileName),
  ];
}

function inline(fileName: string): Plugin {
  return {
    name: 'corvane-one-file',
    apply: 'build',
    enforce: 'post',
    config() {
      return {
        build: {
          // Every file imported becomes a data URL in the script or the styles.
          assetsInlineLimit: () => true,
          cssCodeSplit: false,
          modulePreload: false,
          rollupOptions: { output: { inlineDynamicImports: true } },
        },
      };
    },
    // A page from a disk has no site to keep offline or install.
    transformIndexHtml(html) {
      return html.replace(/\s*<link rel="manifest"[^>]*>/, '');
    },
    generateBundle: {
      order: 'post',
      handler(_, bundle) {
        const page = bundle['index.html'] as Rollup.OutputAsset | undefined;
        if (!page) this.error('no index.html in the build');
        let html = String(page.source);
        for (const [name, item] of Object.entries(bundle)) {
          if (name === 'index.html') continue;
          // The page's <script src="./NAME"></script> or <link href="./NAME">.
          const quoted = name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
          const reference = new RegExp(`<[^>]+"\\./${quoted}"[^>]*>(</script>)?`);
          if (item.type === 'chunk' && item.isEntry) {
            const code = escapeClosing((item as Rollup.OutputChunk).code, 'script');
            if (code.includes('<!--')) this.error(`${name} holds "<!--", which a page's script can't`);
            html = html.replace(reference, () => `<script type="module">${code}</script>`);
          } else if (name.endsWith('.css')) {
            const css = escapeClosing(String((item as Rollup.OutputAsset).source), 'style');
            html = html.replace(reference, () => `<style>${css}</style>`);
          } else {
            this.error(`${name} was not inlined: the one file would miss it`);
          }
          if (html.includes(`./${name}`)) this.error(`the page still refers to ${name}`);
          delete bundle[name];
        }
        delete bundle['index.html'];
        this.emitFile({ type: 'asset', fileName, source: html });
      },
    },
  };
}
