/*
 * Exercises the list helpers on sys::Array, Vector, FastVector and std::vector: sorting,
 * searching, shuffling, swapping, building changed copies, extremes and nested arrays. Sorting is
 * checked against worked results, a reference bubble sort and std::sort; the plain sort has to be
 * stable, while the quick sort is held to the order of values alone. A null comparison asks for
 * the natural order and fails for types without one. Null lists are treated differently from
 * helper to helper, so several tests fix whether the answer is null, -1 or an exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/Random.h"
#include "framework/runtime/util/ArrayUtil.h"
#include "tests/framework/runtime/util/TestObjects.h"

namespace orvel {
namespace {

using utiltest::N;
using utiltest::Num;
using utiltest::Plain;

// A record without a natural order, as rectangles are.
struct Box {
  int x, y, w, h;
  // Equality gives no order, and it does not help Search either: without a comparison, Search on
  // boxes is refused just like Sort.
  bool operator==(const Box&) const = default;
};

// Comparisons look at key alone, while tag records the original place, so the tags reveal whether
// equal keys kept their order.
struct Pair {
  int key;
  int tag;
  bool operator==(const Pair&) const = default;
};

// The text asks the caller to specify a comparison method, and it is matched character for
// character.
const char16_t kNeedCompare[] = u"比較メソッドを指定してください。";

// The handler catches any sys::Exception, so the message has to be compared too; otherwise an
// index error would pass for a missing comparison.
template <class F>
void ExpectNeedsCompare(F&& f, const char* what) {
  try {
    f();
    ADD_FAILURE() << what << ": no error";
  } catch (const sys::Exception& e) {
    EXPECT_EQ(e.Message(), sys::String(kNeedCompare)) << what;
  }
}

TEST(ArrayUtilSort, DefaultComparisonOnEveryKindOfList) {
  sys::IntArray array{3, 1, 2};
  ArrayUtil::Sort(array, nullptr);
  EXPECT_TRUE(SequenceEqual(array, sys::IntArray{1, 2, 3}));

  Vector<int> vector;
  for (int x : {3, 1, 2}) vector.AddElement(x);
  ArrayUtil::QuickSort(vector, nullptr);
  EXPECT_TRUE(SequenceEqual(vector.ToArray(), sys::IntArray{1, 2, 3}));

  std::vector<double> doubles{2.5, -1.0, 0.0};
  ArrayUtil::Sort(doubles, nullptr);
  EXPECT_EQ(doubles, (std::vector<double>{-1.0, 0.0, 2.5}));

  // Boxed numbers are ordered by the value they hold and not by their pointers.
  Vector<std::shared_ptr<Num>> boxed;
  for (int x : {5, 4, 6}) boxed.AddElement(N(x));
  ArrayUtil::Sort(boxed, nullptr);
  EXPECT_EQ(boxed.ElementAt(0)->Value(), 4);
  EXPECT_EQ(boxed.ElementAt(2)->Value(), 6);
}

TEST(ArrayUtilSort, TextsDefaultToNullsFirst) {
  // A default String is null, and the natural order has to place it before any text instead of
  // failing on it.
  sys::StringArray texts{sys::String(u"b"), sys::String(), sys::String(u"a"), sys::String()};
  ArrayUtil::Sort(texts, nullptr);
  EXPECT_TRUE(texts[0].IsNull());
  EXPECT_TRUE(texts[1].IsNull());
  EXPECT_EQ(texts[2], "a");
  EXPECT_EQ(texts[3], "b");

  sys::StringArray again{sys::String(u"b"), sys::String(), sys::String(u"a")};
  ArrayUtil::QuickSort(again, nullptr);
  EXPECT_TRUE(again[0].IsNull());
  EXPECT_EQ(again[1], "a");
}

TEST(ArrayUtilSort, BubbleSortIsStable) {
  sys::Array<Pair> pairs{{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}, {2, 5}};
  ArrayUtil::Sort(pairs, [](const Pair& a, const Pair& b) -> int64_t { return a.key - b.key; });
  // Key 1 keeps its tags in the order 1, 3 and key 2 in the order 0, 2, 5, as they stood in the
  // input.
  const Pair expected[] = {{0, 4}, {1, 1}, {1, 3}, {2, 0}, {2, 2}, {2, 5}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pairs[i], expected[i]) << i;
}

TEST(ArrayUtilSort, ComparisonsLookAtTheSignOfTheFull64Bits) {
  // Results whose low 32 bits are 0 or of the other sign.
  sys::LongArray values{int64_t{1} << 40, 0, -(int64_t{1} << 40)};
  // The results are plus or minus 2^32, whose low 32 bits are zero. A sort that narrowed them to
  // int would take every pair as equal and leave the list as it was.
  auto cmp = [](const int64_t& a, const int64_t& b) -> int64_t { return a > b ? (int64_t{1} << 32) : a < b ? -(int64_t{1} << 32) : 0; };
  auto bubble = values.Clone();
  ArrayUtil::Sort(bubble, cmp);
  // A second clone is needed because the first sort changed its copy in place.
  auto quick = values.Clone();
  ArrayUtil::QuickSort(quick, cmp);
  const sys::LongArray expected{-(int64_t{1} << 40), 0, int64_t{1} << 40};
  EXPECT_TRUE(SequenceEqual(bubble, expected));
  EXPECT_TRUE(SequenceEqual(quick, expected));
}

TEST(ArrayUtilSort, RangeFormsLeaveTheRestAlone) {
  // The arguments are a start index and a length, where -1 means up to the end. From index 2 the
  // part 5, 1, 3 becomes 1, 3, 5; from index 1 with length 3 the part 8, 5, 1 becomes 1, 5, 8 and
  // the outer 9 and 3 stay.
  for (bool quick : {false, true}) {
    sys::IntArray a{9, 8, 5, 1, 3};
    if (quick) {
      ArrayUtil::QuickSort(a, 2, -1, nullptr);
    } else {
      ArrayUtil::Sort(a, 2, -1, nullptr);
    }
    EXPECT_TRUE(SequenceEqual(a, sys::IntArray{9, 8, 1, 3, 5})) << quick;
    sys::IntArray b{9, 8, 5, 1, 3};
    if (quick) {
      ArrayUtil::QuickSort(b, 1, 3, nullptr);
    } else {
      ArrayUtil::Sort(b, 1, 3, nullptr);
    }
    EXPECT_TRUE(SequenceEqual(b, sys::IntArray{9, 1, 5, 8, 3})) << quick;
  }
}

TEST(ArrayUtilSort, MissingComparisonNeedsANaturalOrder) {
  // Empty lists never ask for a comparison.
  sys::Array<Box> none(0);
  ArrayUtil::Sort(none, nullptr);
  ArrayUtil::QuickSort(none, nullptr);
  EXPECT_EQ(ArrayUtil::Search(none, Box{}, nullptr), -1);
  // A null array counts as empty here and is not an error, unlike in Shuffle.
  ArrayUtil::Sort(sys::Array<Box>(), nullptr);

  sys::Array<Box> boxes{{1, 2, 3, 4}, {0, 0, 1, 1}};
  ExpectNeedsCompare([&] { ArrayUtil::Sort(boxes, nullptr); }, "Sort");
  ExpectNeedsCompare([&] { ArrayUtil::QuickSort(boxes, nullptr); }, "QuickSort");
  ExpectNeedsCompare([&] { ArrayUtil::Search(boxes, Box{}, nullptr); }, "Search");

  // N(1) can be ordered, but in both lists it stands second: a first element that is null or has
  // no order is enough for the refusal.
  Vector<> plain;
  plain.AddElement(std::make_shared<Plain>());
  plain.AddElement(N(1));
  ExpectNeedsCompare([&] { ArrayUtil::Sort(plain, nullptr); }, "objects without an order");
  Vector<> leadingNull;
  leadingNull.AddElement(nullptr);
  leadingNull.AddElement(N(1));
  ExpectNeedsCompare([&] { ArrayUtil::Sort(leadingNull, nullptr); }, "null element 0");

  // With a comparison, records sort.
  ArrayUtil::Sort(boxes, [](const Box& a, const Box& b) -> int64_t { return a.x - b.x; });
  EXPECT_EQ(boxes[0].x, 0);
}

// The bubble sort exactly as the system states it, on a copy.
std::vector<Pair> BubbleSorted(std::vector<Pair> v, int32_t index, int32_t length,
                               const ArrayUtil::CompareMethod<Pair>& cmp) {
  // The bound is inclusive. A length of 0 puts it one before index, so the loops below do not run.
  const int32_t last = index + length - 1;
  // Each outer pass carries the smallest remaining element down to position i. With keys 3, 1, 2
  // the first pass swaps 3 and 1 to give 1, 3, 2, and the second swaps 3 and 2.
  for (int32_t i = index; i < last; ++i) {
    for (int32_t j = last; j > i; --j) {
      // The strict test keeps equal keys in place; with >= they would change places and the
      // reference would no longer be stable.
      if (cmp(v[static_cast<std::size_t>(j - 1)], v[static_cast<std::size_t>(j)]) > 0) {
        std::swap(v[static_cast<std::size_t>(j - 1)], v[static_cast<std::size_t>(j)]);
      }
    }
  }
  return v;
}

TEST(ArrayUtilSort, WithoutAChangeMethodTheOrderIsTheBubbleSorts) {
  // Few keys among many elements, so that stability decides most places;
  // ascending and descending comparisons; whole lists and ranges.
  std::mt19937 rng(31);
  // The second comparison sorts in descending order and widens before it multiplies: a key of 49
  // gives 49000000000, which does not fit in 32 bits.
  const ArrayUtil::CompareMethod<Pair> comparisons[] = {
      [](const Pair& a, const Pair& b) -> int64_t { return a.key - b.key; },
      [](const Pair& a, const Pair& b) -> int64_t { return int64_t{b.key} * 1000000000 - int64_t{a.key} * 1000000000; },
  };
  for (int32_t n : {0, 1, 2, 3, 7, 8, 15, 16, 17, 100, 1000}) {
    for (int keys : {1, 3, 50}) {
      std::vector<Pair> v;
      // The index i serves as the tag, so no two elements are equal and any misplaced one is
      // noticed.
      for (int32_t i = 0; i < n; ++i) v.push_back({static_cast<int>(rng() % static_cast<uint32_t>(keys)), i});
      for (const auto& cmp : comparisons) {
        // Above four elements the start lies in the first half and up to two elements are left off
        // at the end. For n = 7 the start is at most 2 and the length at least 3, so the range is
        // never empty or out of bounds.
        const int32_t from = n > 4 ? static_cast<int32_t>(rng() % static_cast<uint32_t>(n / 2)) : 0;
        const int32_t length = n - from - (n > 4 ? static_cast<int32_t>(rng() % 3) : 0);
        const auto expected = BubbleSorted(v, from, length, cmp);
        // The inputs are built afresh from v for each call, since Sort works in place and v has to
        // stay unsorted for the next one.
        auto array = sys::Array<Pair>::From(v);
        ArrayUtil::Sort(array, from, length, cmp);
        EXPECT_EQ(array.ToVector(), expected) << "array of " << n << ", " << keys << " keys";
        std::vector<Pair> list = v;
        ArrayUtil::Sort(list, from, length, cmp);
        EXPECT_EQ(list, expected) << "vector of " << n << ", " << keys << " keys";
        auto whole = sys::Array<Pair>::From(v);
        ArrayUtil::Sort(whole, cmp);
        EXPECT_EQ(whole.ToVector(), BubbleSorted(v, 0, n, cmp)) << "whole array of " << n;
      }
    }
  }
}

TEST(ArrayUtilSort, ChangeMethodDoesEverySwapLowerIndexFirst) {
  for (bool quick : {false, true}) {
    sys::IntArray keys{5, 3, 9, 1, 3, 7};
    // A companion is its key times ten, plus 1 for the second 3, so dividing by ten recovers the
    // key it has to travel with.
    sys::IntArray companion{50, 30, 90, 10, 31, 70};
    std::vector<std::pair<int, int>> calls;
    // With a change method the sort hands over all swapping, so the callback must move the keys as
    // well; if it moved only the companion, the sort would go on comparing unmoved keys.
    ArrayUtil::ChangeMethod change = [&](int32_t x, int32_t y) {
      calls.emplace_back(x, y);
      std::swap(keys[x], keys[y]);
      std::swap(companion[x], companion[y]);
    };
    if (quick) {
      ArrayUtil::QuickSort(keys, nullptr, change);
    } else {
      ArrayUtil::Sort(keys, nullptr, change);
    }
    EXPECT_TRUE(SequenceEqual(keys, sys::IntArray{1, 3, 3, 5, 7, 9})) << quick;
    // Had the sort also swapped by itself, keys and companion would differ.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(companion[i] / 10, keys[i]) << quick << " " << i;
    // Without any recorded call the loop below would pass without checking anything.
    ASSERT_FALSE(calls.empty());
    for (auto [x, y] : calls) {
      EXPECT_LT(x, y) << quick;
      if (!quick) {
        // The plain sort swaps neighbours only, while the quick sort promises just that the lower
        // index comes first.
        EXPECT_EQ(y, x + 1);
      }
    }
  }
}

TEST(ArrayUtilSort, QuickSortOfEqualElementsSwapsNothing) {
  sys::IntArray same{4, 4, 4, 4};
  int swaps = 0;
  // A callback may have a cost or side effects, so exchanging equal elements, or an element with
  // itself, would count as a needless call.
  ArrayUtil::QuickSort(same, nullptr, [&](int32_t, int32_t) { ++swaps; });
  EXPECT_EQ(swaps, 0);
}

TEST(ArrayUtilSort, QuickSortAgreesWithAReferenceSort) {
  sys::Random random(2024);
  // Every third round draws from a range of 4 instead of 1000, which fills the list with
  // duplicates. Sizes vary too, and plain ints hide any reordering of equal elements, which the
  // quick sort does not promise to avoid.
  for (int round = 0; round < 200; ++round) {
    const int n = random.Next(40);
    sys::IntArray a(n);
    for (int i = 0; i < n; ++i) a[i] = random.Next(round % 3 == 0 ? 4 : 1000) - 500;
    std::vector<int> expected = a.ToVector();
    std::sort(expected.begin(), expected.end());
    ArrayUtil::QuickSort(a, nullptr);
    ASSERT_EQ(a.ToVector(), expected) << "round " << round;
  }
}

TEST(ArrayUtilSort, QuickSortsMayNest) {
  // A comparison that itself quick-sorts: each call keeps its own stack.
  sys::IntArray outer{6, 2, 8, 4, 1, 9, 3};
  // The inner sort runs while the outer one still has ranges pending. If both used one stack, the
  // inner call could consume or overwrite those ranges and leave the outer list unsorted.
  ArrayUtil::CompareMethod<int32_t> nested = [](const int32_t& a, const int32_t& b) -> int64_t {
    sys::IntArray inner{3, 1, 2, 5, 4};
    ArrayUtil::QuickSort(inner, nullptr);
    EXPECT_TRUE(SequenceEqual(inner, sys::IntArray{1, 2, 3, 4, 5}));
    return a - b;
  };
  ArrayUtil::QuickSort(outer, nested);
  EXPECT_TRUE(SequenceEqual(outer, sys::IntArray{1, 2, 3, 4, 6, 8, 9}));
}

TEST(ArrayUtilSort, AFailingComparisonEndsTheSort) {
  sys::IntArray a{3, 2, 1};
  int calls = 0;
  // The second call throws, and the exception has to reach the caller through Sort. Nothing is
  // claimed about the order of the elements afterwards.
  auto failing = [&](const int32_t& x, const int32_t& y) -> int64_t {
    if (++calls == 2) throw sys::InvalidOperationException();
    return x - y;
  };
  EXPECT_THROW(ArrayUtil::Sort(a, failing), sys::InvalidOperationException);
  // A range of 5 from index 0 runs past the three elements and is refused instead of being
  // shortened.
  EXPECT_THROW(ArrayUtil::Sort(a, 0, 5, nullptr), sys::IndexOutOfRangeException);
}

TEST(ArrayUtilSearch, FirstMatchInTheRange) {
  sys::IntArray a{4, 7, 7, 1, 7, 2};
  EXPECT_EQ(ArrayUtil::Search(a, 7, nullptr), 1);
  // The result is an index into the whole array: starting at 3, the match is reported as 4 and not
  // as 1.
  EXPECT_EQ(ArrayUtil::Search(a, 7, 3, -1, nullptr), 4);
  // A length of 0 searches nothing, whereas -1 searches to the end.
  EXPECT_EQ(ArrayUtil::Search(a, 7, 5, 0, nullptr), -1);
  EXPECT_EQ(ArrayUtil::Search(a, 9, nullptr), -1);
  EXPECT_EQ(ArrayUtil::Search(sys::IntArray(), 7, nullptr), -1);
  // Index 4 plus length 5 passes the six elements, and as 9 does not occur, no early match can end
  // the search first.
  EXPECT_THROW(ArrayUtil::Search(a, 9, 4, 5, nullptr), sys::IndexOutOfRangeException);

  // A comparison of the element with the key.
  sys::Array<Box> boxes{{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};
  auto byX = [](const Box& e, const Box& k) -> int64_t { return e.x - k.x; };
  // The comparison alone decides the match: the key shares only x with the box at index 1.
  EXPECT_EQ(ArrayUtil::Search(boxes, Box{2, 0, 0, 0}, byX), 1);

  // An equality test between an element and a key of another type.
  ArrayUtil::EqualsMethod<Box, int> hasY = [](const Box& e, const int& y) { return e.y == y; };
  EXPECT_EQ(ArrayUtil::Search(boxes, 3, hasY), 2);
  // The match sits at index 2, just outside a range that starts at 0 and has length 2.
  EXPECT_EQ(ArrayUtil::Search(boxes, 3, 0, 2, hasY), -1);
  EXPECT_EQ(ArrayUtil::Search(sys::Array<Box>(), 3, hasY), -1);
  // A missing equality test raises a null reference error, not the message about a missing
  // comparison.
  EXPECT_THROW(ArrayUtil::Search(boxes, 3, ArrayUtil::EqualsMethod<Box, int>()), sys::NullReferenceException);
}

TEST(ArrayUtilShuffle, KeepsTheElementsAndMakesEveryOrderEquallyLikely) {
  // Shuffle takes its seed from the installed clock. Had the time stood still, every run would
  // repeat one order and a single entry would be counted.
  auto clock = std::make_shared<sys::VirtualClock>(0);
  sys::ScopedClock installed(clock);
  std::map<std::vector<int>, int> seen;
  constexpr int kRuns = 12000;
  for (int run = 0; run < kRuns; ++run) {
    clock->Set(run);  // a fresh seed for every shuffle
    std::vector<int> list{0, 1, 2};
    ArrayUtil::Shuffle(list);
    ++seen[list];
  }
  // Three elements have 3! = 6 orders, and all of them have to turn up.
  ASSERT_EQ(seen.size(), 6u);
  // Drawing from the whole list at every position makes 27 equally likely draws for 6 orders, so
  // they fall 4 or 5 times in 27: 12000 * 4 / 27 is about 1778. That misses 2000 by 222, well
  // outside the tolerance of 120. The seeds are the run numbers, so the counts repeat from run to
  // run.
  for (const auto& [order, count] : seen) {
    // A uniform shuffle gives about 2000 of each; swapping every position with
    // one drawn from the whole list gives about 1778 or 2222.
    EXPECT_NEAR(count, kRuns / 6, 120) << order[0] << order[1] << order[2];
  }

  Vector<int> vector;
  for (int x : {1, 2, 3, 4, 5}) vector.AddElement(x);
  ArrayUtil::Shuffle(vector);
  auto values = vector.ToArray().ToVector();
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5}));
  // A null array is an error here, although Sort and Search accept one.
  EXPECT_THROW(ArrayUtil::Shuffle(sys::IntArray()), sys::NullReferenceException);
}

TEST(ArrayUtilChange, SwapsInEveryKindOfList) {
  Vector<int> v;
  for (int x : {1, 2, 3}) v.AddElement(x);
  ArrayUtil::Change(v, 0, 2);
  EXPECT_TRUE(SequenceEqual(v.ToArray(), sys::IntArray{3, 2, 1}));
  // Vector checks against its element count, so index 3 of three elements is refused, whereas
  // FastVector below checks against its capacity.
  EXPECT_THROW(ArrayUtil::Change(v, 0, 3), sys::ArgumentOutOfRangeException);

  FastVector<int> f;
  for (int x : {1, 2, 3}) f.AddElement(x);  // capacity 4
  ArrayUtil::Change(f, 0, 3);                // slot 3 is inside the storage
  // The unused slot held 0, so element 0 is lost from the front and its value 1 now lies beyond
  // the three added elements. Callers have to keep their indices below the count themselves.
  EXPECT_EQ(f.ElementAt(0), 0);
  EXPECT_EQ(f.ElementAt(3), 1);
  EXPECT_THROW(ArrayUtil::Change(f, 0, 4), sys::IndexOutOfRangeException);

  std::vector<int> list{1, 2};
  ArrayUtil::Change(list, 0, 1);
  EXPECT_EQ(list, (std::vector<int>{2, 1}));
  sys::IntArray a{1, 2};
  ArrayUtil::Change(a, 1, 0);
  EXPECT_TRUE(SequenceEqual(a, sys::IntArray{2, 1}));
}

TEST(ArrayUtilArrays, BuildNewArraysAndLeaveTheirArgumentAlone) {
  const sys::IntArray one{5};
  const sys::IntArray five{1, 2, 3, 4, 5};
  // For Add, Insert, Remove and Copy a null array comes back as null, while Expand throws for it.
  EXPECT_TRUE(ArrayUtil::Add(sys::IntArray(), 1).IsNull());
  EXPECT_TRUE(ArrayUtil::Insert(sys::IntArray(), 0, 1).IsNull());
  EXPECT_TRUE(ArrayUtil::Remove(sys::IntArray(), 0).IsNull());
  EXPECT_TRUE(ArrayUtil::Copy(sys::IntArray()).IsNull());
  EXPECT_TRUE(SequenceEqual(ArrayUtil::Add(one, 6), sys::IntArray{5, 6}));
  // Inserting at the length appends; one place further is out of range, as the check on index 2
  // shows.
  EXPECT_TRUE(SequenceEqual(ArrayUtil::Insert(one, 1, 6), ArrayUtil::Add(one, 6)));
  EXPECT_TRUE(SequenceEqual(ArrayUtil::Insert(five, 0, 0), sys::IntArray{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(SequenceEqual(ArrayUtil::Insert(five, 2, 9), sys::IntArray{1, 2, 9, 3, 4, 5}));
  EXPECT_TRUE(SequenceEqual(ArrayUtil::Remove(one, 0), sys::IntArray(0)));
  EXPECT_TRUE(SequenceEqual(ArrayUtil::Remove(five, 4), sys::IntArray{1, 2, 3, 4}));
  // Expand sets the length and may also shorten: 2 keeps the first two elements, and a larger
  // length pads with zeros.
  EXPECT_TRUE(SequenceEqual(ArrayUtil::Expand(five, 2), sys::IntArray{1, 2}));
  EXPECT_TRUE(SequenceEqual(ArrayUtil::Expand(one, 3), sys::IntArray{5, 0, 0}));
  EXPECT_TRUE(SequenceEqual(five, sys::IntArray{1, 2, 3, 4, 5}));
  EXPECT_THROW(ArrayUtil::Insert(one, 2, 0), sys::IndexOutOfRangeException);
  EXPECT_THROW(ArrayUtil::Remove(one, 1), sys::IndexOutOfRangeException);
  // A negative length fails as an overflow and not as an index error.
  EXPECT_THROW(ArrayUtil::Expand(one, -1), sys::OverflowException);
  EXPECT_THROW(ArrayUtil::Expand(sys::IntArray(), 1), sys::NullReferenceException);

  auto copy = ArrayUtil::Copy(five);
  EXPECT_FALSE(ReferenceEquals(copy, five));
  // Writing to the copy must not show in the source, which proves that the storage is separate.
  copy[0] = 9;
  EXPECT_EQ(five[0], 1);
}

TEST(ArrayUtilArrays, EqualsByElements) {
  const sys::IntArray a{1, 2, 3};
  EXPECT_TRUE(ArrayUtil::Equals(a, a));
  EXPECT_TRUE(ArrayUtil::Equals(a, ArrayUtil::Copy(a)));
  // Null differs from any actual array in either argument position but equals another null.
  EXPECT_FALSE(ArrayUtil::Equals(a, sys::IntArray()));
  EXPECT_FALSE(ArrayUtil::Equals(sys::IntArray(), a));
  EXPECT_TRUE(ArrayUtil::Equals(sys::IntArray(), sys::IntArray()));
  EXPECT_FALSE(ArrayUtil::Equals(a, sys::IntArray{1, 2}));
  EXPECT_FALSE(ArrayUtil::Equals(a, sys::IntArray{1, 2, 4}));
  EXPECT_TRUE(ArrayUtil::Equals(sys::IntArray(0), sys::IntArray(0)));

  // The elements are compared as objects: two separate N(1) count as equal, and null matches null.
  // Two distinct Plain objects below do not.
  sys::Array<sys::ObjectPtr> x{N(1), nullptr};
  sys::Array<sys::ObjectPtr> y{N(1), nullptr};
  EXPECT_TRUE(ArrayUtil::Equals(x, y));
  sys::Array<sys::ObjectPtr> p{std::make_shared<Plain>()};
  sys::Array<sys::ObjectPtr> q{std::make_shared<Plain>()};
  EXPECT_FALSE(ArrayUtil::Equals(p, q));
}

TEST(ArrayUtilArrays, InitFillsArraysAndLists) {
  sys::LongArray a(3);
  ArrayUtil::Init(a, int64_t{7});
  EXPECT_TRUE(SequenceEqual(a, sys::LongArray{7, 7, 7}));
  Vector<int> v;
  // Init fills the elements that exist and does not grow the list, so the size has to be set
  // first.
  v.SetSize(2);
  ArrayUtil::Init(v, 4);
  EXPECT_TRUE(SequenceEqual(v.ToArray(), sys::IntArray{4, 4}));
  EXPECT_THROW(ArrayUtil::Init(sys::IntArray(), 1), sys::NullReferenceException);
}

TEST(ArrayUtilArrays, HighsAndLows) {
  const sys::IntArray a{4, 7, 7, 1};
  EXPECT_EQ(ArrayUtil::GetHigh(a), 7);
  EXPECT_EQ(ArrayUtil::GetLow(a), 1);
  // Among equal extremes the lowest index wins, so the 7 at index 1 is reported; GetHighIndices
  // lists both.
  EXPECT_EQ(ArrayUtil::GetHighIndex(a), 1);
  EXPECT_EQ(ArrayUtil::GetLowIndex(a), 3);
  EXPECT_TRUE(SequenceEqual(ArrayUtil::GetHighIndices(a), sys::IntArray{1, 2}));
  EXPECT_TRUE(SequenceEqual(ArrayUtil::GetLowIndices(a), sys::IntArray{3}));

  const sys::IntArray empty(0);
  // An empty array yields the opposite limit, which cannot be told from an array that really holds
  // that value. The index forms answer -1 and do make the difference visible.
  EXPECT_EQ(ArrayUtil::GetHigh(empty), INT32_MIN);
  EXPECT_EQ(ArrayUtil::GetLow(empty), INT32_MAX);
  EXPECT_EQ(ArrayUtil::GetHighIndex(empty), -1);
  EXPECT_EQ(ArrayUtil::GetLowIndex(empty), -1);
  EXPECT_EQ(ArrayUtil::GetHighIndices(empty).Length(), 0);
  EXPECT_THROW(ArrayUtil::GetHigh(sys::IntArray()), sys::NullReferenceException);
}

// GetTrimArea is a template over its result type, and this stand-alone rectangle receives x, y,
// width and height through its constructor.
struct TestRect {
  TestRect(int32_t x, int32_t y, int32_t w, int32_t h) : X(x), Y(y), Width(w), Height(h) {}
  int32_t X, Y, Width, Height;
};

TEST(ArrayUtilArrays, TrimAreaBoundsTheNonEmptyCells) {
  struct Case {
    int32_t width, height;
    std::vector<std::pair<int, int>> filled;
    int32_t x, y, w, h;
  };
  // The bounds are inclusive, so a size is highest - lowest + 1: cells (1, 3) and (2, 1) span x 1
  // to 2 and y 1 to 3, giving 2 by 3. With nothing filled both corners are -1, which still gives a
  // size of 1 by 1, so callers have to test the position and not the size.
  const Case cases[] = {
      {.width = 4, .height = 3, .filled = {{2, 1}}, .x = 2, .y = 1, .w = 1, .h = 1},
      {.width = 4, .height = 3, .filled = {}, .x = -1, .y = -1, .w = 1, .h = 1},
      {.width = 4, .height = 3, .filled = {{0, 2}, {3, 0}}, .x = 0, .y = 0, .w = 4, .h = 3},
      {.width = 5, .height = 5, .filled = {{1, 3}, {2, 1}}, .x = 1, .y = 1, .w = 2, .h = 3},
      {.width = 0, .height = 3, .filled = {}, .x = -1, .y = -1, .w = 1, .h = 1},
  };
  for (const auto& c : cases) {
    // The callback answers true for an empty cell, the reverse of being listed in filled.
    auto empty = [&](int32_t xi, int32_t yi) {
      return std::find(c.filled.begin(), c.filled.end(), std::make_pair(xi, yi)) == c.filled.end();
    };
    const auto r = ArrayUtil::GetTrimArea<TestRect>(c.width, c.height, empty);
    EXPECT_EQ(r.X, c.x);
    EXPECT_EQ(r.Y, c.y);
    EXPECT_EQ(r.Width, c.w);
    EXPECT_EQ(r.Height, c.h);
  }
}

TEST(JTool, MakeArrayBuildsSeparateLevels) {
  using Grid = sys::Array<sys::IntArray>;
  const Grid grid = JTool::MakeArray<Grid>(sys::IntArray{2, 3});
  ASSERT_EQ(grid.Length(), 2);
  for (int r = 0; r < 2; ++r) EXPECT_TRUE(SequenceEqual(grid[r], sys::IntArray{0, 0, 0})) << r;
  // Rows sharing one array would show a write to one row in the other.
  EXPECT_FALSE(ReferenceEquals(grid[0], grid[1]));

  // With fewer sizes than levels the inner arrays are not created, so the rows have to be assigned
  // before use.
  const Grid rows = JTool::MakeArray<Grid>(sys::IntArray{2});
  ASSERT_EQ(rows.Length(), 2);
  EXPECT_TRUE(rows[0].IsNull());
  EXPECT_TRUE(rows[1].IsNull());

  EXPECT_TRUE(JTool::MakeArray<Grid>(sys::IntArray(0)).IsNull());
  // The surplus size 9 is ignored, because this type has a single level.
  EXPECT_TRUE(SequenceEqual(JTool::MakeArray<sys::IntArray>(sys::IntArray{4, 9}), sys::IntArray{0, 0, 0, 0}));

  using Cube = sys::Array<Grid>;
  const Cube cube = ArrayUtil::MakeArray<Cube>(sys::IntArray{2, 2, 3});
  EXPECT_EQ(cube[1][1].Length(), 3);
  // Separation has to hold across the outer levels as well, not just between neighbouring rows.
  EXPECT_FALSE(ReferenceEquals(cube[0][1], cube[1][1]));
  // The negative size belongs to the inner level, so it is noticed only if the rows are really
  // created.
  EXPECT_THROW(JTool::MakeArray<Grid>(sys::IntArray{2, -1}), sys::OverflowException);
}

}  // namespace
}  // namespace orvel
