// The same games read with the client's Chinese and English queue names (the
// real dictionaries of both clients): every player comes out the same in the
// console report and in the served document. Modes were once found by
// searching queue names for Chinese words, so on Riot's international client
// nobody was ranked and every teammate was "过去15场无排位".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "analysis/dictionaries.h"
#include "analysis/history.h"
#include "analysis/warnings.h"
#include "console/report.h"
#include "core/json_text.h"
#include "platform/files.h"
#include "service/state_document.h"
#include "tests/support/cards.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = [] {
  const char* given = std::getenv("QV_LCU_SAMPLES");
  return given && *given ? fs::path(given)
                         : fs::path(QV_SOURCE_DIR) / ".." / "shared" / "lcu-samples";
}();

NameById queues_from(const std::string& file) {
  auto text = platform::read_file(kSamples / "game-data" / file);
  return queue_map_from(parse_json(text.value_or("")).value_or(Json()));
}

// A history as the client lists it: queue, gameMode, result, lane, damage.
History history() {
  struct G {
    long long queue;
    const char* mode;
    bool win;
    const char* lane;
    long long damage;
  };
  const G games[] = {
      {420, "CLASSIC", false, "TOP", 4000},    {420, "CLASSIC", false, "TOP", 20000},
      {450, "ARAM", true, "NONE", 30000},      {440, "CLASSIC", true, "MIDDLE", 15000},
      {430, "CLASSIC", true, "JUNGLE", 900},   {420, "CLASSIC", false, "TOP", 18000},
      {450, "ARAM", false, "NONE", 25000},     {420, "CLASSIC", true, "TOP", 22000},
      {420, "CLASSIC", false, "MIDDLE", 9000},
  };
  History h{.ok = true};
  long long id = 1000;
  for (const G& g : games) {
    h.games.push_back(PlayedGame{.id = ++id,
                                 .queue_id = g.queue,
                                 .game_mode = g.mode,
                                 .duration_s = 1800,
                                 .champion_id = 157,
                                 .win = g.win,
                                 .lane = g.lane,
                                 .role = "SOLO",
                                 .damage = g.damage});
  }
  return h;
}

PlayerEntry teammate(const NameById& queues) {
  // Names only, as the assets give them: no facts from the queues endpoint.
  const Dictionaries dicts{.champions = {{157, "亚索"}}, .queues = queues};
  return PlayerEntry{.name = "Borrowdale#EUW1",
                     .pos = Position::middle,
                     .outcome = Outcome::analysed,
                     .summary = summarize(history(), dicts)};
}

std::string report_of(const PlayerEntry& entry) {
  std::ostringstream out;
  render(out, {entry}, 1.0, {}, swap_advice({entry}), "队友速览", Audience::lineup, Lang::zh);
  static const std::regex stamp(R"(\d\d:\d\d:\d\d)");
  return std::regex_replace(out.str(), stamp, "HH:MM:SS");
}

TEST(QueueLanguage, EnglishQueueNamesGiveTheSamePlayerAsChineseOnes) {
  if (!fs::is_directory(kSamples)) GTEST_SKIP() << "no client samples at " << kSamples;
  const PlayerEntry zh = teammate(queues_from("queues_zh_cn_2024-03.json"));
  const PlayerEntry en = teammate(queues_from("queues_default_2024-03.json"));

  EXPECT_EQ(zh.summary.ranked_n, 6);
  EXPECT_EQ(count_of(zh.summary.modes, Mode::aram), 2);
  EXPECT_EQ(en.summary, zh.summary);
  EXPECT_EQ(summary_lines(testing::carded_side(std::vector<PlayerEntry>{en}), Lang::zh),
            summary_lines(testing::carded_side(std::vector<PlayerEntry>{zh}), Lang::zh));
  EXPECT_EQ(summary_lines(testing::carded_side(std::vector<PlayerEntry>{zh}), Lang::zh),
            (std::vector<std::string>{
                "中路需要预警，这个玩家近6场排位胜率为33%，近6场排位主玩上路，有1场伤害不足6000"}));
  EXPECT_EQ(report_of(en), report_of(zh));
  EXPECT_EQ(json_text(ser_entry(testing::carded(en), false, "", Lang::zh)),
            json_text(ser_entry(testing::carded(zh), false, "", Lang::zh)));
}

}  // namespace
}  // namespace qv
