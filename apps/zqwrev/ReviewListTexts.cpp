/*
 * Builds the heading and title of a client's review list; plan "0" is titled "Return", another
 * "Plan " plus its text.
 */
#include "ReviewListTexts.h"

namespace zqwcli {

ReviewListTexts MakeReviewListTexts(const ClientOptions& client, const std::string& heading) {
  ReviewListTexts texts;
  texts.heading = heading.empty() ? "Review tags of client " + std::to_string(client.client) : heading;
  texts.title = client.plan == "0" ? std::string("Return") : "Plan " + client.plan;
  return texts;
}

}  // namespace zqwcli
