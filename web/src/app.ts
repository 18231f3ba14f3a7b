// <corvane-app>: the editor's window in the page. The tabs with their pages, the document commands
// (NEW, LOAD, SAVE AS and their keys), the title naming the open file, files dropped on the page,
// the question before unsaved changes are lost, unsaved changes kept against a crash, and the
// notice of a new version of the site.
import { html, LitElement, nothing } from 'lit';

import './announcer';
import { artwork } from './artwork';
import { compareWithChosenFile } from './compare';
import { loadCore, type Core } from './core';
import { openedFile, PageDialogs, type Dialogs, type OpenedFile, type SaveTarget } from './dialogs';
import { ConfigurationDocument, type PlanFile } from './document';
import './pages/custom-icons-page';
import './pages/outputs-page';
import './pages/pad-page';
import './pages/try-it-page';
import './pages/units-page';
import type { DocumentCommandEvent } from './pages/units-page';
import { Tab, type Change } from './core-boundary';
import { showSheet } from './sheet';
import { UnsavedWorkKeeper } from './unsaved-work-keeper';
import { offerUnsavedWork } from './unsaved-work-offer';
import { UnsavedWorkSlot } from './unsaved-work-slot';
import { siteUpdates } from './updates';

// Chromium hands a dropped file over as a handle too, so that Ctrl+S can write it back.
interface HandleItem {
  getAsFileSystemHandle?(): Promise<FileSystemHandle | null>;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export class CorvaneApp extends LitElement {
  static override properties = {
    core: { state: true },
    failure: { state: true },
  };

  declare core: Core | undefined;
  // Why the core could not start, if it could not.
  declare failure: string;
  #doc: ConfigurationDocument | undefined;
  #dialogs: Dialogs | undefined;
  // A command is waiting for an answer or a file; another must not start meanwhile.
  #running = false;
  // The tabs whose pages have been made; the others are made when first shown.
  readonly #pagesMade = new Set<number>();

  constructor() {
    super();
    this.failure = '';
  }

  override createRenderRoot(): HTMLElement {
    return this;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    window.addEventListener('keydown', this.#onKeyDown);
    window.addEventListener('beforeunload', this.#onBeforeUnload);
    window.addEventListener('dragover', this.#onDragOver);
    window.addEventListener('drop', this.#onDrop);
    siteUpdates.addEventListener('change', this.#onUpdate);
    if (!this.core && !this.failure) this.#start();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    window.removeEventListener('keydown', this.#onKeyDown);
    window.removeEventListener('beforeunload', this.#onBeforeUnload);
    window.removeEventListener('dragover', this.#onDragOver);
    window.removeEventListener('drop', this.#onDrop);
    siteUpdates.removeEventListener('change', this.#onUpdate);
  }

  async #start(): Promise<void> {
    let core: Core;
    try {
      core = await loadCore();
    } catch (error) {
      this.failure = errorText(error);
      return;
    }
    const doc = new ConfigurationDocument(core.module);
    doc.addEventListener('changed', this.#onChanged);
    this.#doc = doc;
    this.#dialogs = new PageDialogs({
      fileTypeName: core.texts.fileTypeName,
      fileExtension: core.texts.fileExtension,
      planFileTypeName: core.texts.planFile.typeName,
      ok: core.texts.controls.ok,
      cancel: core.texts.controls.cancel,
    });
    this.core = core;
    this.#showTitle();
    // The page can be used once this first full render is on screen; the benchmark measures
    // navigation to this mark.
    await this.updateComplete;
    performance.mark('editor-usable');
    this.#warmUp(core.module, 0);
    await this.#keepUnsavedWork(core, doc);
  }

  // What tabs no longer running left is offered first, as a command (nothing else starts while
  // it is asked); then this tab keeps its own changes. A browser that keeps nothing (storage
  // switched off) works as before.
  async #keepUnsavedWork(core: Core, doc: ConfigurationDocument): Promise<void> {
    let slot = null as UnsavedWorkSlot | null;
    await this.#run(async () => {
      slot = await offerUnsavedWork(core, doc, this.#dialogs!);
    });
    slot ??= await UnsavedWorkSlot.create();
    if (!slot) return;
    new UnsavedWorkKeeper(doc, slot, core.module, (nowMs) =>
      core.module.encodeRecoveryRecord(doc.session, nowMs),
    );
  }

  // The core's decoder runs once at idle, a step at a time, so that the first file opened meets
  // optimised code and memory already in use (the first open took three times the third).
  #warmUp(module: Core['module'], step: number): void {
    const next = () => {
      if (module.warmUp(step)) this.#warmUp(module, step + 1);
    };
    if ('requestIdleCallback' in window) requestIdleCallback(next, { timeout: 2000 });
    else setTimeout(next, 200);
  }

  // Whether undo and redo would do something; the page has no buttons for them, but its tests
  // and assistive scripts may ask.
  get canUndo(): boolean | undefined {
    return this.#doc?.canUndo;
  }

  get canRedo(): boolean | undefined {
    return this.#doc?.canRedo;
  }

  #showTitle(): void {
    if (this.#doc) document.title = this.#doc.title;
  }

  // The tab shown is the session's: undo and redo bring back the tab of their change.
  readonly #onChanged = (event: CustomEvent<Change>) => {
    const change = event.detail;
    if (change.modified || change.file || change.replaced) this.#showTitle();
    if (change.selection || change.replaced) this.requestUpdate();
  };

  get #tab(): Tab {
    return this.#doc!.selection.tab;
  }

  // Document commands.

  // Runs one command at a time; shortcuts and clicks meanwhile are dropped.
  async #run(command: () => Promise<void>): Promise<void> {
    if (this.#running || !this.#doc || this.#dialogs?.busy) return;
    this.#running = true;
    try {
      await command();
    } catch (error) {
      await this.#dialogs?.inform(this.core!.texts.messages.otherFailure, errorText(error));
    } finally {
      this.#running = false;
    }
  }

  async #mayAbandonChanges(): Promise<boolean> {
    const { messages } = this.core!.texts;
    return (
      !this.#doc!.asksBeforeAbandoning ||
      (await this.#dialogs!.confirm(messages.questionTitle, messages.abandonChanges))
    );
  }

  #newDocument(): Promise<void> {
    return this.#run(async () => {
      if (!(await this.#mayAbandonChanges())) return;
      this.#doc!.newDocument();
    });
  }

  #load(): Promise<void> {
    return this.#run(async () => {
      if (!(await this.#mayAbandonChanges())) return;
      // The document stays as it is until a load succeeds: a cancelled or failed load keeps the
      // changes, and they are still asked about.
      let files: OpenedFile[] | null;
      try {
        files = await this.#dialogs!.openFiles();
      } catch (error) {
        await this.#dialogs!.inform(this.core!.texts.messages.loadFailed, errorText(error));
        return;
      }
      const chosen = files && (await this.#choose(files, false));
      if (chosen) await this.#loadFile(...chosen);
    });
  }

  // What was dropped is refused, if it is, before anything is asked.
  #loadDropped(files: OpenedFile[]): Promise<void> {
    return this.#run(async () => {
      const chosen = await this.#choose(files, true);
      if (!chosen || !(await this.#mayAbandonChanges())) return;
      await this.#loadFile(...chosen);
    });
  }

  // The core says which of the files given together are opened: a configuration, and its
  // wiring plan when that came with it. Null when they are refused (and the user told) or none.
  async #choose(
    files: OpenedFile[],
    dropped: boolean,
  ): Promise<[OpenedFile, OpenedFile | undefined] | null> {
    const chosen = this.core!.module.openedFiles(
      JSON.stringify(files.map((file) => file.name)),
      dropped,
    );
    if (chosen.refusal) {
      await this.#dialogs!.inform(chosen.refusal, chosen.refusedName || undefined);
      return null;
    }
    if (chosen.configuration < 0) return null;
    return [files[chosen.configuration], files[chosen.plan]];
  }

