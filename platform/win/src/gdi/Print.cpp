// The print dialog's headless stand-in and the document and page calls of printer DCs.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi/DeviceContext.h"
#include "user/PrintConfirmation.h"
#include "win/print.h"

using namespace zqw::gdi;

namespace {

DWORD last_dialog_error = 0;

std::string setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The paper and resolution the host configured (Letter at 600 dpi by default), with the
// printable area 0.25 inch inside every edge, as on a typical laser printer.
PrinterSetup printer_setup(std::string path) {
  PrinterSetup setup;
  const std::string dpi = setting("ZQW_PRINT_DPI");
  if (!dpi.empty()) {
    const long value = std::strtol(dpi.c_str(), nullptr, 10);
    if (value >= 72 && value <= 2400) setup.dpi = static_cast<int>(value);
  }
  double width_inches = 8.5, height_inches = 11.0;
  const std::string paper = setting("ZQW_PRINT_PAPER");
  if (paper == "legal") {
    height_inches = 14.0;
  } else if (paper == "a4" || paper == "A4") {
    width_inches = 210.0 / 25.4;
    height_inches = 297.0 / 25.4;
  }
  setup.paper_width = static_cast<int>(std::lround(width_inches * setup.dpi));
  setup.paper_height = static_cast<int>(std::lround(height_inches * setup.dpi));
  setup.offset_x = setup.offset_y = setup.dpi / 4;
  setup.printable_width = setup.paper_width - 2 * setup.offset_x;
  setup.printable_height = setup.paper_height - 2 * setup.offset_y;
  setup.path = std::move(path);
  return setup;
}

DeviceContext* printer_of(HDC dc) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  return context && context->kind() == DcKind::Printer ? context : nullptr;
}

}  // namespace

extern "C" {

BOOL PrintDlgA(LPPRINTDLGA dialog) {
  if (dialog == nullptr || dialog->lStructSize != sizeof(PRINTDLGA)) {
    last_dialog_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  last_dialog_error = 0;
  dialog->hDevMode = nullptr;
  dialog->hDevNames = nullptr;
  dialog->hDC = nullptr;
  const std::string path = setting("ZQW_PRINT_TO");
  // Nobody to choose a printer: the dialog is cancelled (which is no error).
  if (path.empty()) return FALSE;
  // The dialog's window names the file; its Cancel cancels the print.
  if (!zqw::user::ConfirmPrintToFile(dialog->hwndOwner, path)) return FALSE;
  if (dialog->Flags & (PD_RETURNDC | PD_RETURNIC)) {
    auto dc = std::make_unique<DeviceContext>(DcKind::Printer, 600);
    dc->SetPrinter(printer_setup(path));
    dialog->hDC = DeviceContext::Register(std::move(dc));
    if (dialog->hDC == nullptr) {
      last_dialog_error = PDERR_CREATEICFAILURE;
      return FALSE;
    }
  }
  // The "driver" makes no copies itself: one copy, uncollated, unless the caller asked for
  // the numbers to go to the device mode.
  dialog->nCopies = 1;
  if (dialog->Flags & PD_USEDEVMODECOPIESANDCOLLATE) dialog->Flags &= ~static_cast<DWORD>(PD_COLLATE);
  if (dialog->Flags & PD_NOPAGENUMS) dialog->Flags &= ~static_cast<DWORD>(PD_PAGENUMS);
  if (dialog->Flags & PD_NOSELECTION) dialog->Flags &= ~static_cast<DWORD>(PD_SELECTION);
  return TRUE;
}

DWORD CommDlgExtendedError() { return last_dialog_error; }

int StartDocA(HDC dc, const DOCINFOA* info) {
  DeviceContext* context = printer_of(dc);
  if (context == nullptr || info == nullptr) return SP_ERROR;
  return context->StartDocument(info->lpszDocName, info->lpszOutput);
}

int StartPage(HDC dc) {
  DeviceContext* context = printer_of(dc);
  return context ? context->StartPage() : SP_ERROR;
}

int EndPage(HDC dc) {
  DeviceContext* context = printer_of(dc);
  return context ? context->EndPage() : SP_ERROR;
}

int EndDoc(HDC dc) {
  DeviceContext* context = printer_of(dc);
  return context ? context->EndDocument() : SP_ERROR;
}

int AbortDoc(HDC dc) {
  DeviceContext* context = printer_of(dc);
  return context ? context->AbortDocument() : SP_ERROR;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  // The stand-in hands out no global memory blocks (hDevMode and hDevNames are NULL); freeing
  // NULL succeeds, anything else is not ours and is given back as the failure result.
  return memory;
}

}  // extern "C"
