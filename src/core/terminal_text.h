#pragma once
// Text from the client (player names and the like) made safe to print on a
// terminal: a name must not clear the screen, set the window title, write the
// clipboard (OSC 52), move the cursor or turn the text after it around.
#include <string>
#include <string_view>

namespace qv {

// The text with undecodable bytes repaired (as utf8_repair does) and every
// character a terminal would act on instead of print replaced by a visible
// one-column stand-in:
//   C0 controls U+0000–U+001F (TAB, LF, CR, ESC, BS among them) → their
//     control picture U+2400–U+241F ("␛", "␍", ...);
//   DEL U+007F → U+2421 "␡";
//   C1 controls U+0080–U+009F (CSI, OSC, ST...) → U+FFFD;
//   bidi marks, embeddings, overrides and isolates (U+061C, U+200E, U+200F,
//     U+202A–U+202E, U+2066–U+2069) → U+FFFD;
//   line and paragraph separators U+2028, U+2029, the BOM U+FEFF and the
//     zero-width space U+200B → U+FFFD.
// Everything else is kept as it is.
std::string terminal_safe(std::string_view text);

}  // namespace qv
