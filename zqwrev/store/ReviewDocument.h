// The review document as text: the stored form that the family store keeps (every double
// quote a vertical bar, an empty value for a client without tags), the older layout without
// the `cli` root, and the limits of the work buffer. This is the text half of reading and
// writing; the store calls, marks and audit events belong to cTaxRev. Internal to the module.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "host/zqwflat.h"

namespace zqwrev::store {

// The family-store variable that holds a client's review document.
inline constexpr const char* kReviewVariable = "ZQFIELDREVIEW";
// One load or save works in a buffer of this many bytes, zero-terminated text included: a
// stored document has at most kWorkBufferSize - 1 characters.
inline constexpr int kWorkBufferSize = 50000;
inline constexpr int kDocumentVersion = 2;
// Every document begins with exactly these 45 bytes; the XML writer produces them.
inline constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";

// Replaces every byte equal to from by to, in place, up to the terminating zero; returns the
// position of the terminating zero.
char* ReplaceChar(char* text, char from, char to);

// The tree made from a stored form.
struct ParsedDocument {
  std::unique_ptr<FM_XMLNode> root;  // null only when memory ran out
  bool upgraded = false;             // an older-layout text was given its `cli` root
  bool parse_failed = false;         // the XML reader stopped early; root holds what it read
};

// Turns the stored form in `buffer` (zero-terminated within its `capacity` bytes) into a tree.
// The buffer is used up: the tree parses and keeps it, its bars read as the quotes they
// stand for, so a large document is never copied nor walked to turn them. A text that is too short or does not
// begin with the exact declaration, or that holds no element at all, gives a new document:
// a `cli` root with ver 2 and the client id.
ParsedDocument ReadStoredForm(std::unique_ptr<char[]> buffer, size_t capacity, long client_id);

// A new document: the `cli` root with ver and id and no children.
std::unique_ptr<FM_XMLNode> NewDocument(long client_id);

enum class StoredFormResult {
  kReady,            // buffer holds the stored form (possibly the empty value)
  kTooLarge,         // the text would not fit in the buffer with its terminator
  kSerializeFailed,  // the XML writer stopped for another reason
};

// Writes the stored form of the tree into buffer (capacity bytes, zero-filled first): the
// serialised text with every double quote turned into a vertical bar, or the empty value when
// the text holds no "field" at all. Never writes past the buffer; on failure the buffer is
// left zero-filled.
StoredFormResult WriteStoredForm(const FM_XMLNode& root, char* buffer, size_t capacity);

}  // namespace zqwrev::store
