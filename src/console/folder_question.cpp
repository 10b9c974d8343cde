#include "console/folder_question.h"

#include <ostream>

#include "client/install_dirs.h"
#include "console/console_words.h"
#include "core/placeholders.h"
#include "platform/console.h"

namespace qv {

std::optional<std::string> ask_install_folder(Lang lang) {
  const ConsoleWords& w = console_words(lang);
  std::ostream& out = platform::console_out();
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
    case TypedFolder::empty:
      break;
  }
  return std::nullopt;
}

std::string no_credentials_text(const std::string& folders, Lang lang) {
  std::string text(console_words(lang).no_credentials);
  if (folders.empty()) return text + "\n  ";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = folders.find('\n', start);
    text += "\n  " + folders.substr(start, end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return text;
}

}  // namespace qv
