// The framework's window classes over the window system: message maps, the standard dialog
// handling, data exchange, subclassing and reflection, window objects made with CreateEx.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "HeadlessInput.h"
#include "win/dlgtemplate.h"

namespace {

// The input scripts in the tests name controls by number: "click 103" is Apply, "select 102" the
// list, "click 105" the count and "click 1" IDOK. A change here has to be made in the scripts too.
constexpr int kNote = 101, kList = 102, kApply = 103, kOwner = 104, kCount = 105;

// The order of the items is the tab order. The note comes first and so has the focus at the start,
// and two tabs lead past the list to the count; the tests type on that assumption.
constexpr zqw::dlg::Item kItems[] = {
    {"EDIT", "", kNote, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, 7, 7, 150, 30, WS_EX_CLIENTEDGE},
    {"COMBOBOX", "", kList, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 40, 80, 60},
    {"EDIT", "", kCount, ES_AUTOHSCROLL | WS_TABSTOP, 92, 40, 40, 12, WS_EX_CLIENTEDGE},
    {"BUTTON", "Apply", kApply, BS_PUSHBUTTON | WS_TABSTOP, 7, 60, 40, 14},
    {"BUTTON", "Drawn", kOwner, BS_PUSHBUTTON | WS_TABSTOP, 50, 60, 40, 14},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 93, 60, 30, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 126, 60, 30, 14},
};
constexpr zqw::dlg::Dialog kDialog{"Framework",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                   0,
                                   0,
                                   164,
                                   80,
                                   "MS Shell Dlg",
                                   8,
                                   kItems};
// The first step works out the template's length as a constant, the second fills an array of that
// length, all at compile time. Dialog templates must start on a DWORD boundary, hence the
// alignment.
alignas(4) constexpr auto kTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kDialog)>(kDialog);

class DrawnButton : public CButton {
 public:
  int draws = 0;
  UINT last_state = 0;
  // Windows sends WM_DRAWITEM to the button's parent. The framework hands it back to the object
  // attached to the button, which is how it gets here. The last state is kept so that a test can
  // look at it after the dialog has closed.
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    ++draws;
    last_state = draw->itemState;
    // FromHandle wraps the caller's DC without owning it, so nothing is released here.
    CDC* dc = CDC::FromHandle(draw->hDC);
    dc->FillSolidRect(&draw->rcItem, RGB(200, 0, 0));
  }
};

// A base with an entry its derived class overrides.
class BaseDialog : public CDialog {
 public:
  // DoModal builds the window from this memory later, so the template has to outlive the dialog
  // object; kTemplate is a constant with static lifetime.
  BaseDialog() { InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(kTemplate.data())); }
  // Base and derived handlers write to the same log, so its contents show both which class handled
  // a message and in what order.
  std::vector<std::string> calls;

 protected:
  afx_msg void OnApply() { calls.push_back("base apply"); }
  afx_msg void OnListChange() { calls.push_back("base list"); }
  DECLARE_MESSAGE_MAP()
};

// The lookup starts in the map of the object's own class and moves on to the class named second in
// the macro when nothing matches. An entry here is therefore reached from TestDialog only if
// TestDialog has none for the same notification.
BEGIN_MESSAGE_MAP(BaseDialog, CDialog)
ON_BN_CLICKED(kApply, &BaseDialog::OnApply)
ON_CBN_SELCHANGE(kList, &BaseDialog::OnListChange)
END_MESSAGE_MAP()

class TestDialog : public BaseDialog {
 public:
  // These starting values are what the tests expect to find again after Cancel or a failed
  // exchange.
  CString note = "start";
  int count = 3;
  int init_calls = 0;
  int ok_calls = 0;
  int paints = 0;
  int notifies = 0;
  LRESULT notify_result = 0;
  // Set by a test before DoModal; it turns hits on the free client area into hits on the caption.
  bool free_spot_drags = false;
  // A member, so it outlives the window it is attached to, and its counters can be read after
  // DoModal has returned.
  DrawnButton drawn;

