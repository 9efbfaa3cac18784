// The default item painter on a fixed-metrics context that records what is drawn where: the
// clip test, the fills, the grid edge, the check box and the image, where the text goes for
// each style and kind, a path shortened to its room; and which part of the control each
// operation asks to be repainted.
#include <string>
#include <vector>

#include "MarkupListFixture.h"

namespace markup_list_test {
namespace {

using zqw::DrawKind;
using zqw::DrawRecord;

// Runs the control's item drawing directly: each test builds an item by hand, has the list draw it
// into the recording context and checks the records that come back, so no window or message loop
// is involved. The positions it expects follow from the row rectangle plus fixed insets. The
// second fixture works the other way round, on a real window: it lets the list finish painting,
// performs one operation and reads the update rectangle that the operation leaves. The styles set
// on a list persist from one paint or case to the next, so the order within a test matters.
class MarkupListPainter : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxSetResourceHandle(ZqwHostResources());
    // The tests own the raw handle and keep it beside the CDC wrapper, because the record
    // functions take the handle rather than the wrapper.
    dc_handle_ = zqw::CreateFixedMetricsDC();
    ASSERT_NE(dc_handle_, nullptr);
    dc_.Attach(dc_handle_);
    MakeSolidImages(images_, 16, 3);
    // Made after the host's resources are in the chain: it loads its check boxes from them.
    list_ = std::make_unique<CMarkupListCtrl>();
    list_->SetImageList(&images_);
  }
  void TearDown() override {
    // Detaching first matters: a CDC that still holds a handle deletes it in its destructor, which
    // would delete this context a second time.
    dc_.Detach();
    ::DeleteDC(dc_handle_);
  }

  // Each call gives a fresh item with image 2, so an expected blit that begins with "2@" is the
  // item's own image and not a check box.
  MARKUPLIST_ITEM Item(const char* text, int kind, int height, bool specified = false) {
    MARKUPLIST_ITEM item;
    item.nItemNo = 0;
    item.sItemText = text;
    item.nKind = kind;
    item.nHeight = height;
    item.bHeightSpecified = specified ? TRUE : FALSE;
    item.nImage = 2;
    return item;
  }
  std::vector<DrawRecord> Paint(MARKUPLIST_ITEM& item, CRect rect, BOOL selected = FALSE) {
    // Earlier records are dropped first, so the result holds this one paint only and several
    // paints in a test cannot mix.
    zqw::ClearDrawRecords(dc_handle_);
    list_->DrawItem(&dc_, rect, &item, selected);
    return zqw::DrawRecords(dc_handle_);
  }
  // Keeps the records in drawing order, so tests may index the result as first, second and third.
  static std::vector<DrawRecord> Of(const std::vector<DrawRecord>& records, DrawKind kind) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : records)
      if (r.kind == kind) out.push_back(r);
    return out;
  }

  HDC dc_handle_ = nullptr;
  CDC dc_;
  CImageList images_;
  std::unique_ptr<CMarkupListCtrl> list_;
};

