#include "sim/shapes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "core/json_read.h"

namespace qv::sim {
namespace {

struct QueueMeta {
  long long id;
  const char* mode;
  int map;
  const char* type;
};

// Enough of the client's queue table to give games and sessions their mode and map.
constexpr QueueMeta QUEUE_META[] = {
    {400, "CLASSIC", 11, "NORMAL"},
    {420, "CLASSIC", 11, "RANKED_SOLO_5x5"},
    {430, "CLASSIC", 11, "NORMAL"},
    {440, "CLASSIC", 11, "RANKED_FLEX_SR"},
    {450, "ARAM", 12, "ARAM_UNRANKED_5x5"},
    {480, "SWIFTPLAY", 11, "SWIFTPLAY"},
    {490, "CLASSIC", 11, "NORMAL"},
    {830, "CLASSIC", 11, "BOT"},
    {840, "CLASSIC", 11, "BOT"},
    {850, "CLASSIC", 11, "BOT"},
    {900, "URF", 11, "ARURF_5X5"},
    {1700, "CHERRY", 30, "CHERRY"},
    {1900, "URF", 11, "URF"},
    {2400, "KIWI", 12, "KIWI"},
};

QueueMeta queue_meta(long long id) {
  for (const QueueMeta& q : QUEUE_META) {
    if (q.id == id) return q;
  }
  return {id, "CLASSIC", 11, "NORMAL"};
}

bool is_ranked(long long queue_id) { return queue_id == 420 || queue_id == 440; }

// A number in [lo, hi] that stays the same for the same seed and salt.
long long pick(unsigned long long seed, int salt, long long lo, long long hi) {
  unsigned long long h = stable_hash(std::to_string(seed) + "/" + std::to_string(salt));
  return lo + static_cast<long long>(h % static_cast<unsigned long long>(hi - lo + 1));
}

std::string iso_time_ms(long long ms) {
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ms % 1000));
  return text;
}

std::string text_of(const Json& player, const char* key) {
  return player.is_null() ? std::string() : get_str(player, key, "");
}

long long icon_of(const Json& player) {
  return get_int(player, "profileIconId",
                 4000 + pick(stable_hash(text_of(player, "puuid")), 1, 0, 900));
}

}  // namespace

unsigned long long stable_hash(const std::string& text) {
  unsigned long long h = 1469598103934665603ULL;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::string made_up_uuid(const std::string& seed) {
  unsigned long long a = stable_hash(seed);
  unsigned long long b = stable_hash(seed + "#");
  char text[64];
  std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", a >> 32,
                (a >> 16) & 0xffff, a & 0xffff, b >> 48, b & 0xffffffffffffULL);
  return text;
}

void put_all(Json& base, const Json& keys) {
  if (!keys.is_object()) return;
  for (const auto& [key, value] : keys.items()) base[key] = value;
}

Json summoner_object(const Json& player) {
  long long id = get_int(player, "summonerId", 0);
  long long level = get_int(player, "summonerLevel", 30);
  std::string name = text_of(player, "gameName");
  Json s = {
      {"accountId", id},
      {"displayName", ""},
      {"gameName", name},
      {"internalName", name},
      {"nameChangeFlag", false},
      {"percentCompleteForNextLevel", pick(id, 2, 0, 99)},
      {"privacy", "PUBLIC"},
      {"profileIconId", icon_of(player)},
      {"puuid", text_of(player, "puuid")},
      {"rerollPoints",
       {{"currentPoints", 250},
        {"maxRolls", 2},
        {"numberOfRolls", 0},
        {"pointsCostToRoll", 250},
        {"pointsToReroll", 0}}},
      {"summonerId", id},
      {"summonerLevel", level},
      {"tagLine", text_of(player, "tagLine")},
      {"unnamed", false},
      {"xpSinceLastLevel", pick(id, 3, 0, 2000)},
      {"xpUntilNextLevel", 2880},
  };
  for (const auto& [key, value] : player.items()) {
    if (key != "history" && key != "ranked" && key != "mastery") s[key] = value;
  }
  return s;
}

