// The master-data record base: flag tests, the rebuild by id, the state
// blocks of a table and the table reader.

#include <gtest/gtest.h>

#include <string>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/BaseData.h"
#include "game/data/DataTable.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {
namespace {

using game::AppData;
using game::BaseData;
using orvel::StreamUtil;
using orvel::String;

// A record whose state is one int, or `width` ints when it reads more.
class CounterData final : public BaseData {
 public:
  // The id is set directly on the base field, so a test can build records with ids that no table
  // would accept, such as -1.
  explicit CounterData(int32_t id, int32_t value = 0, int32_t reads = 1) : value(value), reads(reads) { id_ = id; }
  void NewGame() override { value = -1; }
  void Serialize(const orvel::OutputStreamPtr& os) override { StreamUtil::WriteInt(os, value); }
  // Serialize writes one int, yet this reads as many as `reads` says. With 2 it asks for eight
  // bytes from a four-byte state, which is how a test makes a record overrun its own data.
  void Deserialize(const orvel::InputStreamPtr& stream) override {
    for (int32_t i = 0; i < reads; ++i) value = StreamUtil::ReadInt(stream);
  }
  int32_t value;
  int32_t reads;
};

using Records = sys::Array<std::shared_ptr<BaseData>>;

// The cast is unchecked and holds only because the tables here contain CounterData alone. An empty
// entry comes back as a null pointer.
std::shared_ptr<CounterData> At(const Records& r, int32_t i) { return std::static_pointer_cast<CounterData>(r[i]); }

TEST(BaseData, FlagChecksTestAnyBitOfTheMask) {
  CounterData d(0);
  // Flag 2 is binary 10. Mask 3 (binary 11) shares one bit and passes though the other is unset;
  // mask 0 shares none, so it fails.
  d.flag_ = 2;
  EXPECT_FALSE(d.Check(0));
  EXPECT_TRUE(d.Check(3));
  EXPECT_FALSE(d.Check(BaseData::FLAG_INIT_FIND));
  BaseData plain;
  EXPECT_EQ(plain.GetTiming(), 0);
  EXPECT_FALSE(plain.CheckTerm());
  EXPECT_FALSE(plain.CheckNotFind());
}

TEST(BaseData, RebuildByIdPlacesRecordsAtTheirIds) {
  auto a = std::make_shared<CounterData>(0), b = std::make_shared<CounterData>(2), c = std::make_shared<CounterData>(5),
       d = std::make_shared<CounterData>(2);
  // The result is as long as the highest id plus one, not the number of records: ids 0, 2, 5 and 2
  // give six entries.
  const auto list = AppData::AdjustDataList(sys::Array<std::shared_ptr<CounterData>>{a, b, c, d});
  ASSERT_EQ(list.Length(), 6);
  EXPECT_EQ(list[0], a);
  EXPECT_EQ(list[2], d);  // the later of two records of one id
  EXPECT_EQ(list[5], c);
  // Ids that no record carries stay as null entries, so users of a table must expect gaps.
  EXPECT_FALSE(list[1] || list[3] || list[4]);
  // No records still give one null entry rather than an empty array.
  const auto empty = AppData::AdjustDataList(sys::Array<std::shared_ptr<CounterData>>(0));
  ASSERT_EQ(empty.Length(), 1);
  EXPECT_FALSE(empty[0]);
  // The highest 32-bit id is tried because adding one to it for the length would overflow; the
  // range has to be checked before that sum.
  for (int32_t id : {-1, AppData::RECORD_ID_MAX + 1, 2147483647}) {
    EXPECT_THROW(AppData::AdjustDataList(sys::Array<std::shared_ptr<CounterData>>{std::make_shared<CounterData>(id)}),
                 sys::ArgumentOutOfRangeException)
        << id;
  }
  // The limit itself is a legal id, which pins the check to "greater than" and not "greater or
  // equal".
  EXPECT_EQ(AppData::AdjustDataList(sys::Array<std::shared_ptr<CounterData>>{
                                        std::make_shared<CounterData>(AppData::RECORD_ID_MAX)})
                .Length(),
            AppData::RECORD_ID_MAX + 1);
}

TEST(BaseData, StateBlockRoundTripsAndSkipsWhatTheTableLacks) {
  // The null at index 1 writes nothing, so the block counts three records out of four entries and
  // has to store each index.
  const Records saved{std::make_shared<CounterData>(0, 10), nullptr, std::make_shared<CounterData>(2, 30),
                      std::make_shared<CounterData>(3, 40)};
  const game::ByteArray block = BaseData::WriteStateBlock(saved);
  // Count 3, then (index, length 4, value) per record.
  EXPECT_EQ(block.Length(), 2 + 3 * (2 + 4 + 4));
  // A shorter table: record 3 is past its end, record 2 is an empty entry.
  const Records shorter{std::make_shared<CounterData>(0), std::make_shared<CounterData>(1), nullptr};
  // Stops before entry 2, which is null. The value -1 left by NewGame shows afterwards which
  // records the block really reached.
  for (int32_t i = 0; i < 2; ++i) shorter[i]->NewGame();
  BaseData::ReadStateBlock(shorter, block);
  EXPECT_EQ(At(shorter, 0)->value, 10);
  EXPECT_EQ(At(shorter, 1)->value, -1);  // not in the save: keeps its new-game state
  // A stored index past the table does not disturb the records after it.
  const Records oneEntry{std::make_shared<CounterData>(0, 5, 1)};
  // Block: record 5 first (past a one-entry table), then record 0.
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // Built by hand because a table cannot write its records out of index order.
  StreamUtil::WriteShort(os, int16_t{2});
  StreamUtil::WriteShort(os, int16_t{5});
  // The skipped state is eight bytes, not the usual four, so the reader must move on by the stored
  // length. Skipping four would take the next index from the -1 bytes and see -1 instead of 0.
  StreamUtil::WriteInt(os, 8);
  StreamUtil::WriteLong(os, int64_t{-1});
  StreamUtil::WriteShort(os, int16_t{0});
  StreamUtil::WriteInt(os, 4);
  StreamUtil::WriteInt(os, 1234);
  BaseData::ReadStateBlock(oneEntry, os->ToByteArray());
  EXPECT_EQ(At(oneEntry, 0)->value, 1234);
}

TEST(BaseData, DamagedStateBlocksFailClearly) {
  // The stated length and the real payload are separate parameters, so that the two can be made to
  // disagree.
  auto block = [](int16_t index, int32_t length, int32_t payloadInts) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    StreamUtil::WriteShort(os, int16_t{1});
    StreamUtil::WriteShort(os, index);
    StreamUtil::WriteInt(os, length);
    for (int32_t i = 0; i < payloadInts; ++i) StreamUtil::WriteInt(os, 7);
    StreamUtil::WriteInt(os, 99);  // bytes of whatever follows
    return os->ToByteArray();
  };
  // With `reads` at 2, a reader not held to the stored length of 4 would take 7 and then the
  // trailing 99, and end without any error.
  const Records table{std::make_shared<CounterData>(0, 0, 2)};
  // The record reads two ints from a state of one: damage, not the next bytes.
  EXPECT_THROW(BaseData::ReadStateBlock(table, block(0, 4, 1)), orvel::IllegalFileException);
  const Records one{std::make_shared<CounterData>(0)};
  // A negative index is damage, unlike an index past the end, which only means a shorter table and
  // is skipped.
  EXPECT_THROW(BaseData::ReadStateBlock(one, block(-1, 4, 1)), orvel::IllegalFileException);
  EXPECT_THROW(BaseData::ReadStateBlock(one, block(0, -4, 1)), orvel::IllegalFileException);
  // A length past the end of the block.
  EXPECT_THROW(BaseData::ReadStateBlock(one, block(0, 1 << 30, 1)), sys::Exception);
}

