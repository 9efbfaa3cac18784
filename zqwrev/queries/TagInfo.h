// TagInfo_t: one review tag as a plain record, as ListAllTags hands it out and as the review
// list keeps its rows. The text fields are fixed-width and always zero-terminated; a stored
// value longer than its field is cut to it.
#pragma once

class CString;

struct TagInfo_t {
  char form_name[10];   // the form element's "id" (9 characters at most)
  char form_title[60];  // the form's display title; filled by the review list, not by ListAllTags
  char state_name[16];  // the field's "state", "Norm" when it has none
  char user_code[6];    // the field's "user"
  char user_name[100];  // the user's display name; filled by the review list
  char date[28];        // the field's "date" as stored, "%Y-%m-%d %H:%M:%S"
  // The field's text. Inside a ListAllTags callback it belongs to ListAllTags; in an array
  // built by ReviewList_CollectTag it is null or owned by the array entry.
  CString* note;
  int table;           // the table element's "id"
  int table_instance;  // the table element's "inst"
  int section_type;    // the table element's "elem"
  int field_id;        // the field element's "id"
  int line;            // the field element's "inst"
  char plan_letter;    // first character of the plan's "ver"
};
