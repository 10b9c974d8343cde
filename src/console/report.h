#pragma once
// The console's fixed-width text report on a line-up of analysed players.
// Every width is in display columns, so lines full of Chinese text line up in
// a terminal.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/records.h"
#include "analysis/swap_advice.h"
#include "core/lang.h"

namespace qv {

inline constexpr int W = 62;  // report width in display columns

// Whose report it is: the player's line-up (or the opponents of his game),
// the player alone, or his friends. Only a line-up's texts speak of teammates.
enum class Audience { lineup, self, friends };

// Display columns of the text.
int swidth(std::string_view text);

// The value followed by spaces up to n columns; never shortened.
std::string pad(std::string_view value, int n);

// The value shortened to at most n columns, ending in "…" when shortened.
std::string cut(std::string_view value, int n);

// The text in lines of at most `first_width` display columns for the first
// and `width` for the others. Lines break at spaces (dropped there); a word
// wider than a line breaks between two CJK characters, and only a word with
// no such place (a long Latin word) is cut where the line ends. A break never
// falls before closing punctuation, " ·" or " ×", nor after opening
// punctuation, nor inside a character (a combining mark or a joined emoji
// stays with what it marks). Line breaks in the text ("\n", "\r\n", "\r")
// are kept; empty lines are dropped.
std::vector<std::string> wrap(std::string_view text, int first_width, int width);

// `lead` and the text after it, the text wrapped within the report width and
// its further lines indented by `indent` columns.
void print_wrapped(std::ostream& out, std::string_view lead, std::string_view text, int indent);

// A line of its own indent (its leading spaces), wrapped within the report
// width, its further lines two columns further in.
void print_line(std::ostream& out, std::string_view line);

// Prints one whole report: header, a block per entry, the opponents (when
// any), the tail line and, given a swap advice (the analysis worked it out),
// the summary block.
void render(std::ostream& out, const std::vector<PlayerEntry>& entries, double elapsed,
            const std::vector<PlayerEntry>& opp_entries = {},
            const std::optional<SwapAdvice>& summary = SwapAdvice{},
            const std::string& title = "队友速览", Audience audience = Audience::lineup,
            Lang lang = Lang::zh);

// The block of one entry; `thin` ends it.
void render_person(std::ostream& out, const PlayerEntry& entry, const std::string& thin,
                   Lang lang = Lang::zh);

// The game count of the header: the upper median of the non-zero totals.
int header_count(const std::vector<PlayerEntry>& entries);

// The warning lines and the swap advice.
void print_summary(std::ostream& out, const std::vector<PlayerEntry>& entries,
                   const SwapAdvice& advice = {}, bool is_aram = false,
                   Audience audience = Audience::lineup, Lang lang = Lang::zh);

}  // namespace qv
