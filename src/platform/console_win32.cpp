#include <windows.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <stop_token>
#include <streambuf>
#include <system_error>

#include "platform/console.h"
#include "platform/utf16_win32.h"

namespace qv::platform {
namespace {

std::atomic<bool> g_interrupted{false};
HANDLE g_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // auto-reset
std::mutex g_reader_mutex;
HANDLE g_reader = nullptr;  // the thread blocked in read_console_line, if any

bool is_console(HANDLE h) {
  DWORD mode = 0;
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != FALSE;
}

// Length of the longest prefix of `s` that ends on a whole UTF-8 sequence.
std::size_t whole_sequences(const std::string& s) {
  std::size_t end = s.size();
  for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
    const unsigned char c = static_cast<unsigned char>(s[s.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte: look further back
    const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (need > back) end = s.size() - back;
    break;
  }
  return end;
}

// Text for a real console goes out as UTF-16 through WriteConsoleW: a console
// shows UTF-8 bytes right only when its code page and font agree, and Wine's
// terminal garbles them.
class ConsoleBuf final : public std::streambuf {
 public:
  explicit ConsoleBuf(HANDLE h) : h_(h) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.append(s, static_cast<std::size_t>(n));
    const std::size_t whole = whole_sequences(pending_);
    if (whole > 0) {
      const std::wstring text = widen(std::string_view(pending_).substr(0, whole));
      DWORD written = 0;
      WriteConsoleW(h_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
      pending_.erase(0, whole);
    }
    return n;
  }

 private:
  HANDLE h_;
  std::mutex mutex_;
  std::string pending_;  // an unfinished UTF-8 sequence
};

void setup_streams() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Redirected output takes the UTF-8 bytes as they are; the code page is
    // for programs that read our console the old way.
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    static ConsoleBuf out_buf(GetStdHandle(STD_OUTPUT_HANDLE));
    static ConsoleBuf err_buf(GetStdHandle(STD_ERROR_HANDLE));
    if (is_console(GetStdHandle(STD_OUTPUT_HANDLE))) {
      std::cout.flush();
      std::cout.rdbuf(&out_buf);
    }
    if (is_console(GetStdHandle(STD_ERROR_HANDLE))) {
      std::cerr.flush();
      std::cerr.rdbuf(&err_buf);
    }
  });
}

BOOL WINAPI on_ctrl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;  // closing: end as usual
  g_interrupted.store(true);
  SetEvent(g_wake);
  std::lock_guard<std::mutex> lock(g_reader_mutex);
  if (g_reader != nullptr) CancelSynchronousIo(g_reader);
  return TRUE;
}

// Marks this thread as the one a Ctrl+C must wake from its read.
class ReaderScope {
 public:
  ReaderScope() {
    HANDLE self = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    std::lock_guard<std::mutex> lock(g_reader_mutex);
    g_reader = self;
  }
  ~ReaderScope() {
    std::lock_guard<std::mutex> lock(g_reader_mutex);
    if (g_reader != nullptr) CloseHandle(g_reader);
    g_reader = nullptr;
  }
  ReaderScope(const ReaderScope&) = delete;
  ReaderScope& operator=(const ReaderScope&) = delete;
};

// After a read came back empty-handed: was it Ctrl+C? The handler runs on a
// thread of its own and may be a moment behind the read it cut short.
bool interrupted_read() {
  if (!g_interrupted.load()) WaitForSingleObject(g_wake, 100);
  return g_interrupted.exchange(false);
}

std::optional<std::string> read_console(HANDLE in) {
  std::wstring line;
  for (;;) {
    wchar_t buf[256];
    DWORD got = 0;
    if (!ReadConsoleW(in, buf, 256, &got, nullptr) || got == 0) {
      interrupted_read();
      return std::nullopt;  // interrupted, or input ended (Ctrl+Z)
    }
    line.append(buf, got);
    if (line.find(L'\n') != std::wstring::npos) break;
  }
  line.erase(line.find(L'\n'));
  if (!line.empty() && line.back() == L'\r') line.pop_back();
  if (!line.empty() && line.front() == L'\x1a')
    return std::nullopt;  // Ctrl+Z then Enter: end of input
  return narrow(line);
}

std::optional<std::string> read_bytes(HANDLE in) {
  std::string line;
  for (;;) {
    char c;
    DWORD got = 0;
    if (!ReadFile(in, &c, 1, &got, nullptr) || got == 0) {
      if (interrupted_read() || line.empty()) return std::nullopt;
      break;  // a last line without a line break
    }
    if (c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

namespace {

// A click in a console with QuickEdit on starts a selection, and every write
// to the console then blocks until the selection ends: the report seems to
// hang. Off while the program runs; the console's own mode comes back at exit.
class QuickEditOff {
 public:
  QuickEditOff() : in_(GetStdHandle(STD_INPUT_HANDLE)) {
    DWORD mode = 0;
    if (!is_console(in_) || GetConsoleMode(in_, &mode) == FALSE) return;
    if ((mode & ENABLE_QUICK_EDIT_MODE) == 0) return;
    if (SetConsoleMode(in_, (mode & ~DWORD{ENABLE_QUICK_EDIT_MODE}) | ENABLE_EXTENDED_FLAGS)) {
      saved_ = mode | ENABLE_EXTENDED_FLAGS;
    }
  }
  ~QuickEditOff() {
    if (saved_ != 0) SetConsoleMode(in_, saved_);
  }
  QuickEditOff(const QuickEditOff&) = delete;
  QuickEditOff& operator=(const QuickEditOff&) = delete;

 private:
  HANDLE in_;
  DWORD saved_ = 0;
};

void turn_quick_edit_off_until_exit() { static QuickEditOff off; }

}  // namespace

void init_console_utf8() {
  setup_streams();
  turn_quick_edit_off_until_exit();
}

std::ostream& console_out() {
  setup_streams();
  return std::cout;
}

std::ostream& console_err() {
  setup_streams();
  return std::cerr;
}

std::optional<std::string> read_console_line() {
  console_out().flush();
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  // A program without a console (the launcher's service) has nobody to ask.
  if (in == nullptr || in == INVALID_HANDLE_VALUE || GetFileType(in) == FILE_TYPE_UNKNOWN)
    return std::nullopt;
  ReaderScope reader;
  return is_console(in) ? read_console(in) : read_bytes(in);
}

void install_interrupt_handler() { SetConsoleCtrlHandler(on_ctrl, TRUE); }

bool interrupt_requested() { return g_interrupted.load(); }

InterruptWait::InterruptWait() {
  HANDLE stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // manual reset
  if (stopped == nullptr) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateEvent");
  }
  own_[0] = reinterpret_cast<std::intptr_t>(stopped);
}

InterruptWait::~InterruptWait() { CloseHandle(reinterpret_cast<HANDLE>(own_[0])); }

bool InterruptWait::wait(std::stop_token stop) {
  HANDLE stopped = reinterpret_cast<HANDLE>(own_[0]);
  // The stop request reaches the same wait through the wait's own event.
  std::stop_callback on_stop(stop, [stopped] { SetEvent(stopped); });
  HANDLE both[2] = {stopped, g_wake};
  const DWORD count = g_wake != nullptr ? 2 : 1;
  for (;;) {
    if (g_interrupted.load()) return true;
    if (stop.stop_requested()) return false;
    WaitForMultipleObjects(count, both, FALSE, INFINITE);
  }
}

bool write_stdout_bytes(const std::string& bytes) {
  std::cout.flush();
  // The handle itself: the C runtime's text mode would turn each LF into CR LF.
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(out, bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

}  // namespace qv::platform