 protected:
  // The same code runs in both directions: from the members to the controls when the dialog
  // starts, and back when OK is pressed. A failure while saving leaves the function at once, so
  // the lines after the failing one do not run.
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Text(exchange, kNote, note);
    // This must directly follow the exchange of the same control, because a failure is reported
    // against the control exchanged last. While loading it limits what can be typed to 8
    // characters; while saving it rejects a longer text.
    DDV_MaxChars(exchange, note, 8);
    DDX_Text(exchange, kCount, count);
  }
  BOOL OnInitDialog() override {
    ++init_calls;
    // The base call runs the exchange that puts `note` and `count` into their controls.
    BaseDialog::OnInitDialog();
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(kList));
    ::SendMessageA(list->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    ::SendMessageA(list->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    // The control already exists, made from the template. Subclassing attaches `drawn` to it, so
    // that its messages and its reflected draw requests reach that object.
    drawn.SubclassDlgItem(kOwner, this);
    // The button type is a number within the BS_TYPEMASK bits and not a flag of its own, so the
    // whole field is cleared before the new type is set.
    drawn.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    // TRUE leaves the focus to the dialog manager, which gives it to the first tab stop, the note.
    // Scripts can then type without clicking first.
    return TRUE;
  }
  void OnOK() override {
    // Counted before the base class runs the exchange, so an OK that is refused counts as well.
    ++ok_calls;
    BaseDialog::OnOK();
  }
  // This hides the base's function and does not override it, since neither is virtual; the message
  // map entry is what selects it. SendMessage returns only after OnSeventySeven has run, so
  // `notify_result` is already set when this function ends.
  afx_msg void OnApply() {
    calls.push_back("derived apply");
    NMHDR header{m_hWnd, kApply, 77};
    notify_result = SendMessage(WM_NOTIFY, kApply, reinterpret_cast<LPARAM>(&header));
  }
  afx_msg void OnNoteChange() { calls.push_back("note"); }
  // The value written through `result` becomes the return value of SendMessage: code 77 gives 78.
  afx_msg void OnSeventySeven(NMHDR* header, LRESULT* result) {
    ++notifies;
    *result = static_cast<LRESULT>(header->code) + 1;
  }
  afx_msg void OnPaint() {
    ++paints;
    CDialog::OnPaint();  // the default painting
  }
  afx_msg LRESULT OnNcHitTest(CPoint point) {
    // The default answer comes first, so the real caption, the border and the close button keep
    // their meaning. Answering HTCAPTION makes the default mouse handling move the window.
    const LRESULT hit = CDialog::OnNcHitTest(point);
    return (free_spot_drags && hit == HTCLIENT) ? HTCAPTION : hit;
  }
  DECLARE_MESSAGE_MAP()
};

// ON_NOTIFY takes the notification code first and the control id second, the other way round from
// the header fields filled in OnApply.
BEGIN_MESSAGE_MAP(TestDialog, BaseDialog)
ON_BN_CLICKED(kApply, &TestDialog::OnApply)
ON_EN_CHANGE(kNote, &TestDialog::OnNoteChange)
ON_NOTIFY(77, kApply, &TestDialog::OnSeventySeven)
ON_WM_PAINT()
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

class Framework : public ::testing::Test {
 protected:
  void SetUp() override { ClearHeadlessInput(); }
  void TearDown() override { ZqwClearInputScript(); }
  // To be called before DoModal, which does not return until the dialog has ended: the input has
  // to be waiting when the modal loop starts.
  static void script(const char* text) { PlayInputScript(text); }
};

TEST_F(Framework, TheMostDerivedEntryWinsAndBaseEntriesStillRoute) {
  TestDialog dialog;
  script("click 103\nselect 102 \"two\"\nkey esc\n");
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ(1, dialog.init_calls);
  // Apply has an entry in both maps and only the derived one ran. The list has an entry only in
  // the base map and was still found.
  EXPECT_EQ((std::vector<std::string>{"derived apply", "base list"}), dialog.calls);
  EXPECT_EQ(1, dialog.notifies);
  EXPECT_EQ(78, dialog.notify_result);  // *pResult is the message's result
  EXPECT_GE(dialog.paints, 1);
  EXPECT_EQ(nullptr, dialog.m_hWnd);  // the window has gone, the object let go of it
  EXPECT_EQ(nullptr, dialog.drawn.m_hWnd);
}

