// The HTTP side over real sockets, with the server running on a thread of the
// test process and a web folder of the test's own.
#include "service/http_server.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/json_text.h"
#include "service/state.h"
#include "tests/support/http_test_client.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::RawConnection;
using testing::RawResponse;
using testing::request;

// Bodies are compared with these strings byte for byte. The Chinese text makes a length in bytes
// differ from one in characters.
const std::string kIndex = "<!DOCTYPE html><title>页面</title>\n";
const std::string kScript = "console.log('队友');\n";
// Lies next to the web folder, not in it. A test that finds this text in a body knows that a path
// or a link led outside, whatever the status said.
const std::string kSecret = "SECRET-OUTSIDE-THE-WEB-FOLDER";
const std::string kInside = "passwd inside the web folder";
// 2023-11-14 22:13:20 GMT
constexpr double kScriptTime = 1700000000;

// Starts from initial_document() so that the keys not set here keep their initial values. Two
// documents made here differ only in `phase` and `team`, which the concurrent reader test relies
// on.
Json document(const std::string& phase, const std::string& name) {
  Json doc = initial_document();
  doc["connected"] = true;
  doc["phase"] = phase;
  doc["team"]["entries"] = Json::array({Json{{"name", name}, {"level", 30}}});
  return doc;
}

// The document the test server serves.
std::shared_ptr<StateStore>& store() {
  // Created at the first call and kept until the process ends, so it outlives the suite's server,
  // which shares ownership of it.
  static auto state = std::make_shared<StateStore>();
  return state;
}

void set_state(const Json& doc) {
  // Replaces the whole document. The store is shared by the suite and is not reset between tests,
  // so a test that depends on the state has to set it first.
  store()->update([&](Json& current) { current = doc; });
}

// Returns a copy, so the expected text stays as it was even if the store is updated later.
std::string state_text() { return *store()->text(); }

class HttpServerTest : public ::testing::Test {
 protected:
  // Runs once for the suite. The folder is filled before the server is made, and the server is
  // made before the thread that runs it. The constructor binds the port, so port() is known as
  // soon as setup is over.
  static void SetUpTestSuite() {
    folder_ = std::make_unique<testing::TempFolder>();
    const auto web = *folder_ / "web";
    testing::put_file(web / "index.html", kIndex);
    testing::put_file(web / "app.js", kScript);
    // Has to follow put_file, because writing the file sets its time to now. The If-Modified-Since
    // test counts on this exact second.
    testing::set_mtime(web / "app.js", kScriptTime);
    testing::put_file(web / "words" / "passwd", kInside);
    testing::put_file(web / "sub" / "a.txt", "a");
    testing::put_file(web / "sub" / "B.txt", "b");
    std::filesystem::create_directories(web / "sub" / "inner");
    testing::put_file(web / "old" / "index.htm", "old index");
    testing::put_file(*folder_ / "secret.txt", kSecret);
    // Things in the web folder that are no files of ours to serve.
    mkfifo((web / "pipe.txt").c_str(), 0600);
    // Both links point at the secret, one from the web folder itself and one from words/, so each
    // of the two served folders is tried with a link that leads out.
    std::filesystem::create_symlink(*folder_ / "secret.txt", web / "out.txt");
    std::filesystem::create_symlink(*folder_ / "secret.txt", web / "words" / "out.txt");
    // Links to the parent of the web folder, so /outdir/secret.txt names a real file through a
    // linked folder instead of a linked file.
    std::filesystem::create_directory_symlink(folder_->path(), web / "outdir");
    // A relative link target is resolved from the link's own folder, so this one stays inside the
    // web folder and must be served.
    std::filesystem::create_symlink("app.js", web / "inlink.js");

    // Port 0 picks a free port, so test runs side by side do not collide; the tests ask port() for
    // the number.
    server_ = std::make_unique<HttpServer>(0, web, store());
    thread_ = std::thread([] { server_->run(); });
  }
  static void TearDownTestSuite() {
    // The order matters: stop() makes run() return, join() waits until the thread no longer uses
    // server_, and only then may the server and its folder go. Destroying a thread that was not
    // joined would end the process.
    server_->stop();
    thread_.join();
    server_.reset();
    folder_.reset();
  }

