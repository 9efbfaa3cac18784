/*
 * Loads the PostgreSQL plugin on first need and looks up its entries by name. The first lookup
 * makes the single load attempt: open the library, compare versions, then hand over the host
 * functions. The outcome, a handle or an error text, is kept for the process under a mutex and
 * reused by later lookups. In a Windows build every lookup fails.
 */
#include "zqwutil/ServerPlugin.h"

#include <mutex>

#ifndef _WIN32
#include <dlfcn.h>

#include "host/zqwUtil.h"
#include "zqwloadable/ModuleFile.h"
#include "zqwutil/LocalTime.h"
#include "zqwutil/ReplacedValues.h"
#endif

namespace zqwutil {
namespace {

#ifndef _WIN32
struct LoadedPlugin {
  std::mutex mutex;
  // True with a null handle means the load failed; later callers then get the same error without
  // another attempt.
  bool tried = false;
  void* handle = nullptr;
  std::string error;  // why it could not be loaded
};

// Kept by the plugin for as long as it is loaded.
const ServerPluginHostCalls kHostCalls{sizeof(ServerPluginHostCalls), &GetLongDataPath, &LocalTimeText,
                                       &KeepValueBeforeReplacing};

LoadedPlugin& Plugin() {
  static LoadedPlugin plugin;
  return plugin;
}

// dlerror's text as one line.
std::string LastLoadError() {
  // dlerror clears its message once read, so it is called a single time and the text copied.
  const char* text = dlerror();
  std::string line = text != nullptr ? text : "unknown error";
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

void Load(LoadedPlugin& plugin) {
  plugin.tried = true;
  const std::string path = ServerPluginPath();
  // RTLD_NOW makes an unresolved symbol fail here, with a message, instead of at some later call
  // into the plugin.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    plugin.error = "the store on a PostgreSQL server needs the plugin " + path + ", which cannot be loaded (" +
                   LastLoadError() + ")";
    return;
  }
  // Built with this very program or not at all: the plugin shares its classes.
  const char* version = static_cast<const char*>(dlsym(handle, "zqw_server_plugin_version"));
  if (version == nullptr || std::string(version) != ZQW_VERSION_TEXT) {
    // The message is built before dlclose because version points into the library's own memory.
    plugin.error = "the plugin " + path + " is of version " + (version != nullptr ? version : "unknown") +
                   ", not this program's " + ZQW_VERSION_TEXT;
    dlclose(handle);
    return;
  }
  auto attach = reinterpret_cast<AttachServerPluginFunction>(dlsym(handle, kServerPluginAttach));
  if (attach == nullptr || !attach(&kHostCalls)) {
    plugin.error = "the plugin " + path + " does not take this program's host functions";
    dlclose(handle);
    return;
  }
  // Set only after both checks, so a non-null handle means a matching version and an accepted
  // attach. It is not closed afterwards, which keeps the entries handed out valid.
  plugin.handle = handle;
}
#endif

}  // namespace

std::string ServerPluginPath() {
#ifdef _WIN32
  return {};  // no plugin in the Windows build
#else
  return zqwloadable::ModuleFileFor(reinterpret_cast<const void*>(&ServerPluginPath), ZQW_SERVER_PLUGIN_FILE);
#endif
}

const void* ServerPluginEntry(const char* name, std::string* error) {
#ifdef _WIN32
  (void)name;
  *error = "this build has no PostgreSQL client: the store must be a file";
  return nullptr;
#else
  LoadedPlugin& plugin = Plugin();
  std::lock_guard<std::mutex> lock(plugin.mutex);
  if (!plugin.tried) Load(plugin);
  if (plugin.handle == nullptr) {
    *error = plugin.error;
    return nullptr;
  }
  const void* entry = dlsym(plugin.handle, name);
  // A missing entry fails this lookup alone; the plugin stays loaded for other names.
  if (entry == nullptr) *error = "the plugin " + ServerPluginPath() + " lacks its entry " + name;
  return entry;
#endif
}

}  // namespace zqwutil
