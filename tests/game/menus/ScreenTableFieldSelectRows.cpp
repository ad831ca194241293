// The screen table's rows of field and stage selection.

#include "framework/graphics/Offscreen.h"
#include "game/core/AppData2.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

// The rank at which a single ring never sends the bell keeper away.
constexpr int32_t kFsKeeperStaysRank = 80;

// Sets only the area. The stage is left for the list to fill in from its own choice, which the
// drives compare with the form opened next.
std::shared_ptr<game::SubForm> FsOpenedOn(int32_t type, const std::shared_ptr<game::AreaData>& area) {
  auto form = std::make_shared<game::SubForm>(type);
  form->area_ = area;
  return form;
}

// The challenge list on its first stage, the field found; the stage made
// before when `made`, else revealed on opening.
std::shared_ptr<game::SubForm> FsChallengeList(game::AppData& app, bool made) {
  // The challenge field has to count as found, and its stage index is put back to 0 so that the
  // list opens on the first stage whatever an earlier row left.
  app.challengeArea_->ChangeState(game::BaseData::STATE_FINDED);
  app.save_->ints[game::AppData::SAVEI_CHALLENGE_STAGE] = 0;
  // Making the stage ahead is what separates the two challenge rows: with it the list opens in
  // mode_ 0, without it the reveal runs first.
  if (made) app.challengeArea_->MakeChallengeStage(0);
  return FsOpenedOn(game::SubForm::TYPE_CHALLENGE_AREA, app.challengeArea_);
}

// The sortie from the start chip.
void FsDepartedFromTheStart(const game::AppData& app) {
  // A start point of -1 stands for the start chip. One row stores 7 beforehand, so there the -1
  // must have been written by the departure.
  EXPECT_EQ(app.save_->ints[game::AppData::SAVEI_CHALLENGE_STARTPOINT], -1) << "from the start chip";
}

}  // namespace

