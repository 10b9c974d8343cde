// The games played with a player, asked of the service when his met-before
// line is opened; the list stays open across redraws until closed.
import { arr, obj, str } from './dom.js';
import { redraw } from './sections.js';
import { view, words } from './state.js';

async function readGames(id) {
  let res;
  try {
    res = await fetch(`/api/met/${encodeURIComponent(id)}`, { cache: 'no-store' });
  } catch {
    return { state: 'failed', why: words().offline, games: [] };
  }
  let body = {};
  try {
    body = obj(await res.json());
  } catch {
    body = {};
  }
  if (!res.ok) return { state: 'failed', why: str(body.error) || `HTTP ${res.status}`, games: [] };
  return { state: 'done', why: '', games: arr(body.games) };
}

export async function toggleMet(key) {
  if (view.met.has(key)) {
    view.met.delete(key);
    redraw();
    return;
  }
  const id = str(view.cards.get(key)?.id);
  if (!id) return;
  const asked = { state: 'loading', why: '', games: [] };
  view.met.set(key, asked);
  redraw();
  const answer = await readGames(id);
  // Closed (or its player gone) while it was being read: nothing to show.
  if (view.met.get(key) !== asked) return;
  view.met.set(key, answer);
  redraw();
}
