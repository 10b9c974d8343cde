#pragma once
// The player store as the follower's memory.
#include <memory>
#include <optional>
#include <string>

#include "analysis/memory.h"
#include "store/player_store.h"

namespace qv {

class StoreMemory final : public Memory {
 public:
  explicit StoreMemory(std::shared_ptr<PlayerStore> store) : store_(std::move(store)) {}
  void recall(std::vector<PlayerEntry>& entries, const Player& me,
              const std::vector<const PlayerEntry*>& seen, const NameById& champions) override;
  void recall_notes(std::vector<PlayerEntry>& entries) override;
  void record(const FinishedGame& game) override;
  bool has(long long game_id) override;
  std::string trouble() override;

 private:
  std::shared_ptr<PlayerStore> store_;
};

// What the store knows of players as the analysis keeps it: the games met
// before (and the champion he played in the newest, named from `champions`)
// with the notes.
Remembered remembered_of(const MetBefore& met, const std::optional<PlayerNote>& note,
                         const NameById& champions);

}  // namespace qv
