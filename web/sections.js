// The two views, the team's and the opponents', drawn from one document; each
// part is redrawn only when what it shows has changed.
import { $, applyWords, arr, h, num, obj, setHidden, setText, str } from './dom.js';
import { groupLegend, posWord, renderCards } from './cards.js';
import { clientGone, memoryState, renderMemoryLine } from './status.js';
import { IN_GAME, last, view, words } from './state.js';
import { langOf } from './words.js';

// What a side is at this moment: ready with players, being analysed, and
// whether those players are the current ones or the last game's.
function sideState(side, doc) {
  const s = obj(side);
  const entries = arr(s.entries);
  const ready = s.ready === true && entries.length > 0;
  const building = s.building === true;
  // Players still being read while the side fills in, card by card.
  const reading = building ? Math.max(0, num(s.reading) ?? 0) : 0;
  return { s, entries, ready, building, reading, past: ready && (s.current === false || clientGone(doc)) };
}

function renderBanner(box, st, w, buildingText, pastText) {
  box.replaceChildren();
  if (!st.ready) {
    setHidden(box, true);
    return;
  }
  if (st.building) {
    box.append(h('p', { class: 'banner-line building' }, h('span', { class: 'spinner', 'aria-hidden': 'true' }),
      h('b', null, w.building), ' ', buildingText));
  }
  if (st.past) {
    box.append(h('p', { class: 'banner-line past' }, h('span', { class: 'badge-past' }, w.lastGame), ' ', pastText));
  }
  setHidden(box, box.childElementCount === 0);
}

function tabCount(el, st, w) {
  const text = st.building ? w.building : st.past ? w.lastGame : st.ready ? String(st.entries.length) : '';
  setText(el, text);
  el.classList.toggle('count-word', st.building || st.past);
}

function renderEmpty(prefix, st, title, hint, w) {
  setText($(`${prefix}-empty-title`), st.building ? w.building : title);
  setText($(`${prefix}-empty-hint`), hint);
  $(`${prefix}-empty`).classList.toggle('building', st.building);
}

export function renderTeam(doc, w) {
  const st = sideState(doc.team, doc);
  const t = st.s;
  const phase = str(doc.phase);
  tabCount($('count-team'), st, w);
  setHidden($('team-empty'), st.ready);
  setHidden($('team-body'), !st.ready);
  renderBanner($('team-banner'), st, w, w.buildingTeam, w.lastTeam);
  if (!st.ready) {
    // The hint says what is true now: a champion select already under way is
    // not something to wait for.
    const underWay = phase === 'ChampSelect' || IN_GAME.has(phase);
    renderEmpty('team', st, w.teamEmpty,
      st.building ? w.buildingTeam : underWay && doc.connected === true ? w.teamWaitHint : w.teamEmptyHint, w);
    renderCards($('team-cards'), [], { side: 'team', w });
    return;
  }

  const lines = arr(t.summary).map(str).filter(Boolean);
  const list = $('summary-lines');
  list.replaceChildren();
  // Whom each line warns about, as the line starts: set in bold.
  const whom = new Map(arr(t.lines).map(obj).map((l) => [str(l.text), str(l.name)]));
  lines.forEach((line, i) => {
    const name = whom.get(line) ?? '';
    const body = name && line.startsWith(name) ? [h('b', null, name), line.slice(name.length)] : [line];
    list.append(h('li', null, h('button', { class: 'line', type: 'button', title: w.copyLine, 'data-line': String(i) }, ...body)));
  });
  // Teammates nobody analysed yet are no reason to say all is well.
  const unread = [];
  const hidden = num(t.hidden) ?? 0;
  const failed = num(t.failed) ?? 0;
  if (hidden > 0) unread.push(w.hiddenMates(hidden));
  if (failed > 0) unread.push(w.failedMates(failed));
  if (st.reading > 0) unread.push(w.readingMates(st.reading));
  for (const text of unread) list.append(h('li', { class: 'unread' }, text));
  if (lines.length === 0 && unread.length === 0 && !st.building) list.append(h('li', { class: 'faint' }, w.noWarnings));
  $('copy-summary').disabled = lines.length === 0;

  const swap = obj(t.swap);
  const moves = arr(swap.moves).map(obj);
  const swapBox = $('swap');
  swapBox.replaceChildren();
  if (st.building) {
    swapBox.append(h('p', { class: 'faint swap-none' }, w.swapWaiting));
  } else if (moves.length === 0) {
    swapBox.append(h('p', { class: 'faint swap-none' }, w.noSwap));
  } else {
    const n = num(swap.n) ?? 0;
    swapBox.append(h('p', { class: 'swap-head' }, w.swapHead(num(swap.before) ?? 0, num(swap.after) ?? 0, n)));
    swapBox.append(h('ul', { class: 'moves' }, ...moves.map((m) => h('li', { class: 'move' },
      h('bdi', { class: 'move-name' }, str(m.name)), ': ',
      h('span', { class: 'move-pos' }, posWord(m.from_code, m.from, w)), ' → ',
      h('span', { class: 'move-pos to' }, posWord(m.to_code, m.to, w))))));
  }

  groupLegend($('team-groups'), t, w);
  const memoryOn = memoryState(doc) !== 'off';
  renderCards($('team-cards'), st.entries, { side: 'team', sideObj: t, w, memoryOn, past: st.past, reading: st.reading });
}

