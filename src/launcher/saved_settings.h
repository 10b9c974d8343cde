#pragma once
// What the launcher remembers in paths.json: the install folder picked in it
// (which discovery reads too) and the language choice.
#include <filesystem>
#include <optional>
#include <string>

#include "launcher/lang_choice.h"

namespace qv {

struct SavedSettings {
  std::optional<std::string> lol_root;
  LangChoice lang = LangChoice::automatic;
  // The data service's port, picked in the window when the usual one was taken.
  std::optional<int> port = std::nullopt;
};

// The settings in `file`; the defaults for what it lacks, or when it is
// missing or no JSON object.
SavedSettings read_saved_settings(const std::filesystem::path& file);

// paths.json's bytes: {"lol_root": "<folder>", "lang": "en", "port": 8766}, each member
// only when set, non-ASCII as is, no final line break.
std::string saved_settings_text(const SavedSettings& settings);

}  // namespace qv
