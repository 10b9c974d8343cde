#include "client/game_assets.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ChampionMapFrom, SkipsBadIdsAndFallsBackToAliasThenId) {
  Json asset = Json::parse(R"([
    {"id": -1, "name": "Nobody", "alias": "None"},
    {"id": 0, "name": "Zero"},
    {"id": 7, "name": "Kestrel", "alias": "KestrelAlias"},
    {"id": 8, "name": "", "alias": "Brindle"},
    {"id": 9, "name": null, "alias": ""},
    {"name": "No id"},
    "not an object",
    {"id": 10.0, "name": "Whole float"},
    {"id": 11.5, "name": "Fraction"},
    {"id": 7, "name": "Kestrel Reborn"}
  ])");
  // A later duplicate renames the champion.
  EXPECT_EQ(champion_map_from(asset),
            (NameById{{7, "Kestrel Reborn"}, {8, "Brindle"}, {9, "9"}, {10, "Whole float"}}));
  EXPECT_EQ(champion_map_from(Json()), NameById{});
  EXPECT_EQ(champion_map_from(Json::object({{"7", {{"name", "x"}}}})), NameById{});
}

TEST(QueueMapFrom, ListShape) {
  Json asset = Json::parse(R"([
    {"id": 420, "name": "排位赛 单排/双排", "shortName": "单双排"},
    {"id": 0, "name": "", "shortName": "自定义"},
    {"name": "没有编号"},
    {"id": 450.0, "name": null, "shortName": "极地大乱斗"},
    {"id": "430", "name": "text id"},
    {"id": 1.5, "name": "fraction id"},
    {"id": 9000, "name": "", "shortName": ""},
    {"id": 420, "name": "单双排新名"}
  ])");
  EXPECT_EQ(queue_map_from(asset),
            (NameById{{420, "单双排新名"}, {0, "自定义"}, {450, "极地大乱斗"}, {9000, "9000"}}));
}

TEST(QueueMapFrom, ObjectKeyedById) {
  Json asset = Json::parse(R"({
    "440": {"name": "排位赛 灵活排位", "shortName": "灵活", "description": "x"},
    "0": {"name": "", "shortName": "自定义"},
    "latest": {"name": "not an id"},
    "12a": {"name": "not an id either"},
    "451": "not an object",
    "900": {"name": null, "shortName": null},
    "450": {"shortName": "极地大乱斗"}
  })");
  EXPECT_EQ(queue_map_from(asset),
            (NameById{{440, "排位赛 灵活排位"}, {0, "自定义"}, {900, "900"}, {450, "极地大乱斗"}}));
  EXPECT_EQ(queue_map_from(Json()), NameById{});
  EXPECT_EQ(queue_map_from(Json("queues")), NameById{});
}

}  // namespace
}  // namespace qv
