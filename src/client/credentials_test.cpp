#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "client/credentials.h"
#include "tests/support/fake_clock.h"
#include "tests/support/listener.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::FakeClock;
using testing::put_file;
using testing::set_mtime;
using testing::TempFolder;

namespace fs = std::filesystem;

std::string lockfile(long port, const std::string& token) {
  return "LeagueClient:4242:" + std::to_string(port) + ":" + token + ":https";
}

std::string log_text(long port, const std::string& token) {
  return "000001.234|  ALWAYS| Command line: C:/Riot Games/League of Legends/LeagueClientUx.exe "
         "--riotclient-auth-token=decoy --riotclient-app-port=1111 --remoting-auth-token=" +
         token + " --app-port=" + std::to_string(port) + " --locale=zh_CN\n";
}

fs::path log_dir(const fs::path& root) { return root / "Game" / "Logs" / "LeagueClient Logs"; }

TEST(Candidates, LockfileFormsThatCountAndThoseSkipped) {
  struct Case {
    const char* file;  // relative to the install folder
    std::string text;
    bool found;
    std::string token;
  };
  const Case cases[] = {
      {"lockfile", "LeagueClient:1:50001:tok:https", true, "tok"},
      {"lockfile", "  LeagueClient:1:50001:tok:https\r\n", true, "tok"},
      {"lockfile", "LeagueClient:1:50001:tok", false, ""},        // four fields
      {"lockfile", "LeagueClient:1:50a01:tok:https", false, ""},  // letters in the port
      {"lockfile", "LeagueClient:1:50001::https", false, ""},     // empty token
      {"LeagueClient/lockfile", "LeagueClient:1:50001::https", true,
       ""},  // accepted in the old layout
      {"lockfile", "", false, ""},
  };
  for (const auto& c : cases) {
    TempFolder root;
    put_file(root / c.file, c.text);
    FakeClock clock;
    auto found = credential_candidates({root.path().string()}, clock);
    ASSERT_EQ(found.size(), c.found ? 1u : 0u) << c.text;
    if (c.found) {
      EXPECT_EQ(found[0].port, 50001);
      EXPECT_EQ(found[0].token, c.token);
      EXPECT_EQ(found[0].source, std::string(c.file) == "lockfile" ? "lockfile" : "lockfile(old)");
    }
  }
}

// Regression: the client rewrites its lockfile as it starts, and a lockfile
// read in the middle counted as missing (the console then asked for the folder).
TEST(Candidates, ALockfileCaughtMidWriteIsReadAgainUntilItIsWhole) {
  const std::string whole = lockfile(50001, "tok");
  for (const std::string& partial :
       {std::string(), whole.substr(0, 15), whole.substr(0, 24), whole.substr(0, 25)}) {
    SCOPED_TRACE(partial);
    TempFolder root;
    put_file(root / "lockfile", partial);
    int reads_before_whole = 3;
    FakeClock clock;
    clock.on_sleep = [&] {
      if (--reads_before_whole == 0) put_file(root / "lockfile", whole);
    };
    auto found = credential_candidates({root.path().string()}, clock);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].port, 50001);
    EXPECT_EQ(found[0].token, "tok");
    EXPECT_EQ(clock.sleeps.size(), 3u);
  }
}

TEST(Candidates, LockfilesThatNeverReadWholeCostOneSecondInAll) {
  TempFolder root;
  put_file(root / "lockfile", "LeagueClient:4242:");
  put_file(root / "LeagueClient" / "lockfile", "LeagueClient:4242:");
  put_file(log_dir(root.path()) / "1_LeagueClientUx.log", log_text(50002, "from-log"));
  FakeClock clock;
  auto found = credential_candidates({root.path().string()}, clock);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].token, "from-log");
  EXPECT_EQ(clock.t.time_since_epoch(), std::chrono::seconds(1));
}

TEST(Candidates, OnlyTheThreeNewestLogsAreRead) {
  TempFolder root;
  // The oldest of four logs is the only one holding both arguments: never read.
  set_mtime(put_file(log_dir(root.path()) / "2024-01-01T10-00-00_100_LeagueClientUx.log",
                     log_text(50001, "old")),
            1000);
  for (int i = 0; i < 3; ++i) {
    auto p = put_file(
        log_dir(root.path()) / ("2024-01-0" + std::to_string(i + 2) + "_LeagueClientUx.log"),
        "no arguments here\n");
    set_mtime(p, 2000 + i);
  }
  EXPECT_TRUE(credential_candidates({root.path().string()}).empty());
}

