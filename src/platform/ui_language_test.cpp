/*
 * Checks which locale variable decides the UI language on systems that read it from the
 * environment. Each table row holds values for the three variables and the language expected from
 * them; the loop applies a row, then asks system_ui_lang.
 */
#include "platform/ui_language.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace qv {
namespace {

#ifndef _WIN32
// Left out on Windows, where the language comes from a system call and not from these variables.
TEST(SystemUiLang, TheFirstSetOfLcAllLcMessagesLangDecides) {
  struct Case {
    const char* lc_all;  // nullptr: unset
    const char* lc_messages;
    const char* lang;
    Lang expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", Lang::zh},
      {nullptr, nullptr, "zh_TW", Lang::zh_tw},
      {nullptr, nullptr, "zh_HK.UTF-8", Lang::zh_tw},
      {nullptr, nullptr, "en_US.UTF-8", Lang::en},
      {nullptr, nullptr, "C.UTF-8", Lang::en},
      {nullptr, nullptr, nullptr, Lang::en},
      {"en_GB.UTF-8", nullptr, "zh_CN.UTF-8", Lang::en},
      {"", nullptr, "zh_CN.UTF-8", Lang::zh},  // empty counts as unset
      {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", Lang::zh},
      {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Lang::zh},
  };
  for (const auto& c : cases) {
    testing::ScopedEnv env;
    const std::pair<const char*, const char*> vars[] = {
        {"LC_ALL", c.lc_all}, {"LC_MESSAGES", c.lc_messages}, {"LANG", c.lang}};
    // Every row sets or unsets all three, so the machine's own locale cannot decide a result. A
    // null pointer unsets the variable, while "" sets it to an empty value.
    for (const auto& [name, value] : vars) value ? env.set(name, value) : env.unset(name);
    EXPECT_EQ(platform::system_ui_lang(), c.expected)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}
#endif

}  // namespace
}  // namespace qv
