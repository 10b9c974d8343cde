#pragma once
// What the player writes about another player: tags from a fixed list and a
// short note. The wording of each tag is the views' business; here a tag is
// its stable id, as stored and exported.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"

namespace qv {

enum class Tag : unsigned { good, friendly, toxic, feeder, afk, troll };

// The ids in the order of the enum: "good", "friendly", "toxic", "feeder", "afk", "troll".
inline constexpr std::array<std::string_view, 6> TAG_IDS = {"good",   "friendly", "toxic",
                                                            "feeder", "afk",      "troll"};

std::string_view tag_id(Tag tag);
std::optional<Tag> tag_from_id(std::string_view id);

// A set of tags, listed always in the fixed order.
class TagSet {
 public:
  TagSet() = default;
  TagSet(std::initializer_list<Tag> tags) {
    for (Tag t : tags) add(t);
  }
  void add(Tag tag) { bits_ |= bit(tag); }
  void remove(Tag tag) { bits_ &= ~bit(tag); }
  bool has(Tag tag) const { return (bits_ & bit(tag)) != 0; }
  bool empty() const { return bits_ == 0; }
  std::vector<Tag> list() const;
  // The ids joined by spaces ("good afk"), as stored.
  std::string text() const;
  // Ids separated by spaces; an id not on the list is dropped.
  static TagSet from_text(std::string_view text);
  bool operator==(const TagSet&) const = default;

 private:
  static unsigned bit(Tag tag) { return 1u << static_cast<unsigned>(tag); }
  unsigned bits_ = 0;
};

// Characters (code points), not bytes: a Chinese note is as long as an English one.
inline constexpr std::size_t MAX_NOTE_CHARS = 200;

struct PlayerNote {
  TagSet tags = {};
  std::string text = {};
  long long updated_ms = 0;  // set by the store when written
  bool operator==(const PlayerNote&) const = default;
};

// Ok, or invalid ("note"): the text is not UTF-8, or longer than
// MAX_NOTE_CHARS (the detail: how many characters it has).
Status check_note_text(std::string_view text);

}  // namespace qv
