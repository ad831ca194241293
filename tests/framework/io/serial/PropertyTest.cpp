/*
 * Exercises Property, a record of five slots (nested records, ints, longs, texts and byte arrays)
 * that is stored as numbered big-endian sections. The tests fill slots, write them with
 * ToByteArray and compare the bytes with hand-built ones, or load them into another record and
 * compare the slots. Load merges into slots the target already has and throws on damaged or cut
 * data, leaving earlier sections applied. Load_iOS_OLD differs in accepting data that ends between
 * two sections, and Property::Loads has to give the answer a real Load would.
 */
#include "framework/io/serial/Property.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/sys/MemoryStream.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/DataInputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "tests/support/Bytes.h"

using namespace orvel;

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::BigEndian32;
using testsupport::Concat;

// Copies the written record into a vector, so that records can be compared by value and printed by
// the test framework.
Bytes RecordBytes(const Property& p) { return p.ToByteArray().ToVector(); }

// The section count 5, then for each kind from 0 to 4 its number and an element count of 0: 4 + 5
// * 8 = 44 bytes.
const Bytes kEmptyRecord = Concat({BigEndian32(5), BigEndian32(0), BigEndian32(0), BigEndian32(1), BigEndian32(0), BigEndian32(2), BigEndian32(0), BigEndian32(3), BigEndian32(0), BigEndian32(4), BigEndian32(0)});

}  // namespace

TEST(Property, EmptyRecordIs44Bytes) {
  const Property empty;
  EXPECT_EQ(RecordBytes(empty), kEmptyRecord);
  EXPECT_EQ(kEmptyRecord.size(), 44u);
  Property loaded;
  loaded.Load(ByteArray::From(kEmptyRecord));
  for (int32_t k = 0; k < PropertyBase::TYPE_END; ++k) EXPECT_EQ(loaded.Size(k), 0);
  // A stored count of zero turns a missing slot into an empty array, so a loaded record differs
  // from a fresh one although both write the same bytes.
  EXPECT_FALSE(loaded.pros.IsNull());
  EXPECT_FALSE(loaded.ints.IsNull());
  EXPECT_FALSE(loaded.lngs.IsNull());
  EXPECT_FALSE(loaded.strs.IsNull());
  EXPECT_FALSE(loaded.bins.IsNull());
}

TEST(Property, WorkedExampleByteForByte) {
  Property p;
  p.SetData(IntArray{1});
  p.SetData(StringArray{String(u"ab")});
  // After the count 5, kind 0 is empty, kind 1 holds one element of value 1, kind 2 is empty, kind
  // 3 holds one text of length 2 followed by its bytes, and kind 4 is empty: 54 bytes in all.
  const Bytes expected = Concat({BigEndian32(5), BigEndian32(0), BigEndian32(0), BigEndian32(1), BigEndian32(1), BigEndian32(1), BigEndian32(2), BigEndian32(0), BigEndian32(3), BigEndian32(1), BigEndian32(2),
                                 Bytes{0x61, 0x62}, BigEndian32(4), BigEndian32(0)});
  EXPECT_EQ(RecordBytes(p), expected);
  Property back;
  back.Load(ByteArray::From(expected));
  EXPECT_EQ(back.ints.ToVector(), std::vector<int32_t>{1});
  EXPECT_EQ(back.strs[0], String(u"ab"));
}

TEST(Property, RoundTripOfEveryKindWithNesting) {
  auto leaf = std::make_shared<Property>();
  leaf->SetData(LongArray{-1, INT64_MAX});
  auto middle = std::make_shared<Property>();
  middle->SetData(Property::PropertyArray{leaf});
  middle->SetData(StringArray{String(u"あいう"), String(u"")});
  // The long and text slots are missing here, and the byte-array slot mixes a filled, a missing
  // and an empty element.
  Property root(Property::PropertyArray{middle}, IntArray{7, -7}, LongArray(), StringArray(),
                Array<ByteArray>{ByteArray{1, 2}, ByteArray(), ByteArray(0)});

  Property back;
  back.Load(root.ToByteArray());
  // Missing slots come back empty, but both forms write a count of zero, so the rewritten bytes
  // are the fair comparison.
  EXPECT_EQ(RecordBytes(back), RecordBytes(root));
  ASSERT_EQ(back.pros.Length(), 1);
  EXPECT_EQ(back.pros[0]->strs[0], String(u"あいう"));
  EXPECT_EQ(back.pros[0]->pros[0]->lngs.ToVector(), (std::vector<int64_t>{-1, INT64_MAX}));
  EXPECT_TRUE(back.bins[1].IsNull());  // a missing byte array stays missing
  // An empty element is stored with length 0 and a missing one with length -1, which keeps the two
  // apart after loading.
  EXPECT_EQ(back.bins[2].Length(), 0);
  EXPECT_EQ(back.ints.ToVector(), (std::vector<int32_t>{7, -7}));
}

