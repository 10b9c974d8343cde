#include "console/report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "analysis/warnings.h"
#include "analysis/wording.h"
#include "console/console_words.h"
#include "console/rank_line.h"
#include "core/clock.h"
#include "core/percent.h"
#include "core/placeholders.h"
#include "core/text_width.h"
#include "core/utf8.h"

namespace qv {
namespace {

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += sep;
    out += parts[i];
  }
  return out;
}

bool known_pos(Position pos) { return pos != Position::none; }

std::string fill(std::string_view text,
                 const std::map<std::string, std::string, std::less<>>& values) {
  return fill_placeholders(text, values);
}

std::string title_of(const PlayerEntry& entry, Lang lang) {
  const ConsoleWords& w = console_words(lang);
  std::string title = entry.name;
  if (entry.level && *entry.level != 0) title += "  Lv." + std::to_string(*entry.level);
  if (known_pos(entry.pos)) {
    title += "  ";
    if (entry.enemy) title += w.enemy_prefix;
    title += position_name(entry.pos, lang);
  }
  if (entry.autofilled) title += w.autofill;
  if (entry.outcome == Outcome::read_failed) {
    title += w.title_failed;
  } else if (entry.outcome == Outcome::hidden) {
    title += w.title_hidden;
  } else if (!entry.ok()) {
    title += w.title_private;
  }
  return title;
}

std::string modes_text(const ModeCounts& modes, Lang lang) {
  std::vector<std::string> parts;
  for (Mode mode : {Mode::aram, Mode::ranked, Mode::other}) {
    if (int n = count_of(modes, mode); n != 0) {
      parts.push_back(std::string(mode_name(mode, lang)) + " " + std::to_string(n));
    }
  }
  return join(parts, " · ");
}

std::string ranked_text(const Summary& sum, Lang lang) {
  const ConsoleWords& w = console_words(lang);
  std::string rate =
      sum.wins + sum.losses == 0 ? "—" : std::to_string(win_percent(sum.wins, sum.losses)) + "%";
  std::string line =
      fill(w.ranked_line,
           {{"w", std::to_string(sum.wins)}, {"l", std::to_string(sum.losses)}, {"rate", rate}});
  if (sum.unknown > 0) line += fill(w.undecided, {{"n", std::to_string(sum.unknown)}});
  return line;
}

std::string champions_text(const Summary& sum, Pool pool, Lang lang) {
  const ConsoleWords& w = console_words(lang);
  std::vector<std::string> parts;
  for (const auto& [name, count] : sum.top_champs) {
    parts.push_back(name + " ×" + std::to_string(count));
  }
  std::string line = join(parts, " · ");
  if (sum.champ_total > static_cast<int>(sum.top_champs.size())) {
    line += fill(w.champ_total, {{"n", std::to_string(sum.champ_total)}});
    std::string_view tag = pool_name(pool, lang);
    line += tag.empty() ? std::string(w.champ_total_end)
                        : fill(w.champ_total_tag, {{"tag", std::string(tag)}});
  }
  return line;
}

std::string position_mark(const PlayerEntry& entry, Position top, Lang lang) {
  const ConsoleWords& w = console_words(lang);
  const Summary& sum = entry.summary;
  if (entry.enemy) {
    if (top == entry.pos) return "    (✓)";
    if (sum.pos_total > 0 && count_of(sum.positions, top) * 2 < sum.pos_total) {
      return std::string(w.mark_scattered);
    }
    return fill(w.mark_main, {{"pos", std::string(position_name(top, lang))}});
  }
  if (!known_pos(entry.pos)) return "";
  return top == entry.pos ? "    (✓)" : "    (≠)";
}

// " 组队：A、B" where the client says they queued together, " 可能开黑：A、B"
// where recent games played on the same side suggest it.
std::vector<std::string> premade_lines(const std::vector<PlayerEntry>& entries, Lang lang) {
  const ConsoleWords& w = console_words(lang);
  // By group number, numbered in the order of their first members.
  std::vector<std::vector<std::string>> names;
  std::vector<PremadeSource> sources;
  for (const PlayerEntry& e : entries) {
    if (e.group == 0) continue;
    const auto g = static_cast<std::size_t>(e.group);
    if (g > names.size()) {
      names.resize(g);
      sources.resize(g, e.group_source);
    }
    names[g - 1].push_back(e.name);
  }
  std::vector<std::string> lines;
  for (std::size_t g = 0; g < names.size(); ++g) {
    lines.push_back(fill(sources[g] == PremadeSource::party ? w.party : w.likely_premade,
                         {{"names", join(names[g], w.list_sep)}}));
  }
  return lines;
}

