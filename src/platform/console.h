#pragma once
// Console input and output, and Ctrl+C.
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>

namespace qv::platform {

// Switches standard output and error to UTF-8 before anything is printed
// (a no-op where they already take UTF-8 bytes).
void init_console_utf8();

// Streams for console text in UTF-8.
std::ostream& console_out();
std::ostream& console_err();

// Writes `bytes` to standard output exactly as they are (no line-end
// translation: a file's bytes piped on); false when they could not all go.
bool write_stdout_bytes(const std::string& bytes);

// Reads one line from standard input, without its line break. Absent when input
// has ended, when no console is attached, or when Ctrl+C interrupts the wait
// (the interrupt is then consumed, as the question answers it).
std::optional<std::string> read_console_line();

// Ctrl+C: once the handler is installed, an interrupt sets a flag instead of
// ending the process; loops poll it and end in an orderly way.
void install_interrupt_handler();
bool interrupt_requested();

// A wait for Ctrl+C that wakes for nothing else. What it waits on is taken
// when it is made (throws std::system_error when that fails), so waiting
// itself cannot fail later, when the process may be out of descriptors.
class InterruptWait {
 public:
  InterruptWait();
  ~InterruptWait();
  InterruptWait(const InterruptWait&) = delete;
  InterruptWait& operator=(const InterruptWait&) = delete;

  // Blocks until Ctrl+C (true) or until `stop` is requested (false). Without
  // the handler installed, only `stop` ends it. One waiter at a time.
  bool wait(std::stop_token stop);

 private:
  // POSIX: a pipe (two descriptors); Windows: an event handle.
  std::intptr_t own_[2] = {-1, -1};
};

}  // namespace qv::platform
