/*
 * Pins down how Vector and VList behave as containers with phone-style method names: growth,
 * argument order, searching, equality and enumeration. A Vector object is a handle on shared
 * storage, so copies and the untyped view see each other's changes, and equality asks whether the
 * storage is the same. Elements, in contrast, are compared by their own equality, for which Num
 * and Plain supply the two opposite cases. A change of the vector makes a running enumeration fail
 * at its next step. The last test covers VList, which throws where Vector answers null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/runtime/util/VList.h"
#include "framework/runtime/util/Vector.h"
#include "tests/framework/runtime/util/TestObjects.h"

namespace orvel {
namespace {

using utiltest::N;
using utiltest::Num;
using utiltest::Plain;
using ObjVector = Vector<>;

// Reads by index and not with a range loop, so the content checks do not depend on the enumerator,
// which has tests of its own.
std::vector<int> Values(const Vector<int>& v) {
  std::vector<int> out;
  for (int32_t i = 0; i < v.Size(); ++i) out.push_back(v.ElementAt(i));
  return out;
}

// The first element takes the capacity from 0 to 4, and a full vector then doubles: the fifth add
// gives 8 and the ninth 16.
TEST(Vector, CapacityDoublesFromFourAndIgnoresTheIncrement) {
  ObjVector v;
  EXPECT_EQ(v.Size(), 0);
  EXPECT_EQ(v.Capacity(), 0);
  EXPECT_TRUE(v.IsEmpty());
  const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 9; ++i) {
    v.AddElement(nullptr);
    EXPECT_EQ(v.Capacity(), expected[i]) << "after add " << i + 1;
  }

  // The second argument, 5, is the increment and has no effect: the eleventh element grows 10 to
  // 20, not to 15.
  Vector<int> ten(10, 5);
  EXPECT_EQ(ten.Capacity(), 10);
  for (int i = 0; i < 11; ++i) ten.AddElement(i);
  EXPECT_EQ(ten.Capacity(), 20);

  EXPECT_THROW(Vector<int>(-1), sys::ArgumentOutOfRangeException);
}

// EnsureCapacity and TrimToSize set the exact number and do not round to the doubling steps. A
// request below the present capacity does nothing, and removing all elements keeps the capacity.
TEST(Vector, EnsureTrimAndClearSetTheCapacityExactly) {
  Vector<int> v;
  v.EnsureCapacity(7);
  EXPECT_EQ(v.Capacity(), 7);
  v.EnsureCapacity(3);
  EXPECT_EQ(v.Capacity(), 7);
  for (int i = 0; i < 3; ++i) v.AddElement(i);
  v.TrimToSize();
  EXPECT_EQ(v.Capacity(), 3);
  EXPECT_EQ(Values(v), (std::vector<int>{0, 1, 2}));
  v.AddElement(3);  // grows by doubling from the trimmed size
  EXPECT_EQ(v.Capacity(), 6);
  v.RemoveAllElements();
  EXPECT_EQ(v.Size(), 0);
  EXPECT_EQ(v.Capacity(), 6);
}

TEST(Vector, ClearDropsTheReferencesItHeld) {
  auto held = N(1);
  std::weak_ptr<Num> watch = held;
  Vector<std::shared_ptr<Num>> v;
  v.AddElement(held);
  // From here the vector holds the last strong reference, so the object lives exactly until Clear
  // lets go of it.
  held.reset();
  v.Clear();
  EXPECT_TRUE(watch.expired());
}

// The content goes from 10, 30 to 10, 20, 30, then to 5, 10, 20, 30, and the two setters replace
// the last two values. The values differ from the indexes, so swapped arguments would show.
TEST(Vector, PhoneStyleArgumentOrder) {
  Vector<int> v;
  v.AddElement(10);
  v.Add(30);
  v.InsertElementAt(20, 1);      // element first, then index
  v.Add(0, 5);                   // index first in this one form
  v.SetElementAt(25, 2);
  v.Set(35, 3);
  EXPECT_EQ(Values(v), (std::vector<int>{5, 10, 25, 35}));
  v.InsertElementAt(40, v.Size());  // at the size: appends
  EXPECT_EQ(v.LastElement(), 40);
  v.RemoveElementAt(0);
  // With an int element, Remove(0) means the index 0 and not the value 0: it takes away the 10
  // that had moved to the front.
  v.Remove(0);
  EXPECT_EQ(Values(v), (std::vector<int>{25, 35, 40}));
  EXPECT_EQ(v.Get(1), 35);
  EXPECT_EQ(v.FirstElement(), 25);
}

// Each operation must check its index before it touches the storage, so the three elements are
// compared again after the exception.
TEST(Vector, IndexesOutsideTheRangeFailWithoutChange) {
  struct Case {
    const char* name;
    std::function<void(Vector<int>&)> op;
  };
  const Case cases[] = {
      {"ElementAt(-1)", [](Vector<int>& v) { v.ElementAt(-1); }},
      {"ElementAt(size)", [](Vector<int>& v) { v.ElementAt(3); }},
      {"SetElementAt(size)", [](Vector<int>& v) { v.SetElementAt(9, 3); }},
      {"RemoveElementAt(size)", [](Vector<int>& v) { v.RemoveElementAt(3); }},
      {"InsertElementAt(size + 1)", [](Vector<int>& v) { v.InsertElementAt(9, 4); }},
      {"InsertElementAt(-1)", [](Vector<int>& v) { v.InsertElementAt(9, -1); }},
      {"Add(size + 1, x)", [](Vector<int>& v) { v.Add(4, 9); }},
      {"IndexOf(x, size + 1)", [](Vector<int>& v) { v.IndexOf(1, 4); }},
      {"LastIndexOf(x, size)", [](Vector<int>& v) { v.LastIndexOf(1, 3); }},
      {"SetSize(-1)", [](Vector<int>& v) { v.SetSize(-1); }},
  };
  for (const auto& c : cases) {
    Vector<int> v;
    for (int x : {1, 2, 3}) v.AddElement(x);
    EXPECT_THROW(c.op(v), sys::ArgumentOutOfRangeException) << c.name;
    EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3})) << c.name;
  }
  Vector<int> empty;
  // An empty vector accepts any start for LastIndexOf and answers -1, while one with elements
  // refuses a start equal to its size.
  EXPECT_EQ(empty.LastIndexOf(1, 5), -1);
  EXPECT_EQ(empty.IndexOf(1, 0), -1);
}

// The padding is the element type's null value: a null pointer for objects and 0 for int.
// Shrinking keeps the elements at the front.
TEST(Vector, SetSizePadsWithNullsAndCutsFromTheEnd) {
  ObjVector v;
  v.SetSize(3);
  ASSERT_EQ(v.Size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v.ElementAt(i), nullptr);
  auto a = N(1);
  v.SetElementAt(a, 0);
  v.SetSize(1);
  ASSERT_EQ(v.Size(), 1);
  EXPECT_EQ(v.ElementAt(0), a);

  Vector<int> numbers;
  numbers.SetSize(2);
  EXPECT_EQ(Values(numbers), (std::vector<int>{0, 0}));
}

TEST(Vector, FirstAndLastOfAnEmptyVectorAreNull) {
  ObjVector v;
  EXPECT_EQ(v.FirstElement(), nullptr);
  EXPECT_EQ(v.LastElement(), nullptr);
  Vector<sys::String> texts;
  EXPECT_TRUE(texts.FirstElement().IsNull());
}

// A null text is an element like any other and is found by searching for null.
TEST(Vector, SearchesUseTheElementsOwnEquality) {
  Vector<sys::String> texts;
  texts.AddElement(sys::String(u"a"));
  texts.AddElement(sys::String());
  texts.AddElement(sys::String(u"b"));
  texts.AddElement(sys::String(u"a"));
  const sys::String otherA(std::u16string(u"a"));  // a different text object
  EXPECT_EQ(texts.IndexOf(otherA), 0);
  EXPECT_EQ(texts.LastIndexOf(otherA), 3);
  // The start index is included. IndexOf goes forward from 1 and meets the match at 3; LastIndexOf
  // goes backward from 2 and meets the one at 0.
  EXPECT_EQ(texts.IndexOf(otherA, 1), 3);
  EXPECT_EQ(texts.LastIndexOf(otherA, 2), 0);
  EXPECT_EQ(texts.IndexOf(sys::String()), 1);
  EXPECT_FALSE(texts.Contains(sys::String(u"c")));

  ObjVector objects;
  auto plain = std::make_shared<Plain>();
  objects.AddElement(N(5));
  objects.AddElement(plain);
  EXPECT_TRUE(objects.Contains(N(5)));                      // equal value, other object
  EXPECT_FALSE(objects.Contains(std::make_shared<Plain>()));  // no equality of its own
  EXPECT_EQ(objects.IndexOf(plain), 1);
  EXPECT_EQ(objects.IndexOf(nullptr), -1);
}

// Only the 2 at index 1 goes, and the later one moves up. A value that is not there returns false
// and changes nothing.
TEST(Vector, RemoveElementTakesOnlyTheFirstEqualOne) {
  Vector<int> v;
  for (int x : {1, 2, 1, 2}) v.AddElement(x);
  EXPECT_TRUE(v.RemoveElement(2));
  EXPECT_EQ(Values(v), (std::vector<int>{1, 1, 2}));
  EXPECT_FALSE(v.RemoveElement(7));
  EXPECT_EQ(Values(v), (std::vector<int>{1, 1, 2}));

  Vector<sys::String> texts;
  texts.AddElement(sys::String(u"x"));
  // For a text element Remove takes the element itself and looks for it by equality; it does not
  // take an index.
  EXPECT_TRUE(texts.Remove(sys::String(u"x")));
  EXPECT_TRUE(texts.IsEmpty());
}

// Two vectors with equal content are still unequal. Copying the object does not copy the elements,
// so an add through the alias shows in the original.
TEST(Vector, EqualityIsIdentityOfStorage) {
  Vector<int> a;
  Vector<int> b;
  a.AddElement(1);
  b.AddElement(1);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a.Equals(&b));

  Vector<int> alias = a;  // a second vector object over the same storage
  EXPECT_TRUE(alias == a);
  EXPECT_TRUE(a.Equals(&alias));
  alias.AddElement(2);
  EXPECT_EQ(a.Size(), 2);

  Plain other;
  EXPECT_FALSE(a.Equals(&other));
  EXPECT_TRUE(a.Equals(&a));
  EXPECT_FALSE(a.Equals(nullptr));
}

// The conversion copies no elements either, so both views grow together. The element type is
// checked when an element is read through the typed view, not when it is stored through the
// untyped one.
TEST(Vector, TypedVectorOfObjectsConvertsToTheUntypedViewOverOneStorage) {
  Vector<std::shared_ptr<Num>> typed;
  typed.AddElement(N(1));
  ObjVector untyped = typed;
  EXPECT_TRUE(untyped == typed);
  EXPECT_TRUE(untyped.Equals(&typed));
  EXPECT_TRUE(typed.Equals(&untyped));

  untyped.AddElement(N(2));
  ASSERT_EQ(typed.Size(), 2);
  EXPECT_EQ(typed.ElementAt(1)->Value(), 2);

  // An element of another class, put in through the untyped view, fails to
  // read back through the typed one.
  untyped.AddElement(std::make_shared<Plain>());
  EXPECT_THROW(typed.ElementAt(2), sys::InvalidCastException);
  // LastElement and ToArray reach the foreign element too and fail in the same way.
  EXPECT_THROW(typed.LastElement(), sys::InvalidCastException);
  EXPECT_THROW(typed.ToArray(), sys::InvalidCastException);
  // Null fits every object type, so replacing the foreign element makes index 2 readable again.
  untyped.SetElementAt(nullptr, 2);
  EXPECT_EQ(typed.ElementAt(2), nullptr);
}

TEST(Vector, VectorsAsElementsCompareByStorage) {
  auto inner = std::make_shared<Vector<int>>();
  ObjVector outer;
  outer.AddElement(inner);
  // Copying the inner vector gives a new object on the same storage, which counts as equal; a new
  // empty vector has storage of its own.
  EXPECT_TRUE(outer.Contains(std::make_shared<Vector<int>>(*inner)));  // same storage
  EXPECT_FALSE(outer.Contains(std::make_shared<Vector<int>>()));
}

// SetElementAt counts as a change although the size stays the same, and even a vector emptied
// during the loop must throw instead of simply ending it.
TEST(Vector, ChangingTheVectorFailsTheNextStepOfAnEnumeration) {
  struct Case {
    const char* name;
    std::function<void(Vector<int>&)> change;
  };
  const Case cases[] = {
      {"AddElement", [](Vector<int>& v) { v.AddElement(9); }},
      {"SetElementAt", [](Vector<int>& v) { v.SetElementAt(9, 0); }},
      {"RemoveElementAt", [](Vector<int>& v) { v.RemoveElementAt(2); }},
      {"RemoveAllElements", [](Vector<int>& v) { v.RemoveAllElements(); }},
      {"SetSize", [](Vector<int>& v) { v.SetSize(5); }},
  };
  for (const auto& c : cases) {
    Vector<int> v;
    for (int x : {1, 2, 3}) v.AddElement(x);
    int seen = 0;
    auto loop = [&] {
      for (int x : v) {
        ++seen;
        // The change happens at the second element, so the step to the third one throws and seen
        // stops at 2.
        if (x == 2) c.change(v);
      }
    };
    EXPECT_THROW(loop(), sys::InvalidOperationException) << c.name;
    EXPECT_EQ(seen, 2) << c.name;

    Vector<int> w;
    for (int x : {1, 2, 3}) w.AddElement(x);
    auto e = w.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    c.change(w);
    EXPECT_THROW(e.MoveNext(), sys::InvalidOperationException) << c.name;
  }
}

// The enumerator takes note of the vector's state at its first step, not when it is created.
TEST(Vector, EnumeratorWalksOnceAndCannotBeReset) {
  Vector<int> v;
  for (int x : {4, 5}) v.AddElement(x);
  auto e = v.GetEnumerator();
  v.AddElement(6);  // before the first step: part of the walk
  std::vector<int> seen;
  while (e.MoveNext()) seen.push_back(e.Current());
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 6}));
  EXPECT_FALSE(e.MoveNext());
  EXPECT_THROW(e.Reset(), sys::NotSupportedException);

  auto d = v.GetEnumerator();
  ASSERT_TRUE(d.MoveNext());
  d.Dispose();
  v.AddElement(7);
  EXPECT_FALSE(d.MoveNext());  // ended: a later change is not reported
}

// The shorter of the two lengths decides: a target of 2 gets the first two elements, and a target
// of 5 keeps its last two values.
TEST(Vector, CopyIntoFillsOnlyWhatFitsAndLeavesTheTail) {
  Vector<int> v;
  for (int x : {1, 2, 3}) v.AddElement(x);
  sys::IntArray shorter(2);
  v.CopyInto(shorter);
  EXPECT_TRUE(SequenceEqual(shorter, sys::IntArray{1, 2}));
  sys::IntArray longer{9, 9, 9, 9, 9};
  v.CopyInto(longer);
  EXPECT_TRUE(SequenceEqual(longer, sys::IntArray{1, 2, 3, 9, 9}));
  v.CopyInto(sys::IntArray());  // null: nothing
  EXPECT_TRUE(SequenceEqual(v.ToArray(), sys::IntArray{1, 2, 3}));
}

// The element comes before the index here too: SetElementAt(5, 1) puts 5 at index 1, which makes
// the content 0, 5, 7.
TEST(VList, PhoneStyleNamesOverATypedList) {
  VList<int> list(4, 99);
  list.AddElement(1);
  list.InsertElementAt(0, 0);
  list.SetElementAt(5, 1);
  list.Add(7);
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list.FirstElement(), 0);
  EXPECT_EQ(list.LastElement(), 7);
  EXPECT_EQ(list.ElementAt(1), 5);
  EXPECT_TRUE(list.RemoveElement(5));
  EXPECT_FALSE(list.RemoveElement(5));
  list.RemoveElementAt(0);
  EXPECT_EQ(list.Get(0), 7);
  list.RemoveAllElements();
  EXPECT_TRUE(list.IsEmpty());
  // An empty VList throws for its first and last element, whereas an empty Vector returns null.
  EXPECT_THROW(list.FirstElement(), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(list.LastElement(), sys::ArgumentOutOfRangeException);
  // The list is empty, so 0 is the only index where an insert is possible.
  EXPECT_THROW(list.InsertElementAt(1, 1), sys::ArgumentOutOfRangeException);

  const std::vector<int> source{3, 1, 2};
  VList<int> copied(source);
  EXPECT_EQ(copied.Size(), 3);
  EXPECT_EQ(copied[2], 2);
}

}  // namespace
}  // namespace orvel
