#pragma once
// The player store: the games the player finished with the ten players in
// each, and the tags and notes he keeps on players, in one SQLite file that
// both programs may have open at once.
//
// It never stops the analysis: a damaged file (or a journal left without its
// file) is moved aside and a new one made (notices() says so), and when the
// file cannot be used (a read-only folder, a full disk, a file locked too
// long, a file from a newer version) the call answers why by its status: the
// kind, the file in the message (what the system said, or the file's version,
// in the detail). It says no sentence: the views word these facts.
// Nothing is sticky: the next call tries again (a closed file is opened again
// at most once per `reopen_ms`), so the store works again as soon as the
// cause has gone. Each call first looks whether the file is still the one it
// opened: one deleted (`teammates --forget`) or replaced by another program
// is followed, never written behind its back. Safe to call from several threads.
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

#include "analysis/memory.h"
#include "client/finished_game.h"
#include "core/lang.h"
#include "core/result.h"
#include "core/status.h"
#include "store/met_before.h"
#include "store/notes.h"

namespace qv {

struct StoreOptions {
  // How long a write waits for the other program's write to end.
  int busy_timeout_ms = 5000;
  // Milliseconds since the epoch, for the time a note was written.
  std::function<long long()> now_ms = {};
  // How soon a file that could not be opened is tried again.
  int reopen_ms = 1000;
  // A size limit in pages (0: none), as a small disk would set one.
  long long max_pages = 0;
  // The usual folder, when it could not be made and the file is elsewhere:
  // told with notices().
  std::filesystem::path usual_folder = {};
};

class PlayerStore {
 public:
  // Opens `file` (made with its folder when missing, upgraded when older).
  explicit PlayerStore(std::filesystem::path file, StoreOptions options = {});
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  const std::filesystem::path& file() const;
  // The outcome of the last call that reached the file: ok, or why the file
  // cannot be used (a refused input leaves it as it was).
  Status status() const;
  // What the player should know: the folder was not the usual one, opening
  // moved a damaged file or a lone journal aside; in that order.
  std::vector<MemoryNotice> notices() const;
  // Looks whether the file is still the one open and follows it when it was
  // deleted or replaced; how many times it followed one so far.
  unsigned long long follow();

  // Records a game and its players in one transaction; a game already
  // recorded is left as it is. Invalid without a game id or players (the
  // message names the field).
  // `wait_ms`: how long to wait for another program's lock (-1: busy_timeout_ms).
  Status record_game(const FinishedGame& game, int wait_ms = -1);
  Result<bool> has_game(long long game_id) const;

  // For each of `puuids`, in order: the games shared with `my_puuid`, from
  // the store and from the fetched histories in `seen` (a game in both the
  // player's and my_puuid's history that the store lacks). my_puuid itself
  // and an empty puuid never count as met.
  Result<std::vector<MetBefore>> met_before(const std::vector<std::string>& puuids,
                                            std::string_view my_puuid,
                                            const std::vector<SeenHistory>& seen = {}) const;

  // Every game the store holds with both `puuid` and `my_puuid`, newest
  // first, at most `limit`; none for my_puuid itself or an empty puuid.
  Result<std::vector<GameTogether>> games_together(std::string_view puuid,
                                                   std::string_view my_puuid, int limit) const;

  // Sets (or replaces) the tags and note on a player; no tags and an empty
  // note remove them. Invalid without a puuid, or when the note is too long
  // or not UTF-8. Ok means on disk: the commit is synced, as the page tells
  // the player so.
  Status set_note(std::string_view puuid, const PlayerNote& note);
  Status remove_note(std::string_view puuid);
  Result<std::optional<PlayerNote>> note(std::string_view puuid) const;
  // The notes of those of `puuids` that have one.
  Result<std::map<std::string, PlayerNote>> notes(const std::vector<std::string>& puuids) const;

  // Every note, with the player's latest Riot ID, its tags named in `lang`
  // and its time in local time, as CSV for a spreadsheet (write_csv_file
  // puts it in a file).
  Result<std::string> notes_csv(Lang lang) const;

  // Deletes the file (with its -wal and -shm) and starts an empty one. A
  // program that has it open follows to the new one at its next call. A file
  // that cannot be deleted is invalid: the message names it, the detail says
  // what the system said; the store is then opened again as it was.
  Status forget();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
