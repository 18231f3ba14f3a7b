// Every question, message and file choice of the page goes through Dialogs, so that how they are
// asked (a modal box, a browser picker, a download) is decided in one place.

export interface OpenedFile {
  name: string;
  size: number;
  // Read only when asked: a file too large is refused from its size first. `limit`: no more
  // than that many bytes are read.
  bytes(limit?: number): Promise<Uint8Array>;
  // Present when the browser lets the file be written again without asking.
  handle?: FileSystemFileHandle;
}

// Where a save goes: a file the user picked, a file already open, or a download.
export interface SaveTarget {
  name: string;
  handle?: FileSystemFileHandle;
  write(bytes: Uint8Array): Promise<void>;
}

export interface Dialogs {
  // A question with OK and Cancel; true for OK. Escape answers Cancel.
  confirm(title: string, text: string): Promise<boolean>;
  // A question answered with one of `choices`, the first the default: the index of the one
  // chosen, or null when it was put away unanswered (Escape).
  choose(title: string, text: string, choices: string[]): Promise<number | null>;
  // A message with an OK button; `reason`, when given, says more under it.
  inform(text: string, reason?: string): Promise<void>;
  // The chosen file, or null when the choice was cancelled.
  openFile(): Promise<OpenedFile | null>;
  // The files chosen together (a configuration with its wiring plan), or null when cancelled.
  openFiles(): Promise<OpenedFile[] | null>;
  // Where to save, `suggestedName` offered; null when cancelled. A name the user types becomes
  // `named(typed)` (the extension added). Without a file picker in the browser the answer is a
  // download of the suggested name.
  saveFile(suggestedName: string, named: (typed: string) => string): Promise<SaveTarget | null>;
  // Where to save the wiring plan, `suggestedName` offered; null when cancelled. Without a file
  // picker the answer is a download of that name.
  savePlanFile(suggestedName: string): Promise<SaveTarget | null>;
  // The file behind `handle`, to write again without asking.
  reopen(name: string, handle: FileSystemFileHandle): SaveTarget;
  // Whether a question or message is showing; shortcuts wait until it is answered.
  readonly busy: boolean;
}

// The File System Access pickers, found in Chromium only; the DOM library does not declare them.
interface PickerType {
  description: string;
  accept: Record<string, string[]>;
}
// Chromium can rename a file it handed over.
interface MovableHandle {
  move?(name: string): Promise<void>;
}
interface PickerWindow {
  showOpenFilePicker?(options: {
    types: PickerType[];
    excludeAcceptAllOption?: boolean;
    multiple?: boolean;
  }): Promise<FileSystemFileHandle[]>;
  showSaveFilePicker?(options: {
    types: PickerType[];
    excludeAcceptAllOption?: boolean;
    suggestedName?: string;
  }): Promise<FileSystemFileHandle>;
}

// The user closing a picker: no error, just no file.
function isAbort(error: unknown): boolean {
  return error instanceof DOMException && error.name === 'AbortError';
}

export function openedFile(file: File): OpenedFile {
  return {
    name: file.name,
    size: file.size,
    bytes: async (limit?: number) =>
      new Uint8Array(await (limit === undefined ? file : file.slice(0, limit)).arrayBuffer()),
  };
}

// Writes through a handle; the browser may ask for permission first.
async function writeToHandle(handle: FileSystemFileHandle, bytes: Uint8Array): Promise<void> {
  const stream = await handle.createWritable();
  try {
    await stream.write(bytes as Uint8Array<ArrayBuffer>);
  } catch (error) {
    await stream.abort().catch(() => undefined);
    throw error;
  }
  await stream.close();
}

// A download the browser refuses outright throws; one it drops later cannot be told.
function download(name: string, bytes: Uint8Array, type = 'application/octet-stream'): void {
  const url = URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  try {
    link.click();
  } finally {
    link.remove();
    // The download has its own copy once it starts.
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  }
}

