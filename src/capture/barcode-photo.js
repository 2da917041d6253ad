// Barcodes and QR codes in a still photo. Placeholder until the decoder is
// packaged: no detector, so the photo path relies on OCR alone.
//
// Contract kept by the packaged decoder:
// - hasBarcodeDetector(): true when a detector (the platform's, or the
//   bundled one) can be used;
// - detectCodesFromPhoto(image): the decoded texts (white space collapsed,
//   at most 240 characters each, no duplicates, in the order first seen);
//   [] when there is no detector, no image or nothing readable. Never throws.
export const PHOTO_BARCODE_FORMATS = ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'itf', 'data_matrix'];

export function hasBarcodeDetector() {
  return false;
}

export async function detectCodesFromPhoto() {
  return [];
}
