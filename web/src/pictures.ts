// Picture files for the custom icon editor, decoded by the browser. As on the desktop, the name's
// extension says which kind of picture the file must be (PNG, JPEG or BMP), and a picture whose
// header claims more pixels than the editor takes is refused before any decoding.

export interface PicturePixels {
  width: number;
  height: number;
  // RGBA, rows from the top.
  rgba: Uint8ClampedArray;
}

type Kind = 'png' | 'jpeg' | 'bmp';

export const PICTURE_ACCEPT = '.png,.jpg,.jpeg,.bmp,image/png,image/jpeg,image/bmp';

function kindOf(name: string): Kind | null {
  const extension = name.toLowerCase().split('.').pop();
  if (extension === 'png') return 'png';
  if (extension === 'jpg' || extension === 'jpeg') return 'jpeg';
  if (extension === 'bmp') return 'bmp';
  return null;
}

// Width and height as the header gives them, or null when the bytes are not the start of a
// picture of that kind.
export function headerSize(kind: Kind, bytes: Uint8Array): { width: number; height: number } | null {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (kind === 'png') {
    const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    if (bytes.length < 24 || signature.some((b, i) => bytes[i] !== b)) return null;
    return { width: view.getUint32(16), height: view.getUint32(20) };
  }
  if (kind === 'bmp') {
    if (bytes.length < 26 || bytes[0] !== 0x42 || bytes[1] !== 0x4d) return null;
    // A bottom-up picture gives a positive height, a top-down one a negative height.
    return { width: Math.abs(view.getInt32(18, true)), height: Math.abs(view.getInt32(22, true)) };
  }
  // JPEG: the first frame header (SOF0..SOF15 but DHT, JPG and DAC) holds the size.
  if (bytes.length < 4 || bytes[0] !== 0xff || bytes[1] !== 0xd8) return null;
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
      return { width: view.getUint16(at + 7), height: view.getUint16(at + 5) };
    }
    at += 2 + length;
  }
  return null;
}

// The file's picture, upright by its EXIF orientation, or null when it is not a whole picture of
// the kind its name says, or has more than `maxPixels` pixels.
export async function readPicture(file: File, maxPixels: number): Promise<PicturePixels | null> {
  const kind = kindOf(file.name);
  if (!kind) return null;
  // A JPEG's size follows its other headers, which may be large; the others' is at the start.
  const head = new Uint8Array(await (kind === 'jpeg' ? file : file.slice(0, 64)).arrayBuffer());
  const claimed = headerSize(kind, head);
  if (!claimed || claimed.width * claimed.height > maxPixels) return null;
  let bitmap: ImageBitmap;
  try {
    // Colours as the file holds them, as the desktop reads them: no colour profile applied.
    bitmap = await createImageBitmap(file, {
      imageOrientation: 'from-image',
      colorSpaceConversion: 'none',
      premultiplyAlpha: 'none',
    });
  } catch {
    return null;
  }
  try {
    const { width, height } = bitmap;
    if (width <= 0 || height <= 0 || width * height > maxPixels) return null;
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) return null;
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, width, height);
    return { width, height, rgba: data.data };
  } finally {
    bitmap.close();
  }
}
