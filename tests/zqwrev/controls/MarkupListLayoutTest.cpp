// The list control's items and layout: the height of each kind of item, the width its text is
// laid out in, heights given by the caller kept through every relayout, renumbering after a
// deletion, the scroll range, and scrolling an item into view.
#include <string>

#include "MarkupListFixture.h"

namespace markup_list_test {
namespace {

class MarkupListLayout : public MarkupListFixture {
 protected:
  // Paints, so that every item's rectangle tells its height.
  void Repaint() {
    list_->Invalidate(FALSE);
    Pump();
  }
};

TEST_F(MarkupListLayout, EachKindIsMeasuredTheWayItDraws) {
  CreateList();
  struct Case {
    const char* text;
    int kind;
    int height;
  } cases[] = {
      {"one line", MARKUPLIST_HTML_TEXT, kLineHeight + 10},
      {"two<br>lines", MARKUPLIST_HTML_TEXT, 2 * kLineHeight + 10},
      {"<b>bold</b> <font color='#0000bb'>blue</font>", MARKUPLIST_HTML_TEXT, kLineHeight + 10},
      // DrawText lines carry the font's external leading.
      {"one line", MARKUPLIST_PLAIN_TEXT, kLeadedLine + 10},
      {"two\nlines", MARKUPLIST_PLAIN_TEXT, 2 * kLeadedLine + 10},
      // A path stays on one line, however long, with no leading.
      {"C:\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\l\\m\\n\\o\\p\\q\\r\\s\\t\\u\\v\\w\\x\\y\\z\\file.txt",
       MARKUPLIST_PATH_TEXT, kLineHeight + 10},
      {"anything", 0, 0},
      {"anything", 7, 0},
  };
  int total = 0;
  for (const Case& c : cases) {
    list_->InsertItem(c.text, 0, c.kind, 0);
    total += c.height;
  }
  Repaint();
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(cases[i].height, ItemHeight(i));
  }
  EXPECT_EQ(total, Range().nMax);
}

TEST_F(MarkupListLayout, TextWrapsAtTheWidthTheControlGivesIt) {
  CreateList();
  // 40 words of 4 characters: 40 * 32 + 39 * 8 = 1592 pixels; at 295 pixels (300 less the 5
  // at the left) 7 words fit on a line (7 * 32 + 6 * 8 = 272; 8 words need 312).
  std::string words;
  for (int i = 0; i < 40; ++i) words += (i ? " " : "") + std::string("word");
  list_->InsertItem(words.c_str(), 0, MARKUPLIST_HTML_TEXT, 0);
  list_->InsertItem(words.c_str(), 0, MARKUPLIST_PLAIN_TEXT, 0);
  Repaint();
  EXPECT_EQ(6 * kLineHeight + 10, ItemHeight(0));  // 7 words on each of 5 lines, 5 on the 6th
  EXPECT_EQ(6 * kLeadedLine + 10, ItemHeight(1));
}

// Every character one pixel wide, so that a width is told to the pixel.
class MarkupListOnePixel : public MarkupListLayout {
 protected:
  MarkupListOnePixel() : MarkupListLayout() { metrics_.advance = 1; }
};

TEST_F(MarkupListOnePixel, TheTextWidthLeavesRoomForTheImageAndTheCheckBox) {
  CImageList images;
  MakeSolidImages(images, 16, 2);
  struct Case {
    DWORD style;
    bool images_attached;
    int text_width;
  } cases[] = {
      {MARKUPLIST_STYLE_IMAGES, true, 300 - 5 - 26},                               // 269
      {MARKUPLIST_STYLE_IMAGES | MARKUPLIST_STYLE_CHECKBOX, true, 300 - 24 - 26},  // 250
      {MARKUPLIST_STYLE_CHECKBOX, true, 300 - 24},
      {MARKUPLIST_STYLE_IMAGES, false, 300 - 5},  // no image list: no room for images
      {MARKUPLIST_STYLE_GRIDLINES, true, 300 - 5},
  };
  CreateList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text_width);
    list_->DeleteAllItems();
    list_->SetImageList(c.images_attached ? &images : nullptr);
    list_->SetExtendedStyle(c.style);
    // A long word, a blank and one letter: exactly the width, and one pixel more.
    const std::string fits = std::string(static_cast<size_t>(c.text_width - 2), 'x') + " b";
    const std::string wider = std::string(static_cast<size_t>(c.text_width - 1), 'x') + " b";
    list_->InsertItem(fits.c_str(), 1, MARKUPLIST_HTML_TEXT, 0);
    list_->InsertItem(wider.c_str(), 1, MARKUPLIST_HTML_TEXT, 0);
    Repaint();
    EXPECT_EQ(kLineHeight + 10, ItemHeight(0));
    EXPECT_EQ(2 * kLineHeight + 10, ItemHeight(1));
  }
}

