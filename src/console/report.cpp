#include "console/report.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "analysis/dictionaries.h"
#include "analysis/history.h"
#include "analysis/warnings.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "core/percent.h"
#include "core/text_width.h"
#include "core/utf8.h"

namespace qv {
namespace {

constexpr std::string_view kUnknownPos = "未知";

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

// A record value shown as text: champion names are strings, counts numbers.
std::string text_of(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (auto i = as_int(v)) return std::to_string(*i);
  return v.dump();
}

long long count_of(const Json& map, std::string_view key) { return get_int(map, key, 0); }

bool known_pos(const std::optional<std::string>& pos) { return pos && *pos != kUnknownPos; }

// Positions by count, largest first; equal counts keep the map's order.
std::vector<std::pair<std::string, long long>> sorted_positions(const Json& positions) {
  std::vector<std::pair<std::string, long long>> out;
  if (!positions.is_object()) return out;
  for (const auto& [name, count] : positions.items()) {
    out.emplace_back(name, as_int(count).value_or(0));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

std::string title_of(const Json& entry) {
  std::string title = get_str(entry, "name", "");
  if (auto level = get_int(entry, "level"); level && *level != 0) {
    title += "  Lv." + std::to_string(*level);
  }
  if (auto pos = get_str(entry, "pos"); pos && !pos->empty() && *pos != kUnknownPos) {
    title += "  ";
    if (is_true(entry, "enemy")) title += "对手";
    title += *pos;
  }
  if (is_true(entry, "auto")) title += "  补位";
  if (!is_true(entry, "ok")) title += "   （战绩未公开）";
  return title;
}

std::string modes_text(const Json& modes) {
  std::vector<std::string> parts;
  for (std::string_view cls : {MODE_ARAM, MODE_RANKED, MODE_OTHER}) {
    if (long long n = count_of(modes, cls); n != 0) {
      parts.push_back(std::string(cls) + " " + std::to_string(n));
    }
  }
  return join(parts, " · ");
}

std::string ranked_text(const Json& sum) {
  long long wins = get_int(sum, "wins", 0);
  long long losses = get_int(sum, "losses", 0);
  long long unknown = get_int(sum, "unknown", 0);
  std::string rate =
      wins + losses == 0
          ? "—"
          : std::to_string(win_percent(static_cast<int>(wins), static_cast<int>(losses))) + "%";
  std::string line = std::to_string(wins) + "胜 " + std::to_string(losses) + "负   " + rate;
  if (unknown > 0) line += "    (未判定 " + std::to_string(unknown) + ")";
  return line;
}

std::string champions_text(const Json& sum, const Json& top) {
  std::vector<std::string> parts;
  for (const Json& pair : top) {
    const Json& name = pair.is_array() && !pair.empty() ? pair[0] : pair;
    const Json& count = pair.is_array() && pair.size() > 1 ? pair[1] : Json();
    parts.push_back(text_of(name) + " ×" + text_of(count));
  }
  std::string line = join(parts, " · ");
  long long total = get_int(sum, "champ_total", 0);
  if (total > static_cast<long long>(top.size())) {
    line += "\u3000（共" + std::to_string(total) + "个英雄";
    std::string tag = pool_tag(sum);
    line += tag.empty() ? "）" : "·" + tag + "）";
  }
  return line;
}

std::string position_mark(const Json& entry, const Json& sum, const std::string& top) {
  auto pos = get_str(entry, "pos");
  if (is_true(entry, "enemy")) {
    if (pos && top == *pos) return "    (✓)";
    long long pos_total = get_int(sum, "pos_total", 0);
    if (pos_total > 0 && count_of(member(sum, "positions"), top) * 2 < pos_total) {
      return "    （位置分散）";
    }
    return "    （主玩" + top + "）";
  }
  if (!known_pos(pos)) return "";
  return top == *pos ? "    (✓)" : "    (≠)";
}

// The five most recent ranked games that were played out, newest first.
std::optional<std::string> streak_warning(const Json& sum) {
  int taken = 0;
  int wins = 0;
  for (const Json& game : array_or_empty(sum, "games")) {
    if (taken == 5) break;
    std::string queue = get_str(game, "queue", "");
    if (classify(queue) != MODE_RANKED || is_true(game, "remake")) continue;
    ++taken;
    // An undecided game counts as a loss here.
    if (is_true(game, "win")) ++wins;
  }
  if (taken < 5 || wins > 1) return std::nullopt;
  return "近5场排位" + std::to_string(wins) + "胜" + std::to_string(5 - wins) + "负";
}

std::vector<std::string> warnings_of(const Json& entry, const Json& sum) {
  std::vector<std::string> out;
  auto pos = get_str(entry, "pos");
  auto main_pos = get_str(sum, "main_pos");
  if (main_pos && known_pos(pos) && *main_pos != *pos) {
    long long pos_total = get_int(sum, "pos_total", 0);
    if (count_of(member(sum, "positions"), *main_pos) * 2 >= pos_total) {
      out.push_back("主玩" + *main_pos);
    } else if (pos_total >= 5) {
      out.push_back("位置分散");
    }
  }
  if (long long low = get_int(sum, "low_dmg", 0); low > 0) {
    out.push_back(std::to_string(low) + "场伤害<6000");
  }
  const Json& modes = member(sum, "modes");
  if (is_true(entry, "is_aram")) {
    if (count_of(modes, MODE_ARAM) == 0) out.push_back("近N场无大乱斗");
  } else if (long long ranked = count_of(modes, MODE_RANKED); ranked == 1 || ranked == 2) {
    out.push_back("过去" + std::to_string(get_int(sum, "total", 0)) + "场仅" +
                  std::to_string(ranked) + "场排位");
  }
  if (auto streak = streak_warning(sum)) out.push_back(*streak);
  return out;
}

bool all_unidentified(const std::vector<Json>& entries) {
  return std::all_of(entries.begin(), entries.end(), [](const Json& e) {
    auto err = get_str(e, "err");
    return !is_true(e, "ok") && err && err->find("无法识别") != std::string::npos;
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

int header_count(const std::vector<Json>& entries) {
  std::vector<long long> totals;
  for (const Json& e : entries) {
    if (!is_true(e, "ok")) continue;
    const Json& sum = member(e, "sum");
    if (!sum.is_object()) continue;
    if (auto total = get_int(sum, "total"); total && *total != 0) totals.push_back(*total);
  }
  if (totals.empty()) return RECENT_N;
  std::sort(totals.begin(), totals.end());
  return static_cast<int>(totals[totals.size() / 2]);
}

void render_person(std::ostream& out, const Json& entry, const std::string& thin) {
  out << ' ' << pad(cut(title_of(entry), W - 2), W - 2) << '\n';
  auto end_block = [&] { out << thin << '\n'; };
  if (!is_true(entry, "ok")) return end_block();

  const Json& sum = member(entry, "sum");
  long long total = get_int(sum, "total", 0);
  if (total == 0) {
    out << "   数据    无最近对局\n";
    return end_block();
  }
  out << "   模式    过去" << total << "场：" << modes_text(member(sum, "modes")) << '\n';
  if (get_int(sum, "ranked_n", 0) == 0) {
    out << "   排位    无排位记录\n";
    return end_block();
  }
  out << "   排位    " << ranked_text(sum) << '\n';

  Json top = array_or_empty(sum, "top_champs");
  if (!top.empty()) out << "   英雄    " << champions_text(sum, top) << '\n';

  auto positions = sorted_positions(member(sum, "positions"));
  if (!positions.empty()) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < positions.size() && i < 3; ++i) {
      parts.push_back(positions[i].first + " " + std::to_string(positions[i].second));
    }
    out << "   位置    " << join(parts, " · ") << position_mark(entry, sum, positions[0].first)
        << '\n';
  }

  if (is_true(entry, "no_warn")) return end_block();
  auto warnings = warnings_of(entry, sum);
  if (!warnings.empty()) out << "   预警    ⚠ " << join(warnings, " · ") << '\n';
  end_block();
}

void print_summary(std::ostream& out, const std::vector<Json>& entries, const SwapAdvice& advice,
                   bool is_aram) {
  const std::string bar(W, '=');
  const std::string thin(W, '-');
  out << '\n' << bar << '\n' << " 总结\n" << thin << '\n';
  auto lines = summary_lines(entries);
  if (lines.empty()) out << " 四个队友均无异常。\n";
  for (const auto& line : lines) out << ' ' << line << '\n';
  out << thin << '\n';

  std::string before = std::to_string(advice.before) + "/" + std::to_string(advice.players);
  if (is_aram) {
    out << " 换位建议：大乱斗没有分路，不适用\n";
  } else if (!advice.moves.empty()) {
    out << " 换位建议：" << before << " 人在主玩位置 → 换后 " << advice.after << "/"
        << advice.players << '\n';
    for (const SwapMove& move : advice.moves) {
      out << "   " << pad(cut(move.name, 22), 24) << move.from << " → " << move.to << '\n';
    }
  } else {
    out << " 换位建议：没有（" << before << " 人在主玩位置）\n";
  }
  out << bar << '\n' << std::flush;
}

void render(std::ostream& out, const std::vector<Json>& entries, double elapsed,
            const std::vector<Json>& opp_entries, bool show_swap, const std::string& title) {
  const std::string bar(W, '=');
  const std::string thin(W, '-');

  std::string head = " " + title + " · 过去 " + std::to_string(header_count(entries)) + " 场";
  std::string stamp = clock_text();
  int gap = std::max(1, W - swidth(head) - swidth(stamp));
  out << '\n'
      << bar << '\n'
      << head << std::string(static_cast<std::size_t>(gap), ' ') << stamp << '\n'
      << bar << '\n';

  if (entries.empty()) out << "  （没有可显示的队友：可能不在选人阶段，或队友信息被隐藏）\n";
  for (const Json& e : entries) render_person(out, e, thin);

  if (!opp_entries.empty()) {
    out << '\n' << pad(" 〔 对 方 〕", W) << '\n' << bar << '\n';
    if (all_unidentified(opp_entries)) {
      out << " 对方 " << opp_entries.size() << " 人的名字/ID 在选人阶段被隐藏，无法查询\n"
          << thin << '\n';
    } else {
      for (const Json& e : opp_entries) render_person(out, e, thin);
    }
  }

  out << " 用时 " << one_decimal(elapsed) << 's';
  auto hidden = std::count_if(entries.begin(), entries.end(),
                              [](const Json& e) { return !is_true(e, "ok"); });
  if (hidden > 0) out << " · " << hidden << " 名队友战绩未公开";
  out << '\n' << bar << '\n' << std::flush;

  if (!show_swap) return;
  bool is_aram = std::any_of(entries.begin(), entries.end(),
                             [](const Json& e) { return is_true(e, "is_aram"); });
  print_summary(out, entries, swap_advice(entries), is_aram);
}

}  // namespace qv
