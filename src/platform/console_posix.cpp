#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iostream>
#include <thread>

#include "platform/console.h"

namespace qv::platform {
namespace {

std::atomic<bool> g_interrupted{false};
int g_wake_pipe[2] = {-1, -1};

void on_sigint(int) {
  g_interrupted.store(true);
  if (g_wake_pipe[1] >= 0) {
    char c = 1;
    [[maybe_unused]] auto n = write(g_wake_pipe[1], &c, 1);
  }
}

}  // namespace

void init_console_utf8() {
  // POSIX terminals take the bytes as they are.
}

std::ostream& console_out() { return std::cout; }
std::ostream& console_err() { return std::cerr; }

std::optional<std::string> read_console_line() {
  std::cout.flush();
  std::string line;
  for (;;) {
    char c;
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) {
      if (c == '\n') break;
      line += c;
      continue;
    }
    if (n < 0 && errno == EINTR) {
      if (g_interrupted.exchange(false)) return std::nullopt;
      continue;
    }
    return std::nullopt;  // end of input, or no input at all
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void install_interrupt_handler() {
  if (g_wake_pipe[0] < 0 && pipe(g_wake_pipe) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = on_sigint;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and sees the flag
  sigaction(SIGINT, &sa, nullptr);
}

bool interrupt_requested() { return g_interrupted.load(); }

void clear_interrupt() { g_interrupted.store(false); }

bool sleep_unless_interrupted(std::chrono::steady_clock::duration d) {
  using namespace std::chrono;
  auto deadline = steady_clock::now() + d;
  for (;;) {
    if (g_interrupted.load()) return false;
    auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return true;
    if (g_wake_pipe[0] < 0) {
      std::this_thread::sleep_for(milliseconds(std::min<long long>(left, 50)));
      continue;
    }
    pollfd pfd{g_wake_pipe[0], POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(left)) > 0) {
      char buf[16];
      [[maybe_unused]] auto n = read(g_wake_pipe[0], buf, sizeof buf);
    }
  }
}

}  // namespace qv::platform
