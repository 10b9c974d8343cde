// The follower of the client against an in-process client: what it tells its
// views, pass by pass, and what it asks the client for.
#include "engine/follower.h"

#include <gtest/gtest.h>

#include "client/gated_client.h"
#include "core/json_text.h"
#include "platform/files.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/fake_client.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// Every event as one line: its name and what a test wants to see of it.
struct Recorder final : FollowerObserver {
  std::vector<std::string> events;
  void no_credentials(const NoCredentials& why) override {
    events.push_back(
        std::string("no_credentials ") +
        (why.reason == NoCredentials::Reason::no_install ? "no_install" : "none_found"));
  }
  void client_lost(bool) override { events.push_back("client_lost"); }
  void client_busy() override { events.push_back("client_busy"); }
  void client_found(const Connection& c) override {
    events.push_back("client_found " + std::to_string(c.port));
    found_limit = c.client->gate().limit();
    found_locale = c.locale;
    found_lang = c.lang;
  }
  std::string found_locale;
  Lang found_lang = Lang::zh;
  int found_limit = 0;  // the new session's gate
  void dictionaries_preloaded() override { events.push_back("preloaded"); }
  void team_building() override { events.push_back("team_building"); }
  // Progress is told player by player, in the order answers come: recorded
  // only for the tests that ask for it.
  bool progress = false;
  void team_progress(const PartialSide& side) override { told_progress("team_progress", side); }
  void opponents_progress(const PartialSide& side) override {
    told_progress("opponents_progress", side);
  }
  void told_progress(const std::string& event, const PartialSide& side) {
    if (!progress) return;
    std::string text = event + " " + names(side.ready);
    for (const auto& e : side.ready)
      if (!e.remembered.note.empty()) text += " (" + e.remembered.note + ")";
    events.push_back(text + " +" + std::to_string(side.reading));
  }
  void team_built(const TeamReport& r) override {
    events.push_back("team_built " + names(r.team.entries));
  }
  void picks_changed(const TeamReport& r, const std::vector<std::size_t>& changed) override {
    std::string text = "picks_changed";
    for (std::size_t i : changed) {
      const auto& champ = r.team.entries[i].champ;
      text += " " + r.team.entries[i].name + "=" + (champ ? std::to_string(champ->id) : "-");
      if (const std::string& note = r.team.entries[i].remembered.note; !note.empty())
        text += " (" + note + ")";
    }
    events.push_back(text);
  }
  void opponents_building(std::size_t n, std::size_t) override {
    events.push_back("opponents_building " + std::to_string(n));
  }
  void hidden_named(const TeamReport& r) override {
    events.push_back("hidden_named " + names(r.team.entries));
  }
  void opponents_built(const OpponentsReport& r) override {
    events.push_back("opponents_built " + names(r.entries));
  }
  void opponents_again(const OpponentsReport& r) override {
    events.push_back("opponents_again " + names(r.entries));
  }
  void pass_failed(const std::string& error) override { events.push_back("failed " + error); }
  void request_refused(const GuardError& refusal) override {
    events.push_back("refused " + refusal.value());
  }
  // The trouble's file; nothing when it works again.
  void memory_news(const MemoryNews& news) override {
    events.push_back("memory " + news.trouble.message());
  }
  // Not recorded: every pass reads the phase, and no test here follows the parties.
  void phase_read(const std::string&) override {}
  void parties_known(const TeamReport&) override {}

  static std::string names(const std::vector<PlayerEntry>& entries) {
    std::string out;
    for (const auto& e : entries) out += (out.empty() ? "" : ",") + e.name;
    return out;
  }
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

Json team(std::initializer_list<const char*> puuids) {
  Json out = Json::array();
  for (const char* puuid : puuids) out.push_back({{"puuid", puuid}, {"summonerId", 0}});
  return out;
}

struct FollowerTest : ::testing::Test {
  testing::FakeClient client;
  testing::FakeClient game;
  testing::FakeClock clock;
  Recorder seen;
  int connects = 0;
  bool reachable = true;   // whether discovery finds the client
  std::string log_locale;  // the --locale of the log beside the credentials

