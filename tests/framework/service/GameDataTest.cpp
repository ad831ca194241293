// Game-data rows: their entries, stored form and value encoding, and the
// "gamedata.php" requests against a loopback service.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/RecordingService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"

namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::GameDataRecord;
using orvel::OrvelBase;
using orvel::String;
using testsupport::BytesOf;
using testsupport::TextOf;

// Serializes a row into memory and returns the bytes, so a test can feed them to another row's
// Deserialize or compare two stored forms byte for byte.
ByteArray Stored(const GameDataRecord& row) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  row.Serialize(os);
  return os->ToByteArray();
}

// --- rows ------------------------------------------------------------------------

TEST(GameDataRow, AListAddsColumnsToReadAndValuesToStore) {
  // The text is split at commas and each piece at its first "=" only, so the second "=" in "s_name
  // = Red=1" belongs to the value. A piece without "=" becomes a column to read, one with "=" a
  // value to store.
  GameDataRecord row(7, 2, u" v0 , s_name = Red=1 ,v0, d1", false);
  EXPECT_EQ(row.GetNames(), (std::vector<String>{u"v0", u"s_name", u"d1"}));
  EXPECT_EQ(row.GetDataSet().size(), 3u);  // "v0" asked once
  EXPECT_EQ(row.GetString(u"s_name"), String(u" Red=1"));  // pieces trimmed, the value as it follows "="
  EXPECT_TRUE(row.Contains(u"s_name"));
  EXPECT_FALSE(row.Contains(u"v0"));  // asked, nothing arrived
  // A column without a value reads as the smallest number of the requested type, neither as zero
  // nor as an exception, so callers can tell "nothing arrived" from a real 0.
  EXPECT_EQ(row.GetInteger(u"v0"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(row.GetValue(u"v0"), std::numeric_limits<int64_t>::min());
}

TEST(GameDataRow, ReceivedValuesComeBeforeValuesToStore) {
  // The same column is used in both roles here, first as a value to store (5), then as a column to
  // read. Until something is received, reads fall back to the value to store.
  GameDataRecord row(1, 0, false);
  row.Add(u"v0", int64_t{5});
  row.Add(u"v0");
  EXPECT_EQ(row.GetInteger(u"v0"), 5);
  row.Acquire(u"v0", BytesOf("12"));
  row.Acquire(u"nope", BytesOf("3"));  // no such column asked: ignored
  EXPECT_EQ(row.GetInteger(u"v0"), 12);
  EXPECT_EQ(row.GetNames(), std::vector<String>{u"v0"});
  row.Add(u"v0", int64_t{9});  // the value to store is replaced in place
  // Two entries share the name "v0", one per role, while GetNames above lists the name once. A
  // count of entries is therefore not a count of columns.
  EXPECT_EQ(row.GetDataSet().size(), 2u);
  EXPECT_EQ(row.GetInteger(u"v0"), 12);

  int32_t i = 0;
  EXPECT_TRUE(row.TryGetInteger(u"v0", i, -4));
  EXPECT_EQ(i, 12);
  // An absent column yields false and the caller's default, here -4. The default does not cover
  // malformed text: the Try variants still throw FormatException on "abc", just as the plain
  // getter does.
  EXPECT_FALSE(row.TryGetInteger(u"v1", i, -4));
  EXPECT_EQ(i, -4);
  row.Add(u"s_text", String(u"abc"));
  EXPECT_THROW(row.GetInteger(u"s_text"), sys::FormatException);
  int64_t l = 0;
  EXPECT_THROW(row.TryGetValue(u"s_text", l, 0), sys::FormatException);
}

TEST(GameDataRow, CopiesTakeOneKindAndCloneTheValues) {
  GameDataRecord row(3, 4, true);
  row.Add(u"v0", int64_t{1});
  row.Add(u"t_user.name", String(u"x"));
  row.Add(u"v1");
  row.Add(u"t_user.name");
  // Copy(true) keeps the entries to store and Copy(false) the entries to read. The dotted name
  // "t_user.name" is dropped from the first copy but kept in the second, since another table's
  // column may be asked for.
  const GameDataRecord sets = row.Copy(true);
  EXPECT_EQ(sets.GetNames(), std::vector<String>{u"v0"});  // no value of another table goes out
  const GameDataRecord gets = row.Copy(false);
  EXPECT_EQ(gets.GetNames(), (std::vector<String>{u"v1", u"t_user.name"}));
  EXPECT_EQ(gets.GetFriendId(), 3);
  EXPECT_EQ(gets.GetNumber(), 4);
  EXPECT_TRUE(gets.IsInsert());

  GameDataRecord clone = row.Clone();
  // GetData hands out the row's own bytes, so this write turns the stored "1" into "7". The clone
  // must still read 1, which it would not if it shared the buffer.
  row.GetData(u"v0")[0] = '7';
  EXPECT_EQ(clone.GetInteger(u"v0"), 1);
  EXPECT_EQ(row.GetInteger(u"v0"), 7);
  EXPECT_EQ(clone.ToString(),
            String(u"userId [-1] friendId [3] number [4]\nset:v0:1\nset:t_user.name:x\nget:v1:null\nget:t_user.name:null"));
}

TEST(GameDataRow, TheStoredFormKeepsEntriesFlagsAndReceivedValues) {
  GameDataRecord row(41, 3, false);
  row.Add(u"s_info", String(u"大空"));
  row.Add(u"v0");
  row.Acquire(u"v0", BytesOf("17"));
  row.Add(u"v1");
  // The default row starts with its insert flag true while the stored row was built with false, so
  // the check below can tell a flag left alone from one that was loaded.
  GameDataRecord back;
  back.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(Stored(row)));
  EXPECT_EQ(back.ToString(), row.ToString());
  EXPECT_TRUE(back.Contains(u"v0"));
  EXPECT_FALSE(back.Contains(u"v1"));
  EXPECT_TRUE(back.IsInsert());  // not stored: the reading row's own
  EXPECT_TRUE(back.Exist());
}

// The layout is three big-endian integers, the exists byte, an entry count, then per entry a
// length-prefixed name and value and two closing bytes: 17 + 8 + 6 + 2 = 33. The explicit length
// is needed because the literal contains zero bytes, and the literal is split before "17" because
// those digits would otherwise extend the \x02 escape.
TEST(GameDataRow, ARowStoredAsPlainValuesStillLoads) {
  // user -1, friend 8, number 1, exists, one entry "rank" = "17" to store.
  const ByteArray old = BytesOf(std::string("\xff\xff\xff\xff\0\0\0\x08\0\0\0\x01\x01\0\0\0\x01"
                                            "\0\0\0\x04rank\0\0\0\x02"
                                            "17\x01\0",
                                            33));
  GameDataRecord back;
  back.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(old));
  EXPECT_EQ(back.GetFriendId(), 8);
  EXPECT_EQ(back.GetInteger(u"rank"), 17);
  // Writing the loaded row again must give the same 33 bytes, so loading loses nothing and the
  // writer still produces this layout.
  EXPECT_EQ(TextOf(Stored(back)), TextOf(old));
}

