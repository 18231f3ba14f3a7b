// One tab's record of unsaved changes in the browser's storage (IndexedDB), beside a lock (Web
// Locks) named after the tab that the tab holds for as long as it lives. A record whose lock
// nobody holds belongs to a tab no longer running: closed, crashed or killed.

// What is stored for a tab: the core's record bytes (the desktop's format) and whether the
// document's file was then only a download's name.
export interface KeptWork {
  bytes: Uint8Array;
  downloaded: boolean;
}

interface Entry extends KeptWork {
  tab: string;
}

const databaseName = 'corvane-configurator';
const storeName = 'unsaved-work';
const lockPrefix = 'corvane-configurator unsaved-work ';

let database: Promise<IDBDatabase> | undefined;

function done<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function openDatabase(): Promise<IDBDatabase> {
  database ??= new Promise<IDBDatabase>((resolve, reject) => {
    const request = indexedDB.open(databaseName, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(storeName, { keyPath: 'tab' });
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return database;
}

// One request in a transaction of its own, resolved once the transaction is on the disk: a record
// is there to outlive a crash of the computer too.
async function inStore<T>(
  mode: IDBTransactionMode,
  act: (store: IDBObjectStore) => IDBRequest<T>,
): Promise<T> {
  const transaction = (await openDatabase()).transaction(storeName, mode, { durability: 'strict' });
  const result = done(act(transaction.objectStore(storeName)));
  await new Promise<void>((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  });
  return result;
}

// Takes the lock `name`, or nothing when someone holds it (with `ifAvailable`). Resolves to the
// function that lets go of it.
function takeLock(name: string, ifAvailable: boolean): Promise<(() => void) | null> {
  return new Promise((resolve, reject) => {
    navigator.locks
      .request(name, { ifAvailable }, (lock) => {
        if (!lock) {
          resolve(null);
          return;
        }
        return new Promise<void>((release) => resolve(release));
      })
      .catch(reject);
  });
}

// Whether this browser has what the slots need; without it the page keeps nothing.
function available(): boolean {
  return 'locks' in navigator && typeof indexedDB !== 'undefined';
}

export class UnsavedWorkSlot {
  readonly #tab: string;
  #release: (() => void) | null;

  private constructor(tab: string, release: () => void) {
    this.#tab = tab;
    this.#release = release;
  }

  // A slot of this tab's own; none when the browser keeps nothing (storage switched off).
  static async create(): Promise<UnsavedWorkSlot | null> {
    if (!available()) return null;
    try {
      await openDatabase();
      const tab = crypto.randomUUID();
      const release = await takeLock(lockPrefix + tab, false);
      return release ? new UnsavedWorkSlot(tab, release) : null;
    } catch {
      return null;
    }
  }

  // The records that tabs no longer running left, each with its slot, now locked by this tab so
  // that no other tab offers it at the same time.
  static async claimAbandoned(): Promise<{ slot: UnsavedWorkSlot; kept: KeptWork }[]> {
    const claimed: { slot: UnsavedWorkSlot; kept: KeptWork }[] = [];
    if (!available()) return claimed;
    try {
      const entries = await inStore('readonly', (store) => store.getAll() as IDBRequest<Entry[]>);
      for (const entry of entries) {
        const release = await takeLock(lockPrefix + entry.tab, true);
        if (!release) continue;
        claimed.push({
          slot: new UnsavedWorkSlot(entry.tab, release),
          kept: { bytes: entry.bytes, downloaded: entry.downloaded },
        });
      }
    } catch {
      // A storage or locks refused (a page opened from a file, say): what was claimed so far.
    }
    return claimed;
  }

  // Replaces the record; a storage that refuses (full, switched off) only keeps nothing.
  async write(kept: KeptWork): Promise<void> {
    const entry: Entry = { tab: this.#tab, ...kept };
    await inStore('readwrite', (store) => store.put(entry)).catch(() => undefined);
  }

  async clear(): Promise<void> {
    await inStore('readwrite', (store) => store.delete(this.#tab)).catch(() => undefined);
  }

  // Lets go of the lock; a record left in the slot is offered at a later start.
  release(): void {
    this.#release?.();
    this.#release = null;
  }
}
