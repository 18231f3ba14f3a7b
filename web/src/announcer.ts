// <editor-announcer>: the window's one polite live region, out of sight, that tells a screen
// reader what undo, redo and a save did. Each announcement is a new element, so that the same
// words twice ("Undone: current limit" after another) are read twice.
export class EditorAnnouncer extends HTMLElement {
  readonly #region: HTMLElement;

  constructor() {
    super();
    this.#region = document.createElement('div');
    this.#region.className = 'visually-hidden';
    this.#region.setAttribute('role', 'status');
    this.#region.setAttribute('aria-live', 'polite');
    this.#region.setAttribute('aria-atomic', 'true');
  }

  connectedCallback(): void {
    // The region must be in the page before its first words, or they are not read.
    if (!this.#region.isConnected) this.append(this.#region);
  }

  // Says `text`; nothing for ''.
  say(text: string | undefined): void {
    if (!text) return;
    const words = document.createElement('span');
    words.textContent = text;
    this.#region.replaceChildren(words);
  }

  // What was said last, for tests.
  get text(): string {
    return this.#region.textContent ?? '';
  }
}

customElements.define('editor-announcer', EditorAnnouncer);

declare global {
  interface HTMLElementTagNameMap {
    'editor-announcer': EditorAnnouncer;
  }
}
