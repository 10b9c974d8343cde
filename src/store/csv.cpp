/*
 * Builds CSV text from cells up to rows and writes finished text to disk atomically. No state is
 * shared, and the byte-order mark is left to the caller.
 */
#include "store/csv.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace qv {

std::string csv_cell(std::string_view text) {
  std::string cell;
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    cell += '\'';
  }
  cell += text;
  // The apostrophe is already in place, so it ends up inside the quotes: =A1,"x" becomes
  // "'=A1,""x""".
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string csv_id_cell(std::string_view id) {
  for (char c : id) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    // One other character sends the whole id to csv_cell: -1+2 becomes '-1+2 because of the plus.
    if (!plain) return csv_cell(id);
  }
  return std::string(id);
}

std::string csv_row(const std::vector<std::string>& cells) {
  std::string row;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row += ',';
    row += csv_cell(cells[i]);
  }
  row += "\r\n";
  return row;
}

Status write_csv_file(const std::filesystem::path& path, const std::string& text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code, a missing file does not throw; it counts as not existing and goes on to
  // the write.
  const fs::file_status target = fs::status(path, ec);
  if (fs::exists(target) && (target.permissions() & fs::perms::owner_write) == fs::perms::none)
    return Status::invalid(platform::path_to_utf8(path));
  if (!platform::write_file_atomic(path, text))
    return Status::io_error(platform::path_to_utf8(path));
  return {};
}

}  // namespace qv
