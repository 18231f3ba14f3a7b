// The built-in icons' pictures, all in one sheet (resources/web/built_in_icons.webp, written by
// scripts/make-web-artwork): one small file instead of 128, fetched only once a page shows an
// icon. Each picture is cut out of the decoded sheet when it is first asked for, as a PNG data
// URL, so that an <img> shows it (and prints it) like any picture.
const sheetUrl = new URL('../../resources/web/built_in_icons.webp', import.meta.url).href;

// Pictures in a row of the sheet; picture k (from 1) is at column (k-1) % 16, row (k-1) / 16.
const COLUMNS = 16;

let loading: Promise<void> | undefined;
let sheet: HTMLImageElement | undefined;
const cut = new Map<number, string>();

// Resolves once the sheet is decoded (or could not be: the pictures then stay unknown).
export function loadBuiltInIcons(): Promise<void> {
  loading ??= (async () => {
    const image = new Image();
    image.src = sheetUrl;
    try {
      await image.decode();
      sheet = image;
    } catch {
      // Offline before the site was kept, or a damaged file: the keys show no picture.
    }
  })();
  return loading;
}

// Picture k's URL, `side` pixels square; undefined until the sheet is loaded.
export function builtInIcon(k: number, side: number): string | undefined {
  if (!sheet) return undefined;
  let url = cut.get(k);
  if (url === undefined) {
    const canvas = document.createElement('canvas');
    canvas.width = side;
    canvas.height = side;
    const context = canvas.getContext('2d');
    if (!context) return undefined;
    const column = (k - 1) % COLUMNS;
    const row = Math.floor((k - 1) / COLUMNS);
    context.drawImage(sheet, column * side, row * side, side, side, 0, 0, side, side);
    url = canvas.toDataURL('image/png');
    cut.set(k, url);
  }
  return url;
}
