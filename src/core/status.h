#pragma once
// What a step that can fail in normal use says when it returns no value: ok,
// or a kind and a message (as leveldb's Status). Callers act on the kind; the
// message says what it was about, as a fact (a path, a field), and the views
// word it. Exceptions are kept for what stops a program from starting at all.
#include <string>
#include <utility>

namespace qv {

class Status {
 public:
  // Only the kinds some caller tells apart.
  enum class Kind {
    ok,
    not_found,  // what was looked for is not there (and could not be made)
    invalid,    // the input was refused; nothing else is wrong
    busy,       // another program holds it past the wait
    full,       // the disk, or a size limit, is full
    read_only,  // it cannot be written or opened: read-only, or no permission
    corrupt,    // damaged, or not what it should be
    too_new,    // written by a newer version than this program reads
    io_error,   // the OS or a library failed to read or write it
  };

  Status() = default;
  Status(Kind kind, std::string message, std::string detail = {})
      : kind_(kind), message_(std::move(message)), detail_(std::move(detail)) {}
  static Status not_found(std::string message, std::string detail = {}) {
    return {Kind::not_found, std::move(message), std::move(detail)};
  }
  static Status invalid(std::string message, std::string detail = {}) {
    return {Kind::invalid, std::move(message), std::move(detail)};
  }
  static Status busy(std::string message, std::string detail = {}) {
    return {Kind::busy, std::move(message), std::move(detail)};
  }
  static Status full(std::string message, std::string detail = {}) {
    return {Kind::full, std::move(message), std::move(detail)};
  }
  static Status read_only(std::string message, std::string detail = {}) {
    return {Kind::read_only, std::move(message), std::move(detail)};
  }
  static Status corrupt(std::string message, std::string detail = {}) {
    return {Kind::corrupt, std::move(message), std::move(detail)};
  }
  static Status too_new(std::string message, std::string detail = {}) {
    return {Kind::too_new, std::move(message), std::move(detail)};
  }
  static Status io_error(std::string message, std::string detail = {}) {
    return {Kind::io_error, std::move(message), std::move(detail)};
  }

  bool ok() const { return kind_ == Kind::ok; }
  Kind kind() const { return kind_; }
  // What it was about; empty when ok.
  const std::string& message() const { return message_; }
  // A second part where the kind has one (as leveldb's second message).
  const std::string& detail() const { return detail_; }
  bool operator==(const Status&) const = default;

 private:
  Kind kind_ = Kind::ok;
  std::string message_;
  std::string detail_;
};

}  // namespace qv
