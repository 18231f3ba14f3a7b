// The "Corvane Units" page: the number of switch modules, the system current limit with its
// vehicle presets, and the document buttons, which it announces for the application to carry out.
// What it shows is the session's units page state.
import { html, LitElement, nothing } from 'lit';

import { artwork } from '../artwork';
import type { Core } from '../core';
import { DocumentEventsController } from './document-events';
import type { ConfigurationDocument } from '../document';
import type { Change } from '../core-boundary';

export type DocumentCommand = 'new' | 'load' | 'saveAs' | 'sheet' | 'compare' | 'wiring';

// Bubbles to <corvane-app>, which asks the questions and picks the files.
export class DocumentCommandEvent extends Event {
  constructor(readonly command: DocumentCommand) {
    super('document-command', { bubbles: true });
  }
}

export class UnitsPage extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
  };

  declare core: Core;
  declare doc: ConfigurationDocument;
  override createRenderRoot(): HTMLElement {
    return this;
  }

  // Redraws when the module count or the current limit change.
  readonly #onChanged = (event: CustomEvent<Change>) => {
    const { parts, replaced } = event.detail;
    if (replaced || parts.includes('moduleCount') || parts.includes('currentLimit'))
      this.requestUpdate();
  };
  protected readonly documentEvents = new DocumentEventsController(this, () => this.doc, {
    changed: this.#onChanged,
  });

  #command(command: DocumentCommand): void {
    this.dispatchEvent(new DocumentCommandEvent(command));
  }

  override render() {
    if (!this.core || !this.doc) return nothing;
    const { texts } = this.core;
    const { controls } = texts;
    const state = this.doc.unitsPage;
    const doc = this.doc;
    return html`
      <div class="units-layout">
        <div class="units-column">
          <div class="document-commands">
            ${this.#menuButton(controls.newDocument, () => this.#command('new'))}
            ${this.#menuButton(controls.load, () => this.#command('load'))}
            ${this.#menuButton(controls.saveAs, () => this.#command('saveAs'))}
            ${this.#smallButton(controls.sheet, () => this.#command('sheet'))}
            ${this.#smallButton(controls.compare, () => this.#command('compare'), 'wide')}
            ${this.#smallButton(controls.wiring, () => this.#command('wiring'), 'wide')}
          </div>
          <section class="panel" aria-labelledby="switch-modules-header">
            <h2 class="panel-header" id="switch-modules-header">${texts.switchModulesHeader}</h2>
            <div class="panel-body stepper">
              ${this.#stepButton('minus', controls.fewerModules, () => doc.fewerModules())}
              <span
                class="big-number"
                role="status"
                aria-live="polite"
                aria-atomic="true"
                aria-label=${state.moduleCountName}
                >${state.moduleCountText}</span
              >
              ${this.#stepButton('plus', controls.moreModules, () => doc.moreModules())}
            </div>
          </section>
        </div>
        <section class="panel current-limit-panel" aria-labelledby="current-limit-header">
          <h2 class="panel-header" id="current-limit-header">${texts.currentLimitHeader}</h2>
          <div class="panel-body">
            <div class="presets">
              ${state.presets.map((preset, i) => {
                const pictures = artwork.vehicles[i];
                return html`<button
                  type="button"
                  class="preset"
                  aria-label=${preset.name}
                  aria-pressed=${preset.chosen ? 'true' : 'false'}
                  @click=${() => doc.choosePreset(i)}
                >
                  <img
                    src=${preset.chosen ? pictures.selected : pictures.normal}
                    alt=""
                    width="88"
                    height="107"
                    draggable="false"
                  />
                </button>`;
              })}
            </div>
            <p class="preset-note">${texts.presetNote}</p>
            <div class="stepper">
              ${this.#stepButton('minus', controls.lowerCurrentLimit, () =>
                doc.lowerCurrentLimit(),
              )}
              <span
                class="big-number"
                role="status"
                aria-live="polite"
                aria-atomic="true"
                aria-label=${state.currentLimitName}
                >${state.currentLimitText}</span
              >
              ${this.#stepButton('plus', controls.raiseCurrentLimit, () =>
                doc.raiseCurrentLimit(),
              )}
            </div>
            <p class="current-limit-caption">${texts.currentLimitCaption}</p>
          </div>
        </section>
      </div>
    `;
  }

  #menuButton(label: string, click: () => void) {
    return html`<button
      type="button"
      class="picture-button menu-button"
      style="--normal: url(${artwork.menuButton}); --pressed: url(${artwork.menuButtonPressed})"
      @click=${click}
    >${label}</button>`;
  }

  #smallButton(label: string, click: () => void, kind = '') {
    return html`<button
      type="button"
      class="picture-button small-button ${kind}"
      style="--normal: url(${artwork.smallButton}); --pressed: url(${artwork.smallButtonPressed})"
      @click=${click}
    >${label}</button>`;
  }

  #stepButton(kind: 'minus' | 'plus', label: string, click: () => void) {
    const normal = kind === 'minus' ? artwork.minus : artwork.plus;
    const pressed = kind === 'minus' ? artwork.minusPressed : artwork.plusPressed;
    return html`<button
      type="button"
      class="picture-button step-button"
      aria-label=${label}
      style="--normal: url(${normal}); --pressed: url(${pressed})"
      @click=${click}
    ></button>`;
  }
}

customElements.define('units-page', UnitsPage);

declare global {
  interface HTMLElementTagNameMap {
    'units-page': UnitsPage;
  }
}
