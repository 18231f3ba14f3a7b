// The document the page edits: a thin wrapper of the core's editing session. Each call goes to the
// session, and the change it returns is announced to the pages, which then draw the session's
// page states. The undo history, the saved point, the selection and the title are the session's;
// only the browser's handle to the open file is kept here, and "Try it"'s loads are handed to the
// browser's storage under the name and at the times the core says.
import {
  fromJson,
  type AnnouncedChange,
  type Change,
  type CoreSession,
  type CoreSessionClass,
  type CustomIconsPageState,
  type JsonText,
  type Outcome,
  type OutputsPageState,
  type PadPageState,
  type SaveResult,
  type Selection,
  type Tab,
  type TryItPageState,
  type UnitsPageState,
  type VnkCore,
} from './core-boundary';
import { keepLoads, runWithKeptLoads } from './try-it-loads';

// A wiring plan file given with the configuration's.
export interface PlanFile {
  name: string;
  bytes: Uint8Array;
  handle?: FileSystemFileHandle;
}

export interface DocumentEvents {
  // detail: what the call changed
  changed: CustomEvent<Change>;
  // The icon editor's square or images moved; nothing of the document changed.
  iconeditorchanged: Event;
  // "Try it" moved on: a key, the ignition, a load, the clock; nothing of the document changed.
  tryitchanged: Event;
}

export class ConfigurationDocument extends EventTarget {
  readonly #session: CoreSession;
  readonly #sessionClass: CoreSessionClass;
  readonly #core: VnkCore;
  #fileHandle: FileSystemFileHandle | undefined;
  // Where the file's wiring plan can be written again without asking.
  #planHandle: FileSystemFileHandle | undefined;
  // The session's values, read once per change.
  #selection: Selection | undefined;
  #unitsPage: UnitsPageState | undefined;
  #outputsPage: OutputsPageState | undefined;
  #padPage: PadPageState | undefined;
  #customIconsPage: CustomIconsPageState | undefined;
  #tryItPage: TryItPageState | undefined;

  constructor(core: VnkCore) {
    super();
    this.#core = core;
    this.#sessionClass = core.EditingSession;
    this.#session = new this.#sessionClass();
  }

  // For what reads the whole configuration: the sheet and Compare.
  get session(): CoreSession {
    return this.#session;
  }

  get title(): string {
    return this.#session.title();
  }

  get isModified(): boolean {
    return this.#session.isModified();
  }

  // Whether New, LOAD, a dropped file, a reload or leaving must first ask about unsaved changes.
  get asksBeforeAbandoning(): boolean {
    return this.#core.asksBeforeAbandoning(this.#session);
  }

  get canUndo(): boolean {
    return this.#session.canUndo();
  }

  get canRedo(): boolean {
    return this.#session.canRedo();
  }

  // The file last loaded or saved, by name; '' for a new document.
  get fileName(): string {
    return this.#session.fileName();
  }

  // Whether the file is only a download's name: the browser may have renamed it or not kept it.
  get fileIsDownload(): boolean {
    return this.#session.fileIsDownload();
  }

  // Where the file can be written again without asking, when the browser gave a handle.
  get fileHandle(): FileSystemFileHandle | undefined {
    return this.#fileHandle;
  }

  get planHandle(): FileSystemFileHandle | undefined {
    return this.#planHandle;
  }

  // Why the plan given with the file was not read, or ''.
  get planRefusal(): string {
    return this.#core.planRefusal(this.#session);
  }

  // The wiring plan file's text a save writes beside the configuration, or null when it writes
  // none.
  planTextToSave(): string | null {
    return this.#core.planTextToSave(this.#session);
  }

  // "boat.wiring.json" for "boat.vnk".
  planFileName(configurationName: string): string {
    return this.#core.planFileName(configurationName);
  }

  get suggestedFileName(): string {
    return this.#session.suggestedFileName();
  }

  // The name a typed one becomes.
  withExtension(name: string): string {
    return this.#sessionClass.withExtension(name);
  }

