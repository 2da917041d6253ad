// Placeholder until hypothesis ranking lands: runs a ranking pass for the results screen.
export function loadIpotesi() {}
