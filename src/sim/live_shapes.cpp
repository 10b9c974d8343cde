#include "sim/live_shapes.h"

#include "core/json_read.h"
#include "sim/shapes.h"

namespace qv::sim {
namespace {

std::string riot_id(const Json& player) {
  std::string name = player.is_null() ? "" : get_str(player, "gameName", "");
  std::string tag = player.is_null() ? "" : get_str(player, "tagLine", "");
  return tag.empty() ? name : name + "#" + tag;
}

// The game names a champion's portrait by its alias: the name's letters and
// digits ("Lee Sin" -> "LeeSin"), which is the alias of most; a scenario
// names the others' rawChampionName itself.
std::string alias_of(const std::string& name) {
  std::string alias;
  for (char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) alias += c;
  }
  return alias;
}

}  // namespace

Json live_player(const Json& keys, const Json& player, LiveShape shape) {
  std::string name = player.is_null() ? "" : get_str(player, "gameName", "");
  std::string champion = get_str(keys, "championName", "");
  Json p = {
      {"championName", champion},
      {"isBot", false},
      {"isDead", false},
      {"items", Json::array()},
      {"level", 1},
      {"position", ""},
      {"rawChampionName", "game_character_displayname_" + alias_of(champion)},
      {"respawnTimer", 0.0},
  };
  if (shape == LiveShape::riot_id) {
    p["riotId"] = riot_id(player);
    p["riotIdGameName"] = name;
    p["riotIdTagLine"] = player.is_null() ? "" : get_str(player, "tagLine", "");
  }
  p["runes"] = Json::object();
  p["scores"] = {
      {"assists", 0}, {"creepScore", 0}, {"deaths", 0}, {"kills", 0}, {"wardScore", 0.0}};
  p["skinID"] = 0;
  p["summonerName"] = shape == LiveShape::riot_id ? riot_id(player) : name;
  p["summonerSpells"] = Json::object();
  p["team"] = "ORDER";
  put_all(p, keys);
  return p;
}

Json active_player_name(const Json& player, LiveShape shape) {
  return shape == LiveShape::riot_id ? riot_id(player) : get_str(player, "gameName", "");
}

}  // namespace qv::sim
