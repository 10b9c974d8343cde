#pragma once
// A line-up of client records turned into analysed player entries.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/records.h"
#include "client/records.h"

namespace qv {
class ClientApi;

// Client assigned position (lower-cased) -> position name; others give "未知".
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> POS_NAME = {{
    {"top", "上路"},
    {"jungle", "打野"},
    {"middle", "中路"},
    {"bottom", "下路"},
    {"utility", "辅助"},
}};
inline constexpr const char* POS_UNKNOWN = "未知";

// How build_entries builds: the line-up's queue (an all-random queue marks
// every entry), whether entries carry warnings, whether they are opponents.
struct BuildOptions {
  std::optional<long long> queue_id = {};
  bool warn = true;
  bool opponents = false;
};

// One PlayerEntry per member, in member order; `me` marks the player's own
// entry. A member without a puuid whose look-up yields one gets it written
// into its record.
std::vector<PlayerEntry> build_entries(ClientApi& session, std::vector<ChampSelectMember>& members,
                                       const Player& me, const BuildOptions& options = {});

// One history per puuid, in the order given, fetched on a worker pool.
std::vector<History> load_all(ClientApi& session, const std::vector<std::string>& puuids);

}  // namespace qv
