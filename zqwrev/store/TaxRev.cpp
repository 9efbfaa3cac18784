// The review context: who it works for, loading and storing the review document, audit events.
#include "store/TaxRev.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "host/zqwUtil.h"
#include "store/ReviewDocument.h"
#include "store/ReviewTree.h"

using namespace zqwrev::store;

namespace {

// The plan letters, selected by the plan bit; any other bit selects "0".
const char* PlanLetter(int plan_bit) {
  switch (plan_bit) {
    case 1: return "A";
    case 2: return "B";
    case 4: return "C";
    case 8: return "D";
    case 16: return "E";
    case 32: return "F";
    default: return "0";
  }
}

// The audit event code of each audit flag, in the order of the flags.
constexpr int kAuditEventCodes[] = {38, 39, 40, 41, 42, 43, 44};

// The work buffer of one load or save; empty when the memory cannot be had. It is not
// zero-filled here: the read zeroes the bytes it relies on (see ReadBuffer), and the save
// zeroes the whole buffer before it writes.
std::unique_ptr<char[]> NewWorkBuffer() { return std::unique_ptr<char[]>(new (std::nothrow) char[kWorkBufferSize]); }

// Gives the family handle back when it goes out of scope, after reading or after writing.
class FamilyHandle {
 public:
  FamilyHandle(long family_file_id, int store_selector) {
    handle_ = ZQFlat_GetFamHandle(family_file_id, store_selector, 0, &status_);
  }
  ~FamilyHandle() {
    if (handle_ != nullptr) ZQFlat_ReleaseFamHandle(handle_, after_write_ ? 1 : 0, &status_);
  }
  FamilyHandle(const FamilyHandle&) = delete;
  FamilyHandle& operator=(const FamilyHandle&) = delete;

  ZQFHANDLE get() const { return handle_; }
  void SetWritten(int status) {
    after_write_ = true;
    status_ = status;
  }

 private:
  ZQFHANDLE handle_ = nullptr;
  int status_ = 0;
  bool after_write_ = false;
};

}  // namespace

cTaxRev::cTaxRev() = default;

cTaxRev::cTaxRev(const cTaxRev& other)
    : client_id_(other.client_id_),
      family_file_id_(other.family_file_id_),
      plan_bit_(other.plan_bit_),
      plan_letter_(other.plan_letter_),
      reserved_value_(other.reserved_value_),
      store_selector_(other.store_selector_),
      audit_value_(other.audit_value_),
      changed_(other.changed_),
      document_version_(other.document_version_),
      initialised_(other.initialised_),
      read_failure_(other.read_failure_) {
  std::memcpy(user_code_, other.user_code_, sizeof user_code_);
  std::memcpy(audit_flags_, other.audit_flags_, sizeof audit_flags_);
  if (other.tree_ != nullptr) {
    tree_ = CopyTree(*other.tree_);
    if (tree_ == nullptr) {
      LogFailure("a copy of the review context could not get the memory for its document");
      initialised_ = false;
      changed_ = false;
    }
  }
}

cTaxRev& cTaxRev::operator=(const cTaxRev& other) {
  if (this == &other) return *this;
  cTaxRev copy(other);
  client_id_ = copy.client_id_;
  family_file_id_ = copy.family_file_id_;
  plan_bit_ = copy.plan_bit_;
  plan_letter_ = copy.plan_letter_;
  reserved_value_ = copy.reserved_value_;
  store_selector_ = copy.store_selector_;
  audit_value_ = copy.audit_value_;
  std::memcpy(user_code_, copy.user_code_, sizeof user_code_);
  changed_ = copy.changed_;
  document_version_ = copy.document_version_;
  initialised_ = copy.initialised_;
  tree_ = std::move(copy.tree_);
  std::memcpy(audit_flags_, copy.audit_flags_, sizeof audit_flags_);
  read_failure_ = copy.read_failure_;
  return *this;
}

cTaxRev::~cTaxRev() { Clean(); }

void cTaxRev::Clean() {
  initialised_ = false;
  tree_.reset();
  changed_ = false;
}

char* cTaxRev::strReplaceChar(char* text, char from, char to) { return ReplaceChar(text, from, to); }

