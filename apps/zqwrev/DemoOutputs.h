// The end of the demo: what a person looks at afterwards, written into the data folder. The
// demo client's review list (captured with a row chosen), the note window of one of its fields
// and the printed review report, each made by the command a person would run for it.
#pragma once

#include <string>

namespace zqwcli {

class Host;

// Writes the files and prints their paths; a file that could not be made is named with why.
// Returns the number of files whose command failed (a command this program lacks is only
// named).
// Returns the number of files that could not be made.
int WriteDemoOutputs(Host& host, long client);

}  // namespace zqwcli