TEST(GameDataRow, DamageFailsAndLeavesTheRowAsItWas) {
  GameDataRecord row(5, 6, true);
  row.Add(u"v0", int64_t{3});
  // Each sample has a readable header with friend id 0 and breaks only afterwards. A reader that
  // assigned fields while parsing would already have replaced friend id 5 when it failed. In the
  // last sample the name claims 0x40 = 64 bytes where 10 remain.
  const std::vector<std::string> damaged = {
      std::string("\0\0\0\0\0\0\0\0\0\0\0\0\x01\x7f\0\0\0", 17),            // count beyond the data
      std::string("\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0\x01\xff\xff\xff\xfe" "0123456789", 31),  // length -2
      std::string("\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0\x01\0\0\0\x40" "0123456789", 31),  // name past the end
  };
  for (const auto& bytes : damaged) {
    EXPECT_THROW(row.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(BytesOf(bytes))),
                 orvel::IllegalFileException);
    EXPECT_EQ(row.GetFriendId(), 5);
    EXPECT_EQ(row.GetInteger(u"v0"), 3);
  }
}

// --- encoding ----------------------------------------------------------------------

TEST(GameDataEncoding, ColumnTypesFollowTheNames) {
  struct Case {
    const char16_t* table;
    const char16_t* column;
    int32_t type;
  };
  // Type 1 is text, 2 packed data, 0 a plain value and -1 unknown. The part before the underscore
  // must match as a whole, a letter plus optional digits or a longer word: "s12_x" is text, but
  // "s1x_a" and "signal_state" are plain. Surrounding spaces are ignored, "country" and "upload"
  // are text by exact name, and a null table or column gives -1.
  const Case cases[] = {
      {u"t_gamedata", u"s_info", 1},  {u"t_gamedata", u"str_x", 1},  {u"t_gamedata", u" s12_x ", 1},
      {u"t_gamedata", u"s1", 1},      {u"t_gamedata", u"country", 1}, {u"t_gamedata", u"upload", 1},
      {u"t_gamedata", u"d_team", 2},  {u"t_gamedata", u"dat_a", 2},  {u"t_gamedata", u"d3", 2},
      {u"t_gamedata", u"v0", 0},      {u"t_gamedata", u"sx_a", 0},   {u"t_gamedata", u"s1x_a", 0},
      {u"t_gamedata", u"signal_state", 0}, {u"t_user", u"name", 1},  {u"t_user", u"rank", -1},
      {nullptr, u"s_info", -1},       {u"t_gamedata", nullptr, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.column).ToUtf8());
    EXPECT_EQ(OrvelBase::GetColumnType(c.table, c.column), c.type);
  }
}

