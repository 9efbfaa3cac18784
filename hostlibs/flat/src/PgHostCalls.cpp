// Inside the server plugin: the host functions its code calls, under their own names, reached
// through the calls the host libraries attached when they loaded the plugin (ServerPlugin.h).
// The plugin so links nothing of ours, and the version script keeps these names inside it.
#include <string>
#include <string_view>

#include "host/zqwUtil.h"
#include "zqwflat_pg_export.h"
#include "zqwutil/LocalTime.h"
#include "zqwutil/ReplacedValues.h"
#include "zqwutil/ServerPlugin.h"

namespace {

const zqwutil::ServerPluginHostCalls* host = nullptr;

}  // namespace

extern "C" ZQWFLAT_PG_API bool zqw_server_plugin_attach(const zqwutil::ServerPluginHostCalls* calls) {
  if (calls == nullptr || calls->size != sizeof(zqwutil::ServerPluginHostCalls)) return false;
  host = calls;
  return true;
}

char* GetLongDataPath(unsigned return_type, char* buffer, int size) {
  return host->get_long_data_path(return_type, buffer, size);
}

namespace zqwutil {

std::string LocalTimeText(const char* format) { return host->local_time_text(format); }

Result KeepValueBeforeReplacing(const std::string& folder, std::string_view variable, long client_id,
                                std::string_view bytes) {
  return host->keep_value_before_replacing(folder, variable, client_id, bytes);
}

}  // namespace zqwutil
