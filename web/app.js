'use strict';

// The page polls the data service's state document and draws it. Every text
// that comes from the document goes through textContent: player names are
// chosen by strangers. The page's own words live in WORDS, one table per
// language; the document's texts already come in its language (`lang`).

const POLL_MS = 1000;
// An answer slower than this is called slow; it is not a lost connection.
const SLOW_MS = 4000;
// A request unanswered this long is given up, so the polling goes on.
const GIVE_UP_MS = 60000;
// A win rate over fewer games than this is marked as such.
const SMALL_SAMPLE = 5;
const NOTE_MAX = 200;
const TAG_IDS = ['good', 'friendly', 'toxic', 'feeder', 'afk', 'troll'];
const IN_GAME = new Set(['GameStart', 'InProgress', 'Reconnect']);
const GROUP_COLOURS = ['#0ac8b9', '#b48cf2', '#f0a04b', '#f06ba8', '#5b9cf0'];

const plural = (n, one, many) => (n === 1 ? one : many);

const WORDS = {
  zh: {
    htmlLang: 'zh-CN',
    // The document's own words, which the page reads back.
    doc: {
      positions: ['上路', '打野', '中路', '下路', '辅助'],
      poolWide: '分散',
      chatMark: '需要预警，',
    },
    phases: {
      None: '主界面', Lobby: '大厅', Matchmaking: '匹配中', ReadyCheck: '确认对局', ChampSelect: '选人阶段',
      GameStart: '对局中', InProgress: '对局中', Reconnect: '对局中',
      WaitingForStats: '结算', PreEndOfGame: '结算', EndOfGame: '结算',
    },
    connected: '已连接',
    connecting: '正在连接数据服务…',
    offline: '数据服务无法连接',
    offlineHint: '请确认 Quorvane 正在运行，页面会自动重连。',
    offlineTitle: '连接中断',
    slow: '数据服务响应慢，仍在等待…',
    waiting: '未连接客户端',
    // By the document's `client` code, while the client is not connected.
    client: {
      looking: { text: '正在查找英雄联盟客户端…', hint: '' },
      no_install: { text: '没有找到英雄联盟', hint: '没找到游戏的安装目录：请在 Quorvane 窗口里点“设置游戏路径”选择它。' },
      not_running: { text: '英雄联盟客户端没有运行', hint: '启动客户端并登录后，这里会自动更新。' },
      not_answering: { text: '客户端没有响应', hint: '它恢复后，这里会自动更新。' },
    },
    busy: '客户端忙，稍后自动重试',
    updated: (t) => `更新于 ${t}`,
    stale: (t) => `与数据服务的连接已断开，下面是 ${t} 取得的数据，恢复后会自动刷新。`,
    title: (s) => `Quorvane · ${s}`,
    views: '视图',
    tabTeam: '我方队友',
    tabEnemy: '对手',
    lastGame: '上一局',
    building: '分析中…',
    lastTeam: '这是上一局的队友，不是当前阵容。',
    lastEnemy: '这是上一局的对手，不是当前对局。',
    buildingTeam: '正在读取队友的近期战绩，客户端慢时要几秒。',
    buildingEnemy: '正在读取对手的近期战绩，客户端慢时要几秒。',
    teamEmpty: '还没有队友数据',
    teamEmptyHint: '进入选人阶段后，这里会显示四位队友的近期战绩。',
    teamWaitHint: '选人阶段已开始，正在等待阵容。',
    enemyEmpty: '还没有对手数据',
    enemyEmptyHint: '对局载入后，这里会显示五位对手的近期战绩。',
    warnings: '预警',
    copyAll: '复制到聊天',
    copy: '复制',
    copied: '已复制',
    copyFailed: '复制失败',
    copyLine: '点击复制这一行',
    noWarnings: '没有需要预警的队友',
    readingMates: (k) => `还在读取 ${k} 名队友的战绩`,
    readingCard: '正在读取战绩…',
    hiddenMates: (k) => `${k} 名队友名字已隐藏，进入游戏后分析`,
    failedMates: (k) => `${k} 名队友战绩读取失败`,
    swapTitle: '换位建议',
    noSwap: '没有换位建议',
    swapWaiting: '队友全部分析完后给出换位建议',
    swapHead: (before, after, n) => `${before}/${n} 人在主玩位置 → 换后 ${after}/${n}`,
    enemyTitle: '对手速览',
    enemyNone: '对面没有特别需要提醒的地方',
    enemyWaiting: '对手全部分析完后给出速览',
    premade: { party: '组队', games: '可能开黑', unknown: '开黑' },
    premadeTip: { party: '客户端显示他们在同一队伍', games: '近期多次同队，可能是开黑', unknown: '' },
    unknownPlayer: '未知玩家',
    unknownPos: '未知',
    level: (n) => `Lv ${n}`,
    noLevel: 'Lv —',
    mainPosYes: '✓ 主玩位置',
    mainPosNo: (p) => `主玩${p}`,
    noMainPos: '无主玩位置',
    autofill: '补位',
    autofillTip: '系统补位到这个位置',
    recentTip: '近期排位，新 → 旧',
    noRanked: '无排位记录',
    win: '胜',
    loss: '负',
    remake: '重开',
    undecided: '—',
    queue: { solo: '单双排位', flex: '灵活排位' },
    queueShort: { solo: '单双', flex: '灵活' },
    rankTip: (q) => `${q}段位`,
    record: (q, w, l) => `${q} ${w}胜${l}负`,
    streak: (n) => (n > 0 ? `${n}连胜` : `${-n}连败`),
    rankedCount: (n) => `排位 ${n} 场`,
    winsLosses: (w, l) => `${w}胜 ${l}负`,
    fewGames: (n) => `仅${n}场`,
    fewGamesTip: '场次太少，胜率只能参考',
    inHand: '本局',
    playedPast: '上局',
    champFirst: '本英雄 首次',
    champRecord: (g, w) => `本英雄 ${g}场${w}胜`,
    champs: '英雄',
    positions: '位置',
    modes: '模式',
    kda: 'KDA',
    champTotal: (n) => `共${n}个`,
    pool: (p) => `英雄池${p}`,
    window: (n) => ` · 近${n}场`,
    noData: '战绩未公开',
    gamesToggle: (n) => `近${n}场战绩`,
    gamesTip: '点击卡片查看每一场',
    cs: (n) => `补刀 ${n}`,
    dmg: (n) => `伤害 ${n}`,
    ago: {
      now: '刚刚',
      min: (n) => `${n}分钟前`,
      hour: (n) => `${n}小时前`,
      day: (n) => `${n}天前`,
      month: (n) => `${n}个月前`,
      year: (n) => `${n}年前`,
    },
    met: ({ games, ago, same, won, champ }) => [
      `遇见 ${games}次`,
      [ago, same === null ? '' : same ? '同队' : '对手', won === null ? '' : won ? '胜' : '负'].filter(Boolean).join(' '),
      champ ? `他用${champ}` : '',
    ].filter(Boolean).join(' · '),
    tags: { good: '靠谱', friendly: '友善', toxic: '喷子', feeder: '送人头', afk: '挂机', troll: '捣乱' },
    editMemo: '✎ 标记',
    editMemoHas: '✎ 编辑',
    notePlaceholder: '备注（最多 200 字）',
    noteCount: (n) => `${n}/${NOTE_MAX}`,
    save: '保存',
    cancel: '取消',
    remove: '清除',
    saving: '保存中…',
    saveFailed: '保存失败：数据服务无法连接',
    exportNotes: '导出标记和备注 (CSV)',
    memoryOff: (why) => `记忆功能已关闭：${why}`,
  },
  en: {
    htmlLang: 'en',
    doc: {
      positions: ['Top', 'Jungle', 'Mid', 'Bot', 'Support'],
      poolWide: 'wide',
      chatMark: ': ',
    },
    phases: {
      None: 'Home', Lobby: 'Lobby', Matchmaking: 'In queue', ReadyCheck: 'Match found', ChampSelect: 'Champ select',
      GameStart: 'In game', InProgress: 'In game', Reconnect: 'In game',
      WaitingForStats: 'Post-game', PreEndOfGame: 'Post-game', EndOfGame: 'Post-game',
    },
    connected: 'Connected',
    connecting: 'Connecting to Quorvane…',
    offline: "Can't reach Quorvane",
    offlineHint: 'Make sure Quorvane is running; this page reconnects by itself.',
    offlineTitle: 'Connection lost',
    slow: 'Quorvane is slow to answer, still waiting…',
    waiting: 'Not connected to the client',
    client: {
      looking: { text: 'Looking for the League client…', hint: '' },
      no_install: { text: "Can't find League of Legends", hint: "Its install folder wasn't found: choose it with “Set game folder” in the Quorvane window." },
      not_running: { text: "The League client isn't running", hint: 'Start it and log in; this page updates by itself.' },
      not_answering: { text: "The client isn't answering", hint: 'This page updates once it answers again.' },
    },
    busy: 'The client is busy; trying again shortly',
    updated: (t) => `Updated ${t}`,
    stale: (t) => `Lost the connection to Quorvane. This is what it sent at ${t}; the page refreshes once it's back.`,
    title: (s) => `Quorvane · ${s}`,
    views: 'Views',
    tabTeam: 'Teammates',
    tabEnemy: 'Opponents',
    lastGame: 'Last game',
    building: 'Analysing…',
    lastTeam: "These are last game's teammates, not your current team.",
    lastEnemy: "These are last game's opponents, not a game in progress.",
    buildingTeam: "Reading your teammates' recent games; a slow client takes a few seconds.",
    buildingEnemy: "Reading the opponents' recent games; a slow client takes a few seconds.",
    teamEmpty: 'No teammates yet',
    teamEmptyHint: "Once champ select starts, your four teammates' recent games show up here.",
    teamWaitHint: 'Champ select has started; waiting for the line-up.',
    enemyEmpty: 'No opponents yet',
    enemyEmptyHint: "Once the game loads, the five opponents' recent games show up here.",
    warnings: 'Warnings',
    copyAll: 'Copy to chat',
    copy: 'Copy',
    copied: 'Copied',
    copyFailed: "Couldn't copy",
    copyLine: 'Click to copy this line',
    noWarnings: 'No teammate to warn about',
    readingMates: (k) => `Still reading ${k} ${plural(k, "teammate's match history", "teammates' match histories")}`,
    readingCard: 'Reading match history…',
    hiddenMates: (k) => `${k} ${plural(k, "teammate's name is", "teammates' names are")} hidden until the game; analysed once it loads`,
    failedMates: (k) => `Couldn't read ${k} ${plural(k, "teammate's match history", "teammates' match histories")}`,
    swapTitle: 'Role swaps',
    noSwap: 'No swap to suggest',
    swapWaiting: 'Swaps are suggested once every teammate is analysed',
    swapHead: (before, after, n) => `${before}/${n} on their main role → ${after}/${n} after swapping`,
    enemyTitle: 'Opponents at a glance',
    enemyNone: 'Nothing stands out about them',
    enemyWaiting: 'The summary follows once every opponent is analysed',
    premade: { party: 'Party', games: 'Likely premade', unknown: 'Premade' },
    premadeTip: { party: 'The client shows them in one party', games: 'Often on the same side lately: likely a premade', unknown: '' },
    unknownPlayer: 'Unknown player',
    unknownPos: 'Unknown',
    level: (n) => `Lv ${n}`,
    noLevel: 'Lv —',
    mainPosYes: '✓ Main role',
    mainPosNo: (p) => `Mains ${p.toLowerCase()}`,
    noMainPos: 'No main role',
    autofill: 'Autofill',
    autofillTip: 'Autofilled into this role',
    recentTip: 'Recent ranked games, newest first',
    noRanked: 'No ranked games',
    win: 'W',
    loss: 'L',
    remake: 'Remake',
    undecided: '—',
    queue: { solo: 'Solo/Duo', flex: 'Flex' },
    queueShort: { solo: 'Solo/Duo', flex: 'Flex' },
    rankTip: (q) => `${q} rank`,
    record: (q, w, l) => `${q} ${w}W ${l}L`,
    streak: (n) => (n > 0 ? `${n} win streak` : `${-n} loss streak`),
    rankedCount: (n) => `${n} ranked`,
    winsLosses: (w, l) => `${w}W ${l}L`,
    fewGames: (n) => `only ${n} ${plural(n, 'game', 'games')}`,
    fewGamesTip: 'Too few games for the win rate to say much',
    inHand: 'Now',
    playedPast: 'Played',
    champFirst: 'first game on this champ',
    champRecord: (g, w) => `${w}W in ${g} ${plural(g, 'game', 'games')} on this champ`,
    champs: 'Champs',
    positions: 'Roles',
    modes: 'Modes',
    kda: 'KDA',
    champTotal: (n) => `${n} in all`,
    pool: (p) => `${p} pool`,
    window: (n) => ` · last ${n}`,
    noData: 'Match history hidden',
    gamesToggle: (n) => `Last ${n} ${plural(n, 'game', 'games')}`,
    gamesTip: 'Click the card to see each game',
    cs: (n) => `${n} CS`,
    dmg: (n) => `${n} dmg`,
    ago: {
      now: 'just now',
      min: (n) => `${n} min ago`,
      hour: (n) => `${n} ${plural(n, 'hour', 'hours')} ago`,
      day: (n) => `${n} ${plural(n, 'day', 'days')} ago`,
      month: (n) => `${n} ${plural(n, 'month', 'months')} ago`,
      year: (n) => `${n} ${plural(n, 'year', 'years')} ago`,
    },
    met: ({ games, ago, same, won, champ }) => [
      `met ${games}×`,
      ago,
      same === null ? '' : same ? 'same team' : 'opponent',
      won === null ? '' : won ? 'won' : 'lost',
      champ ? `he played ${champ}` : '',
    ].filter(Boolean).join(' · '),
    tags: { good: 'Reliable', friendly: 'Friendly', toxic: 'Toxic', feeder: 'Feeder', afk: 'AFK', troll: 'Troll' },
    editMemo: '✎ Tag',
    editMemoHas: '✎ Edit',
    notePlaceholder: 'Note (up to 200 characters)',
    noteCount: (n) => `${n}/${NOTE_MAX}`,
    save: 'Save',
    cancel: 'Cancel',
    remove: 'Clear',
    saving: 'Saving…',
    saveFailed: "Not saved: can't reach Quorvane",
    exportNotes: 'Export tags and notes (CSV)',
    memoryOff: (why) => `Player memory is off: ${why}`,
  },
};

