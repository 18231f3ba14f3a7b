// SHEET: the installer's sheet as `vnk sheet` draws it, laid out in the page and printed from the
// browser on one A4 page, and the wiring plan's table on a second where there is a plan. Every
// word on it comes from the core (config/sheet_content.h, wiring/plan_sheet.h); the page adds
// only the file's name and the date, and picks the largest keypads that let the first page fit.
import { html, LitElement, nothing } from 'lit';

import { loadBuiltInIcons } from './built-in-icons';
import type { Core } from './core';
import { fromJson, type SheetView } from './core-boundary';
import { showModal } from './dialogs';
import type { ConfigurationDocument } from './document';
import { buttonMaskPicture, IconPictures } from './icon-pictures';
import './sheet.css';

// What the core's sheetContent() gives.
export type SheetContent = SheetView;

const keypadPicture = new URL('../../resources/web/keypad.webp', import.meta.url).href;
const pageKeyPicture = new URL('../../resources/web/key_page.webp', import.meta.url).href;
const pageUpPicture = new URL('../../resources/web/key_page_up.webp', import.meta.url).href;
const pageDownPicture = new URL('../../resources/web/key_page_down.webp', import.meta.url).href;

// The paper and the layout in points, as the desktop's sheet has them: A4 less a 28 pt margin
// (which @page in sheet.css gives the printer).
const POINT = 4 / 3; // CSS pixels a point
const SHEET_WIDTH = 595.28 - 2 * 28;
const SHEET_HEIGHT = 841.89 - 2 * 28;
// Print lays text out a little differently from the screen; what is measured here must fit with
// room to spare.
const PRINT_ALLOWANCE = 0.985;
const PAD_GAP = 10;
const LARGEST_PAD = 300;
const SMALLEST_PAD = 60;

// Today as YYYY-MM-DD, the form the desktop puts on the sheet.
export function sheetDate(now = new Date()): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

// <installer-sheet>: the sheet itself, one A4 page less its margins.
export class InstallerSheet extends LitElement {
  static override properties = {
    content: { attribute: false },
    fileName: { attribute: false },
    date: { attribute: false },
    pictures: { attribute: false },
  };

  declare content: SheetContent | undefined;
  declare fileName: string;
  declare date: string;
  declare pictures: IconPictures | undefined;

  constructor() {
    super();
    this.fileName = '';
    this.date = '';
  }

  override createRenderRoot(): HTMLElement {
    return this;
  }

  // Tries every number of keypad columns and keeps the one that gives the largest keypads with
  // the whole sheet on the page; the type under the keys grows with them.
  async fit(): Promise<void> {
    await this.updateComplete;
    await document.fonts.ready;
    const pages = this.content?.pages.length ?? 0;
    if (!pages) return;
    const room = SHEET_HEIGHT * POINT * PRINT_ALLOWANCE;
    let best = { columns: 1, width: 0 };
    for (let columns = 1; columns <= pages; columns++) {
      let width = Math.min(LARGEST_PAD, (SHEET_WIDTH - (columns - 1) * PAD_GAP) / columns);
      this.#layOut(columns, width);
      while (this.#firstPageHeight() > room && width > SMALLEST_PAD) {
        width *= 0.98;
        this.#layOut(columns, width);
      }
      if (width > best.width) best = { columns, width };
    }
    this.#layOut(best.columns, best.width);
  }

