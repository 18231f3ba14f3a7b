// The configuration core: config/ built as WebAssembly (web/core/bindings.cpp). Everything about
// the file format, the rules and the words comes from here; nothing of it is written again in
// script.
import createVnkCore from '../generated/vnk-core.mjs';
import wasmUrl from '../generated/vnk-core.wasm?url';

export interface WriteResult {
  ok: boolean;
  code: number;
  bytes?: Uint8Array;
  reason?: string;
}

// One configuration held by the core. Edits apply the model's rules (the function rules, the
// priority moves, the current-limit clamp).
export interface CoreConfiguration {
  reset(): void;
  // The reason a file is refused, or '' when it was read (only then are the contents replaced).
  read(bytes: Uint8Array): string;
  write(): WriteResult;
  // Every setting but the custom icons' pictures, as JSON (see Settings).
  settings(): string;
  // Puts back what settings() gave; returns a problem or ''.
  restore(settings: string): string;
  // The whole configuration as `vnk dump` prints it, and from JSON as `vnk build` reads it.
  toJson(): string;
  fromJson(json: string): string;
  customIconCount(): number;
  setTwoModules(two: boolean): void;
  setCurrentLimitStep(step: number): void;
  maxCurrentLimitStep(): number;
  setOutputSetting(output: number, field: OutputField, value: number): void;
  timeoutApplies(output: number): boolean;
  memorisedStateApplies(output: number): boolean;
  // Page and button from 0; an icon number that names no icon of this configuration, or a
  // page count outside 1..5, changes nothing.
  setButtonIcon(page: number, button: number, icon: number): void;
  setButtonDrives(page: number, button: number, output: number, drives: boolean): void;
  setPageCount(pages: number): void;
  delete(): void;
}

export type OutputField =
  | 'powerState'
  | 'function'
  | 'priority'
  | 'openCircuitTestOff'
  | 'timeout'
  | 'memorisedState';

export interface OutputSettings {
  powerState: number;
  function: number;
  reservedByte: number;
  priority: number;
  openCircuitTestOff: number;
  timeout: number;
  memorisedState: number;
}

export interface PadButton {
  icon: number;
  drivesOutput: number[];
}

// What CoreConfiguration.settings() gives, parsed.
export interface Settings {
  systemSettings: { twoModules: number; currentLimitStep: number; outputs: OutputSettings[] };
  buttonPadSettings: {
    padReservedA: number;
    padReservedB: number;
    padReservedC: number;
    pageCount: number;
    buttonPages: PadButton[][];
  };
}

export interface HelpHint {
  title: string;
  description: string;
  milliseconds: number;
}

// The editor's words (config/editor_texts.h, config/setting_names.h).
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
  };
  tabs: string[];
  switchModulesHeader: string;
  currentLimitHeader: string;
  presetNote: string;
  currentLimitCaption: string;
  presets: { name: string; step: number }[];
  outputFunctionsHeader: string;
  outputListLabels: string[];
  lists: {
    powerState: string[];
    function: string[];
    openCircuitTest: string[];
    timeout: string[];
    memorisedState: string[];
  };
  helpHints: HelpHint[];
  // What the "?" beside each list is called: "What is Function?".
  helpButtonNames: string[];
  outputNames: string[];
  // Index k: the name of built-in icon k (1..64), as `vnk diff` names it; index 0 "blank".
  builtInIconNames: string[];
  iconLibraryHeader: string;
  buttonPagesMenu: string;
  outputMapCaption: string;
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
  };
}

// Either the differences, one line each (none when the two are the same), or why the file was
// refused.
export interface CompareResult {
  ok: boolean;
  lines?: string[];
  reason?: string;
}

// The custom icon editor (web/core/custom_icon_bindings.cpp): the picture handed over once, and
// the on and off images its renders make, as the desktop makes them.
export type IconTarget = 'both' | 'on' | 'off';
export interface IconEditor {
  // RGBA bytes of a width x height picture, rows from the top; false (the picture kept) for one
  // without pixels or above the size limit.
  setPicture(rgba: Uint8Array | Uint8ClampedArray, width: number, height: number): boolean;
  hasPicture(): boolean;
  // Renders the selection (centre and side in the preview's units) into the target images:
  // 'both' makes the on image and its grey off image. Returns the selection on the preview,
  // [left, top, right, bottom]; [] without a picture.
  render(centreX: number, centreY: number, selectionSize: number, target: IconTarget): number[];
  // 75 x 75 RGBA.
  image(on: boolean): Uint8Array;
  // Whether a render has made the image yet.
  ready(on: boolean): boolean;
  // Appends the two images as a new custom icon; false when the collection is full.
  addTo(configuration: CoreConfiguration): boolean;
  delete(): void;
}

export interface CustomIconTexts {
  limit: string;
  invalidPicture: string;
  maxCustomIcons: number;
  // The icon number of custom slot 0.
  firstCustomIcon: number;
  maxPixels: number;
  // The preview's side in the units the selection is given in.
  previewSide: number;
}

export interface VnkCore {
  Configuration: new () => CoreConfiguration;
  IconEditor: new () => IconEditor;
  // A custom icon's picture, 75 x 75 RGBA for display; null for no such slot.
  customIconImage(configuration: CoreConfiguration, slot: number, on: boolean): Uint8Array | null;
  // The picture as the file holds it, for undo; null for no such slot.
  customIconBytes(configuration: CoreConfiguration, slot: number, on: boolean): Uint8Array | null;
  // Puts back what customIconBytes gave at `slot`; no button is renumbered.
  insertCustomIcon(
    configuration: CoreConfiguration,
    slot: number,
    on: Uint8Array,
    off: Uint8Array,
  ): boolean;
  eraseCustomIcon(configuration: CoreConfiguration, slot: number): boolean;
  // Removes the icon; the buttons showing later icons move down a number.
  removeCustomIcon(configuration: CoreConfiguration, slot: number): boolean;
  // Why the icon cannot be removed (the first button showing it), or ''.
  iconInUseMessage(configuration: CoreConfiguration, slot: number): string;
  customIconTexts(): CustomIconTexts;
  editorTexts(): string;
  outputAtSlot(module: number, slot: number): number;
  priorityLevelText(rank: number, twoModules: boolean): string;
  currentLimitText(step: number): string;
  fileErrorMessage(code: number, saving: boolean): string;
  // "Page 2 of 5" (page from 1), and "Custom icon 1" for custom slot 0.
  pageKeyLabel(page: number, pageCount: number): string;
  customIconTileName(slot: number): string;
  // The installer's sheet's words as JSON (see SheetContent in sheet.ts).
  sheetContent(configuration: CoreConfiguration): string;
  // `vnk diff` with the configuration as A and the file's bytes as B.
  compareWithFile(configuration: CoreConfiguration, bytes: Uint8Array): CompareResult;
}

export interface Core {
  module: VnkCore;
  texts: EditorTexts;
}

let loading: Promise<Core> | undefined;

// Compiles the wasm while it streams in; a server that does not send it as application/wasm
// gets it compiled from its bytes instead.
async function instantiate(imports: WebAssembly.Imports): Promise<WebAssembly.Instance> {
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
