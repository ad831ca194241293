// The id-to-text table: the string-table file, registration under tags and
// the user table's stream.

#include "framework/graphics/TextTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "tests/support/Bytes.h"

namespace orvel {
namespace {

// The table is static, so it is emptied on both sides of each test. The helpers pass whole byte
// arrays through the streams, so that a test can save, reset and restore in a few lines.
class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override { TextTable::ResetForTest(); }
  void TearDown() override { TextTable::ResetForTest(); }
  static void LoadFile(const std::string& text) { TextTable::LoadText(testsupport::BytesOf(text)); }
  static ByteArray Saved() {
    auto out = std::make_shared<ByteArrayOutputStream>();
    TextTable::Serialize(out);
    return out->ToByteArray();
  }
  static void Restore(const ByteArray& bytes) { TextTable::Deserialize(std::make_shared<ByteArrayInputStream>(bytes)); }
};

TEST_F(TextTableTest, FileLinesBecomeSystemTexts) {
  // A line is an id, a tab, a tag, a tab and the text. The doubled backslash puts the two
  // characters \n in the file, and loading turns them into a line break. Lines with an unreadable
  // or negative id or with only one tab are passed over without stopping the load.
  LoadFile("5\ttag\tone\\ntwo\n"
           "x\tbad\tid\n"
           "7\tonly one tab\n"
           "-1\tneg\tative\n"
           "8\t\ta\tb\tc\n"
           "8\tlater\treplaces\r\n"
           "\n");
  EXPECT_EQ(TextTable::Get(5), String(u"one\ntwo"));
  // Ids 4 and 6 lie in gaps between loaded lines. They give a null text, just like ids outside the
  // table.
  EXPECT_TRUE(TextTable::Get(4).IsNull());
  EXPECT_TRUE(TextTable::Get(6).IsNull());
  EXPECT_TRUE(TextTable::Get(7).IsNull()) << "one tab only";
  EXPECT_EQ(TextTable::Get(8), String(u"replaces\r")) << "the later line, its carriage return kept";
  EXPECT_TRUE(TextTable::Get(-1).IsNull());
  EXPECT_TRUE(TextTable::Get(999).IsNull());
  EXPECT_TRUE(TextTable::Get(TextTable::USERHEAD).IsNull());
}

TEST_F(TextTableTest, RegistReusesEqualTextsAndClearedSlots) {
  TextTable::SetTag(u"a");
  const int32_t first = TextTable::Regist(u"hello");
  // Ids for registered texts start at USERHEAD, which keeps them apart from the ids of the file.
  EXPECT_EQ(first, TextTable::USERHEAD);
  EXPECT_EQ(TextTable::Regist(u"hello"), first) << "same text, same tag";
  const int32_t second = TextTable::Regist(u"world");
  TextTable::SetTag(u"b");
  const int32_t other = TextTable::Regist(u"hello");
  EXPECT_NE(other, first) << "another tag";
  TextTable::SetTag(u"a");
  // Clear empties only the entries of the current tag, hence the SetTag before it. Slots are not
  // moved together, so ids handed out under other tags stay valid, but an id of the cleared tag
  // may later stand for a different text.
  TextTable::Clear();
  EXPECT_TRUE(TextTable::Get(first).IsNull());
  EXPECT_TRUE(TextTable::Get(second).IsNull());
  EXPECT_EQ(TextTable::Get(other), String(u"hello")) << "the other tag's entry keeps its id";
  EXPECT_EQ(TextTable::Regist(u"again"), first) << "the first emptied slot";
}

TEST_F(TextTableTest, UserTableRoundTrips) {
  TextTable::SetTag(u"x");
  const int32_t a = TextTable::Regist(u"alpha");
  const int32_t b = TextTable::Regist(u"beta");
  TextTable::SetTag(u"y");
  const int32_t c = TextTable::Regist(u"gamma");
  TextTable::SetTag(u"x");
  // The entries under "x" are gone while "gamma" keeps its id, so the stream has to record ids and
  // not just a run of texts.
  TextTable::Clear();  // a gap at the start
  TextTable::SetTag(u"y");
  const int32_t d = TextTable::Regist(String());
  const ByteArray bytes = Saved();
  TextTable::ResetForTest();
  Restore(bytes);
  EXPECT_TRUE(TextTable::Get(a).IsNull());
  EXPECT_TRUE(TextTable::Get(b).IsNull());
  EXPECT_EQ(TextTable::Get(c), String(u"gamma"));
  EXPECT_TRUE(TextTable::Get(d).IsNull()) << "a null text stays null";
  TextTable::SetTag(u"y");
  // A text is reused only when its tag matches too, so getting the old id back shows that both
  // were restored.
  EXPECT_EQ(TextTable::Regist(u"gamma"), c) << "the tag came back with the text";
  // The restored table writes the same bytes again.
  TextTable::ResetForTest();
  Restore(bytes);
  EXPECT_TRUE(SequenceEqual(Saved(), bytes));
  // An empty stream gives an empty user table.
  Restore(ByteArray(0));
  EXPECT_TRUE(TextTable::Get(c).IsNull());
}

TEST_F(TextTableTest, DamagedStreamsAreRefused) {
  // Writes a count and then, for each id, the id and two strings. The count is given separately
  // from the ids, so it can disagree with what follows.
  auto stream = [](int32_t count, std::initializer_list<int32_t> ids) {
    auto out = std::make_shared<ByteArrayOutputStream>();
    StreamUtil::WriteInt(out, count);
    for (int32_t id : ids) {
      StreamUtil::WriteInt(out, id);
      StreamUtil::WriteString(out, String(u"t"));
      StreamUtil::WriteString(out, String(u"x"));
    }
    return out->ToByteArray();
  };
  struct Case {
    const char* name;
    ByteArray bytes;
  };
  // Ids must rise strictly, so both a step back (3, 1) and a repeat (2, 2) are refused. The two
  // large values are refused as bad data, with the same exception as the negative ones.
  const Case cases[] = {
      {"negative count", stream(-1, {})},
      {"huge count", stream(0x7FFFFFFF, {0})},
      {"negative id", stream(1, {-5})},
      {"id far beyond the table", stream(1, {0x7FFFFFF0})},
      {"ids out of order", stream(2, {3, 1})},
      {"the same id twice", stream(2, {2, 2})},
  };
  for (const Case& c : cases) {
    TextTable::SetTag(u"t");
    // Registered before each damaged stream, to show that a refusal neither keeps the old user
    // table nor leaves a part of the new one.
    const int32_t kept = TextTable::Regist(u"kept");
    EXPECT_THROW(Restore(c.bytes), IllegalFileException) << c.name;
    EXPECT_TRUE(TextTable::Get(kept).IsNull()) << c.name << ": the user table is left empty";
  }
  // The count of 2 is believable here and the data just runs out, so the stream's own exception
  // comes through instead.
  EXPECT_THROW(Restore(stream(2, {0})), sys::EndOfStreamException) << "a stream that ends early";
}

}  // namespace
}  // namespace orvel
