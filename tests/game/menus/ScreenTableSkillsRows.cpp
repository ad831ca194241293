// The screen table's rows of skills and jobs.

#include "tests/game/menus/ScreenTable.h"

#include "game/battle/command/Card.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace gametest {

namespace {

using game::AppData;
using game::Character;
using game::SkillData;

// The first equippable skill of the content, priced 100 points a level up
// to level 3 and asking intelligence iq; the leader may learn it to level
// 3 and holds none of it.
std::shared_ptr<SkillData> SkillRowsSkill(AppData& app, int32_t iq) {
  // The first active skill is changed in place and returned, or null if the content has none.
  // Calling this again puts the leader's level back to 0 and the points back to 1000, so a row
  // that wants another level must set it after the call.
  for (const auto& skill : app.skillData_) {
    if (!skill || skill->type_ != SkillData::TYPE_ACTIVE) continue;
    // The four arrays run in parallel with one entry a level: reaching level 1 costs the first 100
    // points, asks the first iq and gives the value 10.
    skill->levels_ = game::IntArray{1, 2, 3};
    skill->acquirePoints_ = game::IntArray{100, 100, 100};
    skill->acquireIqs_ = game::IntArray{iq, iq, iq};
    skill->values_ = game::IntArray{10, 20, 30};
    const auto& leader = app.characters_[AppData::CHARA_LEADER];
    leader->skillLevel_[skill->id_] = 0;
    leader->skillLevelMax_[skill->id_] = 3;
    app.save_->ints[AppData::SAVEI_POINT] = 1000;
    return skill;
  }
  return nullptr;
}

// The form shares the character with the game, so what a screen changes on it shows on the leader,
// and what a row sets on the leader shows in the screen.
std::shared_ptr<game::SubForm> SkillRowsOver(int32_t type, const std::shared_ptr<Character>& chara) {
  auto form = std::make_shared<game::SubForm>(type);
  form->chara_ = chara;
  return form;
}


}  // namespace

