// The current input source and the reports of the input system.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "user/DisplayChoice.h"
#include "user/Input.h"
#include "win/input.h"

namespace zqw::user {

namespace {

struct Sources {
  std::unique_ptr<InputSource> custom;
  int fruitless = 0;  // Next calls in a row that gave nothing to do
};

Sources& sources() {
  static Sources s;
  return s;
}

struct Reports {
  std::vector<std::string> items;
  bool to_stderr = false;
};

Reports& reports() {
  static Reports r;
  return r;
}

InputSource& current() {
  Sources& s = sources();
  if (s.custom) return *s.custom;
  return DefaultSource();
}

}  // namespace

bool AskInputSource(HWND waiting) {
  Sources& s = sources();
  if (current().Next(waiting) == InputStatus::Exhausted) {
    s.fruitless = 0;
    return false;
  }
  if (QueueHasWork()) {
    s.fruitless = 0;
    return true;
  }
  // A source that keeps saying "more" without giving anything would spin for ever.
  if (++s.fruitless > 1000) {
    s.fruitless = 0;
    Report("the input source gave nothing a thousand times in a row: taken as having no more");
    return false;
  }
  return true;
}

bool CustomInputSourceSet() { return sources().custom != nullptr; }

void Report(const std::string& text) {
  Reports& r = reports();
  r.items.push_back(text);
  if (r.to_stderr) std::fprintf(stderr, "zqwrev: %s\n", text.c_str());
}

}  // namespace zqw::user

using namespace zqw::user;

void zqw::SetInputSource(std::unique_ptr<InputSource> source) {
  sources().custom = std::move(source);
  sources().fruitless = 0;
}

extern "C" {

size_t ZqwInputReportCount(void) { return reports().items.size(); }

LPCSTR ZqwInputReportAt(size_t index) {
  const auto& items = reports().items;
  return index < items.size() ? items[index].c_str() : "";
}

void ZqwClearInputReports(void) { reports().items.clear(); }

void ZqwSetInputReportsToStderr(BOOL on) { reports().to_stderr = on != FALSE; }

}  // extern "C"
