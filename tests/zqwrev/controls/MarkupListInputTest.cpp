// The list control driven as a person drives it inside a dialog: clicks, double and right
// clicks, the arrow keys and Space through the dialog manager, the wheel, the scroll bar's
// arrows, shaft and thumb; after each step the selection, the scroll position and the
// notifications the dialog heard, in order.
#include <string>

#include "MarkupListFixture.h"

namespace markup_list_test {
namespace {

class MarkupListInput : public MarkupListFixture {
 protected:
  // `count` rows of `height` pixels, "row N" with data 100 + N, painted.
  void Rows(int count, int height = 30) {
    for (int i = 0; i < count; ++i) {
      list_->InsertItem(("row " + std::to_string(i)).c_str(), 0, MARKUPLIST_PLAIN_TEXT, height);
      list_->SetItemData(i, 100u + static_cast<DWORD>(i));
    }
    list_->Invalidate(FALSE);
    Pump();
    TakeHeard();
  }
  // A screen point on the middle of the scroll bar, `from_top` pixels below its top (a negative
  // value: that many above its bottom).
  POINT OnBar(int from_top) const {
    CRect window;
    list_->GetWindowRect(&window);
    const int x = window.right - GetSystemMetrics(SM_CXVSCROLL) / 2;
    return POINT{x, from_top >= 0 ? window.top + from_top : window.bottom + from_top};
  }
};

void ExpectNoItem(const Heard& heard) {
  EXPECT_EQ(-1, heard.item);
  EXPECT_EQ("", heard.text);
  EXPECT_EQ(0u, heard.data);
  EXPECT_FALSE(heard.checked);
}

TEST_F(MarkupListInput, AnEmptyListSelectsNothing) {
  CreateList();
  list_->SetFocus();
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(-1, list_->GetSelectedItem());
  Key(VK_UP);
  EXPECT_EQ(-1, list_->GetSelectedItem());
  EXPECT_TRUE(TakeHeard().empty());
  EXPECT_EQ(list_->m_hWnd, ::GetFocus()) << "the arrows stayed with the list";

  Click(CPoint(40, 40));
  const std::vector<Heard> heard = TakeHeard();
  ASSERT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_SELECTIONCHANGED}), Codes(heard));
  for (const Heard& h : heard) {
    ExpectNoItem(h);
    EXPECT_EQ(kListId, h.id);
    EXPECT_EQ(list_->m_hWnd, h.from);
  }
  EXPECT_EQ(-1, list_->GetSelectedItem());
}

TEST_F(MarkupListInput, TheArrowsMoveTheSelectionAndReportItAlsoAtTheEnds) {
  CreateList(300, 200);
  Rows(10);  // 300 pixels in a 200-pixel view
  struct Step {
    UINT key;
    int selected;
    int position;  // the scroll position afterwards
  } steps[] = {
      {VK_DOWN, 9, 100},  // no selection: the last item, scrolled into view
      {VK_DOWN, 9, 100},  // at the end it stays, and still says so
      {VK_UP, 8, 100},   {VK_UP, 7, 100}, {VK_UP, 6, 100}, {VK_UP, 5, 100}, {VK_UP, 4, 100}, {VK_UP, 3, 90},
  };
  list_->SetFocus();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.selected);
    Key(s.key);
    EXPECT_EQ(s.selected, list_->GetSelectedItem());
    EXPECT_EQ(s.position, Position());
    const std::vector<Heard> heard = TakeHeard();
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(MARKUPLIST_SELECTIONCHANGED, heard[0].code);
    EXPECT_EQ(s.selected, heard[0].item);
    EXPECT_EQ("row " + std::to_string(s.selected), heard[0].text);
    EXPECT_EQ(100u + s.selected, heard[0].data);
  }
  // A click on nothing clears the selection; Up then starts at the first item.
  for (int item = 9; item >= 5; --item) list_->DeleteItem(item);  // 150 pixels are left
  list_->Invalidate(FALSE);
  Pump();
  ASSERT_EQ(0, Position());
  Click(CPoint(50, 180));
  EXPECT_EQ(-1, list_->GetSelectedItem());
  TakeHeard();
  Key(VK_UP);
  EXPECT_EQ(0, list_->GetSelectedItem());
  Key(VK_UP);
  EXPECT_EQ(0, list_->GetSelectedItem());
  const std::vector<Heard> heard = TakeHeard();
  ASSERT_EQ((std::vector<UINT>{MARKUPLIST_SELECTIONCHANGED, MARKUPLIST_SELECTIONCHANGED}), Codes(heard));
  EXPECT_EQ(0, heard[1].item);
}

