#pragma once
// What the program remembers across games, as the follower sees it: it
// recalls what is known of the players it has just analysed and records each
// game the player finishes. The player store is the one memory; the follower
// knows nothing of how it keeps things.
#include <string>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/records.h"
#include "client/finished_game.h"
#include "client/records.h"

namespace qv {

// What the memory has to say: nothing, why it cannot work now, or a notice
// while it works (a damaged file moved aside, the folder it fell back to).
struct MemoryNews {
  bool working = true;
  std::string line = {};  // empty: nothing to say
  bool operator==(const MemoryNews&) const = default;
};

class Memory {
 public:
  virtual ~Memory() = default;
  // Fills each entry's `remembered` (games met before, tags, note). `seen`:
  // every entry analysed around them (the player's own among them), whose
  // histories show games shared but not recorded here; `champions` names the
  // champion he played.
  virtual void recall(std::vector<PlayerEntry>& entries, const Player& me,
                      const std::vector<const PlayerEntry*>& seen, const NameById& champions) = 0;
  // Fills only the tags and note of each entry's `remembered`: they may have
  // been written since the entries were built.
  virtual void recall_notes(std::vector<PlayerEntry>& entries) = 0;
  // A game the player finished: recorded, or held until the memory can take it.
  virtual void record(const FinishedGame& game) = 0;
  // Has the game been recorded (or is it held) already? Then the client is
  // not asked for it.
  virtual bool has(long long game_id) = 0;
  // Why the memory cannot work, or what it repaired. Asked every pass: held
  // games are tried again here.
  virtual MemoryNews news() = 0;
};

}  // namespace qv
