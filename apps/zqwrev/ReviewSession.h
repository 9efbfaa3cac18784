// One review context for a command: constructed, initialised for the client and plan, and
// loaded, the way the suite's client screen does it; and the one way every writing command
// stores its change while other users write the same client's document.
#pragma once

#include <functional>
#include <string>

#include "ClientOptions.h"
#include "zqwrev.h"

namespace zqwcli {

// What became of a store: stored, or one line that says why not.
struct StoreOutcome {
  bool stored = false;
  int attempts = 0;
  std::string error;
};

class ReviewSession {
 public:
  // One change of the review document, made on a freshly read context (SetFieldState,
  // DeleteReviewTags, ...). It must depend only on what it is given, since after a conflict
  // it is made again on the document as another user left it.
  using Change = std::function<void(cTaxRev&)>;

  // user_code: Windows-1252; empty for no user. Loads at once; load_error() tells whether that worked.
  ReviewSession(const ClientOptions& client, const std::string& user_code);
  ReviewSession(const ReviewSession&) = delete;
  ReviewSession& operator=(const ReviewSession&) = delete;

  // 0 when the document was loaded (an empty one for a client without tags).
  // Empty when loaded; else one line saying what failed (the store could not be opened or
  // read, the stored document is too large or damaged, ...). The context then answers as an
  // empty document and never stores.
  const std::string& load_error() const { return load_error_; }
  cTaxRev& context() { return context_; }

  // Makes `change` on the loaded context and stores it. When another user wrote the
  // document since it was read, reads it again, makes `change` again and stores again, a
  // bounded number of times.
  StoreOutcome ApplyAndStore(const Change& change);
  // Stores the context as it stands, already changed (by a dialog, say); after a conflict as
  // ApplyAndStore, with `reapply` making the same change again on the new reading.
  StoreOutcome Store(const Change& reapply);

 private:
  void Load();

  ClientOptions client_;
  cTaxRev context_;
  std::string user_code_;
  std::string load_error_;
};

// Why the review module's last store or read in this process failed, from the host's own
// store and error log, as one line: the store's words when the store refused, else what the
// module logged since `logged_before` lines. Empty when nothing failed.
std::string StoreFailureSince(unsigned long logged_before);
// How many lines this process has written to the error log so far.
unsigned long ErrorLinesLogged();

}  // namespace zqwcli
