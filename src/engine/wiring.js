// What the engine's screens do when they are shown: the results screen (s3)
// runs a ranking pass over the form as it stands.
import { onScreenEnter } from '../frame/navigation.js';
import { loadIpotesi } from './results/ranking.js';

export function wireEngine() {
  onScreenEnter('s3', loadIpotesi);
}