TEST_F(MarkupListPainter, AnItemOutsideTheClipBoxDrawsNothing) {
  dc_.IntersectClipRect(0, 100, 640, 200);
  MARKUPLIST_ITEM item = Item("row", MARKUPLIST_HTML_TEXT, 50);
  // The items are 50 high and the clip box spans 100 to 200. A top of 49 ends at 99 and is
  // skipped, while a top of 200 starts on the box's lower edge and is still drawn; 201 is past it.
  // Touching counts as inside at both ends.
  struct Case {
    int top;
    bool drawn;
  } cases[] = {
      {49, false}, {50, true},  // its bottom (100) touches the clip box's top
      {120, true}, {200, true}, {201, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    EXPECT_EQ(c.drawn, !Paint(item, CRect(0, c.top, 300, c.top + 50)).empty());
  }
}

TEST_F(MarkupListPainter, TheRowIsFilledAndTheGridDrawnAlongItsLeftAndBottom) {
  MARKUPLIST_ITEM item = Item("row", MARKUPLIST_HTML_TEXT, 50);
  const CRect rect(10, 20, 310, 70);
  for (BOOL selected : {FALSE, TRUE}) {
    // The second pass needs this reset, since the first one leaves the grid style switched on.
    list_->SetExtendedStyle(0);
    std::vector<DrawRecord> records = Paint(item, rect, selected);
    ASSERT_FALSE(records.empty());
    // The fill has to be the first record: anything drawn before it would be painted over.
    EXPECT_EQ(DrawKind::Fill, records[0].kind);
    EXPECT_EQ(CRect(rect), CRect(records[0].rect));
    EXPECT_EQ(selected ? kSelection : RGB(255, 255, 255), records[0].back_colour);
    EXPECT_TRUE(Of(records, DrawKind::Edge).empty());
    EXPECT_TRUE(Of(records, DrawKind::FocusRect).empty()) << "no focus, no focus rectangle";

    list_->SetExtendedStyle(MARKUPLIST_STYLE_GRIDLINES);
    records = Paint(item, rect, selected);
    const std::vector<DrawRecord> edges = Of(records, DrawKind::Edge);
    ASSERT_EQ(1u, edges.size());
    EXPECT_EQ(CRect(rect), CRect(edges[0].rect));
    // One value carries both arguments of the edge call: the edge type in the low 16 bits and the
    // border flags in the high 16 bits.
    EXPECT_EQ(static_cast<UINT>(BDR_SUNKENINNER | ((BF_FLAT | BF_LEFT | BF_BOTTOM) << 16)), edges[0].flags);
  }
}

TEST_F(MarkupListPainter, CheckBoxImageAndTextTakeTheirPlacesForEachStyle) {
  const CRect rect(10, 20, 310, 70);  // 50 high
  // Worked from a row at 10,20: the image goes 5 in and 5 down, at 15,25. The check box goes at
  // 13,37, which is 3 in and 17 down, the place where a 16-high box is centred in 50. With both
  // styles on, the image moves right to 34 but keeps its top of 25, and the text starts at 57.
  struct Case {
    DWORD style;
    BOOL checked;
    bool specified;
    std::vector<std::string> blits;  // "image@x,y"
    LONG text_left;
    LONG text_top;
  } cases[] = {
      {0, FALSE, false, {}, 10 + 5, 20 + 5},
      {0, FALSE, true, {}, 10 + 5, 20},  // a given height: no padding above the text
      {MARKUPLIST_STYLE_IMAGES, FALSE, false, {"2@15,25"}, 10 + 16 + 10 + 5, 25},
      {MARKUPLIST_STYLE_CHECKBOX, TRUE, false, {"1@13,37"}, 10 + 21, 25},
      {MARKUPLIST_STYLE_CHECKBOX, FALSE, false, {"0@13,37"}, 10 + 21, 25},
      {MARKUPLIST_STYLE_CHECKBOX | MARKUPLIST_STYLE_IMAGES, TRUE, false, {"1@13,37", "2@34,25"}, 10 + 26 + 21, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.checked << " " << c.specified);
    list_->SetExtendedStyle(c.style);
    MARKUPLIST_ITEM item = Item("row", MARKUPLIST_HTML_TEXT, 50, c.specified);
    item.bChecked = c.checked;
    const std::vector<DrawRecord> records = Paint(item, rect);
    // The whole lists are compared, so a missing blit, an extra one or a check box drawn after the
    // image fails the case.
    std::vector<std::string> blits;
    for (const DrawRecord& b : Of(records, DrawKind::Blit))
      blits.push_back(b.text + "@" + std::to_string(b.rect.left) + "," + std::to_string(b.rect.top));
    EXPECT_EQ(c.blits, blits);
    const std::vector<DrawRecord> texts = Of(records, DrawKind::Text);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("row", texts[0].text);
    EXPECT_EQ(c.text_left, texts[0].rect.left);
    EXPECT_EQ(c.text_top, texts[0].rect.top);
    EXPECT_EQ(RGB(0, 0, 0), texts[0].text_colour);
  }
}

TEST_F(MarkupListPainter, AnEmptyImageListLeavesTheTextAtTheEdge) {
  CImageList empty;
  // Created with room for one image but holding none, so the list handle is valid while its image
  // count is zero.
  ASSERT_TRUE(empty.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0));
  list_->SetImageList(&empty);
  list_->SetExtendedStyle(MARKUPLIST_STYLE_IMAGES);
  MARKUPLIST_ITEM item = Item("row", MARKUPLIST_HTML_TEXT, 50);
  const std::vector<DrawRecord> texts = Of(Paint(item, CRect(0, 0, 300, 50)), DrawKind::Text);
  ASSERT_EQ(1u, texts.size());
  // Only the 5 of padding remains. Had the image column been reserved as in the test above, the
  // text would start at 16 + 10 + 5 = 31.
  EXPECT_EQ(5, texts[0].rect.left);
}

