// The store library's C interface over FamilyStore: handles, the codes of the header, and
// no exception ever leaving a call.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StoreCache.h"
#include "host/zqwflat.h"

namespace {

// An audit event recorded while a handle is open and before that handle writes: it belongs
// to the write that follows and is committed with it.
struct HeldEvent {
  int event_code;
  long client_id;
  int plan_char;
  long audit_value;
  std::string text;
};

}  // namespace

struct ZQFamily {
  std::shared_ptr<zqwflat::StoreBackend> store;
  long family_id;
  int selector;
  std::vector<HeldEvent> held;
  bool wrote = false;         // a write was attempted on this handle
  bool write_failed = false;  // and the last one was refused
};

namespace {

// Kept in room of its own, cut to it: saying why a call failed must not fail for want of
// memory, which is often the reason.
thread_local char last_error[1024];

void SetLastError(std::string_view text) {
  const std::size_t length = std::min(text.size(), sizeof last_error - 1);
  if (length > 0) std::memcpy(last_error, text.data(), length);
  last_error[length] = '\0';
}
thread_local int last_code = ZQFLAT_OK;
// The open handles of this thread, latest last: where an audit event of a coming write waits.
thread_local std::vector<ZQFamily*> open_handles;

int CodeOf(const zqwflat::StoreResult& result) {
  switch (result.kind()) {
    case zqwflat::StoreResult::Kind::kOk: return ZQFLAT_OK;
    case zqwflat::StoreResult::Kind::kConflict: return ZQFLAT_ERR_CONFLICT;
    case zqwflat::StoreResult::Kind::kNotText: return ZQFLAT_ERR_NOT_TEXT;
    case zqwflat::StoreResult::Kind::kFailed: break;
  }
  return ZQFLAT_ERR_STORE;
}

// Keeps the outcome for ZQFlat_LastErrorText / ZQFlat_LastErrorCode and answers its code.
int Outcome(const zqwflat::StoreResult& result) {
  SetLastError(result.ok() ? std::string_view() : std::string_view(result.error()));
  last_code = CodeOf(result);
  return last_code;
}

int Failed(int code, std::string_view why) {
  SetLastError(why);
  last_code = code;
  return code;
}

int ArgumentError(const char* what) { return Failed(ZQFLAT_ERR_ARGUMENT, what); }

// The handle an audit event of family `family_id` waits on: the latest open one of that
// family that has not written yet; null when the event is recorded at once.
ZQFamily* HandleAwaitingWrite(long family_id) {
  for (auto it = open_handles.rbegin(); it != open_handles.rend(); ++it)
    if ((*it)->family_id == family_id) return (*it)->wrote ? nullptr : *it;
  return nullptr;
}

// Reads the variable into buffer (room bytes); *size receives its whole length.
int ReadInto(ZQFHANDLE family, long client_id, const char* name, char* buffer, std::size_t room, std::size_t* size) {
  return Outcome(family->store->Read({family->family_id, family->selector, client_id, name}, buffer, room, size));
}

}  // namespace

ZQFHANDLE ZQFlat_GetFamHandle(long family_file_id, int selector, int, int* status) {
  try {
    std::shared_ptr<zqwflat::StoreBackend> store;
    const int code = Outcome(zqwflat::AcquireStore(&store));
    if (status != nullptr) *status = code;
    if (code != ZQFLAT_OK) return nullptr;
    auto family = std::make_unique<ZQFamily>();
    family->store = std::move(store);
    family->family_id = family_file_id;
    family->selector = selector;
    open_handles.push_back(family.get());
    return family.release();
  } catch (...) {
    Failed(ZQFLAT_ERR_STORE, "out of memory opening the family store");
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
    const int code = ReadInto(family, client_id, name, buffer, room, &size);
    if (code != ZQFLAT_OK) return code;
    // A partial value is never handed out: the caller would take it for the whole.
    if (size > room) {
      buffer[0] = '\0';
      return Failed(ZQFLAT_ERR_TOO_LARGE, "the value of " + std::string(name) + " has " + std::to_string(size) +
                                              " bytes, more than the buffer holds");
    }
    if (const void* zero = std::memchr(buffer, '\0', size); zero != nullptr) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(zero) - buffer);
      buffer[0] = '\0';
      return Failed(ZQFLAT_ERR_NOT_TEXT, "the value of " + std::string(name) + " of client " +
                                             std::to_string(client_id) + " holds a zero byte at offset " +
                                             std::to_string(at) + " of its " + std::to_string(size) + " bytes");
    }
    buffer[size] = '\0';
    return ZQFLAT_OK;
  } catch (...) {
    buffer[0] = '\0';
    return Failed(ZQFLAT_ERR_STORE, "out of memory reading a variable");
  }
}

