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
// Every screen starts with the language choice and the title.
Texts screen(const Texts& body, const char* auto_label = "自动") {
  Texts texts = {auto_label, "中文", "English", "繁體中文", "Quorvane"};
  texts.insert(texts.end(), body.begin(), body.end());
  return texts;
}
// Running, the client not yet started; the hint that the page is open only
// once the browser opened it.
const Texts kRunningZh = screen({"运行中", "等待英雄联盟客户端启动…", "进入", "设置游戏路径"});
const Texts kOpenedZh = screen(
    {"运行中", "等待英雄联盟客户端启动…", "数据界面已在浏览器中打开", "进入", "设置游戏路径"});
const Texts kRunningEn = screen(
    {"Running", "Waiting for the League client to start…", "Open in browser", "Set game folder"},
    "Auto");
const Texts kNoFolder = screen({"没有设置游戏目录，无法启动", "重新选择游戏目录", "关闭"});

// No LOL_ROOT and no saved folder: discovery finds nothing unless a test says so.
struct LauncherTest : ::testing::Test {
  TempFolder tmp;
  testing::ScopedEnv env;
  FakeUi ui;
  LauncherSettings settings;
  // Each start of the service, with the folder chosen in this run, its
  // language and its port.
  std::vector<std::optional<std::string>> started;
  std::vector<std::optional<Lang>> started_lang;
  std::vector<std::optional<int>> started_port;
  std::deque<ServiceFailure> failures;  // the next starts fail with these
  std::optional<ClientStatus> client = ClientStatus::not_running;  // as the service sees it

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
        [this](const std::optional<std::string>& root, std::optional<Lang> lang,
               std::optional<int> port) -> std::optional<ServiceFailure> {
          started.push_back(root);
          started_lang.push_back(lang);
          started_port.push_back(port);
          if (failures.empty()) return std::nullopt;
          ServiceFailure f = failures.front();
          failures.pop_front();
          return f;
        },
        [this] { return client; });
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
            screen({"运行中", "等待英雄联盟客户端启动…",
                    "没能打开浏览器，请手动访问 http://127.0.0.1:43210/", "进入", "设置游戏路径"}));
  ui.browser_opens = true;
  ui.press("进入");
  EXPECT_EQ(ui.texts(), kOpenedZh);
}

// The choice words the window and restarts the running service in its
// language; "auto" follows the desktop for the window and the client for the
// service. Each choice is kept in paths.json beside the saved folder.
TEST_F(LauncherTest, TheLanguageChoiceWordsTheWindowAndRestartsTheService) {
  env.set("LOL_ROOT", game("lol"));
  put_file(settings.settings_dir / "paths.json", R"({"lol_root": "/saved"})");
  auto launcher = make();
  ui.fire_timers();
  ui.press("进入");
  ASSERT_EQ(started_lang, (std::vector<std::optional<Lang>>{std::nullopt}));

  struct Step {
    const char* press;
    Texts screen;
    std::optional<Lang> service;
    const char* saved;
  };
  const Step steps[] = {
      {"English",
       screen({"Running", "Waiting for the League client to start…",
               "The app is running in your browser", "Open in browser", "Set game folder"},
              "Auto"),
       Lang::en, R"({"lol_root": "/saved", "lang": "en"})"},
      {"中文", kOpenedZh, Lang::zh, R"({"lol_root": "/saved", "lang": "zh"})"},
      // The desktop here is Chinese: "auto" words the window in Chinese.
      {"自动", kOpenedZh, std::nullopt, R"({"lol_root": "/saved"})"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press);
    const std::size_t starts = started.size();
    ui.press(s.press);
    EXPECT_EQ(ui.texts(), s.screen);
    ASSERT_EQ(started.size(), starts + 1);
    EXPECT_EQ(started_lang.back(), s.service);
    EXPECT_EQ(saved(), s.saved);
  }
  EXPECT_FALSE(ui.find("自动")->look.on_press) << "the current choice takes no press";
  EXPECT_TRUE(ui.shown == Texts{"url: http://127.0.0.1:43210/"}) << "no dialog on the way";
}

TEST_F(LauncherTest, AutoFollowsTheDesktopAndASavedChoiceOverridesIt) {
  env.set("LOL_ROOT", game("lol"));
  struct Case {
    LangChoice saved;
    Lang desktop;
    Texts screen;
    std::optional<Lang> service;
  };
  const Case cases[] = {
      {LangChoice::automatic, Lang::en, kRunningEn, std::nullopt},
      {LangChoice::automatic, Lang::zh, kRunningZh, std::nullopt},
      {LangChoice::zh, Lang::en, kRunningZh, Lang::zh},
      {LangChoice::en, Lang::zh, kRunningEn, Lang::en},
  };
  for (const Case& c : cases) {
    ui = FakeUi();
    started_lang.clear();
    settings.lang = c.saved;
    settings.system_lang = c.desktop;
    auto launcher = make();
    ui.fire_timers();
    EXPECT_EQ(ui.texts(), c.screen);
    EXPECT_EQ(started_lang, (std::vector<std::optional<Lang>>{c.service}));
  }
}

