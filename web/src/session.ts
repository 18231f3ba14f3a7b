// The editing session as the core binds it (web/core/session_bindings.cpp), and the shapes of the
// values it hands over. The session holds the configuration, its file, the undo history, the
// selection and what each page shows; the page only draws these and forwards the user's input.

// The parts of a configuration an edit can change.
export type Part =
  | 'outputs'
  | 'currentLimit'
  | 'moduleCount'
  | 'buttonIcons'
  | 'buttonOutputs'
  | 'pageCount'
  | 'customIcons';

// The editor's tabs, in the order shown.
export const Tab = { Units: 0, Outputs: 1, Pad: 2, CustomIcons: 3, TryIt: 4 } as const;
export type Tab = (typeof Tab)[keyof typeof Tab];

// Where an edit was made; -1 for none.
export interface Place {
  tab: Tab;
  output: number;
  padPage: number;
  button: number;
  customIcon: number;
}

// What a call to the session changed.
export interface Change {
  parts: Part[];
  // New or load: a different configuration.
  replaced: boolean;
  selection: boolean;
  modified: boolean;
  file: boolean;
  history: boolean;
  // Undo or redo: `place` is where the step was made, now shown again.
  revisited: boolean;
  place: Place;
  // A custom icon came in at this slot, or went from it; -1 for none.
  insertedCustomIcon: number;
  erasedCustomIcon: number;
  // Undo, redo and a save: what a screen reader is told of it ('' for nothing).
  announcement?: string;
}

// A change, or why the action was refused ('' when it was not); `code` is the file code's result
// for loads.
export interface Outcome {
  change: Change;
  refusal: string;
  code: number;
}

export interface SaveResult {
  ok: boolean;
  code: number;
  bytes?: Uint8Array;
  reason?: string;
}

export interface Selection {
  tab: Tab;
  module: number;
  outputSlot: number;
  padPage: number;
  button: number;
  // -1 for none
  customIcon: number;
}

export interface UnitsPageState {
  moduleCount: number;
  moduleCountText: string;
  // What a screen reader calls the number: "Switch modules: 2".
  moduleCountName: string;
  canFewerModules: boolean;
  canMoreModules: boolean;
  currentLimitStep: number;
  maxCurrentLimitStep: number;
  currentLimitText: string;
  currentLimitName: string;
  canLowerLimit: boolean;
  canRaiseLimit: boolean;
  presets: { name: string; step: number; chosen: boolean }[];
}

export interface OutputTileState {
  slot: number;
  output: number;
  caption: string;
  high: boolean;
  selected: boolean;
}

export interface OutputListState {
  // The name chooseOutputEntry takes: "function".
  field: string;
  label: string;
  helpName: string;
  entries: string[];
  // -1 when the list has no entry for the value.
  selected: number;
  selectedText: string;
  enabled: boolean;
}

export interface OutputsPageState {
  module: number;
  moduleCount: number;
  tilesName: string;
  tiles: OutputTileState[];
  selectedSlot: number;
  selectedOutput: number;
  lists: OutputListState[];
}

export interface PadKeyState {
  button: number;
  name: string;
  icon: number;
  iconName: string;
  lit: boolean;
}

export interface OutputTickState {
  output: number;
  caption: string;
  high: boolean;
  ticked: boolean;
}

export interface LibraryIconState {
  icon: number;
  name: string;
  chosen: boolean;
}

export interface PadPageState {
  page: number;
  pageCount: number;
  pageKeyText: string;
  buttonsName: string;
  selectedButton: number;
  keys: PadKeyState[];
  canPreviousPage: boolean;
  canNextPage: boolean;
  pageCountMenu: string;
  pageCounts: number[];
  module: number;
  moduleCount: number;
  outputMapCaption: string;
  ticks: OutputTickState[];
  libraryHeader: string;
  library: LibraryIconState[];
}

// The crop square, in the preview's units (0..previewSide).
export interface CropSquareState {
  loaded: boolean;
  left: number;
  top: number;
  right: number;
  bottom: number;
  centreX: number;
  centreY: number;
  side: number;
  canZoomIn: boolean;
  canZoomOut: boolean;
}

export interface CustomIconsPageState {
  previewSide: number;
  crop: CropSquareState;
  automaticOffImage: boolean;
  targetIsOn: boolean;
  onImageReady: boolean;
  offImageReady: boolean;
  canAdd: boolean;
  canRemove: boolean;
  customIconCount: number;
  maxCustomIcons: number;
  tiles: { slot: number; name: string; selected: boolean }[];
  selectedSlot: number;
}

// "Try it": a key of the page shown on the simulated keypad.
export interface TryItKeyState {
  // 1..12
  key: number;
  name: string;
  icon: number;
  iconName: string;
  // An output it drives is on, flashing, strobing or dimmed.
  lit: boolean;
  held: boolean;
  // For a screen reader: "Button 3: Fan, lit".
  description: string;
}

export interface TryItOutputState {
  output: number;
  name: string;
  // "off", "on", "flashing", "strobing", "dimmed 40%", "shed"
  state: string;
  // How to draw it: "off", "on", "flashing", "strobing", "dimmed", "shed".
  look: string;
  level: number;
  // Drawn lit at this moment: on, dimmed, or a flash's bright phase.
  glowing: boolean;
  openCircuit: boolean;
  // Amperes.
  load: number;
  loadName: string;
  currentText: string;
  description: string;
}

