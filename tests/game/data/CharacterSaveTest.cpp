// A person's saved record, its aircraft link after the save's aircraft load,
// and the job and skill rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::Character;
using game::IntArray;
using game::JobData;
using game::SkillData;
using orvel::ByteArray;

// Tables of 3 jobs, 6 skills and 2 items; pilots are made after them, so
// their job and skill rows have the tables' sizes.
class CharacterSave : public ScriptWorld {
 protected:
  // The base SetUp comes first because App() is used right after it. GoogleTest builds a new
  // fixture for each test, so a test may change a skill's type or a job's grade without touching
  // the next one. Each row is an object of its own, which keeps such a change with its one id.
  void SetUp() override {
    ScriptWorld::SetUp();
    game::AppData& app = App();
    sys::Array<std::shared_ptr<SkillData>> skills(6);
    for (int32_t i = 0; i < 6; ++i) {
      skills[i] = std::make_shared<SkillData>();
      skills[i]->id_ = i;
      // The job and skill tests below count on the 5: a native skill or learn row with level -1 is
      // expected to reach it.
      skills[i]->levels_ = IntArray{1, 2, 3, 5};
    }
    app.skillData_ = skills;
    sys::Array<std::shared_ptr<JobData>> jobs(3);
    for (int32_t i = 0; i < 3; ++i) {
      jobs[i] = std::make_shared<JobData>();
      jobs[i]->id_ = i;
    }
    app.jobData_ = jobs;
    sys::Array<std::shared_ptr<game::ItemData>> items(2);
    for (int32_t i = 0; i < 2; ++i) {
      items[i] = std::make_shared<game::ItemData>();
      items[i]->id_ = i;
    }
    app.itemData_ = items;
  }
  // Copies into a vector so that EXPECT_EQ compares the contents and prints the bytes when they
  // differ.
  static std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }
  // Writes to a fresh stream, so the result holds exactly one record. An exception from Serialize
  // passes through; tests that also look at the stream after a failure call Serialize themselves.
  static ByteArray Save(Character& c) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    c.Serialize(os);
    return os->ToByteArray();
  }
  // Runs only the first pass. The aircraft is then known by its index in deserialize_plane_, and
  // DeserializeFinal has to follow before plane_ is linked.
  static void Load(Character& c, const ByteArray& bytes) {
    c.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  }
  // A pilot of the type with every stored field away from its start.
  Character Full(int32_t type, int32_t state) {
    // The values differ from field to field, so two fields swapped between writing and reading
    // show up. Tests that compare against defaults rely on none of these values being the start
    // value of its field.
    Character c(3);
    c.type_ = type;
    c.state_ = state;
    c.name_ = orvel::String(u"Mika");
    c.omit_ = orvel::String(u"Mi");
    c.gender_ = 1;
    c.head_ = 7;
    c.failedAcquireSkill_[2] = 3;
    c.failedAcquireBonus_ = 4;
    c.pupilNumber_ = 2;
    c.estimation_ = {1, 2, 3};
    c.giftMedal_ = 11;
    c.helperCount_ = 12;
    c.mercenaryCount_ = 13;
    c.job_ = 2;
    c.jobRank_[0] = 5;
    // 300 does not fit in one byte, so a rank cut to a byte would come back as 44. The experience,
    // heal time and team id below are likewise too large for 32 bits.
    c.jobRank_[2] = 300;
    c.level_ = 42;
    c.exp_ = 5000000000LL;
    for (int32_t i = 0; i < Character::STATUS_END; ++i) {
      c.status_[i] = static_cast<int16_t>(100 + i);
      c.trainingStatus_[i] = static_cast<int16_t>(10 + i);
      c.powerupStatus_[i] = 20 + i;
      c.powerupGauge_[i] = 30 + i;
    }
    c.energy_ = 55;
    c.energyHealTime_ = 1700000000123LL;
    // Slots 0 and 3 are filled, 1 and 2 stay empty. A filled slot takes 3 bytes (id 2, quality 1)
    // and an empty one 2, which gives the 3+2+2+3 in the record lengths.
    c.equips_[0] = std::make_shared<game::Item>(App().itemData_[1], 0);
    c.equips_[3] = std::make_shared<game::Item>(App().itemData_[0], 0);
    // Skill 1 has a level and a maximum, skill 4 only a maximum. Both are stored, so the maximum
    // decides whether a skill goes into the record, and the skill count is 2.
    c.skillLevel_[1] = 2;
    c.skillLevelMax_[1] = 5;
    c.skillLevelMax_[4] = 3;
    // The gaps are deliberate: four slots of 2 bytes are stored as they stand, empty ones
    // included.
    c.equipSkill_ = game::ShortArray{4, -1, 1, -1};
    c.lastPlaneId_ = 17;
    c.contractContinue_ = 6;
    c.mercenarySortieMax_ = 24;
    c.belongTeam_ = orvel::String(u"Sky");
    c.belongTeamId_ = 123456789012LL;
    c.belongNumber_ = 3;
    c.belongCharaId_ = 9;
    c.bodyEmbelm_ = 14;
    c.wingEmbelm_ = 15;
    c.sortieCount_ = 7;
    c.auraLevel_ = 8;
    c.useAuraType_ = 2;
    c.useAuraLevel_ = 6;
    c.delayAuraLevel_ = 5;
    c.delayAuraWait_ = 44;
    c.useAuraFrame_ = 900;
    return c;
  }
};