  static int port() { return server_->port(); }
  // `extra` holds raw header lines, and the caller ends each with \r\n, as in "If-None-Match:
  // \"x\"\r\n".
  static RawResponse get(const std::string& target, const std::string& extra = "") {
    return request(port(), "GET", target, extra);
  }

  // Static because the suite's setup and teardown are static functions; the tests of the suite
  // share one server and one folder.
  static std::unique_ptr<testing::TempFolder> folder_;
  static std::unique_ptr<HttpServer> server_;
  static std::thread thread_;
};

std::unique_ptr<testing::TempFolder> HttpServerTest::folder_;
std::unique_ptr<HttpServer> HttpServerTest::server_;
std::thread HttpServerTest::thread_;

using Names = std::vector<std::string>;

// The headers every answer ends with, after its own.
Names with_fixed(Names names) {
  // The order counts: the tests compare the whole list of names with ==, so a header that is
  // added, missing or moved makes them fail.
  for (const char* name : {"X-Content-Type-Options", "Content-Security-Policy", "Referrer-Policy",
                           "Cross-Origin-Resource-Policy"}) {
    names.push_back(name);
  }
  return names;
}

// The route matches by prefix, so a query and even further letters after the path give the same
// document. Nothing updates the store during the loop, which lets one expected text serve for the
// three targets.
TEST_F(HttpServerTest, StateAnswersAnyTargetThatStartsWithItsPath) {
  set_state(document("ChampSelect", "测试玩家一号"));
  const std::string expected = state_text();
  for (const char* target : {"/api/state", "/api/state?t=1", "/api/stateX"}) {
    SCOPED_TRACE(target);
    RawResponse r = get(target);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.status_line, "HTTP/1.0 200 OK");
    EXPECT_EQ(r.header_names(),
              with_fixed({"Server", "Date", "Content-Type", "Cache-Control", "Content-Length"}));
    EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(r.header("Cache-Control"), "no-store");
    EXPECT_EQ(r.body, expected);
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));
  }
}

TEST_F(HttpServerTest, StateLengthCountsBytesNotCharacters) {
  set_state(document("ChampSelect", "测试玩家一号"));
  RawResponse r = get("/api/state");
  // Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. For 测,
  // bytes E6 B5 8B, masking with 0xC0 gives C0, 80 and 80, so only the first byte is counted.
  auto characters = std::count_if(r.body.begin(), r.body.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));
  // Makes sure the body really holds multi-byte characters. With pure ASCII both counts would be
  // equal and the length check above would prove nothing.
  EXPECT_GT(r.body.size(), static_cast<std::size_t>(characters));
}

// The answer has neither Content-Type nor Content-Length, so the client learns where the body ends
// only from the connection closing. That is why `closed` is checked along with the body.
TEST_F(HttpServerTest, HealthHasNoHeadersOfItsOwnAndEndsWithTheConnection) {
  for (const char* target : {"/api/health", "/api/health/x"}) {
    SCOPED_TRACE(target);
    RawResponse r = get(target);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.status_line, "HTTP/1.0 200 OK");
    EXPECT_EQ(r.header_names(), with_fixed({"Server", "Date"}));
    EXPECT_EQ(r.body, "ok");
  }
}

