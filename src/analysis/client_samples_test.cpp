// Real client answers collected from public sources, read through the same
// readers as live answers: one row per file, so a client update that changes
// a shape shows up as one failing row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/history.h"
#include "client/match_game.h"
#include "client/queries.h"
#include "client/readers.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "platform/files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Beside the repository, or where QV_LCU_SAMPLES says (a worktree elsewhere).
const fs::path kSamples = [] {
  const char* given = std::getenv("QV_LCU_SAMPLES");
  return given && *given ? fs::path(given)
                         : fs::path(QV_SOURCE_DIR) / ".." / "shared" / "lcu-samples";
}();

std::string body_of(const std::string& file) {
  auto text = platform::read_file(kSamples / file);
  if (!text) ADD_FAILURE() << "cannot read " << file;
  return text.value_or("");
}

#define SKIP_WITHOUT_SAMPLES()                                 \
  if (!fs::is_directory(kSamples))                             \
  GTEST_SKIP() << "no client samples at " << kSamples.string() \
               << " (they sit beside the repository as shared/lcu-samples)"

std::vector<std::string> prefixes(const std::vector<ChampSelectMember>& members) {
  std::vector<std::string> out;
  for (const auto& m : members) out.push_back(m.player.puuid.substr(0, 8));
  return out;
}

std::vector<std::string> positions(const std::vector<ChampSelectMember>& members) {
  std::vector<std::string> out;
  for (const auto& m : members) out.push_back(m.assigned_position);
  return out;
}

// ---- champ-select session

struct LineUpRow {
  const char* file;
  std::optional<long long> queue_id;
  std::vector<std::string> own_puuids;  // first 8 characters, in line-up order
  std::vector<std::string> own_positions;
  std::size_t other = 0;
  std::size_t hidden = 0;  // over both teams
  std::vector<long long> autofilled_cells;
  std::vector<std::string> own_names;  // Riot ID names; empty on the older shape
};

TEST(ClientSamples, ChampSelectSessions) {
  SKIP_WITHOUT_SAMPLES();
  const LineUpRow rows[] = {
      {"champ-select/br1_ranked420_the-dodge-oracle_2026-04.json",
       420,
       {"3e9c188e", "", "", "", ""},
       {"utility", "middle", "top", "jungle", "bottom"},
       5,
       9,
       {3},
       {"Puer Aeternus#6569", "", "", "", ""}},
      {"champ-select/cn_frank_champselect_draft-bans_2024-01.json",
       std::nullopt,
       {"c9b0fd7a", "c6297ef3", "700abc8b", "39adb245", "eb5ab16a"},
       {"jungle", "middle", "utility", "bottom", "top"},
       5,
       5,
       {},
       {"", "", "", "", ""}},
      {"champ-select/cn_frank_champselect_blind_2024-02.json",
       std::nullopt,
       {"c9b0fd7a", "2fa8d937", "1c85b95a", "9f508029", "fa500d6d"},
       {"", "", "", "", ""},
       5,
       5,
       {},
       {"", "", "", "", ""}},
      {"champ-select/na1_custom_champselect-2.0_2024-11.json",
       std::nullopt,
       {"92fafc51"},
       {""},
       0,
       0,
       {},
       {""}},
  };
  for (const LineUpRow& row : rows) {
    SCOPED_TRACE(row.file);
    std::string body = body_of(row.file);
    // The current player as the local cell names him, as the client would answer.
    Json session = parse_json(body).value_or(Json::object());
    Player me;
    const auto my_cell = get_int(session, "localPlayerCellId");
    for (const Json& m : array_or_empty(session, "myTeam")) {
      if (get_int(m, "cellId") == my_cell) me = player_from(m);
    }
    LineUp lineup = lineup_from_body(body, me);
    // Known by puuid or, when the client did not name the player, by his cell:
    // either way he comes first and is never among those warned about.
    for (const LineUp& seen : {lineup, lineup_from_body(body, Player{})}) {
      ASSERT_FALSE(seen.own.empty());
      EXPECT_TRUE(seen.own[0].is_me);
      EXPECT_EQ(seen.own[0].cell_id, my_cell);
      EXPECT_EQ(std::count_if(seen.own.begin(), seen.own.end(),
                              [](const ChampSelectMember& m) { return m.is_me; }),
                1);
    }
    EXPECT_EQ(lineup.queue_id, row.queue_id);
    EXPECT_EQ(prefixes(lineup.own), row.own_puuids);
    EXPECT_EQ(positions(lineup.own), row.own_positions);
    ASSERT_FALSE(lineup.own.empty());
    EXPECT_EQ(lineup.other.size(), row.other);

    std::size_t hidden = 0;
    std::vector<long long> autofilled;
    std::vector<std::string> names;
    for (const auto* team : {&lineup.own, &lineup.other}) {
      for (const auto& m : *team) {
        hidden += m.hidden();
        if (m.hidden()) {
          EXPECT_EQ(m.player.puuid, "") << "a hidden member has no puuid";
          EXPECT_EQ(m.player.summoner_id, 0);
        }
        if (m.autofilled) autofilled.push_back(m.cell_id.value_or(-1));
      }
    }
    for (const auto& m : lineup.own) names.push_back(player_name(m.player));
    EXPECT_EQ(hidden, row.hidden);
    EXPECT_EQ(autofilled, row.autofilled_cells);
    EXPECT_EQ(names, row.own_names);
  }
}

