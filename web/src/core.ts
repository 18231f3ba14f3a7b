// The core: config/, json/ and editor/ built as WebAssembly (web/core/). Everything about the file
// format, the editing rules and the words comes from here; nothing of it is written again in
// script.
import createVnkCore from '../generated/vnk-core.mjs';
import wasmUrl from '../generated/vnk-core.wasm?url';

import type { CorePolicies } from './policies';
import type { CoreSession, CoreSessionClass } from './session';

export interface HelpHint {
  title: string;
  description: string;
  milliseconds: number;
}

// The editor's words and the few numbers the page draws by (config/editor_texts.h,
// config/icon_set.h); what depends on the configuration comes from the session's page states.
export interface EditorTexts {
  title: string;
  fileTypeName: string;
  fileExtension: string;
  messages: {
    questionTitle: string;
    abandonChanges: string;
    fileMissing: string;
    loadFailed: string;
    writeFailed: string;
    assembleFailed: string;
    otherFailure: string;
    invalidPicture: string;
    // Files dropped on the page that it does not open: not a .vnk file, or several at once.
    droppedNotConfiguration: string;
    droppedSeveralFiles: string;
  };
  tabs: string[];
  switchModulesHeader: string;
  currentLimitHeader: string;
  presetNote: string;
  currentLimitCaption: string;
  outputFunctionsHeader: string;
  helpHints: HelpHint[];
  // The names of the controls whose words do not depend on the configuration.
  controls: {
    newDocument: string;
    load: string;
    saveAs: string;
    sheet: string;
    compare: string;
    fewerModules: string;
    moreModules: string;
    lowerCurrentLimit: string;
    raiseCurrentLimit: string;
    previousModule: string;
    nextModule: string;
    nextPage: string;
    previousPage: string;
    moduleChooser: string;
    // Index m: switch module m + 1.
    modules: string[];
    picturePreview: string;
    cropArea: string;
    previewHelp: string;
    loadPicture: string;
    zoomIn: string;
    zoomOut: string;
    add: string;
    remove: string;
    ok: string;
    cancel: string;
    close: string;
    print: string;
  };
  compare: {
    title: string;
    same: string;
    differences: string;
  };
  sheetName: string;
  // The notice of a new version of the site, its button, and why it does not reload yet.
  update: {
    ready: string;
    reload: string;
    saveFirst: string;
  };
  // Unsaved changes kept against a crash: the question's title and answers, and the message when
  // a kept record could not be read.
  recovery: {
    title: string;
    restore: string;
    discard: string;
    discarded: string;
  };
  customIconsPage: {
    preview: string;
    loadPictureHint: string;
    zoomInHint: string;
    zoomOutHint: string;
    onImage: string;
    offImage: string;
    autoGenerateOffImage: string;
    autoGenerateOffImageHint: string;
    libraryHeader: string;
    addHint: string;
    removeHint: string;
    // Said while a picture is read and decoded.
    readingPicture: string;
  };
  icons: {
    builtInCount: number;
    // The icon number of custom icon 1.
    firstCustom: number;
    // A picture's side in pixels.
    side: number;
    // The most pixels a picture for the icon editor may have.
    maxPicturePixels: number;
  };
  tryIt: {
    // How often the "Try it" tab redraws while its clock runs.
    redrawMs: number;
    // The largest load an output takes, in amperes.
    maxLoad: number;
  };
}

// Either the differences, one line each (none when the two are the same), or why the file was
// refused; `files` says which file is A and which B.
export interface CompareResult {
  ok: boolean;
  files?: string;
  lines?: string[];
  reason?: string;
}

// A kept record of unsaved changes as read back: its file's name ('' for a new document) and
// when it was kept (Unix milliseconds), or why it cannot be restored.
export interface DecodedRecoveryRecord {
  ok: boolean;
  fileName?: string;
  keptAtMs?: number;
  refusal?: string;
}

export interface VnkCore extends CorePolicies {
  EditingSession: CoreSessionClass;
  editorTexts(): string;
  fileErrorMessage(code: number, saving: boolean): string;
  // One step of the decoder's run at idle after the start; whether another step remains.
  warmUp(step: number): boolean;
  // The installer's sheet's words as JSON (see SheetContent in sheet.ts).
  sheetContent(session: CoreSession): string;
  // The size to decode a picture at (see pictures.ts): its header's width and height turned
  // upright by the EXIF orientation in `app1` (a JPEG's APP1 contents, or empty) and brought to
  // what the icon editor's crop can use.
  usablePictureSize(
    width: number,
    height: number,
    app1: Uint8Array,
  ): { width: number; height: number };
  // `vnk diff` with the session's configuration as A and the file's bytes as B.
  compareWithFile(session: CoreSession, bytes: Uint8Array, name: string): CompareResult;
  // The session's unsaved state as a record's bytes, the desktop's format; null when it cannot
  // be assembled.
  encodeRecoveryRecord(session: CoreSession, nowMs: number): Uint8Array | null;
  decodeRecoveryRecord(bytes: Uint8Array): DecodedRecoveryRecord;
  // "Restore the unsaved changes to NAME.vnk from 14:02?", or the downloaded configuration's.
  recoveryQuestion(fileName: string, downloaded: boolean, hour: number, minute: number): string;
}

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
    texts: JSON.parse(module.editorTexts()) as EditorTexts,
  }));
  return loading;
}
