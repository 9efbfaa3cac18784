// The handle table and the graveyard of destroyed windows.
#include <algorithm>
#include <unordered_map>

#include "user/DialogState.h"
#include "user/Window.h"

namespace zqw::user {

Window::Window() = default;
Window::~Window() = default;

namespace {

struct Table {
  std::unordered_map<HWND, std::unique_ptr<Window>> live;
  std::vector<std::unique_ptr<Window>> graveyard;
  std::vector<Window*> top_level;
  std::uintptr_t next = 1;
  int depth = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Window* Find(HWND handle) {
  if (handle == nullptr) return nullptr;
  auto& live = table().live;
  auto found = live.find(handle);
  if (found == live.end() || found->second->destroyed) return nullptr;
  return found->second.get();
}

Window* NewWindow() {
  Table& t = table();
  // Handles look like those of Windows (small even numbers) and are never reused.
  const HWND handle = reinterpret_cast<HWND>(0x10000 + 4 * t.next++);
  auto window = std::make_unique<Window>();
  window->handle = handle;
  Window* raw = window.get();
  t.live.emplace(handle, std::move(window));
  return raw;
}

void Bury(Window* window) {
  Table& t = table();
  auto found = t.live.find(window->handle);
  if (found == t.live.end()) return;
  window->destroyed = true;
  std::erase(t.top_level, window);
  t.graveyard.push_back(std::move(found->second));
  t.live.erase(found);
}

std::vector<Window*>& TopLevelWindows() { return table().top_level; }

void BringToTop(Window* window) {
  auto& list = table().top_level;
  auto found = std::find(list.begin(), list.end(), window);
  if (found == list.end()) return;
  list.erase(found);
  // An owned window stays above its owner; everything above the window's position goes up
  // with it: simply put the window first, then re-raise the windows it owns.
  list.insert(list.begin(), window);
  std::vector<Window*> owned;
  for (Window* w : list)
    if (w != window && w->owner == window) owned.push_back(w);
  for (Window* w : owned) BringToTop(w);
}

void CollectGraveyard() {
  Table& t = table();
  if (t.depth == 0) t.graveyard.clear();
}

ProcedureDepth::ProcedureDepth() { ++table().depth; }
ProcedureDepth::~ProcedureDepth() { --table().depth; }
int ProcedureDepth::Current() { return table().depth; }

std::string TextOf(LPCSTR text) {
  if (text == nullptr || IS_INTRESOURCE(text)) return std::string();
  return std::string(text);
}

}  // namespace zqw::user
