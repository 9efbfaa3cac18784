// The outcome of a host-library operation: success, or failure with a text saying why (the
// SQLite or system message included where one exists).
#pragma once

#include <string>
#include <utility>

namespace zqwutil {

class [[nodiscard]] Result {
 public:
  static Result Ok() { return Result(true, {}); }
  static Result Fail(std::string error) { return Result(false, std::move(error)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Empty on success.
  const std::string& error() const { return error_; }

 protected:
  // For results that say more about a failure (the family store's tells a conflict apart).
  Result(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}

 private:
  bool ok_;
  std::string error_;
};

}  // namespace zqwutil
