#pragma once
// The store's tables, versioned by PRAGMA user_version. Each migration brings
// a file from the version before it to its own; a file is only ever moved
// forward, and one newer than this program knows is left untouched.
#include <span>

#include "store/sqlite.h"

namespace qv {

struct Migration {
  long long version;  // the user_version the file has after this step
  const char* sql;
};

// The program's own steps, oldest first.
std::span<const Migration> store_migrations();

struct Migrated {
  Status error;
  long long found = 0;   // the file's version before
  long long newest = 0;  // the version of the last step
  bool too_new() const { return found > newest; }
};

// Applies the steps the file lacks, all in one transaction taken before the
// version is read, so two programs opening an old file at once upgrade it once.
Migrated migrate(sql::Connection& db, std::span<const Migration> steps);

}  // namespace qv
