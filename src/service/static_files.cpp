#include "service/static_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/placeholders.h"
#include "core/url_encode.h"
#include "platform/paths.h"
#include "service/service_words.h"

namespace qv {
namespace {

// Error pages and listings go to any client, before any document says a
// language: in the first one.
const ServiceWords& words() { return service_words(Lang::zh); }

namespace fs = std::filesystem;
using std::chrono::sys_seconds;

constexpr std::string_view kHtmlType = "text/html; charset=utf-8";

// Constant tables are constexpr arrays: nothing to build at start or tear down.
// The types of the page's own files; anything else is served as bytes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTypes = {{
    {".html", kHtmlType},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".json", "application/json"},
    {".txt", "text/plain; charset=utf-8"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
}};

// The folders of the page, relative to the web folder: its top level and the
// word tables. Nothing in any other folder is served.
constexpr std::array<std::string_view, 2> kPageFolders = {"", "words"};

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), ascii_lower);
  return out;
}

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int to_int(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// "a:" at the start is a drive on Windows; joining it would replace the root.
bool has_drive(std::string_view segment) { return segment.size() >= 2 && segment[1] == ':'; }

// Names Windows maps to devices in every folder, whatever the extension:
// opening one reads a console or a port, never a file of ours.
constexpr std::array<std::string_view, 6> kDevices = {"con", "prn",    "aux",
                                                      "nul", "conin$", "conout$"};
bool is_device_name(std::string_view segment) {
  // The device is the name before the first dot, trailing blanks ignored.
  std::string base = lower(segment.substr(0, segment.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (std::string_view device : kDevices) {
    if (base == device) return true;
  }
  if (base.size() < 4 || (!base.starts_with("com") && !base.starts_with("lpt"))) return false;
  std::string_view number = std::string_view(base).substr(3);
  // COM0-9 and LPT0-9, and the superscript digits Windows also takes.
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
         number == "\xC2\xB2" || number == "\xC2\xB3";
}

// A segment no file under the web folder may have on any system: a stream
// name (":"), a name Windows would silently trim (trailing dot or blank), or a
// device.
bool is_refused_segment(std::string_view segment) {
  return segment.find(':') != std::string_view::npos || segment.back() == '.' ||
         segment.back() == ' ' || is_device_name(segment);
}

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The real path of `path` when it exists and lies inside the real web folder:
// a link that leads out of the folder names no file of ours.
std::optional<fs::path> real_under(const fs::path& real_root, const fs::path& path) {
  std::error_code ec;
  fs::path real = fs::canonical(path, ec);
  if (ec) return std::nullopt;
  auto [in_root, in_real] =
      std::mismatch(real_root.begin(), real_root.end(), real.begin(), real.end());
  if (in_root != real_root.end()) return std::nullopt;
  return real;
}

}  // namespace

std::optional<WebPath> web_path(std::string_view target) {
  std::string_view raw = target.substr(0, target.find_first_of("?#"));
  std::string decoded = percent_decode(raw);
  if (decoded.find('\0') != std::string::npos) return std::nullopt;

  WebPath result;
  result.trailing_slash = !raw.empty() && raw.back() == '/';
  std::size_t start = 0;
  while (start <= decoded.size()) {
    std::size_t end = std::min(decoded.find('/', start), decoded.size());
    std::string segment = decoded.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!result.segments.empty()) result.segments.pop_back();
      continue;
    }
    result.segments.push_back(std::move(segment));
  }
  // After the dot segments are resolved: a segment that holds a drive or a
  // backslash (a separator on Windows) is dropped, not joined.
  std::erase_if(result.segments, [](const std::string& s) {
    return s.find('\\') != std::string::npos || has_drive(s);
  });
  for (const auto& segment : result.segments) {
    if (is_refused_segment(segment)) return std::nullopt;
  }
  return result;
}

std::string_view content_type(const fs::path& file) {
  std::string ext = lower(platform::path_to_utf8(file.extension()));
  for (const auto& [known, type] : kTypes) {
    if (ext == known) return type;
  }
  return "application/octet-stream";
}

std::string http_date(sys_seconds time) {
  using namespace std::chrono;
  sys_days day = floor<days>(time);
  year_month_day ymd{day};
  hh_mm_ss hms{time - day};
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                std::string(kWeekdays[weekday{day}.c_encoding()]).c_str(),
                static_cast<unsigned>(ymd.day()),
                std::string(kMonths[static_cast<unsigned>(ymd.month()) - 1]).c_str(),
                static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
  return text;
}

