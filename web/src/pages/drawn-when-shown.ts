// Lets a page draw only while its tab is shown: updates asked for while it is hidden are drawn,
// all at once, when the tab is shown again. A file loaded meanwhile, with sixty custom icons,
// then costs a hidden page nothing.
import type { ReactiveController, ReactiveControllerHost } from 'lit';

export class DrawnWhenShown implements ReactiveController {
  readonly #host: ReactiveControllerHost & HTMLElement;
  #skipped = false;
  readonly #observer = new ResizeObserver(() => {
    if (!this.#skipped || !this.shown) return;
    this.#skipped = false;
    this.#host.requestUpdate();
  });

  constructor(host: ReactiveControllerHost & HTMLElement) {
    this.#host = host;
    host.addController(this);
  }

  hostConnected(): void {
    this.#observer.observe(this.#host);
  }

  hostDisconnected(): void {
    this.#observer.disconnect();
  }

  // Asked while the page renders: reading the attribute, not the layout, keeps the browser from
  // laying out the whole page before it has been built.
  get shown(): boolean {
    return this.#host.isConnected && !this.#host.closest('[hidden]');
  }

  // For the host's shouldUpdate: whether to draw now; if not, the update waits for the showing.
  mayDraw(): boolean {
    if (this.shown) return true;
    this.#skipped = true;
    return false;
  }
}
