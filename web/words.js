// The page's word tables, one file per language under words/. A new language
// is one more file there and one more line here; the document's `lang` picks
// the table, and a language the page has no table for reads Chinese.
import en from './words/en.js';
import zh from './words/zh.js';
import zhTW from './words/zh_TW.js';

export const WORDS = { zh, en, zh_TW: zhTW };
export const DEFAULT_LANG = 'zh';

export const langOf = (doc) => {
  const lang = doc && typeof doc === 'object' ? doc.lang : undefined;
  return typeof lang === 'string' && Object.hasOwn(WORDS, lang) ? lang : DEFAULT_LANG;
};
