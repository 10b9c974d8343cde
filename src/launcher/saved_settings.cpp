/*
 * Turns paths.json into SavedSettings and back. Reading falls back to a default member by member,
 * and keeps unknown keys in others so that writing can return them.
 */
#include "launcher/saved_settings.h"

#include "core/json_read.h"
#include "core/json_text.h"
#include "core/utf8.h"
#include "platform/files.h"

namespace qv {

SavedSettings read_saved_settings(const std::filesystem::path& file) {
  SavedSettings settings;
  auto bytes = platform::read_file(file);
  if (!bytes) return settings;
  auto doc = parse_json(utf8_repair(*bytes));
  if (!doc || !doc->is_object()) return settings;
  settings.lol_root = get_str(*doc, "lol_root");
  settings.lang = lang_choice_from_code(get_str(*doc, "lang", ""));
  // Checked before the cast to int, so 70000 is dropped rather than stored.
  if (auto port = get_int(*doc, "port"); port && *port >= 1 && *port <= 65535)
    settings.port = static_cast<int>(*port);
  settings.others = std::move(*doc);
  // The three known keys leave others, or a language set back to automatic would be written again
  // from its old value.
  settings.others.erase("lol_root");
  settings.others.erase("lang");
  settings.others.erase("port");
  return settings;
}

std::string saved_settings_text(const SavedSettings& settings) {
  Json doc = Json::object();
  if (settings.lol_root) doc["lol_root"] = *settings.lol_root;
  if (settings.lang != LangChoice::automatic) doc["lang"] = lang_choice_code(settings.lang);
  if (settings.port) doc["port"] = *settings.port;
  if (settings.others.is_object()) {
    for (const auto& [key, value] : settings.others.items()) {
      if (!doc.contains(key)) doc[key] = value;
    }
  }
  return json_text(doc);
}

}  // namespace qv
