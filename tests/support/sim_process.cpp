#include "tests/support/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "core/base64.h"
#include "core/json_text.h"
#include "platform/files.h"
#include "platform/https.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path env_or(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0') ? fs::path(value) : fs::path(fallback);
}

int decode_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Waits for `pid` up to `timeout`; absent when it is still running.
std::optional<int> wait_for(pid_t pid, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return decode_status(status);
    if (r < 0 && errno != EINTR) return -1;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int kill_and_reap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return decode_status(status);
}

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    read = fds[0];
    write = fds[1];
  }
  ~Pipe() {
    close_read();
    close_write();
  }
  void close_read() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void close_write() {
    if (write >= 0) ::close(write);
    write = -1;
  }
};

// Forks and execs argv[0]. Only async-signal-safe calls happen between fork
// and exec, as the test process has other threads.
// With `tied`, the child gets SIGTERM when the forking thread ends, so a
// crashed test leaves no sim behind holding the test's standard error open.
pid_t spawn(const std::vector<std::string>& argv, int out_fd, int err_fd, bool tied = false,
            int in_fd = -1, const std::map<std::string, std::string>& env = {}) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (tied) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
    }
    if (in_fd >= 0) dup2(in_fd, STDIN_FILENO);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (out_fd >= 0) dup2(out_fd, STDOUT_FILENO);
    if (err_fd >= 0) dup2(err_fd, STDERR_FILENO);
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

}  // namespace

fs::path source_root() { return env_or("QV_SOURCE", QV_DEFAULT_SOURCE); }
fs::path bin_dir() { return env_or("QV_BIN", QV_DEFAULT_BIN); }
fs::path scenario_path(const std::string& name) {
  return source_root() / "tests" / "scenarios" / (name + ".json");
}

RunResult run_program(const std::vector<std::string>& argv, double timeout_s,
                      const std::map<std::string, std::string>& env, const std::string& input) {
  Pipe in, out, err;
  pid_t pid = spawn(argv, out.write, err.write, false, in.read, env);
  // Written while our own read end is still open, so a child that has already
  // ended cannot turn the write into SIGPIPE; the answers are short enough for
  // the pipe's buffer, so the write cannot block either.
  if (!input.empty()) [[maybe_unused]]
    auto n = ::write(in.write, input.data(), input.size());
  in.close_write();
  in.close_read();
  out.close_write();
  err.close_write();
  RunResult result;
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(timeout_s));
  while (out.read >= 0 || err.read >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      kill_and_reap(pid);
      throw std::runtime_error(argv[0] + " did not end within the time-out");
    }
    pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[4096];
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        (i == 0 ? out : err).close_read();
      }
    }
  }
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  auto status = wait_for(pid, std::max(left, std::chrono::milliseconds(0)));
  if (!status) {
    kill_and_reap(pid);
    throw std::runtime_error(argv[0] + " did not end within the time-out");
  }
  result.exit_status = *status;
  return result;
}

SimProcess::SimProcess(SimOptions options) : options_(std::move(options)) { start(); }

SimProcess::~SimProcess() { stop(); }

void SimProcess::start() {
  std::vector<std::string> argv = {(bin_dir() / "lcu-sim").string(),
                                   "--scenario",
                                   options_.scenario.string(),
                                   "--root",
                                   options_.root.string(),
                                   "--port",
                                   std::to_string(options_.port),
                                   "--game-port",
                                   std::to_string(options_.game_port)};
  if (options_.log) argv.push_back("--log");
  Pipe out;
  pid_ = spawn(argv, out.write, -1, /*tied=*/true);
  out.close_write();
  exit_status_.reset();

  // Generous: sanitizer builds start slowly on a busy machine.
  const std::string ready = "listening on 127.0.0.1:";
  const std::string game = "game on 127.0.0.1:";
  auto deadline = Clock::now() + std::chrono::seconds(30);
  std::string text;
  for (;;) {
    std::size_t nl = text.find('\n');
    if (nl != std::string::npos) {
      std::string line = text.substr(0, nl);
      if (line.rfind(ready, 0) == 0) {
        port_ = std::stol(line.substr(ready.size()));
        try {
          token_ = read_token();  // the sim writes the lockfile before it says it listens
        } catch (...) {
          exit_status_ = kill_and_reap(pid_);
          pid_ = -1;
          throw;
        }
        return;
      }
      if (line.rfind(game, 0) == 0) game_port_ = std::stol(line.substr(game.size()));
      text.erase(0, nl + 1);
      continue;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd fd = {out.read, POLLIN, 0};
    int r = left.count() > 0 ? poll(&fd, 1, static_cast<int>(left.count())) : 0;
    if (r < 0 && errno == EINTR) continue;
    char buf[512];
    ssize_t n = r > 0 ? ::read(out.read, buf, sizeof buf) : 0;
    if (n > 0) {
      text.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    // End of output or time-out: the sim did not come up.
    std::optional<int> status =
        r > 0 ? wait_for(pid_, std::chrono::seconds(10)) : std::optional<int>();
    int code = status ? *status : kill_and_reap(pid_);
    pid_ = -1;
    exit_status_ = code;
    throw std::runtime_error("lcu-sim did not start (exit status " + std::to_string(code) + ")");
  }
}

std::string SimProcess::read_token() const {
  auto text = platform::read_file(options_.root / "lockfile");
  if (!text) throw std::runtime_error("no lockfile in " + options_.root.string());
  // LeagueClient:<pid>:<port>:<token>:https
  std::size_t from = 0;
  for (int field = 0; field < 3; ++field) {
    from = text->find(':', from);
    if (from == std::string::npos) throw std::runtime_error("malformed lockfile");
    ++from;
  }
  std::size_t to = text->find(':', from);
  if (to == std::string::npos) throw std::runtime_error("malformed lockfile");
  return text->substr(from, to - from);
}

std::string SimProcess::auth() const { return "Basic " + base64("riot:" + token_); }

std::string SimProcess::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

Json SimProcess::control(const std::string& path_and_query) {
  auto r = platform::https_get(url(path_and_query), {{"Authorization", auth()}}, 10.0);
  if (r.status != 200) {
    throw std::runtime_error("lcu-sim control " + path_and_query + ": status " +
                             (r.status ? std::to_string(*r.status) : "none") + " " + r.body);
  }
  auto parsed = parse_json(r.body);
  if (!parsed) throw std::runtime_error("lcu-sim control " + path_and_query + ": not JSON");
  return *parsed;
}

void SimProcess::step() { control("/sim/step"); }
void SimProcess::goto_step(int i) { control("/sim/goto?step=" + std::to_string(i)); }
void SimProcess::fault(const std::string& query) { control("/sim/fault?" + query); }
void SimProcess::clear_faults() { control("/sim/clear-faults"); }
Json SimProcess::request_log() { return control("/sim/log"); }
void SimProcess::clear_log() { control("/sim/clear-log"); }

void SimProcess::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  auto status = wait_for(pid_, std::chrono::seconds(10));
  exit_status_ = status ? *status : kill_and_reap(pid_);
  pid_ = -1;
}

void SimProcess::restart() {
  stop();
  options_.port = 0;
  start();
}

}  // namespace qv::testing
