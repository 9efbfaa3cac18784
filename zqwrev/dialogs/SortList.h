// The sort list: the text of the forms file's sort list record, held for the whole module,
// which orders the review list's rows by the host's form order. Its entries are "*", a form
// code of three characters and the three-character form code of the form's group, one after
// another ("*F10F10*F20F10*T1 T1 "); "*???" stands for every form not listed.
//
// One list for the module: one review list dialog at a time uses it. The dialog's constructor
// and destructor release it; its LoadSortOrder member is LoadSortList.
#pragma once

class CTaxForms;

// The sort list held, terminated; null when none is held.
const char* HeldSortList();

// Releases the sort list held, if any.
void ReleaseSortList();

// Reads the sort list record (key "TZ0O") of an open forms reader into the held sort list.
// A null reader returns false and touches nothing. Any other failure (no such record, an empty
// or short record, no memory) logs "Could not read sort list" and leaves no sort list held.
bool LoadSortList(CTaxForms* forms);