// Pins the layout by its length, so a field added, dropped or resized is noticed even if reader
// and writer change together. The found pilot adds up as 3+4+6+4+8+64+16+10+9+8 = 132, and
// membership adds 2+4+8+1+5+2 = 22 for 154. The job and skill parts depend on the fixture's table
// of 3 jobs and on the two open skills.
TEST_F(CharacterSave, RecordLengthsFollowTypeAndState) {
  struct Case {
    const char* what;
    int32_t type, state;
    int32_t bytes;
  } cases[] = {
      {"special", Character::TYPE_SPECIAL, Character::STATE_FINDED, 4},
      {"removed", Character::TYPE_NPC_PILOT, Character::STATE_REMOVE, 2},
      {"network pilot only found", Character::TYPE_NETWORK, Character::STATE_FINDED, 2},
      // 3 + job 4 + ranks 3x2 + level 4 + exp 8 + statuses 64 + energy 16 +
      // equipment 3+2+2+3 + skills 1+2x4 + equipped 8
      {"hireable pilot found", Character::TYPE_NPC_PILOT, Character::STATE_FINDED, 132},
      // + floor 2, last aircraft 4, contract 8, sorties 1, aura 5 + 2
      {"hireable pilot member", Character::TYPE_NPC_PILOT, Character::STATE_MEMBER, 154},
  };
  for (const Case& c : cases) {
    Character pilot = Full(c.type, c.state);
    EXPECT_EQ(Save(pilot).Length(), c.bytes) << c.what;
  }
  // The short record of a special person still carries the guest count, here as the last of its 4
  // bytes.
  Character special = Full(Character::TYPE_SPECIAL, Character::STATE_FINDED);
  special.isRoomAppearance_ = true;
  special.unGuestCount_ = 9;
  const ByteArray bytes = Save(special);
  EXPECT_EQ(Bytes(bytes), (std::vector<uint8_t>{0, 1, 1, 9}));
}

