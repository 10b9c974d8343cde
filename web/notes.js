// Tags and notes written from the cards, and the clicks and keys on them.
import { codePoints, obj, str } from './dom.js';
import { knownTags, syncEditor, toggleGames } from './cards.js';
import { toggleMet } from './met.js';
import { pollSoon } from './poll.js';
import { redraw, restoreFocus } from './sections.js';
import { NOTE_MAX, TAG_IDS, view, words } from './state.js';

function notesUrl(id) {
  return `/api/notes/${encodeURIComponent(id)}`;
}

async function writeNotes(id, method, body) {
  const headers = { 'X-Quorvane': 'write' };
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  let res;
  try {
    res = await fetch(notesUrl(id), { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  } catch {
    return words().saveFailed;
  }
  if (res.ok) return '';
  let reason = '';
  try {
    reason = str(obj(await res.json()).error);
  } catch {
    reason = '';
  }
  return reason || `HTTP ${res.status}`;
}

function openEditor(key) {
  const p = view.cards.get(key);
  if (!p) return;
  const tags = knownTags(p.tags);
  const note = str(p.user_note);
  view.drafts.set(key, { tags: new Set(tags), note, error: '', busy: false, had: tags.length > 0 || note !== '' });
  redraw();
  restoreFocus({ key, focus: 'note', start: note.length, end: note.length });
}

async function finishEditor(key, act) {
  const draft = view.drafts.get(key);
  const p = view.cards.get(key);
  if (!draft || !p || draft.busy) return;
  if (act === 'cancel') {
    view.drafts.delete(key);
    redraw();
    return;
  }
  const note = draft.note.trim();
  if (act === 'save' && codePoints(note) > NOTE_MAX) return;
  draft.busy = true;
  draft.error = '';
  redraw();
  const error = act === 'remove'
    ? await writeNotes(str(p.id), 'DELETE')
    : await writeNotes(str(p.id), 'POST', { tags: TAG_IDS.filter((t) => draft.tags.has(t)), note });
  draft.busy = false;
  if (error) {
    draft.error = error;
  } else {
    view.drafts.delete(key);
  }
  redraw();
  if (!error) pollSoon();
}

export function onCardsClick(ev) {
  const target = ev.target;
  const cardEl = target.closest('.card');
  if (!cardEl) return;
  const key = cardEl.dataset.key;
  const act = target.closest('[data-act]');
  if (act) {
    const what = act.dataset.act;
    if (what === 'edit') {
      openEditor(key);
    } else if (what === 'met') {
      toggleMet(key);
    } else if (what === 'tag') {
      const draft = view.drafts.get(key);
      if (!draft || draft.busy) return;
      const tag = act.dataset.tag;
      if (draft.tags.has(tag)) draft.tags.delete(tag);
      else draft.tags.add(tag);
      act.setAttribute('aria-pressed', draft.tags.has(tag) ? 'true' : 'false');
    } else {
      finishEditor(key, what);
    }
    return;
  }
  if (target.closest('.editor, a, button, textarea, input')) return;
  // Selecting a name to copy it is not a click on the card.
  const sel = window.getSelection();
  if (sel && !sel.isCollapsed && cardEl.contains(sel.anchorNode)) return;
  toggleGames(cardEl);
}

export function onCardsKey(ev) {
  if (!ev.target.classList?.contains('card')) return;
  if (ev.key !== 'Enter' && ev.key !== ' ') return;
  ev.preventDefault();
  toggleGames(ev.target);
}

export function onCardsInput(ev) {
  const box = ev.target.closest('.editor');
  const cardEl = ev.target.closest('.card');
  if (!box || !cardEl) return;
  const draft = view.drafts.get(cardEl.dataset.key);
  if (!draft) return;
  draft.note = ev.target.value;
  syncEditor(box, draft);
}
