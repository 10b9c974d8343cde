#include "analysis/dictionaries.h"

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

TEST(ChampionByName, TheGamesNamesFindTheChampion) {
  // A Chinese dictionary: names are the champions' titles, aliases the same everywhere.
  const Json asset = Json::parse(R"([
    {"id": 103, "name": "九尾妖狐", "alias": "Ahri"},
    {"id": 62, "name": "齐天大圣", "alias": "MonkeyKing"},
    {"id": 64, "name": "盲僧", "alias": "LeeSin"},
    {"id": 145, "name": "虚空之女", "alias": "Kaisa"},
    {"id": 8, "name": "", "alias": ""}
  ])");
  const Dictionaries dicts{.champions = champion_map_from(asset),
                           .champion_aliases = champion_alias_map_from(asset)};
  EXPECT_EQ(dicts.champion_aliases.size(), 4u) << "a champion without an alias is left out";
  struct Case {
    const char* name;
    const char* raw;
    std::optional<long long> id;
  };
  const Case cases[] = {
      {"九尾妖狐", "", 103},                                    // the dictionary's own name
      {"阿狸", "game_character_displayname_Ahri", 103},         // another name: by its alias
      {"Wukong", "game_character_displayname_MonkeyKing", 62},  // the English name, its alias
      {"Lee Sin", "game_character_displayname_LeeSin", 64},
      {"Kai'Sa", "game_character_displayname_kaisa", 145},      // case does not matter
      {"ahri", "", 103},                                        // an alias as the name
      {"Zed", "game_character_displayname_Zed", std::nullopt},  // not in the dictionary
      {"", "Ahri", std::nullopt},                               // not the game's raw form
      {"", "game_character_displayname_", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(champion_by_name(dicts, c.name, c.raw), c.id) << c.name << " / " << c.raw;
  }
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

TEST(DictName, AbsentOrUnknownIdsGiveNoName) {
  NameById map = {{420, "排位赛 单排/双排"}};
  EXPECT_EQ(dict_name(map, 420), "排位赛 单排/双排");
  EXPECT_EQ(dict_name(map, 421), "");
  EXPECT_EQ(dict_name(map, std::nullopt), "");
  EXPECT_EQ(dict_name(NameById{}, 420), "");
}

}  // namespace
}  // namespace qv
