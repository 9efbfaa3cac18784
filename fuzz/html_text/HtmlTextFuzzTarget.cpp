// Arbitrary bytes and lengths through the HTML subset: the tokeniser alone, then DrawHtmlText
// measuring and drawing on a fixed-metrics context. The first two bytes choose the flags, the
// way the length is given and the width; the rest is the text, held in a buffer of exactly its
// size so that a read past the end is caught. After each call the context must be as it was
// found and the measured rectangle must agree with the result.
#include <win/FixedMetricsDC.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "controls/HtmlText.h"

namespace {

struct FuzzContext {
  HDC dc = nullptr;
  HFONT base_font = nullptr;
  FuzzContext() {
    dc = zqw::CreateFixedMetricsDC();
    LOGFONTA description{};
    description.lfHeight = -11;
    std::strcpy(description.lfFaceName, "Tahoma");
    base_font = CreateFontIndirectA(&description);
    SelectObject(dc, base_font);
  }
};

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzContext context;
  if (size < 2 || size > 1 << 16) return 0;
  const std::uint8_t mode = data[0];
  const int width = static_cast<std::int8_t>(data[1]) * 4;
  const int text_size = static_cast<int>(size - 2);

  // The text without a terminator; for the "up to the NUL" mode a terminated copy.
  auto text = std::make_unique<char[]>(text_size + 1);
  std::memcpy(text.get(), data + 2, text_size);
  int length = text_size;
  switch (mode >> 6) {
    case 0: break;
    case 1:
      text[text_size] = '\0';
      length = -1;
      break;
    case 2: length = text_size / 2; break;
    case 3:
      text[text_size] = '\0';
      length = -1 - (data[1] & 0x7f);
      break;  // any negative length
  }
  if ((mode >> 6) == 0 || (mode >> 6) == 2) {
    // Shrink the allocation to the exact characters so that AddressSanitizer sees the end.
    auto exact = std::make_unique<char[]>(text_size > 0 ? text_size : 1);
    std::memcpy(exact.get(), text.get(), text_size);
    text = std::move(exact);
  }

  {
    const char* position = text.get();
    int remaining = length < 0 ? static_cast<int>(std::strlen(text.get())) : length;
    bool pending = false;
    int tokens = 0;
    for (;;) {
      const HtmlToken token = NextHtmlToken(position, remaining, pending);
      if (token.kind == HtmlTokenKind::End) break;
      Check(token.length > 0 && ++tokens <= text_size);
      if (token.kind == HtmlTokenKind::Word) pending = false;
    }
    ParseHtmlColour(text.get(), length);
  }

  UINT format = 0;
  if (mode & 1) format |= DT_WORDBREAK;
  if (mode & 2) format |= DT_SINGLELINE;
  if (mode & 4) format |= DT_CENTER | DT_RIGHT | DT_TABSTOP;
  if (mode & 8) format |= DT_EXTERNALLEADING | DT_NOCLIP;
  const bool with_rectangle = (mode & 16) == 0;
  const bool negative_top = (mode & 32) != 0;

  HDC dc = context.dc;
  const COLORREF colour = RGB(1, 2, 3);
  SetTextColor(dc, colour);
  MoveToEx(dc, 3, 5, nullptr);
  for (UINT pass : {UINT(DT_CALCRECT), UINT(0)}) {
    const LONG top = negative_top ? -40 : 20;
    RECT rect{10, top, 10 + width, top + 100};
    const RECT given = rect;
    const int result = DrawHtmlText(dc, text.get(), length, with_rectangle ? &rect : nullptr, format | pass);
    Check(result >= 0);
    Check(GetCurrentObject(dc, OBJ_FONT) == context.base_font);
    Check(GetTextColor(dc) == colour);
    if (pass == DT_CALCRECT && with_rectangle) {
      Check(rect.left == given.left && rect.top == given.top && rect.right >= rect.left);
      Check(rect.bottom - rect.top == result + 16);
    } else {
      Check(std::memcmp(&rect, &given, sizeof rect) == 0);
    }
  }
  zqw::ClearDrawRecords(dc);
  return 0;
}
