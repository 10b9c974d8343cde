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
            R"("lang": "zh", "memory": ""})");
}

}  // namespace
}  // namespace qv
