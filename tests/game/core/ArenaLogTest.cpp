/*
 * Checks the arena logs from the recording of an attack to its upload, and the defences that come
 * back from the service. ServiceDouble stands in for the online service: it hands out attacks,
 * records what is sent and can be made to fail. Tests put logs into the offence and defence lists
 * of AppData, call its update or send methods, and then look at the lists, the marks on the logs
 * and the server score in the save. Team texts written by MakeInfo and read by UnpackInfo link the
 * two sides, and the same logs are also written to bytes and read back.
 */
#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/model/Airplane.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/Util.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/online/OrvelService.h"
#include "tests/support/game/CalendarKit.h"

namespace {

using game::AppData;
using game::ArenaLog;
using game::detail::HOUR_MS;

// The service as the arena sees it: rows and inserts recorded, a list of
// attacks to hand out, and a switch that fails the next requests.
class ServiceDouble : public game::OrvelService {
 public:
  int32_t GetFriendIdInt() override { return 77; }
  std::vector<orvel::GameDataRecord> ConnectGameData(const orvel::String& tbname,
                                                     const std::vector<orvel::GameDataRecord>& rows) override {
    // The failure comes before anything is recorded, so sent holds just the requests that
    // succeeded.
    if (fail) throw sys::InvalidOperationException(u"offline");
    table = tbname;
    sent.push_back(rows);
    return rows;
  }
  // Has its own switch, so that the upload of scores and the upload of logs can fail separately.
  void ConnectArenaLogInsert(const ArenaLog& log) override {
    if (failInsert) throw sys::InvalidOperationException(u"offline");
    inserted.push_back(log.key_);
  }
  std::vector<std::shared_ptr<ArenaLog>> ConnectArenaLogList(int64_t time) override {
    askedSince = time;
    // The attacks are handed out once; a second fetch gets an empty list unless the test sets new
    // ones.
    return std::exchange(attacks, {});
  }