Json full_game(const CompactGame& g, const Json& player, const std::string& platform_id) {
  QueueMeta meta = queue_meta(g.queue_id);
  auto seed = static_cast<unsigned long long>(g.game_id);
  long long participant = pick(seed, 1, 1, 10);
  long long team_id = participant <= 5 ? 100 : 200;
  bool won = g.win.is_boolean() && g.win.get<bool>();
  long long minutes = std::max(1LL, g.duration_s / 60);

  Json stats = {
      {"assists", pick(seed, 2, 0, 18)},
      {"causedEarlySurrender", false},
      {"champLevel", std::min(18LL, 3 + minutes / 2)},
      {"deaths", pick(seed, 3, 0, 12)},
      {"earlySurrenderAccomplice", false},
      {"gameEndedInEarlySurrender", g.remake},
      {"gameEndedInSurrender", g.remake},
      {"goldEarned", 400 * minutes + pick(seed, 4, 0, 2000)},
      {"kills", pick(seed, 5, 0, 14)},
      {"largestMultiKill", pick(seed, 6, 0, 3)},
      {"magicDamageDealtToChampions", g.damage / 2},
      {"physicalDamageDealtToChampions", g.damage - g.damage / 2 - g.damage / 10},
      {"teamEarlySurrendered", g.remake},
      {"totalDamageDealt", g.damage * 6},
      {"totalDamageDealtToChampions", g.damage},
      {"totalDamageTaken", 500 * minutes + pick(seed, 7, 0, 8000)},
      {"totalMinionsKilled", 6 * minutes},
      {"trueDamageDealtToChampions", g.damage / 10},
      {"visionScore", pick(seed, 8, 0, 40)},
      {"win", g.win},
  };
  Json participant_obj = {
      {"championId", g.champion_id},
      {"highestAchievedSeasonTier", ""},
      {"participantId", participant},
      {"spell1Id", 4},
      {"spell2Id", g.lane == "JUNGLE" ? 11 : 14},
      {"stats", std::move(stats)},
      {"teamId", team_id},
      {"timeline",
       {{"creepsPerMinDeltas", Json::object()},
        {"csDiffPerMinDeltas", Json::object()},
        {"goldPerMinDeltas", Json::object()},
        {"lane", g.lane},
        {"participantId", participant},
        {"role", g.role},
        {"xpPerMinDeltas", Json::object()}}},
  };
  Json identity = {
      {"participantId", participant},
      {"player",
       {{"accountId", 0},
        {"currentAccountId", 0},
        {"currentPlatformId", platform_id},
        {"gameName", text_of(player, "gameName")},
        {"matchHistoryUri", ""},
        {"platformId", platform_id},
        {"profileIcon", icon_of(player)},
        {"puuid", text_of(player, "puuid")},
        {"summonerId", get_int(player, "summonerId", 0)},
        {"summonerName", ""},
        {"tagLine", text_of(player, "tagLine")}}},
  };
  bool blue_won = (team_id == 100) == won;
  Json teams = Json::array();
  for (long long t : {100LL, 200LL}) {
    teams.push_back(
        {{"bans", Json::array()}, {"teamId", t}, {"win", (t == 100) == blue_won ? "Win" : "Fail"}});
  }
  return {
      {"endOfGameResult", "GameComplete"},
      {"gameCreation", g.created_ms},
      {"gameCreationDate", iso_time_ms(g.created_ms)},
      {"gameDuration", g.duration_s},
      {"gameId", g.game_id},
      {"gameMode", meta.mode},
      {"gameModeMutators", Json::array()},
      {"gameType", "MATCHED_GAME"},
      {"gameVersion", "14.24.642.2417"},
      {"mapId", meta.map},
      {"participantIdentities", Json::array({std::move(identity)})},
      {"participants", Json::array({std::move(participant_obj)})},
      {"platformId", platform_id},
      {"queueId", g.queue_id},
      {"seasonId", 0},
      {"teams", std::move(teams)},
  };
}

Json champ_select_member(const Json& keys, const Json& player, bool hidden, int team) {
  std::string puuid = text_of(player, "puuid");
  Json m = {
      {"assignedPosition", ""},
      {"cellId", 0},
      {"championId", 0},
      {"championPickIntent", 0},
      {"gameName", hidden ? "" : text_of(player, "gameName")},
      {"internalName", ""},
      {"isAutofilled", false},
      {"isHumanoid", false},
      {"nameVisibilityType", hidden ? "HIDDEN" : "UNHIDDEN"},
      {"obfuscatedPuuid", hidden ? made_up_uuid("obfuscated:" + puuid + keys.dump()) : ""},
      {"obfuscatedSummonerId",
       hidden ? 1000000000000LL +
                    static_cast<long long>(stable_hash(puuid + keys.dump()) % 9000000000000ULL)
              : 0},
      {"pickMode", 0},
      {"pickTurn", 0},
      {"playerAlias", ""},
      {"playerType", "PLAYER"},
      {"puuid", hidden ? "" : puuid},
      {"selectedSkinId", 0},
      {"spell1Id", 4},
      {"spell2Id", 14},
      {"summonerId", hidden ? 0 : get_int(player, "summonerId", 0)},
      {"tagLine", hidden ? "" : text_of(player, "tagLine")},
      {"team", team},
      {"wardSkinId", -1},
  };
  put_all(m, keys);
  return m;
}