  FollowerTest() {
    client.answer_json("/lol-summoner/v1/current-summoner", {{"puuid", "me"}, {"gameName", "Me"}});
    phase("Lobby");
  }
  void phase(const std::string& name) {
    client.answer("/lol-gameflow/v1/gameflow-phase", 200, "\"" + name + "\"");
  }
  void game_session(const Json& game_data) {
    client.answer_json("/lol-gameflow/v1/session", {{"gameData", game_data}});
  }
  // A history without games, answered after `delay`.
  void empty_history(const std::string& puuid, std::chrono::milliseconds delay = {}) {
    client.answer_json("/lol-match-history/v1/products/lol/" + puuid + "/matches",
                       {{"games", {{"games", Json::array()}}}}, delay);
  }
  void player(const std::string& puuid, long long summoner_id, const std::string& name) {
    client.answer_json("/lol-summoner/v1/summoners/" + std::to_string(summoner_id),
                       {{"puuid", puuid}, {"summonerId", summoner_id}, {"gameName", name}});
  }
  Follower follower(bool with_game = false, std::filesystem::path pace_file = {}) {
    return Follower(clock, seen,
                    [this]() -> Result<Connection, NoCredentials> {
                      ++connects;
                      if (!reachable) return NoCredentials{NoCredentials::Reason::none_found};
                      return Connection{.client = client.handle(),
                                        .port = 1000 + connects,
                                        .source = "lockfile",
                                        .log_locale = log_locale,
                                        .lang = Lang::zh};
                    },
                    with_game ? ConnectGame([this] { return game.handle(); }) : ConnectGame(),
                    {.pace_file = std::move(pace_file)});
  }
  // A follower of the one client, always found, with these options.
  Follower follower_with(FollowOptions options) {
    return Follower(
        clock, seen,
        [this]() -> Result<Connection, NoCredentials> {
          return Connection{
              .client = client.handle(), .port = 1001, .source = "lockfile", .lang = Lang::zh};
        },
        {}, std::move(options));
  }
  int requests(const std::string& prefix) {
    auto paths = client.paths();
    return static_cast<int>(std::count_if(
        paths.begin(), paths.end(), [&](const std::string& p) { return p.rfind(prefix, 0) == 0; }));
  }
};

// An international client whose region-locale did not answer was reported
// in Chinese: its log's --locale now stands in.
TEST_F(FollowerTest, TheLogsLocaleStandsInWhenTheClientDoesNotSayItsOwn) {
  struct Case {
    const char* what;
    int status;  // of /riotclient/region-locale; 0: no answer
    const char* body;
    const char* log_locale;
    const char* locale;
    Lang lang;
  } cases[] = {
      {"the client says", 200, R"({"locale": "en_US"})", "zh_CN", "en_US", Lang::en},
      {"no answer", 0, "", "en_GB", "en_GB", Lang::en},
      {"not found", 404, R"({"message": "Invalid URI format"})", "en_US", "en_US", Lang::en},
      {"no locale in the answer", 200, R"({"region": "NA"})", "en_US", "en_US", Lang::en},
      {"no tag in the answer", 200, R"({"locale": "en US!"})", "en_US", "en_US", Lang::en},
      {"nobody says", 0, "", "", "", Lang::zh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.status ? client.answer("/riotclient/region-locale", c.status, c.body)
             : client.no_answer("/riotclient/region-locale");
    log_locale = c.log_locale;
    Follower f = follower();
    f.pass();
    EXPECT_EQ(seen.found_locale, c.locale);
    EXPECT_EQ(seen.found_lang, c.lang);
    seen.take();
  }
}

TEST_F(FollowerTest, TheGamesOpponentsOnceTheGameTellsThePlayersSide) {
  struct Case {
    const char* what;
    Json me;
    Json team_one, team_two;
    bool built;
  } cases[] = {
      {"teams not filled in yet", {{"puuid", "me"}}, Json::array(), Json::array(), false},
      {"the player unknown", Json::object(), team({"me", "a"}), team({"e1"}), false},
      {"the player on neither team", {{"puuid", "me"}}, team({"a"}), team({"e1"}), false},
      {"the other side names nobody (yet)",
       {{"puuid", "me"}},
       team({"me", "a"}),
       Json::array(),
       false},
      {"opponents known", {{"puuid", "me"}}, team({"e1"}), team({"me", "a"}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.answer_json("/lol-summoner/v1/current-summoner", c.me);
    game_session({{"gameId", 77}, {"teamOne", c.team_one}, {"teamTwo", c.team_two}});
    phase("InProgress");
    Follower f = follower();
    EXPECT_EQ(f.pass(), PassOutcome::in_game);
    auto events = seen.take();
    const bool built = std::count(events.begin(), events.end(), "opponents_built 未知玩家") > 0;
    EXPECT_EQ(built, c.built) << ::testing::PrintToString(events);
    // Not given up: the next pass asks again until it can tell; once built,
    // the stay in the game is done.
    client.clear_log();
    f.pass();
    EXPECT_TRUE(seen.take().empty());
    EXPECT_EQ(requests("/lol-gameflow/v1/session"), c.built ? 0 : 1);
  }
}

// Riot's servers name nobody in the game session once the game has started;
// the game's own list does, once it has loaded.
TEST_F(FollowerTest, OnRiotsServersTheGamesOwnListNamesThePlayers) {
  game_session({{"gameId", 77}, {"teamOne", Json::array()}, {"teamTwo", Json::array()}});
  client.answer_json("/lol-summoner/v1/summoners", {{"puuid", "foe"}, {"summonerId", 0}});
  game.answer("/liveclientdata/activeplayername", 200, "\"Me#1\"");
  phase("InProgress");
  Follower f = follower(/*with_game=*/true);
  f.pass();  // still loading: the game's list answers 404
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"client_found 1001"}));
  game.answer_json("/liveclientdata/playerlist",
                   Json::parse(R"([{"riotIdGameName": "Me", "riotIdTagLine": "1", "team": "ORDER"},
                                   {"riotIdGameName": "Foe", "riotIdTagLine": "2", "team": "CHAOS"}])"));
  f.pass();
  EXPECT_EQ(seen.take(),
            (std::vector<std::string>{"opponents_building 1", "opponents_built Foe#2"}));
}

TEST_F(FollowerTest, ALineUpIsBuiltOnceAndItsPicksFollowedWithoutAskingForPlayers) {
  player("me", 1, "Me");
  player("a", 2, "Ash");
  for (const char* puuid : {"me", "a"}) empty_history(puuid);
  phase("ChampSelect");
  Json session = Json::parse(R"({"queueId": 420, "theirTeam": [], "myTeam": [
      {"cellId": 1, "puuid": "me", "summonerId": 1, "assignedPosition": "middle"},
      {"cellId": 2, "puuid": "a", "summonerId": 2, "assignedPosition": "top"}]})");
  client.answer_json("/lol-champ-select/v1/session", session);
  Follower f = follower();
  EXPECT_EQ(f.pass(), PassOutcome::champ_select);
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"client_found 1001", "team_building",
                                                   "team_built Me（你）,Ash"}));
  EXPECT_EQ(requests("/lol-match-history/"), 2);
  client.clear_log();

  f.pass();
  EXPECT_TRUE(seen.take().empty()) << "the same line-up is not built again";
  session["myTeam"][1]["championPickIntent"] = 157;  // his record with it: none
  client.answer_json("/lol-champ-select/v1/session", session);
  f.pass();
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"picks_changed Ash=157"}));
  EXPECT_EQ(requests("/lol-summoner/v1/summoners/"), 0);
  EXPECT_EQ(requests("/lol-match-history/"), 0);

  // Leaving champion select forgets the line-up: the next one is built afresh.
  phase("Lobby");
  f.pass();
  phase("ChampSelect");
  f.pass();
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"team_building", "team_built Me（你）,Ash"}));
}