  bool fail = false;
  bool failInsert = false;
  orvel::String table;
  std::vector<std::vector<orvel::GameDataRecord>> sent;
  std::vector<int32_t> inserted;
  std::vector<std::shared_ptr<ArenaLog>> attacks;
  int64_t askedSince = -1;
};

// A team of two pilots of job 0 with no skills and no items.
constexpr const char16_t* kHawks = u"Hawks,12,1400|a,0,3,0,1,-1&-1,-1&-1&-1&-1|b,0,3,0,1,-1&-1,-1&-1&-1&-1";

class ArenaLogTest : public gametest::CalendarWorld {
 protected:
  // Each test starts from a server score of 1000, the base of the sums expected below. The job
  // table needs its entry 0 because reading a member text looks up the job it names.
  void SetUp() override {
    CalendarWorld::SetUp();
    // Made once the world is set up: the service binds its game state.
    service_ = std::make_shared<ServiceDouble>();
    game::OrvelService::InstallForTest(service_);
    Int(AppData::SAVEI_ARENA_SERVER_SCORE) = 1000;
    // Job 0 is what the member texts below name.
    App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
    App().jobData_[0] = std::make_shared<game::JobData>();
  }
  // The installed service is shared by the whole process, so it is taken out before the world it
  // was bound to goes away.
  void TearDown() override {
    game::OrvelService::InstallForTest(nullptr);
    CalendarWorld::TearDown();
  }
  // Makes the log but does not put it in a list, unlike Offence below, because most tests hand it
  // out through the service first.
  std::shared_ptr<ArenaLog> Defence(int64_t when, int32_t myScore, const char16_t* info = kHawks) {
    auto log = std::make_shared<ArenaLog>(ArenaLog::Defence);
    log->timestamp_ = when;
    log->myScore_ = myScore;
    log->vsInfo_ = orvel::String(info);
    return log;
  }
  std::shared_ptr<ArenaLog> Offence(int32_t vs, int32_t key, int32_t my, int32_t their) {
    auto log = std::make_shared<ArenaLog>(ArenaLog::Offence);
    log->vsFriendid_ = vs;
    log->key_ = key;
    log->myScore_ = my;
    log->vsScore_ = their;
    App().arenaLog_[AppData::ARENALOG_OFFENCE].push_back(log);
    return log;
  }
  // Reduces each row to its friend and its text, and checks on the way that it is an update of
  // record 0 with v0 as its one field.
  static std::vector<std::pair<int32_t, std::u16string>> Rows(const std::vector<orvel::GameDataRecord>& rows) {
    std::vector<std::pair<int32_t, std::u16string>> out;
    for (const auto& r : rows) {
      EXPECT_EQ(r.GetNumber(), 0);
      EXPECT_FALSE(r.IsInsert());
      EXPECT_EQ(r.GetNames(), std::vector<orvel::String>{orvel::String(u"v0")});
      out.emplace_back(r.GetFriendId(), std::u16string(r.GetString(u"v0").View()));
    }
    return out;
  }
  std::shared_ptr<ServiceDouble> service_;
};

// The comma in the name makes a head of four fields. Guessing that the last two are rank and score
// would read it, but the text has to be refused and the log left without a team.
TEST_F(ArenaLogTest, AHeadWithCommasInTheNameIsNotReadAnotherWay) {
  auto log = Defence(0, 0, u"Red, Blue,12,7000|m1,0,3,0,1,-1&-1,-1&-1&-1&-1|m2,0,3,0,1,-1&-1,-1&-1&-1&-1");
  EXPECT_THROW(log->UnpackInfo(), orvel::IllegalFileException);
  EXPECT_TRUE(log->teamName_.IsNull());
  EXPECT_EQ(log->members_.Length(), 0);
}

TEST_F(ArenaLogTest, FetchedAttacksKeepTheLastThirtySortedAndCloseOldOnes) {
  auto& list = App().arenaLog_[AppData::ARENALOG_DEFENCE];
  // These run from 40 to 13 hours ago, one an hour, and are already decided, so they cannot close
  // again below.
  for (int32_t i = 0; i < 28; ++i) {
    auto log = Defence(Now() - (40 - i) * HOUR_MS, 0);
    log->decision_ = true;
    log->key_ = 1000 + i;  // other battles than the five that arrive
    list.push_back(log);
  }
  // Five arrive out of order; one battle was 25 hours ago, so its revenge
  // time is already over and it closes in the same call.
  for (int64_t back : {2, 25, 1, 3, 4}) service_->attacks.push_back(Defence(Now() - back * HOUR_MS, -30));
  // All five arrivals count, although the list is cut: 28 + 5 = 33 logs, of which the three
  // oldest, 40 to 38 hours old, are dropped. The return value is the number of new attacks, not
  // the growth of the list.
  EXPECT_EQ(App().UpdateServerArenaLog(), 5);
  // The service is asked for attacks from the time of the newest log held, which was 13 hours ago.
  EXPECT_EQ(service_->askedSince, Now() - 13 * HOUR_MS);
  ASSERT_EQ(list.size(), 30u);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1]->timestamp_, list[i]->timestamp_);
  int32_t closed = 0;
  for (const auto& log : list) {
    if (log->isRevenge_) {
      ++closed;
      // A decided log of the same hour is also in the list, so the time alone does not tell them
      // apart; isRevenge_ marks the one that was closed in this call.
      EXPECT_EQ(log->timestamp_, Now() - 25 * HOUR_MS);
      EXPECT_EQ(log->revengeScore_, -30);
    }
  }
  EXPECT_EQ(closed, 1);
  // Closing the defence adds its myScore_ to the server score: 1000 - 30 = 970.
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), 970);
  EXPECT_EQ(list.back()->teamName_, orvel::String(u"Hawks"));
  // The newest undecided attack is the challenger.
  EXPECT_EQ(App().GetArenaChallenger(), list.back());
}

