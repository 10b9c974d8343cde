#pragma once
// The games the player store holds with one player, for the page's
// met-before line, which opens them:
//
//   GET /api/met/{id}   {"games": [{"game_id", "end_ts", "queue_id", "same_side",
//                       "won", "his_champ_id", "his_champ", "my_champ_id",
//                       "my_champ", "k", "d", "a"}, ...]}
//
// newest first, at most MET_GAMES. "end_ts" is when the game ended (ms since
// the epoch); "same_side" and "won" (the current player's side's result) are
// null where the client did not say; "k", "d", "a" are the other player's.
// {id} is his puuid, checked as the notes API checks it (400 otherwise); a
// store that cannot be read answers 503, both {"error": "..."}. The Host and
// Origin rules of every API request apply before it gets here.
//
// "Me" is the current player as the follower last recalled what the store
// knows of the players it analysed (no games before that), and the champions
// are named from the names loaded then (empty names with their ids before).
// With a StoreWorker every call runs on its thread, never on the HTTP loop.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "analysis/memory.h"
#include "service/static_files.h"

namespace qv {

class PlayerStore;
class StateStore;
class StoreWorker;

inline constexpr std::string_view MET_PATH = "/api/met/";
inline constexpr int MET_GAMES = 50;

class MetApi {
 public:
  // Without `worker` (tests, tools) run() works on the caller's thread.
  MetApi(std::shared_ptr<PlayerStore> store, std::shared_ptr<StateStore> state,
         StoreWorker* worker = nullptr);

  // `work` on the worker's thread, its reply handed to `done` there.
  void run(std::function<HttpReply()> work, std::function<void(HttpReply)> done);
  // Who the current player is and how the champions are named; any thread.
  void know(std::string my_puuid, NameById champions);
  // `id` as it stands in the path (percent-encoded); `head`: no body.
  HttpReply games(std::string_view id, bool head);

 private:
  std::shared_ptr<PlayerStore> store_;
  std::shared_ptr<StateStore> state_;
  StoreWorker* worker_;
  std::mutex mutex_;
  std::string me_;
  std::shared_ptr<const NameById> champions_ = std::make_shared<const NameById>();
};

// The store's memory as the poller's follower uses it, telling `met` at each
// recall who the current player is and how the champions are named.
class MetMemory final : public Memory {
 public:
  MetMemory(Memory& memory, MetApi& met) : memory_(memory), met_(met) {}
  void recall(std::vector<PlayerEntry>& entries, const Player& me,
              const std::vector<const PlayerEntry*>& seen, const NameById& champions) override;
  void recall_notes(std::vector<PlayerEntry>& entries) override { memory_.recall_notes(entries); }
  void record(const FinishedGame& game) override { memory_.record(game); }
  bool has(long long game_id) override { return memory_.has(game_id); }
  MemoryNews news() override { return memory_.news(); }

 private:
  Memory& memory_;
  MetApi& met_;
};

}  // namespace qv
