/*
 * Keeps one shared set of tables that lead from a window handle to its CWnd object, and attaches
 * objects to windows during their creation. PendingAttach puts an object on a stack under a thread
 * hook; the hook gives the top object to the next window created, and the destructor takes the
 * entry off again. Lookups find an object registered from outside, or make a wrapper that the
 * tables own until a purge finds its window gone. The message stack and the depth counter need
 * calls in matching pairs.
 */
#include "window/WindowMap.h"

#include <cctype>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zqw_afx {

namespace {

struct Maps {
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  std::vector<MSG> messages;
  std::vector<CWnd*> pending;
  HHOOK hook = nullptr;
  int depth = 0;
};

Maps& maps() {
  static Maps m;
  return m;
}

// Attaches the waiting object to the window being created and routes its messages through
// the framework's procedure (keeping the class procedure as the default).
LRESULT CALLBACK cbt_hook(int code, WPARAM wparam, LPARAM lparam) {
  Maps& m = maps();
  // A null top entry means that object already has its window, so child windows created while the
  // outer one is still being made are not attached to it.
  if (code == HCBT_CREATEWND && !m.pending.empty() && m.pending.back() != nullptr) {
    CWnd* object = m.pending.back();
    m.pending.back() = nullptr;  // one window per attachment
    const HWND window = reinterpret_cast<HWND>(wparam);
    object->Attach(window);
    object->SubclassWindow(window);
  }
  return CallNextHookEx(m.hook, code, wparam, lparam);
}

// A temporary object of the framework class of the window's kind, so that the usual
// static_cast<CComboBox*>(GetDlgItem(id)) names an object of that type.
std::unique_ptr<CWnd> wrapper_for(HWND window) {
  char name[32] = "";
  ::GetClassNameA(window, name, sizeof(name));
  auto is = [&](const char* kind) {
    const char* a = name;
    for (; *a && *kind; ++a, ++kind)
      if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*kind))) return false;
    // Both strings must end together, otherwise a class named EDITBOX would pass for EDIT.
    return *a == *kind;
  };
  if (is("BUTTON")) return std::make_unique<CButton>();
  if (is("EDIT")) return std::make_unique<CEdit>();
  if (is("COMBOBOX")) return std::make_unique<CComboBox>();
  if (is("STATIC")) return std::make_unique<CStatic>();
  if (is("SCROLLBAR")) return std::make_unique<CScrollBar>();
  return std::make_unique<CWnd>();
}

}  // namespace

CWnd* Permanent(HWND window) {
  auto& p = maps().permanent;
  auto found = p.find(window);
  return found == p.end() ? nullptr : found->second;
}

void AddPermanent(HWND window, CWnd* object) { maps().permanent[window] = object; }

void RemovePermanent(HWND window) { maps().permanent.erase(window); }

CWnd* Temporary(HWND window) {
  auto& t = maps().temporary;
  auto found = t.find(window);
  if (found != t.end()) return found->second.get();
  auto wrapper = wrapper_for(window);
  wrapper->m_hWnd = window;
  CWnd* raw = wrapper.get();
  t.emplace(window, std::move(wrapper));
  return raw;
}

void PurgeTemporaries() {
  auto& t = maps().temporary;
  for (auto it = t.begin(); it != t.end();) {
    if (!::IsWindow(it->first)) {
      it->second->m_hWnd = nullptr;
      it = t.erase(it);
    } else {
      ++it;
    }
  }
}

PendingAttach::PendingAttach(CWnd* object) {
  Maps& m = maps();
  // Only the outermost attachment installs the hook; nested ones share it, and the last to go
  // removes it.
  if (m.pending.empty()) m.hook = ::SetWindowsHookExA(WH_CBT, cbt_hook, nullptr, ::GetCurrentThreadId());
  m.pending.push_back(object);
}

PendingAttach::~PendingAttach() {
  Maps& m = maps();
  m.pending.pop_back();
  if (m.pending.empty() && m.hook) {
    ::UnhookWindowsHookEx(m.hook);
    m.hook = nullptr;
  }
}

void PushMessage(const MSG& msg) { maps().messages.push_back(msg); }
void PopMessage() { maps().messages.pop_back(); }
// The pointer leads into the vector, so it holds only until the next PushMessage or PopMessage.
const MSG* CurrentMessage() { return maps().messages.empty() ? nullptr : &maps().messages.back(); }

// Both calls return the new depth, so the outermost entry gives 1 and its matching leave gives 0.
int EnterProcedure() { return ++maps().depth; }
int LeaveProcedure() { return --maps().depth; }

}  // namespace zqw_afx
