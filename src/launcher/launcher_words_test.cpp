/*
 * Checks the launcher's language tables against each other. The test walks a list of pointers to
 * members and reads each text from the Chinese table, then from the English and the zh_tw one, so
 * Chinese serves as the reference for which blanks a text must hold.
 */
#include "launcher/launcher_words.h"

#include <gtest/gtest.h>

#include "tests/support/blanks.h"

#include <regex>
#include <set>
#include <string>

namespace qv {
namespace {

// Pointers to members let one list read the same text out of any table. The list is kept by hand:
// a member added to LauncherWords is checked only once it is named here.
constexpr std::string_view LauncherWords::*kEveryWord[] = {
    &LauncherWords::lang_auto,
    &LauncherWords::running,
    &LauncherWords::page_open,
    &LauncherWords::no_browser,
    &LauncherWords::open_page,
    &LauncherWords::change_path,
    &LauncherWords::client_looking,
    &LauncherWords::client_no_install,
    &LauncherWords::client_not_running,
    &LauncherWords::client_not_answering,
    &LauncherWords::client_connected,
    &LauncherWords::client_champ_select,
    &LauncherWords::client_in_game,
    &LauncherWords::ok,
    &LauncherWords::cancel,
    &LauncherWords::not_found_title,
    &LauncherWords::not_found_text,
    &LauncherWords::chooser_title,
    &LauncherWords::wrong_folder_title,
    &LauncherWords::wrong_folder_text,
    &LauncherWords::saved_title,
    &LauncherWords::saved_text,
    &LauncherWords::no_folder,
    &LauncherWords::pick_again,
    &LauncherWords::close,
    &LauncherWords::retry,
    &LauncherWords::save_failed_title,
    &LauncherWords::no_settings_folder,
    &LauncherWords::not_written,
    &LauncherWords::folder_this_run_only,
    &LauncherWords::folder_not_applied,
    &LauncherWords::lang_this_run_only,
    &LauncherWords::no_permission,
    &LauncherWords::file_in_the_way,
    &LauncherWords::read_only,
    &LauncherWords::unknown_reason,
    &LauncherWords::error_number,
    &LauncherWords::bad_port,
    &LauncherWords::service_failed,
    &LauncherWords::service_failed_line,
    &LauncherWords::bad_arguments_advice,
    &LauncherWords::no_page_what,
    &LauncherWords::no_page_advice,
    &LauncherWords::port_advice,
    &LauncherWords::other_port,
    &LauncherWords::port_this_run_only,
};

using testing::blanks;

// A translation that drops a blank ({port}, {path}) tells the player less; an
// empty one shows nothing at all.
TEST(LauncherWordsTest, EveryLanguageSaysSomethingWithTheSameBlanks) {
  const LauncherWords& zh = launcher_words(Lang::zh);
  const LauncherWords& en = launcher_words(Lang::en);
  for (auto word : kEveryWord) {
    // A pointer to member has no name to print, so a failure is traced by the Chinese text.
    SCOPED_TRACE(std::string(zh.*word));
    for (Lang lang : {Lang::en, Lang::zh_tw}) {
      const LauncherWords& other = launcher_words(lang);
      EXPECT_FALSE((other.*word).empty());
      EXPECT_EQ(blanks(zh.*word), blanks(other.*word)) << other.*word;
    }
    EXPECT_FALSE((zh.*word).empty());
  }
  // Two known texts tie the tables to their languages; if launcher_words gave the same table for
  // each Lang, the loop above would still pass.
  EXPECT_EQ(zh.running, "运行中");
  EXPECT_EQ(en.running, "Running");
}

}  // namespace
}  // namespace qv
