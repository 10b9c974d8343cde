#pragma once
// A value, or why there is none: a Status, or the facts a step gives in its
// place (discovery's NoCredentials).
#include <cassert>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/status.h"

namespace qv {

template <typename T, typename Error = Status>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
  // NOLINTNEXTLINE: a failure converts as a value does.
  Result(Error error) : error_(std::move(error)) {
    if constexpr (std::is_same_v<Error, Status>) assert(!error_.ok());
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Why there is no value; as default-made on success.
  const Error& error() const { return error_; }

 private:
  std::optional<T> value_;
  Error error_;
};

}  // namespace qv
