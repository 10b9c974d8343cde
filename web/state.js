// What the page remembers between polls, and the few constants every part
// shares.
import { DEFAULT_LANG, WORDS } from './words.js';

export const NOTE_MAX = 200;
export const TAG_IDS = ['good', 'friendly', 'toxic', 'feeder', 'afk', 'troll'];
export const IN_GAME = new Set(['GameStart', 'InProgress', 'Reconnect']);

export const view = {
  current: 'team',
  chosenByUser: false,
  open: new Set(), // cards whose games are shown, by card key
  drafts: new Map(), // card key → tag and note editor state
  cards: new Map(), // card key → its entry, for the games list and the editor
  met: new Map(), // card key → the games played with him, opened: {state, games, why}
};

export const last = {
  text: null, // raw JSON text of the last document drawn
  doc: null,
  lang: null,
  teamKey: null,
  enemyKey: null,
  enemyStamp: null, // the opponents last seen current, to notice a new game
  phase: null,
  fetchedAt: '', // local time of the last successful fetch
  online: null,
  slow: false,
};

export const words = () => WORDS[last.lang ?? DEFAULT_LANG];
