#include "store/notes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The stored text of a tag set survives a round trip; ids not on the list
// (from a hand-edited file) are dropped rather than failing the read.
TEST(Notes, TagsAreStoredAsTheirIdsInTheFixedOrder) {
  TagSet tags{Tag::troll, Tag::good, Tag::afk};
  EXPECT_EQ(tags.text(), "good afk troll");
  EXPECT_EQ(TagSet::from_text(tags.text()), tags);
  EXPECT_EQ(TagSet::from_text("afk  nonsense good"), (TagSet{Tag::good, Tag::afk}));
  EXPECT_TRUE(TagSet::from_text("").empty());
  for (std::size_t i = 0; i < TAG_IDS.size(); ++i) {
    EXPECT_EQ(tag_from_id(TAG_IDS[i]), static_cast<Tag>(i));
    EXPECT_EQ(tag_id(static_cast<Tag>(i)), TAG_IDS[i]);
  }
  EXPECT_EQ(tag_from_id("Toxic"), std::nullopt);
}

}  // namespace
}  // namespace qv