bool all_unidentified(const std::vector<PlayerEntry>& entries) {
  return std::all_of(entries.begin(), entries.end(), [](const PlayerEntry& e) {
    return e.outcome == Outcome::unidentified || e.outcome == Outcome::hidden;
  });
}

std::string one_decimal(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return buf;
}

// One character as it takes its place on a line: a code point with the
// marks and joined code points that print with it.
struct Cluster {
  std::string text = {};
  int width = 0;
  bool space = false;  // a place to break, dropped there
  bool wide = false;   // a CJK character: a line may break before or after it
  char32_t first = 0;
};

bool closing(char32_t cp) {
  static constexpr std::u32string_view set = U")]}>,.;:!?%…·×’”）］｝〉》」』】〕，。、：；！？％";
  return set.find(cp) != std::u32string_view::npos;
}

bool opening(char32_t cp) {
  static constexpr std::u32string_view set = U"([{<‘“（［｛〈《「『【〔";
  return set.find(cp) != std::u32string_view::npos;
}

bool emoji_modifier(char32_t cp) { return cp >= 0x1F3FB && cp <= 0x1F3FF; }

std::vector<Cluster> clusters_of(std::string_view text) {
  std::vector<Cluster> out;
  bool joined = false;  // after a zero width joiner: the next code point prints with it
  for_each_code_point(text, [&](char32_t cp) {
    const int w = char_width(cp);
    if (!out.empty() && (w == 0 || joined || emoji_modifier(cp))) {
      // Counted as display_width counts it, so that the report's measures agree.
      append_utf8(out.back().text, cp);
      out.back().width += w;
      joined = cp == 0x200D;
      return;
    }
    joined = cp == 0x200D;
    Cluster c{.width = w, .space = cp == U' ' || cp == 0x3000, .wide = w == 2, .first = cp};
    append_utf8(c.text, cp);
    out.push_back(std::move(c));
  });
  return out;
}

// A run of characters between places to break at a space, with the spaces before it.
struct Word {
  std::vector<Cluster> lead;  // the spaces before it
  std::vector<Cluster> body;
};

int width_of(const std::vector<Cluster>& cs, std::size_t from = 0,
             std::size_t to = std::string::npos) {
  int w = 0;
  for (std::size_t i = from; i < std::min(to, cs.size()); ++i) w += cs[i].width;
  return w;
}

// May a line break between body[i - 1] and body[i] of one word?
bool cjk_break(const std::vector<Cluster>& body, std::size_t i) {
  return (body[i - 1].wide || body[i].wide) && !closing(body[i].first) &&
         !opening(body[i - 1].first);
}

// After the enumeration comma of a list of names: the break that keeps each name whole.
bool list_break(const std::vector<Cluster>& body, std::size_t i) {
  static constexpr std::u32string_view commas = U"、";
  return commas.find(body[i - 1].first) != std::u32string_view::npos;
}

// Where a line that can hold body[at, fit) breaks: after the last list comma
// that fits, else between the last CJK characters that fit; `at` when neither.
std::size_t break_before(const std::vector<Cluster>& body, std::size_t at, std::size_t fit) {
  for (std::size_t i = fit; i > at; --i)
    if (list_break(body, i)) return i;
  for (std::size_t i = fit; i > at; --i)
    if (cjk_break(body, i)) return i;
  return at;
}

std::vector<Word> words_of(const std::vector<Cluster>& cs) {
  std::vector<Word> words;
  std::vector<Cluster> spaces;
  for (const Cluster& c : cs) {
    if (c.space) {
      spaces.push_back(c);
      continue;
    }
    // " ·" and " ×" stay with the word before them: no line starts with them.
    if (words.empty() || (!spaces.empty() && !closing(c.first))) {
      words.push_back({std::move(spaces), {}});
    } else {
      words.back().body.insert(words.back().body.end(), spaces.begin(), spaces.end());
    }
    spaces.clear();
    words.back().body.push_back(c);
  }
  return words;
}

