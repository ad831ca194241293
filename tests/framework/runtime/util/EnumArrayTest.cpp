/*
 * Tests containers that hold a slot for each number from 0 up to the largest number of an
 * enumeration. The enumerations at the top differ in numbering, and their OrvelEnumValues
 * overloads list the values from which the length is computed. The tests then go through
 * construction, access, cloning, copying and the byte form, where a record may come from an
 * enumeration of another size. In and Out connect byte vectors to the streams, and Slots copies
 * the contents out so that unused slots are compared too.
 */
#include "framework/runtime/util/EnumArray.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/EnumInts.h"
#include "framework/runtime/util/EnumStrs.h"

namespace {

enum class Three { A = 0, B = 1, C = 2 };
// The parameter has no name because its type alone picks the overload. The overloads stand beside
// their enumerations, outside orvel, where an unqualified call finds them through the argument's
// namespace.
constexpr std::array<Three, 3> OrvelEnumValues(Three) { return {Three::A, Three::B, Three::C}; }

enum class Gap { A = 0, B = 1, F = 5 };
// F comes first here, so a length taken from the last listed value would be 2 and one taken from
// the count 3. The largest number gives 5 + 1 = 6, and slots 2 to 4 belong to no value.
constexpr std::array<Gap, 3> OrvelEnumValues(Gap) { return {Gap::F, Gap::A, Gap::B}; }

enum class MinusOne { X = -1 };
constexpr std::array<MinusOne, 1> OrvelEnumValues(MinusOne) { return {MinusOne::X}; }

enum class Empty {};
constexpr std::array<Empty, 0> OrvelEnumValues(Empty) { return {}; }

// Low has no slot, since slots start at 0; High alone decides the length, 2 + 1 = 3.
enum class Mixed { Low = -3, High = 2 };
constexpr std::array<Mixed, 2> OrvelEnumValues(Mixed) { return {Mixed::Low, Mixed::High}; }

enum Plain : uint8_t { P0, P1, P2, P3 };
constexpr std::array<Plain, 4> OrvelEnumValues(Plain) { return {P0, P1, P2, P3}; }

}  // namespace

