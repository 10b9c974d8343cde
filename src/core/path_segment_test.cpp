#include "core/path_segment.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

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

}  // namespace
}  // namespace qv
