// The entry points and the dialog that show windows, answered as a user would answer them.
#pragma once

namespace winhost {

// The user code and family file of every check; the user has every security right.
inline constexpr long kFamily = 7;
inline char kUser[] = "ANN";

void DeleteForInfo();
void ListForInfo(long client);
void NoteDialog();

}  // namespace winhost
