// New versions of the site. The browser finds a new build's worker when a page of the site is
// opened, and an open page looks as well, hourly and whenever it is shown again; the new worker
// waits, and the page says a new version is ready until its user lets it in. A page that was
// started under an earlier worker and has seen it replaced (another page let the new version in)
// is an old version as well: for it, letting the new version in is a reload.
export class SiteUpdates extends EventTarget {
  #registration: ServiceWorkerRegistration | undefined;
  #ready = false;
  // A page opened before any worker was there sees the first one take over: that is no update.
  readonly #startedUnderWorker =
    'serviceWorker' in navigator && navigator.serviceWorker.controller !== null;

  // Whether a new version waits for this page to let it in; 'change' says when this becomes so.
  get ready(): boolean {
    return this.#ready;
  }

  async start(workerUrl: string): Promise<void> {
    const workers = navigator.serviceWorker;
    workers.addEventListener('controllerchange', () => {
      if (this.#startedUnderWorker) this.#becomeReady();
    });
    const registration = await workers.register(workerUrl);
    this.#registration = registration;
    const watch = (worker: ServiceWorker | null) =>
      worker?.addEventListener('statechange', () => this.#check());
    registration.addEventListener('updatefound', () => watch(registration.installing));
    watch(registration.installing);
    this.#check();
    // The worker drops the files of versions no open page runs; this page has replaced one.
    workers.controller?.postMessage('started');

    const look = () => void registration.update().catch(() => undefined);
    setInterval(look, 60 * 60 * 1000);
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') look();
    });
  }

  // Lets the new version in and reloads the page into it. The caller has made sure nothing
  // unsaved is lost.
  async apply(): Promise<void> {
    const waiting = this.#registration?.waiting;
    if (waiting) {
      const workers = navigator.serviceWorker;
      await new Promise<void>((resolve) => {
        workers.addEventListener('controllerchange', () => resolve(), { once: true });
        // Replaced meanwhile by a newer one, which waits in its turn.
        waiting.addEventListener('statechange', () => {
          if (waiting.state === 'redundant') resolve();
        });
        waiting.postMessage('take-over');
      });
    }
    location.reload();
  }

  #check(): void {
    if (this.#registration?.waiting && navigator.serviceWorker.controller) this.#becomeReady();
  }

  #becomeReady(): void {
    if (this.#ready) return;
    this.#ready = true;
    this.dispatchEvent(new Event('change'));
  }
}

// The page's one watcher; main.ts starts it in the built site.
export const siteUpdates = new SiteUpdates();