TEST_F(FollowerTest, TeammatesHiddenInChampSelectAreBuiltWithTheOpponentsOnceNamed) {
  player("me", 1, "Me");
  player("a", 2, "Ash");
  player("h", 3, "Hid");
  player("e1", 4, "Foe");
  phase("ChampSelect");
  client.answer_json("/lol-champ-select/v1/session", Json::parse(R"({"queueId": 420, "myTeam": [
      {"cellId": 1, "puuid": "me", "summonerId": 1, "assignedPosition": "middle"},
      {"cellId": 2, "puuid": "a", "summonerId": 2, "assignedPosition": "top"},
      {"cellId": 3, "puuid": "", "summonerId": 0, "assignedPosition": "utility",
       "nameVisibilityType": "HIDDEN"}], "theirTeam": []})"));
  Follower f = follower();
  f.pass();
  seen.take();
  client.clear_log();

  Json own = Json::parse(R"([{"puuid": "me", "summonerId": 1}, {"puuid": "a", "summonerId": 2},
                             {"puuid": "h", "summonerId": 3, "selectedPosition": "UTILITY"}])");
  client.answer_json("/lol-gameflow/v1/session",
                     {{"gameData",
                       {{"gameId", 77},
                        {"teamOne", own},
                        {"teamTwo", Json::parse(R"([{"puuid": "e1", "summonerId": 4}])")}}}});
  phase("InProgress");
  f.pass();
  EXPECT_EQ(seen.take(),
            (std::vector<std::string>{"opponents_building 1", "hidden_named Me（你）,Ash,Hid",
                                      "opponents_built Foe"}));
  EXPECT_EQ(requests("/lol-match-history/"), 2) << "the named teammate and the opponent";
}

