#include "console/report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

const Json kQueues = {{"420", "排位赛 单排/双排"}, {"430", "匹配模式"}, {"450", "极地大乱斗"}};

// A history, newest first, one letter a game: W, L, U ranked won, lost,
// undecided; R a ranked remake; A all-random; O other; X a won game whose
// queue is missing from the queue map.
Json games(std::string_view letters) {
  Json out = Json::array();
  for (char c : letters) {
    int queue = c == 'A' ? 450 : c == 'O' ? 430 : c == 'X' ? 9999 : 420;
    Json win = c == 'W' || c == 'X' ? Json(true) : c == 'U' ? Json() : Json(false);
    out.push_back({{"queueId", queue},
                   {"queue", kQueues.value(std::to_string(queue), "")},
                   {"win", win},
                   {"remake", c == 'R'}});
  }
  return out;
}

// A PlayerSummary of the history `letters`, its counts worked out the way the
// analysis does, then `fields` laid over it.
Json summary(std::string_view letters, const Json& fields = Json::object()) {
  Json modes = Json::object();
  int ranked = 0, wins = 0, losses = 0, unknown = 0;
  for (char c : letters) {
    const char* mode = c == 'A' ? "大乱斗" : c == 'O' || c == 'X' ? "其他" : "排位";
    modes[mode] = modes.value(mode, 0) + 1;
    if (std::string_view("WLU").find(c) == std::string_view::npos) continue;
    ++ranked;
    wins += c == 'W';
    losses += c == 'L';
    unknown += c == 'U';
  }
  Json s = {{"total", letters.size()},
            {"modes", modes},
            {"ranked_n", ranked},
            {"wins", wins},
            {"losses", losses},
            {"unknown", unknown},
            {"positions", Json::object()},
            {"pos_total", 0},
            {"main_pos", nullptr},
            {"champ_total", 0},
            {"low_dmg", 0},
            {"top_champs", Json::array()},
            {"games", games(letters)}};
  s.update(fields);
  // The main position: the highest count, the first met on a tie.
  int pos_total = 0, best = 0;
  for (const auto& [pos, n] : s["positions"].items()) {
    pos_total += n.get<int>();
    if (n.get<int>() > best) {
      best = n.get<int>();
      s["main_pos"] = pos;
    }
  }
  s["pos_total"] = pos_total;
  return s;
}

Json champs(const std::vector<std::pair<std::string, int>>& pairs) {
  Json out = Json::array();
  for (const auto& [name, n] : pairs) out.push_back(Json::array({name, n}));
  return out;
}

Json entry(const std::string& name, const std::string& pos, const Json& sum,
           const Json& fields = Json::object()) {
  Json e = {{"name", name},   {"level", nullptr}, {"is_aram", false}, {"no_warn", false},
            {"enemy", false}, {"is_self", false}, {"pos", pos},       {"auto", false},
            {"ok", true},     {"sum", sum}};
  e.update(fields);
  return e;
}

Json hidden(const std::string& name, const std::string& pos, const std::string& err,
            const Json& fields = Json::object()) {
  Json e = entry(name, pos, nullptr, fields);
  e.erase("sum");
  e["ok"] = false;
  e["err"] = err;
  return e;
}

const std::string kUnidentified = "无法识别该玩家（没有可用 ID 或查不到）";
const std::string kPrivate = "战绩未公开或读取失败（HTTP 403）";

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
  std::vector<Json> entries;
  double elapsed;
  std::vector<Json> opponents = {};
  bool show_swap = true;
  std::string title = "队友速览";
};

void PrintTo(const Report& r, std::ostream* os) { *os << r.golden; }

