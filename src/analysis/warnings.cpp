#include "analysis/warnings.h"

#include <algorithm>

#include "analysis/entries.h"
#include "analysis/history.h"
#include "core/percent.h"

namespace qv {
namespace {

constexpr std::string_view THIS_PLAYER = "这个玩家";
constexpr std::string_view COMMA = "，";
constexpr std::string_view LIST_COMMA = "、";

std::string str(long long n) { return std::to_string(n); }

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

std::string without_this_player(std::string text) {
  for (auto at = text.find(THIS_PLAYER); at != std::string::npos; at = text.find(THIS_PLAYER, at))
    text.erase(at, THIS_PLAYER.size());
  return text;
}

long long aram_count(const Summary& summary) { return count_of(summary.modes, MODE_ARAM); }

// Reasons R1..R5 for one teammate with a summary, in that order.
std::vector<std::string> reasons_for(const PlayerEntry& entry, const std::string& here) {
  const Summary& s = entry.summary;
  std::vector<std::string> reasons;
  long long n = s.total;
  long long aram = aram_count(s);
  long long ranked_n = s.ranked_n;

  // R1: the modes played. Only the mixed form depends on the current queue.
  if (ranked_n == 0 && n >= 1 && aram >= n) {
    reasons.push_back("这个玩家是个乱斗哥，近" + str(n) + "场游戏全部为大乱斗");
  } else if (ranked_n == 0) {
    reasons.push_back("过去" + str(n) + "场无排位");
  } else if (!entry.is_aram && 2 * aram >= n) {
    reasons.push_back("近" + str(n) + "场游戏有" + str(aram) + "场为大乱斗");
  }

  // R2: the win rate below one half.
  long long wins = s.wins;
  long long losses = s.losses;
  long long decided = wins + losses;
  if (decided >= 1 && 2 * wins < decided) {
    reasons.push_back("这个玩家近" + str(decided) + "场排位胜率为" +
                      str(win_percent(static_cast<int>(wins), static_cast<int>(losses))) + "%");
  }

  // R3: a main position that is not the assigned one.
  const auto& main = s.main_pos;
  long long pt = s.pos_total;
  bool scattered = false;
  if (main && !here.empty() && here != POS_UNKNOWN && pt >= 1) {
    long long count = count_of(s.positions, *main);
    if (2 * count >= pt) {
      if (*main != here) reasons.push_back("这个玩家近" + str(pt) + "场排位主玩" + *main);
    } else if (pt >= 5) {
      scattered = true;
    }
  }

  // R4: the champion pool first, the positions only in its place.
  if (pool_tag(s) == "分散") {
    reasons.push_back("英雄池分散，近" + str(ranked_n) + "场排位用了" + str(s.champ_total) +
                      "个英雄");
  } else if (scattered) {
    reasons.push_back("这个玩家近" + str(pt) + "场排位位置分散");
  }

  // R5: low damage.
  long long low = s.low_dmg;
  if (low >= 1) reasons.push_back("有" + str(low) + "场伤害不足6000");
  return reasons;
}

// The opponent's tags T1..T3, in that order.
std::vector<std::string> tags_for(const PlayerEntry& entry, const std::string& pos) {
  const Summary& s = entry.summary;
  std::vector<std::string> tags;
  long long total = s.total;
  long long aram = aram_count(s);
  long long ranked_n = s.ranked_n;

  if (total >= 1 && 2 * aram >= total && ranked_n < 5) {
    tags.push_back("乱斗哥");
  } else if (ranked_n >= 1 && ranked_n <= 4) {
    tags.push_back("只打了" + str(ranked_n) + "场排位");
  }

  const auto& main = s.main_pos;
  if (main && *main != pos) {
    tags.push_back("主玩" + *main + "的");
  } else if (main) {
    long long pt = s.pos_total;
    long long count = count_of(s.positions, *main);
    if (pt >= 1 && 2 * count < pt) tags.push_back("位置分散");
  }

  long long wins = s.wins;
  long long losses = s.losses;
  long long decided = wins + losses;
  // wins / decided < 0.45, kept in whole numbers.
  if (decided >= 1 && 20 * wins < 9 * decided) {
    tags.push_back("胜率" + str(win_percent(static_cast<int>(wins), static_cast<int>(losses))) +
                   "%");
  }
  return tags;
}

}  // namespace

std::string warn_text(const PlayerEntry& entry) {
  if (entry.is_self) return "";
  switch (entry.outcome) {
    case Outcome::analysed:
      break;
    case Outcome::unidentified:
      return std::string(THIS_PLAYER) + "信息未获取";
    case Outcome::private_history:
      return std::string(THIS_PLAYER) + "战绩未公开";
    case Outcome::read_failed:  // says nothing about the player
    case Outcome::hidden:       // not yet known who he is
      return "";
  }
  std::string pos = entry.pos.empty() ? std::string(POS_UNKNOWN) : entry.pos;
  auto reasons = reasons_for(entry, pos);
  // Read as one sentence: only the first reason names "this player".
  for (std::size_t i = 1; i < reasons.size(); ++i) reasons[i] = without_this_player(reasons[i]);
  return join(reasons, COMMA);
}

std::vector<std::string> warn_texts(const std::vector<PlayerEntry>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const auto& entry : entries) texts.push_back(warn_text(entry));
  return texts;
}

std::string addressee(const PlayerEntry& entry) {
  if (!entry.pos.empty() && entry.pos != POS_UNKNOWN) return entry.pos;
  if (!entry.champ_in_hand.empty()) return entry.champ_in_hand;
  return std::string(POS_UNKNOWN);
}

std::vector<std::string> summary_lines(const std::vector<PlayerEntry>& entries) {
  std::vector<std::string> lines;
  for (const auto& entry : entries) {
    std::string text = warn_text(entry);
    if (text.empty()) continue;
    lines.push_back(addressee(entry) + "需要预警，" + text);
  }
  return lines;
}

std::string enemy_summary(const std::vector<PlayerEntry>& entries) {
  std::vector<std::pair<std::size_t, std::string>> rows;  // (place in POS_SHORT, row)
  for (const auto& entry : entries) {
    if (!entry.ok()) continue;
    const std::string& pos = entry.pos;
    auto it = std::find_if(POS_SHORT.begin(), POS_SHORT.end(),
                           [&](const auto& p) { return p.first == pos; });
    if (it == POS_SHORT.end()) continue;
    auto tags = tags_for(entry, pos);
    if (tags.empty()) continue;
    rows.emplace_back(it - POS_SHORT.begin(),
                      "对面" + std::string(it->second) + join(tags, LIST_COMMA));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> texts;
  for (auto& row : rows) texts.push_back(std::move(row.second));
  return join(texts, COMMA);
}

}  // namespace qv
