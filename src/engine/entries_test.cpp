// build_entries through the client seam, against an in-process fake client.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "analysis/history.h"
#include "analysis/swap_advice.h"
#include "analysis/warnings.h"
#include "client/gated_client.h"
#include "client/readers.h"
#include "core/json_read.h"
#include "engine/entries.h"
#include "tests/support/fake_client.h"

namespace qv {
namespace {

using std::chrono::milliseconds;

// A 200 history body of `count` won ranked games for `puuid`.
Json history_body(const std::string& puuid, int count) {
  Json games = Json::array();
  for (int i = 0; i < count; ++i) {
    games.push_back(
        {{"gameId", 500 + i},
         {"queueId", 420},
         {"participants", {{{"participantId", 1}, {"stats", {{"win", true}}}}}},
         {"participantIdentities", {{{"participantId", 1}, {"player", {{"puuid", puuid}}}}}}});
  }
  return {{"games", {{"games", games}}}};
}

bool starts_with(const std::string& text, std::string_view prefix) {
  return text.rfind(prefix, 0) == 0;
}

TEST(BuildEntries, LookUpsThenHistoriesAndEntriesInMemberOrder) {
  testing::FakeClient client;
  const char* names[] = {"Ash", "Birch", "Cedar"};
  for (int i = 1; i <= 3; ++i) {
    std::string puuid = "p-" + std::to_string(i);
    // The first member's answers are the slowest, so they arrive last.
    milliseconds delay((4 - i) * 60);
    client.answer_json("/lol-summoner/v1/summoners/10" + std::to_string(i),
                       {{"puuid", puuid},
                        {"summonerId", 100 + i},
                        {"gameName", names[i - 1]},
                        {"tagLine", "T"},
                        {"summonerLevel", 10 + i}},
                       delay);
    client.answer_json("/lol-match-history/v1/products/lol/" + puuid + "/matches",
                       history_body(puuid, i), delay);
  }
  // The first member has no puuid yet: its look-up supplies it.
  std::vector<ChampSelectMember> members = {
      member_from(Json{{"summonerId", 101}, {"assignedPosition", "top"}}),
      member_from(Json{{"summonerId", 102}, {"puuid", "p-2"}}),
      member_from(Json{{"summonerId", 103}, {"puuid", "p-3"}, {"isAutofilled", true}}),
  };

  std::vector<PlayerEntry> entries = build_entries(client, members, Player{.puuid = "p-2"});

  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(members[0].player.puuid, "p-1") << "the look-up's puuid is written back";
  const char* expected[] = {"Ash#T", "Birch#T（你）", "Cedar#T"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].name, expected[i]);
    EXPECT_EQ(entries[i].level, 11 + i);
    ASSERT_TRUE(entries[i].ok());
    EXPECT_EQ(entries[i].summary.total, i + 1) << "each member keeps its own history";
  }
  EXPECT_EQ(entries[0].pos, Position::top);
  EXPECT_TRUE(entries[2].autofilled);

  // Two stages: every look-up has ended before the first history is asked for.
  auto log = client.requests();
  std::vector<testing::FakeClient::Request> lookups, histories;
  for (const auto& r : log) {
    if (starts_with(r.path, "/lol-summoner/")) lookups.push_back(r);
    if (starts_with(r.path, "/lol-match-history/")) histories.push_back(r);
  }
  ASSERT_EQ(lookups.size(), 3u);
  ASSERT_EQ(histories.size(), 3u);
  auto last_lookup_end = std::max_element(lookups.begin(), lookups.end(), [](auto& a, auto& b) {
                           return a.end < b.end;
                         })->end;
  for (const auto& h : histories) EXPECT_GE(h.start, last_lookup_end) << h.path;
  for (const auto& h : histories)
    EXPECT_NE(h.path.find("?begIndex=0&endIndex=15"), std::string::npos);
}