std::vector<Json> team() {
  return {
      entry("Aurelwyn（你）", "辅助",
            summary("WWLOWLWLWLWOLW",
                    {{"positions", {{"下路", 9}, {"辅助", 3}}},
                     {"top_champs", champs({{"薇恩", 6}, {"卡莉丝塔", 4}, {"希维尔", 2}})},
                     {"champ_total", 3}}),
            {{"level", 212}, {"is_self", true}}),
      entry("Thornvalewandererofthenorthsea", "上路",
            summary("ALUWRLLWWWWLLWL",
                    {{"positions", {{"打野", 8}, {"上路", 3}, {"中路", 1}, {"辅助", 1}}},
                     {"top_champs", champs({{"雷克塞", 5}, {"赵信", 4}, {"奈德丽", 2}})},
                     {"champ_total", 5},
                     {"low_dmg", 2}}),
            {{"level", 87}, {"auto", true}}),
      entry(
          "星河长明照我归途千山暮雪", "打野",
          summary("OWLLWOLWLL",
                  {{"positions", {{"上路", 5}, {"打野", 3}}},
                   {"top_champs", champs({{"诺克萨斯之手", 3}, {"无双剑姬", 3}, {"荒漠屠夫", 1}})},
                   {"champ_total", 4}})),
      entry("Miravelle", "下路",
            summary("ALLRXLLUWWWWWOA",
                    {{"positions", {{"辅助", 4}, {"下路", 3}, {"中路", 3}}},
                     {"top_champs", champs({{"卡莎", 2}, {"锤石", 2}, {"伊泽瑞尔", 2}})},
                     {"champ_total", 7},
                     {"low_dmg", 1}}),
            {{"level", 45}}),
      entry("Kestrelhollow", "中路", summary("OOUAOOUOOOOO"), {{"level", 0}}),
  };
}

std::vector<Json> team_opponents() {
  const Json quiet = {{"no_warn", true}};
  Json first = entry(
      "Quillfeather", "中路",
      summary("WWLWLWWLWWLWLWL", {{"positions", {{"中路", 14}, {"上路", 1}}},
                                  {"top_champs", champs({{"劫", 7}, {"亚索", 5}, {"永恩", 2}})},
                                  {"champ_total", 4},
                                  {"low_dmg", 3}}),
      quiet);
  first["level"] = 150;
  Json third = hidden("Sablethorn", "未知", kPrivate, quiet);
  third["level"] = 33;
  return {first, hidden("未知玩家", "未知", kUnidentified, quiet), third};
}

std::vector<Json> aram_team() {
  return {
      entry("Aurelwyn（你）", "中路",
            summary("AWAWLAWAWLAWAWL",
                    {{"positions", {{"中路", 5}, {"上路", 4}}},
                     {"top_champs", champs({{"阿狸", 4}, {"佐伊", 3}, {"辛德拉", 2}})},
                     {"champ_total", 3}}),
            {{"level", 212}, {"is_self", true}, {"is_aram", true}}),
      entry("Bramblewick", "上路",
            summary("WLWLWLWLWLWLWLW",
                    {{"positions", {{"打野", 10}, {"上路", 5}}},
                     {"top_champs", champs({{"赵信", 5}, {"雷克塞", 5}, {"蔚", 3}})},
                     {"champ_total", 5}}),
            {{"level", 64}, {"is_aram", true}}),
      entry("Hollowmere", "打野",
            summary("WLWAALLLALLWLWL",
                    {{"positions", {{"上路", 6}, {"中路", 6}}},
                     {"top_champs", champs({{"暗裔剑魔", 4}, {"青钢影", 4}, {"荒漠屠夫", 2}})},
                     {"champ_total", 6},
                     {"low_dmg", 2}}),
            {{"level", 120}, {"auto", true}, {"is_aram", true}}),
  };
}

std::vector<Json> running_game_opponents() {
  const Json foe = {{"enemy", true}, {"no_warn", true}};
  Json second = entry("Lumenstride", "打野",
                      summary("AAWLLAWLLALLAWL",
                              {{"positions", {{"中路", 3}, {"打野", 2}, {"上路", 2}, {"辅助", 2}}},
                               {"top_champs", champs({{"梦魇", 2}, {"男枪", 2}, {"蔚", 2}})},
                               {"champ_total", 6}}),
                      foe);
  second.erase("level");
  Json fifth =
      entry("Silverbough of the Whispering Marshland II", "下路", summary("AAAAAAAAAAAAAAA"), foe);
  fifth["level"] = 188;
  fifth["auto"] = true;
  Json first =
      entry("Vexmoor", "上路",
            summary("WLOWLWLWLWLWLWO",
                    {{"positions", {{"上路", 11}, {"打野", 2}}},
                     {"top_champs", champs({{"诺克萨斯之手", 6}, {"瑟提", 4}, {"奥恩", 3}})},
                     {"champ_total", 3}}),
            foe);
  first["level"] = 301;
  Json third = entry("Corvinale", "中路",
                     summary("LLUWLLLLLU", {{"positions", {{"下路", 6}, {"中路", 4}}},
                                            {"top_champs", champs({{"卡莎", 6}, {"阿狸", 4}})},
                                            {"champ_total", 2}}),
                     foe);
  third["level"] = 77;
  return {first, second, third, hidden("未知玩家", "辅助", kUnidentified, foe), fifth};
}

