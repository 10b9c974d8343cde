/*
 * Tests the reading and writing of paths.json through files in a temporary folder. The first test
 * takes settings to text and back, the second feeds the reader missing, malformed and out-of-range
 * input, and the third carries keys the launcher does not know through a read, a change and a
 * write.
 */
#include "launcher/saved_settings.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::put_file;
using testing::TempFolder;

TEST(SavedSettingsTest, TextHasOnlyTheMembersSetRawUtf8WithoutLineBreak) {
  struct Case {
    SavedSettings settings;
    const char* text;
  };
  const Case cases[] = {
      {{R"(C:\WeGameApps\英雄联盟)", LangChoice::automatic},
       R"({"lol_root": "C:\\WeGameApps\\英雄联盟"})"},
      {{"/srv/英雄联盟", LangChoice::en}, R"({"lol_root": "/srv/英雄联盟", "lang": "en"})"},
      {{std::nullopt, LangChoice::zh}, R"({"lang": "zh"})"},
      {{std::nullopt, LangChoice::automatic}, "{}"},
      {{"/srv/lol", LangChoice::automatic, 8766}, R"({"lol_root": "/srv/lol", "port": 8766})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(saved_settings_text(c.settings), c.text);
    TempFolder tmp;
    // Reading the expected text, not the one just produced, checks the reader on its own even when
    // the writer fails.
    const SavedSettings back = read_saved_settings(put_file(tmp / "paths.json", c.text));
    EXPECT_EQ(back.lol_root, c.settings.lol_root) << c.text;
    EXPECT_EQ(back.lang, c.settings.lang) << c.text;
    EXPECT_EQ(back.port, c.settings.port) << c.text;
  }
}

// Whatever the file holds, the launcher starts: what it cannot read is the default.
TEST(SavedSettingsTest, WhatCannotBeReadIsTheDefault) {
  struct Case {
    const char* text;  // nullptr: no file
    std::optional<std::string> lol_root;
    LangChoice lang;
  };
  // "EN" is refused because the codes are matched by exact case, and the port "8766" because a
  // string is no number.
  const Case cases[] = {
      {nullptr, std::nullopt, LangChoice::automatic},
      {"", std::nullopt, LangChoice::automatic},
      {"not json", std::nullopt, LangChoice::automatic},
      {R"(["en"])", std::nullopt, LangChoice::automatic},
      {R"({"lang": "fr"})", std::nullopt, LangChoice::automatic},
      {R"({"lang": "EN"})", std::nullopt, LangChoice::automatic},
      {R"({"lang": 1, "lol_root": 2})", std::nullopt, LangChoice::automatic},
      {R"({"lol_root": "/x", "lang": "zh", "other": 1})", "/x", LangChoice::zh},
      // No port the service could listen on: the usual one.
      {R"({"port": 0})", std::nullopt, LangChoice::automatic},
      {R"({"port": 70000})", std::nullopt, LangChoice::automatic},
      {R"({"port": "8766"})", std::nullopt, LangChoice::automatic},
  };
  for (const auto& c : cases) {
    TempFolder tmp;
    if (c.text) put_file(tmp / "paths.json", c.text);
    const SavedSettings s = read_saved_settings(tmp / "paths.json");
    EXPECT_EQ(s.lol_root, c.lol_root) << (c.text ? c.text : "(no file)");
    EXPECT_EQ(s.lang, c.lang) << (c.text ? c.text : "(no file)");
    // None of the cases holds a usable port, so one expectation serves them all.
    EXPECT_EQ(s.port, std::nullopt) << (c.text ? c.text : "(no file)");
  }
}

// Regression: the launcher wrote paths.json afresh with its two keys, and the
// client's pace the programs keep there was lost with every change of language.
TEST(SavedSettingsTest, KeysOfOthersAreWrittenBackAsTheyWere) {
  TempFolder tmp;
  SavedSettings s = read_saved_settings(
      put_file(tmp / "paths.json", R"({"gate_width": 4, "lol_root": "/x", "later": {"a": [1]}})"));
  s.lang = LangChoice::en;
  s.lol_root = "/y";
  // The launcher's own keys come first with their new values; the others follow in the order they
  // had in the file.
  EXPECT_EQ(saved_settings_text(s),
            R"({"lol_root": "/y", "lang": "en", "gate_width": 4, "later": {"a": [1]}})");
}

}  // namespace
}  // namespace qv
