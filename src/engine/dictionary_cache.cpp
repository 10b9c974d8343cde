#include "engine/dictionary_cache.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

#include "client/client_api.h"
#include "client/game_assets.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "core/utf8.h"
#include "platform/app_dirs.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace qv {
namespace {

constexpr double DICT_TIMEOUT = 30;

struct Asset {
  const char* path;
  const char* file;
};
constexpr Asset CHAMPIONS{CHAMPIONS_PATH, "champions.json"};
constexpr Asset QUEUES{QUEUES_PATH, "queues.json"};
constexpr Asset QUEUE_MODES{QUEUE_MODES_PATH, "queue_modes.json"};

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A cache file younger than DICT_TTL (a future time counts as young), valid
// UTF-8 and JSON other than null; anything else means "ask the client".
std::optional<Json> read_fresh_cache(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  auto mtime = platform::mtime_seconds(file);
  if (!mtime || now_seconds() - *mtime >= static_cast<double>(DICT_TTL)) return std::nullopt;
  auto bytes = platform::read_file(file);
  if (!bytes || utf8_repair(*bytes) != *bytes) return std::nullopt;
  auto parsed = parse_json(*bytes);
  if (!parsed || parsed->is_null()) return std::nullopt;
  return parsed;
}

template <typename Map>
using MapReader = Map (*)(const Json&);

// The client's asset and its map; an empty map (a failed download, or an
// asset that names nothing) is never written to the cache. A cache that
// cannot be written costs the next run a download, not this one its names.
template <typename Map>
Map download(ClientApi& session, const Asset& asset, const std::filesystem::path& file,
             MapReader<Map> read) {
  auto [status, body] = session.get(asset.path, DICT_TIMEOUT);
  if (status != 200) return {};
  auto parsed = parse_json(body);
  if (!parsed) return {};
  Map map = read(*parsed);
  if (!map.empty()) (void)platform::write_file_atomic(file, json_text(*parsed));
  return map;
}

// "champions.json", or "champions_en_US.json" for a known locale.
std::filesystem::path cache_file(const std::filesystem::path& cache_dir, const Asset& asset,
                                 std::string_view locale) {
  if (locale.empty()) return cache_dir / asset.file;
  const std::string name = asset.file;
  const auto dot = name.rfind('.');
  return cache_dir / (name.substr(0, dot) + "_" + std::string(locale) + name.substr(dot));
}

template <typename Map>
Map load_asset(ClientApi& session, const Asset& asset, const std::filesystem::path& cache_dir,
               MapReader<Map> read, std::string_view locale) {
  auto file = cache_file(cache_dir, asset, locale);
  if (auto cached = read_fresh_cache(file)) {
    Map map = read(*cached);
    // An empty cached map is a fault of an earlier run, not a dictionary.
    if (!map.empty()) return map;
  }
  return download(session, asset, file, read);
}

// The champions' asset read once into both of its maps. The shape the
// templates above ask of a map: what counts is the names.
struct ChampionAsset {
  NameById names;
  NameById aliases;
  bool empty() const { return names.empty(); }
  std::size_t count(long long id) const { return names.count(id); }
};

ChampionAsset champion_asset_from(const Json& asset) {
  return {champion_map_from(asset), champion_alias_map_from(asset)};
}

// When this program started: a cache file written since was written by this run.
const double PROGRAM_START = now_seconds();

bool written_this_run(const std::filesystem::path& file) {
  auto mtime = platform::mtime_seconds(file);
  return mtime && *mtime >= PROGRAM_START;
}

template <typename Map>
bool lacks_any(const Map& map, const std::vector<long long>& ids) {
  return std::any_of(ids.begin(), ids.end(),
                     [&](long long id) { return id > 0 && !map.count(id); });
}

template <typename Map>
void heal(ClientApi& session, Map& map, const std::vector<long long>& ids, const Asset& asset,
          const std::filesystem::path& cache_dir, MapReader<Map> read, std::string_view locale) {
  const auto file = cache_file(cache_dir, asset, locale);
  if (!lacks_any(map, ids) || written_this_run(file)) return;
  Map fresh = download(session, asset, file, read);
  if (!fresh.empty()) map = std::move(fresh);
}

}  // namespace

std::filesystem::path CACHE_DIR() { return platform::cache_dir(); }

Dictionaries load_dicts(ClientApi& session, const std::string& locale) {
  return load_dicts(session, CACHE_DIR(), locale);
}

Dictionaries load_dicts(ClientApi& session, const std::filesystem::path& cache_dir,
                        std::string_view locale) {
  // A folder that cannot be made means no caching; the names still come.
  std::error_code ec;
  std::filesystem::create_directories(cache_dir, ec);
  ChampionAsset champions = load_asset(session, CHAMPIONS, cache_dir, champion_asset_from, locale);
  return {std::move(champions.names), std::move(champions.aliases),
          load_asset(session, QUEUES, cache_dir, queue_map_from, locale),
          load_asset(session, QUEUE_MODES, cache_dir, queue_modes_from, locale),
          std::string(locale)};
}

void heal_dicts(ClientApi& session, Dictionaries& dicts, const std::vector<long long>& champion_ids,
                const std::vector<long long>& queue_ids) {
  heal_dicts(session, dicts, champion_ids, queue_ids, CACHE_DIR());
}

void heal_dicts(ClientApi& session, Dictionaries& dicts, const std::vector<long long>& champion_ids,
                const std::vector<long long>& queue_ids, const std::filesystem::path& cache_dir) {
  ChampionAsset champions{std::move(dicts.champions), std::move(dicts.champion_aliases)};
  heal(session, champions, champion_ids, CHAMPIONS, cache_dir, champion_asset_from, dicts.locale);
  dicts.champions = std::move(champions.names);
  dicts.champion_aliases = std::move(champions.aliases);
  heal(session, dicts.queues, queue_ids, QUEUES, cache_dir, queue_map_from, dicts.locale);
  // A client without the queues' facts (an empty map) is not asked again and again.
  if (!dicts.queue_modes.empty())
    heal(session, dicts.queue_modes, queue_ids, QUEUE_MODES, cache_dir, queue_modes_from,
         dicts.locale);
}

}  // namespace qv
