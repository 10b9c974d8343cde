/*
 * Checks that the starting document serializes to one exact text, and that the store hands out its
 * text through a handle that stays the same between changes and is replaced after them.
 */
#include "service/state.h"

#include <gtest/gtest.h>

#include "core/json_text.h"

namespace qv {
namespace {

TEST(InitialDocument, ServedTextHasTheFixedKeysAndOrder) {
  EXPECT_EQ(json_text(initial_document()),
            R"({"connected": false, "phase": "", )"
            R"("team": {"ready": false, "n": 0, "entries": [], "summary": [], )"
            R"("swap": {"before": 0, "after": 0, "n": 0, "moves": []}}, )"
            R"("enemy": {"ready": false, "n": 0, "entries": [], "summary": []}, "updated": "", )"
            R"("lang": "zh", "memory": "", "client": "looking", "memory_state": "ok"})");
}

TEST(StateStore, ReadersShareOneTextPerChangeAndKeepWhatTheyHold) {
  StateStore store;
  const auto first = store.text();
  EXPECT_EQ(*first, json_text(initial_document()));
  // Compares the handles, not the characters: an equal text built a second time would fail here.
  EXPECT_EQ(store.text(), first) << "the same text, not serialized again";

  // No reader asks for the text between these two updates, so the next one read must show both.
  store.update([](Json& doc) { doc["phase"] = "Lobby"; });
  store.update([](Json& doc) { doc["updated"] = "08:00:00"; });
  const auto second = store.text();
  EXPECT_NE(second, first);
  EXPECT_EQ(*second, json_text(store.document()));
  EXPECT_NE(second->find(R"("phase": "Lobby")"), std::string::npos);
  EXPECT_EQ(*first, json_text(initial_document())) << "a text already served never changes";
  EXPECT_EQ(store.text(), second);
}

}  // namespace
}  // namespace qv
