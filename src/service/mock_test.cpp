/*
 * Checks the fixed champion-select document that build_mock makes and the entries that mock_entry
 * makes. The MockState tests share one Chinese document, built once and then only read, and pin
 * its texts, counts and groups. The tests after them each build what they need: single entries,
 * one document per language, and a player store filled from mock_games. That last one ties the two
 * halves of the fixture together, since what the page says about earlier meetings must match what
 * the store finds.
 */
#include "service/mock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/json_text.h"
#include "service/state.h"
#include "store/player_store.h"
#include "store/store_memory.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// Holds the document for the whole suite. It is copied out of the StateStore, which ends with
// SetUpTestSuite, so the tests need no live state. They must not write to doc_, because a change
// would carry over into the tests that run later.
class MockState : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StateStore state;
    build_mock(state, Lang::zh);
    doc_ = state.document();
  }
  // The index is the place in the entries array, which the tests rely on: teammates 0 to 2 have
  // data and 3 has none, and 0 and 1 are the premade pair on both sides.
  static const Json& team(std::size_t i) { return doc_["team"]["entries"][i]; }
  static const Json& enemy(std::size_t i) { return doc_["enemy"]["entries"][i]; }
  static Json doc_;
};
Json MockState::doc_;

// An entry without the keys added for the cards of the page (champion in
// hand, autofill, the games, the KDA; a rank also without data).
Json first_keys(Json item) {
  // item is passed by value, so the erasing leaves the shared document alone. A key newly added to
  // the entries must be listed here too, or both text comparisons below fail.
  for (const char* key : {"auto", "hand", "games", "kda", "id", "met", "tags", "user_note",
                          "pos_code", "main_pos_code", "pool_code", "outcome", "trouble",
                          "findings", "traits", "season", "mastery"})
    item.erase(key);
  // Only an entry without data loses its rank: the expected text of team(3) has none, while that
  // of team(0) includes its gold rank.
  if (item["ok"] == false) item.erase("rank");
  return item;
}

// Gives each entry's premade group in entry order, null for a player who is in none.
std::vector<Json> groups_of(const Json& side) {
  std::vector<Json> out;
  for (const Json& item : side["entries"]) out.push_back(item["group"]);
  return out;
}

TEST_F(MockState, TopLevelIsConnectedInChampSelectWithoutError) {
  // The expected list is not alphabetical, so this pins the order of the keys as well as their
  // names.
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc_.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"connected", "phase", "team", "enemy", "updated",
                                            "lang", "memory", "client", "memory_state"}));
  EXPECT_EQ(doc_["connected"], true);
  EXPECT_EQ(doc_["client"], "connected");
  EXPECT_EQ(doc_["phase"], "ChampSelect");
  EXPECT_EQ(doc_["updated"], "");
}

TEST_F(MockState, TeamHasLinesSwapAndOnePremadePair) {
  const Json& t = doc_["team"];
  EXPECT_EQ(t["ready"], true);
  EXPECT_EQ(t["n"], 4);
  // One line for each of the four teammates, in entry order: support, middle, top, jungle. The
  // player without data gets a line as well, saying that his record is not public.
  EXPECT_EQ(t["summary"],
            Json::array({"辅助需要预警，这个玩家近10场排位胜率为30%，英雄池分散，近12场排"
                         "位用了10个英雄",
                         "中路需要预警，这个玩家近15场排位胜率为33%",
                         "上路需要预警，英雄池分散，近9场排位用了6个英雄",
                         "打野需要预警，这个玩家战绩未公开"}));
  // The two moves mirror each other: team(2) goes from top to middle and team(1) from middle to
  // top. Each position comes twice, as a Chinese name and as a code.
  Json moves = Json::array();
  moves.push_back({{"name", team(2)["name"]},
                   {"from", "上路"},
                   {"to", "中路"},
                   {"from_code", "TOP"},
                   {"to_code", "MIDDLE"}});
  moves.push_back({{"name", team(1)["name"]},
                   {"from", "中路"},
                   {"to", "上路"},
                   {"from_code", "MIDDLE"},
                   {"to_code", "TOP"}});
  Json swap = {{"before", 3}, {"after", 4}, {"n", 5}, {"moves", moves}};
  EXPECT_EQ(t["swap"], swap);
  EXPECT_EQ(t["premade"]["any"], true);
  EXPECT_EQ(t["premade"]["groups"], Json::array({Json::array({team(0)["name"], team(1)["name"]})}));
  // The two players of the premade pair carry the group number 1, and the others stay null.
  EXPECT_EQ(groups_of(t), (std::vector<Json>{1, 1, nullptr, nullptr}));
}

