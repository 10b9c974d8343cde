#include "console/terminal_out.h"

#include <string_view>

#include "core/terminal_text.h"

namespace qv {

TerminalOut::TerminalOut(std::ostream& terminal) : std::ostream(nullptr), buf_(terminal) {
  rdbuf(&buf_);
}

TerminalOut::~TerminalOut() { buf_.pubsync(); }

void TerminalOut::LineBuf::pass_on(bool flush) {
  std::string_view rest = line_;
  for (auto brk = rest.find('\n'); brk != std::string_view::npos; brk = rest.find('\n')) {
    terminal_ << terminal_safe(rest.substr(0, brk)) << '\n';
    rest.remove_prefix(brk + 1);
  }
  // A text without its line break yet stays until the break or a flush: a
  // name is never cut in two on its way to terminal_safe.
  if (flush && !rest.empty()) {
    terminal_ << terminal_safe(rest);
    rest = {};
  }
  line_.erase(0, line_.size() - rest.size());
  if (flush) terminal_.flush();
}

TerminalOut::LineBuf::int_type TerminalOut::LineBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  line_ += traits_type::to_char_type(c);
  if (c == '\n') pass_on(false);
  return c;
}

std::streamsize TerminalOut::LineBuf::xsputn(const char* s, std::streamsize n) {
  const std::string_view text(s, static_cast<std::size_t>(n));
  line_ += text;
  if (text.find('\n') != std::string_view::npos) pass_on(false);
  return n;
}

int TerminalOut::LineBuf::sync() {
  pass_on(true);
  return terminal_ ? 0 : -1;
}

}  // namespace qv