// Whoever follows a build is told each player as his answers come in, the
// quickest first, while the slow ones are still being read; the last word is
// the build's result. A hidden member has nothing to wait for.
TEST(BuildEntries, EachPlayerIsToldAsSoonAsHisAnswersAreIn) {
  testing::FakeClient client;
  std::vector<ChampSelectMember> members;
  for (int i = 1; i <= 3; ++i) {
    std::string puuid = "p-" + std::to_string(i);
    milliseconds delay((4 - i) * 120);  // the first member is the slowest
    client.answer_json("/lol-match-history/v1/products/lol/" + puuid + "/matches",
                       history_body(puuid, i), delay);
    members.push_back(member_from(Json{{"puuid", puuid}, {"gameName", "N" + std::to_string(i)}}));
  }
  members.push_back(member_from(Json{{"nameVisibilityType", "HIDDEN"}}));
  // Every request at once: the order of the words is the answers' alone, not
  // how a narrow gate happened to let them out (a loaded machine reordered them).
  client.gate().resume(RequestGate::CEILING);

  std::vector<std::vector<std::string>> told;  // per event: who was judged
  std::vector<std::chrono::steady_clock::time_point> when;
  std::vector<std::optional<PlayerEntry>> last;
  BuildOptions options{.lang = Lang::zh};
  options.on_progress = [&](const std::vector<std::optional<PlayerEntry>>& so_far) {
    std::vector<std::string> judged;
    for (const auto& e : so_far) judged.push_back(e ? (e->ok() ? e->name : "hidden") : "-");
    told.push_back(judged);
    when.push_back(std::chrono::steady_clock::now());
    last = so_far;
  };
  std::vector<PlayerEntry> entries = build_entries(client, members, Player{}, options);

  EXPECT_EQ(told, (std::vector<std::vector<std::string>>{{"-", "-", "N3", "hidden"},
                                                         {"-", "N2", "N3", "hidden"},
                                                         {"N1", "N2", "N3", "hidden"}}));
  std::chrono::steady_clock::time_point slowest_end{};
  for (const auto& r : client.requests())
    if (r.path.find("/p-1/") != std::string::npos) slowest_end = std::max(slowest_end, r.end);
  ASSERT_FALSE(when.empty());
  EXPECT_LT(when.front(), slowest_end) << "told while the slowest history was still being read";
  ASSERT_EQ(last.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(last[i], entries[i]) << i;
}

// Mastery is asked beside the histories and never holds a player back: a
// slow answer completes his entry in a later word; a failed one leaves none.
TEST(BuildEntries, MasteryCompletesAnEntryWhenItComesAndAFailureLeavesNone) {
  testing::FakeClient client;
  const Json mastery = Json::parse(R"([
    {"championId": 157, "championLevel": 12, "championPoints": 154000},
    {"championId": 103, "championLevel": 7, "championPoints": 61234, "lastPlayTime": 1700},
    {"championId": 64, "championLevel": 3, "championPoints": 9000},
    {"championId": 1, "championLevel": 1, "championPoints": 200}])");
  client.answer_json("/lol-champion-mastery/v1/p-1/champion-mastery", mastery, milliseconds(300));
  client.answer("/lol-champion-mastery/v1/p-2/champion-mastery", 500, "{}");
  // A server that keeps mastery from us answers an empty list.
  client.answer_json("/lol-champion-mastery/v1/p-3/champion-mastery", Json::array());
  std::vector<ChampSelectMember> members;
  for (const char* puuid : {"p-1", "p-2", "p-3"}) {
    client.answer_json(std::string("/lol-match-history/v1/products/lol/") + puuid + "/matches",
                       history_body(puuid, 2));
    members.push_back(member_from(Json{{"puuid", puuid}, {"championPickIntent", 103}}));
  }
  std::vector<std::vector<bool>> told;  // per word: who has his mastery
  std::vector<std::chrono::steady_clock::time_point> when;
  BuildOptions options;
  options.on_progress = [&](const std::vector<std::optional<PlayerEntry>>& so_far) {
    std::vector<bool> with;
    for (const auto& e : so_far) with.push_back(e && e->mastery);
    told.push_back(with);
    when.push_back(std::chrono::steady_clock::now());
  };
  Dictionaries dicts{.champions = {{157, "疾风剑豪"}, {103, "九尾妖狐"}, {64, "盲僧"}}};
  std::vector<PlayerEntry> entries = build_entries(client, dicts, members, Player{}, options);

  ASSERT_GE(told.size(), 3u);
  EXPECT_TRUE(std::count(told.front().begin(), told.front().end(), true) == 0)
      << "the first word does not wait for the slow mastery";
  EXPECT_EQ(told.back(), (std::vector<bool>{true, false, false}));
  std::chrono::steady_clock::time_point mastery_end{};
  for (const auto& r : client.requests())
    if (r.path.find("/lol-champion-mastery/v1/p-1/") == 0) mastery_end = r.end;
  EXPECT_LT(when.front(), mastery_end);

  ASSERT_TRUE(entries[0].ok() && entries[0].mastery);
  EXPECT_FALSE(entries[1].mastery) << "a failed request says nothing";
  EXPECT_TRUE(entries[1].ok()) << "nor costs him his entry";
  EXPECT_FALSE(entries[2].mastery) << "an empty list says nothing either";
  const Mastery& m = *entries[0].mastery;
  EXPECT_EQ(m.in_hand, (MasteryOn{103, "九尾妖狐", 7, 61234, 1700}));
  EXPECT_EQ(m.best, (std::vector<MasteryOn>{{157, "疾风剑豪", 12, 154000},
                                            {103, "九尾妖狐", 7, 61234, 1700},
                                            {64, "盲僧", 3, 9000}}));

  // A pick made later moves his mastery with it, without the client.
  client.clear_log();
  struct Pick {
    std::optional<long long> hand;
    std::optional<MasteryOn> in_hand;
  };
  const Pick picks[] = {
      {157, MasteryOn{157, "疾风剑豪", 12, 154000}},
      {64, MasteryOn{64, "盲僧", 3, 9000}},
      {22, MasteryOn{22, "", 0, 0}},  // not in his list: he never played it
      {std::nullopt, std::nullopt},
  };
  for (const Pick& p : picks) {
    members[0].champion_id = p.hand;
    members[0].pick_intent = std::nullopt;
    hold_champion(entries[0], members[0], dicts.champions);
    EXPECT_EQ(entries[0].mastery->in_hand, p.in_hand) << p.hand.value_or(-1);
  }
  EXPECT_EQ(entries[0].mastery->best.size(), MASTERY_BEST);
  EXPECT_TRUE(client.requests().empty());
}

