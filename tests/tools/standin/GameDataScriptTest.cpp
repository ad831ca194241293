// The stand-in's game data through the framework's own client over TLS: rows
// written and read back as the client sends and reads them, the reading of
// conditions (anything that does not read is refused and changes nothing),
// the few writes a player may make into another's rows, searches and
// rankings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/io/net/Http.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Server.h"
#include "tools/standin/Where.h"

namespace standin {
namespace {

namespace fs = std::filesystem;
using orvel::ByteArray;
using orvel::GameDataRecord;
using orvel::String;

using PlayerClient = standintest::KitClient;

using Player = standintest::KitPlayer<>;

// Tests that pass String() as the table, or use a call without one, work on the default table
// instead.
const String kArena(u"t_gamedata_arena");
const String kChallenge(u"t_gamedata_chal");

// Every test gets its own server and three freshly logged in players without a registered name.
// Tests write rows as the owner with Write and look at the stored result with Read.
class GameDataScriptTest : public standintest::StandinFixture<> {
 protected:
  GameDataScriptTest() {
    // The callback may be called outside the test's thread, so it takes the lock before it
    // appends.
    Start("gamedata", ServiceScripts(), [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    a_ = LogIn();
    b_ = LogIn();
    c_ = LogIn();
  }

  // One column of one row as its owner's table holds it (null: no row).
  String Read(const Player& reader, const String& table, int32_t friendId, int32_t number, const String& column) {
    // A column added without a value is a question, not a write, and false keeps the request from
    // making the row.
    GameDataRecord row(friendId, number, false);
    row.Add(column);
    GameDataRecord got;
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns nothing.
    EXPECT_EQ(As(reader, [&](PlayerClient& c) { got = c.ConnectGameData(table, row); }), 0);
    return got.Exist() ? got.GetString(column) : String();
  }

  // Makes the row if it is missing and otherwise changes the listed columns. The list is written
  // as "column=value, column=value". A failure leaves only this helper, and the test goes on.
  void Write(const Player& owner, const String& table, int32_t number, const String& list) {
    ASSERT_EQ(
        As(owner,
           [&](PlayerClient& c) { c.ConnectGameData(table, GameDataRecord(owner.friendId, number, list, true)); }),
        0);
  }

  std::mutex logMutex_;
  // Take logMutex_ before reading this as well as before writing.
  std::vector<std::string> log_;
  Player a_, b_, c_;
};

TEST_F(GameDataScriptTest, RowsComeBackInTheGivenOrderWithWhatWasStored) {
  // Row 2 is written before row 1 and also asked for first, so an answer sorted by number would be
  // noticed.
  Write(a_, String(), 2, u"v0=52");
  Write(a_, String(), 1, u"v0=51");
  Write(b_, String(), 9, u"v0=39");
  // Friend ids as the client's sort sees them: (a,2), (a,1), (b,9).
  const std::vector<GameDataRecord> asked{
      GameDataRecord(a_.friendId, 2, u"v0", false), GameDataRecord(a_.friendId, 1, u"v0", false),
      GameDataRecord(b_.friendId, 9, u"v0", false), GameDataRecord(b_.friendId, 4, u"v0", false)};
  std::vector<GameDataRecord> got;
  ASSERT_EQ(As(a_, [&](PlayerClient& c) { got = c.ConnectGameData(asked); }), 0);
  // The missing row (b,4) still has its place in the answer, so results can be matched to
  // questions by position.
  ASSERT_EQ(got.size(), 4u);
  const int32_t want[][3] = {{a_.friendId, 2, 52}, {a_.friendId, 1, 51}, {b_.friendId, 9, 39}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].GetFriendId(), want[i][0]);
    EXPECT_EQ(got[i].GetNumber(), want[i][1]);
    EXPECT_TRUE(got[i].Exist()) << i;
    EXPECT_EQ(got[i].GetInteger(u"v0"), want[i][2]) << i;
  }
  EXPECT_FALSE(got[3].Exist());
  // A number from a row that is not there reads as the smallest int32, so callers have to ask
  // Exist before they use it.
  EXPECT_EQ(got[3].GetInteger(u"v0"), std::numeric_limits<int32_t>::min());
  std::vector<int32_t> numbers;
  // No player is named, so the numbers are the caller's own: b_'s row 9 is absent. They come in
  // ascending order although row 2 was written first.
  ASSERT_EQ(As(a_, [&](PlayerClient& c) { numbers = c.ConnectGameDataNumbers(String()); }), 0);
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2}));
}

