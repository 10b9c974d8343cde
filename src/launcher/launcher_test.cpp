#include "launcher/launcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>

#include "platform/files.h"
#include "tests/support/fake_ui.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::FakeUi;
using ::testing::HasSubstr;
using testing::put_file;
using testing::TempFolder;
using Texts = std::vector<std::string>;

const std::string kNotFoundBox =
    "info: 找不到英雄联盟 | 没有自动找到游戏安装目录。\n\n"
    "如果游戏装在非默认位置，请在下一步选择它的安装目录。\n（只选一次，以后会记住）";
const std::string kChooser = "chooser: 请选择英雄联盟（或 WeGame 里的英雄联盟）安装目录";
const std::string kWrongFolderBox =
    "retry: 目录不对 | 这个目录里没找到游戏客户端文件。\n\n"
    "请选择包含 lockfile 或 LeagueClient 文件夹的那一层，\n例如：\n"
    "  C:\\WeGameApps\\英雄联盟\n  D:\\Riot Games\\League of Legends";
const std::string kSavedBox = "info: 已保存 | 游戏路径已更新，重启程序后生效。";
// Running; the hint that the page is open only once the browser opened it.
const Texts kRunningZh = {"Quorvane", "运行中", "进入", "设置游戏路径"};
const Texts kOpenedZh = {"Quorvane", "运行中", "数据界面已在浏览器中打开", "进入", "设置游戏路径"};
const Texts kNoFolder = {"Quorvane", "没有设置游戏目录，无法启动", "重新选择游戏目录", "关闭"};

// No LOL_ROOT and no saved folder: discovery finds nothing unless a test says so.
struct LauncherTest : ::testing::Test {
  TempFolder tmp;
  testing::ScopedEnv env;
  FakeUi ui;
  LauncherSettings settings;
  // Each start of the service, with the folder chosen in this run.
  std::vector<std::optional<std::string>> started;
  std::deque<ServiceFailure> failures;  // the next starts fail with these

  LauncherTest() {
    env.unset("LOL_ROOT");
    env.set("APPDATA", (tmp / "appdata").string());
    settings.data_port = 43210;
    settings.exe_dir = tmp / "here";
    settings.settings_dir = tmp / "appdata" / "Quorvane";
  }
  std::unique_ptr<Launcher> make() {
    return std::make_unique<Launcher>(
        ui, settings,
        [this](const std::optional<std::string>& root) -> std::optional<ServiceFailure> {
          started.push_back(root);
          if (failures.empty()) return std::nullopt;
          ServiceFailure f = failures.front();
          failures.pop_front();
          return f;
        });
  }
  using Started = std::vector<std::optional<std::string>>;
  // A client folder, recognised by the given marker.
  std::string game(const std::string& rel, const fs::path& marker = "lockfile") {
    put_file(tmp / rel / marker, "");
    return (tmp / rel).string();
  }
  std::string plain(const std::string& rel) {
    fs::create_directories(tmp / rel);
    return (tmp / rel).string();
  }
  std::optional<std::string> saved() {
    return platform::read_file(settings.settings_dir / "paths.json");
  }
};

TEST_F(LauncherTest, FoundFolderStartsTheServiceOnceAndShowsTheRunningScreen) {
  env.set("LOL_ROOT", game("lol"));
  auto launcher = make();
  EXPECT_EQ(ui.title, "Quorvane");
  EXPECT_EQ(ui.width, 420);
  EXPECT_EQ(ui.height, 520);
  EXPECT_EQ(ui.bg, "#0a1428");
  EXPECT_EQ(ui.font, "Microsoft YaHei UI");
  ASSERT_EQ(ui.timers.size(), 1u);
  EXPECT_EQ(ui.timers[0].first, 50);
  EXPECT_TRUE(ui.labels.empty());  // nothing but the background until the start runs

  ui.fire_timers();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(started, Started{std::nullopt});
  EXPECT_EQ(ui.texts(), kRunningZh);

  ui.press("进入");
  EXPECT_EQ(ui.shown, Texts{"url: http://127.0.0.1:43210/"});
  EXPECT_EQ(ui.texts(), kOpenedZh);

  launcher->start_data();
  launcher->redraw();
  EXPECT_EQ(started.size(), 1u);

  ui.on_close();
  EXPECT_TRUE(ui.closed);
}

