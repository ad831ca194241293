/*
 * Exercises the parts of Util that work on data: random draws, array helpers, byte blocks with a
 * leading count, texts and file lists, and the memory log. The random tests depend on the order of
 * calls, because Randomize and Random act on the thread's own generator while one is in scope and
 * on the shared one otherwise. Draws reseeds before it reads, whereas Next goes on from the
 * current position. Null and empty arrays are tried separately where both can occur, and damaged
 * or oversized input is expected to throw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/Util.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::Util;
using orvel::String;
using sys::Array;

// Leaves the generator eight draws past the seed, so a caller that needs the start of the sequence
// has to reseed afterwards.
std::vector<int32_t> Draws(int64_t seed) {
  Util::Randomize(seed);
  std::vector<int32_t> out;
  for (int i = 0; i < 8; ++i) out.push_back(Util::Random(0));
  return out;
}

TEST(UtilRandom, SeedsThatDifferAboveBit31RepeatTheSequence) {
  const auto a = Draws(12345);
  EXPECT_EQ(Draws(12345), a);
  // Both offsets are multiples of 2^32, so the low 32 bits of the seed are still 12345 and the
  // sequence repeats.
  EXPECT_EQ(Draws(12345 + (int64_t{1} << 32)), a);
  EXPECT_EQ(Draws(12345 - (int64_t{7} << 40)), a);
  EXPECT_NE(Draws(12346), a);
}

TEST(UtilRandom, SubtractiveGeneratorOfSeedZero) {
  // The first draws of Knuth's subtractive generator seeded with 0.
  Util::Randomize(0);
  // Fixed values tie the generator to its algorithm. Comparing two runs would only show that it
  // repeats itself.
  EXPECT_EQ(Util::Random(0), 1559595546);
  EXPECT_EQ(Util::Random(0), 1755192844);
}

TEST(UtilRandom, RangesFollowTheAbsoluteBound) {
  Util::Randomize(99);
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(Util::Random(1), 0);
    EXPECT_EQ(Util::Random(-1), 0);
    // The sign of the bound is dropped: -5 gives 0 to 4, just as 5 would.
    const int32_t r = Util::Random(-5);
    EXPECT_TRUE(r >= 0 && r <= 4) << r;
    // A 64-bit bound does not widen the draw. The result stays within the 31-bit range of the
    // generator although 2^40 is far larger.
    const int64_t l = Util::Random(int64_t{1} << 40);
    EXPECT_TRUE(l >= 0 && l <= 2147483646) << l;
    EXPECT_GE(Util::Random(0), 0);
  }
}

TEST(UtilRandom, WeightedChoiceSkipsZeroWeights) {
  Util::Randomize(3);
  // Weights that add up to 0, an empty array and a null array all leave nothing to choose and give
  // -1.
  EXPECT_EQ(Util::RandomChoice(game::IntArray{0, 0}), -1);
  EXPECT_EQ(Util::RandomChoice(game::IntArray(0)), -1);
  EXPECT_EQ(Util::RandomChoice(game::IntArray()), -1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Util::RandomChoice(game::IntArray{0, 3, 0}), 1);
  // A total above the real sum: draws past it give -1.
  bool sawNone = false;
  for (int i = 0; i < 200; ++i) {
    // With a total of 100 and a single weight of 1, only the draw 0 picks index 0 and the other 99
    // give -1. The fixed seed makes the 200 rounds repeatable.
    const int32_t c = Util::RandomChoice(game::IntArray{1}, int32_t{100});
    EXPECT_TRUE(c == 0 || c == -1);
    sawNone |= c == -1;
  }
  EXPECT_TRUE(sawNone);
}

TEST(UtilRandom, DrawsFromManyThreadsStayInRange) {
  std::vector<std::thread> threads;
  // The threads only count bad draws, and the check runs once after every thread has been joined.
  std::atomic<int> bad{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        const int32_t r = Util::Random(10);
        if (r < 0 || r > 9) ++bad;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(bad.load(), 0);
}

// The next n raw draws of the thread.
std::vector<int32_t> Next(int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Util::Random(0));
  return out;
}

TEST(UtilRandom, AGeneratorOfTheThreadsOwnLeavesTheSharedOneWhereItWas) {
  // Both expected sequences are recorded first, because Draws reseeds the shared generator; the
  // reseed with 7 below puts it back to the start.
  const std::vector<int32_t> shared = Draws(7);
  const std::vector<int32_t> own = Draws(99);

  Util::Randomize(7);
  const std::vector<int32_t> head = Next(3);
  {
    const Util::OwnGenerator mine(99);
    EXPECT_EQ(Next(4), std::vector<int32_t>(own.begin(), own.begin() + 4)) << "the own one's draws, from its seed";
    {
      const Util::OwnGenerator inner(7);
      EXPECT_EQ(Next(2), std::vector<int32_t>(shared.begin(), shared.begin() + 2));
    }
    // Four draws were taken before the inner generator came and went, so the outer one goes on
    // with its draws 4 and 5.
    EXPECT_EQ(Next(2), std::vector<int32_t>(own.begin() + 4, own.begin() + 6)) << "the outer one again, where it was";
    // A reseed goes to the own generator too.
    Util::Randomize(7);
    EXPECT_EQ(Next(2), std::vector<int32_t>(shared.begin(), shared.begin() + 2));
    // Another thread keeps drawing from the shared one meanwhile.
    std::vector<int32_t> there;
    std::thread other([&there] { there = Next(2); });
    // Joining at once makes the vector readable here and fixes the order of the shared draws.
    other.join();
    EXPECT_EQ(there, std::vector<int32_t>(shared.begin() + 3, shared.begin() + 5));
  }
  EXPECT_EQ(head, std::vector<int32_t>(shared.begin(), shared.begin() + 3));
  // The shared sequence was used up to 3 by the head and up to 5 by the other thread, so draws 5
  // to 7 follow. Nothing drawn or reseeded inside the block moved it.
  EXPECT_EQ(Next(3), std::vector<int32_t>(shared.begin() + 5, shared.begin() + 8))
      << "the shared one goes on past the other thread's draws alone";
}

TEST(UtilArrays, SearchCountsFromTheOffset) {
  const game::IntArray a{5, 6, 7};
  // The result is relative to the offset: 7 stands at index 2, which is 1 counted from offset 1. A
  // length of -1 searches to the end, while a length of 0 searches nothing.
  EXPECT_EQ(Util::Search(a, 7, 1, -1), 1);
  EXPECT_EQ(Util::Search(a, 5, 1, -1), -1);
  EXPECT_EQ(Util::Search(a, 6, 0, 0), -1);
  EXPECT_EQ(Util::Search(game::IntArray(), 6, 0, -1), -1);
  // A null text is a value that can be found, here at index 1.
  EXPECT_EQ(Util::Search(game::StringArray{String(u"a"), String()}, String(), 0, -1), 1);
  EXPECT_EQ(Util::SearchLast(game::IntArray{1, 2, 1}, 1), 2);
  EXPECT_EQ(Util::SearchInteger(game::IntArray{1, 2, 1}, 2), 1);
}

TEST(UtilArrays, ShiftExpandRemoveAndAverages) {
  auto vec = [](const game::IntArray& a) { return std::vector<int32_t>(a.Data(), a.Data() + a.Length()); };
  EXPECT_EQ(vec(Util::ArrayShift(game::IntArray{1, 2, 3}, true, 9)), (std::vector<int32_t>{9, 1, 2}));
  EXPECT_EQ(vec(Util::ArrayShift(game::IntArray{1, 2, 3}, false, 9)), (std::vector<int32_t>{2, 3, 9}));
  EXPECT_EQ(vec(Util::ArrayExpand(game::IntArray{1, 2}, 4, 7)), (std::vector<int32_t>{1, 2, 7, 7}));
  EXPECT_EQ(vec(Util::ArrayExpand(game::IntArray{1, 2}, 1)), (std::vector<int32_t>{1}));
  // The argument is an index, not a value: removing 1 drops the 2 in the middle.
  EXPECT_EQ(vec(Util::ArrayRemove(game::IntArray{1, 2, 3}, 1)), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Util::Avg(game::IntArray{1, 2}), 1);
  // The division cuts towards zero, so -3 / 2 gives -1 and not -2.
  EXPECT_EQ(Util::Avg(game::IntArray{-3, 0}), -1);
  EXPECT_EQ(Util::Avg(game::IntArray(0)), 0);
  // The sum of an int array wraps around in 32 bits, whereas the long array below holds the true
  // total.
  EXPECT_EQ(Util::Sum(game::IntArray{2147483647, 1}), -2147483648);
  EXPECT_EQ(Util::Sum(game::LongArray{2147483647, 1}), 2147483648LL);
}

TEST(UtilArrays, CopiesAreDeepAndKeepNullRows) {
  Array<game::IntArray> rows(2);
  rows[0] = game::IntArray{1, 2};
  const auto copy = Util::ArrayCopy(rows);
  // Writes through the copied row; a copy of the outer array alone would change the source row as
  // well.
  copy[0][0] = 9;
  EXPECT_EQ(rows[0][0], 1);
  EXPECT_TRUE(copy[1].IsNull());
  EXPECT_TRUE(Util::ArrayCopy(game::IntArray()).IsNull());
  // A null row fails; full rows are filled.
  EXPECT_THROW(Util::ArrayInit(rows, 4), sys::NullReferenceException);
  rows[1] = game::IntArray{0};
  Util::ArrayInit(rows, 4);
  EXPECT_EQ(rows[0][1], 4);
  EXPECT_EQ(rows[1][0], 4);
}

TEST(UtilArrays, SwapsInArraysAndVectors) {
  game::IntArray a{1, 2, 3};
  Util::ArrayChange(a, 0, 2);
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(a[2], 1);
  orvel::Vector<int32_t> v;
  v.AddElement(4);
  v.AddElement(5);
  Util::ArrayChange(v, 0, 1);
  EXPECT_EQ(v.ElementAt(0), 5);
  EXPECT_EQ(v.ElementAt(1), 4);
  orvel::FastVector<int32_t> f;
  f.AddElement(6);
  f.AddElement(7);
  Util::ArrayChange(f, 0, 1);
  EXPECT_EQ(f.elementData[0], 7);
  EXPECT_EQ(f.elementData[1], 6);
  EXPECT_THROW(Util::ArrayChange(a, 0, 3), sys::IndexOutOfRangeException);
}

TEST(UtilArrays, BoxedIntegersOfAVector) {
  orvel::Vector<sys::ObjectPtr> v;
  v.AddElement(std::make_shared<orvel::JInteger>(8));
  v.AddElement(std::make_shared<orvel::JInteger>(-1));
  const auto ints = Util::IntegerVectorToIntAry(v);
  ASSERT_EQ(ints.Length(), 2);
  EXPECT_EQ(ints[0], 8);
  EXPECT_EQ(ints[1], -1);
  // One element that is not a JInteger makes the whole conversion throw instead of being skipped.
  v.AddElement(std::make_shared<sys::Object>());
  EXPECT_THROW(Util::IntegerVectorToIntAry(v), sys::InvalidCastException);
}

TEST(UtilBlocks, BooleansAndIntsBehindABigEndianCount) {
  const auto bytes = Util::BooleanToByteArray(game::BoolArray{true, false});
  EXPECT_EQ(testsupport::VectorOf(bytes), (std::vector<uint8_t>{0, 0, 0, 2, 1, 0}));
  // A given length overrides the stored count of 2: entries past the data are false, and a length
  // of 1 cuts the list short.
  const auto four = Util::SbyteArrayToBoolean(bytes, 4);
  ASSERT_EQ(four.Length(), 4);
  EXPECT_TRUE(four[0]);
  EXPECT_FALSE(four[1] || four[2] || four[3]);
  EXPECT_EQ(Util::SbyteArrayToBoolean(bytes, 1).Length(), 1);
  EXPECT_EQ(Util::SbyteArrayToBoolean(bytes).Length(), 2);
  // Only the byte 1 is true.
  EXPECT_FALSE(Util::SbyteArrayToBoolean(testsupport::BytesOf(std::string("\0\0\0\1\2", 5)))[0]);
  const auto ints = Util::IntToByteArray(game::IntArray{-1});
  EXPECT_EQ(testsupport::VectorOf(ints), (std::vector<uint8_t>{0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Util::SbyteArrayToInt(ints)[0], -1);
}

TEST(UtilBlocks, DamagedCountsFailBeforeAllocating) {
  // A count far beyond the bytes that follow.
  const auto huge = testsupport::BytesOf(std::string("\x7F\xFF\xFF\xFF\x01", 5));
  EXPECT_ANY_THROW(Util::SbyteArrayToBoolean(huge));
  EXPECT_ANY_THROW(Util::SbyteArrayToInt(huge));
  EXPECT_ANY_THROW(Util::SbyteArrayToInt(testsupport::BytesOf(std::string("\xFF\xFF\xFF\xFE", 4))));
}

TEST(UtilTexts, DisplayWidthAndPaths) {
  EXPECT_EQ(Util::GetStringLength(u"abc"), 3);
  EXPECT_EQ(Util::GetStringLength(u"あいう"), 6);
  EXPECT_EQ(Util::GetStringLength(u"ｱ"), 1);
  // A control character counts as two columns, like a full-width one.
  EXPECT_EQ(Util::GetStringLength(u"\n"), 2);
  // Only a backslash separates directories here, so a path with slashes has none and gives null.
  // GetFileName accepts both separators.
  EXPECT_TRUE(Util::GetDirectoryName(u"a/b/c.txt").IsNull());
  EXPECT_EQ(Util::GetDirectoryName(u"a\\b\\c.txt"), String(u"a\\b"));
  EXPECT_EQ(Util::GetFileName(u"a/b/c.txt"), String(u"c.txt"));
  EXPECT_EQ(Util::GetFileName(u"a\\b/c.txt"), String(u"c.txt"));
  EXPECT_EQ(Util::GetFileNameWithoutExtension(u"a/b/c.d.txt"), String(u"c.d"));
  EXPECT_TRUE(Util::GetFileName(String()).IsNull());
}

TEST(UtilTexts, IndexedFileListPlacesIndexedAndFreeFiles) {
  game::StringArray lines{String(u"A"), String(u"3\tB"), String(u"  ")};
  const auto list = Util::AdjustIndexedFileList(lines);
  // The index 3 needs 3 + 1 = 4 places. The line without an index takes the first free place, 0,
  // and the gaps stay null.
  ASSERT_EQ(list.Length(), 4);
  EXPECT_EQ(list[0], String(u"A"));
  EXPECT_TRUE(list[1].IsNull());
  EXPECT_TRUE(list[2].IsNull());
  EXPECT_EQ(list[3], String(u"B"));
  // The call also changes its argument: the blank line in the caller's array has become null.
  EXPECT_TRUE(lines[2].IsNull());
  // The later of two lines for one index wins; a full list grows.
  const auto twice = Util::AdjustIndexedFileList(game::StringArray{String(u"0\tX"), String(u"0\tY"), String(u"Z")});
  ASSERT_EQ(twice.Length(), 2);
  EXPECT_EQ(twice[0], String(u"Y"));
  EXPECT_EQ(twice[1], String(u"Z"));
  EXPECT_EQ(Util::AdjustIndexedFileList(game::StringArray{String(u" ")}).Length(), 0);
}

// Indexed file lists from packaged files: an index past the largest resource
// id is refused before anything is sized.
TEST(UtilTexts, IndexedFileListRefusesIndexesPastTheLargestId) {
  for (const char16_t* line : {u"65536\tA", u"2147483646\tA", u"2147483647\tA", u"-1\tA"}) {
    EXPECT_THROW(Util::AdjustIndexedFileList(game::StringArray{String(line)}), sys::ArgumentOutOfRangeException)
        << String(line).ToUtf8();
  }
  const auto last = Util::AdjustIndexedFileList(game::StringArray{String(u"65535\tA")});
  // The largest index accepted is 65535, which needs 65536 places. An index of 2147483647 would
  // overflow when 1 is added for the size.
  ASSERT_EQ(last.Length(), 65536);
  EXPECT_EQ(last[65535], String(u"A"));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST(UtilMemory, MeasureLogsKibibytesWithTwoDecimals) {
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1000));
  // PRINT is global, so its value is kept and put back for the tests that follow.
  const bool print = orvel::Config::PRINT;
  orvel::Config::PRINT = true;
  testsupport::ConsoleCapture console;
  Util::MeasureMemory(3);
  Util::MeasureMemory(3, u"probe");
  orvel::Config::PRINT = print;
  bool found = false;
  for (const auto& line : console.Lines()) {
    const std::string text = line.ToUtf8();
    if (text.rfind("probe : ", 0) != 0) continue;
    found = true;
    // "probe : " + five columns of KiB + "." + two digits + "k".
    EXPECT_EQ(text.size(), std::string("probe : ").size() + 5 + 1 + 2 + 1) << text;
    EXPECT_EQ(text.back(), 'k') << text;
    // A matching line has 8 + 5 + 1 + 2 + 1 = 17 characters, which puts the point fourth from the
    // end, before two digits and the "k".
    EXPECT_EQ(text[text.size() - 4], '.') << text;
  }
  EXPECT_TRUE(found);
  // Slot 10 is already out of range, while slot 3 above works.
  EXPECT_THROW(Util::MeasureMemory(10), sys::IndexOutOfRangeException);
}

}  // namespace
}  // namespace gametest
