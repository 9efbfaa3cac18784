// PathCompactPathA against its documented rule, at every width from nothing to more than the
// path: a path that fits is left as it is (TRUE); otherwise the longest beginning of the path
// that fits before "..." and the last component with its backslash (TRUE); when even
// "...\name" is too wide, the buffer holds "...\name" and the result is FALSE. The buffer is
// MAX_PATH characters and is never overrun.
#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"

namespace {

struct Expected {
  std::string text;
  BOOL result;
};

// The rule, with every character kAdvance pixels wide.
Expected model(const std::string& path, int width) {
  const int full = kAdvance * static_cast<int>(path.size());
  if (full <= width) return {path, TRUE};
  const size_t slash = path.rfind('\\');
  const std::string name = path.substr(slash);
  const int tail = kAdvance * static_cast<int>(3 + name.size());
  if (tail > width) return {"..." + name, FALSE};
  const size_t kept = static_cast<size_t>((width - tail) / kAdvance);
  return {path.substr(0, kept) + "..." + name, TRUE};
}

TEST(PathCompactRule, EveryWidthOnTheFixedContext) {
  const std::string paths[] = {"C:\\path1\\path2\\sample.txt", "\\\\server\\share\\folder\\file.doc", "C:\\a.txt",
                               "dir\\sub\\x", "\\name"};
  FixedMetricsCanvas dc;
  for (const std::string& path : paths)
    for (int width = 0; width <= 8 * static_cast<int>(path.size()) + 16; ++width) {
      char buffer[MAX_PATH] = {};
      std::strcpy(buffer, path.c_str());
      const Expected expected = model(path, width);
      EXPECT_EQ(PathCompactPathA(dc, buffer, static_cast<UINT>(width)), expected.result) << path << " at " << width;
      ASSERT_EQ(std::string(buffer), expected.text) << path << " at " << width;
    }
}

TEST(PathCompactRule, WidthNarrowerThanTheDots) {
  FixedMetricsCanvas dc;
  for (UINT width : {0u, 1u, 23u}) {
    char buffer[MAX_PATH] = "C:\\dir\\report.pdf";
    EXPECT_FALSE(PathCompactPathA(dc, buffer, width)) << width;
    EXPECT_STREQ(buffer, "...\\report.pdf") << "never shorter than the dots and the name";
  }
}

TEST(PathCompactRule, ABareNameThatFitsIsKeptAndAResultThatClaimsToFitDoes) {
  // Without a backslash the documented behaviour is open; whatever is done, TRUE means the
  // text fits, and a name that fits is untouched.
  FixedMetricsCanvas dc;
  for (UINT width : {0u, 10u, 23u, 24u, 40u, 79u, 159u, 160u, 500u}) {
    char buffer[MAX_PATH] = "verylongfilename.txt";  // 160 pixels
    const BOOL fits = PathCompactPathA(dc, buffer, width);
    const size_t length = strnlen(buffer, MAX_PATH);
    ASSERT_LT(length, static_cast<size_t>(MAX_PATH));
    if (width >= 160) {
      EXPECT_TRUE(fits);
      EXPECT_STREQ(buffer, "verylongfilename.txt");
    }
    if (fits) {
      EXPECT_LE(TextWidth(dc, buffer), static_cast<int>(width)) << buffer << " at " << width;
    }
  }
}

TEST(PathCompactBuffer, NeverWritesPastMaxPath) {
  // "...\" and a long name can be longer than the path it replaces; the guard bytes after the
  // MAX_PATH buffer must survive every case.
  const std::string cases[] = {
      "\\" + std::string(MAX_PATH - 2, 'n'),  // all name: "...\" + name is 3 longer
      std::string(200, 'd') + "\\" + std::string(58, 'n'),
      "C:" + std::string(MAX_PATH - 3, 'x'),  // no separator at all
  };
  FixedMetricsCanvas dc;
  for (const std::string& path : cases)
    for (UINT width : {0u, 8u, 100u, 1000u, 100000u}) {
      std::vector<char> memory(MAX_PATH + 32, '#');
      std::memcpy(memory.data(), path.c_str(), path.size() + 1);
      PathCompactPathA(dc, memory.data(), width);
      const size_t length = strnlen(memory.data(), MAX_PATH);
      EXPECT_LT(length, static_cast<size_t>(MAX_PATH)) << "terminated inside the buffer";
      for (size_t i = MAX_PATH; i < memory.size(); ++i) ASSERT_EQ(memory[i], '#') << "byte " << i << " written";
    }
}

TEST(PathCompactPango, TheRuleHoldsInARealFont) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTA lf{};
  lf.lfHeight = -11;
  std::strcpy(lf.lfFaceName, "Tahoma");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  const std::string path = "C:\\Users\\Reviewer\\Documents\\Returns\\2024\\Smith, John\\review-notes.txt";
  const int full = TextWidth(dc, path);
  const int tail = TextWidth(dc, "...\\review-notes.txt");
  size_t previous_length = 0;
  for (int width = 0; width <= full + 10; width += 3) {
    char buffer[MAX_PATH] = {};
    std::strcpy(buffer, path.c_str());
    const BOOL fits = PathCompactPathA(dc, buffer, static_cast<UINT>(width));
    const std::string result = buffer;
    EXPECT_EQ(fits, width >= tail || width >= full) << width;
    if (width >= full) {
      EXPECT_EQ(result, path);
      continue;
    }
    EXPECT_LE(result.size(), path.size() + 3);
    EXPECT_EQ(result.substr(result.size() - 20), "...\\review-notes.txt") << result;
    EXPECT_EQ(path.compare(0, result.size() - 20, result, 0, result.size() - 20), 0) << "a beginning: " << result;
    if (fits) {
      EXPECT_LE(TextWidth(dc, buffer), width) << result;
    }
    EXPECT_GE(result.size(), previous_length) << "a wider box never keeps less";
    previous_length = result.size();
  }
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace
