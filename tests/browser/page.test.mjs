// Drives the browser page in Chromium against the data service in mock mode,
// and against documents served by a stand-in for the states the mock never
// reaches (last game, analysing, slow answers, English).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '..', '..');
const BIN = process.env.QV_BIN || path.join(ROOT, 'build', 'bin');
const ARTIFACTS = path.join(ROOT, 'build', 'artifacts');
const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
// Upper bounds for a broken run, not waits: every wait below ends on an event.
const START_LIMIT_MS = 20000;
const STEP_LIMIT_MS = 10000;
const CJK = /[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef\u3000-\u303f]/;
const ENGLISH = JSON.parse(fs.readFileSync(path.join(HERE, 'fixtures', 'english.json'), 'utf8')).texts;

const WARNING_LINES = [
  '辅助需要预警，这个玩家近10场排位胜率为30%，英雄池分散，近12场排位用了10个英雄',
  '中路需要预警，这个玩家近15场排位胜率为33%',
  '上路需要预警，英雄池分散，近9场排位用了6个英雄',
  '打野需要预警，这个玩家战绩未公开',
];
const OPPONENT_LINE = '对面上单主玩打野的，对面打野乱斗哥、胜率33%，对面下路主玩辅助的、胜率40%';

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Starts `server --mock` (in the language `--lang` gives, else Chinese) and
// resolves once it says where it is listening.
async function startServer(args = []) {
  const port = await freePort();
  const child = spawn(path.join(BIN, 'server'), ['--mock', '--port', String(port), ...args], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  let out = '';
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  await new Promise((resolve, reject) => {
    const limit = setTimeout(() => reject(new Error(`server did not start: ${out}${err}`)), START_LIMIT_MS);
    child.stdout.on('data', (d) => {
      out += d;
      if (out.includes(`http://127.0.0.1:${port}/api/state`)) {
        clearTimeout(limit);
        resolve();
      }
    });
    child.once('error', (e) => { clearTimeout(limit); reject(e); });
    child.once('exit', (code) => {
      clearTimeout(limit);
      reject(new Error(`server exited with ${code}: ${out}${err}`));
    });
  });
  return {
    url: `http://127.0.0.1:${port}`,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      await exited;
    },
  };
}

// Every page records what the service's content security policy blocked, from
// the document's own event; closing it fails the test on a script error or on
// anything blocked.
async function openPage(browser, url, width) {
  const context = await browser.newContext({
    viewport: { width, height: 900 },
    permissions: ['clipboard-read', 'clipboard-write'],
  });
  const blocked = [];
  await context.exposeBinding('__reportViolation', (_, text) => { blocked.push(text); });
  await context.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      window.__reportViolation(`${e.effectiveDirective} ${e.blockedURI}`);
    });
  });
  const page = await context.newPage();
  page.setDefaultTimeout(STEP_LIMIT_MS);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const p = { page, errors, blocked, context };
  if (url) p.response = await page.goto(url);
  p.close = async () => {
    await context.close();
    assert.deepEqual(errors, [], 'script errors');
    assert.deepEqual(blocked, [], 'the content security policy blocked part of the page');
  };
  return p;
}

// Waits for the policy to report exactly these blocks (their order aside).
async function expectBlocked(blocked, expected) {
  const limit = Date.now() + STEP_LIMIT_MS;
  while (blocked.length < expected.length && Date.now() < limit) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  assert.deepEqual([...blocked].sort(), [...expected].sort());
}

function cardFacts(page, container) {
  return page.$$eval(`${container} .card`, (cards) => cards.map((c) => {
    const text = (sel) => c.querySelector(sel)?.textContent ?? null;
    return {
      name: text('.name'),
      rate: text('.rate'),
      recent: [...c.querySelectorAll('.chip')].map((x) => x.dataset.result).join(''),
      premade: text('.premade'),
      note: text('.note'),
      warn: text('.warn'),
      match: text('.pos-match'),
    };
  }));
}

// What a card adds beyond the numbers: badges, the champion in hand, memory.
function cardExtras(page, container) {
  return page.$$eval(`${container} .card`, (cards) => cards.map((c) => {
    const text = (sel) => c.querySelector(sel)?.textContent ?? null;
    return {
      rank: text('.meta .rank'),
      auto: text('.auto'),
      few: text('.few'),
      hand: text('.champ-now'),
      kda: c.querySelector('.kda-avg') ? `${text('.kda-avg')} ${text('.kda-ratio')}` : null,
      met: text('.met'),
      tags: [...c.querySelectorAll('.tagchip')].map((t) => t.textContent),
      userNote: text('.user-note'),
    };
  }));
}

// The view's words at this moment: tab counts, banners, empty boxes, and the
// team's summary lines.
function viewFacts(page) {
  return page.evaluate(() => {
    const shown = (id) => {
      const el = document.getElementById(id);
      if (el.hidden) return null;
      return [...el.children].map((c) => c.textContent.replace(/\s+/g, ' ').trim()).join(' ');
    };
    return {
      status: document.getElementById('status-text').textContent,
      tabs: [document.getElementById('count-team').textContent, document.getElementById('count-enemy').textContent],
      teamBanner: shown('team-banner'),
      enemyBanner: shown('enemy-banner'),
      teamEmpty: shown('team-empty'),
      enemyEmpty: shown('enemy-empty'),
      lines: document.getElementById('team-body').hidden ? null
        : [...document.querySelectorAll('#summary-lines li')].map((li) => li.textContent),
      // How the teammates' champion rows are labelled: this game's or the last one's.
      hand: [...new Set([...document.querySelectorAll('#team-cards dd:has(.champ-now)')]
        .map((dd) => dd.previousElementSibling.textContent))],
    };
  });
}

// Every word the page shows or announces, for the English run's check.
function pageWords(page) {
  return page.evaluate(() => {
    const words = [document.title, document.body.innerText];
    for (const el of document.querySelectorAll('[title], [aria-label], [placeholder], [data-flash]')) {
      words.push(el.getAttribute('title') ?? '', el.getAttribute('aria-label') ?? '',
        el.getAttribute('placeholder') ?? '', el.dataset.flash ?? '');
    }
    return words.join('\n');
  });
}

// The mock's document as an English one would be: every text translated.
function toEnglish(doc) {
  const walk = (v) => {
    if (typeof v === 'string') return Object.hasOwn(ENGLISH, v) ? ENGLISH[v] : v;
    if (Array.isArray(v)) return v.map(walk);
    if (v && typeof v === 'object') return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, walk(x)]));
    return v;
  };
  const english = { ...walk(doc), lang: 'en' };
  assert.doesNotMatch(JSON.stringify(english), CJK, 'the English fixture leaves a Chinese text');
  return english;
}

async function screenshots(page, name) {
  for (const width of [420, 1400]) {
    await page.setViewportSize({ width, height: 900 });
    await page.screenshot({ path: path.join(ARTIFACTS, `page-${name}-${width}.png`), fullPage: true });
    if (width === 420) {
      // Narrow windows stack everything in one column without sideways scrolling.
      const wide = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(wide <= 420, `${name}: page is ${wide} px wide at 420`);
    }
  }
}

