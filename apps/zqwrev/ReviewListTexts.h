// The two texts the host gives its review list of one client and plan: the heading (painted
// under the dialog's title line and printed as the report's second header) and the title
// (painted below it and added to the third header of a plan's report).
#pragma once

#include <string>

#include <afxwin.h>

#include "ClientOptions.h"

namespace zqwcli {

struct ReviewListTexts {
  CString heading;
  CString title;
};

// `heading` when given, else one naming the client; the title names the plan.
ReviewListTexts MakeReviewListTexts(const ClientOptions& client, const std::string& heading);

}  // namespace zqwcli
