// Other players' uploaded pilots: a team record and a single pilot come back
// as whole network pilots of their owner, each with a ready aircraft, or the
// record is refused whole.

#include <gtest/gtest.h>

#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/GameDataRecord.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/online/UploadedPilots.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using orvel::ByteArray;
using orvel::String;
namespace uploaded = game::uploaded;

// Checks that uploaded pilot records are turned back into whole pilots or refused. The helpers
// write real upload bytes from live pilots and aircraft, and the tests feed them, intact or
// damaged, to ReadTeam and ReadPilot together with a fixed owner. A team record is a count
// followed by each pilot's form and its aircraft's form, while a single pilot arrives as two
// separate forms. Damaged input must end in an IllegalFileException, and OwnerOf is tested on its
// own against a row's columns.
class UploadedPilotsTest : public UploadWorld {
 protected:
  static ByteArray Team(const std::vector<std::shared_ptr<Character>>& pilots) {
    return Bytes([&](const orvel::OutputStreamPtr& os) { game::ArenaTeam::SerializeTeamData(os, pilots); });
  }
  static ByteArray Form(const Character& c) {
    return Bytes([&](const orvel::OutputStreamPtr& os) { c.SerializeUpload(os); });
  }
  static ByteArray PlaneForm(const game::Airplane& p) {
    return Bytes([&](const orvel::OutputStreamPtr& os) { p.SerializeUpload(os); });
  }
  // Copies all but the last drop bytes into a new array, so the source stays whole for other
  // cases. The drop must not exceed the length.
  static ByteArray Cut(const ByteArray& bytes, int32_t drop) {
    ByteArray out(bytes.Length() - drop);
    for (int32_t i = 0; i < out.Length(); ++i) out[i] = bytes[i];
    return out;
  }
  // These values are repeated as literals in ExpectOwnedAndReady, so change both together.
  static uploaded::Owner Aces() {
    uploaded::Owner owner;
    owner.friendId = 4711;
    owner.teamName = String(u"Aces");
    owner.number = 2;
    owner.charaId = 9;
    owner.teamRank = 17;
    return owner;
  }
};

void ExpectOwnedAndReady(const Character& pilot) {
  EXPECT_EQ(pilot.type_, Character::TYPE_NETWORK);
  EXPECT_EQ(pilot.belongTeamId_, 4711);
  EXPECT_EQ(pilot.belongTeam_, String(u"Aces"));
  EXPECT_EQ(pilot.belongNumber_, 2);
  EXPECT_EQ(pilot.belongCharaId_, 9);
  EXPECT_EQ(pilot.teamRank_, 17);
  // A failed ASSERT leaves only this helper, which is enough to keep the lines below from reading
  // a null aircraft.
  ASSERT_NE(pilot.plane_, nullptr);
  EXPECT_EQ(pilot.plane_->modelId_, 1);
  // Ready means full durability, compared with the aircraft's own maximum rather than a fixed
  // number.
  EXPECT_EQ(pilot.plane_->durability_, pilot.plane_->GetDurabilityMax(true));
}

TEST_F(UploadedPilotsTest, AChallengeTeamComesBackAsTheOwnersPilotsWithTheirAircraft) {
  const auto pilots = uploaded::ReadTeam(Team({Pilot(u"A", 5), Pilot(u"B", 9)}), uploaded::CHALLENGE_PILOTS_MAX,
                                         Aces());
  ASSERT_EQ(pilots.size(), 2u);
  EXPECT_EQ(pilots[0]->name_, String(u"A"));
  EXPECT_EQ(pilots[1]->name_, String(u"B"));
  EXPECT_EQ(pilots[1]->level_, 9);
  // The aircraft's level is one above its pilot's, 10 against 9, so a reader that mixed up the two
  // would be noticed.
  EXPECT_EQ(pilots[1]->plane_->level_, 10);
  for (const auto& pilot : pilots) ExpectOwnedAndReady(*pilot);
  // A count of zero is a valid record and gives an empty list, unlike the null and zero-length
  // arrays refused below.
  EXPECT_TRUE(uploaded::ReadTeam(Team({}), uploaded::CHALLENGE_PILOTS_MAX, Aces()).empty());
}

