#include "launcher/service_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/json_read.h"
#include "core/json_text.h"
#include "platform/https.h"
#include "platform/tcp_probe.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using ::testing::HasSubstr;
using testing::put_file;
using testing::TempFolder;

constexpr auto kProbe = std::chrono::milliseconds(500);

// The mock service on an ephemeral port, serving a page from `web`.
ServerCommandLine mock_on(int port, const std::filesystem::path& web) {
  ServerCommandLine command_line;
  command_line.options.port = port;
  command_line.options.mock = true;
  command_line.options.web_dir = web;
  return command_line;
}

TEST(ServiceHostTest, ServesUntilStoppedThenFreesThePort) {
  TempFolder tmp;
  put_file(tmp / "web" / "index.html", "<html></html>");
  ServiceHost host(mock_on(0, tmp / "web"));
  EXPECT_FALSE(host.start(std::nullopt, std::nullopt));
  const int port = host.port();
  ASSERT_GT(port, 0);
  EXPECT_TRUE(platform::tcp_connects(port, kProbe));
  EXPECT_FALSE(host.start(std::nullopt, std::nullopt)) << "a second start is a no-op";
  EXPECT_EQ(host.port(), port);

  host.stop();  // joins the serving thread
  EXPECT_EQ(host.port(), 0);
  EXPECT_FALSE(platform::tcp_connects(port, kProbe));
}

// The document's language, as the page reads it.
std::string document_lang(int port) {
  auto answer =
      platform::https_get("http://127.0.0.1:" + std::to_string(port) + "/api/state", {}, 5.0);
  auto doc = answer.status == 200 ? parse_json(answer.body) : std::nullopt;
  return doc && doc->is_object() ? get_str(*doc, "lang", "(none)") : "(no answer)";
}

// The language chosen in the window after the start reaches the page: the
// service is started again in it, on the same port; the same one again is a
// no-op, and none falls back to the command line's --lang.
TEST(ServiceHostTest, AnotherLanguageStartsTheServiceAgainInIt) {
  TempFolder tmp;
  put_file(tmp / "web" / "index.html", "<html></html>");
  int port = 0;
  {
    ServiceHost probe(mock_on(0, tmp / "web"));
    ASSERT_FALSE(probe.start(std::nullopt, std::nullopt));
    port = probe.port();
  }
  // A fixed port, which each new service must take back.
  ServerCommandLine command_line = mock_on(port, tmp / "web");
  command_line.options.lang = Lang::en;  // as --lang en
  ServiceHost host(command_line);
  const std::pair<std::optional<Lang>, const char*> steps[] = {
      {std::nullopt, "en"}, {Lang::zh, "zh"}, {Lang::zh, "zh"}, {std::nullopt, "en"}};
  for (const auto& [lang, expected] : steps) {
    ASSERT_FALSE(host.start(std::nullopt, lang)) << expected;
    EXPECT_EQ(host.port(), port);
    EXPECT_EQ(document_lang(port), expected);
  }
}

// Each way the service can fail to start says what failed, so the window
// never claims it runs.
TEST(ServiceHostTest, FailuresSayWhatFailed) {
  TempFolder tmp;
  put_file(tmp / "web" / "index.html", "<html></html>");
  ServiceHost running(mock_on(0, tmp / "web"));
  ASSERT_FALSE(running.start(std::nullopt, std::nullopt));

  ServerCommandLine bad_option;
  bad_option.exit_status = 2;
  bad_option.message =
      "Usage: server [OPTIONS]\nserver: error: The following argument was not expected: -x\n";
  using Kind = ServiceFailure::Kind;
  struct Case {
    const char* name;
    ServerCommandLine command_line;
    Kind kind;
    std::string detail;
  };
  const Case cases[] = {
      {"port taken", mock_on(running.port(), tmp / "web"), Kind::not_bound, "127.0.0.1"},
      {"no web folder", mock_on(0, tmp / "nowhere"), Kind::no_page,
       (tmp / "nowhere" / "index.html").string()},
      {"unknown option", bad_option, Kind::bad_arguments, "-x"},
  };
  for (const auto& c : cases) {
    ServiceHost host(c.command_line);
    auto failure = host.start(std::nullopt, std::nullopt);
    ASSERT_TRUE(failure) << c.name;
    EXPECT_EQ(failure->kind, c.kind) << c.name;
    EXPECT_THAT(failure->address + " " + failure->detail, HasSubstr(c.detail)) << c.name;
    EXPECT_EQ(host.port(), 0) << c.name;
  }
  // A port given to the start replaces the taken one of the command line.
  ServiceHost moved(mock_on(running.port(), tmp / "web"));
  ASSERT_FALSE(moved.start(std::nullopt, std::nullopt, 0));
  EXPECT_NE(moved.port(), running.port());
  EXPECT_GT(moved.port(), 0);
}

// The window's line about the client is read from the document's code and phase.
TEST(ServiceHostTest, TheClientsStateComesFromTheDocument) {
  struct Case {
    const char* doc;
    ClientStatus status;
  };
  const Case cases[] = {
      {R"({"client": "looking", "phase": ""})", ClientStatus::looking},
      {R"({"client": "no_install", "phase": "nocreds"})", ClientStatus::no_install},
      {R"({"client": "not_running", "phase": "nocreds"})", ClientStatus::not_running},
      {R"({"client": "not_running", "phase": ""})", ClientStatus::not_running},
      {R"({"client": "not_answering", "phase": ""})", ClientStatus::not_answering},
      {R"({"client": "connected", "phase": "Lobby"})", ClientStatus::connected},
      {R"({"client": "connected", "phase": "ChampSelect"})", ClientStatus::champ_select},
      {R"({"client": "connected", "phase": "InProgress"})", ClientStatus::in_game},
      {R"({"client": "connected", "phase": "Reconnect"})", ClientStatus::in_game},
      {R"({"client": "busy", "phase": "ChampSelect"})", ClientStatus::champ_select},
      {R"({"phase": "Lobby"})", ClientStatus::looking},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(client_status_of(*parse_json(c.doc)), c.status) << c.doc;
  }
}

// The mock's document is a champion select; no service, no state.
TEST(ServiceHostTest, ARunningServiceTellsTheClientsState) {
  TempFolder tmp;
  put_file(tmp / "web" / "index.html", "<html></html>");
  ServiceHost host(mock_on(0, tmp / "web"));
  EXPECT_EQ(host.client_status(), std::nullopt);
  ASSERT_FALSE(host.start(std::nullopt, std::nullopt));
  EXPECT_EQ(host.client_status(), ClientStatus::champ_select);
  host.stop();
  EXPECT_EQ(host.client_status(), std::nullopt);
}

}  // namespace
}  // namespace qv
