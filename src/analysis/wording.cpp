/*
 * Puts figures into the words of one language: each function takes a template from the
 * AnalysisWords of that language, fills its named placeholders and joins the parts that apply.
 * Findings are worded through separate tables for team chat, opponent line and console, so the
 * same findings can read differently or stay silent in each. Enum values index the word arrays
 * directly, so those arrays must keep the order of their enums. Where there is nothing to show,
 * most functions return an empty string, which callers test to leave a line out.
 */
#include "analysis/wording.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <utility>

#include "analysis/analysis_words.h"
#include "analysis/thresholds.h"
#include "client/session.h"
#include "core/percent.h"
#include "core/placeholders.h"

namespace qv {
namespace {

// The place of an id here is also its index into the tier names of each language, so both lists
// must keep the same order and length.
constexpr std::array<std::string_view, 10> TIER_IDS = {
    "IRON",    "BRONZE",  "SILVER", "GOLD",        "PLATINUM",
    "EMERALD", "DIAMOND", "MASTER", "GRANDMASTER", "CHALLENGER"};

const AnalysisWords& words(Lang lang) { return analysis_words(lang); }

// A kind missing from the table gives an empty view. That is how a table keeps a finding silent,
// and the callers skip the finding on it.
template <std::size_t N>
std::string_view text_of(const std::array<KindText, N>& table, FindingKind kind) {
  auto it = std::find_if(table.begin(), table.end(),
                         [kind](const KindText& entry) { return entry.first == kind; });
  return it == table.end() ? std::string_view() : it->second;
}

// The finding's numbers in its text. A finding about no games (a hidden
// history) has no rate: 0/0 is no number to print or convert.
std::string fill(std::string_view text, const Finding& f, Lang lang, std::string_view who = {}) {
  // count is taken as wins and the rest of n as losses: 2 of 6 becomes win_percent(2, 4), which is
  // 33. For a finding that is no win rate the figure is still computed, but it shows only if the
  // text asks for it.
  const int pct = f.n > 0 ? win_percent(f.count, f.n - f.count) : 0;
  return fill_placeholders(text, {
                                     {"n", std::to_string(f.n)},
                                     {"count", std::to_string(f.count)},
                                     {"losses", std::to_string(f.n - f.count)},
                                     {"pct", std::to_string(pct)},
                                     {"pos", std::string(position_name(f.pos, lang))},
                                     {"low_damage", std::to_string(LOW_DAMAGE)},
                                     {"games", f.count == 1 ? "game" : "games"},
                                     {"who", std::string(who)},
                                 });
}

bool has(const std::vector<Finding>& findings, FindingKind kind) {
  return std::any_of(findings.begin(), findings.end(),
                     [kind](const Finding& f) { return f.kind == kind; });
}

// The separator goes only between parts, and no parts give "". An empty part would still get its
// separator, so callers leave absent parts out beforehand.
std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

}  // namespace

// Position::none is a valid index too: addressee asks for it to get the word for an unknown
// position.
std::string_view position_name(Position pos, Lang lang) {
  return words(lang).positions[static_cast<std::size_t>(pos)];
}

std::string_view position_short(Position pos, Lang lang) {
  return words(lang).position_short[static_cast<std::size_t>(pos)];
}

std::string_view mode_name(Mode mode, Lang lang) {
  return words(lang).modes[static_cast<std::size_t>(mode)];
}

std::string_view pool_name(Pool pool, Lang lang) {
  return words(lang).pools[static_cast<std::size_t>(pool)];
}

std::string chat_reasons(const std::vector<Finding>& findings, Lang lang) {
  const AnalysisWords& w = words(lang);
  std::vector<std::string> reasons;
  for (const Finding& f : findings) {
    // A scattered champion pool says more than scattered positions: one of the two.
    if (f.kind == FindingKind::scattered_positions && has(findings, FindingKind::scattered_pool))
      continue;
    // A kind without chat words is skipped before anything is pushed, so the name goes with the
    // first reason that is worded, not with the first finding in the list.
    std::string_view text = text_of(w.chat, f.kind);
    if (text.empty()) continue;
    // Read as one sentence: only the first reason names "this player".
    reasons.push_back(fill(text, f, lang, reasons.empty() ? w.who : std::string_view()));
  }
  return join(reasons, w.chat_sep);
}

std::string chat_line(std::string_view whom, std::string_view reasons, Lang lang) {
  std::string line(whom);
  line += words(lang).chat_mark;
  line += reasons;
  return line;
}

// Tags keep the order of the findings. Without a single tag the row is empty rather than a bare
// position name, which lets enemy_summary drop that opponent.
std::string opponent_row(Position pos, const std::vector<Finding>& findings, Lang lang) {
  const AnalysisWords& w = words(lang);
  std::vector<std::string> tags;
  for (const Finding& f : findings) {
    std::string_view text = text_of(w.opponent, f.kind);
    if (!text.empty()) tags.push_back(fill(text, f, lang));
  }
  if (tags.empty()) return {};
  return fill_placeholders(
      w.row, {{"short", std::string(position_short(pos, lang))}, {"tags", join(tags, w.tag_sep)}});
}

std::string opponent_line(const std::vector<std::string>& rows, Lang lang) {
  return join(rows, words(lang).row_sep);
}

// Unlike the chat, the console does not hide scattered positions behind a scattered pool; both may
// appear. No name is passed for the {who} placeholder either.
std::string console_warnings(const std::vector<Finding>& findings, Position assigned, Lang lang) {
  const AnalysisWords& w = words(lang);
  std::vector<std::string> parts;
  for (const Finding& f : findings) {
    // Scattered positions are news here only when the most played is not his.
    if (f.kind == FindingKind::scattered_positions && f.pos == assigned) continue;
    std::string_view text = text_of(w.console, f.kind);
    if (!text.empty()) parts.push_back(fill(text, f, lang));
  }
  return join(parts, w.warn_sep);
}

std::string_view tag_name(std::string_view id, Lang lang) {
  for (const auto& [tag, name] : words(lang).tags)
    if (tag == id) return name;
  // An id without a translation is shown as it is. The view then points into the caller's string
  // and not into the word table, so that string must outlive the result.
  return id;
}

std::string ago_text(long long then_ms, long long now_ms, Lang lang) {
  const AnalysisWords& w = words(lang);
  // A time ahead of now_ms counts as zero minutes and reads as just now. Each unit is cut down,
  // not rounded: 119 minutes are 1 hour, 1439 minutes are 23 hours and 1440 are 1 day.
  const long long minutes = std::max(0LL, now_ms - then_ms) / 60000;
  auto n = [](long long v) {
    return std::map<std::string, std::string, std::less<>>{{"n", std::to_string(v)}};
  };
  if (minutes < 1) return std::string(w.just_now);
  if (minutes < 60) return fill_placeholders(w.minutes_ago, n(minutes));
  if (minutes < 24 * 60) return fill_placeholders(w.hours_ago, n(minutes / 60));
  return fill_placeholders(w.days_ago, n(minutes / (24 * 60)));
}

// Side and result belong to the last meeting, so they are worded only when its time is known. The
// champion does not depend on that time and can follow the game count directly.
std::string met_text(const Remembered& r, long long now_ms, Lang lang) {
  if (r.games <= 0) return {};
  const AnalysisWords& w = words(lang);
  std::string text = fill_placeholders(w.met_games, {{"n", std::to_string(r.games)}});
  // Whose side won is said of the player's own ("我方胜"): "对手 胜" read as the opponent winning.
  if (r.last_ms) {
    text += " · " + ago_text(*r.last_ms, now_ms, lang);
    // An unset value leaves its part out, while false is an answer of its own and words the other
    // side. The result below works the same way.
    if (r.same_side) text += " · " + std::string(*r.same_side ? w.same_side : w.other_side);
    if (r.we_won) text += " · " + std::string(*r.we_won ? w.won : w.lost);
  }
  if (!r.champion.empty()) text += " · " + fill_placeholders(w.he_played, {{"champ", r.champion}});
  return text;
}

std::string marks_text(const Remembered& r, Lang lang) {
  std::vector<std::string> parts;
  for (const std::string& tag : r.tags) parts.emplace_back(tag_name(tag, lang));
  if (!r.note.empty()) parts.push_back(r.note);
  return join(parts, " · ");
}

std::string rank_text(const Rank& rank, Lang lang) {
  const AnalysisWords& w = words(lang);
  auto tier = std::find(TIER_IDS.begin(), TIER_IDS.end(), rank.tier);
  // An unknown or empty tier ends here as unranked, so a division or points that came with it are
  // never printed.
  if (tier == TIER_IDS.end()) return std::string(w.unranked);
  std::string text(w.tiers[static_cast<std::size_t>(tier - TIER_IDS.begin())]);
  const auto& d = rank.division;
  // Only the four Roman numerals are accepted as a division; whatever else the field holds is left
  // out. For an apex tier even a valid numeral is dropped.
  if (!apex_tier(rank.tier) && (d == "I" || d == "II" || d == "III" || d == "IV")) text += " " + d;
  if (rank.lp) text += " " + fill_placeholders(w.lp, {{"n", std::to_string(*rank.lp)}});
  return text;
}

std::string tier_text(const Tier& tier, Lang lang) {
  // Without league points the text ends after tier and division. The queue may be empty because
  // rank_text does not read it.
  return rank_text(Rank{"", tier.tier, tier.division, std::nullopt}, lang);
}

std::string queue_record_text(std::string_view queue_type, const QueueRecord& record, Lang lang) {
  // No games in the queue means no text, not a 0-0 record. Below, each queue type other than
  // QUEUE_FLEX is worded as solo.
  if (record.wins + record.losses == 0) return {};
  const AnalysisWords& w = words(lang);
  return fill_placeholders(w.record,
                           {{"queue", std::string(queue_type == QUEUE_FLEX ? w.flex : w.solo)},
                            {"w", std::to_string(record.wins)},
                            {"l", std::to_string(record.losses)}});
}

std::string ranks_text(const std::vector<Rank>& ranks, Lang lang) {
  const AnalysisWords& w = words(lang);
  std::vector<std::string> parts;
  // An unranked queue keeps its part and says so after the queue name; only an empty list gives
  // "".
  for (const Rank& r : ranks)
    parts.push_back(std::string(r.queue == QUEUE_FLEX ? w.flex : w.solo) + " " +
                    rank_text(r, lang));
  return join(parts, " · ");
}

// The sign carries the result and the size the length: -3 picks the loss words and prints 3. Zero
// means no streak.
std::string streak_text(int streak, Lang lang) {
  if (streak == 0) return {};
  const AnalysisWords& w = words(lang);
  return fill_placeholders(streak > 0 ? w.win_streak : w.loss_streak,
                           {{"n", std::to_string(streak > 0 ? streak : -streak)}});
}

// window and first_time matter only when the record holds no games. With at least one game the
// record is worded and both are ignored.
std::string champion_record_text(const ChampionRecord& record, bool first_time, int window,
                                 Lang lang) {
  const AnalysisWords& w = words(lang);
  if (record.games == 0) {
    // None in the window is no first game: only mastery knows that.
    if (first_time) return std::string(w.champ_first);
    return fill_placeholders(w.champ_none, {{"n", std::to_string(window)}});
  }
  return fill_placeholders(
      w.champ_record, {{"n", std::to_string(record.games)}, {"w", std::to_string(record.wins)}});
}

std::string season_text(const Season& season, Lang lang) {
  const AnalysisWords& w = words(lang);
  std::vector<std::string> parts;
  // Record, highest tier and previous tier are independent: each one that is missing drops out
  // with its separator, and a season with none of them gives "".
  if (const auto& r = season.record) {
    parts.push_back(fill_placeholders(w.season_record,
                                      {{"w", std::to_string(r->wins)},
                                       {"l", std::to_string(r->losses)},
                                       {"rate", std::to_string(win_percent(r->wins, r->losses))}}));
  }
  if (season.highest)
    parts.push_back(
        fill_placeholders(w.season_highest, {{"tier", tier_text(*season.highest, lang)}}));
  if (season.previous)
    parts.push_back(
        fill_placeholders(w.season_previous, {{"tier", tier_text(*season.previous, lang)}}));
  return join(parts, " · ");
}

namespace {

// Below 10000 the exact number is printed. From there on both shortened forms are offered and the
// template of the language takes its own unit: 10000 gives "1.0" and "10.0".
std::string points_text(long long points, const AnalysisWords& w) {
  if (points < 10000) return fill_placeholders(w.points, {{"n", std::to_string(points)}});
  char tenths_of_ten_k[32];  // 253400 -> "25.3" (万)
  std::snprintf(tenths_of_ten_k, sizeof tenths_of_ten_k, "%.1f", points / 10000.0);
  char thousands[32];  // 253400 -> "253.4" (k)
  std::snprintf(thousands, sizeof thousands, "%.1f", points / 1000.0);
  return fill_placeholders(w.points_large, {{"w", tenths_of_ten_k}, {"k", thousands}});
}

}  // namespace

std::string mastery_text(const Mastery& mastery, Lang lang) {
  const AnalysisWords& w = words(lang);
  std::vector<std::string> parts;
  // A champion without a name is skipped, as the sentence would have no subject. Level and points
  // must both be 0 for the wording of no mastery; level 0 with some points still shows its
  // figures.
  if (const auto& m = mastery.in_hand; m && !m->name.empty()) {
    parts.push_back(
        m->level == 0 && m->points == 0
            ? fill_placeholders(w.mastery_none, {{"champ", m->name}})
            : fill_placeholders(w.mastery_in_hand, {{"champ", m->name},
                                                    {"level", std::to_string(m->level)},
                                                    {"points", points_text(m->points, w)}}));
  }
  std::vector<std::string> best;
  for (const MasteryOn& m : mastery.best)
    if (!m.name.empty()) best.push_back(m.name);
  if (!best.empty())
    parts.push_back(fill_placeholders(w.mastery_best, {{"champs", join(best, w.tag_sep)}}));
  return join(parts, " · ");
}

std::string traits_text(const std::vector<Trait>& traits, Lang lang) {
  const AnalysisWords& w = words(lang);
  std::vector<std::string> parts;
  for (const Trait& t : traits) {
    // Each kind gives the fields its own meaning: for one_trick, count 11 of 14 means games, while
    // for long_pause count is days and the rest stays unused. Unset points become 0, as when
    // new_to_champion has no known mastery, so a text that prints {points} for such a kind would
    // claim 0.
    parts.push_back(fill_placeholders(w.traits[static_cast<std::size_t>(t.kind)],
                                      {{"count", std::to_string(t.count)},
                                       {"of", std::to_string(t.of)},
                                       {"champ", t.champion},
                                       {"points", points_text(t.points.value_or(0), w)}}));
  }
  return join(parts, " · ");
}

std::string trouble_text(ClientTrouble trouble, std::optional<int> status, Lang lang) {
  // Without a status the placeholder is filled with "?", so a text that mentions one still reads
  // as a sentence. champ_select_unread passes none and relies on this.
  return fill_placeholders(words(lang).troubles[static_cast<std::size_t>(trouble)],
                           {{"status", status ? std::to_string(*status) : "?"}});
}

std::string champ_select_unread(ClientTrouble trouble, Lang lang) {
  return fill_placeholders(words(lang).champ_select_unread,
                           {{"why", trouble_text(trouble, std::nullopt, lang)}});
}

std::string outcome_note(const PlayerEntry& entry, Lang lang) {
  const AnalysisWords& w = words(lang);
  std::string note(w.notes[static_cast<std::size_t>(entry.outcome)]);
  // Only a failed read carries a cause. For other outcomes the trouble and status fields are
  // ignored, and a failed read with no known trouble keeps the plain note.
  if (entry.outcome == Outcome::read_failed && entry.trouble != ClientTrouble::none)
    note += std::string(w.trouble_sep) + trouble_text(entry.trouble, entry.status, lang);
  return note;
}

std::string_view unknown_player(Lang lang) { return words(lang).unknown_player; }

std::string_view you_mark(Lang lang) { return words(lang).you; }

std::string refusal_text(const GuardError& refusal, Lang lang) {
  const AnalysisWords& w = words(lang);
  // Whatever is not a refused method is worded as a refused host, so a further kind of refusal
  // would need a branch of its own.
  if (refusal.refused() == GuardError::Refused::method)
    return fill_placeholders(w.refused_method, {{"method", refusal.value()}});
  return fill_placeholders(w.refused_host, {{"host", refusal.value()}});
}

}  // namespace qv
