// CGdiObject: the framework's owner of one GDI handle (font, pen, brush, bitmap). The object
// deletes its handle when destroyed unless it was detached.
//
// FromHandle gives a wrapper for a handle that no object owns (what SelectObject returns for
// the previously selected object): a permanent object when one holds the handle, otherwise a
// temporary one that does not own it and lives until DeleteTempMap (the window system calls it
// after each message, as the framework does at idle time).
#pragma once

#include "zqwafx_export.h"

#include "win/gdi.h"

class ZQWAFX_API CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT
  // Takes ownership of `object`; FALSE when this object already holds one or it is null.
  BOOL Attach(HGDIOBJ object);
  // Gives the handle up without deleting it.
  HGDIOBJ Detach();
  // Deletes the handle (FALSE when there is none or it is selected into a DC; it is then kept).
  BOOL DeleteObject();
  int GetObject(int size, LPVOID buffer) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int index);

  static CGdiObject* FromHandle(HGDIOBJ object);
  static void DeleteTempMap();
};
