#pragma once
// What the launcher remembers in paths.json: the install folder picked in it
// (which discovery reads too) and the language choice.
#include <filesystem>
#include <optional>
#include <string>

#include "core/json.h"
#include "launcher/lang_choice.h"

namespace qv {

struct SavedSettings {
  std::optional<std::string> lol_root;
  LangChoice lang = LangChoice::automatic;
  // The data service's port, picked in the window when the usual one was taken.
  std::optional<int> port = std::nullopt;
  // The file's other keys (what the programs keep there, such as the client's
  // pace), written back as they were.
  Json others = Json::object();
};

// The settings in `file`; the defaults for what it lacks, or when it is
// missing or no JSON object.
SavedSettings read_saved_settings(const std::filesystem::path& file);

// paths.json's bytes: {"lol_root": "<folder>", "lang": "en", "port": 8766}, each member
// only when set, with the other keys kept, non-ASCII as is, no final line break.
std::string saved_settings_text(const SavedSettings& settings);

}  // namespace qv
