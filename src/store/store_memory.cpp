#include "store/store_memory.h"

#include <algorithm>

namespace qv {

namespace {

// An analysed entry's history as the store takes it.
SeenHistory seen_history(const PlayerEntry& entry) {
  SeenHistory history{.puuid = entry.puuid};
  for (const Game& g : entry.summary.games) {
    if (!g.id || *g.id <= 0) continue;
    history.games.push_back({.game_id = *g.id,
                             .time_ms = g.created_ms,
                             .champion_id = g.champion_id,
                             .side = g.team_id,
                             .win = g.win,
                             .duration_s = g.duration_s});
  }
  return history;
}

}  // namespace

namespace {

void take_note(Remembered& r, const std::optional<PlayerNote>& note) {
  r.tags.clear();
  r.note.clear();
  if (!note) return;
  for (Tag tag : note->tags.list()) r.tags.emplace_back(tag_id(tag));
  r.note = note->text;
}

}  // namespace

Remembered remembered_of(const MetBefore& met, const std::optional<PlayerNote>& note,
                         const NameById& champions) {
  Remembered r;
  r.games = met.games;
  if (met.last) {
    r.last_ms = met.last->end_ms;
    r.same_side = met.last->same_side;
    r.we_won = met.last->we_won;
    r.champion = dict_name(champions, met.last->champion_id);
  }
  take_note(r, note);
  return r;
}

void StoreMemory::recall(std::vector<PlayerEntry>& entries, const Player& me,
                         const std::vector<const PlayerEntry*>& seen, const NameById& champions) {
  std::vector<std::string> puuids;
  for (const PlayerEntry& e : entries) puuids.push_back(e.puuid);
  std::vector<SeenHistory> histories;
  for (const PlayerEntry* e : seen) {
    if (e->ok() && !e->puuid.empty()) histories.push_back(seen_history(*e));
  }
  auto met = store_->met_before(puuids, me.puuid, histories);
  auto notes = store_->notes(puuids);
  if (!met || !notes) return;
  for (std::size_t i = 0; i < entries.size() && i < met->size(); ++i) {
    auto note = notes->find(entries[i].puuid);
    entries[i].remembered = remembered_of(
        (*met)[i], note == notes->end() ? std::nullopt : std::optional(note->second), champions);
  }
}

void StoreMemory::recall_notes(std::vector<PlayerEntry>& entries) {
  std::vector<std::string> puuids;
  for (const PlayerEntry& e : entries) puuids.push_back(e.puuid);
  auto notes = store_->notes(puuids);
  if (!notes) return;
  for (PlayerEntry& e : entries) {
    auto note = notes->find(e.puuid);
    take_note(e.remembered, note == notes->end() ? std::nullopt : std::optional(note->second));
  }
}

bool StoreMemory::flush(int wait_ms) {
  while (!held_.empty()) {
    const Status st = store_->record_game(held_.front(), wait_ms);
    if (!st.ok() && st.kind() != Status::Kind::invalid) {
      held_trouble_ = st;
      return false;
    }
    held_.pop_front();  // recorded, or never recordable
  }
  held_trouble_ = {};
  return true;
}

void StoreMemory::record(const FinishedGame& game) {
  // Behind the ones held already, so games keep their order.
  held_.push_back(game);
  if (held_.size() > MAX_HELD) held_.pop_front();
  flush(-1);
}

bool StoreMemory::has(long long game_id) {
  // A held game has been fetched; one the store cannot answer for is fetched
  // and held, so a game never slips through while the store is away.
  for (const FinishedGame& g : held_) {
    if (g.game_id == game_id) return true;
  }
  auto known = store_->has_game(game_id);
  return known && *known;
}

MemoryNews StoreMemory::news() {
  // Held games are tried with a short wait: a pass must not stall on a lock.
  if (!flush(RETRY_WAIT_MS)) {
    troubled_ = true;
    return {held_trouble_};
  }
  // A cheap read looks at the file (and follows or reopens it).
  if (auto known = store_->has_game(0); !known) {
    troubled_ = true;
    return {known.error()};
  }
  // A repair is said until a trouble has been said and taken back.
  if (troubled_) return {};
  return {{}, store_->notices()};
}

}  // namespace qv
