// Placeholder until the remote assistant lands: the second-opinion button
// of the results screen says the assistant cannot be reached from here.
import { toast } from '../frame/toast.js';
import { frameState } from '../frame/state.js';

const UNAVAILABLE = {
  it: 'Assistente A.I. non disponibile offline',
  en: 'A.I. assistant not available offline',
};

export function avviaSecondoParere() {
  toast(UNAVAILABLE[frameState.currentLang] ?? UNAVAILABLE.it);
}
