// The memory that drawing very long texts costs: whatever is drawn, the faces keep a bounded
// amount. Each case runs in a child process, whose peak resident size is its own, and is
// compared with what the child held before it drew.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr long kBudgetKb = 48 * 1024;  // growth allowed over what the child held at its start

long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs `work` in a child and answers how far its peak resident size rose above where it was
// just before; -1 when the child failed.
long PeakGrowthKb(const std::function<void()>& work) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    const long start = ResidentKb();
    work();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long growth = usage.ru_maxrss - start;
    if (write(pipe_ends[1], &growth, sizeof growth) != sizeof growth) _exit(2);
    _exit(0);
  }
  close(pipe_ends[1]);
  long growth = -1;
  if (read(pipe_ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

// Different lines of `length` characters, drawn with TextOut in a font of the given
// underline into a small bitmap.
void DrawLongLines(int lines, int length, bool underlined) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 300, 40);
  HGDIOBJ previous_bitmap = SelectObject(dc, bitmap);
  LOGFONTA description{};
  description.lfHeight = -12;
  description.lfUnderline = underlined ? TRUE : FALSE;
  std::strcpy(description.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&description);
  HGDIOBJ previous_font = SelectObject(dc, font);
  std::string line(static_cast<size_t>(length), ' ');
  for (int i = 0; i < lines; ++i) {
    for (int c = 0; c < length; ++c) line[static_cast<size_t>(c)] = static_cast<char>('a' + (c * 7 + i) % 26);
    const std::string number = std::to_string(i);
    line.replace(0, number.size(), number);
    TextOutA(dc, 0, 0, line.data(), length);
  }
  SelectObject(dc, previous_font);
  SelectObject(dc, previous_bitmap);
  DeleteObject(font);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(LongTextMemory, DrawingManyLongLinesKeepsMemoryBounded) {
  if (kSanitized) GTEST_SKIP() << "resident sizes under the address sanitizer say nothing";
  // The face is made first, so that only the drawing is counted.
  DrawLongLines(1, 10, false);
  DrawLongLines(1, 10, true);
  struct Case {
    const char* what;
    int lines;
    bool underlined;
  } cases[] = {
      {"plain lines", 520, false},
      // Underlined text is laid out by Pango, which takes long for lines this size: fewer of
      // them show as well whether their layouts are kept.
      {"underlined lines", 24, true},
  };
  for (const Case& c : cases) {
    const long growth = PeakGrowthKb([&] { DrawLongLines(c.lines, 50000, c.underlined); });
    ASSERT_GE(growth, 0) << c.what;
    EXPECT_LE(growth, kBudgetKb) << c.what << ": peak rose by " << growth / 1024 << " MB";
  }
}

}  // namespace
