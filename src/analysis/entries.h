#pragma once
// A line-up of client records turned into analysed player entries.
//
// PlayerEntry (object): name, level (int or null), is_aram, no_warn, enemy,
//   is_self, pos, auto, ok, err (only when !ok), sum (only when ok);
//   warn_text is added later by the state document.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"

namespace qv {
class ClientApi;

// Client assigned position (lower-cased) -> position name; others give "未知".
extern const std::map<std::string, std::string, std::less<>> POS_NAME;
inline constexpr const char* POS_UNKNOWN = "未知";

// `members` are MemberRecords; a member without a puuid whose look-up yields
// one gets it written into its record.
std::vector<Json> build_entries(ClientApi& session, std::vector<Json>& members, const Json& me,
                                bool verbose = false, std::optional<long long> queue_id = {},
                                bool warn = true, bool enemy = false);

// One HistoryResult per puuid, in the order given, fetched on a worker pool.
std::vector<Json> load_all(ClientApi& session, const std::vector<std::string>& puuids);

}  // namespace qv
