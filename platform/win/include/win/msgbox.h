// Message boxes: MessageBoxA with the MB_ types and ID results of Win32. A message box is a
// modal window of the window system: the text, an icon, and the buttons of its type. Its
// answer comes from the input source (win/input.h): first an answer queued with
// ZqwQueueMessageBoxAnswer, then the script (an `answer` step, or a click on a button), then a
// host's responder; when none of them answers, the box closes as by its close box: IDCANCEL
// where it has a Cancel button, IDOK for OK alone, IDNO for Yes/No, IDABORT for
// Abort/Retry/Ignore. It never waits. Every question and its answer are logged.
#pragma once

#include "win/types.h"

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_HELP 0x00004000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

extern "C" {
ZQW_PLATFORM_API int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
}

// The questions asked and the answers given, for hosts and tests that need to see them.
struct ZQW_MESSAGE_BOX_RECORD {
  const char* text;  // valid until the log is cleared
  const char* caption;
  UINT type;
  UINT help_id;  // the help context given by the framework, 0 when none
  int answer;
};
extern "C" {
// Queues the answer of the next message box (IDOK, IDCANCEL, IDYES, IDNO...). An answer the
// box has no button for counts as closing the box. Unless a source of the host's own is set
// (SetInputSource), the box so answered is never made into a window.
ZQW_PLATFORM_API void ZqwQueueMessageBoxAnswer(int answer);
ZQW_PLATFORM_API size_t ZqwMessageBoxCount(void);
ZQW_PLATFORM_API ZQW_MESSAGE_BOX_RECORD ZqwMessageBoxAt(size_t index);
ZQW_PLATFORM_API void ZqwClearMessageBoxLog(void);
// Sets the help context recorded with the next MessageBoxA (the framework's help id).
ZQW_PLATFORM_API void ZqwSetNextMessageBoxHelpId(UINT help_id);
// A host's own answerer (a person at a terminal, say), asked when no answer is queued; null
// removes it. An answer the box has no button for counts as closing the box.
typedef int (*ZQW_MESSAGE_BOX_RESPONDER)(const char* text, const char* caption, UINT type);
ZQW_PLATFORM_API void ZqwSetMessageBoxResponder(ZQW_MESSAGE_BOX_RESPONDER responder);
}
