// The console tool end to end: the real program against the simulated client.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "core/json_text.h"
#include "core/text_width.h"
#include "platform/files.h"
#include "tests/support/child.h"
#include "tests/support/http_test_client.h"
#include "tests/support/listener.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::SimProcess;
using testing::TempFolder;

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++n;
  return n;
}

struct TeammatesTest : ::testing::Test {
  TempFolder tmp;
  std::string program = (testing::bin_dir() / "teammates").string();

  std::map<std::string, std::string> env() const {
    return {{"LOL_ROOT", (tmp / "client").string()},
            {"APPDATA", (tmp / "appdata").string()},
            {"HOME", (tmp / "home").string()}};
  }
  std::unique_ptr<SimProcess> start_sim(const std::filesystem::path& scenario) {
    std::filesystem::create_directories(tmp / "client");
    return std::make_unique<SimProcess>(testing::SimOptions{scenario, tmp / "client"});
  }
  // The demo, to change before writing it beside the test's client.
  static Json demo_scenario() {
    const auto demo = testing::scenario_path("demo");
    std::ifstream in(demo);
    Json scenario = *parse_json(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* key : {"champions", "queues"})
      scenario[key] = (demo.parent_path() / scenario[key].get<std::string>()).string();
    return scenario;
  }
  std::filesystem::path write_scenario(const std::string& name, const Json& scenario) {
    testing::put_file(tmp / name, json_text(scenario));
    return tmp / name;
  }
  testing::RunResult run(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), program);
    return testing::run_program(args, 60, env(), input);
  }
};

