#include "console/report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

#include "analysis/dictionaries.h"
#include "analysis/findings.h"
#include "analysis/history.h"
#include "analysis/premades.h"
#include "analysis/warnings.h"
#include "analysis/wording.h"
#include "console/rank_line.h"
#include "core/clock.h"
#include "core/percent.h"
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

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool known_pos(Position pos) { return pos != Position::none; }

// Positions by count, largest first; equal counts keep the summary's order.
PositionCounts sorted_positions(const PositionCounts& positions) {
  PositionCounts out = positions;
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

std::string title_of(const PlayerEntry& entry) {
  std::string title = entry.name;
  if (entry.level && *entry.level != 0) title += "  Lv." + std::to_string(*entry.level);
  if (known_pos(entry.pos)) {
    title += "  ";
    if (entry.enemy) title += "对手";
    title += position_name(entry.pos);
  }
  if (entry.autofilled) title += "  补位";
  if (entry.outcome == Outcome::read_failed) {
    title += "   （战绩读取失败）";
  } else if (entry.outcome == Outcome::hidden) {
    title += "   （名字已隐藏，进入游戏后分析）";
  } else if (!entry.ok()) {
    title += "   （战绩未公开）";
  }
  return title;
}

std::string modes_text(const ModeCounts& modes) {
  std::vector<std::string> parts;
  for (Mode mode : {Mode::aram, Mode::ranked, Mode::other}) {
    if (int n = count_of(modes, mode); n != 0) {
      parts.push_back(std::string(mode_name(mode)) + " " + std::to_string(n));
    }
  }
  return join(parts, " · ");
}

std::string ranked_text(const Summary& sum) {
  std::string rate =
      sum.wins + sum.losses == 0 ? "—" : std::to_string(win_percent(sum.wins, sum.losses)) + "%";
  std::string line = std::to_string(sum.wins) + "胜 " + std::to_string(sum.losses) + "负   " + rate;
  if (sum.unknown > 0) line += "    (未判定 " + std::to_string(sum.unknown) + ")";
  return line;
}

std::string champions_text(const Summary& sum) {
  std::vector<std::string> parts;
  for (const auto& [name, count] : sum.top_champs) {
    parts.push_back(name + " ×" + std::to_string(count));
  }
  std::string line = join(parts, " · ");
  if (sum.champ_total > static_cast<int>(sum.top_champs.size())) {
    line += "\u3000（共" + std::to_string(sum.champ_total) + "个英雄";
    std::string_view tag = pool_name(pool_tag(sum));
    line += tag.empty() ? "）" : "·" + std::string(tag) + "）";
  }
  return line;
}

std::string position_mark(const PlayerEntry& entry, Position top) {
  const Summary& sum = entry.summary;
  if (entry.enemy) {
    if (top == entry.pos) return "    (✓)";
    if (sum.pos_total > 0 && count_of(sum.positions, top) * 2 < sum.pos_total) {
      return "    （位置分散）";
    }
    return "    （主玩" + std::string(position_name(top)) + "）";
  }
  if (!known_pos(entry.pos)) return "";
  return top == entry.pos ? "    (✓)" : "    (≠)";
}

// " 组队：A、B" where the client says they queued together, " 可能开黑：A、B"
// where recent games played on the same side suggest it.
std::vector<std::string> premade_lines(const std::vector<PlayerEntry>& entries) {
  std::vector<const PlayerEntry*> mates;
  for (const PlayerEntry& e : entries)
    if (!e.is_self) mates.push_back(&e);
  std::vector<std::string> lines;
  for (const PremadeGroup& group : premade_groups(mates)) {
    std::vector<std::string> names;
    for (std::size_t i : group.members) names.push_back(mates[i]->name);
    lines.push_back((group.source == PremadeSource::party ? "组队：" : "可能开黑：") +
                    join(names, "、"));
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

}  // namespace

int swidth(std::string_view text) { return display_width(text); }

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

int header_count(const std::vector<PlayerEntry>& entries) {
  std::vector<int> totals;
  for (const PlayerEntry& e : entries) {
    if (e.ok() && e.summary.total != 0) totals.push_back(e.summary.total);
  }
  if (totals.empty()) return RECENT_N;
  std::sort(totals.begin(), totals.end());
  return totals[totals.size() / 2];
}

void render_person(std::ostream& out, const PlayerEntry& entry, const std::string& thin) {
  out << ' ' << pad(cut(title_of(entry), W - 2), W - 2) << '\n';
  auto end_block = [&] { out << thin << '\n'; };
  // What is remembered of him: games met before, the player's tags and note.
  auto memory_lines = [&] {
    const long long now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    static const std::string MET = "   遇见    ", MARKS = "   标记    ";
    if (auto met = met_text(entry.remembered, now_ms); !met.empty())
      out << MET << cut(met, W - swidth(MET)) << '\n';
    if (auto marks = marks_text(entry.remembered); !marks.empty())
      out << MARKS << cut(marks, W - swidth(MARKS)) << '\n';
  };
  if (!entry.ok()) {
    memory_lines();
    return end_block();
  }

  const Summary& sum = entry.summary;
  if (sum.total == 0) {
    out << "   数据    无最近对局\n";
    memory_lines();
    return end_block();
  }
  out << "   模式    过去" << sum.total << "场：" << modes_text(sum.modes) << '\n';
  out << "   排位    " << (sum.ranked_n == 0 ? "无排位记录" : ranked_text(sum)) << '\n';
  if (auto line = rank_line({entry.rank ? rank_text(*entry.rank) : "", streak_text(entry.streak),
                             entry.champ ? champion_record_text(*entry.champ) : ""})) {
    out << *line << '\n';
  }
  memory_lines();
  if (sum.ranked_n == 0) return end_block();

  if (!sum.top_champs.empty()) out << "   英雄    " << champions_text(sum) << '\n';

  PositionCounts positions = sorted_positions(sum.positions);
  if (!positions.empty()) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < positions.size() && i < 3; ++i) {
      parts.push_back(std::string(position_name(positions[i].first)) + " " +
                      std::to_string(positions[i].second));
    }
    out << "   位置    " << join(parts, " · ") << position_mark(entry, positions[0].first) << '\n';
  }

  if (entry.no_warn) return end_block();
  std::string warnings = console_warnings(findings_of(entry), entry.pos);
  if (!warnings.empty()) out << "   预警    ⚠ " << warnings << '\n';
  end_block();
}