TEST_F(HttpServerTest, OtherPathsAndHeadGoToTheWebFolder) {
  // /api itself is no API path; HEAD never reaches the API.
  for (const char* target : {"/api", "/api/"}) {
    RawResponse r = get(target);
    EXPECT_EQ(r.status, 404) << target;
    EXPECT_EQ(r.header("Content-Type"), "text/html; charset=utf-8") << target;
  }
  RawResponse head = request(port(), "HEAD", "/api/state");
  EXPECT_EQ(head.status, 404);
  EXPECT_TRUE(head.body.empty());

  RawResponse root = get("/");
  EXPECT_EQ(root.status, 200);
  EXPECT_EQ(root.header_names(),
            with_fixed({"Server", "Date", "Content-Type", "Content-Length", "Last-Modified"}));
  EXPECT_EQ(root.header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(root.header("Content-Length"), std::to_string(kIndex.size()));
  EXPECT_EQ(root.body, kIndex);

  // A HEAD answer states the length a GET would have, 200 status included, but sends no body.
  RawResponse root_head = request(port(), "HEAD", "/");
  EXPECT_EQ(root_head.status, 200);
  EXPECT_EQ(root_head.header("Content-Length"), std::to_string(kIndex.size()));
  EXPECT_TRUE(root_head.body.empty());

  // The query is cut off before the file is looked up and its type chosen; otherwise the name
  // would be "app.js?v=2".
  RawResponse script = get("/app.js?v=2");
  EXPECT_EQ(script.header("Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_EQ(script.body, kScript);
}

// The page's files are those of the web folder itself and of words/; no
// other folder, no folder listing, no redirect to another place.
TEST_F(HttpServerTest, OnlyThePagesOwnFoldersAreServed) {
  struct Case {
    const char* target;
    int status;
  };
  // sub/a.txt and old/index.htm exist on disk, so their 404 comes from the folder rule and not
  // from a missing file. In /words/../words/passwd the ".." cancels the first "words"; merely
  // dropping it would leave words/words/passwd, which does not exist.
  const Case cases[] = {
      {"/words/passwd", 200},
      {"/words/../words/passwd?x=1", 200},
      {"/index.html", 200},
      {"/sub/a.txt", 404},
      {"/old/index.htm", 404},
      {"/sub", 404},
      {"/sub/", 404},
      {"/words", 404},
      {"/words/", 404},
      {"//sub", 404},
      // A segment with a backslash is dropped: the page itself, never a
      // redirect a browser could read as another host.
      {"/\\evil.example", 200},
      {"/%5Cevil.example", 200},
      {"/app.js/", 404},
      {"/missing.txt", 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    RawResponse r = get(c.target);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.header("Location").has_value());
    if (c.status == 404) {
      EXPECT_EQ(r.header("Content-Type"), "text/html; charset=utf-8");
    }
  }
  EXPECT_EQ(get("/words/passwd").body, kInside);
  EXPECT_EQ(get("/").body, kIndex);
}

// The file's time is 22:13:20. An equal or later date gives 304, and one second earlier, 22:13:19,
// gives 200. A date that cannot be read is ignored, and so is a good one when If-None-Match is
// also sent, since HTTP gives that header precedence.
TEST_F(HttpServerTest, IfModifiedSinceGives304WhenTheFileIsNotNewer) {
  const std::string same = "Tue, 14 Nov 2023 22:13:20 GMT";
  struct Case {
    std::string extra;
    int status;
  };
  const Case cases[] = {
      {"If-Modified-Since: " + same + "\r\n", 304},
      {"If-Modified-Since: Wed, 15 Nov 2023 00:00:00 GMT\r\n", 304},
      {"If-Modified-Since: Tue, 14 Nov 2023 22:13:19 GMT\r\n", 200},
      {"If-Modified-Since: not a date\r\n", 200},
      {"If-Modified-Since: " + same + "\r\nIf-None-Match: \"x\"\r\n", 200},
      {"", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    RawResponse r = get("/app.js", c.extra);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 304) {
      // A 304 carries no Last-Modified and no length, only the general headers.
      EXPECT_EQ(r.header_names(), with_fixed({"Server", "Date"}));
      EXPECT_TRUE(r.body.empty());
    } else {
      EXPECT_EQ(r.header("Last-Modified"), same);
      EXPECT_EQ(r.body, kScript);
    }
  }
}

TEST_F(HttpServerTest, OtherMethodsGet501) {
  // Method names are case-sensitive in HTTP, so "get" is as unknown as PUT. The headers announce a
  // two-byte body although none is passed to the helper.
  for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "get"}) {
    RawResponse r = request(port(), method, "/api/state", "Content-Length: 2\r\n");
    EXPECT_EQ(r.status, 501) << method;
  }
}

TEST_F(HttpServerTest, NoTargetLeavesTheWebFolder) {
  const std::string secret = (folder_->path() / "secret.txt").string();
  struct Case {
    std::string target;
    int status;
  };
  // Targets are cleaned, not refused: ".." at the root stays at the root, escapes are decoded
  // first, and a drive such as "C:" is dropped. So /C:/words/passwd becomes words/passwd and is
  // served, while /../secret.txt becomes secret.txt in the web folder, where no such file exists.
  // With a folder /tmp/x, the absolute forms are //tmp/x/secret.txt, /%2ftmp/x/secret.txt and
  // /C:/tmp/x/secret.txt.
  const Case cases[] = {
      {"/../secret.txt", 404},
      {"/%2e%2e/secret.txt", 404},
      {"/%2E%2E%2Fsecret.txt", 404},
      {"/sub/..%2f..%2fsecret.txt", 404},
      {"/sub/..%5c..%5csecret.txt", 404},  // the backslash segment is dropped: /sub
      {"/" + secret, 404},
      {"/%2f" + secret.substr(1), 404},
      {"/C:" + secret, 404},
      {"/../../../../words/passwd", 200},
      {"/%2e%2e/%2e%2e/%2e%2e/words/passwd", 200},
      {"/C:/words/passwd", 200},
      {"//words/passwd", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    RawResponse r = get(c.target);
    EXPECT_EQ(r.status, c.status);
    // Checked for the 404 answers too, so an error page cannot carry the file's contents either.
    EXPECT_EQ(r.body.find(kSecret), std::string::npos);
    if (c.status == 200) {
      EXPECT_EQ(r.body, kInside);
    }
  }
}

TEST_F(HttpServerTest, OnlyRegularFilesInsideTheWebFolderAreServed) {
  // Regression: a FIFO blocked its reader forever, and links out of the
  // folder were followed.
  for (const char* target :
       {"/pipe.txt", "/out.txt", "/words/out.txt", "/outdir/secret.txt", "/outdir/"}) {
    RawResponse r = get(target);
    EXPECT_EQ(r.status, 404) << target;
    EXPECT_EQ(r.body.find(kSecret), std::string::npos) << target;
  }
  // Links are not refused as such; what counts is where they end, and this one ends at app.js in
  // the same folder.
  RawResponse inside = get("/inlink.js");
  EXPECT_EQ(inside.status, 200);
  EXPECT_EQ(inside.header("Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_EQ(inside.body, kScript);
}

// On Windows a trailing dot or space is stripped and ::$DATA names a file's main stream, so three
// of these would open index.html itself. CON, NUL and AUX are devices there, even with an
// extension.
TEST_F(HttpServerTest, WindowsDeviceAndStreamNamesGet404) {
  for (const char* target : {"/CON", "/nul.txt", "/index.html::$DATA", "/index.html.",
                             "/index.html%20", "/sub/AUX.html"}) {
    EXPECT_EQ(get(target).status, 404) << target;
  }
}

// Answers only requests addressed to this service; the API only to its own page.
TEST_F(HttpServerTest, HostAndOriginDecideWhoIsAnswered) {
  const std::string p = std::to_string(port());
  struct Case {
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n", 200},
      {"GET /api/state HTTP/1.1\r\nHost: localhost:" + p + "\r\n", 200},
      {"GET /api/state HTTP/1.1\r\nHost: LocalHost:" + p + "\r\n", 200},
      {"GET /api/state HTTP/1.1\r\nHost: [::1]:" + p + "\r\n", 200},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n", 200},
      // A local tool speaking HTTP/1.0 may leave Host out; HTTP/1.1 requires it.
      {"GET /api/state HTTP/1.0\r\n", 200},
      {"GET /api/state HTTP/1.1\r\n", 400},
      // DNS rebinding: the browser sends the attacker's name.
      {"GET /api/state HTTP/1.1\r\nHost: evil.example:" + p + "\r\n", 421},
      {"GET / HTTP/1.1\r\nHost: evil.example:" + p + "\r\n", 421},
      {"GET /api/health HTTP/1.0\r\nHost: evil.example\r\n", 421},
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n", 421},
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:1\r\n", 421},
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "x\r\n", 421},
      {"GET /api/state HTTP/1.1\r\nHost: \r\n", 421},
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\nHost: evil.example\r\n", 400},
      // Origin: our own page, or nobody's.
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\nOrigin: http://127.0.0.1:" + p +
           "\r\n",
       200},
      {"GET /api/state HTTP/1.1\r\nHost: localhost:" + p + "\r\nOrigin: http://localhost:" + p +
           "\r\n",
       200},
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\nOrigin: http://evil.example\r\n",
       403},
      {"GET /api/health HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\nOrigin: null\r\n", 403},
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\nOrigin: https://127.0.0.1:" + p +
           "\r\n",
       403},
      {"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\nOrigin: http://127.0.0.1:" + p +
           ".evil.example\r\n",
       403},
      // The page's own files are no secret.
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\nOrigin: http://evil.example\r\n", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    // The cases end after their last header line; the \r\n added here is the empty line that
    // completes the head.
    RawResponse r = testing::send_raw(port(), c.request + "\r\n");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.header("X-Content-Type-Options"), "nosniff");
    if (c.status != 200) {
      // "connected" is a key of the state document, so finding it would mean that a refused
      // request still got the state.
      EXPECT_EQ(r.body.find("connected"), std::string::npos);
      EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=utf-8");
      // The first newline has to be the last byte of the body.
      EXPECT_EQ(r.body.find('\n'), r.body.size() - 1) << "one line";
    }
  }
}

