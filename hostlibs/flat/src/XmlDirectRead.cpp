// The one-pass reader of Load: the elements are made while the text is read, straight in the
// blocks of the loaded document, their texts ended where they lie, without pugixml's tree in
// between (building that tree and walking it again cost more than twice the reading).
//
// It reads what the element writer writes, exactly as pugixml reads it with Load's options:
// the same bytes start and continue a name, an element's data is the one text before its
// first child (white space alone only when the element has nothing else), attributes take
// either quote and no normalisation. Whatever else a text holds (comments, CDATA, a doctype,
// data after a child, text around the root, any fault) goes to pugixml instead: every byte
// this reader ended a text with is put back first, and nothing is decoded before the whole
// text has been read. What the general path would decode (references, encoded names) is
// decoded after, with repeated names judged on their decoded form as there.
//
// For a text in which every '|' stands for a '"' (the review module's stored form), the
// reader takes either byte for a double quote as it reads, and turns the bars inside data
// and attribute values into quotes where they lie: the tree is the one made of the text
// with every bar turned first, without a pass over the text to turn them. A text it gives
// back is turned whole before pugixml reads it (LoadParsed).
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "AttributeNameFilter.h"
#include "ByteSearch.h"
#include "LoadedDocument.h"
#include "NodeStorage.h"
#include "XMLNodeAccess.h"
#include "XmlTextDecoder.h"
#include "host/zqwflat.h"

namespace {

using zqwflat::NodeStorage;

enum ByteClass : unsigned char { kSpace = 1, kNameStart = 2, kNameByte = 4 };

// pugixml's classes of bytes for UTF-8 text: every byte from 128 up may start a name.
struct ByteClasses {
  unsigned char of[256] = {};
  constexpr ByteClasses() {
    for (int c : {' ', '\t', '\n', '\r'}) of[c] = kSpace;
    for (int c = 0; c < 256; ++c) {
      const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 128;
      if (start) of[c] = kNameStart | kNameByte;
      if ((c >= '0' && c <= '9') || c == '-' || c == '.') of[c] = kNameByte;
    }
  }
};
constexpr ByteClasses kClasses;

bool Is(char byte, ByteClass kind) { return (kClasses.of[static_cast<unsigned char>(byte)] & kind) != 0; }

char* SkipSpace(char* at) {
  while (Is(*at, kSpace)) ++at;
  return at;
}

char* SkipName(char* at) {
  while (Is(*at, kNameByte)) ++at;
  return at;
}

// The positions of every '&' in the text, to tell whether a text holds a reference to
// decode without looking at its bytes again. Asked in document order, a cursor moving
// forward answers in constant time.
class ReferenceMarks {
 public:
  // `room` is a list to fill, whose room the marks take over.
  ReferenceMarks(std::vector<const char*> room, const char* text, const char* limit) : marks_(std::move(room)) {
    marks_.clear();
    for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, '&', limit - at))) != nullptr; ++at) {
      marks_.push_back(at);
    }
    next_ = marks_.data();
    end_ = next_ + marks_.size();
  }
  // Whether a '&' lies in [from, to); `from` never lies before the one asked last.
  bool AnyIn(const char* from, const char* to) {
    if (next_ == end_) return false;
    while (*next_ < from) {
      if (++next_ == end_) return false;
    }
    return *next_ < to;
  }
  std::vector<const char*> TakeRoom() { return std::move(marks_); }

 private:
  std::vector<const char*> marks_;  // ascending
  const char* const* next_;
  const char* const* end_;
};

// Whether the text holds the start of an encoded name byte ("_x").
bool HoldsEncodedForm(const char* text) {
  for (const char* at = text; (at = std::strchr(at, '_')) != nullptr; ++at) {
    if (at[1] == 'x') return true;
  }
  return false;
}

struct OpenElement {
  FM_XMLNode* element;
  const char* name;         // as written, for the end tag
  std::size_t first_child;  // in the reader's elements not yet held
  bool has_data;
};

// The room of the lists a read works in, kept for the next read on the same thread, so that
// a load of a document allocates for its tree only. A read takes the lists and gives them
// back (a read within a read, which nothing does, would find none and make its own).
struct ReaderRoom {
  std::vector<const char*> references;
  std::vector<OpenElement> open;
  std::vector<FM_XMLNode*> unheld;
  std::vector<char> ended_bytes;
  std::vector<char*> to_decode;
  std::vector<FM_XMLNode*> encoded;
};

// This thread's kept room; once it is destroyed (at the thread's end), room of the caller's
// own, which goes with the read. (The flag has no destructor, so it outlives the room.)
class KeptRoom {
 public:
  static ReaderRoom& OfThisThread(ReaderRoom& own) {
    if (gone_) return own;
    thread_local KeptRoom kept;
    return kept.room_;
  }
  ~KeptRoom() { gone_ = true; }

