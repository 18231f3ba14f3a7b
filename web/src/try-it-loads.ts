// The loads "Try it" runs with, kept per file on this computer: the core's record of them under
// the file's name in the browser's local storage. A browser that keeps nothing (storage switched
// off or full) only forgets them.
const prefix = 'vnk-try-it-loads:';

export function storedLoads(fileName: string): string {
  try {
    return localStorage.getItem(prefix + fileName) ?? '';
  } catch {
    return '';
  }
}

export function storeLoads(fileName: string, record: string): void {
  try {
    localStorage.setItem(prefix + fileName, record);
  } catch {
    // Kept for this visit only.
  }
}
