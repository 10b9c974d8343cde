/*
 * Checks the exact text the writer gives, what the parser refuses, and that key order survives a
 * round trip. The expected strings are compared whole, so a change of one space in the separators
 * fails here.
 */
#include "core/json_text.h"

#include <gtest/gtest.h>

#include <thread>

namespace qv {
namespace {

TEST(JsonText, WritesTheSeparatorsAndKeyOrderOfTheServedForm) {
  Json v = Json::object();
  v["zeta"] = 1;
  v["alpha"] = Json::array({true, nullptr, "上路"});
  // "b" is put before "a" on purpose: sorted keys would show up as a different text.
  v["nested"] = Json{{"b", 2.5}, {"a", Json::object()}};
  v["empty"] = Json::array();
  EXPECT_EQ(
      json_text(v),
      R"({"zeta": 1, "alpha": [true, null, "上路"], "nested": {"b": 2.5, "a": {}}, "empty": []})");
}

TEST(JsonText, EscapesOnlyWhatJsonRequires) {
  struct Case {
    Json value;
    std::string text;
  };
  const Case cases[] = {
      {"C:\\WeGameApps\\英雄联盟", R"("C:\\WeGameApps\\英雄联盟")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"line\nbreak\ttab", R"("line\nbreak\ttab")"},
      {std::string("\x01", 1), R"("\u0001")"},
      {"한국어 ✓ …", R"("한국어 ✓ …")"},
      {-42, "-42"},
      {std::uint64_t{9000000000}, "9000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_text(c.value), c.text);
}

TEST(JsonText, InvalidUtf8InAStringIsReplacedNotThrown) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xff
  // escape.
  Json v = std::string(
      "a\xff"
      "b");
  // EF BF BD is U+FFFD, the replacement character, in UTF-8: the one bad byte becomes these three,
  // and its neighbours stay.
  EXPECT_EQ(json_text(v),
            "\"a\xEF\xBF\xBD"
            "b\"");
}

TEST(JsonText, ParseGivesAbsentForNonJson) {
  EXPECT_FALSE(parse_json("not json").has_value());
  EXPECT_FALSE(parse_json("").has_value());
  // A bare string is a whole JSON document; no object or array is needed around it.
  ASSERT_TRUE(parse_json("\"ChampSelect\"").has_value());
  EXPECT_EQ(*parse_json(R"({"b":1,"a":2})"), Json::parse(R"({"b":1,"a":2})"));
  EXPECT_EQ(json_text(*parse_json(R"({"b":1,"a":2})")), R"({"b": 1, "a": 2})");
}

// `core` goes in the innermost level: objects need it, as a key must have a value, while arrays
// may stay empty. With "[", "]" and depth 2 the result is "[[]]".
std::string nested(const std::string& open, const std::string& close, int depth,
                   const std::string& core = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += core;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// A 300,000-deep answer once ended the service with a stack overflow in the
// code that copied and wrote the parsed value; such text is now "not JSON".
TEST(JsonText, ParseRefusesNestingBeyondTheCapAndKeepsStringsOutOfTheCount) {
  struct Case {
    const char* what;
    std::string text;
    bool parses;
  };
  const std::string deep_string = "\"" + std::string(1000, '[') + "\"";
  // The mixed case opens two levels per repeat, so 150000 repeats are 300000 levels. The pair
  // around the cap fixes the limit as inclusive: 100 levels parse, 101 do not.
  const Case cases[] = {
      {"arrays", nested("[", "]", 300000), false},
      {"objects", nested("{\"a\":", "}", 300000, "1"), false},
      {"mixed", nested("{\"games\":[", "]}", 150000), false},
      {"unclosed", std::string(300000, '['), false},
      {"at the cap", nested("[", "]", MAX_JSON_DEPTH), true},
      {"one beyond", nested("[", "]", MAX_JSON_DEPTH + 1), false},
      {"brackets in a string", "[" + deep_string + "]", true},
      {"escaped quote before brackets", "[\"\\\"" + std::string(500, '{') + "\"]", true},
  };
  // On a thread of its own: the default stack of a thread, not the main one's.
  std::thread([&] {
    // `cases` is captured by reference, which holds because the thread is joined before the test
    // returns.
    for (const auto& c : cases) EXPECT_EQ(parse_json(c.text).has_value(), c.parses) << c.what;
  }).join();
}

}  // namespace
}  // namespace qv
