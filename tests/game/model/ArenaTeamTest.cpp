// Arena teams: their codes, and the team data that carries their pilots
// with their planes between players.

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/model/ArenaTeam.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::ArenaTeam;
using game::Character;
using orvel::String;

// Checks that a team's pilots survive being written to bytes and read back, and that damaged bytes
// are refused. Data writes a pilot list through ArenaTeam::SerializeTeamData, and the tests feed
// those bytes, whole or altered, to DeserializeTeamData on a team of their own. The bytes open
// with the pilot count in big-endian order, which the damaged copies alter or contradict.
class ArenaTeamTest : public UploadWorld {
 protected:
  static orvel::ByteArray Data(const std::vector<std::shared_ptr<Character>>& pilots) {
    return Bytes([&](const orvel::OutputStreamPtr& os) { ArenaTeam::SerializeTeamData(os, pilots); });
  }
};

TEST_F(ArenaTeamTest, ANewTeamIsShownWithTheCurrentFormCodes) {
  const ArenaTeam team;
  EXPECT_TRUE(team.exist_);
  EXPECT_EQ(team.chara_code, Character::UPLOAD_CODE);
  EXPECT_EQ(team.plane_code, game::Airplane::UPLOAD_CODE);
  EXPECT_EQ(ArenaTeam::DEFENSED_INTERVAL, 3 * 3600 * 1000);
}

TEST_F(ArenaTeamTest, TeamDataCarriesEachPilotWithItsPlane) {
  ArenaTeam team;
  // Id and name are set before reading, because the pilots' belongTeamId_ and belongTeam_ are
  // expected to come from the receiving team.
  team.friendId_ = 31;
  team.teamName_ = String(u"Aces");
  team.DeserializeTeamData(Reader(Data({Pilot(u"A", 5), Pilot(u"B", 9)})));
  ASSERT_EQ(team.pilots_.size(), 2u);
  EXPECT_EQ(team.pilots_[0]->name_, String(u"A"));
  EXPECT_EQ(team.pilots_[1]->level_, 9);
  ASSERT_NE(team.pilots_[1]->plane_, nullptr);
  EXPECT_EQ(team.pilots_[1]->plane_->level_, 10);
  EXPECT_EQ(team.pilots_[1]->plane_->modelId_, 1);
  EXPECT_EQ(team.pilots_[0]->belongTeam_, String(u"Aces"));
  EXPECT_EQ(team.pilots_[0]->belongTeamId_, 31);
}

TEST_F(ArenaTeamTest, TheWriterRefusesAPilotWithoutAPlane) {
  auto grounded = Pilot(u"G", 1);
  grounded->plane_ = nullptr;
  EXPECT_THROW(Data({Pilot(u"A", 1), grounded}), sys::InvalidOperationException);
}

TEST_F(ArenaTeamTest, BadTeamDataIsRefusedWhole) {
  const orvel::ByteArray good = Data({Pilot(u"A", 5), Pilot(u"B", 9)});
  orvel::ByteArray negative = good.Clone();
  // The count bytes of two pilots are 00 00 00 02, so 0x80 in front sets the sign bit.
  negative[0] = 0x80;
  orvel::ByteArray many = good.Clone();
  many[0] = 0x01;  // over sixteen million pilots
  orvel::ByteArray cut(good.Length() - 5);
  for (int32_t i = 0; i < cut.Length(); ++i) cut[i] = good[i];
  orvel::ByteArray extra = good.Clone();
  extra[3] = 3;  // a third pilot that is not there
  for (const auto& bytes : {negative, many, cut, extra}) {
    ArenaTeam team;
    // A pilot already in the list shows that a failed read leaves the old list in place, not half
    // replaced.
    team.pilots_ = {Pilot(u"Kept", 1)};
    EXPECT_THROW(team.DeserializeTeamData(Reader(bytes)), orvel::IllegalFileException);
    ASSERT_EQ(team.pilots_.size(), 1u);
    EXPECT_EQ(team.pilots_[0]->name_, String(u"Kept"));
  }
}

}  // namespace
}  // namespace gametest
