#pragma once
// The player store: the games the player finished with the ten players in
// each, and the tags and notes he keeps on players, in one SQLite file that
// both programs may have open at once.
//
// It never stops the analysis: a damaged file is moved aside and a new one
// made (notice() says so once), and when the file cannot be used at all (a
// read-only folder, a full disk, a file locked too long, a file from a newer
// version) the store turns unavailable, says why, and every later call is a
// cheap no-op that returns the same Status. Safe to call from several threads.
//
// About another player it keeps only his rows in the games recorded here and
// what the player wrote about him: fetched histories are merged in when asked,
// never written. So a player whose summoner record says PRIVATE leaves nothing
// beyond what the games he shared with the player show.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/finished_game.h"
#include "core/result.h"
#include "store/met_before.h"
#include "store/notes.h"
#include "store/status.h"

namespace qv {

struct StoreOptions {
  // How long a write waits for the other program's write to end.
  int busy_timeout_ms = 5000;
  // Milliseconds since the epoch, for the time a note was written.
  std::function<long long()> now_ms = {};
};

class PlayerStore {
 public:
  // Opens `file` (made with its folder when missing, upgraded when older).
  explicit PlayerStore(std::filesystem::path file, StoreOptions options = {});
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  const std::filesystem::path& file() const;
  // Ok, or unavailable and why. A call that fails while this is ok was
  // refused for its input; the store is fine.
  Status status() const;
  // One line when opening found the file damaged and moved it aside; else empty.
  std::string notice() const;

  // Records a game and its players in one transaction; a game already
  // recorded is left as it is. Invalid without a game id or players.
  Status record_game(const FinishedGame& game);
  Result<bool> has_game(long long game_id) const;

  // For each of `puuids`, in order: the games shared with `my_puuid`, from
  // the store and from the fetched histories in `seen` (a game in both the
  // player's and my_puuid's history that the store lacks). my_puuid itself
  // and an empty puuid never count as met.
  Result<std::vector<MetBefore>> met_before(const std::vector<std::string>& puuids,
                                            std::string_view my_puuid,
                                            const std::vector<SeenHistory>& seen = {}) const;

  // Sets (or replaces) the tags and note on a player; no tags and an empty
  // note remove them. Invalid when the note is too long or not UTF-8.
  Status set_note(std::string_view puuid, const PlayerNote& note);
  Status remove_note(std::string_view puuid);
  Result<std::optional<PlayerNote>> note(std::string_view puuid) const;
  // The notes of those of `puuids` that have one.
  Result<std::map<std::string, PlayerNote>> notes(const std::vector<std::string>& puuids) const;

  // Every note, with the player's latest Riot ID, as CSV for a spreadsheet.
  Result<std::string> notes_csv() const;
  // notes_csv written beside `path` and renamed over it.
  Status export_csv(const std::filesystem::path& path) const;

  // Deletes the file (with its -wal and -shm) and starts an empty one.
  Status forget();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
