// The field screen over the demo content's stage of every cell kind in the
// pack's pictures, set up as a sortie starts it (the leader's squad, its
// status panels, the command box, both layers), kept as pictures: the
// stage's title on its ribbon as the squad flies in; the route chosen with
// a card of 3 under the radar's notice and its blips;
// and a blue cell's event with the timing gauge stopped over the random
// event the die landed on, the other rows starting to dim.
// The pictures are kept as golden/field_title.png, field_screen.png and
// field_event.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/graphics/Offscreen.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/core/ZExtension.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/PackedBench.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AppData;
using game::Field;
using game::FieldChip;
using game::FieldForm;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 400;

class FieldScreenDemo : public BattleScreenWorld {
 protected:
  void TearDown() override {
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    App().frmField_.reset();
    App().field_.reset();
    App().statusBox_ = {};
    App().viewportList_.clear();
    game::CommandBox::ResetForTest();
    game::ZExtension::SetEnable(true);
    BattleScreenWorld::TearDown();
  }
};

using FieldScreenPacked = PackedBench<FieldScreenDemo>;

class FieldScreenPackedTest : public FieldScreenPacked {
 protected:
  void SetUp() override {
    FieldScreenPacked::SetUp();
    if (HasFatalFailure()) return;
    game::GameView::GetInstance().SetSize(kWidth, kHeight);
    // The map view's size, as every update sets it from the game view's.
    FieldForm::VIEW_W = kWidth - FieldForm::VIEW_X;
    FieldForm::VIEW_H = kHeight - FieldForm::VIEW_Y - FieldForm::CMDBOX_HEIGHT;
    game::CommandBox::ResetForTest();
    democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
    game::BootForm::LoadCreatureArchive(App(), [](int32_t) {});
    App().creatureShape_ = sys::Array<game::ShapeDataPtr>(App().creatureShapeFiles_.Length());
    for (const auto& s : App().stageData_) {
      if (s && s->name_ == orvel::String(u"平原の全景")) stage_ = s;
    }
    ASSERT_TRUE(stage_);
    for (const auto& a : App().areaData_) {
      if (a) a->NewGame();
    }
    stage_->GetMap();
    // The fog and the hand follow from the shared generator.
    game::Util::Randomize(63);
    field_ = std::make_shared<Field>();
    field_->Init(stage_->GetArea(), stage_);
    App().field_ = field_;
    const auto creatures = field_->GetUsingCreatureList();
    for (int32_t i = 0; i < creatures.Length(); ++i) {
      const auto& creature = App().creatureData_[creatures[i]];
      App().LoadPhotoCreatureImages(*creature);
      creature->Use();
    }
    // The leader flies the demo's first aircraft; the radar is fitted.
    const auto& leader = App().characters_[AppData::CHARA_LEADER];
    const auto& models = App().airplaneData_;
    const auto model = std::find_if(models.begin(), models.end(), [](const auto& m) { return m != nullptr; });
    ASSERT_NE(model, models.end());
    leader->plane_ = std::make_shared<game::Airplane>(*model);
    App().battleTeam_ = {leader, nullptr, nullptr, nullptr};
    App().save_->lngs[0] |= AppData::FLAG_SALE_BOSS_LICENSE | AppData::FLAG_RADER;
    form_ = std::make_shared<FieldForm>();
    App().frmField_ = form_;
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form_);
    forms.ExecuteInitAndFinish();
    ASSERT_EQ(form_->field_, field_);
    ASSERT_TRUE(field_->startPoint_);
    start_ = field_->GetMapChip((*field_->startPoint_)[0], (*field_->startPoint_)[1]);
    ASSERT_TRUE(start_);
    // The squad has flown in and stands on the start.
    const auto centre = Field::GetCellCenter(start_->xi_, start_->yi_);
    form_->SetUnitPosition(centre[0], centre[1], true);
    form_->ChangeState(FieldForm::STATE_COMMAND);
    form_->loopCounter_ = 3;
  }
  // The frame as the repaint makes it: both layers render, then the frame.
  engine::FrameImage Frame() {
    form_->offField_->Render();
    form_->offscreen_->Render();
    Clear();
    form_->Draw(g_);
    return CaptureScreen(kWidth, kHeight);
  }

  std::shared_ptr<game::StageData> stage_;
  std::shared_ptr<Field> field_;
  std::shared_ptr<FieldForm> form_;
  std::shared_ptr<FieldChip> start_;
};

TEST_F(FieldScreenPackedTest, TheStagesTitleAsTheSquadFliesInIsKept) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/sortie/golden", TestOutput("field_title"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  form_->ChangeState(FieldForm::STATE_START);
  form_->frame_ = 40;
  EXPECT_EQ(golden.Check("field_title", Frame()), "");
}

TEST_F(FieldScreenPackedTest, TheRouteChoiceUnderTheRadarsNoticeIsKept) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/sortie/golden", TestOutput("field_screen"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  form_->MoveSelectMode(std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3), nullptr);
  ASSERT_EQ(form_->state_, FieldForm::STATE_MOVE_SELECT);
  form_->frame_ = 20;
  // Something the radar found near by, two blips of its sweep.
  form_->rader_ = 2;
  form_->raderNoticeNum_ = 1;
  form_->raderNoticeDist_ = 2;
  form_->raderNoticeFrame_ = 5;
  ASSERT_FALSE(form_->raderChips_.empty());
  form_->raderObjects_ = {{1, 0, 60, 50, 3}, {2, 0, 100, 90, 8}};
  EXPECT_EQ(golden.Check("field_screen", Frame()), "");
}

TEST_F(FieldScreenPackedTest, ABlueCellsTimingGaugeOverItsRandomEventIsKept) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/sortie/golden", TestOutput("field_event"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  std::shared_ptr<FieldChip> blue;
  for (const auto& chip : field_->cellList_) {
    if (chip && chip->eventId_ == FieldChip::EVENT_BLUE && !blue) blue = chip;
  }
  ASSERT_TRUE(blue);
  blue->blind_ = 0;
  const auto centre = Field::GetCellCenter(blue->xi_, blue->yi_);
  form_->SetUnitPosition(centre[0], centre[1], true);
  form_->state_ = FieldForm::STATE_EVENT;
  form_->eventChip_ = blue;
  // The event puts the command box away.
  game::CommandBox::GetInstance().SetVisible(false);
  form_->ChangeEventMode(FieldForm::EVENTMODE_EVENT_DICE);
  // The die has landed on its face and the gauge of that face has stopped,
  // the other rows starting to dim.
  form_->diceNumber_ = 4;
  form_->diceState_ = FieldForm::DICESTATE_FIN;
  form_->diceFrame_ = 8;
  form_->eventMode_ = FieldForm::EVENTMODE_TARGET;
  form_->InitEventTarget();
  form_->eventState_ = 2;
  form_->eventTarget_ = 20;
  form_->frame_ = 20;
  EXPECT_EQ(golden.Check("field_event", Frame()), "");
}

}  // namespace
}  // namespace gametest
