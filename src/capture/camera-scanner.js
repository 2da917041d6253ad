// The camera side of the label scanner: shows the camera picture in an
// element and hands every decoded code to a callback. Placeholder until the
// decoder is packaged: reports itself unavailable.
//
// Contract kept by the packaged scanner:
// - getScannerFormats(): the formats read, in order (QR Code, Code 128,
//   Code 39, EAN-13, EAN-8, Data Matrix, ITF);
// - isScannerAvailable(): true when the decoding component is loaded;
// - createCameraScanner(pictureArea) → scanner, or throws when it cannot be
//   created. scanner.start(settings, onDecoded) resolves once the camera
//   picture is live and rejects when the camera cannot be started (refused
//   permission, no camera); settings = { facingMode, fps, qrbox: { width,
//   height }, aspectRatio, formats }; onDecoded(text) is called for every
//   frame in which a code is decoded; frames with nothing are ignored.
//   scanner.stop() resolves once the camera is released (safe to call more
//   than once); scanner.clear() empties the picture area;
//   scanner.hasLivePicture() is true while camera frames are shown.
export function getScannerFormats() {
  return ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'data_matrix', 'itf'];
}

export function isScannerAvailable() {
  return false;
}

export function createCameraScanner() {
  throw new Error('camera scanner not available');
}
