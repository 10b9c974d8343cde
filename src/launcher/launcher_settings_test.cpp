#include "launcher/launcher_settings.h"

#include <gtest/gtest.h>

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

// The launcher writes paths.json where discovery reads it (see app_dirs).
TEST(LauncherSettingsTest, SettingsFolderIsTheOneDiscoveryReads) {
  testing::ScopedEnv env;
  env.unset("APPDATA");
  env.set("HOME", "/home/u");
  LauncherSettings s = read_launcher_settings(kHere);
  EXPECT_EQ(s.settings_dir, std::filesystem::path("/home/u/Quorvane"));
  EXPECT_EQ(s.exe_dir, kHere);
}

}  // namespace
}  // namespace qv
