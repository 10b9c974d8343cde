// The `server` executable as a user runs it: its command line, start lines,
// mock document and Ctrl+C.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json_text.h"
#include "service/http_test_client.h"
#include "tests/support/listener.h"
#include "tests/support/sim_process.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

std::string server_path() { return (testing::bin_dir() / "server").string(); }

const std::string kMockLine = "[mock] 已载入假数据（选人阶段 + 对手 5 人）";

// A running `server` whose standard output is read line by line.
class ServerProcess {
 public:
  explicit ServerProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    std::vector<std::string> argv = {server_path()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      execv(raw[0], raw.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  // The next line of standard output, without its line break; absent at the
  // end of output or when nothing comes within 30 s (sanitizer builds start slowly).
  std::optional<std::string> read_line() {
    for (;;) {
      std::size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      if (!fill()) return std::nullopt;
    }
  }

  // Ctrl+C, then everything the process still prints and its exit status.
  std::pair<std::string, int> interrupt() {
    kill(pid_, SIGINT);
    while (fill()) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return {buffer_, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }

 private:
  bool fill() {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, 30000) <= 0) return false;
    char buf[4096];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    buffer_.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

TEST(ServerMain, MockServesAtOnceAndEndsOnCtrlC) {
  const long port = testing::free_port();
  ServerProcess server({"--mock", "--port", std::to_string(port)});
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  for (const std::string& expected :
       {kMockLine, "服务已启动： " + base, "接口：       " + base + "/api/state",
        std::string("Ctrl+C 退出")}) {
    EXPECT_EQ(server.read_line(), expected);
  }

  // The first request already has the whole mock document.
  testing::RawResponse state = testing::request(static_cast<int>(port), "GET", "/api/state");
  ASSERT_EQ(state.status, 200);
  auto doc = parse_json(state.body);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ((*doc)["connected"], true);
  EXPECT_EQ((*doc)["phase"], "ChampSelect");
  EXPECT_EQ((*doc)["enemy"]["entries"].size(), 5u);

  // The page comes from web/ beside the executable.
  testing::RawResponse root = testing::request(static_cast<int>(port), "GET", "/");
  EXPECT_EQ(root.status, 200);
  std::ifstream index(testing::bin_dir() / "web" / "index.html", std::ios::binary);
  if (index) {
    EXPECT_EQ(root.body, std::string(std::istreambuf_iterator<char>(index), {}));
  }

  auto [rest, status] = server.interrupt();
  EXPECT_EQ(rest, "\n退出。\n");
  EXPECT_EQ(status, 0);
}

TEST(ServerMain, MalformedCommandLinesEndWithStatus2BeforeAnyOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "abc"}, {"--port"}, {"--port", "80x"}, {"--verbose"}, {"stray"}};
  for (const auto& args : cases) {
    std::vector<std::string> argv = {server_path(), "--mock"};
    argv.insert(argv.end(), args.begin(), args.end());
    testing::RunResult r = testing::run_program(argv);
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Usage: server"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("error"), std::string::npos) << r.err;
  }
}

TEST(ServerMain, HelpGoesToStandardOutput) {
  for (const char* flag : {"-h", "--help"}) {
    testing::RunResult r = testing::run_program({server_path(), flag});
    EXPECT_EQ(r.exit_status, 0) << flag;
    EXPECT_NE(r.out.find("--mock"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("用假数据，方便前端开发"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--port"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "") << flag;
  }
}

TEST(ServerMain, APortInUseEndsTheProgramAfterTheMockButBeforeTheStartLines) {
  testing::Listener taken;
  testing::RunResult r =
      testing::run_program({server_path(), "--mock", "--port", std::to_string(taken.port())});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.out, kMockLine + "\n");
  EXPECT_NE(r.err.find("127.0.0.1:" + std::to_string(taken.port())), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qv
