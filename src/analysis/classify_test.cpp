#include "analysis/classify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// A Chinese name decides first; a name in any other language (or none) leaves
// it to the client's untranslated facts and the ranked queues' ids.
TEST(Classify, ChineseNameFirstThenUntranslatedFacts) {
  struct Case {
    const char* name;
    QueueMode facts;
    std::optional<long long> queue_id;
    Mode mode;
  } cases[] = {
      {"", {}, std::nullopt, Mode::other},
      {"排位赛 单排/双排", {}, 420, Mode::ranked},
      {"极地大乱斗", {}, 450, Mode::aram},
      {"大乱斗排位赛", {}, std::nullopt, Mode::aram},
      {"匹配模式", {}, 430, Mode::other},
      // A Chinese name wins over facts that would say otherwise.
      {"排位赛 灵活排位", {.game_mode = "ARAM"}, 440, Mode::ranked},
      // Riot's international client.
      {"Ranked Solo/Duo", {}, 420, Mode::ranked},
      {"Ranked Flex", {.game_mode = "CLASSIC", .ranked = true}, 440, Mode::ranked},
      {"ARAM", {.game_mode = "ARAM"}, 450, Mode::aram},
      {"ARAM: Mayhem", {.game_mode = "KIWI"}, 2400, Mode::aram},
      {"Normal (Draft Pick)", {.game_mode = "CLASSIC", .ranked = false}, 400, Mode::other},
      {"Quickplay", {}, 490, Mode::other},
      // The facts say not ranked: no id table overrides them.
      {"", {.game_mode = "CLASSIC", .ranked = false}, 420, Mode::other},
      // No name and no facts (the dictionaries could not be read).
      {"", {.game_mode = "ARAM"}, std::nullopt, Mode::aram},
      {"", {}, 440, Mode::ranked},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classify(c.name, c.facts, c.queue_id), c.mode)
        << c.name << " / " << c.facts.game_mode << " / " << c.queue_id.value_or(0);
  }
}

TEST(PositionOf, RoleFirstThenExactLane) {
  struct Case {
    const char* lane;
    const char* role;
    Position pos;
  };
  for (const Case& c : std::vector<Case>{{"JUNGLE", "DUO_SUPPORT", Position::support},
                                         {"BOTTOM", "SUPPORT", Position::support},
                                         {"TOP", "CARRY", Position::bottom},
                                         {"MIDDLE", "DUO_CARRY", Position::bottom},
                                         {"JUNGLE", "NONE", Position::jungle},
                                         {"MIDDLE", "SOLO", Position::middle},
                                         {"TOP", "", Position::top},
                                         {"BOTTOM", "DUO", Position::bottom},
                                         {"", "", Position::none},
                                         {"NONE", "", Position::none},
                                         {"MID", "SOLO", Position::none},
                                         {"top", "", Position::none}}) {
    EXPECT_EQ(position_of(c.lane, c.role), c.pos) << c.lane << "/" << c.role;
  }
}

TEST(AssignedPosition, ClientNamesInAnyCase) {
  EXPECT_EQ(assigned_position("top"), Position::top);
  EXPECT_EQ(assigned_position("UTILITY"), Position::support);
  EXPECT_EQ(assigned_position("Jungle"), Position::jungle);
  EXPECT_EQ(assigned_position("middle"), Position::middle);
  EXPECT_EQ(assigned_position("bottom"), Position::bottom);
  EXPECT_EQ(assigned_position(""), Position::none);
  EXPECT_EQ(assigned_position("NONE"), Position::none);
  EXPECT_EQ(assigned_position("mid"), Position::none);
}

}  // namespace
}  // namespace qv
