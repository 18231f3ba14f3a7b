// The document the page edits: one configuration held by the core, its file, the undo history,
// whether it has unsaved changes and which switch module the pages show. Every change goes
// through here as one undoable step and is announced; the pages only read.
import type { CoreConfiguration, OutputField, Settings, VnkCore, WriteResult } from './core';

// The parts of a configuration an edit can change; pages redraw only the parts they show.
export type ConfigurationPart =
  | 'modules'
  | 'currentLimit'
  | 'outputs'
  | 'buttons'
  | 'pageCount'
  | 'customIcons';

export interface DocumentEvents {
  // detail: the parts that changed
  changed: CustomEvent<readonly ConfigurationPart[]>;
  // New or load: a different configuration; pages start their selections afresh.
  replaced: Event;
  // detail: whether the document now has unsaved changes
  modifiedchanged: CustomEvent<boolean>;
  filechanged: Event;
  // detail: the module now shown, 0 or 1
  modulechanged: CustomEvent<number>;
}

// What the document needs of the core to add and remove custom icons and take that back.
export type CustomIconCore = Pick<
  VnkCore,
  'customIconBytes' | 'insertCustomIcon' | 'eraseCustomIcon' | 'removeCustomIcon'
>;

// A custom icon added or removed: its pictures as the file holds them, and its slot.
interface IconChange {
  core: CustomIconCore;
  added: boolean;
  slot: number;
  on: Uint8Array;
  off: Uint8Array;
}

interface Step {
  label: string;
  parts: readonly ConfigurationPart[];
  // settings() before and after: a few kilobytes, so undo restores exactly, priority moves
  // included.
  before: string;
  after: string;
  // The pictures go back in before the settings that may name them.
  icon?: IconChange;
}

const ALL_PARTS: readonly ConfigurationPart[] = [
  'modules',
  'currentLimit',
  'outputs',
  'buttons',
  'pageCount',
  'customIcons',
];

export class ConfigurationDocument extends EventTarget {
  readonly #configuration: CoreConfiguration;
  #steps: Step[] = [];
  // Steps below this index are done; those from it on can be redone.
  #index = 0;
  // The index at the last save, New or load; null once that state can no longer be reached.
  #savedIndex: number | null = 0;
  // The index a save in progress will record once its file is written.
  #savingIndex: number | null = null;
  #marked = false;
  #lastModified = false;
  #fileName = '';
  #fileHandle: FileSystemFileHandle | undefined;
  #selectedModule = 0;
  #settings: Settings | undefined;

  constructor(configuration: CoreConfiguration) {
    super();
    this.#configuration = configuration;
  }

  // Read-only use: the greying rules and the current-limit bound.
  get configuration(): CoreConfiguration {
    return this.#configuration;
  }

  // The settings as they are now, parsed once per change.
  get settings(): Settings {
    this.#settings ??= JSON.parse(this.#configuration.settings()) as Settings;
    return this.#settings;
  }

  get twoModules(): boolean {
    return this.settings.systemSettings.twoModules === 1;
  }

  // The file last loaded or saved, by name; '' for a new document.
  get fileName(): string {
    return this.#fileName;
  }

  // Where the file can be written again without asking, when the browser gave a handle.
  get fileHandle(): FileSystemFileHandle | undefined {
    return this.#fileHandle;
  }

  get isModified(): boolean {
    return this.#marked || this.#index !== this.#savedIndex;
  }

  get canUndo(): boolean {
    return this.#index > 0;
  }

  get canRedo(): boolean {
    return this.#index < this.#steps.length;
  }

  // The switch module the pages show, 0 or 1; always 0 with one module.
  get selectedModule(): number {
    return this.#selectedModule;
  }

