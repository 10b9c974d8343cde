#pragma once
// Champion and queue names from the client's two game-data assets, cached on
// disk beside the executable for seven days.
#include <filesystem>
#include <string>
#include <utility>

#include "core/json.h"

namespace qv {
class ClientApi;

// Both maps are JSON objects keyed by the id written in decimal ("420"), the
// form the cache files keep.
using ChampionMap = Json;
using QueueMap = Json;

inline constexpr long long DICT_TTL = 604800;  // seconds

// The folder `cache` beside the executable.
std::filesystem::path CACHE_DIR();

// Loads (champions, queues). Client or cache failures give an empty map; the
// one error that leaves is a failure to create the cache folder.
std::pair<ChampionMap, QueueMap> load_dicts(ClientApi& session);
// Same, with the cache folder given (tests).
std::pair<ChampionMap, QueueMap> load_dicts(ClientApi& session,
                                            const std::filesystem::path& cache_dir);

// Maps built from an asset's parsed JSON value.
ChampionMap champion_map_from(const Json& asset);
QueueMap queue_map_from(const Json& asset);

// The name filed under an id; empty text when the id is absent or unknown.
std::string dict_name(const Json& map, const Json& id);

}  // namespace qv
