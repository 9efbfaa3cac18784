// The result of a store operation inside the library: the host libraries' result, which also
// tells why a write was refused: the value changed since it was read (a conflict), the stored
// value is not text, or another failure with the store's own message. At the library's C
// interface the kind becomes one of the header's codes.
#pragma once

#include <string>
#include <utility>

#include "zqwutil/Result.h"

namespace zqwflat {

class [[nodiscard]] StoreResult : public zqwutil::Result {
 public:
  enum class Kind { kOk, kFailed, kConflict, kNotText };

  static StoreResult Ok() { return StoreResult(Kind::kOk, {}); }
  static StoreResult Failed(std::string why) { return StoreResult(Kind::kFailed, std::move(why)); }
  static StoreResult Conflict(std::string why) { return StoreResult(Kind::kConflict, std::move(why)); }
  static StoreResult NotText(std::string why) { return StoreResult(Kind::kNotText, std::move(why)); }

  Kind kind() const { return kind_; }

 private:
  StoreResult(Kind kind, std::string error) : Result(kind == Kind::kOk, std::move(error)), kind_(kind) {}
  Kind kind_;
};

}  // namespace zqwflat