TEST(Candidates, LogsMatchIgnoringCaseAndArgumentsInEitherOrder) {
  TempFolder root;
  put_file(root / "Logs" / "LeagueClient Logs" / "x_leagueclientux.LOG",
           "--app-port=50002 then later --remoting-auth-token=abc-DEF_1 end");
  put_file(root / "Logs" / "LeagueClient Logs" / "unrelated.log", log_text(1, "nope"));
  auto found = credential_candidates({root.path().string()});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].port, 50002);
  EXPECT_EQ(found[0].token, "abc-DEF_1");
  EXPECT_EQ(found[0].source, "x_leagueclientux.LOG");
}

// The Ux log as the client writes it: the command line one argument per line
// after a tab, CRLF line ends, the Riot client's own port and token first.
std::string real_log_text(long port, const std::string& token) {
  return "000000.002|    OKAY| Logging started at 2024-12-10T20:11:53.002\r\n"
         "000000.003|  ALWAYS| Command line arguments:\r\n"
         "\tD:/WeGameApps/英雄联盟/LeagueClient/LeagueClientUx.exe\r\n"
         "\t--riotclient-auth-token=6rxWlUY8AVnfi--V_GluvQ\r\n"
         "\t--riotclient-app-port=55662\r\n"
         "\t--riotclient-tencent\r\n"
         "\t--remoting-auth-token=" +
         token +
         "\r\n"
         "\t--respawn-command=LeagueClient.exe\r\n"
         "\t--app-port=" +
         std::to_string(port) +
         "\r\n"
         "\t--install-directory=D:\\WeGameApps\\英雄联盟\\LeagueClient\r\n"
         "000000.004|  ALWAYS| Host OS: Windows 10 Pro, 64-bit\r\n";
}

TEST(Candidates, TokenAndPortFromEachCommandLineShape) {
  struct Case {
    const char* shape;
    std::string text;
  };
  const Case cases[] = {
      {"one argument per line, CRLF", real_log_text(50005, "Ab_9-xY")},
      {"quoted arguments",
       "C:/Riot Games/League of Legends/LeagueClientUx.exe \"--riotclient-auth-token=decoy\" "
       "\"--remoting-auth-token=Ab_9-xY\" \"--app-port=50005\" \"--app-name=LeagueClient\"\n"},
      {"one line, spaces", log_text(50005, "Ab_9-xY")},
  };
  for (const auto& c : cases) {
    TempFolder root;
    put_file(log_dir(root.path()) / "1_LeagueClientUx.log", c.text);
    auto found = credential_candidates({root.path().string()});
    ASSERT_EQ(found.size(), 1u) << c.shape;
    EXPECT_EQ(found[0].token, "Ab_9-xY") << c.shape;
    EXPECT_EQ(found[0].port, 50005) << c.shape;
  }
}

// Regression: a log the client appended to after a restart gave the first,
// stale port and token.
TEST(Candidates, ALogWithSeveralCommandLinesGivesTheLast) {
  struct Case {
    const char* shape;
    std::string text;
  };
  const Case cases[] = {
      {"one line each", log_text(50010, "old") + log_text(50011, "new")},
      {"one argument per line", real_log_text(50010, "old") +
                                    "000512.100|  ALWAYS| Restarting\r\n" +
                                    real_log_text(50011, "new")},
      {"an empty value after the last",
       log_text(50010, "old") + log_text(50011, "new") + "--remoting-auth-token= --app-port=\n"},
  };
  for (const auto& c : cases) {
    TempFolder root;
    put_file(log_dir(root.path()) / "1_LeagueClientUx.log", c.text);
    auto found = credential_candidates({root.path().string()});
    ASSERT_EQ(found.size(), 1u) << c.shape;
    EXPECT_EQ(found[0].token, "new") << c.shape;
    EXPECT_EQ(found[0].port, 50011) << c.shape;
  }
}

