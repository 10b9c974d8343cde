/*
 * Checks the 段位 line of a player's block from two sides. One test renders a whole block and reads
 * its lines by index, which pins the line's place and the entry fields it draws on. The other
 * hands ready-made parts straight to rank_line, which pins joining, leaving out and cutting.
 */
#include "console/rank_line.h"

#include <gtest/gtest.h>

#include "console/report.h"
#include "tests/support/cards.h"

#include <sstream>

namespace qv {
namespace {

// The "--" passed as the block's end comes back as the last element.
std::vector<std::string> block_lines(const PlayerEntry& entry) {
  std::ostringstream out;
  render_person(out, testing::carded(entry), "--", Lang::zh);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// In a player's block the line comes right after the 排位 line, whatever that says.
TEST(RankLine, FollowsTheRankedLineOfABlock) {
  PlayerEntry e{.name = "Quill", .pos = Position::middle, .outcome = Outcome::analysed};
  e.summary.total = 3;
  e.summary.modes = {{Mode::other, 3}};
  // An empty second field still yields the text 未定级, unlike the nullopt below, which adds nothing.
  e.rank = Rank{"RANKED_SOLO_5x5", "", "NA", 0};
  // No games on the champion: the 3 in 近3场未用 comes from summary.total.
  e.champ = ChampionRecord{157, "亚索", 0, 0};
  EXPECT_EQ(block_lines(e),
            (std::vector<std::string>{" " + pad("Quill  中路", W - 2), "   模式    过去3场：其他 3",
                                      "   排位    无排位记录",
                                      "   段位    未定级 · 本英雄 近3场未用", "--"}));

  e.summary.modes = {{Mode::ranked, 3}};
  e.summary.ranked_n = 3;
  e.summary.wins = 3;
  e.streak = 3;
  e.rank = std::nullopt;  // the standing could not be read
  e.champ = std::nullopt;
  auto lines = block_lines(e);
  // Stops the test here, since the indexing below would otherwise read past the end.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "   排位    3胜 0负   100%");
  EXPECT_EQ(lines[3], "   段位    3连胜");

  e.streak = 0;
  for (const std::string& line : block_lines(e)) {
    EXPECT_EQ(line.find("段位"), std::string::npos) << "nothing known, no line";
  }
}

TEST(RankLine, JoinsTheKnownPartsAndFitsTheReportWidth) {
  struct Case {
    std::vector<std::string> parts;
    std::optional<std::string> line;
  };
  // In the cut case the full text takes 63 columns, one over W; dropping 胜 leaves 61, and "…"
  // makes 62.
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
    auto line = rank_line(c.parts, Lang::zh);
    EXPECT_EQ(line, c.line);
    if (line) {
      EXPECT_LE(swidth(*line), W) << *line;
    }
  }
}

}  // namespace
}  // namespace qv