  // Not an edit: which module is shown is no part of the file.
  setSelectedModule(module: number): void {
    if (module !== 0 && module !== 1) return;
    if (module === 1 && !this.twoModules) return;
    if (module === this.#selectedModule) return;
    this.#selectedModule = module;
    this.#emit('modulechanged', module);
  }

  // Edits. Each is one step and returns whether it changed anything; one that changes nothing
  // pushes nothing.

  setTwoModules(two: boolean): boolean {
    // The core lowers a current limit one module cannot carry.
    return this.edit(two ? 'Two Modules' : 'One Module', ['modules', 'currentLimit'], (c) =>
      c.setTwoModules(two),
    );
  }

  setCurrentLimitStep(step: number): boolean {
    return this.edit('Current Limit', ['currentLimit'], (c) => c.setCurrentLimitStep(step));
  }

  // Priority moves the ranks between the old and the new one; a momentary function clears the
  // timeout and memorised state. The core applies both.
  setOutputSetting(output: number, field: OutputField, value: number): boolean {
    return this.edit(field === 'priority' ? 'Priority' : 'Output Setting', ['outputs'], (c) =>
      c.setOutputSetting(output, field, value),
    );
  }

  // The button pad (page and button from 0).
  setButtonIcon(page: number, button: number, icon: number): boolean {
    return this.edit('Button Icon', ['buttons'], (c) => c.setButtonIcon(page, button, icon));
  }

  setButtonDrives(page: number, button: number, output: number, drives: boolean): boolean {
    return this.edit('Button Outputs', ['buttons'], (c) =>
      c.setButtonDrives(page, button, output, drives),
    );
  }

  setPageCount(pages: number): boolean {
    return this.edit('Page Count', ['pageCount'], (c) => c.setPageCount(pages));
  }

  // Applies `change` through the core and records the difference as one step.
  edit(
    label: string,
    parts: readonly ConfigurationPart[],
    change: (configuration: CoreConfiguration) => void,
  ): boolean {
    const before = this.#configuration.settings();
    change(this.#configuration);
    const after = this.#configuration.settings();
    if (after === before) return false;
    this.#push({ label, parts, before, after });
    return true;
  }

  // Appends the custom icon that `add` puts into the configuration (false when the collection is
  // full, and then nothing is recorded).
  addCustomIcon(core: CustomIconCore, add: (configuration: CoreConfiguration) => boolean): boolean {
    const configuration = this.#configuration;
    const settings = configuration.settings();
    if (!add(configuration)) return false;
    const slot = configuration.customIconCount() - 1;
    const on = core.customIconBytes(configuration, slot, true)!;
    const off = core.customIconBytes(configuration, slot, false)!;
    this.#push({
      label: 'Add Custom Icon',
      parts: ['customIcons'],
      before: settings,
      after: settings,
      icon: { core, added: true, slot, on, off },
    });
    return true;
  }

