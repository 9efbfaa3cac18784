// The numbers of the host's dialog templates (RT_DIALOG resources of ZqwHostResources()).
#pragma once

#define ZQWRES_DIALOG_REVIEW_LIST 2025  // the review list: list 2088, buttons 1, 2, 2716, 1082
#define ZQWRES_DIALOG_REVIEW_NOTE 2026  // the note dialog: states 1428, note 2674, buttons 1, 2, 2675
