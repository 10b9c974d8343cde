#pragma once
// A thin owner of SQLite's connection and statement handles. SQLite's own
// header stays in sqlite.cpp; callers see our Status, never its types.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv::sql {

// What a step did: produced a row, ran to its end, or failed (error() says why).
enum class Step { row, done, failed };

class Connection;

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, as in SQL's ?1.
  Statement& bind(int index, long long value);
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::optional<long long> value);
  Statement& bind_null(int index);

  Step step();
  // Why the last step failed (or gave no row): its kind, and SQLite's text
  // with the statement.
  Status error() const;
  // Back to the start, bindings cleared, for another use.
  void reset();

  bool is_null(int column) const;
  long long int_at(int column) const;
  std::optional<long long> optional_int_at(int column) const;
  std::string text_at(int column) const;

 private:
  friend class Connection;
  Statement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt), db_(db) {}
  sqlite3_stmt* stmt_ = nullptr;
  sqlite3* db_ = nullptr;
  int last_rc_ = 0;  // what the last step returned
};

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens `file` for reading and writing, made when missing.
  Status open(const std::filesystem::path& file);
  void close();
  // Closes a connection whose file was deleted or replaced under it: without
  // the checkpoint and the clean-up of the last one out, which would reach
  // the journal files by name, and those names now belong to the new file.
  void close_detached();
  bool is_open() const { return db_ != nullptr; }
  // True when SQLite opened the file for reading only (it could not write it).
  bool read_only() const;

  void busy_timeout(int ms);
  // Runs statements that take no parameters and return no rows we read. On a
  // closed connection this and prepare() fail with an io_error.
  Status exec(std::string_view sql);
  // A statement, or the error that stopped it.
  std::optional<Statement> prepare(std::string_view sql, Status* error);
  // The first column of the first row of a statement without parameters.
  std::optional<long long> single_int(std::string_view sql, Status* error);

 private:
  Status error_of(int rc, std::string_view what) const;
  sqlite3* db_ = nullptr;
};

// SQLite's result code as our kind, grouped by what the store does about it.
Status::Kind kind_of(int rc);

}  // namespace qv::sql
