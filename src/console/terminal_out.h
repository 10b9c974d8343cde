#pragma once
// The console's output as the terminal gets it: every line goes through
// terminal_safe, so nothing a player named himself (nor any other client text)
// can clear the screen, retitle the window or turn the line around. Only the
// line breaks the report writes itself reach the terminal as controls.
#include <ostream>
#include <streambuf>
#include <string>

namespace qv {

class TerminalOut : public std::ostream {
 public:
  // Writes to `terminal`, which must outlive this stream.
  explicit TerminalOut(std::ostream& terminal);
  ~TerminalOut() override;
  TerminalOut(const TerminalOut&) = delete;
  TerminalOut& operator=(const TerminalOut&) = delete;

 private:
  // Holds text up to a line break (or a flush, for a question waiting for
  // its answer on the same line) and hands it on made safe.
  class LineBuf : public std::streambuf {
   public:
    explicit LineBuf(std::ostream& terminal) : terminal_(terminal) {}
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

   private:
    void pass_on(bool flush);
    std::ostream& terminal_;
    std::string line_;
  };
  LineBuf buf_;
};

}  // namespace qv
