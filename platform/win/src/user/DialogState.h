// What the dialog manager keeps about a dialog window (beside the DWLP_ values, which live in
// the window's extra bytes as on Windows).
#pragma once

#include "user/Window.h"
#include "win/msgbox.h"

namespace zqw::user {

struct DialogState {
  HFONT font = nullptr;    // the template's font, sent to every control
  bool owns_font = false;  // made from the template: deleted with the dialog
  int base_x = 4;          // pixels per 4 horizontal dialog units
  int base_y = 8;          // pixels per 8 vertical dialog units
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HWND saved_focus = nullptr;               // the control that had the focus when the dialog lost it
  UINT default_id = 0;                      // DM_SETDEFID, or the first BS_DEFPUSHBUTTON of the template
  HWND temporary_default = nullptr;         // a push button drawn as default while it has the focus
  bool send_idle = true;                    // WM_ENTERIDLE to the owner (not with DS_NOIDLEMSG)
  INT_PTR want_of_input_result = IDCANCEL;  // the end when the input runs out
  bool message_box = false;
  UINT message_box_type = 0;
};

}  // namespace zqw::user
