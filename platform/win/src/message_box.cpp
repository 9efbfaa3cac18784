// Headless message boxes: each question is recorded, and answered from the queue of answers
// the host or a script has given; with none queued the box is cancelled (a box with only an
// OK button answers IDOK), so a run without input never waits.
#include "win/msgbox.h"

#include <deque>
#include <string>
#include <vector>

namespace {

struct Record {
  std::string text;
  std::string caption;
  UINT type = 0;
  UINT help_id = 0;
  int answer = 0;
};

struct MessageBoxState {
  std::deque<int> answers;
  std::vector<Record> log;
  UINT next_help_id = 0;
  ZQW_MESSAGE_BOX_RESPONDER responder = nullptr;
};

MessageBoxState& state() {
  static MessageBoxState s;
  return s;
}

bool answer_fits_type(int answer, UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL: return answer == IDRETRY || answer == IDCANCEL;
    default: return false;
  }
}

// What closing the box without choosing gives: Cancel where there is one.
int unanswered_result(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

}  // namespace

extern "C" {

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  MessageBoxState& s = state();
  int answer = unanswered_result(type);
  if (!s.answers.empty()) {
    const int queued = s.answers.front();
    s.answers.pop_front();
    if (answer_fits_type(queued, type)) answer = queued;
  } else if (s.responder != nullptr) {
    const int given = s.responder(text ? text : "", caption ? caption : "", type);
    if (answer_fits_type(given, type)) answer = given;
  }
  s.log.push_back(Record{text ? text : "", caption ? caption : "", type, s.next_help_id, answer});
  s.next_help_id = 0;
  return answer;
}

void ZqwQueueMessageBoxAnswer(int answer) { state().answers.push_back(answer); }

size_t ZqwMessageBoxCount(void) { return state().log.size(); }

ZQW_MESSAGE_BOX_RECORD ZqwMessageBoxAt(size_t index) {
  const auto& log = state().log;
  if (index >= log.size()) return ZQW_MESSAGE_BOX_RECORD{"", "", 0, 0, 0};
  const Record& r = log[index];
  return ZQW_MESSAGE_BOX_RECORD{r.text.c_str(), r.caption.c_str(), r.type, r.help_id, r.answer};
}

void ZqwClearMessageBoxLog(void) {
  state().log.clear();
  state().answers.clear();
}

void ZqwSetNextMessageBoxHelpId(UINT help_id) { state().next_help_id = help_id; }

void ZqwSetMessageBoxResponder(ZQW_MESSAGE_BOX_RESPONDER responder) { state().responder = responder; }

}  // extern "C"
