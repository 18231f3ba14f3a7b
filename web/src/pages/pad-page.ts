// The "15 Button Pad Controller" page: the keypad's twelve buttons on the page shown, its page
// keys and page count, the outputs the selected button drives, and the icon library from which
// the selected button takes its icon.
import { html, LitElement, nothing } from 'lit';
import { live } from 'lit/directives/live.js';

import type { Core } from '../core';
import { DocumentEventsController } from './document-events';
import type { ConfigurationDocument, ConfigurationPart } from '../document';
import {
  BUILT_IN_ICON_COUNT,
  buttonMaskPicture,
  FIRST_CUSTOM_ICON,
  IconPictures,
} from '../icon-pictures';
import './pad-page.css';

const BUTTONS = Array.from({ length: 12 }, (_, button) => button);
const PAD_COLUMNS = 4;
const MAX_PAGES = 5;
const PAGE_COUNTS = Array.from({ length: MAX_PAGES }, (_, index) => index + 1);
// The output map as on the desktop: the left three columns the module's high outputs (slots
// 0..5), the right three its low outputs (slots 6..11), in two rows.
const MAP_SLOTS = [0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10, 11];

const keypadPicture = new URL('../../../resources/ui/keypad.png', import.meta.url).href;
const pageKeyPicture = new URL('../../../resources/ui/key_page.png', import.meta.url).href;
const pageUpPicture = new URL('../../../resources/ui/key_page_up.png', import.meta.url).href;
const pageDownPicture = new URL('../../../resources/ui/key_page_down.png', import.meta.url).href;