// Regression: only nosniff was sent, so any site could show the page in a frame.
TEST_F(HttpServerTest, EveryAnswerForbidsFramingAndKeepsToItsOwnOrigin) {
  const std::string p = std::to_string(port());
  // One request for each way an answer can arise: page, file, state, health, a HEAD that finds
  // nothing, 304, 421, 501, and 400 for a head that cannot be parsed. The headers must not depend
  // on which path wrote the answer.
  const std::string requests[] = {
      "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n",
      "GET /app.js HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n",
      "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n",
      "GET /api/health HTTP/1.0\r\n",
      "HEAD /missing.txt HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n",
      "GET /app.js HTTP/1.1\r\nHost: 127.0.0.1:" + p +
          "\r\nIf-Modified-Since: Wed, 15 Nov 2023 00:00:00 GMT\r\n",
      "GET /api/state HTTP/1.1\r\nHost: evil.example:" + p + "\r\n",
      "POST /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n",
      "GARBAGE\r\n",
  };
  for (const auto& text : requests) {
    SCOPED_TRACE(text);
    RawResponse r = testing::send_raw(port(), text + "\r\n");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.header("Content-Security-Policy"),
              "default-src 'self'; img-src 'self' data:; base-uri 'none'; form-action 'none'; "
              "frame-ancestors 'none'");
    EXPECT_EQ(r.header("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(r.header("Cross-Origin-Resource-Policy"), "same-origin");
    EXPECT_EQ(r.header("X-Content-Type-Options"), "nosniff");
  }
}

TEST_F(HttpServerTest, MalformedRequestsGet400) {
  // The second case needs its explicit length of 11, because it contains zero bytes; built from
  // the literal alone, the string would end after three. The others lack a version, name another
  // protocol, or have a header line without a colon.
  const std::string cases[] = {
      "GARBAGE\r\n\r\n",
      std::string("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03", 11),
      "GET /\r\n\r\n",
      "GET / FTP/1.0\r\n\r\n",
      "GET / HTTP/1.0\r\nno colon here\r\n\r\n",
  };
  for (const auto& bytes : cases) {
    RawResponse r = testing::send_raw(port(), bytes);
    EXPECT_EQ(r.status, 400) << bytes;
    EXPECT_TRUE(r.closed) << bytes;
  }
}

TEST_F(HttpServerTest, HeadersOver64KiBGet400) {
  // 70 KiB is 71680 bytes, over the limit of 65536; the 40 KiB cookie below is 40960 bytes and
  // fits.
  RawResponse big = get("/app.js", "X-Filler: " + std::string(70 * 1024, 'a') + "\r\n");
  EXPECT_EQ(big.status, 400);
  EXPECT_TRUE(big.closed);
  // Large but within the limit (well past the parser's usual 8 KiB) is served.
  RawResponse large = get("/app.js", "Cookie: " + std::string(40 * 1024, 'c') + "\r\n");
  EXPECT_EQ(large.status, 200);
  EXPECT_EQ(large.body, kScript);
}

TEST_F(HttpServerTest, ASilentClientDoesNotHoldUpOthers) {
  // Both connections stay open while the third request is made. With one event loop for them all,
  // a blocking read on either would keep the health answer from coming.
  RawConnection silent(port());
  RawConnection partial(port());
  ASSERT_TRUE(silent.connected());
  partial.send_bytes("GET /api/state HTTP/1.1\r\nHost: ");
  EXPECT_EQ(get("/api/health").body, "ok");
}

// The two documents differ much in length, so a body mixed from both, or sent with the other's
// Content-Length, matches neither expected text.
TEST_F(HttpServerTest, ConcurrentReadersEachGetAWholeDocument) {
  const Json a = document("ChampSelect", "甲方玩家");
  const Json b = document("InProgress", std::string(300, 'b'));
  set_state(a);
  const std::string text_a = json_text(a);
  const std::string text_b = json_text(b);

  std::atomic<bool> done{false};
  std::thread writer([&] {
    // The store starts with `a`, so the first round writes `b`, and the rounds then alternate.
    // Both keys change inside one update() call; split over two calls, a reader could get the
    // phase of one document with the team of the other.
    for (bool flip = false; !done.load(); flip = !flip) {
      const Json& next = flip ? a : b;
      // Like the poller: single keys, the team object replaced whole.
      store()->update([&](Json& doc) {
        doc["phase"] = next["phase"];
        doc["team"] = next["team"];
      });
      std::this_thread::yield();
    }
  });
  // Readers only count failures here; the one expectation is checked on the test's thread after
  // they have been joined.
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 8; ++t) {
    readers.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        RawResponse r = get("/api/state");
        bool whole = r.status == 200 && (r.body == text_a || r.body == text_b) &&
                     r.header("Content-Length") == std::to_string(r.body.size());
        if (!whole) ++bad;
      }
    });
  }
  for (auto& reader : readers) reader.join();
  // Set only after the readers are done, so the writer keeps updating during all 400 requests.
  done = true;
  writer.join();
  EXPECT_EQ(bad.load(), 0);
}

