// Placeholder until the update notice lands: compares the shipped version with the published one.
export function desktopUpdateCheck() {}