TEST_F(MarkupListInput, AClickSelectsWhatWasPaintedThere) {
  CreateList(300, 200);
  Rows(5, 30);
  Click(CPoint(100, 75));  // the third row: 60..90
  EXPECT_EQ(2, list_->GetSelectedItem());
  std::vector<Heard> heard = TakeHeard();
  ASSERT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_SELECTIONCHANGED}), Codes(heard));
  ExpectNoItem(heard[0]);
  EXPECT_EQ(2, heard[1].item);
  EXPECT_EQ("row 2", heard[1].text);
  EXPECT_EQ(102u, heard[1].data);
  EXPECT_EQ(list_->m_hWnd, ::GetFocus());
  EXPECT_GT(Pixels(list_->m_hWnd).count_in_row(62, kSelection), 250);

  // Edges: a row's last pixel row is its own, the next one the next row's.
  Click(CPoint(100, 89));
  EXPECT_EQ(2, list_->GetSelectedItem());
  Click(CPoint(100, 90));
  EXPECT_EQ(3, list_->GetSelectedItem());
  TakeHeard();

  // Below the last row: no selection, and the row is no longer painted selected.
  Click(CPoint(100, 180));
  EXPECT_EQ(-1, list_->GetSelectedItem());
  heard = TakeHeard();
  ASSERT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_SELECTIONCHANGED}), Codes(heard));
  ExpectNoItem(heard[1]);
  const Pixels after(list_->m_hWnd);
  for (int y = 0; y < after.height(); ++y) EXPECT_EQ(0, after.count_in_row(y, kSelection)) << y;
  EXPECT_EQ(RGB(255, 255, 255), after.at(100, 180));  // below the rows: white
}

TEST_F(MarkupListInput, AScrolledListHitsTheRowsWhereTheyAreShown) {
  CreateList(300, 200);
  Rows(20, 30);
  list_->SetScrollPos(SB_VERT, 95);
  list_->Invalidate(FALSE);
  Pump();
  EXPECT_EQ(CRect(0, -95, ClientWidth(), -65), list_->GetItemRect(0));
  Click(CPoint(10, 10));  // list coordinate 105: the fourth row
  EXPECT_EQ(3, list_->GetSelectedItem());
}

TEST_F(MarkupListInput, DoubleAndRightClicksSayWhatTheyAre) {
  CreateList();
  Rows(3, 40);
  DoubleClick(CPoint(50, 50));
  const std::vector<Heard> heard = TakeHeard();
  ASSERT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_SELECTIONCHANGED, MARKUPLIST_LBUTTONDBLCLICK}),
            Codes(heard));
  ExpectNoItem(heard[2]);
  EXPECT_EQ(1, list_->GetSelectedItem());  // the first click of the pair selected

  Click(CPoint(50, 90), ZQW_BUTTON_RIGHT);
  const std::vector<Heard> right = TakeHeard();
  ASSERT_EQ(std::vector<UINT>{MARKUPLIST_RBUTTONDOWN}, Codes(right));
  ExpectNoItem(right[0]);
  EXPECT_EQ(1, list_->GetSelectedItem());
}

TEST_F(MarkupListInput, CheckBoxesToggleByClickAndSpace) {
  CreateList();
  list_->SetExtendedStyle(MARKUPLIST_STYLE_CHECKBOX);
  Rows(3, 40);
  // The box of the second row: 3..17 across, 40 + 20 - 8 = 52 .. 66 down.
  struct Step {
    CPoint point;
    bool toggles;
  } steps[] = {
      {{3, 52}, true},   {{17, 66}, true},  {{10, 59}, true},  {{2, 59}, false},
      {{18, 59}, false}, {{10, 51}, false}, {{10, 67}, false}, {{100, 59}, false},
  };
  BOOL checked = FALSE;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.point.x << "," << s.point.y);
    Click(s.point);
    const std::vector<Heard> heard = TakeHeard();
    if (s.toggles) {
      checked = !checked;
      ASSERT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_ITEMCHECKED, MARKUPLIST_SELECTIONCHANGED}),
                Codes(heard));
      EXPECT_EQ(1, heard[1].item);
      EXPECT_EQ(checked, heard[1].checked);
    } else {
      ASSERT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_SELECTIONCHANGED}), Codes(heard));
    }
    EXPECT_EQ(checked, list_->GetItemCheck(1));
    EXPECT_EQ(1, list_->GetSelectedItem());
  }

  Key(VK_SPACE, ' ');
  std::vector<Heard> heard = TakeHeard();
  ASSERT_EQ(std::vector<UINT>{MARKUPLIST_ITEMCHECKED}, Codes(heard));
  EXPECT_EQ(!checked, heard[0].checked);
  EXPECT_EQ(!checked, list_->GetItemCheck(1));

  // Set by the program: nothing is said.
  list_->SetItemCheck(2, TRUE);
  Pump();
  EXPECT_TRUE(TakeHeard().empty());
  EXPECT_TRUE(list_->GetItemCheck(2));

  // Without the style Space does nothing and a click on the box only selects.
  list_->SetExtendedStyle(0);
  Key(VK_SPACE, ' ');
  EXPECT_TRUE(TakeHeard().empty());
  Click(CPoint(10, 99));
  EXPECT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_SELECTIONCHANGED}), Codes(TakeHeard()));
  EXPECT_TRUE(list_->GetItemCheck(2));
}

