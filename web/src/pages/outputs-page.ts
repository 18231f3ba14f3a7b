// The "Outputs" page: the twelve output tiles of the module shown, the six settings of the
// selected output, and the "?" buttons that explain them.
import { html, LitElement, nothing, type PropertyValues } from 'lit';

import { artwork } from '../artwork';
import type { Core, OutputField, OutputSettings } from '../core';
import { DocumentEventsController } from './document-events';
import type { ConfigurationDocument, ConfigurationPart } from '../document';

// The lists in the order of texts.outputListLabels and texts.helpHints.
const LISTS: readonly { field: OutputField; entries: keyof Core['texts']['lists'] | null }[] = [
  { field: 'powerState', entries: 'powerState' },
  { field: 'function', entries: 'function' },
  // The priority levels depend on the module count.
  { field: 'priority', entries: null },
  { field: 'openCircuitTestOff', entries: 'openCircuitTest' },
  { field: 'timeout', entries: 'timeout' },
  { field: 'memorisedState', entries: 'memorisedState' },
];

const SLOTS = Array.from({ length: 12 }, (_, slot) => slot);
const COLUMNS = 4;

export class OutputsPage extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
    selectedSlot: { state: true },
    hint: { state: true },
  };

  declare core: Core;
  declare doc: ConfigurationDocument;
  // The selected tile, 0..11; not part of the document.
  declare selectedSlot: number;
  // The help balloon showing: which list it explains.
  declare hint: number | null;
  #hintTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    super();
    this.selectedSlot = 0;
    this.hint = null;
  }

  override createRenderRoot(): HTMLElement {
    return this;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    document.addEventListener('keydown', this.#onKeyDown);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    document.removeEventListener('keydown', this.#onKeyDown);
    this.#closeHint();
  }

  // Every change of outputs, module count (priority levels) or module redraws tiles and lists;
  // undo may change any output.
  readonly #onChanged = (event: CustomEvent<readonly ConfigurationPart[]>) => {
    if (event.detail.includes('outputs') || event.detail.includes('modules')) this.requestUpdate();
  };
  readonly #onModuleChanged = () => {
    this.selectedSlot = 0;
    this.requestUpdate();
  };
  readonly #onReplaced = () => {
    this.selectedSlot = 0;
    this.requestUpdate();
  };

  // Redraws on what the document says has changed.
  protected readonly documentEvents = new DocumentEventsController(this, () => this.doc, {
    changed: this.#onChanged,
    modulechanged: this.#onModuleChanged,
    replaced: this.#onReplaced,
  });

  get selectedOutput(): number {
    return this.core.module.outputAtSlot(this.doc.selectedModule, this.selectedSlot);
  }

  #tileCaption(slot: number): string {
    return this.core.texts.outputNames[this.core.module.outputAtSlot(this.doc.selectedModule, slot)];
  }

  #selectTile(slot: number): void {
    this.selectedSlot = slot;
  }

  // Arrow keys, Home and End move the focus between tiles; Tab reaches each of them too.
  #onTileKey(event: KeyboardEvent, slot: number): void {
    const row = Math.floor(slot / COLUMNS);
    const column = slot % COLUMNS;
    let next: number;
    switch (event.key) {
      case 'ArrowLeft':
        next = column > 0 ? slot - 1 : slot;
        break;
      case 'ArrowRight':
        next = column < COLUMNS - 1 ? slot + 1 : slot;
        break;
      case 'ArrowUp':
        next = row > 0 ? slot - COLUMNS : slot;
        break;
      case 'ArrowDown':
        next = slot + COLUMNS < SLOTS.length ? slot + COLUMNS : slot;
        break;
      case 'Home':
        next = 0;
        break;
      case 'End':
        next = SLOTS.length - 1;
        break;
      default:
        return;
    }
    event.preventDefault();
    this.querySelector<HTMLButtonElement>(`[data-slot="${next}"]`)?.focus();
  }

  #turnModule(): void {
    if (!this.doc.twoModules) return;
    // The document announces the module; the first tile of it is selected then.
    this.doc.setSelectedModule(1 - this.doc.selectedModule);
  }

  #choose(field: OutputField, select: HTMLSelectElement): void {
    const index = select.selectedIndex;
    if (index < 0) return;
    // A choice of the same value still counts as a change, as on the desktop.
    if (!this.doc.setOutputSetting(this.selectedOutput, field, index)) this.doc.markModified();
    // The document's event redraws; a refused value must not stay shown either.
    this.requestUpdate();
  }

  #showHint(index: number): void {
    this.#closeHint();
    this.hint = index;
    this.#hintTimer = setTimeout(
      () => this.#closeHint(),
      this.core.texts.helpHints[index].milliseconds,
    );
  }

  #closeHint(): void {
    clearTimeout(this.#hintTimer);
    this.#hintTimer = undefined;
    this.hint = null;
  }

  readonly #onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape' && this.hint !== null) this.#closeHint();
  };

  #entries(index: number, two: boolean): string[] {
    const list = LISTS[index];
    if (list.entries) return this.core.texts.lists[list.entries];
    return Array.from({ length: two ? 24 : 12 }, (_, rank) =>
      this.core.module.priorityLevelText(rank, two),
    );
  }

  override render() {
    if (!this.core || !this.doc) return nothing;
    const { texts } = this.core;
    const two = this.doc.twoModules;
    const module = this.doc.selectedModule;
    const output = this.selectedOutput;
    const configuration = this.doc.configuration;
    const enabled = [
      true,
      true,
      true,
      true,
      configuration.timeoutApplies(output),
      configuration.memorisedStateApplies(output),
    ];
    return html`
      <div class="outputs-layout">
        <div class="tiles-area">
          <div
            class="tiles"
            role="group"
            aria-label="Outputs of switch module ${module + 1}"
          >
            ${SLOTS.map((slot) => {
              const high = slot < 6;
              const selected = slot === this.selectedSlot;
              const picture = high
                ? selected
                  ? artwork.tileHighSelected
                  : artwork.tileHigh
                : selected
                  ? artwork.tileLowSelected
                  : artwork.tileLow;
              return html`<button
                type="button"
                class="tile ${high ? 'high' : 'low'} ${selected ? 'selected' : ''}"
                data-slot=${slot}
                aria-pressed=${selected ? 'true' : 'false'}
                style="background-image: url(${picture})"
                @click=${() => this.#selectTile(slot)}
                @keydown=${(event: KeyboardEvent) => this.#onTileKey(event, slot)}
              >${this.#tileCaption(slot)}</button>`;
            })}
          </div>
          <div class="module-column">
            <button
              type="button"
              class="arrow-button"
              aria-label="Previous switch module"
              aria-disabled=${two ? 'false' : 'true'}
              style="background-image: url(${artwork.arrowUp})"
              @click=${() => this.#turnModule()}
            ></button>
            <img class="decoration" src=${artwork.decoration} alt="" width="50" height="50" />
            <button
              type="button"
              class="arrow-button"
              aria-label="Next switch module"
              aria-disabled=${two ? 'false' : 'true'}
              style="background-image: url(${artwork.arrowDown})"
              @click=${() => this.#turnModule()}
            ></button>
          </div>
        </div>
        <section class="panel output-functions" aria-labelledby="output-functions-header">
          <h2 class="panel-header" id="output-functions-header">${texts.outputFunctionsHeader}</h2>
          <div class="panel-body">
            ${LISTS.map((list, index) => this.#renderList(index, list.field, two, enabled[index]))}
            <div class="hint-region" role="status" aria-live="polite">
              ${this.hint === null ? nothing : this.#renderHint(this.hint)}
            </div>
          </div>
        </section>
      </div>
    `;
  }

  #renderList(index: number, field: OutputField, two: boolean, enabled: boolean) {
    const label = this.core.texts.outputListLabels[index];
    const id = `output-${field}`;
    return html`<div class="setting-row" data-row=${index}>
      <label for=${id}>${label}</label>
      <div class="setting-control">
        <select
          id=${id}
          ?disabled=${!enabled}
          @change=${(event: Event) => this.#choose(field, event.target as HTMLSelectElement)}
        >
          ${this.#entries(index, two).map((entry) => html`<option>${entry}</option>`)}
        </select>
        <button
          type="button"
          class="help-button"
          aria-label=${this.core.texts.helpButtonNames[index]}
          aria-expanded=${this.hint === index ? 'true' : 'false'}
          aria-describedby=${this.hint === index ? 'help-balloon' : nothing}
          @click=${() => this.#showHint(index)}
        >?</button>
      </div>
    </div>`;
  }

  #renderHint(index: number) {
    const hint = this.core.texts.helpHints[index];
    const lines = hint.description.split('\r\n');
    if (lines.at(-1) === '') lines.pop();
    return html`<div
      class="balloon"
      id="help-balloon"
      role="tooltip"
      style="top: ${this.#hintTop(index)}px"
      @click=${() => this.#closeHint()}
    >
      <strong class="balloon-title">${hint.title}</strong>
      <span class="balloon-text">${lines.join('\n')}</span>
    </div>`;
  }

  // The balloon's tail touches the bottom of the "?" it explains.
  #hintTop(index: number): number {
    const button = this.querySelector<HTMLElement>(`[data-row="${index}"] .help-button`);
    const body = button?.closest<HTMLElement>('.panel-body');
    if (!button || !body) return 0;
    return (
      button.getBoundingClientRect().bottom - body.getBoundingClientRect().top + body.scrollTop
    );
  }

  // The lists show the selected output's values; a value without an entry selects none.
  protected override updated(changed: PropertyValues): void {
    super.updated(changed);
    if (!this.core || !this.doc) return;
    const settings: OutputSettings = this.doc.settings.systemSettings.outputs[this.selectedOutput];
    for (const { field } of LISTS) {
      const select = this.querySelector<HTMLSelectElement>(`#output-${field}`);
      if (!select) continue;
      const value = settings[field];
      select.selectedIndex = value >= 0 && value < select.options.length ? value : -1;
      // Some entries are wider than the list: the title names the one shown whole.
      select.title = select.selectedIndex >= 0 ? select.options[select.selectedIndex].text : '';
    }
  }
}

customElements.define('outputs-page', OutputsPage);

declare global {
  interface HTMLElementTagNameMap {
    'outputs-page': OutputsPage;
  }
}
