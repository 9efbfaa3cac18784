// A host of another project: everything comes from the installed umbrella header and the
// zqwrev::zqwrev target.
#include <afx/CString.h>
#include <windows.h>
#include <zqwrev/zqwrev.h>

#include <cstdio>
#include <cstring>

static int failures = 0;
static void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "consumer: %s\n", what);
    ++failures;
  }
}

int main() {
  check(PlanInt2Char(16) == 'E', "PlanInt2Char(16)");
  CString text("installed");
  check(text.GetLength() == 9, "CString");
  cTaxRev context;
  check(context.ReadBuffer() == 1, "a context that is not initialised reads nothing");
  // Text is measured by the drawing library, which the installed libzqwwin loads from its
  // own folder.
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{0, 0};
  check(dc != nullptr && GetTextExtentPoint32A(dc, "installed", 9, &size) && size.cx > 0 && size.cy > 0,
        "text measured through the installed drawing library");
  DeleteDC(dc);
  return failures == 0 ? 0 : 1;
}
