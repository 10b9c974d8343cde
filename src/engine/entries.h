#pragma once
// A line-up of client records turned into analysed player entries.
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/records.h"
#include "client/records.h"
#include "core/lang.h"

namespace qv {
class ClientApi;

// How build_entries builds: the line-up's queue (an all-random queue marks
// every entry; a flex queue has ranks and records read in flex, any other in
// solo/duo), whether entries carry warnings, whether they are opponents.
struct BuildOptions {
  std::optional<long long> queue_id = {};
  bool warn = true;
  bool opponents = false;
  // Every ranked queue's standing in `ranks`, beside the queue's own `rank`.
  bool all_ranks = false;
  // For opponents: the running game's queue, which picks the queue of their
  // ranks and records without marking them all-random as queue_id would.
  std::optional<long long> game_queue_id = {};
  // The language of the names the build gives: "未知玩家", "（你）".
  Lang lang;
  // The client's locale, for the dictionaries when the build loads them.
  std::string locale = {};
  // Ends the build's waits for the client (its turn, a pause before asking again).
  std::stop_token stop = {};
  // Told on the building thread each time a player has been judged, and again
  // when his mastery comes after that, before the build ends: every member's
  // entry so far, in member order, empty while his games are still being read. What the build
  // returns may still differ: a history shared by two members is filed once.
  std::function<void(const std::vector<std::optional<PlayerEntry>>&)> on_progress = {};
};

// Is the member the player himself: so marked, or with his puuid.
bool is_player(const ChampSelectMember& member, const Player& me);

// One PlayerEntry per member, in member order; `me` marks the player's own
// entry. A member without a puuid whose look-up yields one gets it written
// into its record, and a member named by the game's own list (champion_name,
// raw_champion_name) gets the id of his champion. Look-ups run on one pool,
// then each player's history and ranked standing side by side on another,
// each request through the client's gate (client/gated_client.h). Each
// player's mastery is asked beside them (with the look-ups where the gate
// has room) and never holds back his judgement.
std::vector<PlayerEntry> build_entries(ClientApi& session, std::vector<ChampSelectMember>& members,
                                       const Player& me, const BuildOptions& options = {});
// Same, with the dictionaries already loaded.
std::vector<PlayerEntry> build_entries(ClientApi& session, const Dictionaries& dicts,
                                       std::vector<ChampSelectMember>& members, const Player& me,
                                       const BuildOptions& options = {});

// Sets the champion in hand of one entry from its member, and his record and
// mastery with it; his card is completed again.
void hold_champion(PlayerEntry& entry, const ChampSelectMember& member, const NameById& champions);

// Sets the champion in hand of every analysed entry from its member (both in
// the same order) and his record with it. Needs no client: a pick made after
// a build changes the entries it built.
void hold_champions(std::vector<PlayerEntry>& entries,
                    const std::vector<ChampSelectMember>& members, const NameById& champions);

}  // namespace qv
