// Photos are shrunk into a landscape box and re-encoded as JPEG before they
// are stored, so that the device's photo store stays small. A phone photo
// of several megabytes ends up at a few hundred kilobytes.
export const PHOTO_MAX_WIDTH = 1920;
export const PHOTO_MAX_HEIGHT = 1080;
export const PHOTO_JPEG_QUALITY = 0.7;
// Applied to the file as chosen, before compression: larger files are not
// even decoded.
export const PHOTO_MAX_FILE_SIZE = 10 * 1024 * 1024;

const BYTES_PER_MB = 1024 * 1024;

// "12.0" for a file of twelve megabytes.
export function formatPhotoSizeMb(bytes) {
  return (bytes / BYTES_PER_MB).toFixed(1);
}

// The size an image is drawn at: scaled down to fit the box, never enlarged.
export function fitWithinBox(width, height, maxWidth = PHOTO_MAX_WIDTH, maxHeight = PHOTO_MAX_HEIGHT) {
  if (width <= maxWidth && height <= maxHeight) return { width, height };
  const scale = Math.min(maxWidth / width, maxHeight / height);
  return { width: Math.round(width * scale), height: Math.round(height * scale) };
}

function decodeImage(file) {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(file);
    const image = new Image();
    image.onload = () => {
      URL.revokeObjectURL(url);
      resolve(image);
    };
    image.onerror = () => {
      URL.revokeObjectURL(url);
      reject(new Error('Image load failed'));
    };
    image.src = url;
  });
}

function encodeJpeg(canvas) {
  return new Promise((resolve) => {
    canvas.toBlob(resolve, 'image/jpeg', PHOTO_JPEG_QUALITY);
  });
}

export async function compressImageFile(file) {
  const image = await decodeImage(file);
  const { width, height } = fitWithinBox(image.naturalWidth, image.naturalHeight);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Compression failed');
  // JPEG has no transparency: transparent parts of a picture turn white
  // rather than black.
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, width, height);
  context.drawImage(image, 0, 0, width, height);
  const blob = await encodeJpeg(canvas);
  if (!blob) throw new Error('Compression failed');
  return blob;
}
