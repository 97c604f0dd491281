#pragma once
// What an operation of the platform reports: ok, or the failure and why.

#include <string>
#include <utility>

namespace tovan {

class Status {
 public:
  Status() = default;  // ok
  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(message.empty() ? "unknown error" : std::move(message)); }
  bool ok() const { return message_.empty(); }
  const std::string& message() const { return message_; }

 private:
  explicit Status(std::string message) : message_(std::move(message)) {}
  std::string message_;
};

}  // namespace tovan