describe('browser page on the mock service', () => {
  let server;
  let browser;
  let doc;
  const by = {}; // the mock's players by name

  before(async () => {
    server = await startServer();
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
    doc = await (await fetch(`${server.url}/api/state`)).json();
    for (const e of [...doc.team.entries, ...doc.enemy.entries]) by[e.name.split('#')[0]] = e;
    fs.mkdirSync(ARTIFACTS, { recursive: true });
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test('teammate cards go top to support and show names, rates, results, notes, premades and badges', async () => {
    const p = await openPage(browser, server.url, 1400);
    const { page } = p;
    assert.match(p.response.headers()['content-security-policy'], /frame-ancestors 'none'/);
    await page.locator('#team-cards .card').nth(3).waitFor();
    const [support, mid, top, jungle] = doc.team.entries.map((e) => e.name);

    const yes = '✓ 主玩位置';
    assert.deepEqual(await cardFacts(page, '#team-cards'), [
      { name: top, rate: '50%', recent: 'WLLWW', premade: null, note: null, warn: '英雄池分散，近9场排位用了6个英雄', match: '主玩下路' },
      { name: jungle, rate: null, recent: '', premade: null, note: '战绩未公开', warn: '这个玩家战绩未公开', match: null },
      { name: mid, rate: '33%', recent: 'LWLLW', premade: '可能开黑 1', note: null, warn: '这个玩家近15场排位胜率为33%', match: yes },
      { name: support, rate: '30%', recent: 'LLWLL', premade: '可能开黑 1', note: null, warn: '这个玩家近10场排位胜率为30%，英雄池分散，近12场排位用了10个英雄', match: yes },
    ]);
    const kda = (e) => `${e.kda.k} / ${e.kda.d} / ${e.kda.a} ${e.kda.ratio.toFixed(1)}`;
    assert.deepEqual(await cardExtras(page, '#team-cards'), [
      { rank: '未定级', auto: null, few: null, hand: null, kda: kda(by['橘子汽水']),
        met: null, tags: ['喷子', '送人头'], userNote: '上把一直在打字' },
      // No games to see, but his rank and the champion in his hand are public.
      { rank: '不屈白银 I 77点', auto: null, few: null, hand: '李青', kda: null, met: null, tags: [], userNote: null },
      { rank: '华贵铂金 IV 12点', auto: null, few: null, hand: '符文法师', kda: kda(by['Kestrel Vane']),
        met: '遇见 3次 · 3天前 · 同队 · 我方胜 · 他用符文法师', tags: ['靠谱'], userNote: '中单稳，会看小地图' },
      { rank: '荣耀黄金 II 45点', auto: '补位', few: null, hand: '万花通灵', kda: kda(by['晚风不识字']),
        met: null, tags: [], userNote: null },
    ]);
    assert.deepEqual(await page.locator('#summary-lines li').allTextContents(), WARNING_LINES);
    assert.equal(await page.locator('#team-groups .group-chip b').textContent(), '可能开黑 1');
    assert.equal(await page.locator('#status').getAttribute('data-state'), 'champselect');
    assert.equal(await page.locator('#status-text').textContent(), '选人阶段');
    assert.equal(await page.locator('#count-team').textContent(), '4');
    assert.equal(await page.locator('html').getAttribute('lang'), 'zh-CN');
    assert.equal(await page.locator('#export-notes').getAttribute('href'), '/api/notes.csv');
    assert.equal(await page.locator('#memory-line').isHidden(), true);
    await p.close();
  });

  test('swap advice shows the counts and both moves', async () => {
    const p = await openPage(browser, server.url, 1400);
    const { page } = p;
    const [, second, third] = doc.team.entries.map((e) => e.name);
    await page.locator('#swap .move').nth(1).waitFor();
    assert.equal(await page.locator('#swap .swap-head').textContent(), '3/5 人在主玩位置 → 换后 4/5');
    assert.deepEqual(await page.locator('#swap .move').allTextContents(), [
      `${third}: 上路 → 中路`,
      `${second}: 中路 → 上路`,
    ]);
    await p.close();
  });

  test('a click on one warning line copies that line; the button copies all four', async () => {
    const p = await openPage(browser, server.url, 1400);
    const { page } = p;
    await page.locator('#team-cards .card').first().waitFor();
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());

    await page.locator('#summary-lines .line').nth(1).click();
    await page.locator('#summary-lines .line[data-flash="已复制"]').waitFor();
    assert.equal(await clipboard(), WARNING_LINES[1]);

    await page.click('#copy-summary');
    await page.locator('#copy-summary', { hasText: '已复制' }).waitFor();
    assert.equal(await clipboard(), WARNING_LINES.join('\n'));
    await page.locator('#copy-summary', { hasText: '复制到聊天' }).waitFor();
    await p.close();
  });

  test('the opponents tab shows five cards top to support, their premade pair and the opponent line', async () => {
    const p = await openPage(browser, server.url, 1400);
    const { page } = p;
    await page.locator('#team-cards .card').first().waitFor();
    assert.equal(await page.locator('#view-enemy').isHidden(), true);
    await page.click('#tab-enemy');
    await page.locator('#enemy-cards .card').nth(4).waitFor();
    assert.equal(await page.locator('#view-team').isHidden(), true);

    const facts = await cardFacts(page, '#enemy-cards');
    assert.deepEqual(facts.map((f) => f.name.split('#')[0]), ['Copper Finch', '北极星来信', 'Pale Lantern', '雾里看花', '山海旧梦']);
    assert.deepEqual(facts.map((f) => f.rate), ['53%', '33%', '47%', '40%', '60%']);
    assert.deepEqual(facts.map((f) => f.premade), [null, null, '可能开黑 1', null, '可能开黑 1']);
    assert.deepEqual(facts.map((f) => f.warn), [null, null, null, null, null]);
    assert.deepEqual(facts.map((f) => f.match), ['主玩打野', '✓ 主玩位置', '✓ 主玩位置', '主玩辅助', '✓ 主玩位置']);
    const extras = await cardExtras(page, '#enemy-cards');
    // Three ranked games: the rate is marked as resting on them alone.
    assert.deepEqual(extras.map((e) => e.few), [null, '仅3场', null, null, null]);
    assert.deepEqual(extras.map((e) => e.hand), ['不屈之枪', '恶魔小丑', '奥术先驱', '诺克萨斯之手', '光辉女郎']);
    assert.deepEqual(extras.map((e) => e.met), [null, null, null, '遇见 2次 · 12天前 · 对手 · 我方负 · 他用诺克萨斯之手', null]);
    assert.equal(await page.locator('#enemy-line').textContent(), OPPONENT_LINE);
    await p.close();
  });

  test('the page works under its content security policy, which blocks inline code', async () => {
    const { page, errors, blocked, close } = await openPage(browser, null, 1400);
    const answer = await page.goto(server.url);
    assert.match(answer.headers()['content-security-policy'], /frame-ancestors 'none'/);
    await page.locator('#team-cards .card').nth(3).waitFor();
    // Premade colours and the copy fallback set styles through the CSSOM, which the policy allows.
    assert.equal(await page.locator('#team-groups .group-chip').count() > 0, true);
    assert.equal(await page.evaluate(async () => typeof (await import('/copy.js')).copyFallback('x')), 'boolean');
    await page.click('#tab-enemy');
    await page.locator('#enemy-cards .card').nth(4).waitFor();
    assert.deepEqual(blocked, []);

    // What the policy is there for: markup that slipped in cannot run or restyle the page.
    await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.__ran = 1';
      document.body.append(script);
      document.body.setAttribute('style', 'display: none');
    });
    await expectBlocked(blocked, ['script-src-elem inline', 'style-src-attr inline']);
    assert.equal(await page.evaluate(() => window.__ran), undefined);
    assert.equal(await page.locator('main').isVisible(), true);
    assert.deepEqual(errors, []);
    blocked.length = 0;
    await close();
  });

  test('a click on a card opens his games, a second closes them; the keyboard does the same', async () => {
    const p = await openPage(browser, server.url, 1400);
    const { page } = p;
    const mid = page.locator('#team-cards .card').nth(2);
    await mid.waitFor();
    const games = by['Kestrel Vane'].games;
    assert.equal(games.length, 5);

    await mid.click({ position: { x: 20, y: 20 } });
    await mid.locator('.games .game').nth(4).waitFor();
    assert.equal(await mid.getAttribute('aria-expanded'), 'true');
    const rows = await mid.locator('.game').evaluateAll((items) => items.map((g) => ({
      result: g.querySelector('.g-res').textContent,
      champ: g.querySelector('.g-champ').textContent,
      kda: g.querySelector('.g-kda').textContent,
      meta: [...g.querySelectorAll('.g-meta > span')].map((s) => s.textContent),
    })));
    const digits = new Intl.NumberFormat('zh-CN');
    const length = (s) => `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
    // The mock's games were played 2.5, 5, 7.5, 10 and 12.5 hours before it started.
    const ago = ['2小时前', '5小时前', '7小时前', '10小时前', '12小时前'];
    assert.deepEqual(rows, games.map((g, i) => ({
      result: g.win ? '胜' : '负',
      champ: g.champ,
      kda: `${g.k}/${g.d}/${g.a}`,
      meta: ['排位', ago[i], length(g.dur), `补刀 ${g.cs}`, `伤害 ${digits.format(g.dmg)}`],
    })));

    await mid.click({ position: { x: 20, y: 20 } });
    await mid.locator('.games').waitFor({ state: 'detached' });
    assert.equal(await mid.getAttribute('aria-expanded'), 'false');

    // A player without games has nothing to open.
    const jungle = page.locator('#team-cards .card').nth(1);
    await jungle.click({ position: { x: 20, y: 20 } });
    assert.equal(await jungle.locator('.games').count(), 0);

    await mid.focus();
    await page.keyboard.press('Enter');
    await mid.locator('.games .game').first().waitFor();
    await screenshots(page, 'games-zh');
    await p.close();
  });

  test('a tag added on a card is written to the service and comes back on the card', async () => {
    const p = await openPage(browser, server.url, 1400);
    const { page } = p;
    const jungle = page.locator('#team-cards .card').nth(1);
    await jungle.locator('.memo-edit').click();
    await jungle.locator('.tag-toggle[data-tag="afk"]').click();
    await jungle.locator('.note-input').fill('挂了两把');
    await jungle.locator('[data-act="save"]').click();
    await jungle.locator('.tagchip[data-tag="afk"]').waitFor();
    assert.equal(await jungle.locator('.user-note').textContent(), '挂了两把');

    // Cleared again, so the other tests see the mock as it was.
    await jungle.locator('.memo-edit').click();
    await jungle.locator('[data-act="remove"]').click();
    await jungle.locator('.tagchip').waitFor({ state: 'detached' });
    await p.close();
  });

  test('screenshots of champion select at 420 and 1400 px', async () => {
    const p = await openPage(browser, server.url, 420);
    const { page } = p;
    await page.locator('#team-cards .card').nth(3).waitFor();
    const lefts = await page.locator('#team-cards .card').evaluateAll((cards) => cards.map((c) => c.getBoundingClientRect().left));
    assert.equal(new Set(lefts).size, 1, 'one column at 420 px');
    await screenshots(page, 'champselect-zh');
    await p.close();
  });

  describe('documents served by a stand-in', () => {
    // The page only ever reads /api/state and writes /api/notes, so routed
    // answers can show it any state. The notes stand-in keeps what is written
    // in the served document, as the service does.
    async function routedPage(first, width = 1400) {
      const p = await openPage(browser, null, width);
      Object.assign(p, { doc: first, hold: null, fail: false, refuse: null, writes: [] });
      await p.page.route('**/api/state', async (route) => {
        if (p.hold) await p.hold;
        if (p.fail) return route.abort('connectionrefused');
        return route.fulfill({
          status: 200,
          contentType: 'application/json; charset=utf-8',
          body: JSON.stringify(p.doc),
        });
      });
      await p.page.route('**/api/notes/**', async (route) => {
        const request = route.request();
        const id = decodeURIComponent(new URL(request.url()).pathname.slice('/api/notes/'.length));
        const headers = request.headers();
        p.writes.push({ method: request.method(), id, write: headers['x-quorvane'], type: headers['content-type'] ?? null,
          body: request.postData() ? JSON.parse(request.postData()) : null });
        if (p.refuse) {
          return route.fulfill({ status: 400, contentType: 'application/json', body: JSON.stringify({ error: p.refuse }) });
        }
        const { tags, note } = request.method() === 'POST' ? JSON.parse(request.postData()) : { tags: [], note: '' };
        p.doc = structuredClone(p.doc);
        for (const e of [...p.doc.team.entries, ...p.doc.enemy.entries]) {
          if (e.id === id) Object.assign(e, { tags, user_note: note });
        }
        return route.fulfill({ status: 200, contentType: 'application/json', body: '{"ok": true}' });
      });
      await p.page.goto(server.url);
      return p;
    }

    // Serves `next` and waits until the page has drawn it (`updated` is the mark).
    let tick = 0;
    async function serve(p, next) {
      tick += 1;
      const two = (n) => String(n).padStart(2, '0');
      const updated = `09:${two(Math.floor(tick / 60) % 60)}:${two(tick % 60)}`;
      p.doc = { ...next, updated };
      await p.page.locator('#status-time', { hasText: updated }).waitFor();
    }

    const last = (side) => ({ ...side, current: false, building: false });
    const now = (side) => ({ ...side, current: true, building: false });

    test('the status bar names every phase in words and follows connected and error', async () => {
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      const { page } = p;
      const cases = [
        // Away from the client the page words its code, never the document's error line.
        { set: { connected: false, phase: 'nocreds', error: '拿不到客户端凭据。', client: 'not_running' }, state: 'waiting',
          text: '英雄联盟客户端没有运行', detail: '启动客户端并登录后，这里会自动更新。' },
        { set: { connected: false, phase: 'nocreds', error: '拿不到客户端凭据。', client: 'no_install' }, state: 'waiting',
          text: '没有找到英雄联盟', detail: '没找到游戏的安装目录：请在 Quorvane 窗口里点“设置游戏路径”选择它。' },
        { set: { connected: false, phase: '', error: '客户端未启动或已重启，等待重新连接', client: 'not_running' }, state: 'waiting',
          text: '英雄联盟客户端没有运行', detail: '启动客户端并登录后，这里会自动更新。' },
        { set: { connected: false, phase: '', error: '客户端无响应，等待它恢复', client: 'not_answering' }, state: 'waiting',
          text: '客户端没有响应', detail: '它恢复后，这里会自动更新。' },
        { set: { connected: false, phase: '', client: 'looking' }, state: 'waiting', text: '正在查找英雄联盟客户端…' },
        { set: { connected: false, phase: '', client: 'a code from a newer service' }, state: 'waiting', text: '未连接客户端' },
        { set: { phase: 'None' }, state: 'phase', text: '主界面' },
        { set: { phase: 'Lobby' }, state: 'phase', text: '大厅' },
        { set: { phase: 'Matchmaking' }, state: 'phase', text: '匹配中' },
        { set: { phase: 'ReadyCheck' }, state: 'phase', text: '确认对局' },
        // A fault inside the service and a busy client are worded by their kind.
        { set: { phase: 'ChampSelect', error: 'RuntimeError: boom', error_kind: 'internal' }, state: 'champselect', text: '选人阶段',
          detail: '这一轮分析出错，稍后自动重试' },
        { set: { phase: 'ChampSelect', error: '客户端忙', error_kind: 'busy', client: 'busy' }, state: 'champselect', text: '选人阶段',
          detail: '客户端忙，稍后自动重试' },
        { set: { phase: 'GameStart' }, state: 'ingame', text: '对局中' },
        { set: { phase: 'Reconnect' }, state: 'ingame', text: '对局中' },
        { set: { phase: 'WaitingForStats' }, state: 'phase', text: '结算' },
        { set: { phase: 'PreEndOfGame' }, state: 'phase', text: '结算' },
        { set: { phase: 'EndOfGame' }, state: 'phase', text: '结算' },
        { set: { phase: 'TerminatedInError' }, state: 'phase', text: '已连接' },
        { set: { phase: 'InProgress' }, state: 'ingame', text: '对局中' },
      ];
      for (const c of cases) {
        await serve(p, { ...doc, connected: true, error: '', error_kind: '', ...c.set });
        assert.equal(await page.locator('#status').getAttribute('data-state'), c.state, c.set.phase);
        assert.equal(await page.locator('#status-text').textContent(), c.text, c.set.phase);
        const detail = page.locator('#status-detail');
        assert.equal(await detail.isVisible() ? await detail.textContent() : null, c.detail ?? null, c.set.phase);
      }
      // Once the game is loaded the opponents come to the front by themselves.
      assert.equal(await page.locator('#tab-enemy').getAttribute('aria-selected'), 'true');
      assert.equal(await page.locator('#view-enemy').isVisible(), true);
      await p.close();
    });

    test('a slow answer is said to be slow and keeps the data; only a failed one is a lost connection', async () => {
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      const { page } = p;
      await page.locator('#team-cards .card').nth(3).waitFor();
      let answer;
      p.hold = new Promise((resolve) => { answer = resolve; });
      await page.locator('#status[data-state="slow"]').waitFor();
      assert.equal(await page.locator('#status-text').textContent(), '数据服务响应慢，仍在等待…');
      assert.equal(await page.locator('#stale-banner').isHidden(), true);
      assert.equal(await page.evaluate(() => document.body.classList.contains('stale')), false);
      assert.equal(await page.locator('#team-cards .card').count(), 4);

      p.hold = null;
      answer();
      await page.locator('#status[data-state="champselect"]').waitFor();

      p.fail = true;
      await page.locator('#status[data-state="offline"]').waitFor();
      assert.equal(await page.locator('#status-text').textContent(), '数据服务无法连接');
      assert.equal(await page.locator('#stale-banner').isVisible(), true);
      assert.equal(await page.locator('#team-cards .card').count(), 4);
      await p.close();
    });

    test('nothing from the last game is shown as current, and an analysis under way says so', async () => {
      const team = doc.team;
      const enemy = doc.enemy;
      const notReady = { ready: false, n: 0, entries: [], summary: [] };
      const initialTeam = { ...notReady, swap: { before: 0, after: 0, n: 0, moves: [] } };
      const lastTeam = '上一局 这是上一局的队友，不是当前阵容。';
      const lastEnemy = '上一局 这是上一局的对手，不是当前对局。';
      const cases = [
        { name: 'a new lobby after a game',
          set: { phase: 'Lobby', team: last(team), enemy: last(enemy) },
          want: { status: '大厅', tabs: ['上一局', '上一局'], teamBanner: lastTeam, enemyBanner: lastEnemy, teamEmpty: null, enemyEmpty: null, hand: ['上局'] } },
        { name: 'a new champion select, the last team being replaced',
          set: { phase: 'ChampSelect', team: { ...last(team), building: true }, enemy: last(enemy) },
          want: { status: '选人阶段', tabs: ['分析中…', '上一局'],
            teamBanner: `分析中… 正在读取队友的近期战绩，客户端慢时要几秒。 ${lastTeam}`, enemyBanner: lastEnemy, teamEmpty: null, enemyEmpty: null, hand: ['上局'] } },
        { name: 'the first analysis',
          set: { phase: 'ChampSelect', team: { ...initialTeam, building: true }, enemy: notReady },
          want: { status: '选人阶段', tabs: ['分析中…', ''], teamBanner: null, enemyBanner: null,
            teamEmpty: '分析中… 正在读取队友的近期战绩，客户端慢时要几秒。', enemyEmpty: '还没有对手数据 对局载入后，这里会显示五位对手的近期战绩。', hand: [] } },
        { name: 'champion select before the analysis starts',
          set: { phase: 'ChampSelect', team: initialTeam, enemy: notReady },
          want: { status: '选人阶段', tabs: ['', ''], teamBanner: null, enemyBanner: null,
            teamEmpty: '还没有队友数据 选人阶段已开始，正在等待阵容。', enemyEmpty: '还没有对手数据 对局载入后，这里会显示五位对手的近期战绩。', hand: [] } },
        { name: 'a lobby before any game',
          set: { phase: 'Lobby', team: initialTeam, enemy: notReady },
          want: { status: '大厅', tabs: ['', ''], teamBanner: null, enemyBanner: null,
            teamEmpty: '还没有队友数据 进入选人阶段后，这里会显示四位队友的近期战绩。', enemyEmpty: '还没有对手数据 对局载入后，这里会显示五位对手的近期战绩。', hand: [] } },
        { name: 'the game loading, opponents being analysed',
          set: { phase: 'InProgress', team: now(team), enemy: { ...notReady, building: true } },
          want: { status: '对局中', tabs: ['4', '分析中…'], teamBanner: null, enemyBanner: null, teamEmpty: null,
            enemyEmpty: '分析中… 正在读取对手的近期战绩，客户端慢时要几秒。', hand: ['本局'] } },
        { name: 'the game on, both sides current',
          set: { phase: 'InProgress', team: now(team), enemy: now(enemy) },
          want: { status: '对局中', tabs: ['4', '5'], teamBanner: null, enemyBanner: null, teamEmpty: null, enemyEmpty: null, hand: ['本局'] } },
      ];
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      for (const c of cases) {
        await serve(p, { ...doc, ...c.set });
        const { lines, ...facts } = await viewFacts(p.page);
        assert.deepEqual(facts, c.want, c.name);
      }
      await p.close();
    });

    test('the summary panel claims nothing about teammates nobody analysed', async () => {
      const cases = [
        { hidden: 2, failed: 1, summary: [], want: ['2 名队友名字已隐藏，进入游戏后分析', '1 名队友战绩读取失败'] },
        { hidden: 1, failed: 0, summary: WARNING_LINES.slice(0, 1), want: [WARNING_LINES[0], '1 名队友名字已隐藏，进入游戏后分析'] },
        { hidden: 0, failed: 0, summary: [], want: ['没有需要预警的队友'] },
      ];
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      for (const c of cases) {
        await serve(p, { ...doc, team: { ...doc.team, hidden: c.hidden, failed: c.failed, summary: c.summary } });
        assert.deepEqual((await viewFacts(p.page)).lines, c.want);
        assert.equal(await p.page.locator('#copy-summary').isDisabled(), c.summary.length === 0);
      }
      await p.close();
    });

    // Regression: the page showed nothing new until every player was read.
    test('cards fill in one by one, and nothing is said of the players still being read', async () => {
      const filling = {
        ...doc,
        phase: 'InProgress',
        team: { ...doc.team, current: true, building: true, reading: 3, n: 1, entries: doc.team.entries.slice(0, 1),
          summary: WARNING_LINES.slice(0, 1), hidden: 0, failed: 0, swap: { before: 0, after: 0, n: 0, moves: [] } },
        enemy: { ...doc.enemy, current: true, building: true, reading: 4, n: 1, entries: doc.enemy.entries.slice(0, 1), summary: [] },
      };
      const p = await routedPage({ ...filling, updated: '08:00:00' }, 420);
      const { page } = p;
      // The game has loaded: the opponents are at the front.
      await page.locator('#enemy-cards .card.reading').nth(3).waitFor();
      await page.click('#tab-team');
      assert.equal(await page.locator('#team-cards .card:not(.reading)').count(), 1);
      assert.deepEqual(await page.locator('#team-cards .card.reading').allTextContents(), Array(3).fill('正在读取战绩…'));
      const facts = await viewFacts(page);
      assert.deepEqual(facts.lines, [WARNING_LINES[0], '还在读取 3 名队友的战绩']);
      assert.deepEqual(facts.tabs, ['分析中…', '分析中…']);
      assert.equal(await page.locator('#swap').textContent(), '队友全部分析完后给出换位建议');
      await screenshots(page, 'filling-zh');
      await page.click('#tab-enemy');
      assert.equal(await page.locator('#enemy-cards .card.reading').count(), 4);
      assert.equal(await page.locator('#enemy-line').textContent(), '对手全部分析完后给出速览');
      assert.equal(await page.locator('#copy-enemy').isDisabled(), true);

      await serve(p, { ...doc, phase: 'InProgress', team: now(doc.team), enemy: now(doc.enemy) });
      assert.equal(await page.locator('.card.reading').count(), 0);
      assert.equal(await page.locator('#enemy-cards .card').count(), 5);
      await p.close();
    });

    test('a tab picked by hand holds until the next game or champion select brings its side forward', async () => {
      const newEnemy = structuredClone(doc.enemy);
      newEnemy.entries = newEnemy.entries.map((e, i) => ({ ...e, name: `Next Opponent ${i}#1000${i}`, id: `next-${i}` }));
      const steps = [
        { set: { phase: 'InProgress', enemy: now(doc.enemy) }, want: 'enemy', name: 'the game loads' },
        { click: 'team', want: 'team', name: 'the player looks at his team' },
        { set: { phase: 'InProgress', enemy: now(doc.enemy), error: 'a later pass' }, want: 'team', name: 'the same game goes on' },
        { set: { phase: 'EndOfGame', enemy: last(doc.enemy) }, want: 'team', name: 'the game ends' },
        // Regression: a tab once clicked stayed chosen for every later game.
        { set: { phase: 'InProgress', enemy: now(newEnemy) }, want: 'enemy', name: 'the next game loads' },
        { set: { phase: 'Lobby', enemy: last(newEnemy) }, want: 'team', name: 'back in the lobby' },
        { click: 'enemy', want: 'enemy', name: "the player looks at the last game's opponents" },
        { set: { phase: 'ChampSelect', enemy: last(newEnemy) }, want: 'team', name: 'a new champion select' },
      ];
      const p = await routedPage({ ...doc, phase: 'Lobby', enemy: last(doc.enemy), updated: '08:00:00' });
      const { page } = p;
      for (const s of steps) {
        if (s.click) await page.click(`#tab-${s.click}`);
        else await serve(p, { ...doc, ...s.set });
        assert.equal(await page.locator(`#tab-${s.want}`).getAttribute('aria-selected'), 'true', s.name);
        assert.equal(await page.locator(`#view-${s.want}`).isVisible(), true, s.name);
      }
      await p.close();
    });

    test('premade groups say whether the client showed the party or shared games suggest it', async () => {
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      for (const [kinds, want] of [[['party'], '组队 1'], [['games'], '可能开黑 1']]) {
        await serve(p, { ...doc, team: { ...doc.team, premade: { ...doc.team.premade, kinds } } });
        assert.deepEqual(await p.page.locator('#view-team :is(.premade, .group-chip b)').allTextContents(), [want, want, want], kinds[0]);
      }
      await p.close();
    });

    test('each game of an opened card reads as a player says it: result, how long ago, how long it lasted', async () => {
      const minute = 60000;
      const base = { champ: 'Ahri', k: 1, d: 2, a: 3, cs: 4, dmg: 1234567, mode: '排位', dur: 1805 };
      const cases = [
        { game: { win: true, remake: false, ago: 0.5 * minute }, zh: ['胜', '刚刚'], en: ['W', 'just now'] },
        { game: { win: false, remake: false, ago: 5 * minute }, zh: ['负', '5分钟前'], en: ['L', '5 min ago'] },
        { game: { win: null, remake: false, ago: 61 * minute }, zh: ['—', '1小时前'], en: ['—', '1 hour ago'] },
        { game: { win: false, remake: true, ago: 3 * 60 * minute }, zh: ['重开', '3小时前'], en: ['Remake', '3 hours ago'] },
        { game: { win: true, remake: false, ago: 2 * 1440 * minute }, zh: ['胜', '2天前'], en: ['W', '2 days ago'] },
        { game: { win: true, remake: false, ago: 45 * 1440 * minute }, zh: ['胜', '1个月前'], en: ['W', '1 month ago'] },
        { game: { win: true, remake: false, ago: 400 * 1440 * minute }, zh: ['胜', '1年前'], en: ['W', '1 year ago'] },
      ];
      const games = cases.map(({ game: { ago, ...g } }) => ({ ...base, ...g, ts: Date.now() - ago }));
      const changed = structuredClone(doc);
      changed.team.entries[1].games = games;
      const langs = [
        ['zh', changed, '排位', ['30:05', '补刀 4', '伤害 1,234,567']],
        ['en', toEnglish(changed), 'Ranked', ['30:05', '4 CS', '1,234,567 dmg']],
      ];
      for (const [lang, served, mode, tail] of langs) {
        const p = await routedPage(served);
        const mid = p.page.locator('#team-cards .card[data-name^="Kestrel Vane"]');
        await mid.click({ position: { x: 20, y: 20 } });
        const rows = await mid.locator('.game').evaluateAll((items) => items.map((g) => [
          g.querySelector('.g-res').textContent, ...[...g.querySelectorAll('.g-meta > span')].map((s) => s.textContent)]));
        assert.deepEqual(rows, cases.map((c) => [c[lang][0], mode, c[lang][1], ...tail]), lang);
        assert.equal(await mid.locator('.games-toggle').textContent(), lang === 'zh' ? '近7场战绩' : 'Last 7 games');
        await p.close();
      }
    });

    test('an opened card stays open when a new document redraws the cards', async () => {
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      const { page } = p;
      const mid = () => page.locator('#team-cards .card').nth(2);
      await mid().click({ position: { x: 20, y: 20 } });
      await mid().locator('.games').waitFor();
      const changed = structuredClone(doc);
      changed.team.entries[1].ranked.rate = 99;
      await serve(p, changed);
      await page.locator('#team-cards .rate', { hasText: '99%' }).waitFor();
      assert.equal(await mid().locator('.games .game').count(), 5);
      await p.close();
    });

    test('tags and a note are written through the notes endpoint and shown from the next document', async () => {
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      const { page } = p;
      const jungle = page.locator('#team-cards .card').nth(1);
      const id = by['Moonlit Otter'].id;
      assert.ok(id);
      await jungle.locator('.memo-edit').click();
      await jungle.locator('.tag-toggle[data-tag="afk"]').click();
      await jungle.locator('.tag-toggle[data-tag="troll"]').click();
      await jungle.locator('.tag-toggle[data-tag="troll"]').click();
      await jungle.locator('.note-input').fill('  挂了两把  ');

      // A refused write keeps the editor and says why.
      p.refuse = '备注不能超过 200 字';
      await jungle.locator('[data-act="save"]').click();
      await jungle.locator('.editor-error', { hasText: '备注不能超过 200 字' }).waitFor();
      assert.equal(await jungle.locator('.note-input').inputValue(), '  挂了两把  ');

      p.refuse = null;
      await jungle.locator('[data-act="save"]').click();
      await jungle.locator('.tagchip[data-tag="afk"]').waitFor();
      assert.equal(await jungle.locator('.tagchip').textContent(), '挂机');
      assert.equal(await jungle.locator('.user-note').textContent(), '挂了两把');
      assert.equal(await jungle.locator('.editor').count(), 0);
      const saved = { method: 'POST', id, write: 'write', type: 'application/json', body: { tags: ['afk'], note: '挂了两把' } };
      assert.deepEqual(p.writes, [saved, saved]);

      // Clearing asks the service to forget both.
      const top = page.locator('#team-cards .card').nth(0);
      await top.locator('.memo-edit').click();
      await top.locator('[data-act="remove"]').click();
      await top.locator('.tagchip').first().waitFor({ state: 'detached' });
      assert.deepEqual(p.writes[2], { method: 'DELETE', id: by['橘子汽水'].id, write: 'write', type: null, body: null });
      assert.equal(await top.locator('.user-note').count(), 0);
      await p.close();
    });

    test('a note is counted in characters, not in UTF-16 units, and a draft outlives a redraw', async () => {
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      const { page } = p;
      const card = () => page.locator('#team-cards .card').nth(1);
      await card().locator('.memo-edit').click();
      const save = () => card().locator('[data-act="save"]');

      await card().locator('.note-input').fill('😀'.repeat(200));
      assert.equal(await card().locator('.note-count').textContent(), '200/200');
      assert.equal(await save().isEnabled(), true);
      await card().locator('.note-input').press('End');
      await card().locator('.note-input').pressSequentially('!');
      assert.equal(await card().locator('.note-count').textContent(), '201/200');
      assert.equal(await save().isDisabled(), true);

      // Regression: a new document rebuilt the card and dropped what was typed.
      const changed = structuredClone(doc);
      changed.team.entries[3].level = 421;
      await serve(p, changed);
      await card().locator('.level', { hasText: '421' }).waitFor();
      assert.equal(await card().locator('.note-input').inputValue(), `${'😀'.repeat(200)}!`);
      assert.equal(await page.evaluate(() => document.activeElement?.classList.contains('note-input')), true);
      await card().locator('.note-input').press('Backspace');
      assert.equal(await save().isEnabled(), true);
      await card().locator('[data-act="cancel"]').click();
      assert.equal(await card().locator('.editor').count(), 0);
      assert.deepEqual(p.writes, []);
      await p.close();
    });

    // A notice of a memory that works (a damaged file moved aside) was shown as
    // the memory being off, and the editing went away with it.
    test('with the player store off one quiet line says why and nothing offers to write; a notice leaves it on', async () => {
      const cases = [
        // The service's own sentence, said once: "记忆功能已关闭：记忆暂不可用：…" doubled it
        // and called off a memory that is tried again.
        { set: { memory_state: 'off', memory: '记忆暂不可用：磁盘已满，无法写入 players.db' }, line: '记忆暂不可用：磁盘已满，无法写入 players.db', on: false },
        { set: { memory_state: 'notice', memory: '玩家记录文件已损坏，已移到 players.db.corrupt-1，并新建了一个' },
          line: '玩家记录文件已损坏，已移到 players.db.corrupt-1，并新建了一个', on: true },
        { set: { memory_state: 'ok', memory: '' }, line: null, on: true },
      ];
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      const { page } = p;
      for (const c of cases) {
        await serve(p, { ...doc, ...c.set });
        await page.locator('#team-cards .card').nth(3).waitFor();
        const line = page.locator('#memory-line');
        assert.equal(await line.isVisible() ? await line.textContent() : null, c.line, c.set.memory_state);
        assert.equal(await line.getAttribute('data-state'), c.set.memory_state);
        assert.equal(await page.locator('.memo-edit').count() > 0, c.on, c.set.memory_state);
        assert.equal(await page.locator('#export-notes').isVisible(), c.on, c.set.memory_state);
      }
      await p.close();
    });

    test('names from other players are shown as text, never as markup', async () => {
      const hostile = '<img src=x onerror="window.__pwned=1">#12345';
      const entry = {
        ...doc.team.entries[2], name: hostile, pos: '未知', warn: '<b>x</b>', user_note: '<i>y</i>\u202Egpj.exe',
        ranked: { n: 2, wins: 0, losses: 0, rate: null }, pos_match: null,
      };
      const p = await routedPage({
        ...doc,
        team: { ...doc.team, entries: [entry], n: 1, premade: { any: false, groups: [] }, swap: { ...doc.team.swap, moves: [{ name: hostile, from: '上路', to: '中路' }] } },
      });
      const { page } = p;
      await page.locator('#team-cards .card').waitFor();
      const [facts] = await cardFacts(page, '#team-cards');
      assert.equal(facts.name, hostile);
      assert.equal(facts.warn, '<b>x</b>');
      assert.equal(facts.rate, '—');
      assert.equal(facts.match, null);
      // Regression: a bidi override in a note turned the rest of it around.
      assert.equal(await page.locator('.user-note').textContent(), '<i>y</i>\uFFFDgpj.exe');
      assert.equal(await page.locator('main img, main b:text-is("x"), main i').count(), 0);
      assert.equal(await page.evaluate(() => window.__pwned), undefined);
      await p.close();
    });

    test('at 420 px long names end in an ellipsis, tags and premade chips stay whole, and a bidi override stays inside its name', async () => {
      const rlo = '\u202E';
      const changed = structuredClone(doc);
      const [support, mid] = changed.team.entries;
      support.name = `${'Evenfall Cartographer of the Northern Shore'.repeat(2)}#31027`;
      mid.name = `${rlo}Kestrel Vane#58214`;
      changed.team.premade.groups = [[support.name, mid.name]];
      changed.team.swap.moves[1].name = mid.name;
      const p = await routedPage(changed, 420);
      const { page } = p;
      await page.locator('#team-cards .card').nth(3).waitFor();
      const layout = await page.evaluate(() => {
        const cards = [...document.querySelectorAll('#team-cards .card')];
        const box = (el) => el.getBoundingClientRect();
        const long = cards[3];
        const lines = (el) => el.getClientRects().length;
        return {
          wide: document.documentElement.scrollWidth,
          cut: long.querySelector('.gname').scrollWidth > long.querySelector('.gname').clientWidth,
          overflow: getComputedStyle(long.querySelector('.gname')).textOverflow,
          title: long.querySelector('.name').title,
          tagInside: box(long.querySelector('.tag')).right <= box(long).right,
          isolated: [...document.querySelectorAll('.gname, .tag, .move-name, .group-chip .member')]
            .every((el) => ['isolate', 'isolate-override', 'plaintext'].includes(getComputedStyle(el).unicodeBidi)),
          tagAfterName: cards.every((c) => box(c.querySelector('.tag')).left >= box(c.querySelector('.gname')).right - 1),
          moveInOrder: [...document.querySelectorAll('.move')].every((m) => box(m.querySelector('.move-pos')).left >= box(m.querySelector('.move-name')).right),
          broken: [...document.querySelectorAll('#view-team :is(.premade, .tag, .group-chip b, .auto, .rank, .trait)')]
            .filter((el) => lines(el) !== 1).map((el) => el.textContent),
        };
      });
      assert.deepEqual(layout, {
        wide: 420, cut: true, overflow: 'ellipsis', title: support.name, tagInside: true,
        isolated: true, tagAfterName: true, moveInOrder: true, broken: [],
      });
      await p.close();
    });

    // Regression: a right-to-left override in a name turned the tag after it around.
    test('a right-to-left override in a name stays inside the name', async () => {
      const name = 'Mira\u202E#12345';
      const entry = { ...doc.team.entries[2], name };
      const p = await routedPage({
        ...doc,
        team: { ...doc.team, entries: [entry], n: 1, premade: { any: false, groups: [] },
          swap: { ...doc.team.swap, moves: [{ name: 'Kay\u202E', from: '上路', to: '中路' }] } },
      });
      const { page } = p;
      await page.locator('#swap .move').waitFor();
      // Left edges of the first and the last character of an element's text,
      // wherever that text node sits inside it.
      const ends = (selector, first, last) => page.$eval(selector, (el, [a, b]) => {
        const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
        const left = (ch) => {
          for (let node = walker.currentNode; node; node = walker.nextNode()) {
            const i = node.nodeType === Node.TEXT_NODE ? node.data.indexOf(ch) : -1;
            if (i >= 0) {
              const range = document.createRange();
              range.setStart(node, i);
              range.setEnd(node, i + 1);
              return range.getBoundingClientRect().left;
            }
          }
          return null;
        };
        const x = left(a);
        walker.currentNode = el;
        return [x, left(b)];
      }, [first, last]);
      const [hash, five] = await ends('#team-cards .card .tag', '#', '5');
      assert.ok(hash < five, 'the tag reads #12345, left to right');
      const [from, to] = await ends('#swap .move', '上', '中');
      assert.ok(from < to, 'the move reads 上路 → 中路, left to right');
      await p.close();
    });

    test('cards show the rank beside the level, the streak, this queue\'s record and the champion in hand', async () => {
      const form = [
        { rank: { queue: 'RANKED_SOLO_5x5', tier: 'DIAMOND', division: 'II', lp: 56, text: '璀璨钻石 II 56点' },
          queue_record: { wins: 8, losses: 3 }, streak: 3, champ: { id: 103, name: '阿狸', games: 5, wins: 4 } },
        { rank: { queue: 'RANKED_SOLO_5x5', tier: 'MASTER', division: 'I', lp: 212, text: '超凡大师 212点' },
          queue_record: { wins: 0, losses: 0 }, streak: -4, champ: { id: 22, name: '寒冰射手', games: 0, wins: 0 } },
        { rank: { queue: 'RANKED_FLEX_SR', tier: '', division: 'NA', lp: 0, text: '未定级' },
          queue_record: { wins: 2, losses: 5 }, streak: 0, champ: null, hand: '' },
        { rank: null, queue_record: { wins: 1, losses: 1 }, streak: 0, champ: null, hand: '' },
      ];
      const changed = structuredClone(doc);
      // One position each, in card order, so that form[i] is the i-th card.
      changed.team.entries = changed.team.entries.map((e, i) => ({ ...e, ...form[i], ok: true,
        pos: ['上路', '打野', '中路', '下路'][i], pos_code: ['TOP', 'JUNGLE', 'MIDDLE', 'BOTTOM'][i],
        ranked: e.ranked ?? { n: 0, wins: 0, losses: 0, rate: null } }));
      const p = await routedPage({ ...changed, updated: '08:00:00' });
      const { page } = p;
      await page.locator('#team-cards .card').nth(3).waitFor();
      const facts = await page.$$eval('#team-cards .card', (cards) => cards.map((c) => {
        const text = (sel) => c.querySelector(sel)?.textContent ?? null;
        return {
          rank: text('.meta .rank'),
          tier: c.querySelector('.meta .rank')?.className ?? null,
          streak: text('.streak'),
          record: text('.queue-record'),
          champ: c.querySelector('.champ-now') ? `${text('.champ-now')} ${text('.champ-rec')}` : null,
        };
      }));
      assert.deepEqual(facts, [
        { rank: '璀璨钻石 II 56点', tier: 'rank tier-diamond', streak: '3连胜', record: '单双 8胜3负', champ: '阿狸 本英雄 5场4胜' },
        { rank: '超凡大师 212点', tier: 'rank tier-master', streak: '4连败', record: null, champ: '寒冰射手 本英雄 近15场未用' },
        { rank: '未定级', tier: 'rank tier-none', streak: null, record: '灵活 2胜5负', champ: null },
        { rank: null, tier: null, streak: null, record: '单双 1胜1负', champ: null },
      ]);
      for (const width of [420, 1400]) {
        await page.setViewportSize({ width, height: 900 });
        await page.screenshot({ path: path.join(ARTIFACTS, `page-form-${width}.png`), fullPage: true });
      }
      await p.close();
    });

    // Every kind in every language: the chip says the fact, its title the
    // figure. A kind the page does not know, or one without its champion, shows nothing.
    test('each trait is a chip whose title gives its figure, in every language', async () => {
      const kinds = [
        ['one_trick', { count: 11, of: 15 }], ['one_trick_mastery', { count: 73 }], ['mastered', { count: 7, points: 253400 }],
        ['first_time', {}], ['veteran', { count: 8, of: 15 }], ['new_to_champion', { of: 15, points: 21000 }],
        ['new_to_champion', { of: 15 }], ['first_today', { count: 9 }], ['long_pause', { count: 23 }], ['casual', { count: 2, of: 15 }],
      ];
      const langs = {
        zh: { champ: '亚索', want: [
          ['绝活亚索', '近15场中11场用亚索'], ['绝活亚索', '亚索熟练度占73%'], ['亚索熟练度7级', '7级 25.3万点'], ['首次用亚索', '熟练度显示他没用过亚索'],
          ['亚索老手', '近15场中8场用亚索'], ['近期没用亚索', '近15场没有用亚索，熟练度2.1万点'], ['近期没用亚索', '近15场没有用亚索'],
          ['距上局9小时', '他的上一局在9小时前结束'], ['久未上线', '距上局23天'], ['少打排位', '近15场中2场排位']] },
        en: { champ: 'Yasuo', want: [
          ['one-trick Yasuo', '11 of his last 15 games on Yasuo'], ['one-trick Yasuo', '73% of his mastery points on Yasuo'],
          ['Yasuo mastery 7', 'mastery 7 · 253.4k pts'], ['first time on Yasuo', 'mastery shows no games on Yasuo'],
          ['Yasuo veteran', '8 of his last 15 games on Yasuo'], ['no Yasuo lately', 'none of his last 15 games on Yasuo · 21.0k pts of mastery'],
          ['no Yasuo lately', 'none of his last 15 games on Yasuo'], ['9h since last game', 'his last game ended 9 hours ago'],
          ['back after a break', '23 days since his last game'], ['mostly casual', '2 ranked of his last 15 games']] },
        zh_TW: { champ: '犽宿', want: [
          ['絕活犽宿', '近15場中11場用犽宿'], ['絕活犽宿', '犽宿熟練度佔73%'], ['犽宿熟練度7級', '7級 25.3萬點'], ['首次用犽宿', '熟練度顯示他沒用過犽宿'],
          ['犽宿老手', '近15場中8場用犽宿'], ['近期沒用犽宿', '近15場沒有用犽宿，熟練度2.1萬點'], ['近期沒用犽宿', '近15場沒有用犽宿'],
          ['距上一場9小時', '他的上一場在9小時前結束'], ['久未上線', '距上一場23天'], ['少打積分', '近15場中2場積分']] },
      };
      const p = await routedPage({ ...doc, updated: '08:00:00' }, 420);
      const names = doc.team.entries.slice(0, 3).map((e) => e.name);
      for (const [lang, { champ, want }] of Object.entries(langs)) {
        const traits = kinds.map(([kind, f]) => ({ kind, count: 0, of: 0, champ, points: null, ...f }));
        const changed = structuredClone(doc);
        changed.lang = lang;
        changed.team.entries[0].traits = traits.slice(0, 4);
        changed.team.entries[1].traits = traits.slice(4, 8);
        changed.team.entries[2].traits = [...traits.slice(8), { kind: 'a_kind_from_a_newer_service', count: 1, of: 2, champ },
          { kind: 'one_trick', count: 9, of: 15, champ: '' }];
        await serve(p, changed);
        const shown = await p.page.$$eval('#team-cards .card', (cards, order) => order.flatMap((name) => [
          ...cards.find((c) => c.dataset.name === name).querySelectorAll('.trait')].map((t) => [t.textContent, t.title])), names);
        assert.deepEqual(shown, want, lang);
        assert.ok(await p.page.evaluate(() => document.documentElement.scrollWidth) <= 420, lang);
      }
      await p.close();
    });

    test('a poll that changes only the clock leaves the cards in place; new players replace them', async () => {
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      const { page } = p;
      await page.locator('#status-time', { hasText: '08:00:00' }).waitFor();
      await page.evaluate(() => { document.querySelector('#team-cards .card').dataset.mark = 'kept'; });

      p.doc = { ...doc, updated: '08:00:01' };
      await page.locator('#status-time', { hasText: '08:00:01' }).waitFor();
      assert.equal(await page.locator('#team-cards .card[data-mark="kept"]').count(), 1);

      const changed = structuredClone(doc);
      changed.team.entries[0].ranked.rate = 99;
      p.doc = { ...changed, updated: '08:00:02' };
      await page.locator('#team-cards .card .rate', { hasText: '99%' }).waitFor();
      assert.equal(await page.locator('#team-cards .card[data-mark="kept"]').count(), 0);
      await p.close();
    });

    // The client closed after a game: the cards still on screen are the last
    // game's, and the status says so in words a player reads, in the page's
    // language. Once the client is back in that game they are current again.
    test('a closed client is said in a player\'s words and the cards on screen are the last game\'s', async () => {
      const cases = [
        { lang: 'zh', source: doc, error: '拿不到客户端凭据。',
          want: { status: '英雄联盟客户端没有运行', tabs: ['上一局', '上一局'],
            teamBanner: '上一局 这是上一局的队友，不是当前阵容。', enemyBanner: '上一局 这是上一局的对手，不是当前对局。',
            teamEmpty: null, enemyEmpty: null, hand: ['上局'] },
          detail: '启动客户端并登录后，这里会自动更新。', back: { status: '对局中', tabs: ['4', '5'], hand: ['本局'] } },
        // Regression: the error line of the document, in Chinese, was shown on an English page.
        { lang: 'en', source: toEnglish(doc), error: '拿不到客户端凭据。',
          want: { status: "The League client isn't running", tabs: ['Last game', 'Last game'],
            teamBanner: "Last game These are last game's teammates, not your current team.",
            enemyBanner: "Last game These are last game's opponents, not a game in progress.",
            teamEmpty: null, enemyEmpty: null, hand: ['Played'] },
          detail: 'Start it and log in; this page updates by itself.', back: { status: 'In game', tabs: ['4', '5'], hand: ['Now'] } },
      ];
      for (const c of cases) {
        const base = { ...c.source, team: now(c.source.team), enemy: now(c.source.enemy) };
        const closed = { ...base, connected: false, phase: 'nocreds', error: c.error, client: 'not_running' };
        const p = await routedPage({ ...closed, updated: '08:00:00' }, 420);
        const { page } = p;
        await page.locator('#team-banner .badge-past').waitFor();
        const { lines, ...facts } = await viewFacts(page);
        assert.deepEqual(facts, c.want, c.lang);
        assert.equal(await page.locator('#status-detail').textContent(), c.detail, c.lang);
        assert.equal(await page.locator('#status').getAttribute('data-state'), 'waiting');
        if (c.lang === 'en') {
          const text = await pageWords(page);
          assert.doesNotMatch(text, CJK, text.match(new RegExp(`.{0,20}${CJK.source}.{0,20}`))?.[0]);
        }
        await screenshots(page, `closed-${c.lang}`);
        await page.click('#tab-enemy');
        await screenshots(page, `closed-enemy-${c.lang}`);

        await serve(p, { ...base, phase: 'InProgress', client: 'connected' });
        const again = await viewFacts(page);
        assert.deepEqual({ status: again.status, tabs: again.tabs, hand: again.hand }, c.back, c.lang);
        assert.equal(again.teamBanner, null);
        await p.close();
      }
    });

    // Regression: the English status bar repeated the service's "not running"
    // sentence under the page's own words for it.
    test('in English the status bar says each state once, in the page\'s words', async () => {
      const english = toEnglish(doc);
      const p = await routedPage({ ...english, updated: '08:00:00' });
      const { page } = p;
      const cases = [
        { set: { connected: false, phase: '', client: 'not_running', error_kind: 'no_client',
          error: 'The client is not running or has restarted; waiting to reconnect' },
        text: "The League client isn't running", detail: 'Start it and log in; this page updates by itself.' },
        { set: { connected: false, phase: '', client: 'not_answering', error_kind: 'not_answering',
          error: 'The client is not answering; waiting for it' },
        text: "The client isn't answering", detail: 'This page updates once it answers again.' },
        { set: { connected: true, phase: 'ChampSelect', client: 'busy', error_kind: 'busy', error: 'client busy' },
          text: 'Champ select', detail: 'The client is busy; trying again shortly' },
        { set: { connected: true, phase: 'ChampSelect', client: 'connected', error_kind: 'internal', error: 'Error: boom' },
          text: 'Champ select', detail: 'This round of analysis failed; trying again shortly', title: 'Error: boom' },
      ];
      for (const c of cases) {
        await serve(p, { ...english, ...c.set });
        const kind = c.set.error_kind;
        assert.equal(await page.locator('#status-text').textContent(), c.text, kind);
        assert.equal(await page.locator('#status-detail').textContent(), c.detail, kind);
        assert.equal(await page.locator('#status-detail').getAttribute('title'), c.title ?? null, kind);
        const shown = await page.evaluate(() => document.body.innerText);
        assert.equal(shown.includes(c.set.error), false, `${kind}: the document's sentence is on the page`);
        assert.doesNotMatch(await pageWords(page), CJK, kind);
      }
      await p.close();
    });

    test('screenshots of the last game\'s team and of an analysis under way', async () => {
      const p = await routedPage({ ...doc, phase: 'Lobby', team: last(doc.team), enemy: last(doc.enemy), updated: '08:00:00' }, 420);
      await p.page.locator('#team-banner .badge-past').waitFor();
      await screenshots(p.page, 'lastgame-zh');
      await serve(p, { ...doc, phase: 'ChampSelect', team: { ...last(doc.team), building: true }, enemy: last(doc.enemy) });
      await screenshots(p.page, 'building-zh');
      await p.close();
    });

    test('in English every word of the page is English, and the document\'s own texts are shown as they come', async () => {
      const english = toEnglish(doc);
      const p = await routedPage({ ...english, updated: '08:00:00' });
      const { page } = p;
      await page.locator('#team-cards .card').nth(3).waitFor();
      assert.equal(await page.locator('html').getAttribute('lang'), 'en');
      assert.deepEqual(await page.locator('.tab > span:first-child').allTextContents(), ['Teammates', 'Opponents']);
      assert.equal(await page.locator('#copy-summary').textContent(), 'Copy to chat');
      assert.equal(await page.locator('#status-text').textContent(), 'Champ select');
      assert.deepEqual((await cardFacts(page, '#team-cards')).map((f) => [f.premade, f.match]), [
        [null, 'Mains bot'], [null, null], ['Likely premade 1', '✓ Main role'], ['Likely premade 1', '✓ Main role'],
      ]);
      const extras = await cardExtras(page, '#team-cards');
      assert.deepEqual(extras.map((e) => [e.auto, e.met, e.tags]), [
        [null, null, ['Toxic', 'Feeder']],
        [null, null, []],
        [null, 'met 3× · 3 days ago · same team · we won · he played Ryze', ['Reliable']],
        ['Autofill', null, []],
      ]);
      // The document's lines, their positions in bold by the English mark.
      assert.deepEqual(await page.locator('#summary-lines b').allTextContents(), ['Support', 'Mid', 'Top', 'Jungle']);
      const look = async (state) => {
        const text = await pageWords(page);
        assert.doesNotMatch(text, CJK, `${state}: ${text.match(new RegExp(`.{0,20}${CJK.source}.{0,20}`))?.[0]}`);
      };
      await look('champion select');
      await screenshots(page, 'champselect-en');

      await page.locator('#summary-lines .line').first().click();
      await page.locator('#summary-lines .line[data-flash="Copied"]').waitFor();
      await page.locator('#team-cards .card').nth(1).locator('.memo-edit').click();
      await page.locator('#team-cards .card').nth(2).click({ position: { x: 20, y: 20 } });
      await page.locator('#team-cards .card').nth(2).locator('.games').waitFor();
      await look('games and the editor open');
      await page.locator('#team-cards .card').nth(1).locator('[data-act="cancel"]').click();
      await screenshots(page, 'games-en');

      await page.click('#tab-enemy');
      assert.deepEqual((await cardExtras(page, '#enemy-cards')).map((e) => e.few), [null, 'only 3 games', null, null, null]);
      await look('the opponents');
      await page.click('#tab-team');

      await serve(p, { ...english, phase: 'Lobby', team: last(english.team), enemy: last(english.enemy) });
      assert.deepEqual((await viewFacts(page)).tabs, ['Last game', 'Last game']);
      assert.equal(await page.locator('#team-banner').textContent(), "Last game These are last game's teammates, not your current team.");
      await look('the last game');
      await screenshots(page, 'lastgame-en');

      await serve(p, { ...english, phase: 'ChampSelect', team: { ...last(english.team), building: true }, enemy: last(english.enemy) });
      assert.equal((await viewFacts(page)).tabs[0], 'Analysing…');
      await look('analysing');
      await screenshots(page, 'building-en');

      await serve(p, { ...english, phase: 'ChampSelect',
        team: { ...english.team, current: true, building: true, reading: 2, entries: english.team.entries.slice(0, 2), summary: [] },
        enemy: last(english.enemy) });
      assert.deepEqual((await viewFacts(page)).lines, ["Still reading 2 teammates' match histories"]);
      assert.equal(await page.locator('#team-cards .card.reading').count(), 2);
      await look('cards filling in');
      await screenshots(page, 'filling-en');

      await serve(p, { ...english, team: { ...english.team, hidden: 2, failed: 1, summary: [] } });
      assert.deepEqual((await viewFacts(page)).lines, [
        "2 teammates' names are hidden until the game; analysed once it loads",
        "Couldn't read 1 teammate's match history",
      ]);
      await look('teammates not analysed');

      await serve(p, { ...english, phase: 'Lobby', memory_state: 'off', memory: 'Memory unavailable: the disk is full, cannot write players.db', team: { ...english.team, ready: false, entries: [] } });
      await look('an empty lobby');
      assert.equal(await page.locator('#memory-line').textContent(), 'Memory unavailable: the disk is full, cannot write players.db');

      let answer;
      p.hold = new Promise((resolve) => { answer = resolve; });
      await page.locator('#status[data-state="slow"]').waitFor();
      await look('a slow answer');
      p.fail = true;
      answer();
      await page.locator('#status[data-state="offline"]').waitFor();
      await look('the connection lost');
      await p.close();
    });

    test('documents without players show the empty states', async () => {
      const empty = { ready: false, n: 0, entries: [], summary: [] };
      const p = await routedPage({
        connected: true, phase: 'Lobby', updated: '08:00:00',
        team: { ...empty, swap: { before: 0, after: 0, n: 0, moves: [] } }, enemy: empty,
      });
      const { page } = p;
      await page.locator('#team-empty').waitFor();
      assert.equal(await page.locator('#team-body').isHidden(), true);
      await page.click('#tab-enemy');
      await page.locator('#enemy-empty').waitFor();
      assert.equal(await page.locator('.card').count(), 0);
      await p.close();
    });
  });

  // Last: it stops the service.
  test('when the service goes away the page says so and keeps the last data', async () => {
    const p = await openPage(browser, server.url, 1400);
    const { page } = p;
    await page.locator('#team-cards .card').nth(3).waitFor();
    await server.stop();
    await page.locator('#status[data-state="offline"]').waitFor();
    assert.equal(await page.locator('#status-text').textContent(), '数据服务无法连接');
    assert.equal(await page.locator('#stale-banner').isVisible(), true);
    assert.equal(await page.evaluate(() => document.body.classList.contains('stale')), true);
    assert.equal(await page.locator('#team-cards .card').count(), 4);
    await p.close();
  });
});