void wrap_paragraph(std::string_view text, int first_width, int width,
                    std::vector<std::string>& lines) {
  std::string line;
  int used = 0;
  auto limit = [&] { return std::max(1, lines.empty() ? first_width : width); };
  auto new_line = [&] {
    lines.push_back(std::move(line));
    line.clear();
    used = 0;
  };
  auto put = [&](const std::vector<Cluster>& cs, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      line += cs[i].text;
      used += cs[i].width;
    }
  };
  for (const Word& word : words_of(clusters_of(text))) {
    const int lead = used == 0 ? 0 : width_of(word.lead);
    const int body = width_of(word.body);
    if (used + lead + body <= limit()) {
      if (used > 0) put(word.lead, 0, word.lead.size());
      put(word.body, 0, word.body.size());
      continue;
    }
    // A word that fits a line of its own starts the next one, unless it is
    // a long run of CJK text: that fills this line as CJK text is set.
    bool cjk = false;
    for (std::size_t i = 1; i < word.body.size() && !cjk; ++i) cjk = cjk_break(word.body, i);
    if (used > 0 && body <= width && !(cjk && body > width / 2)) {
      new_line();
      put(word.body, 0, word.body.size());
      continue;
    }
    // Wider than a line: it fills this line and the next ones, broken
    // between CJK characters where it can be, else where the line ends. A
    // word with no CJK break in what is left of this line starts the next.
    if (used > 0) {
      const int room = limit() - used - width_of(word.lead);
      std::size_t fit = 0;
      while (fit + 1 < word.body.size() && width_of(word.body, 0, fit + 1) <= room) ++fit;
      if (break_before(word.body, 0, fit) > 0)
        put(word.lead, 0, word.lead.size());
      else
        new_line();
    }
    std::size_t at = 0;
    while (at < word.body.size()) {
      const int room = limit() - used;
      std::size_t fit = at;  // the clusters from `at` up to `fit` fit the line
      while (fit < word.body.size() && width_of(word.body, at, fit + 1) <= room) ++fit;
      if (fit == word.body.size()) {
        put(word.body, at, fit);
        break;
      }
      std::size_t cut_at = break_before(word.body, at, fit);
      if (cut_at == at) cut_at = std::max(fit, at + 1);
      put(word.body, at, cut_at);
      at = cut_at;
      new_line();
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

int swidth(std::string_view text) { return display_width(text); }

std::vector<std::string> wrap(std::string_view text, int first_width, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    wrap_paragraph(text.substr(start, end - start), first_width, width, lines);
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return lines;
}

void print_wrapped(std::ostream& out, std::string_view lead, std::string_view text, int indent) {
  const std::vector<std::string> lines = wrap(text, W - swidth(lead), W - indent);
  out << lead << (lines.empty() ? std::string() : lines.front()) << '\n';
  for (std::size_t i = 1; i < lines.size(); ++i)
    out << std::string(static_cast<std::size_t>(indent), ' ') << lines[i] << '\n';
}

std::string pad(std::string_view value, int n) {
  std::string out(value);
  out.append(static_cast<std::size_t>(std::max(0, n - swidth(value))), ' ');
  return out;
}

std::string cut(std::string_view value, int n) {
  if (swidth(value) <= n) return std::string(value);
  std::string out;
  int used = 0;
  bool full = false;
  // Stop at the first code point that does not fit, even if a narrower one
  // after it would: the cut keeps a prefix.
  for_each_code_point(value, [&](char32_t cp) {
    if (full) return;
    int w = char_width(cp);
    if (used + w > n - 1) {
      full = true;
      return;
    }
    used += w;
    append_utf8(out, cp);
  });
  return out + "…";
}

void print_line(std::ostream& out, std::string_view line) {
  const std::size_t text = std::min(line.find_first_not_of(' '), line.size());
  print_wrapped(out, line.substr(0, text), line.substr(text), static_cast<int>(text) + 2);
}

int header_count(const std::vector<PlayerEntry>& entries) {
  std::vector<int> totals;
  for (const PlayerEntry& e : entries) {
    if (e.ok() && e.summary.total != 0) totals.push_back(e.summary.total);
  }
  if (totals.empty()) return RECENT_N;
  std::sort(totals.begin(), totals.end());
  return totals[totals.size() / 2];
}

void render_person(std::ostream& out, const PlayerEntry& entry, const std::string& thin,
                   Lang lang) {
  const ConsoleWords& w = console_words(lang);
  out << ' ' << pad(cut(title_of(entry, lang), W - 2), W - 2) << '\n';
  auto end_block = [&] { out << thin << '\n'; };
  // A label and its text, whose further lines start under the text.
  auto labelled = [&](std::string_view label, const std::string& text) {
    print_wrapped(out, label, text, swidth(label));
  };
  // The season and his mastery: public like his rank, also for a player whose games are not.
  auto season_line = [&] {
    if (!entry.season) return;
    if (auto season = season_text(*entry.season, lang); !season.empty())
      labelled(w.season_label, season);
  };
  auto mastery_line = [&] {
    if (!entry.mastery) return;
    if (auto mastery = mastery_text(*entry.mastery, lang); !mastery.empty())
      labelled(w.mastery_label, mastery);
  };
  // What is remembered of him: games met before, the player's tags and note.
  auto memory_lines = [&] {
    const long long now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    if (auto met = met_text(entry.remembered, now_ms, lang); !met.empty())
      labelled(w.met_label, met);
    // A note may hold line breaks: each of its lines stays in the block.
    if (auto marks = marks_text(entry.remembered, lang); !marks.empty())
      print_wrapped(out, w.marks_label, marks, swidth(w.marks_label));
  };
  if (!entry.ok()) {
    // What the client did, when a read of his failed.
    if (entry.outcome == Outcome::read_failed && entry.trouble != ClientTrouble::none) {
      print_wrapped(out, w.why_label, trouble_text(entry.trouble, entry.status, lang),
                    swidth(w.why_label));
    }
    // A rank is public, also for a player whose games are not.
    if (entry.rank) {
      if (auto line = rank_line({rank_text(*entry.rank, lang)}, lang)) out << *line << '\n';
    }
    season_line();
    mastery_line();
    memory_lines();
    return end_block();
  }

  const Summary& sum = entry.summary;
  if (sum.total == 0) {
    out << w.data_label << w.no_games << '\n';
    memory_lines();
    return end_block();
  }
  labelled(w.modes_label, fill(w.modes_line, {{"total", std::to_string(sum.total)},
                                              {"modes", modes_text(sum.modes, lang)}}));
  labelled(w.ranked_label, sum.ranked_n == 0 ? std::string(w.no_ranked) : ranked_text(sum, lang));
  if (auto line = rank_line(
          {entry.ranks.empty() ? entry.rank ? rank_text(*entry.rank, lang) : ""
                               : ranks_text(entry.ranks, lang),
           streak_text(entry.streak, lang),
           entry.champ ? champion_record_text(*entry.champ, entry.card.first_time, sum.total, lang)
                       : ""},
          lang)) {
    out << *line << '\n';
  }
  season_line();
  memory_lines();
  const bool ranked = sum.ranked_n > 0;
  if (ranked && !sum.top_champs.empty())
    labelled(w.champs_label, champions_text(sum, entry.card.pool, lang));
  mastery_line();

  const PositionCounts& positions = entry.card.positions;
  if (ranked && !positions.empty()) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < positions.size() && i < 3; ++i) {
      parts.push_back(std::string(position_name(positions[i].first, lang)) + " " +
                      std::to_string(positions[i].second));
    }
    labelled(w.roles_label, join(parts, " · ") + position_mark(entry, positions[0].first, lang));
  }
  if (auto traits = traits_text(entry.card.traits, lang); !traits.empty())
    labelled(w.traits_label, traits);

  if (!ranked || entry.no_warn) return end_block();
  std::string warnings = console_warnings(entry.card.findings, entry.pos, lang);
  if (!warnings.empty()) labelled(w.warn_label, warnings);
  end_block();
}

