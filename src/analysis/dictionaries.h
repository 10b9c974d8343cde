#pragma once
// Champion and queue names from the client's two game-data assets, cached on
// disk beside the executable for seven days.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/classify.h"
#include "core/json.h"

namespace qv {
class ClientApi;

// Names by id.
using NameById = std::unordered_map<long long, std::string>;

// What the client says of each queue without words, by queue id.
using QueueModes = std::unordered_map<long long, QueueMode>;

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

inline constexpr long long DICT_TTL = 604800;  // seconds

// The folder `cache` beside the executable.
std::filesystem::path CACHE_DIR();

// Loads the dictionaries, each from a fresh cache file that names something,
// else from the client. Client failures give an empty map, which is never
// cached; cache failures only cost the caching. Never throws.
Dictionaries load_dicts(ClientApi& session, const std::string& locale = {});
// Same, with the cache folder given (tests).
Dictionaries load_dicts(ClientApi& session, const std::filesystem::path& cache_dir,
                        std::string_view locale = {});

// Downloads afresh each map that lacks one of the ids given (0 and below are
// no ids), once per run: a cache file written since this program started is
// not replaced again. New champions and queues arrive with a patch, well
// within the cache's seven days. Never throws.
void heal_dicts(ClientApi& session, Dictionaries& dicts, const std::vector<long long>& champion_ids,
                const std::vector<long long>& queue_ids);
// Same, with the cache folder given (tests).
void heal_dicts(ClientApi& session, Dictionaries& dicts, const std::vector<long long>& champion_ids,
                const std::vector<long long>& queue_ids, const std::filesystem::path& cache_dir);

// Maps built from an asset's parsed JSON value (the form the cache files keep).
NameById champion_map_from(const Json& asset);
// The champions' aliases by id; champions without one are left out.
NameById champion_alias_map_from(const Json& asset);
NameById queue_map_from(const Json& asset);
// /lol-game-queues/v1/queues: each queue's gameMode and isRanked.
QueueModes queue_modes_from(const Json& answer);

// The name filed under an id; empty text when the id is absent or unknown.
std::string dict_name(const NameById& map, std::optional<long long> id);

// The champion the game's player list names: `name` (its championName, in the
// game's language) matched to a champion's name, else to an alias (ignoring
// case), else `raw_name` (rawChampionName, "game_character_displayname_Ahri")
// matched by its alias. Absent when none matches.
std::optional<long long> champion_by_name(const Dictionaries& dicts, std::string_view name,
                                          std::string_view raw_name);

}  // namespace qv