TEST(GameDataEncoding, ValuesAreQuotedOrPackedByColumnType) {
  struct Case {
    const char16_t* column;
    std::string value;
    std::string sent;
  };
  // Text is trimmed, its quotes doubled and the result enclosed in quotes. The timestamp call is
  // the exception: quoting would turn it into literal text, so it passes unchanged, spaces
  // included. Packed columns get a leading marker byte, 0 when the bytes follow as they are.
  const Case cases[] = {
      {u"s_name", "  O'Brien ", "'O''Brien'"},
      {u"s_name", " CURRENT_TIMESTAMP() ", " CURRENT_TIMESTAMP() "},
      {u"v0", " 12 ", " 12 "},
      {u"d_x", "ab", std::string("\0ab", 3)},  // packing does not shrink two bytes
      {u"d_x", "", std::string("\0", 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TextOf(OrvelBase::ToDBValue(u"t_gamedata", c.column, BytesOf(c.value))), c.sent);
  }
  // A null value stays null; it does not become a quoted empty string.
  EXPECT_TRUE(OrvelBase::ToDBValue(u"t_gamedata", u"s_name", ByteArray()).IsNull());

  // 400 equal bytes compress well, so this value takes the other branch: marker 1 followed by the
  // packed form. FromDBValue picks its path by that marker and strips it, and an empty input,
  // which has no marker to read, comes back empty.
  const std::string big(400, 'z');
  const ByteArray packed = OrvelBase::ToDBValue(u"t_gamedata", u"d_team", BytesOf(big));
  ASSERT_GT(packed.Length(), 1);
  EXPECT_EQ(packed[0], 1);
  EXPECT_LT(packed.Length(), 400);
  EXPECT_EQ(TextOf(OrvelBase::FromDBValue(u"t_gamedata", u"d_team", packed)), big);
  EXPECT_EQ(TextOf(OrvelBase::FromDBValue(u"t_gamedata", u"d_team", BytesOf(std::string("\0ab", 3)))), "ab");
  EXPECT_EQ(OrvelBase::FromDBValue(u"t_gamedata", u"d_team", ByteArray(0)).Length(), 0);
}

TEST(GameDataEncoding, WhereConditionsOnTextColumnsGetQuoted) {
  struct Case {
    const char16_t* where;
    const char16_t* corrected;
  };
  // Conditions are split at commas and trimmed, and a value is quoted only when its column is text
  // and the operator tests equality or inequality. So "s1>=abc" stays bare although s1 is text.
  // The "<=>" row checks that the operator is taken whole, and a condition lacking either side is
  // passed through.
  const Case cases[] = {
      {u"s1=Red, v0>=3 ,d1=x", u"s1='Red',v0>=3,d1=x"},
      {u"s1>=abc", u"s1>=abc"},
      {u"s_name<>it's", u"s_name<>'it''s'"},
      {u"s_name<=>x", u"s_name<=>'x'"},
      {u"=s1", u"=s1"},
      {u"s1=", u"s1="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.where).ToUtf8());
    EXPECT_EQ(OrvelBase::CorrectWhereGameData(c.where), String(c.corrected));
  }
  EXPECT_TRUE(OrvelBase::CorrectWhereGameData(String()).IsNull());
  EXPECT_EQ(OrvelBase::CorrectGetGameData(u" a , b,c "), String(u"a,b,c"));
}