TEST_F(MockState, TeammatesWithData) {
  // The fields modes, ranked, positions and recent hold JSON text and not values, so the order of
  // keys and the spacing count in the comparison.
  struct Case {
    int level;
    const char* modes;
    const char* ranked;
    const char* pool;
    const char* positions;
    const char* main_pos;
    bool pos_match;
    const char* warn;
    const char* recent;
  };
  // The rate is taken over wins plus losses, not over n: the first player has n 12 but 3 wins and
  // 7 losses, so 3 / 10 gives 30. The second has 5 / 15, which is shown as 33. The mode counts add
  // up to the window of 15, as in 12 + 3 and 9 + 6. The third player has three positions tied at
  // 2, and his main position is the one listed first.
  const Case cases[] = {
      {1164,
       R"([{"name": "排位", "count": 12, "code": "ranked"}, {"name": "大乱斗", "count": 3, "code": "aram"}])",
       R"({"n": 12, "wins": 3, "losses": 7, "rate": 30})", "分散",
       R"([{"name": "辅助", "count": 10, "code": "UTILITY"}])", "辅助", true,
       "这个玩家近10场排位胜率为30%，英雄池分散，近12场排位用了10个英雄",
       R"(["L", "L", "W", "L", "L"])"},
      {355, R"([{"name": "排位", "count": 15, "code": "ranked"}])",
       R"({"n": 15, "wins": 5, "losses": 10, "rate": 33})", "",
       R"([{"name": "中路", "count": 13, "code": "MIDDLE"}, {"name": "上路", "count": 1, "code": "TOP"}])",
       "中路", true, "这个玩家近15场排位胜率为33%", R"(["L", "W", "L", "L", "W"])"},
      {768,
       R"([{"name": "排位", "count": 9, "code": "ranked"}, {"name": "大乱斗", "count": 6, "code": "aram"}])",
       R"({"n": 9, "wins": 4, "losses": 4, "rate": 50})", "分散",
       R"([{"name": "下路", "count": 2, "code": "BOTTOM"}, {"name": "上路", "count": 2, "code": "TOP"}, {"name": "打野", "count": 2, "code": "JUNGLE"}])",
       "下路", false, "英雄池分散，近9场排位用了6个英雄", R"(["W", "L", "L", "W", "W"])"},
  };
  // The rows line up with the entries by index. team(3) has no row, because an entry without data
  // lacks most of these keys; the next test covers it.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Json& e = team(i);
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(e["level"], c.level);
    EXPECT_EQ(e["ok"], true);
    EXPECT_EQ(e["is_enemy"], false);
    EXPECT_EQ(e["window"], 15);
    EXPECT_EQ(json_text(e["modes"]), c.modes);
    EXPECT_EQ(json_text(e["ranked"]), c.ranked);
    EXPECT_EQ(e["pool"], c.pool);
    EXPECT_EQ(json_text(e["positions"]), c.positions);
    EXPECT_EQ(e["main_pos"], c.main_pos);
    EXPECT_EQ(e["pos_match"], c.pos_match);
    EXPECT_EQ(e["warn"], c.warn);
    EXPECT_EQ(json_text(e["recent"]), c.recent);
  }
}

