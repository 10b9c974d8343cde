// The notes API over real sockets: what the page writes reaches the store and
// the served document, and what another site or a careless client sends does not.
#include "service/notes_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "core/json_text.h"
#include "service/http_server.h"
#include "service/state.h"
#include "service/store_worker.h"
#include "store/player_store.h"
#include "store/sqlite.h"
#include "tests/support/http_test_client.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::RawResponse;

// Both fixtures seed this id as the teammate and use it as the default target of post(). It has
// only letters, digits and dashes, so it passes the id check and can stand in a path without
// percent-encoding.
constexpr const char* kId = "a8e0f3c2-1b5d-4c7a-8e96-3f2d1c0b9a87";

// An English document with one teammate (kId) and, when asked, one opponent.
void seed_document(StateStore& state, bool with_opponent) {
  // The language is set because refusals are worded in the document's language, and the refusal
  // test looks for English fragments such as "too large".
  state.update([with_opponent](Json& doc) {
    doc["lang"] = "en";
    doc["team"]["entries"] =
        Json::array({Json{{"id", kId}, {"tags", Json::array()}, {"user_note", ""}}});
    if (with_opponent)
      doc["enemy"]["entries"] =
          Json::array({Json{{"id", "other"}, {"tags", Json::array()}, {"user_note", ""}}});
  });
}

// NotesApi gets no worker here, so run() does each call on the thread that asks. The lock tests
// further down need the worker and have their own fixture.
class NotesApiTest : public ::testing::Test {
 protected:
  // The document is seeded before the server thread starts, so the first request already finds the
  // entries. Port 0 lets the system pick a free port, which the requests read back from port().
  void SetUp() override {
    seed_document(*state_, true);
    server_ = std::make_unique<HttpServer>(0, folder_ / "web", state_,
                                           std::make_shared<NotesApi>(store_, state_));
    thread_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    // run() returns only once stop() is called, so the join has to come second or it would wait
    // forever.
    server_->stop();
    thread_.join();
  }

