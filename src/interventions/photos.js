// Placeholder until the closing form's photos land: frees thumbnail object URLs.
export function releasePhotoPreviews() {}