TEST_F(GameDataScriptTest, SetMakesARowUpdChangesOnlyOneThatIsThere) {
  // "set,get": made and read in one request, with the name joined in.
  GameDataRecord made(a_.friendId, 0, u"rank=3, s_info=team, rank, s_info, t_user.name", true);
  GameDataRecord got;
  // In the list an item with '=' writes and a bare name reads. The values read are those after the
  // write, so rank comes back as 3.
  ASSERT_EQ(As(a_, [&](PlayerClient& c) { got = c.ConnectGameData(kArena, made); }), 0);
  EXPECT_TRUE(got.Exist());
  EXPECT_EQ(got.GetInteger(u"rank"), 3);
  EXPECT_EQ(got.GetString(u"s_info").ToUtf8(), "team");
  // Only the column's presence is checked, because a_ has no registered name at this point.
  EXPECT_TRUE(got.Contains(u"t_user.name"));

  // "upd" of a missing row makes nothing; of a present one changes it.
  ASSERT_EQ(
      As(a_,
         [&](PlayerClient& c) { got = c.ConnectGameData(kArena, GameDataRecord(a_.friendId, 5, u"rank=9", false)); }),
      0);
  // The request itself succeeds with code 0; only Exist tells the caller that nothing was changed.
  // The read below makes sure that no row was left behind.
  EXPECT_FALSE(got.Exist());
  EXPECT_TRUE(Read(a_, kArena, a_.friendId, 5, u"rank").IsNull());
  ASSERT_EQ(
      As(a_, [&](PlayerClient& c) { c.ConnectGameData(kArena, GameDataRecord(a_.friendId, 0, u"rank=7", false)); }), 0);
  EXPECT_EQ(Read(a_, kArena, a_.friendId, 0, u"rank").ToUtf8(), "7");
  // The tables are apart: the default table has no row 0 of a.
  EXPECT_TRUE(Read(a_, String(), a_.friendId, 0, u"v0").IsNull());
}

TEST_F(GameDataScriptTest, TextsAreStoredAsTheyWereWrittenAndDataAsSent) {
  GameDataRecord row(a_.friendId, 1, true);
  // The apostrophe is also the quote mark of texts in a list, so this value goes wrong if it is
  // quoted once too often or not at all.
  row.Add(u"s_name", u"O'Brien");
  // Longer than one byte can count, and with a zero at every seventh place, so data cut at a zero
  // byte or by a short length would show up below.
  ByteArray data(300);
  for (int32_t i = 0; i < data.Length(); ++i) data[i] = static_cast<uint8_t>(i % 7);
  row.Add(u"d0", data);
  ASSERT_EQ(As(a_, [&](PlayerClient& c) { c.ConnectGameData(row); }), 0);
  // Read by b_: a player may read another's rows.
  EXPECT_EQ(Read(b_, String(), a_.friendId, 1, u"s_name").ToUtf8(), "O'Brien");
  GameDataRecord ask(a_.friendId, 1, u"d0", false);
  GameDataRecord got;
  ASSERT_EQ(As(b_, [&](PlayerClient& c) { got = c.ConnectGameData(ask); }), 0);
  const ByteArray back = got.GetData(u"d0");
  // Has to stop the test when it fails, because the comparison below reads data.Length() bytes
  // from both arrays.
  ASSERT_EQ(back.Length(), data.Length());
  EXPECT_TRUE(std::equal(data.Data(), data.Data() + data.Length(), back.Data()));
  // A search's values come as stored: the text unquoted. The client quotes
  // the condition's text itself.
  std::vector<GameDataRecord> found;
  ASSERT_EQ(As(b_,
               [&](PlayerClient& c) {
                 found = c.ConnectGameDataSearch(u"friendid, s_name", u"s_name=O'Brien", String(), 5, 0);
               }),
            0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].GetString(u"s_name").ToUtf8(), "O'Brien");
}