// Saves a full pilot of each type and loads it into a new one. A field that the type does not
// store must then still have the new pilot's start value, so each expectation names either the
// saved value or that default.
TEST_F(CharacterSave, EveryStoredFieldComesBackForEachType) {
  for (int32_t type : {Character::TYPE_NPC_PILOT, Character::TYPE_NETWORK, Character::TYPE_PC,
                       Character::TYPE_PUPIL}) {
    Character saved = Full(type, Character::STATE_MEMBER);
    Character c(3);
    Load(c, Save(saved));
    // The leader and the pupils store the failed skill values but no contract or sortie count; for
    // the other two types it is the other way round.
    const bool own = type == Character::TYPE_PC || type == Character::TYPE_PUPIL;
    EXPECT_EQ(c.type_, type);
    EXPECT_EQ(c.state_, Character::STATE_MEMBER);
    // A hireable pilot's name is not in the record, so the loaded pilot keeps the name it was
    // constructed with.
    EXPECT_EQ(c.name_, type == Character::TYPE_NPC_PILOT ? Character(3).name_ : orvel::String(u"Mika")) << type;
    EXPECT_EQ(c.gender_ == 1 && c.head_ == 7, type != Character::TYPE_NPC_PILOT) << type;
    EXPECT_EQ(c.failedAcquireSkill_[2], own ? 3 : 0) << type;
    EXPECT_EQ(c.failedAcquireBonus_, own ? 4 : 0) << type;
    const bool pupil = type == Character::TYPE_PUPIL;
    EXPECT_EQ(c.pupilNumber_, pupil ? 2 : -1) << type;
    EXPECT_EQ(c.estimation_[2], pupil ? 3 : 0) << type;
    // Sums keep the check short: 11 + 12 + 13 = 36 for a pupil, 0 for the rest.
    EXPECT_EQ(c.giftMedal_ + c.helperCount_ + c.mercenaryCount_, pupil ? 36 : 0) << type;
    EXPECT_EQ(c.job_, 2) << type;
    EXPECT_EQ(c.jobRank_[0], 5) << type;
    EXPECT_EQ(c.jobRank_[2], 300) << type;
    EXPECT_EQ(c.level_, 42) << type;
    EXPECT_EQ(c.exp_, 5000000000LL) << type;
    for (int32_t i = 0; i < Character::STATUS_END; ++i) {
      EXPECT_EQ(c.status_[i], 100 + i) << type;
      EXPECT_EQ(c.trainingStatus_[i], 10 + i) << type;
      // Only the leader keeps its power-up.
      EXPECT_EQ(c.powerupStatus_[i], type == Character::TYPE_PC ? 20 + i : 0) << type;
      EXPECT_EQ(c.powerupGauge_[i], type == Character::TYPE_PC ? 30 + i : 0) << type;
    }
    EXPECT_EQ(c.energy_, 55) << type;
    EXPECT_EQ(c.energyHealTime_, 1700000000123LL) << type;
    ASSERT_TRUE(c.equips_[0] && c.equips_[3]) << type;
    EXPECT_EQ(c.equips_[0]->itemId_, 1) << type;
    EXPECT_EQ(c.equips_[3]->itemId_, 0) << type;
    // Compares pointers, not contents: the loader builds its own item from the stored id.
    EXPECT_NE(c.equips_[0], saved.equips_[0]) << "a loaded item is made anew";
    EXPECT_EQ(c.equips_[1], nullptr) << type;
    EXPECT_EQ(c.skillLevel_[1], 2) << type;
    EXPECT_EQ(c.skillLevelMax_[1], 5) << type;
    EXPECT_EQ(c.skillLevelMax_[4], 3) << type;
    // Skill 4 was saved with a maximum of 3 and level 0; opening it must not raise the level.
    EXPECT_EQ(c.skillLevel_[4], 0) << type;
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(c.equipSkill_[i], saved.equipSkill_[i]) << type;
    EXPECT_EQ(c.lastPlaneId_, 17) << type;
    EXPECT_EQ(c.contractContinue_, own ? 0 : 6) << type;
    EXPECT_EQ(c.mercenarySortieMax_, own ? 0 : 24) << type;
    EXPECT_EQ(c.sortieCount_, own ? 0 : 7) << type;
    const bool network = type == Character::TYPE_NETWORK;
    EXPECT_EQ(c.belongTeam_, network ? orvel::String(u"Sky") : orvel::String()) << type;
    EXPECT_EQ(c.belongTeamId_, network ? 123456789012LL : -1) << type;
    // Stored, the two are 3 + 9 = 12; left out, both are -1 and add up to -2. The emblems on the
    // next line work the same way with 14 + 15 = 29.
    EXPECT_EQ(c.belongNumber_ + c.belongCharaId_, network ? 12 : -2) << type;
    EXPECT_EQ(c.bodyEmbelm_ + c.wingEmbelm_, network ? 29 : -2) << type;
    EXPECT_EQ(c.auraLevel_, 8) << type;
    EXPECT_EQ(c.useAuraType_, 2) << type;
    EXPECT_EQ(c.useAuraLevel_, 6) << type;
    EXPECT_EQ(c.delayAuraLevel_, 5) << type;
    EXPECT_EQ(c.delayAuraWait_, 44) << type;
    EXPECT_EQ(c.useAuraFrame_, 900) << type;
    // The record reads back to the same bytes.
    EXPECT_EQ(Bytes(Save(c)), Bytes(Save(saved))) << type;
  }
}

// Without a team the team id is dropped from the record: the saved pilot still has 123456789012,
// yet the loaded one has -1. The emblems do not depend on the team and come back. Aura level and
// type of -1 must survive as -1 and not turn into 255.
TEST_F(CharacterSave, NetworkPilotWithoutTeamAndNoneFlagsComeBack) {
  Character saved = Full(Character::TYPE_NETWORK, Character::STATE_MEMBER);
  saved.belongTeam_ = orvel::String();
  saved.auraLevel_ = -1;
  saved.useAuraType_ = -1;
  Character c(3);
  Load(c, Save(saved));
  EXPECT_EQ(c.belongTeam_, orvel::String());
  EXPECT_EQ(c.belongTeamId_, -1);
  EXPECT_EQ(c.bodyEmbelm_, 14);
  EXPECT_EQ(c.auraLevel_, -1);
  EXPECT_EQ(c.useAuraType_, -1);
}

