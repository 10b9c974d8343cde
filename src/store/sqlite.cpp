/*
 * Wraps SQLite's C calls in move-only owners of a connection and of a prepared statement, and
 * turns result codes into Status values. A connection is opened first; it then runs SQL text
 * directly or hands out a statement, which is bound, stepped and read while it stands on a row.
 * The statement also borrows the connection's handle, because SQLite keeps its error text there.
 * That text describes the latest failed call, so it must be read before the connection is used
 * again.
 */
#include "store/sqlite.h"

#include <sqlite3.h>

#include <utility>

#include "platform/paths.h"

namespace qv::sql {

// Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY. Codes not listed, constraint failures among them, become io_error.
Status::Kind kind_of(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Status::Kind::ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Status::Kind::busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
      return Status::Kind::read_only;
    case SQLITE_FULL:
      return Status::Kind::full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Status::Kind::corrupt;
    default:
      return Status::Kind::io_error;
  }
}

// ---- Statement ----

Statement::~Statement() {
  if (stmt_ != nullptr) sqlite3_finalize(stmt_);
}

// The source's handles become null, so its destructor finalizes nothing and the statement keeps
// one owner.
Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)),
      db_(std::exchange(other.db_, nullptr)),
      last_rc_(other.last_rc_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The statement held so far would leak if it were overwritten; the self-check above keeps this
    // from finalizing the very handle being assigned.
    if (stmt_ != nullptr) sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    db_ = std::exchange(other.db_, nullptr);
    last_rc_ = other.last_rc_;
  }
  return *this;
}

Statement& Statement::bind(int index, long long value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go away
  // before step().
  sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

Statement& Statement::bind(int index, std::optional<long long> value) {
  return value ? bind(index, *value) : bind_null(index);
}

Statement& Statement::bind_null(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

Step Statement::step() {
  last_rc_ = sqlite3_step(stmt_);
  switch (last_rc_ & 0xff) {
    case SQLITE_ROW:
      return Step::row;
    case SQLITE_DONE:
      return Step::done;
    default:
      return Step::failed;
  }
}

Status Statement::error() const {
  const char* sql = sqlite3_sql(stmt_);
  std::string text = sqlite3_errmsg(db_);
  std::string what = sql != nullptr ? std::string(sql).substr(0, 40) : std::string();
  // A step that did not fail but gave no row where one was asked for is an error too.
  const Status::Kind kind = kind_of(last_rc_);
  return {kind == Status::Kind::ok ? Status::Kind::io_error : kind, text + " (" + what + ")"};
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps bound values, so they are cleared separately.
  sqlite3_clear_bindings(stmt_);
}

bool Statement::is_null(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

long long Statement::int_at(int column) const { return sqlite3_column_int64(stmt_, column); }

std::optional<long long> Statement::optional_int_at(int column) const {
  if (is_null(column)) return std::nullopt;
  return int_at(column);
}

std::string Statement::text_at(int column) const {
  // The text is fetched before its length because this call may convert the value to UTF-8, which
  // changes the byte count. SQL NULL comes back as an empty string; is_null() tells them apart.
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

// ---- Connection ----

Connection::~Connection() { close(); }

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

Status Connection::error_of(int rc, std::string_view what) const {
  // Without a handle there is no connection message to read, so the code's general text is used.
  std::string text = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  return {kind_of(rc), std::string(what) + ": " + text};
}

Status Connection::open(const std::filesystem::path& file) {
  close();
  const std::string name = platform::path_to_utf8(file);
  // NOMUTEX: the store serialises every use of its one connection itself.
  int rc =
      sqlite3_open_v2(name.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // The message lives in the handle, which SQLite usually provides even when opening fails, so
    // it is read before close() releases it.
    Status e = error_of(rc, "open");
    close();
    return e;
  }
  sqlite3_extended_result_codes(db_, 1);
  return {};
}

void Connection::close() {
  // With statements still unfinalized, the v2 close defers the real release until the last of them
  // is finalized.
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Connection::close_detached() {
  if (db_ == nullptr) return;
  // Both settings act at close time, so they must come first: this one skips the checkpoint, the
  // next keeps the WAL file from being deleted.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  int persist = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  close();
}

bool Connection::read_only() const {
  return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1;
}

void Connection::busy_timeout(int ms) {
  if (db_ != nullptr) sqlite3_busy_timeout(db_, ms);
}

Status Connection::exec(std::string_view sql) {
  if (db_ == nullptr) return Status::io_error("the connection is closed");
  // The copy supplies the terminating NUL that a string_view lacks. Several statements may be
  // given; the first failure stops the rest, and undoing earlier ones takes a surrounding
  // transaction, as in migrate().
  int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return error_of(rc, sql.substr(0, 40));
  return {};
}

std::optional<Statement> Connection::prepare(std::string_view sql, Status* error) {
  if (db_ == nullptr) {
    if (error != nullptr) *error = Status::io_error("the connection is closed");
    return std::nullopt;
  }
  sqlite3_stmt* stmt = nullptr;
  // The length is passed, so no terminator is needed. Only the first statement in the text is
  // compiled.
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    if (stmt != nullptr) sqlite3_finalize(stmt);
    if (error != nullptr) *error = error_of(rc, sql.substr(0, 40));
    return std::nullopt;
  }
  return Statement(stmt, db_);
}

// Finding no row also gives nullopt but leaves `error` untouched, so a caller can tell it from a
// failure only if `error` was ok beforehand.
std::optional<long long> Connection::single_int(std::string_view sql, Status* error) {
  auto stmt = prepare(sql, error);
  if (!stmt) return std::nullopt;
  Step step = stmt->step();
  if (step == Step::row) return stmt->int_at(0);
  if (step == Step::failed && error != nullptr) *error = stmt->error();
  return std::nullopt;
}

}  // namespace qv::sql
