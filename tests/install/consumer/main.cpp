// A host of another project: everything comes from the installed umbrella header and the
// zqwrev::zqwrev target.
#include <zqwrev/zqwrev.h>
#include <afx/CString.h>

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
  return failures == 0 ? 0 : 1;
}
