/*
 * Asks for the install folder once, judges the typed line with check_typed_folder, and words the
 * failure to find credentials. A wrong folder is explained on the console but not asked for again
 * here.
 */
#include "console/folder_question.h"

#include <ostream>

#include "client/install_dirs.h"
#include "console/console_words.h"
#include "core/placeholders.h"
#include "platform/console.h"
#include "platform/paths.h"

namespace qv {

std::optional<std::string> ask_install_folder(Lang lang) {
  const ConsoleWords& w = console_words(lang);
  std::ostream& out = platform::console_out();
  // The prompt ends without a newline, so it is flushed before the read waits.
  out << w.folder_question << "> " << std::flush;
  auto line = platform::read_console_line();
  if (!line) return std::nullopt;
  auto [folder, kind] = check_typed_folder(*line);
  switch (kind) {
    case TypedFolder::ok:
      return folder;
    case TypedFolder::missing:
      out << fill_placeholders(w.no_such_folder, {{"folder", folder}}) << std::endl;
      break;
    case TypedFolder::not_client:
      out << w.not_client_folder << std::endl;
      break;
    // A bare Enter declines the question, so nothing is said.
    case TypedFolder::empty:
      break;
  }
  return std::nullopt;
}

std::string no_credentials_text(const NoCredentials& why, Lang lang) {
  std::string text(console_words(lang).no_credentials);
  // With no folders tried, the heading is followed by one blank indented line.
  if (why.folders.empty()) return text + "\n  ";
  for (const auto& folder : why.folders) text += "\n  " + platform::path_to_utf8(folder);
  return text;
}

}  // namespace qv
