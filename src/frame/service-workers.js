// The application files are carried by the executable, so a service
// worker left by an earlier web deployment could only serve stale copies.
// None is ever registered; every existing one is removed, errors ignored.
export async function removeServiceWorkers(nav = globalThis.navigator) {
  try {
    const registrations = await nav?.serviceWorker?.getRegistrations?.();
    if (!registrations) return;
    await Promise.all(registrations.map((registration) => registration.unregister().catch(() => false)));
  } catch {
    // Nothing to clean, or the registry is unavailable.
  }
}
