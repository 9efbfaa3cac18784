// Test fixtures for the drawing checks: a fixed-metrics DC (every character 8 pixels wide, a
// 16-pixel cell with ascent 12, external leading 2) owned for one test, and RECT printing.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "win/FixedMetricsDC.h"

constexpr int kAdvance = 8;
constexpr int kLine = 16;
constexpr int kLeadingLine = 18;  // with DT_EXTERNALLEADING

class FixedCanvas {
 public:
  explicit FixedCanvas(const zqw::FixedMetrics& metrics = {}) : dc_(zqw::CreateFixedMetricsDC(metrics)) {}
  ~FixedCanvas() { DeleteDC(dc_); }
  FixedCanvas(const FixedCanvas&) = delete;
  FixedCanvas& operator=(const FixedCanvas&) = delete;
  operator HDC() const { return dc_; }  // NOLINT: used where an HDC is expected
  // The runs of text drawn since the last clear, in order.
  std::vector<zqw::DrawRecord> texts() const {
    std::vector<zqw::DrawRecord> out;
    for (const auto& record : zqw::DrawRecords(dc_))
      if (record.kind == zqw::DrawKind::Text) out.push_back(record);
    return out;
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& record : texts()) out.push_back(record.text);
    return out;
  }
  void clear() { zqw::ClearDrawRecords(dc_); }

 private:
  HDC dc_;
};

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

inline int TextWidth(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}
