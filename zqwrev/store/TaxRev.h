// cTaxRev: a review context, the review tags of one client seen through one plan of the
// client's family file. It loads the client's review document from the host's family store
// into a tree of FM_XMLNode elements that it owns, answers lookups and takes updates on that
// tree, and stores the document back whole with one audit event per kind of change.
//
// Calling order: construct, Initialise, ReadBuffer, any lookups and updates, WriteBuffer when
// the document is to be stored, destroy (or Initialise again for another client or plan).
// Every call arrives on the host's user-interface thread.
//
// A context that could not read its client's document (no family handle, a store error, a
// stored value too large for the work buffer, a value that begins with the declaration but
// does not load whole) still starts an empty document, or keeps the part that loaded, so that
// lookups answer, but it never stores: WriteBuffer then logs why and answers 1, so the
// document it could not read is never overwritten or cut.
//
// Several processes may write one client's document. The family store refuses a write when
// the document changed since this context read it (ZQFLAT_ERR_CONFLICT, see host/zqwflat.h);
// WriteBuffer then answers 1 with nothing stored and no event recorded, and the host reads
// again, applies its change again and writes again.
#pragma once

#include <memory>

#include "afx/CString.h"
#include "host/zqwflat.h"
#include "host/zqwrev_api.h"
#include "store/FieldReviewState.h"

struct TagInfo_t;

// The callback of ListAllTags: called with one record, the caller's array pointer and count
// pointer; its result is not looked at.
typedef int (*TagInfoCallback)(TagInfo_t* record, TagInfo_t** array, int* count);

class ZQWREV_API cTaxRev {
 public:
  cTaxRev();
  // Copies are independent contexts: the copy gets a tree of its own (a deep copy), so each
  // tree is freed exactly once. A copy that cannot get the memory for its tree is left not
  // initialised (its ReadBuffer and WriteBuffer answer 1).
  cTaxRev(const cTaxRev& other);
  cTaxRev& operator=(const cTaxRev& other);
  // Changes not yet stored are lost.
  ~cTaxRev();

  // Forgets any earlier document and remembers who and what the context works for. A null
  // user code becomes "?"; a longer one than 19 characters is cut. Plan bits 1, 2, 4, 8, 16,
  // 32 select plans A to F, any other value plan "0". Always 0.
  int Initialise(long client_id, long family_file_id, int plan_bit, int store_selector, int reserved_value,
                 char* user_code, long audit_value);
  // Loads the client's review document (an empty one when there is none). 0 loaded, 1 when the
  // context is not initialised or memory is short (the context then has no tree).
  int ReadBuffer();
  // Stores the document when it was changed, then records one audit event per kind of change.
  // 0 stored or nothing to store; 1 when not initialised, memory is short, the document could
  // not be read when loaded, it is an older-layout text too long to be upgraded when read, it
  // would pass 49,999 characters, or the store refused it. On 1 nothing is stored, no event
  // is recorded, and the reason is in the host's error log. White space that only laid out
  // a hand-made document (in elements without children) is not written back.
  int WriteBuffer();
  long GetClientID();
  int GetPlan();

  // The tag of one field of the context's plan. Without a tree the result is what *state
  // already holds and nothing is written. Otherwise *state, user and date (buffers of at
  // least 100 bytes) are set, state 0 and empty texts when there is no tag; the note is set
  // only when a tag is found. Any out pointer may be null.
  eFieldReviewState GetFieldState(const char* form_name, int table, int table_instance, int section_type, int field_id,
                                  int line, eFieldReviewState* state, CString* note, char* user, char* date);
  // Replaces the tag of one field (state 0 with an empty note clears it), stamping the user
  // code and the local time, marks the context changed and notes the audit event of the new
  // state. A context without a tree, or a null form name, refuses the update. Always 0.
  int SetFieldState(const char* form_name, int table, int table_instance, int section_type, int field_id, int line,
                    eFieldReviewState state, CString note);

  // The tags of the context's plan per state (needs review, suspect, error, checked, checked
  // twice) and with a note; every counter is reset first. Returns their sum. Null counters
  // are allowed. Defined in queries/TagCounts.cpp.
  int CountAllTags(int* needs_review, int* suspect, int* error, int* checked, int* checked_twice, int* with_note);
  // How many plan elements (of every plan, or of the context's own plan) have a form.
  int GetPlansWithTagsCount(bool all_plans);
  // The most pressing state of one form page (error, suspect, needs review, checked, checked
  // twice, then normal) and whether a field of it has a note. Defined in queries/PageState.cpp.
  eFieldReviewState GetPageState(char* form_name, bool* has_note);
  // Hands every tag of the context's plan to callback, as one record, in document order, with
  // array and count passed through untouched. Returns the number of tags visited. The record
  // and its note live only during the call. Defined in queries/TagListing.cpp.
  int ListAllTags(TagInfo_t** array, int* count, TagInfoCallback callback);
  // Removes the plan elements of the context's plan (or of all plans) from the tree. Always 0.
  int DeleteReviewTags(bool all_plans);

 protected:
  // Forgets the document: not initialised, no tree, not changed. The audit flags stay.
  void Clean();
  // Replaces every byte equal to from by to, in place; returns the text's terminating zero.
  char* strReplaceChar(char* text, char from, char to);

 private:
  // Why the document could not be read, and so must not be written over.
  enum class ReadFailure { kNone, kNoFamilyHandle, kStoreError, kTooLarge, kDamaged, kOutOfMemory };

  // The kinds of change, one audit event each.
  enum AuditFlag {
    kAuditNeedsRev,
    kAuditSuspect,
    kAuditErr,
    kAuditChecked,
    kAuditCheckedX2,
    kAuditNorm,
    kAuditDeleted,
    kAuditFlagCount
  };

  // Records the events of the changes made; between getting the family handle and writing,
  // so the store commits them with the document. False when the store refused one.
  bool RecordAuditEvents();
  void ClearAuditFlags();
  // Writes what failed to the host's error log; with_store_reason adds the store's own words.
  void LogFailure(const char* what, bool with_store_reason = false) const;

  long client_id_ = 0;
  long family_file_id_ = 0;
  int plan_bit_ = 0;
  const char* plan_letter_ = "0";
  int reserved_value_ = 0;  // kept for the host; nothing in the module reads it
  int store_selector_ = 0;
  long audit_value_ = 0;
  char user_code_[20] = {};
  bool changed_ = false;
  int document_version_ = 2;
  bool initialised_ = false;
  std::unique_ptr<FM_XMLNode> tree_;
  bool audit_flags_[kAuditFlagCount] = {};
  ReadFailure read_failure_ = ReadFailure::kNone;
};
