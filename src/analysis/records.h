#pragma once
// The records the analysis passes from stage to stage: a player's history, its
// summary and the entry the reports and the served document are made from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/classify.h"
#include "analysis/finding.h"
#include "analysis/game.h"
#include "analysis/player_form.h"
#include "client/records.h"

namespace qv {

// A player's recent games as read from the client, newest first.
using History = MatchHistory;

// Keys with a count, in the order they were first met.
template <typename Key>
using Counts = std::vector<std::pair<Key, int>>;
using NameCounts = Counts<std::string>;
using ModeCounts = Counts<Mode>;
using PositionCounts = Counts<Position>;

// The count filed under `key`; 0 when absent.
template <typename Key, typename Wanted>
int count_of(const Counts<Key>& counts, const Wanted& key) {
  for (const auto& [k, count] : counts)
    if (k == key) return count;
  return 0;
}

// What a history says about a player. Ranked counts leave remakes out.
struct Summary {
  int total = 0;          // games in the window
  ModeCounts modes = {};  // every game of the window, by mode
  int ranked_n = 0;       // ranked games played out
  int wins = 0;
  int losses = 0;
  int unknown = 0;                        // ranked games the client did not decide
  PositionCounts positions = {};          // ranked games per position
  int pos_total = 0;                      // ranked games with a position
  std::optional<Position> main_pos = {};  // the first of the highest counts
  int champ_total = 0;                    // distinct champions in ranked games
  int low_dmg = 0;                        // long ranked games with little damage
  NameCounts top_champs = {};             // up to three (champion name, games)
  std::vector<Game> games = {};           // the history's games, each with its mode
  bool operator==(const Summary&) const = default;
};

// How a premade group is known.
enum class PremadeSource {
  party,         // the client says they queued together
  shared_games,  // they played a recent game on the same side
};

// The champion pool over the ranked games: scattered, focused, or neither
// (also below POOL_MIN_GAMES games).
enum class Pool { neither, scattered, focused };

// A trait of a card: a short fact with its figure, never a guess at a hidden one.
enum class TraitKind : std::uint8_t {
  one_trick,          // `count` of his `of` games on one champion (`champion`)
  one_trick_mastery,  // `count` percent of all his mastery points on one champion
  veteran,            // `count` of his `of` games on the champion in hand
  mastered,           // the champion in hand: mastery level `count`, `points`
  first_time,         // mastery says he never played the champion in hand
  new_to_champion,    // none of his `of` games on the champion in hand; `points` if known
  first_today,        // his newest game ended `count` hours ago
  long_pause,         // his newest game ended `count` days ago
  casual,             // `count` of his `of` games ranked
};

struct Trait {
  TraitKind kind;
  int count = 0;
  int of = 0;
  std::string champion = {};
  std::optional<long long> points = {};  // mastery points, where the trait rests on them
  bool operator==(const Trait&) const = default;
};

// What every view shows of a player beyond his data, worked out once from it
// by complete_card (analysis/card.h): the views only word it.
struct Card {
  Pool pool = Pool::neither;
  PositionCounts positions = {};       // his ranked positions, most played first
  std::vector<bool> recent = {};       // his latest ranked games played out, newest first: won?
  std::optional<Kda> kda = {};         // over the games he played out
  std::vector<Finding> findings = {};  // in the order the texts name them
  std::vector<Trait> traits = {};      // at most MAX_TRAITS, the most telling first
  // Mastery says he never played the champion in his hand, and names every
  // champion of his recent games (a list that misses some tells nothing).
  bool first_time = false;
  bool operator==(const Card&) const = default;
};

// What became of a player's history.
enum class Outcome {
  analysed,         // read and summarised
  unidentified,     // no puuid: nothing could be asked
  private_history,  // the player hides his games (a 403, or his record says PRIVATE)
  read_failed,      // any other failure: it says nothing about the player (`trouble` says how)
  hidden,           // champ select hides his name: he is analysed once the game names him
};

// What the program remembers of a player from earlier games, and what the
// player wrote about him.
struct Remembered {
  int games = 0;                          // games played together before; 0 when never met
  std::optional<long long> last_ms = {};  // when the newest of them ended
  std::optional<bool> same_side = {};     // in that game; absent when unknown
  std::optional<bool> we_won = {};        // the player's result in it
  std::string champion = {};              // what he played in it ("" when unknown)
  std::vector<std::string> tags = {};     // tag ids: "good", "toxic"...
  std::string note = {};                  // at most 200 characters
  bool operator==(const Remembered&) const = default;
};

// One analysed player of a line-up, opponents or friends.
struct PlayerEntry {
  std::string name = {};   // "（你）" appended for the player himself
  std::string puuid = {};  // "" when nobody could say who he is
  std::optional<long long> level = {};
  bool is_aram = false;  // the line-up's queue is all-random
  bool no_warn = false;  // the report shows no warnings for him
  bool enemy = false;
  bool is_self = false;
  Position pos = Position::none;  // as assigned; none when the client assigned none
  bool autofilled = false;
  Outcome outcome = Outcome::unidentified;
  // For a read that failed: what the client did (see `outcome_note`).
  ClientTrouble trouble = ClientTrouble::none;
  std::optional<int> status = {};
  Summary summary = {};  // filled when outcome is analysed
  // How players judge him at a glance, for an analysed entry: his standing in
  // the queue being played (absent when it could not be read), his record in
  // that queue, his streak (see `streak`) and the champion in his hand.
  std::optional<Rank> rank = {};
  // With BuildOptions::all_ranks (the player's own profile): his standing in
  // each ranked queue the answer names, solo/duo first.
  std::vector<Rank> ranks = {};
  // The season in that queue, from the same answer (absent when it says nothing).
  std::optional<Season> season = {};
  QueueRecord queue_record = {};
  int streak = 0;
  std::optional<ChampionRecord> champ = {};  // absent while he holds none
  // His champion mastery, whatever became of his history (it is public like
  // his rank); absent when the client did not give it. It may come after
  // the rest of the entry.
  std::optional<Mastery> mastery = {};
  // The name of the champion in his hand, whatever became of his history: the
  // team chat calls him by it where the client assigns no position.
  std::string champ_in_hand = {};
  // His party where the client says who queued together (one value per party).
  std::optional<long long> party = {};
  // His premade group in his side, numbered from 1 in the order of each
  // group's first member, and how it is known; 0 when none (mark_premades).
  int group = 0;
  PremadeSource group_source = PremadeSource::party;
  // Filled in by the program's memory, where it has one.
  Remembered remembered = {};
  // Worked out from all of the above whenever the analysis changes it.
  Card card = {};
  // When his data was read: a trait such as "first game today" counts from
  // here; 0 when unknown (no such trait then).
  long long read_ms = 0;
  bool ok() const { return outcome == Outcome::analysed; }
  bool operator==(const PlayerEntry&) const = default;
};

}  // namespace qv