 private:
  static thread_local bool gone_;
  ReaderRoom room_;
};

thread_local bool KeptRoom::gone_ = false;

template <typename List>
List Emptied(List list) {
  list.clear();
  return list;
}

// kBarsAreQuotes: every '|' of the text stands for a '"' (see the top of the file).
template <bool kBarsAreQuotes>
class DirectReader {
 public:
  DirectReader(FM_XMLNode& root, zqwflat::LoadedDocument& loaded)
      : root_(root),
        loaded_(loaded),
        text_(loaded.text()),
        limit_(loaded.text() + loaded.size()),
        kept_(KeptRoom::OfThisThread(own_room_)),
        references_(std::move(kept_.references), text_, limit_),
        open_(std::move(kept_.open)),
        unheld_(Emptied(std::move(kept_.unheld))),
        ended_bytes_(Emptied(std::move(kept_.ended_bytes))),
        to_decode_(Emptied(std::move(kept_.to_decode))),
        encoded_(Emptied(std::move(kept_.encoded))) {
    const std::size_t size = loaded.size();
    ended_bytes_.reserve(size / 8);
    unheld_.reserve(64);
    for (const char* at = text_; (at = static_cast<const char*>(std::memchr(at, '_', limit_ - at))) != nullptr; ++at) {
      if (at[1] == 'x') {
        names_may_be_encoded_ = true;
        break;
      }
    }
  }
  ~DirectReader() {
    Discard();
    ReaderRoom& kept = kept_;
    kept.references = references_.TakeRoom();
    kept.open = open_.TakeRoom();
    kept.unheld = std::move(unheld_);
    kept.ended_bytes = std::move(ended_bytes_);
    kept.to_decode = std::move(to_decode_);
    kept.encoded = std::move(encoded_);
  }
  DirectReader(const DirectReader&) = delete;
  DirectReader& operator=(const DirectReader&) = delete;

  // True when the whole text was read into the root; else the root is clean and the text as
  // it was.
  bool Read() {
    if (!ReadText()) {
      GiveBack();
      return false;
    }
    Decode();
    return true;
  }

 private:
  // The open elements, innermost last. Its room only grows, so that a push is nearly always
  // a store and an increment.
  class OpenStack {
   public:
    explicit OpenStack(std::vector<OpenElement> room) : items_(std::move(room)) {}
    std::vector<OpenElement> TakeRoom() { return std::move(items_); }
    bool empty() const { return size_ == 0; }
    OpenElement& back() { return items_[size_ - 1]; }
    void push_back(const OpenElement& element) {
      if (size_ == items_.size()) items_.resize(size_ * 2 + 16);
      items_[size_++] = element;
    }
    void pop_back() { --size_; }

   private:
    std::vector<OpenElement> items_;  // its size is the room
    std::size_t size_ = 0;
  };

  bool ReadText() {
    char* at = text_;
    // Before the root: white space and processing instructions, the declaration among them.
    for (;;) {
      at = SkipSpace(at);
      if (*at != '<') return false;
      if (at[1] != '?') break;
      at = SkipInstruction(at + 2);
      if (at == nullptr) return false;
    }
    if (!Is(at[1], kNameStart)) return false;
    open_.push_back({&root_, at + 1, 0, false});
    bool empty = false;
    at = StartTag(at + 1, empty);
    if (at == nullptr) return false;
    if (empty) Close();
    while (!open_.empty()) {
      char* tag = nullptr;  // just past a '<'
      if (*at == '<') {
        tag = at + 1;
      } else {
        if (*at == '\0') return false;
        OpenElement& element = open_.back();
        const bool has_child = unheld_.size() > element.first_child;
        char* const data = at;
        at = SkipSpace(at);
        if (*at == '\0') return false;
        // White space alone is data only before the end tag of an element without children.
        if (*at == '<' && (at[1] != '/' || has_child)) continue;
        at = data;
        if (has_child || element.has_data) return false;  // data in pieces
        at = DataEnd(at);
        if (at == limit_ || *at == '\0') return false;
        End(at);
        tag = at + 1;
        Of(*element.element).data.Borrow(data);
        element.has_data = true;
        if (references_.AnyIn(data, at)) to_decode_.push_back(data);
      }
      if (Is(*tag, kNameStart)) {
        at = OpenChild(tag, empty);
        if (at == nullptr) return false;
        if (empty) Close();
      } else if (*tag == '/') {
        at = EndTag(tag + 1, open_.back().name);
        if (at == nullptr) return false;
        Close();
      } else {
        return false;
      }
    }
    return *SkipSpace(at) == '\0';
  }

