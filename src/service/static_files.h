#pragma once
// The page's own files: request paths to the files of the web folder (its top
// level and words/) and the answers for them. No sockets here, so every rule
// can be checked on its own.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// One HTTP answer. The server adds the status line and its Server and Date
// headers in front of `headers`.
struct HttpReply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// A request path reduced to segments that can be joined under the web folder.
struct WebPath {
  std::vector<std::string> segments;
  bool trailing_slash = false;
};

// Drops the query and fragment, decodes escapes, resolves dot segments and then
// drops segments that are "." or ".." or hold a folder separator or a drive,
// so the joined path never leaves the folder. Absent (no file) when the
// decoded path holds a NUL byte, or a segment holds ":" (a drive or an
// alternate stream), ends in a dot or a blank (Windows trims them, so the name
// would open another file), or names a Windows device (CON, NUL, COM1...; any
// case, any extension). The same rules hold on every system.
std::optional<WebPath> web_path(std::string_view target);

// The Content-Type for a file, by its extension (any case).
std::string_view content_type(const std::filesystem::path& file);

// HTTP dates, e.g. "Sun, 06 Nov 1994 08:49:37 GMT".
std::string http_date(std::chrono::sys_seconds time);
// Reads the date form above, the one browsers send back in If-Modified-Since
// (the day of the week is not checked).
std::optional<std::chrono::sys_seconds> parse_http_date(std::string_view text);

std::string_view reason_phrase(int status);

// A small HTML error page with its Content-Type and Content-Length; without the
// body for HEAD.
HttpReply error_reply(int status, std::string_view message, bool head = false);

struct StaticRequest {
  std::string_view target;
  bool head = false;
  std::optional<std::string_view> if_modified_since;
  bool has_if_none_match = false;
};

// The answer for a GET or HEAD of one of the page's files under `root`: "/" is
// index.html; a file of `root` itself or of its words/ folder is served with
// its type and Last-Modified, 304 when it has not changed since
// If-Modified-Since; anything else (another folder, a folder itself) is 404.
// Only regular files whose real path lies inside the real `root` are served.
HttpReply serve_static(const std::filesystem::path& root, const StaticRequest& request);

}  // namespace qv