TEST_F(GameDataScriptTest, WhatDoesNotReadIsRefusedAndChangesNothing) {
  // Gives the conditions below a row to match, so one that was read too generously would return
  // something instead of being refused.
  Write(a_, String(), 1, u"v0=10");
  struct Case {
    const char* what;
    String get, where, order;
  };
  // In each case one of get, where and order is wrong and the others are usable, so the refusal
  // can be traced to that one part.
  const Case cases[] = {
      {"a statement behind a condition", u"v0", u"1=1;DROP TABLE gamedata_default", String()},
      {"a condition on no column", u"v0", u"1=1", String()},
      {"a foreign column", u"v0", u"password=1", String()},
      {"a value spliced on", u"v0", u"v0=1 OR 1=1", String()},
      {"an unclosed text", u"v0", u"v0='a", String()},
      {"a text past its quote", u"v0", u"v0='a'b'", String()},
      {"a foreign get column", u"v0, sqlite_master.sql", String(u"v0=10"), String()},
      {"an order with more", u"v0", u"v0=10", u"v0 DESC; DROP"},
      {"an order on no column", u"v0", u"v0=10", u"random()"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(As(b_, [&](PlayerClient& client) { client.ConnectGameDataSearch(c.get, c.where, c.order, 5, 0); }),
              code::kParamNg)
        << c.what;
  }
  // A write naming a foreign column is refused whole: its other row stays.
  std::vector<GameDataRecord> rows{GameDataRecord(a_.friendId, 1, u"v0=99", false),
                                   GameDataRecord(a_.friendId, 2, u"owner=1", true)};
  // The first of the two rows would be accepted alone. It is refused with the second, which shows
  // that the request is checked before anything is written.
  EXPECT_EQ(As(a_, [&](PlayerClient& c) { c.ConnectGameData(rows); }), code::kParamNg);
  // "users" is a real table of the database, but not one that game data may name.
  EXPECT_EQ(As(a_, [&](PlayerClient& c) { c.ConnectGameData(u"users", GameDataRecord(a_.friendId, 1, u"v0", false)); }),
            code::kParamNg);
  EXPECT_EQ(Read(a_, String(), a_.friendId, 1, u"v0").ToUtf8(), "10");
  EXPECT_TRUE(Read(a_, String(), a_.friendId, 2, u"v0").IsNull());
  // The log names the script and the code, never the request.
  std::lock_guard lock(logMutex_);
  // The lock stays held for the whole loop, since further lines could otherwise be appended while
  // it runs.
  for (const std::string& line : log_) {
    EXPECT_EQ(line.find("DROP"), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(a_.friendId)), std::string::npos) << line;
  }
}

