// The result of a store operation inside the library: success, or the reason it failed with
// SQLite's own message. At the library's C interface it becomes one of the header's codes.
#pragma once

#include <string>
#include <utility>

namespace zqwflat {

class [[nodiscard]] StoreResult {
 public:
  static StoreResult Ok() { return StoreResult(true, {}); }
  static StoreResult Failed(std::string why) { return StoreResult(false, std::move(why)); }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  StoreResult(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}
  bool ok_;
  std::string error_;
};

}  // namespace zqwflat
