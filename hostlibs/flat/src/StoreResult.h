// The result of a store operation inside the library: success, a refused write because the
// value changed since it was read (a conflict), or another failure with SQLite's own message.
// At the library's C interface it becomes one of the header's codes.
#pragma once

#include <string>
#include <utility>

namespace zqwflat {

class [[nodiscard]] StoreResult {
 public:
  enum class Kind { kOk, kFailed, kConflict, kNotText };

  static StoreResult Ok() { return StoreResult(Kind::kOk, {}); }
  static StoreResult Failed(std::string why) { return StoreResult(Kind::kFailed, std::move(why)); }
  static StoreResult Conflict(std::string why) { return StoreResult(Kind::kConflict, std::move(why)); }
  static StoreResult NotText(std::string why) { return StoreResult(Kind::kNotText, std::move(why)); }

  bool ok() const { return kind_ == Kind::kOk; }
  Kind kind() const { return kind_; }
  const std::string& error() const { return error_; }

 private:
  StoreResult(Kind kind, std::string error) : kind_(kind), error_(std::move(error)) {}
  Kind kind_;
  std::string error_;
};

}  // namespace zqwflat