Json champ_select_session(const Json& keys, Json my_team, Json their_team, long long local_cell) {
  long long queue_id = get_int(keys, "queueId", 420);
  std::string id = made_up_uuid("champ-select:" + keys.dump() + my_team.dump());
  Json s = {
      {"actions", Json::array()},
      {"allowBattleBoost", false},
      {"allowDuplicatePicks", false},
      {"allowLockedEvents", false},
      {"allowRerolling", false},
      {"allowSkinSelection", true},
      {"bans", {{"myTeamBans", Json::array()}, {"numBans", 0}, {"theirTeamBans", Json::array()}}},
      {"benchChampions", Json::array()},
      {"benchEnabled", false},
      {"boostableSkinCount", 1},
      {"chatDetails", {{"mucJwtDto", {{"channelClaim", id}, {"domain", "lol-champ-select"}}}}},
      {"counter", 1},
      {"gameId", 0},
      {"hasSimultaneousBans", true},
      {"hasSimultaneousPicks", false},
      {"id", id},
      {"isCustomGame", false},
      {"isLegacyChampSelect", false},
      {"isSpectating", false},
      {"localPlayerCellId", local_cell},
      {"lockedEventIndex", -1},
      {"myTeam", std::move(my_team)},
      {"pickOrderSwaps", Json::array()},
      {"positionSwaps", Json::array()},
      {"queueId", queue_id},
      {"rerollsRemaining", 0},
      {"showQuitButton", false},
      {"skipChampionSelect", false},
      {"theirTeam", std::move(their_team)},
      {"timer",
       {{"adjustedTimeLeftInPhase", 29000},
        {"internalNowInEpochMs", 1734200000000LL},
        {"isInfinite", false},
        {"phase", "BAN_PICK"},
        {"totalTimeInPhase", 30000}}},
      {"trades", Json::array()},
  };
  put_all(s, keys);
  return s;
}

Json gameflow_member(const Json& keys, const Json& player) {
  std::string name = text_of(player, "gameName");
  Json m = {
      {"championId", 0},
      {"lastSelectedSkinIndex", 0},
      {"profileIconId", icon_of(player)},
      {"puuid", text_of(player, "puuid")},
      {"selectedPosition", "NONE"},
      {"selectedRole", ""},
      {"summonerId", get_int(player, "summonerId", 0)},
      {"summonerInternalName", name},
      {"summonerName", name},
      {"teamOwner", false},
  };
  put_all(m, keys);
  return m;
}