// The reconnect rule: a session that cannot say the phase is dropped, and the
// next pass discovers the client afresh.
TEST_F(FollowerTest, ALostClientIsFoundAgainByANewDiscovery) {
  Follower f = follower();
  EXPECT_EQ(f.pass(), PassOutcome::no_champ_select);
  client.no_answer("/lol-gameflow/v1/gameflow-phase");
  EXPECT_EQ(f.pass(), PassOutcome::client_lost);
  reachable = false;
  EXPECT_EQ(f.pass(), PassOutcome::no_credentials);
  EXPECT_EQ(f.pass(), PassOutcome::no_credentials);
  reachable = true;
  phase("Lobby");
  EXPECT_EQ(f.pass(), PassOutcome::no_champ_select);
  EXPECT_EQ(seen.take(), (std::vector<std::string>{
                             "client_found 1001", "client_lost", "no_credentials none_found",
                             "no_credentials none_found", "client_found 1004"}));
}

// Regression: a 503 on the phase read counted as a lost client and one on the
// champion-select session as its end: the session was dropped, the line-up
// forgotten, and the same report built and printed again.
TEST_F(FollowerTest, ABusyClientIsNotLostAndItsLineUpIsNotBuiltAgain) {
  player("me", 1, "Me");
  player("a", 2, "Ash");
  for (const char* puuid : {"me", "a"}) empty_history(puuid);
  phase("ChampSelect");
  client.answer_json("/lol-champ-select/v1/session", Json::parse(R"({"queueId": 420, "myTeam": [
      {"cellId": 1, "puuid": "me", "summonerId": 1},
      {"cellId": 2, "puuid": "a", "summonerId": 2}], "theirTeam": []})"));
  Follower f = follower();
  ASSERT_EQ(f.pass(), PassOutcome::champ_select);
  seen.take();

  for (const char* busy : {"/lol-gameflow/v1/gameflow-phase", "/lol-champ-select/v1/session"}) {
    SCOPED_TRACE(busy);
    client.clear_log();
    clock.sleeps.clear();
    for (int i = 0; i < MAX_REQUESTS; ++i) client.answer_once(busy, Response{503, ""});
    EXPECT_EQ(f.pass(), PassOutcome::client_busy);
    EXPECT_EQ(seen.take(), std::vector<std::string>{"client_busy"});
    EXPECT_EQ(requests(busy), MAX_REQUESTS) << "asked again after pauses, within the pass";
    EXPECT_EQ(clock.sleeps.size(), static_cast<std::size_t>(MAX_REQUESTS - 1));
    EXPECT_EQ(f.pass(), PassOutcome::champ_select);
    EXPECT_TRUE(seen.take().empty()) << "the same line-up is not built again";
  }
  EXPECT_EQ(connects, 1) << "the session was kept";
  EXPECT_EQ(requests("/lol-match-history/"), 0);

  // No answer at all is a lost client still.
  client.no_answer("/lol-gameflow/v1/gameflow-phase");
  EXPECT_EQ(f.pass(), PassOutcome::client_lost);
}

