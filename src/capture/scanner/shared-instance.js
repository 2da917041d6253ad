// One expensive object (the OCR worker, a barcode detector) created on first
// use and kept. Callers that arrive while it is being created share the one
// pending creation; a creation that fails is forgotten, so the next caller
// starts afresh instead of inheriting a failure for the rest of the run.
//
// create(report) builds the object; report(event) passes progress to every
// caller waiting on this creation (each gave its own listener to get()).
export function createSharedInstance(create) {
  let instance = null;
  let pending = null;
  let listeners = new Set();

  const report = (event) => {
    for (const listener of [...listeners]) {
      try {
        listener(event);
      } catch {
        // One caller's broken listener must not stop the others or the load.
      }
    }
  };

  const settle = (creation) => {
    if (pending !== creation) return;
    pending = null;
    listeners = new Set();
  };

  function get(listener) {
    if (instance) return Promise.resolve(instance);
    if (typeof listener === 'function') listeners.add(listener);
    if (pending) return pending;
    const creation = Promise.resolve()
      .then(() => create(report))
      .then(
        (created) => {
          instance = created;
          settle(creation);
          return created;
        },
        (err) => {
          settle(creation);
          throw err;
        },
      );
    pending = creation;
    return creation;
  }

  return {
    get,
    // The object broke after it was created (its worker died): the next
    // get() creates a new one.
    forget(which) {
      if (which === undefined || which === instance) instance = null;
    },
    current: () => instance,
    isPending: () => pending !== null,
  };
}
