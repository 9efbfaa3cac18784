// The recording target of a device context: what was drawn on it, in drawing order, as the
// records a test reads back (win/FixedMetricsDC.h). A context gets one with fixed metrics;
// every drawing call hands its record to the context's recorder, when it has one, beside
// drawing on the context's surface.
#pragma once

#include <vector>

#include "win/FixedMetricsDC.h"

namespace zqw::gdi {

class DrawRecorder {
 public:
  // Keeps `record`; a clip given with it (DrawText's rectangle) narrows the context's
  // `clip_box`, else the record takes the context's.
  void Add(DrawRecord record, const RECT& clip_box);
  const std::vector<DrawRecord>& records() const { return records_; }
  void Clear() { records_.clear(); }

 private:
  std::vector<DrawRecord> records_;
};

}  // namespace zqw::gdi
