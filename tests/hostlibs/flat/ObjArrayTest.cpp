#include <gtest/gtest.h>

#include "host/zqwflat.h"

namespace {

// An object that counts its destructions, to see what an array frees.
struct Counted : CObjArrayEx {
  explicit Counted(int* freed) : freed_(freed) {}
  ~Counted() override { ++*freed_; }
  int* freed_;
};

TEST(ObjArray, InsertsInOrderAndWalksByIndex) {
  int freed = 0;
  CObjArrayEx array;
  auto* b = new Counted(&freed);
  auto* d = new Counted(&freed);
  auto* a = new Counted(&freed);
  auto* c = new Counted(&freed);
  ASSERT_TRUE(array.InsertObjAfter(b, nullptr));   // b
  ASSERT_TRUE(array.InsertObjAfter(d, b));         // b d
  ASSERT_TRUE(array.InsertObjBefore(a, nullptr));  // a b d
  ASSERT_TRUE(array.InsertObjBefore(c, d));        // a b c d
  EXPECT_EQ(array.GetCount(), 4u);

  std::vector<CObjArray*> walked;
  unsigned cursor = 99;
  for (CObjArray* object = array.GetFirst(&cursor); object; object = array.GetNext(&cursor)) walked.push_back(object);
  EXPECT_EQ(walked, (std::vector<CObjArray*>{a, b, c, d}));
  EXPECT_EQ(array.Find(c), 2);
  EXPECT_EQ(c->GetParentArray(), &array);

  EXPECT_TRUE(array.RemoveObj(b));
  EXPECT_EQ(freed, 1);
  Counted never_inserted(&freed);
  EXPECT_FALSE(array.RemoveObj(&never_inserted));
  EXPECT_EQ(array.Find(d), 2);
  array.Cleanup();
  EXPECT_EQ(freed, 4);  // the three left; the one on the stack is still alive
  EXPECT_EQ(array.GetCount(), 0u);
  EXPECT_EQ(array.GetFirst(&cursor), nullptr);
  EXPECT_EQ(array.GetNext(&cursor), nullptr);
}

TEST(ObjArray, RefusesInsertsThatWouldHoldAnObjectTwiceOrMakeACycle) {
  int freed = 0;
  {
    CObjArrayEx outer;
    auto* inner = new Counted(&freed);
    auto* leaf = new Counted(&freed);
    ASSERT_TRUE(outer.InsertObjAfter(inner, nullptr));
    ASSERT_TRUE(inner->InsertObjAfter(leaf, nullptr));

    EXPECT_FALSE(outer.InsertObjAfter(nullptr, nullptr));
    EXPECT_FALSE(outer.InsertObjAfter(inner, nullptr));   // already here
    EXPECT_FALSE(outer.InsertObjAfter(leaf, nullptr));    // held by another array
    EXPECT_FALSE(inner->InsertObjAfter(inner, nullptr));  // itself

    auto* stray = new Counted(&freed);
    EXPECT_FALSE(outer.InsertObjAfter(stray, leaf));  // `after` is not in this array
    EXPECT_FALSE(outer.InsertObjBefore(stray, leaf));
    delete stray;  // a refused object stays the caller's
    EXPECT_EQ(freed, 1);

    // An array must not take one of its holders, however far up.
    CObjArray plain;
    auto* middle = new Counted(&freed);
    ASSERT_TRUE(plain.InsertObjAfter(middle, nullptr));
    auto* top = new Counted(&freed);
    ASSERT_TRUE(top->InsertObjAfter(new Counted(&freed), nullptr));
    CObjArray* below_top = top->GetFirst(nullptr);
    ASSERT_TRUE(middle->InsertObjAfter(top, nullptr));
    EXPECT_FALSE(static_cast<CObjArrayEx*>(below_top)->InsertObjAfter(middle, nullptr));
  }
  EXPECT_EQ(freed, 6);
}

TEST(ObjArray, NullCursorsAreSafe) {
  CObjArray array;
  array.InsertObjAfter(new CObjArray, nullptr);
  EXPECT_NE(array.GetFirst(nullptr), nullptr);
  EXPECT_EQ(array.GetNext(nullptr), nullptr);
  EXPECT_EQ(array.Find(nullptr), -1);
  EXPECT_FALSE(array.RemoveObj(nullptr));
}

TEST(ObjArray, FreesAVeryDeepChainWithoutRecursing) {
  // Each level would take a stack frame if freeing recursed.
  auto* root = new CObjArrayEx;
  CObjArrayEx* at = root;
  for (int level = 0; level < 200000; ++level) {
    auto* next = new CObjArrayEx;
    ASSERT_TRUE(at->InsertObjAfter(next, nullptr));
    at = next;
  }
  delete root;
}

}  // namespace
