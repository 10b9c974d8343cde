#pragma once
// Fixtures that name positions the way the expected texts spell them.
#include <string_view>

#include "analysis/wording.h"

namespace qv::testing {

// A position by its Chinese name ("上路"); "未知", "" and anything else are none.
inline Position pos_named(std::string_view name) {
  for (Position p : POSITIONS)
    if (position_name(p, Lang::zh) == name) return p;
  return Position::none;
}

}  // namespace qv::testing
