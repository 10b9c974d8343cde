'use strict';

// The page polls the data service's state document and draws it. Every text
// that comes from the document goes through textContent: player names are
// chosen by strangers.

const POLL_MS = 1000;
const FETCH_TIMEOUT_MS = 4000;
const IN_GAME = new Set(['GameStart', 'InProgress', 'Reconnect']);
const NOT_RUNNING_TEXT = '客户端未启动或已重启，等待重新连接';
const GROUP_COLOURS = ['#0ac8b9', '#b48cf2', '#f0a04b', '#f06ba8', '#5b9cf0'];

const view = {
  current: 'team',
  chosenByUser: false,
};

const last = {
  text: null, // raw JSON text of the last document drawn
  doc: null,
  teamKey: null,
  enemyKey: null,
  fetchedAt: '', // local time of the last successful fetch
  online: null,
};

// ---------- small DOM helpers ----------

const $ = (id) => document.getElementById(id);

// h('div', {class: 'x'}, 'text', child, ...): strings become text nodes.
function h(tag, attrs, ...children) {
  const el = document.createElement(tag);
  if (attrs) {
    for (const [k, v] of Object.entries(attrs)) {
      if (v === null || v === undefined || v === false) continue;
      if (k === 'class') el.className = v;
      else if (k === 'text') el.textContent = v;
      else el.setAttribute(k, v === true ? '' : String(v));
    }
  }
  for (const c of children) {
    if (c === null || c === undefined || c === false) continue;
    el.append(c instanceof Node ? c : document.createTextNode(String(c)));
  }
  return el;
}

function setText(el, text) {
  if (el.textContent !== text) el.textContent = text;
}

function setHidden(el, hidden) {
  if (el.hidden !== hidden) el.hidden = hidden;
}

const arr = (v) => (Array.isArray(v) ? v : []);
const obj = (v) => (v && typeof v === 'object' && !Array.isArray(v) ? v : {});
const str = (v) => (typeof v === 'string' ? v : '');
const num = (v) => (typeof v === 'number' && Number.isFinite(v) ? v : null);

function clock() {
  const d = new Date();
  return [d.getHours(), d.getMinutes(), d.getSeconds()].map((n) => String(n).padStart(2, '0')).join(':');
}

// "名字#12345" → ["名字", "#12345"]; names without a tag stay whole.
function splitRiotId(name) {
  const i = name.lastIndexOf('#');
  return i > 0 ? [name.slice(0, i), name.slice(i)] : [name, ''];
}

const groupColour = (g) => GROUP_COLOURS[(g - 1) % GROUP_COLOURS.length];

// ---------- status bar ----------

function statusOf(doc) {
  const phase = str(doc.phase);
  const error = str(doc.error);
  if (phase === 'nocreds') {
    return { state: 'nocreds', text: '客户端凭据未找到', detail: error };
  }
  if (doc.connected !== true) {
    return {
      state: 'waiting',
      text: '客户端未启动 / 等待重新连接',
      detail: error === NOT_RUNNING_TEXT ? '' : error,
    };
  }
  let text;
  let state = 'phase';
  if (phase === 'ChampSelect') {
    text = '选人阶段';
    state = 'champselect';
  } else if (IN_GAME.has(phase)) {
    text = '游戏中';
    state = 'ingame';
  } else {
    text = phase ? `已连接 · ${phase}` : '已连接';
  }
  return { state, text, detail: error };
}

function renderStatus() {
  const box = $('status');
  let s;
  if (last.online === false) {
    s = {
      state: 'offline',
      text: '数据服务无法连接',
      detail: last.doc ? '' : '请确认 Quorvane 正在运行，页面会自动重连。',
    };
  } else if (!last.doc) {
    s = { state: 'loading', text: '正在连接数据服务…', detail: '' };
  } else {
    s = statusOf(last.doc);
  }
  if (box.dataset.state !== s.state) box.dataset.state = s.state;
  setText($('status-text'), s.text);
  const updated = last.doc ? str(last.doc.updated) : '';
  setText($('status-time'), updated ? `更新于 ${updated}` : '');
  setText($('status-detail'), s.detail);
  setHidden($('status-detail'), !s.detail);

  const stale = last.online === false && !!last.doc;
  document.body.classList.toggle('stale', stale);
  setHidden($('stale-banner'), !stale);
  if (stale) {
    setText($('stale-banner'), `与数据服务的连接已断开，下面是 ${last.fetchedAt} 取得的数据，恢复后会自动刷新。`);
  }
  const title = s.state === 'offline' ? 'Quorvane · 连接中断' : `Quorvane · ${s.text}`;
  if (document.title !== title) document.title = title;
}

