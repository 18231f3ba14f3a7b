// The page's side of its boundary with the core, written by web/boundary from the core's
// declarations (web/core/crossing_types.h, web/core/core_exports.h); scripts/build-web writes it
// again. Not edited by hand.

declare const jsonOf: unique symbol;
// A JSON text of a T as the core hands it over; fromJson reads it.
export type JsonText<T> = string & { readonly [jsonOf]: T };

export function fromJson<T>(text: JsonText<T>): T {
  return JSON.parse(text) as T;
}

// The editor's tabs, in the order shown.
export const Tab = { Units: 0, Outputs: 1, Pad: 2, CustomIcons: 3, TryIt: 4 } as const;
export type Tab = (typeof Tab)[keyof typeof Tab];

// The parts of a configuration an edit can change.
export type Part =
  | 'outputs'
  | 'currentLimit'
  | 'moduleCount'
  | 'buttonIcons'
  | 'buttonOutputs'
  | 'pageCount'
  | 'customIcons'
  | 'wiring';

export interface Place {
  tab: Tab;
  output: number;
  padPage: number;
  button: number;
  customIcon: number;
}

export interface Change {
  parts: Part[];
  replaced: boolean;
  selection: boolean;
  modified: boolean;
  file: boolean;
  history: boolean;
  revisited: boolean;
  place: Place;
  insertedCustomIcon: number;
  erasedCustomIcon: number;
  any: boolean;
}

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

export interface AnnouncedChange {
  parts: Part[];
  replaced: boolean;
  selection: boolean;
  modified: boolean;
  file: boolean;
  history: boolean;
  revisited: boolean;
  place: Place;
  insertedCustomIcon: number;
  erasedCustomIcon: number;
  any: boolean;
  announcement: string;
}

export interface Selection {
  tab: Tab;
  module: number;
  outputSlot: number;
  padPage: number;
  button: number;
  customIcon: number;
}

export interface PresetState {
  name: string;
  step: number;
  chosen: boolean;
}

export interface UnitsPageState {
  moduleCount: number;
  moduleCountText: string;
  moduleCountName: string;
  canFewerModules: boolean;
  canMoreModules: boolean;
  currentLimitStep: number;
  maxCurrentLimitStep: number;
  currentLimitText: string;
  currentLimitName: string;
  canLowerLimit: boolean;
  canRaiseLimit: boolean;
  presets: PresetState[];
}

export interface OutputTileState {
  slot: number;
  output: number;
  caption: string;
  high: boolean;
  selected: boolean;
  loadName: string;
  fullName: string;
}

export interface OutputListState {
  field: string;
  label: string;
  helpName: string;
  entries: string[];
  selected: number;
  selectedText: string;
  enabled: boolean;
}

export interface PlanTextField {
  field: string;
  label: string;
  text: string;
  placeholder: string;
}

export interface PlanCheck {
  field: string;
  label: string;
  checked: boolean;
}

export interface OutputPlanState {
  output: number;
  heading: string;
  fields: PlanTextField[];
  checks: PlanCheck[];
  sized: boolean;
  results: string[];
  resultsName: string;
}

export interface OutputsPageState {
  module: number;
  moduleCount: number;
  tilesName: string;
  tiles: OutputTileState[];
  selectedSlot: number;
  selectedOutput: number;
  lists: OutputListState[];
  plan: OutputPlanState;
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
  fullName: string;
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
  loadWarning: string;
}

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

export interface CustomIconTileState {
  slot: number;
  name: string;
  selected: boolean;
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
  tiles: CustomIconTileState[];
  selectedSlot: number;
}

export interface WiringListState {
  field: string;
  label: string;
  entries: string[];
  selected: number;
}

export interface FeedFieldsState {
  feed: number;
  name: string;
  run: PlanTextField;
  engineSpace: PlanCheck;
}

export interface WiringRowState {
  output: number;
  feed: number;
  cells: string[];
  sized: boolean;
}

export interface WiringViewState {
  title: string;
  lists: WiringListState[];
  feeds: FeedFieldsState[];
  columns: string[];
  rows: WiringRowState[];
  loadSum: string;
  warnings: string[];
  notes: string[];
  printText: string;
}

export interface TryItKeyState {
  key: number;
  name: string;
  icon: number;
  iconName: string;
  lit: boolean;
  held: boolean;
  description: string;
}

