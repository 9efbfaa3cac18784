/*
 * Exercises CString from construction and formatting to searching, slicing and replacing. Bad
 * input gives an empty or shortened result instead of an overrun, and writing through GetBuffer
 * must end with ReleaseBuffer.
 */
#include <gtest/gtest.h>

#include "afx/CString.h"

TEST(CString, ConstructionFromNullIsEmpty) {
  CString s(static_cast<const char*>(nullptr));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ(static_cast<const char*>(s), "");
}

TEST(CString, FormatAppendAndCompare) {
  CString s;
  s.Format("%s-%d", "ab", 42);
  EXPECT_EQ(s, "ab-42");
  s += "x";
  s += 'y';
  EXPECT_EQ(s.GetLength(), 7);
  EXPECT_TRUE(s == CString("ab-42xy"));
  EXPECT_LT(CString("a"), CString("b"));
  EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
}

TEST(CString, FormatLongerThanAnyFixedBuffer) {
  const std::string big(10000, 'q');
  CString s;
  s.Format("<%s>", big.c_str());
  EXPECT_EQ(s.GetLength(), 10002);
}

TEST(CString, OutOfRangeIndexesAreClampedNotOverrun) {
  CString s("hello");
  EXPECT_EQ(s.GetAt(-1), '\0');
  // Index 5 is one past the last character of "hello".
  EXPECT_EQ(s.GetAt(5), '\0');
  EXPECT_EQ(s.Left(99), "hello");
  EXPECT_EQ(s.Right(-3), "");
  EXPECT_EQ(s.Mid(3, 99), "lo");
  EXPECT_EQ(s.Mid(99), "");
  EXPECT_EQ(s.Find('l', 99), -1);
}

TEST(CString, BufferRoundTrip) {
  CString s;
  char* p = s.GetBuffer(16);
  std::snprintf(p, 16, "abc");
  // Finds the length again from the NUL that snprintf wrote: 3, not the 16 requested.
  s.ReleaseBuffer();
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(s.GetLength(), 3);
}

TEST(CString, ReplaceAndTrim) {
  CString s("  a|b|c  ");
  EXPECT_EQ(s.Replace('|', '"'), 2);
  s.Trim();
  EXPECT_EQ(s, "a\"b\"c");
  // The replacement is longer than what it replaces, so the text grows from 5 to 7 characters.
  EXPECT_EQ(s.Replace("\"", "--"), 2);
  EXPECT_EQ(s, "a--b--c");
}
