#pragma once
// What the program remembers across games, as the follower sees it: it
// recalls what is known of the players it has just analysed and records each
// game the player finishes. The player store is the one memory; the follower
// knows nothing of how it keeps things.
#include <filesystem>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/records.h"
#include "client/finished_game.h"
#include "client/records.h"
#include "core/status.h"

namespace qv {

// The version of the memory's file this program reads and writes: a file of
// a later one is left as it is (Status::Kind::too_new).
inline constexpr long long MEMORY_FILE_VERSION = 1;

// Something the player should know about a memory that works.
struct MemoryNotice {
  enum class What {
    damaged_moved,  // the file was damaged: moved aside to `path`, a new one made
    journal_moved,  // a journal was left without its file: moved aside to `path`, a new file made
    other_folder,   // the `usual` folder could not be made: the file is kept in `path`
  };
  What what = What::damaged_moved;
  std::filesystem::path path = {};
  std::filesystem::path usual = {};  // other_folder only
  bool operator==(const MemoryNotice&) const = default;
};

// What the memory has to say, as facts its views word: nothing, why it
// cannot work now, or notices while it works.
struct MemoryNews {
  Status trouble = {};  // ok while it works
  std::vector<MemoryNotice> notices = {};
  bool working() const { return trouble.ok(); }
  bool empty() const { return trouble.ok() && notices.empty(); }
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
