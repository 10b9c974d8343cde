#pragma once
// Champion and queue names, as the analysis names games and players by them
// (the engine's dictionary cache loads them from the client).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/classify.h"
#include "client/game_assets.h"

namespace qv {

struct Dictionaries {
  NameById champions = {};
  // Each champion's alias, the same in every language ("MonkeyKing"): the
  // game's own player list names champions by it.
  NameById champion_aliases = {};
  NameById queues = {};
  QueueModes queue_modes = {};
  // The client's locale they are in ("zh_CN", "en_US"; "" unknown): each
  // locale has cache files of its own, so a client whose language changed
  // never gets another language's names.
  std::string locale = {};
};

// The name filed under an id; empty text when the id is absent or unknown.
std::string dict_name(const NameById& map, std::optional<long long> id);

// The champion the game's player list names: `name` (its championName, in the
// game's language) matched to a champion's name, else to an alias (ignoring
// case), else `raw_name` (rawChampionName, "game_character_displayname_Ahri")
// matched by its alias. Absent when none matches.
std::optional<long long> champion_by_name(const Dictionaries& dicts, std::string_view name,
                                          std::string_view raw_name);

}  // namespace qv
