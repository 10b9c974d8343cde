#include "launcher/launcher_settings.h"

#include <gtest/gtest.h>

#include "platform/app_dirs.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::put_file;
using testing::TempFolder;

const std::filesystem::path kHere = "/opt/quorvane";

// The language chosen in an earlier run comes back from the settings folder's
// paths.json, the one the window writes it to.
TEST(LauncherSettingsTest, TheSavedLanguageChoiceComesBack) {
  TempFolder tmp;
  testing::ScopedEnv env;
  env.set("APPDATA", tmp.path().string());
  EXPECT_EQ(read_launcher_settings(kHere).lang, LangChoice::automatic) << "no paths.json";
  put_file(platform::settings_file(), R"({"lol_root": "/x", "lang": "en"})");
  EXPECT_EQ(read_launcher_settings(kHere).lang, LangChoice::en);
}

// A port picked in the window after the usual one was taken is used the next
// time; DATA_PORT still decides when it is set.
TEST(LauncherSettingsTest, ThePortPickedInTheWindowComesBackUnlessDataPortIsSet) {
  TempFolder tmp;
  testing::ScopedEnv env;
  env.set("APPDATA", tmp.path().string());
  env.unset("DATA_PORT");
  put_file(platform::settings_file(), R"({"lol_root": "/x", "port": 8766})");
  EXPECT_EQ(read_launcher_settings(kHere).data_port, 8766);
  env.set("DATA_PORT", "9000");
  EXPECT_EQ(read_launcher_settings(kHere).data_port, 9000);
}

TEST(LauncherSettingsTest, DataPortIsAWholeNumberInPortRange) {
  struct Case {
    std::optional<std::string> value;
    int port;  // 0: reported as no port
  };
  const Case cases[] = {
      {std::nullopt, 8765},
      {"9000", 9000},
      {" 9000\n", 9000},
      {"065535", 65535},
      {"1", 1},
      {"", 0},
      {"0", 0},
      {"65536", 0},
      {"-1", 0},
      {"80a", 0},
      {"1e3", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    testing::ScopedEnv env;
    c.value ? env.set("DATA_PORT", *c.value) : env.unset("DATA_PORT");
    LauncherSettings s = read_launcher_settings(kHere);
    if (c.port == 0) {
      EXPECT_EQ(s.bad_data_port, c.value) << *c.value;
    } else {
      EXPECT_EQ(s.data_port, c.port) << c.value.value_or("(unset)");
      EXPECT_FALSE(s.bad_data_port);
    }
  }
}

// The launcher wrote paths.json beside the exe while discovery read it from
// the home folder when APPDATA was unset: the choice was never found.
TEST(LauncherSettingsTest, SettingsFolderIsTheOneDiscoveryReads) {
  for (const char* appdata : {"", "/home/u/AppData/Roaming"}) {
    testing::ScopedEnv env;
    env.set("APPDATA", appdata);
    LauncherSettings s = read_launcher_settings(kHere);
    EXPECT_EQ(s.settings_dir / "paths.json", platform::settings_file()) << appdata;
    EXPECT_NE(s.settings_dir.parent_path(), kHere) << appdata;
    EXPECT_EQ(s.exe_dir, kHere);
  }
}

}  // namespace
}  // namespace qv
