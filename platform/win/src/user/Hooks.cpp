// WH_CBT hooks: the framework uses HCBT_CREATEWND to attach its window object before the
// first message of a new window. Other hook kinds are refused.
#include <pthread.h>

#include <algorithm>
#include <cstddef>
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

// Inside a hook procedure: how many hooks of the chain being walked (newest first) have been
// called, so that CallNextHookEx goes on to the next one whatever handle it is given, as the
// system does (a hook passing NULL would otherwise start the chain again, for ever). Outside
// any hook procedure: none.
thread_local std::size_t called_in_chain = 0;
thread_local bool walking_a_chain = false;

// Calls the hook at `position` in calling order (0: the newest) with the chain standing
// there, and puts back where an outer walk stood (a hook that makes a window starts a walk of
// its own).
LRESULT CallHookAt(std::size_t position, int code, WPARAM wparam, LPARAM lparam) {
  const auto& all = hooks();
  if (position >= all.size()) return 0;
  const HOOKPROC procedure = all[all.size() - 1 - position]->procedure;
  const std::size_t outer_position = called_in_chain;
  const bool outer_walking = walking_a_chain;
  called_in_chain = position + 1;
  walking_a_chain = true;
  const LRESULT result = procedure(code, wparam, lparam);
  called_in_chain = outer_position;
  walking_a_chain = outer_walking;
  return result;
}

}  // namespace

bool CallCbtHooks(int code, WPARAM wparam, LPARAM lparam) {
  // The newest hook is called first; CallNextHookEx walks on to the older ones.
  if (hooks().empty()) return false;
  return CallHookAt(0, code, wparam, lparam) != 0;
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
  if (walking_a_chain) return CallHookAt(called_in_chain, code, wparam, lparam);
  // Outside a hook procedure: the hook after `hook` in calling order (newest first).
  const auto& all = hooks();
  const auto it =
      std::find_if(all.rbegin(), all.rend(), [&](const auto& h) { return reinterpret_cast<HHOOK>(h.get()) == hook; });
  if (it == all.rend()) return 0;
  return CallHookAt(static_cast<std::size_t>(it - all.rbegin()) + 1, code, wparam, lparam);
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(pthread_self()); }

}  // extern "C"