export interface PageDialogsOptions {
  // As the picker lists it, e.g. "Varnok Corvane Configuration (*.vnk)".
  fileTypeName: string;
  // ".vnk"
  fileExtension: string;
  // As the picker lists a wiring plan, e.g. "Wiring plan (*.wiring.json)".
  planFileTypeName: string;
  // The word on the message box's one button and the question's two.
  ok: string;
  cancel: string;
}

// Dialogs as the page shows them: a modal <dialog> for questions and messages, the browser's
// file pickers where it has them, otherwise a file input and a download.
export class PageDialogs implements Dialogs {
  readonly #options: PageDialogsOptions;
  #open = 0;

  constructor(options: PageDialogsOptions) {
    this.#options = options;
  }

  get busy(): boolean {
    return this.#open > 0;
  }

  // As on the desktop, a question's default answer is Cancel.
  async confirm(title: string, text: string): Promise<boolean> {
    const { ok, cancel } = this.#options;
    return (await this.#show({ title, text, buttons: [ok, cancel], focused: 1 })) === 0;
  }

  choose(title: string, text: string, choices: string[]): Promise<number | null> {
    return this.#show({ title, text, buttons: choices, focused: 0 });
  }

  async inform(text: string, reason?: string): Promise<void> {
    await this.#show({ title: text, reason, buttons: [this.#options.ok], focused: 0 });
  }

  async openFile(): Promise<OpenedFile | null> {
    const picker = (window as PickerWindow).showOpenFilePicker;
    if (picker) {
      let handle: FileSystemFileHandle;
      try {
        [handle] = await picker.call(window, { types: this.#pickerTypes(), multiple: false });
      } catch (error) {
        if (isAbort(error)) return null;
        throw error;
      }
      const file = await handle.getFile();
      return { ...openedFile(file), handle };
    }
    const file = await this.#chooseWithInput();
    return file ? openedFile(file) : null;
  }

  async openFiles(): Promise<OpenedFile[] | null> {
    const picker = (window as PickerWindow).showOpenFilePicker;
    if (picker) {
      let handles: FileSystemFileHandle[];
      try {
        handles = await picker.call(window, {
          types: [...this.#pickerTypes(), ...this.#planPickerTypes()],
          multiple: true,
        });
      } catch (error) {
        if (isAbort(error)) return null;
        throw error;
      }
      return Promise.all(
        handles.map(async (handle) => ({ ...openedFile(await handle.getFile()), handle })),
      );
    }
    const files = await this.#chooseWithInput(true);
    return files.length ? files.map(openedFile) : null;
  }

  async savePlanFile(suggestedName: string): Promise<SaveTarget | null> {
    const picker = (window as PickerWindow).showSaveFilePicker;
    if (!picker) {
      return {
        name: suggestedName,
        write: async (bytes) => download(suggestedName, bytes, 'application/json'),
      };
    }
    let handle: FileSystemFileHandle;
    try {
      handle = await picker.call(window, { types: this.#planPickerTypes(), suggestedName });
    } catch (error) {
      if (isAbort(error)) return null;
      throw error;
    }
    return this.reopen(handle.name, handle);
  }

  async saveFile(
    suggestedName: string,
    named: (typed: string) => string,
  ): Promise<SaveTarget | null> {
    const picker = (window as PickerWindow).showSaveFilePicker;
    if (!picker) {
      return { name: suggestedName, write: async (bytes) => download(suggestedName, bytes) };
    }
    let handle: FileSystemFileHandle;
    try {
      handle = await picker.call(window, { types: this.#pickerTypes(), suggestedName });
    } catch (error) {
      if (isAbort(error)) return null;
      throw error;
    }
    // The picker takes any name; the file gets the extension the editor's files have.
    const name = named(handle.name);
    const movable = handle as FileSystemFileHandle & MovableHandle;
    if (name !== handle.name && movable.move) await movable.move(name);
    return this.reopen(handle.name, handle);
  }

  reopen(name: string, handle: FileSystemFileHandle): SaveTarget {
    return { name, handle, write: (bytes) => writeToHandle(handle, bytes) };
  }

  #pickerTypes(): PickerType[] {
    return [
      {
        description: this.#options.fileTypeName,
        accept: { 'application/octet-stream': [this.#options.fileExtension] },
      },
    ];
  }

  #planPickerTypes(): PickerType[] {
    return [{ description: this.#options.planFileTypeName, accept: { 'application/json': ['.json'] } }];
  }

  #chooseWithInput(multiple: true): Promise<File[]>;
  #chooseWithInput(): Promise<File | null>;
  #chooseWithInput(multiple = false): Promise<File | null | File[]> {
    return new Promise((resolve) => {
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = multiple ? `${this.#options.fileExtension},.json` : this.#options.fileExtension;
      input.multiple = multiple;
      input.hidden = true;
      const finish = (files: File[]) => {
        input.remove();
        resolve(multiple ? files : (files[0] ?? null));
      };
      input.addEventListener('change', () => finish([...(input.files ?? [])]), { once: true });
      input.addEventListener('cancel', () => finish([]), { once: true });
      document.body.append(input);
      input.click();
    });
  }

  // One modal box: its title names it, the text (and a reason) describe it. Resolves with the
  // index of the button pressed, or null for Escape; focus goes back where it was.
  #show(box: {
    title: string;
    text?: string;
    reason?: string;
    buttons: string[];
    focused: number;
  }): Promise<number | null> {
    const dialog = document.createElement('dialog');
    dialog.className = box.buttons.length > 1 ? 'message-box question' : 'message-box';
    // An alert dialog: screen readers read its title and text as it opens, as they do the
    // desktop's message boxes; a live region outside a modal box would go unheard.
    dialog.setAttribute('role', 'alertdialog');
    const id = `message-box-${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
    dialog.setAttribute('aria-labelledby', `${id}-title`);

    const title = document.createElement('h2');
    title.id = `${id}-title`;
    title.className = 'message-box-title';
    title.textContent = box.title;
    dialog.append(title);

    const described: string[] = [];
    for (const [part, text] of [
      ['text', box.text],
      ['reason', box.reason],
    ] as const) {
      if (!text) continue;
      const paragraph = document.createElement('p');
      paragraph.id = `${id}-${part}`;
      paragraph.className = `message-box-${part}`;
      paragraph.textContent = text;
      dialog.append(paragraph);
      described.push(paragraph.id);
    }
    if (described.length) dialog.setAttribute('aria-describedby', described.join(' '));

    const buttons = document.createElement('div');
    buttons.className = 'message-box-buttons';
    const elements = box.buttons.map((label, index) => {
      const element = document.createElement('button');
      element.type = 'button';
      element.textContent = label;
      element.value = String(index);
      element.addEventListener('click', () => dialog.close(String(index)));
      buttons.append(element);
      return element;
    });
    dialog.append(buttons);

    // Escape puts the box away unanswered: a question's Cancel, a message's OK.
    dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      dialog.close('');
    });
    this.#open++;
    return showModal(dialog, elements[box.focused]).then((answer) => {
      this.#open--;
      return answer === '' ? null : Number(answer);
    });
  }
}

// Shows `dialog` over the page with `focus` focused, until it is closed; then it is taken out of
// the page and the focus goes back where it was. Resolves with the dialog's return value.
export function showModal(dialog: HTMLDialogElement, focus: HTMLElement): Promise<string> {
  const returnTo = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  return new Promise((resolve) => {
    dialog.addEventListener(
      'close',
      () => {
        dialog.remove();
        if (returnTo?.isConnected) returnTo.focus();
        resolve(dialog.returnValue);
      },
      { once: true },
    );
    document.body.append(dialog);
    dialog.showModal();
    focus.focus();
  });
}