// The loader takes the version from the save data in App(), not from the record. The same bytes
// can therefore be read as different versions by setting that value between Save and Load.
TEST_F(CharacterSave, OlderVersionsLeaveOutPupilCountersAndShortenContracts) {
  // A hired pilot of version 5 or lower had 8 sorties fewer stored.
  for (int32_t version : {5, 6}) {
    Character saved = Full(Character::TYPE_NPC_PILOT, Character::STATE_MEMBER);
    const ByteArray bytes = Save(saved);
    App().save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = version;
    Character c(3);
    Load(c, bytes);
    // The stored 24 becomes 24 + 8 = 32 at version 5 and stays 24 at version 6, so both sides of
    // the boundary are covered.
    EXPECT_EQ(c.mercenarySortieMax_, version <= 5 ? 32 : 24) << version;
  }
  // A pupil of version 4 has no helper and mercenary counts: the same
  // record without those 8 bytes reads to its end at version 4.
  App().save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 16;
  Character pupil = Full(Character::TYPE_PUPIL, Character::STATE_MEMBER);
  // The two counts are stored next to each other with the high byte first, so these values appear
  // in the record as the run 1 to 8. That lets the search below find them without a fixed offset.
  pupil.helperCount_ = 0x01020304;
  pupil.mercenaryCount_ = 0x05060708;
  const ByteArray full = Save(pupil);
  std::vector<uint8_t> bytes(full.begin(), full.end());
  const std::vector<uint8_t> counts{1, 2, 3, 4, 5, 6, 7, 8};
  const auto at = std::search(bytes.begin(), bytes.end(), counts.begin(), counts.end());
  // Must stop the test here, since erasing from the end position would be undefined.
  ASSERT_NE(at, bytes.end());
  bytes.erase(at, at + 8);
  App().save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 4;
  ByteArray cut(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) cut[static_cast<int32_t>(i)] = bytes[i];
  Character c(3);
  Load(c, cut);
  EXPECT_EQ(c.giftMedal_, 11);
  EXPECT_EQ(c.helperCount_, 0);
  // The aura frame lies behind the removed counts. Reading 900 shows that the reader skipped
  // exactly those 8 bytes and stayed in step for the rest of the record.
  EXPECT_EQ(c.useAuraFrame_, 900);
}

// A load must be all or nothing: the reader has to take in and check the whole record before it
// changes the pilot. The pilot used here differs from the record in level and first status, so an
// early assignment would be seen.
TEST_F(CharacterSave, DamagedRecordFailsAndLeavesThePilotAsItWas) {
  Character saved = Full(Character::TYPE_PC, Character::STATE_MEMBER);
  const ByteArray good = Save(saved);
  auto expectUnchanged = [&](const ByteArray& bytes, const std::string& what) {
    Character c = Full(Character::TYPE_PC, Character::STATE_MEMBER);
    c.level_ = 9;
    c.status_[0] = 77;
    // Copying the array handle shares the storage. The two checks below thus cover different
    // damage: ReferenceEquals catches a replaced array, and the value 77 catches a write into the
    // old one.
    const auto statuses = c.status_;
    EXPECT_THROW(Load(c, bytes), std::exception) << what;
    EXPECT_EQ(c.level_, 9) << what;
    EXPECT_TRUE(ReferenceEquals(c.status_, statuses)) << what;
    EXPECT_EQ(c.status_[0], 77) << what;
    EXPECT_EQ(c.name_, orvel::String(u"Mika")) << what;
  };
  // Every cut of the record fails.
  for (int32_t n = 0; n < good.Length(); ++n) {
    ByteArray cut(n);
    for (int32_t i = 0; i < n; ++i) cut[i] = good[i];
    expectUnchanged(cut, "cut at " + std::to_string(n));
  }
  // A skill count beyond what the record holds, a skill and an item
  // outside their tables.
  struct Case {
    const char* what;
    Character pilot;
  } cases[] = {{"skill outside the table", Full(Character::TYPE_NPC_PILOT, Character::STATE_FINDED)},
               {"item outside the table", Full(Character::TYPE_NPC_PILOT, Character::STATE_FINDED)}};
  // The rows are made 9 long so that skill 8 can be open, although the skill table ends at 5. The
  // writer goes by the pilot's own rows and accepts this; the reader is the one to refuse the id.
  cases[0].pilot.skillLevel_ = sys::Array<int8_t>(9);
  cases[0].pilot.skillLevelMax_ = sys::Array<int8_t>(9);
  cases[0].pilot.skillLevelMax_[8] = 1;
  // An item with id 40 where the item table has only the ids 0 and 1. Its data stays out of the
  // table, so the reader cannot look it up.
  auto foreign = std::make_shared<game::ItemData>();
  foreign->id_ = 40;
  cases[1].pilot.equips_[2] = std::make_shared<game::Item>(foreign, 0);
  // Save is evaluated before expectUnchanged is entered, so these records must be written without
  // an exception. Only the load is expected to fail.
  for (Case& c : cases) expectUnchanged(Save(c.pilot), c.what);
  // The skill count of a found hireable pilot follows 115 bytes (see the
  // record lengths); 255 skills need more bytes than the record holds.
  Character found = Full(Character::TYPE_NPC_PILOT, Character::STATE_FINDED);
  ByteArray count = Save(found);
  // Confirms the offset before the byte is changed; 2 stands for the open skills 1 and 4. If the
  // layout moves, the test stops here and does not damage some other field.
  ASSERT_EQ(count[115], 2);
  // 255 skills of 4 bytes would need 1020 bytes, but only 132 - 116 = 16 follow the count.
  count[115] = 0xFF;
  expectUnchanged(count, "a huge skill count");
}