  // Each line in `headers` must bring its own CRLF, because Content-Length is appended straight
  // after it, followed by the blank line that ends the head.
  RawResponse send(const std::string& method, const std::string& target, const std::string& headers,
                   const std::string& body = "") {
    return testing::request(
        server_->port(), method, target,
        headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  RawResponse post(const std::string& body, const std::string& id = kId) {
    return send("POST", "/api/notes/" + id,
                "X-Quorvane: write\r\nContent-Type: application/json\r\n", body);
  }
  Json entry(const char* side) const { return state_->document()[side]["entries"][0]; }

  // Declared before the store, whose initializer uses the folder's path. Members are destroyed in
  // reverse order, so the folder also outlives the database opened inside it.
  testing::TempFolder folder_;
  std::shared_ptr<StateStore> state_ = std::make_shared<StateStore>();
  std::shared_ptr<PlayerStore> store_ = std::make_shared<PlayerStore>(folder_ / "players.db");
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
};

TEST_F(NotesApiTest, AWriteReachesTheStoreTheDocumentAndTheExportAndARemovalUndoesIt) {
  RawResponse r = post(R"({"tags": ["afk", "good"], "note": "挂了两把"})");
  ASSERT_EQ(r.status, 200) << r.raw;
  // The tags were sent as afk, good and come back as good, afk: the answer does not keep the
  // sender's order. Comparing parsed JSON keeps spacing out of the test.
  EXPECT_EQ(*parse_json(r.body),
            Json::parse(R"({"id": ")" + std::string(kId) +
                        R"(", "tags": ["good", "afk"], "user_note": "挂了两把"})"));
  EXPECT_EQ(entry("team")["tags"], Json::parse(R"(["good", "afk"])"));
  EXPECT_EQ(entry("team")["user_note"], "挂了两把");
  EXPECT_EQ(entry("enemy")["user_note"], "") << "another player's entry is left alone";
  // The outer result tells whether the store could be read, the inner optional whether the player
  // has a note. After the removal below, the read still succeeds and only the inner one is empty.
  EXPECT_EQ(store_->note(kId)->value().text, "挂了两把");

  RawResponse csv = testing::request(server_->port(), "GET", "/api/notes.csv");
  EXPECT_EQ(csv.status, 200);
  EXPECT_EQ(csv.header("Content-Type"), "text/csv; charset=utf-8");
  EXPECT_NE(csv.body.find(std::string(kId) + ",,Reliable AFK,挂了两把,"), std::string::npos)
      << csv.body;

  // A removal carries the write header but no content type, which only POST must send.
  RawResponse gone = send("DELETE", std::string("/api/notes/") + kId, "X-Quorvane: write\r\n");
  EXPECT_EQ(gone.status, 200) << gone.raw;
  EXPECT_EQ(entry("team")["tags"], Json::array());
  EXPECT_EQ(entry("team")["user_note"], "");
  EXPECT_FALSE(store_->note(kId)->has_value());
}

// Every refusal leaves the store as it was and says why in the document's language.
TEST_F(NotesApiTest, RefusedWritesChangeNothingAndSayWhy) {
  const std::string json = "Content-Type: application/json\r\n";
  const std::string write = "X-Quorvane: write\r\n";
  const std::string good = R"({"tags": ["toxic"]})";
  // `error` is a fragment expected in the answer's error text; with nullptr only the status is
  // checked.
  struct Case {
    const char* what;
    std::string method, target, headers, body;
    int status;
    const char* error;
  };
  const std::string path = std::string("/api/notes/") + kId;
  // The limits are tested one step past their end: NOTES_BODY_LIMIT + 1 is 4097 bytes, and the
  // note has 201 characters where 200 is the limit named in the answer. In the unknown tag case
  // "toxic" is valid, yet the whole write is refused. "a%2Fb" reaches the id check as a/b, and a
  // slash is not allowed in an id.
  const Case cases[] = {
      {"no write header", "POST", path, json, good, 403, "X-Quorvane: write"},
      {"a form's content type", "POST", path, write + "Content-Type: text/plain\r\n", good, 415,
       "application/json"},
      {"another site's page", "POST", path, write + json + "Origin: http://evil.example\r\n", good,
       403, nullptr},
      {"a body too large", "POST", path, write + json, std::string(NOTES_BODY_LIMIT + 1, ' '), 413,
       "too large"},
      {"not JSON", "POST", path, write + json, "tags=toxic", 400, "not a JSON object"},
      {"an unknown tag", "POST", path, write + json, R"({"tags": ["toxic", "cheater"]})", 400,
       "Unknown tag: cheater"},
      {"tags not a list", "POST", path, write + json, R"({"tags": "toxic"})", 400, "array"},
      {"a note too long", "POST", path, write + json,
       R"({"note": ")" + std::string(201, 'x') + R"("})", 400, "200"},
      {"an id with a slash", "POST", "/api/notes/a%2Fb", write + json, good, 400, "Invalid"},
      {"no id", "POST", "/api/notes/", write + json, good, 400, "Invalid"},
      {"a read of one note", "GET", path, "", "", 405, nullptr},
      {"a replacement", "PUT", path, write + json, good, 405, nullptr},
      {"a removal without the header", "DELETE", path, "", "", 403, nullptr},
  };
  // A note is stored first, so a removal that slipped through would show as well as a write.
  ASSERT_TRUE(store_->set_note(kId, {.tags = {Tag::good}, .text = "kept"}).ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawResponse r = send(c.method, c.target, c.headers, c.body);
    EXPECT_EQ(r.status, c.status) << r.raw;
    if (c.error) {
      const std::optional<Json> body = parse_json(r.body);
      ASSERT_TRUE(body && body->contains("error")) << r.body;
      EXPECT_NE((*body)["error"].get<std::string>().find(c.error), std::string::npos) << r.body;
    }
    // Checked after every case rather than once at the end, so the trace names the request that
    // changed the note.
    EXPECT_EQ(store_->note(kId)->value().text, "kept");
  }
}

// The same API as the data service runs it: each call on the store's worker thread.
class NotesWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seed_document(*state_, false);
    // busy_ms() is virtual and is called from SetUp(), when the object is fully built, so a
    // derived fixture's shorter wait takes effect. A member initializer would get the base value.
    store_ = open(busy_ms());
    notes_ = std::make_shared<NotesApi>(store_, state_, &worker_);
    // An hour is far longer than a test, so the test that needs follow_store() calls it itself
    // instead of waiting for the worker.
    worker_.start([this] { notes_->follow_store(); }, std::chrono::hours(1));
    server_ = std::make_unique<HttpServer>(0, folder_ / "web", state_, notes_);
    thread_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    // The server stops first, so no request can hand work to a worker that has already stopped.
    server_->stop();
    thread_.join();
    worker_.stop();
  }
  RawResponse post(const std::string& body, const std::string& id = kId) {
    return testing::request(server_->port(), "POST", "/api/notes/" + id,
                            "X-Quorvane: write\r\nContent-Type: application/json\r\n"
                            "Content-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  // How long a save waits for another program's lock.
  virtual int busy_ms() const { return 60000; }
  std::shared_ptr<PlayerStore> open(int busy_ms) {
    return std::make_shared<PlayerStore>(folder_ / "players.db",
                                         StoreOptions{.busy_timeout_ms = busy_ms, .reopen_ms = 0});
  }

  testing::TempFolder folder_;
  std::shared_ptr<StateStore> state_ = std::make_shared<StateStore>();
  std::shared_ptr<PlayerStore> store_;
  StoreWorker worker_;
  std::shared_ptr<NotesApi> notes_;
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
};

// Regression: two saves waiting for another program's lock stalled /api/state for 5 s
// (they ran on the HTTP threads).
TEST_F(NotesWorkerTest, SavesWaitingForALockLeaveTheStateAnswering) {
  // A plain SQLite connection plays the other program. BEGIN EXCLUSIVE takes the write lock at
  // once, and it is held until the ROLLBACK.
  sql::Connection other;
  ASSERT_TRUE(other.open(folder_ / "players.db").ok());
  ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE").ok());
  // post() blocks until its answer arrives, so each save needs a thread of its own while this one
  // asks for the state.
  auto first = std::async(std::launch::async, [&] { return post(R"({"note": "one"})"); });
  auto second = std::async(std::launch::async, [&] {
    return post(R"({"note": "two"})", "b1c2d3e4-0000-4000-8000-000000000002");
  });
  for (int i = 0; i < 3; ++i) {
    RawResponse state = testing::request(server_->port(), "GET", "/api/state");
    EXPECT_EQ(state.status, 200);
  }
  // A zero wait only looks at the future: timeout means the save has no answer yet. The fixture's
  // 60000 ms lock wait keeps the saves from giving up before the ROLLBACK.
  EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "the state answered while the saves still waited";
  EXPECT_EQ(second.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  ASSERT_TRUE(other.exec("ROLLBACK").ok());
  EXPECT_EQ(first.get().status, 200);
  EXPECT_EQ(second.get().status, 200);
  EXPECT_EQ(store_->note(kId)->value().text, "one");
}

// Regression: a save refused for a lock answered 503 with SQL, and so did every save after.
class NotesShortWaitTest : public NotesWorkerTest {
  // Short enough for a save to give up while the test still holds the lock, so post() can be
  // called without a second thread.
  int busy_ms() const override { return 50; }
};

TEST_F(NotesShortWaitTest, ASaveRefusedForALockSaysSoPlainlyAndTheNextOneIsSaved) {
  sql::Connection other;
  ASSERT_TRUE(other.open(folder_ / "players.db").ok());
  ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE").ok());
  RawResponse refused = post(R"({"note": "one"})");
  EXPECT_EQ(refused.status, 503) << refused.raw;
  // Neither the SQL statement nor SQLite's own error wording may show in the answer.
  for (const char* word : {"BEGIN", "INSERT", "locked", "database"})
    EXPECT_EQ(refused.body.find(word), std::string::npos) << refused.body;
  ASSERT_TRUE(other.exec("ROLLBACK").ok());
  // The same store object serves this save, so the refused one must not have left it unusable.
  EXPECT_EQ(post(R"({"note": "one"})").status, 200);
}

// Regression: after --forget beside the service, the page and the export kept the forgotten notes.
TEST_F(NotesWorkerTest, NotesForgottenByAnotherProgramLeaveThePageAndTheExport) {
  ASSERT_EQ(post(R"({"tags": ["toxic"], "note": "old"})").status, 200);
  // Makes sure the note was in the document to begin with; otherwise its absence later would prove
  // nothing.
  ASSERT_EQ(state_->document()["team"]["entries"][0]["user_note"], "old");
  // A second store on the same file plays the other program, so store_ is not told that its notes
  // are gone.
  ASSERT_TRUE(open(5000)->forget().ok());
  // The export is asked for before follow_store() runs: it must notice the change by itself, while
  // the document's cards are brought up to date by the call below.
  RawResponse csv = testing::request(server_->port(), "GET", "/api/notes.csv");
  EXPECT_EQ(csv.status, 200);
  EXPECT_EQ(csv.body.find("old"), std::string::npos) << csv.body;
  notes_->follow_store();  // what the worker does now and then
  // The entry itself stays in the team; only its note and tags go back to empty.
  EXPECT_EQ(state_->document()["team"]["entries"][0]["user_note"], "");
  EXPECT_EQ(state_->document()["team"]["entries"][0]["tags"], Json::array());
}

}  // namespace
}  // namespace qv