void print_summary(std::ostream& out, const std::vector<PlayerEntry>& entries,
                   const SwapAdvice& advice, bool is_aram, Audience audience, Lang lang) {
  const ConsoleWords& w = console_words(lang);
  const std::string bar(W, '=');
  const std::string thin(W, '-');
  out << '\n' << bar << '\n' << w.summary << '\n' << thin << '\n';
  if (audience != Audience::lineup) {
    // Friends hold no position and share no line-up: their lines name them,
    // and no swap is advised.
    bool any = false;
    for (const PlayerEntry& entry : entries) {
      std::string text = warn_text(entry, lang);
      if (text.empty()) continue;
      print_line(out, fill(w.friend_line, {{"name", entry.name}, {"text", text}}));
      any = true;
    }
    if (!any) out << w.nothing_to_warn << '\n';
    out << bar << '\n' << std::flush;
    return;
  }
  // Only players somebody analysed are called fine; the others are named as
  // what they are.
  int analysed = 0, hidden = 0, failed = 0;
  for (const PlayerEntry& e : entries) {
    if (e.is_self) continue;
    analysed += e.ok();
    hidden += e.outcome == Outcome::hidden;
    failed += e.outcome == Outcome::read_failed;
  }
  const int pending = hidden + failed;
  auto n = [](int v) {
    return std::map<std::string, std::string, std::less<>>{{"n", std::to_string(v)}};
  };
  auto lines = summary_lines(entries, lang);
  for (const auto& line : lines) print_line(out, " " + line);
  if (lines.empty()) {
    if (pending == 0 && analysed == 4) {
      out << w.four_fine << '\n';
    } else if (pending == 0 && analysed == 0) {
      out << w.none_to_analyse << '\n';
    } else if (analysed > 0) {
      print_line(out, fill(pending > 0 ? w.others_fine : w.n_fine, n(analysed)));
    }
  }
  if (hidden > 0) print_line(out, fill(w.hidden_mates, n(hidden)));
  if (failed > 0) print_line(out, fill(w.failed_mates, n(failed)));
  for (const std::string& line : premade_lines(entries, lang)) print_line(out, line);
  out << thin << '\n';

  const std::map<std::string, std::string, std::less<>> numbers = {
      {"before", std::to_string(advice.before)},
      {"after", std::to_string(advice.after)},
      {"n", std::to_string(advice.players)}};
  if (is_aram) {
    out << w.swap_aram << '\n';
  } else if (advice.players == 0) {
    print_line(out, w.swap_nothing);
  } else if (!advice.moves.empty()) {
    print_line(out, fill(w.swap_moves, numbers));
    for (const SwapMove& move : advice.moves) {
      out << "   " << pad(cut(move.name, 22), 24) << position_name(move.from, lang) << " → "
          << position_name(move.to, lang) << '\n';
    }
  } else if (pending > 0) {
    print_line(out, fill(w.swap_none_of, numbers));
  } else {
    print_line(out, fill(w.swap_none, numbers));
  }
  out << bar << '\n' << std::flush;
}

