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
  outputNames: string[];
  // Index k: the name of built-in icon k (1..64), as `vnk diff` names it; index 0 "blank".
  builtInIconNames: string[];
}

export interface VnkCore {
  Configuration: new () => CoreConfiguration;
  editorTexts(): string;
  outputAtSlot(module: number, slot: number): number;
  priorityLevelText(rank: number, twoModules: boolean): string;
  currentLimitText(step: number): string;
  fileErrorMessage(code: number, saving: boolean): string;
}

export interface Core {
  module: VnkCore;
  texts: EditorTexts;
}

let loading: Promise<Core> | undefined;

// The core, instantiated once; the wasm streams in while it compiles.
export function loadCore(): Promise<Core> {
  loading ??= createVnkCore({
    instantiateWasm(
      imports: WebAssembly.Imports,
      done: (instance: WebAssembly.Instance) => void,
    ): object {
      WebAssembly.instantiateStreaming(fetch(wasmUrl), imports).then((result) =>
        done(result.instance),
      );
      return {};
    },
  }).then((module: VnkCore) => ({
    module,
    texts: JSON.parse(module.editorTexts()) as EditorTexts,
  }));
  return loading;
}
