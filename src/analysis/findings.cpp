/*
 * Turns one player entry into an ordered list of typed findings. findings_of picks the path by the
 * entry's outcome: an entry that was not analysed gives one finding that says why, an analysed one
 * goes through the opponent or the teammate rules. Both rule sets read the entry's summary and
 * append to the same vector, so the order of their checks is the order of the result. Shares are
 * compared by multiplying whole numbers, which keeps the bounds exact.
 */
#include "analysis/findings.h"

#include <algorithm>

#include "analysis/history.h"
#include "analysis/thresholds.h"

namespace qv {
namespace {

// Below `percent` of the decided games won, kept in whole numbers.
bool below(int wins, int decided, int percent) {
  // The bound itself is not below: 9 wins of 20 against 45 percent compares 900 with 900 and gives
  // false, 8 wins give 800 and true. With nothing decided the answer is false.
  return decided >= 1 && 100 * wins < percent * decided;
}

// Wins among the SLUMP_GAMES latest ranked games; absent when there are fewer.
std::optional<int> wins_in_latest_ranked(const Summary& s) {
  const auto latest = latest_ranked(s, SLUMP_GAMES);
  // A short history gives no answer instead of a low count, so it can't pass for a slump.
  if (static_cast<int>(latest.size()) < SLUMP_GAMES) return std::nullopt;
  // An undecided game is no win.
  return static_cast<int>(std::count_if(latest.begin(), latest.end(),
                                        [](const Game* g) { return g->win.value_or(false); }));
}

void teammate_findings(const PlayerEntry& entry, std::vector<Finding>& out) {
  const Summary& s = entry.summary;
  const int n = s.total;
  const int aram = count_of(s.modes, Mode::aram);

  // The modes played. Only the mixed form depends on the line-up's queue.
  if (s.ranked_n == 0 && n >= 1 && aram >= n) {
    out.push_back({FindingKind::aram_only, n});
  } else if (s.ranked_n == 0) {
    // A history with no games lands here too, with n at 0, because the branch above asks for at
    // least one game.
    out.push_back({FindingKind::no_ranked, n});
  } else if (!entry.is_aram && 2 * aram >= n) {
    // Exactly half is enough: 5 of 10 passes, 4 of 9 does not.
    out.push_back({FindingKind::mostly_aram, n, aram});
  }

  const int decided = s.wins + s.losses;
  if (below(s.wins, decided, TEAMMATE_WIN_RATE))
    out.push_back({FindingKind::low_win_rate, decided, s.wins});

  // The main position against the assigned one.
  const int pt = s.pos_total;
  if (s.main_pos && entry.pos != Position::none && pt >= 1) {
    const int held = count_of(s.positions, *s.main_pos);
    // Shares are taken over the positioned games, not all games. Holding 5 of 10 makes a main
    // position, and it is reported only when it differs from the assigned one; 5 of 11 falls
    // through to the scattered check, which also needs enough games.
    if (2 * held >= pt) {
      if (*s.main_pos != entry.pos)
        out.push_back({FindingKind::main_elsewhere, pt, held, *s.main_pos});
    } else if (pt >= MIN_POSITIONED_GAMES) {
      out.push_back({FindingKind::scattered_positions, pt, held, *s.main_pos});
    }
  }
  if (pool_tag(s) == Pool::scattered)
    out.push_back({FindingKind::scattered_pool, s.ranked_n, s.champ_total});

  if (s.low_dmg >= 1) out.push_back({FindingKind::low_damage, s.ranked_n, s.low_dmg});

  if (entry.is_aram) {
    // This count comes from the modes, where remakes are included, while ranked_n above leaves
    // them out.
    if (aram == 0) out.push_back({FindingKind::no_aram, n});
  } else if (int ranked = count_of(s.modes, Mode::ranked);
             ranked >= 1 && ranked <= FEW_RANKED_MAX) {
    out.push_back({FindingKind::few_ranked, n, ranked});
  }
  if (auto wins = wins_in_latest_ranked(s); wins && *wins <= SLUMP_MAX_WINS)
    out.push_back({FindingKind::slump, SLUMP_GAMES, *wins});
}

void opponent_findings(const PlayerEntry& entry, std::vector<Finding>& out) {
  const Summary& s = entry.summary;
  const int aram = count_of(s.modes, Mode::aram);

  // The all-random share is tested first, so an opponent who meets both conditions gets this
  // finding alone. One with no ranked games and under half all-random gets neither.
  if (s.total >= 1 && 2 * aram >= s.total && s.ranked_n < OPPONENT_FEW_RANKED) {
    out.push_back({FindingKind::aram_player, s.total, aram});
  } else if (s.ranked_n >= 1 && s.ranked_n < OPPONENT_FEW_RANKED) {
    out.push_back({FindingKind::little_ranked, s.ranked_n, s.ranked_n});
  }

  // Whatever his main position's share: the line states the fact.
  if (s.main_pos && *s.main_pos != entry.pos) {
    out.push_back({FindingKind::plays_elsewhere, s.pos_total, count_of(s.positions, *s.main_pos),
                   *s.main_pos});
  } else if (s.main_pos) {
    const int held = count_of(s.positions, *s.main_pos);
    // Strictly under half: 4 of 9 is reported, 5 of 10 is not.
    if (s.pos_total >= 1 && 2 * held < s.pos_total)
      out.push_back({FindingKind::opponent_scattered, s.pos_total, held, *s.main_pos});
  }

  const int decided = s.wins + s.losses;
  if (below(s.wins, decided, OPPONENT_WIN_RATE))
    out.push_back({FindingKind::opponent_win_rate, decided, s.wins});
}

}  // namespace

std::vector<Finding> findings_of(const PlayerEntry& entry) {
  std::vector<Finding> out;
  switch (entry.outcome) {
    case Outcome::analysed:
      if (entry.enemy) {
        opponent_findings(entry, out);
      } else {
        teammate_findings(entry, out);
      }
      break;
    case Outcome::unidentified:
      out.push_back({FindingKind::unidentified});
      break;
    case Outcome::private_history:
      out.push_back({FindingKind::private_history});
      break;
    case Outcome::read_failed:
      out.push_back({FindingKind::read_failed});
      break;
    case Outcome::hidden:
      out.push_back({FindingKind::hidden});
      break;
  }
  return out;
}

}  // namespace qv