namespace orvel {
namespace {

using Bytes = std::vector<uint8_t>;

// The stream is returned as a shared pointer so that a test can keep it and read on after the
// record.
std::shared_ptr<ByteArrayInputStream> In(const Bytes& bytes) {
  return std::make_shared<ByteArrayInputStream>(ByteArray::From(bytes));
}
Bytes Out(const std::function<void(const OutputStreamPtr&)>& write) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  write(out);
  return out->ToByteArray().ToVector();
}
template <class A>
std::vector<typename A::value_type> Slots(const A& a) {
  return {a.begin(), a.end()};
}

TEST(EnumArrayTest, LengthIsTheLargestNumberPlusOne) {
  // Compiles only while GetLength stays a constant expression.
  static_assert(EnumArray<>::GetLength<Three>() == 3);
  const struct {
    const char* name;
    int32_t length;
    int32_t expected;
  } cases[] = {
      {"0, 1, 2", EnumArray<>::GetLength<Three>(), 3},
      {"0, 1, 5 listed out of order", EnumArray<>::GetLength<Gap>(), 6},
      {"only -1", EnumArray<>::GetLength<MinusOne>(), 0},
      {"no values", EnumArray<>::GetLength<Empty>(), 0},
      {"-3 and 2", EnumArray<>::GetLength<Mixed>(), 3},
      {"unscoped byte enumeration", EnumArray<>::GetLength<Plain>(), 4},
  };
  for (const auto& c : cases) EXPECT_EQ(c.length, c.expected) << c.name;
  EXPECT_EQ((EnumInts<Gap>().Length()), 6);
  EXPECT_EQ((EnumInts<MinusOne>().Length()), 0);
}

TEST(EnumArrayTest, CopyingConstructorTakesWhatFitsAndKeepsNothing) {
  const struct {
    std::vector<int32_t> values;
    std::vector<int32_t> expected;
  } cases[] = {
      {{7}, {7, 0, 0}},
      {{1, 2, 3, 4, 5}, {1, 2, 3}},
      {{}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const IntArray source = IntArray::From(c.values);
    EnumInts<Three> a(source);
    EXPECT_EQ(Slots(a), c.expected) << c.values.size() << " values";
    // An empty source has no slot 0 to write to. The write compiles although source is const,
    // because the array is a handle and its constness does not cover the elements.
    if (source.Length() > 0) {
      source[0] = 99;
      EXPECT_EQ(a[0], c.expected[0]) << "the source is not kept";
    }
  }
  // A null array is refused, whereas the empty array in the table above leaves the slots at 0.
  EXPECT_THROW(EnumInts<Three>{IntArray()}, sys::NullReferenceException);
}

TEST(EnumArrayTest, AdoptingConstructorSharesTheCallersArray) {
  const IntArray source{1, 2, 3, 4, 5};
  EnumInts<Three> a(EnumArrayAdopt, source);
  // The adopted array's length wins over the enumeration's 3, so index 4 is valid although no
  // value has that number.
  EXPECT_EQ(a.Length(), 5);
  EXPECT_EQ(a.Count(), 5);
  source[0] = 42;
  EXPECT_EQ(a[Three::A], 42);
  a[4] = 7;
  EXPECT_EQ(source[4], 7);
  EXPECT_TRUE(ReferenceEquals(a.SyncRoot(), source));
  EXPECT_FALSE(a.IsSynchronized());
}

TEST(EnumArrayTest, IndexByNumberOrValueAndRefuseOutside) {
  EnumInts<Gap> a;
  a[Gap::F] = 50;
  a[1] = 10;
  EXPECT_EQ(a[5], 50);
  EXPECT_EQ(a[Gap::B], 10);
  EXPECT_EQ(Slots(a), (std::vector<int32_t>{0, 10, 0, 0, 0, 50}));

  EnumInts<Mixed> m;
  const struct {
    const char* name;
    // Each access is wrapped in a function so that it runs inside EXPECT_THROW and not while the
    // table is being built.
    std::function<void()> access;
  } outside[] = {
      {"-1", [&] { a[-1]; }},
      {"Length", [&] { a[6]; }},
      {"a value with a negative number", [&] { m[Mixed::Low]; }},
      {"a number no value has, past the end", [&] { m[static_cast<Mixed>(3)]; }},
  };
  for (const auto& c : outside) EXPECT_THROW(c.access(), sys::IndexOutOfRangeException) << c.name;
}

TEST(EnumArrayTest, InitAndClearFillEverySlot) {
  EnumInts<Gap> a;
  a.Init(5);
  // Slots 2 to 4, which no value names, are filled as well.
  EXPECT_EQ(Slots(a), std::vector<int32_t>(6, 5));
  a.Clear();
  EXPECT_EQ(Slots(a), std::vector<int32_t>(6, 0));

  EnumStrs<Three> s;
  s.Init(u"x");
  EXPECT_EQ(s[Three::C], String(u"x"));
  s.Clear();
  // Cleared text slots are null, which is distinct from holding an empty text.
  for (const String& v : s) EXPECT_TRUE(v.IsNull());
}

TEST(EnumArrayTest, CloneIsAlwaysThePlainArrayWithTheSameSlots) {
  EnumStrs<Three> s;
  s[Three::A] = u"あ";
  s[Three::C] = u"c";
  const std::shared_ptr<EnumArray<Three, String>> clone = s.Clone();
  // The clone loses the derived type, so code that needs an EnumStrs cannot get one by casting it.
  EXPECT_EQ(std::dynamic_pointer_cast<EnumStrs<Three>>(clone), nullptr);
  EXPECT_EQ(Slots(*clone), Slots(s));
  s[Three::A] = u"changed";
  EXPECT_EQ((*clone)[Three::A], String(u"あ")) << "the clone has slots of its own";

  // Adopted at a shorter length: the remaining slots take the default.
  EnumInts<Three> shorter(EnumArrayAdopt, IntArray{9});
  EXPECT_EQ(Slots(*shorter.Clone()), (std::vector<int32_t>{9, 0, 0}));
  // Adopted at a greater length: the first slot that does not fit fails.
  EnumInts<Three> longer(EnumArrayAdopt, IntArray{1, 2, 3, 4});
  // The clone has three slots, so index 3 is refused. The copying constructor differs: it drops
  // the values that do not fit.
  EXPECT_THROW(longer.Clone(), sys::IndexOutOfRangeException);
}

TEST(EnumArrayTest, CopyToPlacesEverySlotOrRefuses) {
  const EnumInts<Three> a(IntArray{1, 2, 3});
  const IntArray target(5);
  // The last position that works: 2 + 3 slots end exactly at length 5.
  a.CopyTo(target, 2);
  EXPECT_EQ(target.ToVector(), (std::vector<int32_t>{0, 0, 1, 2, 3}));

  const struct {
    const char* name;
    IntArray array;
    int32_t index;
    String type;
  } refused[] = {
      {"null array", IntArray(), 0, u"System.ArgumentNullException"},
      {"negative index", IntArray(5), -1, u"System.ArgumentOutOfRangeException"},
      {"too short", IntArray(2), 0, u"System.ArgumentException"},
      {"index leaves too little room", IntArray(5), 3, u"System.ArgumentException"},
  };
  // The exact type name is compared because EXPECT_THROW would also accept a derived exception
  // where the base is expected.
  for (const auto& c : refused) {
    try {
      a.CopyTo(c.array, c.index);
      ADD_FAILURE() << c.name;
    } catch (const sys::Exception& e) {
      EXPECT_EQ(e.TypeName(), c.type) << c.name;
    }
  }
}

TEST(EnumArrayTest, IntsWriteTheirCountAndSlotsBigEndian) {
  const EnumInts<Three> a(IntArray{1, 2, -2});
  // The count comes first, then four bytes a slot with the high byte first; -2 is written in two's
  // complement as FF FF FF FE.
  EXPECT_EQ(Out([&](const OutputStreamPtr& os) { a.Serialize(os); }),
            (Bytes{0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFE}));
  const EnumInts<MinusOne> none;
  EXPECT_EQ(Out([&](const OutputStreamPtr& os) { none.Serialize(os); }), (Bytes{0, 0, 0, 0}));
}

TEST(EnumArrayTest, IntsReadRecordsOfOtherEnumerationSizes) {
  const Bytes marker{0x12, 0x34, 0x56, 0x78};
  const struct {
    const char* name;
    Bytes record;
    std::vector<int32_t> expected;
  } cases[] = {
      {"fewer values", {0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 8}, {9, 8, 3}},
      {"more values", {0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 8, 0, 0, 0, 7, 0, 0, 0, 6}, {9, 8, 7}},
      {"same count", {0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6}, {4, 5, 6}},
      {"zero count", {0, 0, 0, 0}, {1, 2, 3}},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    Bytes bytes = c.record;
    // The marker shows where reading stopped. In "more values" the fourth number, 6, has no slot
    // but must still be read, or the next ReadInt would return 6.
    bytes.insert(bytes.end(), marker.begin(), marker.end());
    const auto in = In(bytes);
    // The slots start filled, so one that the record does not reach shows its old value: two
    // values turn 1, 2, 3 into 9, 8, 3.
    EnumInts<Three> a(IntArray{1, 2, 3});
    a.Deserialize(in);
    EXPECT_EQ(Slots(a), c.expected) << c.name;
    EXPECT_EQ(StreamUtil::ReadInt(in), 0x12345678) << c.name << ": exactly the record is consumed";
  }
}

TEST(EnumArrayTest, IntsCutShortKeepWhatWasRead) {
  EnumInts<Three> a(IntArray{1, 2, 3});
  EXPECT_THROW(a.Deserialize(In({0, 0, 0, 3, 0, 0, 0, 9, 0, 0})), EOFException);
  // The first number is stored before the second runs out after two of its four bytes. Nothing is
  // rolled back, so a caller that catches the exception holds a mix of new and old slots.
  EXPECT_EQ(Slots(a), (std::vector<int32_t>{9, 2, 3}));
  // A huge count over a short record fails at the end of the data.
  EXPECT_THROW(a.Deserialize(In({0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 4})), EOFException);
  EXPECT_EQ(Slots(a), (std::vector<int32_t>{4, 2, 3}));
}

TEST(EnumArrayTest, StrsRoundTripTextsAndMissingTexts) {
  EnumStrs<Three> s;
  s[Three::A] = u"";
  s[Three::B] = u"装備";
  // Slot C has no text.
  const Bytes bytes = Out([&](const OutputStreamPtr& os) { s.Serialize(os); });
  // Each text is its length in bytes, not characters, followed by UTF-8: the two characters of
  // slot B take 6. An empty text has length 0 and a missing one -1, which keeps the two apart.
  EXPECT_EQ(bytes, (Bytes{0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 6, 0xE8, 0xA3, 0x85, 0xE5, 0x82, 0x99, 0xFF, 0xFF, 0xFF,
                          0xFF}));
  EnumStrs<Three> back;
  // Old texts in the slots prove that a missing text in the record overwrites with null and does
  // not just skip the slot.
  back.Init(u"old");
  back.Deserialize(In(bytes));
  EXPECT_EQ(back[Three::A], String(u""));
  EXPECT_FALSE(back[Three::A].IsNull());
  EXPECT_EQ(back[Three::B], String(u"装備"));
  EXPECT_TRUE(back[Three::C].IsNull());

  EnumStrs<Three> partial;
  partial.Init(u"keep");
  partial.Deserialize(In({0, 0, 0, 1, 0, 0, 0, 1, 'z'}));
  EXPECT_EQ(Slots(partial), (std::vector<String>{u"z", u"keep", u"keep"}));
}

TEST(EnumArrayTest, StrsToArrayIsTheSlotsThemselves) {
  EnumStrs<Three> s;
  // No copy is made: a write through the returned array changes the container.
  const StringArray slots = s.ToArray();
  slots[1] = u"shared";
  EXPECT_EQ(s[Three::B], String(u"shared"));
}

}  // namespace
}  // namespace orvel
