// The host's entry points to the review tags of a whole client. Each builds its own review
// context for plan letter "0" (plan bit 0, audit value 0), works on it and destroys it before
// returning. The first five arguments are those of cTaxRev::Initialise: client id, family file
// id, store selector, reserved value, user code.
#pragma once

#include "host/zqwrev_api.h"

// The tag counts of plan "0" (needs review, suspect, error, checked, checked twice, with a
// note), whether plan "0" has tags and whether any plan of the client has. Stores nothing.
// Null out pointers are allowed.
ZQWREV_API void ReviewTags_CountForInfo(int client_id, int family_file_id, int store_selector, int reserved_value,
                                        char* user_code, int* needs_review, int* suspect, int* error, int* checked,
                                        int* checked_twice, int* with_note, bool* own_plan_has_tags,
                                        bool* any_plan_has_tags);

// Asks the user what to delete (plan "0", the other plans or all) and deletes and stores it.
// Does nothing, and asks nothing, when the current user lacks security right 1024.
ZQWREV_API void ReviewTags_DeleteForInfo(int client_id, int family_file_id, int store_selector, int reserved_value,
                                         char* user_code);

// Shows the review list of plan "0" on the host's template 2025 with the go-to action off,
// `heading_text` as its heading (null counts as empty) and host string 58557 as its title.
// Returns 2716 when the user asked for every tag to be removed (nothing is removed here: the
// caller does it), else 2. Stores nothing.
ZQWREV_API int ReviewTags_ListForInfo(int client_id, int family_file_id, int store_selector, int reserved_value,
                                      char* user_code, char* heading_text);
