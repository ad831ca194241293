// The screen table's rows of consorts, their rating and bonus, and the fighter status screens.

#include "tests/game/menus/ScreenTable.h"

#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "tests/support/TestSupport.h"

namespace gametest {

namespace {

// A new field whose player's group has n units, each a fighter of a copy
// of the leader; the units in order.
std::vector<std::shared_ptr<game::FieldUnit>> ConsortRowsField(game::AppData& app, int32_t n) {
  // Replaces whatever field the app held. The rows that use it reset field_ in their checks, so
  // the units do not reach the next row.
  app.field_ = std::make_shared<game::Field>();
  app.field_->myGroup_ = std::make_shared<game::FieldGroup>();
  std::vector<std::shared_ptr<game::FieldUnit>> units;
  for (int32_t i = 0; i < n; ++i) {
    auto fighter = std::make_shared<game::Fighter>();
    // Each unit gets its own copy of the leader's record. The leader must exist, since the pointer
    // is dereferenced without a test.
    fighter->pilot_ = std::make_shared<game::Character>(*app.characters_[game::AppData::CHARA_LEADER]);
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
    unit->group_ = app.field_->myGroup_;
    // The record grows with the unit's place: of two units the first has 0 and the second 1. The
    // rating row relies on this to have its own unit come second.
    unit->records_[0] = i;
    fighter->unit_ = unit;
    app.field_->myGroup_->units_.push_back(unit);
    units.push_back(unit);
  }
  return units;
}

// Each weapon slot of plane armed with a weapon of the content it can take
// (any weapon when it takes none).
void ConsortRowsArm(const game::AppData& app, game::Airplane& plane) {
  // Only parts_[1], the weapon slots, is filled; an aircraft without that row is left as it is.
  if (plane.parts_.IsNull() || plane.parts_.Length() < 2 || plane.parts_[1].IsNull()) return;
  std::vector<game::PartsPtr> fitting, others;
  for (int32_t i = 0; !app.partsData_.IsNull() && i < app.partsData_.Length(); ++i) {
    const auto& model = app.partsData_[i];
    const auto category = model ? model->GetCategory() : nullptr;
    // A null model has no category and is skipped together with the parts that are not weapons.
    if (!category || !category->Check(game::PartsCategoryData::FLAG_ARMS)) continue;
    auto weapon = std::make_shared<game::Parts>(model);
    (plane.CheckEquipPossible(weapon) ? fitting : others).push_back(std::move(weapon));
  }
  // The unfitting weapons are used only when not one fits, so the two kinds are never mixed.
  if (fitting.empty()) fitting = std::move(others);
  // Weapon n goes to slot n and the loop ends with the shorter of the two: three slots and two
  // weapons leave the third slot untouched.
  for (int32_t slot = 0; slot < plane.parts_[1].Length() && static_cast<size_t>(slot) < fitting.size(); ++slot) {
    plane.Equip(fitting[static_cast<size_t>(slot)], 1, slot);
  }
}

// The rows leave no field behind for the next.
void ConsortRowsNoField(ScreenTable&, const game::SubForm&) { game::AppData::GetInstance().field_.reset(); }

}  // namespace

// The rows with a battle field build it in their first lambda and drop it in their check. The
// others work from the app's characters, aircraft models and stock.
std::vector<ScreenTable::Row> ScreenTable::ConsortsRows() {
  return {
      {SubForm::TYPE_CONSORT_SELECT, "two consorts looked through, left by back without one",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_SELECT);
         const auto& leader = b.App().characters_[AppData::CHARA_LEADER];
         // Two separate copies, so that the names, levels and aircraft given below do not change
         // the leader.
         form->consortList_ = {std::make_shared<game::Character>(*leader), std::make_shared<game::Character>(*leader)};
         // Two guest pilots of other players' teams as the search finds
         // them, each with a job, an armed aircraft of its own and a skill;
         // the tab in the second team's name is dropped on the screen.
         const auto& models = b.App().airplaneData_;
         for (size_t i = 0; i < form->consortList_.size(); ++i) {
           const auto& guest = form->consortList_[i];
           guest->type_ = game::Character::TYPE_NETWORK;
           guest->belongTeam_ = i == 0 ? game::String(u"蒼空隊") : game::String(u"夜鷹\t団");
           guest->name_ = i == 0 ? game::String(u"ミナト") : game::String(u"カエデ");
           guest->job_ = static_cast<int32_t>(i);
           guest->level_ = i == 0 ? 12 : 105;
           // The first guest gets skill 5 and the second skill 6; the other three places hold -1.
           guest->equipSkill_ = sys::ShortArray{static_cast<int16_t>(5 + i), -1, -1, -1};
           // The search for a model starts at the guest's own index, so the second guest does not
           // take model 0. Null entries are passed over and the first model found ends the search.
           for (int32_t m = static_cast<int32_t>(i); !models.IsNull() && m < models.Length(); ++m) {
             if (!models[m]) continue;
             guest->plane_ = std::make_shared<game::Airplane>(models[m]);
             break;
           }
           if (guest->plane_) ConsortRowsArm(b.App(), *guest->plane_);
         }
         // Emptied beforehand, so that the check finding it empty shows that leaving by back chose
         // nobody.
         b.App().battleTeam_[3].reset();
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The form was given its own list; by now the app's list holds the two consorts as well.
         EXPECT_EQ(b.App().consortList_.Length(), 2);
         b.Tap(Canvas::KEY_UP);
         // Up from the first of two entries wraps round to the last, index 1.
         EXPECT_EQ(form.select_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_FALSE(b.App().battleTeam_[3]); }},
      {SubForm::TYPE_FIGHTER_STATUS_LIST, "the second unit's status looked at, both left by back",
       [](ScreenTable& b) {
         const auto units = ConsortRowsField(b.App(), 3);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS_LIST);
         // The middle one of three units is handed over, so the cursor and later the status page
         // have to start at 1 and not at the default 0.
         form->unit_ = units[1];
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.select_, 1);
         b.Tap(Canvas::KEY_SELECT);
         const auto status = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(status && status->type_ == SubForm::TYPE_FIGHTER_STATUS);
         EXPECT_EQ(status->page_, 1);
         // The status screen receives the whole group, not just the unit looked at, so that it can
         // be paged.
         EXPECT_EQ(status->fighters_.size(), 3U);
         EXPECT_TRUE(b.PressLabel("戻る"));
         // Lets the status screen leave the stack before the top form is compared with the list.
         b.Frame();
         ASSERT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, ConsortRowsNoField},
      {SubForm::TYPE_FIGHTER_STATUS, "paged round two units and left by back",
       [](ScreenTable& b) {
         const auto units = ConsortRowsField(b.App(), 2);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS);
         form->fighters_ = {units[0]->fighter_, units[1]->fighter_};
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 1);
         b.Tap(Canvas::KEY_RIGHT);
         // With two fighters the second step right wraps from page 1 back to page 0.
         EXPECT_EQ(form.page_, 0);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, ConsortRowsNoField},
      {SubForm::TYPE_CONSORT_RESULT, "the consort rated good after its record shows, the bonus taken",
       [](ScreenTable& b) {
         const auto units = ConsortRowsField(b.App(), 2);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
         form->unit_ = units[0];
         auto& ints = b.App().save_->ints;
         // The two daily counters are added up because the bonus may be counted under either one;
         // the check asks only that their sum has grown by one.
         b.count_ = ints[AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY] + ints[AppData::SAVEI_ESTIMATEBONUS_DAY_POINT];
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // unit_ is the first unit with a record of 0 against the other's 1, which puts it in
         // second place.
         EXPECT_EQ(form.list1_[0], 2) << "the other unit has more hits";
         EXPECT_EQ(form.list1_[1], 1);
         b.Frames(10);
         // The keys below are for the rating, which is open only once the record has been shown
         // and mode_ is 1.
         ASSERT_EQ(form.mode_, 1);
         b.Tap(Canvas::KEY_RIGHT);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.value1_, 3);
         const auto bonusOnTop = [] {
           // The cast is tested before type_ is read, since the top form may be null or of another
           // class while the frames run.
           const auto top = std::dynamic_pointer_cast<SubForm>(Top());
           return top && top->type_ == SubForm::TYPE_ESTIMATE_BONUS;
         };
         // The bonus screen comes up after the rating has been sent, so frames are run until it is
         // on top.
         ASSERT_TRUE(testsupport::SpinUntil(bonusOnTop, [&] { b.Frame(); }));
         EXPECT_FALSE(form.IsAlive()) << "the rating closes once sent";
         const auto bonus = std::dynamic_pointer_cast<SubForm>(Top());
         EXPECT_EQ(bonus->arg1_, 314);
         b.Frames(10);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         const auto& ints = b.App().save_->ints;
         EXPECT_EQ(ints[AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY] + ints[AppData::SAVEI_ESTIMATEBONUS_DAY_POINT],
                   b.count_ + 1);
         // This row has a check of its own in place of ConsortRowsNoField, so it drops the field
         // itself.
         b.App().field_.reset();
       },
       {"", ""}},
      {SubForm::TYPE_ESTIMATE_BONUS, "a bonus of 500 counted up and taken",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ESTIMATE_BONUS);
         form->data_ = std::make_shared<game::DataPack>(b.App().itemData_[game::ItemData::ID_MONEY]);
         form->data_->opt_ = {500};
         // The stock before the bonus; the check expects exactly 500 more. The cast fits it into
         // count_, so the stock has to stay within 32 bits.
         b.count_ = static_cast<int32_t>(b.App().GetStockItem(game::ItemData::ID_MONEY));
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frames(10);
         // The bonus handed over in data_ has to appear as one entry with its amount unchanged
         // before select takes it.
         ASSERT_EQ(form.ary2_.size(), 1U);
         EXPECT_EQ(form.ary2_[0]->opt_[0], 500);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().GetStockItem(game::ItemData::ID_MONEY), b.count_ + 500);
       }},
  };
}

}  // namespace gametest
