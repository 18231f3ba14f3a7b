// The pictures of the icons a button can show, as URLs for <img>: the built-in pairs from the
// desktop editor's resources, the custom icons drawn from the configuration's own pixels.
import type { Core, CoreConfiguration } from './core';

export const BUILT_IN_ICON_COUNT = 64;
export const ICON_SIZE = 75;
// Custom icon slot s has the number FIRST_CUSTOM_ICON + s.
export const FIRST_CUSTOM_ICON = BUILT_IN_ICON_COUNT + 1;

const builtInFiles = import.meta.glob<string>('../../resources/icons/JpgImage_*.jpg', {
  eager: true,
  query: '?url',
  import: 'default',
});

// Picture k of the resources: built-in icon k's off picture for k = 1..64, its on picture k + 64.
function builtInPicture(k: number): string {
  const url = builtInFiles[`../../resources/icons/JpgImage_${k}.jpg`];
  if (!url) throw new Error(`The picture JpgImage_${k}.jpg is missing from the build`);
  return url;
}

export const blankPicture = new URL('../../resources/icons/ResBlankIcon.png', import.meta.url)
  .href;
export const buttonMaskPicture = new URL('../../resources/icons/ButtonMask.png', import.meta.url)
  .href;

// Custom icon `slot`'s on or off picture as 75 × 75 RGBA, or null when there is no such slot.
export type CustomIconSource = (slot: number, on: boolean) => Uint8Array | Uint8ClampedArray | null;

// The core's picture of a custom icon, as the desktop draws it.
function customIconSource(configuration: CoreConfiguration, core: Core): CustomIconSource {
  return (slot, on) => core.module.customIconImage(configuration, slot, on);
}

// Icon number → picture URL. The custom pictures are made when first shown and kept until
// forget(), which the page calls when the custom icons change or the configuration is replaced.
export class IconPictures {
  readonly #configuration: CoreConfiguration;
  readonly #core: Core;
  readonly #custom = new Map<string, string>();
  #customIcon: CustomIconSource | undefined;

  constructor(configuration: CoreConfiguration, core: Core) {
    this.#configuration = configuration;
    this.#core = core;
  }

  forget(): void {
    this.#custom.clear();
    this.#customIcon = undefined;
  }

  // The on or off picture of icon `icon`; a number that names no picture shows blank.
  url(icon: number, on: boolean): string {
    if (icon >= 1 && icon <= BUILT_IN_ICON_COUNT)
      return builtInPicture(on ? icon + BUILT_IN_ICON_COUNT : icon);
    if (icon < FIRST_CUSTOM_ICON) return blankPicture;
    const key = `${icon}:${on}`;
    let url = this.#custom.get(key);
    if (url === undefined) {
      this.#customIcon ??= customIconSource(this.#configuration, this.#core);
      const rgba = this.#customIcon(icon - FIRST_CUSTOM_ICON, on);
      url = rgba ? pictureUrl(rgba) : blankPicture;
      this.#custom.set(key, url);
    }
    return url;
  }
}

// A PNG of the pixels, as a data URL: it needs no revoking and stays valid for any <img>.
function pictureUrl(rgba: Uint8Array | Uint8ClampedArray): string {
  const canvas = document.createElement('canvas');
  canvas.width = ICON_SIZE;
  canvas.height = ICON_SIZE;
  const context = canvas.getContext('2d');
  if (!context) return blankPicture;
  const image = context.createImageData(ICON_SIZE, ICON_SIZE);
  image.data.set(rgba);
  context.putImageData(image, 0, 0);
  return canvas.toDataURL('image/png');
}
