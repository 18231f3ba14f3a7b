// The core: config/, json/ and editor/ built as WebAssembly (web/core/). Everything about the file
// format, the editing rules and the words comes from here; nothing of it is written again in
// script. Its interface and the types of what crosses are written from the core's declarations
// (core-boundary.ts).
import createVnkCore from '../generated/vnk-core.mjs';
import wasmUrl from '../generated/vnk-core.wasm?url';

import { fromJson, type EditorTexts, type VnkCore } from './core-boundary';

export type { EditorTexts, VnkCore };

export interface Core {
  module: VnkCore;
  texts: EditorTexts;
}

let loading: Promise<Core> | undefined;

// The page's head starts compiling the core as it streams in (preload-core-plugin.ts), so here
// it is only instantiated; without that, or if it failed, it is compiled as it streams in now,
// and a server that does not send it as application/wasm gets it compiled from its bytes.
async function instantiate(imports: WebAssembly.Imports): Promise<WebAssembly.Instance> {
  const early = (globalThis as { vnkCoreModule?: Promise<WebAssembly.Module> }).vnkCoreModule;
  if (early) {
    try {
      return await WebAssembly.instantiate(await early, imports);
    } catch {
      // Fetched or compiled by the page's head and failed: once more below.
    }
  }
  try {
    return (await WebAssembly.instantiateStreaming(fetch(wasmUrl), imports)).instance;
  } catch {
    const response = await fetch(wasmUrl);
    if (!response.ok) throw new Error(`the core (${wasmUrl}) could not be fetched: ${response.status}`);
    return (await WebAssembly.instantiate(await response.arrayBuffer(), imports)).instance;
  }
}

// The core, instantiated once. A core that cannot be had rejects, so the page can say why.
export function loadCore(): Promise<Core> {
  loading ??= new Promise<VnkCore>((resolve, reject) => {
    createVnkCore({
      instantiateWasm(
        imports: WebAssembly.Imports,
        done: (instance: WebAssembly.Instance) => void,
      ): object {
        instantiate(imports).then(done, reject);
        return {};
      },
    }).then(resolve, reject);
  }).then((module) => ({
    module,
    texts: fromJson(module.editorTexts()),
  }));
  return loading;
}