// The array form is measured and written in place; the stream form writes
// element by element. Both give the same bytes, lone surrogates, missing
// and empty arrays and nested records of nested records included.
TEST(Property, ArrayFormEqualsTheStreamForm) {
  auto leaf = std::make_shared<Property>();
  leaf->SetData(LongArray{INT64_MIN, 0x0102030405060708});
  // The unpaired 0xD800 has no valid UTF-8 form, so measuring and writing must agree on what
  // stands for it or the sizes would no longer match.
  leaf->SetData(StringArray{String(std::u16string{u'a', static_cast<char16_t>(0xD800), u'b'})});
  auto middle = std::make_shared<Property>();
  middle->SetData(Property::PropertyArray{leaf, std::make_shared<Property>()});
  middle->SetData(Array<ByteArray>{ByteArray(), ByteArray{9}});
  Property root(Property::PropertyArray{middle}, IntArray{-1, 0x7F00FF01}, LongArray{3},
                StringArray{String(u"翼と🛩"), String(u"")}, Array<ByteArray>{ByteArray(0), ByteArray{1, 2, 3}});
  // Comparing each level on its own shows whether a difference comes from the nested record or
  // from the record around it.
  for (const Property* p : {&root, middle.get(), leaf.get()}) {
    auto os = std::make_shared<ByteArrayOutputStream>();
    p->ToByteArray(os);
    const ByteArray streamed = os->ToByteArray();
    EXPECT_EQ(RecordBytes(*p), Bytes(streamed.begin(), streamed.end()));
  }
  EXPECT_EQ(RecordBytes(Property()), kEmptyRecord);
}

TEST(Property, CopiesAreDeep) {
  auto nested = std::make_shared<Property>();
  nested->SetData(IntArray{1});
  Property original(Property::PropertyArray{nested, nullptr}, IntArray{1}, LongArray{2}, StringArray{String(u"s")},
                    Array<ByteArray>{ByteArray{9}, ByteArray()});
  const std::shared_ptr<Property> copy = original.ToProperty();
  // The source is changed only after the copy is made, at each depth: a plain slot, the inside of
  // a byte array and a nested record. Any array still shared would show 100 in the copy.
  original.ints[0] = 100;
  original.bins[0][0] = 100;
  nested->ints[0] = 100;
  EXPECT_EQ(copy->ints[0], 1);
  EXPECT_EQ(copy->bins[0][0], 9);
  EXPECT_EQ(copy->pros[0]->ints[0], 1);
  // A missing byte array stays missing in the copy, in contrast to the missing nested record
  // below.
  EXPECT_TRUE(copy->bins[1].IsNull());
  // A missing nested record becomes an empty one in the copy.
  ASSERT_NE(copy->pros[1], nullptr);
  // The replacement is as bare as a newly made record: its slots are missing, not empty.
  EXPECT_TRUE(copy->pros[1]->ints.IsNull());
  // A missing record to copy gives every slot missing.
  const Property none{std::shared_ptr<const Property>()};
  EXPECT_TRUE(none.ints.IsNull() && none.pros.IsNull() && none.bins.IsNull());
  // SetData of a missing array makes the slot missing.
  Property p = original;
  p.SetData(IntArray());
  EXPECT_TRUE(p.ints.IsNull());
}

