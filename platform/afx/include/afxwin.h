// The framework classes the module uses, over the platform's Win32 subset.
#pragma once

#include <windows.h>

#include "afx/CBitmap.h"
#include "afx/CBrush.h"
#include "afx/CButton.h"
#include "afx/CClientDC.h"
#include "afx/CComboBox.h"
#include "afx/CDC.h"
#include "afx/CDataExchange.h"
#include "afx/CDialog.h"
#include "afx/CEdit.h"
#include "afx/CFont.h"
#include "afx/CGdiObject.h"
#include "afx/CImageList.h"
#include "afx/CPaintDC.h"
#include "afx/CPen.h"
#include "afx/CPoint.h"
#include "afx/CRect.h"
#include "afx/CStatic.h"
#include "afx/CString.h"
#include "afx/CWindowDC.h"
#include "afx/CWnd.h"
#include "afx/MessageMap.h"
#include "afx/msgbox.h"
#include "afx/resources.h"
