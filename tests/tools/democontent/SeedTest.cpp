// The demo's seed of other players: the file reads back as built and is the
// same whatever the clock and the shared generator hold; loaded into a fresh
// stand-in, a new player's client meets the seeded players as the game's
// requests ask for them (the arena search round its score, the lobby's
// signals, the friend service) and the game's readers take every uploaded
// pilot, aircraft, team and info text.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/LobbyPlayer.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/democontent/GameData.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/SeedWriter.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Seed.h"
#include "tools/standin/SeedLoader.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;
using game::Character;
using orvel::GameDataRecord;
using orvel::String;
using standin::seed::Seed;

// The pack's master data, built once: building the pack takes seconds.
const std::vector<uint8_t>& MasterData() {
  static const std::vector<uint8_t> xls =
      democontent::BuildFiles(testsupport::SourceDir() / "tools" / "democontent" / "data").at("xls.dat");
  return xls;
}

std::string Text(const String& s) { return s.IsNull() ? std::string() : s.ToUtf8(); }

orvel::InputStreamPtr Reading(const orvel::ByteArray& bytes) {
  return std::make_shared<orvel::ByteArrayInputStream>(bytes);
}

class SeedOfTheDemo : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    democontent::InstallMasterData(App(), MasterData());
  }
};

TEST_F(SeedOfTheDemo, TheFileReadsBackAndIsTheSameWhateverTheClockAndTheSharedGenerator) {
  const Seed built = democontent::BuildSeed(App());
  const std::string text = standin::seed::Format(built);
  EXPECT_EQ(standin::seed::Parse(text), built);

  // A second game core, another time and another state of the shared
  // generator: the same bytes.
  game::AppData::ResetForTest();
  sys::ScopedClock later(std::make_shared<sys::VirtualClock>(1900000000000));
  game::Util::Randomize(77);
  democontent::InstallMasterData(App(), MasterData());
  EXPECT_EQ(standin::seed::Format(democontent::BuildSeed(App())), text);
  // The seed's draws leave the shared generator where it was.
  game::Util::Randomize(77);
  const int32_t next = game::Util::Random(1000000);
  game::Util::Randomize(77);
  democontent::BuildSeed(App());
  EXPECT_EQ(game::Util::Random(1000000), next);

  // A game save would lend its emblems to every uploaded pilot.
  App().save_ = AppData::NewGameSave();
  EXPECT_THROW(democontent::BuildSeed(App()), std::logic_error);
}

// A player's client against a stand-in that starts from the demo's seed.
class SeedMetByAClient : public standintest::StandinFixture<> {
 protected:
  void SetUp() override {
    gametest::EnterGameFolders(temp_.Path());
    app_ = std::make_unique<testsupport::TestApplication>();
    democontent::InstallMasterData(AppData::GetInstance(), MasterData());
    seed_ = standin::seed::Parse(standin::seed::Format(democontent::BuildSeed(AppData::GetInstance())));
    Start("democontent_seed", standin::ServiceScripts());
    ASSERT_TRUE(standin::LoadSeed(seed_, server_->GetService(), standin::kDefaultProductId));
    me_ = LogIn();
    Send("friend/regist_friend.php?name=New");
  }
  void TearDown() override {
    app_.reset();
    gametest::LeaveGameFolders(temp_.Path());
  }

  std::string Send(const std::string& cgi) {
    std::string text;
    EXPECT_EQ(As(me_, [&](standintest::KitClient&) {
                const orvel::ByteArray a = orvel::OrvelBase::Connect(String::FromUtf8(cgi));
                if (!a.IsNull()) text.assign(reinterpret_cast<const char*>(a.Data()), static_cast<size_t>(a.Length()));
              }),
              0)
        << cgi;
    return text;
  }
  std::vector<GameDataRecord> Search(const char16_t* table, const char16_t* get, const String& where,
                                     const String& order, const char16_t* column, int64_t value, int64_t low,
                                     int64_t high, int32_t count, int32_t logic) {
    std::vector<GameDataRecord> found;
    EXPECT_EQ(As(me_,
                 [&](standintest::KitClient& c) {
                   found = c.ConnectGameDataSearch(String(table), String(get), where, order, String(column), value,
                                                   low, high, count, logic);
                 }),
              0);
    return found;
  }
  // One row a request: the answers name other players' rows by their
  // friend id alone, never by a user id.
  std::vector<GameDataRecord> Get(const String& table, const std::vector<GameDataRecord>& rows) {
    std::vector<GameDataRecord> got;
    for (const GameDataRecord& row : rows) {
      EXPECT_EQ(As(me_, [&](standintest::KitClient& c) { got.push_back(c.ConnectGameData(table, row)); }), 0);
    }
    return got;
  }
  static GameDataRecord Asking(int32_t friendId, int32_t number, std::initializer_list<const char16_t*> columns) {
    GameDataRecord row(friendId, number, false);
    for (const char16_t* c : columns) row.Add(String(c));
    return row;
  }
  // The game's condition of an upload search; "middle" between the product
  // and the pilot form.
  static String Condition(const char16_t* middle) {
    return String(u"pid=") + orvel::JInteger::ToString(orvel::Config::PID.load()) + u", ban=0" + middle +
           orvel::JInteger::ToString(Character::UPLOAD_CODE) + u", plane_code=" +
           orvel::JInteger::ToString(game::Airplane::UPLOAD_CODE);
  }
  // Team data as the arena and the lobby read it; the pilots it held.
  static std::vector<std::shared_ptr<Character>> Team(const GameDataRecord& row) {
    game::ArenaTeam team;
    team.friendId_ = row.GetFriendId();
    team.teamName_ = row.GetString(u"t_user.name");
    const auto in = Reading(row.GetData(u"d0"));
    team.DeserializeTeamData(in);
    EXPECT_EQ(in->Remaining(), 0) << "bytes after the team of " << row.GetFriendId();
    return team.pilots_;
  }

