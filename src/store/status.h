#pragma once
// What a store call that returns no value says: ok, or why not and whether
// the store is still usable. Calls that return a value return a Result
// (core/result.h) whose error is the same line. Nothing is thrown out of it.
#include <string>
#include <utility>

namespace qv {

class Status {
 public:
  enum class Kind {
    ok,
    unavailable,  // the store cannot be used now: read-only, full, locked, too new
    invalid,      // the call's input was refused; the store is fine
  };

  Status() = default;
  static Status unavailable(std::string why) { return Status(Kind::unavailable, std::move(why)); }
  static Status invalid(std::string why) { return Status(Kind::invalid, std::move(why)); }

  bool ok() const { return kind_ == Kind::ok; }
  Kind kind() const { return kind_; }
  // One line for the player; empty when ok.
  const std::string& why() const { return why_; }

 private:
  Status(Kind kind, std::string why) : kind_(kind), why_(std::move(why)) {}
  Kind kind_ = Kind::ok;
  std::string why_;
};

}  // namespace qv
