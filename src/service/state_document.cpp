/*
 * Turns analysed player entries, swap moves and warning lines into the JSON objects served as the
 * team and the opponents. ser_entry writes one player's keys through the add_ helpers, and the
 * order of those calls is the order of the served keys. ser_team and ser_enemy gather two parallel
 * vectors, the entries and their serialized items; side_object then writes group numbers into the
 * items and has premade read them back. Absent facts are mostly served as null under their usual
 * key, so a reader can tell unknown from zero. The functions keep no state between calls.
 */
#include "service/state_document.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string_view>
#include <utility>

#include "analysis/warnings.h"
#include "analysis/wording.h"
#include "core/json_read.h"
#include "core/percent.h"
#include "service/document_codes.h"

namespace qv {
namespace {

std::string text_or(const std::string& text, std::string_view fallback) {
  return text.empty() ? std::string(fallback) : text;
}

// Key order is name, then count; coded_count relies on this to append its code last.
Json name_count(const std::string& name, long long count) {
  Json item = Json::object();
  item["name"] = name;
  item["count"] = count;
  return item;
}

// A counted item with its code after the name and count.
Json coded_count(std::string_view name, long long count, Json code) {
  Json item = name_count(std::string(name), count);
  item["code"] = std::move(code);
  return item;
}

// Called for entries with data. It overwrites the empty `recent` that ser_entry put in earlier, so
// that key keeps its early place while the others are appended.
void add_summary(Json& item, const PlayerEntry& entry, Lang lang) {
  const Summary& s = entry.summary;
  const Card& card = entry.card;
  item["window"] = s.total;

  Json modes = Json::array();
  for (const auto& [mode, count] : s.modes)
    modes.push_back(coded_count(mode_name(mode, lang), count, mode_code(mode)));
  item["modes"] = std::move(modes);

  Json ranked = Json::object();
  ranked["n"] = s.ranked_n;
  ranked["wins"] = s.wins;
  ranked["losses"] = s.losses;
  // Undecided games count in `n` but not in the rate: 4 ranked games with 2 wins, 1 loss and 1
  // unknown give 67. With no decided game the rate is null rather than 0, which would read as
  // losing them all.
  ranked["rate"] = s.wins + s.losses > 0 ? Json(win_percent(s.wins, s.losses)) : Json(nullptr);
  item["ranked"] = std::move(ranked);

  Json champs = Json::array();
  for (const auto& [name, count] : s.top_champs) champs.push_back(name_count(name, count));
  item["champs"] = std::move(champs);
  item["champ_total"] = s.champ_total;
  item["pool"] = pool_name(card.pool, lang);

  Json served_positions = Json::array();
  // The counts come from the card, not from `s.positions`, whose order may differ from the one
  // served.
  for (const auto& [position, count] : card.positions)
    served_positions.push_back(
        coded_count(position_name(position, lang), count, position_code(position)));
  item["positions"] = std::move(served_positions);

  const auto& main_pos = s.main_pos;
  item["main_pos"] = main_pos ? Json(position_name(*main_pos, lang)) : Json(nullptr);
  const Position pos = entry.pos;
  // Three answers: null when no position is assigned, false when one is assigned but the main
  // position differs or is unknown, true when they are equal.
  item["pos_match"] = pos == Position::none ? Json(nullptr) : Json(main_pos && *main_pos == pos);

  Json recent = Json::array();
  for (bool won : card.recent) recent.push_back(won ? "W" : "L");
  item["recent"] = std::move(recent);
}

// rank, queue_record, streak, champ: after every other key, so readers of
// the older keys find them where they were.
Json rank_json(const std::optional<Rank>& given, Lang lang) {
  if (!given) return nullptr;
  const Rank& r = *given;
  Json rank = Json::object();
  rank["queue"] = r.queue;
  rank["tier"] = r.tier;
  rank["division"] = r.division;
  // Missing points are null, so they stay distinct from a real 0.
  rank["lp"] = r.lp ? Json(*r.lp) : Json(nullptr);
  rank["text"] = rank_text(r, lang);
  return rank;
}

Json tier_json(const std::optional<Tier>& tier, Lang lang) {
  if (!tier) return nullptr;
  Json out = Json::object();
  out["tier"] = tier->tier;
  out["division"] = tier->division;
  out["text"] = tier_text(*tier, lang);
  return out;
}

// The season in the queue being played, where the server says anything of it.
Json season_json(const std::optional<Season>& season, Lang lang) {
  if (!season) return nullptr;
  Json out = Json::object();
  out["queue"] = season->queue;
  // Without a record the three keys stay and are null together; the highest and previous tiers are
  // filled independently of it.
  const auto& r = season->record;
  out["wins"] = r ? Json(r->wins) : Json(nullptr);
  out["losses"] = r ? Json(r->losses) : Json(nullptr);
  out["rate"] = r ? Json(win_percent(r->wins, r->losses)) : Json(nullptr);
  out["highest"] = tier_json(season->highest, lang);
  out["previous"] = tier_json(season->previous, lang);
  return out;
}

Json mastery_on(const MasteryOn& m) {
  Json out = Json::object();
  out["id"] = m.id;
  out["name"] = m.name;
  out["level"] = m.level;
  out["points"] = m.points;
  return out;
}

Json mastery_json(const std::optional<Mastery>& mastery) {
  if (!mastery) return nullptr;
  Json out = Json::object();
  // `in_hand` may be null while `best` still lists champions, so a mastery object does not imply
  // one for the current champion.
  out["in_hand"] = mastery->in_hand ? mastery_on(*mastery->in_hand) : Json(nullptr);
  Json best = Json::array();
  for (const MasteryOn& m : mastery->best) best.push_back(mastery_on(m));
  out["best"] = std::move(best);
  return out;
}

// Used for entries with data; ser_entry's other branch writes `rank` by itself and leaves out the
// other three keys.
void add_form(Json& item, const PlayerEntry& entry, Lang lang) {
  item["rank"] = rank_json(entry.rank, lang);
  Json record = Json::object();
  record["wins"] = entry.queue_record.wins;
  record["losses"] = entry.queue_record.losses;
  item["queue_record"] = std::move(record);
  item["streak"] = entry.streak;
  Json champ = nullptr;
  if (entry.champ) {
    champ = Json::object();
    champ["id"] = entry.champ->id;
    champ["name"] = entry.champ->name;
    champ["games"] = entry.champ->games;
    champ["wins"] = entry.champ->wins;
    // The one value here taken from the card; the rest of the object comes from the entry's
    // champion record.
    champ["first_time"] = entry.card.first_time;
  }
  item["champ"] = std::move(champ);
}

// ready, n, premade, entries: the part both objects share.
Json side_object(const std::vector<const PlayerEntry*>& entries, std::vector<Json> items) {
  // Groups are numbered in the order of their first members.
  Json kinds = Json::array();
  // `entries` and `items` must be parallel, as one index serves both. Group 0 means no group and
  // leaves the null that ser_entry wrote.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int group = entries[i]->group;
    if (group == 0) continue;
    items[i]["group"] = group;
    // Adds a kind when a group number is first met: for groups 1, 2, 2, 0, 1 it pushes at the
    // first two entries and not again. This needs numbers that run without gaps in order of first
    // appearance among the served entries; if the first were 2, its second member would push
    // another kind.
    if (static_cast<std::size_t>(group) > kinds.size())
      kinds.push_back(entries[i]->group_source == PremadeSource::party ? "party" : "games");
  }
  Json side = Json::object();
  side["ready"] = !items.empty();
  side["n"] = static_cast<long long>(items.size());
  // Must follow the loop above, since premade reads the `group` values set there, and must precede
  // the move of `items` below.
  side["premade"] = premade(items);
  // Whether the client said so ("party") or shared games suggest it ("games").
  side["premade"]["kinds"] = std::move(kinds);
  side["entries"] = Json(std::move(items));
  return side;
}

// One game of a history as the card lists it.
Json served_game(const Game& g, Lang lang) {
  Json game = Json::object();
  game["champ"] = g.champion;
  game["k"] = g.kills;
  game["d"] = g.deaths;
  game["a"] = g.assists;
  game["cs"] = g.cs;
  game["dmg"] = g.damage;
  // An undecided game is null here, although `recent` shows it as a letter.
  game["win"] = g.win ? Json(*g.win) : Json(nullptr);
  game["remake"] = g.remake;
  game["mode"] = mode_name(g.mode, lang);
  game["ts"] = g.created_ms;
  game["dur"] = g.duration_s;
  game["mode_code"] = mode_code(g.mode);
  return game;
}

// Scales, rounds to a whole number and scales back: 3.375 becomes 33.75, then 34, then 3.4.
Json one_decimal(double value) { return std::round(value * 10) / 10; }

// id, met, tags, user_note: what is remembered of him, and the id the page
// writes tags and notes under.
void add_memory(Json& item, const PlayerEntry& entry) {
  const Remembered& r = entry.remembered;
  item["id"] = entry.puuid;
  Json met = nullptr;
  // Someone not met before gets null instead of an object of zeros. Within the object, each fact
  // that was not recorded is null by itself.
  if (r.games > 0) {
    met = Json::object();
    met["games"] = r.games;
    met["last_ts"] = r.last_ms ? Json(*r.last_ms) : Json(nullptr);
    met["same_side"] = r.same_side ? Json(*r.same_side) : Json(nullptr);
    met["won"] = r.we_won ? Json(*r.we_won) : Json(nullptr);
    met["champ"] = r.champion;
  }
  item["met"] = std::move(met);
  item["tags"] = r.tags;
  item["user_note"] = r.note;
}

// auto, hand, games, kda: after every other key, for every entry.
void add_card(Json& item, const PlayerEntry& entry, Lang lang) {
  item["auto"] = entry.autofilled;
  item["hand"] = entry.champ_in_hand;
  Json games = Json::array();
  Json kda = nullptr;
  // The summary of an entry without data may still hold games, so the check is on ok(), not on the
  // list. Such an entry serves an empty list and a null KDA.
  if (entry.ok()) {
    for (const Game& g : entry.summary.games) games.push_back(served_game(g, lang));
    if (const auto& average = entry.card.kda) {
      kda = Json::object();
      kda["k"] = one_decimal(average->kills);
      kda["d"] = one_decimal(average->deaths);
      kda["a"] = one_decimal(average->assists);
      // The ratio is computed from the unrounded averages and rounded last, so it can differ
      // slightly from one worked out from the served numbers.
      kda["ratio"] = one_decimal(average->ratio());
      kda["games"] = average->games;
    }
  }
  item["games"] = std::move(games);
  item["kda"] = std::move(kda);
  add_memory(item, entry);
}

// The facts as codes, after every worded key, for every entry.
void add_codes(Json& item, const PlayerEntry& entry) {
  item["pos_code"] = position_code(entry.pos);
  const auto& main_pos = entry.summary.main_pos;
  // Guarded by ok() for the same reason as the games: a main position left in the summary must not
  // be served for an entry without data.
  item["main_pos_code"] = entry.ok() && main_pos ? position_code(*main_pos) : Json(nullptr);
  item["pool_code"] = pool_code(entry.card.pool);
  item["outcome"] = outcome_code(entry.outcome);
  // A trouble code accompanies a failed read alone; other outcomes carry null even if the fields
  // are set.
  item["trouble"] = entry.outcome == Outcome::read_failed
                        ? trouble_code(entry.trouble, entry.status)
                        : Json(nullptr);
  Json findings = Json::array();
  for (const Finding& f : entry.card.findings) findings.push_back(finding_code(f));
  item["findings"] = std::move(findings);
  Json traits = Json::array();
  for (const Trait& t : entry.card.traits) traits.push_back(trait_code(t));
  item["traits"] = std::move(traits);
}

// season, mastery: after the codes, for every entry (both are public like the rank).
void add_season(Json& item, const PlayerEntry& entry, Lang lang) {
  item["season"] = season_json(entry.season, lang);
  item["mastery"] = mastery_json(entry.mastery);
}

}  // namespace