// The dialogs and the failure screens speak the window's language too.
TEST_F(LauncherTest, InEnglishTheDialogsAndFailuresAreInEnglish) {
  settings.system_lang = Lang::en;
  const std::string lol = game("lol");
  ui.folders = {plain("wrong"), lol};
  ui.retries = {true};
  failures.push_back({ServiceFailure::Kind::no_page, "/opt/q/web/index.html", 43210});
  auto launcher = make();
  ::testing::internal::CaptureStdout();
  ui.fire_timers();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "The data service did not start: The page's files are missing: "
            "/opt/q/web/index.html\n");
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_THAT(ui.shown[0], HasSubstr("info: League of Legends not found | "));
  EXPECT_EQ(ui.shown[1], "chooser: Choose the League of Legends install folder");
  EXPECT_THAT(ui.shown[2], HasSubstr("retry: Wrong folder | No game client files"));
  EXPECT_EQ(ui.texts(),
            screen({"The data service did not start: The page's files are missing: "
                    "/opt/q/web/index.html",
                    "Unpack the whole zip so that the web folder stays beside the program, then "
                    "start it again.",
                    "Retry", "Close"},
                   "Auto"));

  ui.press("Retry");
  EXPECT_EQ(ui.texts(), kRunningEn);
  ui.shown.clear();
  ui.folders = {lol};
  ui.press("Set game folder");
  EXPECT_EQ(ui.shown.back(),
            "info: Saved | Game folder saved; it takes effect when the program is started again.");
}

// A choice that cannot be saved still holds for this run, and says so.
TEST_F(LauncherTest, ALanguageThatCannotBeSavedHoldsForThisRun) {
  env.set("LOL_ROOT", game("lol"));
  put_file(tmp / "blocked", "a file where the folder should be");
  settings.settings_dir = tmp / "blocked" / "Quorvane";
  auto launcher = make();
  ui.fire_timers();
  ui.press("English");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_THAT(ui.shown[0], HasSubstr("info: Not saved | Could not create the settings folder "));
  EXPECT_THAT(ui.shown[0], HasSubstr("The language applies to this run only"));
  EXPECT_EQ(ui.texts(), kRunningEn);
  EXPECT_EQ(started_lang.back(), Lang::en);
}

// The folder saved later keeps the language chosen before, and the other way round.
TEST_F(LauncherTest, SavingTheFolderKeepsTheLanguageChoice) {
  env.set("LOL_ROOT", game("lol"));
  settings.lang = LangChoice::en;
  auto launcher = make();
  ui.fire_timers();
  const std::string other = game("other");
  ui.folders = {other};
  ui.press("Set game folder");
  // Read back rather than compared as text: a Windows path is escaped in JSON.
  const fs::path file = settings.settings_dir / "paths.json";
  EXPECT_EQ(read_saved_settings(file).lol_root, other);
  EXPECT_EQ(read_saved_settings(file).lang, LangChoice::en);
  ui.press("中文");
  EXPECT_EQ(read_saved_settings(file).lol_root, other);
  EXPECT_EQ(read_saved_settings(file).lang, LangChoice::zh);
}

