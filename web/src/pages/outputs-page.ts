// The "Outputs" page: the twelve output tiles of the module shown (each with what it powers), the
// six settings of the selected output, the "?" buttons that explain them, and the output's wiring:
// what it powers, its load and run, whether it is critical or runs through an engine space, and
// the wire and fuse that follow. The tiles, the lists, their entries and which are enabled, and
// the wiring, are the session's outputs page state.
import { html, LitElement, nothing, type PropertyValues } from 'lit';
import { live } from 'lit/directives/live.js';

import { artwork } from '../artwork';
import type { Core } from '../core';
import { DocumentEventsController } from './document-events';
import type { ConfigurationDocument } from '../document';
import type {
  Change,
  OutputListState,
  OutputPlanState,
  OutputTileState,
} from '../core-boundary';
import { gridMove } from './grid-move';
import { planTextField, type FieldRefusal } from './plan-field';

// The tiles' grid as laid out: three rows of four.
const COLUMNS = 4;

export class OutputsPage extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
    tileFocus: { state: true },
    hint: { state: true },
    refusal: { state: true },
  };

  declare core: Core;
  declare doc: ConfigurationDocument;
  // The tile Tab reaches: the one last focused, or the selected one.
  declare tileFocus: number | null;
  // The help balloon showing: which list it explains.
  declare hint: number | null;
  // Why the value last typed into a field of the wiring was not kept.
  declare refusal: FieldRefusal | null;
  #hintTimer: ReturnType<typeof setTimeout> | undefined;
  // The balloon's display time has run out, but the pointer or the focus holds it.
  #hintDue = false;

  constructor() {
    super();
    this.tileFocus = null;
    this.hint = null;
    this.refusal = null;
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

  // Outputs, the module count (priority levels), the wiring plan and the selection are what the
  // page shows. A refusal is said until the next change.
  readonly #onChanged = (event: CustomEvent<Change>) => {
    const { parts, replaced, selection } = event.detail;
    this.refusal = null;
    if (
      !replaced &&
      !selection &&
      !parts.includes('outputs') &&
      !parts.includes('moduleCount') &&
      !parts.includes('wiring')
    )
      return;
    // A tile selected elsewhere (undo, another module) becomes the one Tab reaches.
    if (selection || replaced) this.tileFocus = null;
    this.requestUpdate();
  };

  protected readonly documentEvents = new DocumentEventsController(this, () => this.doc, {
    changed: this.#onChanged,
  });

  // Arrow keys, Home and End move the focus between tiles; Space and Enter choose one.
  #onTileKey(event: KeyboardEvent, slot: number, count: number): void {
    const next = gridMove(this.core.module, event.key, slot, count, COLUMNS, false);
    if (next === null) return;
    event.preventDefault();
    this.tileFocus = next;
    this.querySelector<HTMLButtonElement>(`[data-slot="${next}"]`)?.focus();
  }

  #choose(list: OutputListState, select: HTMLSelectElement): void {
    const index = select.selectedIndex;
    if (index < 0) return;
    this.doc.chooseOutputEntry(list.field, index);
    // A refused value must not stay shown either.
    this.requestUpdate();
  }

  // The wiring's fields: a value refused shows the plan's again, the reason beside it.
  #commitPlanText(output: number, field: string, typed: string): string {
    const refusal = this.doc.setOutputPlanText(output, field, typed);
    this.refusal = refusal ? { field, text: refusal } : null;
    return this.doc.outputsPage.plan.fields.find((shown) => shown.field === field)?.text ?? '';
  }

  #setPlanCheck(output: number, field: string, box: HTMLInputElement): void {
    this.doc.setOutputPlanCheck(output, field, box.checked);
    this.requestUpdate();
  }

  // The balloon stays its display time, as on the desktop, and after that for as long as the
  // pointer is on it or the keyboard's focus on its "?", so that it can be read at any pace;
  // Escape or a click on it closes it sooner.
  #showHint(index: number): void {
    this.#closeHint();
    this.hint = index;
    this.#hintTimer = setTimeout(() => {
      this.#hintDue = true;
      this.#closeHintUnlessHeld();
    }, this.core.texts.helpHints[index].milliseconds);
  }

  #closeHint(): void {
    clearTimeout(this.#hintTimer);
    this.#hintTimer = undefined;
    this.#hintDue = false;
    this.hint = null;
  }

  readonly #closeHintUnlessHeld = () => {
    if (this.hint === null || !this.#hintDue) return;
    const balloon = this.querySelector<HTMLElement>('#help-balloon');
    const button = this.querySelector<HTMLElement>(`[data-row="${this.hint}"] .help-button`);
    // A click leaves the focus on the "?" too, but unseen: only the keyboard's focus holds it.
    const held =
      balloon?.matches(':hover') ||
      (button === document.activeElement && button?.matches(':focus-visible'));
    if (!held) this.#closeHint();
  };

  readonly #onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape' && this.hint !== null) this.#closeHint();
  };

  override render() {
    if (!this.core || !this.doc) return nothing;
    const { texts } = this.core;
    const { controls } = texts;
    const state = this.doc.outputsPage;
    const single = state.moduleCount < 2;
    const tabStop = this.tileFocus ?? state.selectedSlot;
    return html`
      <div class="outputs-layout">
        <div class="tiles-area">
          <div class="tiles" role="group" aria-label=${state.tilesName}>
            ${state.tiles.map((tile) => this.#renderTile(tile, tabStop, state.tiles.length))}
          </div>
          <div class="module-column">
            <button
              type="button"
              class="arrow-button"
              aria-label=${controls.previousModule}
              aria-disabled=${single ? 'true' : 'false'}
              style="background-image: url(${artwork.arrowUp})"
              @click=${() => this.doc.turnOutputsModule()}
            ></button>
            <img class="decoration" src=${artwork.decoration} alt="" width="50" height="50" />
            <button
              type="button"
              class="arrow-button"
              aria-label=${controls.nextModule}
              aria-disabled=${single ? 'true' : 'false'}
              style="background-image: url(${artwork.arrowDown})"
              @click=${() => this.doc.turnOutputsModule()}
            ></button>
          </div>
        </div>
        <section class="panel output-functions" aria-labelledby="output-functions-header">
          <h2 class="panel-header" id="output-functions-header">${texts.outputFunctionsHeader}</h2>
          <div class="panel-body">
            ${state.lists.map((list, index) => this.#renderList(list, index))}
            <div class="hint-region" role="status" aria-live="polite">
              ${this.hint === null ? nothing : this.#renderHint(this.hint)}
            </div>
          </div>
        </section>
        ${this.#renderPlan(state.plan)}
      </div>
    `;
  }

  #renderPlan(plan: OutputPlanState) {
    const output = plan.output;
    return html`<section class="panel output-wiring" aria-labelledby="output-wiring-header">
      <h2 class="panel-header" id="output-wiring-header">${plan.heading}</h2>
      <div class="panel-body">
        ${plan.fields.map(
          (field) => html`<div class="plan-row">
            <label for="plan-${field.field}">${field.label}</label>
            ${planTextField({
              id: `plan-${field.field}`,
              text: field.text,
              placeholder: field.placeholder,
              numeric: field.field !== 'name',
              refusal: this.refusal?.field === field.field ? this.refusal.text : '',
              commit: (typed) => this.#commitPlanText(output, field.field, typed),
              typing: () => {
                if (this.refusal?.field === field.field) this.refusal = null;
              },
            })}
          </div>`,
        )}
        ${plan.checks.map(
          (check) => html`<label class="plan-check">
            <input
              type="checkbox"
              .checked=${live(check.checked)}
              @change=${(event: Event) =>
                this.#setPlanCheck(output, check.field, event.target as HTMLInputElement)}
            />
            <span>${check.label}</span>
          </label>`,
        )}
        <div
          class="plan-results ${plan.sized ? 'sized' : ''}"
          role="status"
          aria-label=${plan.resultsName}
        >
          <ul>
            ${plan.results.map((line) => html`<li>${line}</li>`)}
          </ul>
        </div>
      </div>
    </section>`;
  }

  #renderTile(tile: OutputTileState, tabStop: number, count: number) {
    const picture = tile.high
      ? tile.selected
        ? artwork.tileHighSelected
        : artwork.tileHigh
      : tile.selected
        ? artwork.tileLowSelected
        : artwork.tileLow;
    // What the output powers shows under the caption, cut short where the tile ends; its name
    // and its balloon say it whole.
    return html`<button
      type="button"
      class="tile ${tile.high ? 'high' : 'low'} ${tile.selected ? 'selected' : ''}"
      data-slot=${tile.slot}
      aria-label=${tile.fullName}
      title=${tile.loadName ? tile.fullName : nothing}
      aria-pressed=${tile.selected ? 'true' : 'false'}
      tabindex=${tile.slot === tabStop ? '0' : '-1'}
      style="background-image: url(${picture})"
      @click=${() => this.doc.selectOutputTile(tile.slot)}
      @focus=${() => (this.tileFocus = tile.slot)}
      @keydown=${(event: KeyboardEvent) => this.#onTileKey(event, tile.slot, count)}
    >
      <span class="tile-caption">${tile.caption}</span>
      ${tile.loadName ? html`<span class="tile-name">${tile.loadName}</span>` : nothing}
    </button>`;
  }

  #renderList(list: OutputListState, index: number) {
    const id = `output-${list.field}`;
    return html`<div class="setting-row" data-row=${index}>
      <label for=${id}>${list.label}</label>
      <div class="setting-control">
        <select
          id=${id}
          ?disabled=${!list.enabled}
          @change=${(event: Event) => this.#choose(list, event.target as HTMLSelectElement)}
        >
          ${list.entries.map((entry) => html`<option>${entry}</option>`)}
        </select>
        <button
          type="button"
          class="help-button"
          aria-label=${list.helpName}
          aria-expanded=${this.hint === index ? 'true' : 'false'}
          aria-describedby=${this.hint === index ? 'help-balloon' : nothing}
          @click=${() => this.#showHint(index)}
          @blur=${this.#closeHintUnlessHeld}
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
      @pointerleave=${this.#closeHintUnlessHeld}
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

  // The lists show the selected output's entries; a value without an entry selects none.
  protected override updated(changed: PropertyValues): void {
    super.updated(changed);
    if (!this.core || !this.doc) return;
    for (const list of this.doc.outputsPage.lists) {
      const select = this.querySelector<HTMLSelectElement>(`#output-${list.field}`);
      if (!select) continue;
      select.selectedIndex = list.selected;
      // Some entries are wider than the list: the title names the one shown whole.
      select.title = list.selectedText;
    }
  }
}

customElements.define('outputs-page', OutputsPage);

declare global {
  interface HTMLElementTagNameMap {
    'outputs-page': OutputsPage;
  }
}