// The makers write levels, limits, equipped slots and points straight into the leader and the
// content before the screen opens, so a row decides what its screen has to offer without playing
// up to that point.
std::vector<ScreenTable::Row> ScreenTable::SkillsRows() {
  return {
      {SubForm::TYPE_EQUIP_SKILL, "the slot's own skill offered with emptying, emptied by the left label",
       [](ScreenTable& b) {
         const auto skill = SkillRowsSkill(b.App(), 1);
         const auto& leader = b.App().characters_[AppData::CHARA_LEADER];
         // The helper has just set this level to 0, so the skill counts as learnt only from here
         // on, and the order of the two must stay.
         leader->skillLevel_[skill->id_] = 1;
         leader->equipSkill_[0] = static_cast<int16_t>(skill->id_);
         // The other active skills learnt too, at levels 1 and 2, so the
         // list offers them beside the slot's own.
         int32_t learnt = 0;
         for (const auto& other : b.App().skillData_) {
           // The slot's own skill is left out so that it keeps level 1 and is not counted in
           // learnt.
           if (!other || other == skill || other->type_ != SkillData::TYPE_ACTIVE) continue;
           // Skill ids can run past the end of the leader's level array, and those have no level
           // to set.
           if (other->id_ >= leader->skillLevel_.Length()) continue;
           // learnt goes 0, 1, 2, so the levels alternate 1, 2, 1.
           leader->skillLevel_[other->id_] = static_cast<int8_t>(1 + learnt++ % 2);
         }
         auto form = SkillRowsOver(SubForm::TYPE_EQUIP_SKILL, leader);
         form->skill_ = skill;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The list needs the emptying entry and at least the slot's own skill. It is an ASSERT
         // because the next lines index into the list.
         ASSERT_GE(form.list1_.Length(), 2);
         EXPECT_EQ(form.list1_[0], -1) << "emptying comes first";
         EXPECT_EQ(form.list1_[form.select_], form.skill_->id_) << "the cursor on the slot's skill";
         // Emptying closes with a result of its own, -99, which the opener can tell from the -1 of
         // leaving by back.
         EXPECT_TRUE(b.PressLabel("外す"));
       },
       true, -99, nullptr, {"外す", "戻る"}},
      {SubForm::TYPE_ACQUIRE_SKILL, "the second group paged to and left by back",
       [](ScreenTable& b) {
         // Abilities and skills the leader may learn: one begun, one not,
         // one at its limit, and a new skill of the second tab.
         const auto& leader = b.App().characters_[AppData::CHARA_LEADER];
         // The columns are the skill id, the level held and the highest level allowed: skill 0 is
         // at 2 of 5, skill 1 is not begun, and skill 2 has reached its limit of 1.
         const int32_t rows[][3] = {{0, 2, 5}, {1, 0, 5}, {2, 1, 1}, {5, 0, 3}, {6, 1, 3}};
         for (const auto& row : rows) {
           // Both arrays are checked, since the two are written with the same index.
           if (row[0] >= leader->skillLevel_.Length() || row[0] >= leader->skillLevelMax_.Length()) continue;
           leader->skillLevel_[row[0]] = static_cast<int8_t>(row[1]);
           leader->skillLevelMax_[row[0]] = static_cast<int8_t>(row[2]);
         }
         if (const auto fresh = b.App().skillData_[6]) fresh->new_ = true;
         b.App().save_->ints[AppData::SAVEI_POINT] = 10;
         return SkillRowsOver(SubForm::TYPE_ACQUIRE_SKILL, leader);
       },
       [](ScreenTable& b, SubForm& form) {
         // One list for each tab. Without a second one, the step to the right would have no page
         // to reach.
         ASSERT_EQ(form.qlist1_.size(), 2u);
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      Stays(SubForm::TYPE_DYMMY2, "reserved"),
      {SubForm::TYPE_JOB_SELECT, "the second grade's jobs offered at level 10, left by back",
       [](ScreenTable& b) {
         const auto& leader = b.App().characters_[AppData::CHARA_LEADER];
         // Both fields are set because the offer is expected to depend on them: job 0 at level 10
         // must find at least one job to move on to.
         leader->job_ = 0;
         leader->level_ = 10;
         return SkillRowsOver(SubForm::TYPE_JOB_SELECT, leader);
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_GE(form.list1_.Length(), 1) << "a job of the next grade";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_SKILL_SELECT, "the leader's unit with three equipped skills, left by back",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_SKILL_SELECT);
         // The unit is made for this row alone, with the leader as its pilot, so no battle has to
         // be running. chara_ is left unset, and the screen must take it from the pilot.
         form->fighter_ = std::make_shared<game::Fighter>();
         const auto& leader = b.App().characters_[AppData::CHARA_LEADER];
         form->fighter_->pilot_ = leader;
         form->fighter_->status_[game::Fighter::STATUS_FUEL] = 6;
         // A skill that burns fuel and that the aura strengthens, one that
         // counts its uses and one with a lasting effect, used with a card
         // by a pilot of some aura.
         const int16_t ids[] = {12, 10, 11};
         form->card_ = std::make_shared<game::Card>(game::Card::TYPE_SKILL, 1);
         leader->auraLevel_ = 4;
         for (size_t k = 0; k < 3; ++k) {
           // An id the content lacks is passed over, and slot k then keeps what it held.
           if (ids[k] >= b.App().skillData_.Length() || !b.App().skillData_[ids[k]]) continue;
           // Slots 0, 1 and 2 receive skills 12, 10 and 11, so the order of the slots differs from
           // the order of the ids.
           leader->equipSkill_[static_cast<int32_t>(k)] = ids[k];
           leader->skillLevel_[ids[k]] = 1;
           leader->skillLevelMax_[ids[k]] = 2;
         }
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.chara_, form.fighter_->pilot_);
         // The list has an entry for each slot the leader can have, filled or not, so its length
         // follows the slot limit and not the three skills set above.
         EXPECT_EQ(form.list1_.Length(), form.chara_->GetEquipSkillMax());
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_SKILL_CHARA, "no unit can act: select does nothing, back leaves", nullptr,
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.fighters_.size(), 4u);
         b.Tap(Canvas::KEY_SELECT);
         // The address is compared, so a new form of the same type on top would not pass for this
         // one.
         EXPECT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_ACQUIRE_SKILL_TRY, "a sure attempt learns at once and closes with 1 once shown",
       [](ScreenTable& b) {
         auto form = SkillRowsOver(SubForm::TYPE_ACQUIRE_SKILL_TRY, b.App().characters_[AppData::CHARA_LEADER]);
         // The helper also sets the leader's level to 0 and the points to 1000, from which the
         // check at the end of the row starts.
         form->skill_ = SkillRowsSkill(b.App(), 1);
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.value3_, 1) << "the outcome is shown at once";
         // Select closes the outcome only once it has been on show for a while, which switch1_
         // marks. Without these frames the tap below would come too early.
         b.DrawnFrames(form, 20);
         EXPECT_TRUE(form.switch1_) << "the outcome has stood for 20 frames";
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(form.chara_->skillLevel_[form.skill_->id_], 1);
         // One level was bought at 100 points, so 1000 falls to 900 and the level rises from 0 to
         // 1.
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_POINT], 900);
       }},
  };
}

}  // namespace gametest
