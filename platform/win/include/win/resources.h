// Only the A (8-bit) names are declared; there are no unsuffixed macros, so members named
// LoadString or MessageBox are not renamed.
//
// Resource modules: the stand-in for resources linked into a DLL. A library that carries
// resources (the host's strings, bitmaps and dialog templates) registers a table of them and
// receives the HINSTANCE under which FindResourceA, LoadStringA and the loaders of the other
// headers find them. Nothing is copied: the table and its data must outlive the process.
#pragma once

#include "win/types.h"

#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)

// One resource. Strings are kept one entry per string id (type RT_STRING, data the
// zero-terminated 8-bit text); every other type holds its bytes as the loader of that type
// expects them.
struct ZQW_RESOURCE_ENTRY {
  LPCSTR type;  // RT_* (an integer resource) or a name
  UINT id;      // the resource number
  const void* data;
  DWORD size;  // bytes of data (for strings: without the terminator)
};

extern "C" {
// Registers a resource table under a new module handle; name is for diagnostics only.
ZQW_PLATFORM_API HINSTANCE ZqwRegisterResourceModule(LPCSTR name, const ZQW_RESOURCE_ENTRY* entries, size_t count);
// A module handle without resources, for a library that has only code.
ZQW_PLATFORM_API HINSTANCE ZqwRegisterCodeModule(LPCSTR name);
ZQW_PLATFORM_API LPCSTR ZqwModuleName(HINSTANCE module);

ZQW_PLATFORM_API HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
ZQW_PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
ZQW_PLATFORM_API LPVOID LockResource(HGLOBAL loaded);
ZQW_PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
ZQW_PLATFORM_API BOOL FreeResource(HGLOBAL loaded);
// Copies string `id` into buffer (at most size-1 bytes, always terminated); returns the
// characters copied, 0 when the module has no such string. size 0 returns 0.
ZQW_PLATFORM_API int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);
}
