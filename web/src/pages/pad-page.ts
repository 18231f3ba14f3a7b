// The "15 Button Pad Controller" page: the keypad's twelve buttons on the page shown, its page
// keys (and Page Up / Page Down) and page count, the outputs the selected button drives, and the
// icon library from which the selected button takes its icon. What it shows is the session's pad
// page state.
import { html, LitElement, nothing } from 'lit';
import { live } from 'lit/directives/live.js';

import type { Core } from '../core';
import { DocumentEventsController } from './document-events';
import { DrawnWhenShown } from './drawn-when-shown';
import type { ConfigurationDocument } from '../document';
import { buttonMaskPicture, IconPictures } from '../icon-pictures';
import type { Change, PadPageState } from '../core-boundary';
import { flowColumns, gridMove } from './grid-move';
import './pad-page.css';

// The keypad as laid out: three rows of four.
const PAD_COLUMNS = 4;

const keypadPicture = new URL('../../../resources/web/keypad.webp', import.meta.url).href;
const pageKeyPicture = new URL('../../../resources/web/key_page.webp', import.meta.url).href;
const pageUpPicture = new URL('../../../resources/web/key_page_up.webp', import.meta.url).href;
const pageDownPicture = new URL('../../../resources/web/key_page_down.webp', import.meta.url).href;

