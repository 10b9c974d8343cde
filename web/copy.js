// Copying the warning lines to paste them into the game's chat.
import { arr, h, obj, str } from './dom.js';
import { last, words } from './state.js';

export function copyFallback(text) {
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

export function wireCopy(button, getText) {
  button.addEventListener('click', async () => {
    const text = getText();
    if (!text) return;
    flash(button, await copyText(text));
  });
}

export const teamLines = () => arr(obj(last.doc?.team).summary).map(str).filter(Boolean);

// One warning line, as it is, for a teammate to be warned on his own.
export async function copyLine(button) {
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
