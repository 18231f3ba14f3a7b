// Keeps a page listening to the document it is given, and only while the page is in the page:
// as each tab's widget on the desktop connects to the document it is handed, and to no other.
import type { ReactiveController, ReactiveControllerHost } from 'lit';

import type { ConfigurationDocument, DocumentEvents } from '../document';

export type DocumentListeners = {
  [K in keyof DocumentEvents]?: (event: DocumentEvents[K]) => void;
};

export class DocumentEventsController implements ReactiveController {
  readonly #host: ReactiveControllerHost & HTMLElement;
  readonly #document: () => ConfigurationDocument | undefined;
  readonly #listeners: DocumentListeners;
  readonly #attached: ((document: ConfigurationDocument) => void) | undefined;
  #listening: ConfigurationDocument | undefined;

  // `attached` runs each time the page starts listening to a document.
  constructor(
    host: ReactiveControllerHost & HTMLElement,
    document: () => ConfigurationDocument | undefined,
    listeners: DocumentListeners,
    attached?: (document: ConfigurationDocument) => void,
  ) {
    this.#host = host;
    this.#document = document;
    this.#listeners = listeners;
    this.#attached = attached;
    host.addController(this);
  }

  hostConnected(): void {
    this.follow();
  }

  hostDisconnected(): void {
    this.#detach();
  }

  hostUpdate(): void {
    this.follow();
  }

  // Moves to the page's document if it has been given another one since.
  follow(): void {
    const document = this.#document();
    if (document === this.#listening && this.#host.isConnected) return;
    this.#detach();
    if (!document || !this.#host.isConnected) return;
    for (const [type, listener] of Object.entries(this.#listeners))
      document.addEventListener(type, listener as EventListener);
    this.#listening = document;
    this.#attached?.(document);
  }

  #detach(): void {
    const document = this.#listening;
    if (!document) return;
    for (const [type, listener] of Object.entries(this.#listeners))
      document.removeEventListener(type, listener as EventListener);
    this.#listening = undefined;
  }
}