  // Removes the custom icon at `slot`; the buttons showing later icons follow them down a number.
  // The caller makes sure no button shows the removed icon.
  removeCustomIcon(core: CustomIconCore, slot: number): boolean {
    const configuration = this.#configuration;
    const on = core.customIconBytes(configuration, slot, true);
    const off = core.customIconBytes(configuration, slot, false);
    if (!on || !off) return false;
    const before = configuration.settings();
    core.removeCustomIcon(configuration, slot);
    const after = configuration.settings();
    this.#push({
      label: 'Remove Custom Icon',
      parts: after === before ? ['customIcons'] : ['customIcons', 'buttons'],
      before,
      after,
      icon: { core, added: false, slot, on, off },
    });
    return true;
  }

  // Records a step already applied.
  #push(step: Step): void {
    // A new step ends the steps that could have been redone; a save among them is unreachable.
    this.#steps.length = this.#index;
    if (this.#savedIndex !== null && this.#savedIndex > this.#index) this.#savedIndex = null;
    this.#steps.push(step);
    this.#index = this.#steps.length;
    this.#settingsChanged(step.parts);
  }

  // Puts the step's custom icon in (`present`) or takes it out.
  #applyIcon(icon: IconChange, present: boolean): void {
    const done = present
      ? icon.core.insertCustomIcon(this.#configuration, icon.slot, icon.on, icon.off)
      : icon.core.eraseCustomIcon(this.#configuration, icon.slot);
    // The step was recorded from this configuration; a refusal means the two disagree.
    if (!done) throw new Error(`Cannot ${present ? 'restore' : 'remove'} custom icon ${icon.slot + 1}`);
  }

  undo(): boolean {
    if (!this.canUndo) return false;
    const step = this.#steps[--this.#index];
    if (step.icon) this.#applyIcon(step.icon, !step.icon.added);
    this.#restore(step.before, step.parts);
    return true;
  }

  redo(): boolean {
    if (!this.canRedo) return false;
    const step = this.#steps[this.#index++];
    if (step.icon) this.#applyIcon(step.icon, step.icon.added);
    this.#restore(step.after, step.parts);
    return true;
  }

  // Some choices count as a change without changing anything (a preset already chosen, a module
  // button at its bound); the mark stays until the next save, New or load.
  markModified(): void {
    this.#marked = true;
    this.#announceModified();
  }

  // New: the defaults, no file, nothing to undo.
  reset(): void {
    this.#configuration.reset();
    this.#setFile('', undefined);
    this.#startAfresh();
  }

  // Replaces the configuration with the file's; returns why the file was refused, or ''. On
  // failure nothing changes.
  load(bytes: Uint8Array, name: string, handle?: FileSystemFileHandle): string {
    const reason = this.#configuration.read(bytes);
    if (reason !== '') return reason;
    this.#setFile(name, handle);
    this.#startAfresh();
    return '';
  }

  // The file's bytes, or why they could not be made. The document counts as saved only once
  // the caller has written them and calls markSaved.
  save(): WriteResult {
    const result = this.#configuration.write();
    this.#savingIndex = result.ok ? this.#index : null;
    return result;
  }

  // The bytes from the last save() are in the file `name`.
  markSaved(name: string, handle?: FileSystemFileHandle): void {
    // Edits made while the file was being written are still unsaved.
    this.#savedIndex = this.#savingIndex ?? this.#index;
    this.#savingIndex = null;
    this.#marked = false;
    this.#setFile(name, handle);
    this.#announceModified();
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

  #restore(settings: string, parts: readonly ConfigurationPart[]): void {
    const problem = this.#configuration.restore(settings);
    // The text came from the core a moment ago; a refusal means the core and the page disagree.
    if (problem !== '') throw new Error(`Cannot restore the settings: ${problem}`);
    this.#settingsChanged(parts);
  }

  #settingsChanged(parts: readonly ConfigurationPart[]): void {
    this.#settings = undefined;
    this.#showModuleOneWhenAlone();
    this.#emit('changed', parts);
    this.#announceModified();
  }

  #startAfresh(): void {
    this.#settings = undefined;
    this.#steps = [];
    this.#index = 0;
    this.#savedIndex = 0;
    this.#savingIndex = null;
    this.#marked = false;
    this.#showModuleOneWhenAlone();
    this.dispatchEvent(new Event('replaced'));
    this.#emit('changed', ALL_PARTS);
    this.#announceModified();
  }

  // With one module only module 1 can be shown.
  #showModuleOneWhenAlone(): void {
    if (this.twoModules || this.#selectedModule === 0) return;
    this.#selectedModule = 0;
    this.#emit('modulechanged', 0);
  }

  #setFile(name: string, handle: FileSystemFileHandle | undefined): void {
    if (name === this.#fileName && handle === this.#fileHandle) return;
    this.#fileName = name;
    this.#fileHandle = handle;
    this.dispatchEvent(new Event('filechanged'));
  }

  #announceModified(): void {
    const modified = this.isModified;
    if (modified === this.#lastModified) return;
    this.#lastModified = modified;
    this.#emit('modifiedchanged', modified);
  }

  #emit<T>(type: string, detail: T): void {
    this.dispatchEvent(new CustomEvent<T>(type, { detail }));
  }
}