export class PadPage extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
    page: { state: true },
    button: { state: true },
    menuOpen: { state: true },
    padFocus: { state: true },
    libraryFocus: { state: true },
  };

  declare core: Core | undefined;
  declare doc: ConfigurationDocument | undefined;
  // The page shown (from 0) and its selected button (0..11); not part of the document.
  declare page: number;
  declare button: number;
  declare menuOpen: boolean;
  // The keypad button and the library icon that Tab reaches in each grid; 0 in the library
  // means the selected button's icon.
  declare padFocus: number;
  declare libraryFocus: number;
  #pictures: IconPictures | undefined;
  // The page draws only while its tab is shown: a file loaded meanwhile, with sixty custom
  // icons, costs nothing here until the tab is opened.
  #skippedWhileHidden = false;
  readonly #shownObserver = new ResizeObserver(() => {
    if (!this.#skippedWhileHidden || !this.#shown) return;
    this.#skippedWhileHidden = false;
    this.requestUpdate();
  });

  constructor() {
    super();
    this.page = 0;
    this.button = 0;
    this.menuOpen = false;
    this.padFocus = 0;
    this.libraryFocus = 0;
  }

  override createRenderRoot(): HTMLElement {
    return this;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.#shownObserver.observe(this);
    document.addEventListener('pointerdown', this.#onOutsidePointer, true);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.#shownObserver.disconnect();
    document.removeEventListener('pointerdown', this.#onOutsidePointer, true);
  }

  // Asked while the page renders: reading the attribute, not the layout, keeps the browser
  // from laying out the whole page before it has been built.
  get #shown(): boolean {
    return this.isConnected && !this.closest('[hidden]');
  }

  // Updates asked for while hidden are drawn, all at once, when the tab is shown.
  protected override shouldUpdate(): boolean {
    this.documentEvents.follow();
    if (this.#shown) return true;
    this.#skippedWhileHidden = true;
    return false;
  }

  readonly #onChanged = (event: CustomEvent<readonly ConfigurationPart[]>) => {
    const parts = event.detail;
    if (parts.includes('customIcons')) this.#pictures?.forget();
    // A lower page count than the page shown brings page 1 back.
    if (parts.includes('pageCount') && this.page >= this.#pageCount) this.#showPage(0);
    if (parts.some((part) => part !== 'outputs' && part !== 'currentLimit')) this.requestUpdate();
  };
  readonly #onModuleChanged = () => this.requestUpdate();
  readonly #onReplaced = () => {
    this.#pictures?.forget();
    this.menuOpen = false;
    this.#showPage(0);
  };

  // Redraws on what the document says has changed.
  protected readonly documentEvents = new DocumentEventsController(
    this,
    () => (this.core ? this.doc : undefined),
    { changed: this.#onChanged, modulechanged: this.#onModuleChanged, replaced: this.#onReplaced },
    (doc) => (this.#pictures = new IconPictures(doc.configuration, this.core!)),
  );

  get #pageCount(): number {
    return this.doc!.settings.buttonPadSettings.pageCount;
  }

  get #iconCount(): number {
    return BUILT_IN_ICON_COUNT + this.doc!.configuration.customIconCount();
  }

  get #selectedIcon(): number {
    return this.doc!.settings.buttonPadSettings.buttonPages[this.page][this.button].icon;
  }

  #iconName(icon: number): string {
    if (icon >= FIRST_CUSTOM_ICON) return this.core!.module.customIconTileName(icon - FIRST_CUSTOM_ICON);
    return this.core!.texts.builtInIconNames[icon] ?? '';
  }

  // Shows `page` with its first button selected.
  #showPage(page: number): void {
    this.page = page;
    this.button = 0;
    this.padFocus = 0;
    this.libraryFocus = 0;
  }

  // The keypad.

  #selectButton(button: number): void {
    this.button = button;
    this.padFocus = button;
    this.libraryFocus = 0;
    // Selecting a button counts as a change of the document, as on the desktop.
    this.doc!.markModified();
  }

  // Page up and down stop at the ends and change nothing in the document.
  #turnPage(step: number): void {
    const page = this.page + step;
    if (page < 0 || page >= this.#pageCount) return;
    this.#showPage(page);
  }

  #onPadKey(event: KeyboardEvent, button: number): void {
    const next = gridMove(event.key, button, BUTTONS.length, PAD_COLUMNS, false);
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
    // The count in force changes nothing and is no change of the document; the document's event
    // moves to page 1 when the page shown is gone.
    this.doc!.setPageCount(count);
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
    // A refused change must not stay ticked: the redraw shows the document's flag again.
    if (!this.doc!.setButtonDrives(this.page, this.button, output, box.checked))
      this.requestUpdate();
  }

  // The icon library.

  #giveIcon(icon: number): void {
    this.libraryFocus = icon;
    // The icon the button already has still counts as a change.
    if (!this.doc!.setButtonIcon(this.page, this.button, icon)) this.doc!.markModified();
  }

  #libraryTabStop(count: number): number {
    if (this.libraryFocus >= 1 && this.libraryFocus <= count) return this.libraryFocus;
    const icon = this.#selectedIcon;
    return icon >= 1 && icon <= count ? icon : 1;
  }

  #onLibraryKey(event: KeyboardEvent, icon: number): void {
    const next = gridMove(event.key, icon - 1, this.#iconCount, this.#libraryColumns(), true);
    if (next === null) return;
    event.preventDefault();
    this.libraryFocus = next + 1;
    this.querySelector<HTMLElement>(`[data-icon="${next + 1}"]`)?.focus();
  }

  // The tiles flow in as many columns as the library is wide.
  #libraryColumns(): number {
    const tiles = this.querySelectorAll<HTMLElement>('.pad-library-tile');
    const top = tiles[0]?.offsetTop;
    let columns = 0;
    while (columns < tiles.length && tiles[columns].offsetTop === top) columns++;
    return Math.max(1, columns);
  }

  override render() {
    if (!this.core || !this.doc || !this.#pictures) return nothing;
    const pad = this.doc.settings.buttonPadSettings;
    const buttons = pad.buttonPages[this.page];
    const pictures = this.#pictures;
    return html`
      <div class="pad-layout" style="--button-mask: url(${buttonMaskPicture})">
        <div class="pad-column">
          <div class="pad-keypad" style="background-image: url(${keypadPicture})">
            <div
              class="pad-buttons"
              role="group"
              aria-label="Buttons of page ${this.page + 1}"
            >
              ${BUTTONS.map((button) => {
                const selected = button === this.button;
                const icon = buttons[button].icon;
                return html`<button
                  type="button"
                  class="pad-button"
                  data-pad-button=${button}
                  aria-label="Button ${button + 1}"
                  aria-pressed=${selected ? 'true' : 'false'}
                  title=${this.#iconName(icon)}
                  tabindex=${button === this.padFocus ? '0' : '-1'}
                  @click=${() => this.#selectButton(button)}
                  @focus=${() => (this.padFocus = button)}
                  @keydown=${(event: KeyboardEvent) => this.#onPadKey(event, button)}
                >
                  <img
                    class="pad-face"
                    src=${pictures.url(icon, selected)}
                    alt=""
                    width="50"
                    height="50"
                  />
                </button>`;
              })}
            </div>
            <div class="pad-page-keys">
              <button
                type="button"
                class="pad-key"
                aria-label="Next page"
                style="background-image: url(${pageUpPicture})"
                @click=${() => this.#turnPage(1)}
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
                >${this.core!.module.pageKeyLabel(this.page + 1, pad.pageCount)}</button>
                ${this.menuOpen ? this.#renderMenu(pad.pageCount) : nothing}
              </div>
              <button
                type="button"
                class="pad-key"
                aria-label="Previous page"
                style="background-image: url(${pageDownPicture})"
                @click=${() => this.#turnPage(-1)}
              ></button>
            </div>
          </div>
          ${this.#renderOutputMap()}
        </div>
        ${this.#renderLibrary()}
      </div>
    `;
  }

  #renderMenu(pageCount: number) {
    return html`<div
      class="pad-page-menu"
      id="pad-page-menu"
      role="menu"
      aria-label=${this.core!.texts.buttonPagesMenu}
      @keydown=${(event: KeyboardEvent) => this.#onMenuKey(event)}
    >
      <div class="pad-page-menu-title" aria-hidden="true">${this.core!.texts.buttonPagesMenu}</div>
      ${PAGE_COUNTS.map(
        (count) => html`<button
          type="button"
          role="menuitemradio"
          tabindex="-1"
          aria-checked=${count === pageCount ? 'true' : 'false'}
          @click=${() => this.#choosePageCount(count)}
        >${count}</button>`,
      )}
    </div>`;
  }

  #renderOutputMap() {
    const doc = this.doc!;
    const { module: core, texts } = this.core!;
    const module = doc.selectedModule;
    const drives = doc.settings.buttonPadSettings.buttonPages[this.page][this.button].drivesOutput;
    return html`<section class="pad-output-map" aria-labelledby="pad-output-map-caption">
      <h2 class="pad-output-map-caption" id="pad-output-map-caption">${texts.outputMapCaption}</h2>
      <div class="pad-output-map-body">
        <div class="pad-output-checks">
          ${MAP_SLOTS.map((slot) => {
            const output = core.outputAtSlot(module, slot);
            return html`<label class="pad-output-check ${slot < 6 ? 'high' : 'low'}">
              <input
                type="checkbox"
                .checked=${live(drives.includes(output))}
                @change=${(event: Event) =>
                  this.#setDrives(output, event.target as HTMLInputElement)}
              />
              <span>${texts.outputNames[output]}</span>
            </label>`;
          })}
        </div>
        ${doc.twoModules ? this.#renderModuleSelector(module) : nothing}
      </div>
    </section>`;
  }

  // As the desktop's up-down: up is module 2, down module 1.
  #renderModuleSelector(module: number) {
    return html`<div class="pad-module-selector" role="group" aria-label="Switch module">
      ${[1, 0].map(
        (target) => html`<button
          type="button"
          class="pad-module-button"
          aria-label="Switch module ${target + 1}"
          aria-pressed=${module === target ? 'true' : 'false'}
          @click=${() => this.doc!.setSelectedModule(target)}
        >
          <span aria-hidden="true">${target === 1 ? '▲' : '▼'}</span>
        </button>`,
      )}
    </div>`;
  }

  #renderLibrary() {
    const count = this.#iconCount;
    const selected = this.#selectedIcon;
    const tabStop = this.#libraryTabStop(count);
    const pictures = this.#pictures!;
    const icons = Array.from({ length: count }, (_, index) => index + 1);
    return html`<section class="panel pad-library" aria-labelledby="pad-library-header">
      <h2 class="panel-header" id="pad-library-header">${this.core!.texts.iconLibraryHeader}</h2>
      <div class="pad-library-tiles" role="group" aria-labelledby="pad-library-header">
        ${icons.map((icon) => {
          const name = this.#iconName(icon);
          return html`<button
            type="button"
            class="pad-library-tile"
            data-icon=${icon}
            aria-label=${name}
            aria-pressed=${icon === selected ? 'true' : 'false'}
            title=${name}
            tabindex=${icon === tabStop ? '0' : '-1'}
            @click=${() => this.#giveIcon(icon)}
            @focus=${() => (this.libraryFocus = icon)}
            @keydown=${(event: KeyboardEvent) => this.#onLibraryKey(event, icon)}
          >
            <img
              src=${pictures.url(icon, icon === selected)}
              alt=""
              width="70"
              height="70"
              loading="lazy"
            />
          </button>`;
        })}
      </div>
    </section>`;
  }
}

// Where the arrow keys, Home and End move in a grid of `count` cells with `columns` columns;
// null for other keys. Left and right run on across rows when `flowing`, else stop at the row's
// ends; up and down stop at the first and last row.
function gridMove(
  key: string,
  at: number,
  count: number,
  columns: number,
  flowing: boolean,
): number | null {
  const column = at % columns;
  switch (key) {
    case 'ArrowLeft':
      return flowing ? Math.max(0, at - 1) : column > 0 ? at - 1 : at;
    case 'ArrowRight':
      return flowing
        ? Math.min(count - 1, at + 1)
        : column < columns - 1 && at + 1 < count
          ? at + 1
          : at;
    case 'ArrowUp':
      return at - columns >= 0 ? at - columns : at;
    case 'ArrowDown':
      return at + columns < count ? at + columns : at;
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    default:
      return null;
  }
}

customElements.define('pad-page', PadPage);

declare global {
  interface HTMLElementTagNameMap {
    'pad-page': PadPage;
  }
}
