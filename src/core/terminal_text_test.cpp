#include "core/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_width.h"

namespace qv {
namespace {

// Regression: player names reached the terminal raw, so a name could clear the
// screen, set the window title, write the clipboard or reverse the line.
TEST(TerminalSafe, EscapesAndControlsBecomeVisibleStandIns) {
  struct Case {
    const char* what;
    std::string text;
    std::string safe;
  };
  const Case cases[] = {
      {"clear screen (CSI)", "\x1b[2J名字", "␛[2J名字"},
      {"window title (OSC 0)", "a\x1b]0;pwned\x07z", "a␛]0;pwned␇z"},
      {"clipboard write (OSC 52)", "\x1b]52;c;ZXZpbA==\x1b\\", "␛]52;c;ZXZpbA==␛\\"},
      {"carriage return", "good\rbad", "good␍bad"},
      {"backspace", "ab\b\bxy", "ab␈␈xy"},
      {"tab and line feed", "a\tb\nc", "a␉b␊c"},
      {"NUL", std::string("a\0b", 3), "a␀b"},
      {"unit separator", "\x1f", "␟"},
      {"DEL", "a\x7f", "a␡"},
      {"C1 CSI (U+009B)",
       "\xc2\x9b"
       "2J",
       "\xef\xbf\xbd"
       "2J"},
      {"C1 OSC and ST",
       "\xc2\x9d"
       "0;t\xc2\x9c",
       "\xef\xbf\xbd"
       "0;t\xef\xbf\xbd"},
      {"right-to-left override", "abc\u202Egpj.exe", "abc\uFFFDgpj.exe"},
      {"embeddings and pop", "\u202A\u202B\u202C\u202D", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"isolates", "\u2066\u2067\u2068\u2069", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"marks", "\u200E\u200F\u061C", "\uFFFD\uFFFD\uFFFD"},
      // Regression: these reached the terminal raw (a line break, or nothing seen).
      {"line and paragraph separators", "a\u2028b\u2029c", "a\uFFFDb\uFFFDc"},
      {"BOM and zero-width space", "\uFEFFad\u200Bmin", "\uFFFDad\uFFFDmin"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal_safe(c.text), c.safe) << c.what;
}

TEST(TerminalSafe, PrintableTextIsKeptAsItIs) {
  for (const char* text : {"", "Mira#12345", "测试玩家一号#HN1", "e\u0301t\u00e9", "🙂👍🏽",
                           "a\u200Db", "\u00a0\u00ad", "\u05e9\u05dc\u05d5\u05dd"}) {
    EXPECT_EQ(terminal_safe(text), text) << text;
  }
}

TEST(TerminalSafe, UndecodableBytesAreRepairedAndNeverSpellAControl) {
  struct Case {
    const char* what;
    std::string text;
    std::string safe;
  };
  const Case cases[] = {
      {"a lone C1 byte",
       "a\x9b"
       "2J",
       "a\uFFFD2J"},
      {"an overlong ESC", "\xc0\x9b[2J", "\uFFFD[2J"},
      {"a cut-off character", "名\xe5\x90", "名\uFFFD"},
      {"an encoded surrogate", "\xed\xa0\x80", "\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal_safe(c.text), c.safe) << c.what;
}

TEST(TerminalSafe, EachStandInTakesOneColumn) {
  for (const std::string& one :
       {std::string(1, '\0'), std::string("\x1b"), std::string("\x7f"), std::string("\xc2\x9b"),
        std::string("\x9b"), std::string("\u202E"), std::string("\u2066")}) {
    EXPECT_EQ(display_width(terminal_safe(one)), 1) << one;
  }
}

}  // namespace
}  // namespace qv
