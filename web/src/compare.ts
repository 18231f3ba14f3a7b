// Compare…: the open configuration (A) against a file the user chooses (B), in the lines
// `vnk diff A B` prints; the core compares, the page only lists what it says.
import type { Core } from './core';
import { showModal, type Dialogs, type OpenedFile } from './dialogs';
import type { ConfigurationDocument } from './document';
import './sheet.css';

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

// Asks for the file, compares, and shows the differences until closed. A file the reader refuses
// gets the desktop's load message with the reason.
export async function compareWithChosenFile(
  core: Core,
  doc: ConfigurationDocument,
  dialogs: Dialogs,
): Promise<void> {
  const { messages, compare, controls } = core.texts;
  let file: OpenedFile | null;
  try {
    file = await dialogs.openFile();
  } catch (error) {
    await dialogs.inform(messages.loadFailed, errorText(error));
    return;
  }
  if (!file) return;
  const tooLarge = doc.refusalForSize(file.size);
  if (tooLarge) {
    await dialogs.inform(messages.loadFailed, tooLarge);
    return;
  }
  let bytes: Uint8Array;
  try {
    bytes = await file.bytes();
  } catch (error) {
    await dialogs.inform(messages.loadFailed, errorText(error));
    return;
  }
  const result = core.module.compareWithFile(doc.session, bytes, file.name);
  if (!result.ok) {
    await dialogs.inform(messages.loadFailed, result.reason);
    return;
  }
  await showComparison(
    { ...compare, close: controls.close },
    result.files ?? '',
    result.lines ?? [],
  );
}

interface CompareWords {
  title: string;
  same: string;
  differences: string;
  close: string;
}

// A modal box named "Compare": which file is A and which B, then the lines, or that there are
// none. Resolves when closed; Escape closes it.
function showComparison(
  words: CompareWords,
  filesLine: string,
  lines: readonly string[],
): Promise<void> {
  const dialog = document.createElement('dialog');
  dialog.className = 'compare-dialog';
  dialog.setAttribute('aria-labelledby', 'compare-title');

  const title = document.createElement('h2');
  title.id = 'compare-title';
  title.className = 'compare-title';
  title.textContent = words.title;

  const files = document.createElement('p');
  files.className = 'compare-files';
  files.textContent = filesLine;

  let body: HTMLElement;
  if (lines.length === 0) {
    body = document.createElement('p');
    body.className = 'compare-same';
    body.setAttribute('role', 'status');
    body.textContent = words.same;
  } else {
    body = document.createElement('ul');
    body.className = 'compare-lines';
    body.setAttribute('aria-label', words.differences);
    body.tabIndex = 0;
    for (const line of lines) {
      const item = document.createElement('li');
      item.textContent = line;
      body.append(item);
    }
  }

  const buttons = document.createElement('div');
  buttons.className = 'compare-buttons';
  const close = document.createElement('button');
  close.type = 'button';
  close.textContent = words.close;
  close.addEventListener('click', () => dialog.close());
  buttons.append(close);
  dialog.append(title, files, body, buttons);

  return showModal(dialog, close).then(() => undefined);
}
