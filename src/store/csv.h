#pragma once
// CSV as Excel reads it: RFC 4180 quoting, CRLF line ends, UTF-8 behind a
// byte-order mark so that Chinese names open as text.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"

namespace qv {

inline constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// One cell: a cell starting with = + - @, TAB or CR gets a leading
// apostrophe, so a spreadsheet shows it as text instead of running it as a
// formula; a cell holding a comma, quote, CR or LF is quoted with its quotes
// doubled.
std::string csv_cell(std::string_view text);

// An id's cell (a puuid): kept exactly as it is when it holds only letters,
// digits, '-' and '_' (no formula can be spelt with those: no call, no
// reference to another program), so "-abc" stays "-abc"; anything else is
// taken as text and goes through csv_cell.
std::string csv_id_cell(std::string_view id);

// Cells joined by commas, ended by CRLF.
std::string csv_row(const std::vector<std::string>& cells);

// `text` written beside `path` and renamed over it. An existing file marked
// read-only is refused (invalid), not replaced; one that cannot be written is
// an io_error. Either names `path` in its message.
Status write_csv_file(const std::filesystem::path& path, const std::string& text);

}  // namespace qv
