/*
 * Condenses a list of recent games into a Summary and answers questions about it. summarize copies
 * the games, gives each its mode and champion name, then counts results, champions, positions and
 * low damage over the ranked games that were not remakes. pool_tag and latest_ranked read a
 * finished Summary. The games stay in the order they came, and both the ties between counts and
 * latest_ranked depend on that order, newest first.
 */
#include "analysis/history.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

// Tally for one champion; earliest_ts is the creation time of his oldest counted game and serves
// only to break ties.
struct ChampCount {
  long long id;
  int count;
  long long earliest_ts;
};

// Adds one to the count of `key`, first met going last.
template <typename Key>
void add_one(Counts<Key>& counts, Key key) {
  // A linear search over a vector keeps the keys in the order first met, which decides ties for
  // the main position. A map sorted by key would lose that.
  for (auto& [k, count] : counts) {
    if (k == key) {
      ++count;
      return;
    }
  }
  counts.emplace_back(key, 1);
}

// A missing id and an unlisted one both give empty facts, so classify still runs on whatever else
// is known.
QueueMode facts_of(const Dictionaries& dicts, std::optional<long long> queue_id) {
  if (!queue_id) return {};
  auto it = dicts.queue_modes.find(*queue_id);
  return it == dicts.queue_modes.end() ? QueueMode{} : it->second;
}

}  // namespace

Mode game_mode(const Game& game, const Dictionaries& dicts) {
  QueueMode facts = facts_of(dicts, game.queue_id);
  // The game knows its own mode; the queue's is for when it does not say.
  if (!game.game_mode.empty()) facts.game_mode = game.game_mode;
  return classify(dict_name(dicts.queues, game.queue_id), facts, game.queue_id);
}

Mode queue_mode(std::optional<long long> queue_id, const Dictionaries& dicts) {
  return classify(dict_name(dicts.queues, queue_id), facts_of(dicts, queue_id), queue_id);
}

Pool pool_tag(const Summary& summary) {
  long long n = summary.ranked_n;
  long long c = summary.champ_total;
  // Without the zero check, a summary with enough games but no known champion would pass the
  // narrow test below, as 0 is under any positive bound.
  if (n < POOL_MIN_GAMES || c == 0) return Pool::neither;
  // c / n against tenths, in whole numbers so the bounds are exact.
  if (10 * c >= POOL_WIDE_TENTHS * n) return Pool::scattered;
  if (10 * c <= POOL_NARROW_TENTHS * n) return Pool::focused;
  return Pool::neither;
}

// The pointers lead into summary.games, so the summary must outlive the result and its games must
// not be moved meanwhile. Taking the first n matches gives the newest only because the list is
// newest first.
std::vector<const Game*> latest_ranked(const Summary& summary, int n) {
  std::vector<const Game*> out;
  for (const Game& game : summary.games) {
    if (static_cast<int>(out.size()) >= n) break;
    if (game.mode == Mode::ranked && !game.remake) out.push_back(&game);
  }
  return out;
}

Summary summarize(const History& history, const Dictionaries& dicts) {
  Summary s;
  s.games.reserve(history.games.size());
  for (const PlayedGame& played : history.games) s.games.push_back(Game{played});
  // Holds pointers into s.games, which is already at its full size here; adding a game after this
  // point could leave them dangling.
  std::vector<const Game*> ranked;
  for (Game& game : s.games) {
    // Readers of the summary need the mode only, not the dictionaries.
    game.mode = game_mode(game, dicts);
    game.champion = dict_name(dicts.champions, game.champion_id);
    add_one(s.modes, game.mode);
    // Skipped only after its mode is counted, so the mode counts add up to total while ranked_n
    // and all that follows leave remakes out.
    if (game.remake) continue;
    if (game.mode == Mode::ranked) ranked.push_back(&game);
  }

  std::vector<ChampCount> champs;
  for (const Game* game : ranked) {
    // A game without a result still counts as ranked: wins, losses and unknown together equal
    // ranked_n.
    if (!game->win) {
      ++s.unknown;
    } else {
      ++(*game->win ? s.wins : s.losses);
    }

    long long ts = game->created_ms;
    // A missing or zero id adds no champion, yet the game keeps its place in the other counts.
    if (game->champion_id && *game->champion_id != 0) {
      long long champion = *game->champion_id;
      auto it = std::find_if(champs.begin(), champs.end(),
                             [&](const ChampCount& c) { return c.id == champion; });
      if (it == champs.end()) {
        champs.push_back({champion, 1, ts});
      } else {
        ++it->count;
        it->earliest_ts = std::min(it->earliest_ts, ts);
      }
    }

    Position pos = position_of(game->lane, game->role);
    if (pos != Position::none) {
      add_one(s.positions, pos);
      ++s.pos_total;
    }

    long long dmg = game->damage;
    // Zero damage is taken as no figure, not as a low one. The length bound is inclusive and the
    // damage bound exclusive.
    if (dmg != 0 && game->duration_s >= LONG_GAME_SECONDS && dmg < LOW_DAMAGE) ++s.low_dmg;
  }

  int best = 0;
  for (const auto& [pos, count] : s.positions) {
    // The strict comparison leaves a tie with the position met first. With no positions, main_pos
    // stays unset.
    if (count > best) {
      best = count;
      s.main_pos = pos;
    }
  }

  // Equal counts: the champion whose oldest game here is newer ranks higher;
  // the stable sort keeps first-met order after that.
  std::vector<ChampCount> ordered = champs;
  std::stable_sort(ordered.begin(), ordered.end(), [](const ChampCount& a, const ChampCount& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.earliest_ts > b.earliest_ts;
  });
  for (std::size_t i = 0; i < ordered.size() && i < 3; ++i) {
    std::string name = dict_name(dicts.champions, ordered[i].id);
    // A champion the dictionary lacks is shown by his id, so he still takes his place among the
    // three.
    if (name.empty()) name = std::to_string(ordered[i].id);
    s.top_champs.emplace_back(std::move(name), ordered[i].count);
  }

  s.total = static_cast<int>(s.games.size());
  s.ranked_n = static_cast<int>(ranked.size());
  s.champ_total = static_cast<int>(champs.size());
  return s;
}

}  // namespace qv
