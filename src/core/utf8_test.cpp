#include "core/utf8.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8Repair, ReplacesUndecodableBytesAndKeepsTheRest) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"英雄联盟", "英雄联盟"},
      {"a\xff"
       "b",
       "a" + kFffd + "b"},
      {"\xe8\x8b", kFffd},  // truncated three-byte sequence at the end
      {"--app-port=\xc0\xaf"
       "1",
       "--app-port=" + kFffd + "1"},  // overlong form
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_repair(c.in), c.out) << c.in;
}

TEST(Utf8, PrefixCountsCharactersNotBytes) {
  EXPECT_EQ(utf8_prefix_chars("英雄联盟abc", 3), "英雄联");
  EXPECT_EQ(utf8_prefix_chars("ab", 5), "ab");
  EXPECT_EQ(utf8_prefix_chars("a英b", 2), "a英");
}

TEST(Utf8, TrimHelpers) {
  EXPECT_EQ(trim("  \t x y \r\n"), "x y");
  EXPECT_EQ(trim_char("\"\"C:\\x\"", '"'), "C:\\x");
  EXPECT_EQ(ascii_lower("C:\\Riot Games\\英雄"), "c:\\riot games\\英雄");
}

}  // namespace
}  // namespace qv
