// Small helpers of the whole page: building elements, reading the document's
// values whatever their type, and the words that follow the clock. Every text
// goes in as a text node: player names are chosen by strangers.
import { words } from './state.js';

export const $ = (id) => document.getElementById(id);

// h('div', {class: 'x'}, 'text', child, ...): strings become text nodes.
export function h(tag, attrs, ...children) {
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

export function setText(el, text) {
  if (el.textContent !== text) el.textContent = text;
}

export function setHidden(el, hidden) {
  if (el.hidden !== hidden) el.hidden = hidden;
}

export const arr = (v) => (Array.isArray(v) ? v : []);
export const obj = (v) => (v && typeof v === 'object' && !Array.isArray(v) ? v : {});
export const str = (v) => (typeof v === 'string' ? v : '');
export const num = (v) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
export const bool = (v) => (typeof v === 'boolean' ? v : null);

export function clock() {
  const d = new Date();
  return [d.getHours(), d.getMinutes(), d.getSeconds()].map((n) => String(n).padStart(2, '0')).join(':');
}

// "名字#12345" → ["名字", "#12345"]; names without a tag stay whole.
export function splitRiotId(name) {
  const i = name.lastIndexOf('#');
  return i > 0 ? [name.slice(0, i), name.slice(i)] : [name, ''];
}

export const codePoints = (text) => [...text].length;

export function ago(ts, w) {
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

export function refreshAgo() {
  const w = words();
  for (const el of document.querySelectorAll('[data-ts]')) setText(el, ago(Number(el.dataset.ts), w));
}

// Every element marked data-w takes its word from the table.
export function applyWords() {
  const w = words();
  document.documentElement.lang = w.htmlLang;
  for (const el of document.querySelectorAll('[data-w]')) setText(el, w[el.dataset.w]);
  for (const el of document.querySelectorAll('[data-w-label]')) el.setAttribute('aria-label', w[el.dataset.wLabel]);
}
