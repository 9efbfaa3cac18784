// Builds dialog templates in the Win32 binary layout (DLGTEMPLATE, DLGITEMTEMPLATE, texts in
// UTF-16) from a readable table, at compile time or at run time.
//
//   constexpr zqw::dlg::Item kItems[] = {
//     {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 40, 50, 14},
//   };
//   constexpr zqw::dlg::Dialog kDialog{"Title", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 120, 60,
//                                      "MS Shell Dlg", 8, kItems};
//   alignas(4) constexpr auto kTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kDialog)>(kDialog);
//
// Items get WS_CHILD | WS_VISIBLE added unless `hidden` is set. The predefined classes
// ("BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX") are written as their
// ordinals, as a resource compiler writes them. Texts are 8-bit Windows-1252.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "win/dialog.h"
#include "zqwtext/Cp1252.h"

namespace zqw::dlg {

struct Item {
  const char* class_name;
  const char* text;
  WORD id;
  DWORD style;
  short x, y, cx, cy;
  DWORD ex_style = 0;
  bool hidden = false;
};

struct Dialog {
  const char* title;
  DWORD style;
  short x, y, cx, cy;
  const char* font_face;  // used when style has DS_SETFONT
  WORD point_size;
  std::span<const Item> items;
  DWORD ex_style = 0;
};

namespace detail {

constexpr bool same(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char ca = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 32) : *a;
    char cb = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 32) : *b;
    if (ca != cb) return false;
  }
  return *a == *b;
}

constexpr WORD class_ordinal(const char* name) {
  if (same(name, "BUTTON")) return 0x0080;
  if (same(name, "EDIT")) return 0x0081;
  if (same(name, "STATIC")) return 0x0082;
  if (same(name, "LISTBOX")) return 0x0083;
  if (same(name, "SCROLLBAR")) return 0x0084;
  if (same(name, "COMBOBOX")) return 0x0085;
  return 0;
}

constexpr WORD utf16_of(char c) { return static_cast<WORD>(zqw::text::Cp1252ToUnicode(static_cast<unsigned char>(c))); }

constexpr size_t text_words(const char* text) {
  size_t n = 1;
  for (; text && *text; ++text) ++n;
  return n;
}

// Writes WORDs into an array, or only counts them.
template <typename Out>
struct Writer {
  Out& out;
  size_t at = 0;
  constexpr void word(WORD w) {
    if constexpr (!std::is_same_v<Out, size_t>) out[at] = w;
    ++at;
  }
  constexpr void dword(DWORD d) {
    word(static_cast<WORD>(d & 0xFFFF));
    word(static_cast<WORD>(d >> 16));
  }
  constexpr void text(const char* t) {
    for (; t && *t; ++t) word(utf16_of(*t));
    word(0);
  }
  constexpr void align() {
    if (at % 2) word(0);
  }
};

template <typename Out>
constexpr size_t write(const Dialog& d, Out& out) {
  Writer<Out> w{out};
  w.dword(d.style);
  w.dword(d.ex_style);
  w.word(static_cast<WORD>(d.items.size()));
  w.word(static_cast<WORD>(d.x));
  w.word(static_cast<WORD>(d.y));
  w.word(static_cast<WORD>(d.cx));
  w.word(static_cast<WORD>(d.cy));
  w.word(0);  // no menu
  w.word(0);  // the dialog class
  w.text(d.title);
  if (d.style & DS_SETFONT) {
    w.word(d.point_size);
    w.text(d.font_face);
  }
  for (const Item& item : d.items) {
    w.align();
    w.dword(item.style | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE));
    w.dword(item.ex_style);
    w.word(static_cast<WORD>(item.x));
    w.word(static_cast<WORD>(item.y));
    w.word(static_cast<WORD>(item.cx));
    w.word(static_cast<WORD>(item.cy));
    w.word(item.id);
    if (const WORD ordinal = class_ordinal(item.class_name)) {
      w.word(0xFFFF);
      w.word(ordinal);
    } else {
      w.text(item.class_name);
    }
    w.text(item.text);
    w.word(0);  // no creation data
  }
  w.align();
  return w.at;
}

}  // namespace detail

// The size of the template in WORDs.
constexpr size_t TemplateWords(const Dialog& dialog) {
  size_t counter = 0;
  return detail::write(dialog, counter);
}

template <size_t Words>
constexpr std::array<WORD, Words> Build(const Dialog& dialog) {
  std::array<WORD, Words> out{};
  detail::write(dialog, out);
  return out;
}

// The same at run time; the vector's data is suitably aligned for DLGTEMPLATE.
inline std::vector<DWORD> BuildAtRunTime(const Dialog& dialog) {
  const size_t words = TemplateWords(dialog);
  std::vector<WORD> out(words);
  detail::write(dialog, out);
  std::vector<DWORD> aligned((words + 1) / 2);
  std::memcpy(aligned.data(), out.data(), words * sizeof(WORD));
  return aligned;
}

}  // namespace zqw::dlg