// --- requests ----------------------------------------------------------------------

using GameDataClient = servicetest::LoggedInClient<>;

servicetest::RecordingLoopback& Service() {
  // A function-local static starts the service on first use and keeps it for all request tests,
  // which is why SetUp has to clear what earlier tests recorded.
  static servicetest::RecordingLoopback service(R"(/android/gm\d+/cgi/gamedata\.php)", "OK\n", {0x21, 0x32, 0x43});
  return service;
}

using servicetest::Int;
using servicetest::Piece;

// Reads the request forms of one group: (friend id, number, names and values).
struct SentRow {
  // The fields stand in the order they are sent. The user id must be read to keep the position
  // aligned, though the tests compare only the other fields.
  int32_t userId;
  int32_t friendId;
  int32_t number;
  // A list of pairs, not a map, so the order sent and any repeated name stay visible to the
  // comparison.
  std::vector<std::pair<std::string, std::string>> entries;
};

// Decodes a big-endian integer and moves the position on by four: bytes 0, 0, 1, 2 give 258. Going
// through uint8_t prevents sign extension of bytes above 0x7f, and at() throws on a short body, so
// a truncated request fails the test.
int32_t ReadInt(const std::string& s, size_t& at) {
  const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(s.at(at + i))); };
  const auto v = static_cast<int32_t>(b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3));
  at += 4;
  return v;
}

std::string ReadPiece(const std::string& s, size_t& at) {
  const int32_t n = ReadInt(s, at);
  // A negative length marks null and has no bytes after it, so the position stays behind the
  // length. The text "<null>" keeps it distinct from an empty value of length 0.
  if (n < 0) return "<null>";
  std::string out = s.substr(at, static_cast<size_t>(n));
  at += static_cast<size_t>(n);
  return out;
}

std::vector<std::vector<SentRow>> Groups(const std::string& body) {
  std::vector<std::vector<SentRow>> groups;
  size_t at = 0;
  // The body holds no count of groups. Each one starts with its row count, and groups are read
  // until the bytes run out.
  while (at < body.size()) {
    std::vector<SentRow> rows(static_cast<size_t>(ReadInt(body, at)));
    for (auto& r : rows) {
      r.userId = ReadInt(body, at);
      r.friendId = ReadInt(body, at);
      r.number = ReadInt(body, at);
      const int32_t n = ReadInt(body, at);
      for (int32_t i = 0; i < n; ++i) {
        // The name is read into a variable first because the evaluation order of function
        // arguments is unspecified. With both reads inside one call, name and value could be
        // swapped.
        std::string name = ReadPiece(body, at);
        r.entries.emplace_back(name, ReadPiece(body, at));
      }
    }
    groups.push_back(std::move(rows));
  }
  return groups;
}

class GameDataRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    servicetest::BeginLoopbackClient(Service().queryKey);
    client_ = std::make_shared<GameDataClient>(Service().Url(), u"55");
    // Rows can be built without being given a client; the constructor that fills in the own
    // player's friend id finds 55 through this instance.
    OrvelBase::SetInstance(client_);
    Service().Clear();
  }
  void TearDown() override { servicetest::EndLoopbackClient(); }
  void Answer(const std::string& body) { Service().Answer(body); }
  std::string Query(const char* key) {
    // Keeps "no request was made" apart from an empty result, which tests use to check that a
    // parameter was not sent.
    if (Service().Count() == 0) return "<none>";
    return servicetest::PlainValue(Service().LastQuery(), key);
  }
  std::string Body() {
    const std::vector<std::string> bodies = Service().Bodies();
    return bodies.empty() ? "" : bodies.back();
  }
  size_t Requests() { return Service().Count(); }

  // Declared before client_, so it is constructed before SetUp changes anything and destroyed
  // after this fixture's reference to the client.
  testsupport::ConfigSnapshot config_;
  std::shared_ptr<GameDataClient> client_;
};

