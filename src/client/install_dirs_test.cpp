#include "client/install_dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/app_dirs.h"
#include "tests/support/fake_registry.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using platform::Hive;
using testing::FakeRegistry;
using testing::put_file;
using testing::TempFolder;

namespace fs = std::filesystem;

const std::string kUninstall = R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall)";
const std::string kUninstallWow =
    R"(SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall)";
const std::string kRiot = R"(SOFTWARE\Riot Games\League of Legends)";
const std::string kRiotWow = R"(SOFTWARE\WOW6432Node\Riot Games\League of Legends)";

// An isolated environment: no LOL_ROOT, settings under a folder of the test's own.
struct DiscoveryTest : ::testing::Test {
  TempFolder tmp;
  testing::FakeMachine machine;
  FakeRegistry& reg = machine.registry;
  std::map<std::string, std::string>& env = machine.env;
  DiscoveryTest() {
    env["PROGRAMDATA"] = (tmp / "programdata").string();
    machine.settings_file = tmp / "appdata" / "Quorvane" / "paths.json";
  }
  DiscoveryContext context() const { return machine.context(); }
  std::string folder(const std::string& rel) {
    fs::create_directories(tmp / rel);
    return (tmp / rel).string();
  }
  void uninstall_entry(Hive hive, const std::string& key, const std::string& id,
                       const std::string& name, const std::string& command) {
    reg.set(hive, key + "\\" + id, "DisplayName", name);
    reg.set(hive, key + "\\" + id, "UninstallString", command);
  }
  void save_settings(const std::string& text) { put_file(machine.settings_file, text); }
};

TEST_F(DiscoveryTest, PrecedenceOfEverySource) {
  std::string saved = folder("saved");
  std::string lm_wow = folder("lm-wow"), lm = folder("lm"), cu = folder("cu"),
              cu_wow = folder("cu-wow");
  std::string un1 = folder("un1"), un2 = folder("un2"), un3 = folder("un3");
  std::string client = folder("Riot Games/Riot Client");
  std::string neighbour = folder("Riot Games/League of Legends");
  save_settings(R"({"lol_root": ")" + saved + R"("})");
  reg.set(Hive::LocalMachine, kRiotWow, "InstallLocation", lm_wow);
  reg.set(Hive::LocalMachine, kRiot, "InstallLocation", lm);
  reg.set(Hive::CurrentUser, kRiotWow, "InstallLocation", cu_wow);
  reg.set(Hive::CurrentUser, kRiot, "InstallLocation", cu);
  uninstall_entry(Hive::LocalMachine, kUninstallWow, "a", "英雄联盟", un1 + "/uninst.exe");
  uninstall_entry(Hive::LocalMachine, kUninstall, "b", "League of Legends (TW)",
                  "\"" + un2 + "\\x.exe\"");
  uninstall_entry(Hive::LocalMachine, kUninstall, "c", "Some Other Game",
                  folder("other") + "/x.exe");
  uninstall_entry(
      Hive::CurrentUser, kUninstall, "d", "League of Legends",
      "\"" + client + "/RiotClientServices.exe\" --uninstall-product=league_of_legends");
  uninstall_entry(Hive::CurrentUser, kUninstall, "e", "英雄联盟", "  \"" + un3 + "/u.exe\"  ");
  EXPECT_EQ(discover_roots(context()), (std::vector<std::string>{saved, neighbour, cu, cu_wow, lm,
                                                                 lm_wow, un1, un2, client, un3}));
}

// WeGame's registry value and the Riot Client's install list, in both the
// international and the Tencent shape.
TEST_F(DiscoveryTest, TencentKeyAndRiotClientInstallList) {
  std::string located = folder("located"), un = folder("un");
  std::string wegame = folder("WeGameApps/英雄联盟（含经典模式）");
  std::string riot = folder("Riot Games/League of Legends");
  folder("Riot Games/Riot Client");
  std::string tencent = folder("wg/英雄联盟");
  folder("wg/英雄联盟/Game/Logs/LeagueClient Logs");
  std::string listed = folder("listed");
  reg.set(Hive::CurrentUser, R"(Software\Tencent\LOL)", "InstallPath", wegame);
  reg.set(Hive::LocalMachine, kRiot, "InstallLocation", located);
  uninstall_entry(Hive::LocalMachine, kUninstall, "a", "英雄联盟", un + "/x.exe");
  put_file(tmp / "programdata" / "Riot Games" / "RiotClientInstalls.json",
           R"({"associated_client": {")" + listed + R"(/": "x.exe", ")" + tencent +
               R"(/riot client/../LeagueClient/": "y.exe"}, "patchlines": {}, "rc_default": ")" +
               tmp.path().string() + R"(/Riot Games/Riot Client/RiotClientServices.exe"})");
  EXPECT_EQ(discover_roots(context()),
            (std::vector<std::string>{wegame, located, un, listed, tencent, riot}));

  // The Tencent build's own Riot Client lives inside the install.
  put_file(tmp / "programdata" / "Riot Games" / "RiotClientInstalls.json",
           R"({"rc_default": ")" + tencent + R"(/riot client/riotclientservices.exe"})");
  EXPECT_EQ(discover_roots(context()), (std::vector<std::string>{wegame, located, un, tencent}));

  for (const char* broken : {"[1]", "not json", R"({"associated_client": 3, "rc_default": 4})"}) {
    put_file(tmp / "programdata" / "Riot Games" / "RiotClientInstalls.json", broken);
    EXPECT_EQ(discover_roots(context()), (std::vector<std::string>{wegame, located, un})) << broken;
  }
}

