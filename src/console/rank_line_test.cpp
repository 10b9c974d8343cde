#include "console/rank_line.h"

#include <gtest/gtest.h>

#include "console/report.h"

namespace qv {
namespace {

TEST(RankLine, JoinsTheKnownPartsAndFitsTheReportWidth) {
  struct Case {
    std::vector<std::string> parts;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {{"璀璨钻石 II 56点", "3连胜", "本英雄 5场4胜"},
       "   段位    璀璨钻石 II 56点 · 3连胜 · 本英雄 5场4胜"},
      {{"", "4连败", ""}, "   段位    4连败"},
      {{"未定级", "", "本英雄 首次"}, "   段位    未定级 · 本英雄 首次"},
      {{"", "", ""}, std::nullopt},
      {{}, std::nullopt},
      // The longest texts a player can have fit whole.
      {{"璀璨钻石 III 100点", "15连败", "本英雄 15场15胜"},
       "   段位    璀璨钻石 III 100点 · 15连败 · 本英雄 15场15胜"},
      // Longer is cut to the width like every other line.
      {{"璀璨钻石 III 1234567890点", "15连败", "本英雄 15场15胜"},
       "   段位    璀璨钻石 III 1234567890点 · 15连败 · 本英雄 15场15…"},
  };
  for (const Case& c : cases) {
    auto line = rank_line(c.parts);
    EXPECT_EQ(line, c.line);
    if (line) {
      EXPECT_LE(swidth(*line), W) << *line;
    }
  }
}

}  // namespace
}  // namespace qv
