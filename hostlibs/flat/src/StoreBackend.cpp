/*
 * Saves the bytes of a stored value to a file before they are replaced and logs where they went.
 */
#include "StoreBackend.h"

#include "host/zqwUtil.h"
#include "zqwutil/ReplacedValues.h"

namespace zqwflat {

StoreResult KeepValueBeforeReplacing(const std::string& folder, const VariableKey& key, std::string_view bytes) {
  std::string kept_at;
  const zqwutil::Result kept = zqwutil::KeepReplacedValue(folder, key.client_id, bytes, &kept_at);
  // Returns before anything is logged; the message names the variable, client and cause.
  if (!kept.ok())
    return StoreResult::Failed("the stored value of " + std::string(key.name) + " of client " +
                               std::to_string(key.client_id) + " is not a review document and could not be kept " +
                               "before being replaced: " + kept.error());
  const std::string line = "family store: the stored value of " + std::string(key.name) + " of client " +
                           std::to_string(key.client_id) +
                           " did not begin with the review document's declaration; its bytes are kept in " + kept_at;
  // The Ok result carries no text, so this log line is what tells where the bytes are.
  LogError(line.c_str(), 0);
  return StoreResult::Ok();
}

}  // namespace zqwflat