TEST_F(GameDataScriptTest, OthersRowsTakeOnlyTheListedWrites) {
  // Written by the owner, who may set plain values. The cases below then try to change the same
  // row as a_.
  Write(b_, String(), 3, u"v0=40, gift_medal=0, gift_gold=0");
  struct Case {
    const char16_t* list;
    int32_t code;
  };
  // What is accepted adds a positive amount to the column's own value, up to a bound for that
  // column: 300 passes for gift_medal and 301 does not. Setting a value, starting from another
  // column or adding a negative amount is refused.
  const Case cases[] = {
      {u"gift_medal=gift_medal+300", 0},
      {u"gift_medal=gift_medal+5", 0},
      {u"gift_medal=gift_medal+301", code::kParamNg},
      {u"gift_medal=gift_gold+5", code::kParamNg},
      {u"v0=0", code::kParamNg},
      {u"gift_gold=gift_gold+2000", 0},
      {u"gift_gold=gift_gold+100001", code::kParamNg},
      {u"gift_gold=gift_gold+-5", code::kParamNg},
      {u"mercenary=mercenary+1, helper=helper+1, es2=es2+1", 0},
      {u"mercenary=mercenary+2", code::kParamNg},
      {u"is_alive=0", code::kParamNg},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(As(a_,
                 [&](PlayerClient& client) {
                   client.ConnectGameData(GameDataRecord(b_.friendId, 3, String(c.list), false));
                 }),
              c.code)
        << String(c.list).ToUtf8();
  }
  // Both accepted gifts are in it, 0 + 300 + 5, and nothing of the refused ones.
  EXPECT_EQ(Read(b_, String(), b_.friendId, 3, u"gift_medal").ToUtf8(), "305");
  EXPECT_EQ(Read(b_, String(), b_.friendId, 3, u"gift_gold").ToUtf8(), "2000");
  // The owner never wrote this column, so adding to an unset one starts from 0.
  EXPECT_EQ(Read(b_, String(), b_.friendId, 3, u"mercenary").ToUtf8(), "1");
  EXPECT_EQ(Read(b_, String(), b_.friendId, 3, u"es2").ToUtf8(), "1");
  EXPECT_EQ(Read(b_, String(), b_.friendId, 3, u"v0").ToUtf8(), "40");
  // Another's row that is not there is not made.
  GameDataRecord got;
  // The record asks for the row to be made (true), which works only for the caller's own rows. The
  // request still answers 0, and Exist tells that nothing happened.
  ASSERT_EQ(
      As(a_,
         [&](PlayerClient& c) { got = c.ConnectGameData(GameDataRecord(b_.friendId, 8, u"helper=helper+1", true)); }),
      0);
  EXPECT_FALSE(got.Exist());
  EXPECT_TRUE(Read(b_, String(), b_.friendId, 8, u"helper").IsNull());
}

TEST_F(GameDataScriptTest, TheArenaTakesTheStandInsClockAndScoreChangesAndAnInviteCountsOnce) {
  // 5 is far from any present time, so a value that was left alone cannot pass for the clock
  // below.
  Write(b_, kArena, 0, u"v0=100, defensed=5");
  // Taken before the request, so the server's time cannot be earlier than this except for rounding
  // or a small difference.
  const int64_t before =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  ASSERT_EQ(
      As(a_, [&](PlayerClient& c) { c.ConnectGameData(kArena, GameDataRecord(b_.friendId, 0, u"defensed=1", true)); }),
      0);
  // a_ sent 1 and the row held 5; neither lies in the range checked here, so the stored value must
  // come from the server's clock. The 60 seconds above leave room for a slow run.
  const int64_t defensed = std::stoll(Read(a_, kArena, b_.friendId, 0, u"defensed").ToUtf8());
  EXPECT_GE(defensed, before - 5);
  EXPECT_LE(defensed, before + 60);
  // An attacker sends the sum of its results against that player as a
  // change of the score, never the score itself.
  struct ScoreCase {
    const char16_t* list;
    int32_t code;
  };
  // Allowed is v0 plus or minus an amount. 5001 is too much in either direction, and a second
  // sign, another column or a plain value is refused.
  const ScoreCase scores[] = {
      {u"v0=v0-30", 0},
      {u"v0=v0+45", 0},
      {u"v0=0", code::kParamNg},
      {u"v0=v0+5001", code::kParamNg},
      {u"v0=v0-5001", code::kParamNg},
      {u"v0=v0--5", code::kParamNg},
      {u"v0=rank+5", code::kParamNg},
  };
  for (const ScoreCase& c : scores) {
    EXPECT_EQ(
        As(a_, [&](PlayerClient& cl) { cl.ConnectGameData(kArena, GameDataRecord(b_.friendId, 0, String(c.list), false)); }),
        c.code)
        << String(c.list).ToUtf8();
  }
  // The two accepted changes, one after the other: 100 - 30 + 45.
  EXPECT_EQ(Read(b_, kArena, b_.friendId, 0, u"v0").ToUtf8(), "115");

  Write(b_, kChallenge, 0, u"rank=2");
  // a_ sends the same invitation twice. The second is answered like the first, with code 0 and the
  // row, but must not add to the count.
  for (int i = 0; i < 2; ++i) {
    GameDataRecord got;
    ASSERT_EQ(As(a_,
                 [&](PlayerClient& c) {
                   got = c.ConnectGameData(kChallenge, GameDataRecord(b_.friendId, 0, u"f_invite=f_invite+1", true));
                 }),
              0);
    EXPECT_TRUE(got.Exist());
  }
  ASSERT_EQ(As(c_,
               [&](PlayerClient& c) {
                 c.ConnectGameData(kChallenge, GameDataRecord(b_.friendId, 0, u"f_invite=f_invite+1", true));
               }),
            0);
  // One from a_ and one from c_. Had the repeated invitation counted, this would be 3.
  EXPECT_EQ(Read(b_, kChallenge, b_.friendId, 0, u"f_invite").ToUtf8(), "2");
}

