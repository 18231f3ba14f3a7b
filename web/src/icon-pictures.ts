// The pictures of the icons a button can show, as URLs for <img>: the built-in pairs from the
// desktop editor's pictures (one sheet, see built-in-icons.ts), the custom icons drawn from the
// configuration's own pixels.
import { builtInIcon, loadBuiltInIcons } from './built-in-icons';
import type { EditorTexts } from './core';

export const blankPicture = new URL('../../resources/web/blank_icon.webp', import.meta.url).href;
export const buttonMaskPicture = new URL('../../resources/web/button_mask.webp', import.meta.url)
  .href;

// Custom icon `slot`'s on or off picture as RGBA, or null when there is no such slot.
export type CustomIconSource = (slot: number, on: boolean) => Uint8Array | Uint8ClampedArray | null;

// Icon number → picture URL. The custom pictures are made when first shown and kept until
// forget(), which the page calls when the custom icons change or the configuration is replaced.
export class IconPictures {
  readonly #customIcon: CustomIconSource;
  readonly #icons: EditorTexts['icons'];
  readonly #custom = new Map<string, string>();
  readonly #loaded: () => void;
  #waiting = false;

  // `customIcon` gives the core's pictures of the custom icons, as the desktop draws them;
  // `loaded` is called once the built-in pictures have come, when some were shown blank before.
  constructor(
    customIcon: CustomIconSource,
    icons: EditorTexts['icons'],
    loaded: () => void = () => {},
  ) {
    this.#customIcon = customIcon;
    this.#icons = icons;
    this.#loaded = loaded;
  }

  forget(): void {
    this.#custom.clear();
  }

  // The on or off picture of icon `icon`; a number that names no picture shows blank.
  url(icon: number, on: boolean): string {
    const { builtInCount, firstCustom, side } = this.#icons;
    if (icon >= 1 && icon <= builtInCount) {
      const url = builtInIcon(on ? icon + builtInCount : icon, side);
      if (url) return url;
      // Told once: a sheet that cannot be had would otherwise be asked for again by each redraw.
      if (!this.#waiting) {
        this.#waiting = true;
        void loadBuiltInIcons().then(this.#loaded);
      }
      return blankPicture;
    }
    if (icon < firstCustom) return blankPicture;
    const key = `${icon}:${on}`;
    let url = this.#custom.get(key);
    if (url === undefined) {
      const rgba = this.#customIcon(icon - firstCustom, on);
      url = rgba ? pictureUrl(rgba, side) : blankPicture;
      this.#custom.set(key, url);
    }
    return url;
  }
}

// A PNG of the pixels, as a data URL: it needs no revoking and stays valid for any <img>.
function pictureUrl(rgba: Uint8Array | Uint8ClampedArray, side: number): string {
  const canvas = document.createElement('canvas');
  canvas.width = side;
  canvas.height = side;
  const context = canvas.getContext('2d');
  if (!context) return blankPicture;
  const image = context.createImageData(side, side);
  image.data.set(rgba);
  context.putImageData(image, 0, 0);
  return canvas.toDataURL('image/png');
}
