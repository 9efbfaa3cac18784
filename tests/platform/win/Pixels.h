// Helpers for pixel-level tests: memory DCs with a bitmap, and PNG bytes read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A memory DC with a colour bitmap of its own, filled with `fill`.
class BitmapDC {
 public:
  BitmapDC(int width, int height, COLORREF fill = RGB(255, 255, 255), bool monochrome = false)
      : dc_(CreateCompatibleDC(nullptr)),
        bitmap_(monochrome ? CreateBitmap(width, height, 1, 1, nullptr)
                           : CreateCompatibleBitmap(nullptr, width, height)) {
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~BitmapDC() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;
  operator HDC() const { return dc_; }  // NOLINT
  HBITMAP bitmap() const { return bitmap_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

inline std::filesystem::path temp_path(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("zqw-gdi-test-" + std::to_string(::getpid()) + "-" + name);
}