TEST(BuildEntries, ThePlayerNamedOnlyByHisCellIsNeverWarnedAbout) {
  // The client could not say who the player is; the champion select's own
  // cell still marks his member.
  testing::FakeClient client;
  std::vector<ChampSelectMember> members = {
      member_from(Json{{"gameName", "Ash"}, {"assignedPosition", "top"}}),
      member_from(Json{{"gameName", "Birch"}, {"assignedPosition", "middle"}}),
  };
  members[1].is_me = true;
  std::vector<PlayerEntry> entries = build_entries(client, members, Player{});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(entries[0].is_self);
  EXPECT_TRUE(entries[1].is_self);
  EXPECT_EQ(entries[1].name, "Birch（你）");
  for (const std::string& line : summary_lines(entries, Lang::zh))
    EXPECT_EQ(line.rfind("中路", 0), std::string::npos) << line;
}

TEST(FetchRecent, ThePuuidStaysOneSegmentOfThePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"p-1", "p-1"},
      {"../../lol-summoner/v1/x?y#z", "..%2F..%2Flol-summoner%2Fv1%2Fx%3Fy%23z"},
      {"..", "%2E%2E"},
  };
  for (const auto& [puuid, segment] : cases) {
    testing::FakeClient client;
    fetch_match_history(client, puuid, RECENT_N);
    EXPECT_EQ(client.paths(),
              std::vector<std::string>{"/lol-match-history/v1/products/lol/" +
                                       std::string(segment) + "/matches?begIndex=0&endIndex=15"});
  }
}

// A failed read was shown as a private history; only a 403 is one. A 5xx or
// unanswered history request is asked once more, a second later; a busy
// answer (503) again after pauses; at most four requests in all (the
// history's own retry on top of the gate's asked eight).
TEST(BuildEntries, OnlyA403IsAPrivateHistoryAndServerFailuresAreAskedAgain) {
  struct Case {
    const char* what;
    std::optional<Response> first;  // ahead of the standing answer
    Response standing;
    Outcome outcome;
    std::size_t requests;
  };
  const Response games{200, history_body("x", 2).dump()};
  const Response none{std::nullopt, ""};
  const std::vector<Case> cases = {
      {"403", std::nullopt, {403, ""}, Outcome::private_history, 1},
      {"404", std::nullopt, {404, ""}, Outcome::read_failed, 1},
      {"500", std::nullopt, {500, ""}, Outcome::read_failed, 2},
      {"503", std::nullopt, {503, ""}, Outcome::read_failed, MAX_REQUESTS},
      {"no answer", std::nullopt, none, Outcome::read_failed, 2},
      {"not a history", std::nullopt, {200, R"({"games": []})"}, Outcome::read_failed, 1},
      {"503, then games", Response{503, ""}, games, Outcome::analysed, 2},
      {"no answer, then games", none, games, Outcome::analysed, 2},
      {"no answer, then busy", none, {503, ""}, Outcome::read_failed, MAX_REQUESTS},
      {"403 is not asked again", Response{403, ""}, games, Outcome::private_history, 1},
  };
  testing::FakeClient client;
  std::vector<ChampSelectMember> members;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string puuid = "p-" + std::to_string(i);
    const std::string path = "/lol-match-history/v1/products/lol/" + puuid + "/matches";
    client.answer(path, cases[i].standing.status.value_or(0), cases[i].standing.body);
    if (!cases[i].standing.status) client.no_answer(path);
    if (cases[i].first) client.answer_once(path, *cases[i].first);
    members.push_back(member_from(Json{{"puuid", puuid}, {"gameName", cases[i].what}}));
  }

  std::vector<PlayerEntry> entries = build_entries(client, members, Player{});

  ASSERT_EQ(entries.size(), cases.size());
  const auto log = client.paths();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(entries[i].outcome, cases[i].outcome);
    const std::string path = "/lol-match-history/v1/products/lol/p-" + std::to_string(i) + "/";
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& p) { return p.rfind(path, 0) == 0; }),
              static_cast<long>(cases[i].requests));
  }
}

