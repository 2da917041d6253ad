// The code of every screen but the first comes in a second script, loaded
// once start-up has drawn the home screen (app/later.js), so that start-up
// compiles and runs only what the home screen needs. Until that script has
// run, each page-wide function it brings stands in for itself: a call waits
// for the script, then runs the real function with the same arguments.

export const LATER_SCRIPT = 'assets/app-later.js';

// Filled in by the build from the later script's own table of names.
const LATER_FUNCTION_NAMES = typeof __KALVIRA_LATER_FUNCTIONS__ === 'undefined' ? [] : __KALVIRA_LATER_FUNCTIONS__;

const later = { loading: null, arrived: null, markArrived: null };
later.arrived = new Promise((resolve) => {
  later.markArrived = resolve;
});

function appendLaterScript() {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = LATER_SCRIPT;
    script.onerror = () => {
      script.remove();
      reject(new Error(`${LATER_SCRIPT} did not load`));
    };
    document.head.append(script);
    later.arrived.then(resolve);
  });
}

// Starts the later script at most once; a load that failed is tried again
// at the next call.
export function loadLaterScreens() {
  if (!later.loading) {
    later.loading = appendLaterScript().catch((err) => {
      later.loading = null;
      console.error('Loading the screens failed', err);
      throw err;
    });
  }
  return later.loading;
}

// The later script calls this once its names are published and its
// subsystems have joined in.
export function laterScreensArrived() {
  globalThis.performance?.mark?.('screens-ready');
  later.markArrived();
}

export function publishLaterStandIns(target = globalThis, names = LATER_FUNCTION_NAMES) {
  for (const name of names) {
    if (name in target) continue;
    const standIn = async (...args) => {
      await loadLaterScreens();
      const real = target[name];
      if (real === standIn) throw new Error(`${name} is not published by ${LATER_SCRIPT}`);
      return real(...args);
    };
    target[name] = standIn;
  }
}