// The gate's width is kept with the settings: a new session starts at the
// width the last one learnt, and the settings' other keys stay.
TEST_F(FollowerTest, ANewSessionStartsAtThePaceTheClientKeptBefore) {
  testing::TempFolder tmp;
  const auto file =
      testing::put_file(tmp / "paths.json", R"({"lol_root": "D:/LoL", "lang": "en"})");
  player("me", 1, "Me");
  empty_history("me");
  phase("ChampSelect");
  client.answer_json("/lol-champ-select/v1/session", Json::parse(R"({"myTeam": [
      {"cellId": 1, "puuid": "me", "summonerId": 1}], "theirTeam": []})"));
  {
    Follower f = follower(false, file);
    ASSERT_EQ(f.pass(), PassOutcome::champ_select);
  }
  auto saved = parse_json(*platform::read_file(file));
  ASSERT_TRUE(saved && saved->is_object());
  EXPECT_EQ((*saved)["lol_root"], "D:/LoL");
  EXPECT_EQ((*saved)["lang"], "en");
  ASSERT_TRUE((*saved)["gate_width"].is_number_integer()) << saved->dump();

  testing::put_file(file, R"({"lol_root": "D:/LoL", "gate_width": 6})");
  Follower again = follower(false, file);
  again.pass();
  EXPECT_EQ(seen.found_limit, 6);
}

// Back in a game whose opponents are known (a restarted client, a phase that
// could not be read for a moment): told again, asked for nothing.
TEST_F(FollowerTest, ANewStayInTheSameGameTellsTheOpponentsAgainWithoutAsking) {
  player("e1", 4, "Foe");
  game_session({{"gameId", 77},
                {"teamOne", team({"me"})},
                {"teamTwo", Json::parse(R"([{"puuid": "e1", "summonerId": 4}])")}});
  phase("InProgress");
  Follower f = follower();
  f.pass();
  f.pass();
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"client_found 1001", "opponents_building 1",
                                                   "opponents_built Foe"}));
  client.no_answer("/lol-gameflow/v1/gameflow-phase");
  f.pass();
  phase("InProgress");
  client.clear_log();
  f.pass();
  f.pass();
  EXPECT_EQ(seen.take(),
            (std::vector<std::string>{"client_lost", "client_found 1002", "opponents_again Foe"}));
  EXPECT_EQ(requests("/lol-match-history/"), 0);
}

TEST_F(FollowerTest, AReadyCheckPreloadsTheDictionariesOncePerRun) {
  phase("ReadyCheck");
  Follower f = follower();
  f.pass();
  f.pass();
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"client_found 1001", "preloaded"}));
}

// A memory that keeps what it is told, for the follower's part of remembering.
struct NotebookMemory final : Memory {
  std::vector<long long> recorded;
  std::vector<std::string> recalled;  // puuids asked about
  Status problem;
  std::map<std::string, std::string> notes;  // by puuid
  void recall_notes(std::vector<PlayerEntry>& entries) override {
    for (PlayerEntry& e : entries) e.remembered.note = notes[e.puuid];
  }
  void recall(std::vector<PlayerEntry>& entries, const Player&,
              const std::vector<const PlayerEntry*>&, const NameById&) override {
    for (PlayerEntry& e : entries) {
      recalled.push_back(e.puuid);
      e.remembered.games = e.puuid == "e1" ? 2 : 0;
    }
  }
  void record(const FinishedGame& game) override { recorded.push_back(game.game_id); }
  bool has(long long game_id) override {
    return std::find(recorded.begin(), recorded.end(), game_id) != recorded.end();
  }
  MemoryNews news() override { return {problem}; }
};

TEST_F(FollowerTest, TheGameIsRecordedOnceItEndsAndItsPlayersRecalled) {
  NotebookMemory memory;
  memory.problem = Status::full("players.db");
  player("e1", 4, "Foe");
  client.answer_json("/lol-gameflow/v1/session",
                     {{"gameData",
                       {{"gameId", 77},
                        {"teamOne", team({"me"})},
                        {"teamTwo", Json::parse(R"([{"puuid": "e1", "summonerId": 4}])")}}}});
  client.answer_json("/lol-match-history/v1/games/77", Json::parse(R"({"gameId": 77,
      "participantIdentities": [{"participantId": 1, "player": {"puuid": "me"}}],
      "participants": [{"participantId": 1, "teamId": 100, "stats": {"win": true}}]})"));
  phase("InProgress");
  Follower f = follower_with({.memory = &memory});
  f.pass();
  EXPECT_EQ(memory.recalled, (std::vector<std::string>{"e1"}));
  EXPECT_TRUE(memory.recorded.empty()) << "not while it is played";
  EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "memory players.db"), 1);
  phase("EndOfGame");
  f.pass();
  f.pass();
  EXPECT_EQ(memory.recorded, (std::vector<long long>{77})) << "once";
  EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "memory players.db"), 1)
      << "said once";
  // Regression: what was said stayed said after the memory worked again.
  memory.problem = {};
  f.pass();
  f.pass();
  EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "memory "), 1)
      << "taken back once it works again";
}