// The skill count is a single byte, so 255 open skills are the limit. With 256 the count would
// wrap to 0 and the reader would lose its place. The check has to come before the first byte,
// because a stream cannot take back what was written.
TEST_F(CharacterSave, TooManySkillsFailBeforeAnythingIsWritten) {
  Character c = Full(Character::TYPE_NPC_PILOT, Character::STATE_FINDED);
  c.skillLevel_ = sys::Array<int8_t>(300);
  c.skillLevelMax_ = sys::Array<int8_t>(300);
  for (int32_t i = 0; i < 256; ++i) c.skillLevelMax_[i] = 1;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  EXPECT_THROW(c.Serialize(os), sys::InvalidOperationException);
  EXPECT_EQ(os->ToByteArray().Length(), 0);
  // Closes one skill, leaving 255 open, the largest count that fits. The same stream can be used
  // again since the failed call left it empty.
  c.skillLevelMax_[255] = 0;
  EXPECT_NO_THROW(c.Serialize(os));
}

// For each field both limits make the round trip, and the next value outward must throw with the
// field's name in the message. A limit of 127 is thus followed by 128, and -128 by -129.
TEST_F(CharacterSave, FieldsAtTheirLimitsComeBackAndOnePastFailsTheWriteBeforeAnyByte) {
  // A hired member pilot stores every one of these fields.
  struct Case {
    const char* what;
    std::function<void(Character&, int32_t)> set;
    std::function<int32_t(const Character&)> get;
    int32_t low, high;  // the field's limits
  } cases[] = {
      // 255 marks no floor.
      {"hangar column", [](Character& c, int32_t v) { c.room_.lock()->xi_ = v; },
       [](const Character& c) { return c.deserialize_room_[0]; }, 0, 254},
      {"hangar row", [](Character& c, int32_t v) { c.room_.lock()->yi_ = v; },
       [](const Character& c) { return c.deserialize_room_[1]; }, 0, 254},
      {"sortie count", [](Character& c, int32_t v) { c.sortieCount_ = v; },
       [](const Character& c) { return c.sortieCount_; }, -128, 127},
      {"aura level", [](Character& c, int32_t v) { c.auraLevel_ = v; },
       [](const Character& c) { return c.auraLevel_; }, -128, 127},
      {"aura type in use", [](Character& c, int32_t v) { c.useAuraType_ = v; },
       [](const Character& c) { return c.useAuraType_; }, -128, 127},
      {"aura level in use", [](Character& c, int32_t v) { c.useAuraLevel_ = v; },
       [](const Character& c) { return c.useAuraLevel_; }, -128, 127},
      {"delayed aura level", [](Character& c, int32_t v) { c.delayAuraLevel_ = v; },
       [](const Character& c) { return c.delayAuraLevel_; }, -128, 127},
      {"delayed aura wait", [](Character& c, int32_t v) { c.delayAuraWait_ = v; },
       [](const Character& c) { return c.delayAuraWait_; }, -128, 127},
      {"aura frame", [](Character& c, int32_t v) { c.useAuraFrame_ = v; },
       [](const Character& c) { return c.useAuraFrame_; }, -32768, 32767},
  };
  // The pilot refers to its floor through a weak pointer, so this variable has to keep the floor
  // alive; otherwise room_.lock() in the setters would give null.
  const auto floor = std::make_shared<game::HangarFloor>();
  for (const Case& k : cases) {
    for (const int32_t limit : {k.low, k.high}) {
      // The floor is shared by all cases and must be reset. The column case leaves xi_ at 255
      // after its last step, and every later save would fail on that value instead of the field
      // under test.
      floor->xi_ = 1;
      floor->yi_ = 3;
      Character saved = Full(Character::TYPE_NPC_PILOT, Character::STATE_MEMBER);
      saved.room_ = floor;
      k.set(saved, limit);
      Character c(3);
      Load(c, Save(saved));
      // The floor position is read back from deserialize_room_, since the load alone gives the
      // pilot no floor to ask.
      EXPECT_EQ(k.get(c), limit) << k.what;

      k.set(saved, limit == k.low ? limit - 1 : limit + 1);
      auto os = std::make_shared<orvel::ByteArrayOutputStream>();
      // A try block is used in place of EXPECT_THROW because the message has to be examined as
      // well.
      try {
        saved.Serialize(os);
        ADD_FAILURE() << k.what << " one past " << limit << " written";
      } catch (const sys::InvalidOperationException& e) {
        const std::string message = e.Message().ToUtf8();
        EXPECT_NE(message.find(k.what), std::string::npos) << message;
      }
      EXPECT_EQ(os->ToByteArray().Length(), 0) << k.what << " one past " << limit;
    }
  }
}