TEST_F(MarkupListOnePixel, TheTextIsDrawnWhereItWasMeasured) {
  CImageList images;
  MakeSolidImages(images, 16, 1);
  CreateList();
  list_->SetImageList(&images);
  list_->SetExtendedStyle(MARKUPLIST_STYLE_IMAGES);
  list_->InsertItem((std::string(267, 'x') + " b").c_str(), 0, MARKUPLIST_HTML_TEXT, 0);
  Repaint();
  const Pixels pixels(list_->m_hWnd);
  ASSERT_FALSE(pixels.empty());
  // The image at (5, 5); the text from 5 + 16 + 10 = 31 to the right edge, 5 pixels down.
  EXPECT_EQ(5, pixels.first_in_row(5, kImageColour));
  EXPECT_EQ(16, pixels.count_in_row(5, kImageColour));
  EXPECT_EQ(kImageColour, pixels.at(5, 20));
  EXPECT_EQ(RGB(255, 255, 255), pixels.at(5, 21));
  const int text_row = 5 + 8;
  EXPECT_EQ(31, pixels.first_in_row(text_row, RGB(0, 0, 0)));
  EXPECT_EQ(268, pixels.count_in_row(text_row, RGB(0, 0, 0)));  // the blank is not drawn
  EXPECT_EQ(RGB(0, 0, 0), pixels.at(299, text_row));            // "b", in the last column
  EXPECT_EQ(RGB(255, 255, 255), pixels.at(100, 4));             // above the text: the 5-pixel padding
}

TEST_F(MarkupListOnePixel, HeightsChangeOnlyWithTheWidthTheStyleOrTheText) {
  CImageList images;
  MakeSolidImages(images, 16, 1);
  CreateList();
  list_->SetExtendedStyle(MARKUPLIST_STYLE_IMAGES);
  // One line in 295 pixels, two in 269.
  list_->InsertItem((std::string(280, 'x') + " b").c_str(), 0, MARKUPLIST_HTML_TEXT, 0);
  Repaint();
  EXPECT_EQ(kLineHeight + 10, ItemHeight(0));
  // A new image list, a paint, data and an image index leave the height as it was measured.
  list_->SetImageList(&images);
  list_->SetItemData(0, 3);
  list_->SetItemImage(0, 0);
  Repaint();
  EXPECT_EQ(kLineHeight + 10, ItemHeight(0));
  // The style set again lays the items out anew, now with room for the image.
  list_->SetExtendedStyle(MARKUPLIST_STYLE_IMAGES);
  Repaint();
  EXPECT_EQ(2 * kLineHeight + 10, ItemHeight(0));
}

TEST_F(MarkupListLayout, AGivenHeightIsKeptThroughResizesStylesAndTextChanges) {
  CreateList();
  std::string words;
  for (int i = 0; i < 12; ++i) words += (i ? " " : "") + std::string("word");
  list_->InsertItem(words.c_str(), 0, MARKUPLIST_HTML_TEXT, 30);
  list_->InsertItem(words.c_str(), 0, MARKUPLIST_HTML_TEXT, 0);
  Repaint();
  EXPECT_EQ(30, ItemHeight(0));
  const int wide = ItemHeight(1);
  EXPECT_EQ(2 * kLineHeight + 10, wide);  // 12 words: 7 and 5

  list_->MoveWindow(10, 10, 120, 200);
  Pump();
  EXPECT_EQ(30, ItemHeight(0));
  EXPECT_GT(ItemHeight(1), wide);  // measured again at the new width
  EXPECT_EQ(30 + ItemHeight(1), Range().nMax);

  list_->SetExtendedStyle(MARKUPLIST_STYLE_CHECKBOX | MARKUPLIST_STYLE_GRIDLINES);
  Pump();
  EXPECT_EQ(30, ItemHeight(0));
  list_->MoveWindow(10, 10, 300, 200);
  Pump();
  EXPECT_EQ(30, ItemHeight(0));

  // A text change without recalculation keeps every height; with it, the height is measured.
  list_->SetItemText(0, "short", FALSE);
  Pump();
  EXPECT_EQ(30, ItemHeight(0));
  EXPECT_EQ("short", std::string(list_->GetItemText(0)));
  list_->SetItemText(0, "short", TRUE);
  Pump();
  EXPECT_EQ(kLineHeight + 10, ItemHeight(0));
  list_->MoveWindow(10, 10, 200, 200);
  Pump();
  EXPECT_EQ(kLineHeight + 10, ItemHeight(0));
}