void print_summary(std::ostream& out, const std::vector<PlayerEntry>& entries,
                   const SwapAdvice& advice, bool is_aram, Audience audience) {
  const std::string bar(W, '=');
  const std::string thin(W, '-');
  out << '\n' << bar << '\n' << " 总结\n" << thin << '\n';
  if (audience != Audience::lineup) {
    // Friends hold no position and share no line-up: their lines name them,
    // and no swap is advised.
    bool any = false;
    for (const PlayerEntry& entry : entries) {
      std::string text = warn_text(entry);
      if (text.empty()) continue;
      out << ' ' << entry.name << " 需要预警，" << text << '\n';
      any = true;
    }
    if (!any) out << " 没有需要预警的玩家。\n";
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
  auto lines = summary_lines(entries);
  for (const auto& line : lines) out << ' ' << line << '\n';
  if (lines.empty()) {
    if (pending == 0 && analysed == 4) {
      out << " 四个队友均无异常。\n";
    } else if (pending == 0 && analysed == 0) {
      out << " 没有可分析的队友。\n";
    } else if (analysed > 0) {
      out << ' ' << (pending > 0 ? "其余 " : "") << analysed << " 名队友均无异常。\n";
    }
  }
  if (hidden > 0) out << ' ' << hidden << " 名队友名字已隐藏，进入游戏后分析\n";
  if (failed > 0) out << ' ' << failed << " 名队友战绩读取失败，无从判断\n";
  for (const std::string& line : premade_lines(entries)) out << ' ' << line << '\n';
  out << thin << '\n';

  std::string before = std::to_string(advice.before) + "/" + std::to_string(advice.players);
  if (is_aram) {
    out << " 换位建议：大乱斗没有分路，不适用\n";
  } else if (advice.players == 0) {
    out << " 换位建议：无从比较（没有已分析且有分路的队友）\n";
  } else if (!advice.moves.empty()) {
    out << " 换位建议：" << before << " 人在主玩位置 → 换后 " << advice.after << "/"
        << advice.players << '\n';
    for (const SwapMove& move : advice.moves) {
      out << "   " << pad(cut(move.name, 22), 24) << position_name(move.from) << " → "
          << position_name(move.to) << '\n';
    }
  } else if (pending > 0) {
    out << " 换位建议：没有（已分析的 " << advice.players << " 人中 " << advice.before
        << " 人在主玩位置）\n";
  } else {
    out << " 换位建议：没有（" << before << " 人在主玩位置）\n";
  }
  out << bar << '\n' << std::flush;
}

void render(std::ostream& out, const std::vector<PlayerEntry>& entries, double elapsed,
            const std::vector<PlayerEntry>& opp_entries, bool show_swap, const std::string& title,
            Audience audience) {
  const std::string bar(W, '=');
  const std::string thin(W, '-');

  std::string head = " " + title + " · 过去 " + std::to_string(header_count(entries)) + " 场";
  std::string stamp = clock_text();
  int gap = std::max(1, W - swidth(head) - swidth(stamp));
  out << '\n'
      << bar << '\n'
      << head << std::string(static_cast<std::size_t>(gap), ' ') << stamp << '\n'
      << bar << '\n';

  if (entries.empty()) out << "  （没有可显示的队友：选人阶段已结束，或客户端尚未列出队友）\n";
  for (const PlayerEntry& e : entries) render_person(out, e, thin);

  if (!opp_entries.empty()) {
    out << '\n' << pad(" 〔 对 方 〕", W) << '\n' << bar << '\n';
    if (all_unidentified(opp_entries)) {
      out << " 对方 " << opp_entries.size() << " 人的名字/ID 在选人阶段被隐藏，无法查询\n"
          << thin << '\n';
    } else {
      for (const PlayerEntry& e : opp_entries) render_person(out, e, thin);
    }
  }

  out << " 用时 " << one_decimal(elapsed) << 's';
  auto failed = std::count_if(entries.begin(), entries.end(), [](const PlayerEntry& e) {
    return e.outcome == Outcome::read_failed;
  });
  // A hidden name is nobody's history yet: not counted.
  auto unseen = std::count_if(entries.begin(), entries.end(), [](const PlayerEntry& e) {
    return !e.ok() && e.outcome != Outcome::read_failed && e.outcome != Outcome::hidden;
  });
  // The running game's report lists opponents only.
  const char* who = audience == Audience::friends               ? "好友"
                    : audience == Audience::self                ? "玩家"
                    : !entries.empty() && entries.front().enemy ? "对手"
                                                                : "队友";
  if (unseen > 0) out << " · " << unseen << " 名" << who << "战绩未公开";
  if (failed > 0) out << " · " << failed << " 名" << who << "战绩读取失败";
  out << '\n' << bar << '\n' << std::flush;

  if (!show_swap) return;
  bool is_aram =
      std::any_of(entries.begin(), entries.end(), [](const PlayerEntry& e) { return e.is_aram; });
  print_summary(out, entries, swap_advice(entries), is_aram, audience);
}

}  // namespace qv
