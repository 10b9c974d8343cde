#include "analysis/player_form.h"

#include <array>
#include <utility>

namespace qv {

namespace {

struct TierName {
  std::string_view tier;
  std::string_view name;
  bool apex;  // master and up: one league, no divisions
};

constexpr std::array<TierName, 10> TIERS = {{
    {"IRON", "坚韧黑铁", false},
    {"BRONZE", "英勇黄铜", false},
    {"SILVER", "不屈白银", false},
    {"GOLD", "荣耀黄金", false},
    {"PLATINUM", "华贵铂金", false},
    {"EMERALD", "流光翡翠", false},
    {"DIAMOND", "璀璨钻石", false},
    {"MASTER", "超凡大师", true},
    {"GRANDMASTER", "傲世宗师", true},
    {"CHALLENGER", "最强王者", true},
}};

const TierName* find_tier(std::string_view tier) {
  for (const TierName& t : TIERS) {
    if (t.tier == tier) return &t;
  }
  return nullptr;
}

bool shown_division(std::string_view division) {
  return division == "I" || division == "II" || division == "III" || division == "IV";
}

}  // namespace

std::string_view rank_queue(std::optional<long long> queue_id) {
  return queue_id == QUEUE_ID_FLEX ? QUEUE_FLEX : QUEUE_SOLO;
}

long long queue_id_of(std::string_view queue_type) {
  return queue_type == QUEUE_FLEX ? QUEUE_ID_FLEX : QUEUE_ID_SOLO;
}

std::string_view tier_name(std::string_view tier) {
  const TierName* t = find_tier(tier);
  return t ? t->name : std::string_view();
}

std::optional<Rank> rank_in(const std::optional<RankedStats>& stats, std::string_view queue_type) {
  if (!stats) return std::nullopt;
  const QueueRank* entry = stats->find(queue_type);
  if (!entry) return std::nullopt;
  Rank rank{std::string(queue_type), entry->tier, entry->division, entry->league_points, ""};
  if (entry->tier.empty() || entry->tier == "NONE") {
    rank.text = "未定级";
    return rank;
  }
  const TierName* tier = find_tier(entry->tier);
  if (!tier) return std::nullopt;
  rank.text = tier->name;
  if (!tier->apex && shown_division(entry->division)) rank.text += " " + entry->division;
  if (entry->league_points) rank.text += " " + std::to_string(*entry->league_points) + "点";
  return rank;
}

QueueRecord queue_record(const std::vector<Game>& games, long long queue_id) {
  QueueRecord record;
  for (const Game& g : games) {
    if (g.queue_id != queue_id || g.remake || !g.win) continue;
    ++(*g.win ? record.wins : record.losses);
  }
  return record;
}

std::string queue_record_text(std::string_view queue_type, const QueueRecord& record) {
  if (record.wins + record.losses == 0) return {};
  std::string label = queue_type == QUEUE_FLEX ? "灵活" : "单双";
  return label + " " + std::to_string(record.wins) + "胜" + std::to_string(record.losses) + "负";
}

int streak(const std::vector<Game>& games, const std::function<bool(const Game&)>& ranked) {
  std::optional<bool> result;
  int run = 0;
  for (const Game& g : games) {
    if (g.remake || !ranked(g)) continue;
    if (!g.win || (result && *g.win != *result)) break;
    result = g.win;
    ++run;
  }
  if (run < MIN_STREAK) return 0;
  return *result ? run : -run;
}

std::string streak_text(int streak) {
  if (streak == 0) return {};
  return std::to_string(streak > 0 ? streak : -streak) + (streak > 0 ? "连胜" : "连败");
}

std::optional<ChampionRecord> champion_record(const std::vector<Game>& games,
                                              std::optional<long long> champion_id) {
  if (!champion_id || *champion_id <= 0) return std::nullopt;
  ChampionRecord record{*champion_id, "", 0, 0};
  for (const Game& g : games) {
    if (g.remake || g.champion_id != champion_id) continue;
    ++record.games;
    if (g.win == true) ++record.wins;
  }
  return record;
}

std::string champion_record_text(const ChampionRecord& record) {
  if (record.games == 0) return "本英雄 首次";
  return "本英雄 " + std::to_string(record.games) + "场" + std::to_string(record.wins) + "胜";
}

std::optional<Kda> average_kda(const std::vector<Game>& games) {
  Kda sum;
  for (const Game& g : games) {
    if (g.remake || !g.champion_id) continue;
    sum.kills += g.kills;
    sum.deaths += g.deaths;
    sum.assists += g.assists;
    ++sum.games;
  }
  if (sum.games == 0) return std::nullopt;
  return Kda{sum.kills / sum.games, sum.deaths / sum.games, sum.assists / sum.games, sum.games};
}

}  // namespace qv
