/*
 * Builds the usage line and the --help text from a language's word table. The language codes
 * replace {codes} first, then the widest option sets where the second column starts.
 */
#include "console/console_words.h"

#include <algorithm>
#include <vector>

#include "console/report.h"
#include "core/placeholders.h"

namespace qv {

namespace {

// A form of the command may name every language's code: {codes}, "zh|en".
std::string with_codes(std::string_view text) {
  std::string codes;
  for (const std::string& code : all_lang_codes()) codes += (codes.empty() ? "" : "|") + code;
  return fill_placeholders(text, {{"codes", codes}});
}

}  // namespace

std::string usage_text(Lang lang) { return with_codes(console_words(lang).usage); }

std::string help_text(Lang lang) {
  constexpr int kHelpWidth = 80;
  const ConsoleWords& w = console_words(lang);
  std::vector<std::string> options;
  // Filled in before measuring, since "{codes}" is 7 columns wide and "zh|en" only 5.
  for (const auto& row : w.help) options.push_back(with_codes(row.option));
  int column = 0;
  for (const std::string& option : options) column = std::max(column, swidth(option));
  const int indent = 2 + column + 2;
  std::string text = usage_text(lang);
  for (std::size_t row = 0; row < w.help.size(); ++row) {
    const std::string lead = "  " + pad(options[row], column) + "  ";
    // An option column of 20 gives an indent of 24 and leaves 56 of the 80 columns for the text;
    // later lines get blanks in place of the option.
    const auto lines = wrap(w.help[row].text, kHelpWidth - indent, kHelpWidth - indent);
    for (std::size_t i = 0; i < lines.size(); ++i)
      text +=
          (i == 0 ? lead : std::string(static_cast<std::size_t>(indent), ' ')) + lines[i] + "\n";
  }
  return text;
}

}  // namespace qv
