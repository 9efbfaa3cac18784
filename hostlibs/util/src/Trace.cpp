// The host's trace stream. Traces go to standard output unless the host redirects them; a
// command-line host whose standard output is its result sends them elsewhere or silences them.
#include <cstdio>

#include "host/zqwUtil.h"

namespace {

struct TraceTarget {
  bool chosen = false;
  FILE* stream = nullptr;
};

TraceTarget& target() {
  static TraceTarget t;
  return t;
}

}  // namespace

void ZqwSetTraceFile(FILE* stream) {
  target().chosen = true;
  target().stream = stream;
}

void ZqwTrace(const char* text) {
  if (text == nullptr) return;
  const TraceTarget& t = target();
  FILE* stream = t.chosen ? t.stream : stdout;
  if (stream == nullptr) return;
  std::fputs(text, stream);
  std::fflush(stream);
}
