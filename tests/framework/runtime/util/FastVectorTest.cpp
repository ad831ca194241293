/*
 * Tests a growable array whose storage and counters are public. The number of elements and the
 * capacity are separate, and much here depends on which of the two bounds an operation: reading
 * and writing by index go up to the capacity, while removing, inserting and enumerating stop at
 * the count. Slots shows the whole storage, spare slots included, so the tests can see what an
 * operation leaves behind the last element. Growth is by a fixed increment, without which a full
 * list cannot take more.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/runtime/util/FastVector.h"
#include "tests/framework/runtime/util/TestObjects.h"

namespace orvel {
namespace {

using utiltest::N;
using utiltest::Num;
using ObjFastVector = FastVector<>;
using sys::ObjectPtr;

// The contents of every storage slot, spare ones included (0 for empty).
std::vector<int> Slots(const FastVector<std::shared_ptr<Num>>& v) {
  std::vector<int> out;
  for (int32_t i = 0; i < v.Capacity(); ++i) {
    const auto& p = v.elementData[i];
    // A number 0 and an empty slot look the same here, so a test that stores 0 must also check
    // Size.
    out.push_back(p ? p->Value() : 0);
  }
  return out;
}

// The list starts without storage and grows by 2, so three values give capacity 4 with one spare
// slot.
FastVector<std::shared_ptr<Num>> Of(std::initializer_list<int> values) {
  FastVector<std::shared_ptr<Num>> v;
  for (int x : values) v.AddElement(N(x));
  return v;
}

TEST(FastVector, GrowsByTheIncrement) {
  ObjFastVector v;
  EXPECT_EQ(v.Capacity(), 0);
  EXPECT_TRUE(v.elementData.IsNull());
  // Each full storage grows by 2 and does not double: adds 1, 3, 5 and 7 are the ones that enlarge
  // it. A null counts as an element like any other.
  const int expected[] = {2, 2, 4, 4, 6, 6, 8};
  for (int i = 0; i < 7; ++i) {
    v.AddElement(nullptr);
    EXPECT_EQ(v.Capacity(), expected[i]) << "after add " << i + 1;
    EXPECT_EQ(v.elementData.Length(), v.bufSize);
  }

  // Starts with room for 3 and grows by 10, so the fourth element takes the capacity to 13.
  FastVector<int> wide(3, 10);
  for (int i = 0; i < 3; ++i) wide.AddElement(i);
  EXPECT_EQ(wide.Capacity(), 3);
  wide.InsertElementAt(9, 0);
  EXPECT_EQ(wide.Capacity(), 13);
  EXPECT_EQ(wide.elementCount, 4);
}

TEST(FastVector, InitialCapacities) {
  struct Case {
    int32_t initial;
    int32_t capacity;
    // Whether an array exists from the start. With capacity 0 the storage is null, not an empty
    // array, and a negative capacity counts as 0.
    bool storage;
  };
  const Case cases[] = {{0, 0, false}, {-3, 0, false}, {5, 5, true}, {1, 1, true}};
  for (const auto& c : cases) {
    FastVector<int> v(c.initial);
    EXPECT_EQ(v.Capacity(), c.capacity) << c.initial;
    EXPECT_EQ(v.Size(), 0) << c.initial;
    EXPECT_EQ(!v.elementData.IsNull(), c.storage) << c.initial;
    EXPECT_EQ(v.capacityIncrement, 2) << c.initial;
  }
  FastVector<int> five(5);
  const std::string text = five.ToString().ToUtf8();
  // The number in the text is the capacity; the list has no elements at this point.
  EXPECT_TRUE(text.ends_with(":size=5")) << text;
}

TEST(FastVector, AccessIsCheckedAgainstTheStorageOnly) {
  auto v = Of({1, 2});
  v.AddElement(N(3));
  v.RemoveElementAt(2);  // 2 elements, capacity 4, slot 2 and 3 empty
  ASSERT_EQ(v.Capacity(), 4);
  EXPECT_EQ(v.ElementAt(3), nullptr);
  EXPECT_THROW(v.ElementAt(4), sys::IndexOutOfRangeException);
  EXPECT_THROW(v.ElementAt(-1), sys::IndexOutOfRangeException);
  // Writing past the count leaves the count alone, so the 7 is stored but is not an element.
  v.SetElementAt(N(7), 3);  // writes a spare slot
  EXPECT_EQ(v.Size(), 2);
  EXPECT_EQ(Slots(v), (std::vector<int>{1, 2, 0, 7}));

  // Null storage behaves like length 0: the error is about the index, not a null reference.
  ObjFastVector none;
  EXPECT_THROW(none.ElementAt(0), sys::IndexOutOfRangeException);
  EXPECT_THROW(none.FirstElement(), sys::IndexOutOfRangeException);
  EXPECT_THROW(none.SetElementAt(nullptr, 0), sys::IndexOutOfRangeException);
}

TEST(FastVector, RemovingShiftsDownAndClearsTheFreedSlot) {
  auto v = Of({1, 2, 3});
  v.RemoveElementAt(0);
  EXPECT_EQ(v.Size(), 2);
  EXPECT_EQ(Slots(v), (std::vector<int>{2, 3, 0, 0}));
  // Slots past the count are not elements: removing one fails, nothing changes.
  EXPECT_THROW(v.RemoveElementAt(3), sys::IndexOutOfRangeException);
  // Slot 2 exists, and ElementAt would accept it, but removal is checked against the count of 2.
  EXPECT_THROW(v.RemoveElementAt(2), sys::IndexOutOfRangeException);
  EXPECT_EQ(Slots(v), (std::vector<int>{2, 3, 0, 0}));
  EXPECT_EQ(v.Size(), 2);
}

TEST(FastVector, InsertMovesLaterElementsUp) {
  auto v = Of({1, 3});
  v.InsertElementAt(N(2), 1);
  v.InsertElementAt(N(0), 0);
  // Index 4 equals the count, which is still allowed and appends. The first insert had grown the
  // storage from 2 to 4, and this one takes it to 6.
  v.InsertElementAt(N(4), 4);
  EXPECT_EQ(Slots(v), (std::vector<int>{0, 1, 2, 3, 4, 0}));
  EXPECT_THROW(v.InsertElementAt(N(9), 6), sys::IndexOutOfRangeException);
  // Tells the zeros above apart: the first is an element, the last a spare slot.
  EXPECT_EQ(v.Size(), 5);
}

TEST(FastVector, KeepAndFullRemoval) {
  ObjFastVector v;
  auto a = N(1);
  v.AddElement(a);
  v.AddElement(N(2));
  // Resets the count and nothing else, so the slots go on owning their objects until they are
  // overwritten or the storage is dropped.
  v.RemoveAllElementsKeep();
  EXPECT_EQ(v.Size(), 0);
  EXPECT_EQ(v.Capacity(), 2);
  EXPECT_EQ(v.ElementAt(0), a);  // the slot still refers to the former element

  v.RemoveAllElements();
  EXPECT_EQ(v.Capacity(), 0);
  EXPECT_TRUE(v.elementData.IsNull());
  v.AddElement(a);
  EXPECT_EQ(v.Capacity(), 2);
}

TEST(FastVector, PlainSearchesAcceptEqualElementsFastOnesOnlyTheSame) {
  auto five = N(5);
  FastVector<std::shared_ptr<Num>> v;
  v.AddElement(N(1));
  v.AddElement(nullptr);
  v.AddElement(five);
  // Equal to five but a different object, which is what separates the two kinds of search: plain
  // ones ask for equality, fast ones for the same object.
  const auto otherFive = N(5);
  EXPECT_TRUE(v.Contains(otherFive));
  EXPECT_FALSE(v.ContainsFast(otherFive));
  EXPECT_TRUE(v.ContainsFast(five));
  EXPECT_EQ(v.IndexOf(otherFive), 2);
  EXPECT_EQ(v.IndexOfFast(otherFive), -1);
  EXPECT_EQ(v.IndexOf(nullptr), 1);
  EXPECT_EQ(v.IndexOf(otherFive, 3), -1);  // at or beyond the count
  EXPECT_EQ(v.LastIndexOfFast(five), 2);
  EXPECT_FALSE(v.RemoveElementFast(otherFive));
  EXPECT_TRUE(v.RemoveElement(otherFive));
  EXPECT_EQ(v.Size(), 2);
  EXPECT_FALSE(v.RemoveElement(N(42)));
  EXPECT_EQ(v.Size(), 2);
}

TEST(FastVector, LastIndexOfFromAnIndexLooksAtSpareSlots) {
  auto v = Of({1, 2});  // capacity 2
  v.AddElement(N(3));
  v.RemoveElementAt(2);
  auto spare = N(8);
  v.SetElementAt(spare, 3);  // 2 elements, capacity 4, slot 3 spare
  // The search begins at the given index itself and goes down. The index is checked against the
  // capacity of 4, so 3 is accepted and 4 throws, while -1 leaves nothing to search.
  EXPECT_EQ(v.LastIndexOf(N(8), 3), 3);
  EXPECT_EQ(v.LastIndexOfFast(spare, 3), 3);
  EXPECT_EQ(v.LastIndexOf(N(8)), -1);  // without an index: below the count only
  EXPECT_EQ(v.LastIndexOf(N(8), -1), -1);
  EXPECT_THROW(v.LastIndexOf(N(8), 4), sys::IndexOutOfRangeException);
}

TEST(FastVector, SetSizeAndTrim) {
  auto v = Of({1, 2, 3});
  v.RemoveElementAt(2);  // [1, 2], capacity 4
  // Beyond the capacity the storage becomes exactly the requested size, not the next step of the
  // increment, and the new slots are empty.
  v.SetSize(6);
  EXPECT_EQ(v.Capacity(), 6);
  EXPECT_EQ(v.Size(), 6);
  EXPECT_EQ(Slots(v), (std::vector<int>{1, 2, 0, 0, 0, 0}));
  // Going below the count cuts the storage as well, from 6 slots to 1. Growing within the
  // capacity, as w does below, keeps the storage.
  v.SetSize(1);
  EXPECT_EQ(v.Capacity(), 1);
  EXPECT_EQ(Slots(v), (std::vector<int>{1}));
  EXPECT_THROW(v.SetSize(-1), sys::OverflowException);
  EXPECT_EQ(Slots(v), (std::vector<int>{1}));

  auto w = Of({1, 2});
  w.AddElement(N(3));  // capacity 4
  w.RemoveElementAt(2);
  w.SetElementAt(N(9), 2);
  w.SetSize(3);  // within the capacity: the spare slot becomes an element as it is
  EXPECT_EQ(w.Capacity(), 4);
  EXPECT_EQ(w.ElementAt(2)->Value(), 9);
  w.TrimToSize();
  EXPECT_EQ(Slots(w), (std::vector<int>{1, 2, 9}));

  ObjFastVector empty(4);
  empty.EnsureCapacity(100);
  EXPECT_EQ(empty.Capacity(), 4);
  // With no elements the storage is dropped altogether.
  empty.TrimToSize();
  EXPECT_EQ(empty.Capacity(), 0);
  EXPECT_TRUE(empty.elementData.IsNull());
}

TEST(FastVector, FullListWithoutAPositiveIncrementFailsAndKeepsItsElements) {
  struct Case {
    int32_t increment;
  };
  for (const Case c : {Case{0}, Case{-1}, Case{-5}}) {
    FastVector<int> v(2, c.increment);
    v.AddElement(1);
    v.AddElement(2);
    EXPECT_ANY_THROW(v.AddElement(3)) << c.increment;
    // The insert has to fail before it shifts anything, or the 1 and 2 checked below would have
    // moved.
    EXPECT_ANY_THROW(v.InsertElementAt(3, 0)) << c.increment;
    EXPECT_EQ(v.Size(), 2) << c.increment;
    EXPECT_EQ(v.ElementAt(0), 1) << c.increment;
    EXPECT_EQ(v.ElementAt(1), 2) << c.increment;
  }
}

TEST(FastVector, CopyIntoCopiesWhatFitsThenFails) {
  FastVector<int> v;
  for (int x : {1, 2, 3}) v.AddElement(x);
  sys::IntArray shorter(2);
  // The room is not checked beforehand: 1 and 2 are already in the target when the third element
  // fails.
  EXPECT_THROW(v.CopyInto(shorter), sys::IndexOutOfRangeException);
  EXPECT_TRUE(SequenceEqual(shorter, sys::IntArray{1, 2}));
  sys::IntArray longer{7, 7, 7, 7};
  v.CopyInto(longer);
  EXPECT_TRUE(SequenceEqual(longer, sys::IntArray{1, 2, 3, 7}));
}

TEST(FastVector, EnumerationYieldsOnlyTheElements) {
  FastVector<int> v;
  for (int x : {1, 2, 3}) v.AddElement(x);  // capacity 4
  std::vector<int> seen;
  for (int x : v) seen.push_back(x);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

  auto e = v.GetEnumerator();
  seen.clear();
  while (e.MoveNext()) seen.push_back(e.Current());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // An enumerator runs once; a second pass needs a new one from GetEnumerator.
  EXPECT_THROW(e.Reset(), sys::NotSupportedException);

  FastVector<int> none;
  auto n = none.GetEnumerator();
  EXPECT_FALSE(n.MoveNext());
  int count = 0;
  // Adding 1 makes even a wrongly yielded 0 show up in the count.
  for (int x : none) count += x + 1;
  EXPECT_EQ(count, 0);
}

TEST(FastVector, EqualityIsIdentityAndMovingEmptiesTheSource) {
  FastVector<int> a;
  FastVector<int> b;
  EXPECT_TRUE(a.Equals(&a));
  // Both lists are empty, so a comparison by contents would have called them equal.
  EXPECT_FALSE(a.Equals(&b));
  a.AddElement(4);
  FastVector<int> moved(std::move(a));
  EXPECT_EQ(moved.Size(), 1);
  EXPECT_EQ(a.Size(), 0);  // NOLINT: the moved-from list is a valid empty list
  EXPECT_EQ(a.Capacity(), 0);
  // Works because the moved-from list still has a positive increment and can allocate storage
  // afresh.
  a.AddElement(5);
  EXPECT_EQ(a.ElementAt(0), 5);
}

}  // namespace
}  // namespace orvel