  testsupport::TempFolder temp_;
  std::unique_ptr<testsupport::TestApplication> app_;
  Seed seed_;
  Player me_;
};

TEST_F(SeedMetByAClient, TheArenaSearchOfANewPlayerFindsTeamsThatTheGameReads) {
  // The arena opens with the secretary's contract, near rank 1 (a score of
  // 20 a rank); the ranges are the search's (100 up to 499, 150 below 1000).
  struct Case {
    int32_t score;
    int32_t range;
  };
  for (const Case c : {Case{20, 100}, Case{40, 100}, Case{60, 100}, Case{280, 100}, Case{499, 100}, Case{500, 150}}) {
    SCOPED_TRACE(c.score);
    const int64_t notSince = (orvel::ClockTime::GetTime() - game::ArenaTeam::DEFENSED_INTERVAL) / 1000;
    const String where = Condition(u", is_alive=1, reg_friend=1, chara_code=") + u", defensed <= " +
                         orvel::JLong::ToString(notSince) + u", friendid!=" +
                         orvel::JInteger::ToString(me_.friendId);
    const int64_t low = c.score + c.range / 2;
    const int64_t high = c.score + c.range;
    const auto found = Search(u"t_gamedata_arena", u"friendid, v0, rank, s_info, t_user.name", where, String(),
                              u"v0", c.score, low, high, 4, 2);
    ASSERT_FALSE(found.empty());
    std::vector<GameDataRecord> teams;
    for (const GameDataRecord& f : found) {
      EXPECT_GE(f.GetInteger(u"v0"), low);
      EXPECT_LE(f.GetInteger(u"v0"), high);
      teams.push_back(Asking(f.GetFriendId(), 0, {u"friendid", u"v0", u"d0", u"rank", u"s_info", u"t_user.name",
                                                  u"members", u"defensed", u"chara_code", u"plane_code"}));
    }
    for (const GameDataRecord& row : Get(String(u"t_gamedata_arena"), teams)) {
      ASSERT_TRUE(row.Exist());
      const auto pilots = Team(row);
      ASSERT_FALSE(pilots.empty());
      EXPECT_EQ(static_cast<int32_t>(pilots.size()), row.GetInteger(u"members"));
      for (const auto& pilot : pilots) EXPECT_TRUE(pilot->plane_) << Text(pilot->name_);
      // The info text: the team's head, then one member per pilot, in order.
      const String info = row.GetString(u"s_info");
      const std::string head = Text(row.GetString(u"t_user.name")) + "," + Text(row.GetString(u"rank")) + "," +
                               Text(row.GetString(u"v0")) + "|";
      EXPECT_EQ(Text(info).rfind(head, 0), 0u) << Text(info);
      const auto members = game::ArenaLog::MakeMembers(info, row.GetString(u"t_user.name"), row.GetFriendId());
      ASSERT_EQ(members.Length(), static_cast<int32_t>(pilots.size()));
      for (int32_t i = 0; i < members.Length(); ++i) EXPECT_EQ(members[i]->name_, pilots[static_cast<size_t>(i)]->name_);
    }
  }
}