  // The height of the first page's content in CSS pixels: the whole sheet, less the wiring page
  // that follows it.
  #firstPageHeight(): number {
    const footnote = this.querySelector<HTMLElement>('.sheet-footnote');
    if (!footnote || !this.querySelector('.sheet-wiring-page')) return this.offsetHeight;
    const scale = this.getBoundingClientRect().height / this.offsetHeight || 1;
    const top = this.getBoundingClientRect().top;
    return (footnote.getBoundingClientRect().bottom - top) / scale;
  }

  // Keypads `width` points wide in `columns` columns; each widened cut below a row of keys is as
  // tall as the most lines any keypad has under that row, so all keypads are alike.
  #layOut(columns: number, width: number): void {
    const scale = width / LARGEST_PAD;
    this.style.setProperty('--pad-columns', String(columns));
    this.style.setProperty('--pad-width', `${width}pt`);
    this.style.setProperty('--pad-scale', String(scale));
    this.style.setProperty('--key-type', `${Math.min(Math.max(11 * scale, 6.5), 9)}pt`);
    for (let row = 0; row < 3; row++) {
      const bands = [...this.querySelectorAll<HTMLElement>(`.sheet-band[data-row="${row}"]`)];
      for (const band of bands) band.style.height = '';
      const tallest = Math.max(...bands.map((band) => band.offsetHeight));
      for (const band of bands) band.style.height = `${tallest}px`;
    }
  }

  override render() {
    const content = this.content;
    if (!content) return nothing;
    return html`
      ${this.#header(content)}
      <h3 class="sheet-bar">${content.padCaption}</h3>
      <div class="sheet-pads">${content.pages.map((page, index) => this.#keypad(page, index))}</div>
      <h3 class="sheet-bar">${content.outputsCaption}</h3>
      <table class="sheet-table">
        <thead>
          <tr>
            ${content.columns.map((column) => html`<th scope="col">${column}</th>`)}
          </tr>
        </thead>
        <tbody>
          ${content.rows.map(
            (row, index) => html`<tr
              class=${content.moduleBreak !== 0 && index === content.moduleBreak
                ? 'module-break'
                : ''}
            >
              ${row.map((cell, column) =>
                column === 0
                  ? html`<th scope="row">${cell.text}</th>`
                  : html`<td class=${cell.greyed ? 'greyed' : ''}>${cell.text}</td>`,
              )}
            </tr>`,
          )}
        </tbody>
      </table>
      <p class="sheet-footnote">${content.footnote}</p>
      ${content.wiring.rows.length ? this.#wiringPage(content) : nothing}
    `;
  }

  // The heading, the file's name, the date and the system's settings at the top of each page;
  // the second page's repeats the first's, so it is not read out twice.
  #header(content: SheetContent, repeated = false) {
    return html`<header class="sheet-header" aria-hidden=${repeated ? 'true' : nothing}>
      <p class="sheet-heading">${content.heading}</p>
      <div class="sheet-title-line">
        ${repeated
          ? html`<p class="sheet-file-name">${this.fileName || content.newName}</p>`
          : html`<h2 class="sheet-file-name">${this.fileName || content.newName}</h2>`}
        <span class="sheet-date">${this.date}</span>
      </div>
      <p class="sheet-system-line">${content.systemLine}</p>
    </header>`;
  }

  // The wiring plan's page: every output in use and the feeds, the warnings and what the figures
  // are.
  #wiringPage(content: SheetContent) {
    const wiring = content.wiring;
    const rowClass = (index: number) =>
      (wiring.moduleBreak !== 0 && index === wiring.moduleBreak) ||
      (wiring.feedsStart !== 0 && index === wiring.feedsStart)
        ? 'module-break'
        : '';
    return html`<section class="sheet-wiring-page">
      ${this.#header(content, true)}
      <h3 class="sheet-bar">${wiring.caption}</h3>
      <table class="sheet-table sheet-wiring-table">
        <thead>
          <tr>
            ${wiring.columns.map((column) => html`<th scope="col">${column}</th>`)}
          </tr>
        </thead>
        <tbody>
          ${wiring.rows.map(
            (row, index) => html`<tr class=${rowClass(index)}>
              ${row.map((cell, column) =>
                column === 0 ? html`<th scope="row">${cell}</th>` : html`<td>${cell}</td>`,
              )}
            </tr>`,
          )}
        </tbody>
      </table>
      ${wiring.warnings.map((text) => html`<p class="sheet-wiring-warning">${text}</p>`)}
      ${wiring.notes.map((text) => html`<p class="sheet-wiring-note">${text}</p>`)}
    </section>`;
  }

  // One keypad as the desktop draws it: its picture cut below each row of keys, the cut widened
  // for the outputs under them; the fifth column holds page up, the page key and page down.
  #keypad(page: SheetContent['pages'][number], index: number) {
    const slice = (row: number) => html`<div class="sheet-slice" data-slice=${row}>
      ${row < 3
        ? [0, 1, 2, 3].map((column) => {
            const key = page.keys[4 * row + column];
            return html`<span class="sheet-key" style="--column: ${column}">
              <img
                src=${this.pictures?.url(key.icon, true) ?? ''}
                alt=""
                width="75"
                height="75"
                draggable="false"
              />
            </span>`;
          })
        : nothing}
      ${row === 0 ? this.#sideKey(pageUpPicture) : nothing}
      ${row === 1 ? this.#sideKey(pageKeyPicture, page.pageKey) : nothing}
      ${row === 2 ? this.#sideKey(pageDownPicture) : nothing}
    </div>`;
    const band = (row: number) => html`<div class="sheet-band" data-row=${row}>
      ${[0, 1, 2, 3].map(
        (column) => html`<span
          class="sheet-key-outputs"
          data-page=${index}
          data-button=${4 * row + column}
          >${page.keys[4 * row + column].outputs}</span
        >`,
      )}
    </div>`;
    return html`<div
      class="sheet-pad"
      role="group"
      aria-label=${page.pageKey}
      style="--keypad: url(${keypadPicture})"
    >
      ${slice(0)}${band(0)}${slice(1)}${band(1)}${slice(2)}${band(2)}${slice(3)}
    </div>`;
  }

  #sideKey(picture: string, label?: string) {
    return html`<span class="sheet-key sheet-side-key" style="--column: 4">
      <img src=${picture} alt="" width="50" height="50" draggable="false" />
      ${label ? html`<span class="sheet-page-key">${label}</span>` : nothing}
    </span>`;
  }
}

