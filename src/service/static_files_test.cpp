/*
 * Runs the path, content type, date and error page functions on literal input, without files on
 * disk or sockets. Tables of inputs are walked by loops that attach the input to a failure, so a
 * broken row can be found. Paths need two tables because web_path drops some bad segments and goes
 * on, but rejects the whole target for others.
 */
#include "service/static_files.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qv {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

// An empty segment list gives an empty string, which the rows for "/" and for wholly dropped paths
// expect.
std::string joined(const WebPath& path) {
  std::string out;
  for (const auto& segment : path.segments) out += (out.empty() ? "" : "/") + segment;
  return out;
}

// Escapes are decoded before splitting, so "/a/..%2f..%2f..%2fsecret" becomes a, three "..",
// secret: the first ".." removes a, the others find nothing to remove, and secret stays. An
// escaped backslash does not split, so "..\..\secret" is one segment and is dropped whole.
TEST(WebPath, KeepsEveryPathInsideTheFolder) {
  struct Case {
    std::string_view target;
    std::string_view segments;
    bool trailing_slash;
  };
  const Case cases[] = {
      {"/", "", true},
      {"/index.html", "index.html", false},
      {"/a/b/", "a/b", true},
      {"/a/./b//c", "a/b/c", false},
      {"/a/../b", "b", false},
      {"/a?x=../../etc#f", "a", false},
      {"/a/?q=1", "a", true},
      {"/a#x/", "a", false},
      {"/%E4%B8%AD%E6%96%87.txt", "中文.txt", false},
      {"/a%20b", "a b", false},
      {"/a+b", "a+b", false},
      {"/%zz%4", "%zz%4", false},
      // Whether a slash ends the path is read before decoding.
      {"/a%2f", "a", false},
      // Attempts to leave the folder.
      {"/../../etc/passwd", "etc/passwd", false},
      {"/%2e%2e/%2E%2E/etc/passwd", "etc/passwd", false},
      {"/a/..%2f..%2f..%2fsecret", "secret", false},
      {"/..%5c..%5csecret", "", false},
      {"/a\\..\\..\\secret", "", false},
      {"/C:/Windows/win.ini", "Windows/win.ini", false},
      {"/c:secret", "", false},
      {"/x/C:%5cWindows", "x", false},
      {"//etc/passwd", "etc/passwd", false},
      {"/%2fetc%2fpasswd", "etc/passwd", false},
      {"relative/../../x", "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    auto path = web_path(c.target);
    // Stops the test at the first absent path, since the lines below dereference it.
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(joined(*path), c.segments);
    EXPECT_EQ(path->trailing_slash, c.trailing_slash);
  }
}

// A colon in second place, as in "c:secret", counts as a drive and only drops the segment; in
// "bb:c" it comes later, so the target is refused. "nul .txt" is cut at the dot and loses its
// blank, which leaves the device name nul.
TEST(WebPath, RefusesNamesThatOpenSomethingElseOnWindows) {
  const std::string_view refused[] = {
      // A NUL would cut the name short at the system call and open another file.
      "/index.html%00.png",
      // Devices, in any case and with any extension, in any folder.
      "/CON",
      "/con",
      "/CoN.html",
      "/nul.txt",
      "/NUL",
      "/prn",
      "/aux.js",
      "/a/AUX",
      "/com1",
      "/COM9.txt",
      "/lpt0",
      "/LPT5.html",
      "/conin$",
      "/CONOUT$.txt",
      "/nul .txt",
      "/com%C2%B9",
      "/lpt%C2%B3.txt",
      // Alternate data streams and other colons.
      "/index.html::$DATA",
      "/index.html:stream",
      "/a/bb:c",
      // Windows drops a trailing dot or blank, so these would open index.html.
      "/index.html.",
      "/index.html%20",
      "/index.html...",
      "/sub./a",
      "/sub%20/a",
  };
  for (std::string_view target : refused) EXPECT_FALSE(web_path(target).has_value()) << target;

  // Names that only resemble them are ordinary files.
  const std::string_view served[] = {
      "/console.js", "/nullable.txt", "/com10",   "/lpt",   "/com",  "/auxiliary/a",
      "/con-fig",    "/a.b",          "/.hidden", "/a%20b", "/x/..", "/nul/../index.html",
  };
  // A value here means only that the path is well formed; serve_static still answers 404 for
  // folders it does not list, such as auxiliary. "/nul/../index.html" passes because ".." removes
  // nul before names are checked, and "/com10" because a device takes a single digit.
  for (std::string_view target : served) EXPECT_TRUE(web_path(target).has_value()) << target;
}

// Only the part from the last dot counts, so "archive.tar.gz" is looked up as ".gz" and, like a
// name without an extension, falls back to plain bytes.
TEST(ContentType, FollowsTheExtensionInAnyCase) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"INDEX.HTML", "text/html; charset=utf-8"},
      {"main.js", "text/javascript; charset=utf-8"},
      {"style.css", "text/css; charset=utf-8"},
      {"data.json", "application/json"},
      {"logo.png", "image/png"},
      {"icon.svg", "image/svg+xml"},
      {"favicon.ico", "image/x-icon"},
      {"notes.txt", "text/plain; charset=utf-8"},
      {"archive.tar.gz", "application/octet-stream"},
      {"README", "application/octet-stream"},
  };
  for (const auto& [file, type] : cases) EXPECT_EQ(content_type(file), type) << file;
}

