// System colours and the high-contrast flag, which the host setting ZQW_HIGH_CONTRAST turns on.
#include <cstdlib>

#include "Pixels.h"

namespace {

// The tests switch the high-contrast variable or replace a system colour, then check that the
// flag, the colours and the system brushes follow at the next call. Both settings hold for the
// whole process, so a test that changes one puts it back at its end.
bool high_contrast() {
  HIGHCONTRAST hc{};
  hc.cbSize = sizeof(hc);
  EXPECT_TRUE(SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0));
  return (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

TEST(SystemColours, StandardSchemeAndTheHighContrastSetting) {
  unsetenv("ZQW_HIGH_CONTRAST");
  EXPECT_FALSE(high_contrast());
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
  EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_BTNFACE));
  setenv("ZQW_HIGH_CONTRAST", "1", 1);
  EXPECT_TRUE(high_contrast());
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(255, 255, 255));
  // The value counts, not just the variable being set: "0" means off.
  setenv("ZQW_HIGH_CONTRAST", "0", 1);
  EXPECT_FALSE(high_contrast());
  unsetenv("ZQW_HIGH_CONTRAST");
}

TEST(SystemColours, QueriesWithoutTheSizeSetFail) {
  HIGHCONTRAST hc{};
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0));
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(hc), nullptr, 0));
  EXPECT_FALSE(SystemParametersInfoA(0x9999, 0, &hc, 0));
  // An unknown index gives 0, which is also black, so the colour alone does not reveal a bad
  // index; the brush query answers with null.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(999), 0u);
  EXPECT_EQ(GetSysColorBrush(999), nullptr);
}

TEST(SystemColours, SystemBrushesFollowTheScheme) {
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  EXPECT_TRUE(DeleteObject(face)) << "deleting a system brush does nothing";
  BitmapDC dc(4, 4);
  RECT rect{0, 0, 4, 4};
  FillRect(dc, &rect, face);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(240, 240, 240));
  const INT index = COLOR_BTNFACE;
  const COLORREF grey = RGB(212, 208, 200);
  ASSERT_TRUE(SetSysColors(1, &index, &grey));
  // The handle fetched before the change now paints the new colour, so callers may keep a system
  // brush across scheme changes.
  FillRect(dc, &rect, face);
  EXPECT_EQ(GetPixel(dc, 1, 1), grey);
  const COLORREF standard = RGB(240, 240, 240);
  SetSysColors(1, &index, &standard);
}

}  // namespace
