// The host's store library: client variables of a family file, the audit log, and the XML
// node class in which the review document is held. Implemented by hostlibs/flat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "host/zqwrev_api.h"

// ---- family store ------------------------------------------------------------------------

typedef struct ZQFamily* ZQFHANDLE;  // an open family file; null when none could be had

// Results of the variable calls.
enum {
  ZQFLAT_OK = 0,
  ZQFLAT_ERR_STORE = 1,      // the store could not be opened, read or written
  ZQFLAT_ERR_TOO_LARGE = 2,  // the stored value does not fit the caller's buffer
  ZQFLAT_ERR_ARGUMENT = 3,   // null handle, name or buffer, or a capacity below 1
  ZQFLAT_ERR_CONFLICT = 4,   // the value was written by another process since this one read it
  ZQFLAT_ERR_NOT_TEXT = 5,   // the stored value holds a zero byte: it is no text
};

extern "C" {
// Opens family file `family_file_id` in store `selector`; *status receives ZQFLAT_OK or an
// error. Returns null when the store cannot be opened.
ZQWFLAT_API ZQFHANDLE ZQFlat_GetFamHandle(long family_file_id, int selector, int reserved, int* status);
// Copies the variable's value, zero-terminated, into buffer. An absent variable gives an empty
// text and ZQFLAT_OK. A value that does not fit in capacity-1 bytes gives ZQFLAT_ERR_TOO_LARGE
// and an empty buffer, a value holding a zero byte ZQFLAT_ERR_NOT_TEXT and an empty buffer:
// a partial value is never handed out. The store remembers the version read, for the next
// ZQFlat_SetVarValue of the variable (see there).
ZQWFLAT_API int ZQFlat_GetVarValue(ZQFHANDLE family, long client_id, const char* name, char* buffer, int capacity);
// The variable's bytes as stored, zero bytes included and no terminator added, into buffer;
// *size receives their number. ZQFLAT_ERR_TOO_LARGE (nothing useful in buffer, *size the
// number needed) when they pass capacity. For repair tools; remembers the version like ZQFlat_GetVarValue.
ZQWFLAT_API int ZQFlat_GetVarBytes(ZQFHANDLE family, long client_id, const char* name, char* buffer, int capacity,
                                   int* size);
// Replaces the variable's value with text (its bytes up to the terminator) in one transaction;
// an empty text stores an empty value. The audit events recorded for the same client since
// this handle was opened are recorded in the same transaction. When this process read the
// variable before and another process has written it since, the write is refused with
// ZQFLAT_ERR_CONFLICT: read again, apply the change again, write again. Returns ZQFLAT_OK or
// an error; on error the stored value is unchanged and the held events are not recorded.
ZQWFLAT_API int ZQFlat_SetVarValue(ZQFHANDLE family, long client_id, const char* name, const char* text);
// Gives the handle back; `after_write` is 0 after reading, 1 after writing. Events held for a
// write that never came are recorded now; those of a refused write are dropped. *status keeps
// the caller's value unless releasing fails.
ZQWFLAT_API void ZQFlat_ReleaseFamHandle(ZQFHANDLE family, int after_write, int* status);

// Records one audit event; returns 0 when recorded (or held), non-zero on a store error. While
// a handle of the same family file is open and has not written yet, the event is held and
// recorded with that handle's next ZQFlat_SetVarValue, so a change and its events are stored
// together or not at all: record the events of a write between getting the handle and writing.
ZQWFLAT_API int ZQAudit_RecordEvent(int event_code, long family_file_id, long client_id, int plan_char,
                                    long audit_value, const char* text);

// Why the last store call of this thread failed (SQLite's message included, and the plain
// cause: the disk is full, the store is locked by another process, ...), "" after a call that
// succeeded. For diagnostics: the codes are what callers act on. The module adds this text to
// its error-log lines; a host must supply it, and one that has no words for its failures
// answers "".
ZQWFLAT_API const char* ZQFlat_LastErrorText(void);
// The code of the last store call of this thread (ZQFLAT_OK after one that succeeded).
ZQWFLAT_API int ZQFlat_LastErrorCode(void);
}

// ---- XML nodes ---------------------------------------------------------------------------

// The chunk sink of FM_XMLNode::Serialize: takes `length` bytes, answers the bytes taken or 0.
typedef int (*FM_XMLWriteFn)(void* context, const char* chunk, int length);

namespace zqwflat {
// How the host keeps one object of a tree: the objects an array holds and, for an element,
// its tag, data and attributes. Defined inside the store library, so that how a tree is
// stored can change without changing what its users compile against.
struct NodeStorage;
}  // namespace zqwflat

// An ordered array of owned objects. Objects are owned by the array: removing one frees it.
class ZQWFLAT_API CObjArray {
 public:
  CObjArray();
  virtual ~CObjArray();
  CObjArray(const CObjArray&) = delete;
  CObjArray& operator=(const CObjArray&) = delete;

  virtual void Cleanup();                         // frees every object
  virtual bool RemoveObj(CObjArray* object);      // unlinks and frees one; false if absent
  virtual CObjArray* GetFirst(unsigned* cursor);  // by index: object 0, cursor set to 1
  virtual CObjArray* GetNext(unsigned* cursor);   // object *cursor, cursor advanced; null at end
  virtual unsigned GetCount() const;
  virtual int Find(const CObjArray* object) const;                     // index, or -1
  virtual bool InsertObjAfter(CObjArray* object, CObjArray* after);    // takes ownership; null `after` appends
  virtual bool InsertObjBefore(CObjArray* object, CObjArray* before);  // takes ownership; null `before` prepends
  // Both inserts answer false, and leave the object with the caller, when the object is null,
  // is this array or one of its holders, is already held by an array, or when `after` /
  // `before` is not in this array. When memory is short they throw std::bad_alloc, and the
  // object is still the caller's.