  // A file too large is refused from its size, before it is read; a plan file is read no
  // further than the core reads one.
  async #loadFile(file: OpenedFile, planFile?: OpenedFile): Promise<void> {
    const doc = this.#doc!;
    const { module, texts } = this.core!;
    const tooLarge = doc.refusalForSize(file.size);
    if (tooLarge) {
      await this.#dialogs!.inform(texts.messages.loadFailed, tooLarge);
      return;
    }
    let bytes: Uint8Array;
    let plan: PlanFile | undefined;
    try {
      bytes = await file.bytes();
      if (planFile) {
        const planBytes = await planFile.bytes(texts.planFile.maxBytes + 1);
        plan = { name: planFile.name, bytes: planBytes, handle: planFile.handle };
      }
    } catch (error) {
      await this.#dialogs!.inform(texts.messages.loadFailed, errorText(error));
      return;
    }
    const outcome = doc.load(bytes, file.name, file.handle, plan);
    if (outcome.refusal) {
      await this.#dialogs!.inform(module.fileErrorMessage(outcome.code, false), outcome.refusal);
      return;
    }
    // The configuration is open either way; the plan that was not read is named.
    const planRefusal = doc.planRefusal;
    if (planRefusal) await this.#dialogs!.inform(texts.planFile.refused, planRefusal);
  }

  #saveAs(): Promise<void> {
    return this.#run(async () => {
      let target: SaveTarget | null;
      try {
        const doc = this.#doc!;
        target = await this.#dialogs!.saveFile(doc.suggestedFileName, (typed) =>
          doc.withExtension(typed),
        );
      } catch (error) {
        await this.#dialogs!.inform(this.core!.texts.messages.writeFailed, errorText(error));
        return;
      }
      if (target) await this.#write(target, false);
    });
  }

  // Ctrl+S: back into the open file when the browser let it be kept, otherwise as SAVE AS.
  #save(): Promise<void> {
    const doc = this.#doc;
    if (!doc?.fileHandle) return this.#saveAs();
    const handle = doc.fileHandle;
    return this.#run(() => this.#write(this.#dialogs!.reopen(doc.fileName, handle), true));
  }

  // The wiring plan first, then the configuration, as the desktop renames them: a plan that
  // cannot be written leaves both as they were. Either failure is said, and the document stays
  // unsaved, its plan kept with its unsaved changes. `again`: back into the open file, whose
  // plan goes where it went before; otherwise the first save of a plan asks where to put it.
  async #write(target: SaveTarget, again: boolean): Promise<void> {
    const doc = this.#doc!;
    const dialogs = this.#dialogs!;
    const texts = this.core!.texts;
    const result = doc.save();
    if (!result.ok || !result.bytes) {
      await dialogs.inform(this.core!.module.fileErrorMessage(result.code, true), result.reason);
      return;
    }
    const planText = doc.planTextToSave();
    let planTarget: SaveTarget | null = null;
    if (planText !== null) {
      const planName = doc.planFileName(target.name);
      try {
        planTarget =
          again && doc.planHandle
            ? dialogs.reopen(doc.planHandle.name, doc.planHandle)
            : await dialogs.savePlanFile(planName);
        if (planTarget) await planTarget.write(new TextEncoder().encode(planText));
      } catch (error) {
        await dialogs.inform(texts.planFile.notSaved, errorText(error));
        return;
      }
      if (!planTarget) return;
    }
    try {
      await target.write(result.bytes);
    } catch (error) {
      await dialogs.inform(texts.messages.writeFailed, errorText(error));
      return;
    }
    // Without a handle the save was a download, which the browser may rename or not keep.
    const saved = target.handle
      ? doc.markSaved(target.name, target.handle, planTarget?.handle)
      : doc.markDownloaded(target.name);
    this.#announce(saved.announcement);
  }

  // Undo, redo and saves are told to screen readers in the window's live region; refusals come
  // in a message box, an alert dialog that screen readers read as it opens.
  #announce(text: string | undefined): void {
    this.querySelector('editor-announcer')?.say(text);
  }

  // A new version of the site.

  readonly #onUpdate = () => this.requestUpdate();

  // Never over unsaved changes: Reload then says to save them first, and the notice stays.
  #reloadIntoNewVersion(): Promise<void> {
    return this.#run(async () => {
      if (this.#doc!.asksBeforeAbandoning) {
        await this.#dialogs!.inform(this.core!.texts.update.saveFirst);
        return;
      }
      await siteUpdates.apply();
    });
  }

  // Polite: it waits for what the user is doing, and the button is reached in its turn.
  #renderUpdateNotice() {
    const { update } = this.core!.texts;
    const ready = siteUpdates.ready;
    return html`<div class="update-notice ${ready ? 'shown' : ''}">
      <span role="status">${ready ? update.ready : nothing}</span>
      ${ready
        ? html`<button type="button" @click=${() => this.#reloadIntoNewVersion()}>
            ${update.reload}
          </button>`
        : nothing}
    </div>`;
  }

  // Undo and redo show their change where it was made; a focus left in a page now hidden goes
  // to the tab of the page shown.
  #undo(): void {
    const change = this.#doc!.undo();
    this.#announce(change.announcement);
    this.#revealed(change);
  }

  #redo(): void {
    const change = this.#doc!.redo();
    this.#announce(change.announcement);
    this.#revealed(change);
  }

  #revealed(change: Change): void {
    if (!change.revisited) return;
    void this.updateComplete.then(() => {
      const focused = document.activeElement;
      if (focused && focused !== document.body && !focused.closest('[hidden]')) return;
      this.querySelector<HTMLElement>(`#tab-${this.#tab}`)?.focus();
    });
  }

  readonly #onCommand = (event: DocumentCommandEvent) => {
    if (event.command === 'new') void this.#newDocument();
    else if (event.command === 'load') void this.#load();
    else if (event.command === 'sheet') void this.#run(() => showSheet(this.core!, this.#doc!));
    else if (event.command === 'compare')
      void this.#run(() => compareWithChosenFile(this.core!, this.#doc!, this.#dialogs!));
    else void this.#saveAs();
  };

  // Keys, closing and dropping.

  readonly #onKeyDown = (event: KeyboardEvent) => {
    const doc = this.#doc;
    if (!doc) return;
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    let action: (() => void) | undefined;
    if (key === 's') action = event.shiftKey ? () => this.#saveAs() : () => this.#save();
    else if (key === 'o' && !event.shiftKey) action = () => this.#load();
    else if (key === 'z') action = event.shiftKey ? () => this.#redo() : () => this.#undo();
    else if (key === 'y' && !event.shiftKey) action = () => this.#redo();
    if (!action) return;
    // Taken from the browser (its own save and open) even while a box is showing; the action
    // itself waits until the box and any command in progress are answered.
    event.preventDefault();
    if (this.#running || this.#dialogs?.busy) return;
    action();
  };

  readonly #onBeforeUnload = (event: BeforeUnloadEvent) => {
    if (!this.#doc?.asksBeforeAbandoning) return;
    event.preventDefault();
    // Older browsers ask only when a text is returned.
    event.returnValue = '';
  };

  // Nothing dropped may replace the page; only a .vnk file is taken, one at a time (with its
  // wiring plan), and other files are refused with a word, as the desktop refuses them.
  readonly #onDragOver = (event: DragEvent) => {
    event.preventDefault();
    if (event.dataTransfer) {
      const files = event.dataTransfer.types.includes('Files');
      event.dataTransfer.dropEffect = files ? 'copy' : 'none';
    }
  };

  readonly #onDrop = (event: DragEvent) => {
    event.preventDefault();
    const data = event.dataTransfer;
    if (!data || data.files.length === 0 || !this.core) return;
    // The handles can be had only while the drop is being handled.
    const files = [...data.files].map((file, index): OpenedFile & { kept: Promise<unknown> } => {
      const item = data.items[index] as (DataTransferItem & HandleItem) | undefined;
      const kept = item?.getAsFileSystemHandle?.() ?? Promise.resolve(null);
      return { ...openedFile(file), kept };
    });
    void (async () => {
      const opened = await Promise.all(
        files.map(async ({ kept, ...file }) => {
          const handle = (await kept.catch(() => null)) as FileSystemHandle | null;
          return handle?.kind === 'file' ? { ...file, handle: handle as FileSystemFileHandle } : file;
        }),
      );
      await this.#loadDropped(opened);
    })();
  };

  // Tabs.

  #selectTab(index: number, focus: boolean): void {
    this.#doc!.showTab(index as Tab);
    if (focus) {
      void this.updateComplete.then(() =>
        this.querySelector<HTMLElement>(`#tab-${index}`)?.focus(),
      );
    }
  }

  #onTabKey(event: KeyboardEvent): void {
    const count = this.core!.texts.tabs.length;
    const tab = this.#tab;
    const moves: Record<string, number> = {
      ArrowRight: (tab + 1) % count,
      ArrowLeft: (tab - 1 + count) % count,
      Home: 0,
      End: count - 1,
    };
    if (!(event.key in moves)) return;
    event.preventDefault();
    this.#selectTab(moves[event.key], true);
  }

  override render() {
    if (this.failure) {
      return html`<p class="start-failure" role="alert">
        The configuration editor could not start: ${this.failure}
      </p>`;
    }
    if (!this.core || !this.#doc) return html`<p class="loading" role="status">Loading…</p>`;
    const { texts } = this.core;
    const tab = this.#tab;
    return html`
      <main class="window ${siteUpdates.ready ? 'with-notice' : ''}">
        <h1 class="visually-hidden">${texts.title}</h1>
        <div class="tabs" role="tablist" aria-label=${texts.title} @keydown=${this.#onTabKey}>
          ${texts.tabs.map(
            (caption, index) => html`<button
              type="button"
              role="tab"
              id="tab-${index}"
              aria-controls="panel-${index}"
              aria-selected=${index === tab ? 'true' : 'false'}
              tabindex=${index === tab ? '0' : '-1'}
              @click=${() => this.#selectTab(index, false)}
            >${caption}</button>`,
          )}
        </div>
        ${texts.tabs.map((_, index) => this.#renderPanel(index, index === tab))}
        ${this.#renderUpdateNotice()}
        <editor-announcer></editor-announcer>
      </main>
    `;
  }

  #renderPanel(index: number, shown: boolean) {
    // A page is made when its tab is first shown: the pages behind the other tabs (the pad's
    // library tiles and keys among them) would otherwise delay the first screen.
    if (shown) this.#pagesMade.add(index);
    let content;
    if (!this.#pagesMade.has(index)) {
      content = nothing;
    } else if (index === Tab.Units) {
      content = html`<units-page
        .core=${this.core}
        .doc=${this.#doc}
        @document-command=${this.#onCommand}
      ></units-page>`;
    } else if (index === Tab.Outputs) {
      content = html`<outputs-page .core=${this.core} .doc=${this.#doc}></outputs-page>`;
    } else if (index === Tab.Pad) {
      content = html`<pad-page .core=${this.core} .doc=${this.#doc}></pad-page>`;
    } else if (index === Tab.CustomIcons) {
      content = html`<custom-icons-page
        .core=${this.core}
        .doc=${this.#doc}
        .dialogs=${this.#dialogs}
      ></custom-icons-page>`;
    } else if (index === Tab.TryIt) {
      content = html`<try-it-page .core=${this.core} .doc=${this.#doc}></try-it-page>`;
    }
    // "Try it" has no picture of its own behind it.
    const accent = [
      artwork.accentOptions,
      artwork.accentOutputs,
      artwork.accentPad,
      artwork.accentCustomIcons,
    ][index];
    const background = accent ? `url(${accent}), url(${artwork.backgroundTexture})` : 'none';
    return html`<div
      role="tabpanel"
      style="--page-background: ${background}"
      id="panel-${index}"
      class="tab-panel ${['units', 'outputs', 'pad', 'custom-icons', 'try-it'][index]}"
      aria-labelledby="tab-${index}"
      ?hidden=${!shown}
    >
      ${content}
    </div>`;
  }
}

customElements.define('corvane-app', CorvaneApp);

declare global {
  interface HTMLElementTagNameMap {
    'corvane-app': CorvaneApp;
  }
}