// A player whose summoner record says PRIVATE hides his games: they were
// fetched and analysed all the same.
TEST(BuildEntries, APrivateSummonerRecordIsNeitherFetchedNorAnalysed) {
  struct Case {
    const char* what;
    std::string privacy;  // on the look-up
    bool is_me;
    Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"private", "PRIVATE", false, Outcome::private_history},
      {"public", "PUBLIC", false, Outcome::analysed},
      {"not said", "", false, Outcome::analysed},
      {"the user's own", "PRIVATE", true, Outcome::analysed},
  };
  testing::FakeClient client;
  std::vector<ChampSelectMember> members;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string puuid = "p-" + std::to_string(i);
    const long long id = 700 + static_cast<long long>(i);
    Json summoner = {{"puuid", puuid}, {"summonerId", id}, {"gameName", cases[i].what}};
    if (!cases[i].privacy.empty()) summoner["privacy"] = cases[i].privacy;
    client.answer_json("/lol-summoner/v1/summoners/" + std::to_string(id), summoner);
    client.answer_json("/lol-match-history/v1/products/lol/" + puuid + "/matches",
                       history_body(puuid, 3));
    members.push_back(member_from(Json{{"summonerId", id}, {"puuid", puuid}}));
  }
  // A member record that says so itself counts too.
  client.answer_json("/lol-match-history/v1/products/lol/p-own/matches", history_body("p-own", 3));
  members.push_back(member_from(Json{{"puuid", "p-own"}, {"privacy", "PRIVATE"}}));

  std::vector<PlayerEntry> entries = build_entries(client, members, Player{.puuid = "p-3"});

  ASSERT_EQ(entries.size(), cases.size() + 1);
  const auto log = client.paths();
  auto asked = [&](const std::string& puuid) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& p) {
      return p.find("/lol-match-history/v1/products/lol/" + puuid + "/") == 0;
    });
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(entries[i].outcome, cases[i].outcome);
    EXPECT_EQ(entries[i].is_self, cases[i].is_me);
    EXPECT_EQ(asked("p-" + std::to_string(i)), cases[i].outcome == Outcome::analysed);
  }
  EXPECT_EQ(entries.back().outcome, Outcome::private_history);
  EXPECT_FALSE(asked("p-own"));
}

// Ranked champ select hides the names of teammates outside the party; each
// such member became a warning line "这个玩家信息未获取", ready to paste.
TEST(BuildEntries, HiddenMembersAreNeitherLookedUpNorWarnedAbout) {
  testing::FakeClient client;
  std::vector<Json> records;
  const char* positions[] = {"top", "jungle", "middle", "bottom", "utility"};
  for (int i = 0; i < 5; ++i) {
    Json record = {{"cellId", i}, {"assignedPosition", positions[i]}};
    if (i == 1 || i == 3) {
      // The client's shape for a hidden member.
      record.update({{"nameVisibilityType", "HIDDEN"},
                     {"puuid", ""},
                     {"summonerId", 0},
                     {"obfuscatedPuuid", "b2JmdXNjYXRlZA=="},
                     {"obfuscatedSummonerId", 7}});
    } else {
      const std::string puuid = "p-" + std::to_string(i);
      record.update({{"nameVisibilityType", "VISIBLE"}, {"puuid", puuid}, {"gameName", puuid}});
      // Histories of players on their positions: one swap would help nobody.
      Json games = history_body(puuid, 6);
      client.answer_json("/lol-match-history/v1/products/lol/" + puuid + "/matches", games);
    }
    records.push_back(record);
  }
  std::vector<ChampSelectMember> members;
  for (const Json& r : records) members.push_back(member_from(r));

  std::vector<PlayerEntry> entries = build_entries(client, members, Player{.puuid = "p-0"});

  ASSERT_EQ(entries.size(), 5u);
  for (int i : {1, 3}) {
    EXPECT_EQ(entries[i].outcome, Outcome::hidden) << i;
    EXPECT_FALSE(entries[i].ok()) << i;
  }
  for (const std::string& path : client.paths()) {
    EXPECT_EQ(path.find("/lol-summoner/"), std::string::npos) << path;
  }
  const auto paths = client.paths();
  EXPECT_EQ(
      std::count_if(paths.begin(), paths.end(),
                    [](const std::string& p) { return starts_with(p, "/lol-match-history/"); }),
      3)
      << "one history each for the three named players";
  EXPECT_TRUE(summary_lines(entries, Lang::zh).empty());
  EXPECT_EQ(warn_texts(entries, Lang::zh), std::vector<std::string>(5, ""));
  EXPECT_EQ(swap_advice(entries).players, 3);
}

}  // namespace
}  // namespace qv
