// A fixed-metrics DC for one test: every character 8 pixels wide, lines 16 pixels high
// (ascent 12, descent 4), external leading 2.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include "win/FixedMetricsDC.h"

// Owns one HDC for its whole life: the constructor creates it and the destructor deletes it, so
// copying is disabled to keep a handle from being deleted twice. It converts to HDC, so tests hand
// it straight to GDI calls and then read back what was drawn through records(), or through texts()
// for text alone.
class FixedDC {
 public:
  explicit FixedDC(const zqw::FixedMetrics& metrics = {}) : dc_(zqw::CreateFixedMetricsDC(metrics)) {}
  ~FixedDC() { DeleteDC(dc_); }
  FixedDC(const FixedDC&) = delete;
  FixedDC& operator=(const FixedDC&) = delete;
  operator HDC() const { return dc_; }  // NOLINT
  std::vector<zqw::DrawRecord> records() const { return zqw::DrawRecords(dc_); }
  std::vector<zqw::DrawRecord> texts() const {
    std::vector<zqw::DrawRecord> out;
    for (const auto& r : records())
      if (r.kind == zqw::DrawKind::Text) out.push_back(r);
    return out;
  }
  void clear() { zqw::ClearDrawRecords(dc_); }

 private:
  HDC dc_;
};

// These operators stay in the global namespace with RECT, where argument-dependent lookup from
// gtest's comparison and printing templates finds them.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
