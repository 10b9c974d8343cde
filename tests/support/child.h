#pragma once
// A program running beside the test: its standard output is read line by line
// as it comes, so a test can wait for a line instead of sleeping.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::testing {

class Child {
 public:
  Child(const std::string& path, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& env) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      int null_fd = open("/dev/null", O_RDONLY);
      dup2(null_fd, 0);
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[0]);
      close(out[1]);
      for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(path.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  // Everything printed so far.
  const std::string& output() const { return out_; }

  pid_t pid() const { return pid_; }

  // Reads until `done(output())` holds; the moment it first held, or nothing
  // on time-out or at the end of the output.
  template <typename Pred>
  std::optional<std::chrono::steady_clock::time_point> wait_until(Pred done, double timeout_s) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(timeout_s));
    while (!done(out_)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) return std::nullopt;
    }
    return std::chrono::steady_clock::now();
  }

  // Reads until the output holds `text` at least `count` times; false on time-out or end.
  bool wait_for(const std::string& text, int count = 1, double timeout_s = 20) {
    return wait_until([&](const std::string&) { return occurrences(text) >= count; }, timeout_s)
        .has_value();
  }

  void signal(int sig) { kill(pid_, sig); }

  // Waits for the end (reading the rest of the output); the exit code or 128 + signal.
  int wait_exit(double timeout_s = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) throw std::runtime_error("the program did not end");
      if (!read_some(static_cast<int>(left.count()))) break;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return *status_;
  }

  int occurrences(const std::string& text) const {
    int n = 0;
    for (auto at = out_.find(text); at != std::string::npos; at = out_.find(text, at + text.size()))
      ++n;
    return n;
  }

 private:
  bool read_some(int timeout_ms) {
    if (fd_ < 0) return false;
    pollfd pfd{fd_, POLLIN, 0};
    if (poll(&pfd, 1, timeout_ms) <= 0) return true;
    char buf[4096];
    ssize_t got = read(fd_, buf, sizeof buf);
    if (got <= 0) {
      close(fd_);
      fd_ = -1;
      return false;
    }
    out_.append(buf, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string out_;
  std::optional<int> status_;
};

}  // namespace qv::testing
