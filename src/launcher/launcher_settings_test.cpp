#include "launcher/launcher_settings.h"

#include <gtest/gtest.h>

#include "client/app_dirs.h"
#include "tests/support/scoped_env.h"

namespace qv {
namespace {

const std::filesystem::path kHere = "/opt/quorvane";

TEST(LauncherSettingsTest, LanguageSelectorOnlyForExactlyOne) {
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {std::nullopt, false}, {"", false},   {"0", false},
      {"true", false},       {" 1", false}, {"1", true}};
  for (const auto& [value, shown] : cases) {
    testing::ScopedEnv env;
    value ? env.set("SHOW_LANG", *value) : env.unset("SHOW_LANG");
    EXPECT_EQ(read_launcher_settings(kHere).show_lang, shown) << value.value_or("(unset)");
  }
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
    EXPECT_EQ(s.settings_dir / "paths.json", settings_file()) << appdata;
    EXPECT_NE(s.settings_dir.parent_path(), kHere) << appdata;
    EXPECT_EQ(s.exe_dir, kHere);
  }
}

}  // namespace
}  // namespace qv
