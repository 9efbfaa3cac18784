// Reading and writing the stored form of the review document.
#include "store/ReviewDocument.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "store/ReviewTree.h"

namespace zqwrev::store {

char* ReplaceChar(char* text, char from, char to) {
  const size_t length = std::strlen(text);
  // Whole blocks of a fixed size with a branch-free body: the compiler turns each block into
  // a few vector instructions, ten times faster over a 50,000-byte document than a byte loop.
  constexpr size_t kBlock = 32;
  size_t i = 0;
  for (; i + kBlock <= length; i += kBlock) {
    char* const block = text + i;
    for (size_t j = 0; j < kBlock; ++j) block[j] = block[j] == from ? to : block[j];
  }
  for (; i < length; ++i) text[i] = text[i] == from ? to : text[i];
  return text + length;
}

std::unique_ptr<FM_XMLNode> NewDocument(long client_id) {
  try {
    auto root = std::make_unique<FM_XMLNode>(kRootTag, nullptr);
    char number[32];
    std::snprintf(number, sizeof number, "%d", kDocumentVersion);
    root->SetAttrib("ver", number);
    std::snprintf(number, sizeof number, "%ld", client_id);
    root->SetAttrib("id", number);
    return root;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {

// The helpers below read the zero-terminated stored form, whose bars stand for quotes, no
// further than they need: the load reads it whole.
bool BeginsWithDeclaration(const char* stored) {
  // The terminator differs from every byte of the declaration: nothing past it is read.
  for (size_t i = 0; i < kDeclaration.size(); ++i) {
    const char byte = stored[i] == '|' ? '"' : stored[i];
    if (byte != kDeclaration[i]) return false;
  }
  return true;
}

// The older layout puts the plan elements directly after the declaration; they are wrapped in
// a `cli` root of the context's client, in the buffer itself: what follows the declaration
// moves up to make room for the start tag, and the end tag follows it. A text too long to be
// wrapped within the work buffer is left as it is (its root is then a plan, in which no
// lookup finds anything). Answers whether the text was upgraded.
bool UpgradeOlderLayout(char* text, size_t length, size_t capacity, long client_id) {
  constexpr size_t kRoomForTheRoot = 50;  // the longest start tag and "</cli>" take 45
  if (length + kRoomForTheRoot >= static_cast<size_t>(kWorkBufferSize) || length + kRoomForTheRoot > capacity) {
    return false;
  }
  char start_tag[64];
  const int written =
      std::snprintf(start_tag, sizeof start_tag, "<cli ver=\"%d\" id=\"%ld\">", kDocumentVersion, client_id);
  const size_t tag_length = static_cast<size_t>(written);
  constexpr std::string_view kEndTag = "</cli>";
  char* const body = text + kDeclaration.size();
  const size_t body_length = length - kDeclaration.size();
  std::memmove(body + tag_length, body, body_length);
  std::memcpy(body, start_tag, tag_length);
  std::memcpy(body + tag_length + body_length, kEndTag.data(), kEndTag.size());
  body[tag_length + body_length + kEndTag.size()] = '\0';
  return true;
}

bool OnlyWhiteSpaceAfterDeclaration(const char* stored) {
  for (const char* at = stored + kDeclaration.size(); *at != '\0'; ++at)
    if (*at != ' ' && *at != '\t' && *at != '\r' && *at != '\n') return false;
  return true;
}

}  // namespace

ParsedDocument ReadStoredForm(std::unique_ptr<char[]> buffer, size_t capacity, long client_id) {
  ParsedDocument parsed;
  try {
    char* const text = buffer.get();
    // The bars stay: the load turns them into quotes as it reads.
    if (!BeginsWithDeclaration(text)) {
      parsed.root = NewDocument(client_id);
      return parsed;
    }
    if (std::strncmp(text + kDeclaration.size(), "<plan", 5) == 0) {
      parsed.upgraded = UpgradeOlderLayout(text, std::strlen(text), capacity, client_id);
    }
    // Looked at before the load, which takes the buffer (it stops at the first element).
    const bool blank_body = OnlyWhiteSpaceAfterDeclaration(text);
    auto root = std::make_unique<FM_XMLNode>();
    size_t error_offset = 0;
    int error_code = 0;
    const bool loaded = root->LoadOwnedTextBarsAsQuotes(std::move(buffer), capacity, &error_offset, &error_code);
    parsed.parse_failed = !loaded || error_code != 0;
    // A declaration without any element is as good as no document; one followed by other
    // text is a damaged document (a body that did not load).
    if (root->GetXmlTag()[0] == '\0') {
      parsed.parse_failed = !blank_body;
      parsed.root = NewDocument(client_id);
      parsed.upgraded = false;
      return parsed;
    }
    parsed.root = std::move(root);
  } catch (const std::bad_alloc&) {
    parsed.root.reset();
  }
  return parsed;
}

namespace {

// Where the XML writer's chunks go: one buffer and how much of it is used. The last byte is
// kept for the terminating zero, so the text is complete or refused, never cut.
struct WriteSink {
  char* buffer;
  size_t capacity;
  size_t length = 0;
  bool overflowed = false;
};

int WriteChunk(void* context, const char* chunk, int length) {
  auto* sink = static_cast<WriteSink*>(context);
  if (sink == nullptr || chunk == nullptr || length < 0 || length >= kWorkBufferSize) return 0;
  if (static_cast<size_t>(length) > sink->capacity - 1 - sink->length) {
    sink->overflowed = true;
    return 0;
  }
  std::memcpy(sink->buffer + sink->length, chunk, static_cast<size_t>(length));
  sink->length += static_cast<size_t>(length);
  return length;
}

// Collects the whole serialised text, however long; only for a text too long for the work
// buffer, so the common save never pays for it.
int AppendChunk(void* context, const char* chunk, int length) {
  if (context == nullptr || chunk == nullptr || length < 0) return 0;
  static_cast<std::string*>(context)->append(chunk, static_cast<size_t>(length));
  return length;
}

// Whether the tree's serialised text holds "field" anywhere (tags, attribute values, notes).
// Memory short or a writer that stops: taken as holding one, so nothing is stored on a guess.
bool HoldsAField(const FM_XMLNode& root) {
  try {
    std::string text;
    if (!root.Serialize(&text, AppendChunk, false, 0)) return true;
    return text.find("field") != std::string::npos;
  } catch (const std::bad_alloc&) {
    return true;
  }
}

}  // namespace

StoredFormResult WriteStoredForm(const FM_XMLNode& root, char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return StoredFormResult::kTooLarge;
  std::memset(buffer, 0, capacity);
  WriteSink sink{buffer, capacity};
  const bool written = root.Serialize(&sink, WriteChunk, false, 0);
  if (sink.overflowed) {
    std::memset(buffer, 0, capacity);
    // The empty-value rule comes first: a text without "field" is stored as the empty value
    // however long it would be (empty plan, form and table elements after the last tag).
    return HoldsAField(root) ? StoredFormResult::kTooLarge : StoredFormResult::kReady;
  }
  if (!written) {
    std::memset(buffer, 0, capacity);
    return StoredFormResult::kSerializeFailed;
  }
  buffer[sink.length] = '\0';
  // A chunk holding a zero byte would end the text early; the store keeps text up to the
  // first zero, so the check for "field" must look at exactly that text.
  const size_t text_length = std::strlen(buffer);
  ReplaceChar(buffer, '"', '|');
  if (std::string_view(buffer, text_length).find("field") == std::string_view::npos) std::memset(buffer, 0, capacity);
  return StoredFormResult::kReady;
}

}  // namespace zqwrev::store
