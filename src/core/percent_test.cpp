#include "core/percent.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(WinPercent, RoundsHalvesToEven) {
  struct Case {
    int wins, losses, percent;
  };
  const Case cases[] = {{1, 7, 12},  {3, 5, 38}, {5, 3, 62},  {7, 1, 88}, {1, 2, 33},
                        {5, 10, 33}, {0, 4, 0},  {4, 0, 100}, {2, 1, 67}};
  for (const auto& c : cases)
    EXPECT_EQ(win_percent(c.wins, c.losses), c.percent) << c.wins << "/" << c.losses;
}

}  // namespace
}  // namespace qv