// The lobby's take of a signal, as its client packs it, sent raw so that
// two players can send at once.
standintest::Reply TakeSignal(const Profile& profile, const Player& taker, int32_t owner) {
  GameDataRecord set(owner, 0, true);
  set.Add(u"signal_state", int64_t{2});
  // The server accepts the take only if this is the sender's own friend id.
  set.Add(u"coop", int64_t{taker.friendId});
  auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteInt(out, 1);
  set.Pack(out);
  const ByteArray bytes = out->ToByteArray();
  // The length is given because packed bytes may contain zeros, at which a plain C string would
  // end.
  const std::string body(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Length()));
  // The address is made from the body too, so the body must be complete by now, and the same one
  // must be sent.
  const std::string url =
      standintest::ClientUrl(profile.address, taker.userId, "gamedata.php&mode=set&tbname=t_gamedata_chal", &body);
  return standintest::Send(url, &body);
}

TEST_F(GameDataScriptTest, OfTwoPlayersTakingOneSignalOneWins) {
  // Several rounds give the two requests more chances to meet. The result must hold whichever
  // comes first, so no round depends on timing.
  for (int round = 0; round < 4; ++round) {
    // The owner puts the signal back for each round; the row remains from the round before with
    // state 2 and the winner in coop.
    Write(b_, kChallenge, 0, u"signal_state=1, signal_date=now(), coop=0");
    // Each thread writes only its own element, and they are read after the join, so no lock is
    // needed.
    standintest::Reply replies[2];
    std::thread other([&] { replies[1] = TakeSignal(server_->GetProfile(), c_, b_.friendId); });
    replies[0] = TakeSignal(server_->GetProfile(), a_, b_.friendId);
    other.join();
    // Comes first because a lost connection would otherwise look like a lost race.
    ASSERT_TRUE(replies[0].transportError.empty() && replies[1].transportError.empty());
    const bool aWon = replies[0].status == "OK";
    // Fails when both won as well as when neither did.
    EXPECT_NE(aWon, replies[1].status == "OK") << round;
    EXPECT_EQ(replies[aWon ? 1 : 0].code, code::kParamNg);
    EXPECT_EQ(Read(b_, kChallenge, b_.friendId, 0, u"signal_state").ToUtf8(), "2");
    // Holds the winner's id, so the refused take did not write over the partner after the signal
    // was gone.
    EXPECT_EQ(Read(b_, kChallenge, b_.friendId, 0, u"coop").ToUtf8(), std::to_string((aWon ? a_ : c_).friendId));
  }
  // The taker is the caller: a take naming another as partner is refused.
  Write(b_, kChallenge, 0, u"signal_state=1");
  GameDataRecord wrong(b_.friendId, 0, true);
  wrong.Add(u"signal_state", int64_t{2});
  wrong.Add(u"coop", int64_t{c_.friendId});
  EXPECT_EQ(As(a_, [&](PlayerClient& c) { c.ConnectGameData(kChallenge, wrong); }), code::kParamNg);
  // A take without any partner is refused as well: state and coop have to come together.
  EXPECT_EQ(As(a_,
               [&](PlayerClient& c) {
                 c.ConnectGameData(kChallenge, GameDataRecord(b_.friendId, 0, u"signal_state=2", true));
               }),
            code::kParamNg);
  // The signal is still open after both refusals.
  EXPECT_EQ(Read(b_, kChallenge, b_.friendId, 0, u"signal_state").ToUtf8(), "1");
}

