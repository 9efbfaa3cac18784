// The fixed-metrics DC's measures as the drawing checks use them: every character 8 pixels
// wide, a 16-pixel cell with ascent 12, external leading 2.
#pragma once

#include "FixedMetricsCanvas.h"

constexpr int kAdvance = 8;
constexpr int kLine = 16;
constexpr int kLeadingLine = 18;  // with DT_EXTERNALLEADING