// The client's --locale from its log, the language when the client does not
// answer region-locale; a lockfile in the same folder takes the newest log's.
TEST(Candidates, TheLogsLocaleComesWithEveryCandidateOfItsFolder) {
  struct Case {
    const char* shape;
    std::string log;
    std::string locale;
  };
  const Case cases[] = {
      {"one line, spaces", log_text(50005, "tok"), "zh_CN"},
      {"quoted arguments",
       "LeagueClientUx.exe \"--region=EUW\" \"--locale=en_GB\" \"--remoting-auth-token=tok\" "
       "\"--app-port=50005\"\n",
       "en_GB"},
      {"one argument per line, CRLF",
       real_log_text(50005, "tok") + "\t--locale=en_US\r\n\t--app-name=LeagueClient\r\n", "en_US"},
      {"the last command line counts",
       log_text(50004, "old") + "--locale=ko_KR --remoting-auth-token=tok --app-port=50005\n",
       "ko_KR"},
      {"no locale", real_log_text(50005, "tok"), ""},
      {"an empty locale", "--locale= --remoting-auth-token=tok --app-port=50005\n", ""},
      {"too long for a tag",
       "--locale=" + std::string(17, 'x') + " --remoting-auth-token=tok --app-port=50005\n", ""},
      {"stops at what no tag holds",
       "--locale=en_US/../x --remoting-auth-token=tok --app-port=50005\n", "en_US"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    TempFolder root, other;
    set_mtime(put_file(log_dir(root.path()) / "1_LeagueClientUx.log", c.log), 1000);
    set_mtime(put_file(root / "lockfile", lockfile(50006, "lock")), 2000);
    // Another install's lockfile keeps to its own folder.
    set_mtime(put_file(other / "lockfile", lockfile(50007, "elsewhere")), 1500);
    auto found = credential_candidates({root.path().string(), other.path().string()});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].source, "lockfile");
    EXPECT_EQ(found[0].locale, c.locale);
    EXPECT_EQ(found[1].token, "elsewhere");
    EXPECT_EQ(found[1].locale, "");
    EXPECT_EQ(found[2].source, "1_LeagueClientUx.log");
    EXPECT_EQ(found[2].port, 50005);
    EXPECT_EQ(found[2].locale, c.locale);
  }

  // Of two logs the newer names the locale; the one it picks comes out.
  testing::Listener client;
  TempFolder root;
  set_mtime(put_file(log_dir(root.path()) / "1_LeagueClientUx.log",
                     "--locale=zh_CN --remoting-auth-token=a --app-port=1\n"),
            1000);
  set_mtime(put_file(root / "Logs" / "LeagueClient Logs" / "2_LeagueClientUx.log",
                     "--locale=en_AU --remoting-auth-token=b --app-port=2\n"),
            3000);
  set_mtime(put_file(root / "lockfile", lockfile(client.port(), "lock")), 2000);
  auto picked = try_roots({root.path().string()});
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->token, "lock");
  EXPECT_EQ(picked->locale, "en_AU");
}

// WeGame installs write no lockfile: the logs alone must lead to the client,
// under Game\Logs as under LeagueClient\Logs.
TEST(TryRoots, ALogOnlyInstallIsFoundByItsLog) {
  testing::Listener client;
  testing::ClosedPort gone;
  for (fs::path folder : {fs::path("Game") / "Logs" / "LeagueClient Logs",
                          fs::path("LeagueClient") / "Logs" / "LeagueClient Logs"}) {
    TempFolder root;
    // An older log of an earlier run names a port where nothing listens.
    set_mtime(put_file(root / folder / "2024-12-09T18-00-00_100_LeagueClientUx.log",
                       real_log_text(gone.port(), "yesterday")),
              1000);
    set_mtime(put_file(root / folder / "2024-12-10T20-11-53_200_LeagueClientUx.log",
                       real_log_text(client.port(), "today")),
              2000);
    auto picked = try_roots({root.path().string()});
    ASSERT_TRUE(picked) << folder;
    EXPECT_EQ(picked->token, "today");
    EXPECT_EQ(picked->port, client.port());
    EXPECT_EQ(picked->source, "2024-12-10T20-11-53_200_LeagueClientUx.log");
  }
}