TEST_F(TeammatesTest, OnceInChampSelectPrintsOneReport) {
  auto sim = start_sim(testing::scenario_path("phases"));
  sim->goto_step(2);
  auto r = run({"--once"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  // One look: no promise to go on listening.
  EXPECT_EQ(
      r.out.rfind(
          "查看一次选人阶段（端口 " + std::to_string(sim->port()) + "，凭据来源 lockfile）…\n", 0),
      0u)
      << r.out;
  EXPECT_EQ(count(r.out, " 队友速览 · 过去 "), 1);
  EXPECT_NE(r.out.find("（你）"), std::string::npos);
  EXPECT_NE(r.out.find(" 〔 对 方 〕"), std::string::npos);
  EXPECT_NE(r.out.find("\n 总结\n"), std::string::npos);
  EXPECT_EQ(r.out.find(sim->token()), std::string::npos);
}

TEST_F(TeammatesTest, OnceOutsideChampSelect) {
  auto sim = start_sim(testing::scenario_path("phases"));
  auto r = run({"--once", "-v"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.out.find("\n当前不在选人阶段。\n"), std::string::npos);
  EXPECT_EQ(r.out.find("队友速览"), std::string::npos);
}

// No install folder known at all: the one case where the folder is asked for.
TEST_F(TeammatesTest, NoInstallFolderAsksForItAndEndsWithTheMessage) {
  auto r = run({"--once"}, "\n");  // LOL_ROOT names no folder: nothing is known
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.out.find("直接回车则退出："), std::string::npos) << r.out;
  EXPECT_EQ(r.err.rfind("拿不到客户端凭据。\n", 0), 0u) << r.err;
}

// Regression: with the install folder known and the client not running, the
// tool asked for the folder it knew and ended on the Enter.
TEST_F(TeammatesTest, AKnownFolderWithoutAClientIsNotAskedFor) {
  std::filesystem::create_directories(tmp / "client");  // installed, but the client never ran
  for (const char* mode : {"--once", "--self", "--friends"}) {
    auto r = run({mode}, "\n");
    EXPECT_EQ(r.exit_status, 1) << mode;
    EXPECT_EQ(r.err, "英雄联盟客户端没有运行。\n") << mode;
    EXPECT_EQ(r.out, "") << mode;
  }
}

// Started before the client: one line, then the client is followed once it starts.
TEST_F(TeammatesTest, StartedBeforeTheClientWaitsAndFollowsIt) {
  std::filesystem::create_directories(tmp / "client");
  testing::Child tool(program, {}, env());
  ASSERT_TRUE(tool.wait_for("英雄联盟客户端没有运行，等它启动…（Ctrl+C 退出）\n")) << tool.output();
  auto sim = start_sim(testing::scenario_path("demo_en"));
  ASSERT_TRUE(tool.wait_for("Watching for champion select (port " + std::to_string(sim->port()) +
                            ", credentials from lockfile). Ctrl+C quits.\n"))
      << tool.output();
  sim->goto_step(2);
  ASSERT_TRUE(tool.wait_for("\n Summary\n")) << tool.output();
  sim->stop();
  ASSERT_TRUE(tool.wait_for("The client has closed; waiting for it to start again...\n"))
      << tool.output();
  tool.signal(SIGINT);
  EXPECT_EQ(tool.wait_exit(), 0);
  EXPECT_EQ(tool.occurrences("没有运行"), 1) << tool.output();
  EXPECT_EQ(tool.occurrences("没能自动找到"), 0);
}

// Names are chosen by players: one that clears the screen, retitles the window
// or turns the line around reaches the terminal as visible characters.
TEST_F(TeammatesTest, HostileNamesReachTheTerminalAsText) {
  Json scenario = demo_scenario();
  scenario["players"]["top"]["gameName"] = "Kael\x1b[2J\x1b]0;owned\x07\xe2\x80\xaethorn";
  scenario["players"]["jungle"]["gameName"] =
      "\xc2\x9b"
      "31mRed\r";
  auto sim = start_sim(write_scenario("hostile.json", scenario));
  sim->goto_step(2);
  auto r = run({"--once"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  for (const char* control : {"\x1b", "\x07", "\r", "\xc2\x9b", "\xe2\x80\xae"})
    EXPECT_EQ(r.out.find(control), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Kael\u241b[2J\u241b]0;owned\u2407\ufffdthorn"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ufffd31mRed\u240d"), std::string::npos) << r.out;
}

// Regression: a line-up is whoever the client lists, and thirteen members
// made the swap advice try 13! orderings: the program never came back. The
// run's deadline is run()'s time-out.
TEST_F(TeammatesTest, AChampSelectOfThirteenEndsInTime) {
  Json scenario = demo_scenario();
  Json& team = scenario["steps"][2]["champ_select"]["myTeam"];
  for (int cell = 5; cell < 13; ++cell) {
    Json member = team[cell % 5];
    member["cellId"] = cell;
    team.push_back(member);
  }
  auto sim = start_sim(write_scenario("thirteen.json", scenario));
  sim->goto_step(2);
  auto r = run({"--once"});
  EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
  EXPECT_EQ(count(r.out, "  Lv."), 13) << r.out;
  EXPECT_NE(r.out.find(" 换位建议："), std::string::npos) << r.out;
}

TEST_F(TeammatesTest, SelfAndFriendsWithNobodyEndWithStatusTwo) {
  testing::put_file(
      tmp / "empty.json",
      R"({"champions": [], "queues": [], "players": {}, "steps": [{"phase": "None"}]})");
  auto sim = start_sim(tmp / "empty.json");
  auto self = run({"--once", "--self"});  // --self wins over --once
  EXPECT_EQ(self.exit_status, 2);
  EXPECT_NE(self.out.find("未登录，无法查询。\n"), std::string::npos);
  auto friends = run({"--friends"});
  EXPECT_EQ(friends.exit_status, 2);
  EXPECT_NE(friends.out.find("好友列表为空。\n"), std::string::npos);
}

TEST_F(TeammatesTest, SelfModeReportsThePlayer) {
  auto sim = start_sim(testing::scenario_path("phases"));
  auto r = run({"--self"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.out.find("账号: 星河入梦#10001  Lv.156\n"), std::string::npos);
  EXPECT_NE(r.out.find(" 星河入梦#10001（你）"), std::string::npos);
  EXPECT_NE(r.out.find(" 没有需要预警的玩家。\n"), std::string::npos);
  EXPECT_EQ(r.out.find("队友"), std::string::npos) << "one player is no line-up";
  EXPECT_EQ(r.out.find("换位建议"), std::string::npos);
}

// Regression: the player's own profile showed his solo/duo rank alone.
TEST_F(TeammatesTest, SelfModeShowsBothRanks) {
  auto sim = start_sim(testing::scenario_path("demo"));
  auto r = run({"--self"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.out.find("   段位    单双 璀璨钻石 II 56点 · 灵活 流光翡翠 I 20点\n"),
            std::string::npos)
      << r.out;
}

TEST_F(TeammatesTest, WatchFollowsTheClientThroughAGameAndARestart) {
  auto sim = start_sim(testing::scenario_path("phases"));
  testing::Child tool(program, {}, env());
  ASSERT_TRUE(tool.wait_for("Ctrl+C 退出。"));
  sim->goto_step(1);
  ASSERT_TRUE(tool.wait_for("[ready] 已预加载字典，等待选人阶段…\n"));
  sim->goto_step(2);
  ASSERT_TRUE(tool.wait_for("\n 总结\n")) << tool.output();
  sim->goto_step(3);  // one teammate changed: a second report
  ASSERT_TRUE(tool.wait_for("\n 总结\n", 2)) << tool.output();
  sim->goto_step(4);
  ASSERT_TRUE(tool.wait_for(" 对方速览 · 过去 ")) << tool.output();
  EXPECT_TRUE(tool.wait_for("[诊断] playerChampionSelections "));
  sim->restart();  // a new port; the tool finds it again
  // A closed client is said once, and the tool waits for it quietly: no
  // question for the install folder, which asked again on every pass.
  ASSERT_TRUE(
      tool.wait_for("[info] 已重新连接客户端（端口 " + std::to_string(sim->port()) + "）", 1, 30))
      << tool.output();
  sim->goto_step(4);  // a new stay in the game reports the opponents again
  ASSERT_TRUE(tool.wait_for(" 对方速览 · 过去 ", 2)) << tool.output();
  EXPECT_EQ(tool.occurrences("[ready]"), 1);
  EXPECT_LE(tool.occurrences("客户端已关闭，等待重新启动…"), 1);
  EXPECT_EQ(tool.occurrences("没能自动找到"), 0);
  tool.signal(SIGINT);
  EXPECT_EQ(tool.wait_exit(), 0);
  EXPECT_NE(tool.output().find("\n退出。\n"), std::string::npos);
  EXPECT_EQ(tool.output().find(sim->token()), std::string::npos);
}

// Regression: against a client that takes two requests at once, with the
// service following it too, a 503 on the phase read counted as a lost client:
// the console said "客户端无响应" and printed the same report again and again,
// the page said disconnected every few seconds, and the histories were asked
// for three or four times over.
TEST_F(TeammatesTest, ABusyClientWithBothProgramsIsNeverCalledLost) {
  auto sim = start_sim(testing::scenario_path("phases"));
  sim->fault("path=/&capacity=2");
  sim->fault("path=/&latency_ms=200");  // long enough for the two programs' requests to meet
  // The phase read refused whenever anything else is being answered, so that
  // each program's build meets the other's phase reads.
  sim->fault("path=/lol-gameflow/v1/gameflow-phase&capacity=1");
  sim->goto_step(2);
  const long port = testing::free_port();
  testing::Child service((testing::bin_dir() / "server").string(), {"--port", std::to_string(port)},
                         env());
  // The page's view: the document as the page reads it, every quarter second.
  int lost = 0;
  bool connected_once = false, built = false;
  auto look = [&] {
    auto answer = testing::request(static_cast<int>(port), "GET", "/api/state");
    if (auto doc = answer.status == 200 ? parse_json(answer.body) : std::nullopt) {
      const bool connected = (*doc)["connected"] == true;
      if (connected_once && !connected) ++lost;
      connected_once = connected_once || connected;
      built = built || !(*doc)["team"].value("entries", Json::array()).empty();
    }
  };
  using std::chrono::steady_clock;
  for (auto end = steady_clock::now() + std::chrono::seconds(60);
       !built && steady_clock::now() < end;) {
    look();
    service.wait_until([](const std::string&) { return false; }, 0.25);
  }
  ASSERT_TRUE(built) << "the service built the team";

  // The console starts while the service follows the client: each one's
  // build meets the other's phase reads, for a while after the report.
  testing::Child tool(program, {}, env());
  std::optional<steady_clock::time_point> end;
  const auto give_up = steady_clock::now() + std::chrono::seconds(60);
  while ((!end || steady_clock::now() < *end) && steady_clock::now() < give_up) {
    look();
    tool.wait_until([](const std::string&) { return false; }, 0.25);
    if (!end && tool.occurrences("\n 总结\n") > 0)
      end = steady_clock::now() + std::chrono::seconds(10);
  }
  ASSERT_TRUE(end) << tool.output();
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(tool.occurrences(" 队友速览 · 过去 "), 1) << tool.output();
  EXPECT_EQ(tool.occurrences("客户端无响应"), 0) << tool.output();

  // Each program asks for each history about once: four teammates and the
  // player, for two programs; a refused one is asked again, not over and over.
  std::map<std::string, int> asked;
  int histories = 0;
  for (const Json& entry : sim->request_log()) {
    const std::string path = entry["path"];
    if (path.rfind("/lol-match-history/v1/products/", 0) != 0) continue;
    ++histories;
    ++asked[path];
  }
  RecordProperty("history_requests", histories);
  EXPECT_EQ(asked.size(), 5u);
  EXPECT_LE(histories, 2 * 2 * 5);
  tool.signal(SIGINT);
  EXPECT_EQ(tool.wait_exit(), 0);
}

TEST_F(TeammatesTest, HelpAndVersionNeedNoClient) {
  auto help = run({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.out.rfind("用法：teammates", 0), 0u) << help.out;
  auto version = run({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out.rfind("teammates (Quorvane) ", 0), 0u) << version.out;
}

// Regression: the store's refusals reached an English console in Chinese.
TEST_F(TeammatesTest, AnExportRefusedIsSaidInTheLanguageAskedFor) {
  const std::filesystem::path kept = testing::put_file(tmp / "kept.csv", "mine");
  std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
  const std::pair<const char*, std::string> cases[] = {
      {"zh", "导出失败：" + kept.string() + " 是只读文件，未覆盖\n"},
      {"en", "Export failed: " + kept.string() + " is read-only and was left as it is\n"},
  };
  for (const auto& [lang, said] : cases) {
    auto r = run({"--export", kept.string(), "--lang", lang});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, said);
    EXPECT_EQ(r.out, "");
  }
  std::filesystem::permissions(kept, std::filesystem::perms::owner_all);
  EXPECT_EQ(platform::read_file(kept).value_or(""), "mine");
}

// Regression: "--export 文件" pushed its text one column right of the others.
TEST_F(TeammatesTest, HelpIsAlignedInBothLanguages) {
  for (const char* lang : {"zh", "en"}) {
    auto help = run({"--help", "--lang", lang});
    EXPECT_EQ(help.exit_status, 0);
    std::istringstream lines(help.out);
    std::string line;
    std::getline(lines, line);  // the usage line
    std::set<int> columns;
    int rows = 0;
    for (; std::getline(lines, line); ++rows) {
      EXPECT_LE(display_width(line), 80) << line;
      // Each row's text (or a wrapped row's rest) starts after two spaces past the options.
      const auto text = line.find("  ", 2);
      ASSERT_NE(text, std::string::npos) << line;
      const auto start = line.find_first_not_of(' ', text);
      columns.insert(display_width(line.substr(0, start)));
    }
    EXPECT_EQ(columns.size(), 1u) << help.out;
    EXPECT_GE(rows, 9) << help.out;
    for (const char* option : {"--once", "--self", "--friends", "--lang", "--export", "--forget"})
      EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

// Regression: an unknown option started the watch.
TEST_F(TeammatesTest, AMalformedCommandLineIsRefusedWithTheUsage) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"},
                                               {"--once", "stray"},
                                               {"--lang", "fr"},
                                               {"--export"},
                                               {"--lang"}}) {
    auto r = run(args);
    EXPECT_EQ(r.exit_status, 2) << args.front();
    EXPECT_EQ(r.err.rfind("用法：teammates ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("teammates: error: "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  auto en = run({"--lang", "en", "--bogus"});
  EXPECT_EQ(en.exit_status, 2);
  EXPECT_EQ(en.err.rfind("Usage: teammates ", 0), 0u) << en.err;
}

// Regression: --self loaded the names without the client's locale, so an
// English client got the champion names of whatever cache a Chinese one left.
TEST_F(TeammatesTest, SelfNamesChampionsInTheClientsLanguage) {
  auto self = [&](const char* scenario) {
    auto sim = start_sim(testing::scenario_path(scenario));
    auto r = run({"--self"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return r.out;
  };
  const std::string zh = self("demo");
  const std::string en = self("demo_en");
  EXPECT_NE(zh.find(" ×"), std::string::npos) << zh;
  EXPECT_NE(en.find(" ×"), std::string::npos) << en;
  // The champions line and every other, bar the player's own name.
  std::istringstream lines(en);
  for (std::string line; std::getline(lines, line);) {
    if (line.find('#') != std::string::npos) continue;
    EXPECT_FALSE(std::regex_search(line, std::regex("[\xE4-\xE9][\x80-\xBF]{2}"))) << line;
  }
}

// The client went away between the start and the first look: "当前不在选人阶段"
// would be false.
TEST_F(TeammatesTest, OnceWithAClientThatClosedSaysSo) {
  auto sim = start_sim(testing::scenario_path("phases"));
  sim->fault("path=/lol-gameflow/v1/gameflow-phase&kind=drop");
  auto r = run({"--once"});
  EXPECT_EQ(r.exit_status, 1) << r.out;
  EXPECT_EQ(r.out.find("当前不在选人阶段"), std::string::npos) << r.out;
  // A single look waits for nothing: "等待它恢复" would be false.
  EXPECT_NE(r.out.find("客户端无响应。\n"), std::string::npos) << r.out;
}

// Regression: an answer that was not a session read as "选人阶段已结束", and a
// history that was not JSON as a plain read failure; each says what the client did.
TEST_F(TeammatesTest, BrokenAnswersSayWhatTheClientDid) {
  auto sim = start_sim(testing::scenario_path("demo"));
  sim->goto_step(2);
  sim->fault("path=/lol-champ-select/v1/session&kind=notjson");
  auto session = run({"--once"});
  EXPECT_EQ(session.exit_status, 1);
  EXPECT_NE(session.out.find("读取选人阶段失败：客户端回答无法解析\n"), std::string::npos)
      << session.out;
  EXPECT_EQ(session.out.find("选人阶段已结束"), std::string::npos) << session.out;

  sim->clear_faults();
  sim->fault(
      "path=/lol-match-history/v1/products/lol/0b7f4e21-9c3a-4d8e-b5f1-6a2c8e4d7f90&"
      "kind=notjson");
  sim->fault(
      "path=/lol-match-history/v1/products/lol/5d1c9a0e-7f3b-4b2e-9a41-0c7e2f9b6a13&"
      "status=500");
  auto history = run({"--once"});
  EXPECT_EQ(history.exit_status, 0) << history.err;
  EXPECT_NE(history.out.find("（战绩读取失败）"), std::string::npos) << history.out;
  EXPECT_NE(history.out.find("   原因    客户端回答无法解析\n"), std::string::npos) << history.out;
  EXPECT_NE(history.out.find("   原因    客户端回答 HTTP 500\n"), std::string::npos) << history.out;
}

// The report's lines with each wrapped line joined to the one it continues
// (a continuation starts in the content column, under the label's text).
std::vector<std::string> logical_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const bool continues = line.starts_with("           ") && line.size() > 11 && line[11] != ' ';
    if (continues && !out.empty()) {
      out.back() += " " + line.substr(11);
    } else {
      out.push_back(line);
    }
  }
  return out;
}

// Riot's international client: the client's locale decides the language, and
// the English report tells the same numbers as the Chinese one.
TEST_F(TeammatesTest, AnEnglishClientGetsTheSameReportInEnglish) {
  auto report = [&](const char* scenario) {
    auto sim = start_sim(testing::scenario_path(scenario));
    sim->goto_step(2);  // champion select, picks locked
    auto r = run({"--once"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // From the report's header on: the start line names a port of the run.
    return r.out.substr(r.out.find("\n\n"));
  };
  const std::string zh = report("demo");
  const std::string en = report("demo_en");
  EXPECT_NE(en.find(" Teammates · last 15 games"), std::string::npos) << en;
  EXPECT_NE(en.find(" Summary\n"), std::string::npos) << en;
  // The numbers (each language puts them in its own order), but the time of
  // day in the header and how long the run took.
  // Mastery points are counted in each language's unit (4.4万 / 44.0k): left out.
  auto numbers = [](const std::string& report) {
    std::string text;
    for (const std::string& line : logical_lines(report))
      if (!line.starts_with("   熟练") && !line.starts_with("   Mastery")) text += line + "\n";
    text = std::regex_replace(text, std::regex(R"(\d\d:\d\d:\d\d|\d+\.\ds)"), "");
    static const std::regex digits(R"(\d+)");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), digits), end; it != end; ++it)
      out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
  };
  // The players' blocks; the chat lines are worded apart (the English ones
  // say more counts).
  EXPECT_EQ(numbers(en.substr(0, en.find(" Summary\n"))),
            numbers(zh.substr(0, zh.find(" 总结\n"))));
  // No Chinese but in the names the players chose (the demo's players all
  // have a "#" in theirs); the lines that carry names are left out.
  std::istringstream lines(en);
  for (std::string line; std::getline(lines, line);) {
    if (line.find('#') != std::string::npos) continue;
    EXPECT_FALSE(std::regex_search(line, std::regex("[\xE4-\xE9][\x80-\xBF]{2}"))) << line;
  }
}

// A Taiwan server's client (zh_TW): the same report, every word of ours in
// Traditional Chinese.
TEST_F(TeammatesTest, ATaiwanClientGetsTheReportInTraditionalChinese) {
  auto report = [&](const char* scenario) {
    auto sim = start_sim(testing::scenario_path(scenario));
    sim->goto_step(2);  // champion select, picks locked
    auto r = run({"--once"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return r.out;
  };
  const std::string zh = report("demo");
  const std::string tw = report("demo_zh_tw");
  for (const char* words : {" 隊友速覽 · 過去 15 場", "   牌位    ", " 總結\n", "換位建議："})
    EXPECT_NE(tw.find(words), std::string::npos) << words << "\n" << tw;
  // Same players, same numbers: only the words differ.
  EXPECT_EQ(logical_lines(tw).size(), logical_lines(zh).size());
  // None of the Simplified forms of our own words; the lines naming players
  // or champions (the client's own names) aside.
  for (const std::string& line : logical_lines(tw)) {
    if (line.find('#') != std::string::npos || line.starts_with("   英雄") ||
        line.starts_with("   熟練度"))
      continue;
    for (const char* simplified : {"队", "场", "过", "战", "绩", "预", "总", "结", "换", "议", "连",
                                   "负", "单", "级", "进", "时", "无", "这", "还"})
      EXPECT_EQ(line.find(simplified), std::string::npos) << simplified << " in: " << line;
  }
}

}  // namespace
}  // namespace qv