TEST_F(MarkupListInput, TheWheelScrollsFortyPixelsWithinTheRange) {
  CreateList(300, 200);
  Rows(10, 30);  // range 0..300, page 200: the limit is 101
  list_->SetFocus();
  struct Step {
    int notches;
    int position;
  } steps[] = {
      {1, 0}, {-1, 40}, {-1, 80}, {-1, 101}, {-1, 101}, {1, 61}, {1, 21}, {1, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.position);
    Wheel(s.notches);
    EXPECT_EQ(s.position, Position());
  }
  list_->SetScrollPos(SB_VERT, 25);
  Wheel(1);
  EXPECT_EQ(0, Position());
  // The rows are shown where the wheel put them.
  Wheel(-1);
  EXPECT_EQ(CRect(0, -40, ClientWidth(), -10), list_->GetItemRect(0));
  EXPECT_TRUE(TakeHeard().empty());
}

TEST_F(MarkupListInput, TheScrollBarStepsFiftyPixels) {
  CreateList(300, 200);
  Rows(10, 30);  // limit 101
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  const POINT down_arrow = OnBar(-arrow / 2);
  const POINT up_arrow = OnBar(arrow / 2);
  const POINT shaft_below_thumb = OnBar(-arrow - 2);
  struct Step {
    POINT where;
    int position;
  } steps[] = {
      {down_arrow, 50}, {down_arrow, 100}, {down_arrow, 101}, {down_arrow, 101},       {up_arrow, 51},
      {up_arrow, 1},    {up_arrow, 0},     {up_arrow, 0},     {shaft_below_thumb, 50}, {shaft_below_thumb, 100},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.position);
    ClickScreen(s.where);
    EXPECT_EQ(s.position, Position());
    EXPECT_EQ(-s.position, list_->GetItemRect(0).top) << "painted at the new position";
  }
  // The page steps through the message as the bar sends it, up to both ends.
  const int pages[][2] = {{SB_PAGEDOWN, 101}, {SB_PAGEDOWN, 101}, {SB_PAGEUP, 51},  {SB_PAGEUP, 1},
                          {SB_PAGEUP, 0},     {SB_PAGEUP, 0},     {SB_LINEDOWN, 50}};
  for (const auto& page : pages) {
    list_->SendMessage(WM_VSCROLL, static_cast<WPARAM>(page[0]));
    EXPECT_EQ(page[1], Position());
  }
  // Codes that move nothing leave the position.
  for (UINT code : {SB_TOP, SB_BOTTOM, SB_ENDSCROLL}) {
    list_->SendMessage(WM_VSCROLL, code);
    EXPECT_EQ(50, Position());
  }
  EXPECT_TRUE(TakeHeard().empty());
}

TEST_F(MarkupListInput, DraggingTheThumbScrollsToWhereItIsLeft) {
  CreateList(300, 200);
  Rows(40, 30);  // 1200 pixels
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  const POINT grab = OnBar(arrow + 2);  // the thumb's top, at position 0
  ZqwInputMouseMove(grab.x, grab.y);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
  for (int dy = 10; dy <= 60; dy += 10) ZqwInputMouseMove(grab.x, grab.y + dy);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
  Pump();
  const int position = Position();
  EXPECT_GT(position, 200);
  EXPECT_LT(position, 1001);
  EXPECT_EQ(-position, list_->GetItemRect(0).top);
}