export interface TryItPageState {
  title: string;
  page: number;
  pageCount: number;
  pageKeyText: string;
  keypadName: string;
  keys: TryItKeyState[];
  keyColumns: number;
  pageUpName: string;
  pageDownName: string;
  ignition: boolean;
  ignitionName: string;
  ignitionText: string;
  running: boolean;
  // What the clock button does: "Run" or "Pause".
  runText: string;
  speed: number;
  speeds: number[];
  speedName: string;
  speedTexts: string[];
  resetText: string;
  // Milliseconds on the simulated clock.
  time: number;
  clockText: string;
  clockName: string;
  outputsName: string;
  // The columns of the outputs' list: output, state, current, load.
  outputColumns: string[];
  outputs: TryItOutputState[];
  current: number;
  limit: number;
  currentText: string;
  currentName: string;
  // Of the limit; above 1000 when over it.
  currentPermille: number;
  logName: string;
  // Oldest first.
  log: string[];
  // What the last call added to the log, for a polite live region; '' when nothing.
  announcement: string;
  // Changes with each new announcement.
  announcementId: number;
}

// The binding. Commands give their Change (or Outcome) as a JSON text; the pages' states and the
// selection are JSON texts too.
export interface CoreSession {
  title(): string;
  isModified(): boolean;
  canUndo(): boolean;
  canRedo(): boolean;
  fileName(): string;
  suggestedFileName(): string;
  newDocument(): string;
  // An Outcome: the refusal says why the file was not taken.
  load(bytes: Uint8Array, name: string): string;
  save(): SaveResult;
  markSaved(name: string): string;
  // Saved by a download: the title names no file, since the browser may have renamed it.
  markDownloaded(name: string): string;
  fileIsDownload(): boolean;
  // An Outcome: a kept record of unsaved changes restored, or why it cannot be.
  restore(bytes: Uint8Array, downloaded: boolean): string;
  undo(): string;
  redo(): string;
  // The whole configuration as `vnk dump` prints it.
  toJson(): string;

  selection(): string;
  showTab(tab: Tab): string;
  showModule(module: number): string;
  turnOutputsModule(): string;
  selectOutputTile(slot: number): string;
  showPadPage(page: number): string;
  nextPadPage(): string;
  previousPadPage(): string;
  selectButton(button: number): string;
  selectCustomIcon(slot: number): string;

  fewerModules(): string;
  moreModules(): string;
  lowerCurrentLimit(): string;
  raiseCurrentLimit(): string;
  choosePreset(index: number): string;
  markModified(): string;
  chooseOutputEntry(field: string, index: number): string;
  chooseIcon(icon: number): string;
  setButtonDrives(output: number, drives: boolean): string;
  choosePageCount(pages: number): string;
  // Outcomes.
  addCustomIcon(): string;
  removeCustomIcon(): string;

  unitsPage(): string;
  outputsPage(): string;
  padPage(): string;
  customIconsPage(): string;

  // The custom icon editor; positions in the preview's units.
  setPicture(rgba: Uint8Array | Uint8ClampedArray, width: number, height: number): boolean;
  clearPicture(): void;
  pressPreview(x: number, y: number): void;
  dragPreview(x: number, y: number): void;
  releasePreview(): void;
  // Away from the user (`notches` > 0) zooms in.
  wheelPreview(x: number, y: number, notches: number): void;
  // An arrow key: the step the core's cropSquareStep gives it.
  moveSquareBy(dx: number, dy: number): void;
  zoomIn(): void;
  zoomOut(): void;
  pinchStart(): void;
  pinch(startDistance: number, distance: number, middleX: number, middleY: number): void;
  setAutomaticOffImage(automatic: boolean): void;
  setTargetOn(on: boolean): void;
  // 75 × 75 RGBA.
  editorImage(on: boolean): Uint8Array;
  customIconImage(slot: number, on: boolean): Uint8Array | null;

  // "Try it". The page state (a TryItPageState) also takes in the edits made since the last call.
  tryItPage(): string;
  // Keys 1..12 of the page shown; a release is of the key as pressed, whatever page is shown.
  tryItPress(key: number): void;
  tryItRelease(key: number): void;
  tryItPageUp(): void;
  tryItPageDown(): void;
  tryItSetIgnition(on: boolean): void;
  tryItSetLoad(output: number, amps: number): void;
  tryItRun(): void;
  tryItPause(): void;
  // 1 or 10
  tryItSetSpeed(speed: number): void;
  tryItReset(): void;
  tryItRunning(): boolean;
  // Real time passing: while running, the simulated clock moves realMs x speed.
  tryItElapse(realMs: number): void;
  // Real milliseconds until the next change while running, or null.
  tryItRealMsUntilNextChange(): number | null;
  // The loads as kept per file on this computer: "5,5,12.5,…".
  tryItLoadsRecord(): string;
  // Anything unreadable counts as 5 A.
  tryItRestoreLoads(record: string): void;

  delete(): void;
}

export interface CoreSessionClass {
  new (): CoreSession;
  // ".vnk" added to a name without it.
  withExtension(name: string): string;
  // Why a file of `size` bytes is refused before it is read, or ''.
  refusalForSize(size: number): string;
}
