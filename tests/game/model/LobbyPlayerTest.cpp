// Lobby players: the fields of a lobby row, the lobby text's emblem and
// members, and the row kept through a save.

#include <gtest/gtest.h>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/model/LobbyPlayer.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::LobbyPlayer;
using orvel::GameDataRecord;
using orvel::String;

// Checks how a LobbyPlayer is built from a lobby row, how it treats bad text, and how it survives
// a save. Row makes a record whose s_info text holds an emblem and then the members, parted by
// bars, and Init or the constructor turns it into fields. Saving writes the row itself, so reading
// it back fills the fields by the same path. These two member texts differ only in the name at
// their start.
constexpr const char16_t* kPilotA = u"a,0,3,0,1,-1&-1,-1&-1&-1&-1";
constexpr const char16_t* kPilotB = u"b,0,3,0,1,-1&-1,-1&-1&-1&-1";

class LobbyPlayerTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // The table gets a single job, so 0 is the only job index a member text can use.
    App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
    App().jobData_[0] = std::make_shared<game::JobData>();
  }
  static GameDataRecord Row(const std::u16string& info) {
    GameDataRecord row(41, 3, false);
    row.Add(String(u"t_user.name"), String(u"Owls"));
    row.Add(String(u"rank"), String(u"17"));
    row.Add(String(u"signal_state"), String(u"2"));
    row.Add(String(u"s_info"), String(info));
    return row;
  }
};

TEST_F(LobbyPlayerTest, ARowGivesItsFieldsEmblemAndMembers) {
  // The blank part between two bars keeps its place as a null member, so the second pilot lands at
  // index 2. The spaces around a member are dropped, or the name would read " b".
  const LobbyPlayer p(Row(u"5|" + std::u16string(kPilotA) + u"|  | " + kPilotB + u" "));
  EXPECT_EQ(p.friendId_, 41);
  EXPECT_EQ(p.number_, 3);
  EXPECT_EQ(p.teamName_, String(u"Owls"));
  EXPECT_EQ(p.rank_, 17);
  EXPECT_EQ(p.signal_, 2);
  EXPECT_EQ(p.emblem_, 5);
  ASSERT_EQ(p.members_.Length(), 3);
  EXPECT_EQ(p.members_[0]->name_, String(u"a"));
  EXPECT_EQ(p.members_[0]->id_, -1);
  EXPECT_EQ(p.members_[1], nullptr);
  EXPECT_EQ(p.members_[2]->name_, String(u"b"));
}

// The row holds no values at all, so what is read here are the fallbacks. A missing rank counts as
// 1, not 0.
TEST_F(LobbyPlayerTest, AbsentValuesTakeTheirDefaults) {
  const LobbyPlayer p(GameDataRecord(8, 1, false));
  EXPECT_EQ(p.teamName_, String(u"(no name)"));
  EXPECT_EQ(p.rank_, 1);
  EXPECT_EQ(p.signal_, 0);
  EXPECT_EQ(p.emblem_, 0);
  EXPECT_TRUE(p.info_.IsNull());
  EXPECT_EQ(p.members_.Length(), 0);
  // An emblem head with more values reads its first.
  EXPECT_EQ(LobbyPlayer(Row(u"12,7")).emblem_, 12);
}

// The first two texts fail at the emblem, the last two at a member after a good emblem. Init must
// read the whole text before it changes a field, since the same player has to keep its first
// contents through every failure.
TEST_F(LobbyPlayerTest, ABadLobbyTextIsRefusedWhole) {
  LobbyPlayer p(Row(u"5|" + std::u16string(kPilotA)));
  for (const char16_t* text : {u"x|a", u"|a", u"5|junk", u"5|a,0,3,9,1,-1&-1,-1&-1&-1&-1"}) {
    EXPECT_ANY_THROW(p.Init(Row(text))) << String(text).ToUtf8();
    EXPECT_EQ(p.emblem_, 5);
    ASSERT_EQ(p.members_.Length(), 1);
    EXPECT_EQ(p.info_, String(u"5|") + String(kPilotA));
  }
}

TEST_F(LobbyPlayerTest, MakePlayerKeepsThePlacesOfMissingRows) {
  EXPECT_TRUE(LobbyPlayer::MakePlayer(sys::Array<std::shared_ptr<GameDataRecord>>()).IsNull());
  EXPECT_EQ(LobbyPlayer::MakePlayer(std::shared_ptr<GameDataRecord>()), nullptr);
  const auto row = std::make_shared<GameDataRecord>(Row(u"1"));
  const auto players = LobbyPlayer::MakePlayer(sys::Array<std::shared_ptr<GameDataRecord>>{row, nullptr, row});
  ASSERT_EQ(players.Length(), 3);
  EXPECT_NE(players[0], nullptr);
  EXPECT_EQ(players[1], nullptr);
  EXPECT_EQ(players[2]->friendId_, 41);
  // The same row given twice makes two separate players.
  EXPECT_NE(players[0], players[2]);
}

orvel::ByteArray Write(const LobbyPlayer& p) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  p.Serialize(os);
  return os->ToByteArray();
}

TEST_F(LobbyPlayerTest, SavingKeepsTheRowAndSoTheFields) {
  GameDataRecord row = Row(u"5|" + std::u16string(kPilotA));
  // The name is added a second time under the same key, and the later value is the one the player
  // shows. It also takes text outside ASCII through the save.
  row.Add(String(u"t_user.name"), String(u"大空"));
  const orvel::ByteArray bytes = Write(LobbyPlayer(row));
  LobbyPlayer back;
  back.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  EXPECT_EQ(back.record_.ToString(), row.ToString());
  EXPECT_EQ(back.friendId_, 41);
  EXPECT_EQ(back.number_, 3);
  EXPECT_EQ(back.teamName_, String(u"大空"));
  EXPECT_EQ(back.rank_, 17);
  EXPECT_EQ(back.emblem_, 5);
  ASSERT_EQ(back.members_.Length(), 1);
  EXPECT_EQ(back.members_[0]->name_, String(u"a"));
}

TEST_F(LobbyPlayerTest, ADamagedRowIsRefused) {
  orvel::ByteArray bytes = Write(LobbyPlayer(Row(u"1")));
  // user id, friend id, number, exists: the value count follows.
  orvel::ByteArray many = bytes.Clone();
  // Three ints and one flag byte put the count at byte 13. With 0x7F as its highest byte, the four
  // values become more than two billion, which the read must refuse as a bad file.
  many[13] = 0x7F;
  LobbyPlayer p;
  EXPECT_THROW(p.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(many)), orvel::IllegalFileException);
  orvel::ByteArray longName = bytes.Clone();
  longName[17] = 0x7F;  // the first name's length
  EXPECT_THROW(p.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(longName)), orvel::IllegalFileException);
  // After both refusals the player is still as it was made, with no team name.
  EXPECT_EQ(p.teamName_, String());
  // Without its last three bytes the record ends too early. Any exception will do here.
  orvel::ByteArray cut(bytes.Length() - 3);
  for (int32_t i = 0; i < cut.Length(); ++i) cut[i] = bytes[i];
  EXPECT_ANY_THROW(p.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(cut)));
}

}  // namespace
}  // namespace gametest