TEST_F(MarkupListLayout, DeletingRenumbersTheItemsAfterItAndShrinksTheRange) {
  CreateList();
  const int heights[] = {20, 30, 40, 50, 60};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(i, list_->InsertItem(("item " + std::to_string(i)).c_str(), i, MARKUPLIST_PLAIN_TEXT, heights[i]));
    EXPECT_TRUE(list_->SetItemData(i, 100u + static_cast<DWORD>(i)));
  }
  EXPECT_EQ(200, Range().nMax);
  EXPECT_EQ(5, list_->GetItemCount());

  EXPECT_TRUE(list_->DeleteItem(2));
  EXPECT_EQ(4, list_->GetItemCount());
  EXPECT_EQ(160, Range().nMax);
  const char* texts[] = {"item 0", "item 1", "item 3", "item 4"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i], std::string(list_->GetItemText(i)));
    EXPECT_EQ(i < 2 ? 100u + i : 101u + i, list_->GetItemData(i));
    EXPECT_EQ(i < 2 ? i : i + 1, list_->GetItemImage(i));
  }
  EXPECT_EQ("", std::string(list_->GetItemText(4)));
  EXPECT_FALSE(list_->DeleteItem(4));
  EXPECT_FALSE(list_->DeleteItem(-1));

  // The rows move up on the next paint.
  Repaint();
  EXPECT_EQ(CRect(0, 50, 300, 100), list_->GetItemRect(2));
  EXPECT_EQ(CRect(0, 100, 300, 160), list_->GetItemRect(3));
}

TEST_F(MarkupListLayout, TheSelectionStaysOnItsItemUntilThatItemIsDeleted) {
  CreateList();
  for (int i = 0; i < 4; ++i) list_->InsertItem(("row " + std::to_string(i)).c_str(), 0, MARKUPLIST_PLAIN_TEXT, 40);
  Repaint();               // a click hits what was painted
  Click(CPoint(50, 100));  // the third row
  ASSERT_EQ(2, list_->GetSelectedItem());
  EXPECT_TRUE(list_->DeleteItem(3));  // after it: the number stays
  EXPECT_EQ(2, list_->GetSelectedItem());
  EXPECT_TRUE(list_->DeleteItem(0));  // before it: the number follows the item
  EXPECT_EQ(1, list_->GetSelectedItem());
  EXPECT_EQ("row 2", std::string(list_->GetItemText(list_->GetSelectedItem())));
  EXPECT_TRUE(list_->DeleteItem(1));  // the item itself
  EXPECT_EQ(-1, list_->GetSelectedItem());
  EXPECT_EQ(1, list_->GetItemCount());
  Repaint();
  EXPECT_EQ(0, Pixels(list_->m_hWnd).count_in_row(20, kSelection));
}

TEST_F(MarkupListLayout, TheScrollRangeIsTheTotalHeightWithTheViewAsPage) {
  CreateList(300, 200);
  for (int i = 0; i < 4; ++i) list_->InsertItem("row", 0, MARKUPLIST_PLAIN_TEXT, 40);
  SCROLLINFO range = Range();
  EXPECT_EQ(0, range.nMin);
  EXPECT_EQ(160, range.nMax);
  EXPECT_EQ(161u, range.nPage);   // the view's 200, clamped by the bar to the range
  EXPECT_EQ(300, ClientWidth());  // nothing to scroll: no bar
  for (int i = 0; i < 4; ++i) list_->InsertItem("row", 0, MARKUPLIST_PLAIN_TEXT, 40);
  range = Range();
  EXPECT_EQ(320, range.nMax);
  EXPECT_EQ(200u, range.nPage);
  EXPECT_EQ(300 - GetSystemMetrics(SM_CXVSCROLL), ClientWidth());  // the bar came

  // Emptying the list leaves the range as it was.
  list_->DeleteAllItems();
  EXPECT_EQ(0, list_->GetItemCount());
  EXPECT_EQ(320, Range().nMax);
}

TEST_F(MarkupListLayout, ARowAddedWhenTheBarAppearsIsMeasuredAtTheNarrowerWidth) {
  CreateList(300, 100);
  // 36 characters of 8 pixels: 288 pixels fit in 295 but not in 295 less the bar.
  const std::string row = std::string(31, 'a') + " bbbb";
  for (int i = 0; i < 4; ++i) list_->InsertItem(row.c_str(), 0, MARKUPLIST_HTML_TEXT, 0);
  Repaint();
  ASSERT_LT(ClientWidth(), 300);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(2 * kLineHeight + 10, ItemHeight(i)) << i;
  EXPECT_EQ(4 * (2 * kLineHeight + 10), Range().nMax);
}