TEST_F(GameDataRequestTest, RowsGoSortedInTheirGroupsAndComeBackInTheGivenOrder) {
  // The insert flag decides where values to store go: "upd" for this row, "set" for b. The column
  // it also asks for puts the same row into "get" as well, so one row can appear in two groups.
  GameDataRecord a(5, 2, false);
  a.Add(u"v0", int64_t{3});
  a.Add(u"v1");
  GameDataRecord b(5, 1, true);
  b.Add(u"s_name", String(u"Owl's"));
  b.Add(u"t_user.name", String(u"kept home"));
  GameDataRecord c(3, 9, true);
  c.Add(u"v2");
  // Rows answered: (5,1) with nothing, (3,9) with v2 = 40; (5,2) has no answer.
  Answer("OK\n" + Piece(Int(900) + Int(5) + Int(1) + Int(0)) +
         Piece(Int(901) + Int(3) + Int(9) + Int(1) + Piece("v2") + Piece("40")));
  const auto result = client_->ConnectGameData(u"t_gamedata_arena", std::vector<GameDataRecord>{a, b, c});

  // The groups in the body carry no names, so their order must match this list: groups[0] is
  // "set", groups[1] "upd", groups[2] "get".
  EXPECT_EQ(Query("mode"), "set,upd,get");
  EXPECT_EQ(Query("tbname"), "t_gamedata_arena");
  const auto groups = Groups(Body());
  ASSERT_EQ(groups.size(), 3u);
  ASSERT_EQ(groups[0].size(), 1u);  // set: b, without the other table's value
  EXPECT_EQ(groups[0][0].friendId, 5);
  EXPECT_EQ(groups[0][0].number, 1);
  EXPECT_EQ(groups[0][0].entries, (std::vector<std::pair<std::string, std::string>>{{"s_name", "'Owl''s'"}}));
  ASSERT_EQ(groups[1].size(), 1u);  // upd: a
  EXPECT_EQ(groups[1][0].entries, (std::vector<std::pair<std::string, std::string>>{{"v0", "3"}}));
  ASSERT_EQ(groups[2].size(), 2u);  // get: c then a, by friend id and number
  EXPECT_EQ(groups[2][0].friendId, 3);
  EXPECT_EQ(groups[2][1].number, 2);
  EXPECT_EQ(groups[2][1].entries, (std::vector<std::pair<std::string, std::string>>{{"v1", "<null>"}}));

  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0].GetNumber(), 2);
  // Exist tells whether the answer contained the row, not whether values arrived: (5,1) came back
  // with zero entries and still exists, while (5,2) was not answered.
  EXPECT_FALSE(result[0].Exist());
  EXPECT_TRUE(result[1].Exist());
  EXPECT_TRUE(result[2].Exist());
  EXPECT_EQ(result[2].GetInteger(u"v2"), 40);
  EXPECT_EQ(c.GetInteger(u"v2"), std::numeric_limits<int32_t>::min());  // the given rows stay as they were
}

// Inside one group the rows go by friend id, then number, whatever order
// the caller gave; the answer still fills the caller's order.
TEST_F(GameDataRequestTest, RowsOfOneGroupGoByFriendIdThenNumber) {
  std::vector<GameDataRecord> rows;
  // The given order is the exact reverse of the sorted one, so sending rows unsorted or returning
  // them sorted would both show. Each answered value spells its row: 52 is friend 5, number 2.
  for (const auto& [friendId, number] : {std::pair{5, 2}, std::pair{5, 1}, std::pair{3, 9}}) {
    rows.emplace_back(friendId, number, true);
    rows.back().Add(u"v0");
  }
  Answer("OK\n" + Piece(Int(900) + Int(3) + Int(9) + Int(1) + Piece("v0") + Piece("39")) +
         Piece(Int(900) + Int(5) + Int(1) + Int(1) + Piece("v0") + Piece("51")) +
         Piece(Int(900) + Int(5) + Int(2) + Int(1) + Piece("v0") + Piece("52")));
  const auto result = client_->ConnectGameData(u"t_gamedata_arena", rows);

  EXPECT_EQ(Query("mode"), "get");
  const auto groups = Groups(Body());
  ASSERT_EQ(groups.size(), 1u);
  std::vector<std::pair<int32_t, int32_t>> sent;
  for (const auto& row : groups[0]) sent.emplace_back(row.friendId, row.number);
  EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{3, 9}, {5, 1}, {5, 2}}));
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0].GetInteger(u"v0"), 52) << "(5,2) first, as given";
  EXPECT_EQ(result[1].GetInteger(u"v0"), 51);
  EXPECT_EQ(result[2].GetInteger(u"v0"), 39);
}