TEST_F(Framework, OkExchangesAndCancelDoesNot) {
  {
    TestDialog dialog;
    // Typing goes to the note, two tabs move to the count, and Enter presses the default button,
    // OK. The count ends as 41 and not 341 because moving in by tab selects the old text, which
    // the typing then replaces.
    script("type \"new\"\nkey tab\nkey tab\ntype \"41\"\nkey enter\n");
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("new", std::string(dialog.note));
    EXPECT_EQ(41, dialog.count);
  }
  {
    TestDialog dialog;
    script("type \"other\"\nkey esc\n");
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ("start", std::string(dialog.note));  // members keep their old values
  }
  // Loading the note at start raised no change: a multi-line edit does not notify.
  TestDialog quiet;
  script("key esc\n");
  quiet.DoModal();
  EXPECT_TRUE(std::find(quiet.calls.begin(), quiet.calls.end(), "note") == quiet.calls.end());
}

TEST_F(Framework, AFailedCheckShowsItsMessageAndKeepsTheDialogOpen) {
  TestDialog dialog;
  // The text has 19 characters. The limit set while loading holds for typing and does not cut text
  // that the program puts in.
  dialog.note = "far too long a note";  // longer than 8: shown whole
  // OK is refused (the length check's message), the note is shortened, then OK ends it.
  script("click 1\nanswer ok\nkey ctrl+home\nkey shift+end\ntype \"short\"\nclick 1\n");
  EXPECT_EQ(IDOK, dialog.DoModal());
  // Once for the refused attempt and once for the one that closed the dialog.
  EXPECT_EQ(2, dialog.ok_calls);
  EXPECT_EQ("short", std::string(dialog.note));
  ASSERT_EQ(1u, ZqwMessageBoxCount());
  EXPECT_STREQ("Please enter no more than 8 characters.", ZqwMessageBoxAt(0).text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), ZqwMessageBoxAt(0).type & MB_ICONMASK);
  EXPECT_EQ(static_cast<UINT>(AFX_IDP_PARSE_STRING_SIZE), ZqwMessageBoxAt(0).help_id);
}

TEST_F(Framework, ANumberThatDoesNotParseFails) {
  TestDialog dialog;
  // The count's text is selected and replaced by "4x", OK is refused with a message, and Esc then
  // leaves without another exchange.
  script("click 105\nkey ctrl+home\nkey shift+end\ntype \"4x\"\nclick 1\nanswer ok\nkey esc\n");
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  ASSERT_EQ(1u, ZqwMessageBoxCount());
  EXPECT_STREQ("Please enter an integer.", ZqwMessageBoxAt(0).text);
  // The failed parse did not store the leading 4.
  EXPECT_EQ(3, dialog.count);
}

TEST_F(Framework, LoadingLimitsTheEdit) {
  TestDialog dialog;
  // Starting empty makes the typed characters the only ones that count towards the limit.
  dialog.note = "";
  script("type \"123456789ABC\"\nkey esc\n");
  dialog.DoModal();
  // Nothing beyond the limit was taken; the exchange after Cancel does not run, so look at
  // what the edit showed through the change notifications.
  EXPECT_EQ(8u, std::count(dialog.calls.begin(), dialog.calls.end(), "note"));
}

TEST_F(Framework, OwnerDrawnButtonsDrawThemselvesAndStillClick) {
  TestDialog dialog;
  script("click 104\nkey esc\n");
  dialog.DoModal();
  EXPECT_GE(dialog.drawn.draws, 2);                  // drawn, then drawn pressed
  EXPECT_TRUE(dialog.drawn.last_state & ODS_FOCUS);  // the click gave it the focus
}

// Kept outside the dialog because the window no longer exists when DoModal returns; the handlers
// below record its position while it does.
RECT before_drag{}, after_drag{};

// A dialog that reports each free spot as its caption, and remembers where it was.
class Mover : public TestDialog {
 protected:
  BOOL OnInitDialog() override {
    TestDialog::OnInitDialog();
    ::GetWindowRect(m_hWnd, &before_drag);
    return TRUE;
  }
  // The position is read before the base call, which ends the dialog.
  void OnCancel() override {
    ::GetWindowRect(m_hWnd, &after_drag);
    TestDialog::OnCancel();
  }
};

