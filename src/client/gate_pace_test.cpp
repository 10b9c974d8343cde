// The client's pace kept in the settings file between sessions.
#include "client/gate_pace.h"

#include <gtest/gtest.h>

#include "client/request_gate.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::put_file;
using testing::TempFolder;

TEST(GatePace, WhatIsSavedIsReadWithinBoundsAndNothingElseIsAWidth) {
  struct Case {
    const char* text;  // nullptr: no file
    std::optional<int> width;
  };
  const Case cases[] = {
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"not json", std::nullopt},
      {"[4]", std::nullopt},
      {R"({"lol_root": "/x"})", std::nullopt},
      {R"({"gate_width": "4"})", std::nullopt},
      {R"({"gate_width": 4})", 4},
      {R"({"gate_width": 0})", RequestGate::START},
      {R"({"gate_width": -7})", RequestGate::START},
      {R"({"gate_width": 99999999999})", RequestGate::CEILING},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    if (c.text) put_file(tmp / "paths.json", c.text);
    EXPECT_EQ(saved_gate_width(tmp / "paths.json"), c.width) << (c.text ? c.text : "(no file)");
  }
}

TEST(GatePace, SavingKeepsTheOtherKeysAndLeavesABrokenFileAlone) {
  TempFolder tmp;
  const auto file = tmp / "Quorvane" / "paths.json";
  ASSERT_TRUE(save_gate_width(file, 5)) << "the folder is made";
  EXPECT_EQ(platform::read_file(file), R"({"gate_width": 5})");

  put_file(file, R"({"lol_root": "C:\\英雄联盟", "gate_width": 3, "lang": "en"})");
  ASSERT_TRUE(save_gate_width(file, 40));
  EXPECT_EQ(platform::read_file(file),
            R"({"lol_root": "C:\\英雄联盟", "gate_width": 16, "lang": "en"})");

  put_file(file, "{\"lol_root\": \"C:\\");  // cut short
  EXPECT_FALSE(save_gate_width(file, 4));
  EXPECT_EQ(platform::read_file(file), "{\"lol_root\": \"C:\\");
}

}  // namespace
}  // namespace qv
