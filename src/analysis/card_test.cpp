/*
 * Builds players with known games, champion records and mastery, runs complete_card on them and
 * compares the traits it leaves on the card. The helpers share one numbering, champion 1 for
 * "Ahri" and 100 + i for "C" followed by i, so that mastery can cover or miss the champions of the
 * recent games. Times count back from a fixed NOW, which is also the entries' read time where a
 * pause matters.
 */
#include "analysis/card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/thresholds.h"

namespace qv {

// Lets GoogleTest print a Trait in a failure. It is found through the namespace of its argument,
// so it has to stay in qv itself, outside the unnamed namespace.
void PrintTo(const Trait& t, std::ostream* os) {
  *os << "{kind " << static_cast<int>(t.kind) << ", " << t.count << " of " << t.of << ", "
      << t.champion << ", points " << (t.points ? std::to_string(*t.points) : "none") << "}";
}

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
    // The start is the end less the 30 minutes played. With hours_ago 1, game 0 starts 1.5 hours
    // before NOW, game 1 3.5 hours before, and so on in steps of two hours.
    g.created_ms = NOW - hours_ago * HOUR_MS - 1'800'000 - i * 2 * HOUR_MS;
    // games(12, 3, ...) gives champion 1 three times, then 103 to 111 once each.
    g.champion_id = i < on_main ? 1 : 100 + i;
    g.champion = i < on_main ? "Ahri" : "C" + std::to_string(i);
    g.win = true;
    g.mode = i < ranked ? Mode::ranked : Mode::other;
    s.games.push_back(g);
  }
  s.total = n;
  s.ranked_n = ranked;
  // A mode without games gets no entry, so games(12, 3, 12) lists ranked alone.
  if (ranked > 0) s.modes.push_back({Mode::ranked, ranked});
  if (n > ranked) s.modes.push_back({Mode::other, n - ranked});
  return s;
}

PlayerEntry analysed(Summary s, std::optional<ChampionRecord> champ = std::nullopt,
                     std::optional<Mastery> mastery = std::nullopt) {
  PlayerEntry e{.outcome = Outcome::analysed, .summary = std::move(s), .read_ms = NOW};
  e.champ = std::move(champ);
  e.mastery = std::move(mastery);
  // Comes last because the traits depend on the champion record and the mastery set above.
  complete_card(e);
  return e;
}

// Mastery on the champions of games(n, on_main, ...) ("Ahri" and C1...), each
// with `points`, plus `extra`; the champion in hand `hand` (as mastery_of does).
Mastery mastery(int n, long long points, std::vector<ChampionMastery> extra, long long hand) {
  std::vector<ChampionMastery> all = std::move(extra);
  all.push_back({1, 2, points});
  for (int i = 0; i < n; ++i) all.push_back({100 + i, 2, points});
  std::unordered_map<long long, std::string> names = {{1, "Ahri"}, {7, "Zed"}, {157, "Yasuo"}};
  for (int i = 0; i < n; ++i) names[100 + i] = "C" + std::to_string(i);
  // Highest points first; on a tie the entries of `extra` stay ahead, as they were put in first.
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.points > b.points; });
  return mastery_of(std::move(all), hand, names);
}

