// Wiring…: the wiring plan of the whole system in a box over the page: the supply, the unit of
// lengths and which wire size leads, each feed's run and engine space, every output with its wire,
// fuse and drop, the feeds under them, the loads' sum, the warnings and what the figures are;
// printable as it stands. It is the session's Wiring view state; its edits are the session's, and
// undo takes them back while the box is open.
import { html, LitElement, nothing } from 'lit';
import { live } from 'lit/directives/live.js';

import type { Core } from './core';
import type { Change, WiringListState } from './core-boundary';
import { showModal } from './dialogs';
import type { ConfigurationDocument } from './document';
import { DocumentEventsController } from './pages/document-events';
import { planTextField, type FieldRefusal } from './pages/plan-field';
import './wiring-view.css';

export class WiringView extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
    refusal: { state: true },
  };

  declare core: Core | undefined;
  declare doc: ConfigurationDocument | undefined;
  // Why the value last typed or chosen was not kept; the field is "feed N" or a list's.
  declare refusal: FieldRefusal | null;

  constructor() {
    super();
    this.refusal = null;
  }

  override createRenderRoot(): HTMLElement {
    return this;
  }

  // Every part can change a line of it: the outputs in use, the limit, the modules, the plan.
  readonly #onChanged = (event: CustomEvent<Change>) => {
    if (!event.detail.any) return;
    this.refusal = null;
    this.requestUpdate();
  };

  protected readonly documentEvents = new DocumentEventsController(this, () => this.doc, {
    changed: this.#onChanged,
  });

  #refused(field: string, refusal: string): void {
    this.refusal = refusal ? { field, text: refusal } : null;
    this.requestUpdate();
  }

  #choose(list: WiringListState, select: HTMLSelectElement): void {
    if (select.selectedIndex < 0) return;
    this.#refused(list.field, this.doc!.chooseWiringEntry(list.field, select.selectedIndex));
  }

  #refusalOf(field: string): string {
    return this.refusal?.field === field ? this.refusal.text : '';
  }

  override render() {
    if (!this.core || !this.doc) return nothing;
    const view = this.doc.wiringView;
    const { controls } = this.core.texts;
    return html`
      <h2 class="wiring-title" id="wiring-title">${view.title}</h2>
      <div class="wiring-system">
        ${view.lists.map((list) => this.#renderList(list))}
      </div>
      <div class="wiring-feeds">
        ${view.feeds.map((feed) => {
          const field = `feed ${feed.feed}`;
          return html`<div class="wiring-feed">
            <div class="wiring-field">
              <label for="wiring-feed-${feed.feed}-run">${feed.run.label}</label>
              ${planTextField({
                id: `wiring-feed-${feed.feed}-run`,
                text: feed.run.text,
                placeholder: feed.run.placeholder,
                numeric: true,
                refusal: this.#refusalOf(field),
                commit: (typed) => {
                  this.#refused(field, this.doc!.setFeedRunText(feed.feed, typed));
                  return this.doc!.wiringView.feeds[feed.feed]?.run.text ?? '';
                },
                typing: () => {
                  if (this.refusal?.field === field) this.refusal = null;
                },
              })}
            </div>
            <label class="wiring-check">
              <input
                type="checkbox"
                .checked=${live(feed.engineSpace.checked)}
                @change=${(event: Event) =>
                  this.doc!.setFeedEngineSpace(
                    feed.feed,
                    (event.target as HTMLInputElement).checked,
                  )}
              />
              <span>${feed.engineSpace.label}</span>
            </label>
          </div>`;
        })}
      </div>
      <div
        class="wiring-table-frame"
        role="group"
        aria-labelledby="wiring-title"
        tabindex="0"
      >
        <table class="wiring-table" aria-labelledby="wiring-title">
          <thead>
            <tr>
              ${view.columns.map((column) => html`<th scope="col">${column}</th>`)}
            </tr>
          </thead>
          <tbody>
            ${view.rows.map(
              (row) => html`<tr
                class="${row.feed >= 0 ? 'feed' : ''} ${row.sized ? '' : 'not-sized'}"
              >
                ${row.cells.map((cell, index) =>
                  index === 0 ? html`<th scope="row">${cell}</th>` : html`<td>${cell}</td>`,
                )}
              </tr>`,
            )}
          </tbody>
        </table>
      </div>
      <p class="wiring-load-sum">${view.loadSum}</p>
      <div class="wiring-warnings" role="status">
        ${view.warnings.length
          ? html`<ul>
              ${view.warnings.map((warning) => html`<li>${warning}</li>`)}
            </ul>`
          : nothing}
      </div>
      ${view.notes.map((note) => html`<p class="wiring-note">${note}</p>`)}
      <div class="wiring-buttons">
        <button type="button" class="wiring-print" @click=${() => window.print()}>
          ${view.printText}
        </button>
        <button type="button" value="close" @click=${() => this.closest('dialog')?.close()}>
          ${controls.close}
        </button>
      </div>
    `;
  }

  #renderList(list: WiringListState) {
    const id = `wiring-${list.field}`;
    const refusal = this.#refusalOf(list.field);
    return html`<div class="wiring-field">
      <label for=${id}>${list.label}</label>
      <select
        id=${id}
        aria-invalid=${refusal ? 'true' : nothing}
        aria-describedby=${refusal ? `${id}-refusal` : nothing}
        @change=${(event: Event) => this.#choose(list, event.target as HTMLSelectElement)}
      >
        ${list.entries.map(
          (entry, index) =>
            html`<option .selected=${live(index === list.selected)}>${entry}</option>`,
        )}
      </select>
      ${refusal
        ? html`<span id="${id}-refusal" class="plan-refusal" role="alert">${refusal}</span>`
        : nothing}
    </div>`;
  }
}

customElements.define('wiring-view', WiringView);

declare global {
  interface HTMLElementTagNameMap {
    'wiring-view': WiringView;
  }
}

// Shows the Wiring view over the page until it is closed (Close or Escape); the focus starts on
// its first control.
export async function showWiringView(core: Core, doc: ConfigurationDocument): Promise<void> {
  const dialog = document.createElement('dialog');
  dialog.className = 'wiring-dialog printed-dialog';
  dialog.setAttribute('aria-labelledby', 'wiring-title');
  const view = document.createElement('wiring-view');
  view.core = core;
  view.doc = doc;
  dialog.append(view);
  document.body.append(dialog);
  await view.updateComplete;
  const first = view.querySelector<HTMLElement>('select, input, button') ?? view;
  await showModal(dialog, first);
}
