#pragma once
// The player store as the follower's memory.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "analysis/memory.h"
#include "store/player_store.h"

namespace qv {

// A game the store could not take (locked by another program, a full disk,
// a file it cannot open) is held here and tried again at the next call, in
// order, until the store takes it: it is never dropped while the program runs.
class StoreMemory final : public Memory {
 public:
  // At most this many games are held; past it the oldest goes.
  static constexpr std::size_t MAX_HELD = 200;
  // How long a held game waits for another program's lock when tried again.
  static constexpr int RETRY_WAIT_MS = 200;

  explicit StoreMemory(std::shared_ptr<PlayerStore> store) : store_(std::move(store)) {}
  void recall(std::vector<PlayerEntry>& entries, const Player& me,
              const std::vector<const PlayerEntry*>& seen, const NameById& champions) override;
  void recall_notes(std::vector<PlayerEntry>& entries) override;
  void record(const FinishedGame& game) override;
  bool has(long long game_id) override;
  MemoryNews news() override;

 private:
  // Tries the held games, oldest first; false when one is still refused.
  bool flush(int wait_ms);

  std::shared_ptr<PlayerStore> store_;
  std::deque<FinishedGame> held_;
  Status held_trouble_;    // why the oldest held game was refused
  bool troubled_ = false;  // a trouble has been said since the notice
};

// What the store knows of players as the analysis keeps it: the games met
// before (and the champion he played in the newest, named from `champions`)
// with the notes.
Remembered remembered_of(const MetBefore& met, const std::optional<PlayerNote>& note,
                         const NameById& champions);

}  // namespace qv