std::optional<sys_seconds> parse_http_date(std::string_view text) {
  using namespace std::chrono;
  // "Sun, 06 Nov 1994 08:49:37 GMT": every field at its place.
  if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
      text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
    return std::nullopt;
  }
  if (std::find(kWeekdays.begin(), kWeekdays.end(), text.substr(0, 3)) == kWeekdays.end()) {
    return std::nullopt;
  }
  const auto month = std::find(kMonths.begin(), kMonths.end(), text.substr(8, 3));
  std::string_view day_text = text.substr(5, 2), year_text = text.substr(12, 4);
  std::string_view hh = text.substr(17, 2), mm = text.substr(20, 2), ss = text.substr(23, 2);
  if (month == kMonths.end() || !all_digits(day_text) || !all_digits(year_text) ||
      !all_digits(hh) || !all_digits(mm) || !all_digits(ss)) {
    return std::nullopt;
  }
  year_month_day ymd{std::chrono::year{to_int(year_text)},
                     std::chrono::month{static_cast<unsigned>(month - kMonths.begin()) + 1},
                     std::chrono::day{static_cast<unsigned>(to_int(day_text))}};
  if (!ymd.ok() || to_int(hh) > 23 || to_int(mm) > 59 || to_int(ss) > 59) return std::nullopt;
  return sys_days{ymd} + hours{to_int(hh)} + minutes{to_int(mm)} + seconds{to_int(ss)};
}

std::string_view reason_phrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Content Too Large";
    case 415:
      return "Unsupported Media Type";
    case 421:
      return "Misdirected Request";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    default:
      return "Unknown";
  }
}

HttpReply error_reply(int status, std::string_view message, bool head) {
  std::string title = std::to_string(status) + " " + std::string(reason_phrase(status));
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
      "</title>\n</head>\n<body>\n<h1>" + title + "</h1>\n<p>" + html_escape(message) +
      "</p>\n</body>\n</html>\n";
  HttpReply reply{
      status,
      {{"Content-Type", std::string(kHtmlType)}, {"Content-Length", std::to_string(page.size())}},
      {}};
  if (!head) reply.body = std::move(page);
  return reply;
}

HttpReply serve_static(const fs::path& root, const StaticRequest& request) {
  const bool head = request.head;
  std::optional<WebPath> where = web_path(request.target);
  if (!where) return error_reply(404, std::string(words().not_found), head);
  std::vector<std::string> segments = std::move(where->segments);
  if (segments.empty()) {
    segments.emplace_back("index.html");
  } else if (where->trailing_slash) {
    return error_reply(404, std::string(words().not_found), head);
  }
  std::string folder;
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) folder += (i ? "/" : "") + segments[i];
  if (std::find(kPageFolders.begin(), kPageFolders.end(), folder) == kPageFolders.end()) {
    return error_reply(404, std::string(words().not_found), head);
  }
  fs::path path = root;
  for (const auto& segment : segments) path /= platform::path_from_utf8(segment);

  std::error_code ec;
  const fs::path real_root = fs::canonical(root, ec);
  if (ec) return error_reply(404, std::string(words().not_found), head);
  std::optional<fs::path> real = real_under(real_root, path);
  if (!real) return error_reply(404, std::string(words().not_found), head);
  // The type is checked before anything is opened: opening a FIFO or a device
  // would block the event loop thread that serves this request.
  if (!fs::is_regular_file(fs::status(*real, ec)))
    return error_reply(404, std::string(words().not_found), head);

  auto modified = fs::last_write_time(*real, ec);
  if (ec) return error_reply(404, std::string(words().not_found), head);
  auto mtime = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(modified));
  if (request.if_modified_since && !request.has_if_none_match) {
    auto since = parse_http_date(*request.if_modified_since);
    if (since && mtime <= *since) return {304, {}, {}};
  }
  std::optional<std::string> bytes = read_file(*real);
  if (!bytes) return error_reply(404, std::string(words().not_found), head);
  // The type follows the name asked for, not where a link inside the folder leads.
  HttpReply reply{200,
                  {{"Content-Type", std::string(content_type(path))},
                   {"Content-Length", std::to_string(bytes->size())},
                   {"Last-Modified", http_date(mtime)}},
                  {}};
  if (!head) reply.body = std::move(*bytes);
  return reply;
}

}  // namespace qv
