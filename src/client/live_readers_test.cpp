// The game's own player list and active player name read into records.
#include <gtest/gtest.h>

#include "client/readers.h"

namespace qv {
namespace {

// Builds one expected record; the defaults let a row spell out only what its case is about.
// Position, champion and raw name default to empty text, and the player counts as human unless
// `bot` is set.
LivePlayer live(std::string name, std::string tag, std::string team, std::string position = "",
                std::string champion = "", bool bot = false, std::string raw = "") {
  // The initializers follow the field order of LivePlayer, where the raw champion name comes
  // before the bot flag, the reverse of the parameters above.
  return {{std::move(name), std::move(tag)},
          std::move(team),
          std::move(position),
          std::move(champion),
          std::move(raw),
          bot};
}

// Each row feeds one answer body to live_players_from_body and compares the whole list, so a
// wrongly kept entry fails a row as surely as a misread field.
TEST(LivePlayers, EveryShapeOfTheNameAndOddEntriesReadAsAbsent) {
  struct Case {
    const char* what;
    const char* body;
    std::vector<LivePlayer> players;
  };
  // The rows walk down the fallback order of the name: riotIdGameName, then riotId, then
  // summonerName. A name holding a '#' is split there, so "灰烬#30001" gives the tag "30001"; one
  // without it keeps an empty tag. In the row of entries left out, "#TAG" has a side but no name
  // before the '#', and team 100 is a number rather than a side's name, so E alone remains.
  const Case cases[] = {
      {"Riot ID fields (games since late 2023)",
       R"([{"championName": "阿狸", "isBot": false, "position": "MIDDLE", "riotId": "Ember#EUW",
            "riotIdGameName": "Ember", "riotIdTagLine": "EUW", "summonerName": "Ember#EUW",
            "rawChampionName": "game_character_displayname_Ahri",
            "team": "ORDER", "level": 3, "scores": {}}])",
       {live("Ember", "EUW", "ORDER", "MIDDLE", "阿狸", false, "game_character_displayname_Ahri")}},
      {"riotId alone",
       R"([{"riotId": "灰烬#30001", "team": "CHAOS"}])",
       {live("灰烬", "30001", "CHAOS")}},
      {"summonerName with the tag",
       R"([{"summonerName": "Ember#EUW", "team": "ORDER"}])",
       {live("Ember", "EUW", "ORDER")}},
      {"summonerName alone, the shape of 2023",
       R"([{"championName": "Azir", "position": "", "summonerName": "Ceaseless Void",
            "team": "CHAOS"}])",
       {live("Ceaseless Void", "", "CHAOS", "", "Azir")}},
      {"an empty riotIdGameName falls back to the next name",
       R"([{"riotIdGameName": "", "riotIdTagLine": "", "riotId": "", "summonerName": "Quill",
            "team": "ORDER"}])",
       {live("Quill", "", "ORDER")}},
      {"a name of another type falls back too",
       R"([{"riotIdGameName": 7, "summonerName": "Quill#NA1", "team": "ORDER"}])",
       {live("Quill", "NA1", "ORDER")}},
      {"a bot is kept and marked",
       R"([{"summonerName": "Annie Bot", "isBot": true, "team": "CHAOS"}])",
       {live("Annie Bot", "", "CHAOS", "", "", true)}},
      {"no name, no side, or not an object: left out",
       R"([{"team": "ORDER"}, {"summonerName": "A"}, {"summonerName": "B", "team": "NEUTRAL"},
           {"summonerName": "C", "team": 100}, "D", 5, null, [],
           {"summonerName": "#TAG", "team": "ORDER"}, {"summonerName": "E", "team": "CHAOS"}])",
       {live("E", "", "CHAOS")}},
      {"an object in place of the list", R"({"summonerName": "A", "team": "ORDER"})", {}},
      {"not JSON", "<html>", {}},
      {"empty", "", {}},
  };
  // The label tells which row failed, and EXPECT lets the later rows run.
  for (const auto& c : cases) EXPECT_EQ(live_players_from_body(c.body), c.players) << c.what;
}