TEST_F(GameDataScriptTest, SearchBoundsTheColumnAndOrdersByDistance) {
  const int32_t scores[] = {100, 140, 160, 190, 260};
  Player* owners[] = {&a_, &b_, &c_};
  // Deals the scores out in turn, with i / 3 as the row number: a_ gets 100 and 190, b_ 140 and
  // 260, c_ 160. Results therefore have to be gathered from several players and rows.
  for (int i = 0; i < 5; ++i) {
    Write(*owners[i % 3], kArena, i / 3,
          String(u"is_alive=1, v0=" + std::u16string(String(std::to_string(scores[i])).View())));
  }
  std::vector<GameDataRecord> found;
  const String where = u"is_alive=1";
  // The bounds 120 to 200 leave out 100 and 260. The rest are ordered by their distance from 152:
  // 160 is 8 away, 140 is 12 and 190 is 38.
  ASSERT_EQ(As(a_,
               [&](PlayerClient& c) {
                 found = c.ConnectGameDataSearch(kArena, u"friendid, v0", where, String(), u"v0", 152, 120, 200, 10, 2);
               }),
            0);
  std::vector<int32_t> got;
  for (const auto& r : found) got.push_back(r.GetInteger(u"v0"));
  EXPECT_EQ(got, (std::vector<int32_t>{160, 140, 190}));
  // A count alone takes the first rows of the order.
  ASSERT_EQ(As(a_,
               [&](PlayerClient& c) {
                 found = c.ConnectGameDataSearch(kArena, u"v0", where, u"v0 DESC", u"v0", 150, 0, 1000, 2, 0);
               }),
            0);
  // All five rows lie within 0 to 1000, and the given order decides. By distance from 150 the
  // first two would have been 140 and 160.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].GetInteger(u"v0"), 260);
  EXPECT_EQ(found[1].GetInteger(u"v0"), 190);
  // "n,m": n at random among the first m.
  orvel::OrvelBase::SetInstance(a_.client);
  // %20 and %2C are the escaped space and comma, so the order is "v0 DESC" and the count is "1,2".
  const std::string url = standintest::ClientUrl(server_->GetProfile().address, a_.userId,
                                                 "gamedata.php&tbname=t_gamedata_arena&mode=search&get=v0"
                                                 "&order=v0%20DESC&count=1%2C2");
  // The draw is random, so it is repeated. Each answer must be one of the two highest scores, but
  // the test does not demand that both turn up.
  for (int i = 0; i < 8; ++i) {
    const standintest::Reply r = standintest::Send(url);
    ASSERT_EQ(r.status, "OK");
    // One piece: its length, friend id, number, then "260" or "190".
    ASSERT_EQ(r.payload.size(), 4u + 8u + 4u + 3u);
    // The value starts behind the 4 + 8 + 4 = 16 characters in front of it. Both possible scores
    // have three digits, which makes the size above fixed.
    const std::string v = r.payload.substr(16);
    EXPECT_TRUE(v == "260" || v == "190") << v;
  }
}

