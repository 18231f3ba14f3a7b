// The "Corvane Units" page: the number of switch modules, the system current limit with its
// vehicle presets, and the document buttons, which it announces for the application to carry out.
import { html, LitElement, nothing } from 'lit';

import { artwork } from '../artwork';
import type { Core } from '../core';
import { DocumentEventsController } from './document-events';
import type { ConfigurationDocument, ConfigurationPart } from '../document';

export type DocumentCommand = 'new' | 'load' | 'saveAs' | 'sheet' | 'compare';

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

  readonly #onChanged = (event: CustomEvent<readonly ConfigurationPart[]>) => {
    if (event.detail.includes('modules') || event.detail.includes('currentLimit'))
      this.requestUpdate();
  };
  readonly #onReplaced = () => this.requestUpdate();
  // Redraws on what the document says has changed.
  protected readonly documentEvents = new DocumentEventsController(this, () => this.doc, {
    changed: this.#onChanged,
    replaced: this.#onReplaced,
  });

  #command(command: DocumentCommand): void {
    this.dispatchEvent(new DocumentCommandEvent(command));
  }

  #choosePreset(step: number): void {
    // A preset counts as a change even when the limit already had its step.
    if (!this.doc.setCurrentLimitStep(step)) this.doc.markModified();
  }

  #lowerLimit(): void {
    const step = this.doc.settings.systemSettings.currentLimitStep;
    if (step > 0) this.doc.setCurrentLimitStep(step - 1);
  }

  #raiseLimit(): void {
    const step = this.doc.settings.systemSettings.currentLimitStep;
    if (step < this.doc.configuration.maxCurrentLimitStep()) this.doc.setCurrentLimitStep(step + 1);
  }

  #setTwoModules(two: boolean): void {
    // Also a change at the bound already; the document shows module 1 once there is one.
    if (!this.doc.setTwoModules(two)) this.doc.markModified();
  }

  override render() {
    if (!this.core || !this.doc) return nothing;
    const { module, texts } = this.core;
    const { twoModules, currentLimitStep } = this.doc.settings.systemSettings;
    const modules = twoModules === 1 ? '2' : '1';
    const limit = module.currentLimitText(currentLimitStep);
    return html`
      <div class="units-layout">
        <div class="units-column">
          <div class="document-commands">
            ${this.#menuButton('NEW', () => this.#command('new'))}
            ${this.#menuButton('LOAD', () => this.#command('load'))}
            ${this.#menuButton('SAVE AS', () => this.#command('saveAs'))}
            ${this.#smallButton('SHEET', () => this.#command('sheet'))}
            ${this.#smallButton('Compare…', () => this.#command('compare'), 'wide')}
          </div>
          <section class="panel" aria-labelledby="switch-modules-header">
            <h2 class="panel-header" id="switch-modules-header">${texts.switchModulesHeader}</h2>
            <div class="panel-body stepper">
              ${this.#stepButton('minus', 'Fewer switch modules', () => this.#setTwoModules(false))}
              <span
                class="big-number"
                role="status"
                aria-live="polite"
                aria-atomic="true"
                aria-label="Switch modules: ${modules}"
                >${modules}</span
              >
              ${this.#stepButton('plus', 'More switch modules', () => this.#setTwoModules(true))}
            </div>
          </section>
        </div>
        <section class="panel current-limit-panel" aria-labelledby="current-limit-header">
          <h2 class="panel-header" id="current-limit-header">${texts.currentLimitHeader}</h2>
          <div class="panel-body">
            <div class="presets">
              ${texts.presets.map((preset, i) => {
                const chosen = preset.step === currentLimitStep;
                const pictures = artwork.vehicles[i];
                return html`<button
                  type="button"
                  class="preset"
                  aria-label=${preset.name}
                  aria-pressed=${chosen ? 'true' : 'false'}
                  @click=${() => this.#choosePreset(preset.step)}
                >
                  <img
                    src=${chosen ? pictures.selected : pictures.normal}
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
              ${this.#stepButton('minus', 'Lower the current limit', () => this.#lowerLimit())}
              <span
                class="big-number"
                role="status"
                aria-live="polite"
                aria-atomic="true"
                aria-label="Current limit: ${limit}"
                >${limit}</span
              >
              ${this.#stepButton('plus', 'Raise the current limit', () => this.#raiseLimit())}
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