TEST_F(ArenaLogTest, AnAttackFetchedAgainIsKeptOnce) {
  auto& list = App().arenaLog_[AppData::ARENALOG_DEFENCE];
  const auto attack = [&](int32_t friendId, int32_t key, int64_t when) {
    auto log = Defence(when, -40);
    log->vsFriendid_ = friendId;
    log->key_ = key;
    return log;
  };
  // Thirty hours is past the revenge time, so each log closes in the call that brings it and a
  // battle taken twice would show in the score.
  const int64_t old = Now() - 30 * HOUR_MS;
  list.push_back(attack(5, 11, old));
  // The held battle comes again (the service answers from its time, and
  // its revenge time is over), once more within the answer, beside three
  // that differ in attacker, key or time.
  service_->attacks = {attack(5, 11, old), attack(5, 12, old), attack(6, 11, old), attack(5, 11, old + 1),
                       attack(5, 12, old)};
  // Friend, key and time together identify a battle. Of the five, the first repeats the held log
  // and the last repeats the second, which leaves three.
  EXPECT_EQ(App().UpdateServerArenaLog(), 3);
  EXPECT_EQ(list.size(), 4u);
  // Each kept battle closes once: four times -40 from 1000.
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), 840);
  service_->attacks = {attack(5, 11, old)};
  EXPECT_EQ(App().UpdateServerArenaLog(), 0);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), 840);
}

TEST_F(ArenaLogTest, ClosingADefenceKeepsTheScoreWithinRange) {
  // The score stays between 0 and 5000: 10 - 30 stops at 0 and 4990 + 30 stops at 5000.
  for (const auto& [start, change, want] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{{10, -30, 0}, {4990, 30, 5000}}) {
    Int(AppData::SAVEI_ARENA_SERVER_SCORE) = start;
    App().arenaLog_[AppData::ARENALOG_DEFENCE] = {Defence(Now() - 25 * HOUR_MS, change)};
    App().UpdateArenaLog();
    EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), want);
    // A closed defence can no longer be answered, so it is no challenger.
    EXPECT_EQ(App().GetArenaChallenger(), nullptr);
  }
}

TEST_F(ArenaLogTest, SendArenaSumsPerFriendAndMarksAfterSuccess) {
  Offence(5, 1, 12, -8);
  Offence(5, 2, -4, 6);
  Offence(9, 3, 10, -10);
  auto closed = Defence(Now() - 30 * HOUR_MS, -20);
  App().arenaLog_[AppData::ARENALOG_DEFENCE].push_back(closed);
  // Closes the defence, which is past its revenge time, and takes its -20 as the revenge score.
  // The line below then changes that score, and the difference is what is still to be sent.
  App().UpdateArenaLog();
  closed->revengeScore_ = -5;  // the base screen revised the revenge
  ASSERT_TRUE(App().IsSendArena());

  service_->fail = true;
  EXPECT_THROW(App().SendArena(), sys::InvalidOperationException);
  EXPECT_TRUE(App().IsSendArena());
  // The marks are set after the request has succeeded. Setting them earlier would lose the scores
  // of a failed upload, since the retry would skip those logs.
  for (const auto& log : App().arenaLog_[AppData::ARENALOG_OFFENCE]) EXPECT_FALSE(log->sendScore_);

  service_->fail = false;
  App().SendArena();
  EXPECT_EQ(service_->table, orvel::String(u"t_gamedata_arena"));
  ASSERT_EQ(service_->sent.size(), 1u);
  // The player: 12 - 4 + 10 + (-5 - -20) = 33; friend 5: -2; friend 9: -10.
  const std::vector<std::pair<int32_t, std::u16string>> want{{5, u"v0-2"}, {9, u"v0-10"}, {77, u"v0+33"}};
  // The values carry their sign, as changes to the stored score and not as new totals. The rows of
  // the friends come first and the player's own row last.
  EXPECT_EQ(Rows(service_->sent[0]), want);
  EXPECT_EQ(service_->inserted, (std::vector<int32_t>{3, 2, 1}));  // newest first
  EXPECT_FALSE(App().IsSendArena());
  // With all logs marked, a further call sends no request.
  App().SendArena();
  EXPECT_EQ(service_->sent.size(), 1u);
}

TEST_F(ArenaLogTest, ZeroSumsSendNoRowsButStillMark) {
  Offence(5, 1, 0, 0);
  // Leaves just the score part pending, so the test does not depend on a log insert.
  App().arenaLog_[AppData::ARENALOG_OFFENCE][0]->sendLog_ = true;
  App().SendArena();
  // The request is still made, with an empty list of rows, and its success is what lets the log be
  // marked.
  ASSERT_EQ(service_->sent.size(), 1u);
  EXPECT_TRUE(service_->sent[0].empty());
  EXPECT_FALSE(App().IsSendArena());
}

