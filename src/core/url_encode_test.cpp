#include "core/url_encode.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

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

TEST(EncodePathSegment, KeepsUnreservedAndEscapesEverythingElse) {
  struct Case {
    const char* value;
    const char* encoded;
  };
  const Case cases[] = {
      {"8f3c1a2e-0b4d-4e5f-9a6b-7c8d9e0f1a2b", "8f3c1a2e-0b4d-4e5f-9a6b-7c8d9e0f1a2b"},
      {"a.b_c~d", "a.b_c~d"},
      {"../x", "..%2Fx"},
      {"a/b?c#d&e", "a%2Fb%3Fc%23d%26e"},
      {"名 字", "%E5%90%8D%20%E5%AD%97"},
      {"%2F", "%252F"},
      {".", "%2E"},
      {"..", "%2E%2E"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(encode_path_segment(c.value), c.encoded) << c.value;
}

TEST(PercentDecode, DecodesEscapesAndKeepsMalformedOnes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"%41%42c", "ABc"}, {"100%25", "100%"}, {"%c3%A9", "é"},
      {"%", "%"},         {"%4", "%4"},       {"%g1x", "%g1x"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(percent_decode(in), out) << in;
  // "+" is a blank in a query only.
  EXPECT_EQ(percent_decode("a+b%20c"), "a+b c");
  EXPECT_EQ(query_decode("a+b%20c%2B"), "a b c+");
}

}  // namespace
}  // namespace qv
