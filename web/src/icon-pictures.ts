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

interface CustomIconPixels {
  on: string;
  off: string;
}

// The core's own picture of a custom icon where the core has one; until then the pixels of the
// configuration's JSON, read once per source.
export function customIconSource(
  configuration: CoreConfiguration,
  core?: Core,
): CustomIconSource {
  const module = (core?.module ?? {}) as Partial<{
    customIconImage(configuration: CoreConfiguration, slot: number, on: boolean): Uint8Array | null;
  }>;
  if (module.customIconImage) {
    const image = module.customIconImage;
    return (slot, on) => image(configuration, slot, on);
  }
  let icons: CustomIconPixels[] | undefined;
  return (slot, on) => {
    icons ??=
      (
        JSON.parse(configuration.toJson()) as {
          buttonPadSettings: { customIcons?: CustomIconPixels[] };
        }
      ).buttonPadSettings.customIcons ?? [];
    const icon = icons[slot];
    return icon ? bgrToRgba(base64Bytes(on ? icon.on : icon.off)) : null;
  };
}

// Icon number → picture URL. The custom pictures are made when first shown and kept until
// forget(), which the page calls when the custom icons change or the configuration is replaced.
export class IconPictures {
  readonly #configuration: CoreConfiguration;
  readonly #core: Core | undefined;
  readonly #custom = new Map<string, string>();
  #customIcon: CustomIconSource | undefined;

  constructor(configuration: CoreConfiguration, core?: Core) {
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

function base64Bytes(text: string): Uint8Array {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The JSON carries an icon's pixels as the model holds them: rows from the top, each pixel blue,
// green, red.
function bgrToRgba(bgr: Uint8Array): Uint8ClampedArray {
  const pixels = ICON_SIZE * ICON_SIZE;
  const rgba = new Uint8ClampedArray(pixels * 4);
  for (let p = 0; p < pixels && p * 3 + 2 < bgr.length; p++) {
    rgba[p * 4] = bgr[p * 3 + 2];
    rgba[p * 4 + 1] = bgr[p * 3 + 1];
    rgba[p * 4 + 2] = bgr[p * 3];
    rgba[p * 4 + 3] = 255;
  }
  return rgba;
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