// A slot that exists keeps its own length on loading: stored elements overwrite it from the front,
// surplus ones are dropped and uncovered ones stay. For example {9, 9} loaded with {1} becomes {1,
// 9}. Only a missing slot takes the stored length.
TEST(Property, LoadMergesIntoExistingSlots) {
  struct Case {
    const char* name;
    IntArray existing;
    IntArray stored;
    std::vector<int32_t> after;
  };
  const Case cases[] = {
      {"longer section: extra elements dropped", IntArray{9, 9}, IntArray{1, 2, 3}, {1, 2}},
      {"shorter section: tail kept", IntArray{9, 9}, IntArray{1}, {1, 9}},
      {"missing slot: stored length", IntArray(), IntArray{1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Property stored;
    // The other slots stay missing, so the record written here carries data for the int slot only.
    stored.SetData(c.stored);
    Property target;
    target.ints = c.existing;
    target.Load(stored.ToByteArray());
    EXPECT_EQ(target.ints.ToVector(), c.after);
  }
}

TEST(Property, LoadMergesNestedRecordsIntoExistingElements) {
  auto existing = std::make_shared<Property>();
  existing->SetData(IntArray{5, 6});
  existing->SetData(LongArray{8});
  Property target;
  target.pros = Property::PropertyArray{existing};

  auto first = std::make_shared<Property>();
  first->SetData(IntArray{1});
  auto second = std::make_shared<Property>();
  second->SetData(IntArray{2});
  Property stored;
  stored.SetData(Property::PropertyArray{first, second});
  target.Load(stored.ToByteArray());

  ASSERT_EQ(target.pros.Length(), 1);  // the second record is dropped
  // Merging goes on inside the nested record: the stored {1} covers the 5 and leaves the 6. The
  // stored long section has a count of zero, so the existing {8} is kept on the next line.
  EXPECT_EQ(target.pros[0]->ints.ToVector(), (std::vector<int32_t>{1, 6}));
  EXPECT_EQ(target.pros[0]->lngs.ToVector(), std::vector<int64_t>{8});
}

TEST(Property, ReaderAcceptsAnyOrderAndCountOfSections) {
  // Two sections only, ints before pros, and a section of an unknown kind
  // whose header is followed directly by the next section.
  const Bytes bytes = Concat({BigEndian32(3), BigEndian32(1), BigEndian32(1), BigEndian32(42), BigEndian32(9), BigEndian32(0), BigEndian32(0), BigEndian32(0)});
  Property p;
  p.Load(ByteArray::From(bytes));
  // The value after the unknown kind 9 is read as its count and skipped, and the next number
  // starts the section of kind 0.
  EXPECT_EQ(p.ints.ToVector(), std::vector<int32_t>{42});
  EXPECT_EQ(p.Size(PropertyBase::TYPE_PRO), 0);
  EXPECT_FALSE(p.pros.IsNull());
  // No section of kind 2 was stored, so the slot stays missing, while the zero count for kind 0
  // made pros an empty array.
  EXPECT_TRUE(p.lngs.IsNull());
}

TEST(Property, OldReaderToleratesCutAtSectionBoundary) {
  Property full;
  full.SetData(Property::PropertyArray{std::make_shared<Property>()});
  full.SetData(IntArray{1, 2});
  full.SetData(LongArray{3});
  full.SetData(StringArray{String(u"x")});
  const Bytes bytes = RecordBytes(full);
  // Offsets: count 4, pro section 8 + 4 + 44, int section 8 + 8, lng section 8 + 8.
  const std::size_t afterThird = 4 + 56 + 16 + 16;
  // These are the first 92 bytes. The leading count still promises five sections, so a reader
  // learns of the cut only when it looks for the fourth.
  const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(afterThird));

  struct Case {
    const char* name;
    // Gives a new stream on each call, because the old and the strict reader each consume one from
    // the start.
    std::function<InputStreamPtr()> make;
  };
  // The same cut data comes through three kinds of stream, since noticing the end at a boundary
  // must not depend on one stream class.
  const Case cases[] = {
      {"byte array stream", [&] { return std::make_shared<ByteArrayInputStream>(ByteArray::From(cut)); }},
      {"plain wrap of a memory stream", [&] { return InputStream::Wrap(std::make_shared<sys::MemoryStream>(ByteArray::From(cut))); }},
      {"data stream over a wrap", [&] {
         return std::make_shared<DataInputStream>(InputStream::Wrap(std::make_shared<sys::MemoryStream>(ByteArray::From(cut))));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Property old;
    old.Load_iOS_OLD(c.make());
    EXPECT_EQ(old.Size(PropertyBase::TYPE_PRO), 1);
    EXPECT_EQ(old.ints.ToVector(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(old.lngs.ToVector(), std::vector<int64_t>{3});
    // The text section lies beyond the cut, so its slot is never created.
    EXPECT_TRUE(old.strs.IsNull());

    Property strict;
    // Load needs all the promised sections and throws on the same data. It does not roll back, so
    // a caller that catches the exception holds a partly filled record.
    EXPECT_THROW(strict.Load(c.make()), EOFException);
    EXPECT_EQ(strict.ints.ToVector(), (std::vector<int32_t>{1, 2}));  // sections before the failure stay
  }
  // A cut inside a section is an error for the old reader too.
  const Bytes inside(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(afterThird - 2));
  // At 90 bytes the data ends two bytes short of the end of the long value, which is not a section
  // boundary.
  Property old;
  EXPECT_THROW(old.Load_iOS_OLD(ByteArray::From(inside)), EOFException);
}

TEST(Property, DamagedRecordsFailClearly) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Kind numbers in these records are 0 for nested records, 1 for ints, 3 for texts and 4 for byte
  // arrays. A length of -1 is an error for a text or a nested record, though it marks a missing
  // element for a byte array. In the last case the nested record claims 8 bytes, which hold its
  // section count and a kind but no element count.
  const Case cases[] = {
      {"huge int count", Concat({BigEndian32(1), BigEndian32(1), BigEndian32(0x7FFFFFFF)})},
      {"huge nested record count", Concat({BigEndian32(1), BigEndian32(0), BigEndian32(0x40000000), BigEndian32(0)})},
      {"huge byte-array length", Concat({BigEndian32(1), BigEndian32(4), BigEndian32(1), BigEndian32(0x7FFFFFF0)})},
      {"huge text length", Concat({BigEndian32(1), BigEndian32(3), BigEndian32(1), BigEndian32(0x7FFFFFF0)})},
      {"negative count", Concat({BigEndian32(1), BigEndian32(1), BigEndian32(-1)})},
      {"negative section count", BigEndian32(-5)},
      {"negative byte-array length", Concat({BigEndian32(1), BigEndian32(4), BigEndian32(1), BigEndian32(-2)})},
      {"text of length -1", Concat({BigEndian32(1), BigEndian32(3), BigEndian32(1), BigEndian32(-1)})},
      {"nested record of length -1", Concat({BigEndian32(1), BigEndian32(0), BigEndian32(1), BigEndian32(-1)})},
      {"nested record cut short", Concat({BigEndian32(1), BigEndian32(0), BigEndian32(1), BigEndian32(8), BigEndian32(1), BigEndian32(1)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Property p;
    // Only the base type is fixed here; which exception a given kind of damage raises is left
    // open.
    EXPECT_THROW(p.Load(ByteArray::From(c.bytes)), sys::Exception);
  }
  // An existing slot does not make a negative count acceptable.
  Property withSlot;
  withSlot.ints = IntArray{1};
  // The slot's own length limits how many elements are kept, so a negative count would not fail by
  // itself on creating an array; it has to be refused explicitly.
  EXPECT_THROW(withSlot.Load(ByteArray::From(Concat({BigEndian32(1), BigEndian32(1), BigEndian32(-3)}))), sys::OverflowException);
}

TEST(Property, NestingIsBounded) {
  // Each level: one section of one nested record holding the next level.
  Bytes record = Concat({BigEndian32(0)});  // innermost: no sections
  // Built from the inside out, because each level stores the byte length of the level it wraps.
  // Every turn adds 16 bytes, so n levels take 4 + 16 * n bytes.
  for (int i = 0; i < Property::MAX_DEPTH + 5; ++i) {
    record = Concat({BigEndian32(1), BigEndian32(0), BigEndian32(1), BigEndian32(static_cast<int32_t>(record.size())), record});
  }
  Property p;
  // Nesting past the bound ends in an ordinary exception and not in recursion as deep as the data
  // asks for.
  EXPECT_THROW(p.Load(ByteArray::From(record)), sys::IOException);

  Bytes shallow = Concat({BigEndian32(0)});
  for (int i = 0; i < 10; ++i) shallow = Concat({BigEndian32(1), BigEndian32(0), BigEndian32(1), BigEndian32(static_cast<int32_t>(shallow.size())), shallow});
  Property ok;
  ok.Load(ByteArray::From(shallow));
  // Ten levels stay within the bound, so the failure above comes from the depth and not from the
  // way the records are built.
  EXPECT_EQ(ok.Size(PropertyBase::TYPE_PRO), 1);
}

// Loads into a fresh record each time, so no slot left by earlier bytes can influence the answer.
// Only sys::Exception counts as a refusal; any other exception escapes and fails the calling test.
bool LoadSucceeds(const Bytes& bytes) {
  try {
    Property p;
    p.Load(ByteArray::From(bytes));
    return true;
  } catch (const sys::Exception&) {
    return false;
  }
}

// The check answers what a load does, on the damaged records above, on
// nesting at and past the bound and on every cut and many changed bytes of
// a record that holds every kind.
TEST(Property, LoadsAnswersExactlyWhetherALoadSucceeds) {
  // Wraps a record without sections the given number of times; zero levels gives the bare
  // four-byte record.
  const auto nested = [](int levels) {
    Bytes record = Concat({BigEndian32(0)});
    for (int i = 0; i < levels; ++i) {
      record = Concat({BigEndian32(1), BigEndian32(0), BigEndian32(1), BigEndian32(static_cast<int32_t>(record.size())), record});
    }
    return record;
  };
  // Hand-picked records come first, including those where a negative number is accepted: the count
  // of an unknown kind and the length -1 of a byte array.
  std::vector<Bytes> records = {
      {},
      kEmptyRecord,
      BigEndian32(0),
      Concat({BigEndian32(1), BigEndian32(9), BigEndian32(-4)}),  // an unknown kind skips its count
      Concat({BigEndian32(1), BigEndian32(4), BigEndian32(1), BigEndian32(-1)}),  // a missing byte array
      Concat({BigEndian32(1), BigEndian32(1), BigEndian32(0x7FFFFFFF)}),
      Concat({BigEndian32(1), BigEndian32(3), BigEndian32(1), BigEndian32(-1)}),
      Concat({BigEndian32(1), BigEndian32(0), BigEndian32(1), BigEndian32(-1)}),
      Concat({BigEndian32(1), BigEndian32(4), BigEndian32(1), BigEndian32(-2)}),
      Concat({BigEndian32(1), BigEndian32(0), BigEndian32(1), BigEndian32(0)}),  // an empty nested record
      BigEndian32(-5),
      nested(Property::MAX_DEPTH),
      nested(Property::MAX_DEPTH + 1),
  };
  Property full;
  full.ints = IntArray{1, -2};
  full.lngs = LongArray{int64_t{1} << 40};
  full.strs = StringArray{String(u"翼"), String(u"")};
  full.bins = Array<ByteArray>{ByteArray{1, 2, 3}, ByteArray(0)};
  auto inner = std::make_shared<Property>();
  inner->ints = IntArray{7};
  inner->strs = StringArray{String(u"x")};
  full.pros = Property::PropertyArray{inner};
  const Bytes whole = RecordBytes(full);
  // The upper limit is included, so the last entry is the uncut record, which has to load.
  for (std::size_t n = 0; n <= whole.size(); ++n) records.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // These values strike counts, kinds, lengths and contents alike. In the leading byte of a
    // number 0x80 and 0xFF make it negative and 0x01 makes it huge, while a value equal to the
    // byte it replaces just repeats the whole record.
    for (const uint8_t value : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
      Bytes changed = whole;
      changed[i] = value;
      records.push_back(changed);
    }
  }
  int loads = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The real load supplies the expected answer, so a change in what Load accepts must be matched
    // in Loads or this test fails.
    const bool expected = LoadSucceeds(records[i]);
    loads += expected ? 1 : 0;
    EXPECT_EQ(Property::Loads(records[i]), expected) << "record " << i;
  }
  // Both answers occur, so the comparison tells them apart.
  EXPECT_GT(loads, 0);
  EXPECT_LT(loads, static_cast<int>(records.size()));
}

TEST(Property, StreamThatCannotTellItsLengthStillLoads) {
  // Hands out its bytes front to back and overrides nothing but the reads, so a loader learns
  // where the data ends only by reaching it. The using line keeps the base class's other Read
  // overloads visible, which these overrides would hide.
  class Forward : public InputStream {
   public:
    explicit Forward(Bytes b) : b_(std::move(b)) {}
    using InputStream::Read;
    int32_t Read() override { return at_ < b_.size() ? b_[at_++] : -1; }
    // Returns fewer bytes than asked for near the end and -1 once nothing is left, so a caller has
    // to go by the returned count.
    int32_t Read(const ByteArray& buf, int32_t off, int32_t len) override {
      if (at_ >= b_.size()) return -1;
      int32_t n = 0;
      while (n < len && at_ < b_.size()) buf[off + n++] = b_[at_++];
      return n;
    }

   private:
    Bytes b_;
    std::size_t at_ = 0;
  };
  Property full;
  full.SetData(IntArray{1, 2});
  full.SetData(Array<ByteArray>{ByteArray{3}});
  Property back;
  back.Load(std::make_shared<Forward>(RecordBytes(full)));
  EXPECT_EQ(RecordBytes(back), RecordBytes(full));

  // A claim of many elements fails when the data ends, not by allocating it.
  Property damaged;
  // The section claims 0x7FFFFFFF ints but carries one, so the read fails at the second element.
  EXPECT_THROW(damaged.Load(std::make_shared<Forward>(Concat({BigEndian32(1), BigEndian32(1), BigEndian32(0x7FFFFFFF), BigEndian32(1)}))),
               EOFException);
  // The failed section leaves no half-filled array behind in a slot that was missing.
  EXPECT_TRUE(damaged.ints.IsNull());

  // The old reader stops at a section boundary here too.
  const Bytes bytes = RecordBytes(full);
  Property old;
  // 28 bytes: the section count, the empty nested-record header, the int header and two ints. The
  // cut falls exactly before the long section.
  old.Load_iOS_OLD(std::make_shared<Forward>(Bytes(bytes.begin(), bytes.begin() + 4 + 8 + 8 + 8)));
  EXPECT_EQ(old.ints.ToVector(), (std::vector<int32_t>{1, 2}));
}

TEST(Property, WritingMissingElementsFails) {
  Property withMissingText;
  withMissingText.SetData(StringArray{String(u"a"), String()});
  // Unlike a byte array, a text has no stored form for a missing element, so writing fails instead
  // of dropping or replacing it.
  EXPECT_THROW((void)withMissingText.ToByteArray(), sys::Exception);
  Property withMissingRecord;
  // Assigned to the field itself, so the null element is what the writer meets.
  withMissingRecord.pros = Property::PropertyArray{nullptr};
  EXPECT_THROW((void)withMissingRecord.ToByteArray(), sys::NullReferenceException);
}

TEST(Property, DisposeBinAndTags) {
  Property p;
  p.SetData(Array<ByteArray>{ByteArray{1, 2}, ByteArray()});
  p.DisposeBin();
  ASSERT_EQ(p.Size(PropertyBase::TYPE_BIN), 2);
  // DisposeBin keeps the number of elements and empties each one; the element that was missing
  // also becomes an empty array.
  EXPECT_EQ(p.bins[0].Length(), 0);
  EXPECT_EQ(p.bins[1].Length(), 0);
  // An empty record takes 44 bytes, and each of the two empty elements adds only its four-byte
  // length.
  EXPECT_EQ(p.ToByteArray().Length(), 44 + 8);

  EXPECT_EQ(PropertyBase::GetTypeNum(), 5);
  const char16_t* tags[] = {u"pro", u"int", u"lng", u"str", u"bin"};
  // The position in this list is the kind number used in the stored sections, so the order must
  // not change.
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(PropertyBase::GetTypeTag(k), String(tags[k]));
  EXPECT_TRUE(PropertyBase::GetTypeTag(5).IsNull());
  EXPECT_TRUE(PropertyBase::GetTypeTag(-1).IsNull());
  // A kind outside the known range has size 0 and raises nothing.
  EXPECT_EQ(p.Size(7), 0);
}
