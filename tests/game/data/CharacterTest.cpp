// Pilot records: the row and its derived fields, the leader, the layoff
// comment, the special talk, state changes and the rolled first status.

#include <gtest/gtest.h>

#include "framework/io/serial/Property.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::Character;

TEST(Character, ReadsTheRowAndItsType) {
  const Character c(3, CharacterRow().Line());
  EXPECT_EQ(c.name_.ToUtf8(), "Aki Mori");
  EXPECT_EQ(c.body_[1], 2);  // a second body of -1 is the first
  EXPECT_EQ(c.status_[7], 80);
  // The type follows from the id and column 29: the same row gives a hireable pilot for id 3 and
  // the leader for id 8, while a 2 in that column makes even id 8 a special person.
  EXPECT_EQ(c.type_, Character::TYPE_NPC_PILOT);
  EXPECT_TRUE(c.residentTalkScript_.IsNull());
  EXPECT_TRUE(c.execTalkText_.IsNull());
  EXPECT_EQ(Character(8, CharacterRow().Line()).type_, Character::TYPE_PC);
  EXPECT_EQ(Character(8, CharacterRow().Set(29, "2").Line()).type_, Character::TYPE_SPECIAL);
  EXPECT_EQ(Character(21, CharacterRow().Line()).layoffComment_.ToUtf8(), "両親になんて言えばいいのか");
  EXPECT_EQ(Character(21, CharacterRow().Set(24, "Bye").Line()).layoffComment_.ToUtf8(), "Bye");
  EXPECT_FALSE(Character(8, CharacterRow().Line()).IsMercenary());
  EXPECT_TRUE(c.IsMercenary());
  EXPECT_EQ(Character(8, CharacterRow().Line()).GetEquipSkillMax(), 4);
  // A hired pilot has two usable skill slots against the leader's four, which is why SortSkill
  // leaves its last two slots alone.
  EXPECT_EQ(c.GetEquipSkillMax(), 2);
}

// The text splits at the bar into two lines. The script has a single command, 10, so a special
// talk is put in front and the length becomes 2. With the script 40 nothing is added.
TEST(Character, TalkLinesPutASpecialTalkInFront) {
  const Character c(3, CharacterRow().Set(27, "Hi|Bye").Set(21, "10,4").Line());
  ASSERT_EQ(c.execTalkText_.Length(), 2);
  ASSERT_EQ(c.execsScript_.Length(), 2);
  EXPECT_EQ(c.execsScript_[0][0], game::EventData::SCR_SPECIAL_TALK);
  EXPECT_EQ(c.execsScript_[1][0], 10);
  const Character has(3, CharacterRow().Set(27, "Hi").Set(21, "40").Line());
  EXPECT_EQ(has.execsScript_.Length(), 1);
}

TEST(Character, DamagedRowsFail) {
  EXPECT_THROW(Character(1, CharacterRow().Drop(1).Line()), orvel::IllegalFileException);
  // The first statuses must be eight values; three are refused, not filled up.
  EXPECT_THROW(Character(1, CharacterRow().Set(14, "1,2,3").Line()), orvel::IllegalFileException);
  EXPECT_THROW(Character(1, CharacterRow().Set(4, "").Line()), orvel::IllegalFileException);
  EXPECT_THROW(Character(1, CharacterRow().Set(3, "x").Line()), sys::Exception);
}

TEST(Character, RolledFirstStatusFollowsTheIdAndLevel) {
  Character c(5, CharacterRow().Set(14, "1002,7,1000,1004,1010,1,1,1").Set(13, "10").Line());
  c.RollFirstStatus();
  // RollFirstStatus seeds the generator with the person's id, so seeding with 5 here repeats its
  // draws. The loop must draw in the same order, including the extra draw for results of 5 or
  // less, or later statuses drift apart.
  game::Util::Randomize(5);
  const int32_t levelFactor = 6 * 10 + 19;
  const int32_t bases[] = {90, 30, 170, 90};
  int32_t at = 0;
  for (int32_t i : {0, 2, 3, 4}) {
    const int32_t v = i == 0 ? 1002 : i == 2 ? 1000 : i == 3 ? 1004 : 1010;
    // With draw 0, status 2 gives 30 x 79 / 100 = 23, and 5 x 1000 - 5010 = -10 brings it to 13.
    int32_t want = std::max(1, (bases[at++] + game::Util::Random(21)) * levelFactor / 100 + 5 * v - 5010);
    if (want <= 5) want = game::Util::Random(5) + 1;
    EXPECT_EQ(c.firstStatus_[i], want) << i;
  }
  EXPECT_EQ(c.firstStatus_[1], 7);  // below 1000: unchanged
  Character again(5, CharacterRow().Set(14, "1002,7,1000,1004,1010,1,1,1").Set(13, "10").Line());
  // A second pilot with the same id and row must roll the same statuses, whatever was drawn
  // before.
  again.RollFirstStatus();
  for (int32_t i = 0; i < Character::STATUS_END; ++i) EXPECT_EQ(again.firstStatus_[i], c.firstStatus_[i]);
  // A first value whose highest roll a status cannot hold is refused with
  // its row, so no load or new game meets it later.
  EXPECT_THROW(Character(5, CharacterRow().Set(14, "9000,1,1,1,1,1,1,1").Line()), orvel::IllegalFileException);
  // 1002 at level 10 with the draw 10: (90 + 10) x 79 / 100 + 5010 - 5010.
  EXPECT_EQ(Character::FirstStatusRoll(1002, 10, 10), 79);
  EXPECT_EQ(Character::FirstStatusRoll(1000, 0, 0), 1);  // the floor before the small draw
}

class CharacterState : public GameWorld {};

TEST_F(CharacterState, FindingMarksThePersonMetAndMembersLoseTheLock) {
  // The list of people met lives in the system save, so that has to exist before the first state
  // change.
  App().sysSave_ = game::AppData::NewSystemSave();
  Character c(12, CharacterRow().Set(29, "4").Line());
  c.mercenaryLock_ = true;
  c.ChangeState(Character::STATE_FINDED);
  EXPECT_TRUE(c.new_);
  const auto& met = App().sysSave_->bins[game::AppData::SYSSAVEB_CHARAS];
  // The id is the index into the list, so person 12 needs at least 13 entries; the check must stop
  // the test before the access.
  ASSERT_GE(met.Length(), 13);
  EXPECT_EQ(met[12], 1);
  c.ChangeState(Character::STATE_MEMBER);
  EXPECT_FALSE(c.mercenaryLock_);
  EXPECT_EQ(c.state_, Character::STATE_MEMBER);
  Character leader(8, CharacterRow().Line());
  leader.ChangeState(Character::STATE_FINDED);
  EXPECT_EQ(App().sysSave_->bins[game::AppData::SYSSAVEB_CHARAS][8], 0);  // the leader is not a person met
}

}  // namespace
}  // namespace gametest
