#include "core/text_width.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DisplayWidth, CountsWideAndFullWidthAsTwo) {
  struct Case {
    const char* text;
    int width;
  };
  const Case cases[] = {
      // Ambiguous and neutral characters that the report prints take one column.
      {"…", 1},
      {"·", 1},
      {"—", 1},
      {"×", 1},
      {"→", 1},
      {"≠", 1},
      {"✓", 1},
      {"⚠", 1},
      // Chinese, full-width punctuation, brackets and the ideographic space take two.
      {"上", 2},
      {"（", 2},
      {"）", 2},
      {"：", 2},
      {"，", 2},
      {"〔", 2},
      {"〕", 2},
      {"\u3000", 2},
      {"한", 2},
      {"Ａ", 2},
      {"", 0},
      {"abc", 3},
      {" 队友速览 · 过去 15 场", 22},
  };
  for (const auto& c : cases) EXPECT_EQ(display_width(c.text), c.width) << c.text;
}

// Regression: combining marks and zero-width characters counted one column
// each, so a name holding them pushed the report's columns out of line.
TEST(DisplayWidth, MarksAndZeroWidthCharactersTakeNoColumn) {
  struct Case {
    const char* text;
    int width;
  };
  const Case cases[] = {
      {"e\u0301", 1},              // combining acute (Mn)
      {"a\u20DD", 1},              // combining enclosing circle (Me)
      {"Z\u0351\u0352\u0353", 1},  // a stack of marks
      {"a\u200Bb", 2},             // zero-width space
      {"\u200C\u200D", 0},         // zero-width non-joiner and joiner
      {"\u2060\uFEFF", 0},         // word joiner, byte order mark
      {"\u2713\uFE0F", 1},         // variation selector 16
      {"\u845B\U000E0100", 2},     // an ideographic variation selector
      {"\u304B\u3099", 2},         // a kana voicing mark, inside a wide range
      {"\u0E01\u0E34", 1},         // Thai vowel sign above
  };
  for (const auto& c : cases) EXPECT_EQ(display_width(c.text), c.width) << c.text;
}

TEST(DisplayWidth, RangeEdgesOfTheTable) {
  EXPECT_EQ(char_width(0x10FF), 1);
  EXPECT_EQ(char_width(0x1100), 2);  // first wide code point
  EXPECT_EQ(char_width(0x115F), 2);
  EXPECT_EQ(char_width(0x1160), 1);
  EXPECT_EQ(char_width(0x3FFFD), 2);
  EXPECT_EQ(char_width(0x10FFFF), 1);
  EXPECT_EQ(char_width(0x2FF), 1);
  EXPECT_EQ(char_width(0x300), 0);  // first combining mark
  EXPECT_EQ(char_width(0x36F), 0);
  EXPECT_EQ(char_width(0x370), 1);
  EXPECT_EQ(char_width(0x3096), 2);
  EXPECT_EQ(char_width(0x309A), 0);
  EXPECT_EQ(char_width(0x309B), 2);
}

}  // namespace
}  // namespace qv
