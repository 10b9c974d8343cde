// Drives the browser page in Chromium against the data service in mock mode.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const BIN = process.env.QV_BIN || path.join(ROOT, 'build', 'bin');
const ARTIFACTS = path.join(ROOT, 'build', 'artifacts');
const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
// Upper bounds for a broken run, not waits: every wait below ends on an event.
const START_LIMIT_MS = 20000;
const STEP_LIMIT_MS = 10000;

const WARNING_LINES = [
  '辅助需要预警，这个玩家近10场排位胜率为30%',
  '中路需要预警，这个玩家近15场排位胜率为33%',
  '上路需要预警，英雄池分散，近9场排位用了6个英雄',
  '打野需要预警，这个玩家信息未获取',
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

// Starts `server --mock` and resolves once it says it is listening.
async function startServer() {
  const port = await freePort();
  const child = spawn(path.join(BIN, 'server'), ['--mock', '--port', String(port)], {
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
      if (out.includes('服务已启动')) {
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

// Every page records what its content security policy blocked, from the
// document's own event; closing it fails the test if anything was.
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
  if (url) await page.goto(url);
  return {
    page,
    errors,
    blocked,
    async close() {
      await context.close();
      assert.deepEqual(blocked, [], 'the content security policy blocked part of the page');
    },
  };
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

describe('browser page on the mock service', () => {
  let server;
  let browser;
  let doc;

  before(async () => {
    server = await startServer();
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
    doc = await (await fetch(`${server.url}/api/state`)).json();
    fs.mkdirSync(ARTIFACTS, { recursive: true });
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test('teammate cards show names, rates, results, notes and premades', async () => {
    const { page, errors, close } = await openPage(browser, server.url, 1400);
    await page.locator('#team-cards .card').nth(3).waitFor();
    const names = doc.team.entries.map((e) => e.name);
    assert.equal(names.length, 4);

    const yes = '✓ 主玩位置';
    assert.deepEqual(await cardFacts(page, '#team-cards'), [
      { name: names[0], rate: '30%', recent: 'LLWLL', premade: '开黑 1', note: null, warn: '这个玩家近10场排位胜率为30%', match: yes },
      { name: names[1], rate: '33%', recent: 'LWLLW', premade: '开黑 1', note: null, warn: '这个玩家近15场排位胜率为33%', match: yes },
      { name: names[2], rate: '50%', recent: 'WLLWW', premade: null, note: null, warn: '英雄池分散，近9场排位用了6个英雄', match: '主玩下路' },
      { name: names[3], rate: null, recent: '', premade: null, note: '战绩未公开', warn: '这个玩家信息未获取', match: null },
    ]);
    assert.deepEqual(await page.locator('#summary-lines li').allTextContents(), WARNING_LINES);
    assert.equal(await page.locator('#status').getAttribute('data-state'), 'champselect');
    assert.equal(await page.locator('#status-text').textContent(), '选人阶段');
    assert.deepEqual(errors, []);
    await close();
  });

  test('swap advice shows the counts and both moves', async () => {
    const { page, close } = await openPage(browser, server.url, 1400);
    const [, second, third] = doc.team.entries.map((e) => e.name);
    await page.locator('#swap .move').nth(1).waitFor();
    assert.equal(await page.locator('#swap .swap-head').textContent(), '3/5 人在主玩位置 → 换后 4/5');
    assert.deepEqual(await page.locator('#swap .move').allTextContents(), [
      `${third}: 上路 → 中路`,
      `${second}: 中路 → 上路`,
    ]);
    await close();
  });

  test('the copy button puts exactly the four warning lines on the clipboard', async () => {
    const { page, close } = await openPage(browser, server.url, 1400);
    await page.locator('#team-cards .card').first().waitFor();
    await page.click('#copy-summary');
    await page.locator('#copy-summary', { hasText: '已复制' }).waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), WARNING_LINES.join('\n'));
    await close();
  });

  test('the opponents tab shows five cards, their premade pair and the opponent line', async () => {
    const { page, errors, close } = await openPage(browser, server.url, 1400);
    await page.locator('#team-cards .card').first().waitFor();
    assert.equal(await page.locator('#view-enemy').isHidden(), true);
    await page.click('#tab-enemy');
    await page.locator('#enemy-cards .card').nth(4).waitFor();
    assert.equal(await page.locator('#view-team').isHidden(), true);

    const facts = await cardFacts(page, '#enemy-cards');
    assert.deepEqual(facts.map((f) => f.name), doc.enemy.entries.map((e) => e.name));
    assert.deepEqual(facts.map((f) => f.rate), ['60%', '47%', '40%', '53%', '33%']);
    assert.deepEqual(facts.map((f) => f.premade), ['开黑 1', '开黑 1', null, null, null]);
    assert.deepEqual(facts.map((f) => f.warn), [null, null, null, null, null]);
    assert.deepEqual(facts.map((f) => f.match), ['✓ 主玩位置', '✓ 主玩位置', '主玩辅助', '主玩打野', '✓ 主玩位置']);
    assert.equal(await page.locator('#enemy-line').textContent(), OPPONENT_LINE);
    assert.deepEqual(errors, []);
    await close();
  });

  test('the page works under its content security policy, which blocks inline code', async () => {
    const { page, errors, blocked, close } = await openPage(browser, null, 1400);
    const answer = await page.goto(server.url);
    assert.match(answer.headers()['content-security-policy'], /frame-ancestors 'none'/);
    await page.locator('#team-cards .card').nth(3).waitFor();
    // Premade colours and the copy fallback set styles through the CSSOM, which the policy allows.
    assert.equal(await page.locator('#team-groups .group-chip').count() > 0, true);
    assert.equal(await page.evaluate(() => typeof copyFallback('x')), 'boolean');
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

  test('screenshots at 420 and 1400 px', async () => {
    for (const width of [420, 1400]) {
      const { page, close } = await openPage(browser, server.url, width);
      await page.locator('#team-cards .card').nth(3).waitFor();
      await page.screenshot({ path: path.join(ARTIFACTS, `page-${width}.png`), fullPage: true });
      if (width === 420) {
        // Narrow windows stack everything in one column without sideways scrolling.
        const layout = await page.evaluate(() => ({
          scrollWidth: document.documentElement.scrollWidth,
          lefts: [...document.querySelectorAll('#team-cards .card')].map((c) => c.getBoundingClientRect().left),
        }));
        assert.ok(layout.scrollWidth <= 420, `page is ${layout.scrollWidth} px wide`);
        assert.equal(new Set(layout.lefts).size, 1);
      }
      await close();
    }
  });

  describe('documents served by a stand-in', () => {
    // The page only ever reads /api/state, so a routed answer can show it any state.
    async function routedPage(first, width = 1400) {
      const p = await openPage(browser, null, width);
      p.doc = first;
      await p.page.route('**/api/state', (route) => route.fulfill({
        status: 200,
        contentType: 'application/json; charset=utf-8',
        body: JSON.stringify(p.doc),
      }));
      await p.page.goto(server.url);
      return p;
    }

    test('the status bar follows connected, phase, error and updated', async () => {
      const p = await routedPage({ ...doc, updated: '08:00:00' });
      const { page } = p;
      const cases = [
        { set: { connected: false, phase: 'nocreds', error: '拿不到客户端凭据。' }, state: 'nocreds', text: '客户端凭据未找到', detail: '拿不到客户端凭据。' },
        { set: { connected: false, phase: '', error: '客户端未启动或已重启，等待重新连接' }, state: 'waiting', text: '客户端未启动 / 等待重新连接', detail: null },
        { set: { connected: true, phase: 'Lobby', error: '' }, state: 'phase', text: '已连接 · Lobby', detail: null },
        { set: { connected: true, phase: 'ChampSelect', error: 'RuntimeError: boom' }, state: 'champselect', text: '选人阶段', detail: 'RuntimeError: boom' },
        { set: { connected: true, phase: 'InProgress', error: '' }, state: 'ingame', text: '游戏中', detail: null },
      ];
      for (const c of cases) {
        p.doc = { ...doc, ...c.set, updated: '08:00:00' };
        await page.locator(`#status[data-state="${c.state}"]`).waitFor();
        assert.equal(await page.locator('#status-text').textContent(), c.text, c.state);
        const detail = page.locator('#status-detail');
        assert.equal(await detail.isVisible() ? await detail.textContent() : null, c.detail, c.state);
        assert.equal(await page.locator('#status-time').textContent(), '更新于 08:00:00');
      }
      // Once the game is loaded the opponents come to the front by themselves.
      assert.equal(await page.locator('#tab-enemy').getAttribute('aria-selected'), 'true');
      assert.equal(await page.locator('#view-enemy').isVisible(), true);
      await p.close();
    });

    test('names from other players are shown as text, never as markup', async () => {
      const hostile = '<img src=x onerror="window.__pwned=1">#12345';
      const entry = {
        ...doc.team.entries[2], name: hostile, pos: '未知', warn: '<b>x</b>',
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
      assert.equal(await page.locator('main img, main b:text-is("x")').count(), 0);
      assert.equal(await page.evaluate(() => window.__pwned), undefined);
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
          queue_record: { wins: 2, losses: 5 }, streak: 0, champ: null },
        { rank: null, queue_record: { wins: 1, losses: 1 }, streak: 0, champ: null },
      ];
      const changed = structuredClone(doc);
      changed.team.entries = changed.team.entries.map((e, i) => ({ ...e, ...form[i], ok: true,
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
        { rank: '超凡大师 212点', tier: 'rank tier-master', streak: '4连败', record: null, champ: '寒冰射手 本英雄 首次' },
        { rank: '未定级', tier: 'rank tier-none', streak: null, record: '灵活 2胜5负', champ: null },
        { rank: null, tier: null, streak: null, record: '单双 1胜1负', champ: null },
      ]);
      for (const width of [420, 1400]) {
        await page.setViewportSize({ width, height: 900 });
        await page.screenshot({ path: path.join(ARTIFACTS, `page-form-${width}.png`), fullPage: true });
      }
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
  });

  // Last: it stops the service.
  test('when the service goes away the page says so and keeps the last data', async () => {
    const { page, close } = await openPage(browser, server.url, 1400);
    await page.locator('#team-cards .card').nth(3).waitFor();
    await server.stop();
    await page.locator('#status[data-state="offline"]').waitFor();
    assert.equal(await page.locator('#status-text').textContent(), '数据服务无法连接');
    assert.equal(await page.locator('#stale-banner').isVisible(), true);
    assert.equal(await page.evaluate(() => document.body.classList.contains('stale')), true);
    assert.equal(await page.locator('#team-cards .card').count(), 4);
    await close();
  });
});