// The service could not start again in the new language: the window says so
// and offers the retry, which starts it in that language.
TEST_F(LauncherTest, AServiceThatDoesNotComeBackInTheNewLanguageIsShown) {
  env.set("LOL_ROOT", game("lol"));
  auto launcher = make();
  ui.fire_timers();
  // Regression: the server's own reason was worded in Chinese whatever the window's language.
  failures.push_back(
      {ServiceFailure::Kind::not_bound, "Address already in use", 43210, "127.0.0.1:43210"});
  ::testing::internal::CaptureStdout();
  ui.press("English");
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(ui.texts()[5],
            "The data service did not start: Cannot listen on 127.0.0.1:43210: Address already in "
            "use");
  ui.press("Retry");
  EXPECT_EQ(ui.texts(), kRunningEn);
  EXPECT_EQ(started_lang, (std::vector<std::optional<Lang>>{std::nullopt, Lang::en, Lang::en}));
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
      EXPECT_EQ(ui.find("没有设置游戏目录，无法启动")->look.fg, "#e84057");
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
  // The keys the launcher does not know (the client's pace the programs keep) stay.
  EXPECT_EQ(saved(), R"({"lol_root": ")" + tmp.path().string() + R"(/游戏/英雄联盟", "other": 1})");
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
  failures.push_back({ServiceFailure::Kind::not_bound, "address in use", 43210, "127.0.0.1:43210"});
  auto launcher = make();
  ::testing::internal::CaptureStdout();
  ui.fire_timers();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "数据服务启动失败: 无法监听 127.0.0.1:43210：address in use\n");
  const std::string advice =
      "端口 43210 可能已被其他程序占用。\n关掉那个程序后点“重试”；\n"
      "或点“换一个端口”，让 Quorvane 改用别的端口并记住它。";
  EXPECT_EQ(ui.texts(), screen({"数据服务没能启动：无法监听 127.0.0.1:43210：address in use",
                                advice, "重试", "换一个端口", "关闭"}));
  EXPECT_EQ(ui.find(advice)->look.fg, "#a09b8c");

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
  EXPECT_EQ(ui.texts(), screen({"数据端口设置无效：DATA_PORT=80a", "关闭"}));
  EXPECT_EQ(ui.find("数据端口设置无效：DATA_PORT=80a")->look.fg, "#e84057");
}

// The running screen says where the client stands and follows it on the
// window's timer, redrawing only when that changes.
TEST_F(LauncherTest, TheRunningScreenFollowsTheClientsState) {
  env.set("LOL_ROOT", game("lol"));
  auto launcher = make();
  ui.fire_timers();
  struct Step {
    std::optional<ClientStatus> client;
    const char* zh;
    const char* en;
  };
  const Step steps[] = {
      {ClientStatus::looking, "正在查找英雄联盟客户端…", "Looking for the League client…"},
      {ClientStatus::not_running, "等待英雄联盟客户端启动…",
       "Waiting for the League client to start…"},
      {ClientStatus::connected, "已连接英雄联盟客户端", "Connected to the League client"},
      {ClientStatus::champ_select, "已连接：选人阶段", "Connected: champion select"},
      {ClientStatus::in_game, "已连接：对局中", "Connected: in game"},
      {ClientStatus::not_answering, "客户端没有响应，等待它恢复…",
       "The client isn't answering; waiting for it…"},
      {ClientStatus::no_install, "没找到游戏目录：请点下面的“设置游戏路径”",
       "Game folder not found: use “Set game folder” below"},
  };
  for (const char* lang : {"中文", "English"}) {
    if (ui.find(lang)->look.on_press) ui.press(lang);
    for (const Step& s : steps) {
      const std::string line = lang == std::string("中文") ? s.zh : s.en;
      SCOPED_TRACE(line);
      client = s.client;
      ASSERT_EQ(ui.timers.size(), 1u) << "one timer, always re-armed";
      EXPECT_EQ(ui.timers[0].first, 1000);
      ui.fire_timers();
      ASSERT_GT(ui.texts().size(), 6u);
      EXPECT_EQ(ui.texts()[6], line);
      EXPECT_EQ(ui.find(line)->look.fg,
                s.client >= ClientStatus::connected ? std::string(GOLD) : std::string(SUB));
    }
  }
  // Unchanged: the screen is left as it is, not drawn again.
  ui.labels[6].look.text = "not drawn again";
  ui.fire_timers();
  EXPECT_EQ(ui.texts()[6], "not drawn again");
}

// A port in use: the player closes the other program and retries, or lets
// the window move the service to the next free port, which is remembered and
// is the page's address from then on.
TEST_F(LauncherTest, APortInUseCanBeLeftForAnotherOneFromTheWindow) {
  env.set("LOL_ROOT", game("lol"));
  put_file(settings.settings_dir / "paths.json", R"({"lol_root": "/saved"})");
  auto taken = [](int port) {
    return ServiceFailure{ServiceFailure::Kind::not_bound, "address in use", port,
                          "127.0.0.1:" + std::to_string(port)};
  };
  failures = {taken(43210), taken(43211)};
  auto launcher = make();
  ::testing::internal::CaptureStdout();
  ui.fire_timers();
  ASSERT_NE(ui.find("换一个端口"), nullptr);
  EXPECT_EQ(ui.find("换一个端口")->look.bg, std::string(CARD)) << "retry stays the bright one";
  ui.press("换一个端口");
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(started_port, (std::vector<std::optional<int>>{std::nullopt, 43211, 43212}));
  EXPECT_EQ(ui.texts(), kRunningZh);
  EXPECT_EQ(saved(), R"({"lol_root": "/saved", "port": 43212})");
  ui.press("进入");
  EXPECT_EQ(ui.shown.back(), "url: http://127.0.0.1:43212/");
  // Restarted in another language, the service keeps the port, and so does paths.json.
  ui.press("English");
  EXPECT_EQ(started_port.back(), 43212);
  EXPECT_EQ(saved(), R"({"lol_root": "/saved", "lang": "en", "port": 43212})");

  // Every port tried is taken: the window says so for the last one.
  ui = FakeUi();
  started_port.clear();
  failures = {taken(43210)};
  for (int port = 43211; port <= 43210 + kPortTries; ++port) failures.push_back(taken(port));
  auto crowded = make();
  ::testing::internal::CaptureStdout();
  ui.fire_timers();
  ui.press("换一个端口");
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(started_port.size(), 1u + kPortTries);
  EXPECT_THAT(ui.texts()[5], HasSubstr("127.0.0.1:" + std::to_string(43210 + kPortTries)));
  EXPECT_NE(ui.find("换一个端口"), nullptr);
}