// The hint must not claim an open page when no browser took the address.
TEST_F(LauncherTest, ABrowserThatDoesNotOpenIsReportedWithTheAddress) {
  env.set("LOL_ROOT", game("lol"));
  ui.browser_opens = false;
  auto launcher = make();
  ui.fire_timers();
  ui.press("进入");
  EXPECT_EQ(ui.texts(),
            (Texts{"Quorvane", "运行中", "没能打开浏览器，请手动访问 http://127.0.0.1:43210/",
                   "进入", "设置游戏路径"}));
  ui.browser_opens = true;
  ui.press("进入");
  EXPECT_EQ(ui.texts(), kOpenedZh);
}

TEST_F(LauncherTest, LanguageLabelsRebuildTheRunningScreen) {
  env.set("LOL_ROOT", game("lol"));
  settings.show_lang = true;
  auto launcher = make();
  ui.fire_timers();
  ui.press("进入");
  const Texts langs = {"中文", "EN", "한국어"};
  struct Case {
    const char* label;
    const char* code;
    Texts screen;
  };
  const Case cases[] = {
      {"EN",
       "en",
       {"Quorvane", "Running", "The app is running in your browser", "Continue", "设置游戏路径"}},
      {"한국어",
       "ko",
       {"Quorvane", "실행 중", "브라우저에서 실행 중입니다", "시작", "设置游戏路径"}},
      {"中文", "zh", kOpenedZh},
  };
  for (const auto& c : cases) {
    ui.press(c.label);
    EXPECT_EQ(launcher->lang(), c.code);
    Texts expected = langs;
    expected.insert(expected.end(), c.screen.begin(), c.screen.end());
    EXPECT_EQ(ui.texts(), expected) << c.label;
  }
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(LauncherTest, FolderNotFoundAsksForItUntilAClientFolderOrCancel) {
  struct Case {
    const char* name;
    std::vector<const char*> picks;  // "good", "wrong"; none left: chooser cancelled
    std::vector<bool> retries;
    Texts shown;
    bool runs;
  };
  const Case cases[] = {
      {"cancelled chooser", {}, {}, {kNotFoundBox, kChooser}, false},
      {"wrong then cancel", {"wrong"}, {false}, {kNotFoundBox, kChooser, kWrongFolderBox}, false},
      {"wrong, retry, good",
       {"wrong", "good"},
       {true},
       {kNotFoundBox, kChooser, kWrongFolderBox, kChooser},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui = FakeUi();
    started.clear();
    fs::remove_all(settings.settings_dir);
    const std::string good = game("good"), wrong = plain("wrong");
    for (const char* p : c.picks) ui.folders.push_back(std::string(p) == "good" ? good : wrong);
    ui.retries.assign(c.retries.begin(), c.retries.end());

    auto launcher = make();
    ui.fire_timers();
    EXPECT_EQ(ui.shown, c.shown);
    if (c.runs) {
      EXPECT_EQ(started, Started{good});
      EXPECT_EQ(ui.texts(), kRunningZh);
      EXPECT_EQ(saved(), R"({"lol_root": ")" + good + R"("})");
    } else {
      EXPECT_TRUE(started.empty());
      EXPECT_EQ(ui.texts(), kNoFolder);
      EXPECT_EQ(ui.find("没有设置游戏目录，无法启动")->spec.fg, "#e84057");
      EXPECT_FALSE(saved());
    }
  }
}

TEST_F(LauncherTest, NoFolderStateOffersAnotherPickAndClosing) {
  auto launcher = make();
  ui.fire_timers();
  ASSERT_EQ(ui.texts(), kNoFolder);

  ui.press("关闭");
  EXPECT_TRUE(ui.closed);

  ui.shown.clear();
  ui.folders.push_back(game("lol"));
  ui.press("重新选择游戏目录");
  EXPECT_EQ(ui.shown, (Texts{kNotFoundBox, kChooser}));
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(ui.texts(), kRunningZh);
}

TEST_F(LauncherTest, ChangingThePathSavesTheNormalisedFolderAndLeavesTheServiceAlone) {
  env.set("LOL_ROOT", game("lol"));
  put_file(settings.settings_dir / "paths.json", R"({"lol_root": "old", "other": 1})");
  auto launcher = make();
  ui.fire_timers();

  // The logs folder alone marks a client folder.
  game("游戏/英雄联盟", fs::path("Logs") / "LeagueClient Logs" / "x.log");
  ui.folders.push_back(tmp.path().string() + "//游戏/./tmp/../英雄联盟/");
  ui.press("设置游戏路径");
  EXPECT_EQ(ui.shown, (Texts{kChooser, kSavedBox}));
  EXPECT_EQ(saved(), R"({"lol_root": ")" + tmp.path().string() + R"(/游戏/英雄联盟"})");
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(ui.texts(), kRunningZh);

  const auto before = saved();
  ui.shown.clear();
  ui.press("设置游戏路径");  // cancelled: nothing shown, nothing written
  EXPECT_EQ(ui.shown, Texts{kChooser});
  EXPECT_EQ(saved(), before);
}

// A failed save says so with its reason, never "已保存"; the service started in
// this run still gets the chosen folder.
TEST_F(LauncherTest, ASettingsFolderThatCannotBeMadeIsReportedAndTheChoiceStillCounts) {
  put_file(tmp / "blocked", "a file where the folder should be");
  settings.settings_dir = tmp / "blocked" / "Quorvane";
  const std::string lol = game("lol");
  ui.folders = {lol, lol};
  auto launcher = make();
  ui.fire_timers();
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_THAT(ui.shown[2],
              HasSubstr("info: 保存失败 | 没能创建设置目录 " + settings.settings_dir.string()));
  EXPECT_THAT(ui.shown[2], HasSubstr("这次运行会使用所选目录"));
  EXPECT_EQ(started, Started{lol});
  EXPECT_EQ(ui.texts(), kRunningZh);

  ui.shown.clear();
  ui.press("设置游戏路径");
  ASSERT_EQ(ui.shown.size(), 2u);  // and no "已保存"
  EXPECT_THAT(ui.shown[1], HasSubstr("info: 保存失败"));
  EXPECT_THAT(ui.shown[1], HasSubstr("这次选的游戏目录没有生效"));
}

TEST_F(LauncherTest, AServiceThatCannotStartIsShownWithWhatToDo) {
  env.set("LOL_ROOT", game("lol"));
  failures.push_back({"127.0.0.1:43210: address in use", "换一个端口"});
  auto launcher = make();
  ::testing::internal::CaptureStdout();
  ui.fire_timers();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "数据服务启动失败: 127.0.0.1:43210: address in use\n");
  EXPECT_EQ(ui.texts(), (Texts{"Quorvane", "数据服务没能启动：127.0.0.1:43210: address in use",
                               "换一个端口", "重试", "关闭"}));
  EXPECT_EQ(ui.find("换一个端口")->spec.fg, "#a09b8c");

  ui.press("重试");
  EXPECT_EQ(started.size(), 2u);
  EXPECT_EQ(ui.texts(), kRunningZh);
}

TEST_F(LauncherTest, BadDataPortIsReportedAndNothingStarts) {
  env.set("LOL_ROOT", game("lol"));
  settings.bad_data_port = "80a";
  auto launcher = make();
  ::testing::internal::CaptureStderr();
  ui.fire_timers();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "数据端口设置无效：DATA_PORT=80a\n");
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(ui.texts(), (Texts{"Quorvane", "数据端口设置无效：DATA_PORT=80a", "关闭"}));
  EXPECT_EQ(ui.find("数据端口设置无效：DATA_PORT=80a")->spec.fg, "#e84057");
}