void render(std::ostream& out, const std::vector<PlayerEntry>& entries, double elapsed,
            const std::vector<PlayerEntry>& opp_entries, const std::optional<SwapAdvice>& summary,
            const std::string& title, Audience audience, Lang lang) {
  const ConsoleWords& w = console_words(lang);
  const std::string bar(W, '=');
  const std::string thin(W, '-');

  std::string head = fill(w.head, {{"title", title}, {"n", std::to_string(header_count(entries))}});
  std::string stamp = clock_text();
  // The time of day keeps its place at the end of the line.
  head = cut(head, W - 1 - swidth(stamp));
  int gap = std::max(1, W - swidth(head) - swidth(stamp));
  out << '\n'
      << bar << '\n'
      << head << std::string(static_cast<std::size_t>(gap), ' ') << stamp << '\n'
      << bar << '\n';

  // Who among the opponents queued together, as the summary says it of teammates.
  auto opponent_premades = [&](const std::vector<PlayerEntry>& opponents) {
    const std::vector<std::string> lines = premade_lines(opponents, lang);
    for (const std::string& line : lines) print_line(out, line);
    if (!lines.empty()) out << thin << '\n';
  };
  if (entries.empty()) print_line(out, w.no_entries);
  for (const PlayerEntry& e : entries) render_person(out, e, thin, lang);
  if (!entries.empty() && entries.front().enemy) opponent_premades(entries);

  if (!opp_entries.empty()) {
    out << '\n' << pad(w.opponents_header, W) << '\n' << bar << '\n';
    if (all_unidentified(opp_entries)) {
      print_line(out, fill(w.opponents_hidden, {{"n", std::to_string(opp_entries.size())}}));
      out << thin << '\n';
    } else {
      for (const PlayerEntry& e : opp_entries) render_person(out, e, thin, lang);
      opponent_premades(opp_entries);
    }
  }

  out << fill(w.took, {{"s", one_decimal(elapsed)}});
  auto failed = std::count_if(entries.begin(), entries.end(), [](const PlayerEntry& e) {
    return e.outcome == Outcome::read_failed;
  });
  // A hidden name is nobody's history yet: not counted.
  auto unseen = std::count_if(entries.begin(), entries.end(), [](const PlayerEntry& e) {
    return !e.ok() && e.outcome != Outcome::read_failed && e.outcome != Outcome::hidden;
  });
  // The running game's report lists opponents only.
  const std::string who(audience == Audience::friends               ? w.who_friends
                        : audience == Audience::self                ? w.who_players
                        : !entries.empty() && entries.front().enemy ? w.who_opponents
                                                                    : w.who_teammates);
  if (unseen > 0) out << fill(w.tail_private, {{"n", std::to_string(unseen)}, {"who", who}});
  if (failed > 0) out << fill(w.tail_failed, {{"n", std::to_string(failed)}, {"who", who}});
  out << '\n' << bar << '\n' << std::flush;

  if (!summary) return;
  bool is_aram =
      std::any_of(entries.begin(), entries.end(), [](const PlayerEntry& e) { return e.is_aram; });
  print_summary(out, entries, *summary, is_aram, audience, lang);
}

}  // namespace qv
