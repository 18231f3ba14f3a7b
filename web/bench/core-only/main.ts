// The floor under the editor's page: the same core, fetched and instantiated as the page does
// it, its words read and a session made, and nothing drawn. The benchmark times this page as it
// times the editor, and what no page can skip when it opens a file: the file read and the
// session's load of it (the decoder warmed, as the editor warms it at idle).
import { loadCore } from '../../src/core';

const core = await loadCore();
const session = new core.module.EditingSession();
performance.mark('editor-usable');

declare global {
  interface Window {
    openFile(bytes: Uint8Array<ArrayBuffer>): Promise<{ read: number; load: number }>;
  }
}

window.openFile = async (bytes) => {
  for (let step = 0; core.module.warmUp(step); step++);
  // The file as a picker hands it over, settled before the clock starts.
  const file = new File([bytes], 'sixty.vnk');
  await new Promise((resolve) => setTimeout(resolve, 100));
  const start = performance.now();
  const read = new Uint8Array(await file.arrayBuffer());
  const loadStart = performance.now();
  JSON.parse(session.load(read, 'sixty.vnk'));
  const end = performance.now();
  return { read: loadStart - start, load: end - loadStart };
};
