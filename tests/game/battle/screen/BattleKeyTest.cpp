// The battle screen's own keys: select cuts a notice short in its window,
// the status soft key opens the fighters' list on the active unit, and the
// escape soft key, or the back key under "退却", drops the held card and asks
// whether the active unit leaves (another member stands in front) or the
// sortie retreats (it stands alone), naming the unit as it is shown.

#include <gtest/gtest.h>

#include <memory>

#include "framework/app/Canvas.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::FieldGroup;
using game::FieldUnit;
using game::SubForm;
using orvel::Canvas;

class BattleKey : public BattleOnStack {
 protected:
  void SetUp() override {
    BattleOnStack::SetUp();
    AddEvent(132, "");
    Enemy(0);
    Open(BattleForm::STATE_COMMAND);
    battle_->activeUnit_ = Join(0, u"Ace");
  }
  std::shared_ptr<FieldUnit> Join(int32_t slot, const char16_t* name) {
    auto fighter = PlaneUnit();
    fighter->pilot_ = Pilot();
    fighter->pilot_->name_ = sys::String(name);
    // A member of the squad, no companion.
    App().members_.push_back(fighter->pilot_);
    return PlaceUnit(mine_, slot, fighter, FieldUnit::TYPE_MEMBER);
  }
  // The right soft key under label, clicked, and the battle's keys.
  bool Soft(int32_t label) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, AppData::softLabels_[label]);
    canvas.KeyClick(Canvas::KEY_SOFT2);
    canvas.DecideKeyState();
    return battle_->Key();
  }
};

TEST_F(BattleKey, EscapeAsksTheActiveUnitToLeaveOrTheSortieToRetreat) {
  battle_->card_ = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 2);
  EXPECT_TRUE(Soft(AppData::SOFT_ESCAPE));
  ASSERT_NE(battle_->dialog_, nullptr);
  EXPECT_EQ(battle_->dialog_->dialogId_, 9) << "alone in front: the sortie retreats";
  EXPECT_EQ(battle_->dialog_->GetText(), sys::String(u"戦闘から離脱し、\n探検を中止します"));
  EXPECT_TRUE(App().CheckAlreadyEvent(132)) << "the retreat's event ran";
  EXPECT_EQ(battle_->card_, nullptr) << "the held card is dropped";
  EXPECT_EQ(Forms().GetTopForm(), battle_->dialog_);

  // Another member in front: the active unit alone leaves, named as it is
  // shown.
  Forms().Pop(battle_->dialog_);
  Forms().ExecuteInitAndFinish();
  battle_->dialog_.reset();
  Join(1, u"Wing");
  EXPECT_TRUE(Soft(AppData::SOFT_ESCAPE));
  ASSERT_NE(battle_->dialog_, nullptr);
  EXPECT_EQ(battle_->dialog_->dialogId_, 8);
  const sys::String name = battle_->activeUnit_->GetNameP();
  ASSERT_FALSE(name.IsEmpty());
  EXPECT_EQ(battle_->dialog_->GetText(), sys::String(u"<co=60,100,200>") + name + u"</co>を\n離脱させます");
}

TEST_F(BattleKey, TheBackKeyEscapesOnlyUnderItsLabelAndStatusOpensTheList) {
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetSoftLabel(Canvas::SOFT_KEY_2, AppData::softLabels_[AppData::SOFT_ESCAPE]);
  EXPECT_TRUE(battle_->ProcessBackKey());
  canvas.DecideKeyState();
  EXPECT_TRUE(battle_->Key());
  ASSERT_NE(battle_->dialog_, nullptr) << "the back key under 退却 is the escape key";
  EXPECT_EQ(battle_->dialog_->dialogId_, 9);

  Forms().Pop(battle_->dialog_);
  Forms().ExecuteInitAndFinish();
  battle_->dialog_.reset();
  Soft(AppData::SOFT_STATUS);
  const auto list = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->type_, SubForm::TYPE_FIGHTER_STATUS_LIST);
  EXPECT_EQ(list->unit_, battle_->activeUnit_);
  EXPECT_EQ(battle_->dialog_, nullptr) << "no answer is awaited";
}

TEST_F(BattleKey, SelectCutsANoticeShortOnlyInItsWindow) {
  Canvas& canvas = Canvas::GetInstance();
  const struct {
    int32_t frame, after;
  } cases[] = {{4, 4}, {5, 20}, {12, 20}, {19, 20}, {20, 20}};
  for (const auto& c : cases) {
    battle_->noticeText_ = sys::String(u"n");
    battle_->noticeFrame_ = c.frame;
    canvas.KeyClick(Canvas::KEY_SELECT);
    canvas.DecideKeyState();
    battle_->Key();
    EXPECT_EQ(battle_->noticeFrame_, c.after) << "frame " << c.frame;
    canvas.DecideKeyState();
  }
}

}  // namespace
}  // namespace gametest