// These cases mostly check the write alone. A type or state of 127 or -128 fits its byte but is no
// ordinary pilot, so nothing is loaded back in the loop.
TEST_F(CharacterSave, HeadGuestAndEquipmentFieldsPastTheirBytesFailTheWriteBeforeAnyByte) {
  // Each field at its limits is written; one past a limit would wrap, so
  // the write fails naming the field and the stream stays empty.
  struct Case {
    const char* what;
    int32_t type, state;
    std::function<void(Character&, int32_t)> set;
    int32_t low, high;
  } cases[] = {
      {"type", Character::TYPE_NPC_PILOT, Character::STATE_FINDED, [](Character& c, int32_t v) { c.type_ = v; },
       -128, 127},
      {"state", Character::TYPE_NPC_PILOT, Character::STATE_FINDED, [](Character& c, int32_t v) { c.state_ = v; },
       -128, 127},
      {"guest count", Character::TYPE_SPECIAL, Character::STATE_FINDED,
       [](Character& c, int32_t v) { c.unGuestCount_ = v; }, -128, 127},
      {"equipment id", Character::TYPE_NPC_PILOT, Character::STATE_FINDED,
       [](Character& c, int32_t v) { c.equips_[0]->itemId_ = v; }, -32768, 32767},
      {"equipment quality", Character::TYPE_NPC_PILOT, Character::STATE_FINDED,
       [](Character& c, int32_t v) { c.equips_[3]->quality_ = v; }, -128, 127},
  };
  for (const Case& k : cases) {
    for (const int32_t limit : {k.low, k.high}) {
      Character c = Full(k.type, k.state);
      // The equipment setters rely on slots 0 and 3, the ones Full fills.
      k.set(c, limit);
      auto fits = std::make_shared<orvel::ByteArrayOutputStream>();
      EXPECT_NO_THROW(c.Serialize(fits)) << k.what << " at " << limit;
      EXPECT_GT(fits->ToByteArray().Length(), 0) << k.what << " at " << limit;

      k.set(c, limit == k.low ? limit - 1 : limit + 1);
      auto os = std::make_shared<orvel::ByteArrayOutputStream>();
      try {
        c.Serialize(os);
        ADD_FAILURE() << k.what << " one past " << limit << " written";
      } catch (const sys::InvalidOperationException& e) {
        const std::string message = e.Message().ToUtf8();
        // The added space demands that the field's name ends there, so a longer word starting with
        // the same letters does not pass.
        EXPECT_NE(message.find(std::string(k.what) + " "), std::string::npos) << message;
      }
      EXPECT_EQ(os->ToByteArray().Length(), 0) << k.what << " one past " << limit;
    }
  }
  // A guest count at its limit comes back.
  Character guest = Full(Character::TYPE_SPECIAL, Character::STATE_FINDED);
  // 127 is the highest guest count a signed byte holds; read back, it must be the same number.
  guest.unGuestCount_ = 127;
  Character readGuest(3);
  Load(readGuest, Save(guest));
  EXPECT_EQ(readGuest.unGuestCount_, 127);
}

// Aircraft are linked in two steps: Deserialize keeps the index, and DeserializeFinal turns it
// into a pointer once the aircraft list exists.
TEST_F(CharacterSave, FinalPassLinksTheAircraftByItsIndex) {
  game::AppData& app = App();
  auto model = std::make_shared<game::AirplaneData>();
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};
  // Both aircraft share one model, so only the pointer tells them apart and a link to the wrong
  // one is noticed.
  app.airplanes_ = {std::make_shared<game::Airplane>(model), std::make_shared<game::Airplane>(model)};
  Character saved = Full(Character::TYPE_NPC_PILOT, Character::STATE_MEMBER);
  saved.plane_ = app.airplanes_[1];
  const ByteArray bytes = Save(saved);
  // This aircraft is not in the list. It serves as an old link for the loaded pilots and, at the
  // end, as an aircraft that has no index to write.
  saved.plane_ = std::make_shared<game::Airplane>(model);
  struct Case {
    int32_t index;
    bool linked;
  } cases[] = {{1, true}, {-1, false}, {2, false}, {-7, false}};
  for (const Case& k : cases) {
    Character c(3);
    Load(c, bytes);
    EXPECT_EQ(c.deserialize_plane_, 1);
    c.deserialize_plane_ = k.index;
    // Starting from an old link shows that the final pass clears it. With two aircraft, index 2 is
    // one past the end and must give null, as must -1 and -7.
    c.plane_ = saved.plane_;
    c.DeserializeFinal();
    EXPECT_EQ(c.plane_, k.linked ? app.airplanes_[1] : nullptr) << k.index;
  }
  // An aircraft outside the list is written as none.
  Character none = saved;
  none.plane_ = nullptr;
  EXPECT_EQ(Bytes(Save(saved)), Bytes(Save(none)));
}