TEST(HttpDate, FormatsInGmt) {
  EXPECT_EQ(http_date(sys_seconds(seconds(0))), "Thu, 01 Jan 1970 00:00:00 GMT");
  EXPECT_EQ(http_date(sys_seconds(seconds(784111777))), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(http_date(sys_seconds(seconds(951782400))), "Tue, 29 Feb 2000 00:00:00 GMT");
  EXPECT_EQ(http_date(sys_seconds(seconds(1700000000))), "Tue, 14 Nov 2023 22:13:20 GMT");
}

TEST(HttpDate, ReadsTheFormItWrites) {
  EXPECT_EQ(parse_http_date("Sun, 06 Nov 1994 08:49:37 GMT"), sys_seconds(seconds(784111777)));
  // The last value, the final second of 2099, does not fit in 32 signed bits.
  for (std::int64_t t : {0LL, 951782400LL, 1700000000LL, 4102444799LL}) {
    sys_seconds time{seconds(t)};
    EXPECT_EQ(parse_http_date(http_date(time)), time) << t;
  }
}

// Several rows have the right length of 29, so later checks must catch them: "Sun, 6 Nov 1994
// 08:49:37 GMT " has an N where the blank after the day belongs, and 31 Nov fails only as a
// calendar date.
TEST(HttpDate, RejectsWhatIsNotADate) {
  for (std::string_view text : {
           "",
           "yesterday",
           "1700000000",
           "Sun, 31 Nov 1994 08:49:37 GMT",
           "Sun, 06 Nov 1994 24:00:00 GMT",
           "Sun, 06 Nov 1994 08:49 GMT",
           "Sun, 06 Nov 1994 08:49:37 PST",
           "Sun, 06 Nov 1994",
           "Sun, 06 Nov 1994 08:49:37 GMT 12",
           "Sun, 06 Nov Nov 1994 08:49:37 GMT",
           "Sun, 06 Xyz 1994 08:49:37 GMT",
           "Sun, 6 Nov 1994 08:49:37 GMT ",
           "Sun, 06 Nov 1994 08:49:3x GMT",
       }) {
    EXPECT_FALSE(parse_http_date(text).has_value()) << text;
  }
}

TEST(ErrorReply, HeadKeepsTheLengthButNotTheBody) {
  HttpReply get = error_reply(404, "找不到 <x>");
  HttpReply head = error_reply(404, "找不到 <x>", true);
  EXPECT_EQ(get.status, 404);
  EXPECT_NE(get.body.find("找不到 &lt;x&gt;"), std::string::npos);
  // Guards the index below, which relies on Content-Length being the second header.
  ASSERT_EQ(get.headers.size(), 2u);
  // The length is in bytes, not characters: each Chinese character of the message takes three in
  // UTF-8.
  EXPECT_EQ(get.headers[1], (std::pair<std::string, std::string>{"Content-Length",
                                                                 std::to_string(get.body.size())}));
  EXPECT_EQ(head.headers, get.headers);
  EXPECT_TRUE(head.body.empty());
}

}  // namespace
}  // namespace qv