TEST(BaseData, WriterRefusesIndexesBeyondSixteenBits) {
  // Only the last entry is filled, so the count of 1 fits and the index alone is at fault. As a
  // signed 16-bit value 39999 would become -25537, which the reader rejects; the failure has to
  // come at writing, before a save is lost.
  Records big(40000);
  big[39999] = std::make_shared<CounterData>(0);
  EXPECT_THROW(BaseData::WriteStateBlock(big), sys::InvalidOperationException);
}

// --- table reading ------------------------------------------------------------

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::shared_ptr<orvel::JarInflater> Archive(const std::string& name, const std::string& text) {
  // The text is packed into a real one-entry archive in memory, so Load runs through the same
  // inflater type that it takes as its parameter.
  const auto jar =
      jarpack::WriteJar({jarpack::JarEntry{.name = name, .content = Bytes(text), .flag = 0, .size = std::nullopt}});
  sys::ByteArray data(static_cast<int32_t>(jar.bytes.size()));
  std::copy(jar.bytes.begin(), jar.bytes.end(), data.Data());
  return std::make_shared<orvel::JarInflater>(data);
}

// Has no error handling of its own: a line that is not a number fails in ParseInt, and Load is
// expected to report it with file and line.
std::shared_ptr<CounterData> ParseRow(int32_t index, const String& line) {
  return std::make_shared<CounterData>(index, orvel::JInteger::ParseInt(line));
}

TEST(DataTable, FinalLineFeedAddsNoRecord) {
  for (const std::string text : {"1\n2\n3", "1\n2\n3\n"}) {
    auto jar = Archive("t.txt", text);
    const auto records = game::DataTable::Load<CounterData>(*jar, u"t.txt", ParseRow);
    ASSERT_EQ(records.Length(), 3) << text;
    EXPECT_EQ(records[2]->value, 3);
  }
}

TEST(DataTable, BadLinesFailNamingFileAndLine) {
  const struct {
    const char* text;
    const char16_t* want;
  } cases[] = {{"1\n\n3", u"t.txt line 2: "}, {"1\n2\nx\n", u"t.txt line 3: "}, {"1\n\n", u"t.txt line 2: "}};
  for (const auto& c : cases) {
    auto jar = Archive("t.txt", c.text);
    // Caught by hand because the message matters too; ADD_FAILURE covers the case where nothing is
    // thrown.
    try {
      game::DataTable::Load<CounterData>(*jar, u"t.txt", ParseRow);
      ADD_FAILURE() << c.text;
    } catch (const orvel::IllegalFileException& e) {
      EXPECT_TRUE(e.Message().StartsWith(c.want)) << e.Message().ToUtf8();
    }
  }
  auto jar = Archive("t.txt", "1");
  // A missing entry gives the same exception type as a bad row, so callers need one handler for
  // both.
  EXPECT_THROW(game::DataTable::Load<CounterData>(*jar, u"missing.txt", ParseRow), orvel::IllegalFileException);
}

}  // namespace
}  // namespace gametest