// ---------- player cards ----------

function rateClass(rate) {
  if (rate === null) return 'rate-none';
  if (rate >= 55) return 'rate-good';
  if (rate <= 45) return 'rate-bad';
  return 'rate-mid';
}

function posBadge(p) {
  const pos = str(p.pos) || '未知';
  const box = h('div', { class: 'pos-box' }, h('span', { class: 'pos' }, pos));
  if (p.ok === true) {
    if (p.pos_match === true) {
      box.append(h('span', { class: 'pos-match match-yes' }, '✓ 主玩位置'));
    } else if (p.pos_match === false) {
      const main = str(p.main_pos);
      box.append(h('span', { class: 'pos-match match-no' }, main ? `主玩${main}` : '无主玩位置'));
    }
  }
  return box;
}

function recentChips(recent) {
  const box = h('div', { class: 'recent', title: '近期排位，新 → 旧' });
  if (recent.length === 0) {
    box.append(h('span', { class: 'faint' }, '无排位记录'));
    return box;
  }
  for (const r of recent) {
    const win = r === 'W';
    box.append(h('span', { class: `chip ${win ? 'chip-w' : 'chip-l'}`, 'data-result': win ? 'W' : 'L' }, win ? '胜' : '负'));
  }
  return box;
}

function countList(items, cls, highlight) {
  const box = h('span', { class: 'list' });
  for (const it of arr(items)) {
    const o = obj(it);
    const name = str(o.name);
    const count = num(o.count);
    const hot = highlight && name === highlight;
    box.append(h('span', { class: `${cls}${hot ? ' hot' : ''}` }, name, count !== null ? h('span', { class: 'n' }, `×${count}`) : null));
  }
  return box;
}

// The standing in the queue being played: "璀璨钻石 II 56点", "未定级"; nothing
// when the service could not learn it.
function rankBadge(rank) {
  const r = obj(rank);
  const text = str(r.text);
  if (!text) return null;
  const tier = str(r.tier).toLowerCase();
  const cls = /^[a-z]+$/.test(tier) && tier !== 'none' ? `tier-${tier}` : 'tier-none';
  const queue = str(r.queue) === 'RANKED_FLEX_SR' ? '灵活排位' : '单双排位';
  return h('span', { class: `rank ${cls}`, title: `${queue}段位` }, text);
}

// Three or more equal results in a row at the top of his ranked games.
function streakChip(streak) {
  const n = num(streak);
  if (!n) return null;
  const win = n > 0;
  return h('span', { class: `streak ${win ? 'streak-w' : 'streak-l'}`, 'data-streak': String(n) },
    `${Math.abs(n)}${win ? '连胜' : '连败'}`);
}

// His wins and losses in the queue being played.
function queueRecord(record, rank) {
  const q = obj(record);
  const wins = num(q.wins) ?? 0;
  const losses = num(q.losses) ?? 0;
  if (wins + losses === 0) return null;
  const label = str(obj(rank).queue) === 'RANKED_FLEX_SR' ? '灵活' : '单双';
  return h('span', { class: 'queue-record' }, `${label} ${wins}胜${losses}负`);
}

// The champion in his hand and how he did with it in his recent games.
function champLine(champ) {
  const c = obj(champ);
  const id = num(c.id);
  if (id === null) return null;
  const games = num(c.games) ?? 0;
  const wins = num(c.wins) ?? 0;
  return row('本局',
    h('span', { class: 'champ-now' }, str(c.name) || `#${id}`),
    h('span', { class: `champ-rec${games === 0 ? ' first' : ''}` },
      games === 0 ? '本英雄 首次' : `本英雄 ${games}场${wins}胜`));
}

function row(label, ...content) {
  return h('div', { class: 'row' }, h('dt', null, label), h('dd', null, ...content));
}