TEST_F(UploadedPilotsTest, ABadTeamRecordIsRefusedWhole) {
  const ByteArray good = Team({Pilot(u"A", 5), Pilot(u"B", 9)});
  ByteArray negative = good.Clone();
  // The count is stored high byte first, so this sets its sign bit.
  negative[0] = 0x80;
  ByteArray claimsMore = good.Clone();
  // The count's low byte goes from 2 to 3 while the bytes still hold two pilots.
  claimsMore[3] = 3;
  ByteArray badSecondPilot = good.Clone();
  // The second pilot's upload code, right after its version.
  const int32_t second = 4 + Form(*Pilot(u"A", 5)).Length() + PlaneForm(*Pilot(u"A", 5)->plane_).Length();
  // Offsets 0 to 3 hold the version and 4 to 7 the code, so this changes the code's lowest byte.
  badSecondPilot[second + 7] = 99;
  const struct {
    const char* what;
    ByteArray bytes;
  } cases[] = {
      {"null", ByteArray()},
      {"empty", ByteArray(0)},
      {"a negative count", negative},
      {"three pilots in a challenge record", Team({Pilot(u"A", 5), Pilot(u"B", 9), Pilot(u"C", 2)})},
      {"a count beyond the pilots there", claimsMore},
      {"the last aircraft cut short", Cut(good, 5)},
      {"a second pilot of a wrong code", badSecondPilot},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(uploaded::ReadTeam(c.bytes, uploaded::CHALLENGE_PILOTS_MAX, Aces()), orvel::IllegalFileException)
        << c.what;
  }
  // The untouched record still reads, so the refusals above come from the damage alone.
  EXPECT_NO_THROW(uploaded::ReadTeam(good, uploaded::CHALLENGE_PILOTS_MAX, Aces()));
}

TEST_F(UploadedPilotsTest, APilotAndItsAircraftComeFromTheirTwoForms) {
  const auto source = Pilot(u"Solo", 7);
  const ByteArray d0 = Form(*source);
  const ByteArray d1 = PlaneForm(*source->plane_);
  const auto pilot = uploaded::ReadPilot(d0, d1, Aces());
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->name_, String(u"Solo"));
  EXPECT_EQ(pilot->level_, 7);
  EXPECT_EQ(pilot->plane_->level_, 8);
  ExpectOwnedAndReady(*pilot);

  // In turn: no aircraft, no pilot, a short aircraft, a short pilot, and the two forms swapped.
  for (const auto& [pilotForm, planeForm] : {std::pair{d0, ByteArray()}, std::pair{ByteArray(), d1},
                                             std::pair{d0, Cut(d1, 3)}, std::pair{Cut(d0, 3), d1},
                                             std::pair{d1, d0}}) {
    EXPECT_THROW(uploaded::ReadPilot(pilotForm, planeForm, Aces()), orvel::IllegalFileException);
  }
}

TEST_F(UploadedPilotsTest, TheOwnerIsWhatTheRecordCarriesAbsentNumbersTakingTheirDefaults) {
  orvel::GameDataRecord full(31, 1, false);
  full.Add(u"t_user.name", u"Wolves");
  full.Add(u"chara_id", 12);
  full.Add(u"rank", 40);
  const uploaded::Owner owner = uploaded::OwnerOf(full);
  EXPECT_EQ(owner.friendId, 31);
  EXPECT_EQ(owner.number, 1);
  EXPECT_EQ(owner.teamName, String(u"Wolves"));
  EXPECT_EQ(owner.charaId, 12);
  EXPECT_EQ(owner.teamRank, 40);

  // The friend id and number come from the row itself, so they are present even when no column was
  // added.
  const uploaded::Owner bare = uploaded::OwnerOf(orvel::GameDataRecord(32, 0, false));
  EXPECT_EQ(bare.friendId, 32);
  EXPECT_TRUE(bare.teamName.IsNull());
  EXPECT_EQ(bare.charaId, -1);
  EXPECT_EQ(bare.teamRank, -1);
}

}  // namespace
}  // namespace gametest