TEST_F(Framework, ADragOnAFreeSpotMovesTheDialog) {
  Mover mover;
  mover.free_spot_drags = true;
  // The drag starts on the dialog's face, left of the buttons.
  script("drag 2,118 42,148\nkey esc\n");
  EXPECT_EQ(IDCANCEL, mover.DoModal());
  // The window moves by the pointer's path: 42 - 2 = 40 across and 148 - 118 = 30 down.
  EXPECT_EQ(before_drag.left + 40, after_drag.left);
  EXPECT_EQ(before_drag.top + 30, after_drag.top);
  EXPECT_EQ(0u, ZqwInputReportCount());
}

// ---- windows made with CreateEx ----
class Canvas : public CWnd {
 public:
  std::vector<std::string> calls;
  BOOL wheel_result = TRUE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create) {
    // A window may be created without a name, and a std::string must not be built from a null
    // pointer.
    calls.push_back(std::string("create ") + (create->lpszName ? create->lpszName : ""));
    return CWnd::OnCreate(create);
  }
  // The x coordinate is relative to the client area, so the log does not depend on where the
  // window stands on the screen.
  afx_msg void OnLButtonDblClk(UINT, CPoint point) { calls.push_back("double " + std::to_string(point.x)); }
  afx_msg BOOL OnMouseWheel(UINT, short delta, CPoint) {
    calls.push_back("wheel " + std::to_string(delta));
    return wheel_result;
  }
  afx_msg void OnVScroll(UINT code, UINT, CScrollBar* bar) {
    // `bar` is null when the message comes from the window's own scroll bar rather than from a
    // scroll bar control.
    calls.push_back("scroll " + std::to_string(code) + (bar ? " bar" : " own"));
  }
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hit, UINT) {
    if (window == this && hit == HTCLIENT) calls.push_back("cursor");
    return CWnd::OnSetCursor(window, hit, 0);
  }
  afx_msg void OnPaint() {
    // CPaintDC calls BeginPaint and, in its destructor, EndPaint. That marks the area as painted;
    // without it WM_PAINT would keep coming back.
    CPaintDC dc(this);
    calls.push_back(dc.m_ps.rcPaint.right > 0 ? "paint" : "paint nothing");
    dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(0, 128, 0));
  }
  afx_msg void OnDestroy() {
    calls.push_back("destroy");
    CWnd::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Canvas, CWnd)
