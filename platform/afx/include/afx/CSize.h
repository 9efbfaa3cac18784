// CSize lives beside CPoint (the two convert into each other).
#pragma once

#include "afx/CPoint.h"