std::vector<Json> friends() {
  Json first = entry("Emberquill", "未知",
                     summary("OLLLOL", {{"positions", {{"上路", 3}, {"中路", 1}}},
                                        {"top_champs", champs({{"盖伦", 3}, {"亚索", 1}})},
                                        {"champ_total", 2},
                                        {"low_dmg", 1}}),
                     {{"level", 98}});
  return {first, entry("Nightjar", "未知", summary("AAOAAAOAA"), {{"level", 12}}),
          entry("Pebblestone", "未知", summary(""), {{"level", 5}}),
          hidden("Wrenfield", "未知", kPrivate)};
}

class GoldenReport : public ::testing::TestWithParam<Report> {};

TEST_P(GoldenReport, MatchesWholeText) {
  const Report& r = GetParam();
  std::ostringstream out;
  render(out, r.entries, r.elapsed, r.opponents, r.show_swap, r.title);
  EXPECT_EQ(masked(out.str()), golden(r.golden));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, GoldenReport,
    ::testing::Values(
        // Every teammate block form, mixed opponents, a swap with cut names.
        Report{"team.txt", team(), 3.46, team_opponents()},
        // All-random queue: fixed swap line despite moves; hidden opponents.
        Report{"aram.txt", aram_team(), 1.25,
               std::vector<Json>(5, hidden("未知玩家", "未知", kUnidentified))},
        // A running game's opponents: their marks, a cut title, no summary.
        Report{"opponents.txt", running_game_opponents(), 4.05, {}, false, "对方速览"},
        Report{"friends.txt", friends(), 0.96, {}, true, "好友速览"}, Report{"empty.txt", {}, 2.25},
        Report{"header_53.txt", {}, 0.0, {}, false, "好友速览 friends of Aurelwyn#1, eleven."},
        Report{
            "header_60.txt", {}, 0.0, {}, false, "好友速览 friends of Aurelwyn#1, eleven online."}),
    [](const auto& info) {
      std::string name = info.param.golden.substr(0, info.param.golden.find('.'));
      return name;
    });

TEST(HeaderCount, UpperMedianOfNonZeroTotals) {
  auto with_totals = [](std::vector<int> totals) {
    std::vector<Json> out;
    for (int t : totals) out.push_back(entry("P", "中路", {{"total", t}}));
    return out;
  };
  EXPECT_EQ(header_count(with_totals({10, 12, 14, 15})), 14);
  EXPECT_EQ(header_count(with_totals({15, 9})), 15);
  EXPECT_EQ(header_count(with_totals({0, 7, 0})), 7);
  EXPECT_EQ(header_count(with_totals({0})), 15);
  // A hidden history carries no total.
  EXPECT_EQ(header_count({hidden("P", "中路", kPrivate)}), 15);
}

TEST(PlayerBlock, OddRecordsPrintWithoutThrowing) {
  const std::vector<Json> odd = {
      Json::object(),
      {{"ok", true}},
      {{"name", 7}, {"level", "30"}, {"pos", nullptr}, {"ok", true}, {"sum", "text"}},
      entry("P", "中路",
            {{"total", 3},
             {"modes", Json::array({1, 2})},
             {"ranked_n", 2},
             {"wins", "1"},
             {"top_champs", Json::array({"阿狸", Json::object(), Json::array()})},
             {"champ_total", 9},
             {"positions", {{"中路", "2"}, {"上路", nullptr}}},
             {"games", Json::array({nullptr, 5, {{"queueId", "420"}, {"queue", 7}}})}}),
  };
  std::ostringstream out;
  EXPECT_NO_THROW(render(out, odd, 0.5, odd, false));
  EXPECT_NE(out.str().find(" 用时 0.5s · 1 名队友战绩未公开"), std::string::npos);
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

}  // namespace
}  // namespace qv