// A file of a megabyte or more is not a lockfile and is not read, nor waited for.
TEST(Candidates, AnOversizedLockfileIsSkipped) {
  TempFolder root;
  put_file(root / "lockfile", lockfile(50001, "tok") + std::string(1 << 20, ' '));
  FakeClock clock;
  EXPECT_TRUE(credential_candidates({root.path().string()}, clock).empty());
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST(Candidates, AnArgumentPastTheFirst60000CharactersIsNotSeen) {
  TempFolder root;
  // 59990 Chinese characters (three bytes each) push the port out of the window.
  std::string filler;
  for (int i = 0; i < 59990; ++i) filler += "中";
  put_file(log_dir(root.path()) / "a_LeagueClientUx.log",
           "--remoting-auth-token=t " + filler + " --app-port=50003");
  put_file(log_dir(root.path()) / "b_LeagueClientUx.log",
           "--remoting-auth-token=t --app-port=50004 " + filler);
  auto found = credential_candidates({root.path().string()});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].port, 50004);
}

TEST(Candidates, NewestFirstWithTiesInCollectionOrder) {
  TempFolder a, b;
  set_mtime(put_file(a / "lockfile", lockfile(1, "a-lock")), 500);
  set_mtime(put_file(log_dir(a.path()) / "1_LeagueClientUx.log", log_text(2, "a-log")), 500);
  set_mtime(put_file(b / "lockfile", lockfile(3, "b-lock")), 900);
  set_mtime(put_file(b / "LeagueClient" / "lockfile", lockfile(4, "b-old")), 500);
  auto found = credential_candidates({a.path().string(), b.path().string()});
  std::vector<std::string> tokens;
  for (const auto& c : found) tokens.push_back(c.token);
  EXPECT_EQ(tokens, (std::vector<std::string>{"b-lock", "a-lock", "a-log", "b-old"}));
}

TEST(TryRoots, PicksTheCandidateWhosePortListens) {
  testing::Listener client;
  testing::ClosedPort stale;
  TempFolder first, second;
  // The first folder's files are newer, but nothing listens on their port.
  set_mtime(put_file(first / "lockfile", lockfile(stale.port(), "stale")), 2000);
  set_mtime(
      put_file(log_dir(second.path()) / "2_LeagueClientUx.log", log_text(client.port(), "live")),
      1000);
  auto picked = try_roots({first.path().string(), second.path().string()});
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->token, "live");
  EXPECT_EQ(picked->port, client.port());
  EXPECT_EQ(picked->source, "2_LeagueClientUx.log");
}

TEST(TryRoots, NewestCandidateWhenNothingListensAndAbsentWithoutCandidates) {
  testing::ClosedPort newest_port, older_port;
  TempFolder root;
  set_mtime(put_file(root / "lockfile", lockfile(newest_port.port(), "newest")), 2000);
  set_mtime(
      put_file(log_dir(root.path()) / "1_LeagueClientUx.log", log_text(older_port.port(), "older")),
      1000);
  auto picked = try_roots({root.path().string()});
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->token, "newest");
  EXPECT_FALSE(try_roots({(root / "missing").string()}));
}

TEST(Discover, NoCandidateGivesTheTriedFoldersAndAsksOnlyWhenNoFolderIsKnown) {
  TempFolder saved;
  testing::ScopedEnv env;
  env.set("LOL_ROOT", saved.path().string());
  env.set("APPDATA", (saved / "nowhere").string());
  int asked = 0;
  auto ask = [&]() -> std::optional<std::string> {
    ++asked;
    return std::nullopt;
  };
  ::testing::internal::CaptureStdout();
  auto found = discover_credentials({.ask_folder = ask});
  ASSERT_FALSE(found);
  // The failure is the facts, why and the folders tried; the views word them.
  EXPECT_EQ(found.error().reason, NoCredentials::Reason::none_found);
  EXPECT_EQ(found.error().folders, std::vector<fs::path>{saved.path()});
  // A known install folder without credentials is a client not running:
  // the folder is not asked for.
  EXPECT_EQ(asked, 0);
  // No install folder known at all: the one case where it is asked for,
  // and the folder given is tried.
  env.set("LOL_ROOT", (saved / "not-there").string());
  auto none = discover_credentials({.ask_folder = ask});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().reason, NoCredentials::Reason::no_install);
  EXPECT_TRUE(none.error().folders.empty());
  EXPECT_EQ(asked, 1);
  // Discovery itself never speaks to the console.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

// A service has nobody at its console: it must fail at once, not wait for an answer.
TEST(Discover, WithoutConsoleQuestionFailsWithoutAsking) {
  TempFolder saved;
  testing::ScopedEnv env;
  env.set("LOL_ROOT", saved.path().string());
  env.set("APPDATA", (saved / "nowhere").string());
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(discover_credentials({.chosen_root = {}}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace qv
