// The camera side of the label scanner: shows the camera picture in an
// element and hands every decoded code to a callback. Frames are decoded by
// the same decoder as still photos (code-detector.js), cut to the scan box.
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
// The decoding component is imported on first use, so "loaded" means it can
// be: a decoder that then fails to load rejects start(). A stop() while
// start() is still waiting for the camera makes start() reject with an
// error named "AbortError" once the camera it was given has been released.
import { canDecodeCodes, getCodeDetector } from './code-detector.js';

export const SCANNER_DEFAULTS = Object.freeze({
  facingMode: 'environment',
  fps: 10,
  qrbox: Object.freeze({ width: 250, height: 150 }),
  aspectRatio: 1.0,
});

export function getScannerFormats() {
  return ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'data_matrix', 'itf'];
}

export function isScannerAvailable() {
  return canDecodeCodes();
}

// --- pure rules ------------------------------------------------------------------

// The part of a video frame under the scan box. The box is given in the
// pixels of the picture as shown (centred on it); the picture may be shown
// larger or smaller than the camera delivers it. Without a shown size the
// box is taken in camera pixels. The region never leaves the frame.
export function scanBoxRegion({ videoWidth, videoHeight, shownWidth, shownHeight, box }) {
  const scale = shownWidth > 0 && shownHeight > 0 ? videoWidth / shownWidth : 1;
  const width = Math.max(1, Math.min(videoWidth, Math.round((box?.width || videoWidth) * scale)));
  const height = Math.max(1, Math.min(videoHeight, Math.round((box?.height || videoHeight) * scale)));
  return {
    x: Math.floor((videoWidth - width) / 2),
    y: Math.floor((videoHeight - height) / 2),
    width,
    height,
  };
}

export function frameInterval(fps) {
  const rate = Number(fps);
  const clamped = Number.isFinite(rate) && rate > 0 ? Math.min(60, Math.max(1, rate)) : SCANNER_DEFAULTS.fps;
  return Math.round(1000 / clamped);
}

export function cameraConstraints(settings = {}) {
  const video = { facingMode: settings.facingMode || SCANNER_DEFAULTS.facingMode };
  // Asked for, not demanded: a camera that cannot deliver them is still used.
  const ratio = Number(settings.aspectRatio);
  if (Number.isFinite(ratio) && ratio > 0) video.aspectRatio = { ideal: ratio };
  const fps = Number(settings.fps);
  if (Number.isFinite(fps) && fps > 0) video.frameRate = { ideal: fps };
  return { audio: false, video };
}

// --- the scanner -------------------------------------------------------------------

function abortError() {
  const err = new Error('the scanner was stopped while the camera was starting');
  err.name = 'AbortError';
  return err;
}

function releaseStream(stream) {
  for (const track of stream?.getTracks?.() ?? []) {
    try {
      track.stop();
    } catch {
      // Already ended.
    }
  }
}

function hasFrames(video) {
  return video.readyState >= 2 && video.videoWidth > 0 && video.videoHeight > 0;
}

// Resolves once the video shows camera frames; rejects when the camera ends
// first or the scanner is stopped meanwhile (`cancelled` rejects).
function framesShown(video, stream, cancelled) {
  return new Promise((resolve, reject) => {
    const events = ['loadeddata', 'playing', 'resize', 'timeupdate'];
    const tracks = stream.getVideoTracks();
    const done = (fn, value) => {
      for (const name of events) video.removeEventListener(name, check);
      video.removeEventListener('error', failed);
      for (const track of tracks) track.removeEventListener('ended', failed);
      fn(value);
    };
    const check = () => {
      if (hasFrames(video)) done(resolve);
    };
    const failed = () => done(reject, new Error('the camera stopped before showing a picture'));
    for (const name of events) video.addEventListener(name, check);
    video.addEventListener('error', failed);
    for (const track of tracks) track.addEventListener('ended', failed);
    cancelled.catch((err) => done(reject, err));
    check();
  });
}