TEST_F(SeedMetByAClient, EveryPupilRecordHoldsAPilotAndAnAircraftTheGameReads) {
  std::set<int32_t> owners;
  for (const standin::seed::Row& r : seed_.rows) {
    if (r.table == "t_gamedata") owners.insert(r.friendId);
  }
  ASSERT_FALSE(owners.empty());
  std::vector<GameDataRecord> rows;
  for (const int32_t owner : owners) {
    for (int32_t number = 0; number < 3; ++number) {
      rows.push_back(Asking(owner, number, {u"d0", u"d1", u"s_name", u"v0", u"chara_id", u"plane_id", u"bullets",
                                            u"job", u"is_alive", u"es1", u"es2", u"es3", u"t_user.name",
                                            u"plane_code"}));
    }
  }
  std::set<int32_t> read;
  for (const GameDataRecord& row : Get(String(), rows)) {
    if (!row.Exist()) continue;
    read.insert(row.GetFriendId());
    SCOPED_TRACE(Text(row.GetString(u"s_name")));
    auto pilot = std::make_shared<Character>(-1);
    const auto d0 = Reading(row.GetData(u"d0"));
    pilot->DeserializeUpload(d0, nullptr);
    EXPECT_EQ(d0->Remaining(), 0);
    EXPECT_EQ(pilot->name_, row.GetString(u"s_name"));
    EXPECT_EQ(pilot->level_, row.GetInteger(u"v0"));
    EXPECT_EQ(pilot->job_, row.GetInteger(u"job"));
    game::Airplane plane;
    const auto d1 = Reading(row.GetData(u"d1"));
    plane.DeserializeUpload(d1);
    EXPECT_EQ(d1->Remaining(), 0);
    EXPECT_EQ(plane.modelId_, row.GetInteger(u"plane_id"));
    // A guest needs something to fire.
    EXPECT_GE(row.GetInteger(u"bullets"), 1);
    EXPECT_EQ(row.GetInteger(u"is_alive"), 1);
    // The guest search looks only at uploads of this aircraft form.
    EXPECT_EQ(row.GetInteger(u"plane_code"), game::Airplane::UPLOAD_CODE);
    for (const char16_t* grade : {u"es1", u"es2", u"es3"}) EXPECT_GE(row.GetInteger(grade), 0);
  }
  EXPECT_EQ(read, owners) << "every owner's first pupil is found under number 0 and up";
}

TEST_F(SeedMetByAClient, TheLobbyOfTheFirstChallengeStageShowsSignallingPlayersWithTheirPilots) {
  const auto signalling =
      Search(u"t_gamedata_chal", u"friendid, rank, s_info, t_user.name",
             Condition(u", is_alive=1, reg_friend=1, signal_state=1, chara_code="), String(u"signal_date DESC"),
             u"stage", 0, 0, 0, 20, 0);
  ASSERT_FALSE(signalling.empty());
  std::vector<GameDataRecord> rows;
  for (const GameDataRecord& f : signalling) {
    const game::LobbyPlayer player(f);
    EXPECT_EQ(player.teamName_, f.GetString(u"t_user.name"));
    ASSERT_GE(player.members_.Length(), 1);
    ASSERT_LE(player.members_.Length(), 2) << "a challenge record holds the first two pilots";
    rows.push_back(Asking(f.GetFriendId(), 0, {u"d0", u"s_info", u"signal_state", u"advstg", u"stage"}));
  }
  for (const GameDataRecord& row : Get(String(u"t_gamedata_chal"), rows)) {
    ASSERT_TRUE(row.Exist());
    EXPECT_EQ(row.GetInteger(u"signal_state"), 1);
    EXPECT_EQ(row.GetInteger(u"stage"), 0);
    const auto pilots = Team(row);
    const game::LobbyPlayer player(row);
    ASSERT_EQ(static_cast<int32_t>(pilots.size()), player.members_.Length());
    for (size_t i = 0; i < pilots.size(); ++i) {
      EXPECT_EQ(pilots[i]->name_, player.members_[static_cast<int32_t>(i)]->name_);
    }
  }
}

TEST_F(SeedMetByAClient, TheFriendServiceKnowsTheSeededPlayersAndEachCanTakeAFriendMore) {
  EXPECT_FALSE(Send("friend/friend_random.php").empty()) << "a random player for the title screen";
  for (const standin::seed::Player& p : seed_.players) {
    SCOPED_TRACE(p.name);
    const std::string id = std::to_string(p.friendId);
    const std::string entry = Send("friend/friend_search.php?friendid=" + id);
    EXPECT_EQ(entry.rfind(id + "|", 0), 0u) << entry;
    // The game's limit of friends is 10; a player holding it refuses the
    // new player's request.
    EXPECT_LT(std::stoi(Send("friend/friend_num.php?all=0&friendid=" + id)), 10);
    // The friend pages' details: the challenge record's leader.
    const GameDataRecord got =
        Get(String(u"t_gamedata_chal"), {Asking(p.friendId, 0, {u"s_info", u"rank", u"playpoint", u"advstg"})})
            .front();
    ASSERT_TRUE(got.Exist());
    const std::string info = Text(got.GetString(u"s_info"));
    const size_t bar = info.find('|');
    ASSERT_NE(bar, std::string::npos) << info;
    Character leader(-1);
    leader.FromChallengeInfo(String::FromUtf8(info.substr(bar + 1, info.find('|', bar + 1) - bar - 1)));
    EXPECT_FALSE(Text(leader.name_).empty());
  }
}

}  // namespace
