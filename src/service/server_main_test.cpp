// The `server` executable as a user runs it: its command line, start lines,
// mock document and Ctrl+C.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/json_text.h"
#include "tests/support/client_install.h"
#include "tests/support/http_test_client.h"
#include "tests/support/listener.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

std::string server_path() { return (testing::bin_dir() / "server").string(); }

const std::string kMockLine = "[mock] 已载入假数据（选人阶段 + 对手 5 人）";

// A running `server` whose standard output is read line by line.
class ServerProcess {
 public:
  // `max_files`: the child's limit on open descriptors (RLIMIT_NOFILE), if any.
  explicit ServerProcess(const std::vector<std::string>& args,
                         std::optional<rlim_t> max_files = std::nullopt) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    std::vector<std::string> argv = {server_path()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (max_files) {
        rlimit limit{*max_files, *max_files};
        setrlimit(RLIMIT_NOFILE, &limit);
      }
      dup2(fds[1], STDOUT_FILENO);
      execv(raw[0], raw.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ServerProcess(const ServerProcess&) = delete;
  pid_t pid() const { return pid_; }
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
  ASSERT_TRUE(index) << "web/index.html beside the executable";
  EXPECT_EQ(root.body, std::string(std::istreambuf_iterator<char>(index), {}));

  // Ctrl+C ends it at once, also while connections are open: a silent one and
  // one in the middle of its request.
  testing::RawConnection silent(static_cast<int>(port));
  testing::RawConnection partial(static_cast<int>(port));
  partial.send_bytes("GET /api/state HTTP/1.1\r\n");
  ASSERT_EQ(testing::request(static_cast<int>(port), "GET", "/api/health").body, "ok");
  auto [rest, status] = server.interrupt();
  EXPECT_EQ(rest, "\n退出。\n");
  EXPECT_EQ(status, 0);
}

// Regression: the start lines were Chinese for an English client unless
// --lang en was given.
TEST(ServerMain, StartLinesSpeakTheClientsLanguageOrTheOneAskedFor) {
  testing::ClientInstall client;
  client.env().set("XDG_DATA_HOME", (client.tmp() / "data").string());
  testing::SimProcess sim({testing::scenario_path("demo_en"), client.root()});
  for (const auto& [args, line] :
       {std::pair{std::vector<std::string>{}, std::string("Service running: ")},
        {{"--lang", "zh"}, "服务已启动： "}}) {
    const long port = testing::free_port();
    std::vector<std::string> all = {"--port", std::to_string(port)};
    all.insert(all.end(), args.begin(), args.end());
    ServerProcess server(all);
    EXPECT_EQ(server.read_line(), line + "http://127.0.0.1:" + std::to_string(port));
  }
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

std::size_t thread_count(pid_t pid) {
  auto tasks = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// Regression: each connection took a thread and four descriptors, so a burst
// of connections ran the process out of descriptors and ended it.
TEST(ServerMain, AFloodOfConnectionsLeavesItServingWithFewThreads) {
  // 256: the open-connection cap keeps it clear of the limit; 48: accepting
  // fails for want of descriptors and must pause, not end.
  std::vector<rlim_t> limits = {256, 48};
#if defined(__SANITIZE_ADDRESS__)
  // UBSan's type check reads memory through a pipe it opens; a process out of
  // descriptors cannot, and the check then reports a false error.
  limits.pop_back();
#endif
  for (rlim_t max_files : limits) {
    SCOPED_TRACE(max_files);
    const int port = static_cast<int>(testing::free_port());
    ServerProcess server({"--mock", "--port", std::to_string(port)}, max_files);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(server.read_line().has_value());

    std::vector<std::unique_ptr<testing::RawConnection>> flood;
    for (int i = 0; i < 300; ++i) {
      flood.push_back(std::make_unique<testing::RawConnection>(port));
      if (i % 3 == 0) flood.back()->send_bytes("GET /api/state HTTP/1.1\r\nHost: x");
    }
    // Most go away again; 20 stay open and silent.
    flood.resize(20);

    testing::RawResponse health;
    for (int attempt = 0; attempt < 100 && health.body != "ok"; ++attempt) {
      health = testing::request(port, "GET", "/api/health");
      if (health.body != "ok") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(health.body, "ok");
    EXPECT_EQ(testing::request(port, "GET", "/api/state").status, 200);
    EXPECT_LE(thread_count(server.pid()), 6u);

    auto [rest, status] = server.interrupt();
    EXPECT_EQ(rest, "\n退出。\n");
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
}  // namespace qv
