// One player's card, the cards of a side, and the premade legend.
import { $, ago, arr, bool, codePoints, h, num, obj, setHidden, setText, splitRiotId, str } from './dom.js';
import { NOTE_MAX, TAG_IDS, view, words } from './state.js';

// A win rate over fewer games than this is marked as such.
const SMALL_SAMPLE = 5;
const GROUP_COLOURS = ['#0ac8b9', '#b48cf2', '#f0a04b', '#f06ba8', '#5b9cf0'];

// Positions from top to support, by the document's codes.
const POSITIONS = ['TOP', 'JUNGLE', 'MIDDLE', 'BOTTOM', 'UTILITY'];

// A word of the page's table by the document's code; the document's own word
// when the code is one the table does not know (or the document has none).
const byCode = (table, code, fallback) => (typeof code === 'string' && Object.hasOwn(table, code) ? table[code] : str(fallback));
export const posWord = (code, fallback, w) => byCode(w.pos, code, fallback);

const groupColour = (g) => GROUP_COLOURS[(g - 1) % GROUP_COLOURS.length];

// A time that keeps saying how long ago it was: refreshed on every poll.
function agoSpan(ts, w) {
  return h('span', { class: 'ago', 'data-ts': String(ts) }, ago(ts, w));
}

function duration(seconds) {
  const s = Math.max(0, Math.round(seconds));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

function rateClass(rate, games) {
  if (rate === null) return 'rate-none';
  if (games < SMALL_SAMPLE) return 'rate-few';
  if (rate >= 55) return 'rate-good';
  if (rate <= 45) return 'rate-bad';
  return 'rate-mid';
}

function posBadge(p, w) {
  const pos = posWord(p.pos_code, p.pos, w) || w.unknownPos;
  const box = h('div', { class: 'pos-box' }, h('span', { class: 'pos' }, pos));
  if (p.ok === true) {
    if (p.pos_match === true) {
      box.append(h('span', { class: 'pos-match match-yes' }, w.mainPosYes));
    } else if (p.pos_match === false) {
      const main = posWord(p.main_pos_code, p.main_pos, w);
      box.append(h('span', { class: 'pos-match match-no' }, main ? w.mainPosNo(main) : w.noMainPos));
    }
  }
  return box;
}

function recentChips(recent, w) {
  const box = h('div', { class: 'recent', title: w.recentTip });
  if (recent.length === 0) {
    box.append(h('span', { class: 'faint' }, w.noRanked));
    return box;
  }
  for (const r of recent) {
    const win = r === 'W';
    box.append(h('span', { class: `chip ${win ? 'chip-w' : 'chip-l'}`, 'data-result': win ? 'W' : 'L' }, win ? w.win : w.loss));
  }
  return box;
}

// Names with their counts; `wordOf` words an item, `isHot` marks one.
function countList(items, cls, wordOf, isHot = () => false) {
  const box = h('span', { class: 'list' });
  for (const it of arr(items)) {
    const o = obj(it);
    const name = wordOf(o);
    const count = num(o.count);
    const hot = isHot(o);
    box.append(h('span', { class: `${cls}${hot ? ' hot' : ''}` }, name, count !== null ? h('span', { class: 'n' }, `×${count}`) : null));
  }
  return box;
}

const queueKind = (rank) => (str(obj(rank).queue) === 'RANKED_FLEX_SR' ? 'flex' : 'solo');

// Tiers without divisions; divisions the client names.
const APEX_TIERS = ['MASTER', 'GRANDMASTER', 'CHALLENGER'];
const DIVISIONS = ['I', 'II', 'III', 'IV'];

// A standing worded from the page's table by its tier code ("璀璨钻石 II",
// with its points when `lp`); "" and "NONE" are unranked. A tier the table
// does not know shows the document's own words.
function tierWords(standing, w, lp = false) {
  const t = obj(standing);
  const tier = str(t.tier);
  if (tier === '' || tier === 'NONE') return w.unranked;
  if (!Object.hasOwn(w.tiers, tier)) return str(t.text);
  let text = w.tiers[tier];
  if (!APEX_TIERS.includes(tier) && DIVISIONS.includes(str(t.division))) text += ` ${t.division}`;
  const points = num(t.lp);
  if (lp && points !== null) text += ` ${w.lp(points)}`;
  return text;
}

// The standing in the queue being played: "璀璨钻石 II 56点", "未定级"; nothing
// when the service could not learn it.
function rankBadge(rank, w) {
  if (!rank || typeof rank !== 'object') return null;
  const text = tierWords(rank, w, true);
  if (!text) return null;
  const tier = str(rank.tier).toLowerCase();
  const cls = /^[a-z]+$/.test(tier) && tier !== 'none' ? `tier-${tier}` : 'tier-none';
  return h('span', { class: `rank ${cls}`, title: w.rankTip(w.queue[queueKind(rank)]) }, text);
}

// The season in that queue: its record where the server counts one, its
// highest standing and the last season's.
function seasonRow(season, w) {
  if (!season || typeof season !== 'object') return null;
  const parts = [];
  const wins = num(season.wins);
  const losses = num(season.losses);
  const rate = num(season.rate);
  if (wins !== null && losses !== null && rate !== null) parts.push(w.seasonRecord(wins, losses, rate));
  // A season tier that is none says nothing.
  const tierOf = (t) => (t && typeof t === 'object' && !['', 'NONE'].includes(str(t.tier)) ? tierWords(t, w) : '');
  const highest = tierOf(season.highest);
  if (highest) parts.push(w.seasonHighest(highest));
  const previous = tierOf(season.previous);
  if (previous) parts.push(w.seasonPrevious(previous));
  if (parts.length === 0) return null;
  return row(w.season, h('span', { class: 'season', title: w.seasonTip(w.queue[queueKind(season)]) }, parts.join(' · ')));
}

const champName = (c) => str(c.name) || `#${num(c.id) ?? '?'}`;

// His mastery on the champion in hand (none when his mastery does not list it)
// and his three best champions, each with its figures in its title.
function masteryRow(mastery, w) {
  const m = obj(mastery);
  const parts = [];
  const hand = m.in_hand && typeof m.in_hand === 'object' ? m.in_hand : null;
  if (hand) {
    const level = num(hand.level) ?? 0;
    const points = num(hand.points) ?? 0;
    parts.push(level === 0 && points === 0
      ? h('span', { class: 'mastery-hand first' }, w.masteryNone(champName(hand)))
      : h('span', { class: 'mastery-hand' }, w.masteryInHand(champName(hand), level, w.points(points))));
  }
  const best = arr(m.best).map(obj).filter((b) => num(b.id) !== null).slice(0, 3);
  if (best.length) {
    const list = h('span', { class: 'mastery-best' }, `${w.masteryBest} `);
    best.forEach((b, i) => {
      if (i > 0) list.append(w.listSep);
      list.append(h('span', { class: 'best', title: w.masteryTip(num(b.level) ?? 0, w.points(num(b.points) ?? 0)) }, champName(b)));
    });
    if (parts.length) parts.push(h('span', { class: 'sep', 'aria-hidden': 'true' }, '·'));
    parts.push(list);
  }
  return parts.length ? row(w.mastery, ...parts) : null;
}

// Kinds that name a champion say nothing without one.
const CHAMPION_TRAITS = ['one_trick', 'one_trick_mastery', 'veteran', 'mastered', 'first_time', 'new_to_champion'];
const MAX_TRAITS = 4;

// His traits as chips, the figure behind each in its title; a kind the page
// has no words for shows nothing.
function traitChips(traits, w) {
  const chips = [];
  for (const raw of arr(traits)) {
    const t = obj(raw);
    const kind = str(t.kind);
    if (!Object.hasOwn(w.trait, kind)) continue;
    const fact = { count: num(t.count) ?? 0, of: num(t.of) ?? 0, champ: str(t.champ) };
    if (CHAMPION_TRAITS.includes(kind) && !fact.champ) continue;
    const points = num(t.points);
    const words = w.trait[kind];
    chips.push(h('li', { class: `trait trait-${kind}`, 'data-kind': kind, title: words.tip(fact, points === null ? '' : w.points(points)) },
      words.chip(fact)));
    if (chips.length === MAX_TRAITS) break;
  }
  return chips.length ? h('ul', { class: 'traits', 'aria-label': w.traits }, ...chips) : null;
}

// Why his games are not shown, by the document's outcome code (and how a read
// failed); the document's own note where the code is one the page lacks.
function outcomeNote(p, w) {
  const code = str(p.outcome);
  if (!Object.hasOwn(w.outcome, code)) return str(p.note) || w.noData;
  const trouble = obj(p.trouble);
  const kind = str(trouble.kind);
  const how = code === 'read_failed' && Object.hasOwn(w.trouble, kind) ? w.troubleSep + w.trouble[kind](num(trouble.status)) : '';
  return w.outcome[code] + how;
}

// Three or more equal results in a row at the top of his ranked games.
function streakChip(streak, w) {
  const n = num(streak);
  if (!n) return null;
  return h('span', { class: `streak ${n > 0 ? 'streak-w' : 'streak-l'}`, 'data-streak': String(n) }, w.streak(n));
}

// His wins and losses in the queue being played.
function queueRecord(record, rank, w) {
  const q = obj(record);
  const wins = num(q.wins) ?? 0;
  const losses = num(q.losses) ?? 0;
  if (wins + losses === 0) return null;
  return h('span', { class: 'queue-record' }, w.record(w.queueShort[queueKind(rank)], wins, losses));
}

function row(label, ...content) {
  return h('div', { class: 'row' }, h('dt', null, label), h('dd', null, ...content));
}

// The champion in his hand (in the last game's, the one he played) and,
// when the service knows it, how he did with it in his recent games: none of
// them on it is a first game only where the service says so (`first_time`:
// his mastery names every champion of his recent games, and not this one).
function champLine(p, w, past) {
  const label = past ? w.playedPast : w.inHand;
  const c = obj(p.champ);
  const id = num(c.id);
  if (id !== null) {
    const games = num(c.games) ?? 0;
    const wins = num(c.wins) ?? 0;
    const record = games > 0 ? w.champRecord(games, wins) : bool(c.first_time) ? w.champFirst : w.champNone(num(p.window) ?? arr(p.games).length);
    return row(label,
      h('span', { class: 'champ-now' }, str(c.name) || `#${id}`),
      h('span', { class: `champ-rec${games === 0 ? ' first' : ''}` }, record));
  }
  const hand = str(p.hand);
  return hand ? row(label, h('span', { class: 'champ-now' }, hand)) : null;
}

function kdaRow(kda, w) {
  const k = obj(kda);
  const ratio = num(k.ratio);
  if (ratio === null) return null;
  const cls = ratio >= 4 ? 'kda-good' : ratio < 2 ? 'kda-bad' : 'kda-mid';
  return row(w.kda,
    h('span', { class: 'kda-avg' }, `${num(k.k) ?? 0} / ${num(k.d) ?? 0} / ${num(k.a) ?? 0}`),
    h('span', { class: `kda-ratio ${cls}` }, ratio.toFixed(1)));
}

export function premadeKind(side, group) {
  const kind = str(arr(obj(side.premade).kinds)[group - 1]);
  return kind === 'party' || kind === 'games' ? kind : 'unknown';
}

// One game's kills, deaths and assists: "7/2/9".
const kdaText = (g) => `${num(g.k) ?? 0}/${num(g.d) ?? 0}/${num(g.a) ?? 0}`;

// One game of his window, as a line of the opened card.
function gameItem(raw, w, numbers) {
  const g = obj(raw);
  const win = bool(g.win);
  const remake = g.remake === true;
  const result = remake ? 'R' : win === null ? '-' : win ? 'W' : 'L';
  const resultText = remake ? w.remake : win === null ? w.undecided : win ? w.win : w.loss;
  const ts = num(g.ts);
  const dur = num(g.dur);
  const mode = byCode(w.mode, g.mode_code, g.mode);
  const meta = [
    mode ? h('span', null, mode) : null,
    ts !== null ? agoSpan(ts, w) : null,
    dur !== null ? h('span', { class: 'dur' }, duration(dur)) : null,
    num(g.cs) !== null ? h('span', null, w.cs(numbers.format(g.cs))) : null,
    num(g.dmg) !== null ? h('span', null, w.dmg(numbers.format(g.dmg))) : null,
  ].filter(Boolean);
  return h('li', { class: 'game', 'data-result': result },
    h('span', { class: 'g-res' }, resultText),
    h('span', { class: 'g-champ' }, str(g.champ) || '—'),
    h('span', { class: 'g-kda' }, kdaText(g)),
    h('span', { class: 'g-meta' }, ...meta));
}

function gamesList(p, w) {
  const numbers = new Intl.NumberFormat(w.htmlLang);
  return h('ol', { class: 'games' }, ...arr(p.games).map((g) => gameItem(g, w, numbers)));
}

// The games the service sends at most for one player.
const MET_LIMIT = 50;

// "12月15日 21:30" in the player's own time zone, with the year when it is not this one.
function localDate(ts, w) {
  const d = new Date(ts);
  const year = d.getFullYear() === new Date().getFullYear() ? {} : { year: 'numeric' };
  return new Intl.DateTimeFormat(w.htmlLang, { ...year, month: 'short', day: 'numeric', hour: '2-digit', minute: '2-digit', hourCycle: 'h23' })
    .format(d);
}

const champOr = (name, id) => str(name) || (num(id) !== null ? `#${id}` : '—');

// One game played with him: when, on which sides, how my side did, his
// champion and K/D/A, and mine.
function metGame(raw, w) {
  const g = obj(raw);
  const ts = num(g.end_ts);
  const same = bool(g.same_side);
  const won = bool(g.won);
  return h('li', { class: 'met-game', 'data-result': won === null ? '-' : won ? 'W' : 'L' },
    h('span', { class: 'mg-date' }, ts === null ? '—' : localDate(ts, w)),
    same === null ? null : h('span', { class: `mg-side${same ? '' : ' other'}` }, w.metSide(same)),
    won === null ? null : h('span', { class: 'mg-res' }, w.metResult(won)),
    h('span', { class: 'mg-his' }, w.metHe(champOr(g.his_champ, g.his_champ_id), kdaText(g))),
    h('span', { class: 'mg-mine' }, w.metMe(champOr(g.my_champ, g.my_champ_id))));
}

// The opened list: being read, failed, or every game the store holds with
// him (games only the fetched histories showed are counted, not listed).
function metGames(st, total, w) {
  if (st.state === 'loading') return h('p', { class: 'met-games faint', 'aria-busy': 'true' }, w.metLoading);
  if (st.state === 'failed') return h('p', { class: 'met-games failed', role: 'alert' }, w.metFailed(st.why));
  const games = arr(st.games);
  const box = h('div', { class: 'met-games' });
  box.append(games.length ? h('ol', { class: 'met-list' }, ...games.map((g) => metGame(g, w))) : h('p', { class: 'faint' }, w.metNone));
  if (games.length < MET_LIMIT && total > games.length) box.append(h('p', { class: 'faint met-others' }, w.metOthers(total - games.length)));
  return box;
}

// Met before: a line that opens the games played together beneath it.
function metBlock(p, key, w) {
  const m = obj(p.met);
  const games = num(m.games);
  if (!games) return null;
  const ts = num(m.last_ts);
  const text = w.met({
    games,
    ago: ts === null ? '' : ago(ts, w),
    same: bool(m.same_side),
    won: bool(m.won),
    champ: str(m.champ),
  });
  if (!str(p.id)) return h('p', { class: 'met' }, text);
  const st = view.met.get(key);
  return h('div', { class: 'met-box' },
    h('button', { class: 'met', type: 'button', 'data-act': 'met', 'data-focus': 'met', title: w.metTip, 'aria-expanded': st ? 'true' : 'false' }, text),
    st ? metGames(st, games, w) : null);
}

export const knownTags = (tags) => arr(tags).map(str).filter((t) => TAG_IDS.includes(t));

// What the player remembers of him: met before, his tags, the note, and the
// way to change them.
// A note shows in the order it was typed: a bidi control in it (an override
// would turn the rest around) shows as U+FFFD, as on the console. The editor
// keeps the note as it is.
const BIDI_CONTROLS = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;

function memoBlock(p, key, w, memoryOn) {
  const box = h('div', { class: 'memo' });
  const met = metBlock(p, key, w);
  if (met) box.append(met);
  const tags = knownTags(p.tags);
  const note = str(p.user_note);
  const id = str(p.id);
  const canEdit = memoryOn && id !== '';
  if (tags.length === 0 && !note && !canEdit) return met ? box : null;
  const line = h('div', { class: 'memo-line' });
  if (tags.length) {
    line.append(h('ul', { class: 'tags' }, ...tags.map((t) => h('li', { class: `tagchip tag-${t}`, 'data-tag': t }, w.tags[t]))));
  }
  if (note) line.append(h('p', { class: 'user-note' }, note.replace(BIDI_CONTROLS, '\uFFFD')));
  if (canEdit && !view.drafts.has(key)) {
    line.append(h('button', { class: 'memo-edit', type: 'button', 'data-act': 'edit' },
      tags.length || note ? w.editMemoHas : w.editMemo));
  }
  box.append(line);
  if (canEdit && view.drafts.has(key)) box.append(editor(view.drafts.get(key), w));
  return box;
}

function editor(draft, w) {
  const count = codePoints(draft.note);
  const box = h('div', { class: 'editor' },
    h('div', { class: 'tag-toggles' }, ...TAG_IDS.map((t) => h('button', {
      class: `tag-toggle tag-${t}`, type: 'button', 'data-act': 'tag', 'data-tag': t,
      'aria-pressed': draft.tags.has(t) ? 'true' : 'false',
    }, w.tags[t]))),
    h('textarea', { class: 'note-input', rows: '2', placeholder: w.notePlaceholder, 'data-focus': 'note' }),
    h('div', { class: 'editor-foot' },
      h('span', { class: `note-count${count > NOTE_MAX ? ' over' : ''}` }, w.noteCount(count, NOTE_MAX)),
      h('span', { class: 'editor-error', role: 'alert' }, draft.error),
      h('span', { class: 'editor-buttons' },
        draft.had ? h('button', { class: 'btn btn-small btn-quiet', type: 'button', 'data-act': 'remove' }, w.remove) : null,
        h('button', { class: 'btn btn-small btn-quiet', type: 'button', 'data-act': 'cancel' }, w.cancel),
        h('button', { class: 'btn btn-small', type: 'button', 'data-act': 'save' }, draft.busy ? w.saving : w.save))));
  box.querySelector('textarea').value = draft.note;
  syncEditor(box, draft);
  return box;
}

// The parts of an open editor that follow the draft, changed in place so
// typing keeps its caret.
export function syncEditor(box, draft) {
  const w = words();
  const count = codePoints(draft.note);
  const counter = box.querySelector('.note-count');
  setText(counter, w.noteCount(count, NOTE_MAX));
  counter.classList.toggle('over', count > NOTE_MAX);
  for (const b of box.querySelectorAll('button')) b.disabled = draft.busy;
  box.querySelector('[data-act="save"]').disabled = draft.busy || count > NOTE_MAX;
  box.querySelector('textarea').disabled = draft.busy;
  setText(box.querySelector('.editor-error'), draft.error);
}

function cardKey(side, p) {
  return `${side}:${str(p.id) || `${str(p.name)}/${str(p.pos)}`}`;
}

// One player's card. `on` is what every card of his side shares: side
// ("team" or "enemy"), the side's object, the words, whether the player
// store is on and whether the side is the last game's.
function card(raw, on) {
  const { side, sideObj, w, memoryOn, past } = on;
  const p = obj(raw);
  const key = cardKey(side, p);
  view.cards.set(key, p);
  const name = str(p.name) || w.unknownPlayer;
  const [gameName, tag] = splitRiotId(name);
  const group = Number.isInteger(p.group) && p.group > 0 ? p.group : null;
  const warn = str(p.warn);
  const games = arr(p.games);
  const open = games.length > 0 && view.open.has(key);

  const el = h('article', {
    class: 'card', 'data-key': key, 'data-name': name, 'data-ok': p.ok === true ? 'true' : 'false',
  });
  if (games.length) {
    el.classList.add('has-games');
    el.tabIndex = 0;
    el.setAttribute('aria-expanded', open ? 'true' : 'false');
  }
  if (group) {
    el.classList.add('grouped');
    el.dataset.group = String(group);
    el.style.setProperty('--group', groupColour(group));
  }
  if (warn) el.classList.add('warned');

  const level = num(p.level);
  const meta = h('div', { class: 'meta' },
    h('span', { class: 'level' }, level ? w.level(level) : w.noLevel),
    rankBadge(p.rank, w),
    p.auto === true ? h('span', { class: 'auto', title: w.autofillTip }, w.autofill) : null);
  if (group) {
    const kind = premadeKind(sideObj, group);
    meta.append(h('span', { class: `premade premade-${kind}`, title: w.premadeTip[kind] || null }, `${w.premade[kind]} ${group}`));
  }

  el.append(h('header', { class: 'card-head' },
    h('div', { class: 'who' },
      h('h3', { class: 'name', title: name }, h('bdi', { class: 'gname' }, gameName), tag ? h('bdi', { class: 'tag' }, tag) : null),
      meta),
    posBadge(p, w)));
  if (warn) el.append(h('p', { class: 'warn' }, warn));
  const traits = traitChips(p.traits, w);
  if (traits) el.append(traits);

  if (p.ok !== true) {
    el.append(h('p', { class: 'note' }, outcomeNote(p, w)));
    // His rank, season and mastery are public, his games are not.
    const rows = [champLine(p, w, past), seasonRow(p.season, w), masteryRow(p.mastery, w)].filter(Boolean);
    if (rows.length) el.append(h('dl', { class: 'rows' }, ...rows));
  } else {
    const ranked = obj(p.ranked);
    const record = queueRecord(p.queue_record, p.rank, w);
    const rate = num(ranked.rate);
    const wins = num(ranked.wins) ?? 0;
    const losses = num(ranked.losses) ?? 0;
    const few = rate !== null && wins + losses < SMALL_SAMPLE;
    el.append(h('div', { class: 'stats' },
      h('div', { class: 'rate-block' },
        h('span', { class: 'rate-col' },
          h('span', { class: `rate ${rateClass(rate, wins + losses)}` }, rate === null ? '—' : `${rate}%`),
          few ? h('span', { class: 'few', title: w.fewGamesTip }, w.fewGames(wins + losses)) : null),
        h('span', { class: 'rate-sub' }, w.rankedCount(num(ranked.n) ?? 0), h('br'), w.winsLosses(wins, losses),
          record ? h('br') : null, record)),
      h('div', { class: 'form' }, streakChip(p.streak, w), recentChips(arr(p.recent), w))));

    // The pool's kind by its code; a document without it shows its word unstyled.
    const poolKind = ['wide', 'narrow'].includes(p.pool_code) ? p.pool_code : '';
    const pool = byCode(w.poolKind, p.pool_code, p.pool);
    const champTotal = num(p.champ_total);
    const champExtra = h('span', { class: 'champ-extra' });
    if (champTotal !== null) champExtra.append(h('span', { class: 'faint' }, w.champTotal(champTotal)));
    if (pool) champExtra.append(h('span', { class: poolKind ? `pool pool-${poolKind}` : 'pool' }, w.pool(pool)));
    const modes = arr(p.modes).map(obj).map((m) => `${byCode(w.mode, m.code, m.name)} ${num(m.count) ?? 0}`).join(' · ');
    // His main position among his positions: by code, or by the document's
    // word where it gives no codes.
    const mainHot = typeof p.main_pos_code === 'string'
      ? (o) => o.code === p.main_pos_code
      : (o) => !!str(p.main_pos) && str(o.name) === str(p.main_pos);
    const windowN = num(p.window);
    el.append(h('dl', { class: 'rows' },
      champLine(p, w, past),
      seasonRow(p.season, w),
      masteryRow(p.mastery, w),
      row(w.champs, countList(p.champs, 'champ', (o) => str(o.name)), champExtra),
      row(w.positions, countList(p.positions, 'posc', (o) => posWord(o.code, o.name, w), mainHot)),
      row(w.modes, h('span', null, modes || '—'), windowN !== null ? h('span', { class: 'faint' }, w.window(windowN)) : null),
      kdaRow(p.kda, w)));
  }

  const memo = memoBlock(p, key, w, memoryOn);
  if (memo) el.append(memo);
  if (games.length) {
    el.append(h('p', { class: 'games-toggle', title: w.gamesTip }, w.gamesToggle(games.length)));
    if (open) el.append(gamesList(p, w));
  }
  return el;
}

// Draws one side's cards and forgets the opened lists and drafts of players
// no longer on it.
// The cards of the players analysed, then one placeholder for each player
// whose games are still being read.
export function renderCards(box, entries, on) {
  const { side, w, reading = 0 } = on;
  const cards = byPosition(entries).map((e) => card(e, on));
  const keys = new Set(cards.map((c) => c.dataset.key));
  for (const store of [view.open, view.drafts, view.cards, view.met]) {
    for (const key of [...store.keys()]) {
      if (key.startsWith(`${side}:`) && !keys.has(key)) store.delete(key);
    }
  }
  const waiting = Array.from({ length: reading }, () => h('article', { class: 'card reading', 'aria-busy': 'true' },
    h('p', { class: 'reading-line' }, h('span', { class: 'spinner', 'aria-hidden': 'true' }), w.readingCard)));
  box.replaceChildren(...cards, ...waiting);
}

export function toggleGames(el) {
  const key = el.dataset.key;
  const p = view.cards.get(key);
  if (!p || arr(p.games).length === 0) return;
  const list = el.querySelector('.games');
  if (list) {
    list.remove();
    view.open.delete(key);
  } else {
    el.append(gamesList(p, words()));
    view.open.add(key);
  }
  el.setAttribute('aria-expanded', list ? 'false' : 'true');
}

// Top to support by the position's code, unknown positions last, each group
// in the document's order.
function byPosition(entries) {
  const order = (e) => {
    const i = POSITIONS.indexOf(obj(e).pos_code);
    return i < 0 ? POSITIONS.length : i;
  };
  return entries.map((e, i) => [order(e), i, e]).sort((a, b) => a[0] - b[0] || a[1] - b[1]).map((x) => x[2]);
}

export function groupLegend(box, side, w) {
  const groups = arr(obj(side.premade).groups);
  box.replaceChildren();
  let shown = 0;
  groups.forEach((members, i) => {
    if (arr(members).length === 0) return;
    const n = i + 1;
    const kind = premadeKind(side, n);
    const names = [];
    arr(members).forEach((m, j) => {
      if (j > 0) names.push(' + ');
      names.push(h('bdi', { class: 'member' }, splitRiotId(str(m))[0]));
    });
    const chip = h('span', { class: `group-chip premade-${kind}`, title: w.premadeTip[kind] || null },
      h('b', null, `${w.premade[kind]} ${n}`), h('span', { class: 'members' }, ...names));
    chip.style.setProperty('--group', groupColour(n));
    box.append(chip);
    shown += 1;
  });
  setHidden(box, shown === 0);
}