int cTaxRev::Initialise(long client_id, long family_file_id, int plan_bit, int store_selector, int reserved_value,
                        char* user_code, long audit_value) {
  Clean();
  client_id_ = client_id;
  family_file_id_ = family_file_id;
  store_selector_ = store_selector;
  reserved_value_ = reserved_value;
  audit_value_ = audit_value;
  std::memset(user_code_, 0, sizeof user_code_);
  if (user_code != nullptr) std::strncpy(user_code_, user_code, sizeof user_code_ - 1);
  else user_code_[0] = '?';
  plan_bit_ = plan_bit;
  initialised_ = true;
  plan_letter_ = PlanLetter(plan_bit);
  // The events of an earlier client or plan were recorded when it was stored, or belong to
  // changes that Clean has just dropped; either way they are not this document's.
  std::memset(audit_flags_, 0, sizeof audit_flags_);
  read_failure_ = ReadFailure::kNone;
  return 0;
}

long cTaxRev::GetClientID() { return client_id_; }

int cTaxRev::GetPlan() { return plan_bit_; }

void cTaxRev::LogFailure(const char* what, bool with_store_reason) const {
  const char* reason = with_store_reason ? ZQFlat_LastErrorText() : nullptr;
  char line[512];
  std::snprintf(line, sizeof line, "zqwRev: client %ld, family file %ld: %s%s%s", client_id_, family_file_id_, what,
                reason != nullptr && *reason != '\0' ? " (" : "", reason != nullptr && *reason != '\0' ? reason : "");
  if (reason != nullptr && *reason != '\0') std::strncat(line, ")", sizeof line - std::strlen(line) - 1);
  LogError(line, 0);
}

int cTaxRev::ReadBuffer() {
  if (!initialised_) return 1;
  changed_ = false;
  // Every way out of here replaces the tree (by the new one, or by none when memory runs
  // out), so the earlier one goes first: the new one then reuses its memory.
  tree_.reset();
  std::unique_ptr<char[]> buffer = NewWorkBuffer();
  if (buffer == nullptr) {
    read_failure_ = ReadFailure::kOutOfMemory;
    LogFailure("no memory to read the review document");
    return 1;
  }
  // Of the zero-filled buffer only these bytes matter: the text is read up to its first zero,
  // which the store writes after the value, or finds here when it writes nothing; and a
  // value that filled the whole buffer would leave no zero in the last byte.
  buffer[0] = '\0';
  buffer[kWorkBufferSize - 1] = '\0';
  read_failure_ = ReadFailure::kNone;
  {
    FamilyHandle family(family_file_id_, store_selector_);
    if (family.get() == nullptr) {
      read_failure_ = ReadFailure::kNoFamilyHandle;
      LogFailure("the family file could not be opened; the review document was not read and will not be stored", true);
    } else {
      const int result = ZQFlat_GetVarValue(family.get(), client_id_, kReviewVariable, buffer.get(), kWorkBufferSize);
      // A value that fills the whole buffer has no room for its terminator: it did not fit.
      const bool unterminated = buffer[kWorkBufferSize - 1] != '\0';
      if (result == ZQFLAT_ERR_TOO_LARGE || (result == ZQFLAT_OK && unterminated)) {
        read_failure_ = ReadFailure::kTooLarge;
        LogFailure(
            "the stored review document is larger than 49999 characters; it was not read and will not be "
            "overwritten",
            true);
      } else if (result != ZQFLAT_OK) {
        read_failure_ = ReadFailure::kStoreError;
        LogFailure("the family store could not read the review document; it will not be overwritten", true);
      }
      // Whatever a failed read left in the buffer is not a document.
      if (read_failure_ != ReadFailure::kNone) buffer[0] = '\0';
    }
  }
  ParsedDocument parsed = ReadStoredForm(std::move(buffer), kWorkBufferSize, client_id_);
  if (parsed.root == nullptr) {
    read_failure_ = ReadFailure::kOutOfMemory;
    LogFailure("no memory for the review document");
    return 1;
  }
  // Stored again, the part that loaded would replace the whole: the rest would be lost.
  if (parsed.parse_failed) {
    read_failure_ = ReadFailure::kDamaged;
    LogFailure("the stored review document does not load whole (it is damaged); it will not be overwritten");
  }
  tree_ = std::move(parsed.root);
  if (parsed.upgraded) changed_ = true;
  return 0;
}

