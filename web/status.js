// The status bar at the top and the memory line at the foot: what the service
// and the client are doing, worded from the page's tables.
import { $, refreshAgo, setHidden, setText, str } from './dom.js';
import { IN_GAME, last, words } from './state.js';

// The client closed or never found: nothing on screen is of a game under way.
// (A client that does not answer may still be in one.)
export const clientGone = (doc) => doc.connected !== true && ['not_running', 'no_install'].includes(str(doc.client));

// What the status bar says under the phase while the client is connected, by
// the document's `error_kind`; a document without the code (an older service)
// has its own line shown as it is.
function detailOf(doc, w) {
  const kind = str(doc.error_kind);
  const said = {
    busy: w.errorKind.busy,
    internal: w.errorKind.internal,
    no_client: w.client.not_running.hint,
    not_answering: w.client.not_answering.hint,
  };
  if (Object.hasOwn(said, kind)) return said[kind];
  if (kind === '' && Object.hasOwn(doc, 'error_kind')) return '';
  return str(doc.client) === 'busy' ? w.errorKind.busy : str(doc.error);
}

function statusOf(doc, w) {
  const phase = str(doc.phase);
  if (doc.connected !== true) {
    // Worded by the document's code; its `error` sentence is not read.
    const client = str(doc.client);
    const c = Object.hasOwn(w.client, client) ? w.client[client] : { text: w.waiting, hint: '' };
    return { state: 'waiting', text: c.text, detail: c.hint };
  }
  let state = 'phase';
  if (phase === 'ChampSelect') state = 'champselect';
  else if (IN_GAME.has(phase)) state = 'ingame';
  // A phase the table does not know is not shown raw.
  const text = Object.hasOwn(w.phases, phase) ? w.phases[phase] : w.connected;
  // What went wrong inside the service stays at hand for whoever asks.
  const why = str(doc.error_kind) === 'internal' ? str(doc.error) : '';
  return { state, text, detail: detailOf(doc, w), why };
}

export function renderStatus() {
  const w = words();
  const box = $('status');
  let s;
  if (last.online === false) {
    s = { state: 'offline', text: w.offline, detail: last.doc ? '' : w.offlineHint };
  } else if (last.slow) {
    s = { state: 'slow', text: w.slow, detail: '' };
  } else if (!last.doc) {
    s = { state: 'loading', text: w.connecting, detail: '' };
  } else {
    s = statusOf(last.doc, w);
  }
  if (box.dataset.state !== s.state) box.dataset.state = s.state;
  setText($('status-text'), s.text);
  const updated = last.doc ? str(last.doc.updated) : '';
  setText($('status-time'), updated ? w.updated(updated) : '');
  setText($('status-detail'), s.detail);
  setHidden($('status-detail'), !s.detail);
  if (s.why) $('status-detail').title = s.why;
  else $('status-detail').removeAttribute('title');

  const stale = last.online === false && !!last.doc;
  document.body.classList.toggle('stale', stale);
  setHidden($('stale-banner'), !stale);
  if (stale) setText($('stale-banner'), w.stale(last.fetchedAt));
  const title = w.title(s.state === 'offline' ? w.offlineTitle : s.text);
  if (document.title !== title) document.title = title;
  refreshAgo();
}

// "ok", "off" (the memory is not in use) or "notice" (it works, and `memory`
// says something the player should know), by the document's `memory_state`;
// without the code, a line in `memory` meant off.
export function memoryState(doc) {
  const state = str(doc.memory_state);
  if (['ok', 'off', 'notice'].includes(state)) return state;
  return str(doc.memory) ? 'off' : 'ok';
}

// The service words the line itself, in the document's language (the page's):
// "记忆暂不可用：…" while the memory cannot be used (it is tried again), or a
// notice of one that works. Said as it comes; nothing is put before it.
export function renderMemoryLine(doc) {
  const state = memoryState(doc);
  const text = state === 'ok' ? '' : str(doc.memory);
  const line = $('memory-line');
  setText(line, text);
  setHidden(line, !text);
  if (line.dataset.state !== state) line.dataset.state = state;
  setHidden($('export-notes'), state === 'off');
}