  // From just past "<?" to just past the "?>" that ends the instruction; null if none does.
  static char* SkipInstruction(char* at) {
    if (!Is(*at, kNameStart)) return nullptr;
    at = SkipName(at);
    for (; *at != '\0'; ++at) {
      if (at[0] == '?' && at[1] == '>') return at + 2;
    }
    return nullptr;
  }

  char* OpenChild(char* name, bool& empty) {
    OpenElement& parent = open_.back();
    // Held before it is made, so that it is freed whatever happens next.
    unheld_.push_back(nullptr);
    FM_XMLNode* const child = FM_XMLNodeAccess::MakeElementIn(loaded_.Room(zqwflat::kElementWithStorageBytes),
                                                              zqwflat::NodePlacement::kLoadedBlock);
    unheld_.back() = child;
    Of(*child).parent = parent.element;
    open_.push_back({child, name, unheld_.size(), false});
    return StartTag(name, empty);
  }

  // Reads the name and attributes of the open element on top from its name on; answers just
  // past its '>' (or "/>", which sets `empty`), or null.
  char* StartTag(char* name, bool& empty) {
    FM_XMLNode* const element = open_.back().element;
    NodeStorage& made = Of(*element);
    empty = false;
    char* at = SkipName(name);
    const char after_name = *at;
    if (after_name == '/' && at[1] != '>') return nullptr;
    if (after_name != '>' && after_name != '/' && !Is(after_name, kSpace)) return nullptr;
    End(at);
    made.tag.Borrow(name);
    bool encoded = names_may_be_encoded_ && HoldsEncodedForm(name);
    if (after_name == '>') return Tagged(element, encoded, at + 1);
    if (after_name == '/') {
      empty = true;
      return Tagged(element, encoded, at + 2);
    }
    names_.StartElement();
    for (++at;;) {
      at = SkipSpace(at);
      if (Is(*at, kNameStart)) {
        char* const attribute = at;
        at = SkipName(at);
        char separator = *at;
        End(at++);
        if (Is(separator, kSpace)) {
          at = SkipSpace(at);
          separator = *at++;
        }
        if (separator != '=') return nullptr;
        at = SkipSpace(at);
        const char quote = *at;
        if (quote != '"' && quote != '\'' && !(kBarsAreQuotes && quote == '|')) return nullptr;
        char* const value = ++at;
        at = ValueEnd(at, quote);
        if (at == limit_ || *at == '\0') return nullptr;
        const bool reference = references_.AnyIn(value, at);
        End(at++);
        if (Is(*at, kNameStart)) return nullptr;
        if (names_.IsRepeat(made.attributes, made.attributes.size(), attribute)) continue;
        made.attributes.AppendBorrowed(attribute, value);
        if (reference) to_decode_.push_back(value);
        if (names_may_be_encoded_ && !encoded) encoded = HoldsEncodedForm(attribute);
      } else if (*at == '/') {
        if (at[1] != '>') return nullptr;
        empty = true;
        return Tagged(element, encoded, at + 2);
      } else if (*at == '>') {
        return Tagged(element, encoded, at + 1);
      } else {
        return nullptr;
      }
    }
  }

  // The '<' that ends data from `at`, or the terminator; bars on the way become quotes.
  char* DataEnd(char* at) {
    if constexpr (!kBarsAreQuotes) {
      return zqwflat::FindByteOrTerminator(at, limit_, '<');
    } else {
      return FindTurningBars(at, '<');
    }
  }

  // The quote that ends an attribute value from `at` (just past the opening `quote`), or the
  // terminator. A bar is a double quote: it ends a value opened by either, and inside a
  // value in single quotes it becomes one.
  char* ValueEnd(char* at, char quote) {
    if constexpr (!kBarsAreQuotes) {
      return zqwflat::FindByteOrTerminator(at, limit_, static_cast<unsigned char>(quote));
    } else {
      if (quote == '\'') return FindTurningBars(at, '\'');
      return zqwflat::FindEitherByteOrTerminator(at, limit_, '"', '|');
    }
  }

  // The first `byte` or terminator from `at`; every bar before it becomes a quote.
  char* FindTurningBars(char* at, unsigned char byte) {
    for (;;) {
      at = zqwflat::FindEitherByteOrTerminator(at, limit_, byte, '|');
      if (at == limit_ || *at != '|') return at;
      *at++ = '"';
    }
  }

  char* Tagged(FM_XMLNode* element, bool encoded, char* after) {
    if (encoded) encoded_.push_back(element);
    return after;
  }