TEST_F(MarkupListPainter, EachKindDrawsItsTextItsWay) {
  const CRect rect(0, 0, 300, 60);
  // An unusual colour serves as a marker: the painter sets black and blue while it draws, and the
  // check at the end shows that the marker is back.
  const COLORREF before = dc_.SetTextColor(RGB(1, 2, 3));
  {
    CFont normal;
    ASSERT_TRUE(normal.CreatePointFont(80, "Tahoma"));
    // The markup's plain runs are expected to have normal weight, so a font of known weight is
    // selected before painting.
    CFont* previous = dc_.SelectObject(&normal);
    MARKUPLIST_ITEM item = Item("<b>bold</b> and <font color='#0000bb'>blue</font>", MARKUPLIST_HTML_TEXT, 60);
    const std::vector<DrawRecord> texts = Of(Paint(item, rect), DrawKind::Text);
    // The markup yields three runs, "bold", " and " and "blue"; the middle one shows that both
    // weight and colour are limited to their tags.
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(FW_BOLD, texts[0].font.lfWeight);
    EXPECT_EQ(FW_NORMAL, texts[1].font.lfWeight);
    EXPECT_EQ(RGB(0, 0, 0), texts[1].text_colour);
    EXPECT_EQ(RGB(0, 0, 187), texts[2].text_colour);
    // The old font goes back before the local one is destroyed at the end of the block, because a
    // font should not be deleted while a context has it selected.
    dc_.SelectObject(previous);
  }
  {
    // Plain text wraps at the width.
    MARKUPLIST_ITEM item = Item("first second", MARKUPLIST_PLAIN_TEXT, 60);
    // After the 5 of padding, 64 remain, which is eight characters of 8. The full text needs 96
    // and must break, while "first" (40) and "second" (48) each fit on a line.
    const std::vector<DrawRecord> texts = Of(Paint(item, CRect(0, 0, 5 + 8 * 8, 60)), DrawKind::Text);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ("first", texts[0].text);
    EXPECT_EQ("second", texts[1].text);
    EXPECT_EQ(texts[0].rect.top + kLineHeight, texts[1].rect.top);
  }
  // Values that match none of the text kinds used in this file must fall through without text
  // instead of being treated as one of them.
  for (int kind : {0, 4, -1}) {
    MARKUPLIST_ITEM item = Item("never drawn", kind, 60);
    const std::vector<DrawRecord> records = Paint(item, rect);
    EXPECT_FALSE(records.empty()) << "the row is still filled";
    EXPECT_TRUE(Of(records, DrawKind::Text).empty()) << kind;
  }
  EXPECT_EQ(RGB(1, 2, 3), dc_.GetTextColor()) << "the caller's text colour is put back";
  dc_.SetTextColor(before);
}

TEST_F(MarkupListPainter, APathIsShortenedToItsRoomOnOneCentredLine) {
  const CRect rect(0, 0, 300, 60);  // text room: 5 .. 300, 5 .. 60
  const std::string path = "C:\\Users\\preparer\\Documents\\Returns\\2026\\a long client folder\\return.xml";
  MARKUPLIST_ITEM item = Item(path.c_str(), MARKUPLIST_PATH_TEXT, 60);
  std::vector<DrawRecord> texts = Of(Paint(item, rect), DrawKind::Text);
  ASSERT_EQ(1u, texts.size());
  const std::string shown = texts[0].text;
  EXPECT_LE(static_cast<int>(shown.size()) * 8, 295);
  // Together the two limits allow one length only: 36 characters take 288 of the 295, and 37 would
  // take 296.
  EXPECT_GT(static_cast<int>(shown.size()) * 8, 295 - 8) << "as much as fits: " << shown;
  EXPECT_EQ(0u, shown.find("C:\\Users\\"));
  EXPECT_NE(std::string::npos, shown.find("...\\return.xml"));
  // The text room is 55 high, from 5 to 60, and the single line is centred in that and not in the
  // full row.
  EXPECT_EQ(5 + (55 - kLineHeight) / 2, texts[0].rect.top);
  EXPECT_EQ(path, std::string(item.sItemText)) << "the item keeps its text";

  // A path that fits is drawn as it is; one whose name alone does not fit, and one longer
  // than the shortening buffer, are drawn whole.
  const std::string long_name = "C:\\" + std::string(40, 'n') + ".txt";
  const std::string too_long = "C:\\" + std::string(300, 'd') + "\\file.txt";
  for (const std::string& whole : {std::string("C:\\short\\a.txt"), long_name, too_long}) {
    MARKUPLIST_ITEM other = Item(whole.c_str(), MARKUPLIST_PATH_TEXT, 60);
    texts = Of(Paint(other, rect), DrawKind::Text);
    // One record even for the paths that are too wide: they run on past the room and are not
    // wrapped as plain text is.
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(whole, texts[0].text);
  }
}

