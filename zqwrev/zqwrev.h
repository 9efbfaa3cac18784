// Everything the module exports, for a host that wants it all in one include.
#pragma once

// The platform the interface is declared over (handles, message boxes, drawing).
#include <windows.h>

#include "appearance/FieldReview.h"
#include "controls/MarkupListCtrl.h"
#include "dialogs/ReviewList.h"
#include "dialogs/ReviewNote.h"
#include "host/ModuleInit.h"
#include "host/zqwUtil.h"
#include "host/zqwflat.h"
#include "host/zqwrev_api.h"
#include "queries/ReviewTags.h"
#include "queries/TagInfo.h"
#include "report/PrintTags.h"
#include "store/FieldReviewState.h"
#include "store/TaxRev.h"
