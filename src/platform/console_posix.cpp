/*
 * Provides console text, raw byte output and Ctrl+C handling on POSIX. The SIGINT handler sets one
 * flag and puts a byte in a global pipe. Line reading and interrupt_requested look at the flag,
 * while InterruptWait sleeps in poll() on that pipe and on one of its own, which a stop request
 * writes to.
 */
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iostream>
#include <system_error>
#include <thread>

#include "platform/console.h"

namespace qv::platform {
namespace {

std::atomic<bool> g_interrupted{false};
int g_wake_pipe[2] = {-1, -1};

// Does nothing beyond an atomic store and write(), which may run inside a signal handler. The flag
// is set before the byte goes out, so a waiter woken by the byte finds it set.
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
    // One byte at a time, so nothing past the line break is taken from the input.
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) {
      if (c == '\n') break;
      line += c;
      continue;
    }
    if (n < 0 && errno == EINTR) {
      // Clearing the flag keeps later polls from seeing this interrupt; after any other signal,
      // reading goes on with the characters already held.
      if (g_interrupted.exchange(false)) return std::nullopt;
      continue;
    }
    return std::nullopt;  // end of input, or no input at all
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void install_interrupt_handler() {
  // A second call keeps the existing pipe.
  if (g_wake_pipe[0] < 0 && pipe(g_wake_pipe) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = on_sigint;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and sees the flag
  sigaction(SIGINT, &sa, nullptr);
}

bool interrupt_requested() { return g_interrupted.load(); }

InterruptWait::InterruptWait() {
  int fds[2];
  if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  own_[0] = fds[0];
  own_[1] = fds[1];
}

InterruptWait::~InterruptWait() {
  close(static_cast<int>(own_[0]));
  close(static_cast<int>(own_[1]));
}

bool InterruptWait::wait(std::stop_token stop) {
  const int own_in = static_cast<int>(own_[0]);
  // The stop request reaches the same poll() through the wait's own pipe.
  std::stop_callback on_stop(stop, [fd = static_cast<int>(own_[1])] {
    char c = 1;
    [[maybe_unused]] auto n = write(fd, &c, 1);
  });
  for (;;) {
    if (g_interrupted.load()) return true;
    if (stop.stop_requested()) return false;
    pollfd pfds[2] = {{own_in, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
    const nfds_t count = g_wake_pipe[0] >= 0 ? 2 : 1;
    // An interrupt consumed by read_console_line leaves its byte in the pipe. It is drained here,
    // or poll() would return at once on every pass.
    if (poll(pfds, count, -1) > 0 && count == 2 && (pfds[1].revents & POLLIN) != 0) {
      char buf[16];
      [[maybe_unused]] auto n = read(g_wake_pipe[0], buf, sizeof buf);
    }
  }
}

bool write_stdout_bytes(const std::string& bytes) {
  std::cout.flush();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace qv::platform
