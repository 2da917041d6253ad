// Photos are shrunk before they are queued: a full camera frame would take
// minutes to upload on a site's mobile link and fill the device's queue.
export const MAX_SIDE = 1600;
export const JPEG_QUALITY = 0.82;
export const SIZE_LIMIT = 2 * 1024 * 1024;

// null = send the file as it is; otherwise the size to draw it at.
export function compressionPlan({ width, height, size }) {
  const longest = Math.max(width, height);
  if (!(longest > 0)) return null;
  const scale = Math.min(1, MAX_SIDE / longest);
  if (scale === 1 && size <= SIZE_LIMIT) return null;
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

function encodeJpeg(canvas) {
  if (typeof canvas.convertToBlob === 'function') {
    return canvas.convertToBlob({ type: 'image/jpeg', quality: JPEG_QUALITY }).catch(() => null);
  }
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', JPEG_QUALITY));
}

function makeCanvas(width, height) {
  if (typeof OffscreenCanvas === 'function') return new OffscreenCanvas(width, height);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

// A file that is not an image, or cannot be decoded, goes unchanged; so
// does one the encoder cannot re-encode.
export async function compressImage(file) {
  if (!file || !String(file.type || '').startsWith('image/')) return file;
  let bitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch {
    return file;
  }
  try {
    const plan = compressionPlan({ width: bitmap.width, height: bitmap.height, size: file.size });
    if (!plan) return file;
    const canvas = makeCanvas(plan.width, plan.height);
    canvas.getContext('2d').drawImage(bitmap, 0, 0, plan.width, plan.height);
    const blob = await encodeJpeg(canvas);
    return blob && blob.size > 0 ? blob : file;
  } finally {
    bitmap.close?.();
  }
}
