// The notes API over real sockets: what the page writes reaches the store and
// the served document, and what another site or a careless client sends does not.
#include "service/notes_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "core/json_text.h"
#include "service/http_server.h"
#include "service/state.h"
#include "store/player_store.h"
#include "tests/support/http_test_client.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::RawResponse;

constexpr const char* kId = "a8e0f3c2-1b5d-4c7a-8e96-3f2d1c0b9a87";

class NotesApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_->update([](Json& doc) {
      doc["lang"] = "en";
      doc["team"]["entries"] =
          Json::array({Json{{"id", kId}, {"tags", Json::array()}, {"user_note", ""}}});
      doc["enemy"]["entries"] =
          Json::array({Json{{"id", "other"}, {"tags", Json::array()}, {"user_note", ""}}});
    });
    server_ = std::make_unique<HttpServer>(0, folder_ / "web", state_,
                                           std::make_shared<NotesApi>(store_, state_));
    thread_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    server_->stop();
    thread_.join();
  }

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

  testing::TempFolder folder_;
  std::shared_ptr<StateStore> state_ = std::make_shared<StateStore>();
  std::shared_ptr<PlayerStore> store_ = std::make_shared<PlayerStore>(folder_ / "players.db");
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
};

TEST_F(NotesApiTest, AWriteReachesTheStoreTheDocumentAndTheExportAndARemovalUndoesIt) {
  RawResponse r = post(R"({"tags": ["afk", "good"], "note": "挂了两把"})");
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(*parse_json(r.body),
            Json::parse(R"({"id": ")" + std::string(kId) +
                        R"(", "tags": ["good", "afk"], "user_note": "挂了两把"})"));
  EXPECT_EQ(entry("team")["tags"], Json::parse(R"(["good", "afk"])"));
  EXPECT_EQ(entry("team")["user_note"], "挂了两把");
  EXPECT_EQ(entry("enemy")["user_note"], "") << "another player's entry is left alone";
  EXPECT_EQ(store_->note(kId)->value().text, "挂了两把");

  RawResponse csv = testing::request(server_->port(), "GET", "/api/notes.csv");
  EXPECT_EQ(csv.status, 200);
  EXPECT_EQ(csv.header("Content-Type"), "text/csv; charset=utf-8");
  EXPECT_NE(csv.body.find(std::string(kId) + ",,good afk,挂了两把,"), std::string::npos)
      << csv.body;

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
  struct Case {
    const char* what;
    std::string method, target, headers, body;
    int status;
    const char* error;
  };
  const std::string path = std::string("/api/notes/") + kId;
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
    EXPECT_EQ(store_->note(kId)->value().text, "kept");
  }
}

}  // namespace
}  // namespace qv