customElements.define('installer-sheet', InstallerSheet);

declare global {
  interface HTMLElementTagNameMap {
    'installer-sheet': InstallerSheet;
  }
}

// Shows the sheet of the open configuration over the page with Print and Close; resolves once it
// is closed. Escape closes it too.
export async function showSheet(core: Core, doc: ConfigurationDocument): Promise<void> {
  // The keys' faces are drawn once, so the built-in pictures must be there first.
  await loadBuiltInIcons();
  const dialog = document.createElement('dialog');
  dialog.className = 'sheet-dialog printed-dialog';
  dialog.setAttribute('aria-label', core.texts.sheetName);

  const controls = document.createElement('div');
  controls.className = 'sheet-controls';
  const button = (label: string, click: () => void) => {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = label;
    element.addEventListener('click', click);
    controls.append(element);
    return element;
  };
  const print = button(core.texts.controls.print, () => window.print());
  button(core.texts.controls.close, () => dialog.close());

  const frame = document.createElement('div');
  frame.className = 'sheet-frame';
  const sheet = document.createElement('installer-sheet');
  sheet.className = 'sheet';
  sheet.content = fromJson(core.module.sheetContent(doc.session));
  sheet.fileName = doc.fileName;
  sheet.date = sheetDate();
  sheet.pictures = new IconPictures(
    (slot, on) => doc.customIconImage(slot, on),
    core.texts.icons,
  );
  sheet.style.setProperty('--button-mask', `url(${buttonMaskPicture})`);
  frame.append(sheet);
  dialog.append(controls, frame);

  // On screen the page is shrunk to the window's width; printed it is at its size.
  const shrink = () => {
    const available = dialog.clientWidth - 2 * parseFloat(getComputedStyle(dialog).paddingLeft);
    const factor = Math.min(1, available / (SHEET_WIDTH * POINT));
    sheet.style.setProperty('--screen-scale', String(factor));
    frame.style.width = `${SHEET_WIDTH * POINT * factor}px`;
    frame.style.height = `${sheet.offsetHeight * factor}px`;
  };
  const resizing = new ResizeObserver(shrink);

  const closed = showModal(dialog, print);
  void sheet.fit().then(async () => {
    // Printing before the faces are decoded would print empty keys.
    await Promise.all(
      [...sheet.querySelectorAll('img')].map((img) => img.decode().catch(() => undefined)),
    );
    if (!dialog.open) return;
    shrink();
    resizing.observe(dialog);
    dialog.dataset.ready = '';
  });
  await closed;
  resizing.disconnect();
}