int cTaxRev::WriteBuffer() {
  if (!initialised_) return 1;
  if (!changed_) return 0;
  if (tree_ == nullptr) return 1;
  switch (read_failure_) {
    case ReadFailure::kNone: break;
    case ReadFailure::kNoFamilyHandle:
      LogFailure("review document not stored: the family file could not be opened when it was read");
      return 1;
    case ReadFailure::kStoreError:
      LogFailure("review document not stored: the stored one could not be read, and would be lost");
      return 1;
    case ReadFailure::kTooLarge:
      LogFailure("review document not stored: the stored one was too large to read, and would be lost");
      return 1;
    case ReadFailure::kDamaged:
      LogFailure("review document not stored: the stored one does not load whole, and the rest of it would be lost");
      return 1;
    case ReadFailure::kOutOfMemory:
      LogFailure("review document not stored: the stored one could not be read for want of memory");
      return 1;
  }
  // A root that is a plan is an older-layout text that was too long to be given its `cli`
  // root when it was read. Stored, it would keep only its first plan (the others of the text
  // are not in the tree), and an update made in it, a plan inside that plan, would never be
  // found again: the stored text stays as it is.
  if (std::strcmp(tree_->GetXmlTag(), kPlanTag) == 0) {
    LogFailure(
        "review document not stored: it is in the older layout and too long to be upgraded; the stored one "
        "stays");
    return 1;
  }
  std::unique_ptr<char[]> buffer = NewWorkBuffer();
  if (buffer == nullptr) {
    LogFailure("review document not stored: no memory for the work buffer");
    return 1;
  }
  try {
    DropLayoutWhiteSpace(*tree_);
  } catch (const std::bad_alloc&) {
    LogFailure("review document not stored: no memory to prepare it; the stored one stays");
    return 1;
  }
  switch (WriteStoredForm(*tree_, buffer.get(), kWorkBufferSize)) {
    case StoredFormResult::kReady: break;
    case StoredFormResult::kTooLarge:
      LogFailure("review document not stored: it would pass 49999 characters; the stored one stays");
      return 1;
    case StoredFormResult::kSerializeFailed:
      LogFailure("review document not stored: it could not be written as text; the stored one stays");
      return 1;
  }
  {
    FamilyHandle family(family_file_id_, store_selector_);
    if (family.get() == nullptr) {
      LogFailure("review document not stored: the family file could not be opened", true);
      return 1;
    }
    // The store holds the events until the write and commits them with the document, so a
    // stored change always has its events and a refused one has none.
    if (!RecordAuditEvents()) {
      LogFailure("review document not stored: its audit events could not be recorded; the stored one stays", true);
      return 1;
    }
    const int result = ZQFlat_SetVarValue(family.get(), client_id_, kReviewVariable, buffer.get());
    family.SetWritten(result);
    if (result == ZQFLAT_ERR_CONFLICT) {
      LogFailure("review document not stored: another user changed it since it was read; the stored one stays", true);
      return 1;
    }
    if (result != ZQFLAT_OK) {
      LogFailure("review document not stored: the family store refused it; the stored one stays", true);
      return 1;
    }
  }
  // Recorded once: a second store of the same context does not repeat them. Those of a
  // refused write stay set and go with the next write that succeeds.
  ClearAuditFlags();
  return 0;
}

bool cTaxRev::RecordAuditEvents() {
  const int plan_character = PlanInt2Char(plan_bit_);
  for (int flag = 0; flag < kAuditFlagCount; ++flag) {
    if (!audit_flags_[flag]) continue;
    if (ZQAudit_RecordEvent(kAuditEventCodes[flag], family_file_id_, client_id_, plan_character, audit_value_, "") != 0)
      return false;
  }
  return true;
}

void cTaxRev::ClearAuditFlags() { std::memset(audit_flags_, 0, sizeof audit_flags_); }
