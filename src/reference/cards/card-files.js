// The manufacturer reference-card files, read in this order; the English
// copy lies under `en/` and is chosen by the localized path rule.
export const REFCARD_FILES = ['data/reference_cards/horeca.json'];