// A server of its own on a thread of the test, for tests that fill its
// connection slots; stopped and joined on scope exit.
class ServerOnThread {
 public:
  // Members are built in the order they are declared, not in the order written here: the folder
  // must exist before the server takes its path, and the server before the thread calls run().
  // Keep thread_ last.
  explicit ServerOnThread(std::shared_ptr<StateStore> state)
      : server_(0, folder_.path(), std::move(state)), thread_([this] { server_.run(); }) {}
  // The thread has to be joined here, before the members are destroyed, because it still uses
  // server_ until run() returns.
  ~ServerOnThread() {
    server_.stop();
    thread_.join();
  }
  int port() const { return server_.port(); }

 private:
  testing::TempFolder folder_;
  HttpServer server_;
  std::thread thread_;
};

// More than the 128 connection slots.
constexpr int kFlood = 300;

// Regression: connections that dribbled a request head kept every slot for the
// 10 s time-out, and the others were closed unanswered.
TEST(HttpServerFlood, ConnectionsThatNeverFinishTheirHeadMakeRoomForANewOne) {
  auto state = std::make_shared<StateStore>();
  ServerOnThread server(state);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < kFlood; ++i) {
    held.push_back(std::make_unique<RawConnection>(server.port()));
    held.back()->send_bytes("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:");
  }
  // One more byte on each connection shows them as still active, so room cannot come from closing
  // only those that have gone quiet. Some may already be closed by now, and the result of sending
  // is not checked.
  for (auto& connection : held) connection->send_bytes("1");
  for (int i = 0; i < 3; ++i) {
    RawResponse r = request(server.port(), "GET", "/api/state");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, *state->text());
  }
}