// Which part of the control each operation asks to be painted again.
class MarkupListRepaint : public MarkupListFixture {
 protected:
  // Passing FALSE asks for no background erase, and reading the rectangle does not validate it, so
  // the pending paint stays pending. The result is empty when nothing is due.
  CRect Pending() {
    CRect pending;
    ::GetUpdateRect(list_->m_hWnd, &pending, FALSE);
    return pending;
  }
  // Update areas accumulate until a paint clears them, so without this step one case's area would
  // be merged into the next one's. The assertion only leaves this helper; the calling test carries
  // on.
  void Settle() {
    list_->Invalidate(FALSE);
    Pump();
    ASSERT_TRUE(Pending().IsRectEmpty());
  }
};

TEST_F(MarkupListRepaint, EachOperationRepaintsWhatItChanged) {
  CreateList(300, 200);
  for (int i = 0; i < 3; ++i) list_->InsertItem("row", 0, MARKUPLIST_HTML_TEXT, 40);
  const CRect whole(0, 0, 300, 200);
  const CRect second(0, 40, 300, 80);
  // The cases share one list and run in order. The "insert" case adds a fourth row at index 3,
  // which "delete" later removes, so moving or dropping either changes what the other cases meet.
  struct Case {
    const char* what;
    std::function<void(CMarkupListCtrl&)> operation;
    CRect expected;
  } cases[] = {
      {"insert", [](CMarkupListCtrl& l) { l.InsertItem("more", 0, MARKUPLIST_HTML_TEXT, 10); }, CRect()},
      {"data", [](CMarkupListCtrl& l) { l.SetItemData(1, 5); }, CRect()},
      {"image", [](CMarkupListCtrl& l) { l.SetItemImage(1, 2); }, second},
      {"check", [](CMarkupListCtrl& l) { l.SetItemCheck(1, TRUE); }, second},
      {"text", [](CMarkupListCtrl& l) { l.SetItemText(1, "new", FALSE); }, second},
      {"text and height", [](CMarkupListCtrl& l) { l.SetItemText(1, "new", TRUE); }, whole},
      {"style", [](CMarkupListCtrl& l) { l.SetExtendedStyle(MARKUPLIST_STYLE_GRIDLINES); }, whole},
      {"visible", [](CMarkupListCtrl& l) { l.EnsureVisible(0); }, CRect()},
      {"delete", [](CMarkupListCtrl& l) { l.DeleteItem(3); }, whole},
      {"delete missing", [](CMarkupListCtrl& l) { l.DeleteItem(9); }, CRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settle();
    c.operation(*list_);
    EXPECT_EQ(c.expected, Pending());
  }
  // Focus changes repaint the selected row.
  Settle();
  // A y of 50 falls in row 1, which starts at 40.
  Click(CPoint(10, 50));
  ASSERT_EQ(1, list_->GetSelectedItem());
  // The rectangle is read from the list because the "text and height" case may have given row 1
  // another height, so the earlier constant need not hold.
  const CRect selected = list_->GetItemRect(1);
  parent_.GetDlgItem(IDOK)->SetFocus();
  EXPECT_EQ(selected, Pending());
  // Clears the area left by losing the focus; otherwise the next check would pass even if gaining
  // it repainted nothing.
  Settle();
  list_->SetFocus();
  EXPECT_EQ(selected, Pending());
}

}  // namespace
}  // namespace markup_list_test