  // Why a file of `size` bytes is refused before it is read, or ''.
  refusalForSize(size: number): string {
    return this.#sessionClass.refusalForSize(size);
  }

  get selection(): Selection {
    return (this.#selection ??= fromJson(this.#session.selection()));
  }

  get unitsPage(): UnitsPageState {
    return (this.#unitsPage ??= fromJson(this.#session.unitsPage()));
  }

  get outputsPage(): OutputsPageState {
    return (this.#outputsPage ??= fromJson(this.#session.outputsPage()));
  }

  get padPage(): PadPageState {
    return (this.#padPage ??= fromJson(this.#session.padPage()));
  }

  get customIconsPage(): CustomIconsPageState {
    return (this.#customIconsPage ??= fromJson(this.#session.customIconsPage()));
  }

  // Read again after every change of the document or of "Try it": it follows the edits.
  get tryItPage(): TryItPageState {
    return (this.#tryItPage ??= fromJson(this.#session.tryItPage()));
  }

  // The document commands. A new or loaded configuration runs in "Try it" with the loads kept
  // for its file, or the start's.

  newDocument(): Change {
    this.#fileHandle = undefined;
    this.#planHandle = undefined;
    const change = fromJson(this.#session.newDocument());
    runWithKeptLoads(this.#core, this.#session);
    this.#announce(change);
    return change;
  }

  // Replaces the configuration with the file's; on refusal nothing changes and the outcome says
  // why. A wiring plan given with it is read too: one refused leaves the configuration open,
  // and planRefusal says why.
  load(bytes: Uint8Array, name: string, handle?: FileSystemFileHandle, plan?: PlanFile): Outcome {
    const outcome = fromJson(this.#session.load(bytes, name));
    if (outcome.refusal) return outcome;
    this.#fileHandle = handle;
    this.#planHandle = undefined;
    if (plan) {
      const taken = fromJson(this.#core.takePlanFile(this.#session, plan.name, plan.bytes));
      // A plan file refused is never written over.
      if (!taken.refusal) this.#planHandle = plan.handle;
    }
    runWithKeptLoads(this.#core, this.#session);
    this.#announce(outcome.change);
    return outcome;
  }

  // The file's bytes, or why they could not be made. The document counts as saved only once
  // the caller has written them and calls markSaved.
  save(): SaveResult {
    return this.#session.save();
  }

  // The loads tried go with the file under its new name; `planHandle`: where its plan was
  // written, when the browser gave a handle.
  markSaved(
    name: string,
    handle?: FileSystemFileHandle,
    planHandle?: FileSystemFileHandle,
  ): AnnouncedChange {
    this.#fileHandle = handle;
    this.#planHandle = planHandle;
    const change = this.#apply(this.#session.markSaved(name));
    this.#storeLoads();
    return change;
  }

  // Saved as a download: counts as saved, but no file is named, as the browser may rename it.
  markDownloaded(name: string): AnnouncedChange {
    this.#fileHandle = undefined;
    this.#planHandle = undefined;
    const change = this.#apply(this.#session.markDownloaded(name));
    this.#storeLoads();
    return change;
  }

  // Unsaved changes kept from an earlier visit, back as an unsaved document of their file; on
  // refusal nothing changes and the outcome says why.
  restore(bytes: Uint8Array, downloaded: boolean): Outcome {
    const outcome = fromJson(this.#session.restore(bytes, downloaded));
    if (outcome.refusal) return outcome;
    this.#fileHandle = undefined;
    this.#planHandle = undefined;
    runWithKeptLoads(this.#core, this.#session);
    this.#announce(outcome.change);
    return outcome;
  }

  undo(): AnnouncedChange {
    return this.#apply(this.#session.undo());
  }

  redo(): AnnouncedChange {
    return this.#apply(this.#session.redo());
  }

  // The selection.

  showTab(tab: Tab): Change {
    return this.#apply(this.#session.showTab(tab));
  }

  showModule(module: number): Change {
    return this.#apply(this.#session.showModule(module));
  }

  turnOutputsModule(): Change {
    return this.#apply(this.#session.turnOutputsModule());
  }

  selectOutputTile(slot: number): Change {
    return this.#apply(this.#session.selectOutputTile(slot));
  }

  nextPadPage(): Change {
    return this.#apply(this.#session.nextPadPage());
  }

  previousPadPage(): Change {
    return this.#apply(this.#session.previousPadPage());
  }

  selectButton(button: number): Change {
    return this.#apply(this.#session.selectButton(button));
  }

  selectCustomIcon(slot: number): Change {
    return this.#apply(this.#session.selectCustomIcon(slot));
  }

  // The edits.

  fewerModules(): Change {
    return this.#apply(this.#session.fewerModules());
  }

  moreModules(): Change {
    return this.#apply(this.#session.moreModules());
  }

  lowerCurrentLimit(): Change {
    return this.#apply(this.#session.lowerCurrentLimit());
  }

  raiseCurrentLimit(): Change {
    return this.#apply(this.#session.raiseCurrentLimit());
  }

  choosePreset(index: number): Change {
    return this.#apply(this.#session.choosePreset(index));
  }

  // The selected output's list `field` set to entry `index`.
  chooseOutputEntry(field: string, index: number): Change {
    return this.#apply(this.#session.chooseOutputEntry(field, index));
  }

  chooseIcon(icon: number): Change {
    return this.#apply(this.#session.chooseIcon(icon));
  }

  setButtonDrives(output: number, drives: boolean): Change {
    return this.#apply(this.#session.setButtonDrives(output, drives));
  }

  choosePageCount(pages: number): Change {
    return this.#apply(this.#session.choosePageCount(pages));
  }

  // The editor's images as a new custom icon; the refusal, or ''.
  addCustomIcon(): string {
    return this.#applyOutcome(this.#session.addCustomIcon());
  }

  // The selected custom icon removed; the refusal (a button shows it), or ''.
  removeCustomIcon(): string {
    return this.#applyOutcome(this.#session.removeCustomIcon());
  }

  // The custom icon editor, in the preview's units.

  setPicture(rgba: Uint8Array | Uint8ClampedArray, width: number, height: number): boolean {
    return this.#editorMoved(this.#session.setPicture(rgba, width, height));
  }

  // Forgets the picture; the images made from it stay.
  clearPicture(): void {
    this.#editorMoved(this.#session.clearPicture());
  }

  pressPreview(x: number, y: number): void {
    this.#editorMoved(this.#session.pressPreview(x, y));
  }

  dragPreview(x: number, y: number): void {
    this.#editorMoved(this.#session.dragPreview(x, y));
  }

  releasePreview(): void {
    this.#session.releasePreview();
  }

  wheelPreview(x: number, y: number, notches: number): void {
    this.#editorMoved(this.#session.wheelPreview(x, y, notches));
  }

  // By the step the core gives the key (cropSquareStep).
  moveSquareBy(dx: number, dy: number): void {
    this.#editorMoved(this.#session.moveSquareBy(dx, dy));
  }

  zoomIn(): void {
    this.#editorMoved(this.#session.zoomIn());
  }

  zoomOut(): void {
    this.#editorMoved(this.#session.zoomOut());
  }

  pinchStart(): void {
    this.#session.pinchStart();
  }

  pinch(startDistance: number, distance: number, middleX: number, middleY: number): void {
    this.#editorMoved(this.#session.pinch(startDistance, distance, middleX, middleY));
  }

  setAutomaticOffImage(automatic: boolean): void {
    this.#editorMoved(this.#session.setAutomaticOffImage(automatic));
  }

  setTargetOn(on: boolean): void {
    this.#editorMoved(this.#session.setTargetOn(on));
  }

  editorImage(on: boolean): Uint8Array {
    return this.#session.editorImage(on);
  }

  customIconImage(slot: number, on: boolean): Uint8Array | null {
    return this.#session.customIconImage(slot, on);
  }

  // "Try it": input and real time go to the session, and the page draws its state again.

  tryItPress(key: number): void {
    this.#session.tryItPress(key);
    this.#tryItMoved();
  }

  tryItRelease(key: number): void {
    this.#session.tryItRelease(key);
    this.#tryItMoved();
  }

  tryItPageUp(): void {
    this.#session.tryItPageUp();
    this.#tryItMoved();
  }

  tryItPageDown(): void {
    this.#session.tryItPageDown();
    this.#tryItMoved();
  }

  tryItSetIgnition(on: boolean): void {
    this.#session.tryItSetIgnition(on);
    this.#tryItMoved();
  }

  // Kept for the open file at once, so that a load of it later runs with these loads.
  tryItSetLoad(output: number, amps: number): void {
    this.#session.tryItSetLoad(output, amps);
    this.#storeLoads();
    this.#tryItMoved();
  }

  tryItRun(): void {
    this.#session.tryItRun();
    this.#tryItMoved();
  }

  tryItPause(): void {
    this.#session.tryItPause();
    this.#tryItMoved();
  }

  tryItSetSpeed(speed: number): void {
    this.#session.tryItSetSpeed(speed);
    this.#tryItMoved();
  }

  tryItReset(): void {
    this.#session.tryItReset();
    this.#tryItMoved();
  }

  get tryItRunning(): boolean {
    return this.#session.tryItRunning();
  }

  tryItElapse(realMs: number): void {
    this.#session.tryItElapse(realMs);
    this.#tryItMoved();
  }

  // Real milliseconds until the next change while running, or null.
  get tryItRealMsUntilNextChange(): number | null {
    return this.#session.tryItRealMsUntilNextChange();
  }

  override addEventListener<K extends keyof DocumentEvents>(
    type: K,
    listener: (event: DocumentEvents[K]) => void,
    options?: boolean | AddEventListenerOptions,
  ): void;
  override addEventListener(
    type: string,
    listener: EventListenerOrEventListenerObject | null,
    options?: boolean | AddEventListenerOptions,
  ): void;
  override addEventListener(
    type: string,
    listener: EventListenerOrEventListenerObject | null,
    options?: boolean | AddEventListenerOptions,
  ): void {
    super.addEventListener(type, listener, options);
  }

  override removeEventListener<K extends keyof DocumentEvents>(
    type: K,
    listener: (event: DocumentEvents[K]) => void,
    options?: boolean | EventListenerOptions,
  ): void;
  override removeEventListener(
    type: string,
    listener: EventListenerOrEventListenerObject | null,
    options?: boolean | EventListenerOptions,
  ): void;
  override removeEventListener(
    type: string,
    listener: EventListenerOrEventListenerObject | null,
    options?: boolean | EventListenerOptions,
  ): void {
    super.removeEventListener(type, listener, options);
  }

  #apply<T extends Change>(text: JsonText<T>): T {
    const change = fromJson(text);
    this.#announce(change);
    return change;
  }

  #applyOutcome(text: JsonText<Outcome>): string {
    const outcome = fromJson(text);
    this.#announce(outcome.change);
    return outcome.refusal;
  }

  // The core says whether the call changed anything the pages draw.
  #announce(change: Change): void {
    if (!change.any) return;
    this.#forget();
    this.dispatchEvent(new CustomEvent<Change>('changed', { detail: change }));
  }

  #forget(): void {
    this.#selection = undefined;
    this.#unitsPage = undefined;
    this.#outputsPage = undefined;
    this.#padPage = undefined;
    this.#customIconsPage = undefined;
    this.#tryItPage = undefined;
  }

  #storeLoads(): void {
    keepLoads(this.#core, this.#session);
  }

  #tryItMoved(): void {
    this.#tryItPage = undefined;
    this.dispatchEvent(new Event('tryitchanged'));
  }

  // Passes `result` on once the pages have been told to draw the editor again.
  #editorMoved<T>(result: T): T {
    this.#customIconsPage = undefined;
    this.dispatchEvent(new Event('iconeditorchanged'));
    return result;
  }
}
