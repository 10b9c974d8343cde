#include "launcher/service_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  EXPECT_FALSE(host.start(std::nullopt));
  const int port = host.port();
  ASSERT_GT(port, 0);
  EXPECT_TRUE(platform::tcp_connects(port, kProbe));
  EXPECT_FALSE(host.start(std::nullopt)) << "a second start is a no-op";
  EXPECT_EQ(host.port(), port);

  host.stop();  // joins the serving thread
  EXPECT_EQ(host.port(), 0);
  EXPECT_FALSE(platform::tcp_connects(port, kProbe));
}

// Each way the service can fail to start says what failed and what to do, so
// the window never claims it runs.
TEST(ServiceHostTest, FailuresSayWhatFailedAndWhatToDo) {
  TempFolder tmp;
  put_file(tmp / "web" / "index.html", "<html></html>");
  ServiceHost running(mock_on(0, tmp / "web"));
  ASSERT_FALSE(running.start(std::nullopt));

  ServerCommandLine bad_option;
  bad_option.exit_status = 2;
  bad_option.message =
      "Usage: server [OPTIONS]\nserver: error: The following argument was not expected: -x\n";
  struct Case {
    const char* name;
    ServerCommandLine command_line;
    const char* what;
    const char* advice;
  };
  const Case cases[] = {
      {"port taken", mock_on(running.port(), tmp / "web"), "127.0.0.1", "DATA_PORT"},
      {"no web folder", mock_on(0, tmp / "nowhere"), "index.html", "web 文件夹"},
      {"unknown option", bad_option, "-x", "--mock"},
  };
  for (const auto& c : cases) {
    ServiceHost host(c.command_line);
    auto failure = host.start(std::nullopt);
    ASSERT_TRUE(failure) << c.name;
    EXPECT_THAT(failure->what, HasSubstr(c.what)) << c.name;
    EXPECT_THAT(failure->advice, HasSubstr(c.advice)) << c.name;
    EXPECT_EQ(host.port(), 0) << c.name;
  }
}

}  // namespace
}  // namespace qv
