#pragma once
// The launcher window's words, one table per language. Named blanks ({port},
// {path}...) are filled with fill_placeholders.
#include <string_view>

#include "core/lang.h"

namespace qv {

struct LauncherWords {
  // The language choice; the languages name themselves, "auto" is in the window's.
  std::string_view lang_auto;
  std::string_view lang_name;  // this table's language, as the choice offers it
  // The running screen.
  std::string_view running, page_open, no_browser, open_page, change_path;  // no_browser: {url}
  // The client, as the running service sees it.
  std::string_view client_looking, client_no_install, client_not_running, client_not_answering,
      client_connected, client_champ_select, client_in_game;
  // The dialogs' buttons.
  std::string_view ok, cancel;
  // Finding the install folder.
  std::string_view not_found_title, not_found_text, chooser_title, wrong_folder_title,
      wrong_folder_text, saved_title, saved_text;
  std::string_view no_folder, pick_again, close, retry;
  // Saving paths.json: {path} {why}, {path}; then what became of the choice.
  std::string_view save_failed_title, no_settings_folder, not_written, folder_this_run_only,
      folder_not_applied, lang_this_run_only;
  // Why a folder could not be made.
  std::string_view no_permission, file_in_the_way, read_only, unknown_reason,
      error_number;  // {n}
  // The data service.
  std::string_view bad_port;                             // {text}
  std::string_view service_failed, service_failed_line;  // {what}
  std::string_view bad_arguments_advice, no_page_what, no_page_advice,
      port_advice;                                  // {path}; {port}
  std::string_view other_port, port_this_run_only;  // {port}
};

const LauncherWords& launcher_words(Lang lang);

}  // namespace qv
