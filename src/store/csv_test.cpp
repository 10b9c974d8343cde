#include "store/csv.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Csv, CellsAreQuotedAndGuardedAgainstFormulas) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"中文名字", "中文名字"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"=1+2", "'=1+2"},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"=A1,\"x\"", "\"'=A1,\"\"x\"\"\""},
      {"a=b", "a=b"},  // only the first character starts a formula
      // A leading TAB or CR also opens a formula in some spreadsheets.
      {"\t=1+2", "'\t=1+2"},
      {"\r=1+2", "\"'\r=1+2\""},
  };
  for (const auto& [text, cell] : cases) EXPECT_EQ(csv_cell(text), cell) << text;
}

// Regression: a puuid starting with '-' was exported with an apostrophe, no longer the id.
TEST(Csv, AnIdIsKeptExactUnlessItCouldSpellMoreThanAnId) {
  const std::pair<std::string, std::string> cases[] = {
      {"-Xk3_9aZ-", "-Xk3_9aZ-"},
      {"2f0e4b1c-7d9a-4c3e-9b1f-0a6d2e5c8b7f", "2f0e4b1c-7d9a-4c3e-9b1f-0a6d2e5c8b7f"},
      {"=cmd|' /c calc'!A1", "'=cmd|' /c calc'!A1"},
      {"-1+2", "'-1+2"},
  };
  for (const auto& [id, cell] : cases) EXPECT_EQ(csv_id_cell(id), cell) << id;
}

TEST(Csv, RowsEndInCrlf) {
  EXPECT_EQ(csv_row({"a", "b,c", ""}), "a,\"b,c\",\r\n");
  EXPECT_EQ(csv_row({}), "\r\n");
}

}  // namespace
}  // namespace qv
