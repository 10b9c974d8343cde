#include "core/url_encode.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  const Case cases[] = {
      {"Faker#KR1", "Faker%23KR1"},
      {"a-b.c_d~e", "a-b.c_d~e"},
      {"夜航船", "%E5%A4%9C%E8%88%AA%E8%88%B9"},
      {"x y+z", "x%20y%2Bz"},
      // Characters that would start another query member, a path or a fragment.
      {"a&name=b/../c?d", "a%26name%3Db%2F..%2Fc%3Fd"},
      {"%23", "%2523"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_encode(c.text), c.encoded) << c.text;
}

}  // namespace
}  // namespace qv