TEST_F(MarkupListInput, TheFocusRectangleFollowsTheFocus) {
  CreateList(300, 200);
  Rows(3, 40);
  Click(CPoint(100, 50));  // selects row 1 and takes the focus
  ASSERT_EQ(list_->m_hWnd, ::GetFocus());
  const Pixels focused(list_->m_hWnd);
  // The focus frame runs just inside the row's rectangle (40..79): its dots are no longer
  // the selection colour.
  const int top_border = 300 - focused.count_in_row(40, kSelection);
  EXPECT_GT(top_border, 100);
  EXPECT_LT(focused.count_in_row(70, kSelection), 300);  // the left and right dots
  EXPECT_GT(focused.count_in_row(70, kSelection), 280);

  parent_.GetDlgItem(IDOK)->SetFocus();
  Pump();
  const Pixels unfocused(list_->m_hWnd);
  EXPECT_EQ(300, unfocused.count_in_row(40, kSelection));
  EXPECT_EQ(1, list_->GetSelectedItem());
  list_->SetFocus();
  Pump();
  EXPECT_GT(300 - Pixels(list_->m_hWnd).count_in_row(40, kSelection), 100);
}

TEST_F(MarkupListInput, TheCursorIsTheArrow) {
  CreateList();
  Rows(2);
  ::SetCursor(::LoadCursorA(nullptr, IDC_IBEAM));
  MoveTo(CPoint(30, 20));
  Pump();
  EXPECT_EQ(::LoadCursorA(nullptr, IDC_ARROW), ::GetCursor());
}

TEST_F(MarkupListInput, NotificationsGoToTheCurrentParent) {
  CreateList();
  Rows(3, 40);
  ListParent other;
  ASSERT_TRUE(other.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(kParentTemplate.data())));
  other.MoveWindow(0, 0, 640, 480);
  other.ShowWindow(SW_SHOW);
  ::SetParent(list_->m_hWnd, other.m_hWnd);
  list_->Invalidate(FALSE);
  Pump();
  Click(CPoint(40, 10));
  EXPECT_TRUE(parent_.heard.empty());
  EXPECT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_SELECTIONCHANGED}), Codes(other.heard));
  ::SetParent(list_->m_hWnd, parent_.m_hWnd);
  other.DestroyWindow();
}

// A parent may change the list while it hears about it; the control then goes on with what is
// left and never touches an item that went.
TEST_F(MarkupListInput, AParentThatEmptiesTheListInANotification) {
  CreateList();
  list_->SetExtendedStyle(MARKUPLIST_STYLE_CHECKBOX);
  Rows(3, 40);
  parent_.reaction = [this](const NM_MARKUPLISTCTRL& record) {
    if (record.hdr.code == MARKUPLIST_ITEMCHECKED) list_->DeleteAllItems();
  };
  Click(CPoint(10, 59));  // the box of row 1
  const std::vector<Heard> heard = TakeHeard();
  ASSERT_EQ((std::vector<UINT>{MARKUPLIST_LBUTTONDOWN, MARKUPLIST_ITEMCHECKED, MARKUPLIST_SELECTIONCHANGED}),
            Codes(heard));
  EXPECT_EQ(1, heard[1].item);
  ExpectNoItem(heard[2]);
  EXPECT_EQ(-1, list_->GetSelectedItem());

  // Hearing of a selection, it deletes the item selected.
  parent_.reaction = [this](const NM_MARKUPLISTCTRL& record) {
    if (record.hdr.code == MARKUPLIST_SELECTIONCHANGED && record.nItemNo >= 0) list_->DeleteItem(record.nItemNo);
  };
  Rows(2, 40);
  Click(CPoint(100, 10));
  EXPECT_EQ(1, list_->GetItemCount());
  EXPECT_EQ(-1, list_->GetSelectedItem());
  Key(VK_DOWN);
  EXPECT_EQ(0, list_->GetItemCount());
  EXPECT_EQ(-1, list_->GetSelectedItem());
}

TEST_F(MarkupListInput, ADestroyedWindowTakesTheFontAndANewOneGetsItBack) {
  zqw::SetDefaultFixedMetrics(nullptr);  // real fonts: the list font measures unlike the system font
  CreateList();
  Rows(2, 0);  // measured
  const int measured = list_->GetItemRect(0).Height();
  ASSERT_GT(measured, 10);
  list_->DestroyWindow();
  EXPECT_EQ(2, list_->GetItemCount());  // the items stay with the object
  CreateList();
  list_->Invalidate(FALSE);
  Pump();
  EXPECT_EQ(measured, list_->GetItemRect(0).Height());
  Click(CPoint(50, 5));
  EXPECT_EQ(0, list_->GetSelectedItem());
}

}  // namespace
}  // namespace markup_list_test
