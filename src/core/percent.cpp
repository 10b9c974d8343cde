#include "core/percent.h"

#include <cmath>

namespace qv {

int win_percent(int wins, int losses) {
  double rate = static_cast<double>(wins) * 100.0 / static_cast<double>(wins + losses);
  // nearbyint follows the default rounding mode, round-half-to-even.
  return static_cast<int>(std::nearbyint(rate));
}

}  // namespace qv
