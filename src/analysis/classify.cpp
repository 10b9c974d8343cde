/*
 * Turns the client's queue and position strings into the enums Mode and Position through ordered
 * tests, where the first match wins. Input that matches nothing ends as Mode::other or
 * Position::none, so callers need no error path.
 */
#include "analysis/classify.h"

#include <algorithm>
#include <string>

#include "analysis/thresholds.h"
#include "core/utf8.h"

namespace qv {

Mode classify(std::string_view queue_name, const QueueMode& facts,
              std::optional<long long> queue_id) {
  // The Chinese client names its queues in words that say the mode.
  if (queue_name.find("大乱斗") != std::string_view::npos) return Mode::aram;
  if (queue_name.find("排位") != std::string_view::npos) return Mode::ranked;
  // Names in any other language say nothing we can rely on: the client's
  // untranslated facts do.
  if (facts.game_mode == "ARAM" || facts.game_mode == "KIWI") return Mode::aram;
  // A known false settles it as other; the id list is consulted only when the fact is absent.
  if (facts.ranked) return *facts.ranked ? Mode::ranked : Mode::other;
  const bool ranked_id = std::find(RANKED_QUEUE_IDS.begin(), RANKED_QUEUE_IDS.end(),
                                   queue_id.value_or(0)) != RANKED_QUEUE_IDS.end();
  return ranked_id ? Mode::ranked : Mode::other;
}

// Lane "BOTTOM" with role "DUO_SUPPORT" is support, and with "SOLO" bottom. Lanes must match
// exactly, in capitals.
Position position_of(std::string_view lane, std::string_view role) {
  if (role.find("SUPPORT") != std::string_view::npos) return Position::support;
  if (role.find("CARRY") != std::string_view::npos) return Position::bottom;
  if (lane == "JUNGLE") return Position::jungle;
  if (lane == "MIDDLE") return Position::middle;
  if (lane == "TOP") return Position::top;
  if (lane == "BOTTOM") return Position::bottom;
  return Position::none;
}

Position assigned_position(std::string_view assigned) {
  // Lowering first makes "UTILITY" and "utility" both support; an empty string falls through to
  // none.
  const std::string lower = ascii_lower(assigned);
  if (lower == "top") return Position::top;
  if (lower == "jungle") return Position::jungle;
  if (lower == "middle") return Position::middle;
  if (lower == "bottom") return Position::bottom;
  if (lower == "utility") return Position::support;
  return Position::none;
}

}  // namespace qv