  // From just past "</": the name must be the open element's, white space may follow.
  static char* EndTag(char* at, const char* name) {
    while (Is(*at, kNameByte)) {
      if (*at++ != *name++) return nullptr;
    }
    if (*name != '\0') return nullptr;
    at = SkipSpace(at);
    return *at == '>' ? at + 1 : nullptr;
  }

  // The open element on top is complete: its children move from unheld_ into its list, in
  // room of exactly their number. Most elements have none, and are only taken off the stack.
  [[gnu::always_inline]] void Close() {
    const OpenElement& closed = open_.back();
    if (unheld_.size() != closed.first_child) HandOverChildren(closed);
    open_.pop_back();
  }

  void HandOverChildren(const OpenElement& closed) {
    const std::size_t children = unheld_.size() - closed.first_child;
    zqwflat::ItemList& items = Of(*closed.element).items;
    items.LendRoom(loaded_.Room(children * sizeof(zqwflat::ItemList::Item)), children);
    for (std::size_t i = closed.first_child; i < unheld_.size(); ++i) {
      items.push_back(zqwflat::ItemList::Item(unheld_[i]));  // the room is there: cannot throw
    }
    unheld_.resize(closed.first_child);
  }

  // Ends a text at `at`, remembering the byte for GiveBack. Texts are ended in the order of
  // the text, each position once, and the reader never reads past a zero the text held (it
  // ends there), so the zeros up to the last position ended are exactly the positions
  // ended, in order: their bytes alone need keeping.
  void End(char* at) {
    ended_bytes_.push_back(*at);
    last_ended_ = at;
    *at = '\0';
  }

  void Decode() {
    for (FM_XMLNode* element : encoded_) DecodeNames(Of(*element));
    for (char* text : to_decode_) zqwflat::DecodeCharacterDataInPlace(text, limit_);
  }

  // The tag and attribute names of an element that holds encoded ones, decoded; of names
  // alike once decoded the first stays.
  void DecodeNames(NodeStorage& made) {
    zqwflat::DecodeNameInPlace(const_cast<char*>(made.tag.c_str()), limit_);
    zqwflat::AttributeList& attributes = made.attributes;
    names_.StartElement();
    unsigned kept = 0;
    for (unsigned at = 0; at < attributes.size(); ++at) {
      char* const name = const_cast<char*>(attributes[at].name.c_str());
      zqwflat::DecodeNameInPlace(name, limit_);
      if (names_.IsRepeat(attributes, kept, name)) continue;
      if (kept != at) attributes[kept] = std::move(attributes[at]);
      ++kept;
    }
    while (attributes.size() > kept) attributes.Erase(attributes.size() - 1);
  }

  // Frees every element not yet in a list, each with what it holds already.
  void Discard() {
    while (!unheld_.empty()) {
      delete unheld_.back();
      unheld_.pop_back();
    }
  }

  // Puts the root and the text back as they were before the read.
  void GiveBack() {
    Discard();
    root_.CObjArray::Cleanup();
    NodeStorage& root = Of(root_);
    root.items.DropRoom();
    root.attributes.Clear();
    root.data.Assign(nullptr);
    root.tag.Assign(nullptr);
    loaded_.ReleaseBlocks();
    if (last_ended_ != nullptr) {
      std::size_t next = 0;
      for (char* at = text_; at <= last_ended_; ++at) {
        if (*at == '\0') *at = ended_bytes_[next++];
      }
    }
    ended_bytes_.clear();
    last_ended_ = nullptr;
  }

  static NodeStorage& Of(const FM_XMLNode& element) { return FM_XMLNodeAccess::Of(element); }

  FM_XMLNode& root_;
  zqwflat::LoadedDocument& loaded_;
  char* const text_;
  const char* const limit_;  // past the terminator
  ReaderRoom own_room_;      // used only once the thread's kept room is gone
  ReaderRoom& kept_;
  ReferenceMarks references_;
  bool names_may_be_encoded_ = false;
  OpenStack open_;
  std::vector<FM_XMLNode*> unheld_;  // made, not yet in their parent's list
  std::vector<char> ended_bytes_;    // the bytes texts were ended at, in the order of the text
  char* last_ended_ = nullptr;
  std::vector<char*> to_decode_;
  std::vector<FM_XMLNode*> encoded_;
  zqwflat::AttributeNameFilter names_;
};

}  // namespace

bool FM_XMLNodeAccess::ReadDirect(FM_XMLNode& target, zqwflat::LoadedDocument& loaded, Bars bars) {
  if (bars == Bars::kQuotes) {
    DirectReader<true> reader(target, loaded);
    return reader.Read();
  }
  DirectReader<false> reader(target, loaded);
  return reader.Read();
}
