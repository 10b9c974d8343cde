// The page's start: wires the buttons and the cards, draws the empty views
// in the default language and starts polling.
import { $, applyWords, arr, obj, str } from './dom.js';
import { copyLine, teamLines, wireCopy } from './copy.js';
import { onCardsClick, onCardsInput, onCardsKey } from './notes.js';
import { poll } from './poll.js';
import { renderEnemy, renderTeam, showView } from './sections.js';
import { last, view, words } from './state.js';
import { DEFAULT_LANG } from './words.js';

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

last.lang = DEFAULT_LANG;
applyWords();
renderTeam({}, words());
renderEnemy({}, words());
showView('team');
poll();