// The answer here is a bare JSON string, not an object, so the quotes inside the raw literals are
// part of the body.
TEST(LivePlayers, ActivePlayerNameIsAJsonString) {
  struct Case {
    const char* body;
    std::optional<RiotId> id;
  };
  // A name without a tag is still an id, with the tag empty, while a tag without a name is none:
  // "#EUW" reads as absent.
  const Case cases[] = {
      {R"("Ember#EUW")", RiotId{"Ember", "EUW"}},
      {R"("夜航船#30001")", RiotId{"夜航船", "30001"}},
      {R"("Ceaseless Void")", RiotId{"Ceaseless Void", ""}},
      {R"("")", std::nullopt},
      {R"("#EUW")", std::nullopt},
      {"Ember#EUW", std::nullopt},  // not JSON
      {R"({"summonerName": "Ember"})", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(active_player_from_body(c.body), c.id) << c.body;
}

// Reduces a side to its game names in list order; tags are dropped, so two players called Ember
// look the same in the result.
std::vector<std::string> names(const std::vector<LivePlayer>& players) {
  std::vector<std::string> out;
  for (const auto& p : players) out.push_back(p.id.game_name);
  return out;
}

// Finds the active player's entry first, then splits the list by that entry's team.
TEST(LivePlayers, SidesFollowTheActivePlayersTeam) {
  const std::vector<LivePlayer> list = {
      live("Ember", "OTHER", "ORDER"),  // the same name with another tag: not the player
      live("Rook", "EUW", "ORDER"),    live("Ember", "EUW", "CHAOS"),
      live("Vale", "EUW", "CHAOS"),    live("Ember", "", "ORDER", "", "", true),
  };
  // Ember#EUW matches the third entry, on CHAOS. Matching by name alone would stop at Ember#OTHER
  // and swap the two sides.
  auto sides = live_sides_of(list, {"Ember", "EUW"});
  EXPECT_EQ(names(sides.own), (std::vector<std::string>{"Ember", "Vale"}));
  // Both other Embers land here, the one with another tag and the bot: a bot can't be the active
  // player but still belongs to a side. List order is kept.
  EXPECT_EQ(names(sides.opponents), (std::vector<std::string>{"Ember", "Rook", "Ember"}));

  struct Case {
    const char* what;
    RiotId me;
    std::vector<LivePlayer> list;
    std::size_t own;
  };
  // `own` counts the player too: Rook's side is Ember#OTHER, Rook and the bot, hence 3. A tag
  // missing on either side of the comparison doesn't prevent a match.
  const Case cases[] = {
      {"tags differ only in case", {"Rook", "euw"}, list, 3},
      {"an active name without a tag (2023)", {"Rook", ""}, list, 3},
      {"a list without tags, an active name with one",
       {"Quill", "NA1"},
       {live("Quill", "", "CHAOS"), live("Moss", "", "ORDER")},
       1},
      {"the player is not in the list: no sides", {"Nobody", "EUW"}, list, 0},
      {"a bot never counts as the player",
       {"Annie Bot", ""},
       {live("Annie Bot", "", "ORDER", "", "", true)},
       0},
  };
  for (const auto& c : cases) {
    auto s = live_sides_of(c.list, c.me);
    EXPECT_EQ(s.own.size(), c.own) << c.what;
    // Without the player's own side nobody can be called an opponent, so both lists must be empty
    // rather than the whole list landing in one.
    if (c.own == 0) {
      EXPECT_TRUE(s.opponents.empty()) << c.what;
    }
  }
}

// Two sources meet in one member: name and tag come from the game's list, while puuid, summoner id
// and level come from the look-up.
TEST(LivePlayers, AMemberCarriesTheRiotIdAndWhatTheLookUpFound) {
  Player found;
  found.puuid = "p-1";
  found.summoner_id = 42;
  found.level = 88;
  found.game_name = "ember";  // the look-up's spelling does not replace the game's
  ChampSelectMember m = member_from_live(
      live("Ember", "EUW", "CHAOS", "UTILITY", "阿狸", false, "game_character_displayname_Ahri"),
      found);
  // His champion goes with him by its names: the build finds the id.
  EXPECT_EQ(m.champion_name, "阿狸");
  EXPECT_EQ(m.raw_champion_name, "game_character_displayname_Ahri");
  // The live list carries champion names but no number, so the id stays absent here.
  EXPECT_FALSE(m.champion_id);
  EXPECT_EQ(m.player.game_name, "Ember");
  EXPECT_EQ(m.player.tag_line, "EUW");
  EXPECT_EQ(m.player.puuid, "p-1");
  EXPECT_EQ(m.player.summoner_id, 42);
  EXPECT_EQ(m.player.level, 88);
  // The game writes positions in capitals; the member holds them in lower case.
  EXPECT_EQ(m.assigned_position, "utility");

  // An empty look-up must not cost the player his name: the member keeps "Ghost" with an empty
  // puuid.
  ChampSelectMember unknown = member_from_live(live("Ghost", "", "CHAOS"), Player{});
  EXPECT_EQ(unknown.player.puuid, "");
  EXPECT_EQ(unknown.player.game_name, "Ghost");
}

}  // namespace
}  // namespace qv