ON_WM_CREATE()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_VSCROLL()
ON_WM_SETCURSOR()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(Framework, CreateExAttachesBeforeTheFirstMessage) {
  Canvas canvas;
  LPCSTR window_class = AfxRegisterWndClass(CS_DBLCLKS);
  ASSERT_NE(nullptr, window_class);
  // Both sides are char pointers, so this compares addresses: a second request with the same
  // styles gives back the same stored name.
  EXPECT_EQ(window_class, AfxRegisterWndClass(CS_DBLCLKS));  // registered once
  ASSERT_TRUE(canvas.CreateEx(0, window_class, "canvas", WS_POPUP | WS_VISIBLE | WS_VSCROLL, CRect(50, 50, 250, 200),
                              nullptr, 0));
  ASSERT_FALSE(canvas.calls.empty());
  // WM_CREATE arrives while CreateEx is still running, so this entry shows that the object was
  // attached by then.
  EXPECT_EQ("create canvas", canvas.calls.front());
  EXPECT_EQ(&canvas, CWnd::FromHandlePermanent(canvas.m_hWnd));
  EXPECT_EQ(&canvas, CWnd::FromHandle(canvas.m_hWnd));
  canvas.calls.clear();
  // UpdateWindow sends WM_PAINT directly, without going through the queue, so the handler has run
  // when it returns.
  canvas.UpdateWindow();
  EXPECT_EQ((std::vector<std::string>{"paint"}), canvas.calls);
  canvas.calls.clear();
  // Device input.
  CRect r;
  canvas.GetWindowRect(&r);
  // A pop-up without border or caption has its client area start at the window's corner, so this
  // point is x = 20 for the handlers, as in "double 20" below.
  ZqwInputMouseMove(r.left + 20, r.top + 20);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
  // A second press at the same spot soon after the first becomes a double click, but only because
  // the class was registered with CS_DBLCLKS.
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
  // Wheel messages go to the window with the focus, not to the one under the pointer.
  canvas.SetFocus();
  ZqwInputWheel(-2 * WHEEL_DELTA);
  // The device input is only queued so far; the loop delivers it to the canvas before the log is
  // examined.
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  // Sent directly, with no scroll bar handle in the last argument, so the handler sees a null bar.
  // SB_LINEDOWN is 1, which gives "scroll 1 own".
  canvas.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_NE(canvas.calls.end(), std::find(canvas.calls.begin(), canvas.calls.end(), "cursor"));
  EXPECT_NE(canvas.calls.end(), std::find(canvas.calls.begin(), canvas.calls.end(), "double 20"));
  EXPECT_NE(canvas.calls.end(), std::find(canvas.calls.begin(), canvas.calls.end(), "wheel -240"));
  EXPECT_NE(canvas.calls.end(), std::find(canvas.calls.begin(), canvas.calls.end(), "scroll 1 own"));
  // A window's own scroll bar through the wrappers.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 95, 0};
  canvas.SetScrollInfo(SB_VERT, &info);
  // With a range of 0 to 99 and a page of 10 the last position is 99 - 10 + 1 = 90, so the 95
  // asked for is cut to 90.
  EXPECT_EQ(90, canvas.GetScrollPos(SB_VERT));
  EXPECT_EQ(90, canvas.GetScrollLimit(SB_VERT));
  // Saved because destroying the window clears m_hWnd, and the lookups below need the old value.
  const HWND window = canvas.m_hWnd;
  canvas.calls.clear();
  EXPECT_TRUE(canvas.DestroyWindow());
  EXPECT_EQ((std::vector<std::string>{"destroy"}), canvas.calls);
  EXPECT_EQ(nullptr, canvas.m_hWnd);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(window));
  EXPECT_EQ(nullptr, CWnd::FromHandle(window));
}

TEST_F(Framework, TemporaryObjectsWrapWindowsNobodyAttached) {
  HWND plain = ::CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CWnd* temp = CWnd::FromHandle(plain);
  ASSERT_NE(nullptr, temp);
  EXPECT_EQ(plain, temp->m_hWnd);
  EXPECT_EQ(temp, CWnd::FromHandle(plain));  // one per window
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain));
  CString text;
  temp->GetWindowText(text);
  EXPECT_EQ("plain", std::string(text));
  CWnd owner;
  EXPECT_TRUE(owner.Attach(plain));
  EXPECT_FALSE(CWnd().Attach(plain));  // one object per window
  // With an owner attached, FromHandle returns that object instead of a temporary one.
  EXPECT_EQ(&owner, CWnd::FromHandle(plain));
  // Detaching leaves the window alive and keeps the owner's destructor from acting on it; the test
  // then destroys it itself.
  EXPECT_EQ(plain, owner.Detach());
  ::DestroyWindow(plain);
}

TEST_F(Framework, AfxMessageBoxAsksWithTheActiveWindowAsOwner) {
  HWND window =
      ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ::SetActiveWindow(window);
  // The responder is a plain function pointer, so its lambda cannot capture anything. Statics are
  // how it receives the window and hands back what it saw.
  static BOOL enabled_meanwhile = TRUE;
  static HWND owner = nullptr;
  owner = window;
  ZqwSetMessageBoxResponder([](const char*, const char*, UINT) {
    // This runs while the box is up, the only time at which the owner is meant to be disabled.
    enabled_meanwhile = ::IsWindowEnabled(owner);
    return IDYES;
  });
  EXPECT_EQ(IDYES, AfxMessageBox("Go on?", MB_YESNO, 48));
  ZqwSetMessageBoxResponder(nullptr);
  EXPECT_FALSE(enabled_meanwhile);
  EXPECT_TRUE(::IsWindowEnabled(window));
  ASSERT_EQ(1u, ZqwMessageBoxCount());
  EXPECT_EQ(48u, ZqwMessageBoxAt(0).help_id);
  // No caption was passed, so the application's name takes its place.
  EXPECT_STREQ(AfxGetAppName(), ZqwMessageBoxAt(0).caption);
  ::DestroyWindow(window);
}

}  // namespace