// Without data the figures are left out altogether and not sent as zeros: there is no window,
// modes, ranked or champs. recent is still there as an empty list, and note gives the reason.
TEST_F(MockState, TeammateWithoutDataIsServedInTextForm) {
  EXPECT_EQ(json_text(first_keys(team(3))),
            R"({"name": "Moonlit Otter#12688", "level": 420, "pos": "打野", "is_self": false, )"
            R"("is_enemy": false, "ok": false, "warn": "这个玩家战绩未公开", "recent": [], )"
            R"("group": null, "note": "战绩未公开"})");
}

// Compares the whole entry as text, so a renamed, moved or added key fails here. Only three
// champions are listed while champ_total is 10, the same 10 that the warning quotes. The champion
// in hand has 0 games, which goes with first_time being true.
TEST_F(MockState, TeammateWithDataIsServedInTextForm) {
  EXPECT_EQ(
      json_text(first_keys(team(0))),
      R"({"name": "晚风不识字#31027", "level": 1164, "pos": "辅助", "is_self": false, )"
      R"("is_enemy": false, "ok": true, )"
      R"("warn": "这个玩家近10场排位胜率为30%，英雄池分散，近12场排位用了10个英雄", )"
      R"("recent": ["L", "L", "W", "L", "L"], "group": 1, "window": 15, )"
      R"("modes": [{"name": "排位", "count": 12, "code": "ranked"}, {"name": "大乱斗", "count": 3, "code": "aram"}], )"
      R"("ranked": {"n": 12, "wins": 3, "losses": 7, "rate": 30}, )"
      R"("champs": [{"name": "诺克萨斯统领", "count": 2}, {"name": "明烛", "count": 2}, )"
      R"({"name": "冰晶凤凰", "count": 1}], "champ_total": 10, "pool": "分散", )"
      R"("positions": [{"name": "辅助", "count": 10, "code": "UTILITY"}], "main_pos": "辅助", "pos_match": true, )"
      R"("rank": {"queue": "RANKED_SOLO_5x5", "tier": "GOLD", "division": "II", "lp": 45, )"
      R"("text": "荣耀黄金 II 45点"}, "queue_record": {"wins": 3, "losses": 7}, "streak": 0, )"
      R"("champ": {"id": 518, "name": "万花通灵", "games": 0, "wins": 0, "first_time": true}})");
}

TEST_F(MockState, Opponents) {
  const Json& o = doc_["enemy"];
  EXPECT_EQ(o["ready"], true);
  EXPECT_EQ(o["n"], 5);
  // Unlike the team's, this summary is a single line. It names top, jungle and bottom, which are
  // entries 3, 4 and 2, so it does not follow the entry order. Entries 0 and 1, at 60% and 47% and
  // on their main positions, are not mentioned.
  EXPECT_EQ(
      o["summary"],
      Json::array({"对面上单主玩打野的，对面打野乱斗哥、胜率33%，对面下路主玩辅助的、胜率40%"}));
  EXPECT_EQ(o["premade"]["any"], true);
  EXPECT_EQ(o["premade"]["groups"],
            Json::array({Json::array({enemy(0)["name"], enemy(1)["name"]})}));
  EXPECT_EQ(groups_of(o), (std::vector<Json>{1, 1, nullptr, nullptr, nullptr}));

  // Just the values that differ between the opponents; what they share is checked directly in the
  // loop.
  struct Case {
    int rate;
    const char* main_pos;
    bool pos_match;
  };
  const Case cases[] = {{60, "辅助", true},
                        {47, "中路", true},
                        {40, "辅助", false},
                        {53, "打野", false},
                        {33, "打野", true}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Json& e = enemy(i);
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(e["ranked"]["rate"], cases[i].rate);
    EXPECT_EQ(e["main_pos"], cases[i].main_pos);
    EXPECT_EQ(e["pos_match"], cases[i].pos_match);
    EXPECT_EQ(e["is_enemy"], true);
    // Opponents carry no warning or pool remark of their own, not even entry 4 with its 33%; the
    // remarks about them are in the summary line above.
    EXPECT_EQ(e["warn"], "");
    EXPECT_EQ(e["pool"], "");
    // The same text for all five, equal to the default of MockOptions::recent.
    EXPECT_EQ(json_text(e["recent"]), R"(["W", "L", "W", "L", "W"])");
  }
  // The games do not follow the counts: five results from three ranked games.
  EXPECT_EQ(json_text(enemy(4)["ranked"]), R"({"n": 3, "wins": 1, "losses": 2, "rate": 33})");
  EXPECT_EQ(
      json_text(enemy(4)["modes"]),
      R"([{"name": "排位", "count": 3, "code": "ranked"}, {"name": "大乱斗", "count": 12, "code": "aram"}])");
}