// Other players' rows come back with user id -1 (the service keeps their
// ids to itself), so each finds its own requested row by friend id.
TEST_F(GameDataRequestTest, OtherPlayersRowsFindTheirRowsByFriendId) {
  std::vector<GameDataRecord> rows;
  for (const int32_t friendId : {7, 8, 9}) {
    rows.emplace_back(friendId, 0, true);
    rows.back().Add(u"v0");
  }
  // The answer is reversed and leaves out friend 7. Filling rows by position would give friend 7
  // the 90 meant for friend 9, and the user id cannot help because it is -1 in both answered rows.
  Answer("OK\n" + Piece(Int(-1) + Int(9) + Int(0) + Int(1) + Piece("v0") + Piece("90")) +
         Piece(Int(-1) + Int(8) + Int(0) + Int(1) + Piece("v0") + Piece("80")));
  const auto result = client_->ConnectGameData(u"t_gamedata_arena", rows);
  ASSERT_EQ(result.size(), 3u);
  EXPECT_FALSE(result[0].Exist()) << "friend 7 was not answered";
  ASSERT_TRUE(result[1].Exist());
  EXPECT_EQ(result[1].GetInteger(u"v0"), 80);
  ASSERT_TRUE(result[2].Exist());
  EXPECT_EQ(result[2].GetInteger(u"v0"), 90);
}

TEST_F(GameDataRequestTest, TheModeNamesOnlyTheGroupsThatHaveRows) {
  struct Case {
    bool insert;
    bool value;
    bool ask;
    const char* mode;
  };
  const Case cases[] = {{true, false, true, "get"}, {true, true, true, "set,get"}, {false, true, false, "upd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    GameDataRecord row(1, 0, c.insert);
    if (c.value) row.Add(u"v0", int64_t{1});
    if (c.ask) row.Add(u"v1");
    // A bare "OK" without rows is a valid answer, even when the request asked for columns.
    Answer("OK\n");
    client_->ConnectGameData(row);
    EXPECT_EQ(Query("mode"), c.mode);
    EXPECT_EQ(Query("tbname"), "");  // the default table: no name sent
  }
}

TEST_F(GameDataRequestTest, AnAnswerForNoRequestedRowFails) {
  GameDataRecord row(1, 0, true);
  row.Add(u"v0");
  // Friend 2 answers a request for friend 1. Unlike an unasked column, which Acquire ignores, an
  // unasked row rejects the whole answer.
  Answer("OK\n" + Piece(Int(900) + Int(2) + Int(0) + Int(0)));
  EXPECT_THROW(client_->ConnectGameData(row), orvel::IllegalFileException);
}

TEST_F(GameDataRequestTest, OfflineOrEmptyNothingIsSent) {
  GameDataRecord row(1, 0, true);
  // The list still comes back with its row, so callers can index the result by their own order
  // even when no request went out.
  EXPECT_EQ(client_->ConnectGameData(std::vector<GameDataRecord>{row}).size(), 1u);  // no entries: nothing to send
  OrvelBase::SetOfflineMode(true);
  row.Add(u"v0");
  EXPECT_EQ(client_->ConnectGameData(std::vector<GameDataRecord>{row}).size(), 1u);
  EXPECT_TRUE(client_->ConnectGameDataNumbers(u"t").empty());
  EXPECT_TRUE(client_->ConnectGameDataSearch(u"v0", String(), String(), 10, 0).empty());
  const auto ranking = client_->ConnectGameDataRanking(55, u"v0", String(), u"v0", String(), true, String());
  EXPECT_TRUE(ranking.first.empty());
  EXPECT_TRUE(ranking.second.empty());
  // Checked once at the end, this covers every call above, both the one with no entries and those
  // made offline.
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(GameDataRequestTest, NumbersAreTheAnsweredList) {
  Answer("OK\n 1, 4 ,9");
  EXPECT_EQ(client_->ConnectGameDataNumbers(u"t_gamedata_chal"), (std::vector<int32_t>{1, 4, 9}));
  EXPECT_EQ(Query("mode"), "num");
  EXPECT_EQ(Query("tbname"), "t_gamedata_chal");
}

TEST_F(GameDataRequestTest, SearchSendsItsPiecesAndReadsTheRowsAsTheyCame) {
  // Search rows carry friend id, number and then bare values without names, so they are matched to
  // columns by the order of the "get" list. The length -1 in the first row is a null v0.
  Answer("OK\n" + Piece(Int(8) + Int(1) + Piece("x") + Int(-1)) + Piece(Int(9) + Int(0) + Piece("y") + Piece("2")));
  const auto rows = client_->ConnectGameDataSearch(u"t_gamedata_arena", u" s_info , v0", String(), String(), u"v0",
                                                   std::numeric_limits<int64_t>::min(), 10, 20, 5, 1);
  EXPECT_EQ(Query("mode"), "search");
  EXPECT_EQ(Query("get"), "s_info,v0");
  // With no condition given, a default one is sent. The second search below shows that a caller's
  // condition replaces it entirely and is quoted like any other.
  EXPECT_EQ(Query("where"), "pid=25,ban=0,is_alive=1,reg_friend=1");
  // No target value was given, the smallest int64 standing for "none", so the middle of the range
  // is sent: between 10 and 20 that is 15.
  EXPECT_EQ(Query("value"), "v0,15");
  EXPECT_EQ(Query("low"), "10");
  EXPECT_EQ(Query("high"), "20");
  EXPECT_EQ(Query("count"), "5");
  EXPECT_EQ(Query("logic"), "1");
  EXPECT_EQ(Query("order"), "");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].GetFriendId(), 8);
  EXPECT_EQ(rows[0].GetString(u"s_info"), String(u"x"));  // as it arrived, not re-encoded
  EXPECT_TRUE(rows[0].GetData(u"v0").IsNull());
  EXPECT_EQ(rows[1].GetInteger(u"v0"), 2);

  Answer("OK\n");
  client_->ConnectGameDataSearch(String(), u"v0", u"s1=Red", u"v0 DESC", u"v0", std::numeric_limits<int64_t>::min(),
                                 10, 10, 5, -3);
  EXPECT_EQ(Query("value"), "v0");  // an empty range sends the column alone
  EXPECT_EQ(Query("where"), "s1='Red'");
  // The logic argument was -3; a negative value goes out as 0.
  EXPECT_EQ(Query("logic"), "0");
  EXPECT_EQ(Query("order"), "v0 DESC");

  Answer("OK\n" + Piece(Int(8)));  // a row cut short
  EXPECT_THROW(client_->ConnectGameDataSearch(u"v0", String(), String(), 1, 0), orvel::IllegalFileException);
}