TEST_F(ArenaLogTest, AFailedLogInsertLeavesTheRestPending) {
  // The scores count as sent, so the log inserts are the only work left for SendArena.
  Offence(5, 1, 1, -1)->sendScore_ = true;
  Offence(5, 2, 1, -1)->sendScore_ = true;
  service_->failInsert = true;
  EXPECT_THROW(App().SendArena(), sys::InvalidOperationException);
  EXPECT_TRUE(service_->sent.empty());  // nothing to sum
  // The insert of the newest log fails first and ends the call, so the older one is not tried and
  // both are sent on the next attempt.
  for (const auto& log : App().arenaLog_[AppData::ARENALOG_OFFENCE]) EXPECT_FALSE(log->sendLog_);
  service_->failInsert = false;
  App().SendArena();
  EXPECT_EQ(service_->inserted, (std::vector<int32_t>{2, 1}));
}

}  // namespace

// --- team texts and the log record ----------------------------------------

namespace {

using game::Character;
using orvel::String;

class ArenaTextTest : public ArenaLogTest {
 protected:
  // A member of job 0 named name, with a plane unless told otherwise.
  std::shared_ptr<Character> Pilot(int32_t id, const char16_t* name, bool plane = true) {
    auto c = std::make_shared<Character>(id);
    c->name_ = String(name);
    c->job_ = 0;
    c->head_ = 3;
    if (plane) c->plane_ = std::make_shared<game::Airplane>();
    return c;
  }
  // The expected texts take the member part from the character itself, so these tests check how a
  // team text is put together and not the member format.
  static std::u16string Info(const std::shared_ptr<Character>& c) { return std::u16string(c->ToChallengeInfo().View()); }
};

TEST_F(ArenaTextTest, MakeInfoPutsTheLeaderFirstAndSkipsMembersWithoutAPlane) {
  auto first = Pilot(1, u"First");
  auto leader = Pilot(AppData::CHARA_LEADER, u"Leader");
  auto grounded = Pilot(2, u"Grounded", false);
  App().characters_ = sys::Array<std::shared_ptr<Character>>(AppData::CHARA_LEADER + 1);
  // The leader is looked up in this table, so it has to be in its slot before MakeInfo is called.
  App().characters_[AppData::CHARA_LEADER] = leader;
  // The leader moves from second place to the front. The member without a plane and the null entry
  // leave no trace, not even an empty part between bars.
  const String info = ArenaLog::MakeInfo(String(u"Aces"), 12, 300, {first, leader, grounded, nullptr});
  EXPECT_EQ(std::u16string(info.View()), u"Aces,12,300|" + Info(leader) + u"|" + Info(first));
  // Without a leader in the list the order stays.
  EXPECT_EQ(std::u16string(ArenaLog::MakeInfo(String(u"Aces"), 1, 0, {grounded, first}).View()),
            u"Aces,1,0|" + Info(first));
}

TEST_F(ArenaTextTest, TheNameIsWrittenUnchangedAndOnlyAHeadOfTwoOrThreeFieldsReads) {
  struct Case {
    const char16_t* name;
    const char16_t* head;  // what MakeInfo writes before the member
    bool reads;            // UnpackInfo takes it, name, rank 3 and score 10
  };
  const Case cases[] = {
      {u"Aces", u"Aces,3,10", true},
      {u"", u",3,10", true},
      {u"A c", u"A c,3,10", true},
      // Fields 1 and 2 are the rank and the score: "c" is no rank.
      {u"A,c", u"A,c,3,10", false},
      // The head ends at the first "|": a name alone, without a rank.
      {u"A|ces", u"A|ces,3,10", false},
      {u"A,c,e", u"A,c,e,3,10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.name).ToUtf8());
    const auto pilot = Pilot(1, u"P");
    const String info = ArenaLog::MakeInfo(String(c.name), 3, 10, {pilot});
    EXPECT_EQ(std::u16string(info.View()), std::u16string(c.head) + u"|" + Info(pilot));
    ArenaLog log(ArenaLog::Defence);
    log.teamName_ = String(u"Old");
    log.vsInfo_ = info;
    if (!c.reads) {
      EXPECT_ANY_THROW(log.UnpackInfo());
      // A refused text must leave the log as it was. UnpackInfo therefore has to read the whole
      // text before it sets a field.
      EXPECT_EQ(log.teamName_, String(u"Old"));
      EXPECT_EQ(log.members_.Length(), 0);
      continue;
    }
    log.UnpackInfo();
    EXPECT_EQ(log.teamName_, String(c.name));
    EXPECT_EQ(log.teamRank_, 3);
    EXPECT_EQ(log.score_, 10);
    ASSERT_EQ(log.members_.Length(), 1);
    EXPECT_EQ(log.members_[0]->name_, String(u"P"));
    EXPECT_EQ(log.members_[0]->belongTeam_, String(c.name));
  }
}

TEST_F(ArenaTextTest, UnpackInfoReadsTheHeadAndClampsTheScore) {
  struct Case {
    const char16_t* head;
    int32_t rank;
    int32_t score;
  };
  // score_ is 77 before each read: a head of two fields keeps it.
  for (const Case& c : {Case{u"T,4,300", 4, 300}, Case{u"T,4,7000", 4, 5000}, Case{u"T,4,-5", 4, 0},
                        Case{u"T,4", 4, 77}}) {
    for (const char16_t* tail : {u"", u"|a,0,3,0,1,-1&-1,-1&-1&-1&-1"}) {
      ArenaLog log(ArenaLog::Defence);
      log.score_ = 77;
      log.vsFriendid_ = 55;
      log.vsInfo_ = String(std::u16string(c.head) + tail);
      log.UnpackInfo();
      SCOPED_TRACE(log.vsInfo_.ToUtf8());
      EXPECT_EQ(log.teamName_, String(u"T"));
      EXPECT_EQ(log.teamRank_, c.rank);
      EXPECT_EQ(log.score_, c.score);
      ASSERT_EQ(log.members_.Length(), tail[0] ? 1 : 0);
      if (tail[0]) {
        // A member read from text is no character of this save, so its id is -1. It takes the team
        // id from vsFriendid_, here 55.
        EXPECT_EQ(log.members_[0]->id_, -1);
        EXPECT_EQ(log.members_[0]->type_, Character::TYPE_PC);
        EXPECT_EQ(log.members_[0]->belongTeam_, String(u"T"));
        EXPECT_EQ(log.members_[0]->belongTeamId_, 55);
      }
    }
  }
}

TEST_F(ArenaTextTest, MakeMembersLeadsWithTheFirstOnly) {
  // Takes the full team text, head included; the name and id to put on the members are passed
  // separately.
  const auto members = ArenaLog::MakeMembers(String(kHawks), String(u"Hawks"), 9);
  ASSERT_EQ(members.Length(), 2);
  EXPECT_EQ(members[0]->name_, String(u"a"));
  EXPECT_EQ(members[0]->type_, Character::TYPE_PC);
  EXPECT_EQ(members[1]->name_, String(u"b"));
  EXPECT_NE(members[1]->type_, Character::TYPE_PC);
  EXPECT_EQ(members[1]->belongTeamId_, 9);
}

TEST_F(ArenaTextTest, ABadTeamTextIsRefusedWhole) {
  // The list goes through one error at a time: too few or too many fields, a rank or score that is
  // no number, an empty field, a bad member after a good one, an empty member after the bar, and a
  // member value out of range.
  for (const char16_t* text :
       {u"T", u"T,x,5", u"T,4,y", u"T,4,5,6", u"T,x,4,5", u"T,4,,5", u"T,,5",
        u"T,4,5|a,0,3,0,1,-1&-1,-1&-1&-1&-1|junk", u"T,4,5|", u"T,4,5|a,0,3,9,1,-1&-1,-1&-1&-1&-1"}) {
    ArenaLog log(ArenaLog::Defence);
    log.teamName_ = String(u"Old");
    log.teamRank_ = 1;
    log.score_ = 2;
    log.vsInfo_ = String(text);
    EXPECT_ANY_THROW(log.UnpackInfo()) << log.vsInfo_.ToUtf8();
    EXPECT_EQ(log.teamName_, String(u"Old"));
    EXPECT_EQ(log.teamRank_, 1);
    EXPECT_EQ(log.score_, 2);
    EXPECT_EQ(log.members_.Length(), 0);
  }
}

TEST_F(ArenaLogTest, AFetchedAttackWithABadTextIsKeptWithoutATeam) {
  // The head is fine, but the member is not. The battle has still taken place, so the log stays in
  // the list with its score and just lacks a team to show.
  service_->attacks.push_back(Defence(Now() - HOUR_MS, -10, u"Bad,1,2|junk"));
  EXPECT_EQ(App().UpdateServerArenaLog(), 1);
  ASSERT_EQ(App().arenaLog_[AppData::ARENALOG_DEFENCE].size(), 1u);
  const auto& log = App().arenaLog_[AppData::ARENALOG_DEFENCE][0];
  EXPECT_EQ(log->myScore_, -10);
  EXPECT_EQ(log->members_.Length(), 0);
}

TEST_F(ArenaLogTest, RevengeTimeRunsOnlyForUndecidedDefences) {
  ArenaLog offence(ArenaLog::Offence);
  // An offence is decided from the start, so even a fresh one has no revenge time.
  offence.timestamp_ = Now();
  EXPECT_TRUE(offence.decision_);
  EXPECT_EQ(offence.GetRevangeRemainTime(), 0);
  auto defence = Defence(Now() - 23 * HOUR_MS, 0);
  EXPECT_FALSE(defence->decision_);
  // The revenge time is 24 hours, of which 23 have gone. Past its end the remainder is 0 and does
  // not become negative.
  EXPECT_EQ(defence->GetRevangeRemainTime(), HOUR_MS);
  defence->timestamp_ = Now() - 30 * HOUR_MS;
  EXPECT_EQ(defence->GetRevangeRemainTime(), 0);
}

orvel::ByteArray Write(const ArenaLog& log) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  log.Serialize(os);
  return os->ToByteArray();
}

ArenaLog Read(const orvel::ByteArray& bytes) {
  ArenaLog log;
  log.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  return log;
}

TEST_F(ArenaLogTest, TheRecordKeepsEveryStoredField) {
  ArenaLog log(ArenaLog::Defence);
  log.vsFriendid_ = 5;
  log.vsInfo_ = String(u"Hawks,1,2");
  log.myInfo_ = String(u"Mine,3,4");
  // 200 lies above 127 and would come back changed if the bytes were treated as signed. The time
  // stamp below needs more than 32 bits for the same kind of check.
  log.data_ = sys::Array<uint8_t>{1, 200, 3};
  log.result_ = 2;
  log.myScore_ = -7;
  log.vsScore_ = 8;
  log.revengeScore_ = 9;
  log.isRevenge_ = true;
  log.timestamp_ = int64_t{1} << 40;
  log.sendScore_ = true;
  log.key_ = 44;
  log.new_ = true;
  log.read_ = true;
  const ArenaLog back = Read(Write(log));
  EXPECT_EQ(back.vsFriendid_, 5);
  EXPECT_EQ(back.vsInfo_, log.vsInfo_);
  EXPECT_EQ(back.myInfo_, log.myInfo_);
  ASSERT_EQ(back.data_.Length(), 3);
  EXPECT_EQ(back.data_[1], 200);
  EXPECT_EQ(back.result_, 2);
  EXPECT_EQ(back.myScore_, -7);
  EXPECT_EQ(back.vsScore_, 8);
  EXPECT_EQ(back.revengeScore_, 9);
  EXPECT_TRUE(back.isRevenge_);
  EXPECT_EQ(back.timestamp_, int64_t{1} << 40);
  EXPECT_FALSE(back.decision_);
  EXPECT_TRUE(back.sendScore_);
  EXPECT_FALSE(back.sendLog_);
  EXPECT_EQ(back.key_, 44);
  EXPECT_EQ(back.type_, ArenaLog::Defence);
  EXPECT_TRUE(back.new_);
  // read_ is not part of the record: it was set to true before writing and comes back false, while
  // new_ is kept.
  EXPECT_FALSE(back.read_);
}

TEST_F(ArenaLogTest, ALogWithoutDataWritesMinusOneAndReadsBackNone) {
  ArenaLog log(ArenaLog::Offence);
  const orvel::ByteArray bytes = Write(log);
  // vsFriendid_, then two texts of -1 length, then the data count.
  ASSERT_GE(bytes.Length(), 16);
  // The count of -1 fills bytes 12 to 15 and stands for no data at all, which reads back as a null
  // array.
  for (int32_t i = 12; i < 16; ++i) EXPECT_EQ(bytes[i], 0xFF);
  EXPECT_TRUE(Read(bytes).data_.IsNull());
  EXPECT_TRUE(Read(bytes).decision_);
}

TEST_F(ArenaLogTest, ADamagedRecordIsRefused) {
  ArenaLog log(ArenaLog::Offence);
  log.data_ = sys::Array<uint8_t>{1, 2};
  orvel::ByteArray bytes = Write(log);
  // The count is stored with its highest byte first, so this turns 2 into 0x7F000002. The length
  // must be checked against the bytes left before room is made for it.
  bytes[12] = 0x7F;  // a data length far beyond the record
  EXPECT_THROW(Read(bytes), orvel::IllegalFileException);
  bytes = Write(log);
  bytes[15] = 0xFE;
  // A count of -1 means no data; any lower value is an error and must not be read the same way.
  bytes[12] = bytes[13] = bytes[14] = 0xFF;  // -2
  EXPECT_THROW(Read(bytes), orvel::IllegalFileException);
  // The data is dropped so that the unknown type is the one thing wrong with this record.
  log.data_ = sys::Array<uint8_t>();
  log.type_ = 5;
  EXPECT_THROW(Read(Write(log)), orvel::IllegalFileException);
}

}  // namespace

