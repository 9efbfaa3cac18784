// One review context for a command: constructed, initialised for the client and plan, and
// loaded, the way the suite's client screen does it.
#pragma once

#include <string>

#include "ClientOptions.h"
#include "zqwrev.h"

namespace zqwcli {

class ReviewSession {
 public:
  // user_code: Windows-1252; empty for no user.
  ReviewSession(const ClientOptions& client, const std::string& user_code);
  ReviewSession(const ReviewSession&) = delete;
  ReviewSession& operator=(const ReviewSession&) = delete;

  // 0 when the document was loaded (an empty one for a client without tags).
  int load_result() const { return load_result_; }
  cTaxRev& context() { return context_; }

 private:
  cTaxRev context_;
  std::string user_code_;
  int load_result_ = 1;
};

}  // namespace zqwcli
