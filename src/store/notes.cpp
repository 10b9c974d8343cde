/*
 * Converts tags to and from their stored ids and checks note text. A tag's enum value is both its
 * index in TAG_IDS and its bit in a TagSet, so enum and table must keep the same order.
 */
#include "store/notes.h"

#include "core/utf8.h"

namespace qv {

std::string_view tag_id(Tag tag) { return TAG_IDS[static_cast<std::size_t>(tag)]; }

std::optional<Tag> tag_from_id(std::string_view id) {
  for (std::size_t i = 0; i < TAG_IDS.size(); ++i) {
    if (TAG_IDS[i] == id) return static_cast<Tag>(i);
  }
  return std::nullopt;
}

std::vector<Tag> TagSet::list() const {
  std::vector<Tag> out;
  for (std::size_t i = 0; i < TAG_IDS.size(); ++i) {
    if (has(static_cast<Tag>(i))) out.push_back(static_cast<Tag>(i));
  }
  return out;
}

std::string TagSet::text() const {
  std::string out;
  for (Tag t : list()) {
    if (!out.empty()) out += ' ';
    out += tag_id(t);
  }
  return out;
}

TagSet TagSet::from_text(std::string_view text) {
  TagSet tags;
  std::size_t start = 0;
  // A doubled space or empty text yields an empty piece, which matches no id; a repeated id sets
  // the same bit again.
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (auto t = tag_from_id(text.substr(start, end - start))) tags.add(*t);
    start = end + 1;
  }
  return tags;
}

Status check_note_text(std::string_view text) {
  // Malformed text is refused, not stored repaired, and never reaches the count.
  if (utf8_repair(text) != text) return Status::invalid("note");
  std::size_t chars = 0;
  for_each_code_point(text, [&](char32_t) { ++chars; });
  // 200 characters pass; 201 fail with "201" as the detail.
  if (chars > MAX_NOTE_CHARS) return Status::invalid("note", std::to_string(chars));
  return {};
}

}  // namespace qv
