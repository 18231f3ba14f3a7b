// <custom-icons-page>: the "Custom Icons" page. The editor makes a custom icon's on and off
// images from a square part of a picture (the core renders them as the desktop does), and the
// collection shows the configuration's custom icons, adds the editor's pair and removes one no
// button shows.
import { html, LitElement, nothing, type PropertyValues } from 'lit';

import { artwork } from '../artwork';
import type { Core, CustomIconTexts, IconEditor, IconTarget } from '../core';
import type { Dialogs } from '../dialogs';
import { DocumentEventsController } from './document-events';
import type { ConfigurationDocument, ConfigurationPart } from '../document';
import { PICTURE_ACCEPT, readPicture } from '../pictures';
import './custom-icons-page.css';

const ICON_SIDE = 75;
const SMALLEST_SELECTION = 25;
// The preview's own canvas: the picture stretched to a square, sharp on dense screens.
const PREVIEW_PIXELS = 326;

export class CustomIconsPage extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
    dialogs: { attribute: false },
    loaded: { state: true },
    automatic: { state: true },
    targetIsOn: { state: true },
    selectedSlot: { state: true },
    selection: { state: true },
  };

  declare core: Core | undefined;
  declare doc: ConfigurationDocument | undefined;
  declare dialogs: Dialogs | undefined;
  declare loaded: boolean;
  // "Auto Generate Off Image?": one render makes both images, the off image grey.
  declare automatic: boolean;
  // In manual mode, which image the next render makes.
  declare targetIsOn: boolean;
  // The selected tile's slot (0 for custom icon 1), or null.
  declare selectedSlot: number | null;
  // The selection on the preview, [left, top, right, bottom] in preview units.
  declare selection: number[];

  #editor: IconEditor | undefined;
  #centreX = 0;
  #centreY = 0;
  #size = 0;
  // Pointers down on the preview, by id: one drags, two pinch.
  readonly #pointers = new Map<number, { x: number; y: number }>();
  #pinch: { distance: number; size: number } | undefined;
  #dragging = false;
  // The tiles are drawn again only when the collection changed.
  #tilesChanged = true;
  #scrollToEnd = false;
  #busy = false;
  // Set while the page itself adds or removes an icon; any other change clears the selection.
  #editing = false;

  constructor() {
    super();
    this.loaded = false;
    this.automatic = false;
    this.targetIsOn = true;
    this.selectedSlot = null;
    this.selection = [];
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
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.#shownObserver.disconnect();
  }

  override willUpdate(): void {
    if (!this.#editor && this.core) this.#editor = new this.core.module.IconEditor();
  }

  get #texts(): CustomIconTexts {
    return this.core!.module.customIconTexts();
  }

  // Undo, redo, New and Load change the collection under the page: it is shown afresh and
  // nothing stays selected.
  readonly #onChanged = (event: CustomEvent<readonly ConfigurationPart[]>) => {
    if (!event.detail.includes('customIcons')) return;
    this.#tilesChanged = true;
    if (!this.#editing) this.selectedSlot = null;
    this.requestUpdate();
  };
  readonly #onReplaced = () => {
    this.selectedSlot = null;
    this.#tilesChanged = true;
    this.requestUpdate();
  };

  // Redraws on what the document says has changed.
  protected readonly documentEvents = new DocumentEventsController(
    this,
    () => this.doc,
    { changed: this.#onChanged, replaced: this.#onReplaced },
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
    if (!file || this.#busy || !this.#editor) return;
    this.#busy = true;
    try {
      const texts = this.#texts;
      const picture = await readPicture(file, texts.maxPixels).catch(() => null);
      // A file that is not a whole picture leaves the editor as it was.
      if (!picture || !this.#editor.setPicture(picture.rgba, picture.width, picture.height)) {
        await this.dialogs?.inform(texts.invalidPicture);
        return;
      }
      // Should the smooth preview fail, the crop still works on the picture the core holds.
      await this.#showPreview(file).catch(() => undefined);
      this.#centreX = this.#centreY = Math.floor(texts.previewSide / 2);
      this.#size = texts.previewSide;
      this.loaded = true;
      this.#render();
    } finally {
      this.#busy = false;
    }
  }

  // The preview shows the whole picture squeezed into the square, smoothly.
  async #showPreview(file: File): Promise<void> {
    const canvas = this.querySelector<HTMLCanvasElement>('.icon-preview canvas');
    const context = canvas?.getContext('2d');
    if (!canvas || !context) return;
    const bitmap = await createImageBitmap(file, {
      imageOrientation: 'from-image',
      colorSpaceConversion: 'none',
      resizeWidth: PREVIEW_PIXELS,
      resizeHeight: PREVIEW_PIXELS,
      resizeQuality: 'high',
    });
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    bitmap.close();
  }

  #target(): IconTarget {
    if (this.automatic) return 'both';
    return this.targetIsOn ? 'on' : 'off';
  }

  // Renders the selection into the target image(s) and shows the frame where it falls.
  #render(): void {
    if (!this.loaded || !this.#editor) return;
    this.selection = this.#editor.render(this.#centreX, this.#centreY, this.#size, this.#target());
    this.#drawEditorImages();
    this.requestUpdate();
  }

  #drawEditorImages(): void {
    if (!this.#editor) return;
    for (const on of [true, false]) {
      const canvas = this.querySelector<HTMLCanvasElement>(`#custom-icon-${on ? 'on' : 'off'}`);
      drawIcon(canvas, this.#editor.image(on));
    }
  }

  #zoomIn(): void {
    if (!this.loaded || this.#size < SMALLEST_SELECTION + 1) return;
    this.#size--;
    this.#render();
  }

  #zoomOut(): void {
    if (!this.loaded || this.#size >= this.#texts.previewSide) return;
    this.#size++;
    this.#render();
  }

  // A position on the preview in its own units, however large it is shown.
  #previewPoint(event: { clientX: number; clientY: number }): { x: number; y: number } {
    const box = this.querySelector('.icon-preview')!.getBoundingClientRect();
    const side = this.#texts.previewSide;
    return {
      x: Math.floor(((event.clientX - box.left) * side) / box.width),
      y: Math.floor(((event.clientY - box.top) * side) / box.height),
    };
  }

  #moveTo(point: { x: number; y: number }): void {
    this.#centreX = point.x;
    this.#centreY = point.y;
    this.#render();
  }

  #onPointerDown(event: PointerEvent): void {
    if (!this.loaded || (event.pointerType === 'mouse' && event.button !== 0)) return;
    event.preventDefault();
    (event.currentTarget as HTMLElement).focus();
    this.#pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (this.#pointers.size === 2) {
      this.#dragging = false;
      this.#pinch = { distance: this.#pinchDistance(), size: this.#size };
      return;
    }
    if (this.#pointers.size > 2) return;
    this.#dragging = true;
    this.#moveTo(this.#previewPoint(event));
  }

  #onPointerMove(event: PointerEvent): void {
    if (!this.#pointers.has(event.pointerId)) return;
    this.#pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (this.#pinch && this.#pointers.size === 2) {
      // Fingers apart zoom in: the selection shrinks as the distance grows, about their middle.
      const distance = this.#pinchDistance();
      if (this.#pinch.distance <= 0 || distance <= 0) return;
      const side = this.#texts.previewSide;
      const size = Math.round((this.#pinch.size * this.#pinch.distance) / distance);
      this.#size = Math.min(side, Math.max(SMALLEST_SELECTION, size));
      const [a, b] = [...this.#pointers.values()];
      this.#moveTo(this.#previewPoint({ clientX: (a.x + b.x) / 2, clientY: (a.y + b.y) / 2 }));
      return;
    }
    if (this.#dragging) this.#moveTo(this.#previewPoint(event));
  }

  #onPointerEnd(event: PointerEvent): void {
    this.#pointers.delete(event.pointerId);
    if (this.#pointers.size < 2) this.#pinch = undefined;
    // Leaving the preview ends a drag, as on the desktop; a finger lifted ends it too.
    if (this.#pointers.size === 0 || event.type === 'pointerleave') this.#dragging = false;
    if (event.type === 'pointerleave') this.#pointers.delete(event.pointerId);
  }

  #pinchDistance(): number {
    const [a, b] = [...this.#pointers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  // The wheel over the preview centres the selection on the pointer and zooms by three units.
  #onWheel(event: WheelEvent): void {
    if (!this.loaded) return;
    event.preventDefault();
    const side = this.#texts.previewSide;
    const point = this.#previewPoint(event);
    this.#centreX = point.x;
    this.#centreY = point.y;
    if (event.deltaY < 0 && this.#size >= SMALLEST_SELECTION + 1) {
      this.#size = this.#size > SMALLEST_SELECTION + 2 ? this.#size - 3 : SMALLEST_SELECTION;
      this.#render();
    } else if (event.deltaY > 0) {
      this.#size = side - this.#size <= 2 ? side : this.#size + 3;
      this.#render();
    }
  }

  // With the preview focused, the arrow keys move the selection (Shift: ten units) and + and -
  // zoom.
  #onPreviewKey(event: KeyboardEvent): void {
    if (!this.loaded) return;
    const step = event.shiftKey ? 10 : 1;
    const side = this.#texts.previewSide;
    const moves: Record<string, [number, number]> = {
      ArrowLeft: [-step, 0],
      ArrowRight: [step, 0],
      ArrowUp: [0, -step],
      ArrowDown: [0, step],
    };
    if (event.key in moves) {
      event.preventDefault();
      // From where the selection is: its centre may lie outside after a drag past the edge.
      const [l, t, r, b] = this.selection;
      const [dx, dy] = moves[event.key];
      const clamp = (v: number) => Math.min(side - 1, Math.max(0, v));
      this.#moveTo({ x: clamp(Math.floor((l + r) / 2) + dx), y: clamp(Math.floor((t + b) / 2) + dy) });
    } else if (event.key === '+' || event.key === '=') {
      event.preventDefault();
      this.#zoomIn();
    } else if (event.key === '-') {
      event.preventDefault();
      this.#zoomOut();
    }
  }

  #onAutomaticChange(event: Event): void {
    this.automatic = (event.target as HTMLInputElement).checked;
    this.targetIsOn = true;
    if (this.automatic) this.#render();
  }

  #pickTarget(on: boolean): void {
    if (this.automatic) return;
    this.targetIsOn = on;
  }

  // The collection.

  get #canAdd(): boolean {
    return !!this.#editor && this.#editor.ready(true) && this.#editor.ready(false);
  }

  async #add(): Promise<void> {
    const doc = this.doc;
    const editor = this.#editor;
    if (!doc || !editor || !this.#canAdd) return;
    const texts = this.#texts;
    if (doc.configuration.customIconCount() >= texts.maxCustomIcons) {
      await this.dialogs?.inform(texts.limit);
      return;
    }
    this.#editing = true;
    try {
      // An addition keeps the selection; the new tile is scrolled into view.
      if (doc.addCustomIcon(this.core!.module, (c) => editor.addTo(c))) this.#scrollToEnd = true;
    } finally {
      this.#editing = false;
    }
  }

  async #remove(): Promise<void> {
    const doc = this.doc;
    const slot = this.selectedSlot;
    if (!doc || slot === null) return;
    const module = this.core!.module;
    const inUse = module.iconInUseMessage(doc.configuration, slot);
    if (inUse) {
      await this.dialogs?.inform(inUse);
      return;
    }
    this.#editing = true;
    try {
      if (doc.removeCustomIcon(module, slot)) this.selectedSlot = null;
    } finally {
      this.#editing = false;
    }
  }

  #select(slot: number): void {
    this.selectedSlot = slot;
  }

  // Arrow keys, Home and End move the focus between tiles.
  #onTileKey(event: KeyboardEvent, slot: number): void {
    const count = this.doc!.configuration.customIconCount();
    const moves: Record<string, number> = {
      ArrowLeft: slot - 1,
      ArrowUp: slot - 1,
      ArrowRight: slot + 1,
      ArrowDown: slot + 1,
      Home: 0,
      End: count - 1,
    };
    if (!(event.key in moves)) return;
    event.preventDefault();
    const next = Math.min(count - 1, Math.max(0, moves[event.key]));
    this.querySelector<HTMLElement>(`#custom-icon-tile-${next}`)?.focus();
  }

  protected override updated(changed: PropertyValues): void {
    super.updated(changed);
    if (changed.has('core')) this.#drawEditorImages();
    if (this.#tilesChanged && this.#shown) {
      this.#tilesChanged = false;
      this.#drawTiles();
    }
    if (this.#scrollToEnd) {
      this.#scrollToEnd = false;
      const library = this.querySelector('.custom-icon-library');
      library?.scrollTo({ top: library.scrollHeight });
    }
  }

  #drawTiles(): void {
    const configuration = this.doc?.configuration;
    if (!configuration || !this.core) return;
    for (const canvas of this.querySelectorAll<HTMLCanvasElement>('.custom-icon-tile canvas')) {
      const slot = Number(canvas.dataset.slot);
      drawIcon(canvas, this.core.module.customIconImage(configuration, slot, true));
    }
  }

  override render() {
    if (!this.core || !this.doc) return nothing;
    const texts = this.#texts;
    const count = this.doc.configuration.customIconCount();
    const [left, top, right, bottom] = this.selection;
    const side = texts.previewSide;
    const percent = (value: number) => `${(value * 100) / side}%`;
    const frame = this.loaded
      ? `left: ${percent(left)}; top: ${percent(top)}; width: ${percent(right - left)}; ` +
        `height: ${percent(bottom - top)}`
      : '';
    const words = this.core!.texts.customIconsPage;
    const onFramed = this.automatic || this.targetIsOn;
    const offFramed = this.automatic || !this.targetIsOn;
    return html`
      <div class="custom-icons-layout">
        <section class="panel icon-editor" aria-labelledby="icon-editor-header">
          <h2 class="panel-header" id="icon-editor-header">${words.preview}</h2>
          <div class="panel-body icon-editor-body">
            <div class="icon-preview-column">
              <div
                class="icon-preview ${this.loaded ? 'loaded' : ''}"
                role="group"
                aria-label="Picture preview"
                aria-roledescription="crop area"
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
                <canvas width=${PREVIEW_PIXELS} height=${PREVIEW_PIXELS} aria-hidden="true"></canvas>
                ${this.loaded
                  ? html`<div class="icon-selection" style=${frame} aria-hidden="true"></div>`
                  : nothing}
              </div>
              <p class="visually-hidden" id="icon-preview-help">
                Drag or use the arrow keys to move the square; Zoom in and Zoom out, the wheel or
                two fingers change its size.
              </p>
              <div class="icon-preview-buttons">
                ${this.#smallButton('Load picture', () => this.#onLoadClick(), true, words.loadPictureHint)}
                ${this.#zoomButton('Zoom in', words.zoomInHint, () =>
                  this.#zoomIn(),
                )}
                ${this.#zoomButton('Zoom out', words.zoomOutHint, () =>
                  this.#zoomOut(),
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
                  .checked=${this.automatic}
                  @change=${this.#onAutomaticChange}
                />
                ${words.autoGenerateOffImage}
              </label>
              <div class="icon-output-pair">
                ${this.#outputImage(true, onFramed)} ${this.#outputImage(false, offFramed)}
              </div>
              <div class="icon-collection-buttons">
                ${this.#smallButton('Add', () => void this.#add(), this.#canAdd, words.addHint)}
                ${this.#smallButton(
                  'Remove',
                  () => void this.#remove(),
                  this.selectedSlot !== null,
                  words.removeHint,
                )}
              </div>
            </div>
          </div>
        </section>
        <section class="panel custom-icon-library-panel" aria-labelledby="custom-icon-library-header">
          <h2 class="panel-header" id="custom-icon-library-header">${words.libraryHeader}</h2>
          <div class="custom-icon-library" role="group" aria-labelledby="custom-icon-library-header">
            ${Array.from({ length: count }, (_, slot) => this.#tile(slot))}
          </div>
        </section>
      </div>
    `;
  }

  #outputImage(on: boolean, framed: boolean) {
    const words = this.core!.texts.customIconsPage;
    const name = on ? words.onImage : words.offImage;
    return html`<figure class="icon-output">
      <button
        type="button"
        class="icon-output-button ${framed ? 'target' : ''}"
        aria-label=${name}
        aria-pressed=${framed ? 'true' : 'false'}
        @click=${() => this.#pickTarget(on)}
      >
        <canvas id="custom-icon-${on ? 'on' : 'off'}" width=${ICON_SIDE} height=${ICON_SIDE}></canvas>
      </button>
      <figcaption aria-hidden="true">${name}</figcaption>
    </figure>`;
  }

  #tile(slot: number) {
    const selected = slot === this.selectedSlot;
    return html`<button
      type="button"
      class="custom-icon-tile"
      id="custom-icon-tile-${slot}"
      aria-label=${this.core!.module.customIconTileName(slot)}
      aria-pressed=${selected ? 'true' : 'false'}
      @click=${() => this.#select(slot)}
      @keydown=${(event: KeyboardEvent) => this.#onTileKey(event, slot)}
    >
      <canvas width=${ICON_SIDE} height=${ICON_SIDE} data-slot=${slot}></canvas>
    </button>`;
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

  #zoomButton(label: string, hint: string, action: () => void) {
    const plus = label === 'Zoom in';
    return html`<button
      type="button"
      class="picture-button step-button zoom-button"
      title=${hint}
      aria-label=${label}
      aria-disabled=${this.loaded ? 'false' : 'true'}
      style="--normal: url(${plus ? artwork.plus : artwork.minus}); --pressed: url(${plus
        ? artwork.plusPressed
        : artwork.minusPressed})"
      @click=${action}
    ></button>`;
  }
}

// Puts 75 x 75 RGBA pixels on a canvas of that size.
function drawIcon(canvas: HTMLCanvasElement | null, rgba: Uint8Array | null): void {
  const context = canvas?.getContext('2d');
  if (!context || !rgba) return;
  const pixels = new ImageData(ICON_SIDE, ICON_SIDE);
  pixels.data.set(rgba);
  context.putImageData(pixels, 0, 0);
}

customElements.define('custom-icons-page', CustomIconsPage);

declare global {
  interface HTMLElementTagNameMap {
    'custom-icons-page': CustomIconsPage;
  }
}