const view = {
  current: 'team',
  chosenByUser: false,
  open: new Set(), // cards whose games are shown, by card key
  drafts: new Map(), // card key → tag and note editor state
  cards: new Map(), // card key → its entry, for the games list and the editor
};

const last = {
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

// ---------- small helpers ----------

const $ = (id) => document.getElementById(id);

// h('div', {class: 'x'}, 'text', child, ...): strings become text nodes.
function h(tag, attrs, ...children) {
  const el = document.createElement(tag);
  if (attrs) {
    for (const [k, v] of Object.entries(attrs)) {
      if (v === null || v === undefined || v === false) continue;
      if (k === 'class') el.className = v;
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
const bool = (v) => (typeof v === 'boolean' ? v : null);

const langOf = (doc) => (str(obj(doc).lang) === 'en' ? 'en' : 'zh');
const words = () => WORDS[last.lang ?? 'zh'];

function clock() {
  const d = new Date();
  return [d.getHours(), d.getMinutes(), d.getSeconds()].map((n) => String(n).padStart(2, '0')).join(':');
}

// "名字#12345" → ["名字", "#12345"]; names without a tag stay whole.
function splitRiotId(name) {
  const i = name.lastIndexOf('#');
  return i > 0 ? [name.slice(0, i), name.slice(i)] : [name, ''];
}

const codePoints = (text) => [...text].length;

const groupColour = (g) => GROUP_COLOURS[(g - 1) % GROUP_COLOURS.length];

function ago(ts, w) {
  const minutes = Math.floor((Date.now() - ts) / 60000);
  if (minutes < 1) return w.ago.now;
  if (minutes < 60) return w.ago.min(minutes);
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return w.ago.hour(hours);
  const days = Math.floor(hours / 24);
  if (days < 30) return w.ago.day(days);
  if (days < 365) return w.ago.month(Math.floor(days / 30));
  return w.ago.year(Math.floor(days / 365));
}

// A time that keeps saying how long ago it was: refreshed on every poll.
function agoSpan(ts, w) {
  return h('span', { class: 'ago', 'data-ts': String(ts) }, ago(ts, w));
}

function refreshAgo() {
  const w = words();
  for (const el of document.querySelectorAll('[data-ts]')) setText(el, ago(Number(el.dataset.ts), w));
}

function duration(seconds) {
  const s = Math.max(0, Math.round(seconds));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

// Every element marked data-w takes its word from the table.
function applyWords() {
  const w = words();
  document.documentElement.lang = w.htmlLang;
  for (const el of document.querySelectorAll('[data-w]')) setText(el, w[el.dataset.w]);
  for (const el of document.querySelectorAll('[data-w-label]')) el.setAttribute('aria-label', w[el.dataset.wLabel]);
}

// ---------- status bar ----------

// The client closed or never found: nothing on screen is of a game under way.
// (A client that does not answer may still be in one.)
const clientGone = (doc) => doc.connected !== true && ['not_running', 'no_install'].includes(str(doc.client));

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

function renderStatus() {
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

function renderMemoryLine(doc, w) {
  const why = str(doc.memory);
  setHidden($('memory-off'), !why);
  setText($('memory-off'), why ? w.memoryOff(why) : '');
  setHidden($('export-notes'), !!why);
}

// ---------- player cards ----------

function rateClass(rate, games) {
  if (rate === null) return 'rate-none';
  if (games < SMALL_SAMPLE) return 'rate-few';
  if (rate >= 55) return 'rate-good';
  if (rate <= 45) return 'rate-bad';
  return 'rate-mid';
}

function posBadge(p, w) {
  const pos = str(p.pos) || w.unknownPos;
  const box = h('div', { class: 'pos-box' }, h('span', { class: 'pos' }, pos));
  if (p.ok === true) {
    if (p.pos_match === true) {
      box.append(h('span', { class: 'pos-match match-yes' }, w.mainPosYes));
    } else if (p.pos_match === false) {
      const main = str(p.main_pos);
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

const queueKind = (rank) => (str(obj(rank).queue) === 'RANKED_FLEX_SR' ? 'flex' : 'solo');

// The standing in the queue being played: "璀璨钻石 II 56点", "未定级"; nothing
// when the service could not learn it.
function rankBadge(rank, w) {
  const r = obj(rank);
  const text = str(r.text);
  if (!text) return null;
  const tier = str(r.tier).toLowerCase();
  const cls = /^[a-z]+$/.test(tier) && tier !== 'none' ? `tier-${tier}` : 'tier-none';
  return h('span', { class: `rank ${cls}`, title: w.rankTip(w.queue[queueKind(r)]) }, text);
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
// when the service knows it, how he did with it in his recent games.
function champLine(p, w, past) {
  const label = past ? w.playedPast : w.inHand;
  const c = obj(p.champ);
  const id = num(c.id);
  if (id !== null) {
    const games = num(c.games) ?? 0;
    const wins = num(c.wins) ?? 0;
    return row(label,
      h('span', { class: 'champ-now' }, str(c.name) || `#${id}`),
      h('span', { class: `champ-rec${games === 0 ? ' first' : ''}` }, games === 0 ? w.champFirst : w.champRecord(games, wins)));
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

function premadeKind(side, group) {
  const kind = str(arr(obj(side.premade).kinds)[group - 1]);
  return kind === 'party' || kind === 'games' ? kind : 'unknown';
}

// One game of his window, as a line of the opened card.
function gameItem(raw, w, numbers) {
  const g = obj(raw);
  const win = bool(g.win);
  const remake = g.remake === true;
  const result = remake ? 'R' : win === null ? '-' : win ? 'W' : 'L';
  const resultText = remake ? w.remake : win === null ? w.undecided : win ? w.win : w.loss;
  const ts = num(g.ts);
  const dur = num(g.dur);
  const meta = [
    str(g.mode) ? h('span', null, str(g.mode)) : null,
    ts !== null ? agoSpan(ts, w) : null,
    dur !== null ? h('span', { class: 'dur' }, duration(dur)) : null,
    num(g.cs) !== null ? h('span', null, w.cs(numbers.format(g.cs))) : null,
    num(g.dmg) !== null ? h('span', null, w.dmg(numbers.format(g.dmg))) : null,
  ].filter(Boolean);
  return h('li', { class: 'game', 'data-result': result },
    h('span', { class: 'g-res' }, resultText),
    h('span', { class: 'g-champ' }, str(g.champ) || '—'),
    h('span', { class: 'g-kda' }, `${num(g.k) ?? 0}/${num(g.d) ?? 0}/${num(g.a) ?? 0}`),
    h('span', { class: 'g-meta' }, ...meta));
}

function gamesList(p, w) {
  const numbers = new Intl.NumberFormat(w.htmlLang);
  return h('ol', { class: 'games' }, ...arr(p.games).map((g) => gameItem(g, w, numbers)));
}

function metLine(met, w) {
  const m = obj(met);
  const games = num(m.games);
  if (!games) return null;
  const ts = num(m.last_ts);
  return h('p', { class: 'met' }, w.met({
    games,
    ago: ts === null ? '' : ago(ts, w),
    same: bool(m.same_side),
    won: bool(m.won),
    champ: str(m.champ),
  }));
}

const knownTags = (tags) => arr(tags).map(str).filter((t) => TAG_IDS.includes(t));

// What the player remembers of him: met before, his tags, the note, and the
// way to change them.
// A note shows in the order it was typed: a bidi control in it (an override
// would turn the rest around) shows as U+FFFD, as on the console. The editor
// keeps the note as it is.
const BIDI_CONTROLS = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;

function memoBlock(p, key, w, memoryOn) {
  const box = h('div', { class: 'memo' });
  const met = metLine(p.met, w);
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
      h('span', { class: `note-count${count > NOTE_MAX ? ' over' : ''}` }, w.noteCount(count)),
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
function syncEditor(box, draft) {
  const w = words();
  const count = codePoints(draft.note);
  const counter = box.querySelector('.note-count');
  setText(counter, w.noteCount(count));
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

  if (p.ok !== true) {
    el.append(h('p', { class: 'note' }, str(p.note) || w.noData));
    const hand = champLine(p, w, past);
    if (hand) el.append(h('dl', { class: 'rows' }, hand));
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

    const pool = str(p.pool);
    const champTotal = num(p.champ_total);
    const champExtra = h('span', { class: 'champ-extra' });
    if (champTotal !== null) champExtra.append(h('span', { class: 'faint' }, w.champTotal(champTotal)));
    if (pool) champExtra.append(h('span', { class: `pool pool-${pool === w.doc.poolWide ? 'wide' : 'narrow'}` }, w.pool(pool)));
    const modes = arr(p.modes).map((m) => `${str(obj(m).name)} ${num(obj(m).count) ?? 0}`).join(' · ');
    const windowN = num(p.window);
    el.append(h('dl', { class: 'rows' },
      champLine(p, w, past),
      row(w.champs, countList(p.champs, 'champ'), champExtra),
      row(w.positions, countList(p.positions, 'posc', str(p.main_pos))),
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
function renderCards(box, entries, on) {
  const { side, w, reading = 0 } = on;
  const cards = byPosition(entries, w).map((e) => card(e, on));
  const keys = new Set(cards.map((c) => c.dataset.key));
  for (const store of [view.open, view.drafts, view.cards]) {
    for (const key of [...store.keys()]) {
      if (key.startsWith(`${side}:`) && !keys.has(key)) store.delete(key);
    }
  }
  const waiting = Array.from({ length: reading }, () => h('article', { class: 'card reading', 'aria-busy': 'true' },
    h('p', { class: 'reading-line' }, h('span', { class: 'spinner', 'aria-hidden': 'true' }), w.readingCard)));
  box.replaceChildren(...cards, ...waiting);
}

function toggleGames(el) {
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

// Top to support, unknown positions last, each group in the document's order.
function byPosition(entries, w) {
  const order = (e) => {
    const i = w.doc.positions.indexOf(str(obj(e).pos));
    return i < 0 ? w.doc.positions.length : i;
  };
  return entries.map((e, i) => [order(e), i, e]).sort((a, b) => a[0] - b[0] || a[1] - b[1]).map((x) => x[2]);
}

function groupLegend(box, side, w) {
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

// ---------- sections ----------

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

function renderTeam(doc, w) {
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
  lines.forEach((line, i) => {
    const cut = line.indexOf(w.doc.chatMark);
    const body = cut > 0 ? [h('b', null, line.slice(0, cut)), line.slice(cut)] : [line];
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
      h('span', { class: 'move-pos' }, str(m.from)), ' → ',
      h('span', { class: 'move-pos to' }, str(m.to))))));
  }

  groupLegend($('team-groups'), t, w);
  const memoryOn = !str(doc.memory);
  renderCards($('team-cards'), st.entries, { side: 'team', sideObj: t, w, memoryOn, past: st.past, reading: st.reading });
}

function renderEnemy(doc, w) {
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
  const memoryOn = !str(doc.memory);
  renderCards($('enemy-cards'), st.entries, { side: 'enemy', sideObj: st.s, w, memoryOn, past: st.past, reading: st.reading });
}

function showView(name) {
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

function restoreFocus(f) {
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

function draw(text, doc) {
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
  renderMemoryLine(doc, w);
  // Sections are rebuilt only when their own part changed, so the clock
  // ticking in `updated` never touches the cards. What they show also
  // depends on the phase and the memory switch.
  const focus = focusInside();
  const teamKey = JSON.stringify([doc.team ?? null, doc.phase ?? null, doc.connected ?? null, doc.memory ?? null, doc.client ?? null]);
  if (teamKey !== last.teamKey) {
    last.teamKey = teamKey;
    renderTeam(doc, w);
  }
  const enemyKey = JSON.stringify([doc.enemy ?? null, doc.memory ?? null, doc.connected ?? null, doc.client ?? null]);
  if (enemyKey !== last.enemyKey) {
    last.enemyKey = enemyKey;
    renderEnemy(doc, w);
  }
  restoreFocus(focus);
  autoView(doc);
}

function redraw() {
  last.teamKey = null;
  last.enemyKey = null;
  if (last.doc) draw(last.text, last.doc);
}

// ---------- polling ----------

const net = { timer: null, busy: false, again: false };

async function poll() {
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
function pollSoon() {
  if (net.busy) {
    net.again = true;
  } else {
    clearTimeout(net.timer);
    poll();
  }
}

// ---------- copying ----------

function copyFallback(text) {
  const ta = h('textarea', { readonly: true, 'aria-hidden': 'true', class: 'copy-buffer' });
  ta.value = text;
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

// The button says what happened for a moment, then its word again.
function flash(button, ok) {
  const w = words();
  clearTimeout(button._flash);
  button.textContent = ok ? w.copied : w.copyFailed;
  button.classList.remove('done', 'failed');
  button.classList.add(ok ? 'done' : 'failed');
  button._flash = setTimeout(() => {
    button.textContent = words()[button.dataset.w];
    button.classList.remove('done', 'failed');
  }, 1600);
}

function wireCopy(button, getText) {
  button.addEventListener('click', async () => {
    const text = getText();
    if (!text) return;
    flash(button, await copyText(text));
  });
}

const teamLines = () => arr(obj(last.doc?.team).summary).map(str).filter(Boolean);

// One warning line, as it is, for a teammate to be warned on his own.
async function copyLine(button) {
  const line = teamLines()[Number(button.dataset.line)];
  if (!line) return;
  const ok = await copyText(line);
  const w = words();
  clearTimeout(button._flash);
  button.dataset.flash = ok ? w.copied : w.copyFailed;
  button.classList.toggle('copied', ok);
  button.classList.toggle('failed', !ok);
  button._flash = setTimeout(() => {
    delete button.dataset.flash;
    button.classList.remove('copied', 'failed');
  }, 1600);
}

// ---------- tags and notes ----------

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

function onCardsClick(ev) {
  const target = ev.target;
  const cardEl = target.closest('.card');
  if (!cardEl) return;
  const key = cardEl.dataset.key;
  const act = target.closest('[data-act]');
  if (act) {
    const what = act.dataset.act;
    if (what === 'edit') {
      openEditor(key);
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

function onCardsKey(ev) {
  if (!ev.target.classList?.contains('card')) return;
  if (ev.key !== 'Enter' && ev.key !== ' ') return;
  ev.preventDefault();
  toggleGames(ev.target);
}

function onCardsInput(ev) {
  const box = ev.target.closest('.editor');
  const cardEl = ev.target.closest('.card');
  if (!box || !cardEl) return;
  const draft = view.drafts.get(cardEl.dataset.key);
  if (!draft) return;
  draft.note = ev.target.value;
  syncEditor(box, draft);
}

// ---------- start ----------

wireCopy($('copy-summary'), () => teamLines().join('\n'));
wireCopy($('copy-enemy'), () => str(arr(obj(last.doc?.enemy).summary)[0]));
$('summary-lines').addEventListener('click', (ev) => {
  const button = ev.target.closest('button.line');
  if (button) copyLine(button);
});

for (const cards of [$('team-cards'), $('enemy-cards')]) {
  cards.addEventListener('click', onCardsClick);
  cards.addEventListener('keydown', onCardsKey);
  cards.addEventListener('input', onCardsInput);
}

for (const tab of document.querySelectorAll('.tab')) {
  tab.addEventListener('click', () => {
    view.chosenByUser = true;
    showView(tab.dataset.view);
  });
}

last.lang = 'zh';
applyWords();
renderTeam({}, words());
renderEnemy({}, words());
showView('team');
poll();