// A folder picked in the launcher this run counts before anything saved.
TEST_F(DiscoveryTest, AFolderChosenThisRunLeads) {
  std::string saved = folder("saved"), chosen = folder("chosen");
  save_settings(R"({"lol_root": ")" + saved + R"("})");
  EXPECT_EQ(discover_roots(context(), chosen), (std::vector<std::string>{chosen}));
  EXPECT_EQ(discover_roots(context(), (tmp / "gone").string()), (std::vector<std::string>{saved}));
}

TEST_F(DiscoveryTest, DuplicatesIgnoringCaseKeepTheFirstSpellingAndTheSavedFolderLeads) {
  std::string upper = folder("Games/LoL"), lower = folder("games/lol");
  (void)lower;
  std::string saved = folder("Saved");
  env["LOL_ROOT"] = saved;
  reg.set(Hive::LocalMachine, kRiot, "InstallLocation", upper);
  uninstall_entry(Hive::LocalMachine, kUninstall, "a", "英雄联盟",
                  (tmp / "games/lol/x.exe").string());
  uninstall_entry(Hive::LocalMachine, kUninstall, "b", "英雄联盟",
                  (tmp / "saved/x.exe").string());  // not a folder here
  uninstall_entry(Hive::CurrentUser, kUninstall, "c", "英雄联盟", saved + "/x.exe");
  reg.set(Hive::CurrentUser, kRiot, "InstallLocation", (tmp / "missing").string());
  EXPECT_EQ(discover_roots(context()), (std::vector<std::string>{saved, upper}));
}

TEST_F(DiscoveryTest, ATrailingSeparatorKeepsTwoSpellings) {
  std::string plain = folder("lol");
  reg.set(Hive::LocalMachine, kRiot, "InstallLocation", plain + "/");
  reg.set(Hive::CurrentUser, kRiot, "InstallLocation", plain);
  EXPECT_EQ(discover_roots(context()), (std::vector<std::string>{plain, plain + "/"}));
}

TEST_F(DiscoveryTest, AValueThatIsNotTextEndsOnlyItsOwnStep) {
  std::string first = folder("first"), second = folder("second"), located = folder("located");
  uninstall_entry(Hive::LocalMachine, kUninstall, "a", "英雄联盟", first + "/x.exe");
  reg.set_other(Hive::LocalMachine, kUninstall + "\\b", "DisplayName");
  uninstall_entry(Hive::CurrentUser, kUninstall, "c", "英雄联盟", second + "/x.exe");
  reg.set(Hive::LocalMachine, kRiot, "InstallLocation", located);
  EXPECT_EQ(discover_roots(context()), (std::vector<std::string>{located, first}));
}

TEST_F(DiscoveryTest, SavedFolderRules) {
  std::string settings_root = folder("from-settings");
  save_settings(R"({"lol_root": ")" + settings_root + R"("})");
  env["LOL_ROOT"] = (tmp / "does-not-exist").string();
  EXPECT_EQ(saved_root(context()), settings_root);  // a missing LOL_ROOT folder falls through

  const char* const broken[] = {R"(["x"])", "not json", R"({"lol_root": 3})",
                                R"({"lol_root": ""})"};
  for (const char* text : broken) {
    save_settings(text);
    EXPECT_FALSE(saved_root(context())) << text;
  }
  save_settings(R"({"lol_root": ")" + (tmp / "gone").string() + R"("})");
  EXPECT_FALSE(saved_root(context()));
}

// The launcher's choice, written to this machine's settings file, is the
// saved folder discovery finds, APPDATA set or not.
TEST(SettingsFile, DiscoveryReadsTheFolderTheLauncherSaved) {
  TempFolder tmp;
  fs::create_directories(tmp / "client" / "Game" / "Logs" / "LeagueClient Logs");
  for (bool appdata : {false, true}) {
    testing::ScopedEnv env;
    env.set("HOME", (tmp / "home").string());
    env.unset("LOL_ROOT");
    appdata ? env.set("APPDATA", (tmp / "roaming").string()) : env.unset("APPDATA");
    put_file(platform::settings_file(), R"({"lol_root": ")" + (tmp / "client").string() + R"("})");
    EXPECT_EQ(saved_root(DiscoveryContext::system()), (tmp / "client").string()) << appdata;
  }
}

TEST_F(DiscoveryTest, NothingAnywhereGivesAnEmptyList) {
  EXPECT_TRUE(discover_roots(context()).empty());
}

}  // namespace
}  // namespace qv
