// WH_CBT hooks: the framework uses HCBT_CREATEWND to attach its window object before the
// first message of a new window. Other hook kinds are refused.
#include <pthread.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "user/Hooks.h"
#include "win/window.h"

namespace zqw::user {

namespace {

struct Hook {
  HOOKPROC procedure;
};

std::vector<std::unique_ptr<Hook>>& hooks() {
  static std::vector<std::unique_ptr<Hook>> all;
  return all;
}

}  // namespace

bool CallCbtHooks(int code, WPARAM wparam, LPARAM lparam) {
  // The newest hook is called first; CallNextHookEx walks on to the older ones.
  if (hooks().empty()) return false;
  return CallNextHookEx(nullptr, code, wparam, lparam) != 0;
}

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

HHOOK SetWindowsHookExA(int id, HOOKPROC procedure, HINSTANCE, DWORD) {
  if (id != WH_CBT || procedure == nullptr) return nullptr;
  hooks().push_back(std::make_unique<Hook>(Hook{procedure}));
  return reinterpret_cast<HHOOK>(hooks().back().get());
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& all = hooks();
  auto found =
      std::find_if(all.begin(), all.end(), [&](const auto& h) { return reinterpret_cast<HHOOK>(h.get()) == hook; });
  if (found == all.end()) return FALSE;
  all.erase(found);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
  auto& all = hooks();
  // The hook after `hook` in calling order (newest first); NULL starts with the newest.
  auto it = all.rbegin();
  if (hook != nullptr) {
    it =
        std::find_if(all.rbegin(), all.rend(), [&](const auto& h) { return reinterpret_cast<HHOOK>(h.get()) == hook; });
    if (it == all.rend()) return 0;
    ++it;
  }
  if (it == all.rend()) return 0;
  return (*it)->procedure(code, wparam, lparam);
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(pthread_self()); }

}  // extern "C"