// ---- gameflow session

struct GameRow {
  const char* file;
  std::optional<long long> game_id;
  std::optional<long long> queue_id;
  std::size_t team_one = 0, team_two = 0;
  const char* first_name;  // team one's first summonerName
  long long first_summoner_id = 0;
  const char* first_position;
};

TEST(ClientSamples, GameflowSessions) {
  SKIP_WITHOUT_SAMPLES();
  const GameRow rows[] = {
      {"gameflow-session/cn_frank_gameflow_q1900_InProgress.json", 8711825988, 1900, 5, 5,
       "谁奔向我就爱谁", 4108057298, "NONE"},
      {"gameflow-session/cn_frank_gameflow_q420_2022_raw.json", 2155911657, 420, 5, 5,
       "这个瑞文好抠脚丶", 4000557119, "BOTTOM"},
      {"gameflow-session/cn_frank_gameflow_q430_EndOfGame.json", 8720242939, 430, 5, 5,
       "18岁游走型中单", 4016690740, "NONE"},
      {"gameflow-session/cn_frank_gameflow_q440_EndOfGame.json", 8710781815, 440, 5, 5, "IfOniy",
       4127319945, "MIDDLE"},
      {"gameflow-session/cn_frank_gameflow_q450_InProgress.json", 8709264597, 450, 5, 5,
       "hj1212121", 2486604657633312, "NONE"},
      {"gameflow-session/error404_no-gameflow-session_league_record_custom.json", std::nullopt,
       std::nullopt, 0, 0, "", 0, ""},
  };
  for (const GameRow& row : rows) {
    SCOPED_TRACE(row.file);
    GameSession session = game_session_from_body(body_of(row.file));
    EXPECT_EQ(session.game_id, row.game_id);
    EXPECT_EQ(session.queue_id, row.queue_id);
    EXPECT_EQ(session.team_one.size(), row.team_one);
    EXPECT_EQ(session.team_two.size(), row.team_two);
    // Without the player, neither team can be called the other one.
    EXPECT_TRUE(sides_of(session, Player{}).opponents.empty());
    if (session.team_one.empty() || session.team_two.empty()) continue;
    const GameParticipant& first = session.team_one[0];
    EXPECT_EQ(first.player.summoner_name, row.first_name);
    EXPECT_EQ(player_name(first.player), row.first_name);
    EXPECT_EQ(first.player.summoner_id, row.first_summoner_id);
    EXPECT_EQ(first.selected_position, row.first_position);

    // Seen from team two, the opponents are team one, with ids only.
    auto opponents = sides_of(session, session.team_two[0].player).opponents;
    ASSERT_EQ(opponents.size(), session.team_one.size());
    EXPECT_EQ(opponents[0].player.puuid, first.player.puuid);
    EXPECT_EQ(opponents[0].player.summoner_name, "");
    std::string lower = row.first_position;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(opponents[0].assigned_position, lower);
    EXPECT_EQ(sides_of(session, first.player).opponents.size(), session.team_two.size());
    EXPECT_TRUE(sides_of(session, Player{.puuid = "not-in-this-game"}).opponents.empty());
  }
}