// Blind and draft picks show the opponents in champion select: what is
// remembered of them is told with the team, as of the teammates.
TEST_F(FollowerTest, OpponentsChampSelectShowsAreRecalledToo) {
  NotebookMemory memory;
  for (auto [puuid, id, name] : {std::tuple{"me", 1, "Me"}, {"a", 2, "Ash"}, {"e1", 4, "Foe"}}) {
    player(puuid, id, name);
    empty_history(puuid);
  }
  phase("ChampSelect");
  client.answer_json("/lol-champ-select/v1/session", Json::parse(R"({"queueId": 430,
      "myTeam": [{"cellId": 1, "puuid": "me", "summonerId": 1},
                 {"cellId": 2, "puuid": "a", "summonerId": 2}],
      "theirTeam": [{"cellId": 6, "puuid": "e1", "summonerId": 4}]})"));
  Follower f = follower_with({.champ_select_opponents = true, .memory = &memory});
  f.pass();
  EXPECT_EQ(memory.recalled, (std::vector<std::string>{"me", "a", "e1"}));
}

// A note written on the page while the line-up stands shows when its report
// is told again, though the line-up is not built again.
TEST_F(FollowerTest, ANoteWrittenSinceTheLineUpWasBuiltShowsWithTheNextPick) {
  NotebookMemory memory;
  player("me", 1, "Me");
  player("a", 2, "Ash");
  for (const char* puuid : {"me", "a"}) empty_history(puuid);
  phase("ChampSelect");
  Json session = Json::parse(R"({"queueId": 420, "theirTeam": [], "myTeam": [
      {"cellId": 1, "puuid": "me", "summonerId": 1},
      {"cellId": 2, "puuid": "a", "summonerId": 2}]})");
  client.answer_json("/lol-champ-select/v1/session", session);
  Follower f = follower_with({.memory = &memory});
  f.pass();
  memory.notes["a"] = "carried";
  session["myTeam"][1]["championPickIntent"] = 157;
  client.answer_json("/lol-champ-select/v1/session", session);
  seen.take();
  f.pass();
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"picks_changed Ash=157 (carried)"}));
}

// Views are told each player as he is judged, with what the player wrote of
// him; the user himself is never counted among those still being read.
TEST_F(FollowerTest, EachTeammateIsToldAsHeIsJudged) {
  NotebookMemory memory;
  memory.notes["a"] = "carried";
  player("me", 1, "Me");
  player("a", 2, "Ash");
  player("b", 3, "Birch");
  empty_history("me", std::chrono::milliseconds(100));
  empty_history("a", std::chrono::milliseconds(250));
  empty_history("b");
  phase("ChampSelect");
  client.answer_json("/lol-champ-select/v1/session", Json::parse(R"({"queueId": 420,
      "theirTeam": [], "myTeam": [
      {"cellId": 1, "puuid": "me", "summonerId": 1},
      {"cellId": 2, "puuid": "a", "summonerId": 2},
      {"cellId": 3, "puuid": "b", "summonerId": 3},
      {"cellId": 4, "puuid": "", "summonerId": 0, "nameVisibilityType": "HIDDEN"}]})"));
  seen.progress = true;
  Follower f = follower_with({.memory = &memory});
  f.pass();
  EXPECT_EQ(seen.take(),
            (std::vector<std::string>{"client_found 1001", "team_building",
                                      "team_progress Birch,未知玩家 +1",
                                      "team_progress Me（你）,Birch,未知玩家 +1",
                                      "team_progress Me（你）,Ash,Birch,未知玩家 (carried) +0",
                                      "team_built Me（你）,Ash,Birch,未知玩家"}));
}

}  // namespace
}  // namespace qv
