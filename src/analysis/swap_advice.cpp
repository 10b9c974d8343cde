#include "analysis/swap_advice.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "analysis/entries.h"

namespace qv {
namespace {

constexpr long long MIN_POSITIONED_GAMES = 5;

struct Candidate {
  std::string name;
  std::string current;
  std::optional<std::string> main;  // only a position held in at least half the games
};

std::optional<std::string> main_position(const Summary& summary) {
  const auto& main = summary.main_pos;
  if (!main) return std::nullopt;
  long long total = summary.pos_total;
  long long count = count_of(summary.positions, *main);
  if (total < MIN_POSITIONED_GAMES || 2 * count < total) return std::nullopt;
  return main;
}

}  // namespace

SwapAdvice swap_advice(const std::vector<PlayerEntry>& entries) {
  std::vector<Candidate> players;
  for (const auto& entry : entries) {
    const std::string& pos = entry.pos;
    if (!entry.ok() || pos.empty() || pos == POS_UNKNOWN) continue;
    players.push_back({entry.name, pos, main_position(entry.summary)});
  }
  const int k = static_cast<int>(players.size());
  if (k < 2) return {};

  int before = 0;
  for (const auto& p : players)
    if (p.main == p.current) ++before;

  // Ordering s gives player s[j] the current position of player j. Only a
  // strictly better (hits, -moved) replaces the best, so ties keep the
  // earlier ordering and the identity wins unless hits rise.
  std::vector<int> order(k);
  std::iota(order.begin(), order.end(), 0);
  std::vector<int> best_order;
  std::pair<int, int> best_key;
  do {
    int hits = 0, moved = 0;
    for (int j = 0; j < k; ++j) {
      const Candidate& p = players[order[j]];
      const std::string& assigned = players[j].current;
      if (p.main == assigned) ++hits;
      if (assigned != p.current) ++moved;
    }
    std::pair<int, int> key{hits, -moved};
    if (best_order.empty() || key > best_key) {
      best_order = order;
      best_key = key;
    }
  } while (std::next_permutation(order.begin(), order.end()));

  std::vector<std::string> advised(k);
  for (int j = 0; j < k; ++j) advised[best_order[j]] = players[j].current;
  SwapAdvice result;
  for (int i = 0; i < k; ++i) {
    if (advised[i] != players[i].current)
      result.moves.push_back({players[i].name, players[i].current, advised[i]});
  }
  // Byte order of UTF-8 is code point order.
  std::stable_sort(result.moves.begin(), result.moves.end(),
                   [](const SwapMove& a, const SwapMove& b) { return a.to < b.to; });
  result.before = before;
  result.after = best_key.first;
  result.players = k;
  return result;
}

}  // namespace qv
