#include "core/placeholders.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FillPlaceholders, NamedBlanksEscapedBracesAndUnknownNames) {
  const std::map<std::string, std::string, std::less<>> values = {{"n", "15"}, {"pos", "上路"}};
  struct Case {
    const char* text;
    const char* filled;
  } cases[] = {
      {"近{n}场排位主玩{pos}", "近15场排位主玩上路"},
      {"{{n}} is {n}", "{n} is 15"},
      {"{missing} stays", "{missing} stays"},
      {"{unclosed", "{unclosed"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_placeholders(c.text, values), c.filled) << c.text;
}

}  // namespace
}  // namespace qv