export interface TryItOutputState {
  output: number;
  name: string;
  state: string;
  look: string;
  level: number;
  glowing: boolean;
  openCircuit: boolean;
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
  runText: string;
  speed: number;
  speeds: number[];
  speedName: string;
  speedTexts: string[];
  resetText: string;
  time: number;
  clockText: string;
  clockName: string;
  outputsName: string;
  outputColumns: string[];
  outputs: TryItOutputState[];
  current: number;
  limit: number;
  currentText: string;
  currentName: string;
  currentPermille: number;
  logName: string;
  log: string[];
  announcement: string;
  announcementId: number;
}

export interface EditorMessages {
  questionTitle: string;
  abandonChanges: string;
  fileMissing: string;
  loadFailed: string;
  writeFailed: string;
  assembleFailed: string;
  otherFailure: string;
  invalidPicture: string;
  droppedNotConfiguration: string;
  droppedSeveralFiles: string;
}

export interface HelpHintText {
  title: string;
  description: string;
  milliseconds: number;
}

export interface ControlNames {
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
}

export interface CompareTexts {
  title: string;
  same: string;
  differences: string;
}

export interface UpdateTexts {
  ready: string;
  reload: string;
  saveFirst: string;
}

export interface RecoveryTexts {
  title: string;
  restore: string;
  discard: string;
  discarded: string;
}

export interface CustomIconsPageTexts {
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
  readingPicture: string;
}

export interface IconNumbers {
  builtInCount: number;
  firstCustom: number;
  side: number;
  maxPicturePixels: number;
}

export interface TryItNumbers {
  redrawMs: number;
  maxLoad: number;
}

export interface PlanFileTexts {
  typeName: string;
  refused: string;
  notSaved: string;
  maxBytes: number;
}

export interface EditorTexts {
  title: string;
  fileTypeName: string;
  fileExtension: string;
  messages: EditorMessages;
  tabs: string[];
  switchModulesHeader: string;
  currentLimitHeader: string;
  presetNote: string;
  currentLimitCaption: string;
  outputFunctionsHeader: string;
  helpHints: HelpHintText[];
  controls: ControlNames;
  compare: CompareTexts;
  sheetName: string;
  update: UpdateTexts;
  recovery: RecoveryTexts;
  customIconsPage: CustomIconsPageTexts;
  icons: IconNumbers;
  tryIt: TryItNumbers;
  planFile: PlanFileTexts;
}

export interface PictureSize {
  width: number;
  height: number;
}

export interface SheetKey {
  icon: number;
  outputs: string;
}

export interface SheetPage {
  pageKey: string;
  keys: SheetKey[];
}

export interface SheetCell {
  text: string;
  greyed: boolean;
}

export interface SheetWiring {
  caption: string;
  columns: string[];
  rows: string[][];
  feedsStart: number;
  moduleBreak: number;
  warnings: string[];
  notes: string[];
}

export interface SheetView {
  newName: string;
  heading: string;
  systemLine: string;
  padCaption: string;
  pages: SheetPage[];
  outputsCaption: string;
  columns: string[];
  outputs: number[];
  rows: SheetCell[][];
  moduleBreak: number;
  footnote: string;
  wiring: SheetWiring;
  customIconCount: number;
}

export interface CompareResult {
  ok: boolean;
  files?: string;
  lines?: string[];
  reason?: string;
}

export interface DecodedRecoveryRecord {
  ok: boolean;
  fileName?: string;
  keptAtMs?: number;
  refusal?: string;
}

export interface UnsavedWorkSteps {
  leaveBehind: boolean;
  clear: boolean;
  keepNow: boolean;
  keepSoon: boolean;
}

export interface SquareStep {
  dx: number;
  dy: number;
}

export interface FramedImages {
  on: boolean;
  off: boolean;
}

export interface OpenedFiles {
  configuration: number;
  plan: number;
  refusal: string;
  refusedName: string;
}

