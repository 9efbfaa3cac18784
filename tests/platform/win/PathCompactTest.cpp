// PathCompactPathA on the fixed-metrics DC (8 pixels a character).
#include <cstring>
#include <string>

#include "FixedMetricsCanvas.h"

namespace {

// One row of the table: the path, the width in pixels, and the text and return value expected. The
// tests copy a path into a MAX_PATH buffer, which PathCompactPathA shortens in place, and then
// inspect that buffer. With 8 pixels a character, the full sample path of 25 characters needs
// exactly 200, so 199 is the first width that forces a cut.
struct Case {
  const char* path;
  UINT width;
  const char* expected;
  BOOL result;
};

TEST(PathCompact, ShortensTheDirectoryPartFromItsEnd) {
  const Case cases[] = {
      {"C:\\path1\\path2\\sample.txt", 200, "C:\\path1\\path2\\sample.txt", TRUE},  // fits: unchanged
      {"C:\\path1\\path2\\sample.txt", 199, "C:\\path1\\p...\\sample.txt", TRUE},
      {"C:\\path1\\path2\\sample.txt", 184, "C:\\path1\\...\\sample.txt", TRUE},
      {"C:\\path1\\path2\\sample.txt", 150, "C:\\p...\\sample.txt", TRUE},
      {"C:\\path1\\path2\\sample.txt", 112, "...\\sample.txt", TRUE},
      {"C:\\path1\\path2\\sample.txt", 100, "...\\sample.txt", FALSE},  // even that is too wide
      {"C:\\path1\\path2\\sample.txt", 0, "...\\sample.txt", FALSE},
      {"verylongfilename.txt", 80, "verylon...", TRUE},
      {"", 10, "", TRUE},
  };
  FixedMetricsCanvas dc;
  for (const Case& c : cases) {
    char buffer[MAX_PATH] = {};
    std::strcpy(buffer, c.path);
    EXPECT_EQ(PathCompactPathA(dc, buffer, c.width), c.result) << c.path << " at " << c.width;
    EXPECT_STREQ(buffer, c.expected) << c.path << " at " << c.width;
    SIZE size{};
    GetTextExtentPoint32A(dc, buffer, static_cast<int>(std::strlen(buffer)), &size);
    // A FALSE result means that even the shortest form is too wide, so the width limit is checked
    // only on success.
    if (c.result) {
      EXPECT_LE(size.cx, static_cast<LONG>(c.width));
    }
  }
}

TEST(PathCompact, NeverWritesPastTheBuffer) {
  // "...\" plus a long name is longer than the path it replaces; the result is cut to fit.
  char* buffer = new char[MAX_PATH];
  // The path has 259 characters and fills the buffer with its terminator. With "..." in front it
  // would need 262, so the end of the name is cut.
  std::string path = "\\" + std::string(MAX_PATH - 2, 'x');
  std::strcpy(buffer, path.c_str());
  FixedMetricsCanvas dc;
  EXPECT_FALSE(PathCompactPathA(dc, buffer, 10));
  EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(MAX_PATH - 1));
  EXPECT_EQ(std::string(buffer, 4), "...\\");
  // An unterminated buffer is read only up to its MAX_PATH characters.
  std::memset(buffer, 'y', MAX_PATH);
  // Forty pixels hold five characters: two of the name and the three dots.
  EXPECT_TRUE(PathCompactPathA(dc, buffer, 40));
  EXPECT_STREQ(buffer, "yy...");
  delete[] buffer;
  EXPECT_FALSE(PathCompactPathA(dc, nullptr, 10));
}

TEST(PathCompact, ANullDCMeasuresWithTheScreenFont) {
  char buffer[MAX_PATH] = "C:\\a rather long folder name\\and another one\\report.pdf";
  EXPECT_TRUE(PathCompactPathA(nullptr, buffer, 150));
  const std::string result = buffer;
  // The screen font's widths are not fixed here, so only the ending and the drive prefix are
  // checked.
  EXPECT_NE(result.find("...\\report.pdf"), std::string::npos) << result;
  EXPECT_EQ(result.rfind("C:\\", 0), 0u) << result;
}

}  // namespace
