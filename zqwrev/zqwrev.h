// Everything the module exports, for a host that wants it all in one include.
#pragma once

#include "host/zqwrev_api.h"
#include "host/zqwflat.h"
#include "host/zqwUtil.h"
#include "host/ModuleInit.h"
#include "store/FieldReviewState.h"
#include "appearance/FieldReview.h"
#include "store/TaxRev.h"
#include "queries/TagInfo.h"
#include "queries/ReviewListCollect.h"
#include "queries/ReviewTags.h"
#include "dialogs/FormFieldsRdr.h"
#include "dialogs/TaxForms.h"
#include "dialogs/ReviewList.h"
#include "controls/HtmlText.h"
#include "controls/MarkupListCtrl.h"
#include "report/PrintTags.h"
