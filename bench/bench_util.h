#pragma once
// Small helpers shared by the benchmark programs: medians, result lines, a
// child program whose output is read as it comes, and peak memory from /proc.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::bench {

using Clock = std::chrono::steady_clock;

inline double seconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The machine-readable line that scripts/bench's readers look for.
inline void result(const std::string& name, double value, int decimals = 3) {
  std::printf("RESULT %s %.*f\n", name.c_str(), decimals, value);
  std::fflush(stdout);
}

// Peak resident set size (VmHWM) of a running process, in kB; -1 when unreadable.
inline long vm_hwm_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A program started with extra environment, its standard output and error
// read through one pipe as they come.
class Program {
 public:
  Program(const std::string& path, const std::vector<std::string>& args,
          const std::map<std::string, std::string>& env) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    std::vector<std::string> argv_text = {path};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      int null_fd = open("/dev/null", O_RDONLY);
      dup2(null_fd, STDIN_FILENO);
      dup2(fds[1], STDOUT_FILENO);
      dup2(fds[1], STDERR_FILENO);
      for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  pid_t pid() const { return pid_; }
  const std::string& output() const { return out_; }

  // Reads what has arrived, waiting up to `timeout_ms`; false once the output has ended.
  bool read_some(int timeout_ms) {
    if (fd_ < 0) return false;
    pollfd pfd{fd_, POLLIN, 0};
    if (poll(&pfd, 1, timeout_ms) <= 0) return true;
    char buf[8192];
    ssize_t got = read(fd_, buf, sizeof buf);
    if (got <= 0) {
      close(fd_);
      fd_ = -1;
      return false;
    }
    out_.append(buf, static_cast<std::size_t>(got));
    return true;
  }

  // Reads until `done(output())` holds; the time it first held, or nothing on
  // time-out or end of output.
  template <typename Pred>
  std::optional<Clock::time_point> wait_until(Pred done, double timeout_s) {
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(timeout_s));
    while (!done(out_)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) return std::nullopt;
    }
    return Clock::now();
  }

  // Sends `sig` and waits for the end; the exit code or 128 + signal number.
  int stop(int sig, double timeout_s = 10) {
    kill(pid_, sig);
    wait_until([](const std::string&) { return false; }, timeout_s);
    int status = 0;
    auto deadline = Clock::now() + std::chrono::duration<double>(timeout_s);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      usleep(10000);
    }
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool ended_ = false;
  std::string out_;
};

}  // namespace qv::bench
