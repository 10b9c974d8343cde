/*
 * Builds two one-line texts about a player, each cut to the report width W.
 */
#include "console/rank_line.h"

#include "analysis/wording.h"
#include "console/console_words.h"
#include "console/report.h"

namespace qv {

std::optional<std::string> rank_line(const std::vector<std::string>& parts, Lang lang) {
  const std::string LABEL(console_words(lang).rank_label);
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += " · ";
    joined += part;
  }
  if (joined.empty()) return std::nullopt;
  // Only the joined parts are cut, so the label stays whole: one 11 columns wide leaves them W -
  // 11.
  return LABEL + cut(joined, W - swidth(LABEL));
}

// Without a champion the line ends after the arrow.
std::string pick_line(const PlayerEntry& entry, Lang lang) {
  std::string line = " " + entry.name + " → ";
  if (entry.champ) {
    // A champion without a name is shown by its id, as "#157".
    line += entry.champ->name.empty() ? "#" + std::to_string(entry.champ->id) : entry.champ->name;
    line += " · " +
            champion_record_text(*entry.champ, entry.card.first_time, entry.summary.total, lang);
  }
  return cut(line, W);
}

}  // namespace qv