TEST_F(LauncherTest, TextLookup) {
  auto launcher = make();
  struct Case {
    const char* lang;
    const char* key;
    std::map<std::string, std::string, std::less<>> values;
    const char* expected;
  };
  const Case cases[] = {
      {"ko", "continue", {}, "시작"},
      {"en", "open_again", {}, "The app is running in your browser"},
      {"fr", "running", {}, "运行中"},             // no table: Chinese
      {"en", "设置游戏路径", {}, "设置游戏路径"},  // no entry: the key
      {"zh", "端口 {port}", {}, "端口 {port}"},    // no values: as written
      {"zh", "端口 {port}/{x}", {{"port", "8765"}}, "端口 8765/{x}"},
      {"zh", "{{port}} {port}", {{"port", "1"}}, "{port} 1"},
  };
  for (const auto& c : cases) {
    launcher->switch_lang(c.lang);
    EXPECT_EQ(launcher->t(c.key, c.values), c.expected) << c.lang << " " << c.key;
  }
}

TEST_F(LauncherTest, ScreensAreLaidOutInTheWindow) {
  // FakeUi metrics: size px per character, 2 * size px per line.
  env.set("LOL_ROOT", game("lol"));
  settings.show_lang = true;
  auto launcher = make();
  ui.fire_timers();
  ui.press("进入");
  struct Row {
    const char* text;
    Rect rect;
    const char* fg;
    const char* bg;
    int size;
    bool bold;
    bool hand;
  };
  const Row rows[] = {
      {"中文", {18, 38, 30, 18}, "#5b5a56", "#0a1428", 9, false, true},
      {"EN", {48, 38, 30, 18}, "#5b5a56", "#0a1428", 9, false, true},
      {"한국어", {78, 38, 39, 18}, "#5b5a56", "#0a1428", 9, false, true},
      {"Quorvane", {199, 32, 120, 30}, "#c8aa6e", "#0a1428", 15, true, false},
      {"运行中", {190, 100, 39, 26}, "#c8aa6e", "#0a1428", 13, true, false},
      {"数据界面已在浏览器中打开", {156, 144, 108, 18}, "#5b5a56", "#0a1428", 9, false, false},
      {"进入", {26, 176, 368, 38}, "#a09b8c", "#0f1a2e", 10, true, true},
      {"设置游戏路径", {183, 226, 54, 18}, "#5b5a56", "#0a1428", 9, false, true},
  };
  ASSERT_EQ(ui.labels.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& l = ui.labels[i];
    const Row& r = rows[i];
    SCOPED_TRACE(r.text);
    EXPECT_EQ(l.spec.text, r.text);
    EXPECT_EQ(l.abs, r.rect);
    EXPECT_EQ(l.spec.fg, r.fg);
    EXPECT_EQ(l.spec.bg, r.bg);
    EXPECT_EQ(l.spec.style.size, r.size);
    EXPECT_EQ(l.spec.style.bold, r.bold);
    EXPECT_EQ(l.spec.hand_cursor, r.hand);
  }

  // A message spans the body, wrapped at 340 px, its block centred with lines aligned left;
  // a primary button is gold with dark text.
  ui = FakeUi();
  env.unset("LOL_ROOT");
  settings.show_lang = false;
  auto no_folder = make();
  ui.fire_timers();
  const auto* m = ui.find("没有设置游戏目录，无法启动");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->abs, (Rect{26, 90, 368, 18}));
  EXPECT_EQ(m->spec.style.wrap, 340);
  EXPECT_EQ(m->spec.align, TextAlign::kBlockCenter);
  const auto* b = ui.find("重新选择游戏目录");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->abs, (Rect{26, 122, 368, 38}));
  EXPECT_EQ(b->spec.bg, "#c8aa6e");
  EXPECT_EQ(b->spec.fg, "#0a1428");
}

}  // namespace
}  // namespace qv