Json gameflow_session(const std::string& phase, const Json& game_keys, Json team_one, Json team_two,
                      const Json& queues) {
  long long queue_id = get_int(game_keys, "queueId", 420);
  QueueMeta meta = queue_meta(queue_id);
  Json asset;
  if (queues.is_array()) {
    for (const Json& q : queues) {
      if (get_int(q, "id") == queue_id) asset = q;
    }
  } else {
    asset = member(queues, std::to_string(queue_id));
  }
  std::string name = get_str(asset, "name", "");
  Json queue = {
      {"allowablePremadeSizes",
       queue_id == 420 ? Json::array({1, 2}) : Json::array({1, 2, 3, 4, 5})},
      {"areFreeChampionsAllowed", !is_ranked(queue_id)},
      {"category", "PvP"},
      {"description", get_str(asset, "description", name)},
      {"detailedDescription", get_str(asset, "detailedDescription", "")},
      {"gameMode", meta.mode},
      {"id", queue_id},
      {"isRanked", is_ranked(queue_id)},
      {"mapId", meta.map},
      {"maximumParticipantListSize", queue_id == 420 ? 2 : 5},
      {"minimumParticipantListSize", 1},
      {"name", name},
      {"numPlayersPerTeam", 5},
      {"shortName", get_str(asset, "shortName", name)},
      {"type", meta.type},
  };
  Json selections = Json::array();
  for (const Json* team : {&team_one, &team_two}) {
    for (const Json& p : *team) {
      selections.push_back({{"championId", get_int(p, "championId", 0)},
                            {"puuid", get_str(p, "puuid", "")},
                            {"selectedSkinIndex", 0},
                            {"spell1Id", 4},
                            {"spell2Id", 14},
                            {"summonerInternalName", get_str(p, "summonerInternalName", "")}});
    }
  }
  Json data = {
      {"gameId", 0},
      {"gameName", ""},
      {"isCustomGame", false},
      {"password", ""},
      {"playerChampionSelections", std::move(selections)},
      {"queue", std::move(queue)},
      {"spectatorsAllowed", false},
      {"teamOne", std::move(team_one)},
      {"teamTwo", std::move(team_two)},
  };
  for (const auto& [key, value] : game_keys.items()) {
    if (key != "queueId") data[key] = value;
  }
  bool running = phase == "InProgress" || phase == "GameStart" || phase == "Reconnect";
  return {
      {"gameClient",
       {{"observerServerIp", ""},
        {"observerServerPort", 0},
        {"running", running},
        {"serverIp", running ? "127.0.0.1" : ""},
        {"serverPort", running ? 5120 : 0},
        {"visible", running}}},
      {"gameData", std::move(data)},
      {"gameDodge", {{"dodgeIds", Json::array()}, {"phase", "None"}, {"state", "Invalid"}}},
      {"map", {{"gameMode", meta.mode}, {"id", meta.map}, {"isRGM", false}}},
      {"phase", phase},
  };
}