// ---- match history: the list, and single games with all ten players

struct HistoryRow {
  const char* file;
  const char* puuid_prefix;  // the player's own identity
  std::size_t games = 0;     // kept of the list
  long long first_game = 0;
  long long first_queue = 0;
  long long first_champion = 0;
  bool first_win = false;
};

TEST(ClientSamples, MatchHistoryLists) {
  SKIP_WITHOUT_SAMPLES();
  const HistoryRow rows[] = {
      {"match-history/cn-hn10_current-summoner_matches_0-49_kiwi2400.json", "e51ec234", RECENT_N,
       8786879262, 2400, 893, true},
      {"match-history/jp1_current-summoner_matches_11games_swiftplay-practicetool_TRANSCRIBED.json",
       "80dc94f4", 11, 566597381, 3140, 51, false},
  };
  for (const HistoryRow& row : rows) {
    SCOPED_TRACE(row.file);
    std::string body = body_of(row.file);
    Json list = parse_json(body).value_or(Json());
    std::string puuid = get_str(
        member(list["games"]["games"][0]["participantIdentities"][0], "player"), "puuid", "");
    ASSERT_EQ(puuid.substr(0, 8), row.puuid_prefix);
    History history = match_history_from_body(body, puuid, RECENT_N);
    ASSERT_TRUE(history.ok);
    ASSERT_EQ(history.games.size(), row.games);
    const PlayedGame& first = history.games[0];
    EXPECT_EQ(first.id, row.first_game);
    EXPECT_EQ(first.queue_id, row.first_queue);
    EXPECT_EQ(first.champion_id, row.first_champion);
    EXPECT_EQ(first.win, row.first_win);
  }
}

struct GameRecordRow {
  const char* file;
  long long game = 0, queue = 0;
  long long champion = 0;  // of the fourth identity's participant
  bool win = false;
  const char* lane;
  const char* role;
  long long damage = 0, duration = 0;
};

TEST(ClientSamples, SingleGames) {
  SKIP_WITHOUT_SAMPLES();
  const GameRecordRow rows[] = {
      {"match-history-game/cn-hn10_game_q2400.json", 8786879262, 2400, 897, true, "TOP", "SUPPORT",
       25705, 1394},
      {"match-history-game/cn-hn10_game_q420.json", 8721485206, 420, 22, false, "BOTTOM", "CARRY",
       25519, 1748},
      {"match-history-game/cn-hn10_game_q440.json", 8588576856, 440, 21, false, "BOTTOM", "CARRY",
       24841, 1862},
      {"match-history-game/cn-hn10_game_q450.json", 8608753902, 450, 235, false, "NONE", "SUPPORT",
       30243, 953},
  };
  for (const GameRecordRow& row : rows) {
    SCOPED_TRACE(row.file);
    Json game = parse_json(body_of(row.file)).value_or(Json());
    ASSERT_EQ(array_or_empty(game, "participants").size(), 10u);
    std::string puuid = get_str(member(game["participantIdentities"][3], "player"), "puuid", "");
    PlayedGame record = played_game(match_game(game), puuid);
    EXPECT_EQ(record.id, row.game);
    EXPECT_EQ(record.queue_id, row.queue);
    EXPECT_EQ(record.champion_id, row.champion);
    EXPECT_EQ(record.win, row.win);
    EXPECT_EQ(record.lane, row.lane);
    EXPECT_EQ(record.role, row.role);
    EXPECT_EQ(record.damage, row.damage);
    EXPECT_EQ(record.duration_s, row.duration);
    EXPECT_TRUE(record.team_id == 100 || record.team_id == 200);
  }
}

