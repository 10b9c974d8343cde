/*
 * Answers which games the store holds with one player, as JSON. games() decodes and checks the id,
 * copies the current player and the champion names under the mutex, then asks the store with the
 * lock released and turns each game into an object. know() replaces both values under that mutex,
 * and MetMemory calls it ahead of each recall it passes on, so the follower and the requests may
 * run on different threads.
 */
#include "service/met_api.h"

#include <utility>

#include "analysis/memory_wording.h"
#include "core/url_encode.h"
#include "service/notes_api.h"
#include "service/service_words.h"
#include "store/player_store.h"

namespace qv {
namespace {

template <typename T>
Json or_null(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json game_json(const GameTogether& g, const NameById& champions) {
  Json item = Json::object();
  item["game_id"] = g.game_id;
  item["end_ts"] = g.end_ms;
  item["queue_id"] = or_null(g.queue_id);
  item["same_side"] = or_null(g.same_side);
  item["won"] = or_null(g.we_won);
  item["his_champ_id"] = or_null(g.his_champion_id);
  // A champion missing from the names gives an empty string, so the id beside it is what the page
  // can still show.
  item["his_champ"] = dict_name(champions, g.his_champion_id);
  item["my_champ_id"] = or_null(g.my_champion_id);
  item["my_champ"] = dict_name(champions, g.my_champion_id);
  item["k"] = g.kills;
  item["d"] = g.deaths;
  item["a"] = g.assists;
  return item;
}

}  // namespace

MetApi::MetApi(std::shared_ptr<PlayerStore> store, std::shared_ptr<StateStore> state,
               StoreWorker* worker)
    : store_(std::move(store)), state_(std::move(state)), worker_(worker) {}

void MetApi::run(std::function<HttpReply()> work, std::function<void(HttpReply)> done) {
  off_loop(worker_, std::move(work), std::move(done));
}

void MetApi::know(std::string my_puuid, NameById champions) {
  // Built before the lock, which then covers two cheap moves. A request still holding the old map
  // keeps it alive through its own shared_ptr.
  auto names = std::make_shared<const NameById>(std::move(champions));
  std::lock_guard hold(mutex_);
  me_ = std::move(my_puuid);
  champions_ = std::move(names);
}

HttpReply MetApi::games(std::string_view raw_id, bool head) {
  const std::string id = percent_decode(raw_id);
  // Checked after decoding, so "a%2Fb" is judged as "a/b" and refused.
  if (!valid_player_id(id))
    return api_error(400, std::string(service_words(api_lang(*state_)).bad_id));
  std::string me;
  std::shared_ptr<const NameById> champions;
  {
    std::lock_guard hold(mutex_);
    me = me_;
    champions = champions_;
  }
  auto games = store_->games_together(id, me, MET_GAMES);
  if (!games) {
    const Lang lang = api_lang(*state_);
    return api_error(503, memory_trouble_text(games.error(), lang));
  }
  Json list = Json::array();
  for (const GameTogether& g : *games) list.push_back(game_json(g, *champions));
  Json body = Json::object();
  body["games"] = std::move(list);
  HttpReply reply = api_json(200, body);
  if (head) reply.body.clear();
  return reply;
}

void MetMemory::recall(std::vector<PlayerEntry>& entries, const Player& me,
                       const std::vector<const PlayerEntry*>& seen, const NameById& champions) {
  met_.know(me.puuid, champions);
  memory_.recall(entries, me, seen, champions);
}

}  // namespace qv
