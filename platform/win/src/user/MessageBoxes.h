// The answers a message box takes besides the script: the queue of ZqwQueueMessageBoxAnswer and
// a host's responder (both kept in message_box.cpp with the log).
#pragma once

#include "win/window.h"

namespace zqw::user {

bool TakeQueuedMessageBoxAnswer(int& answer);
void ClearQueuedMessageBoxAnswers();
// Asks the host's responder about the open box; false without a responder.
bool AskMessageBoxResponder(HWND box, int& answer);

}  // namespace zqw::user
