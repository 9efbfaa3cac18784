#include "ReviewSession.h"

#include <vector>

namespace zqwcli {

ReviewSession::ReviewSession(const ClientOptions& client, const std::string& user_code) : user_code_(user_code) {
  // Initialise takes a writable text; it copies it. No user code: none (the module records "?").
  std::vector<char> user(user_code_.begin(), user_code_.end());
  user.push_back('\0');
  context_.Initialise(client.client, client.family, client.PlanBit(), client.selector, 0,
                      user_code_.empty() ? nullptr : user.data(), 0);
  load_result_ = context_.ReadBuffer();
}

}  // namespace zqwcli
