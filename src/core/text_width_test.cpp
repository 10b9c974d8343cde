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

TEST(DisplayWidth, RangeEdgesOfTheTable) {
  EXPECT_EQ(char_width(0x10FF), 1);
  EXPECT_EQ(char_width(0x1100), 2);  // first wide code point
  EXPECT_EQ(char_width(0x115F), 2);
  EXPECT_EQ(char_width(0x1160), 1);
  EXPECT_EQ(char_width(0x3FFFD), 2);
  EXPECT_EQ(char_width(0x10FFFF), 1);
}

}  // namespace
}  // namespace qv