function card(raw) {
  const p = obj(raw);
  const name = str(p.name) || '未知玩家';
  const [gameName, tag] = splitRiotId(name);
  const group = Number.isInteger(p.group) && p.group > 0 ? p.group : null;
  const warn = str(p.warn);

  const el = h('article', { class: 'card', 'data-name': name, 'data-ok': p.ok === true ? 'true' : 'false' });
  if (group) {
    el.classList.add('grouped');
    el.dataset.group = String(group);
    el.style.setProperty('--group', groupColour(group));
  }
  if (warn) el.classList.add('warned');

  const level = num(p.level);
  const meta = h('div', { class: 'meta' }, h('span', { class: 'level' }, level ? `Lv ${level}` : 'Lv —'), rankBadge(p.rank));
  if (group) meta.append(h('span', { class: 'premade' }, `开黑 ${group}`));

  el.append(
    h('header', { class: 'card-head' },
      h('div', { class: 'who' },
        h('h3', { class: 'name', title: name }, gameName, tag ? h('span', { class: 'tag' }, tag) : null),
        meta),
      posBadge(p)),
  );
  if (warn) el.append(h('p', { class: 'warn' }, warn));

  if (p.ok !== true) {
    el.append(h('p', { class: 'note' }, str(p.note) || '战绩未公开'));
    return el;
  }

  const ranked = obj(p.ranked);
  const record = queueRecord(p.queue_record, p.rank);
  const rate = num(ranked.rate);
  const wins = num(ranked.wins) ?? 0;
  const losses = num(ranked.losses) ?? 0;
  el.append(
    h('div', { class: 'stats' },
      h('div', { class: 'rate-block' },
        h('span', { class: `rate ${rateClass(rate)}` }, rate === null ? '—' : `${rate}%`),
        h('span', { class: 'rate-sub' }, `排位 ${num(ranked.n) ?? 0} 场`, h('br'), `${wins}胜 ${losses}负`,
          record ? h('br') : null, record)),
      h('div', { class: 'form' }, streakChip(p.streak), recentChips(arr(p.recent)))),
  );

  const pool = str(p.pool);
  const champTotal = num(p.champ_total);
  const champs = countList(p.champs, 'champ');
  const champExtra = h('span', { class: 'champ-extra' });
  if (champTotal !== null) champExtra.append(h('span', { class: 'faint' }, `共${champTotal}个`));
  if (pool) champExtra.append(h('span', { class: `pool pool-${pool === '分散' ? 'wide' : 'narrow'}` }, `英雄池${pool}`));

  const modes = arr(p.modes).map((m) => `${str(obj(m).name)} ${num(obj(m).count) ?? 0}`).join(' · ');
  const windowN = num(p.window);

  el.append(
    h('dl', { class: 'rows' },
      champLine(p.champ),
      row('英雄', champs, champExtra),
      row('位置', countList(p.positions, 'posc', str(p.main_pos))),
      row('模式', h('span', null, modes || '—'), windowN !== null ? h('span', { class: 'faint' }, ` · 近${windowN}场`) : null)),
  );
  return el;
}

function groupLegend(box, premade) {
  const groups = arr(obj(premade).groups).filter((g) => arr(g).length > 0);
  box.replaceChildren();
  setHidden(box, groups.length === 0);
  groups.forEach((members, i) => {
    const n = i + 1;
    const names = arr(members).map((m) => splitRiotId(str(m))[0]).join(' + ');
    const chip = h('span', { class: 'group-chip' }, h('b', null, `开黑 ${n}`), names);
    chip.style.setProperty('--group', groupColour(n));
    box.append(chip);
  });
}

// ---------- sections ----------

function renderTeam(team) {
  const t = obj(team);
  const entries = arr(t.entries);
  const ready = t.ready === true && entries.length > 0;
  setText($('count-team'), ready ? String(entries.length) : '');
  setHidden($('team-empty'), ready);
  setHidden($('team-body'), !ready);
  if (!ready) return;

  const lines = arr(t.summary).map(str).filter(Boolean);
  const list = $('summary-lines');
  list.replaceChildren();
  if (lines.length === 0) {
    list.append(h('li', { class: 'faint' }, '没有需要预警的队友'));
  }
  for (const line of lines) {
    const cut = line.indexOf('需要预警，');
    list.append(cut > 0
      ? h('li', null, h('b', null, line.slice(0, cut)), line.slice(cut))
      : h('li', null, line));
  }
  $('copy-summary').disabled = lines.length === 0;

  const swap = obj(t.swap);
  const moves = arr(swap.moves).map(obj);
  const swapBox = $('swap');
  swapBox.replaceChildren();
  if (moves.length === 0) {
    swapBox.append(h('p', { class: 'faint swap-none' }, '没有换位建议'));
  } else {
    const n = num(swap.n) ?? 0;
    swapBox.append(h('p', { class: 'swap-head' }, `${num(swap.before) ?? 0}/${n} 人在主玩位置 → 换后 ${num(swap.after) ?? 0}/${n}`));
    const ul = h('ul', { class: 'moves' });
    for (const m of moves) {
      ul.append(h('li', { class: 'move' },
        h('span', { class: 'move-name' }, str(m.name)), ': ',
        h('span', { class: 'move-pos' }, str(m.from)), ' → ',
        h('span', { class: 'move-pos to' }, str(m.to))));
    }
    swapBox.append(ul);
  }

  groupLegend($('team-groups'), t.premade);
  $('team-cards').replaceChildren(...entries.map(card));
}