TEST(Traits, EachStatesItsFigure) {
  struct Case {
    const char* what;
    PlayerEntry entry;
    std::vector<Trait> traits;
  };
  const ChampionRecord zed_unplayed{7, "Zed", 0, 0};
  // Shares are of all mastery points. Yasuo's 180,000 beside Ahri's 20,000 is 90%; 150,000 beside
  // 13 champions at 15,000 is 43%, too little for a one-trick, but beside 13 at 5,000 it is 69.8%,
  // cut to 69. The short career has 93% yet only 32,000 points in total. The veteran's 6 comes
  // from the champion record, since the games hold C5 once. mastery(0, ...) lacks C3 to C11, which
  // is why it proves no first time.
  const Case cases[] = {
      {"nothing stands out", analysed(games(12, 3, 12)), {}},
      {"one-trick: 9 of 12", analysed(games(12, 9, 12)), {{TraitKind::one_trick, 9, 12, "Ahri"}}},
      {"one-trick needs enough games", analysed(games(7, 7, 7)), {}},
      {"one-trick by mastery: 60% of his points on one champion",
       analysed(games(12, 3, 12), std::nullopt, mastery(0, 20'000, {{157, 7, 180'000}}, 0)),
       {{TraitKind::one_trick_mastery, 90, 100, "Yasuo", 180'000}}},
      {"a short career is no one-trick by mastery",
       analysed(games(12, 3, 12), std::nullopt, mastery(0, 2'000, {{157, 3, 30'000}}, 0)),
       {}},
      {"veteran on the champion in hand",
       analysed(games(12, 3, 12), ChampionRecord{105, "C5", 6, 4}),
       {{TraitKind::veteran, 6, 12, "C5"}}},
      {"no veteran of the champion his one-trick names",
       analysed(games(12, 9, 12), ChampionRecord{1, "Ahri", 9, 5}),
       {{TraitKind::one_trick, 9, 12, "Ahri"}}},
      {"mastered: few recent games, many points",
       analysed(games(12, 3, 12), ChampionRecord{157, "Yasuo", 1, 1},
                mastery(12, 15'000, {{157, 7, 150'000}}, 157)),
       {{TraitKind::mastered, 7, 0, "Yasuo", 150'000}}},
      {"his mastery one-trick in hand says it once",
       analysed(games(12, 3, 12), ChampionRecord{157, "Yasuo", 1, 1},
                mastery(12, 5'000, {{157, 7, 150'000}}, 157)),
       {{TraitKind::one_trick_mastery, 69, 100, "Yasuo", 150'000}}},
      {"new to the champion in hand: none of 12",
       analysed(games(12, 3, 12), zed_unplayed),
       {{TraitKind::new_to_champion, 0, 12, "Zed"}}},
      {"first time: mastery names every recent champion, not this one",
       analysed(games(12, 3, 12), zed_unplayed, mastery(12, 5'000, {}, 7)),
       {{TraitKind::first_time, 0, 0, "Zed", 0}}},
      {"a mastery that misses recent champions tells no first time",
       analysed(games(12, 3, 12), zed_unplayed, mastery(0, 5'000, {}, 7)),
       {{TraitKind::new_to_champion, 0, 12, "Zed", 0}}},
      {"an empty mastery tells nothing",
       analysed(games(12, 3, 12), zed_unplayed, mastery_of({}, 7, {})),
       {{TraitKind::new_to_champion, 0, 12, "Zed", 0}}},
      {"none lately, but a career on it: not new",
       analysed(games(12, 3, 12), zed_unplayed, mastery(12, 5'000, {{7, 5, 40'000}}, 7)),
       {}},
      {"first game in 9 hours", analysed(games(12, 3, 12, 9)), {{TraitKind::first_today, 9}}},
      {"back after 20 days", analysed(games(12, 3, 12, 20 * 24)), {{TraitKind::long_pause, 20}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.entry.card.traits, c.traits) << c.what;
}

// Mostly casual is a trait only where no finding of the card says it already.
TEST(Traits, MostlyCasualUnlessAFindingSaysSo) {
  // Without a single ranked game the opponent shows the trait, as 0 of 12.
  PlayerEntry opponent{.enemy = true, .outcome = Outcome::analysed, .summary = games(12, 3, 0)};
  complete_card(opponent);
  EXPECT_EQ(opponent.card.traits, (std::vector<Trait>{{TraitKind::casual, 0, 12}}));

  PlayerEntry teammate = analysed(games(12, 3, 1));
  // Stops the test before back() is called on an empty vector, which would be undefined.
  ASSERT_FALSE(teammate.card.findings.empty());
  ASSERT_EQ(teammate.card.findings.back().kind, FindingKind::few_ranked);
  EXPECT_TRUE(teammate.card.traits.empty());
}

TEST(Traits, AtMostFourAndNoneGuessedForAHiddenHistory) {
  // One ranked game of 12, as for the teammate above, but with is_aram set the casual trait is
  // expected here. The points are spread evenly, 1,000 on each of 13 champions, so one-trick comes
  // from the 10 Ahri games and not from mastery. The newest game ended 30 * 24 hours before NOW,
  // which gives the pause of 30 days.
  PlayerEntry busy{.is_aram = true,
                   .outcome = Outcome::analysed,
                   .summary = games(12, 10, 1, 30 * 24),
                   .read_ms = NOW};
  busy.champ = ChampionRecord{157, "Yasuo", 0, 0};
  busy.mastery = mastery(12, 1'000, {}, 157);
  complete_card(busy);
  EXPECT_EQ(busy.card.traits, (std::vector<Trait>{{TraitKind::one_trick, 10, 12, "Ahri"},
                                                  {TraitKind::first_time, 0, 0, "Yasuo", 0},
                                                  {TraitKind::long_pause, 30},
                                                  {TraitKind::casual, 1, 12}}));

  // No summary is given: the outcome alone yields the one finding, and no results are shown.
  PlayerEntry hidden{.outcome = Outcome::private_history, .read_ms = NOW};
  complete_card(hidden);
  EXPECT_TRUE(hidden.card.traits.empty());
  EXPECT_TRUE(hidden.card.findings.size() == 1 && hidden.card.recent.empty());
}

}  // namespace
}  // namespace qv
