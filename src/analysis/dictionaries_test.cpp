#include "analysis/dictionaries.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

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

TEST(DictName, AbsentOrUnknownIdsGiveNoName) {
  NameById map = {{420, "排位赛 单排/双排"}};
  EXPECT_EQ(dict_name(map, 420), "排位赛 单排/双排");
  EXPECT_EQ(dict_name(map, 421), "");
  EXPECT_EQ(dict_name(map, std::nullopt), "");
  EXPECT_EQ(dict_name(NameById{}, 420), "");
}

}  // namespace
}  // namespace qv
