// Reading dialog templates in the Win32 binary layout: DLGTEMPLATE and DLGTEMPLATEEX, with
// their menu, class, title and font fields and the items that follow, each aligned to a DWORD.
// Texts (UTF-16) become Windows-1252, characters it lacks becoming '?'.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "win/dialog.h"

namespace zqw::user {

// A name-or-ordinal field: ordinal != 0 means the number form (0xFFFF, n).
struct NameOrOrdinal {
  std::string name;
  WORD ordinal = 0;
  bool present() const { return ordinal != 0 || !name.empty(); }
};

struct DialogItemSpec {
  DWORD help_id = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  NameOrOrdinal window_class;
  NameOrOrdinal title;
  std::vector<BYTE> creation_data;
};

struct DialogSpec {
  bool extended = false;
  DWORD help_id = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal window_class;
  std::string title;
  bool has_font = false;
  WORD point_size = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::string face;
  std::vector<DialogItemSpec> items;
};

// Reads the template at `data`; `size` bounds the read (SIZE_MAX when the caller does not
// know it, as for DialogBoxIndirectParamA). NULL data, a truncated template or a string that
// runs past the bound give nothing, with the reason in *error.
std::optional<DialogSpec> ParseDialogTemplate(const void* data, size_t size, std::string* error);

// The class name a predefined-class ordinal stands for ("BUTTON" for 0x80...), empty if none.
const char* PredefinedClassName(WORD ordinal);

std::string Utf16ToAnsi(const WORD* text, size_t length);

}  // namespace zqw::user
