// The "Try it" page: the open configuration running on a simulated keypad. The keys of the page
// shown (held by mouse, touch, or Space or Enter), the page keys, the ignition, the clock (run and
// pause, x1 and x10, reset), the outputs in use with their loads, the total current against the
// limit, the log, and a polite announcement of each change. What it shows is the session's "Try
// it" page state; it forwards the input and the real time passing. A load typed here is the
// wiring plan's load of that output: an edit, as on the Outputs page.
import { html, LitElement, nothing } from 'lit';

import type { Core } from '../core';
import type { ConfigurationDocument } from '../document';
import { buttonMaskPicture, IconPictures } from '../icon-pictures';
import type { Change, TryItKeyState, TryItOutputState, TryItPageState } from '../core-boundary';
import { DocumentEventsController } from './document-events';
import { DrawnWhenShown } from './drawn-when-shown';
import { gridMove } from './grid-move';
import { planTextField, type FieldRefusal } from './plan-field';
import './try-it-page.css';

const keypadPicture = new URL('../../../resources/web/keypad.webp', import.meta.url).href;
const pageUpPicture = new URL('../../../resources/web/key_page_up.webp', import.meta.url).href;
const pageDownPicture = new URL('../../../resources/web/key_page_down.webp', import.meta.url).href;
const pageKeyPicture = new URL('../../../resources/web/key_page.webp', import.meta.url).href;

// The keys that hold a focused key down, as a real key is held.
const HOLD_KEYS = new Set([' ', 'Enter']);

export class TryItPage extends LitElement {
  static override properties = {
    core: { attribute: false },
    doc: { attribute: false },
    keyFocus: { state: true },
    announced: { state: true },
    refusal: { state: true },
  };

  // Where the clock's real time comes from, in milliseconds; tests put in a clock that moves only
  // when they say.
  static realClock: () => number = () => performance.now();

  declare core: Core | undefined;
  declare doc: ConfigurationDocument | undefined;
  // The key Tab reaches in the keypad: the one last focused.
  declare keyFocus: number;
  // The live region's text: the last announcement.
  declare announced: string;
  // Why the load last typed was not kept; the field is the output's index.
  declare refusal: FieldRefusal | null;
  #announcementId: number | undefined;
  #pictures: IconPictures | undefined;
  // What holds each key down: pointers by id, and the keyboard's Space and Enter. A key is
  // pressed when its first holder comes and released when its last goes.
  readonly #holders = new Map<number, Set<string>>();
  // The clock's timer while running, and the real time it has handed over up to.
  #timer: ReturnType<typeof setTimeout> | undefined;
  #handedOver = 0;
  // The log's length and newest line when last drawn.
  #lastLine = '';
  // The page draws only while its tab is shown; the clock runs on meanwhile.
  readonly #drawn = new DrawnWhenShown(this);

  constructor() {
    super();
    this.keyFocus = 1;
    this.announced = '';
    this.refusal = null;
  }

  override createRenderRoot(): HTMLElement {
    return this;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.addEventListener('keydown', this.#onPageKey);
    this.#followClock();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.removeEventListener('keydown', this.#onPageKey);
    this.#stopClock();
  }

  protected override shouldUpdate(): boolean {
    this.documentEvents.follow();
    return this.#drawn.mayDraw();
  }

  // An edit can change the keys, the outputs and the limit; a new configuration drops what the
  // keypad held.
  readonly #onChanged = (event: CustomEvent<Change>) => {
    const { parts, replaced } = event.detail;
    if (replaced || parts.includes('customIcons')) this.#pictures?.forget();
    if (replaced) this.#holders.clear();
    this.refusal = null;
    this.#followClock();
    this.requestUpdate();
  };

