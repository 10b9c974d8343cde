/*
 * Checks the served team and opponent objects by building player entries, passing them through the
 * testing::carded helpers and comparing the JSON that comes out. Small builders make games,
 * summaries and players, and most cases are tables run through ser_entry, ser_team or ser_enemy.
 * Because ser_entry copies much from the entry's card and group fields, many expectations cover
 * the analysis behind those fields as well as the serializing. Many comparisons are on exact text
 * or ordered key lists, so a moved key fails just as a missing one does.
 */
#include "service/state_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/warnings.h"
#include "core/json_text.h"
#include "tests/support/cards.h"
#include "tests/support/names.h"

namespace qv {
namespace {

// The order here is part of the check, as it is compared with the keys in the order they were
// inserted. A new key in ser_entry has to be added at the matching place.
const std::vector<std::string> WITH_DATA_KEYS = {
    "name", "level", "pos", "is_self", "is_enemy", "ok", "warn", "recent", "group", "window",
    "modes", "ranked", "champs", "champ_total", "pool", "positions", "main_pos", "pos_match",
    "rank", "queue_record", "streak", "champ", "auto", "hand", "games", "kda", "id", "met", "tags",
    "user_note",
    // The facts as codes, after every worded key.
    "pos_code", "main_pos_code", "pool_code", "outcome", "trouble", "findings", "traits", "season",
    "mastery"};
// In place of the summary keys there is `note`, followed directly by `rank`; `queue_record`,
// `streak` and `champ` are absent too.
const std::vector<std::string> WITHOUT_DATA_KEYS = {
    "name",      "level",   "pos",     "is_self",  "is_enemy",  "ok",       "warn",
    "recent",    "group",   "note",    "rank",     "auto",      "hand",     "games",
    "kda",       "id",      "met",     "tags",     "user_note", "pos_code", "main_pos_code",
    "pool_code", "outcome", "trouble", "findings", "traits",    "season",   "mastery"};

// An entry without the keys added for the cards of the page (champion in
// hand, autofill, the games, the KDA; a rank also without data).
Json first_keys(Json item) {
  // `item` is taken by value, so the erasing works on a copy and the caller's object keeps its
  // keys.
  for (const char* key : {"auto", "hand", "games", "kda", "id", "met", "tags", "user_note",
                          "pos_code", "main_pos_code", "pool_code", "outcome", "trouble",
                          "findings", "traits", "season", "mastery"})
    item.erase(key);
  // For entries with data `rank` stays, because the expected text there includes it.
  if (item["ok"] == false) item.erase("rank");
  return item;
}

// Returns names in the object's own iteration order, which makes a vector comparison sensitive to
// order.
std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> out;
  for (const auto& [key, value] : object.items()) out.push_back(key);
  return out;
}

// Served entries carry exactly their fixed keys: the private game ids never leak.
void expect_served_keys(const Json& side) {
  // The entry's own `ok` selects which of the two key lists applies, so one call can check a side
  // that mixes both kinds.
  for (const Json& item : side["entries"]) {
    EXPECT_EQ(keys(item), item["ok"].get<bool>() ? WITH_DATA_KEYS : WITHOUT_DATA_KEYS)
        << item["name"];
  }
  EXPECT_EQ(json_text(side).find("_gids"), std::string::npos);
}

// Derives the mode the same way for each game: the queue id is looked up in a small name table and
// the name is classified. An id outside the table, such as 777, or no id at all, exercises the
// path of an unknown queue.
Game game(std::optional<long long> queue, std::optional<bool> win,
          std::optional<long long> gid = std::nullopt, bool remake = false) {
  static const NameById names = {
      {420, "排位赛 单排/双排"}, {450, "极地大乱斗"}, {430, "匹配模式"}, {1999, "排位大乱斗"}};
  Game g{PlayedGame{.id = gid, .queue_id = queue, .win = win, .remake = remake}};
  g.mode = classify(dict_name(names, queue), {}, queue);
  return g;
}

// Fills in the games alone. Totals, wins and positions keep their defaults until a test sets them,
// so they need not agree with the games listed.
Summary summary(std::vector<Game> games = {}) { return Summary{.games = std::move(games)}; }

Position P(std::string_view name) { return testing::pos_named(name); }

// Keeps the given order, which the tests on ties depend on.
PositionCounts positions(const NameCounts& named) {
  PositionCounts out;
  for (const auto& [name, count] : named) out.emplace_back(P(name), count);
  return out;
}

PlayerEntry with_data(const std::string& name, const std::string& pos, Summary sum) {
  return {.name = name, .level = 30, .pos = P(pos), .outcome = Outcome::analysed, .summary = sum};
}

// Leaves the level unset, which ser_entry serves as 0.
PlayerEntry without_data(const std::string& name, const std::string& pos,
                         Outcome outcome = Outcome::private_history) {
  return {.name = name, .pos = P(pos), .outcome = outcome};
}

// A player whose ranked games carry these ids, newest first.
PlayerEntry player(const std::string& name, const std::vector<std::optional<long long>>& gids) {
  // Each game is a ranked win, and ids may be missing. The summary's counts stay at their
  // defaults, so these players serve for grouping rather than for win rates.
  std::vector<Game> games;
  for (const auto& gid : gids) games.push_back(game(420, true, gid));
  return with_data(name, "中路", summary(games));
}

// Players outside a group appear as null, so the result has one element per served entry and can
// be compared by position.
std::vector<Json> groups_of(const Json& side) {
  std::vector<Json> out;
  for (const Json& item : side["entries"]) out.push_back(item["group"]);
  return out;
}

TEST(SerEntry, WithDataServesTheSummaryInKeyOrder) {
  // The ranked games are the first, third, fourth and sixth: won, undecided, lost, won. They give
  // the expected `recent` of W, L, L, W, while queues 430 and 450 leave no letter.
  Summary s = summary({game(420, true, 1), game(430, false, 2), game(420, std::nullopt, 3),
                       game(420, false, 4), game(450, true, 5), game(420, true, 6)});
  s.total = 6;
  s.modes = {{Mode::ranked, 4}, {Mode::other, 2}};
  s.ranked_n = 4;
  s.wins = 2;
  s.losses = 1;
  s.unknown = 1;
  // Given in ascending count on purpose: the expected text has the middle position first, with 3.
  s.positions = positions({{"上路", 1}, {"中路", 3}});
  s.main_pos = Position::middle;
  s.champ_total = 2;
  s.top_champs = {{"亚索", 3}, {"永恩", 1}};
  PlayerEntry e = with_data("Quill#10001", "中路", s);
  e.level = 87;
  e.rank = Rank{"RANKED_SOLO_5x5", "DIAMOND", "II", 56};
  e.queue_record = {2, 1};
  e.streak = -3;
  e.champ = ChampionRecord{157, "亚索", 3, 2};

  // Two routes are checked for the same player: the full side for its exact key list, then a
  // single entry for its exact text.
  const Json side = ser_enemy(testing::carded_side(std::vector<PlayerEntry>{e}), "", Lang::zh);
  expect_served_keys(side);
  EXPECT_EQ(
      json_text(first_keys(ser_entry(testing::carded(e), true, "近期连败", Lang::zh))),
      R"({"name": "Quill#10001", "level": 87, "pos": "中路", "is_self": false, )"
      R"("is_enemy": true, "ok": true, "warn": "近期连败", "recent": ["W", "L", "L", "W"], )"
      R"("group": null, "window": 6, "modes": [{"name": "排位", "count": 4, "code": "ranked"}, )"
      R"({"name": "其他", "count": 2, "code": "other"}], "ranked": {"n": 4, "wins": 2, "losses": 1, "rate": 67}, )"
      R"("champs": [{"name": "亚索", "count": 3}, {"name": "永恩", "count": 1}], )"
      R"("champ_total": 2, "pool": "", "positions": [{"name": "中路", "count": 3, "code": "MIDDLE"}, )"
      R"({"name": "上路", "count": 1, "code": "TOP"}], "main_pos": "中路", "pos_match": true, )"
      R"("rank": {"queue": "RANKED_SOLO_5x5", "tier": "DIAMOND", "division": "II", "lp": 56, )"
      R"("text": "璀璨钻石 II 56点"}, "queue_record": {"wins": 2, "losses": 1}, "streak": -3, )"
      R"("champ": {"id": 157, "name": "亚索", "games": 3, "wins": 2, "first_time": false}})");

  // Nothing known: a rank that could not be read, no champion in hand.
  e.rank = std::nullopt;
  // An empty record is served as zeros, whereas a missing rank or champion is null; the checks
  // below hold these two forms apart.
  e.queue_record = {};
  e.streak = 0;
  e.champ = std::nullopt;
  const Json unknown = ser_entry(testing::carded(e), false, "", Lang::zh);
  EXPECT_EQ(json_text(unknown["rank"]), "null");
  EXPECT_EQ(json_text(unknown["queue_record"]), R"({"wins": 0, "losses": 0})");
  EXPECT_EQ(unknown["streak"], 0);
  EXPECT_EQ(json_text(unknown["champ"]), "null");
}

TEST(SerEntry, RateRoundsHalvesToEvenAndIsNullWithoutDecidedGames) {
  struct Case {
    int ranked_n, wins, losses;
    const char* rate;
  };
  // The first four are exact halves: 12.5 goes down to 12, 37.5 up to 38, 62.5 down to 62 and 87.5
  // up to 88. 5 of 15 is an ordinary 33.3, and three ranked games without a decision give null.
  const Case cases[] = {{8, 1, 7, "12"}, {8, 3, 5, "38"},   {8, 5, 3, "62"},
                        {8, 7, 1, "88"}, {15, 5, 10, "33"}, {3, 0, 0, "null"}};
  for (const auto& c : cases) {
    Summary s = summary();
    s.ranked_n = c.ranked_n;
    s.wins = c.wins;
    s.losses = c.losses;
    // Whatever is neither won nor lost is undecided: 0 in the first five cases and 3 in the last.
    s.unknown = c.ranked_n - c.wins - c.losses;
    EXPECT_EQ(json_text(ser_entry(testing::carded(with_data("A#10001", "中路", s)), false, "",
                                  Lang::zh)["ranked"]),
              "{\"n\": " + std::to_string(c.ranked_n) + ", \"wins\": " + std::to_string(c.wins) +
                  ", \"losses\": " + std::to_string(c.losses) + ", \"rate\": " + c.rate + "}");
  }
}

// ser_entry copies the card's positions as they are, so the order tested here is the one the
// carded entry brings along.
TEST(SerEntry, PositionsSortByCountKeepingTheSummaryOrderOnTies) {
  struct Case {
    NameCounts positions;
    const char* served;
  };
  // In the first case two positions tie at 5 and two at 2, interleaved, so the sort must be stable
  // to keep each pair in its given order. In the second, three equal counts must come out
  // untouched.
  const Case cases[] = {
      {{{"上路", 2}, {"中路", 5}, {"打野", 2}, {"辅助", 5}},
       R"([{"name": "中路", "count": 5, "code": "MIDDLE"}, {"name": "辅助", "count": 5, "code": "UTILITY"}, )"
       R"({"name": "上路", "count": 2, "code": "TOP"}, {"name": "打野", "count": 2, "code": "JUNGLE"}])"},
      {{{"下路", 2}, {"上路", 2}, {"打野", 2}},
       R"([{"name": "下路", "count": 2, "code": "BOTTOM"}, {"name": "上路", "count": 2, "code": "TOP"}, {"name": "打野", "count": 2, "code": "JUNGLE"}])"},
  };
  for (const auto& c : cases) {
    Summary s = summary();
    s.positions = positions(c.positions);
    EXPECT_EQ(json_text(ser_entry(testing::carded(with_data("A#10001", "中路", s)), false, "",
                                  Lang::zh)["positions"]),
              c.served);
  }
}

TEST(SerEntry, PosMatchComparesMainPositionWithTheAssignedOne) {
  struct Case {
    std::string pos;
    std::optional<std::string> main_pos;
    Json pos_match;
  };
  // No main position against an assigned one is false, not null. The unknown name and the empty
  // name both stand for no assigned position and give null.
  const Case cases[] = {
      {"中路", "中路", true},    {"上路", "中路", false}, {"上路", std::nullopt, false},
      {"未知", "中路", nullptr}, {"", "中路", nullptr},
  };
  for (const auto& c : cases) {
    Summary s = summary();
    if (c.main_pos) s.main_pos = P(*c.main_pos);
    const Json item =
        ser_entry(testing::carded(with_data("A#10001", c.pos, s)), false, "", Lang::zh);
    EXPECT_EQ(item["pos_match"], c.pos_match) << c.pos << " / " << c.main_pos.value_or("-");
    // The main position is served even where `pos_match` is null, so the two keys are checked
    // separately.
    EXPECT_EQ(item["main_pos"], c.main_pos ? Json(*c.main_pos) : Json());
  }
}

TEST(SerEntry, WithoutDataGetsANoteAndNoSummaryKeys) {
  struct Case {
    Outcome outcome;
    const char* note;
  };
  // One case for each way of having no data that is named here; the key list must be the same for
  // them, with just the note differing.
  const Case cases[] = {
      {Outcome::unidentified, "信息未获取"},
      {Outcome::private_history, "战绩未公开"},
      {Outcome::read_failed, "战绩读取失败"},
      {Outcome::hidden, "名字已隐藏"},
  };
  for (const auto& c : cases) {
    PlayerEntry e = without_data("B#20002", "上路", c.outcome);
    // Gives the entry games it should not serve, so a branch that looked at the summary instead of
    // the outcome would show extra keys.
    e.summary = player("B#20002", {1, 2}).summary;  // ignored without data
    const Json item = ser_entry(testing::carded(e), false, "", Lang::zh);
    EXPECT_EQ(item["note"], c.note);
    EXPECT_EQ(keys(item), WITHOUT_DATA_KEYS);
  }
  // Missing name, level and position take their defaults.
  PlayerEntry bare{.outcome = Outcome::unidentified};
  // With only an outcome set, the empty name becomes the unknown-player text, the level 0 and the
  // position the word for unknown.
  EXPECT_EQ(
      json_text(first_keys(ser_entry(testing::carded(bare), false, "", Lang::zh))),
      R"({"name": "未知玩家", "level": 0, "pos": "未知", "is_self": false, "is_enemy": false, )"
      R"("ok": false, "warn": "", "recent": [], "group": null, "note": "信息未获取"})");
}

TEST(RecentRanked, TakesRankedGamesSkippingRemakes) {
  // Five of these count: the second, sixth, eighth, ninth and tenth. The others test one reason
  // each for being passed over, and the last is ranked but comes after five are already taken.
  const Summary s = summary({
      game(420, true, 1, /*remake=*/true),  // remake: skipped, takes no place
      game(420, true),                      // W
      game(777, true),                      // queue not in the map
      game(std::nullopt, true),             // no queue id
      game(430, true),                      // normal game
      game(420, std::nullopt),              // undecided: L
      game(1999, true),                     // 排位 and 大乱斗 in one name: all-random
      game(420, false),                     // L
      game(420, true),                      // W
      game(420, false),                     // L, the fifth
      game(420, true),                      // beyond the five shown
  });
  auto recent = [](const Summary& sum) {
    return json_text(ser_entry(testing::carded(with_data("A#10001", "中路", sum)), false, "",
                               Lang::zh)["recent"]);
  };
  // Read in list order: won, undecided, lost, won, lost. The undecided game shows as L.
  EXPECT_EQ(recent(s), R"(["W", "L", "L", "W", "L"])");
  EXPECT_EQ(recent(summary()), "[]");
}

// Every fact also crosses as a code: a reader never reads meaning back out of a sentence.
TEST(SerEntry, FactsCrossAsCodes) {
  Summary s = summary({game(420, false, 1), game(420, false, 2), game(420, true, 3),
                       game(420, false, 4), game(420, false, 5)});
  // Five ranked games with one win are enough for a low win rate finding, which carries 5 as its
  // `n` and 1 as its `count`.
  s.total = s.ranked_n = 5;
  s.wins = 1;
  s.losses = 4;
  s.champ_total = 5;
  s.positions = positions({{"打野", 4}, {"上路", 1}});
  s.main_pos = Position::jungle;
  const Json item =
      ser_entry(testing::carded(with_data("A#10001", "上路", s)), false, "", Lang::zh);
  // The assigned and the main position differ here, so a mix-up of the two codes would be noticed.
  EXPECT_EQ(item["pos_code"], "TOP");
  EXPECT_EQ(item["main_pos_code"], "JUNGLE");
  EXPECT_EQ(item["pool_code"], "wide");
  EXPECT_EQ(item["outcome"], "analysed");
  EXPECT_EQ(item["trouble"], nullptr);
  // Only the first finding is compared; more may follow it without failing the test.
  EXPECT_EQ(json_text(item["findings"][0]),
            R"({"kind": "low_win_rate", "n": 5, "count": 1, "pos": null})");

  // An empty position has a null code although its worded form says unknown. The status 503 must
  // travel from the entry into the trouble object.
  PlayerEntry failed = without_data("B#20002", "", Outcome::read_failed);
  failed.trouble = ClientTrouble::refused;
  failed.status = 503;
  const Json unread = ser_entry(testing::carded(failed), false, "", Lang::zh);
  EXPECT_EQ(unread["pos_code"], nullptr);
  EXPECT_EQ(unread["outcome"], "read_failed");
  EXPECT_EQ(json_text(unread["trouble"]), R"({"kind": "refused", "status": 503})");
  // A failed read is also a finding, with zero counts, and here it is the only one.
  EXPECT_EQ(json_text(unread["findings"]),
            R"([{"kind": "read_failed", "n": 0, "count": 0, "pos": null}])");
}

TEST(Premade, SharedGamesChainIntoOneGroup) {
  // A and C share nothing, but both share a game with B.
  const Json side = ser_enemy(testing::carded_side({player("A#1", {1, 2}), player("B#2", {2, 3}),
                                                    player("C#3", {3, 4}), player("D#4", {9})}),
                              "", Lang::zh);
  // Game 2 links A with B and game 3 links B with C, which makes one group. Game 9 belongs to D
  // alone, so D stays null. Numbering starts at 1.
  EXPECT_EQ(groups_of(side), (std::vector<Json>{1, 1, 1, nullptr}));
  EXPECT_EQ(json_text(side["premade"]),
            R"({"any": true, "groups": [["A#1", "B#2", "C#3"]], "kinds": ["games"]})");
  expect_served_keys(side);
}

TEST(Premade, SeparatePairsAreNumberedByTheirLowerIndex) {
  const Json side = ser_enemy(testing::carded_side(std::vector<PlayerEntry>{
                                  player("X#1", {5}), player("Y#2", {7}), player("Y#3", {7}),
                                  without_data("Z#4", "打野"), player("X#5", {5})}),
                              "", Lang::zh);
  // X#1 stands first, so its pair is group 1 even though its other member is last; the Y pair, met
  // second, is group 2. The entry without data has no group.
  EXPECT_EQ(groups_of(side), (std::vector<Json>{1, 2, 2, nullptr, 1}));
  EXPECT_EQ(
      json_text(side["premade"]),
      R"({"any": true, "groups": [["X#1", "X#5"], ["Y#2", "Y#3"]], "kinds": ["games", "games"]})");
  expect_served_keys(side);
}

TEST(Premade, OnlyTheTenNewestNonZeroIdsLink) {
  struct Case {
    std::vector<std::optional<long long>> a, b;
    bool linked;
  };
  // Only the ten newest ids are compared, so 500 links in tenth place and not in eleventh. A zero
  // id or a missing one matches nothing, not even its like: the third pair shares just those and
  // stays apart, while the fourth is linked by 7.
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 500}, {500}, false},  // eleventh game
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 500, 11}, {500}, true},   // tenth game
      {{0, std::nullopt, 3}, {0, std::nullopt}, false},
      {{0, 7}, {std::nullopt, 7}, true},
  };
  for (const auto& c : cases) {
    const Json side = ser_enemy(
        testing::carded_side(std::vector<PlayerEntry>{player("A#1", c.a), player("B#2", c.b)}), "",
        Lang::zh);
    EXPECT_EQ(side["premade"]["any"], c.linked);
    EXPECT_EQ(groups_of(side),
              c.linked ? (std::vector<Json>{1, 1}) : (std::vector<Json>{nullptr, nullptr}));
    expect_served_keys(side);
  }
}

