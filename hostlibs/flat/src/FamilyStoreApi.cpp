// The store library's C interface over FamilyStore: handles, the codes of the header, and
// no exception ever leaving a call.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "StoreCache.h"
#include "host/zqwflat.h"

struct ZQFamily {
  std::shared_ptr<zqwflat::FamilyStore> store;
  long family_id;
  int selector;
};

namespace {

// Kept in room of its own, cut to it: saying why a call failed must not fail for want of
// memory, which is often the reason.
thread_local char last_error[1024];

void SetLastError(const char* text, std::size_t length) {
  if (length >= sizeof last_error) length = sizeof last_error - 1;
  std::memcpy(last_error, text, length);
  last_error[length] = '\0';
}
void SetLastError(const char* text) { SetLastError(text, std::strlen(text)); }

// Keeps the outcome for ZQFlat_LastErrorText and answers the header's code for it.
int Outcome(const zqwflat::StoreResult& result, int failure_code = ZQFLAT_ERR_STORE) {
  SetLastError(result.error().data(), result.ok() ? 0 : result.error().size());
  return result.ok() ? ZQFLAT_OK : failure_code;
}

int ArgumentError(const char* what) {
  SetLastError(what);
  return ZQFLAT_ERR_ARGUMENT;
}

}  // namespace

ZQFHANDLE ZQFlat_GetFamHandle(long family_file_id, int selector, int, int* status) {
  try {
    std::shared_ptr<zqwflat::FamilyStore> store;
    const int code = Outcome(zqwflat::AcquireStore(&store));
    if (status != nullptr) *status = code;
    if (code != ZQFLAT_OK) return nullptr;
    return new ZQFamily{std::move(store), family_file_id, selector};
  } catch (...) {
    SetLastError("out of memory opening the family store");
    if (status != nullptr) *status = ZQFLAT_ERR_STORE;
    return nullptr;
  }
}

int ZQFlat_GetVarValue(ZQFHANDLE family, long client_id, const char* name, char* buffer, int capacity) {
  if (buffer != nullptr && capacity >= 1) buffer[0] = '\0';
  if (family == nullptr || name == nullptr || buffer == nullptr || capacity < 1) {
    return ArgumentError("null handle, name or buffer, or a capacity below 1");
  }
  try {
    // The value goes straight into the caller's buffer, leaving room for the terminator.
    const std::size_t room = static_cast<std::size_t>(capacity) - 1;
    std::size_t size = 0;
    const int code = Outcome(family->store->Read({family->family_id, family->selector, client_id, name}, buffer, room, &size));
    if (code != ZQFLAT_OK) return code;
    // A partial value is never handed out: the caller would take it for the whole.
    if (size > room) {
      buffer[0] = '\0';
      char why[sizeof last_error];
      std::snprintf(why, sizeof why, "the value of %s has %zu bytes, more than the buffer holds", name, size);
      SetLastError(why);
      return ZQFLAT_ERR_TOO_LARGE;
    }
    buffer[size] = '\0';
    return ZQFLAT_OK;
  } catch (...) {
    buffer[0] = '\0';
    SetLastError("out of memory reading a variable");
    return ZQFLAT_ERR_STORE;
  }
}

int ZQFlat_SetVarValue(ZQFHANDLE family, long client_id, const char* name, const char* text) {
  if (family == nullptr || name == nullptr || text == nullptr) return ArgumentError("null handle, name or text");
  try {
    return Outcome(family->store->Write({family->family_id, family->selector, client_id, name}, text));
  } catch (...) {
    SetLastError("out of memory writing a variable");
    return ZQFLAT_ERR_STORE;
  }
}

void ZQFlat_ReleaseFamHandle(ZQFHANDLE family, int, int*) {
  // Every write was committed when it was made; giving the handle back cannot fail.
  delete family;
}

int ZQAudit_RecordEvent(int event_code, long family_file_id, long client_id, int plan_char, long audit_value,
                        const char* text) {
  try {
    std::shared_ptr<zqwflat::FamilyStore> store;
    if (Outcome(zqwflat::AcquireStore(&store)) != ZQFLAT_OK) return ZQFLAT_ERR_STORE;
    return Outcome(store->Record(
        {family_file_id, client_id, event_code, plan_char, audit_value, text != nullptr ? text : ""}));
  } catch (...) {
    SetLastError("out of memory recording an audit event");
    return ZQFLAT_ERR_STORE;
  }
}

const char* ZQFlat_LastErrorText() { return last_error; }
