#include "platform/app_dirs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using testing::put_file;
using testing::TempFolder;

// The launcher writes paths.json and discovery reads it in one folder, APPDATA set or not.
TEST(AppDirs, SettingsFolderUnderAppdataElseHome) {
  TempFolder tmp;
  const std::pair<std::optional<std::string>, fs::path> cases[] = {
      {std::nullopt, tmp / "home" / "Quorvane"},
      {"", tmp / "home" / "Quorvane"},
      {(tmp / "roaming").string(), tmp / "roaming" / "Quorvane"},
  };
  for (const auto& [appdata, expected] : cases) {
    testing::ScopedEnv env;
    env.set("HOME", (tmp / "home").string());
    env.unset("LOL_ROOT");
    appdata ? env.set("APPDATA", *appdata) : env.unset("APPDATA");
    EXPECT_EQ(settings_dir(), expected) << appdata.value_or("(unset)");
    EXPECT_EQ(settings_file(), expected / "paths.json");
  }
}

TEST(AppDirs, CacheBesideTheProgramWhenItsFolderTakesFiles) {
  TempFolder tmp;
  testing::ScopedEnv env;
  env.set("XDG_CACHE_HOME", (tmp / "user-cache").string());
  EXPECT_EQ(cache_dir(tmp / "app"), tmp / "app" / "cache");
  EXPECT_TRUE(fs::is_directory(tmp / "app" / "cache"));
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "app" / "cache"), {}), 0)
      << "the write test leaves nothing behind";
}

// A program folder that cannot be written (a zip unpacked under Program Files)
// must not leave the dictionaries without a cache.
TEST(AppDirs, CacheFallsBackToTheUsersFolder) {
  TempFolder tmp;
  testing::ScopedEnv env;
  env.set("XDG_CACHE_HOME", (tmp / "user-cache").string());
  put_file(tmp / "blocked" / "cache", "a file where the folder would go");
  EXPECT_EQ(cache_dir(tmp / "blocked"), tmp / "user-cache" / "Quorvane" / "cache");
  {
    testing::ScopedEnv no_xdg;
    no_xdg.unset("XDG_CACHE_HOME");
    no_xdg.set("HOME", (tmp / "home").string());
    EXPECT_EQ(cache_dir(tmp / "blocked"), tmp / "home" / ".cache" / "Quorvane" / "cache");
  }
}

TEST(AppDirs, CacheFallsBackFromAReadOnlyProgramFolder) {
  TempFolder tmp;
  testing::ScopedEnv env;
  env.set("XDG_CACHE_HOME", (tmp / "user-cache").string());
  fs::create_directories(tmp / "read-only");
  fs::permissions(tmp / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
  if (std::ofstream(tmp / "read-only" / "x")) {
    fs::permissions(tmp / "read-only", fs::perms::owner_all);
    GTEST_SKIP() << "permissions do not bind this user (root)";
  }
  EXPECT_EQ(cache_dir(tmp / "read-only"), tmp / "user-cache" / "Quorvane" / "cache");
  fs::permissions(tmp / "read-only", fs::perms::owner_all);
}

// The players met are kept in the user's data folder; XDG_DATA_HOME counts
// only when absolute, and a user folder that cannot be made sends the store
// beside the program.
TEST(AppDirs, StoreInTheUsersDataFolderElseBesideTheProgram) {
  TempFolder tmp;
  const struct {
    std::optional<std::string> xdg;
    fs::path expected;
  } cases[] = {
      {(tmp / "xdg").string(), tmp / "xdg" / "Quorvane"},
      {std::nullopt, tmp / "home" / ".local" / "share" / "Quorvane"},
      {"relative/xdg", tmp / "home" / ".local" / "share" / "Quorvane"},
      {(tmp / "blocked").string(), tmp / "app" / "data"},
  };
  put_file(tmp / "blocked" / "Quorvane", "a file where the folder would go");
  for (const auto& c : cases) {
    testing::ScopedEnv env;
    env.set("HOME", (tmp / "home").string());
    c.xdg ? env.set("XDG_DATA_HOME", *c.xdg) : env.unset("XDG_DATA_HOME");
    EXPECT_EQ(data_dir(tmp / "app"), c.expected) << c.xdg.value_or("(unset)");
  }
  testing::ScopedEnv env;
  env.set("XDG_DATA_HOME", (tmp / "xdg").string());
  const StorePlace usual = store_place(tmp / "app");
  EXPECT_EQ(usual.file, tmp / "xdg" / "Quorvane" / "players.db");
  EXPECT_EQ(usual.usual, fs::path()) << "the usual folder goes unsaid";
}

// Regression: the store went beside the program in silence when the user's folder could not be
// used.
TEST(AppDirs, AStoreBesideTheProgramIsSaid) {
  TempFolder tmp;
  testing::ScopedEnv env;
  put_file(tmp / "blocked" / "Quorvane", "a file where the folder would go");
  env.set("XDG_DATA_HOME", (tmp / "blocked").string());
  const StorePlace beside = store_place(tmp / "app");
  EXPECT_EQ(beside.file, tmp / "app" / "data" / "players.db");
  EXPECT_EQ(beside.usual, tmp / "blocked" / "Quorvane");
}

}  // namespace
}  // namespace qv::platform