// Regression: clients that sent a request and never read its large answer
// kept every slot until the write time-out.
TEST(HttpServerFlood, ClientsThatNeverReadTheirAnswerMakeRoomForANewOne) {
  auto state = std::make_shared<StateStore>();
  // Far more than a non-reading peer's socket buffers take in.
  state->update([](Json& doc) { doc["filler"] = std::string(4 << 20, 'x'); });
  ServerOnThread server(state);
  std::vector<std::unique_ptr<RawConnection>> held;
  // 150 is above the 128 slots, so the request below can be answered only if some of these
  // connections give way.
  for (int i = 0; i < 150; ++i) {
    held.push_back(std::make_unique<RawConnection>(server.port(), 4096));
    held.back()->send_bytes("GET /api/state HTTP/1.0\r\n\r\n");
  }
  RawResponse r = request(server.port(), "GET", "/api/state");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body.size(), state->text()->size());
}

// Linux lists one entry per thread of the process in this folder, the calling thread included.
// Walking the iterator to its end uses it up, so it is made anew for each count.
std::size_t thread_count() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST(HttpServerStop, EndsRunAndClosesOpenConnections) {
  // A sanitizer runtime starts a helper thread with the process's first
  // thread: let that happen before counting.
  std::thread([] {}).join();
  const std::size_t threads_before = thread_count();
  testing::TempFolder folder;
  auto server = std::make_unique<HttpServer>(0, folder.path(), std::make_shared<StateStore>());
  std::thread runner([&] { server->run(); });
  // A silent connection and one in the middle of its request head.
  RawConnection silent(server->port());
  RawConnection partial(server->port());
  partial.send_bytes("GET /api/state HTTP/1.1\r\nHost: ");
  // An answer proves that the loop is running, so stop() below ends a live run() and not one that
  // has yet to begin.
  ASSERT_EQ(testing::request(server->port(), "GET", "/api/health").body, "ok");

  server->stop();
  runner.join();
  // Both see the server close them, long before their 10 s time-out.
  EXPECT_TRUE(silent.read_response().closed);
  EXPECT_TRUE(partial.read_response().closed);
  // The server is destroyed before counting, so a thread that outlived run() or the server itself
  // would show as a higher number.
  server.reset();
  EXPECT_EQ(thread_count(), threads_before);
}

// An early stop() must be remembered. run() is called on the test's own thread, so if the stop
// were lost the test would hang here instead of failing.
TEST(HttpServerStop, StopBeforeRunEndsRunAtOnce) {
  testing::TempFolder folder;
  HttpServer server(0, folder.path(), std::make_shared<StateStore>());
  server.stop();
  server.run();
  // port() still gives the number after run() has returned, but nothing listens on it any more.
  EXPECT_FALSE(RawConnection(server.port()).connected());
}

}  // namespace
}  // namespace qv
