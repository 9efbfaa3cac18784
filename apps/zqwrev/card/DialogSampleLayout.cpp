/*
 * Builds the sample dialog's template at compile time: kItems lists the controls, kDialog adds
 * title, styles, size and font, and kTemplate holds the finished words. DialogSampleTemplate only
 * hands out a pointer to that constant data, so a caller must neither write to it nor free it.
 */
#include "card/DialogSampleLayout.h"

#include "win/dlgtemplate.h"

namespace zqwcli {

namespace {

constexpr DWORD kButton = BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP;
// Places and sizes are in dialog units, and the order of the items is also the tab order. The
// combo box's height of 80 includes its dropped list.
constexpr zqw::dlg::Item kItems[] = {
    {"STATIC", "A static text: the label wraps onto a second line when it is longer than its room.", kSampleLabel,
     SS_LEFT, 7, 7, 160, 18},
    {"EDIT", "A multi-line edit.\r\nIts text is replaced by the script.", kSampleNote,
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 28, 160, 44, WS_EX_CLIENTEDGE},
    {"COMBOBOX", "", kSampleList, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 78, 100, 80},
    {"BUTTON", "Push &button", kSamplePush, BS_PUSHBUTTON | WS_TABSTOP, 112, 77, 55, 14},
    {"BUTTON", "&Go to", IDOK, kButton | BS_DEFPUSHBUTTON, 7, 98, 78, 22},
    {"BUTTON", "&Close", IDCANCEL, kButton, 89, 98, 78, 22},
};
constexpr zqw::dlg::Dialog kDialog{kSampleTitle,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                   0,
                                   0,
                                   174,
                                   127,
                                   "MS Shell Dlg",
                                   8,
                                   kItems};
// A dialog template must start on a four-byte boundary, hence alignas.
alignas(4) constexpr auto kTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kDialog)>(kDialog);

}  // namespace

LPCDLGTEMPLATEA DialogSampleTemplate() { return reinterpret_cast<LPCDLGTEMPLATEA>(kTemplate.data()); }

}  // namespace zqwcli