function buildView(pictureArea, box) {
  const view = document.createElement('div');
  view.className = 'camera-scanner-view';
  view.style.cssText = 'position:relative;width:100%;line-height:0;overflow:hidden';
  const video = document.createElement('video');
  video.muted = true;
  video.playsInline = true;
  video.autoplay = true;
  video.setAttribute('playsinline', '');
  video.setAttribute('aria-hidden', 'true');
  video.style.cssText = 'display:block;width:100%;height:auto';
  const frame = document.createElement('div');
  frame.className = 'camera-scanner-box';
  frame.style.cssText = 'position:absolute;left:50%;top:50%;transform:translate(-50%,-50%);'
    + `width:${box.width}px;height:${box.height}px;max-width:100%;max-height:100%;box-sizing:border-box;`
    + 'border:2px solid rgba(249,115,22,.9);box-shadow:0 0 0 100vmax rgba(0,0,0,.35);pointer-events:none';
  view.append(video, frame);
  pictureArea.append(view);
  return { view, video };
}

export function createCameraScanner(pictureArea) {
  if (!pictureArea || typeof pictureArea.append !== 'function' || typeof document === 'undefined') {
    throw new Error('camera scanner: no picture area');
  }
  if (!isScannerAvailable()) throw new Error('camera scanner not available');

  // Every start() and stop() opens a new session; work of an older session
  // that finishes late is dropped.
  let session = 0;
  let cancelSession = null;
  let stream = null;
  let shown = null;
  let timer = null;
  let live = false;

  function release() {
    live = false;
    if (timer !== null) clearInterval(timer);
    timer = null;
    releaseStream(stream);
    stream = null;
    if (shown) {
      shown.video.pause();
      shown.video.srcObject = null;
    }
  }

  function scanLoop(detector, settings, onDecoded, mine) {
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d', { willReadFrequently: true });
    let busy = false;
    const box = settings.qrbox || SCANNER_DEFAULTS.qrbox;
    return async () => {
      if (busy || mine !== session || !shown || !hasFrames(shown.video)) return;
      busy = true;
      try {
        const { video } = shown;
        const region = scanBoxRegion({
          videoWidth: video.videoWidth,
          videoHeight: video.videoHeight,
          shownWidth: video.clientWidth,
          shownHeight: video.clientHeight,
          box,
        });
        if (canvas.width !== region.width) canvas.width = region.width;
        if (canvas.height !== region.height) canvas.height = region.height;
        context.drawImage(video, region.x, region.y, region.width, region.height, 0, 0, region.width, region.height);
        const results = await detector.detect(canvas);
        const text = results?.find((result) => typeof result?.rawValue === 'string' && result.rawValue.trim())?.rawValue;
        if (text && mine === session) onDecoded(text);
      } catch {
        // A frame that cannot be read is skipped like one with no code.
      } finally {
        busy = false;
      }
    };
  }

  async function start(settings = {}, onDecoded = () => {}) {
    if (stream || cancelSession) throw new Error('the scanner is already started');
    session += 1;
    const mine = session;
    let cancel;
    const cancelled = new Promise((resolve, reject) => { cancel = reject; });
    cancelled.catch(() => {});
    cancelSession = () => cancel(abortError());
    const options = { ...SCANNER_DEFAULTS, ...settings };
    try {
      if (!navigator.mediaDevices?.getUserMedia) throw new Error('no camera access on this device');
      const formats = Array.isArray(options.formats) && options.formats.length ? options.formats : getScannerFormats();
      const decoder = getCodeDetector(formats);
      decoder.catch(() => {});
      const camera = navigator.mediaDevices.getUserMedia(cameraConstraints(options));
      const given = await Promise.race([camera, cancelled]).catch((err) => {
        // The camera may still arrive after a stop: it must not stay on.
        camera.then(releaseStream, () => {});
        throw err;
      });
      stream = given;
      shown ??= buildView(pictureArea, options.qrbox || SCANNER_DEFAULTS.qrbox);
      shown.video.srcObject = stream;
      shown.video.play().catch(() => {});
      await framesShown(shown.video, stream, cancelled);
      const detector = await Promise.race([decoder, cancelled]);
      live = true;
      timer = setInterval(scanLoop(detector, options, onDecoded, mine), frameInterval(options.fps));
    } catch (err) {
      if (mine === session) release();
      throw err;
    } finally {
      if (mine === session) cancelSession = null;
    }
  }

  async function stop() {
    session += 1;
    cancelSession?.();
    cancelSession = null;
    release();
  }

  function clear() {
    if (stream) stop();
    shown = null;
    pictureArea.replaceChildren();
  }

  function hasLivePicture() {
    return live
      && !!stream
      && stream.getVideoTracks().some((track) => track.readyState === 'live')
      && !!shown
      && hasFrames(shown.video);
  }

  return { start, stop, clear, hasLivePicture };
}
