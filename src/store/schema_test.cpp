// Forward migrations on real files: an older file is brought up to date with
// its rows kept; a file at the newest version is left as it is.
#include "store/schema.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace qv {
namespace {

long long version_of(sql::Connection& db) {
  Status e;
  return db.single_int("PRAGMA user_version", &e).value_or(-1);
}

const Migration V1 = {1, "CREATE TABLE t (a INTEGER);"};
const Migration V2 = {2, "ALTER TABLE t ADD COLUMN b TEXT NOT NULL DEFAULT 'x';"};
const Migration V3 = {3, "CREATE INDEX t_b ON t(b);"};

TEST(Schema, AnOlderFileIsUpgradedStepByStepKeepingItsRows) {
  testing::TempFolder tmp;
  sql::Connection db;
  ASSERT_TRUE(db.open(tmp / "s.db").ok());
  const Migration first[] = {V1};
  Migrated m = migrate(db, first);
  ASSERT_TRUE(m.error.ok()) << m.error.message();
  EXPECT_EQ(m.found, 0);
  ASSERT_TRUE(db.exec("INSERT INTO t (a) VALUES (7)").ok());

  const Migration all[] = {V1, V2, V3};
  m = migrate(db, all);
  ASSERT_TRUE(m.error.ok()) << m.error.message();
  EXPECT_EQ(m.found, 1);
  EXPECT_EQ(version_of(db), 3);
  Status e;
  EXPECT_EQ(db.single_int("SELECT a FROM t WHERE b = 'x'", &e), 7);

  m = migrate(db, all);  // again: nothing to do
  EXPECT_TRUE(m.error.ok());
  EXPECT_EQ(m.found, 3);
  EXPECT_FALSE(m.too_new());
}

// A step that fails leaves the file at its old version, not half-upgraded.
TEST(Schema, AFailingStepLeavesTheFileAsItWas) {
  testing::TempFolder tmp;
  sql::Connection db;
  ASSERT_TRUE(db.open(tmp / "s.db").ok());
  const Migration first[] = {V1};
  ASSERT_TRUE(migrate(db, first).error.ok());
  const Migration broken[] = {V1, V2, {3, "CREATE INDEX nope ON missing_table(x);"}};
  Migrated m = migrate(db, broken);
  EXPECT_FALSE(m.error.ok());
  EXPECT_EQ(version_of(db), 1);
  Status e;
  auto columns = db.single_int("SELECT COUNT(*) FROM pragma_table_info('t')", &e);
  EXPECT_EQ(columns, 1) << "step 2 rolled back with step 3";
}

TEST(Schema, TheProgramsStepsRunInOrderOnAnEmptyFile) {
  testing::TempFolder tmp;
  sql::Connection db;
  ASSERT_TRUE(db.open(tmp / "s.db").ok());
  auto steps = store_migrations();
  ASSERT_FALSE(steps.empty());
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].version, steps[i - 1].version);
  Migrated m = migrate(db, steps);
  ASSERT_TRUE(m.error.ok()) << m.error.message();
  EXPECT_EQ(version_of(db), steps.back().version);
}

}  // namespace
}  // namespace qv
