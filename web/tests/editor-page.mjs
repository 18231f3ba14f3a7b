// What the end-to-end tests share: the editor opened in a fresh browser context, waiting for the
// page to catch up, and the two ways a browser hands over files (Chromium's File System Access
// pickers, replaced here since a real one is a system dialog, or a file input and a download).
import assert from 'node:assert/strict';
import fs from 'node:fs';

export const editorTitle = 'Varnok Tavix Configurator';

// Polls until `check` gives something truthy (the page updates after the event that changed it).
export async function until(check, what, milliseconds = 10000) {
  const deadline = Date.now() + milliseconds;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

export function titleIs(page, expected) {
  return until(async () => (await page.title()) === expected, `the title "${expected}"`).catch(
    async (error) => {
      error.message += ` (it is "${await page.title()}")`;
      throw error;
    },
  );
}

// An init script: pickers that hand out the file (or list of files) the test puts in
// window.__nextOpen, save under the name the test puts in window.__typedName, and keep what the
// page writes in window.__written and the save pickers' options in window.__saveOptions. A
// file named in window.__failWrites cannot be written.
export function fakeFileSystemAccess() {
  const written = [];
  window.__written = written;
  window.__saveOptions = [];
  window.__failWrites = [];
  const handle = (name, file) => ({
    kind: 'file',
    name,
    // Chromium renames a file a picker gave with move(name) or move(folder, name).
    async move(first, second) {
      this.name = typeof first === 'string' ? first : second;
    },
    async getFile() {
      return new File([file.bytes], this.name);
    },
    async queryPermission() {
      return 'granted';
    },
    async requestPermission() {
      return 'granted';
    },
    async createWritable() {
      if (window.__failWrites.includes(this.name))
        throw new DOMException('The file cannot be written.', 'NoModificationAllowedError');
      const parts = [];
      const target = this;
      return {
        async write(data) {
          parts.push(data && data.type === 'write' ? data.data : data);
        },
        async close() {
          file.bytes = new Uint8Array(await new Blob(parts).arrayBuffer());
          written.push({ name: target.name, bytes: Array.from(file.bytes) });
        },
        async abort() {},
      };
    },
  });
  window.showOpenFilePicker = async () => {
    const next = window.__nextOpen;
    window.__nextOpen = undefined;
    if (!next) throw new DOMException('The user aborted a request.', 'AbortError');
    return (Array.isArray(next) ? next : [next]).map((file) =>
      handle(file.name, { bytes: new Uint8Array(file.bytes) }),
    );
  };
  // The name the user types in the picker: window.__typedName, else the one suggested.
  window.showSaveFilePicker = async (options) => {
    window.__saveOptions.push(options);
    const typed = window.__typedName;
    window.__typedName = undefined;
    return handle(typed ?? options?.suggestedName ?? 'configuration.vnk', { bytes: new Uint8Array() });
  };
}

// An init script: a browser without the API, where LOAD is a file input and saving downloads.
export function withoutFileSystemAccess() {
  for (const name of ['showOpenFilePicker', 'showSaveFilePicker']) {
    delete window[name];
    delete Window.prototype[name];
  }
}

// The editor in a fresh context (nothing cached), once it shows its tabs; `problems` collects the
// page's errors.
export async function openEditor(browser, url, { init = withoutFileSystemAccess, ...contextOptions } = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...contextOptions });
  await context.addInitScript(init);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
  await page.goto(url);
  await page.getByRole('tab', { name: 'Corvane Units' }).waitFor();
  return { context, page, problems };
}

// With the fake pickers: the next picker gives `bytes` as `name`, and `button` is pressed.
export async function chooseThroughPicker(page, button, name, bytes) {
  await page.evaluate(([n, b]) => (window.__nextOpen = { name: n, bytes: b }), [name, Array.from(bytes)]);
  await page.getByRole('button', { name: button, exact: true }).click();
}

// Without them: `button` opens the file input, which is given `bytes` as `name`.
export async function chooseThroughInput(page, button, name, bytes) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: button, exact: true }).click();
  await (await chooser).setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
}

// Ctrl+S where saving downloads: the downloaded file's name and bytes.
export async function saveByDownload(page) {
  const download = page.waitForEvent('download');
  await page.keyboard.press('Control+s');
  const file = await download;
  return { name: file.suggestedFilename(), bytes: fs.readFileSync(await file.path()) };
}

// Every tab shown in turn; then whether every picture of the page has loaded, the tabs'
// backgrounds among them. Resolves to the pictures that did not.
export async function missingPictures(page) {
  const tabs = await page.getByRole('tab').count();
  for (let tab = 0; tab < tabs; tab++) {
    await page.getByRole('tab').nth(tab).click();
    await page.waitForLoadState('networkidle');
  }
  return page.evaluate(async () => {
    const sources = [...document.images].map((image) => image.currentSrc || image.src);
    for (const panel of document.querySelectorAll('[role="tabpanel"]')) {
      for (const layer of panel.style.getPropertyValue('--page-background').matchAll(/url\("?([^")]+)"?\)/g))
        sources.push(new URL(layer[1], document.baseURI).href);
    }
    const loaded = await Promise.all(
      sources.map(
        (source) =>
          new Promise((resolve) => {
            const image = new Image();
            image.onload = () => resolve(image.naturalWidth > 0 ? null : source);
            image.onerror = () => resolve(source);
            image.src = source;
          }),
      ),
    );
    return { count: sources.length, missing: loaded.filter(Boolean) };
  });
}
