#pragma once
// The dictionaries from the client's game-data assets, cached on disk (see
// platform/app_dirs) for seven days, one set of files per client locale.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/dictionaries.h"

namespace qv {
class ClientApi;

inline constexpr long long DICT_TTL = 604800;  // seconds

// The program's cache folder (platform::cache_dir: beside the executable when it can be written).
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

}  // namespace qv