// Writes the keys common to both kinds of entry, then branches on ok(). `recent` and `group` are
// placeholders that fix the key order: add_summary fills the first, side_object the second. Both
// branches end with the same three calls, so a key added to one of those helpers reaches both
// kinds.
Json ser_entry(const PlayerEntry& entry, bool enemy, const std::string& warn, Lang lang) {
  Json item = Json::object();
  item["name"] = text_or(entry.name, unknown_player(lang));
  item["level"] = entry.level.value_or(0);
  item["pos"] = position_name(entry.pos, lang);
  item["is_self"] = entry.is_self;
  item["is_enemy"] = enemy;
  item["ok"] = entry.ok();
  item["warn"] = warn;
  item["recent"] = Json::array();
  item["group"] = nullptr;
  if (!entry.ok()) {
    item["note"] = outcome_note(entry, lang);
    // A rank is public, also for a player whose games are not.
    item["rank"] = rank_json(entry.rank, lang);
    add_card(item, entry, lang);
    add_codes(item, entry);
    add_season(item, entry, lang);
    return item;
  }
  add_summary(item, entry, lang);
  add_form(item, entry, lang);
  add_card(item, entry, lang);
  add_codes(item, entry);
  add_season(item, entry, lang);
  return item;
}

// The map keeps groups in ascending number, so position g - 1 in `groups` matches the same
// position in the `kinds` list that side_object builds. Items with a null group are skipped, and
// names stay in item order within a group.
Json premade(const std::vector<Json>& items) {
  std::map<long long, Json> groups;
  for (const Json& item : items) {
    auto number = get_int(item, "group");
    if (!number) continue;
    auto [it, created] = groups.try_emplace(*number, Json::array());
    it->second.push_back(member(item, "name"));
  }
  Json premade = Json::object();
  premade["any"] = !groups.empty();
  premade["groups"] = Json::array();
  for (auto& [number, names] : groups) premade["groups"].push_back(std::move(names));
  return premade;
}

