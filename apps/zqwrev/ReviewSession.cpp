#include "ReviewSession.h"

#include "Host.h"

namespace zqwcli {

ReviewSession::ReviewSession(const ClientOptions& client, const std::string& user_code) : user_code_(user_code) {
  // Initialise takes a writable text and copies it; no user code: none (the module records "?").
  context_.Initialise(client.client, client.family, client.PlanBit(), client.selector, 0,
                      Host::UserCodeArgument(user_code_), 0);
  load_result_ = context_.ReadBuffer();
}

}  // namespace zqwcli
