// Picture files for the custom icon editor, decoded by the browser. As on the desktop, the name's
// extension says which kind of picture the file must be (PNG, JPEG or BMP), and a picture whose
// header claims more pixels than the editor takes is refused before any decoding. A larger
// picture than the crop can use (a phone's photograph) is scaled down while it is decoded, so
// that no full-size canvas is ever made and only what the icons need reaches the core.

export interface Picture {
  width: number;
  height: number;
  // RGBA, rows from the top.
  rgba: Uint8ClampedArray;
  // The same picture, for the preview; whoever takes it closes it.
  bitmap: ImageBitmap;
}

// The core's rules: the most pixels a header may claim, and the size a picture is decoded at.
export interface PictureRules {
  maxPixels: number;
  usableSize(width: number, height: number, app1: Uint8Array): { width: number; height: number };
}

type Kind = 'png' | 'jpeg' | 'bmp';

export const PICTURE_ACCEPT = '.png,.jpg,.jpeg,.bmp,image/png,image/jpeg,image/bmp';

// How much of a JPEG is read first for its headers; a photograph's EXIF block is at most 64 KB.
const JPEG_HEAD_BYTES = 256 * 1024;

function kindOf(name: string): Kind | null {
  const extension = name.toLowerCase().split('.').pop();
  if (extension === 'png') return 'png';
  if (extension === 'jpg' || extension === 'jpeg') return 'jpeg';
  if (extension === 'bmp') return 'bmp';
  return null;
}

interface Header {
  width: number;
  height: number;
  // A JPEG's EXIF block (the contents of its APP1 marker), empty for none.
  app1: Uint8Array;
}

// Width and height as the header gives them, or null when the bytes are not the start of a
// picture of that kind (or, for a JPEG, end before its frame header).
function readHeader(kind: Kind, bytes: Uint8Array): Header | null {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const none = new Uint8Array(0);
  if (kind === 'png') {
    const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    if (bytes.length < 24 || signature.some((b, i) => bytes[i] !== b)) return null;
    return { width: view.getUint32(16), height: view.getUint32(20), app1: none };
  }
  if (kind === 'bmp') {
    if (bytes.length < 26 || bytes[0] !== 0x42 || bytes[1] !== 0x4d) return null;
    // A bottom-up picture gives a positive height, a top-down one a negative height.
    const width = Math.abs(view.getInt32(18, true));
    return { width, height: Math.abs(view.getInt32(22, true)), app1: none };
  }
  // JPEG: the first frame header (SOF0..SOF15 but DHT, JPG and DAC) holds the size; an APP1
  // marker before it that starts "Exif" holds the orientation.
  if (bytes.length < 4 || bytes[0] !== 0xff || bytes[1] !== 0xd8) return null;
  let app1: Uint8Array = none;
  let at = 2;
  while (at + 4 <= bytes.length) {
    if (bytes[at] !== 0xff) return null;
    const marker = bytes[at + 1];
    if (marker === 0xff) {
      at++;
      continue;
    }
    const length = view.getUint16(at + 2);
    const frame = marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker);
    if (frame) {
      if (at + 9 > bytes.length) return null;
      return { width: view.getUint16(at + 7), height: view.getUint16(at + 5), app1 };
    }
    const contents = bytes.subarray(at + 4, at + 2 + length);
    const exif = [0x45, 0x78, 0x69, 0x66].every((b, i) => contents[i] === b);
    if (marker === 0xe1 && app1.length === 0 && exif) app1 = contents;
    at += 2 + length;
  }
  return null;
}

async function headerOf(file: File, kind: Kind): Promise<Header | null> {
  const head = kind === 'jpeg' ? JPEG_HEAD_BYTES : 64;
  const header = readHeader(kind, new Uint8Array(await file.slice(0, head).arrayBuffer()));
  // A JPEG whose other headers are large is read whole for its size.
  if (header || kind !== 'jpeg' || file.size <= head) return header;
  return readHeader(kind, new Uint8Array(await file.arrayBuffer()));
}

// Colours as the file holds them, as the desktop reads them: no colour profile applied.
const decoding: ImageBitmapOptions = {
  imageOrientation: 'from-image',
  colorSpaceConversion: 'none',
};

// A picture kept at its size is kept as stored. Chromium scales an unpremultiplied picture pixel
// by pixel, whatever the quality asked for, so a scaled one is premultiplied (as averaging
// pixels of different transparency needs anyway).
const unscaled: ImageBitmapOptions = { ...decoding, premultiplyAlpha: 'none' };

function scaling(size: { width: number; height: number }): ImageBitmapOptions {
  return { resizeWidth: size.width, resizeHeight: size.height, resizeQuality: 'high' };
}

// The file's picture, upright by its EXIF orientation and scaled down to what the crop can use,
// or null when it is not a whole picture of the kind its name says, or its header claims more
// than `rules.maxPixels` pixels.
export async function readPicture(file: File, rules: PictureRules): Promise<Picture | null> {
  const kind = kindOf(file.name);
  if (!kind) return null;
  const header = await headerOf(file, kind);
  if (!header || header.width <= 0 || header.height <= 0) return null;
  if (header.width * header.height > rules.maxPixels) return null;
  const usable = rules.usableSize(header.width, header.height, header.app1);
  const scaled = usable.width * usable.height < header.width * header.height;
  let bitmap: ImageBitmap;
  try {
    // Scaled while decoding: the browser need not hold the picture at its full size.
    bitmap = await createImageBitmap(file, scaled ? { ...decoding, ...scaling(usable) } : unscaled);
  } catch {
    return null;
  }
  try {
    if (bitmap.width <= 0 || bitmap.height <= 0) throw new Error('no pixels');
    // Should the header not have told the decoder's size, the picture is scaled now.
    const now = rules.usableSize(bitmap.width, bitmap.height, new Uint8Array(0));
    if (now.width !== bitmap.width || now.height !== bitmap.height) {
      const smaller = await createImageBitmap(bitmap, scaling(now));
      bitmap.close();
      bitmap = smaller;
    }
    const rgba = pixelsOf(bitmap);
    if (!rgba) throw new Error('no canvas');
    return { width: bitmap.width, height: bitmap.height, rgba, bitmap };
  } catch {
    bitmap.close();
    return null;
  }
}

// The bitmap's RGBA through a canvas of its size, whose pixels are let go at once.
function pixelsOf(bitmap: ImageBitmap): Uint8ClampedArray | null {
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  try {
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) return null;
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
  } finally {
    canvas.width = canvas.height = 0;
  }
}
