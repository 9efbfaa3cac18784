/*
 * Resolves each record's clip as it is added, so later clip changes leave it alone.
 */
#include "gdi/DrawRecorder.h"

#include <utility>

#include "gdi/DeviceContext.h"

namespace zqw::gdi {

void DrawRecorder::Add(DrawRecord record, const RECT& clip_box) {
  // An empty rectangle counts as no clip given.
  record.clip = IsEmpty(record.clip) ? clip_box : Intersect(record.clip, clip_box);
  records_.push_back(std::move(record));
}

}  // namespace zqw::gdi
