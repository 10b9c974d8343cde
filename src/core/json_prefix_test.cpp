#include "core/json_prefix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_text.h"

namespace qv {
namespace {

const std::vector<std::string_view> kGames = {"games", "games"};

// A history answer of `count` games, each with a nested participant list.
std::string history_text(int count) {
  std::string games;
  for (int i = 0; i < count; ++i) {
    if (i > 0) games += ",";
    games += R"({"gameId":)" + std::to_string(i) +
             R"(,"participants":[{"stats":{"win":true,"games":[1,2]}}],"note":"[{\"x"})";
  }
  return R"({"accountId":7,"games":{"gameCount":)" + std::to_string(count) + R"(,"games":[)" +
         games + R"(],"gameIndexEnd":)" + std::to_string(count) + R"(},"platformId":"HN1"})";
}

// parse_json's document with the array at games.games cut to its first `keep`.
Json cut(const std::string& text, std::size_t keep) {
  Json doc = *parse_json(text);
  Json& list = doc["games"]["games"];
  if (list.size() > keep) list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
  return doc;
}

TEST(JsonPrefix, KeepsTheFirstElementsOfTheListAndTheWholeRest) {
  for (int count : {0, 1, 15, 40}) {
    for (std::size_t keep : {0u, 1u, 15u, 100u}) {
      SCOPED_TRACE(std::to_string(count) + " games, keep " + std::to_string(keep));
      const std::string text = history_text(count);
      std::optional<Json> doc = parse_json_prefix(text, kGames, keep);
      ASSERT_TRUE(doc.has_value());
      EXPECT_EQ(*doc, cut(text, keep));
      // Key order survives, as in the documents parse_json builds.
      EXPECT_EQ(json_text(*doc), json_text(cut(text, keep)));
    }
  }
}

// Where the path leads to no array, or an array sits elsewhere, the document
// is parse_json's.
TEST(JsonPrefix, OtherShapesReadAsParseJsonReadsThem) {
  const char* const texts[] = {
      R"({"games":{"games":{"0":1,"1":2}}})",
      R"({"games":{"games":"many"}})",
      R"({"games":{"games":null}})",
      R"({"games":[1,2,3,4]})",
      R"({"games":[{"games":[1,2,3,4]}]})",
      R"({"other":{"games":{"games":[1,2,3,4]}}})",
      R"({"games":{"other":[1,2,3,4],"list":{"games":[1,2,3,4]}}})",
      R"([1,2,3,4])",
      R"("text")",
      R"(12.5)",
      R"({})",
  };
  for (const char* text : texts) {
    std::optional<Json> doc = parse_json_prefix(text, kGames, 2);
    ASSERT_TRUE(doc.has_value()) << text;
    EXPECT_EQ(*doc, *parse_json(text)) << text;
  }
}

TEST(JsonPrefix, TheLastOfRepeatedKeysCountsAsInParseJson) {
  const std::string text =
      R"({"games":{"games":[1,2,3]},"x":0,"games":{"games":[4,5,6,7],"games":[8,9,10]}})";
  EXPECT_EQ(*parse_json_prefix(text, kGames, 2), Json::parse(R"({"games":{"games":[8,9]},"x":0})"));
}

TEST(JsonPrefix, TheRootListAndOtherPaths) {
  EXPECT_EQ(*parse_json_prefix("[1,[2,3],{\"a\":4},5]", {}, 2), Json::parse("[1,[2,3]]"));
  EXPECT_EQ(*parse_json_prefix(R"({"a":{"b":{"c":[1,2,3]},"c":[1,2,3]}})", {"a", "b", "c"}, 1),
            Json::parse(R"({"a":{"b":{"c":[1]},"c":[1,2,3]}})"));
}

// Elements past the kept ones are never built, yet must still be JSON: the
// answer as a whole is either read or refused, as parse_json would.
TEST(JsonPrefix, ASkippedElementThatIsNotJsonRefusesTheWhole) {
  const std::string head = R"({"games":{"games":[{"gameId":1},)";
  const std::string broken[] = {
      head + R"({"gameId":tru}]}})",         // a bad literal
      head + R"({"gameId":2,}]}})",          // a trailing comma
      head + R"({"gameId":"open)",           // cut off inside a string
      head + R"({"gameId":2})",              // cut off before the ends
      head + R"({"gameId":2}]}} trailing)",  // text after the document
      head + "{\"name\":\"a\x01b\"}]}}",     // a raw control character in a string
      head + R"({"name":"\uD800x"}]}})",     // a lone surrogate escape
      "",
      "not json",
  };
  for (const auto& text : broken) {
    EXPECT_FALSE(parse_json(text).has_value()) << text;
    EXPECT_FALSE(parse_json_prefix(text, kGames, 1).has_value()) << text;
  }
}

std::string nested(const std::string& open, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// The depth cap of parse_json holds in the skipped part as in the kept one.
TEST(JsonPrefix, NestingBeyondTheCapIsRefusedWhereverItIs) {
  // The games array and the document object are two levels already.
  const std::string head = R"({"games":{"games":[1,)";
  const std::string tail = "]}}";
  struct Case {
    std::string text;
    bool read;
  };
  const Case cases[] = {
      {head + nested("[", "]", MAX_JSON_DEPTH - 3) + tail, true},
      {head + nested("[", "]", MAX_JSON_DEPTH - 2) + tail, false},
      {R"({"games":{"games":[)" + nested("{\"a\":", "}", MAX_JSON_DEPTH - 2) + tail, false},
      {nested("[", "]", 300000), false},
      {nested("{\"games\":", "}", 300000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(parse_json(c.text).has_value(), c.read);
    EXPECT_EQ(parse_json_prefix(c.text, kGames, 1).has_value(), c.read);
    EXPECT_EQ(parse_json_prefix(c.text, kGames, 0).has_value(), c.read);
  }
}

}  // namespace
}  // namespace qv