TEST_F(GameDataScriptTest, RankingGivesTheTopAndTheCallersOwnRank) {
  // The caller a_ has the lowest score, so its rank of 3 lies outside the two rows asked for and
  // can come only from the second list.
  Write(a_, kArena, 0, u"is_alive=1, v0=300");
  Write(b_, kArena, 0, u"is_alive=1, v0=500");
  Write(c_, kArena, 0, u"is_alive=1, v0=400");
  orvel::OrvelBase::GameDataRanking lists;
  ASSERT_EQ(As(a_,
               [&](PlayerClient& c) {
                 lists = c.ConnectGameDataRanking(kArena, a_.friendId, u"friendid, v0", u"is_alive=1", u"v0", u"2",
                                                  true, String());
               }),
            0);
  ASSERT_EQ(lists.first.size(), 2u);
  EXPECT_EQ(lists.first[0].GetFriendId(), b_.friendId);
  EXPECT_EQ(lists.first[0].GetInteger(u"_rank"), 1);
  EXPECT_EQ(lists.first[1].GetInteger(u"v0"), 400);
  // Holds the caller's own row alone, with its rank among all players and not among those listed.
  ASSERT_EQ(lists.second.size(), 1u);
  EXPECT_EQ(lists.second[0].GetInteger(u"_rank"), 3);
  // A ranking in another player's name is refused.
  EXPECT_EQ(As(a_,
               [&](PlayerClient& c) {
                 c.ConnectGameDataRanking(kArena, b_.friendId, u"v0", u"is_alive=1", u"v0", u"2", true, String());
               }),
            code::kParamNg);
}

TEST(GameDataWhere, ConditionsReadIntoColumnsAndValues) {
  using gamedata::Table;
  // Spaces around a condition are skipped, and the comma inside the quotes does not end one, so
  // five conditions are read here and not six.
  const auto conditions =
      gamedata::ParseWhere(Table::Challenge, " pid=106, ban<=>0 ,s_info!='a,''b', signal_date<=now(), rank>=-3");
  ASSERT_TRUE(conditions.has_value());
  ASSERT_EQ(conditions->size(), 5u);
  EXPECT_EQ((*conditions)[0].column->sql, "g.pid");
  // This column has a different prefix from the one above: ban belongs to the player, while pid
  // belongs to the row.
  EXPECT_EQ((*conditions)[1].column->sql, "u.ban");
  // "<=>" has to be recognised before "<=", or the rest of it would be taken for the value.
  // SQLite's IS also compares with null.
  EXPECT_EQ((*conditions)[1].sqlOperator, "IS");
  // Within a text a doubled quote stands for one, so 'a,''b' reads as a,'b.
  EXPECT_EQ((*conditions)[2].value.text, "a,'b");
  // now() is kept as a kind of its own and not as text, unlike the same word in quotes.
  EXPECT_EQ((*conditions)[3].value.kind, gamedata::Value::Kind::Now);
  EXPECT_EQ((*conditions)[3].sqlOperator, "<=");
  EXPECT_EQ((*conditions)[4].value.integer, -3);
  // Refused are, among others, a missing side, a trailing comma, a number too large to hold, a
  // leading plus and now without its brackets. v0 is a column of other tables but not of this one.
  for (const char* bad : {"rank=1=1", "rank=", "=1", "rank=1,", "rank==1", "rank=1e3", "rank='a'b'", "v0=1",
                          "rank=99999999999999999999", "rank=now", "rank=+1"}) {
    EXPECT_FALSE(gamedata::ParseWhere(Table::Challenge, bad).has_value()) << bad;
  }
  EXPECT_TRUE(gamedata::ParseOrder(Table::Challenge, "signal_date DESC")->descending);
  // More than one space and small letters are accepted in front of and in the direction.
  EXPECT_FALSE(gamedata::ParseOrder(Table::Challenge, "signal_date  asc")->descending);
  // Without a space the whole word is taken as a column name, and there is none like it.
  EXPECT_FALSE(gamedata::ParseOrder(Table::Challenge, "signal_dateDESC").has_value());
  // An empty item is refused and not skipped.
  EXPECT_FALSE(gamedata::ParseGet(Table::Arena, "v0,,rank").has_value());
}

}  // namespace
}  // namespace standin