// ---- game data

struct DictionaryRow {
  const char* file;
  bool champions;  // else queues
  std::size_t size = 0;
  long long id = 0;
  const char* name;
};

TEST(ClientSamples, GameDataAssets) {
  SKIP_WITHOUT_SAMPLES();
  const DictionaryRow rows[] = {
      {"game-data/champion-summary_default_2024-03.json", true, 167, 103, "Ahri"},
      {"game-data/champion-summary_en_minified.json", true, 164, 1, "Annie"},
      {"game-data/champion-summary_zh_cn_2024-03.json", true, 167, 103, "九尾妖狐"},
      {"game-data/champion-summary_zh_cn_newer-format.json", true, 173, 1, "黑暗之女"},
      {"game-data/queues_default_2024-03.json", false, 203, 450, "ARAM"},
      {"game-data/queues_zh_cn_2024-03.json", false, 203, 420, "排位赛 单排/双排"},
  };
  for (const DictionaryRow& row : rows) {
    SCOPED_TRACE(row.file);
    Json asset = parse_json(body_of(row.file)).value_or(Json());
    NameById map = row.champions ? champion_map_from(asset) : queue_map_from(asset);
    EXPECT_EQ(map.size(), row.size);
    EXPECT_EQ(dict_name(map, row.id), row.name);
  }
}

// Every sample of the folders above has a row: a new sample without one fails here.
TEST(ClientSamples, EverySampleHasARow) {
  SKIP_WITHOUT_SAMPLES();
  std::set<std::string> covered = {
      "champ-select/br1_ranked420_the-dodge-oracle_2026-04.json",
      "champ-select/cn_frank_champselect_draft-bans_2024-01.json",
      "champ-select/cn_frank_champselect_blind_2024-02.json",
      "champ-select/na1_custom_champselect-2.0_2024-11.json",
      "gameflow-session/cn_frank_gameflow_q1900_InProgress.json",
      "gameflow-session/cn_frank_gameflow_q420_2022_raw.json",
      "gameflow-session/cn_frank_gameflow_q430_EndOfGame.json",
      "gameflow-session/cn_frank_gameflow_q440_EndOfGame.json",
      "gameflow-session/cn_frank_gameflow_q450_InProgress.json",
      "gameflow-session/error404_no-gameflow-session_league_record_custom.json",
      "match-history/cn-hn10_current-summoner_matches_0-49_kiwi2400.json",
      "match-history/jp1_current-summoner_matches_11games_swiftplay-practicetool_TRANSCRIBED.json",
      "match-history-game/cn-hn10_game_q2400.json",
      "match-history-game/cn-hn10_game_q420.json",
      "match-history-game/cn-hn10_game_q440.json",
      "match-history-game/cn-hn10_game_q450.json",
      "game-data/champion-summary_default_2024-03.json",
      "game-data/champion-summary_en_minified.json",
      "game-data/champion-summary_zh_cn_2024-03.json",
      "game-data/champion-summary_zh_cn_newer-format.json",
      "game-data/queues_default_2024-03.json",
      "game-data/queues_zh_cn_2024-03.json",
  };
  for (const char* folder :
       {"champ-select", "gameflow-session", "match-history", "match-history-game", "game-data"}) {
    for (const auto& entry : fs::directory_iterator(kSamples / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::string name = std::string(folder) + "/" + entry.path().filename().string();
      EXPECT_TRUE(covered.count(name)) << name << " has no row";
    }
  }
}

}  // namespace
}  // namespace qv