TEST_F(MarkupListLayout, ItemsInsertedBeforeTheWindowAreMeasuredWhenItIsMade) {
  list_->InsertItem("one<br>two", 0, MARKUPLIST_HTML_TEXT, 0);
  list_->InsertItem("fixed", 0, MARKUPLIST_HTML_TEXT, 30);
  CreateList();
  Repaint();
  EXPECT_EQ(2 * kLineHeight + 10, ItemHeight(0));
  EXPECT_EQ(30, ItemHeight(1));
  EXPECT_EQ(2 * kLineHeight + 10 + 30, Range().nMax);
}

TEST_F(MarkupListLayout, AWindowThatCannotBeMadeIsReported) {
  // A child window needs a parent.
  EXPECT_FALSE(list_->Create(nullptr, CRect(0, 0, 100, 100), kListId, WS_CHILD | WS_VISIBLE));
  EXPECT_EQ(nullptr, list_->m_hWnd);
  // The object still works without a window, and can make one afterwards.
  EXPECT_EQ(0, list_->InsertItem("row", 0, MARKUPLIST_PLAIN_TEXT, 20));
  list_->EnsureVisible(0);
  list_->SetExtendedStyle(MARKUPLIST_STYLE_GRIDLINES);
  EXPECT_TRUE(list_->DeleteItem(0));
  CreateList();
  EXPECT_NE(nullptr, list_->m_hWnd);
}

TEST_F(MarkupListLayout, EnsureVisibleScrollsTheLeastThatShowsTheWholeItem) {
  CreateList(300, 200);
  for (int i = 0; i < 20; ++i) list_->InsertItem("row", 0, MARKUPLIST_PLAIN_TEXT, 30);
  struct Step {
    int item;
    int position;
  } steps[] = {
      {3, 0},     // in view: nothing moves
      {10, 130},  // below: its bottom (330) comes to the view's bottom
      {6, 130},   // 180..210 lies within 130..330
      {2, 60},    // above: its top comes to the view's top
      {19, 400},  // the last: 600 - 200
      {20, 400},  // no such item
      {-1, 400}, {0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.item);
    list_->EnsureVisible(s.item);
    EXPECT_EQ(s.position, Position());
  }
}

TEST_F(MarkupListLayout, AMissingItemAnswersEmptyAndChangesNothing) {
  CreateList();
  list_->InsertItem("only", 4, MARKUPLIST_PLAIN_TEXT, 0);
  list_->SetItemData(0, 7);
  for (int missing : {-1, 1, 1000}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ("", std::string(list_->GetItemText(missing)));
    EXPECT_EQ(0u, list_->GetItemData(missing));
    EXPECT_EQ(0, list_->GetItemImage(missing));
    EXPECT_FALSE(list_->GetItemCheck(missing));
    EXPECT_TRUE(list_->GetItemRect(missing).IsRectNull());
    EXPECT_FALSE(list_->SetItemData(missing, 9));
    EXPECT_FALSE(list_->SetItemImage(missing, 9));
    list_->SetItemCheck(missing, TRUE);
    list_->SetItemText(missing, "changed", TRUE);
  }
  EXPECT_EQ("only", std::string(list_->GetItemText(0)));
  EXPECT_EQ(7u, list_->GetItemData(0));
  EXPECT_EQ(4, list_->GetItemImage(0));
  EXPECT_FALSE(list_->GetItemCheck(0));
  list_->SetItemCheck(0, TRUE);
  EXPECT_TRUE(list_->GetItemCheck(0));
}

TEST_F(MarkupListLayout, TheWindowIsOfItsOwnClass) {
  CreateList();
  char text[32] = "";
  ::GetWindowTextA(list_->m_hWnd, text, sizeof(text));
  EXPECT_STREQ("MarkupListCtrl", text);
  EXPECT_EQ(static_cast<ULONG_PTR>(CS_DBLCLKS), ::GetClassLongPtrA(list_->m_hWnd, GCL_STYLE));
  EXPECT_EQ(0u, ::GetClassLongPtrA(list_->m_hWnd, GCLP_HCURSOR));
  EXPECT_EQ(0u, ::GetClassLongPtrA(list_->m_hWnd, GCLP_HBRBACKGROUND));
  EXPECT_EQ(kListId, static_cast<UINT>(list_->GetDlgCtrlID()));
  EXPECT_EQ(static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS), list_->SendMessage(WM_GETDLGCODE));
  // Erasing is refused: it says done and draws nothing (the paint covers everything).
  HDC dc = zqw::CreateFixedMetricsDC();
  EXPECT_NE(0, list_->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)));
  EXPECT_TRUE(zqw::DrawRecords(dc).empty());
  ::DeleteDC(dc);
  EXPECT_EQ(0u, list_->GetExtendedStyle());
  list_->SetExtendedStyle(6);
  EXPECT_EQ(6u, list_->GetExtendedStyle());
}

}  // namespace
}  // namespace markup_list_test
