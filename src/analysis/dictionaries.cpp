#include "analysis/dictionaries.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

#include "client/client_api.h"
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
constexpr Asset CHAMPIONS{"/lol-game-data/assets/v1/champion-summary.json", "champions.json"};
constexpr Asset QUEUES{"/lol-game-data/assets/v1/queues.json", "queues.json"};
constexpr Asset QUEUE_MODES{"/lol-game-queues/v1/queues", "queue_modes.json"};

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

std::string first_name(const Json& element, std::string_view key1, std::string_view key2,
                       long long id) {
  for (auto key : {key1, key2}) {
    auto text = get_str(element, key);
    if (text && !text->empty()) return *text;
  }
  return std::to_string(id);
}

// A later duplicate renames the entry.
void put(NameById& map, long long id, std::string name) { map[id] = std::move(name); }

// "420" -> 420; anything that is not a whole number in decimal -> absent.
std::optional<long long> whole_number(const std::string& key) {
  std::string_view digits = key;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  for (char ch : digits)
    if (ch < '0' || ch > '9') return std::nullopt;
  return std::stoll(key);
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

NameById champion_map_from(const Json& asset) {
  NameById map;
  if (!asset.is_array()) return map;
  for (const auto& element : asset) {
    auto id = get_int(element, "id");
    if (!id || *id <= 0) continue;
    put(map, *id, first_name(element, "name", "alias", *id));
  }
  return map;
}

NameById champion_alias_map_from(const Json& asset) {
  NameById map;
  if (!asset.is_array()) return map;
  for (const auto& element : asset) {
    auto id = get_int(element, "id");
    auto alias = get_str(element, "alias");
    if (!id || *id <= 0 || !alias || alias->empty()) continue;
    put(map, *id, std::move(*alias));
  }
  return map;
}

NameById queue_map_from(const Json& asset) {
  NameById map;
  if (asset.is_array()) {
    for (const auto& element : asset) {
      // Ids that are not whole numbers can never match a game's queueId.
      auto id = get_int(element, "id");
      if (!id) continue;
      put(map, *id, first_name(element, "name", "shortName", *id));
    }
  } else if (asset.is_object()) {
    // Some clients serve the queues keyed by id instead of as a list.
    for (const auto& [key, value] : asset.items()) {
      auto id = whole_number(key);
      if (!id || !value.is_object()) continue;
      put(map, *id, first_name(value, "name", "shortName", *id));
    }
  }
  return map;
}

QueueModes queue_modes_from(const Json& answer) {
  QueueModes modes;
  if (!answer.is_array()) return modes;
  for (const auto& element : answer) {
    auto id = get_int(element, "id");
    if (!id) continue;
    QueueMode mode{.game_mode = get_str(element, "gameMode", "")};
    const Json& ranked = member(element, "isRanked");
    if (ranked.is_boolean()) mode.ranked = ranked.get<bool>();
    modes[*id] = std::move(mode);
  }
  return modes;
}

std::string dict_name(const NameById& map, std::optional<long long> id) {
  if (!id) return {};
  auto it = map.find(*id);
  return it == map.end() ? std::string() : it->second;
}

}  // namespace qv

namespace qv {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::optional<long long> by_alias(const NameById& aliases, std::string_view alias) {
  if (alias.empty()) return std::nullopt;
  for (const auto& [id, a] : aliases)
    if (same_ignoring_case(a, alias)) return id;
  return std::nullopt;
}

}  // namespace

std::optional<long long> champion_by_name(const Dictionaries& dicts, std::string_view name,
                                          std::string_view raw_name) {
  if (!name.empty()) {
    for (const auto& [id, n] : dicts.champions)
      if (n == name) return id;
    if (auto id = by_alias(dicts.champion_aliases, name)) return id;
  }
  constexpr std::string_view RAW_PREFIX = "game_character_displayname_";
  if (raw_name.starts_with(RAW_PREFIX))
    return by_alias(dicts.champion_aliases, raw_name.substr(RAW_PREFIX.size()));
  return std::nullopt;
}

}  // namespace qv