// The editing session as the module exports it.
export interface CoreSession {
  title(): string;
  isModified(): boolean;
  canUndo(): boolean;
  canRedo(): boolean;
  fileName(): string;
  suggestedFileName(): string;
  newDocument(): JsonText<Change>;
  load(bytes: Uint8Array, name: string): JsonText<Outcome>;
  save(): SaveResult;
  markSaved(name: string): JsonText<AnnouncedChange>;
  markDownloaded(name: string): JsonText<AnnouncedChange>;
  fileIsDownload(): boolean;
  restore(bytes: Uint8Array, downloaded: boolean): JsonText<Outcome>;
  undo(): JsonText<AnnouncedChange>;
  redo(): JsonText<AnnouncedChange>;
  toJson(): string;
  selection(): JsonText<Selection>;
  showTab(tab: Tab): JsonText<Change>;
  showModule(module: number): JsonText<Change>;
  turnOutputsModule(): JsonText<Change>;
  selectOutputTile(slot: number): JsonText<Change>;
  showPadPage(page: number): JsonText<Change>;
  nextPadPage(): JsonText<Change>;
  previousPadPage(): JsonText<Change>;
  selectButton(button: number): JsonText<Change>;
  selectCustomIcon(slot: number): JsonText<Change>;
  fewerModules(): JsonText<Change>;
  moreModules(): JsonText<Change>;
  lowerCurrentLimit(): JsonText<Change>;
  raiseCurrentLimit(): JsonText<Change>;
  choosePreset(index: number): JsonText<Change>;
  markModified(): JsonText<Change>;
  chooseOutputEntry(field: string, index: number): JsonText<Change>;
  chooseIcon(icon: number): JsonText<Change>;
  setButtonDrives(output: number, drives: boolean): JsonText<Change>;
  choosePageCount(pages: number): JsonText<Change>;
  addCustomIcon(): JsonText<Outcome>;
  removeCustomIcon(): JsonText<Outcome>;
  unitsPage(): JsonText<UnitsPageState>;
  outputsPage(): JsonText<OutputsPageState>;
  padPage(): JsonText<PadPageState>;
  customIconsPage(): JsonText<CustomIconsPageState>;
  wiringView(): JsonText<WiringViewState>;
  setOutputPlanText(output: number, field: string, typed: string): JsonText<Outcome>;
  setOutputPlanCheck(output: number, field: string, checked: boolean): JsonText<Change>;
  setFeedRunText(feed: number, typed: string): JsonText<Outcome>;
  setFeedEngineSpace(feed: number, engineSpace: boolean): JsonText<Change>;
  chooseWiringEntry(field: string, index: number): JsonText<Outcome>;
  startUnitForLocale(locale: string): void;
  setPicture(rgba: Uint8Array | Uint8ClampedArray, width: number, height: number): boolean;
  clearPicture(): void;
  pressPreview(x: number, y: number): void;
  dragPreview(x: number, y: number): void;
  releasePreview(): void;
  wheelPreview(x: number, y: number, notches: number): void;
  moveSquareBy(dx: number, dy: number): void;
  zoomIn(): void;
  zoomOut(): void;
  pinchStart(): void;
  pinch(startDistance: number, distance: number, middleX: number, middleY: number): void;
  setAutomaticOffImage(automatic: boolean): void;
  setTargetOn(on: boolean): void;
  editorImage(on: boolean): Uint8Array;
  customIconImage(slot: number, on: boolean): Uint8Array | null;
  tryItPage(): JsonText<TryItPageState>;
  tryItPress(key: number): void;
  tryItRelease(key: number): void;
  tryItPageUp(): void;
  tryItPageDown(): void;
  tryItSetIgnition(on: boolean): void;
  tryItSetLoad(output: number, amps: number): void;
  tryItRun(): void;
  tryItPause(): void;
  tryItSetSpeed(speed: number): void;
  tryItReset(): void;
  tryItRunning(): boolean;
  tryItElapse(realMs: number): void;
  tryItRealMsUntilNextChange(): number | null;
  tryItLoadsRecord(): string;
  tryItRestoreLoads(record: string): void;
  // Frees the session's memory in the module.
  delete(): void;
}

export interface CoreSessionClass {
  new (): CoreSession;
  withExtension(name: string): string;
  refusalForSize(size: number): string;
}