function renderEnemy(enemy) {
  const e = obj(enemy);
  const entries = arr(e.entries);
  const ready = e.ready === true && entries.length > 0;
  setText($('count-enemy'), ready ? String(entries.length) : '');
  setHidden($('enemy-empty'), ready);
  setHidden($('enemy-body'), !ready);
  if (!ready) return;

  const line = str(arr(e.summary)[0]);
  const p = $('enemy-line');
  p.classList.toggle('faint', !line);
  setText(p, line || '对面没有特别需要提醒的地方');
  $('copy-enemy').disabled = !line;

  groupLegend($('enemy-groups'), e.premade);
  $('enemy-cards').replaceChildren(...entries.map(card));
}

function showView(name) {
  view.current = name;
  for (const tab of document.querySelectorAll('.tab')) {
    const on = tab.dataset.view === name;
    tab.setAttribute('aria-selected', on ? 'true' : 'false');
    setHidden($(`view-${tab.dataset.view}`), !on);
  }
}

// Until the player picks a tab, follow the game: opponents once it is loaded.
function autoView(doc) {
  if (view.chosenByUser) return;
  const enemyReady = obj(doc.enemy).ready === true;
  const want = IN_GAME.has(str(doc.phase)) && enemyReady ? 'enemy' : 'team';
  if (want !== view.current) showView(want);
}

function draw(text, doc) {
  last.text = text;
  last.doc = doc;
  // Sections are rebuilt only when their own part changed, so the clock
  // ticking in `updated` never touches the cards.
  const teamKey = JSON.stringify(doc.team ?? null);
  if (teamKey !== last.teamKey) {
    last.teamKey = teamKey;
    renderTeam(doc.team);
  }
  const enemyKey = JSON.stringify(doc.enemy ?? null);
  if (enemyKey !== last.enemyKey) {
    last.enemyKey = enemyKey;
    renderEnemy(doc.enemy);
  }
  autoView(doc);
}

// ---------- polling ----------

async function poll() {
  const ctl = new AbortController();
  const timer = setTimeout(() => ctl.abort(), FETCH_TIMEOUT_MS);
  try {
    const res = await fetch('/api/state', { cache: 'no-store', signal: ctl.signal });
    if (!res.ok) throw new Error(`HTTP ${res.status}`);
    const text = await res.text();
    if (text !== last.text) {
      const doc = JSON.parse(text);
      if (!doc || typeof doc !== 'object' || Array.isArray(doc)) throw new Error('not a state document');
      draw(text, doc);
    }
    last.online = true;
    last.fetchedAt = clock();
  } catch {
    last.online = false;
  } finally {
    clearTimeout(timer);
    renderStatus();
    setTimeout(poll, POLL_MS);
  }
}

// ---------- copying ----------

function copyFallback(text) {
  const ta = h('textarea', { readonly: true, 'aria-hidden': 'true' });
  ta.value = text;
  ta.style.cssText = 'position:fixed;top:0;left:0;width:1px;height:1px;opacity:0;';
  document.body.append(ta);
  ta.select();
  let ok = false;
  try {
    ok = document.execCommand('copy');
  } catch {
    ok = false;
  }
  ta.remove();
  return ok;
}

async function copyText(text) {
  if (navigator.clipboard && window.isSecureContext) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch {
      // Denied or unfocused: the old way still works from a click.
    }
  }
  return copyFallback(text);
}

function flash(button, text, cls) {
  clearTimeout(button._flash);
  button.textContent = text;
  button.classList.add(cls);
  button._flash = setTimeout(() => {
    button.textContent = button.dataset.label;
    button.classList.remove(cls);
  }, 1600);
}

function wireCopy(button, getText) {
  button.addEventListener('click', async () => {
    const text = getText();
    if (!text) return;
    const ok = await copyText(text);
    flash(button, ok ? '已复制' : '复制失败', ok ? 'done' : 'failed');
  });
}

// ---------- start ----------

wireCopy($('copy-summary'), () => arr(obj(last.doc?.team).summary).map(str).filter(Boolean).join('\n'));
wireCopy($('copy-enemy'), () => str(arr(obj(last.doc?.enemy).summary)[0]));

for (const tab of document.querySelectorAll('.tab')) {
  tab.addEventListener('click', () => {
    view.chosenByUser = true;
    showView(tab.dataset.view);
  });
}

renderTeam(null);
renderEnemy(null);
showView('team');
poll();
