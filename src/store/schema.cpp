#include "store/schema.h"

#include <iterator>
#include <string>

#include "analysis/memory.h"

namespace qv {

namespace {

// Version 1. A player's games are found by his puuid (the key's first column);
// "me" in the same game by (puuid, game_id). puuid text in the key rather than
// a player table: most players are met once, so a table would save nothing.
constexpr const char* V1 = R"(
CREATE TABLE games (
  game_id INTEGER PRIMARY KEY,
  queue_id INTEGER,
  time_ms INTEGER NOT NULL,
  duration_s INTEGER NOT NULL
);
CREATE TABLE game_players (
  puuid TEXT NOT NULL,
  game_id INTEGER NOT NULL,
  game_name TEXT NOT NULL,
  tag_line TEXT NOT NULL,
  side INTEGER,
  champion_id INTEGER,
  win INTEGER,
  kills INTEGER NOT NULL,
  deaths INTEGER NOT NULL,
  assists INTEGER NOT NULL,
  PRIMARY KEY (puuid, game_id)
) WITHOUT ROWID;
CREATE TABLE notes (
  puuid TEXT PRIMARY KEY,
  tags TEXT NOT NULL,
  note TEXT NOT NULL,
  updated_ms INTEGER NOT NULL
) WITHOUT ROWID;
)";

constexpr Migration MIGRATIONS[] = {{1, V1}};
// A file of a later version is refused with this one's number.
static_assert(MIGRATIONS[std::size(MIGRATIONS) - 1].version == MEMORY_FILE_VERSION);

}  // namespace

std::span<const Migration> store_migrations() { return MIGRATIONS; }

Migrated migrate(sql::Connection& db, std::span<const Migration> steps) {
  Migrated out;
  out.newest = steps.empty() ? 0 : steps.back().version;
  // IMMEDIATE: the write lock first, so the version read is the one we change.
  if (out.error = db.exec("BEGIN IMMEDIATE"); !out.error.ok()) return out;
  auto version = db.single_int("PRAGMA user_version", &out.error);
  if (!version) {
    db.exec("ROLLBACK");
    return out;
  }
  out.found = *version;
  if (out.found >= out.newest) {
    db.exec("ROLLBACK");
    return out;
  }
  for (const Migration& step : steps) {
    if (step.version <= out.found) continue;
    out.error = db.exec(step.sql);
    if (!!out.error.ok()) {
      out.error = db.exec("PRAGMA user_version = " + std::to_string(step.version));
    }
    if (!out.error.ok()) {
      db.exec("ROLLBACK");
      return out;
    }
  }
  out.error = db.exec("COMMIT");
  if (!out.error.ok()) db.exec("ROLLBACK");
  return out;
}

}  // namespace qv