TEST_F(MockState, NineDistinctRiotIds) {
  std::vector<std::string> names;
  for (const char* side : {"team", "enemy"}) {
    for (const Json& e : doc_[side]["entries"]) names.push_back(e["name"]);
  }
  // Four teammates and five opponents.
  ASSERT_EQ(names.size(), 9u);
  for (const std::string& name : names) {
    // Searches from the end, so that the tag is what follows the last '#'. The checks below ask
    // for a name of at least one byte before it and exactly five digits after it.
    const auto hash = name.rfind('#');
    ASSERT_NE(hash, std::string::npos) << name;
    EXPECT_GT(hash, 0u) << name;
    const std::string tag = name.substr(hash + 1);
    EXPECT_EQ(tag.size(), 5u) << name;
    EXPECT_EQ(tag.find_first_not_of("0123456789"), std::string::npos) << name;
  }
  // std::unique drops only neighbouring repeats, so the names have to be sorted first. It returns
  // the old end only when nothing was repeated.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

// The first entry leaves everything but the ids to the defaults, the second sets ranked to 0 and
// gives a single id.
TEST(MockEntry, DefaultsAndGivenIds) {
  const PlayerEntry e =
      mock_entry("Nobody#00000", 30, Position::middle, {.gids = {11, 12, 13, 14, 15, 16}});
  const Summary& s = e.summary;
  EXPECT_EQ(s.modes, (ModeCounts{{Mode::ranked, 15}}));
  EXPECT_EQ(s.top_champs, (NameCounts{{"暗裔剑魔", 3}, {"疾风剑豪", 2}, {"诺克萨斯之手", 1}}));
  // Counts the pairs in the default list, which is 3, and not their games, which would be 3 + 2 +
  // 1 = 6.
  EXPECT_EQ(s.champ_total, 3);
  EXPECT_EQ(s.positions, (PositionCounts{{Position::middle, 10}}));
  EXPECT_EQ(s.main_pos, Position::middle);
  EXPECT_EQ(s.total, 15);
  std::vector<std::optional<long long>> gids;
  std::vector<std::optional<bool>> wins;
  for (const Game& g : s.games) {
    gids.push_back(g.id);
    wins.push_back(g.win);
  }
  // Ids beyond the five games are ignored.
  EXPECT_EQ(gids, (std::vector<std::optional<long long>>{11, 12, 13, 14, 15}));
  EXPECT_EQ(wins, (std::vector<std::optional<bool>>{true, false, true, false, true}));

  // Synthetic ids stay clear of the small ids that the fixture uses to link players.
  const PlayerEntry plain =
      mock_entry("Nobody#00000", 30, Position::middle, {.ranked = 0, .gids = {77}});
  // A ranked count of 0 still gives a ranked mode, whereas in the first entry an aram count of 0
  // gives none.
  EXPECT_EQ(plain.summary.modes, (ModeCounts{{Mode::ranked, 0}}));
  const auto& games = plain.summary.games;
  EXPECT_EQ(games[0].id, 77);
  // The one given id replaces that of games[0]. The other four count up by one from games[1], so
  // games[4] has that id plus 3. A missing id reads as 0 and fails the first check.
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_GE(games[i].id.value_or(0), 9000000);
    EXPECT_EQ(games[i].id.value_or(0), games[1].id.value_or(0) + static_cast<long long>(i) - 1);
  }
}

