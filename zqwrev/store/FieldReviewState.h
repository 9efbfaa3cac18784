// The review state of one field, as the host and the stored document know it. The words are
// the names written into the document's `state` attribute.
#pragma once

// The underlying type is fixed so that every int is a valid value: the host passes states of 6
// or more (and the appearance tables have a row for them) and the module must read them safely.
enum eFieldReviewState : int {
  Norm = 0,       // "Norm": no review state (a tag may still keep a note)
  NeedsRev = 1,   // "NeedsRev": needs review
  Suspect = 2,    // "Suspect"
  Err = 3,        // "Err": error
  Checked = 4,    // "Checked"
  CheckedX2 = 5,  // "CheckedX2": checked twice
};

// The stored name of a state: the six words above; every value outside 1 to 5 is "Norm".
constexpr const char* FieldReviewStateName(eFieldReviewState state) {
  switch (state) {
    case NeedsRev: return "NeedsRev";
    case Suspect: return "Suspect";
    case Err: return "Err";
    case Checked: return "Checked";
    case CheckedX2: return "CheckedX2";
    default: return "Norm";
  }
}

// The state of a stored name: whole, case-sensitive words; null or any other word is Norm.
constexpr eFieldReviewState FieldReviewStateFromName(const char* name) {
  if (name == nullptr) return Norm;
  constexpr const char* names[] = {"Norm", "NeedsRev", "Suspect", "Err", "Checked", "CheckedX2"};
  for (int state = 0; state < 6; ++state) {
    const char* a = name;
    const char* b = names[state];
    while (*a != '\0' && *a == *b) {
      ++a;
      ++b;
    }
    if (*a == '\0' && *b == '\0') return static_cast<eFieldReviewState>(state);
  }
  return Norm;
}
