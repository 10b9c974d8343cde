// Polls the service's state document and draws each new one.
import { clock } from './dom.js';
import { draw } from './sections.js';
import { renderStatus } from './status.js';
import { last } from './state.js';

const POLL_MS = 1000;
// An answer slower than this is called slow; it is not a lost connection.
const SLOW_MS = 4000;
// A request unanswered this long is given up, so the polling goes on.
const GIVE_UP_MS = 60000;

const net = { timer: null, busy: false, again: false };

export async function poll() {
  net.busy = true;
  clearTimeout(net.timer);
  const ctl = new AbortController();
  const slow = setTimeout(() => {
    last.slow = true;
    renderStatus();
  }, SLOW_MS);
  const giveUp = setTimeout(() => ctl.abort(), GIVE_UP_MS);
  try {
    let text;
    let doc = null;
    try {
      const res = await fetch('/api/state', { cache: 'no-store', signal: ctl.signal });
      if (!res.ok) throw new Error(`HTTP ${res.status}`);
      text = await res.text();
      if (text !== last.text) {
        doc = JSON.parse(text);
        if (!doc || typeof doc !== 'object' || Array.isArray(doc)) throw new Error('not a state document');
      }
      last.online = true;
      last.fetchedAt = clock();
    } catch {
      last.online = false;
    }
    // A fault of the page's own drawing is not a lost connection: it is
    // reported as an error of the page, and the polling goes on.
    if (doc) {
      try {
        draw(text, doc);
      } catch (e) {
        setTimeout(() => { throw e; });
      }
    }
  } finally {
    clearTimeout(slow);
    clearTimeout(giveUp);
    last.slow = false;
    renderStatus();
    net.busy = false;
    net.timer = setTimeout(poll, net.again ? 0 : POLL_MS);
    net.again = false;
  }
}

// Asks for the document now, after a write, instead of at the next tick.
export function pollSoon() {
  if (net.busy) {
    net.again = true;
  } else {
    clearTimeout(net.timer);
    poll();
  }
}
