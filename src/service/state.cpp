#include "service/state.h"

namespace qv {

Json initial_document() {
  Json swap = Json::object();
  swap["before"] = 0;
  swap["after"] = 0;
  swap["n"] = 0;
  swap["moves"] = Json::array();

  Json team = Json::object();
  team["ready"] = false;
  team["n"] = 0;
  team["entries"] = Json::array();
  team["summary"] = Json::array();
  team["swap"] = std::move(swap);

  Json enemy = Json::object();
  enemy["ready"] = false;
  enemy["n"] = 0;
  enemy["entries"] = Json::array();
  enemy["summary"] = Json::array();

  Json doc = Json::object();
  doc["connected"] = false;
  doc["phase"] = "";
  doc["team"] = std::move(team);
  doc["enemy"] = std::move(enemy);
  doc["updated"] = "";
  return doc;
}

// Leaked on purpose, see the header.
Json& STATE = *new Json(initial_document());
std::mutex& LOCK = *new std::mutex;

}  // namespace qv
