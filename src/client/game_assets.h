#pragma once
// The client's game data that names things: champions and queues
// (/lol-game-data/assets/v1/champion-summary.json, .../queues.json) and what
// each queue is without words (/lol-game-queues/v1/queues), read into maps.
#include <optional>
#include <string>
#include <unordered_map>

#include "core/json.h"

namespace qv {

// Names by id.
using NameById = std::unordered_map<long long, std::string>;

// What the client says about a queue without words.
struct QueueMode {
  std::string game_mode = {};  // "ARAM", "CLASSIC", "KIWI"...
  std::optional<bool> ranked = {};
};

// By queue id.
using QueueModes = std::unordered_map<long long, QueueMode>;

// Where each asset is asked for.
inline constexpr const char* CHAMPIONS_PATH = "/lol-game-data/assets/v1/champion-summary.json";
inline constexpr const char* QUEUES_PATH = "/lol-game-data/assets/v1/queues.json";
inline constexpr const char* QUEUE_MODES_PATH = "/lol-game-queues/v1/queues";

// Maps built from an asset's parsed JSON value (also the form a cache keeps).
NameById champion_map_from(const Json& asset);
// The champions' aliases by id; champions without one are left out.
NameById champion_alias_map_from(const Json& asset);
NameById queue_map_from(const Json& asset);
// Each queue's gameMode and isRanked.
QueueModes queue_modes_from(const Json& answer);

}  // namespace qv
