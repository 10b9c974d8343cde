#pragma once
// The console's fixed-width text report on a line-up of analysed players.
// Every width is in display columns, so lines full of Chinese text line up in
// a terminal.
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

// Prints one whole report: header, a block per entry, the opponents (when
// any), the tail line and, with show_swap, the summary block.
void render(std::ostream& out, const std::vector<PlayerEntry>& entries, double elapsed,
            const std::vector<PlayerEntry>& opp_entries = {}, bool show_swap = true,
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
