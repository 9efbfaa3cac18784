// Rows of the review list's kind for the list control's benchmarks: the form title and field
// in bold dark blue, the user and date in greys on the second line, and a note of varying
// length below, as the review list composes them.
#pragma once

#include <string>
#include <vector>

namespace list_bench {

// `count` different rows; the same count always gives the same rows.
std::vector<std::string> ReviewRows(int count);

}  // namespace list_bench
