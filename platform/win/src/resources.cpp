// The registry of resource modules. Modules are registered once (at library load) and never
// unregistered, so a handle stays valid for the whole process and lookups need no locking
// beyond the registration itself.
#include "win/resources.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <string>

namespace {

// One registered module. The entry table is referenced, not copied, so the caller's array has to
// live as long as the process uses the handle.
struct ResourceModule {
  std::string name;
  const ZQW_RESOURCE_ENTRY* entries = nullptr;
  size_t count = 0;
};

// A deque never moves its elements, so the address of a module is its handle.
std::deque<ResourceModule>& modules() {
  // Built on first use, so modules can register from static initialisers in any order.
  static std::deque<ResourceModule> all;
  return all;
}
std::mutex& registry_mutex() {
  static std::mutex m;
  return m;
}

// Compares addresses and never dereferences the handle, so an unknown handle gives nullptr instead
// of a bad read. The result is used after the lock is gone, which works because elements stay in
// place.
ResourceModule* find_module(HINSTANCE handle) {
  if (handle == nullptr) return nullptr;
  std::lock_guard lock(registry_mutex());
  for (auto& m : modules())
    if (reinterpret_cast<HINSTANCE>(&m) == handle) return &m;
  return nullptr;
}

// A type is either a small integer stored in the pointer or a real string. Integers are compared
// as pointers, since strcmp would read from an address such as 6.
bool same_type(LPCSTR a, LPCSTR b) {
  if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) return a == b;
  return std::strcmp(a, b) == 0;
}

}  // namespace

extern "C" {

HINSTANCE ZqwRegisterResourceModule(LPCSTR name, const ZQW_RESOURCE_ENTRY* entries, size_t count) {
  std::lock_guard lock(registry_mutex());
  auto& m = modules().emplace_back();
  m.name = name ? name : "";
  m.entries = entries;
  // A null table gets a count of zero, so the loop in FindResourceA never touches it.
  m.count = entries ? count : 0;
  return reinterpret_cast<HINSTANCE>(&m);
}

HINSTANCE ZqwRegisterCodeModule(LPCSTR name) { return ZqwRegisterResourceModule(name, nullptr, 0); }

LPCSTR ZqwModuleName(HINSTANCE module) {
  ResourceModule* m = find_module(module);
  return m ? m->name.c_str() : "";
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  ResourceModule* m = find_module(module);
  if (m == nullptr || !IS_INTRESOURCE(name)) return nullptr;
  const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  for (size_t i = 0; i < m->count; ++i) {
    const ZQW_RESOURCE_ENTRY& e = m->entries[i];
    // The resource handle is the address of the entry itself; LoadResource and SizeofResource cast
    // it back and need no module.
    if (e.id == id && same_type(e.type, type)) return reinterpret_cast<HRSRC>(const_cast<ZQW_RESOURCE_ENTRY*>(&e));
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (resource == nullptr) return nullptr;
  return const_cast<void*>(reinterpret_cast<const ZQW_RESOURCE_ENTRY*>(resource)->data);
}

LPVOID LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? reinterpret_cast<const ZQW_RESOURCE_ENTRY*>(resource)->size : 0;
}

// LoadResource hands out the registered data without allocating, so there is nothing to release.
// FALSE is the success value of this call.
BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_STRING);
  if (found == nullptr) return 0;
  const auto* entry = reinterpret_cast<const ZQW_RESOURCE_ENTRY*>(found);
  size_t length = entry->size;
  // Leaves room for the terminator: a 10-byte entry and a size of 4 give 3 bytes, a zero and the
  // result 3.
  if (length > static_cast<size_t>(size - 1)) length = static_cast<size_t>(size - 1);
  std::memcpy(buffer, entry->data, length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

}  // extern "C"