int ZQFlat_GetVarBytes(ZQFHANDLE family, long client_id, const char* name, char* buffer, int capacity, int* size) {
  if (size != nullptr) *size = 0;
  if (family == nullptr || name == nullptr || buffer == nullptr || capacity < 0 || size == nullptr) {
    return ArgumentError("null handle, name, buffer or size, or a negative capacity");
  }
  try {
    std::size_t length = 0;
    const int code = ReadInto(family, client_id, name, buffer, static_cast<std::size_t>(capacity), &length);
    if (code != ZQFLAT_OK) return code;
    if (length > static_cast<std::size_t>(capacity)) {
      *size = static_cast<int>(std::min<std::size_t>(length, 0x7fffffff));
      return Failed(ZQFLAT_ERR_TOO_LARGE, "the value of " + std::string(name) + " has " + std::to_string(length) +
                                              " bytes, more than the buffer holds");
    }
    *size = static_cast<int>(length);
    return ZQFLAT_OK;
  } catch (...) {
    return Failed(ZQFLAT_ERR_STORE, "out of memory reading a variable");
  }
}

int ZQFlat_SetVarValue(ZQFHANDLE family, long client_id, const char* name, const char* text) {
  if (family == nullptr || name == nullptr || text == nullptr) return ArgumentError("null handle, name or text");
  try {
    // The events held for this client go into the write's transaction.
    std::vector<zqwflat::AuditEvent> events;
    for (const HeldEvent& held : family->held)
      if (held.client_id == client_id)
        events.push_back(
            {family->family_id, held.client_id, held.event_code, held.plan_char, held.audit_value, held.text});
    family->wrote = true;
    const int code =
        Outcome(family->store->Write({family->family_id, family->selector, client_id, name}, text, events));
    family->write_failed = code != ZQFLAT_OK;
    if (code == ZQFLAT_OK)
      family->held.erase(std::remove_if(family->held.begin(), family->held.end(),
                                        [client_id](const HeldEvent& held) { return held.client_id == client_id; }),
                         family->held.end());
    return code;
  } catch (...) {
    family->write_failed = true;
    return Failed(ZQFLAT_ERR_STORE, "out of memory writing a variable");
  }
}

void ZQFlat_ReleaseFamHandle(ZQFHANDLE family, int, int* status) {
  if (family == nullptr) return;
  open_handles.erase(std::remove(open_handles.begin(), open_handles.end(), family), open_handles.end());
  // Events that waited for a write that was refused go with it: the change they record was
  // not stored. Events no write followed are recorded now, on their own.
  if (!family->write_failed) {
    for (const HeldEvent& held : family->held) {
      const zqwflat::StoreResult recorded = family->store->Record(
          {family->family_id, held.client_id, held.event_code, held.plan_char, held.audit_value, held.text});
      if (!recorded.ok()) {
        Outcome(recorded);
        if (status != nullptr) *status = ZQFLAT_ERR_STORE;
      }
    }
  }
  delete family;
}

int ZQAudit_RecordEvent(int event_code, long family_file_id, long client_id, int plan_char, long audit_value,
                        const char* text) {
  try {
    if (ZQFamily* waiting = HandleAwaitingWrite(family_file_id); waiting != nullptr) {
      waiting->held.push_back({event_code, client_id, plan_char, audit_value, text != nullptr ? text : ""});
      return Outcome(zqwflat::StoreResult::Ok());
    }
    std::shared_ptr<zqwflat::StoreBackend> store;
    if (Outcome(zqwflat::AcquireStore(&store)) != ZQFLAT_OK) return ZQFLAT_ERR_STORE;
    return Outcome(
        store->Record({family_file_id, client_id, event_code, plan_char, audit_value, text != nullptr ? text : ""}));
  } catch (...) {
    return Failed(ZQFLAT_ERR_STORE, "out of memory recording an audit event");
  }
}

const char* ZQFlat_LastErrorText() { return last_error; }

int ZQFlat_LastErrorCode() { return last_code; }