export class PadPage extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
    menuOpen: { state: true },
    padFocus: { state: true },
    libraryFocus: { state: true },
  };

  declare core: Core | undefined;
  declare doc: ConfigurationDocument | undefined;
  declare menuOpen: boolean;
  // The keypad button and the library icon that Tab reaches in each grid: the one last focused,
  // or (null) the selected button and its icon.
  declare padFocus: number | null;
  declare libraryFocus: number | null;
  #pictures: IconPictures | undefined;
  readonly #drawn = new DrawnWhenShown(this);

  constructor() {
    super();
    this.menuOpen = false;
    this.padFocus = null;
    this.libraryFocus = null;
  }

  override createRenderRoot(): HTMLElement {
    return this;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    document.addEventListener('pointerdown', this.#onOutsidePointer, true);
    this.addEventListener('keydown', this.#onPageKey);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    document.removeEventListener('pointerdown', this.#onOutsidePointer, true);
    this.removeEventListener('keydown', this.#onPageKey);
  }

  protected override shouldUpdate(): boolean {
    this.documentEvents.follow();
    return this.#drawn.mayDraw();
  }

  readonly #onChanged = (event: CustomEvent<Change>) => {
    const { parts, replaced, selection } = event.detail;
    if (replaced || parts.includes('customIcons')) this.#pictures?.forget();
    if (replaced) this.menuOpen = false;
    if (replaced || selection) {
      this.padFocus = null;
      this.libraryFocus = null;
    }
    // The limit only matters to the warning of a button whose outputs' loads exceed it.
    if (replaced || selection || parts.some((part) => part !== 'outputs'))
      this.requestUpdate();
  };

  // Redraws on what the document says has changed.
  protected readonly documentEvents = new DocumentEventsController(
    this,
    () => (this.core ? this.doc : undefined),
    { changed: this.#onChanged },
    (doc) =>
      (this.#pictures = new IconPictures(
        (slot, on) => doc.customIconImage(slot, on),
        this.core!.texts.icons,
        () => this.requestUpdate(),
      )),
  );

  // Page Up and Page Down turn the pages while the focus is on this page, as the page keys do.
  readonly #onPageKey = (event: KeyboardEvent) => {
    if (event.altKey || event.ctrlKey || event.metaKey || !this.doc) return;
    if (event.key === 'PageUp') this.doc.nextPadPage();
    else if (event.key === 'PageDown') this.doc.previousPadPage();
    else return;
    event.preventDefault();
  };

  // The keypad.

  #onPadKey(event: KeyboardEvent, button: number, count: number): void {
    const next = gridMove(this.core!.module, event.key, button, count, PAD_COLUMNS, false);
    if (next === null) return;
    event.preventDefault();
    this.padFocus = next;
    this.querySelector<HTMLElement>(`[data-pad-button="${next}"]`)?.focus();
  }

  // The page count menu.

  #toggleMenu(): void {
    if (this.menuOpen) this.#closeMenu(false);
    else this.#openMenu();
  }

  async #openMenu(): Promise<void> {
    this.menuOpen = true;
    await this.updateComplete;
    const entries = this.#menuEntries();
    (entries.find((entry) => entry.getAttribute('aria-checked') === 'true') ?? entries[0])?.focus();
  }

  #closeMenu(focusKey: boolean): void {
    if (!this.menuOpen) return;
    this.menuOpen = false;
    if (focusKey) this.querySelector<HTMLElement>('.pad-page-key')?.focus();
  }

  #menuEntries(): HTMLElement[] {
    return [...this.querySelectorAll<HTMLElement>('.pad-page-menu [role="menuitemradio"]')];
  }

  #choosePageCount(count: number): void {
    this.#closeMenu(true);
    this.doc!.choosePageCount(count);
  }

  #onMenuKey(event: KeyboardEvent): void {
    const entries = this.#menuEntries();
    const at = entries.indexOf(document.activeElement as HTMLElement);
    let next: number;
    switch (event.key) {
      case 'ArrowDown':
        next = (at + 1) % entries.length;
        break;
      case 'ArrowUp':
        next = (at - 1 + entries.length) % entries.length;
        break;
      case 'Home':
        next = 0;
        break;
      case 'End':
        next = entries.length - 1;
        break;
      case 'Escape':
        event.preventDefault();
        this.#closeMenu(true);
        return;
      case 'Tab':
        // From the menu's key, so that Tab goes on to the control after it.
        this.#closeMenu(true);
        return;
      default:
        return;
    }
    event.preventDefault();
    entries[next]?.focus();
  }

  // Focus taken elsewhere (a screen reader's cursor, say) closes the menu; a click that focuses
  // nothing is the pointer handler's.
  #onMenuFocusOut(event: FocusEvent): void {
    const to = event.relatedTarget as Node | null;
    const holder = event.currentTarget as HTMLElement;
    if (to && !holder.contains(to)) this.#closeMenu(false);
  }

  readonly #onOutsidePointer = (event: PointerEvent) => {
    if (!this.menuOpen) return;
    const target = event.target as Node | null;
    const holder = this.querySelector('.pad-page-key-holder');
    if (target && holder?.contains(target)) return;
    this.#closeMenu(false);
  };

  // The output map.

  #setDrives(output: number, box: HTMLInputElement): void {
    // A refused change must not stay ticked: the redraw shows the session's tick again.
    const change = this.doc!.setButtonDrives(output, box.checked);
    if (!change.parts.length) this.requestUpdate();
  }

  // The icon library.

  #libraryTabStop(state: PadPageState): number {
    const count = state.library.length;
    if (this.libraryFocus !== null && this.libraryFocus >= 1 && this.libraryFocus <= count)
      return this.libraryFocus;
    return state.library.find((entry) => entry.chosen)?.icon ?? 1;
  }

  #onLibraryKey(event: KeyboardEvent, icon: number, count: number): void {
    const tiles = this.querySelectorAll<HTMLElement>('.pad-library-tile');
    const next = gridMove(this.core!.module, event.key, icon - 1, count, flowColumns(tiles), true);
    if (next === null) return;
    event.preventDefault();
    this.libraryFocus = next + 1;
    this.querySelector<HTMLElement>(`[data-icon="${next + 1}"]`)?.focus();
  }

  override render() {
    if (!this.core || !this.doc || !this.#pictures) return nothing;
    const { controls } = this.core.texts;
    const state = this.doc.padPage;
    const pictures = this.#pictures;
    const padStop = this.padFocus ?? state.selectedButton;
    const doc = this.doc;
    return html`
      <div class="pad-layout" style="--button-mask: url(${buttonMaskPicture})">
        <div class="pad-column">
          <div class="pad-keypad" style="background-image: url(${keypadPicture})">
            <div class="pad-buttons" role="group" aria-label=${state.buttonsName}>
              ${state.keys.map(
                (key) => html`<button
                  type="button"
                  class="pad-button"
                  data-pad-button=${key.button}
                  aria-label=${key.name}
                  aria-pressed=${key.lit ? 'true' : 'false'}
                  title=${key.iconName}
                  tabindex=${key.button === padStop ? '0' : '-1'}
                  @click=${() => doc.selectButton(key.button)}
                  @focus=${() => (this.padFocus = key.button)}
                  @keydown=${(event: KeyboardEvent) =>
                    this.#onPadKey(event, key.button, state.keys.length)}
                >
                  <img
                    class="pad-face"
                    src=${pictures.url(key.icon, key.lit)}
                    alt=""
                    width="50"
                    height="50"
                  />
                </button>`,
              )}
            </div>
            <div class="pad-page-keys">
              <button
                type="button"
                class="pad-key"
                aria-label=${controls.nextPage}
                style="background-image: url(${pageUpPicture})"
                @click=${() => doc.nextPadPage()}
              ></button>
              <div
                class="pad-page-key-holder"
                @focusout=${(event: FocusEvent) => this.#onMenuFocusOut(event)}
              >
                <button
                  type="button"
                  class="pad-key pad-page-key"
                  aria-haspopup="menu"
                  aria-expanded=${this.menuOpen ? 'true' : 'false'}
                  aria-controls="pad-page-menu"
                  style="background-image: url(${pageKeyPicture})"
                  @click=${() => this.#toggleMenu()}
                >${state.pageKeyText}</button>
                ${this.menuOpen ? this.#renderMenu(state) : nothing}
              </div>
              <button
                type="button"
                class="pad-key"
                aria-label=${controls.previousPage}
                style="background-image: url(${pageDownPicture})"
                @click=${() => doc.previousPadPage()}
              ></button>
            </div>
          </div>
          ${this.#renderOutputMap(state)}
        </div>
        ${this.#renderLibrary(state)}
      </div>
    `;
  }

  #renderMenu(state: PadPageState) {
    return html`<div
      class="pad-page-menu"
      id="pad-page-menu"
      role="menu"
      aria-label=${state.pageCountMenu}
      @keydown=${(event: KeyboardEvent) => this.#onMenuKey(event)}
    >
      <div class="pad-page-menu-title" aria-hidden="true">${state.pageCountMenu}</div>
      ${state.pageCounts.map(
        (count) => html`<button
          type="button"
          role="menuitemradio"
          tabindex="-1"
          aria-checked=${count === state.pageCount ? 'true' : 'false'}
          @click=${() => this.#choosePageCount(count)}
        >${count}</button>`,
      )}
    </div>`;
  }

  #renderOutputMap(state: PadPageState) {
    return html`<section class="pad-output-map" aria-labelledby="pad-output-map-caption">
      <h2 class="pad-output-map-caption" id="pad-output-map-caption">${state.outputMapCaption}</h2>
      <div class="pad-output-map-body">
        <div class="pad-output-checks">
          ${state.ticks.map(
            (tick) => html`<label
              class="pad-output-check ${tick.high ? 'high' : 'low'}"
              title=${tick.fullName === tick.caption ? nothing : tick.fullName}
            >
              <input
                type="checkbox"
                aria-label=${tick.fullName}
                .checked=${live(tick.ticked)}
                @change=${(event: Event) =>
                  this.#setDrives(tick.output, event.target as HTMLInputElement)}
              />
              <span>${tick.caption}</span>
            </label>`,
          )}
        </div>
        ${state.moduleCount > 1 ? this.#renderModuleSelector(state.module) : nothing}
      </div>
      <p class="pad-load-warning" role="status">${state.loadWarning}</p>
    </section>`;
  }

  // As the desktop's up-down: up is module 2, down module 1.
  #renderModuleSelector(module: number) {
    const { controls } = this.core!.texts;
    return html`<div class="pad-module-selector" role="group" aria-label=${controls.moduleChooser}>
      ${[1, 0].map(
        (target) => html`<button
          type="button"
          class="pad-module-button"
          aria-label=${controls.modules[target]}
          aria-pressed=${module === target ? 'true' : 'false'}
          @click=${() => this.doc!.showModule(target)}
        >
          <span aria-hidden="true">${target === 1 ? '▲' : '▼'}</span>
        </button>`,
      )}
    </div>`;
  }

  #renderLibrary(state: PadPageState) {
    const tabStop = this.#libraryTabStop(state);
    const pictures = this.#pictures!;
    const count = state.library.length;
    return html`<section class="panel pad-library" aria-labelledby="pad-library-header">
      <h2 class="panel-header" id="pad-library-header">${state.libraryHeader}</h2>
      <div class="pad-library-tiles" role="group" aria-labelledby="pad-library-header">
        ${state.library.map(
          (entry) => html`<button
            type="button"
            class="pad-library-tile"
            data-icon=${entry.icon}
            aria-label=${entry.name}
            aria-pressed=${entry.chosen ? 'true' : 'false'}
            title=${entry.name}
            tabindex=${entry.icon === tabStop ? '0' : '-1'}
            @click=${() => this.doc!.chooseIcon(entry.icon)}
            @focus=${() => (this.libraryFocus = entry.icon)}
            @keydown=${(event: KeyboardEvent) => this.#onLibraryKey(event, entry.icon, count)}
          >
            <img
              src=${pictures.url(entry.icon, entry.chosen)}
              alt=""
              width="70"
              height="70"
              loading="lazy"
            />
          </button>`,
        )}
      </div>
    </section>`;
  }
}

customElements.define('pad-page', PadPage);

declare global {
  interface HTMLElementTagNameMap {
    'pad-page': PadPage;
  }
}
