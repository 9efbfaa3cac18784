// Removing a client's review tags the way the host does it everywhere: the module asks its
// question (ReviewTags_DeleteForInfo) and removes what the answer says. `zqwrev delete` and the
// review list's remove-all go through this one path.
#pragma once

#include <string>

#include "ClientOptions.h"

namespace zqwcli {

class Host;

// Refused (exit code 3, one line on standard error) when the current user lacks right 1024.
// The answer is `fixed_answer` ("ok", "cancel", "yes", "no") when given, else the input
// script's, else the person's at the terminal. Prints the question (when answered without the
// terminal) and the answer, or that there was nothing to delete; returns the exit code.
int RemoveTagsAfterQuestion(Host& host, const ClientOptions& client, const std::string& fixed_answer);

}  // namespace zqwcli
