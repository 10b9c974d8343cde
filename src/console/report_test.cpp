#include "console/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/wording.h"
#include "core/utf8.h"
#include "tests/support/cards.h"
#include "tests/support/names.h"

namespace qv {
namespace {

const NameById kQueues = {{420, "排位赛 单排/双排"}, {430, "匹配模式"}, {450, "极地大乱斗"}};

// A history, newest first, one letter a game: W, L, U ranked won, lost,
// undecided; R a ranked remake; A all-random; O other; X a won game whose
// queue is missing from the queue map.
std::vector<Game> games(std::string_view letters) {
  std::vector<Game> out;
  for (char c : letters) {
    int queue = c == 'A' ? 450 : c == 'O' ? 430 : c == 'X' ? 9999 : 420;
    std::optional<bool> win;
    if (c != 'U') win = c == 'W' || c == 'X';
    Game game{PlayedGame{.queue_id = queue, .win = win, .remake = c == 'R'}};
    game.mode = classify(dict_name(kQueues, queue), {}, queue);
    out.push_back(game);
  }
  return out;
}

// What a summary carries besides the history's own counts.
struct Extra {
  NameCounts positions = {};
  NameCounts top_champs = {};
  int champ_total = 0;
  int low_dmg = 0;
};

// The summary of the history `letters`, its counts worked out the way the
// analysis does, with `extra` added.
Summary summary(std::string_view letters, const Extra& extra = {}) {
  Summary s{.total = static_cast<int>(letters.size()),
            .champ_total = extra.champ_total,
            .low_dmg = extra.low_dmg,
            .top_champs = extra.top_champs,
            .games = games(letters)};
  for (char c : letters) {
    const Mode mode = c == 'A' ? Mode::aram : c == 'O' || c == 'X' ? Mode::other : Mode::ranked;
    auto it = std::find_if(s.modes.begin(), s.modes.end(),
                           [&](const auto& m) { return m.first == mode; });
    if (it == s.modes.end()) {
      s.modes.emplace_back(mode, 1);
    } else {
      ++it->second;
    }
    if (std::string_view("WLU").find(c) == std::string_view::npos) continue;
    ++s.ranked_n;
    s.wins += c == 'W';
    s.losses += c == 'L';
    s.unknown += c == 'U';
  }
  // The main position: the highest count, the first met on a tie.
  int best = 0;
  for (const auto& [name, n] : extra.positions) {
    const Position pos = testing::pos_named(name);
    s.positions.emplace_back(pos, n);
    s.pos_total += n;
    if (n > best) {
      best = n;
      s.main_pos = pos;
    }
  }
  return s;
}

// The entry fields a report reads besides the summary.
struct Flags {
  std::optional<long long> level = {};
  bool is_self = false;
  bool autofilled = false;
  bool is_aram = false;
  bool enemy = false;
  bool no_warn = false;
};

PlayerEntry entry(const std::string& name, const std::string& pos, const Summary& sum,
                  const Flags& f = {}) {
  return {.name = name,
          .level = f.level,
          .is_aram = f.is_aram,
          .no_warn = f.no_warn,
          .enemy = f.enemy,
          .is_self = f.is_self,
          .pos = testing::pos_named(pos),
          .autofilled = f.autofilled,
          .outcome = Outcome::analysed,
          .summary = sum};
}

const std::string kUnidentified = "无法识别该玩家（没有可用 ID 或查不到）";
const std::string kPrivate = "战绩未公开或读取失败（HTTP 403）";

PlayerEntry hidden(const std::string& name, const std::string& pos, const std::string& err,
                   const Flags& f = {}) {
  PlayerEntry e = entry(name, pos, {}, f);
  e.outcome = err == kUnidentified ? Outcome::unidentified : Outcome::private_history;
  return e;
}

std::string golden(const std::string& file) {
  std::ifstream in(std::string(QV_REPORT_TESTDATA) + "/" + file, std::ios::binary);
  EXPECT_TRUE(in) << "missing golden file " << file;
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

// The header's time of day is the one part that changes between runs.
std::string masked(const std::string& text) {
  static const std::regex stamp(R"(^(\n=+\n[^\n]* )\d\d:\d\d:\d\d\n)");
  return std::regex_replace(text, stamp, "$1HH:MM:SS\n", std::regex_constants::format_first_only);
}

struct Report {
  std::string golden;
  std::vector<PlayerEntry> entries;
  double elapsed;
  std::vector<PlayerEntry> opponents = {};
  bool show_swap = true;
  std::string title = "队友速览";
  Audience audience = Audience::lineup;
  Lang lang = Lang::zh;
};

void PrintTo(const Report& r, std::ostream* os) { *os << r.golden; }

// The fixtures as Riot's international client names them: champions in
// English, the player's own mark and the unknown player in English; player
// names stay as the players chose them.
std::vector<PlayerEntry> english(std::vector<PlayerEntry> entries) {
  static const std::map<std::string, std::string> CHAMPIONS = {{"薇恩", "Vayne"},
                                                               {"卡莉丝塔", "Kalista"},
                                                               {"希维尔", "Sivir"},
                                                               {"雷克塞", "Rek'Sai"},
                                                               {"赵信", "Xin Zhao"},
                                                               {"奈德丽", "Nidalee"},
                                                               {"诺克萨斯之手", "Darius"},
                                                               {"无双剑姬", "Fiora"},
                                                               {"荒漠屠夫", "Renekton"},
                                                               {"卡莎", "Kai'Sa"},
                                                               {"锤石", "Thresh"},
                                                               {"伊泽瑞尔", "Ezreal"},
                                                               {"劫", "Zed"},
                                                               {"亚索", "Yasuo"},
                                                               {"永恩", "Yone"},
                                                               {"阿狸", "Ahri"},
                                                               {"佐伊", "Zoe"},
                                                               {"辛德拉", "Syndra"},
                                                               {"蔚", "Vi"},
                                                               {"暗裔剑魔", "Aatrox"},
                                                               {"青钢影", "Camille"},
                                                               {"梦魇", "Nocturne"},
                                                               {"男枪", "Graves"},
                                                               {"瑟提", "Sett"},
                                                               {"奥恩", "Ornn"},
                                                               {"盖伦", "Garen"}};
  for (PlayerEntry& e : entries) {
    for (auto& [name, count] : e.summary.top_champs) {
      auto it = CHAMPIONS.find(name);
      if (it != CHAMPIONS.end()) name = it->second;
    }
    if (auto at = e.name.find("（你）"); at != std::string::npos)
      e.name = e.name.substr(0, at) + std::string(you_mark(Lang::en));
    if (e.name == "未知玩家") e.name = unknown_player(Lang::en);
  }
  return entries;
}

std::vector<PlayerEntry> team() {
  return {
      entry("Aurelwyn（你）", "辅助",
            summary("WWLOWLWLWLWOLW", {.positions = {{"下路", 9}, {"辅助", 3}},
                                       .top_champs = {{"薇恩", 6}, {"卡莉丝塔", 4}, {"希维尔", 2}},
                                       .champ_total = 3}),
            {.level = 212, .is_self = true}),
      entry("Thornvalewandererofthenorthsea", "上路",
            summary("ALUWRLLWWWWLLWL",
                    {.positions = {{"打野", 8}, {"上路", 3}, {"中路", 1}, {"辅助", 1}},
                     .top_champs = {{"雷克塞", 5}, {"赵信", 4}, {"奈德丽", 2}},
                     .champ_total = 5,
                     .low_dmg = 2}),
            {.level = 87, .autofilled = true}),
      entry("星河长明照我归途千山暮雪", "打野",
            summary("OWLLWOLWLL",
                    {.positions = {{"上路", 5}, {"打野", 3}},
                     .top_champs = {{"诺克萨斯之手", 3}, {"无双剑姬", 3}, {"荒漠屠夫", 1}},
                     .champ_total = 4})),
      entry("Miravelle", "下路",
            summary("ALLRXLLUWWWWWOA", {.positions = {{"辅助", 4}, {"下路", 3}, {"中路", 3}},
                                        .top_champs = {{"卡莎", 2}, {"锤石", 2}, {"伊泽瑞尔", 2}},
                                        .champ_total = 7,
                                        .low_dmg = 1}),
            {.level = 45}),
      entry("Kestrelhollow", "中路", summary("OOUAOOUOOOOO"), {.level = 0}),
  };
}

std::vector<PlayerEntry> team_opponents() {
  const Flags quiet = {.no_warn = true};
  PlayerEntry first =
      entry("Quillfeather", "中路",
            summary("WWLWLWWLWWLWLWL", {.positions = {{"中路", 14}, {"上路", 1}},
                                        .top_champs = {{"劫", 7}, {"亚索", 5}, {"永恩", 2}},
                                        .champ_total = 4,
                                        .low_dmg = 3}),
            quiet);
  first.level = 150;
  PlayerEntry third = hidden("Sablethorn", "未知", kPrivate, quiet);
  third.level = 33;
  return {first, hidden("未知玩家", "未知", kUnidentified, quiet), third};
}

std::vector<PlayerEntry> aram_team() {
  return {
      entry("Aurelwyn（你）", "中路",
            summary("AWAWLAWAWLAWAWL", {.positions = {{"中路", 5}, {"上路", 4}},
                                        .top_champs = {{"阿狸", 4}, {"佐伊", 3}, {"辛德拉", 2}},
                                        .champ_total = 3}),
            {.level = 212, .is_self = true, .is_aram = true}),
      entry("Bramblewick", "上路",
            summary("WLWLWLWLWLWLWLW", {.positions = {{"打野", 10}, {"上路", 5}},
                                        .top_champs = {{"赵信", 5}, {"雷克塞", 5}, {"蔚", 3}},
                                        .champ_total = 5}),
            {.level = 64, .is_aram = true}),
      entry("Hollowmere", "打野",
            summary("WLWAALLLALLWLWL",
                    {.positions = {{"上路", 6}, {"中路", 6}},
                     .top_champs = {{"暗裔剑魔", 4}, {"青钢影", 4}, {"荒漠屠夫", 2}},
                     .champ_total = 6,
                     .low_dmg = 2}),
            {.level = 120, .autofilled = true, .is_aram = true}),
  };
}

std::vector<PlayerEntry> running_game_opponents() {
  const Flags foe = {.enemy = true, .no_warn = true};
  PlayerEntry second = entry(
      "Lumenstride", "打野",
      summary("AAWLLAWLLALLAWL", {.positions = {{"中路", 3}, {"打野", 2}, {"上路", 2}, {"辅助", 2}},
                                  .top_champs = {{"梦魇", 2}, {"男枪", 2}, {"蔚", 2}},
                                  .champ_total = 6}),
      foe);
  second.level.reset();
  PlayerEntry fifth =
      entry("Silverbough of the Whispering Marshland II", "下路", summary("AAAAAAAAAAAAAAA"), foe);
  fifth.level = 188;
  fifth.autofilled = true;
  PlayerEntry first = entry(
      "Vexmoor", "上路",
      summary("WLOWLWLWLWLWLWO", {.positions = {{"上路", 11}, {"打野", 2}},
                                  .top_champs = {{"诺克萨斯之手", 6}, {"瑟提", 4}, {"奥恩", 3}},
                                  .champ_total = 3}),
      foe);
  first.level = 301;
  PlayerEntry third = entry("Corvinale", "中路",
                            summary("LLUWLLLLLU", {.positions = {{"下路", 6}, {"中路", 4}},
                                                   .top_champs = {{"卡莎", 6}, {"阿狸", 4}},
                                                   .champ_total = 2}),
                            foe);
  third.level = 77;
  return {first, second, third, hidden("未知玩家", "辅助", kUnidentified, foe), fifth};
}

std::vector<PlayerEntry> friends() {
  PlayerEntry first = entry("Emberquill", "未知",
                            summary("OLLLOL", {.positions = {{"上路", 3}, {"中路", 1}},
                                               .top_champs = {{"盖伦", 3}, {"亚索", 1}},
                                               .champ_total = 2,
                                               .low_dmg = 1}),
                            {.level = 98});
  return {first, entry("Nightjar", "未知", summary("AAOAAAOAA"), {.level = 12}),
          entry("Pebblestone", "未知", summary(""), {.level = 5}),
          hidden("Wrenfield", "未知", kPrivate)};
}

class GoldenReport : public ::testing::TestWithParam<Report> {};

TEST_P(GoldenReport, MatchesWholeText) {
  const Report& r = GetParam();
  std::ostringstream out;
  const auto entries = testing::carded_side(r.entries);
  render(out, entries, r.elapsed, testing::carded_side(r.opponents),
         r.show_swap ? std::optional(swap_advice(entries)) : std::nullopt, r.title, r.audience,
         r.lang);
  // QV_WRITE_GOLDENS=1 writes the reports as they are now, to be read and committed.
  if (std::getenv("QV_WRITE_GOLDENS")) {
    std::ofstream(std::string(QV_REPORT_TESTDATA) + "/" + r.golden, std::ios::binary)
        << masked(out.str());
  }
  EXPECT_EQ(masked(out.str()), golden(r.golden));
  // The frame holds: no line is wider than the report.
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) EXPECT_LE(swidth(line), W) << line;
  if (r.lang != Lang::en) return;
  // An English report holds no Chinese character but in the names players chose.
  std::string text = out.str();
  for (const auto* side : {&r.entries, &r.opponents}) {
    for (const PlayerEntry& e : *side) {
      // The name whole, and as the swap lines cut it.
      for (const std::string& name : {e.name, cut(e.name, 22)}) {
        for (auto at = text.find(name); !name.empty() && at != std::string::npos;
             at = text.find(name))
          text.erase(at, name.size());
      }
    }
  }
  for_each_code_point(text, [&](char32_t cp) {
    EXPECT_FALSE(cp >= 0x3000 && cp <= 0x9fff) << "U+" << std::hex << static_cast<int>(cp);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Reports, GoldenReport,
    ::testing::Values(
        // Every teammate block form, mixed opponents, a swap with cut names.
        Report{"team.txt", team(), 3.46, team_opponents()},
        // All-random queue: fixed swap line despite moves; hidden opponents.
        Report{"aram.txt", aram_team(), 1.25,
               std::vector<PlayerEntry>(5, hidden("未知玩家", "未知", kUnidentified))},
        // A running game's opponents: their marks, a cut title, no summary.
        Report{"opponents.txt", running_game_opponents(), 4.05, {}, false, "对方速览"},
        Report{"friends.txt", friends(), 0.96, {}, true, "好友速览", Audience::friends},
        Report{"empty.txt", {}, 2.25},
        Report{"header_53.txt", {}, 0.0, {}, false, "好友速览 friends of Aurelwyn#1, eleven."},
        Report{
            "header_60.txt", {}, 0.0, {}, false, "好友速览 friends of Aurelwyn#1, eleven online."},
        // The player alone.
        Report{"self.txt", {team()[0]}, 0.4, {}, true, "个人速览", Audience::self},
        // Riot's international client: the same reports in English.
        Report{"team_en.txt", english(team()), 3.46, english(team_opponents()), true, "Teammates",
               Audience::lineup, Lang::en},
        Report{"opponents_en.txt",
               english(running_game_opponents()),
               4.05,
               {},
               false,
               "Opponents",
               Audience::lineup,
               Lang::en},
        Report{"friends_en.txt",
               english(friends()),
               0.96,
               {},
               true,
               "Friends",
               Audience::friends,
               Lang::en},
        Report{"self_en.txt", english({team()[0]}), 0.4, {}, true, "You", Audience::self, Lang::en},
        Report{"empty_en.txt", {}, 2.25, {}, true, "Teammates", Audience::lineup, Lang::en}),
    [](const auto& info) {
      std::string name = info.param.golden.substr(0, info.param.golden.find('.'));
      return name;
    });

TEST(HeaderCount, UpperMedianOfNonZeroTotals) {
  auto with_totals = [](std::vector<int> totals) {
    std::vector<PlayerEntry> out;
    for (int t : totals) out.push_back(entry("P", "中路", Summary{.total = t}));
    return out;
  };
  EXPECT_EQ(header_count(with_totals({10, 12, 14, 15})), 14);
  EXPECT_EQ(header_count(with_totals({15, 9})), 15);
  EXPECT_EQ(header_count(with_totals({0, 7, 0})), 7);
  EXPECT_EQ(header_count(with_totals({0})), 15);
  // A hidden history carries no total.
  EXPECT_EQ(header_count({hidden("P", "中路", kPrivate)}), 15);
}

TEST(PlayerBlock, BareRecordsPrint) {
  // Nothing filled in, and a summary of nothing.
  const std::vector<PlayerEntry> bare = {PlayerEntry{}, PlayerEntry{.outcome = Outcome::analysed}};
  std::ostringstream out;
  render(out, testing::carded_side(bare), 0.5, testing::carded_side(bare), std::nullopt, "队友速览",
         Audience::lineup, Lang::zh);
  EXPECT_NE(out.str().find(" 用时 0.5s · 1 名队友战绩未公开"), std::string::npos);
}

// A failed read, and a name champ select hides, were reported as private histories.
TEST(PlayerBlock, FailedReadsAndHiddenNamesAreNotPrivateHistories) {
  struct Case {
    std::vector<PlayerEntry> entries;
    const char* tail;
  };
  PlayerEntry failed = hidden("Fernhollow", "中路", "战绩读取失败（HTTP 503）");
  failed.outcome = Outcome::read_failed;
  const PlayerEntry hides = hidden("Sablethorn", "上路", kPrivate);
  const PlayerEntry fine = entry("Quill", "打野", summary("WWL"));
  PlayerEntry unnamed = hidden("未知玩家", "辅助", "名字已隐藏");
  unnamed.outcome = Outcome::hidden;
  const Case cases[] = {
      {{fine}, " 用时 1.0s\n"},
      {{hides, fine}, " 用时 1.0s · 1 名队友战绩未公开\n"},
      {{failed, fine}, " 用时 1.0s · 1 名队友战绩读取失败\n"},
      {{failed, hides, failed}, " 用时 1.0s · 1 名队友战绩未公开 · 2 名队友战绩读取失败\n"},
      // A hidden name is not counted.
      {{unnamed, fine, unnamed}, " 用时 1.0s\n"},
      {{unnamed, hides}, " 用时 1.0s · 1 名队友战绩未公开\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    render(out, testing::carded_side(c.entries), 1.0, {}, std::nullopt, "队友速览",
           Audience::lineup, Lang::zh);
    EXPECT_NE(out.str().find(c.tail), std::string::npos) << out.str();
  }
  std::ostringstream out;
  render_person(out, testing::carded(failed), "-", Lang::zh);
  EXPECT_EQ(out.str(), " " + pad("Fernhollow  中路   （战绩读取失败）", W - 2) + "\n-\n");
  out.str("");
  render_person(out, testing::carded(unnamed), "-", Lang::zh);
  EXPECT_EQ(out.str(),
            " " + pad("未知玩家  辅助   （名字已隐藏，进入游戏后分析）", W - 2) + "\n-\n");
}

// One player or a list of friends closed with "四个队友均无异常。".
TEST(Summary, ClosingLineFitsWhoseReportItIs) {
  const std::vector<PlayerEntry> quiet = {entry("Quill", "未知", summary("WWLWL"))};
  struct Case {
    Audience audience;
    const char* line;
  };
  for (const Case& c : {Case{Audience::lineup, " 1 名队友均无异常。\n"},
                        Case{Audience::self, " 没有需要预警的玩家。\n"},
                        Case{Audience::friends, " 没有需要预警的玩家。\n"}}) {
    std::ostringstream out;
    print_summary(out, testing::carded_side(quiet), {}, false, c.audience, Lang::zh);
    EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
  }
}

// The console lagged the page: no line for the opponents' premades, no rank for a
// teammate whose games are private.
TEST(PlayerBlock, OpponentsPremadesAndAPrivatePlayersRankAreShown) {
  PlayerEntry a = entry("Foe A", "上路", summary("WWL"), {.enemy = true});
  PlayerEntry b = entry("Foe B", "打野", summary("LWL"), {.enemy = true});
  a.party = b.party = 7;
  std::ostringstream opponents;
  render(opponents, testing::carded_side({a, b}), 1.0, {}, std::nullopt, "对手", Audience::lineup,
         Lang::zh);
  EXPECT_NE(opponents.str().find(" 组队：Foe A、Foe B\n"), std::string::npos) << opponents.str();

  PlayerEntry hides = hidden("Sablethorn", "上路", kPrivate);
  hides.rank = Rank{"RANKED_SOLO_5x5", "GOLD", "II", 45};
  std::ostringstream block;
  render_person(block, testing::carded(hides), "--", Lang::zh);
  EXPECT_NE(block.str().find("   段位    荣耀黄金 II 45点\n"), std::string::npos) << block.str();
}

// Teammates nobody analysed (names champion select hides, reads that failed)
// were counted among those "均无异常", and the swap line read "0/0".
TEST(Summary, NothingIsClaimedAboutTeammatesNobodyAnalysed) {
  PlayerEntry me = entry("Me（你）", "中路", summary("WWLWL"), {.is_self = true});
  const PlayerEntry fine = entry("Quill", "打野", summary("WWL"));
  PlayerEntry unnamed = hidden("未知玩家", "辅助", "名字已隐藏");
  unnamed.outcome = Outcome::hidden;
  PlayerEntry failed = hidden("Fernhollow", "上路", "战绩读取失败（HTTP 503）");
  failed.outcome = Outcome::read_failed;
  struct Case {
    const char* what;
    std::vector<PlayerEntry> entries;
    std::vector<const char*> lines;  // between the two thin lines
    const char* swap;
  } cases[] = {
      {"all hidden",
       {me, unnamed, unnamed, unnamed, unnamed},
       {" 4 名队友名字已隐藏，进入游戏后分析"},
       " 换位建议：无从比较（没有已分析且有分路的队友）"},
      {"some hidden, some failed",
       {me, fine, unnamed, failed},
       {" 其余 1 名队友均无异常。", " 1 名队友名字已隐藏，进入游戏后分析",
        " 1 名队友战绩读取失败，无从判断"},
       " 换位建议：没有（已分析的 2 人中 0 人在主玩位置）"},
      {"nobody at all",
       {},
       {" 没有可分析的队友。"},
       " 换位建议：无从比较（没有已分析且有分路的队友）"},
      {"four analysed",
       {me, fine, fine, fine, fine},
       {" 四个队友均无异常。"},
       " 换位建议：没有（0/5 人在主玩位置）"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    print_summary(out, testing::carded_side(c.entries), swap_advice(c.entries), false,
                  Audience::lineup, Lang::zh);
    std::string expected = "\n" + std::string(W, '=') + "\n 总结\n" + std::string(W, '-') + "\n";
    for (const char* line : c.lines) expected += std::string(line) + "\n";
    expected += std::string(W, '-') + "\n" + c.swap + "\n" + std::string(W, '=') + "\n";
    EXPECT_EQ(out.str(), expected) << c.what;
  }
}

TEST(TextMeasure, CutAndPad) {
  const std::string latin30 = "abcdefghijklmnopqrstuvwxyzABCD";
  const std::string han12 = "一二三四五六七八九十壹贰";
  struct Case {
    std::string text;
    int n;
    std::string cut;
  };
  const std::vector<Case> cases = {
      {latin30, 22, "abcdefghijklmnopqrstu…"},  // 22 columns
      {han12, 22, "一二三四五六七八九十…"},     // 21: the eleventh would straddle
      {"一二三", 6, "一二三"},                  // fits exactly
      {"a中b", 3, "a…"},                        // no narrower letter after the stop
      {"", 4, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cut(c.text, c.n), c.cut) << c.text;
    EXPECT_LE(swidth(cut(c.text, c.n)), c.n) << c.text;
  }
  EXPECT_EQ(pad("ab", 5), "ab   ");
  EXPECT_EQ(pad("中文", 5), "中文 ");
  EXPECT_EQ(pad("中文", 3), "中文");  // never shortened
  EXPECT_EQ(pad(latin30, 22), latin30);
  EXPECT_EQ(swidth("（你）…"), 7);
}

TEST(Wrap, BreaksAtSpacesOrBetweenCjkCharactersNeverInsideAWordOrCharacter) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    int first, width;
    Lines lines;
  };
  const Case cases[] = {
      {"abc def ghi", 7, 7, {"abc def", "ghi"}},
      {"fits whole", 10, 10, {"fits whole"}},
      // Latin words move whole to the next line, the spaces at the break dropped.
      {"Nocturne ×2 · Graves ×2 · Vi ×2  (6 champs, wide pool)",
       40,
       40,
       {"Nocturne ×2 · Graves ×2 · Vi ×2  (6", "champs, wide pool)"}},
      // " ·" and " ×" never start a line.
      {"亚索 ×3 · 劫 ×2", 9, 9, {"亚索 ×3 ·", "劫 ×2"}},
      // A CJK word wider than a line breaks between its characters...
      {"下路需要预警，英雄池分散", 10, 10, {"下路需要预", "警，英雄池", "分散"}},
      // ...after the comma of a list of names where one fits, so no name is cut.
      {"擅长 奥术先驱、暗裔剑魔、黑暗之女", 28, 28, {"擅长 奥术先驱、暗裔剑魔、", "黑暗之女"}},
      // ...never before closing punctuation nor after opening.
      {"一二三四，五", 8, 8, {"一二三", "四，五"}},
      {"一二（三四", 6, 6, {"一二", "（三四"}},
      // A CJK word that fits a line of its own moves whole.
      {"诺克萨斯之手 ×3 · 无双剑姬 ×3\u3000（共4个英雄）",
       30,
       30,
       {"诺克萨斯之手 ×3 · 无双剑姬 ×3", "（共4个英雄）"}},
      // A long run of CJK text fills the line; a short one moves whole.
      {"Emberquill 需要预警，胜率为0%", 20, 20, {"Emberquill 需要预", "警，胜率为0%"}},
      // A word wider than any line: CJK fills what is left of the line, a
      // Latin word starts the next and is cut where it ends.
      {"ab 一二三四五六", 6, 6, {"ab 一", "二三四", "五六"}},
      {"ab abcdefghij", 5, 5, {"ab", "abcde", "fghij"}},
      // A combining mark stays with its letter; a wide character is never split.
      {"e\u0301e\u0301e\u0301", 2, 2, {"e\u0301e\u0301", "e\u0301"}},
      {"一二三", 3, 3, {"一", "二", "三"}},
      {"👍🏽👍🏽", 4, 4, {"👍🏽", "👍🏽"}},
      // The text's own line breaks are kept, empty lines dropped.
      {"one\ntwo\r\nthree\r\rfour\n", 20, 20, {"one", "two", "three", "four"}},
      {"", 10, 10, {}},
      // A first line of another width than the rest.
      {"aa bb cc dd", 5, 2, {"aa bb", "cc", "dd"}},
  };
  for (const Case& c : cases) {
    const Lines lines = wrap(c.text, c.first, c.width);
    EXPECT_EQ(lines, c.lines) << c.text;
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_LE(swidth(lines[i]), i == 0 ? c.first : c.width) << lines[i];
  }
}

// Regression (a player's note): the second line of a note printed at column 0,
// outside the block.
TEST(PlayerBlock, ANoteOfSeveralLinesStaysInTheBlock) {
  PlayerEntry e = entry("Quill", "中路", summary("WWL"));
  e.remembered.tags = {"good"};
  e.remembered.note = "第一行\r\n第二行 and a second line long enough to wrap inside the frame";
  std::ostringstream out;
  render_person(out, testing::carded(e), "--", Lang::zh);
  const std::string text = out.str();
  const std::string marks = text.substr(text.find("   标记    "));
  std::istringstream lines(marks.substr(0, marks.find("\n--")));
  std::string line;
  std::getline(lines, line);
  EXPECT_NE(line.find("第一行"), std::string::npos) << line;
  int more = 0;
  for (; std::getline(lines, line); ++more) {
    EXPECT_EQ(line.rfind(std::string(11, ' '), 0), 0u) << "under the first line's text: " << line;
    EXPECT_LE(swidth(line), W) << line;
  }
  EXPECT_EQ(more, 2) << marks;
}

}  // namespace
}  // namespace qv
