#include "client/lineup.h"

#include <algorithm>

#include "core/json_read.h"

namespace qv {

namespace {
bool non_empty(const Json& record, std::string_view key) {
  return !get_str(record, key, "").empty();
}
}  // namespace

Json lineup_signature(const std::vector<Json>& own) {
  Json sig = Json::array();
  for (const auto& m : own) {
    Json id = non_empty(m, "puuid") ? member(m, "puuid") : member(m, "gameName");
    sig.push_back(Json::array({member(m, "cellId"), id}));
  }
  return sig;
}

bool ids_missing(const std::vector<Json>& own) {
  return std::any_of(own.begin(), own.end(), [](const Json& m) {
    return !non_empty(m, "puuid") && !non_empty(m, "gameName");
  });
}

Json settle_lineup(ClientApi& lcu, Clock& clock, ChampSelectLineup& lineup) {
  Json sig = lineup_signature(lineup.own);
  const auto deadline = clock.now() + seconds(4.0);
  while (clock.now() < deadline && ids_missing(lineup.own)) {
    clock.sleep(seconds(0.4));
    lineup = session_members(lcu);
    if (!lineup.in_session) break;
    sig = lineup_signature(lineup.own);
  }
  return sig;
}

}  // namespace qv