Json friend_object(const Json& keys, const Json& player, const std::string& platform_id) {
  std::string puuid = text_of(player, "puuid");
  std::string domain = "@" + std::string(platform_id) + ".pvp.net";
  std::transform(domain.begin(), domain.end(), domain.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  Json f = {
      {"availability", "chat"},
      {"displayGroupId", 0},
      {"displayGroupName", ""},
      {"gameName", text_of(player, "gameName")},
      {"gameTag", text_of(player, "tagLine")},
      {"groupId", 0},
      {"groupName", "**Default"},
      {"icon", player.is_null() ? 29 : icon_of(player)},
      {"id", puuid.empty() ? "" : puuid + domain},
      {"isP2PConversationMuted", false},
      {"lastSeenOnlineTimestamp", Json()},
      {"lol", Json::object()},
      {"name", text_of(player, "gameName")},
      {"note", ""},
      {"patchline", "live"},
      {"pid", puuid.empty() ? "" : puuid + domain},
      {"platformId", platform_id},
      {"product", "league_of_legends"},
      {"productName", ""},
      {"puuid", puuid},
      {"statusMessage", ""},
      {"summary", ""},
      {"summonerId", get_int(player, "summonerId", 0)},
      {"time", 0},
  };
  put_all(f, keys);
  return f;
}

namespace {

// The teams of a finished game with their ids, blue first.
std::vector<std::pair<long long, const std::vector<FinishedPlayerEntry>*>> sides_of(
    const FinishedGameEntry& g) {
  return {{100, &g.team_one}, {200, &g.team_two}};
}

}  // namespace

Json match_history_game(const FinishedGameEntry& g, const std::string& platform_id) {
  QueueMeta meta = queue_meta(g.queue_id);
  Json identities = Json::array();
  Json participants = Json::array();
  long long id = 0;
  for (const auto& [team_id, team] : sides_of(g)) {
    for (const FinishedPlayerEntry& p : *team) {
      ++id;
      identities.push_back({{"participantId", id},
                            {"player",
                             {{"accountId", 0},
                              {"currentAccountId", 0},
                              {"currentPlatformId", platform_id},
                              {"gameName", text_of(p.player, "gameName")},
                              {"matchHistoryUri", ""},
                              {"platformId", platform_id},
                              {"profileIcon", icon_of(p.player)},
                              {"puuid", text_of(p.player, "puuid")},
                              {"summonerId", get_int(p.player, "summonerId", 0)},
                              {"summonerName", ""},
                              {"tagLine", text_of(p.player, "tagLine")}}}});
      participants.push_back({{"championId", p.champion_id},
                              {"participantId", id},
                              {"spell1Id", 4},
                              {"spell2Id", 14},
                              {"stats",
                               {{"assists", p.assists},
                                {"deaths", p.deaths},
                                {"kills", p.kills},
                                {"participantId", id},
                                {"win", team_id == g.winner}}},
                              {"teamId", team_id}});
    }
  }
  Json teams = Json::array();
  for (const auto& [team_id, team] : sides_of(g)) {
    teams.push_back({{"bans", Json::array()},
                     {"teamId", team_id},
                     {"win", team_id == g.winner ? "Win" : "Fail"}});
  }
  return {
      {"endOfGameResult", "GameComplete"},
      {"gameCreation", g.created_ms},
      {"gameCreationDate", iso_time_ms(g.created_ms)},
      {"gameDuration", g.duration_s},
      {"gameId", g.game_id},
      {"gameMode", meta.mode},
      {"gameModeMutators", Json::array()},
      {"gameType", "MATCHED_GAME"},
      {"gameVersion", "14.24.642.2417"},
      {"mapId", meta.map},
      {"participantIdentities", std::move(identities)},
      {"participants", std::move(participants)},
      {"platformId", platform_id},
      {"queueId", g.queue_id},
      {"seasonId", 0},
      {"teams", std::move(teams)},
  };
}

Json eog_stats_block(const FinishedGameEntry& g, const std::string& me_puuid) {
  QueueMeta meta = queue_meta(g.queue_id);
  Json teams = Json::array();
  for (const auto& [team_id, team] : sides_of(g)) {
    Json players = Json::array();
    bool mine = false;
    for (const FinishedPlayerEntry& p : *team) {
      std::string puuid = text_of(p.player, "puuid");
      std::string name = text_of(p.player, "gameName");
      std::string tag = text_of(p.player, "tagLine");
      mine = mine || (!me_puuid.empty() && puuid == me_puuid);
      players.push_back({{"botPlayer", false},
                         {"championId", p.champion_id},
                         {"gameId", g.game_id},
                         {"isLocalPlayer", !me_puuid.empty() && puuid == me_puuid},
                         {"puuid", puuid},
                         {"riotIdGameName", name},
                         {"riotIdTagLine", tag},
                         {"stats",
                          {{"ASSISTS", p.assists},
                           {"CHAMPIONS_KILLED", p.kills},
                           {"NUM_DEATHS", p.deaths},
                           {"WIN", team_id == g.winner ? 1 : 0}}},
                         {"summonerName", tag.empty() ? name : name + "#" + tag},
                         {"teamId", team_id}});
    }
    teams.push_back({{"isPlayerTeam", mine},
                     {"isWinningTeam", team_id == g.winner},
                     {"players", std::move(players)},
                     {"teamId", team_id}});
  }
  return {
      {"endOfGameTimestamp", g.created_ms + g.duration_s * 1000},
      {"gameEndedInEarlySurrender", false},
      {"gameId", g.game_id},
      {"gameLength", g.duration_s},
      {"gameMode", meta.mode},
      {"gameType", "MATCHED_GAME"},
      {"queueType", meta.type},
      {"ranked", is_ranked(g.queue_id)},
      {"teams", std::move(teams)},
  };
}

Json match_list(const History& history, long long begin, long long end,
                const std::string& platform_id) {
  Json games = Json::array();
  auto n = static_cast<long long>(history.games.size());
  for (long long i = std::max(0LL, begin); i <= end && i < n; ++i) {
    games.push_back(history.games[static_cast<std::size_t>(i)]);
  }
  Json inner = {{"gameBeginDate", ""}, {"gameCount", games.size()},
                {"gameEndDate", ""},   {"gameIndexBegin", begin},
                {"gameIndexEnd", end}, {"games", std::move(games)}};
  return {
      {"accountId", history.account_id}, {"games", std::move(inner)}, {"platformId", platform_id}};
}

namespace {

Json queue_stats(const std::string& queue_type, const Json& compact) {
  std::string tier = get_str(compact, "tier", "");
  std::string division = get_str(compact, "division", tier.empty() ? "NA" : "I");
  // The season's highest is the current standing unless given; last season ended unranked.
  std::string high_tier = get_str(compact, "high_tier", tier);
  std::string prev_tier = get_str(compact, "prev_tier", "");
  return {
      {"division", division},
      {"highestDivision", get_str(compact, "high_division", high_tier == tier ? division : "I")},
      {"highestTier", high_tier},
      {"isProvisional", false},
      {"leaguePoints", get_int(compact, "lp", 0)},
      {"losses", get_int(compact, "losses", 0)},
      {"miniSeriesProgress", ""},
      {"previousSeasonAchievedDivision", "NA"},
      {"previousSeasonAchievedTier", ""},
      {"previousSeasonEndDivision",
       get_str(compact, "prev_division", prev_tier.empty() ? "NA" : "I")},
      {"previousSeasonEndTier", prev_tier},
      {"provisionalGameThreshold", 5},
      {"provisionalGamesRemaining", tier.empty() ? 5 : 0},
      {"queueType", queue_type},
      {"ratedRating", 0},
      {"ratedTier", "NONE"},
      {"tier", tier},
      {"warnings", nullptr},
      {"wins", get_int(compact, "wins", 0)},
  };
}

}  // namespace

Json ranked_stats(const Json& ranked) {
  Json queue_map = Json::object();
  Json queues = Json::array();
  std::vector<std::string> types = {"RANKED_SOLO_5x5", "RANKED_FLEX_SR"};
  if (ranked.is_object()) {
    for (const auto& [type, value] : ranked.items()) {
      if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
  }
  for (const std::string& type : types) {
    Json entry = queue_stats(type, member(ranked, type));
    queue_map[type] = entry;
    queues.push_back(std::move(entry));
  }
  const Json& solo = queue_map["RANKED_SOLO_5x5"];
  return {
      {"earnedRegaliaRewardIds", Json::array()},
      {"highestCurrentSeasonReachedTierSR", solo["tier"]},
      {"highestPreviousSeasonAchievedDivision", "NA"},
      {"highestPreviousSeasonAchievedTier", ""},
      {"highestPreviousSeasonEndDivision", "NA"},
      {"highestPreviousSeasonEndTier", ""},
      {"highestRankedEntry", solo},
      {"highestRankedEntrySR", solo},
      {"queueMap", std::move(queue_map)},
      {"queues", std::move(queues)},
      {"rankedRegaliaLevel", 0},
      {"seasons", Json::object()},
      {"splitsProgress", Json::object()},
  };
}

Json champion_mastery(const std::string& puuid, const Json& compact) {
  Json out = Json::array();
  if (!compact.is_array()) return out;
  for (const Json& c : compact) {
    const long long points = get_int(c, "points", 0);
    // The client's levels since 2024: 1 at the first game, each later one
    // asking more points; near enough for a simulated player.
    const long long level = get_int(c, "level", points <= 0 ? 0 : 1 + points / 11000);
    out.push_back({
        {"championId", get_int(c, "champ", 0)},
        {"championLevel", level},
        {"championPoints", points},
        {"championPointsSinceLastLevel", points % 11000},
        {"championPointsUntilNextLevel", 11000 - points % 11000},
        {"championSeasonMilestone", level >= 5 ? 1 : 0},
        {"highestGrade", level >= 5 ? "S" : "B"},
        {"lastPlayTime", get_int(c, "last", 0)},
        {"markRequiredForNextLevel", level >= 4 ? 1 : 0},
        {"milestoneGrades", Json::array()},
        {"nextSeasonMilestone",
         {{"bonus", false},
          {"requireGradeCounts", {{"A-", 1}}},
          {"rewardConfig", {{"maximumReward", 0}, {"rewardValue", ""}}},
          {"rewardMarks", 1}}},
        {"puuid", puuid},
        {"tokensEarned", 0},
    });
  }
  return out;
}

Json rpc_error(int status, const std::string& message) {
  return {{"errorCode", "RPC_ERROR"},
          {"httpStatus", status},
          {"implementationDetails", Json::object()},
          {"message", message}};
}

Json game_queues(const Json& queues_asset) {
  Json out = Json::array();
  auto add = [&](long long id, const Json& element) {
    const QueueMeta meta = queue_meta(id);
    out.push_back({{"id", id},
                   {"name", element.is_object() ? element.value("name", Json("")) : Json("")},
                   {"gameMode", meta.mode},
                   {"mapId", meta.map},
                   {"type", meta.type},
                   {"isRanked", is_ranked(id)},
                   {"category", "PvP"}});
  };
  if (queues_asset.is_array()) {
    for (const Json& element : queues_asset) {
      if (element.is_object() && element.contains("id") && element["id"].is_number_integer())
        add(element["id"].get<long long>(), element);
    }
  } else if (queues_asset.is_object()) {
    for (const auto& [key, element] : queues_asset.items()) {
      try {
        add(std::stoll(key), element);
      } catch (const std::exception&) {
        // a key that is no id names no queue
      }
    }
  }
  return out;
}

}  // namespace qv::sim