Json ser_team(const std::vector<PlayerEntry>& entries, const std::vector<SwapMove>& moves,
              int before, int after, int players, const std::vector<std::string>& lines,
              const std::vector<std::string>& warns, Lang lang) {
  std::vector<const PlayerEntry*> served;
  std::vector<Json> items;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // `i` keeps counting over the skipped player because `warns` covers the whole line-up. An
    // index past the end of `warns` means no warning text.
    if (entries[i].is_self) continue;
    served.push_back(&entries[i]);
    items.push_back(
        ser_entry(entries[i], false, i < warns.size() ? warns[i] : std::string(), lang));
  }

  Json team = side_object(served, std::move(items));
  team["summary"] = lines;
  Json swap = Json::object();
  swap["before"] = before;
  swap["after"] = after;
  swap["n"] = players;
  swap["moves"] = Json::array();
  // Moves are not filtered, so the player's own move is served although his entry is not.
  for (const SwapMove& move : moves) {
    Json served_move = Json::object();
    served_move["name"] = move.name;
    served_move["from"] = position_name(move.from, lang);
    served_move["to"] = position_name(move.to, lang);
    served_move["from_code"] = position_code(move.from);
    served_move["to_code"] = position_code(move.to);
    swap["moves"].push_back(std::move(served_move));
  }
  team["swap"] = std::move(swap);
  // Teammates nobody could analyse yet: no line claims anything about them.
  auto count = [&](Outcome outcome) {
    return std::count_if(served.begin(), served.end(),
                         [&](const PlayerEntry* e) { return e->outcome == outcome; });
  };
  team["hidden"] = count(Outcome::hidden);
  team["failed"] = count(Outcome::read_failed);
  // Each warning line with whom it names: the line starts with that name.
  Json named_lines = Json::array();
  std::size_t line = 0;
  // `lines` has no index of its own to the entries, so it is matched by order: `line` advances
  // only at a teammate with a non-empty warning. With warnings "me", "a", "", "b", "d", "" and two
  // lines, entries 1 and 3 take them and the loop ends before "d". The caller must therefore give
  // the lines in entry order, without one for the player.
  for (std::size_t i = 0; i < entries.size() && line < lines.size(); ++i) {
    if (entries[i].is_self || i >= warns.size() || warns[i].empty()) continue;
    Json named = Json::object();
    named["name"] = addressee(entries[i], lang);
    named["text"] = lines[line++];
    named_lines.push_back(std::move(named));
  }
  team["lines"] = std::move(named_lines);
  return team;
}

// Unlike ser_team it does not look at `is_self`, so the entry count is preserved.
Json ser_enemy(const std::vector<PlayerEntry>& entries, const std::string& line, Lang lang) {
  std::vector<const PlayerEntry*> served;
  std::vector<Json> items;
  items.reserve(entries.size());
  for (const PlayerEntry& entry : entries) {
    served.push_back(&entry);
    items.push_back(ser_entry(entry, true, "", lang));
  }
  Json enemy = side_object(served, std::move(items));
  // An empty line gives an empty array, not an array holding an empty string.
  enemy["summary"] = line.empty() ? Json::array() : Json::array({line});
  return enemy;
}

}  // namespace qv