// The mock in each language, as the service serves it: the season, mastery,
// traits and met-before lines, and the games played together opened from them.
describe('the season, mastery, traits and games met on the mock, in every language', () => {
  const cases = [
    { lang: 'zh', htmlLang: 'zh-CN', tabs: ['我方队友', '对手'],
      season: { mid: '61胜48负 56% · 最高 流光翡翠 IV · 上赛季 华贵铂金 II', private: '30胜28负 52% · 最高 荣耀黄金 IV · 上赛季 不屈白银 II',
        noCounts: '最高 璀璨钻石 I · 上赛季 流光翡翠 I' },
      mastery: { first: '万花通灵 无熟练度', mid: '符文法师 7级 25.3万点', private: '李青 5级 3.2万点' }, champFirst: '本英雄 首次',
      veteran: ['符文法师老手', '近15场中8场用符文法师'],
      met: { team: '遇见 3次 · 3天前 · 同队 · 我方胜 · 他用符文法师', enemy: '遇见 2次 · 12天前 · 对手 · 我方负 · 他用诺克萨斯之手' },
      games: [['同队', '我方胜', '他 符文法师 7/2/9', '我 九尾妖狐'], ['对手', '我方负', '他 猩红收割者 5/6/4', '我 琴瑟仙女'],
        ['同队', '我方负', '他 卡牌大师 3/5/11', '我 探险家']],
      enemyGame: ['对手', '我方负', '他 诺克萨斯之手 9/3/5', '我 九尾妖狐'] },
    { lang: 'en', htmlLang: 'en', tabs: ['Teammates', 'Opponents'],
      season: { mid: '61W 48L 56% · peak Emerald IV · last season Platinum II', private: '30W 28L 52% · peak Gold IV · last season Silver II',
        noCounts: 'peak Diamond I · last season Emerald I' },
      mastery: { first: 'Neeko: no mastery', mid: 'Ryze M7 253.4k pts', private: 'Lee Sin M5 32.1k pts' }, champFirst: 'first game on this champ',
      veteran: ['Ryze veteran', '8 of his last 15 games on Ryze'],
      met: { team: 'met 3× · 3 days ago · same team · we won · he played Ryze', enemy: 'met 2× · 12 days ago · opponent · we lost · he played Darius' },
      games: [['same team', 'we won', 'he: Ryze 7/2/9', 'me: Ahri'], ['opponent', 'we lost', 'he: Vladimir 5/6/4', 'me: Sona'],
        ['same team', 'we lost', 'he: Twisted Fate 3/5/11', 'me: Ezreal']],
      enemyGame: ['opponent', 'we lost', 'he: Darius 9/3/5', 'me: Ahri'] },
    { lang: 'zh_TW', htmlLang: 'zh-TW', tabs: ['我方隊友', '對手'],
      season: { mid: '61勝48敗 56% · 最高 翡翠 IV · 上賽季 白金 II', private: '30勝28敗 52% · 最高 金牌 IV · 上賽季 銀牌 II',
        noCounts: '最高 鑽石 I · 上賽季 翡翠 I' },
      mastery: { first: '妮可 無熟練度', mid: '雷茲 7級 25.3萬點', private: '李星 5級 3.2萬點' }, champFirst: '本英雄 首次',
      veteran: ['雷茲老手', '近15場中8場用雷茲'],
      met: { team: '遇過 3次 · 3天前 · 同隊 · 我方勝 · 他用雷茲', enemy: '遇過 2次 · 12天前 · 對手 · 我方敗 · 他用達瑞斯' },
      games: [['同隊', '我方勝', '他 雷茲 7/2/9', '我 阿璃'], ['對手', '我方敗', '他 弗拉迪米爾 5/6/4', '我 索娜'],
        ['同隊', '我方敗', '他 逆命 3/5/11', '我 伊澤瑞爾']],
      enemyGame: ['對手', '我方敗', '他 達瑞斯 9/3/5', '我 阿璃'] },
  ];
  let browser;
  before(async () => {
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
    fs.mkdirSync(ARTIFACTS, { recursive: true });
  });
  after(async () => { await browser?.close(); });

  // Every table words the same things: a key missing from one is a word missing on its page.
  // Read as the page reads them, in the browser: Node.js 18 (Debian 12's) loads no ES
  // module outside a package that says so.
  test('every word table has the same keys', async () => {
    const server = await startServer();
    const p = await openPage(browser, server.url, 420);
    try {
      const shapes = await p.page.evaluate(async () => {
        const { WORDS } = await import('/words.js');
        const shape = (v) => (v && typeof v === 'object' ? Object.fromEntries(Object.keys(v).sort().map((k) => [k, shape(v[k])])) : typeof v);
        return Object.fromEntries(Object.entries(WORDS).map(([lang, table]) => [lang, shape(table)]));
      });
      for (const lang of Object.keys(shapes)) assert.deepEqual(shapes[lang], shapes.zh, lang);
      assert.deepEqual(Object.keys(shapes).sort(), cases.map((c) => c.lang).sort());
    } finally {
      await p.close();
      await server.stop();
    }
  });

  for (const c of cases) {
    test(`in ${c.lang}: the season, mastery and traits on each card; met before on both sides opens the games together`, async () => {
      const server = await startServer(['--lang', c.lang]);
      const p = await openPage(browser, server.url, 420);
      const { page } = p;
      try {
        const card = (side, name) => page.locator(`#${side}-cards .card[data-name^="${name}"]`);
        const text = (side, name, sel) => card(side, name).locator(sel).textContent();
        await card('team', 'Kestrel Vane').waitFor();
        assert.equal(await page.locator('html').getAttribute('lang'), c.htmlLang);
        assert.deepEqual(await page.locator('.tab > span:first-child').allTextContents(), c.tabs);

        assert.equal(await text('team', 'Kestrel Vane', '.season'), c.season.mid);
        assert.equal(await text('team', 'Kestrel Vane', '.mastery-hand'), c.mastery.mid);
        // His games are hidden; his rank, season and mastery are not.
        assert.equal(await text('team', 'Moonlit Otter', '.season'), c.season.private);
        assert.equal(await text('team', 'Moonlit Otter', '.mastery-hand'), c.mastery.private);
        assert.equal(await card('team', 'Moonlit Otter').locator('.rank').count(), 1);
        // His mastery lists every champion of his games but the one in his hand: his first game on it.
        assert.equal(await text('team', '晚风不识字', '.mastery-hand'), c.mastery.first);
        assert.equal(await text('team', '晚风不识字', '.champ-rec'), c.champFirst);
        assert.equal(await card('team', 'Kestrel Vane').locator('.mastery-best .best').count(), 3);
        const chip = card('team', 'Kestrel Vane').locator('.trait');
        assert.deepEqual([await chip.textContent(), await chip.getAttribute('title')], c.veteran);

        const met = card('team', 'Kestrel Vane').locator('button.met');
        assert.equal(await met.textContent(), c.met.team);
        await met.focus();
        await page.keyboard.press('Enter');
        const rows = card('team', 'Kestrel Vane').locator('.met-game');
        await rows.nth(2).waitFor();
        assert.equal(await met.getAttribute('aria-expanded'), 'true');
        const listed = await rows.evaluateAll((items) => items.map((g) => ({
          date: g.querySelector('.mg-date').textContent,
          rest: [...g.querySelectorAll('span:not(.mg-date)')].map((x) => x.textContent),
        })));
        assert.deepEqual(listed.map((g) => g.rest), c.games);
        const { games } = await (await fetch(`${server.url}/api/met/${(await (await fetch(`${server.url}/api/state`)).json())
          .team.entries.find((e) => e.name.startsWith('Kestrel Vane')).id}`)).json();
        listed.forEach((g, i) => assert.match(g.date, new RegExp(`\\b${new Date(games[i].end_ts).getDate()}\\b`), g.date));
        assert.equal(await page.evaluate(() => document.activeElement?.classList.contains('met')), true, 'the focus stays on the line');
        // Also: nothing overflows at 420 px.
        await screenshots(page, `met-${c.lang}`);
        await page.keyboard.press('Enter');
        await rows.first().waitFor({ state: 'detached' });
        assert.equal(await met.getAttribute('aria-expanded'), 'false');

        await page.click('#tab-enemy');
        // A server that counts no season games: nothing is said of them.
        assert.equal(await text('enemy', 'Pale Lantern', '.season'), c.season.noCounts);
        const enemyMet = card('enemy', '雾里看花').locator('button.met');
        assert.equal(await enemyMet.textContent(), c.met.enemy);
        await enemyMet.click();
        const enemyRows = card('enemy', '雾里看花').locator('.met-game');
        await enemyRows.nth(1).waitFor();
        assert.deepEqual(await enemyRows.first().locator('span:not(.mg-date)').allTextContents(), c.enemyGame);
        assert.equal(await card('enemy', '雾里看花').locator('.games').count(), 0, 'the line is not a click on the card');
        await screenshots(page, `met-enemy-${c.lang}`);
      } finally {
        await p.close();
        await server.stop();
      }
    });
  }
});