// --- recording an attack ------------------------------------------------------

namespace {

class ArenaOffenceTest : public ArenaTextTest {
 protected:
  // Together with the score of 1000 from the base fixture, the name and rank make the player's own
  // head "Wing,7,1000".
  void SetUp() override {
    ArenaTextTest::SetUp();
    App().save_->strs[AppData::SAVES_NAME] = String(u"Wing");
    Int(AppData::SAVEI_RANK) = 7;
    team_.friendId_ = 501;
    team_.teamName_ = String(u"Hawks");
    team_.teamRank_ = 12;
    team_.score_ = 1400;
    // The opponents have the id -1, as members read from a team text do.
    team_.pilots_ = {Pilot(-1, u"a"), Pilot(-1, u"b")};
  }
  game::ArenaTeam team_;
};

TEST_F(ArenaOffenceTest, AnAttackIsStoredAsALossWithBothTeamsAndTheFlyingMembersData) {
  auto flyer = Pilot(1, u"Flyer");
  auto grounded = Pilot(2, u"Grounded", false);
  auto second = Pilot(3, u"Second");
  const auto log = App().AddArenaOffenceLog(team_, {flyer, grounded, nullptr, second});

  ASSERT_EQ(App().arenaLog_[AppData::ARENALOG_OFFENCE].size(), 1u);
  EXPECT_EQ(App().arenaLog_[AppData::ARENALOG_OFFENCE][0], log);
  EXPECT_TRUE(log->decision_);
  EXPECT_EQ(log->type_, ArenaLog::Offence);
  EXPECT_EQ(log->vsFriendid_, 501);
  EXPECT_EQ(std::u16string(log->myInfo_.View()), u"Wing,7,1000|" + Info(flyer) + u"|" + Info(second));
  EXPECT_EQ(log->vsInfo_, ArenaLog::MakeInfo(String(u"Hawks"), 12, 1400, {team_.pilots_[0], team_.pilots_[1]}));
  EXPECT_EQ(log->timestamp_, Now());
  // Only the members with a plane travel, in their order.
  auto expected = std::make_shared<orvel::ByteArrayOutputStream>();
  // The member without a plane and the null entry are left out here by hand, and the log has to
  // hold the same bytes. Data for a member missing from myInfo_ would no longer match the team
  // text.
  game::ArenaTeam::SerializeTeamData(expected, {flyer, second});
  const orvel::ByteArray want = expected->ToByteArray();
  EXPECT_EQ(std::vector<uint8_t>(log->data_.begin(), log->data_.end()), std::vector<uint8_t>(want.begin(), want.end()));
  ASSERT_GE(log->data_.Length(), 4);
  // The data starts with the number of members, highest byte first, so byte 3 holds the 2.
  EXPECT_EQ(log->data_[3], 2);
  // Counted as lost until the base screen learns otherwise.
  const auto lost = App().GetArenaResultScores(team_, false);
  EXPECT_EQ(log->result_, 0);
  EXPECT_EQ(log->myScore_, lost[0]);
  EXPECT_EQ(log->vsScore_, lost[1]);
  EXPECT_LT(log->myScore_, 0);
  // The opponent's team is unpacked for the screens.
  EXPECT_EQ(log->teamName_, String(u"Hawks"));
  EXPECT_EQ(log->members_.Length(), 2);
  EXPECT_FALSE(log->sendScore_);
  EXPECT_FALSE(log->sendLog_);
}

TEST_F(ArenaOffenceTest, AnAttackOnATeamWhoseNameDoesNotReadBackIsStillLogged) {
  team_.teamName_ = String(u"Red,Sky");
  const auto log = App().AddArenaOffenceLog(team_, {Pilot(1, u"Flyer")});
  ASSERT_NE(log, nullptr);
  // The text is stored as written even though its head has four fields and cannot be read back.
  // The failed reading costs the log its team and members, not its place in the list.
  EXPECT_EQ(std::u16string(log->vsInfo_.View()),
            u"Red,Sky,12,1400|" + Info(team_.pilots_[0]) + u"|" + Info(team_.pilots_[1]));
  EXPECT_TRUE(log->teamName_.IsNull()) << "no team unpacked";
  EXPECT_EQ(log->members_.Length(), 0);
  ASSERT_EQ(App().arenaLog_[AppData::ARENALOG_OFFENCE].size(), 1u);
  EXPECT_EQ(App().arenaLog_[AppData::ARENALOG_OFFENCE][0], log);
  EXPECT_LT(log->myScore_, 0) << "the loss still counts";
}

TEST_F(ArenaOffenceTest, TheKeyIsDrawnAgainOnlyWhenTheSameFriendHoldsIt) {
  game::Util::Randomize(42);
  // These are the numbers the method will get from the same seed, so it must draw the key before
  // anything else. If the two were equal, the test could not tell a second draw from the first.
  const int32_t first = game::Util::Random(100000);
  const int32_t second = game::Util::Random(100000);
  ASSERT_NE(first, second);
  for (const bool sameFriend : {true, false}) {
    SCOPED_TRACE(sameFriend);
    App().arenaLog_[AppData::ARENALOG_OFFENCE].clear();
    // The key is taken by friend 501, the team under attack, or by friend 502. A key need be
    // unique just within the logs against one friend, so the second case keeps the first number.
    Offence(sameFriend ? 501 : 502, first, 0, 0);
    game::Util::Randomize(42);
    const auto log = App().AddArenaOffenceLog(team_, {Pilot(1, u"Flyer")});
    EXPECT_EQ(log->key_, sameFriend ? second : first);
  }
}

TEST_F(ArenaOffenceTest, OnlyTheNewestThirtyOffencesAreKept) {
  // Fills the list to its limit with keys counting from 0. The new attack goes to the end and
  // pushes out key 0, so key 1 is now the oldest.
  for (int32_t i = 0; i < AppData::ARENALOG_MAX; ++i) Offence(9, i, 0, 0);
  const auto log = App().AddArenaOffenceLog(team_, {Pilot(1, u"Flyer")});
  const auto& list = App().arenaLog_[AppData::ARENALOG_OFFENCE];
  ASSERT_EQ(list.size(), static_cast<size_t>(AppData::ARENALOG_MAX));
  EXPECT_EQ(list.front()->key_, 1);
  EXPECT_EQ(list.back(), log);
}

}  // namespace