 protected:
  // Takes `storage`, made for the derived class's kind; it lives as long as the object.
  explicit CObjArray(zqwflat::NodeStorage* storage);

  zqwflat::NodeStorage* storage_;  // never null

 private:
  friend struct FM_XMLNodeAccess;
};

// CObjArray whose objects know the array that holds them.
class ZQWFLAT_API CObjArrayEx : public CObjArray {
 public:
  CObjArrayEx();
  ~CObjArrayEx() override;
  CObjArrayEx* GetParentArray() const;  // the array that holds this object, or null

 protected:
  explicit CObjArrayEx(zqwflat::NodeStorage* storage);
};

// One XML element: tag, attributes in order, text data and child elements in document order.
// Every text is 8-bit; nothing is converted between code pages.
class ZQWFLAT_API FM_XMLNode : public CObjArrayEx {
 public:
  FM_XMLNode();                                     // an empty root, to be filled by Load
  FM_XMLNode(const char* tag, FM_XMLNode* parent);  // parent may be null (a root); not linked
  ~FM_XMLNode() override;

  virtual void Clean();                   // drops children, attributes and data
  virtual const char* GetXmlTag() const;  // never null
  virtual void SetXmlTag(const char* tag);
  virtual FM_XMLNode* MakeChildEnd(const char* tag, const char* data);                          // new last child
  virtual FM_XMLNode* MakeChildAfter(const char* tag, FM_XMLNode* sibling, const char* data);   // null sibling: last
  virtual FM_XMLNode* MakeChildBefore(const char* tag, FM_XMLNode* sibling, const char* data);  // null sibling: first
  virtual void SetData(const char* data);                                                       // null clears
  virtual const char* GetData() const;                          // never null: "" when none
  virtual const char* GetIdent() const;                         // the "id" attribute, else the tag
  virtual bool SetAttrib(const char* name, const char* value);  // replaces, or appends after the last
  virtual const char* GetAttrib(const char* name) const;        // null when absent
  virtual bool RemoveAttrib(const char* name);
  // Children with `tag` (every child when tag is null) in document order. The caller sets
  // *cursor to 0 before GetFirst; each call leaves it just past the child returned, and a
  // cursor set back to 0 makes GetNext start at the first remaining child. `after`, when not
  // null, starts the search just past that child instead of at the cursor.
  virtual FM_XMLNode* GetFirst(const char* tag, FM_XMLNode* after, unsigned* cursor);
  virtual FM_XMLNode* GetNext(const char* tag, FM_XMLNode* after, unsigned* cursor);
  // Unlinks this element from its parent and frees it with its subtree. `this` is invalid
  // afterwards. A root (no parent) is only freed.
  virtual void RemoveThis();
  // The attributes in order: *cursor 0 before GetAttribFirst; false when none is left.
  virtual bool GetAttribFirst(const char** name, const char** value, unsigned* cursor) const;
  virtual bool GetAttribNext(const char** name, const char** value, unsigned* cursor) const;
  // Writes the declaration line and this element as XML through `write`; false when the sink
  // refused a chunk or memory ran out (what the sink took is then not the whole document).
  // `pretty` adds line breaks and `indent` spaces per level.
  virtual bool Serialize(void* context, FM_XMLWriteFn write, bool pretty, int indent) const;
  // Replaces this element by the root element of `text`. On malformed input it keeps what
  // could be read, sets *error_at to the position of the fault and *error_code to non-zero,
  // and returns false. Either out-pointer may be null.
  virtual bool Load(const char* text, const char** error_at, int* error_code);
  virtual bool LoadFromFile(const char* path, const char** error_at, int* error_code);
  // Load for a text its caller is done with: `text` holds it zero-terminated within its
  // `capacity` bytes (a text that fills them all ends at the last byte). It is parsed where
  // it lies and the tree keeps it, so it is not copied, unless it is much shorter than its
  // buffer: then it moves to a block of its own size. On malformed input *error_offset
  // receives where in the text the fault lies; otherwise as Load. A null text reads as "".
  // A host must supply this beside Load: the module hands its work buffer over with it
  // instead of having it copied. A host whose element class has only Load can supply it as
  // Load(text.get(), ...) with the offset taken from the position Load gives.
  bool LoadOwnedText(std::unique_ptr<char[]> text, std::size_t capacity, std::size_t* error_offset, int* error_code);
  // LoadOwnedText for a text in which every '|' stands for a '"', the form the review module
  // stores its document in: the tree, the answer and the fault are those of LoadOwnedText on
  // the text with every '|' turned into '"' first, which is how a host whose element class
  // lacks it can supply it. Turning them while reading spares a pass over the text.
  bool LoadOwnedTextBarsAsQuotes(std::unique_ptr<char[]> text, std::size_t capacity, std::size_t* error_offset,
                                 int* error_code);

  FM_XMLNode* GetParent() const;

  // Every way of freeing an element ends here: an element may lie in room the host made for
  // a whole loaded tree, which is given back with that tree, not element by element.
  static void operator delete(FM_XMLNode* element, std::destroying_delete_t);

  // The by-index walk of the base array stays reachable beside the by-tag walk.
  using CObjArray::GetFirst;
  using CObjArray::GetNext;

  // Lifetime of the texts handed out (GetXmlTag, GetData, GetAttrib, GetIdent, the attribute
  // walk): a text stays valid until that same text is set again or removed, or the element
  // is cleaned, loaded or freed; changing another attribute of the element never moves it.

 private:
  explicit FM_XMLNode(zqwflat::NodeStorage* storage);  // an element in room the host made
  friend struct FM_XMLNodeAccess;
};
