/*
 * Turns the findings stored on each entry's card into chat text: one line per teammate, or one
 * joined line for all opponents. The wording functions decide which findings have words; an empty
 * string from them means nothing to say, and both summaries then leave the entry out. Findings are
 * only read here, so the card has to be filled before any of these calls.
 */
#include "analysis/warnings.h"

#include <algorithm>

#include "analysis/findings.h"

namespace qv {

std::string warn_text(const PlayerEntry& entry, Lang lang) {
  if (entry.is_self) return "";
  return chat_reasons(entry.card.findings, lang);
}

std::vector<std::string> warn_texts(const std::vector<PlayerEntry>& entries, Lang lang) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  // Empty texts are kept, so result i still belongs to entry i.
  for (const auto& entry : entries) texts.push_back(warn_text(entry, lang));
  return texts;
}

std::string addressee(const PlayerEntry& entry, Lang lang) {
  if (entry.pos != Position::none) return std::string(position_name(entry.pos, lang));
  if (!entry.champ_in_hand.empty()) return entry.champ_in_hand;
  return std::string(position_name(Position::none, lang));
}

std::vector<std::string> summary_lines(const std::vector<PlayerEntry>& entries, Lang lang) {
  std::vector<std::string> lines;
  for (const auto& entry : entries) {
    std::string text = warn_text(entry, lang);
    if (!text.empty()) lines.push_back(chat_line(addressee(entry, lang), text, lang));
  }
  return lines;
}

std::string enemy_summary(const std::vector<PlayerEntry>& entries, Lang lang) {
  std::vector<std::pair<Position, std::string>> rows;
  for (const auto& entry : entries) {
    // Named by position: an opponent without one cannot be pointed at.
    if (!entry.ok() || entry.pos == Position::none) continue;
    std::string row = opponent_row(entry.pos, entry.card.findings, lang);
    if (!row.empty()) rows.emplace_back(entry.pos, std::move(row));
  }
  // Positions in lane order; two opponents on one position keep entry order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> texts;
  // The position was needed only as the sort key; opponent_row has already worked its name into
  // the text.
  for (auto& row : rows) texts.push_back(std::move(row.second));
  return opponent_line(texts, lang);
}

}  // namespace qv
