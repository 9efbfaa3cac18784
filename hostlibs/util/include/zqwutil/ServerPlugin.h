// The PostgreSQL client is a plugin of its own (libzqwflat_pg.so), loaded the first time a
// store on a server is used: a process whose store is the SQLite default never loads libpq
// and what it brings (TLS, Kerberos, LDAP...). The plugin lies beside the host libraries, in
// the build tree as in the installed tree, and is found there. It is loaded once and stays
// loaded: the stores it made live as long as the process.
//
// The plugin links nothing of ours: the few host functions it calls are handed to it when it
// is loaded, so that it reaches the host of the process, whether that is libzqwutil or a
// program holding the host libraries.
#pragma once

#include <string>
#include <string_view>

#include "zqwutil/Result.h"
#include "zqwutil_export.h"

namespace zqwutil {

// The host functions the plugin calls, given to its entry kServerPluginAttach.
struct ServerPluginHostCalls {
  unsigned size;  // sizeof(ServerPluginHostCalls) of the program that loads the plugin
  char* (*get_long_data_path)(unsigned return_type, char* buffer, int size);
  std::string (*local_time_text)(const char* format);
  Result (*keep_value_before_replacing)(const std::string& folder, std::string_view variable, long client_id,
                                        std::string_view bytes);
};
inline constexpr const char* kServerPluginAttach = "zqw_server_plugin_attach";
// False when the calls are not of the plugin's own layout.
using AttachServerPluginFunction = bool (*)(const ServerPluginHostCalls* host);

// Where the plugin is looked for: in the folder of our libraries (beside the library holding
// this function, or along the search path of a program that holds it).
ZQWUTIL_API std::string ServerPluginPath();

// The address of the plugin's entry `name`, loading the plugin first if needed; null with a
// one-line *error when the plugin cannot be loaded, is of another version than this program,
// or lacks the entry.
ZQWUTIL_API const void* ServerPluginEntry(const char* name, std::string* error);

}  // namespace zqwutil
