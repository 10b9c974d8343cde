#include "analysis/swap_advice.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <utility>

#include "analysis/thresholds.h"

namespace qv {
namespace {

// A team holds five positions: a line-up listing more players with one is
// no team (a broken or hostile answer), and only its first five are advised,
// so that the search below stays within 5! orderings.
constexpr std::size_t MAX_ADVISED = POSITIONS.size();

// The order moves are listed in: by destination, as the Chinese position
// names sort (上路, 下路, 中路, 打野, 辅助), the order the report has always had.
constexpr std::array<Position, 5> MOVE_ORDER = {Position::top, Position::bottom, Position::middle,
                                                Position::jungle, Position::support};

int move_rank(Position pos) {
  return static_cast<int>(std::find(MOVE_ORDER.begin(), MOVE_ORDER.end(), pos) -
                          MOVE_ORDER.begin());
}

struct Candidate {
  std::string name;
  Position current;
  std::optional<Position> main;  // only a position held in at least half the games
};

std::optional<Position> main_position(const Summary& summary) {
  const auto& main = summary.main_pos;
  if (!main) return std::nullopt;
  const int total = summary.pos_total;
  const int count = count_of(summary.positions, *main);
  if (total < MIN_POSITIONED_GAMES || 2 * count < total) return std::nullopt;
  return main;
}

}  // namespace

SwapAdvice swap_advice(const std::vector<PlayerEntry>& entries) {
  std::vector<Candidate> players;
  for (const auto& entry : entries) {
    if (!entry.ok() || entry.pos == Position::none) continue;
    if (players.size() == MAX_ADVISED) break;
    players.push_back({entry.name, entry.pos, main_position(entry.summary)});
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
      const Position assigned = players[j].current;
      if (p.main == assigned) ++hits;
      if (assigned != p.current) ++moved;
    }
    std::pair<int, int> key{hits, -moved};
    if (best_order.empty() || key > best_key) {
      best_order = order;
      best_key = key;
    }
  } while (std::next_permutation(order.begin(), order.end()));

  std::vector<Position> advised(k);
  for (int j = 0; j < k; ++j) advised[best_order[j]] = players[j].current;
  SwapAdvice result;
  for (int i = 0; i < k; ++i) {
    if (advised[i] != players[i].current)
      result.moves.push_back({players[i].name, players[i].current, advised[i]});
  }
  std::stable_sort(
      result.moves.begin(), result.moves.end(),
      [](const SwapMove& a, const SwapMove& b) { return move_rank(a.to) < move_rank(b.to); });
  result.before = before;
  result.after = best_key.first;
  result.players = k;
  return result;
}

}  // namespace qv
