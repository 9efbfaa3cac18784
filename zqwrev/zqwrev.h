// Everything the module exports, for a host that wants it all in one include.
#pragma once

// The platform the interface is declared over (handles, message boxes, drawing).
#include <windows.h>


#include "host/zqwrev_api.h"
#include "host/zqwflat.h"
#include "host/zqwUtil.h"
#include "host/ModuleInit.h"
#include "store/FieldReviewState.h"
#include "appearance/FieldReview.h"
#include "store/TaxRev.h"
#include "queries/TagInfo.h"
#include "queries/ReviewTags.h"
