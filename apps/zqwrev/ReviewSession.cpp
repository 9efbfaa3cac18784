#include "ReviewSession.h"

#include <chrono>
#include <random>
#include <thread>

#include "Host.h"

#include "host/zqwflat.h"
#include "zqwutil/ErrorLogWatch.h"

namespace zqwcli {

namespace {

// Attempts at storing one change before giving up, and the least time they are given:
// conflicts come only from other users' writes, which take milliseconds, so this many
// outlasts a busy office by far; but on a machine slowed down by other work each attempt
// takes longer while the other writers still get through, and a count alone could run out
// in a few seconds.
constexpr int kStoreAttempts = 60;
constexpr std::chrono::seconds kStoreTimeAtLeast{20};

// A pause before the next attempt that grows with the attempts and differs between
// processes, so writers that met once do not meet again at once.
void PauseBeforeAttempt(int attempt) {
  static std::minstd_rand jitter(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const int longest = std::min(2 + 4 * attempt, 120);
  std::this_thread::sleep_for(std::chrono::milliseconds(1 + static_cast<int>(jitter() % longest)));
}

// The module prefixes its log lines with who it worked for; the command's line says that.
std::string WithoutModulePrefix(const std::string& line) {
  const std::string::size_type colon = line.rfind("zqwRev: ", 0) == 0 ? line.find(": ", 8) : std::string::npos;
  std::string text = colon == std::string::npos ? line : line.substr(colon + 2);
  constexpr std::string_view kNotStored = "review document not stored: ";
  if (text.rfind(kNotStored, 0) == 0) text.erase(0, kNotStored.size());
  return text;
}

}  // namespace

unsigned long ErrorLinesLogged() { return zqwutil::ErrorsLoggedSoFar().count; }

std::string StoreFailureSince(unsigned long logged_before) {
  std::string cause;
  if (ZQFlat_LastErrorCode() != ZQFLAT_OK && *ZQFlat_LastErrorText() != '\0') cause = ZQFlat_LastErrorText();
  const zqwutil::LoggedErrors logged = zqwutil::ErrorsLoggedSoFar();
  if (logged.count == logged_before) return cause;
  if (cause.empty()) cause = WithoutModulePrefix(logged.last);
  if (logged.last_unwritten) cause += "; the error log could not be written either (" + logged.unwritten_why + ")";
  return cause;
}

ReviewSession::ReviewSession(const ClientOptions& client, const std::string& user_code)
    : client_(client), user_code_(user_code) {
  Load();
}

void ReviewSession::Load() {
  // Initialise takes a writable text and copies it; no user code: none (the module records "?").
  std::string user = user_code_;
  const unsigned long logged_before = ErrorLinesLogged();
  context_.Initialise(client_.client, client_.family, client_.PlanBit(), client_.selector, 0,
                      Host::UserCodeArgument(user), 0);
  const int result = context_.ReadBuffer();
  // The module keeps answering with an empty document when it cannot read; what it could
  // not read it logs, and the host's store knows why.
  const int store_code = ZQFlat_LastErrorCode();
  std::string cause = StoreFailureSince(logged_before);
  if (result != 0 && cause.empty()) cause = "out of memory";
  // A document only a person can mend: say how.
  if (store_code == ZQFLAT_ERR_NOT_TEXT || store_code == ZQFLAT_ERR_TOO_LARGE ||
      cause.find("does not load whole") != std::string::npos)
    cause += "; zqwrev export --raw shows it, zqwrev import stores a repaired one";
  load_error_ = cause.empty()
                    ? std::string()
                    : "cannot read the review document of client " + std::to_string(client_.client) + ": " + cause;
}

StoreOutcome ReviewSession::ApplyAndStore(const Change& change) {
  if (!load_error_.empty()) return {false, 0, load_error_};
  change(context_);
  return Store(change);
}

StoreOutcome ReviewSession::Store(const Change& reapply) {
  StoreOutcome outcome;
  const auto started = std::chrono::steady_clock::now();
  for (int attempt = 1;; ++attempt) {
    outcome.attempts = attempt;
    if (!load_error_.empty()) {
      outcome.error = load_error_;
      return outcome;
    }
    const unsigned long logged_before = ErrorLinesLogged();
    if (context_.WriteBuffer() == 0) {
      outcome.stored = true;
      outcome.error.clear();
      return outcome;
    }
    const bool conflict = ZQFlat_LastErrorCode() == ZQFLAT_ERR_CONFLICT;
    if (!conflict) {
      const std::string cause = StoreFailureSince(logged_before);
      outcome.error = "the review document of client " + std::to_string(client_.client) +
                      " could not be stored: " + (cause.empty() ? "the review module refused it" : cause);
      return outcome;
    }
    if (attempt >= kStoreAttempts && std::chrono::steady_clock::now() - started >= kStoreTimeAtLeast) {
      outcome.error = "the review document of client " + std::to_string(client_.client) +
                      " could not be stored: other users changed it at every one of " + std::to_string(attempt) +
                      " attempts; nothing was stored, try again";
      return outcome;
    }
    PauseBeforeAttempt(attempt);
    Load();
    if (load_error_.empty()) reapply(context_);
  }
}

}  // namespace zqwcli
