// <custom-icons-page>: the "Custom Icons" page. The session's icon editor makes a custom icon's on
// and off images from a square part of a picture (as the desktop does), and the collection shows
// the configuration's custom icons, adds the editor's pair and removes one no button shows. The
// page decodes the picture, draws the preview and turns pointer, wheel and keys into the editor's
// moves; the square, its limits and steps, and every refusal are the session's. The picture is
// held only as long as it is worked on: another picture replaces it, and leaving the page (closing
// or navigating away from it, or the browser putting it aside) lets the core forget it.
import { html, LitElement, nothing, type PropertyValues } from 'lit';

import { artwork } from '../artwork';
import type { Core } from '../core';
import type { Dialogs } from '../dialogs';
import { DocumentEventsController } from './document-events';
import type { ConfigurationDocument } from '../document';
import { PICTURE_ACCEPT, readPicture } from '../pictures';
import type { Change } from '../core-boundary';
import { flowColumns, gridMove } from './grid-move';
import './custom-icons-page.css';

// The preview's canvas has twice as many pixels as the preview has units, sharp on dense screens.
const PREVIEW_DENSITY = 2;

export class CustomIconsPage extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
    dialogs: { attribute: false },
    tileFocus: { state: true },
    reading: { state: true },
  };

  declare core: Core | undefined;
  declare doc: ConfigurationDocument | undefined;
  declare dialogs: Dialogs | undefined;
  // The custom icon Tab reaches: the one last focused, or (null) the selected one.
  declare tileFocus: number | null;
  // A chosen picture is being read and decoded; the picture's controls wait.
  declare reading: boolean;

  // Pointers down on the preview, by id: one drags, two pinch.
  readonly #pointers = new Map<number, { x: number; y: number }>();
  #pinchDistance: number | undefined;
  // The tiles are drawn again only when the collection changed.
  #tilesChanged = true;
  #scrollTo: 'end' | number | undefined;

  constructor() {
    super();
    this.tileFocus = null;
    this.reading = false;
  }

  override createRenderRoot(): HTMLElement {
    return this;
  }

  // The tiles of a loaded file are drawn when the tab is first shown, not while it is hidden.
  readonly #shownObserver = new ResizeObserver(() => {
    if (this.#tilesChanged && this.#shown) this.requestUpdate();
  });

  get #shown(): boolean {
    return this.isConnected && !this.closest('[hidden]');
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.#shownObserver.observe(this);
    window.addEventListener('pagehide', this.#onPageHide);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.#shownObserver.disconnect();
    window.removeEventListener('pagehide', this.#onPageHide);
  }

  // The page left: the picture is forgotten (the images made from it stay), as is its preview.
  readonly #onPageHide = () => {
    if (!this.#loaded) return;
    this.doc?.clearPicture();
    const canvas = this.querySelector<HTMLCanvasElement>('.icon-preview canvas');
    canvas?.getContext('2d')?.clearRect(0, 0, canvas.width, canvas.height);
  };

  readonly #onChanged = (event: CustomEvent<Change>) => {
    const { parts, replaced, selection, revisited, place } = event.detail;
    const collection = replaced || parts.includes('customIcons');
    if (!collection && !selection) return;
    if (collection) this.#tilesChanged = true;
    this.tileFocus = null;
    // Undo and redo show the icon they put back or took away.
    if (revisited && place.customIcon >= 0) this.#scrollTo = place.customIcon;
    this.requestUpdate();
  };
  readonly #onEditorChanged = () => {
    this.#drawEditorImages();
    this.requestUpdate();
  };

  // Redraws on what the document says has changed.
  protected readonly documentEvents = new DocumentEventsController(
    this,
    () => this.doc,
    { changed: this.#onChanged, iconeditorchanged: this.#onEditorChanged },
    () => (this.#tilesChanged = true),
  );

  // The editor.

  #onLoadClick(): void {
    this.querySelector<HTMLInputElement>('#custom-icon-picture-file')?.click();
  }

  async #onPictureChosen(event: Event): Promise<void> {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    // The same file can be chosen again.
    input.value = '';
    const doc = this.doc;
    const core = this.core;
    if (!file || this.reading || !doc || !core) return;
    this.reading = true;
    try {
      const { icons, messages } = core.texts;
      const picture = await readPicture(file, {
        maxPixels: icons.maxPicturePixels,
        usableSize: (width, height, app1) => core.module.usablePictureSize(width, height, app1),
      }).catch(() => null);
      try {
        // A file that is not a whole picture leaves the editor as it was.
        if (!picture || !doc.setPicture(picture.rgba, picture.width, picture.height)) {
          this.reading = false;
          await this.dialogs?.inform(messages.invalidPicture);
          return;
        }
        this.#showPreview(picture.bitmap);
      } finally {
        picture?.bitmap.close();
      }
    } finally {
      this.reading = false;
    }
  }

  // The preview shows the whole picture squeezed into the square, smoothly.
  #showPreview(bitmap: ImageBitmap): void {
    const canvas = this.querySelector<HTMLCanvasElement>('.icon-preview canvas');
    const context = canvas?.getContext('2d');
    if (!canvas || !context) return;
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.imageSmoothingQuality = 'high';
    context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
  }

  #drawEditorImages(): void {
    if (!this.doc) return;
    for (const on of [true, false]) {
      const canvas = this.querySelector<HTMLCanvasElement>(`#custom-icon-${on ? 'on' : 'off'}`);
      drawIcon(canvas, this.doc.editorImage(on));
    }
  }

  // The picture the preview's input moves over; none while another is being read.
  get #loaded(): boolean {
    return !this.reading && !!this.doc?.customIconsPage.crop.loaded;
  }

  // A position on the preview in its own units, however large it is shown.
  #previewPoint(event: { clientX: number; clientY: number }): { x: number; y: number } {
    const box = this.querySelector('.icon-preview')!.getBoundingClientRect();
    const side = this.doc!.customIconsPage.previewSide;
    return {
      x: Math.floor(((event.clientX - box.left) * side) / box.width),
      y: Math.floor(((event.clientY - box.top) * side) / box.height),
    };
  }

  #onPointerDown(event: PointerEvent): void {
    if (!this.#loaded || (event.pointerType === 'mouse' && event.button !== 0)) return;
    event.preventDefault();
    (event.currentTarget as HTMLElement).focus();
    this.#pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (this.#pointers.size === 2) {
      this.doc!.releasePreview();
      this.#pinchDistance = this.#fingersApart();
      this.doc!.pinchStart();
      return;
    }
    if (this.#pointers.size > 2) return;
    const point = this.#previewPoint(event);
    this.doc!.pressPreview(point.x, point.y);
  }

  #onPointerMove(event: PointerEvent): void {
    if (!this.#pointers.has(event.pointerId)) return;
    this.#pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (this.#pinchDistance !== undefined && this.#pointers.size === 2) {
      const [a, b] = [...this.#pointers.values()];
      const middle = this.#previewPoint({ clientX: (a.x + b.x) / 2, clientY: (a.y + b.y) / 2 });
      this.doc!.pinch(this.#pinchDistance, this.#fingersApart(), middle.x, middle.y);
      return;
    }
    if (this.#pointers.size === 1) {
      const point = this.#previewPoint(event);
      this.doc!.dragPreview(point.x, point.y);
    }
  }

  #onPointerEnd(event: PointerEvent): void {
    this.#pointers.delete(event.pointerId);
    if (this.#pointers.size < 2) this.#pinchDistance = undefined;
    // Leaving the preview ends a drag, as on the desktop; a finger lifted ends it too. A finger
    // left after a pinch drags no more.
    if (this.#pointers.size === 0 || event.type === 'pointerleave' || this.#pointers.size === 1)
      this.doc?.releasePreview();
  }

  #fingersApart(): number {
    const [a, b] = [...this.#pointers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  // The wheel over the preview: a notch away from the user zooms in about the pointer.
  #onWheel(event: WheelEvent): void {
    if (!this.#loaded) return;
    event.preventDefault();
    if (event.deltaY === 0) return;
    const point = this.#previewPoint(event);
    this.doc!.wheelPreview(point.x, point.y, event.deltaY < 0 ? 1 : -1);
  }

  // With the preview focused, the arrow keys move the square (Shift: further, as far as the core
  // says) and + and - zoom.
  #onPreviewKey(event: KeyboardEvent): void {
    if (!this.#loaded) return;
    const step = this.core!.module.cropSquareStep(event.key, event.shiftKey);
    if (step) {
      event.preventDefault();
      this.doc!.moveSquareBy(step.dx, step.dy);
    } else if (event.key === '+' || event.key === '=') {
      event.preventDefault();
      this.doc!.zoomIn();
    } else if (event.key === '-') {
      event.preventDefault();
      this.doc!.zoomOut();
    }
  }

  // The collection.

  async #add(): Promise<void> {
    const doc = this.doc;
    if (!doc) return;
    const before = doc.customIconsPage.customIconCount;
    const refusal = doc.addCustomIcon();
    if (refusal) await this.dialogs?.inform(refusal);
    // The new tile is scrolled into view.
    else if (doc.customIconsPage.customIconCount > before) this.#scrollTo = 'end';
  }

  async #remove(): Promise<void> {
    const refusal = this.doc?.removeCustomIcon();
    if (refusal) await this.dialogs?.inform(refusal);
  }

  // Arrow keys, Home and End move the focus between tiles; Space and Enter select one.
  #onTileKey(event: KeyboardEvent, slot: number, count: number): void {
    const tiles = this.querySelectorAll<HTMLElement>('.custom-icon-tile');
    const next = gridMove(this.core!.module, event.key, slot, count, flowColumns(tiles), true);
    if (next === null) return;
    event.preventDefault();
    this.tileFocus = next;
    this.querySelector<HTMLElement>(`#custom-icon-tile-${next}`)?.focus();
  }

  protected override updated(changed: PropertyValues): void {
    super.updated(changed);
    if (changed.has('core') || changed.has('doc')) this.#drawEditorImages();
    if (this.#tilesChanged && this.#shown) {
      this.#tilesChanged = false;
      this.#drawTiles();
    }
    const scrollTo = this.#scrollTo;
    this.#scrollTo = undefined;
    if (scrollTo === 'end') {
      const library = this.querySelector('.custom-icon-library');
      library?.scrollTo({ top: library.scrollHeight });
    } else if (scrollTo !== undefined) {
      this.querySelector(`#custom-icon-tile-${scrollTo}`)?.scrollIntoView({ block: 'nearest' });
    }
  }

  #drawTiles(): void {
    const doc = this.doc;
    if (!doc) return;
    for (const canvas of this.querySelectorAll<HTMLCanvasElement>('.custom-icon-tile canvas'))
      drawIcon(canvas, doc.customIconImage(Number(canvas.dataset.slot), true));
  }

  override render() {
    if (!this.core || !this.doc) return nothing;
    const { controls, customIconsPage: words, icons } = this.core.texts;
    const state = this.doc.customIconsPage;
    const { crop, previewSide: side } = state;
    const percent = (value: number) => `${(value * 100) / side}%`;
    const frame = crop.loaded
      ? `left: ${percent(crop.left)}; top: ${percent(crop.top)}; ` +
        `width: ${percent(crop.right - crop.left)}; height: ${percent(crop.bottom - crop.top)}`
      : '';
    const framed = this.core.module.imagesFramed(state.automaticOffImage, state.targetIsOn);
    const onFramed = framed.on;
    const offFramed = framed.off;
    const tileStop = this.tileFocus ?? (state.selectedSlot >= 0 ? state.selectedSlot : 0);
    const canvasSide = side * PREVIEW_DENSITY;
    const reading = this.reading;
    const loaded = crop.loaded && !reading;
    return html`
      <div class="custom-icons-layout">
        <section
          class="panel icon-editor ${reading ? 'reading' : ''}"
          aria-labelledby="icon-editor-header"
          aria-busy=${reading ? 'true' : 'false'}
        >
          <h2 class="panel-header" id="icon-editor-header">${words.preview}</h2>
          <div class="panel-body icon-editor-body">
            <div class="icon-preview-column">
              <div
                class="icon-preview ${crop.loaded ? 'loaded' : ''}"
                role="group"
                aria-label=${controls.picturePreview}
                aria-roledescription=${controls.cropArea}
                aria-describedby="icon-preview-help"
                tabindex="0"
                @pointerdown=${this.#onPointerDown}
                @pointermove=${this.#onPointerMove}
                @pointerup=${this.#onPointerEnd}
                @pointercancel=${this.#onPointerEnd}
                @pointerleave=${this.#onPointerEnd}
                @wheel=${this.#onWheel}
                @keydown=${this.#onPreviewKey}
              >
                <canvas width=${canvasSide} height=${canvasSide} aria-hidden="true"></canvas>
                ${crop.loaded
                  ? html`<div class="icon-selection" style=${frame} aria-hidden="true"></div>`
                  : nothing}
                <p class="picture-status" role="status">${reading ? words.readingPicture : ''}</p>
              </div>
              <p class="visually-hidden" id="icon-preview-help">${controls.previewHelp}</p>
              <div class="icon-preview-buttons">
                ${this.#smallButton(
                  controls.loadPicture,
                  () => this.#onLoadClick(),
                  !reading,
                  words.loadPictureHint,
                )}
                ${this.#zoomButton('plus', controls.zoomIn, words.zoomInHint, loaded, () =>
                  this.doc!.zoomIn(),
                )}
                ${this.#zoomButton('minus', controls.zoomOut, words.zoomOutHint, loaded, () =>
                  this.doc!.zoomOut(),
                )}
              </div>
              <input
                type="file"
                id="custom-icon-picture-file"
                accept=${PICTURE_ACCEPT}
                hidden
                @change=${this.#onPictureChosen}
              />
            </div>
            <div class="icon-outputs">
              <label class="auto-off-image" title=${words.autoGenerateOffImageHint}>
                <input
                  type="checkbox"
                  .checked=${state.automaticOffImage}
                  @change=${(event: Event) =>
                    this.doc!.setAutomaticOffImage((event.target as HTMLInputElement).checked)}
                />
                ${words.autoGenerateOffImage}
              </label>
              <div class="icon-output-pair">
                ${this.#outputImage(true, onFramed, state.automaticOffImage, icons.side)}
                ${this.#outputImage(false, offFramed, state.automaticOffImage, icons.side)}
              </div>
              <div class="icon-collection-buttons">
                ${this.#smallButton(
                  controls.add,
                  () => void this.#add(),
                  state.canAdd && !reading,
                  words.addHint,
                )}
                ${this.#smallButton(
                  controls.remove,
                  () => void this.#remove(),
                  state.canRemove,
                  words.removeHint,
                )}
              </div>
            </div>
          </div>
        </section>
        <section class="panel custom-icon-library-panel" aria-labelledby="custom-icon-library-header">
          <h2 class="panel-header" id="custom-icon-library-header">${words.libraryHeader}</h2>
          <div class="custom-icon-library" role="group" aria-labelledby="custom-icon-library-header">
            ${state.tiles.map(
              (tile) => html`<button
                type="button"
                class="custom-icon-tile"
                id="custom-icon-tile-${tile.slot}"
                aria-label=${tile.name}
                aria-pressed=${tile.selected ? 'true' : 'false'}
                tabindex=${tile.slot === tileStop ? '0' : '-1'}
                @click=${() => this.doc!.selectCustomIcon(tile.slot)}
                @focus=${() => (this.tileFocus = tile.slot)}
                @keydown=${(event: KeyboardEvent) =>
                  this.#onTileKey(event, tile.slot, state.tiles.length)}
              >
                <canvas width=${icons.side} height=${icons.side} data-slot=${tile.slot}></canvas>
              </button>`,
            )}
          </div>
        </section>
      </div>
    `;
  }

  #outputImage(on: boolean, framed: boolean, automatic: boolean, side: number) {
    const words = this.core!.texts.customIconsPage;
    const name = on ? words.onImage : words.offImage;
    return html`<figure class="icon-output">
      <button
        type="button"
        class="icon-output-button ${framed ? 'target' : ''}"
        aria-label=${name}
        aria-pressed=${framed ? 'true' : 'false'}
        @click=${() => automatic || this.doc!.setTargetOn(on)}
      >
        <canvas id="custom-icon-${on ? 'on' : 'off'}" width=${side} height=${side}></canvas>
      </button>
      <figcaption aria-hidden="true">${name}</figcaption>
    </figure>`;
  }

  // Disabled buttons stay focusable and named, as on the other pages.
  #smallButton(label: string, action: () => void, enabled: boolean, hint: string) {
    return html`<button
      type="button"
      class="picture-button small-button wide"
      title=${hint}
      style="--normal: url(${artwork.smallButton}); --pressed: url(${artwork.smallButtonPressed})"
      aria-disabled=${enabled ? 'false' : 'true'}
      @click=${() => enabled && action()}
    >
      ${label}
    </button>`;
  }

  #zoomButton(
    kind: 'plus' | 'minus',
    label: string,
    hint: string,
    enabled: boolean,
    action: () => void,
  ) {
    const plus = kind === 'plus';
    return html`<button
      type="button"
      class="picture-button step-button zoom-button"
      title=${hint}
      aria-label=${label}
      aria-disabled=${enabled ? 'false' : 'true'}
      style="--normal: url(${plus ? artwork.plus : artwork.minus}); --pressed: url(${plus
        ? artwork.plusPressed
        : artwork.minusPressed})"
      @click=${() => enabled && action()}
    ></button>`;
  }
}

// Puts an icon's RGBA pixels on a canvas of its size.
function drawIcon(canvas: HTMLCanvasElement | null, rgba: Uint8Array | null): void {
  const context = canvas?.getContext('2d');
  if (!canvas || !context || !rgba) return;
  const pixels = new ImageData(canvas.width, canvas.height);
  pixels.data.set(rgba);
  context.putImageData(pixels, 0, 0);
}

customElements.define('custom-icons-page', CustomIconsPage);

declare global {
  interface HTMLElementTagNameMap {
    'custom-icons-page': CustomIconsPage;
  }
}
