#pragma once

namespace qv {

// wins / (wins + losses) * 100, rounded to the nearest whole number with an
// exact half going to the even neighbour (1 of 8 -> 12, 3 of 8 -> 38).
// The caller decides what to show when no game was decided (wins + losses == 0).
int win_percent(int wins, int losses);

}  // namespace qv
