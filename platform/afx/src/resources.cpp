// The chain of resource modules. Joining and leaving happen at library load and unload;
// lookups walk a short list, the application's module first.
#include "afx/resources.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The mutex guards the other three fields, so code touching them locks it first.
struct Chain {
  std::mutex mutex;
  HINSTANCE application = nullptr;
  std::vector<HMODULE> extensions;
  std::string app_name = "Tax review";
};

// The local static is built on first use, so a library registering from a static constructor finds
// it ready.
Chain& chain() {
  static Chain c;
  return c;
}

// Copies the chain under the lock so that callers can search without holding it. With application
// A and extensions B, A, C the order is A, B, C.
std::vector<HMODULE> search_order() {
  Chain& c = chain();
  std::lock_guard lock(c.mutex);
  std::vector<HMODULE> order;
  if (c.application) order.push_back(c.application);
  for (HMODULE m : c.extensions)
    if (m != c.application) order.push_back(m);
  return order;
}

}  // namespace

// Fills in the state but does not join the chain; constructing a CDynLinkLibrary from it does.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (module == nullptr) return FALSE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  if (!state.bInitialized) return;
  Chain& c = chain();
  std::lock_guard lock(c.mutex);
  // Drops every entry for the module, even one registered twice.
  c.extensions.erase(std::remove(c.extensions.begin(), c.extensions.end(), state.hResource), c.extensions.end());
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : module_(state.hResource) {
  if (module_ == nullptr) return;
  Chain& c = chain();
  std::lock_guard lock(c.mutex);
  c.extensions.push_back(module_);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  if (module_ == nullptr) return;
  Chain& c = chain();
  std::lock_guard lock(c.mutex);
  // The entry may already be gone if AfxTermExtensionModule ran first.
  auto it = std::find(c.extensions.begin(), c.extensions.end(), module_);
  if (it != c.extensions.end()) c.extensions.erase(it);
}

HINSTANCE AfxGetResourceHandle() {
  Chain& c = chain();
  std::lock_guard lock(c.mutex);
  return c.application;
}

void AfxSetResourceHandle(HINSTANCE module) {
  Chain& c = chain();
  std::lock_guard lock(c.mutex);
  c.application = module;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetResourceHandle(); }

// The first module that has the resource wins, so the application's copy hides an extension's.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
  for (HMODULE m : search_order())
    if (FindResourceA(m, name, type) != nullptr) return m;
  return nullptr;
}

// On Windows, id 100 looks for block 7 (100 >> 4 is 6, plus 1). Finding the block does not prove
// that the string itself is in it.
HINSTANCE AfxFindStringResourceHandle(UINT id) {
#ifdef _WIN32
  // Windows keeps strings in blocks of 16, the block of string id being resource (id >> 4) + 1.
  return AfxFindResourceHandle(MAKEINTRESOURCEA((id >> 4) + 1), RT_STRING);
#else
  // The platform layer keeps one resource per string.
  return AfxFindResourceHandle(MAKEINTRESOURCEA(id), RT_STRING);
#endif
}

BOOL AfxIsModuleInChain(HMODULE module) {
  if (module == nullptr) return FALSE;
  for (HMODULE m : search_order())
    if (m == module) return TRUE;
  return FALSE;
}

const char* AfxGetAppName() {
  Chain& c = chain();
  std::lock_guard lock(c.mutex);
  return c.app_name.c_str();
}

void AfxSetAppName(const char* name) {
  Chain& c = chain();
  std::lock_guard lock(c.mutex);
  // A std::string cannot be assigned from a null pointer, hence the empty string.
  c.app_name = name ? name : "";
}
