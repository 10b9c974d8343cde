/*
 * Answers the requests to the simulated client and to the game from a scenario, and leaves the
 * sending to the caller. handle() checks credentials and method, then passes control requests to
 * control() and the others through faulted(), which applies the fault plan around client();
 * handle_game() uses the same wrapper around game(). A Reply carries the body and how to deliver
 * it, and must be passed to finished() once, which frees its place and closes its log entry. Both
 * interfaces share the current step, the fault table and the load counters.
 */
#include "sim/handler.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "core/base64.h"
#include "core/url_encode.h"
#include "sim/shapes.h"

namespace qv::sim {
namespace {

using Params = std::map<std::string, std::string>;

// "skip=2&&kind" gives skip = "2" and kind = "": empty pairs are passed over and a key without "="
// has an empty value. A repeated key keeps its last value.
Params parse_query(const std::string& query) {
  Params params;
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string_view pair(query.data() + start, end - start);
    if (!pair.empty()) {
      std::size_t eq = pair.find('=');
      std::string key = query_decode(pair.substr(0, eq));
      params[key] = eq == std::string_view::npos ? "" : query_decode(pair.substr(eq + 1));
    }
    start = end + 1;
  }
  return params;
}

// Accepts only a text that is a number to its last character, with a minus sign allowed; "7x", ""
// and values beyond long long give nullopt.
std::optional<long long> to_number(const std::string& text) {
  long long n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

Reply json_reply(int status, const Json& body) {
  Reply r;
  r.status = status;
  // Control parameters are outside bytes: bad UTF-8 in them must not throw.
  r.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  return r;
}

Reply error_reply(int status, const std::string& message) {
  return json_reply(status, rpc_error(status, message));
}

// Objects and lists nested `levels` deep: {"games":[{"games":[ ... ]}]}.
std::string deep_json(long long levels) {
  // Each round adds two levels, an object and a list, so 300000 levels take 150000 rounds and 1.8
  // million characters; an odd count loses one level.
  std::string text;
  for (long long i = 0; i < levels / 2; ++i) text += "{\"games\":[";
  for (long long i = 0; i < levels / 2; ++i) text += "]}";
  return text;
}

bool starts_with(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The whole header value is prepared once for a plain string comparison. Scenario faults enter the
// table first, so where several set a status or kind, one added later by a control request wins.
// They are read from the member because the parameter has been moved from.
Handler::Handler(Scenario scenario, const std::string& token)
    : scenario_(std::move(scenario)),
      expected_auth_("Basic " + base64("riot:" + token)),
      started_(std::chrono::steady_clock::now()),
      entered_(started_) {
  for (const Fault& f : scenario_.faults) faults_.add(f);
}

double Handler::now_ms() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_)
      .count();
}

// Steps with a hold move on by themselves; the move is worked out when a
// request looks, so no timer is needed.
const Step& Handler::current_step() {
  auto now = std::chrono::steady_clock::now();
  // The last step is not left by itself, even if it has a hold.
  while (step_ + 1 < scenario_.steps.size() && scenario_.steps[step_].hold_ms) {
    auto hold = std::chrono::milliseconds(*scenario_.steps[step_].hold_ms);
    if (now - entered_ < hold) break;
    // Adding the hold, rather than taking the time now, keeps the schedule exact when requests are
    // rare. With holds of 1000 and 2000 ms, a first look at 3500 ms passes both and finds the
    // third step entered at 3000 ms.
    entered_ += hold;
    ++step_;
  }
  return scenario_.steps[step_];
}

// A move by request starts the new step's hold from now, unlike the timed moves above.
void Handler::enter_step(std::size_t index) {
  step_ = index;
  entered_ = std::chrono::steady_clock::now();
}

Reply Handler::handle(const Request& request) {
  std::size_t q = request.target.find('?');
  std::string path = request.target.substr(0, q);
  std::string query = q == std::string::npos ? "" : request.target.substr(q + 1);
  bool is_control = starts_with(path, "/sim/");

  std::optional<std::size_t> log_id;
  if (!is_control) log_id = log_.begin(request.target, now_ms(), request.connection);

  Reply reply;
  // Wrong credentials and methods are answered before any fault is looked up, so they use up no
  // skips and no capacity. Control requests need the same credentials.
  if (request.authorization != expected_auth_) {
    reply = error_reply(401, "Unauthorized");
    reply.headers.emplace_back("WWW-Authenticate", "Basic realm=\"LeagueClient\"");
  } else if (request.method != "GET") {
    reply = error_reply(405, "Method Not Allowed");
    reply.headers.emplace_back("Allow", "GET");
  } else if (is_control) {
    reply = control(path, query);
  } else {
    reply = faulted(request.target, [&] { return client(path, query); });
  }
  reply.log_id = log_id;
  return reply;
}

// Runs one request through its plan. The capacity test comes first and its 503 is left uncounted,
// so finished() takes nothing off for it; with capacity 2 and two requests in flight, the third is
// refused without the plan's latency. Otherwise the body is settled first, then the delivery. A
// notjson or status fault replaces the answer, and answer() is not called.
template <typename Answer>
Reply Handler::faulted(const std::string& target, Answer answer) {
  FaultPlan plan = faults_.plan_for(target);
  Reply reply;
  if (plan.capacity != 0 && in_flight_ >= plan.capacity) {
    ++refused_;
    return error_reply(503, "Service Unavailable");
  }
  most_in_flight_ = std::max(most_in_flight_, ++in_flight_);
  if (plan.kind == FaultKind::notjson) {
    reply.status = plan.status != 0 ? plan.status : 200;
    reply.body = "<html><body><h1>502 Bad Gateway</h1>upstream closed</body></html>";
    reply.content_type = "text/html";
  } else if (plan.status != 0) {
    reply = error_reply(plan.status, "Simulated failure");
  } else {
    reply = answer();
  }
  // Pairs with the increment above: finished() lowers in_flight_ only for counted replies.
  reply.counted = true;
  reply.latency_ms = plan.latency_ms;
  reply.slow_ms = plan.slow_ms;
  if (plan.kind == FaultKind::drop) reply.delivery = Delivery::drop;
  if (plan.kind == FaultKind::truncate) reply.delivery = Delivery::truncate;
  if (plan.kind == FaultKind::slow) reply.delivery = Delivery::slow;
  if (plan.kind == FaultKind::trickle) reply.delivery = Delivery::trickle;
  if (plan.kind == FaultKind::hangup) reply.delivery = Delivery::hangup;
  // This can only lengthen: a body already at `bytes` or more stays whole.
  if (plan.kind == FaultKind::big && reply.body.size() < static_cast<std::size_t>(plan.bytes))
    reply.body.resize(static_cast<std::size_t>(plan.bytes), ' ');  // still the same JSON
  // Replaces the body but not the status, even that of an error answer.
  if (plan.kind == FaultKind::deep) reply.body = deep_json(DEEP_FAULT_LEVELS);
  return reply;
}

// Shares faults, capacity and step with handle(), but opens no log entry and wants no
// authorization header at all.
Reply Handler::handle_game(const Request& request) {
  std::string path = request.target.substr(0, request.target.find('?'));
  if (!request.authorization.empty()) {
    return error_reply(400, "lcu-sim: the game takes no credentials, yet some were sent");
  }
  if (request.method != "GET") {
    Reply reply = error_reply(405, "Method Not Allowed");
    reply.headers.emplace_back("Allow", "GET");
    return reply;
  }
  return faulted(request.target, [&] { return game(path); });
}

// The game's interface answers 404 to everything before the game has loaded.
Reply Handler::game(const std::string& path) {
  const Step& step = current_step();
  if (path == "/liveclientdata/playerlist" && !step.live_players.is_null()) {
    return json_reply(200, step.live_players);
  }
  if (path == "/liveclientdata/activeplayername" && !step.active_name.is_null()) {
    return json_reply(200, step.active_name);
  }
  return json_reply(404, {{"errorCode", "RESOURCE_NOT_FOUND"},
                          {"httpStatus", 404},
                          {"message", "No game data available at " + path}});
}

void Handler::finished(const Reply& reply) {
  // Counted and logged are separate: a 503 for capacity has a log entry in handle() but holds no
  // place, while a game reply may hold a place without an entry.
  if (reply.counted) --in_flight_;
  if (!reply.log_id) return;
  std::optional<int> status;
  if (reply.delivery != Delivery::drop) status = reply.status;
  log_.finish(*reply.log_id, status, now_ms());
}

Reply Handler::control(const std::string& path, const std::string& query) {
  Params params = parse_query(query);
  auto state = [this] {
    // Looks first, so that step_ below already includes moves whose hold has run out.
    const Step& s = current_step();
    return json_reply(200, {{"step", step_}, {"phase", s.phase}});
  };
  if (path == "/sim/state") return state();
  if (path == "/sim/step") {
    // Applies overdue holds first, so that the move starts from the step now in force. On the last
    // step the index stays and only its entry time is renewed.
    current_step();
    enter_step(std::min(step_ + 1, scenario_.steps.size() - 1));
    return state();
  }
  if (path == "/sim/goto") {
    auto n = to_number(params["step"]);
    if (!n || *n < 0 || static_cast<std::size_t>(*n) >= scenario_.steps.size()) {
      return json_reply(
          400, {{"error", "step must be 0.." + std::to_string(scenario_.steps.size() - 1)}});
    }
    enter_step(static_cast<std::size_t>(*n));
    return state();
  }
  if (path == "/sim/fault") {
    auto fault = fault_from_params(params);
    if (!fault) return json_reply(400, {{"error", fault.error().message()}});
    faults_.add(std::move(*fault));
    return json_reply(200, {{"faults", faults_.to_json()}});
  }
  if (path == "/sim/clear-faults") {
    faults_.clear();
    return json_reply(200, {{"faults", Json::array()}});
  }
  if (path == "/sim/log") return json_reply(200, log_.to_json());
  if (path == "/sim/load") {
    return json_reply(
        200,
        {{"in_flight", in_flight_}, {"most_in_flight", most_in_flight_}, {"refused", refused_}});
  }
  if (path == "/sim/clear-log") {
    log_.clear();
    // Not zero: requests still running stay counted until finished() takes them off.
    most_in_flight_ = in_flight_;
    refused_ = 0;
    return json_reply(200, Json::array());
  }
  return json_reply(404, {{"error", "unknown control request " + path}});
}

Reply Handler::client(const std::string& path, const std::string& query) {
  // Looking up the step also brings step_ up to date, which the search for finished games below
  // relies on.
  const Step& step = current_step();
  if (path == "/lol-gameflow/v1/gameflow-phase") return json_reply(200, Json(step.phase));
  if (path == "/lol-champ-select/v1/session") {
    if (step.champ_select.is_null()) return error_reply(404, "No active delegate");
    return json_reply(200, step.champ_select);
  }
  if (path == "/lol-gameflow/v1/session") {
    if (step.gameflow.is_null()) return error_reply(404, "No gameflow session exists.");
    return json_reply(200, step.gameflow);
  }
  if (path == "/lol-summoner/v1/current-summoner") {
    if (step.me.is_null()) return error_reply(404, "You are not logged in.");
    return json_reply(200, step.me);
  }
  if (path == "/lol-summoner/v1/summoners") {
    // A look-up by name: a Riot ID "name#tag", or a bare name.
    auto it = scenario_.summoners_by_name.find(parse_query(query)["name"]);
    if (it == scenario_.summoners_by_name.end()) return error_reply(404, "Summoner not found");
    return json_reply(200, it->second);
  }
  static const std::string SUMMONERS = "/lol-summoner/v1/summoners/";
  if (starts_with(path, SUMMONERS)) {
    auto id = to_number(path.substr(SUMMONERS.size()));
    auto it = id ? scenario_.summoners.find(*id) : scenario_.summoners.end();
    if (it == scenario_.summoners.end()) return error_reply(404, "Summoner not found");
    return json_reply(200, it->second);
  }
  if (path == "/lol-chat/v1/friends") return json_reply(200, scenario_.friends);
  if (path == "/riotclient/region-locale") {
    if (scenario_.locale.empty()) return error_reply(404, "Invalid URI format");
    // "zh_CN" gives the web language "zh"; without an underscore the whole text is used.
    const std::string& locale = scenario_.locale;
    return json_reply(200, {{"locale", locale},
                            {"region", scenario_.platform_id},
                            {"webLanguage", locale.substr(0, locale.find('_'))},
                            {"webRegion", scenario_.platform_id}});
  }
  if (path == "/lol-game-data/assets/v1/champion-summary.json") {
    return json_reply(200, scenario_.champions);
  }
  if (path == "/lol-game-data/assets/v1/queues.json") return json_reply(200, scenario_.queues);
  if (path == "/lol-game-queues/v1/queues") return json_reply(200, game_queues(scenario_.queues));
  static const std::string RANKED = "/lol-ranked/v1/ranked-stats/";
  if (starts_with(path, RANKED)) {
    auto it = scenario_.ranked.find(percent_decode(path.substr(RANKED.size())));
    if (it == scenario_.ranked.end()) return error_reply(404, "Summoner not found");
    return json_reply(200, it->second);
  }
  static const std::string MASTERY = "/lol-champion-mastery/v1/";
  static const std::string MASTERY_TAIL = "/champion-mastery";
  // The length test keeps the segment from being empty and its length from wrapping: prefix and
  // tail could otherwise share one slash, as in /lol-champion-mastery/v1/champion-mastery.
  if (starts_with(path, MASTERY) && path.size() > MASTERY.size() + MASTERY_TAIL.size() &&
      path.ends_with(MASTERY_TAIL)) {
    const std::string_view segment = std::string_view(path).substr(
        MASTERY.size(), path.size() - MASTERY.size() - MASTERY_TAIL.size());
    auto it = scenario_.masteries.find(percent_decode(std::string(segment)));
    if (it == scenario_.masteries.end()) return error_reply(404, "Summoner not found");
    return json_reply(200, it->second);
  }
  if (path == "/lol-end-of-game/v1/eog-stats-block") {
    if (step.eog_block.is_null()) return error_reply(404, "No end of game stats available");
    return json_reply(200, step.eog_block);
  }
  static const std::string GAMES = "/lol-match-history/v1/games/";
  if (starts_with(path, GAMES)) {
    // A game stays in the history once it has finished.
    auto id = to_number(path.substr(GAMES.size()));
    // Searches the steps up to the current one, so a game is unknown until its step is reached,
    // and going back to an earlier step hides it again.
    for (std::size_t i = 0; id && i <= step_; ++i) {
      if (scenario_.steps[i].finished_game_id == id) {
        return json_reply(200, scenario_.steps[i].finished_game);
      }
    }
    return error_reply(404, "Game not found");
  }
  static const std::string HISTORY = "/lol-match-history/v1/products/lol/";
  static const std::string MATCHES = "/matches";
  // The same guard against a shared slash as for the masteries.
  if (starts_with(path, HISTORY) && path.size() > HISTORY.size() + MATCHES.size() &&
      path.compare(path.size() - MATCHES.size(), MATCHES.size(), MATCHES) == 0) {
    std::string puuid = path.substr(HISTORY.size(), path.size() - HISTORY.size() - MATCHES.size());
    return history(percent_decode(puuid), query);
  }
  return error_reply(404, "Invalid URI format");
}

Reply Handler::history(const std::string& puuid, const std::string& query) {
  auto it = scenario_.histories.find(puuid);
  if (it == scenario_.histories.end()) return error_reply(404, "No match history for this player");
  const History& h = it->second;
  // A stored body is sent unchanged with its own status, and the index parameters are not looked
  // at.
  if (h.body) {
    Reply r;
    r.status = h.status;
    r.body = *h.body;
    return r;
  }
  if (h.status != 200) return error_reply(h.status, h.message);
  Params params = parse_query(query);
  // The client's own defaults when a bound is left out: the 20 newest games.
  std::optional<long long> begin = params.count("begIndex") ? to_number(params["begIndex"]) : 0;
  // A bound that is given but is no number becomes nullopt and so gets the 400 below, not the
  // default.
  std::optional<long long> end = params.count("endIndex") ? to_number(params["endIndex"]) : 19;
  if (!begin || !end) return error_reply(400, "Invalid index");
  return json_reply(200, match_list(h, *begin, *end, scenario_.platform_id));
}

}  // namespace qv::sim
