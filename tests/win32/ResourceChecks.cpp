// The host's resources as Windows loads them from zqwres.dll: strings through the real
// LoadString (blocks of 16), bitmaps through LoadBitmap, dialog templates through
// CreateDialogParam, all found by the framework's resource chain.
#include "ResourceChecks.h"

#include <afxwin.h>

#include <string>

#include "HostCheck.h"
#include "zqwres/DialogIds.h"
#include "zqwres/HostResources.h"

namespace winhost {
namespace {

// Strings from different blocks of 16, the first and last of a block among them, with line
// feeds and a format.
void Strings() {
  const struct {
    UINT id;
    const char* text;
  } cases[] = {
      {806, "Last changed by"},
      {815, "Delete all review tags of this return?\n\nThe tags cannot be restored once they are deleted."},
      {816, "The note may have up to %d characters."},
      {826, "%d characters left."},
      {920, "%d review tag"},
      {3115,
       "This return has no review tags, but other plans of this client do.\n\nDelete the review tags of all plans?"},
      {58557, "Review list"},
  };
  for (const auto& c : cases) {
    CString text;
    const bool loaded = text.LoadString(c.id) != FALSE;
    if (!CHECK(loaded && text == c.text)) std::fprintf(stderr, "  string %u: \"%s\"\n", c.id, text.GetString());
  }
  // Numbers the host does not have: neighbours in a block that exists, and a block that does not.
  for (UINT id : {807u, 817u, 3113u, 58558u, 40000u}) {
    CString text;
    if (!CHECK(text.LoadString(id) == FALSE)) std::fprintf(stderr, "  string %u exists\n", id);
  }
}

// Each bitmap has the size it was drawn at, and pixels of the PNG it came from keep their
// colours (the converted rows are neither flipped nor channel-swapped).
void Bitmaps() {
  const struct {
    UINT id;
    int width, height;
  } sizes[] = {{1089, 16, 16}, {1099, 32, 32}, {2000, 32, 32}, {2001, 224, 16}, {485, 32, 16}, {990, 24, 24}};
  for (const auto& c : sizes) {
    CBitmap bitmap;
    if (!CHECK(bitmap.LoadBitmap(c.id))) continue;
    BITMAP info = {};
    GetObjectA(static_cast<HBITMAP>(bitmap.GetSafeHandle()), sizeof info, &info);
    if (!CHECK(info.bmWidth == c.width && info.bmHeight == c.height))
      std::fprintf(stderr, "  bitmap %u is %ld x %ld\n", c.id, info.bmWidth, info.bmHeight);
  }
  // Pixels near the top of drawings whose bottom rows differ, in colours that are not grey.
  const struct {
    UINT id;
    int x, y;
    COLORREF colour;
  } pixels[] = {{2001, 21, 1, RGB(0x1D, 0x4E, 0x9B)},
                {1093, 6, 0, RGB(0xA5, 0x36, 0x32)},
                {990, 13, 4, RGB(0x21, 0x50, 0x9A)},
                {990, 0, 0, RGB(0, 255, 255)}};
  HDC memory = CreateCompatibleDC(nullptr);
  for (const auto& c : pixels) {
    CBitmap bitmap;
    if (!CHECK(bitmap.LoadBitmap(c.id))) continue;
    HGDIOBJ old = SelectObject(memory, bitmap.GetSafeHandle());
    const COLORREF found = GetPixel(memory, c.x, c.y);
    SelectObject(memory, old);
    if (!CHECK(found == c.colour))
      std::fprintf(stderr, "  bitmap %u at (%d, %d): %06lX\n", c.id, c.x, c.y, static_cast<unsigned long>(found));
  }
  DeleteDC(memory);
}

struct Control {
  int id;
  const char* kind;
  bool visible;
};

void Template(UINT id, std::initializer_list<Control> controls, const char* title) {
  const HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(id), RT_DIALOG);
  CHECK(module == ZqwHostResources());
  const HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(id), nullptr, nullptr, 0);
  if (!CHECK(dialog != nullptr)) return;
  char caption[64] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  CHECK(std::string(caption) == title);
  for (const Control& c : controls) {
    const HWND control = GetDlgItem(dialog, c.id);
    char kind[32] = {};
    GetClassNameA(control, kind, sizeof kind);
    const bool visible = (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
    if (!CHECK(control != nullptr && _stricmp(kind, c.kind) == 0 && visible == c.visible))
      std::fprintf(stderr, "  dialog %u control %d: %s, %s\n", id, c.id, kind, visible ? "visible" : "hidden");
  }
  DestroyWindow(dialog);
}

void Templates() {
  Template(ZQWRES_DIALOG_REVIEW_LIST,
           {{2011, "Static", true},
            {2088, "Static", false},
            {IDOK, "Button", true},
            {1082, "Button", true},
            {2716, "Button", true},
            {IDCANCEL, "Button", true}},
           "Review List");
  Template(ZQWRES_DIALOG_REVIEW_NOTE,
           {{1428, "ComboBox", true},
            {2674, "Edit", true},
            {2676, "Static", true},
            {IDOK, "Button", true},
            {2675, "Button", true},
            {IDCANCEL, "Button", true}},
           "Review Note");
}

}  // namespace

void HostResources() {
  Strings();
  Bitmaps();
  Templates();
}

}  // namespace winhost
