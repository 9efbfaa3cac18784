// PathCompactPathA: a path shortened in place to a pixel width in the DC's font.
#include <cstring>
#include <memory>

#include "gdi/DeviceContext.h"
#include "gdi/TextShortening.h"
#include "win/path.h"

using namespace zqw::gdi;

extern "C" {

BOOL PathCompactPathA(HDC dc, LPSTR path, UINT width) {
  if (path == nullptr) return FALSE;
  // Without a DC, a screen DC with its default font measures.
  std::unique_ptr<DeviceContext> screen;
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr) {
    if (dc != nullptr) return FALSE;
    screen = MakeMemoryDC(96);
    context = screen.get();
  }
  const size_t length = strnlen(path, MAX_PATH - 1);
  const int limit = width > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(width);
  const CompactedPath compacted = CompactPath(context->Face(), std::string_view(path, length), limit);
  // The buffer holds MAX_PATH characters; "...\name" can be longer than the path it replaces.
  const size_t copied = std::min(compacted.text.size(), static_cast<size_t>(MAX_PATH - 1));
  std::memcpy(path, compacted.text.data(), copied);
  path[copied] = '\0';
  return compacted.fits ? TRUE : FALSE;
}

}  // extern "C"
