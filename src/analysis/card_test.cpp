#include "analysis/card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/thresholds.h"

namespace qv {
namespace {

constexpr long long HOUR_MS = 3'600'000;
constexpr long long NOW = 1'800'000'000'000;

// `n` games played out, newest first, the newest ending `hours_ago` before NOW;
// the first `on_main` with champion 1 ("Ahri"), the others each with a champion of its own.
Summary games(int n, int on_main, int ranked, long long hours_ago = 1) {
  Summary s;
  for (int i = 0; i < n; ++i) {
    Game g;
    g.duration_s = 1800;
    g.created_ms = NOW - hours_ago * HOUR_MS - 1'800'000 - i * 2 * HOUR_MS;
    g.champion_id = i < on_main ? 1 : 100 + i;
    g.champion = i < on_main ? "Ahri" : "C" + std::to_string(i);
    g.win = true;
    g.mode = i < ranked ? Mode::ranked : Mode::other;
    s.games.push_back(g);
  }
  s.total = n;
  s.ranked_n = ranked;
  return s;
}

PlayerEntry analysed(Summary s, std::optional<ChampionRecord> champ = std::nullopt) {
  PlayerEntry e{.outcome = Outcome::analysed, .summary = std::move(s), .read_ms = NOW};
  e.champ = std::move(champ);
  complete_card(e);
  return e;
}

TEST(Traits, EachStatesItsFigure) {
  struct Case {
    const char* what;
    PlayerEntry entry;
    std::vector<Trait> traits;
  };
  const Case cases[] = {
      {"nothing stands out", analysed(games(12, 3, 12)), {}},
      {"one-trick: 9 of 12", analysed(games(12, 9, 12)), {{TraitKind::one_trick, 9, 12, "Ahri"}}},
      {"one-trick needs enough games", analysed(games(7, 7, 7)), {}},
      {"veteran on the champion in hand",
       analysed(games(12, 3, 12), ChampionRecord{105, "C5", 6, 4}),
       {{TraitKind::veteran, 6, 12, "C5"}}},
      {"new to the champion in hand: none of 12",
       analysed(games(12, 3, 12), ChampionRecord{7, "Zed", 0, 0}),
       {{TraitKind::new_to_champion, 0, 12, "Zed"}}},
      {"first game in 9 hours", analysed(games(12, 3, 12, 9)), {{TraitKind::first_today, 9}}},
      {"back after 20 days", analysed(games(12, 3, 12, 20 * 24)), {{TraitKind::long_pause, 20}}},
      {"mostly casual: 1 ranked of 12", analysed(games(12, 3, 1)), {{TraitKind::casual, 1, 12}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.entry.card.traits, c.traits) << c.what;
}

TEST(Traits, AtMostFourAndNoneGuessedForAHiddenHistory) {
  PlayerEntry busy{
      .outcome = Outcome::analysed, .summary = games(12, 10, 1, 30 * 24), .read_ms = NOW};
  busy.champ = ChampionRecord{1, "Ahri", 10, 5};
  complete_card(busy);
  EXPECT_EQ(busy.card.traits, (std::vector<Trait>{{TraitKind::one_trick, 10, 12, "Ahri"},
                                                  {TraitKind::veteran, 10, 12, "Ahri"},
                                                  {TraitKind::long_pause, 30},
                                                  {TraitKind::casual, 1, 12}}));

  PlayerEntry hidden{.outcome = Outcome::private_history, .read_ms = NOW};
  complete_card(hidden);
  EXPECT_TRUE(hidden.card.traits.empty());
  EXPECT_TRUE(hidden.card.findings.size() == 1 && hidden.card.recent.empty());
}

}  // namespace
}  // namespace qv