  readonly #onTryItChanged = () => {
    this.#followClock();
    this.requestUpdate();
  };

  protected readonly documentEvents = new DocumentEventsController(
    this,
    () => (this.core ? this.doc : undefined),
    { changed: this.#onChanged, tryitchanged: this.#onTryItChanged },
    (doc) => {
      this.#pictures = new IconPictures(
        (slot, on) => doc.customIconImage(slot, on),
        this.core!.texts.icons,
        () => this.requestUpdate(),
      );
      this.#followClock();
    },
  );

  // The clock: while running, real time is handed to the session at least every redraw
  // interval, and sooner when a change is due.

  #followClock(): void {
    const running = this.isConnected && !!this.doc?.tryItRunning;
    if (running && this.#timer === undefined) {
      this.#handedOver = TryItPage.realClock();
      this.#schedule();
    } else if (!running) {
      this.#stopClock();
    }
  }

  #schedule(): void {
    const doc = this.doc!;
    const redraw = this.core!.texts.tryIt.redrawMs;
    const due = doc.tryItRealMsUntilNextChange ?? redraw;
    this.#timer = setTimeout(this.#tick, Math.max(1, Math.min(redraw, due)));
  }

  // The spent timer stays set while the session takes the time, so that the redraw it asks for
  // does not start a second one.
  readonly #tick = () => {
    const doc = this.doc;
    if (doc?.tryItRunning && this.isConnected) {
      // Whole milliseconds only; the rest is handed over with the next tick.
      const passed = Math.floor(TryItPage.realClock() - this.#handedOver);
      this.#handedOver += passed;
      doc.tryItElapse(passed);
    }
    if (doc?.tryItRunning && this.isConnected) this.#schedule();
    else this.#timer = undefined;
  };

  #stopClock(): void {
    clearTimeout(this.#timer);
    this.#timer = undefined;
  }

  // The keypad.

  #hold(key: number, holder: string): void {
    let holders = this.#holders.get(key);
    if (!holders) this.#holders.set(key, (holders = new Set()));
    if (holders.has(holder)) return;
    holders.add(holder);
    if (holders.size === 1) this.doc!.tryItPress(key);
  }

  #letGo(key: number, holder: string): void {
    const holders = this.#holders.get(key);
    if (!holders?.delete(holder)) return;
    if (holders.size > 0) return;
    this.#holders.delete(key);
    this.doc!.tryItRelease(key);
  }

  #onPointerDown(event: PointerEvent, key: number): void {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    const button = event.currentTarget as HTMLElement;
    button.setPointerCapture(event.pointerId);
    button.focus();
    this.keyFocus = key;
    // No text selection or touch callout while a key is held.
    event.preventDefault();
    this.#hold(key, `pointer ${event.pointerId}`);
  }

  #onPointerUp(event: PointerEvent, key: number): void {
    this.#letGo(key, `pointer ${event.pointerId}`);
  }

  // A click with no pointer or key behind it, as a screen reader's cursor gives one: a tap of the
  // key. Clicks after a hold by pointer are the hold's own.
  #onClick(event: MouseEvent, key: number): void {
    if (event.detail !== 0 || this.#holders.has(key)) return;
    this.doc!.tryItPress(key);
    this.doc!.tryItRelease(key);
  }

  #onKeyDown(event: KeyboardEvent, key: number, count: number, columns: number): void {
    if (HOLD_KEYS.has(event.key)) {
      event.preventDefault();
      if (!event.repeat) this.#hold(key, event.key);
      return;
    }
    const next = gridMove(this.core!.module, event.key, key - 1, count, columns, false);
    if (next === null) return;
    event.preventDefault();
    this.keyFocus = next + 1;
    this.querySelector<HTMLElement>(`[data-key="${next + 1}"]`)?.focus();
  }

  #onKeyUp(event: KeyboardEvent, key: number): void {
    if (!HOLD_KEYS.has(event.key)) return;
    // Keeps the button from clicking on Space's release.
    event.preventDefault();
    this.#letGo(key, event.key);
  }

  // A key held from the keyboard is let go when the focus leaves it.
  #onKeyBlur(key: number): void {
    for (const holder of HOLD_KEYS) this.#letGo(key, holder);
  }

  // Page Up and Page Down turn the keypad's pages while the focus is on this page, but for the
  // log, which they scroll.
  readonly #onPageKey = (event: KeyboardEvent) => {
    if (event.altKey || event.ctrlKey || event.metaKey || !this.doc) return;
    if ((event.target as Element | null)?.closest?.('.try-log')) return;
    if (event.key === 'PageUp') this.doc.tryItPageUp();
    else if (event.key === 'PageDown') this.doc.tryItPageDown();
    else return;
    event.preventDefault();
  };

  // The loads.

  // Refused (not a number, out of range): the load Try it runs with shows again, the reason
  // beside it.
  #setLoad(output: TryItOutputState, typed: string): string {
    const refusal = this.doc!.setOutputPlanText(output.output, 'load', typed);
    this.refusal = refusal ? { field: String(output.output), text: refusal } : null;
    const now = this.doc!.tryItPage.outputs.find((shown) => shown.output === output.output);
    return String(now?.load ?? output.load);
  }

  // The live region says each new announcement once; the same words again are said again.
  #announce(state: TryItPageState): void {
    const first = this.#announcementId === undefined;
    if (state.announcementId === this.#announcementId) return;
    this.#announcementId = state.announcementId;
    if (first) return;
    const words = state.announcement;
    if (words && words === this.announced) {
      this.announced = '';
      requestAnimationFrame(() => (this.announced = words));
    } else {
      this.announced = words;
    }
  }

  protected override willUpdate(): void {
    if (this.core && this.doc) this.#announce(this.doc.tryItPage);
  }

  protected override updated(): void {
    // The log shows its newest line.
    const log = this.querySelector<HTMLElement>('.try-log');
    const lines = this.doc?.tryItPage.log ?? [];
    const last = `${lines.length} ${lines.at(-1) ?? ''}`;
    if (log && last !== this.#lastLine) log.scrollTop = log.scrollHeight;
    this.#lastLine = last;
  }

  override render() {
    if (!this.core || !this.doc || !this.#pictures) return nothing;
    const state = this.doc.tryItPage;
    return html`
      <div class="try-layout" style="--button-mask: url(${buttonMaskPicture})">
        <div class="try-column">
          ${this.#renderKeypad(state)} ${this.#renderControls(state)}
        </div>
        <div class="try-column try-wide">
          ${this.#renderOutputs(state)} ${this.#renderLog(state)}
        </div>
        <div class="visually-hidden" role="status" aria-live="polite">${this.announced}</div>
      </div>
    `;
  }

  #renderKeypad(state: TryItPageState) {
    const columns = Math.max(1, state.keyColumns);
    const rows: TryItKeyState[][] = [];
    for (let at = 0; at < state.keys.length; at += columns)
      rows.push(state.keys.slice(at, at + columns));
    const stop = state.keys.some((key) => key.key === this.keyFocus) ? this.keyFocus : 1;
    const doc = this.doc!;
    return html`<div class="try-keypad" style="background-image: url(${keypadPicture})">
      <div class="try-keys" role="grid" aria-label=${state.keypadName}>
        ${rows.map(
          (row) => html`<div class="try-key-row" role="row">
            ${row.map((key) => this.#renderKey(key, key.key === stop, state.keys.length, columns))}
          </div>`,
        )}
      </div>
      <div class="try-page-keys">
        <button
          type="button"
          class="try-page-key"
          aria-label=${state.pageUpName}
          style="background-image: url(${pageUpPicture})"
          @click=${() => doc.tryItPageUp()}
        ></button>
        <div class="try-page-text" style="background-image: url(${pageKeyPicture})">
          ${state.pageKeyText}
        </div>
        <button
          type="button"
          class="try-page-key"
          aria-label=${state.pageDownName}
          style="background-image: url(${pageDownPicture})"
          @click=${() => doc.tryItPageDown()}
        ></button>
      </div>
      <div hidden>
        ${state.keys.map(
          (key) => html`<span id="try-key-description-${key.key}">${key.description}</span>`,
        )}
      </div>
    </div>`;
  }

  #renderKey(key: TryItKeyState, tabStop: boolean, count: number, columns: number) {
    return html`<div class="try-key-cell" role="gridcell">
      <button
        type="button"
        class="try-key ${key.lit ? 'lit' : ''}"
        data-key=${key.key}
        aria-label=${key.name}
        aria-describedby="try-key-description-${key.key}"
        aria-pressed=${key.held ? 'true' : 'false'}
        tabindex=${tabStop ? '0' : '-1'}
        @pointerdown=${(event: PointerEvent) => this.#onPointerDown(event, key.key)}
        @pointerup=${(event: PointerEvent) => this.#onPointerUp(event, key.key)}
        @pointercancel=${(event: PointerEvent) => this.#onPointerUp(event, key.key)}
        @lostpointercapture=${(event: PointerEvent) => this.#onPointerUp(event, key.key)}
        @click=${(event: MouseEvent) => this.#onClick(event, key.key)}
        @contextmenu=${(event: Event) => event.preventDefault()}
        @keydown=${(event: KeyboardEvent) => this.#onKeyDown(event, key.key, count, columns)}
        @keyup=${(event: KeyboardEvent) => this.#onKeyUp(event, key.key)}
        @focus=${() => (this.keyFocus = key.key)}
        @blur=${() => this.#onKeyBlur(key.key)}
      >
        <img
          class="try-key-face"
          src=${this.#pictures!.url(key.icon, key.lit)}
          alt=""
          width="50"
          height="50"
          draggable="false"
        />
      </button>
    </div>`;
  }

  #renderControls(state: TryItPageState) {
    const doc = this.doc!;
    return html`<div class="try-controls">
      <div class="try-control-row">
        <button
          type="button"
          class="try-switch"
          role="switch"
          aria-checked=${state.ignition ? 'true' : 'false'}
          @click=${() => doc.tryItSetIgnition(!state.ignition)}
        >
          <span class="try-switch-track" aria-hidden="true"></span>${state.ignitionName}
        </button>
        <span class="try-ignition-text" aria-hidden="true">${state.ignitionText}</span>
      </div>
      <div class="try-control-row">
        <button
          type="button"
          class="try-button try-run"
          @click=${() => (state.running ? doc.tryItPause() : doc.tryItRun())}
        >
          ${state.runText}
        </button>
        <div class="try-speeds" role="group" aria-label=${state.speedName}>
          ${state.speeds.map(
            (speed, index) => html`<button
              type="button"
              class="try-button"
              aria-pressed=${speed === state.speed ? 'true' : 'false'}
              @click=${() => doc.tryItSetSpeed(speed)}
            >
              ${state.speedTexts[index]}
            </button>`,
          )}
        </div>
        <button type="button" class="try-button" @click=${() => doc.tryItReset()}>
          ${state.resetText}
        </button>
      </div>
      <div class="try-clock" role="timer" aria-label=${state.clockName}>${state.clockText}</div>
    </div>`;
  }

  #renderOutputs(state: TryItPageState) {
    const over = state.currentPermille > 1000;
    const fill = Math.min(1000, Math.max(0, state.currentPermille)) / 10;
    return html`<section class="panel try-outputs" aria-labelledby="try-outputs-header">
      <h2 class="panel-header" id="try-outputs-header">${state.outputsName}</h2>
      <div class="panel-body">
        <div class="try-current">
          <span id="try-current-name">${state.currentName}</span>
          <div
            class="try-meter ${over ? 'over' : ''}"
            role="meter"
            aria-labelledby="try-current-name"
            aria-valuemin="0"
            aria-valuemax=${state.limit}
            aria-valuenow=${Math.min(state.current, state.limit)}
            aria-valuetext=${state.currentText}
          >
            <div class="try-meter-fill" style="width: ${fill}%"></div>
          </div>
          <span class="try-current-text" aria-hidden="true">${state.currentText}</span>
        </div>
        <div class="try-output try-output-head" aria-hidden="true">
          <span class="try-lamp-place"></span>
          <span class="try-output-name">${state.outputColumns[0]}</span>
          <span class="try-output-state">${state.outputColumns[1]}</span>
          <span class="try-output-current">${state.outputColumns[2]}</span>
          <span class="try-load-caption">${state.outputColumns[3]}</span>
        </div>
        <ul class="try-output-list" aria-labelledby="try-outputs-header">
          ${state.outputs.map(
            (output) => html`<li
              class="try-output ${output.glowing ? 'glowing' : ''} ${output.openCircuit
                ? 'open-circuit'
                : ''}"
              data-look=${output.look}
              data-output=${output.output}
              title=${output.description}
            >
              <span class="try-lamp" aria-hidden="true"></span>
              <span class="visually-hidden">${output.description}</span>
              <span class="try-output-name" aria-hidden="true">${output.name}</span>
              <span class="try-output-state" aria-hidden="true">${output.state}</span>
              <span class="try-output-current" aria-hidden="true">${output.currentText}</span>
              ${planTextField({
                id: `try-load-${output.output}`,
                className: 'try-load',
                label: output.loadName,
                text: String(output.load),
                placeholder: '',
                numeric: true,
                refusal:
                  this.refusal?.field === String(output.output) ? this.refusal.text : '',
                commit: (typed) => this.#setLoad(output, typed),
                typing: () => {
                  if (this.refusal?.field === String(output.output)) this.refusal = null;
                },
              })}
            </li>`,
          )}
        </ul>
      </div>
    </section>`;
  }

  #renderLog(state: TryItPageState) {
    return html`<section class="panel try-log-panel" aria-labelledby="try-log-header">
      <h2 class="panel-header" id="try-log-header">${state.logName}</h2>
      <div
        class="try-log"
        role="log"
        aria-live="off"
        aria-labelledby="try-log-header"
        tabindex="0"
      >
        <ol>
          ${state.log.map((line) => html`<li>${line}</li>`)}
        </ol>
      </div>
    </section>`;
  }
}

customElements.define('try-it-page', TryItPage);

declare global {
  interface HTMLElementTagNameMap {
    'try-it-page': TryItPage;
  }
}
