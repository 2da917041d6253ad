// The desktop host's protected credential storage, as seen by the page.
// Resolves to null where there is no desktop host or no keyring: the
// company client then keeps its secrets in its own encrypted store.
// Otherwise: { store(name, secret), lookup(name) → string|null, clear(name) }.
export async function hostKeyring() {
  return null;
}
