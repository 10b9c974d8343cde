#include "store/player_store.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>

#include "analysis/wording.h"
#include "core/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "store/csv.h"
#include "store/schema.h"
#include "store/sqlite.h"

namespace qv {

namespace fs = std::filesystem;
using Kind = Status::Kind;
using sql::Step;

namespace {

long long system_now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// "20261215-181300" (UTC), for a file name.
std::string utc_stamp(long long ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> tp{milliseconds(ms)};
  const auto day = floor<days>(tp);
  const year_month_day ymd(day);
  const hh_mm_ss hms(floor<std::chrono::seconds>(tp - day));
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02u%02u-%02lld%02lld%02lld", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<long long>(hms.hours().count()),
                static_cast<long long>(hms.minutes().count()),
                static_cast<long long>(hms.seconds().count()));
  return text;
}

// "2026-12-15 18:13:00" in the player's own time zone: what his clock said.
std::string local_text(long long ms) {
  return local_time_text(static_cast<std::time_t>(ms / 1000), "%Y-%m-%d %H:%M:%S");
}

long long steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

fs::path with_suffix(const fs::path& file, const std::string& suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// Rolls back unless committed, so an error on any statement leaves nothing half-written.
class Transaction {
 public:
  explicit Transaction(sql::Connection& db) : db_(db) {}
  ~Transaction() {
    if (open_) db_.exec("ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  Status begin() {
    Status e = db_.exec("BEGIN IMMEDIATE");
    open_ = e.ok();
    return e;
  }
  Status commit() {
    Status e = db_.exec("COMMIT");
    if (e.ok()) open_ = false;
    return e;
  }

 private:
  sql::Connection& db_;
  bool open_ = false;
};

// My side's result: mine where the client said it, else his on my side or
// against it.
std::optional<bool> we_won(std::optional<long long> my_win, std::optional<long long> his_win,
                           std::optional<bool> same_side) {
  if (my_win) return *my_win != 0;
  if (his_win && same_side) return (*his_win != 0) == *same_side;
  return std::nullopt;
}

// Steps a statement to its end; the first error, if any.
Status run(sql::Statement& stmt) {
  Step step = stmt.step();
  while (step == Step::row) step = stmt.step();
  return step == Step::done ? Status() : stmt.error();
}

}  // namespace

struct PlayerStore::Impl {
  fs::path file;
  StoreOptions options;
  mutable std::mutex mutex;
  sql::Connection db;
  // The file the connection has open, to notice another put in its place.
  std::optional<platform::FileIdentity> identity;
  unsigned long long followed = 0;
  long long opened_at_ms = 0;  // steady time of the last try to open
  Status failure;              // the last call's outcome
  std::vector<MemoryNotice> notices;

  long long now_ms() const { return options.now_ms ? options.now_ms() : system_now_ms(); }
  std::string name() const { return platform::path_to_utf8(file); }

  // ---- opening ----

  void open() {
    opened_at_ms = steady_ms();
    failure = {};
    Status e = open_once();
    if (e.kind() == Kind::corrupt) {
      if (!move_aside()) return;
      e = open_once();
    }
    if (!e.ok() && failure.ok()) fail(e);
    if (!failure.ok()) db.close();  // half-opened is not open
    identity = db.is_open() ? platform::file_identity(file) : std::nullopt;
  }

  // Before each call: the file open is still the one at its path, or it is
  // opened (again). False, with `failure` saying why, when it cannot be used.
  bool ready() {
    if (db.is_open()) {
      const auto now = platform::file_identity(file);
      if (now && now == identity) return true;
      // Deleted or replaced by another program: its files are no longer ours.
      db.close_detached();
      ++followed;
      open();
      return db.is_open();
    }
    if (!failure.ok() && steady_ms() - opened_at_ms < options.reopen_ms) return false;
    open();
    return db.is_open();
  }

  // The first SQL error that stopped the opening; `failure` set for the
  // cases that are not SQL errors (a folder, a newer file).
  Status open_once() {
    db.close();
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
      failure = Status::not_found(platform::path_to_utf8(folder));
      return failure;
    }
    if (!fs::exists(file, ec)) set_aside_lone_journals();
    if (Status e = db.open(file); !e.ok()) return e;
    db.busy_timeout(options.busy_timeout_ms);
    if (db.read_only()) return Status::read_only("opened read-only");
    if (Status e = set_wal(); !e.ok()) return e;
    if (Status e = db.exec("PRAGMA synchronous=NORMAL"); !e.ok()) return e;
    if (options.max_pages > 0) {
      if (Status e = db.exec("PRAGMA max_page_count=" + std::to_string(options.max_pages)); !e.ok())
        return e;
    }
    Migrated m = migrate(db, store_migrations());
    if (!m.error.ok()) return m.error;
    if (m.too_new()) {
      failure = Status::too_new(name(), std::to_string(m.found));
      db.close();
      return {};
    }
    return quick_check();
  }

  // WAL lets the other program read while one writes. Switching a new file
  // needs a moment alone with it, so a program starting beside the other waits.
  Status set_wal() {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.busy_timeout_ms);
    for (;;) {
      Status e;
      auto stmt = db.prepare("PRAGMA journal_mode=WAL", &e);
      if (!stmt) return e;
      if (stmt->step() == Step::row) {
        if (stmt->text_at(0) == "wal") return {};
        return Status::read_only("journal_mode " + stmt->text_at(0));
      }
      e = stmt->error();
      if (e.kind() != Kind::busy || std::chrono::steady_clock::now() > deadline) return e;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  Status quick_check() {
    Status e;
    auto stmt = db.prepare("PRAGMA quick_check(1)", &e);
    if (!stmt) return e;
    if (stmt->step() != Step::row) return stmt->error();
    std::string verdict = stmt->text_at(0);
    if (verdict != "ok") return Status::corrupt(verdict);
    return {};
  }

  // A name beside the file for what is moved aside: dated, and never one taken.
  fs::path aside_name() const {
    const std::string stamp = ".corrupt-" + utc_stamp(now_ms());
    fs::path aside = with_suffix(file, stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(with_suffix(aside, "-wal"), ec); ++n) {
      aside = with_suffix(file, stamp + "-" + std::to_string(n));
    }
    return aside;
  }

  // A journal whose file is gone holds committed games SQLite would throw
  // away with a new file: it is kept aside, like a damaged store, and said.
  void set_aside_lone_journals() {
    std::error_code ec;
    const fs::path aside = aside_name();
    fs::path moved;
    for (const char* suffix : {"-wal", "-journal"}) {
      const fs::path lone = with_suffix(file, suffix);
      if (!fs::exists(lone, ec)) continue;
      fs::rename(lone, with_suffix(aside, suffix), ec);
      if (!ec) moved = with_suffix(aside, suffix).filename();
    }
    if (moved.empty()) return;
    fs::remove(with_suffix(file, "-shm"), ec);
    notices.push_back({MemoryNotice::What::journal_moved, moved});
  }

  // A damaged file goes aside under a dated name, its journal with it, so the
  // player can still hand it to someone who can mend it.
  bool move_aside() {
    db.close();
    const fs::path aside = aside_name();
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
      failure = Status::corrupt(name(), ec.message());
      return false;
    }
    fs::rename(with_suffix(file, "-wal"), with_suffix(aside, "-wal"), ec);
    fs::remove(with_suffix(file, "-shm"), ec);
    notices.push_back({MemoryNotice::What::damaged_moved, aside.filename()});
    return true;
  }

  // ---- failures ----

  // What the views are told: the kind of the cause and the file, never
  // SQLite's text or our SQL. A lock or a full disk leaves the connection
  // open (the next call simply tries again); anything else closes it, to be
  // opened afresh.
  Status fail(const Status& e) {
    Kind kind = e.kind();
    if (kind != Kind::read_only && kind != Kind::full && kind != Kind::busy &&
        kind != Kind::corrupt)
      kind = Kind::io_error;
    if (kind != Kind::busy && kind != Kind::full) {
      db.close();
      opened_at_ms = steady_ms();  // tried again after reopen_ms, not at once
    }
    failure = Status(kind, name());
    return failure;
  }

  // The call's outcome becomes the store's: a success clears what the last failure said.
  Status done(Status st) {
    if (st.ok()) failure = {};
    return st;
  }

  // ---- work ----

  // A note's one statement, synced to disk before it answers: in WAL mode
  // NORMAL syncs only at a checkpoint, so a power cut could take back a save
  // the page already called done; FULL syncs the journal at this commit.
  // Games keep NORMAL: one lost to a power cut is asked of the client again.
  template <typename Bind>
  Status synced(std::string_view text, Bind bind) {
    if (Status e = db.exec("PRAGMA synchronous=FULL"); !e.ok()) return fail(e);
    Status e;
    if (auto stmt = db.prepare(text, &e)) {
      bind(*stmt);
      e = run(*stmt);
    }
    db.exec("PRAGMA synchronous=NORMAL");
    if (!e.ok()) return fail(e);
    return {};
  }

  Status record(const FinishedGame& game) {
    Transaction txn(db);
    if (Status e = txn.begin(); !e.ok()) return fail(e);
    Status e;
    auto insert_game = db.prepare(
        "INSERT OR IGNORE INTO games (game_id, queue_id, time_ms, duration_s) VALUES (?1, ?2, ?3, "
        "?4)",
        &e);
    if (!insert_game) return fail(e);
    insert_game->bind(1, game.game_id).bind(2, game.queue_id).bind(3, game.time_ms);
    insert_game->bind(4, game.duration_s);
    if (e = run(*insert_game); !e.ok()) return fail(e);
    auto known = db.single_int("SELECT changes()", &e);
    if (!known) return fail(e);
    if (*known == 0) return {};  // recorded before: the rollback changes nothing
    auto insert_player = db.prepare(
        "INSERT OR IGNORE INTO game_players (puuid, game_id, game_name, tag_line, side, "
        "champion_id, win, kills, deaths, assists) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
        "?10)",
        &e);
    if (!insert_player) return fail(e);
    for (const FinishedPlayer& p : game.players) {
      insert_player->reset();
      insert_player->bind(1, p.puuid).bind(2, game.game_id).bind(3, p.game_name);
      insert_player->bind(4, p.tag_line).bind(5, p.side).bind(6, p.champion_id);
      insert_player->bind(7, p.win ? std::optional<long long>(*p.win ? 1 : 0) : std::nullopt);
      insert_player->bind(8, p.kills).bind(9, p.deaths).bind(10, p.assists);
      if (e = run(*insert_player); !e.ok()) return fail(e);
    }
    if (e = txn.commit(); !e.ok()) return fail(e);
    return {};
  }

  // The store's part: games where both appear.
  std::optional<MetBefore> met_in_store(const std::string& puuid, std::string_view me,
                                        sql::Statement& count, sql::Statement& newest,
                                        Status& e) const {
    MetBefore met;
    met.puuid = puuid;
    count.reset();
    count.bind(1, puuid).bind(2, me);
    if (count.step() != Step::row) {
      e = count.error();
      return std::nullopt;
    }
    met.games = static_cast<int>(count.int_at(0));
    if (met.games == 0) return met;
    newest.reset();
    newest.bind(1, puuid).bind(2, me);
    if (newest.step() != Step::row) {
      e = newest.error();
      return std::nullopt;
    }
    SharedGame g;
    g.game_id = newest.int_at(0);
    g.time_ms = newest.int_at(1);
    auto his_side = newest.optional_int_at(2);
    g.champion_id = newest.optional_int_at(3);
    auto his_win = newest.optional_int_at(4);
    auto my_side = newest.optional_int_at(5);
    auto my_win = newest.optional_int_at(6);
    g.end_ms = g.time_ms + 1000 * newest.int_at(7);
    if (his_side && my_side) g.same_side = *his_side == *my_side;
    g.we_won = we_won(my_win, his_win, g.same_side);
    met.last = g;
    return met;
  }
};

PlayerStore::PlayerStore(fs::path file, StoreOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  impl_->options = std::move(options);
  if (!impl_->options.usual_folder.empty()) {
    impl_->notices.push_back(
        {MemoryNotice::What::other_folder, impl_->file.parent_path(), impl_->options.usual_folder});
  }
  std::lock_guard hold(impl_->mutex);
  impl_->open();
}

PlayerStore::~PlayerStore() = default;

const fs::path& PlayerStore::file() const { return impl_->file; }

Status PlayerStore::status() const {
  std::lock_guard hold(impl_->mutex);
  return impl_->failure;
}

std::vector<MemoryNotice> PlayerStore::notices() const {
  std::lock_guard hold(impl_->mutex);
  return impl_->notices;
}

Status PlayerStore::record_game(const FinishedGame& game, int wait_ms) {
  if (game.game_id <= 0) return Status::invalid("game_id");
  if (game.players.empty()) return Status::invalid("players");
  std::lock_guard hold(impl_->mutex);
  Impl& s = *impl_;
  if (!s.ready()) return s.failure;
  if (wait_ms >= 0) s.db.busy_timeout(wait_ms);
  Status st = s.done(s.record(game));
  s.db.busy_timeout(s.options.busy_timeout_ms);
  return st;
}

Result<bool> PlayerStore::has_game(long long game_id) const {
  std::lock_guard hold(impl_->mutex);
  if (!impl_->ready()) return impl_->failure;
  Status e;
  auto stmt = impl_->db.prepare("SELECT 1 FROM games WHERE game_id = ?1", &e);
  if (!stmt) return impl_->fail(e);
  stmt->bind(1, game_id);
  const Step step = stmt->step();
  if (step == Step::failed) return impl_->fail(stmt->error());
  impl_->done({});
  return step == Step::row;
}

Result<std::vector<MetBefore>> PlayerStore::met_before(const std::vector<std::string>& puuids,
                                                       std::string_view my_puuid,
                                                       const std::vector<SeenHistory>& seen) const {
  std::lock_guard hold(impl_->mutex);
  Impl& s = *impl_;
  if (!s.ready()) return s.failure;
  Status e;
  auto count = s.db.prepare(
      "SELECT COUNT(*) FROM game_players o JOIN game_players me ON me.puuid = ?2 AND me.game_id "
      "= o.game_id WHERE o.puuid = ?1",
      &e);
  auto newest = s.db.prepare(
      "SELECT g.game_id, g.time_ms, o.side, o.champion_id, o.win, me.side, me.win, g.duration_s "
      "FROM "
      "game_players o JOIN game_players me ON me.puuid = ?2 AND me.game_id = o.game_id JOIN games "
      "g ON g.game_id = o.game_id WHERE o.puuid = ?1 ORDER BY g.time_ms DESC, g.game_id DESC "
      "LIMIT 1",
      &e);
  auto mine_in_store =
      s.db.prepare("SELECT 1 FROM game_players WHERE puuid = ?1 AND game_id = ?2", &e);
  if (!count || !newest || !mine_in_store) return s.fail(e);

  std::map<long long, const SeenGame*> my_seen;
  for (const SeenHistory& h : seen) {
    if (h.puuid != my_puuid) continue;
    for (const SeenGame& g : h.games) my_seen.emplace(g.game_id, &g);
  }

  std::vector<MetBefore> out;
  for (const std::string& puuid : puuids) {
    if (puuid.empty() || my_puuid.empty() || puuid == my_puuid) {
      out.push_back({puuid, 0, std::nullopt});
      continue;
    }
    auto met = s.met_in_store(puuid, my_puuid, *count, *newest, e);
    if (!met) return s.fail(e);
    // Games both histories show and the store lacks.
    std::set<long long> counted;
    for (const SeenHistory& h : seen) {
      if (h.puuid != puuid) continue;
      for (const SeenGame& his : h.games) {
        auto mine = my_seen.find(his.game_id);
        if (mine == my_seen.end() || !counted.insert(his.game_id).second) continue;
        mine_in_store->reset();
        mine_in_store->bind(1, my_puuid).bind(2, his.game_id);
        const Step step = mine_in_store->step();
        if (step == Step::row) continue;  // the store knows this game better
        if (step == Step::failed) return s.fail(mine_in_store->error());
        const SeenGame& my = *mine->second;
        SharedGame g{his.game_id, his.time_ms,     std::nullopt,
                     my.win,      his.champion_id, his.time_ms + 1000 * his.duration_s};
        if (his.side && my.side) g.same_side = *his.side == *my.side;
        if (!g.we_won && his.win && g.same_side) g.we_won = *his.win == *g.same_side;
        ++met->games;
        if (!met->last || g.time_ms > met->last->time_ms) met->last = g;
      }
    }
    out.push_back(std::move(*met));
  }
  s.done({});
  return out;
}

Result<std::vector<GameTogether>> PlayerStore::games_together(std::string_view puuid,
                                                              std::string_view my_puuid,
                                                              int limit) const {
  using Games = std::vector<GameTogether>;
  if (puuid.empty() || my_puuid.empty() || puuid == my_puuid || limit <= 0) return Games{};
  std::lock_guard hold(impl_->mutex);
  Impl& s = *impl_;
  if (!s.ready()) return s.failure;
  Status e;
  auto stmt = s.db.prepare(
      "SELECT g.game_id, g.time_ms + 1000 * g.duration_s, g.queue_id, o.side, o.champion_id, "
      "o.win, o.kills, o.deaths, o.assists, me.side, me.champion_id, me.win FROM game_players o "
      "JOIN game_players me ON me.puuid = ?2 AND me.game_id = o.game_id JOIN games g ON "
      "g.game_id = o.game_id WHERE o.puuid = ?1 ORDER BY g.time_ms DESC, g.game_id DESC LIMIT ?3",
      &e);
  if (!stmt) return s.fail(e);
  stmt->bind(1, puuid).bind(2, my_puuid).bind(3, static_cast<long long>(limit));
  Games out;
  Step step;
  while ((step = stmt->step()) == Step::row) {
    GameTogether g;
    g.game_id = stmt->int_at(0);
    g.end_ms = stmt->int_at(1);
    g.queue_id = stmt->optional_int_at(2);
    const auto his_side = stmt->optional_int_at(3);
    g.his_champion_id = stmt->optional_int_at(4);
    const auto his_win = stmt->optional_int_at(5);
    g.kills = stmt->int_at(6);
    g.deaths = stmt->int_at(7);
    g.assists = stmt->int_at(8);
    const auto my_side = stmt->optional_int_at(9);
    g.my_champion_id = stmt->optional_int_at(10);
    if (his_side && my_side) g.same_side = *his_side == *my_side;
    g.we_won = we_won(stmt->optional_int_at(11), his_win, g.same_side);
    out.push_back(g);
  }
  if (step == Step::failed) return s.fail(stmt->error());
  s.done({});
  return out;
}

Status PlayerStore::set_note(std::string_view puuid, const PlayerNote& note) {
  if (note.tags.empty() && note.text.empty()) return remove_note(puuid);
  if (puuid.empty()) return Status::invalid("puuid");
  if (Status st = check_note_text(note.text); !st.ok()) return st;
  std::lock_guard hold(impl_->mutex);
  Impl& s = *impl_;
  if (!s.ready()) return s.failure;
  return s.done(
      s.synced("INSERT OR REPLACE INTO notes (puuid, tags, note, updated_ms) VALUES "
               "(?1, ?2, ?3, ?4)",
               [&](sql::Statement& stmt) {
                 stmt.bind(1, puuid).bind(2, note.tags.text()).bind(3, note.text);
                 stmt.bind(4, s.now_ms());
               }));
}

Status PlayerStore::remove_note(std::string_view puuid) {
  std::lock_guard hold(impl_->mutex);
  Impl& s = *impl_;
  if (!s.ready()) return s.failure;
  return s.done(s.synced("DELETE FROM notes WHERE puuid = ?1",
                         [&](sql::Statement& stmt) { stmt.bind(1, puuid); }));
}

Result<std::optional<PlayerNote>> PlayerStore::note(std::string_view puuid) const {
  auto many = notes({std::string(puuid)});
  if (!many) return many.error();
  auto it = many->find(std::string(puuid));
  if (it == many->end()) return std::optional<PlayerNote>();
  return std::optional<PlayerNote>(it->second);
}

Result<std::map<std::string, PlayerNote>> PlayerStore::notes(
    const std::vector<std::string>& puuids) const {
  std::lock_guard hold(impl_->mutex);
  Impl& s = *impl_;
  if (!s.ready()) return s.failure;
  Status e;
  auto stmt = s.db.prepare("SELECT tags, note, updated_ms FROM notes WHERE puuid = ?1", &e);
  if (!stmt) return s.fail(e);
  std::map<std::string, PlayerNote> out;
  for (const std::string& puuid : puuids) {
    stmt->reset();
    stmt->bind(1, puuid);
    const Step step = stmt->step();
    if (step == Step::row) {
      out[puuid] = {TagSet::from_text(stmt->text_at(0)), stmt->text_at(1), stmt->int_at(2)};
    } else if (step == Step::failed) {
      return s.fail(stmt->error());
    }
  }
  s.done({});
  return out;
}

Result<std::string> PlayerStore::notes_csv(Lang lang) const {
  std::lock_guard hold(impl_->mutex);
  Impl& s = *impl_;
  if (!s.ready()) return s.failure;
  Status e;
  auto all = s.db.prepare(
      "SELECT puuid, tags, note, updated_ms FROM notes ORDER BY updated_ms DESC, puuid", &e);
  auto name = s.db.prepare(
      "SELECT p.game_name, p.tag_line FROM game_players p JOIN games g ON g.game_id = p.game_id "
      "WHERE p.puuid = ?1 ORDER BY g.time_ms DESC LIMIT 1",
      &e);
  if (!all || !name) return s.fail(e);
  std::string text(UTF8_BOM);
  // The columns stay those of earlier exports; the tags are the names the
  // player chose them by, the time what his own clock said.
  text += csv_row({"puuid", "name", "tags", "note", "updated"});
  Step step;
  while ((step = all->step()) == Step::row) {
    std::string puuid = all->text_at(0);
    std::string riot_id;
    name->reset();
    name->bind(1, puuid);
    const Step named = name->step();
    if (named == Step::row) {
      riot_id = name->text_at(0);
      if (std::string tag = name->text_at(1); !tag.empty()) riot_id += "#" + tag;
    } else if (named == Step::failed) {
      return s.fail(name->error());
    }
    std::string tags;
    for (Tag t : TagSet::from_text(all->text_at(1)).list()) {
      if (!tags.empty()) tags += ' ';
      tags += tag_name(tag_id(t), lang);
    }
    // The puuid is an id, copied exactly; the cells a player or another
    // player wrote are the ones a spreadsheet must not run.
    text += csv_id_cell(puuid) + ',' +
            csv_row({riot_id, tags, all->text_at(2), local_text(all->int_at(3))});
  }
  if (step == Step::failed) return s.fail(all->error());
  s.done({});
  return text;
}

unsigned long long PlayerStore::follow() {
  std::lock_guard hold(impl_->mutex);
  impl_->ready();
  return impl_->followed;
}

Status PlayerStore::forget() {
  std::lock_guard hold(impl_->mutex);
  Impl& s = *impl_;
  s.db.close();
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path f = with_suffix(s.file, suffix);
    std::error_code gone;
    if (fs::remove(f, ec); ec && fs::exists(f, gone)) {
      // The store was closed for it: open it again as it is.
      s.open();
      return Status::invalid(platform::path_to_utf8(f), ec.message());
    }
  }
  s.open();
  return s.failure;
}

}  // namespace qv
