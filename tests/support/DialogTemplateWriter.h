// An in-memory DLGTEMPLATE written word by word as the documentation lays it out, the atoms of
// the predefined control classes, and key and character messages posted the way a program
// can. Plain Win32 only, so that a check built on it means the same on the real API.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace dialog_template {

class TemplateWriter {
 public:
  TemplateWriter(DWORD style, short cx, short cy, const char* title) {
    dword(style | DS_SETFONT);
    dword(0);
    count_at_ = words_.size();
    word(0);
    word(0);
    word(0);
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    word(0);  // menu
    word(0);  // class
    text(title);
    word(8);
    text("MS Shell Dlg");
  }
  TemplateWriter& item(WORD class_atom, const char* caption, WORD id, DWORD style, short x, short y, short cx, short cy,
                       DWORD ex_style = 0) {
    if (words_.size() % 2) word(0);
    style_at_ = words_.size();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(ex_style);
    word(static_cast<WORD>(x));
    word(static_cast<WORD>(y));
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    word(id);
    word(0xFFFF);
    word(class_atom);
    text(caption);
    word(0);
    ++words_[count_at_];
    return *this;
  }
  // An item created hidden (no WS_VISIBLE).
  TemplateWriter& hidden_item(WORD class_atom, const char* caption, WORD id, DWORD style, short x, short y, short cx,
                              short cy) {
    item(class_atom, caption, id, style, x, y, cx, cy);
    words_[style_at_ + 1] = static_cast<WORD>(words_[style_at_ + 1] & ~(WS_VISIBLE >> 16));
    return *this;
  }
  LPCDLGTEMPLATEA get() {
    aligned_.assign((words_.size() + 1) / 2, 0);
    std::memcpy(aligned_.data(), words_.data(), words_.size() * sizeof(WORD));
    return reinterpret_cast<LPCDLGTEMPLATEA>(aligned_.data());
  }

 private:
  void word(WORD w) { words_.push_back(w); }
  void dword(DWORD d) {
    word(static_cast<WORD>(d & 0xFFFF));
    word(static_cast<WORD>(d >> 16));
  }
  void text(const char* t) {
    for (; *t; ++t) word(static_cast<WORD>(static_cast<unsigned char>(*t)));
    word(0);
  }
  std::vector<WORD> words_;
  std::vector<DWORD> aligned_;
  size_t count_at_ = 0;
  size_t style_at_ = 0;  // where the last item's style double word starts
};

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kCombo = 0x0085;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
inline void post_key(HWND window, WPARAM key) { PostMessageA(window, WM_KEYDOWN, key, 1); }
inline void post_key_up(HWND window, WPARAM key) { PostMessageA(window, WM_KEYUP, key, 0xC0000001); }
inline void post_char(HWND window, char c) { PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1); }
inline void post_text(HWND window, const char* text) {
  for (; *text; ++text) post_char(window, *text);
}

}  // namespace dialog_template