// A shared game links two players only when they played it on the same side.
TEST(Premade, OnlyGamesPlayedOnTheSameSideLink) {
  // Sets the side on the player's single game, so a case differs from the next in nothing but the
  // two sides.
  auto on_side = [](const std::string& name, long long gid, std::optional<long long> team) {
    PlayerEntry e = player(name, {gid});
    e.summary.games[0].team_id = team;
    return e;
  };
  struct Case {
    std::optional<long long> a, b;
    bool linked;
  };
  // Sides must be equal to link, and two missing sides count as equal; one known against one
  // missing does not.
  const Case cases[] = {
      {100, 100, true},
      {200, 200, true},
      {100, 200, false},           // met as opponents
      {100, std::nullopt, false},  // a side against no side is no proof
      {std::nullopt, std::nullopt, true},
  };
  for (const auto& c : cases) {
    const Json side = ser_enemy(testing::carded_side(std::vector<PlayerEntry>{
                                    on_side("A#1", 31, c.a), on_side("B#2", 31, c.b)}),
                                "", Lang::zh);
    // The zeros are just for the failure message, where they mark a missing side.
    EXPECT_EQ(side["premade"]["any"], c.linked) << c.a.value_or(0) << " / " << c.b.value_or(0);
  }
  // Opponents in one game, teammates in another: the other game links them.
  PlayerEntry a = on_side("A#1", 31, 100), b = on_side("B#2", 31, 200);
  // Game 31 keeps them on opposite sides, 100 and 200. Game 32 is added for both on side 200, and
  // that one match is enough to form a group.
  a.summary.games.push_back(game(420, true, 32));
  b.summary.games.push_back(game(420, true, 32));
  a.summary.games.back().team_id = b.summary.games.back().team_id = 200;
  EXPECT_EQ(json_text(ser_enemy(testing::carded_side(std::vector<PlayerEntry>{a, b}), "",
                                Lang::zh)["premade"]),
            R"({"any": true, "groups": [["A#1", "B#2"]], "kinds": ["games"]})");
}

TEST(SerTeam, LeavesThePlayerOutAndServesEachTeammatesOwnWarning) {
  PlayerEntry self = player("Me#00001（你）", {42});
  self.pos = Position::support;
  self.is_self = true;
  std::vector<PlayerEntry> entries = {
      self,
      player("T1#1", {42}),
      without_data("T2#2", "辅助"),
      player("T3#3", {42}),
      without_data("T4#4", ""),
      player("T5#5", {8}),
  };
  // player() puts everyone in the middle, so these teammates get different positions here to make
  // their lines distinguishable.
  entries[1].pos = Position::support;
  entries[3].pos = Position::top;
  entries[5].pos = Position::jungle;
  const std::vector<std::string> lines = {"辅助需要预警，a", "上路需要预警，b"};
  // One text per entry, the player's own first. "d" has no counterpart in `lines`, so it must
  // appear as that teammate's `warn` yet produce no named line.
  const std::vector<std::string> texts = {"me", "a", "", "b", "d", ""};
  // The first move is the player's own, which has to be served although his entry is left out.
  const std::vector<SwapMove> moves = {{"Me#00001（你）", Position::support, Position::middle},
                                       {"T5#5", Position::jungle, Position::support}};

  const Json team = ser_team(testing::carded_side(entries), moves, 2, 3, 5, lines, texts, Lang::zh);

  EXPECT_EQ(keys(team), (std::vector<std::string>{"ready", "n", "premade", "entries", "summary",
                                                  "swap", "hidden", "failed", "lines"}));
  // Each line with whom it names, the player's own warning never among them.
  EXPECT_EQ(
      json_text(team["lines"]),
      R"([{"name": "辅助", "text": "辅助需要预警，a"}, {"name": "上路", "text": "上路需要预警，b"}])");
  EXPECT_EQ(team["ready"], true);
  // Six entries go in and the player is dropped, leaving five; teammates without data still count.
  EXPECT_EQ(team["n"], 5);
  std::vector<std::string> warns;
  for (const Json& item : team["entries"]) warns.push_back(item["warn"].get<std::string>());
  // Starts with "a", not "me": the texts keep their link to the entry after the player is skipped.
  EXPECT_EQ(warns, (std::vector<std::string>{"a", "", "b", "d", ""}));

  // The player shares game 42 too, but is not served, so only T1 and T3 group.
  EXPECT_EQ(json_text(team["premade"]),
            R"({"any": true, "groups": [["T1#1", "T3#3"]], "kinds": ["games"]})");
  EXPECT_EQ(team["summary"], Json(lines));
  EXPECT_EQ(
      json_text(team["swap"]),
      R"({"before": 2, "after": 3, "n": 5, "moves": [{"name": "Me#00001（你）", )"
      R"("from": "辅助", "to": "中路", "from_code": "UTILITY", "to_code": "MIDDLE"}, )"
      R"({"name": "T5#5", "from": "打野", "to": "辅助", "from_code": "JUNGLE", "to_code": "UTILITY"}]})");
  for (const Json& item : team["entries"]) EXPECT_EQ(item["is_enemy"], false);
  expect_served_keys(team);
}

// Teammates sharing a position name (all "未知" without assigned positions)
// each get the text of their own line, never another player's.
TEST(SerTeam, WarningsFollowTheEntryNotThePositionName) {
  struct Case {
    const char* what;
    std::string pos_a, pos_b;
  };
  // In each case both names are the same, so looking a warning up by position would give the
  // second player the first one's text.
  const Case cases[] = {{"positions unassigned", "未知", "未知"},
                        {"position repeated", "中路", "中路"},
                        {"no position", "", ""}};
  for (const auto& c : cases) {
    PlayerEntry flagged = player("A#1", {1});
    flagged.pos = P(c.pos_a);
    // 1 win in 10 ranked games is the 10% the warning names; the other player's 6 in 10 raises
    // none.
    flagged.summary.ranked_n = 10;
    flagged.summary.wins = 1;
    flagged.summary.losses = 9;
    flagged.summary.modes = {{Mode::ranked, 10}};
    flagged.summary.total = 10;
    PlayerEntry clean = player("B#2", {2});
    clean.pos = P(c.pos_b);
    clean.summary.ranked_n = clean.summary.total = 10;
    clean.summary.wins = 6;
    clean.summary.losses = 4;
    clean.summary.modes = {{Mode::ranked, 10}};
    // The same flagged player stands on both sides of the other one, so a text that slipped by one
    // entry would show up in the middle.
    const std::vector<PlayerEntry> entries = {flagged, clean, flagged};
    // Lines and texts come from the real warning functions here, not from literals, so the test
    // also covers that the two agree on order.
    const Json team = ser_team(testing::carded_side(entries), {}, 0, 0, 0,
                               summary_lines(testing::carded_side(entries), Lang::zh),
                               warn_texts(testing::carded_side(entries), Lang::zh), Lang::zh);
    EXPECT_EQ(team["entries"][0]["warn"], "这个玩家近10场排位胜率为10%") << c.what;
    EXPECT_EQ(team["entries"][1]["warn"], "") << c.what;
    EXPECT_EQ(team["entries"][2]["warn"], "这个玩家近10场排位胜率为10%") << c.what;
    // Two equal warnings remain two lines; they are not merged.
    EXPECT_EQ(team["summary"].size(), 2u) << c.what;
  }
}

TEST(SerTeam, NoTeammatesGivesANotReadyObject) {
  PlayerEntry self = player("Me#00001（你）", {1});
  self.is_self = true;
  // An empty line-up and one holding just the player must give the same object.
  for (const auto& entries : {std::vector<PlayerEntry>{}, std::vector<PlayerEntry>{self}}) {
    // A summary line and a warning are passed in regardless. `summary` repeats what it was given,
    // but `lines` stays empty because there is no teammate to name.
    EXPECT_EQ(
        json_text(ser_team(testing::carded_side(entries), {}, 1, 1, 1, {"中路需要预警，x"}, {"x"},
                           Lang::zh)),
        R"({"ready": false, "n": 0, "premade": {"any": false, "groups": [], "kinds": []}, )"
        R"("entries": [], "summary": ["中路需要预警，x"], )"
        R"("swap": {"before": 1, "after": 1, "n": 1, "moves": []}, "hidden": 0, "failed": 0, )"
        R"("lines": []})");
  }
}

TEST(SerEnemy, KeepsEveryEntryAndTheLineOnlyWhenGiven) {
  PlayerEntry flagged = player("E#1", {1});
  // ser_team would drop an entry with this flag; here both entries must still be served.
  flagged.is_self = true;  // not looked at for opponents
  const std::vector<PlayerEntry> entries = {flagged, without_data("E#2", "打野")};
  for (const std::string line : {"", "对面打野乱斗哥"}) {
    const Json side = ser_enemy(testing::carded_side(entries), line, Lang::zh);
    EXPECT_EQ(keys(side),
              (std::vector<std::string>{"ready", "n", "premade", "entries", "summary"}));
    EXPECT_EQ(side["ready"], true);
    EXPECT_EQ(side["n"], 2);
    // Without a line the summary is an empty array, so a reader can go by its length.
    EXPECT_EQ(side["summary"], line.empty() ? Json::array() : Json::array({line}));
    for (const Json& item : side["entries"]) EXPECT_EQ(item["is_enemy"], true);
    expect_served_keys(side);
  }
}

// What a card needs beyond the summary: the champion in hand and autofill for
// every player, the rank also for one who hides his games, and the games
// behind the numbers with the average KDA.
TEST(SerEntry, CardKeysForEveryPlayer) {
  // The third game is a remake: it is listed among the games but must not enter the averages.
  Summary s = summary({game(420, true, 1), game(450, false, 2), game(420, true, 3, true)});
  s.games[0].champion = "亚索";
  s.games[0].champion_id = 157;
  s.games[0].kills = 7;
  s.games[0].deaths = 2;
  s.games[0].assists = 5;
  s.games[0].cs = 201;
  s.games[0].damage = 23000;
  s.games[0].created_ms = 1700000000000;
  s.games[0].duration_s = 1850;
  // With the first game this gives kills (7 + 3) / 2 = 5, deaths (2 + 6) / 2 = 4 and assists (5 +
  // 12) / 2 = 8.5. The ratio (5 + 8.5) / 4 = 3.375 is served as 3.4, over 2 games.
  s.games[1].champion_id = 99;
  s.games[1].kills = 3;
  s.games[1].deaths = 6;
  s.games[1].assists = 12;
  PlayerEntry e = with_data("Quill#10001", "中路", s);
  e.autofilled = true;
  e.champ_in_hand = "亚索";
  const Json item = ser_entry(testing::carded(e), false, "", Lang::zh);
  EXPECT_EQ(item["auto"], true);
  EXPECT_EQ(item["hand"], "亚索");
  // The list keeps remakes, so its length can exceed the number of games in the KDA.
  ASSERT_EQ(item["games"].size(), 3u);
  EXPECT_EQ(
      json_text(item["games"][0]),
      R"({"champ": "亚索", "k": 7, "d": 2, "a": 5, "cs": 201, "dmg": 23000, "win": true, )"
      R"("remake": false, "mode": "排位", "ts": 1700000000000, "dur": 1850, "mode_code": "ranked"})");
  EXPECT_EQ(item["games"][1]["mode"], "大乱斗");
  EXPECT_EQ(item["games"][2]["remake"], true);
  // The remake (and any game the client did not show him in) is no game for the KDA.
  EXPECT_EQ(json_text(item["kda"]), R"({"k": 5.0, "d": 4.0, "a": 8.5, "ratio": 3.4, "games": 2})");

  // A private history hides the games but not the rank or the champion in hand. The list is then
  // empty and the KDA null, with their keys still present.
  PlayerEntry hides = without_data("B#20002", "上路", Outcome::private_history);
  hides.rank = Rank{"RANKED_SOLO_5x5", "GOLD", "I", 12};
  hides.champ_in_hand = "盖伦";
  const Json hidden = ser_entry(testing::carded(hides), false, "", Lang::zh);
  EXPECT_EQ(hidden["rank"]["text"], "荣耀黄金 I 12点");
  EXPECT_EQ(hidden["hand"], "盖伦");
  EXPECT_EQ(hidden["games"], Json::array());
  EXPECT_EQ(hidden["kda"], nullptr);
}

// The client's own word on who queued together wins over shared games, and
// each group says which it is.
TEST(Premade, PartiesTheClientNamesAreGroupsOfTheirOwn) {
  // By shared games alone A, B and E would be one group through game 5, and C and D another
  // through game 8. The parties set below override that.
  std::vector<PlayerEntry> entries = {player("A#1", {5}), player("B#2", {5}), player("C#3", {8}),
                                      player("D#4", {8}), player("E#5", {5})};
  entries[0].party = entries[2].party = 7;  // A and C queued together
  // A party of one forms no group, but it does keep B out of groups made from shared games.
  entries[1].party = 9;                     // B queued alone
  const Json side = ser_enemy(testing::carded_side(entries), "", Lang::zh);
  // D and E share no party the client names; D shares game 8 with C only,
  // whose party is known, and E shares game 5 with A and B, both known.
  EXPECT_EQ(groups_of(side), (std::vector<Json>{1, nullptr, 1, nullptr, nullptr}));
  EXPECT_EQ(json_text(side["premade"]),
            R"({"any": true, "groups": [["A#1", "C#3"]], "kinds": ["party"]})");
  // D takes over E's games and so loses game 8. Neither has a known party, so the shared game now
  // makes them a second group, listed after the party because its first member comes later.
  entries[3].summary.games = entries[4].summary.games;  // D and E now share game 5
  EXPECT_EQ(json_text(ser_enemy(testing::carded_side(entries), "", Lang::zh)["premade"]["kinds"]),
            R"(["party", "games"])");
}

}  // namespace
}  // namespace qv
