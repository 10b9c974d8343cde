#pragma once
// Every number the analysis judges a player by, in one place.
#include <array>

namespace qv {

// The window: a player's most recent games.
inline constexpr int RECENT_N = 15;

// Ranked queues by id (solo/duo, flex), for clients whose queues are not
// described otherwise.
inline constexpr long long QUEUE_ID_SOLO = 420;
inline constexpr long long QUEUE_ID_FLEX = 440;
inline constexpr std::array<long long, 2> RANKED_QUEUE_IDS = {QUEUE_ID_SOLO, QUEUE_ID_FLEX};

// A ranked game of at least this length with less damage to champions than
// LOW_DAMAGE (and more than none, which means the client did not say) is a
// low-damage game.
inline constexpr long long LONG_GAME_SECONDS = 1200;
inline constexpr long long LOW_DAMAGE = 6000;

// A main position counts when it holds at least half of the positioned
// ranked games, and for the swap advice only over at least this many games.
inline constexpr int MIN_POSITIONED_GAMES = 5;

// Win rates below these, in percent of decided ranked games, are worth a word:
// a teammate's in the team chat, an opponent's in the opponent line.
inline constexpr int TEAMMATE_WIN_RATE = 50;
inline constexpr int OPPONENT_WIN_RATE = 45;

// The champion pool over at least POOL_MIN_GAMES ranked games: scattered at
// POOL_WIDE champions per game or more, focused at POOL_NARROW or fewer
// (as fractions: tenths).
inline constexpr int POOL_MIN_GAMES = 5;
inline constexpr int POOL_WIDE_TENTHS = 6;
inline constexpr int POOL_NARROW_TENTHS = 3;

// The console warns of a slump: at most SLUMP_MAX_WINS wins in the last
// SLUMP_GAMES ranked games played out.
inline constexpr int SLUMP_GAMES = 5;
inline constexpr int SLUMP_MAX_WINS = 1;

// The console warns of a player who played only this few ranked games.
inline constexpr int FEW_RANKED_MAX = 2;
// The opponent line names an opponent with fewer ranked games than this.
inline constexpr int OPPONENT_FEW_RANKED = 5;

// A run of this many equal ranked results at the top of a history.
inline constexpr int MIN_STREAK = 3;

// The latest ranked results shown on a card.
inline constexpr int RECENT_RESULTS = 5;

// Only this many of the newest games link players as premades.
inline constexpr int PREMADE_GAMES = 10;

// A card's traits, each a fact with its figure; at most MAX_TRAITS a card.
inline constexpr int MAX_TRAITS = 4;
// One-trick: at least ONE_TRICK_PERCENT of at least ONE_TRICK_MIN_GAMES games
// played out on one champion.
inline constexpr int ONE_TRICK_MIN_GAMES = 8;
inline constexpr int ONE_TRICK_PERCENT = 60;
// One-trick by mastery: at least ONE_TRICK_MASTERY_PERCENT of his mastery
// points on one champion, of at least ONE_TRICK_MASTERY_MIN_POINTS in all.
inline constexpr int ONE_TRICK_MASTERY_PERCENT = 50;
inline constexpr long long ONE_TRICK_MASTERY_MIN_POINTS = 100'000;
// Veteran on the champion in hand: at least this many games with him in the
// window, or else at least MASTERED_POINTS mastery points on him.
inline constexpr int VETERAN_GAMES = 5;
inline constexpr long long MASTERED_POINTS = 100'000;
// New to the champion in hand: no game with him in a window of at least this
// many, and fewer mastery points on him than this where mastery is known.
inline constexpr int NEW_TO_CHAMPION_MIN_GAMES = 10;
inline constexpr long long NEW_TO_CHAMPION_MAX_POINTS = 20'000;
// First game of the day: his newest game ended at least this many hours ago.
inline constexpr int FIRST_GAME_HOURS = 8;
// Back after a long pause: his newest game ended at least this many days ago.
inline constexpr int LONG_PAUSE_DAYS = 14;
// Mostly casual: at most CASUAL_MAX_RANKED ranked games in a window of at
// least CASUAL_MIN_GAMES.
inline constexpr int CASUAL_MAX_RANKED = 2;
inline constexpr int CASUAL_MIN_GAMES = 10;

}  // namespace qv
