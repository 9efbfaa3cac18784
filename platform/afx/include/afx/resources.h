// The framework's chain of resource modules. The application's own resource module is asked
// first, then every extension module in the order in which it joined the chain, so a library
// loaded as an extension module finds the host's strings, bitmaps and dialog templates.
#pragma once

#include "zqwafx_export.h"

#include "win/resources.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

// Registers an extension module; FALSE when the module handle is null (the load must fail).
ZQWAFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Takes the module out of the chain again.
ZQWAFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// Joins a registered extension module to the chain for as long as the object lives.
class ZQWAFX_API CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;
  HMODULE module() const { return module_; }

 private:
  HMODULE module_;
};

// The application's resource module (the host's), asked before the chain.
ZQWAFX_API HINSTANCE AfxGetResourceHandle();
ZQWAFX_API void AfxSetResourceHandle(HINSTANCE module);
ZQWAFX_API HINSTANCE AfxGetInstanceHandle();
// The first module of the chain that holds the resource, or null.
ZQWAFX_API HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
ZQWAFX_API HINSTANCE AfxFindStringResourceHandle(UINT id);
// True when the module is in the chain (as application module or extension module).
ZQWAFX_API BOOL AfxIsModuleInChain(HMODULE module);

// The application's name, used as the caption of message boxes.
ZQWAFX_API const char* AfxGetAppName();
ZQWAFX_API void AfxSetAppName(const char* name);