export function renderEnemy(doc, w) {
  const st = sideState(doc.enemy, doc);
  tabCount($('count-enemy'), st, w);
  setHidden($('enemy-empty'), st.ready);
  setHidden($('enemy-body'), !st.ready);
  renderBanner($('enemy-banner'), st, w, w.buildingEnemy, w.lastEnemy);
  if (!st.ready) {
    renderEmpty('enemy', st, w.enemyEmpty, st.building ? w.buildingEnemy : w.enemyEmptyHint, w);
    renderCards($('enemy-cards'), [], { side: 'enemy', w });
    return;
  }

  const line = str(arr(st.s.summary)[0]);
  const p = $('enemy-line');
  p.classList.toggle('faint', !line);
  setText(p, line || (st.building ? w.enemyWaiting : w.enemyNone));
  $('copy-enemy').disabled = !line;

  groupLegend($('enemy-groups'), st.s, w);
  const memoryOn = memoryState(doc) !== 'off';
  renderCards($('enemy-cards'), st.entries, { side: 'enemy', sideObj: st.s, w, memoryOn, past: st.past, reading: st.reading });
}

export function showView(name) {
  view.current = name;
  for (const tab of document.querySelectorAll('.tab')) {
    const on = tab.dataset.view === name;
    tab.setAttribute('aria-selected', on ? 'true' : 'false');
    setHidden($(`view-${tab.dataset.view}`), !on);
  }
}

// Follows the game: the opponents once they are loaded, the team otherwise.
// A tab picked by hand holds until the next occasion: a new champion select
// or a new set of opponents.
function autoView(doc) {
  const phase = str(doc.phase);
  const enemy = sideState(doc.enemy, doc);
  const current = enemy.ready && !enemy.past;
  const stamp = current ? JSON.stringify(enemy.entries.map((e) => [str(obj(e).id), str(obj(e).name)])) : null;
  if (stamp !== null && stamp !== last.enemyStamp) view.chosenByUser = false;
  if (phase === 'ChampSelect' && last.phase !== 'ChampSelect') view.chosenByUser = false;
  last.enemyStamp = stamp;
  last.phase = phase;
  if (view.chosenByUser) return;
  const want = IN_GAME.has(phase) && current ? 'enemy' : 'team';
  if (want !== view.current) showView(want);
}

// The focused field inside a card, so that a redraw can put the caret back.
function focusInside() {
  const el = document.activeElement;
  const cardEl = el?.closest?.('.card');
  if (!cardEl || !el.dataset.focus) return null;
  return { key: cardEl.dataset.key, focus: el.dataset.focus, start: el.selectionStart, end: el.selectionEnd };
}

export function restoreFocus(f) {
  if (!f) return;
  for (const cardEl of document.querySelectorAll('.card')) {
    if (cardEl.dataset.key !== f.key) continue;
    const el = cardEl.querySelector(`[data-focus="${f.focus}"]`);
    if (!el) return;
    el.focus();
    if (typeof f.start === 'number') el.setSelectionRange(f.start, f.end);
    return;
  }
}

export function draw(text, doc) {
  last.text = text;
  last.doc = doc;
  const lang = langOf(doc);
  if (lang !== last.lang) {
    last.lang = lang;
    last.teamKey = null;
    last.enemyKey = null;
    applyWords();
  }
  const w = words();
  renderMemoryLine(doc);
  // Sections are rebuilt only when their own part changed, so the clock
  // ticking in `updated` never touches the cards. What they show also
  // depends on the phase and the memory switch.
  const focus = focusInside();
  const teamKey = JSON.stringify([doc.team ?? null, doc.phase ?? null, doc.connected ?? null, doc.memory ?? null, doc.memory_state ?? null, doc.client ?? null]);
  if (teamKey !== last.teamKey) {
    last.teamKey = teamKey;
    renderTeam(doc, w);
  }
  const enemyKey = JSON.stringify([doc.enemy ?? null, doc.memory ?? null, doc.memory_state ?? null, doc.connected ?? null, doc.client ?? null]);
  if (enemyKey !== last.enemyKey) {
    last.enemyKey = enemyKey;
    renderEnemy(doc, w);
  }
  restoreFocus(focus);
  autoView(doc);
}

export function redraw() {
  last.teamKey = null;
  last.enemyKey = null;
  if (last.doc) draw(last.text, last.doc);
}