// The dialogs' buttons speak the window's language (FLTK's were Chinese in English).
TEST_F(LauncherTest, TheDialogsButtonsFollowTheWindowsLanguage) {
  env.set("LOL_ROOT", game("lol"));
  auto launcher = make();
  EXPECT_EQ(ui.buttons, (DialogButtons{"确定", "取消", "重试"}));
  ui.fire_timers();
  ui.press("English");
  EXPECT_EQ(ui.buttons, (DialogButtons{"OK", "Cancel", "Retry"}));
  settings.system_lang = Lang::en;
  ui = FakeUi();
  auto english = make();
  EXPECT_EQ(ui.buttons, (DialogButtons{"OK", "Cancel", "Retry"}));
}

TEST_F(LauncherTest, ScreensAreLaidOutInTheWindow) {
  // FakeUi metrics: size px per character, 2 * size px per line.
  env.set("LOL_ROOT", game("lol"));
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
      // The current choice is brighter and takes no press.
      {"自动", {18, 38, 30, 18}, "#a09b8c", "#0a1428", 9, false, false},
      {"中文", {48, 38, 30, 18}, "#5b5a56", "#0a1428", 9, false, true},
      {"English", {78, 38, 75, 18}, "#5b5a56", "#0a1428", 9, false, true},
      {"繁體中文", {153, 38, 48, 18}, "#5b5a56", "#0a1428", 9, false, true},
      {"Quorvane", {241, 32, 120, 30}, "#c8aa6e", "#0a1428", 15, true, false},
      {"运行中", {190, 100, 39, 26}, "#c8aa6e", "#0a1428", 13, true, false},
      {"等待英雄联盟客户端启动…", {150, 138, 120, 20}, "#a09b8c", "#0a1428", 10, false, false},
      {"数据界面已在浏览器中打开", {156, 172, 108, 18}, "#5b5a56", "#0a1428", 9, false, false},
      // The page's button is the primary action: gold, like the failure screens' bright one.
      {"进入", {26, 204, 368, 38}, "#0a1428", "#c8aa6e", 10, true, true},
      {"设置游戏路径", {183, 254, 54, 18}, "#5b5a56", "#0a1428", 9, false, true},
  };
  ASSERT_EQ(ui.labels.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& l = ui.labels[i];
    const Row& r = rows[i];
    SCOPED_TRACE(r.text);
    EXPECT_EQ(l.look.text, r.text);
    EXPECT_EQ(l.abs, r.rect);
    EXPECT_EQ(l.look.fg, r.fg);
    EXPECT_EQ(l.look.bg, r.bg);
    EXPECT_EQ(l.look.style.size, r.size);
    EXPECT_EQ(l.look.style.bold, r.bold);
    EXPECT_EQ(l.look.hand_cursor, r.hand);
  }

  // A message spans the body, wrapped at 340 px, its block centred with lines aligned left;
  // a primary button is gold with dark text.
  ui = FakeUi();
  env.unset("LOL_ROOT");
  auto no_folder = make();
  ui.fire_timers();
  const auto* m = ui.find("没有设置游戏目录，无法启动");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->abs, (Rect{26, 90, 368, 18}));
  EXPECT_EQ(m->look.style.wrap, 340);
  EXPECT_EQ(m->look.align, TextAlign::kBlockCenter);
  const auto* b = ui.find("重新选择游戏目录");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->abs, (Rect{26, 122, 368, 38}));
  EXPECT_EQ(b->look.bg, "#c8aa6e");
  EXPECT_EQ(b->look.fg, "#0a1428");
}

}  // namespace
}  // namespace qv