// The order of the rows matters: some checks put back the states that the following rows start
// from, such as the single open field of a new game.
std::vector<ScreenTable::Row> ScreenTable::FieldSelectRows() {
  using game::AppData2;
  // The preparation the stage list opened, checked for the stage it is
  // given, departs.
  const auto depart = [](SubForm& list) {
    // Has to be called right after the select that opens the preparation, because it works on
    // whatever form is on top.
    const auto plan = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->type_, SubForm::TYPE_ADVENTURE_PLAN);
    EXPECT_EQ(plan->area_, list.area_);
    EXPECT_EQ(plan->stage_, list.stage_);
    // The chosen stage must be the one at the current page of the list's ids, so page_ and stage_
    // may not drift apart.
    EXPECT_EQ(list.stage_->id_, list.list1_[list.page_]);
    // Closes the preparation with 1 as a departure would. The list then passes the same 1 on,
    // which is the result its row expects.
    plan->Pop(1);
  };
  return {
      {SubForm::TYPE_FIELD_SELECT,
       "the field list of a player further on: the closed challenge field and two fields, left by its back label",
       [](ScreenTable& b) {
         AppData& app = b.App();
         app.challengeArea_->ChangeState(game::BaseData::STATE_FINDED);
         app.areaData_[1]->ChangeState(game::BaseData::STATE_FINDED);
         // Closed a moment ago, no ticket left: the shutter and its wait.
         app.save_->ints[AppData::SAVEI_CHALLENGE_CLOSE] = 1;
         // With no ticket and the time set to the present, the closed field must still be closed
         // after the first frame, which the drive checks.
         app.save_->ints[AppData::SAVEI_CHALLENGE_TICKET] = 0;
         app.save_->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME] = AppData::GetTimeMillis();
         return std::make_shared<SubForm>(SubForm::TYPE_FIELD_SELECT);
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         ASSERT_FALSE(form.qlist1_.empty());
         const game::IntArray& rows = form.qlist1_[0];
         // Three rows are the challenge field, the new game's first field and areaData_[1], found
         // just for this case.
         ASSERT_EQ(rows.Length(), 3);
         EXPECT_EQ(rows[0], b.App().challengeArea_->id_) << "the challenge field first";
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_CHALLENGE_CLOSE], 1) << "still closed without a ticket";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         // The cases after this one start from the new game's one field.
         AppData& app = b.App();
         // Without these resets the next row, which has no set-up of its own, would open on more
         // than the one field it speaks of.
         app.challengeArea_->ChangeState(game::BaseData::STATE_UNFINDED);
         app.areaData_[1]->ChangeState(game::BaseData::STATE_UNFINDED);
         app.save_->ints[AppData::SAVEI_CHALLENGE_CLOSE] = 0;
       }},
      {SubForm::TYPE_FIELD_SELECT, "the field list: a field's stages looked at, then left by its back label", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         ASSERT_FALSE(form.qlist1_.empty());
         // The select below needs at least one field to open its stage list.
         ASSERT_GT(form.qlist1_[0].Length(), 0) << "the new game's first field";
         b.Tap(Canvas::KEY_SELECT);
         const auto stages = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(stages);
         EXPECT_EQ(stages->type_, SubForm::TYPE_STAGE_SELECT);
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
         // One frame lets the stage list leave, so that the second back press reaches the field
         // list.
         b.Frame();
         EXPECT_TRUE(Top().get() == static_cast<orvel::FormBase*>(&form)) << "back on the field list";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_BELL_FIELD, "the bell's field list left by its back label, with the keeper's farewell",
       [](ScreenTable& b) {
         // Remembers how often the farewell has been played, so the check can ask for exactly one
         // more whatever the count was.
         b.count_ = b.App().eventNum_[AppData2::EVENT_BELL_EXIT];
         return std::make_shared<SubForm>(SubForm::TYPE_BELL_FIELD);
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().eventNum_[AppData2::EVENT_BELL_EXIT], b.count_ + 1) << "the farewell";
       }},
      {SubForm::TYPE_STAGE_SELECT, "the first field's stage list: a stage chosen and its preparation departing",
       [](ScreenTable& b) { return FsOpenedOn(SubForm::TYPE_STAGE_SELECT, b.App().areaData_[0]); },
       [depart](ScreenTable& b, SubForm& form) {
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
         depart(form);
         // The list sees the preparation's result and closes itself over these frames.
         b.Frames(2);
       },
       true, 1, nullptr},
      {SubForm::TYPE_BELL_STAGE, "the bell's stage list: a cleared stage's bell paid and rung, then left",
       [](ScreenTable& b) {
         AppData& app = b.App();
         const auto stage = app.stageData_[0];
         // The bell is rung for a stage already cleared, so the state is set before the list
         // opens.
         stage->ChangeState(game::StageData::STATE_CLEAR);
         app.save_->ints[AppData::SAVEI_RANK] = kFsKeeperStaysRank;
         // Exactly the price of one bell: the balance of 0 in the check then shows that it was
         // paid in full.
         app.save_->lngs[AppData::SAVEL_MONEY] = stage->GetBellCost();
         return FsOpenedOn(SubForm::TYPE_BELL_STAGE, app.areaData_[0]);
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         // The two selects lead from the list to the bell screen, which has to be on top
         // afterwards with the same stage.
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         const auto bell = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(bell);
         ASSERT_EQ(bell->type_, SubForm::TYPE_BELL_EXEC);
         EXPECT_EQ(bell->stage_, form.stage_);
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         // The bell screen has to be gone before the top form is compared; finding the stage list
         // there shows that the keeper did not leave.
         b.Frame();
         EXPECT_TRUE(Top().get() == static_cast<orvel::FormBase*>(&form)) << "the keeper stayed";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->lngs[AppData::SAVEL_MONEY], 0) << "the bell is paid";
       }},
      {SubForm::TYPE_BELL_EXEC, "the bell rung twice over a stage, the keeper staying",
       [](ScreenTable& b) {
         b.PutEventBanks();
         // At this rank the keeper stays, so the row ends in the plain closing of the screen.
         b.App().save_->ints[AppData::SAVEI_RANK] = kFsKeeperStaysRank;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_BELL_EXEC);
         form->stage_ = b.App().stageData_[0];
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_CHALLENGE_AREA, "the challenge list of a stage made before: no reveal, chosen and departing",
       [](ScreenTable& b) { return FsChallengeList(b.App(), true); },
       [depart](ScreenTable& b, SubForm& form) {
         b.Frame();
         // mode_ is 0 when the list takes keys; a stage still being revealed would show another
         // value here.
         ASSERT_EQ(form.mode_, 0) << "a stage made before is shown at once";
         b.Tap(Canvas::KEY_SELECT);
         depart(form);
         b.Frames(2);
       },
       true, 1,
       [](ScreenTable& b, const SubForm&) {
         FsDepartedFromTheStart(b.App());
         // The next case makes the stage afresh.
         b.App().challengeArea_->stages_ = game::IntArray(0);
       }},
      {SubForm::TYPE_CHALLENGE_AREA, "the challenge list: its new stage revealed, chosen and departing",
       [](ScreenTable& b) {
         // Any value other than -1 would do: it makes sure the start point found by the check is
         // not a leftover of the row before.
         b.App().save_->ints[AppData::SAVEI_CHALLENGE_STARTPOINT] = 7;
         return FsChallengeList(b.App(), false);
       },
       [depart](ScreenTable& b, SubForm& form) {
         // The reveal grows on the mini map's table, which its picture's
         // render makes.
         for (int32_t i = 0; i < 300 && form.mode_ != 0; ++i) {
           // The frame comes first because the picture has to exist before it is rendered. Without
           // the render in each turn the reveal would not move on, and the loop would run to its
           // cap of 300 with mode_ unchanged.
           b.Frame();
           ASSERT_TRUE(form.offscreen_);
           form.offscreen_->Render();
         }
         ASSERT_EQ(form.mode_, 0) << "the reveal ends";
         b.Tap(Canvas::KEY_SELECT);
         depart(form);
         b.Frames(2);
       },
       true, 1,
       [](ScreenTable& b, const SubForm&) { FsDepartedFromTheStart(b.App()); },
       {AppData::softLabels_[0].ToUtf8(), AppData::softLabels_[0].ToUtf8()}},
      {SubForm::TYPE_NEW_FIELD, "the new field's pop-up closed by select once it takes it",
       [](ScreenTable& b) {
         b.PutEventBanks();
         // The first row put this field back to not found, so its appearing in the check is the
         // work of this pop-up.
         return FsOpenedOn(SubForm::TYPE_NEW_FIELD, b.App().areaData_[1]);
       },
       [](ScreenTable& b, SubForm&) {
         // The pop-up does not take select at once, so frames are run before the tap; those after
         // it let the closing finish.
         b.Frames(18);
         b.Tap(Canvas::KEY_SELECT);
         b.Frames(6);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) { EXPECT_TRUE(b.App().areaData_[1]->IsAppear()) << "the field is found"; }},
  };
}

}  // namespace gametest
