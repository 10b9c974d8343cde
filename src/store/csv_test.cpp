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
  };
  for (const auto& [text, cell] : cases) EXPECT_EQ(csv_cell(text), cell) << text;
}

TEST(Csv, RowsEndInCrlf) {
  EXPECT_EQ(csv_row({"a", "b,c", ""}), "a,\"b,c\",\r\n");
  EXPECT_EQ(csv_row({}), "\r\n");
}

}  // namespace
}  // namespace qv