// --- jobs and skills ----------------------------------------------------------

TEST_F(CharacterSave, ChangeJobMovesNativeSkillsRanksStatusesAndEquips) {
  // Skills 3 and 5 become active while 4 stays passive, so the equip rule can be told apart for
  // the two job skills 3 and 4.
  game::AppData& app = App();
  app.skillData_[3]->type_ = SkillData::TYPE_ACTIVE;
  app.skillData_[5]->type_ = SkillData::TYPE_ACTIVE;
  const auto& from = app.jobData_[0];
  from->nativeSkill_ = 0;
  const auto& to = app.jobData_[1];
  to->status_ = IntArray{5, -50, 0, 0, 0, 0, 0, 0};
  // A row is a skill id and a level. Below 1000 the level is a maximum to reach, so skill 1 opens
  // to 2. From 1000 on the remainder is added: 1003 raises skill 2 from 0 to 3, and a second
  // change raises it to 6.
  to->learnSkills_ = game::IntTable{IntArray{1, 2}, IntArray{2, 1003}};
  to->skill_ = IntArray{3, 4};
  to->nativeSkill_ = 5;
  // -1 asks for the highest level in the skill's own table, here 5.
  to->nativeSkillLevel_ = -1;
  // Only the bonus moves the statuses. With it, 10 + 5 = 15 and 10 - 50 = -40, which is lifted to
  // 1; without it both stay 10.
  for (bool bonus : {true, false}) {
    Character c(3);
    c.job_ = 0;
    c.skillLevel_[0] = 4;
    c.skillLevelMax_[0] = 4;
    c.status_[0] = 10;
    c.status_[1] = 10;
    c.equipSkill_ = game::ShortArray{-1, -1, -1, -1};
    c.ChangeJob(1, bonus);
    EXPECT_EQ(c.job_, 1);
    EXPECT_EQ(c.jobRank_[1], 1);
    EXPECT_EQ(c.skillLevel_[0], 0) << "the old native skill goes";
    EXPECT_EQ(c.skillLevelMax_[0], 0);
    EXPECT_EQ(c.status_[0], bonus ? 15 : 10);
    EXPECT_EQ(c.status_[1], bonus ? 1 : 10) << "a status stays at least 1";
    EXPECT_EQ(c.skillLevelMax_[1], 2) << "learn rows open skills";
    EXPECT_EQ(c.skillLevelMax_[2], 3) << "rows of 1000 and more add to the maximum";
    EXPECT_EQ(c.skillLevel_[3], 1);
    EXPECT_EQ(c.skillLevel_[4], 1);
    EXPECT_EQ(c.equipSkill_[0], 3) << "an active job skill is equipped";
    EXPECT_EQ(c.equipSkill_[1], -1) << "a passive one is not";
    EXPECT_EQ(c.skillLevel_[5], 5) << "the native skill at its table's maximum";
    EXPECT_EQ(c.skillLevelMax_[5], 5);
    // A second change into the job adds the raise again; the rank stays.
    c.jobRank_[1] = 4;
    c.ChangeJob(1, false);
    EXPECT_EQ(c.skillLevelMax_[2], 6);
    EXPECT_EQ(c.jobRank_[1], 4);
    EXPECT_EQ(c.equipSkill_[1], -1) << "an equipped skill is not equipped twice";
  }
  Character c(3);
  c.ChangeJob(2);
  EXPECT_EQ(c.jobRank_[2], 1);
}