// The champion names of every entry's facts, in each language: all of them
// as that language's client names them (the fixture's own are Chinese).
TEST(MockLanguages, EachLanguageNamesTheChampionsAsItsClientDoes) {
  for (Lang lang : all_langs()) {
    SCOPED_TRACE(lang_code(lang));
    StateStore state;
    build_mock(state, lang);
    const Json doc = state.document();
    EXPECT_EQ(doc["lang"], lang_code(lang));
    // The names allowed in this language; a name left in another language is not found here and
    // fails at the end.
    std::set<std::string> known;
    for (const auto& [id, name] : mock_champions(lang)) known.insert(name);
    std::vector<std::string> named;
    for (const char* side : {"team", "enemy"}) {
      for (const Json& e : doc[side]["entries"]) {
        // champs is read with a default because an entry without data lacks it. The other keys are
        // read directly, so every entry must have them, even if only as an empty or null value.
        for (const Json& c : e.value("champs", Json::array())) named.push_back(c["name"]);
        for (const Json& g : e["games"]) named.push_back(g["champ"]);
        // An empty hand means that no champion is held, so there is no name to check.
        if (!e["hand"].get<std::string>().empty()) named.push_back(e["hand"]);
        if (e["mastery"].is_object()) {
          named.push_back(e["mastery"]["in_hand"]["name"]);
          for (const Json& m : e["mastery"]["best"]) named.push_back(m["name"]);
        }
        for (const Json& t : e["traits"]) {
          if (!t["champ"].get<std::string>().empty()) named.push_back(t["champ"]);
        }
        if (e["met"].is_object()) named.push_back(e["met"]["champ"]);
      }
    }
    // Keeps the test from passing on an almost empty list, should the keys above stop yielding
    // names.
    ASSERT_GT(named.size(), 50u);
    for (const std::string& name : named) EXPECT_TRUE(known.contains(name)) << name;
  }
}

// The met-before lines say what the store, holding the mock's games, says.
TEST(MockGames, TheMetBeforeLinesAreWhatTheStoreSaysOfItsGames) {
  // Declared before the store and so destroyed after it: the folder outlives the store whose file
  // is in it.
  testing::TempFolder folder;
  PlayerStore store(folder / "players.db");
  for (const FinishedGame& game : mock_games()) ASSERT_TRUE(store.record_game(game).ok());
  StateStore state;
  build_mock(state, Lang::zh);
  const Json doc = state.document();
  int met = 0;
  for (const char* side : {"team", "enemy"}) {
    for (const Json& e : doc[side]["entries"]) {
      SCOPED_TRACE(e["name"].get<std::string>());
      // Asks about one player at a time, so the answer is element 0.
      auto found = store.met_before({e["id"]}, MOCK_ME);
      ASSERT_TRUE(found.ok()) << found.error().message();
      const Remembered r = remembered_of((*found)[0], std::nullopt, mock_champions(Lang::zh));
      // A player the store has not seen must have a null met. The continue also keeps the optional
      // fields dereferenced below from being read for him.
      if (r.games == 0) {
        EXPECT_TRUE(e["met"].is_null());
        continue;
      }
      ++met;
      EXPECT_EQ(e["met"]["games"], r.games);
      EXPECT_EQ(e["met"]["same_side"], *r.same_side);
      EXPECT_EQ(e["met"]["won"], *r.we_won);
      EXPECT_EQ(e["met"]["champ"], r.champion);
      // Both made from the same clock a moment apart.
      EXPECT_NEAR(e["met"]["last_ts"].get<double>(), static_cast<double>(*r.last_ms), 60000);
      // The games listed one by one must number as many as met_before counted.
      auto games = store.games_together(e["id"].get<std::string>(), MOCK_ME, 50);
      ASSERT_TRUE(games.ok());
      EXPECT_EQ(static_cast<int>(games->size()), r.games);
    }
  }
  // Without this count the loop would also pass if the ids no longer matched and nobody had been
  // met.
  EXPECT_EQ(met, 2) << "one teammate and one opponent met before";
}

}  // namespace
}  // namespace qv
