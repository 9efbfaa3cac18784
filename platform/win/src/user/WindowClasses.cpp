// Window classes: the registry of RegisterClassA and the predefined classes. Class names are
// compared without regard to case, as on Windows; a class belongs to the module that
// registered it, and the predefined classes are found from every module.
#include <strings.h>

#include <cstring>
#include <map>

#include "user/Controls.h"
#include "user/Window.h"
#include "win/syscolor.h"

namespace zqw::user {

namespace {

// Keeps the window classes of the process in one list and answers lookups by name or atom. Both
// registration calls end in register_class, which checks the request, refuses duplicates and hands
// out the next atom. Registering and FindClass first make sure the predefined classes are in the
// list. Records are shared: a window holds its own reference to its class, so a record can outlive
// its entry here. The query functions at the end read the class through the window or through
// FindClass.
struct Registry {
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM next_atom = 0xC000;
};

Registry& registry() {
  static Registry r;
  return r;
}

// `b` must not be null, since strcasecmp reads it; callers check that first.
bool same_name(const std::string& a, LPCSTR b) { return strcasecmp(a.c_str(), b) == 0; }

// The instance stays null and `system` is set; lookups and UnregisterClassA go by that flag and
// not by the module.
void add_system_class(const char* name, ATOM atom, UINT style, WNDPROC procedure, int window_extra, HBRUSH background) {
  auto c = std::make_shared<WindowClass>();
  c->name = name;
  c->atom = atom;
  c->style = style;
  c->procedure = procedure;
  c->window_extra = window_extra;
  c->background = background;
  c->cursor = LoadCursorA(nullptr, IDC_ARROW);
  c->system = true;
  registry().classes.push_back(std::move(c));
}

// A module's own class wins over a predefined one of the same name: it is returned at once, while
// a predefined match is only remembered until the list is exhausted. A null instance accepts a
// class of any module, the earliest registered first.
std::shared_ptr<WindowClass> find_mutable(LPCSTR name_or_atom, HINSTANCE instance) {
  if (name_or_atom == nullptr) return nullptr;
  std::shared_ptr<WindowClass> system_match;
  for (auto& c : registry().classes) {
    // An atom travels in the low word of the pointer, so such a value must be compared as a number
    // and never read as a string.
    const bool match = IS_INTRESOURCE(name_or_atom)
                           ? c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name_or_atom))
                           : same_name(c->name, name_or_atom);
    if (!match) continue;
    if (c->system) {
      system_match = c;
    } else if (instance == nullptr || c->instance == instance || (c->style & CS_GLOBALCLASS)) {
      return c;
    }
  }
  return system_match;
}

ATOM register_class(const WNDCLASSA& wc) {
  EnsureSystemClasses();
  if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr || wc.cbWndExtra < 0 || wc.cbClsExtra < 0) return 0;
  // The order matters: a small integer in place of a name must be rejected before its first
  // character is read.
  if (IS_INTRESOURCE(wc.lpszClassName) || wc.lpszClassName[0] == '\0') return 0;
  // Only the same module's classes count as duplicates. Another module may use the same name, and
  // a predefined name such as "button" may be registered again and then takes precedence.
  for (auto& c : registry().classes)
    if (!c->system && c->instance == wc.hInstance && same_name(c->name, wc.lpszClassName)) return 0;
  auto c = std::make_shared<WindowClass>();
  c->name = wc.lpszClassName;
  c->atom = registry().next_atom++;
  c->style = wc.style;
  c->procedure = wc.lpfnWndProc;
  c->class_extra = wc.cbClsExtra;
  c->window_extra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // Saved now, because `c` is empty after the move.
  const ATOM atom = c->atom;
  registry().classes.push_back(std::move(c));
  return atom;
}

}  // namespace

void EnsureSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  // A class background may be a system colour index plus one instead of a real brush; the one
  // keeps colour 0 distinct from a null brush.
  const HBRUSH face = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
  add_system_class("BUTTON", 0x0080, CS_DBLCLKS | CS_PARENTDC, ButtonProc, 0, nullptr);
  add_system_class("EDIT", 0x0081, CS_DBLCLKS | CS_PARENTDC, EditProc, 0, nullptr);
  add_system_class("STATIC", 0x0082, CS_DBLCLKS | CS_PARENTDC, StaticProc, 0, nullptr);
  add_system_class("COMBOBOX", 0x0085, CS_DBLCLKS | CS_PARENTDC, ComboProc, 0, nullptr);
  add_system_class("ComboLBox", 0x8003, CS_DBLCLKS | CS_SAVEBITS, ComboListProc, 0, nullptr);
  add_system_class("#32770", 0x8002, CS_DBLCLKS | CS_SAVEBITS, DialogClassProc, DLGWINDOWEXTRA + 16, face);
}

std::shared_ptr<const WindowClass> FindClass(LPCSTR name_or_atom, HINSTANCE instance) {
  EnsureSystemClasses();
  return find_mutable(name_or_atom, instance);
}

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

ATOM RegisterClassA(const WNDCLASSA* wc) { return wc ? register_class(*wc) : 0; }

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA)) return 0;
  // The size and the small icon have no place in WNDCLASSA and are dropped; the rest takes the
  // common path.
  WNDCLASSA plain{wc->style, wc->lpfnWndProc, wc->cbClsExtra,    wc->cbWndExtra,   wc->hInstance,
                  wc->hIcon, wc->hCursor,     wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName};
  return register_class(plain);
}

BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE instance) {
  auto& classes = registry().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    const WindowClass& c = **it;
    // Predefined classes cannot be removed, and the instance must match exactly: unlike in a
    // lookup, null finds only classes registered with a null instance.
    if (c.system || c.instance != instance) continue;
    const bool match = IS_INTRESOURCE(class_name) ? c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(class_name))
                                                  : (class_name && same_name(c.name, class_name));
    if (!match) continue;
    // Windows of the class keep their shared reference; the name is free again.
    for (Window* w : TopLevelWindows())
      if (w->window_class.get() == &c) return FALSE;
    classes.erase(it);
    // Returns at once, because the erase has invalidated `it` and may have freed the record behind
    // `c`.
    return TRUE;
  }
  return FALSE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSA out) {
  // The instance decides which class is reported when several modules share a name. The menu name
  // comes back null, as the registry does not keep it.
  auto c = FindClass(class_name, instance);
  if (c == nullptr || out == nullptr) return FALSE;
  *out = WNDCLASSA{c->style, c->procedure, c->class_extra, c->window_extra, c->instance,
                   c->icon,  c->cursor,    c->background,  nullptr,         nullptr};
  // The name stays valid while the class is registered.
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

int GetClassNameA(HWND window, LPSTR name, int size) {
  Window* w = Find(window);
  if (w == nullptr || name == nullptr || size <= 0) return 0;
  const std::string& n = w->window_class->name;
  // One byte is kept for the terminator: "COMBOBOX" with size 6 gives "COMBO" and returns 5.
  const size_t length = std::min(n.size(), static_cast<size_t>(size - 1));
  std::memcpy(name, n.data(), length);
  name[length] = '\0';
  return static_cast<int>(length);
}

ULONG_PTR GetClassLongPtrA(HWND window, int index) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  const WindowClass& c = *w->window_class;
  switch (index) {
    case GCL_STYLE: return c.style;
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    // The class's procedure, which can differ from the one in the window's own record.
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.procedure);
    default: return 0;
  }
}

}  // extern "C"
