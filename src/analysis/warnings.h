#pragma once
// Warning lines for teammates and the one-line opponent summary: text players
// paste into the chat, worded from each entry's findings.
#include <string>
#include <vector>

#include "analysis/records.h"
#include "analysis/wording.h"

namespace qv {

// The reasons to warn about one teammate, as his line shows them after
// "{whom}需要预警，"; "" when there are none and for the player himself.
std::string warn_text(const PlayerEntry& entry, Lang lang);

// warn_text of each entry, in entry order.
std::vector<std::string> warn_texts(const std::vector<PlayerEntry>& entries, Lang lang);

// Whom a line names in the team chat: his position; where the client assigns
// none (ARAM, blind pick), the champion in his hand, which is how his
// teammates call him; "未知" when neither is known.
std::string addressee(const PlayerEntry& entry, Lang lang);

// One line per teammate (never the player) with at least one reason, each
// "{addressee}需要预警，{reasons}".
std::vector<std::string> summary_lines(const std::vector<PlayerEntry>& entries, Lang lang);

// The opponent line; "" when nothing stands out. Rows in position order.
std::string enemy_summary(const std::vector<PlayerEntry>& entries, Lang lang);

}  // namespace qv
