/*
 * Runs normalise_folder() over a table of paths, covering both separators, drive and share heads,
 * and ".." at or above the start.
 */
#include "launcher/folder_form.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FolderFormTest, NormalisesToThePlatformsForm) {
  struct Case {
    const char* path;
    char separator;
    const char* expected;
  };
  const Case cases[] = {
      {"C:/WeGameApps//英雄联盟/", '\\', R"(C:\WeGameApps\英雄联盟)"},
      {R"(D:\Riot Games\.\x\..\League of Legends)", '\\', R"(D:\Riot Games\League of Legends)"},
      {"C:/", '\\', R"(C:\)"},
      {"C:/../..", '\\', R"(C:\)"},
      {R"(\\nas\games\lol\..\LoL)", '\\', R"(\\nas\games\LoL)"},
      {"//nas/games/", '\\', R"(\\nas\games\)"},
      {"a/../../b", '\\', R"(..\b)"},
      {"/tmp//游戏/./a/../英雄联盟/", '/', "/tmp/游戏/英雄联盟"},
      {R"(/tmp\lol)", '/', "/tmp/lol"},
      {"/../x", '/', "/x"},
      {"/", '/', "/"},
      {"./", '/', "."},
  };
  for (const auto& c : cases) {
    // One assertion serves all rows, so the path is printed to tell which failed; EXPECT_EQ lets
    // the later rows still run.
    EXPECT_EQ(normalise_folder(c.path, c.separator), c.expected) << c.path;
  }
}

}  // namespace
}  // namespace qv
