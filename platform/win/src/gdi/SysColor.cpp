// System colours and the high-contrast flag. The standard table is the current Windows
// default; with ZQW_HIGH_CONTRAST=1 (read at every call, so a test can switch it) the flag is
// on and the colours come from a high-contrast black scheme. SetSysColors overrides single
// entries of whichever table is in use.
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "gdi/Objects.h"
#include "win/syscolor.h"

using namespace zqw::gdi;

namespace {

constexpr int kColourCount = 31;

constexpr std::array<COLORREF, kColourCount> kStandard = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};

// Black backgrounds, white text, a cyan selection and green disabled text.
constexpr std::array<COLORREF, kColourCount> kHighContrast = {
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(26, 235, 255),  RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(63, 242, 63),   RGB(255, 255, 255), RGB(63, 242, 63),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(117, 233, 252), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(26, 235, 255),
    RGB(0, 0, 0)};

std::array<std::optional<COLORREF>, kColourCount>& overrides() {
  static std::array<std::optional<COLORREF>, kColourCount> table;
  return table;
}

bool high_contrast_on() {
  const char* setting = std::getenv("ZQW_HIGH_CONTRAST");
  return setting != nullptr && std::strcmp(setting, "1") == 0;
}

}  // namespace

extern "C" {

DWORD GetSysColor(int index) {
  if (index < 0 || index >= kColourCount) return 0;
  if (const auto& changed = overrides()[static_cast<size_t>(index)]) return *changed;
  return high_contrast_on() ? kHighContrast[static_cast<size_t>(index)] : kStandard[static_cast<size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kColourCount) return nullptr;
  static auto* brushes = new std::array<std::shared_ptr<BrushObject>, kColourCount>();
  auto& brush = (*brushes)[static_cast<size_t>(index)];
  if (!brush) {
    brush = std::make_shared<BrushObject>();
    brush->system_colour = index;  // the colour is read at use, so it follows the scheme
    brush->stock = true;
    Register(brush);
  }
  return static_cast<HBRUSH>(brush->handle());
}

BOOL SetSysColors(int count, const INT* indices, const COLORREF* colours) {
  if (count < 0 || (count > 0 && (indices == nullptr || colours == nullptr))) return FALSE;
  for (int i = 0; i < count; ++i)
    if (indices[i] >= 0 && indices[i] < kColourCount)
      overrides()[static_cast<size_t>(indices[i])] = colours[i] & 0x00FFFFFFu;
  return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT, LPVOID param, UINT) {
  switch (action) {
    case SPI_GETHIGHCONTRAST: {
      auto* contrast = static_cast<HIGHCONTRASTA*>(param);
      if (contrast == nullptr || contrast->cbSize != sizeof(HIGHCONTRASTA)) return FALSE;
      contrast->dwFlags = HCF_AVAILABLE | (high_contrast_on() ? HCF_HIGHCONTRASTON : 0);
      contrast->lpszDefaultScheme = nullptr;
      return TRUE;
    }
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT:
      if (param == nullptr) return FALSE;
      *static_cast<UINT*>(param) = 1;
      return TRUE;
    default: return FALSE;
  }
}

}  // extern "C"
