// The status bar at the top and the memory line at the foot: what the service
// and the client are doing, worded from the page's tables.
import { $, obj, setHidden, setText, str, refreshAgo } from './dom.js';
import { IN_GAME, last, words } from './state.js';

// The client closed or never found: nothing on screen is of a game under way.
// (A client that does not answer may still be in one.)
export const clientGone = (doc) => doc.connected !== true && ['not_running', 'no_install'].includes(str(doc.client));

function statusOf(doc, w) {
  const phase = str(doc.phase);
  const error = str(doc.error);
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
  // A busy client is worded by its code; other details are the document's own line.
  const detail = str(doc.client) === 'busy' ? w.busy : error;
  return { state, text: Object.hasOwn(w.phases, phase) ? w.phases[phase] : w.connected, detail };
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

  const stale = last.online === false && !!last.doc;
  document.body.classList.toggle('stale', stale);
  setHidden($('stale-banner'), !stale);
  if (stale) setText($('stale-banner'), w.stale(last.fetchedAt));
  const title = w.title(s.state === 'offline' ? w.offlineTitle : s.text);
  if (document.title !== title) document.title = title;
  refreshAgo();
}

export function renderMemoryLine(doc, w) {
  const why = str(doc.memory);
  setHidden($('memory-off'), !why);
  setText($('memory-off'), why ? w.memoryOff(why) : '');
  setHidden($('export-notes'), !!why);
}
