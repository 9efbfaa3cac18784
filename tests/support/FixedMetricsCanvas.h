// A fixed-metrics device context owned for one test (every character 8 pixels wide, lines 16
// pixels high with ascent 12 and descent 4, external leading 2, unless the test gives other
// metrics), with what was drawn on it; the width of a text on any DC; and RECT compared and
// printed in test messages.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "win/FixedMetricsDC.h"

class FixedMetricsCanvas {
 public:
  explicit FixedMetricsCanvas(const zqw::FixedMetrics& metrics = {}) : dc_(zqw::CreateFixedMetricsDC(metrics)) {}
  ~FixedMetricsCanvas() { DeleteDC(dc_); }
  FixedMetricsCanvas(const FixedMetricsCanvas&) = delete;
  FixedMetricsCanvas& operator=(const FixedMetricsCanvas&) = delete;
  operator HDC() const { return dc_; }  // NOLINT: used where an HDC is expected

  // Everything drawn since the last clear, in order.
  std::vector<zqw::DrawRecord> records() const { return zqw::DrawRecords(dc_); }
  // The runs of text among them.
  std::vector<zqw::DrawRecord> texts() const {
    std::vector<zqw::DrawRecord> out;
    for (const auto& record : records())
      if (record.kind == zqw::DrawKind::Text) out.push_back(record);
    return out;
  }
  // The characters of each run of text.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& record : texts()) out.push_back(record.text);
    return out;
  }
  void clear() { zqw::ClearDrawRecords(dc_); }

 private:
  HDC dc_;
};

inline int TextWidth(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