// Maxima only rise here. Skill 0 has learn level -1 and goes to its table's 5; skill 1 keeps 4
// because 2 is lower; skill 2 stays 0, since a row of 1000 and more counts at a job change and not
// in this update. Skill 5 gets 2 from the first skills.
TEST_F(CharacterSave, SkillMaximaRiseFromTheJobTheFirstSkillsAndTheGrade) {
  game::AppData& app = App();
  const auto& job = app.jobData_[1];
  job->grade_ = 2;
  job->learnSkills_ = game::IntTable{IntArray{0, -1}, IntArray{1, 2}, IntArray{2, 1005}};
  // The job's grade is the index into this row. Grade 2 picks 4 for skill 3 and -1 for skill 4,
  // and here -1 leaves the skill closed, unlike in a learn row.
  app.skillData_[3]->commonOpenLevel_ = IntArray{-1, -1, 4};
  app.skillData_[4]->commonOpenLevel_ = IntArray{1, 1, -1};
  Character c(3);
  c.job_ = 1;
  c.firstSkill_ = sys::Array<game::ShortArray>{game::ShortArray{5, 2}};
  c.skillLevelMax_[1] = 4;
  c.UpdateSkillLevelMax();
  const std::vector<int32_t> expected{5, 4, 0, 4, 0, 2};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(c.skillLevelMax_[i], expected[static_cast<size_t>(i)]) << i;
}

// Sorting puts limited weapon skills first, then other limited ones, limited field skills, plain
// skills and last the empty slots. So 3, -1, 2, 1 becomes 1, 2, 3, -1.
TEST_F(CharacterSave, SortSkillOrdersTheUsableSlotsByKind) {
  game::AppData& app = App();
  // 0 limited weapon skill, 1 limited, 2 limited field skill, 3 plain.
  app.skillData_[0]->fuels_ = IntArray{1};
  app.skillData_[0]->armsSelect_ = true;
  app.skillData_[1]->fuels_ = IntArray{1};
  app.skillData_[2]->fuels_ = IntArray{1};
  app.skillData_[2]->usableScene_[0] = true;
  struct Case {
    int32_t type;
    game::ShortArray before;
    std::vector<int16_t> after;
  } cases[] = {
      {Character::TYPE_PC, game::ShortArray{3, -1, 2, 1}, {1, 2, 3, -1}},
      {Character::TYPE_PC, game::ShortArray{-1, 3, 1, 0}, {0, 1, 3, -1}},
      // Only the first two slots of a hired pilot are used.
      {Character::TYPE_NPC_PILOT, game::ShortArray{3, 2, 0, 1}, {2, 3, 0, 1}},
      {Character::TYPE_NPC_PILOT, game::ShortArray{-1, 1, 3, 0}, {1, -1, 3, 0}},
  };
  for (const Case& k : cases) {
    Character c(3);
    c.type_ = k.type;
    c.equipSkill_ = k.before;
    c.SortSkill();
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(c.equipSkill_[i], k.after[static_cast<size_t>(i)]) << k.type << " " << i;
  }
}

// Skills with a maximum above 0 are taken in the order of sortedSkillData_ and split by type, with
// new ones moved to the front. The passive 5, 0, 2 become 2, 5, 0 because 2 is new; the active 3,
// 1 become 1, 3. Skill 4 is not open and is left out.
TEST_F(CharacterSave, SkillTableListsOpenSkillsNewFirstByKind) {
  game::AppData& app = App();
  app.sortedSkillData_ = sys::Array<std::shared_ptr<SkillData>>{app.skillData_[5], app.skillData_[0], app.skillData_[3],
                                                               app.skillData_[1], app.skillData_[2], app.skillData_[4]};
  app.skillData_[3]->type_ = SkillData::TYPE_ACTIVE;
  app.skillData_[1]->type_ = SkillData::TYPE_ACTIVE;
  app.skillData_[2]->new_ = true;
  app.skillData_[1]->new_ = true;
  Character c(3);
  for (int32_t id : {0, 1, 2, 3, 5}) c.skillLevelMax_[id] = 1;
  const auto table = c.GetSkillTable();
  EXPECT_EQ(table[0], (std::vector<int32_t>{2, 5, 0}));
  EXPECT_EQ(table[1], (std::vector<int32_t>{1, 3}));
}

// An empty slot and an id past the table, 9 with only 6 skills, both give null instead of an
// out-of-range access. A job of -1 does the same.
TEST_F(CharacterSave, EquippedSkillAndJobRecords) {
  Character c(3);
  c.equipSkill_ = game::ShortArray{4, -1, 9, -1};
  EXPECT_EQ(c.GetEquipSkill(0), App().skillData_[4]);
  EXPECT_EQ(c.GetEquipSkill(1), nullptr);
  EXPECT_EQ(c.GetEquipSkill(2), nullptr);
  c.job_ = 2;
  EXPECT_EQ(c.GetJob(), App().jobData_[2]);
  c.job_ = -1;
  EXPECT_EQ(c.GetJob(), nullptr);
}

}  // namespace
}  // namespace gametest