namespace standin {
namespace {

TEST_F(GameDataScriptTest, ThePlayersCardIsJoinedIntoItsRows) {
  Write(a_, kChallenge, 0, u"rank=4, stage=12");
  // Mixes both sources: reg_friend and ban come from the player, stage from the row.
  const std::string where = "reg_friend=1, ban=0, stage=12";
  // Run by b_ at three points of the test with the same condition, so a different result can come
  // only from the change made to the player in between.
  const auto search = [&] {
    std::vector<GameDataRecord> found;
    EXPECT_EQ(As(b_,
                 [&](PlayerClient& c) {
                   found = c.ConnectGameDataSearch(kChallenge, u"friendid, t_user.name, country",
                                                   String::FromUtf8(where), String(), 5, 0);
                 }),
              0);
    return found;
  };
  // Without a registered name the player is no one's partner.
  EXPECT_TRUE(search().empty());
  // The running server's own object, changed directly and not by a request, so the next search
  // must see the change at once.
  Users& users = server_->GetService().GetUsers();
  // Takes the user id, while Card below takes the friend id. Setting the name is also what makes
  // the player count as registered.
  users.SetName(std::stoi(a_.userId), "Ann O'Neil", "JP");
  std::vector<GameDataRecord> found = search();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].GetString(u"t_user.name").ToUtf8(), "Ann O'Neil");
  EXPECT_EQ(found[0].GetString(u"country").ToUtf8(), "JP");
  // The ban alone hides the row; the name stays, and so does the registration, as the card shows
  // below.
  users.SetBan(std::stoi(a_.userId), true);
  EXPECT_TRUE(search().empty());
  const std::optional<PlayerCard> card = users.Card(a_.friendId);
  ASSERT_TRUE(card.has_value());
  EXPECT_TRUE(card->banned && card->registered);
  // An unknown friend id gives no card rather than an empty one.
  EXPECT_FALSE(users.Card(1).has_value());
}

TEST(StandinUsers, AnEarlierDatabaseFileGainsThePlayersCard) {
  // The process id keeps test runs at the same time from using one file.
  const fs::path file = fs::temp_directory_path() / ("skybase_standin_users_" + std::to_string(::getpid()) + ".db");
  // Process ids come round again, so a file from an earlier run could be in the way of CREATE
  // TABLE.
  fs::remove(file);
  {
    // Each block closes the database at its end, so the next one really reads from the file.
    Database db(file.string());
    // The table as it is without the card's columns, holding one player with user id 7.
    db.Execute(
        "CREATE TABLE users (user_id INTEGER PRIMARY KEY, friend_id INTEGER NOT NULL UNIQUE,"
        " created_ms INTEGER NOT NULL, last_login_ms INTEGER NOT NULL);"
        "INSERT INTO users VALUES (7, 123456789, 1, 1)");
  }
  {
    Database db(file.string());
    // Making Users on the opened database adds the missing columns. The player already in the
    // table must survive this and count as not registered.
    Users users(db);
    ASSERT_TRUE(users.Card(123456789).has_value());
    EXPECT_FALSE(users.Card(123456789)->registered);
    users.SetName(7, "Bo", "US");
    EXPECT_EQ(users.Card(123456789)->name, "Bo");
  }
  {
    // Opened again, the card columns are there already.
    Database db(file.string());
    // The same step must now cope with columns that exist, without failing and without clearing
    // what was saved in them.
    Users users(db);
    EXPECT_EQ(users.Card(123456789)->country, "US");
  }
  // Only after the last block, when no database has the file open.
  fs::remove(file);
}

}  // namespace
}  // namespace standin
