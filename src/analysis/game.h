#pragma once
// One game of a player's recent history, read once from the client's match
// list. A value the client left out reads as absent.
#include <optional>
#include <string>

#include "analysis/classify.h"

namespace qv {

struct Game {
  std::optional<long long> id = {};        // gameId
  std::optional<long long> queue_id = {};  // queueId
  std::string game_mode = {};              // gameMode, untranslated ("CLASSIC", "ARAM"...)
  long long created_ms = 0;                // gameCreation
  long long duration_s = 0;                // gameDuration
  // The player's own participant in it.
  std::optional<long long> champion_id = {};
  std::optional<bool> win = {};           // absent when the client did not say
  bool remake = false;                    // ended in an early surrender
  std::string lane = {};                  // upper-cased ("MIDDLE", "NONE", "")
  std::string role = {};                  // upper-cased ("DUO_SUPPORT", "SOLO", "")
  long long damage = 0;                   // to champions
  std::optional<long long> team_id = {};  // 100 or 200: the side he played on
  Mode mode = Mode::other;                // worked out by summarize
  bool operator==(const Game&) const = default;
};

}  // namespace qv