TEST_F(GameDataRequestTest, RankingFillsTwoListsWithRanks) {
  // The answer has two pieces, the top list and the player's own. Each holds a row count, then
  // friend id, number, rank and the value per row, so the second top row is friend 9, number 0,
  // rank 2, value 80.
  Answer("OK\n" + Piece(Int(2) + Int(8) + Int(0) + Int(1) + Piece("90") + Int(9) + Int(0) + Int(2) + Piece("80")) +
         Piece(Int(1) + Int(55) + Int(0) + Int(40) + Piece("7")));
  const auto [top, self] = client_->ConnectGameDataRanking(u"t_gamedata_arena", 55, u"v0", String(), u"v0", String(),
                                                           true, String());
  EXPECT_EQ(Query("mode"), "rank");
  EXPECT_EQ(Query("friendid"), "55");
  EXPECT_EQ(Query("where"), "pid=25,ban=0,is_alive=1");
  EXPECT_EQ(Query("top"), "0");
  EXPECT_EQ(Query("self"), "1");
  EXPECT_EQ(Query("order"), "DESC");
  ASSERT_EQ(top.size(), 2u);
  // The rank is stored in the row under the name "_rank" and read like any other column.
  EXPECT_EQ(top[1].GetInteger(u"_rank"), 2);
  EXPECT_EQ(top[1].GetInteger(u"v0"), 80);
  ASSERT_EQ(self.size(), 1u);
  EXPECT_EQ(self[0].GetInteger(u"_rank"), 40);
}

TEST_F(GameDataRequestTest, ARowOfTheOwnPlayerTakesTheClientsFriendId) {
  // With a column list as second argument, the first is the number, not the friend id as in the
  // constructor taking two integers. The friend id comes from the client installed in SetUp.
  const GameDataRecord row(3, u"v0", false);
  EXPECT_EQ(row.GetFriendId(), 55);
  EXPECT_EQ(row.GetNumber(), 3);
  EXPECT_FALSE(row.IsInsert());
}

}  // namespace