// The module.
export interface VnkCore {
  EditingSession: CoreSessionClass;
  editorTexts(): JsonText<EditorTexts>;
  fileErrorMessage(code: number, saving: boolean): string;
  warmUp(step: number): boolean;
  usablePictureSize(width: number, height: number, app1: Uint8Array): PictureSize;
  sheetContent(session: CoreSession): JsonText<SheetView>;
  compareWithFile(session: CoreSession, bytes: Uint8Array, name: string): CompareResult;
  encodeRecoveryRecord(session: CoreSession, nowMs: number): Uint8Array | null;
  decodeRecoveryRecord(bytes: Uint8Array): DecodedRecoveryRecord;
  recoveryQuestion(fileName: string, downloaded: boolean, hour: number, minute: number): string;
  asksBeforeAbandoning(session: CoreSession): boolean;
  unsavedWorkDelayMs(): number;
  unsavedWorkStarted(session: CoreSession): UnsavedWorkSteps;
  unsavedWorkChanged(session: CoreSession, change: Change): UnsavedWorkSteps;
  unsavedWorkKeepsNow(session: CoreSession): boolean;
  tryItLoadsKey(session: CoreSession): string;
  runWithKeptLoads(session: CoreSession, kept: string): void;
  tryItLoadsToKeep(session: CoreSession): string | null;
  gridStep(key: string, at: number, count: number, columns: number, flowing: boolean): number | null;
  cropSquareStep(key: string, shift: boolean): SquareStep | null;
  imagesFramed(automatic: boolean, targetIsOn: boolean): FramedImages;
  openedFiles(names: string, dropped: boolean): OpenedFiles;
  planFileName(configurationName: string): string;
  takePlanFile(session: CoreSession, name: string, bytes: Uint8Array): JsonText<Outcome>;
  planRefusal(session: CoreSession): string;
  planTextToSave(session: CoreSession): string | null;
}

// What the module exports, by name, with the number of parameters each takes (web/tests
// compare them with the module).
export const coreExports = {
  "functions": { "editorTexts": 0, "fileErrorMessage": 2, "warmUp": 1, "usablePictureSize": 3, "sheetContent": 1, "compareWithFile": 3, "encodeRecoveryRecord": 2, "decodeRecoveryRecord": 1, "recoveryQuestion": 4, "asksBeforeAbandoning": 1, "unsavedWorkDelayMs": 0, "unsavedWorkStarted": 1, "unsavedWorkChanged": 2, "unsavedWorkKeepsNow": 1, "tryItLoadsKey": 1, "runWithKeptLoads": 2, "tryItLoadsToKeep": 1, "gridStep": 5, "cropSquareStep": 2, "imagesFramed": 2, "openedFiles": 2, "planFileName": 1, "takePlanFile": 3, "planRefusal": 1, "planTextToSave": 1 },
  "session": { "title": 0, "isModified": 0, "canUndo": 0, "canRedo": 0, "fileName": 0, "suggestedFileName": 0, "newDocument": 0, "load": 2, "save": 0, "markSaved": 1, "markDownloaded": 1, "fileIsDownload": 0, "restore": 2, "undo": 0, "redo": 0, "toJson": 0, "selection": 0, "showTab": 1, "showModule": 1, "turnOutputsModule": 0, "selectOutputTile": 1, "showPadPage": 1, "nextPadPage": 0, "previousPadPage": 0, "selectButton": 1, "selectCustomIcon": 1, "fewerModules": 0, "moreModules": 0, "lowerCurrentLimit": 0, "raiseCurrentLimit": 0, "choosePreset": 1, "markModified": 0, "chooseOutputEntry": 2, "chooseIcon": 1, "setButtonDrives": 2, "choosePageCount": 1, "addCustomIcon": 0, "removeCustomIcon": 0, "unitsPage": 0, "outputsPage": 0, "padPage": 0, "customIconsPage": 0, "wiringView": 0, "setOutputPlanText": 3, "setOutputPlanCheck": 3, "setFeedRunText": 2, "setFeedEngineSpace": 2, "chooseWiringEntry": 2, "startUnitForLocale": 1, "setPicture": 3, "clearPicture": 0, "pressPreview": 2, "dragPreview": 2, "releasePreview": 0, "wheelPreview": 3, "moveSquareBy": 2, "zoomIn": 0, "zoomOut": 0, "pinchStart": 0, "pinch": 4, "setAutomaticOffImage": 1, "setTargetOn": 1, "editorImage": 1, "customIconImage": 2, "tryItPage": 0, "tryItPress": 1, "tryItRelease": 1, "tryItPageUp": 0, "tryItPageDown": 0, "tryItSetIgnition": 1, "tryItSetLoad": 2, "tryItRun": 0, "tryItPause": 0, "tryItSetSpeed": 1, "tryItReset": 0, "tryItRunning": 0, "tryItElapse": 1, "tryItRealMsUntilNextChange": 0, "tryItLoadsRecord": 0, "tryItRestoreLoads": 1 },
  "sessionClass": { "withExtension": 1, "refusalForSize": 1 }
} as const;
