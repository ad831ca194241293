// Aircraft customisation and the work confirmation: leaving the
// customisation, its cost, the confirmation's start with and without the
// medals covering the time, its refusal without an idle floor and its way
// back, the rows it prepares, and the finish screen, which shows the work
// on copies so that its removal at any frame loses and doubles nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/TextLayout.h"
#include "game/base/LaboTask.h"
#include "game/core/FormManager.h"
#include "game/core/PlayState.h"
#include "game/data/TechnologyData.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/WorkshopKit.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::LaboTask;
using game::PartsPtr;
using game::SubForm;
using orvel::Canvas;
using SubFormPtr = std::shared_ptr<SubForm>;

// The balance SetUp puts into the save. The cost checks expect exactly MONEY less spare_'s improve
// cost afterwards, so it must cover that cost or the work never starts.
constexpr int64_t MONEY = 1'000'000;

// Each case begins with one workshop floor and a three-slot aircraft carrying held_ in slot 0,
// while spare_ and other_ lie loose. Parts are compared by pointer, so a check that passes means
// the very same part and not an equal one.
class Improve : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    App().save_->lngs[AppData::SAVEL_MONEY] = MONEY;
    workshop_ = WorkshopKit::Floor(game::HangarFloor::MODEL_WORKSHOP);
    plane_ = WorkshopKit::Plane(3);
    held_ = WorkshopKit::Loose(0);
    plane_->Equip(held_, 0, 0);
    spare_ = WorkshopKit::Loose(1);
    other_ = WorkshopKit::Loose(2);
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static SubFormPtr TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // Runs a frame after the press, so the next statement sees the screens as an update with that
  // key has left them.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // The customisation of the aircraft, its snapshots taken.
  SubFormPtr OpenPlane() {
    // The aircraft must be set before Open, because the opening layout is what going back
    // restores. Changes a case wants reverted therefore come after this call, and those that
    // belong to the opening come before it.
    auto form = std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_PLANE);
    form->airplane_ = plane_;
    Open(form);
    Frame();
    return form;
  }
  // Copies the pointers of the first three slots, so a result kept from before a change can be
  // compared later. A four-slot aircraft needs its own list.
  std::vector<PartsPtr> Slots() const {
    return {plane_->parts_[0][0], plane_->parts_[0][1], plane_->parts_[0][2]};
  }
  // The cursor onto the start entry and select.
  void Start(SubForm& form) {
    while (form.select_ != 3) Tap(Canvas::KEY_DOWN);
    // Entry 3 is the start entry only with three slots, which take 0 to 2. With four slots it is
    // entry 4, and those cases move the cursor themselves. If the cursor already stands there,
    // only the select is sent.
    Tap(Canvas::KEY_SELECT);
  }
  // On the confirmation: medals chosen with right, select, and the medal
  // question answered "はい".
  void Confirm(int32_t medals) {
    // Each press of right adds one medal, so Confirm(2) presses it twice and Confirm(0) starts the
    // work without paying any.
    for (int32_t i = 0; i < medals; ++i) Tap(Canvas::KEY_RIGHT);
    Tap(Canvas::KEY_SELECT);
    const auto question = TopScreen();
    // A failed ASSERT returns from this helper only, not from the test that called it, so the
    // caller's later checks still run and may fail as a consequence.
    ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG_MEDAL);
    Tap(Canvas::KEY_SELECT);
  }
  static int32_t Medals() { return AppData::GetInstance().GetMedal(); }
  // Adds to what the save already has rather than setting a total, so cases that check spending
  // read Medals() for their baseline.
  static void GiveMedals(int32_t n) { AppData::GetInstance().AddMedal(n, game::CoinLogType::GAME, game::IntArray(0)); }

 public:
  // What the cases of a table change.
  using MenuBench::PressLabel;
  // Public because the table lambdas reach the members through an Improve&. A test body is a class
  // derived from Improve, and C++ lets it use protected members only through its own type.
  game::HangarFloorPtr workshop_;
  std::shared_ptr<game::Airplane> plane_;
  PartsPtr held_, spare_, other_;
};

TEST_F(Improve, BackRestoresTheOpeningAndAsksOnlyWhenAHeldSlotChanged) {
  const struct {
    const char* what;
    void (*change)(Improve&);
    // Whether 戻る asks before reverting. Only a change to a slot that held a part at the opening
    // does; filling an empty one is undone without a question.
    bool asks;
  } cases[] = {
      {"a part fitted into an empty slot", [](Improve& t) { t.plane_->Equip(t.spare_, 0, 1); }, false},
      {"nothing changed", [](Improve&) {}, false},
      {"the held part taken off with 外す", [](Improve& t) { EXPECT_TRUE(t.PressLabel("外す")); }, true},
      {"the held part replaced", [](Improve& t) { t.plane_->Equip(t.spare_, 0, 0); }, true},
      {"the held part moved to another slot",
       [](Improve& t) {
         t.plane_->Equip(nullptr, 0, 0);
         t.plane_->Equip(t.held_, 0, 2);
       },
       true},
  };
  // The cases share one aircraft and one stock, so each relies on the one before having restored
  // the opening completely.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto slots = Slots();
    // A copy, not a reference, since the comparison at the end needs the order the loose parts had
    // before the screen opened.
    const auto loose = App().parts_;
    const auto form = OpenPlane();
    c.change(*this);
    ASSERT_TRUE(PressLabel("戻る"));
    if (c.asks) {
      ASSERT_TRUE(form->dialog_);
      EXPECT_EQ(form->dialog_->GetText().ToUtf8(), "変更した内容を戻します");
      Tap(Canvas::KEY_SELECT);  // "はい"
      Frame();
    }
    EXPECT_FALSE(OnStack(form));
    // The result is -1 whether or not the question was asked, so a caller cannot tell the two ways
    // back apart.
    EXPECT_EQ(form->result_, -1);
    EXPECT_EQ(Slots(), slots);
    EXPECT_EQ(App().parts_, loose) << "the loose parts in their order";
  }
}

TEST_F(Improve, ItsEventsAndAPartChosenForASlot) {
  auto form = OpenPlane();
  EXPECT_EQ(App().eventNum_[479], 1) << "the first customisation";
  EXPECT_EQ(App().eventNum_[126], 0);
  // The cursor opens on slot 0, so one press down reaches the empty slot 1.
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  const auto equip = TopScreen();
  ASSERT_EQ(equip->type_, SubForm::TYPE_EQUIP_PARTS);
  EXPECT_EQ(equip->airplane_, plane_);
  EXPECT_FALSE(equip->parts_) << "slot 1 is empty";
  EXPECT_EQ(equip->ary3_, form->ary1_) << "the opening's slots";
  // Plays the player's choice by hand: the part list closes with result 1 and the chosen part in
  // parts_. The form manager then carries out the close, and the frame after it lets the
  // customisation fit the part.
  equip->parts_ = spare_;
  equip->Pop(1);
  Forms().ExecuteInitAndFinish();
  Frame();
  EXPECT_EQ(Slots(), (std::vector<PartsPtr>{held_, spare_, nullptr}));
  EXPECT_EQ(std::count(App().parts_.begin(), App().parts_.end(), spare_), 0);
  Tap(Canvas::KEY_UP);
  // The cursor still stands on slot 1, so the first up leads to slot 0 and the second wraps to
  // entry 3.
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->select_, 3) << "up wraps onto the start entry";
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->page_, SubForm::POWUPPLANE_DEFENSE);
  Tap(Canvas::KEY_LEFT);
  EXPECT_EQ(form->page_, SubForm::POWUPPLANE_SPECK);
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  // Later openings run the other event; with no part to fit, a slot
  // explains instead.
  App().save_->ints[AppData::SAVEI_GET_PARTS] = 0;
  // With the loose parts gone, selecting slot 1 opens no part list; the customisation stays on top
  // and event 465 runs.
  App().parts_.clear();
  form = OpenPlane();
  EXPECT_EQ(App().eventNum_[126], 1);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), form);
  EXPECT_EQ(App().eventNum_[465], 1);
}

TEST_F(Improve, NoKeepsTheChangeAndARemovedScreenRevertsInItsClose) {
  const auto slots = Slots();
  const auto loose = App().parts_;
  auto form = OpenPlane();
  ASSERT_TRUE(PressLabel("外す"));
  ASSERT_TRUE(PressLabel("戻る"));
  // Right moves from "はい", which is preselected, to "いいえ".
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);  // "いいえ"
  Frame();
  EXPECT_TRUE(OnStack(form));
  EXPECT_EQ(plane_->parts_[0][0], nullptr);

  // Nobody answers a question here: the screen is dropped with the change still in place, so its
  // close has to put the part back.
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Slots(), slots);
  EXPECT_EQ(App().parts_, loose);
}

TEST_F(Improve, OnlyNewPartsCostAndAMoveAloneOpensNothing) {
  auto form = OpenPlane();
  // held_ goes from slot 0 to slot 1 and nothing new is fitted, so the work would take no time.
  plane_->Equip(nullptr, 0, 0);
  plane_->Equip(held_, 0, 1);
  Start(*form);
  EXPECT_EQ(Top(), form) << "a move takes no time, so there is nothing to confirm";

  plane_->Equip(spare_, 0, 2);
  Start(*form);
  const auto confirm = TopScreen();
  ASSERT_EQ(confirm->type_, SubForm::TYPE_IMPROVE_CONFIRM);
  // held_ has moved as well, yet the cost is that of spare_ alone.
  EXPECT_EQ(confirm->value1_, spare_->GetImproveCost());
  EXPECT_EQ(confirm->floor_, workshop_) << "the idle workshop";
  ASSERT_TRUE(PressLabel("戻る"));
  // The confirmation prepares its task on the floor as soon as it opens, so leaving it must clear
  // that task or the floor would count as taken.
  EXPECT_EQ(workshop_->laboTask_.type_, LaboTask::TYPE_NONE) << "back leaves the floor idle";
  EXPECT_EQ(Top(), form);

  // One short of the price, the nearest amount that must be refused; the check after it shows that
  // the refusal takes nothing.
  App().save_->lngs[AppData::SAVEL_MONEY] = spare_->GetImproveCost() - 1;
  Start(*form);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "お金が足りません");
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], spare_->GetImproveCost() - 1);
}

TEST_F(Improve, MedalsCoveringTheTimeFinishTheWorkAndOpenItsResultInTheSameUpdate) {
  GiveMedals(5);
  const int32_t medals = Medals();
  auto form = OpenPlane();
  plane_->Equip(spare_, 0, 0);  // replaces the held part: an hour and a minute
  Start(*form);
  const auto confirm = TopScreen();
  // The cases with a single fitting finish with one medal. The minute on top of the hour here
  // takes a second.
  Confirm(2);
  EXPECT_FALSE(OnStack(confirm));
  EXPECT_EQ(confirm->result_, 1);
  const auto finish = TopScreen();
  ASSERT_EQ(finish->type_, SubForm::TYPE_IMPROVE_FINISH) << "opened in the update that started the work";
  EXPECT_EQ(plane_->parts_[0][0], spare_);
  EXPECT_NE(std::find(App().parts_.begin(), App().parts_.end(), held_), App().parts_.end());
  EXPECT_EQ(std::count(App().parts_.begin(), App().parts_.end(), spare_), 0);
  EXPECT_EQ(Medals(), medals - 2);
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], MONEY - spare_->GetImproveCost());

  // Taps until the finish screen closes. The limit of 60 turns a screen that never closes into a
  // failed check instead of an endless loop.
  for (int32_t i = 0; i < 60 && OnStack(finish); ++i) Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(finish));
  EXPECT_EQ(workshop_->laboTask_.type_, LaboTask::TYPE_NONE);
  // The customisation reads the confirmation's result only in an update of its own, which it gets
  // once the finish screen has gone.
  Frame();
  EXPECT_FALSE(OnStack(form)) << "the customisation closes with the confirmation's result";
  EXPECT_EQ(form->result_, 1);
  EXPECT_EQ(plane_->parts_[0][0], spare_) << "closing without a revert";
}

TEST_F(Improve, WorkWithTimeLeftKeepsTheOldPartsUntilItEnds) {
  // Taken before the screen opens, because starting timed work puts the old layout back and sets
  // the new part aside. Neither step may count as getting a part.
  const int32_t heldCount = held_->GetData()->haveCount_;
  const int32_t spareCount = spare_->GetData()->haveCount_;
  auto form = OpenPlane();
  plane_->Equip(spare_, 0, 1);
  Start(*form);
  Confirm(0);
  EXPECT_EQ(held_->GetData()->haveCount_, heldCount) << "parts moved back and forth are not got again";
  EXPECT_EQ(spare_->GetData()->haveCount_, spareCount);
  Frame();
  EXPECT_FALSE(OnStack(form));
  // The planned layout was already on the aircraft when the start was pressed, so the start has to
  // undo it and leave the plan to the task.
  EXPECT_EQ(Slots(), (std::vector<PartsPtr>{held_, nullptr, nullptr})) << "the aircraft carries its old parts";
  EXPECT_EQ(std::count(App().parts_.begin(), App().parts_.end(), spare_), 0) << "the new part is out of the stock";
  const LaboTask& task = workshop_->laboTask_;
  EXPECT_EQ(task.type_, LaboTask::TYPE_IMPROVE);
  EXPECT_TRUE(task.start_);
  ASSERT_EQ(task.workTask_.size(), 1u);
  EXPECT_EQ(task.workTask_[0][LaboTask::WORKTASK_TO], 1);
  ASSERT_FALSE(App().popupMessages_.empty());
  EXPECT_NE(App().popupMessages_.back().layout->GetText().ToUtf8().find("のｶｽﾀﾏｲｽﾞ開始"), std::string::npos);
}

TEST_F(Improve, AConfirmationWithoutAnIdleFloorIsRefusedAndTouchesNoTask) {
  // The order matters: the second case turns the only workshop into an empty floor, so the busy
  // case must come first.
  const struct {
    const char* what;
    bool busy;  // else: no workshop at all
  } cases[] = {{"the given floor works", true}, {"no workshop is built", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_CONFIRM);
    form->airplane_ = plane_;
    form->value1_ = 100;
    if (c.busy) {
      // A started repair with one row makes the floor busy. The form is given that very floor, so
      // the refusal must come from checking its task.
      workshop_->laboTask_.Init(LaboTask::TYPE_REPAIR, game::DataPack(plane_));
      workshop_->laboTask_.AddWorkTask(-1, -1, 1000);
      workshop_->laboTask_.start_ = true;
      form->floor_ = workshop_;
    } else {
      workshop_->Init(game::HangarFloor::MODEL_EMPTY);
    }
    Open(form);
    Frame();
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, -1);
    EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "作業できる施設が空いていません");
    // Closes the message, so the next case does not start with it on top.
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], MONEY);
    if (c.busy) {
      EXPECT_EQ(workshop_->laboTask_.type_, LaboTask::TYPE_REPAIR) << "the running task stays";
      EXPECT_EQ(workshop_->laboTask_.workTask_.size(), 1u);
    }
  }
}

TEST_F(Improve, TheRowsTakeOffMoveOnceAndFitAndTwoPartsThatSwappedStayOnceEach) {
  // Fitted before the screen opens, so the opening layout is held_, spare_, empty.
  plane_->Equip(spare_, 0, 1);
  auto form = OpenPlane();
  // held_ and spare_ change places; other_ goes into slot 2.
  plane_->Equip(nullptr, 0, 0);
  // Both slots are emptied before either is refilled, so neither part is ever in two slots at
  // once.
  plane_->Equip(nullptr, 0, 1);
  plane_->Equip(spare_, 0, 0);
  plane_->Equip(held_, 0, 1);
  plane_->Equip(other_, 0, 2);
  Start(*form);
  // A reference to the live rows, read only before Confirm, since finishing the work may change
  // the task.
  const auto& rows = workshop_->laboTask_.workTask_;
  ASSERT_EQ(rows.size(), 2u);
  // A single row from 1 to 0 stands for both moves. A second row from 0 to 1 would swap the parts
  // back.
  EXPECT_EQ(rows[0][LaboTask::WORKTASK_FROM], 1) << "one row for the exchange";
  EXPECT_EQ(rows[0][LaboTask::WORKTASK_TO], 0);
  EXPECT_EQ(rows[0][LaboTask::WORKTASK_TIME], 0);
  EXPECT_EQ(rows[1][LaboTask::WORKTASK_FROM], -1);
  EXPECT_EQ(rows[1][LaboTask::WORKTASK_TO], 2);
  GiveMedals(2);
  Confirm(1);
  EXPECT_EQ(Slots(), (std::vector<PartsPtr>{spare_, held_, other_}));
  const auto owned = WorkshopKit::OwnedParts();
  // A set drops duplicates, so it is smaller than the list if a part is both fitted and loose, or
  // fitted twice.
  EXPECT_EQ(std::set<PartsPtr>(owned.begin(), owned.end()).size(), owned.size()) << "no part owned twice";
  EXPECT_EQ(owned.size(), 3u);
}

TEST_F(Improve, ThreePartsThatRotateWhileAFourthIsFittedEndEachInItsNewSlot) {
  // A fourth slot, so that the rotation comes with a fitting that takes
  // time and the work's exchanges are played at its end.
  plane_->Equip(nullptr, 0, 0);
  // held_ left the fixture's first aircraft just before, so it is not fitted in two aircraft at
  // once.
  plane_ = WorkshopKit::Plane(4);
  plane_->Equip(held_, 0, 0);
  plane_->Equip(spare_, 0, 1);
  plane_->Equip(other_, 0, 2);
  const auto fourth = WorkshopKit::Loose(3);
  auto form = OpenPlane();
  // held_, spare_, other_ become other_, held_, spare_: no two of them
  // simply change places, so each exchange starts where the earlier ones
  // left the parts.
  for (int32_t slot = 0; slot < 3; ++slot) plane_->Equip(nullptr, 0, slot);
  // Two exchanges can reach this plan: swapping slots 0 and 2 gives other_, spare_, held_, then
  // swapping 1 and 2 gives other_, held_, spare_. The second is right only on the result of the
  // first.
  plane_->Equip(other_, 0, 0);
  plane_->Equip(held_, 0, 1);
  plane_->Equip(spare_, 0, 2);
  plane_->Equip(fourth, 0, 3);
  while (form->select_ != 4) Tap(Canvas::KEY_DOWN);  // the start entry, below the four slots
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_IMPROVE_CONFIRM);
  GiveMedals(2);
  Confirm(1);
  // Slots() stops at the third slot, so all four are listed here.
  const std::vector<PartsPtr> slots = {plane_->parts_[0][0], plane_->parts_[0][1], plane_->parts_[0][2],
                                       plane_->parts_[0][3]};
  EXPECT_EQ(slots, (std::vector<PartsPtr>{other_, held_, spare_, fourth}));
  const auto owned = WorkshopKit::OwnedParts();
  EXPECT_EQ(std::set<PartsPtr>(owned.begin(), owned.end()).size(), owned.size()) << "no part owned twice";
  EXPECT_EQ(owned.size(), 4u);
}

TEST_F(Improve, TheFinishShowsBeforeAndAfterOnCopies) {
  // Builds by hand the state after finished work: the aircraft already has its new layout, and the
  // task knows the fitted and the removed part only by its two lists.
  plane_->Equip(nullptr, 0, 0);  // the work takes held_ off and fits spare_
  plane_->Equip(spare_, 0, 1);
  LaboTask& task = workshop_->laboTask_;
  task.Init(LaboTask::TYPE_IMPROVE, game::DataPack(plane_));
  task.insertData_ = {std::make_shared<game::DataPack>(spare_)};
  task.removeData_ = {std::make_shared<game::DataPack>(held_)};
  App().SubStockParts(held_);
  auto finish = std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_FINISH);
  finish->floor_ = workshop_;
  Open(finish);
  // The task has no rows here, so nothing says that held_ came from slot 0. In the picture from
  // before the work it stands in slot 1, which spare_ gives up, and not in the lowest empty slot.
  EXPECT_EQ(finish->improveSlots_[0], (std::vector<PartsPtr>{nullptr, held_, nullptr})) << "the slot freed first";
  EXPECT_EQ(finish->improveSlots_[1], Slots());
  EXPECT_EQ(Slots(), (std::vector<PartsPtr>{nullptr, spare_, nullptr})) << "the aircraft keeps the work's result";
  std::vector<std::string> effects;
  for (int32_t i = 0; i < 80 && finish->mode_ != 2; ++i) {
    Frame();
    for (const auto& e : finish->improveEffects_) {
      // Records only effects whose third value is 0, as the frame followed by their first two
      // values, so an effect that lasts several frames is not listed again while that value is
      // above 0.
      if (e[2] == 0) effects.push_back(std::to_string(finish->frame_) + ":" + std::to_string(e[0]) + "/" + std::to_string(e[1]));
    }
    // Checked on every frame, since the animation may change only its own copies and never the
    // aircraft.
    EXPECT_EQ(Slots(), (std::vector<PartsPtr>{nullptr, spare_, nullptr}));
  }
  EXPECT_EQ(effects, (std::vector<std::string>{"16:1/1"})) << "a fitting at frame 16, no slot emptied";
  EXPECT_EQ(finish->mode_, 2);
  // At the end of the animation each shown value has reached its target.
  for (size_t s = 0; s < finish->qlist1_.size(); ++s) EXPECT_EQ(finish->qlist1_[s][0], finish->qlist1_[s][2]) << s;
}

TEST_F(Improve, AReinforcementPlanGivesRowsAndARecycledItemGoingBackInIsNotTakenFromStock) {
  const auto counted = CountedItems();
  ASSERT_GE(counted.size(), 2u);
  const int32_t A = StockIndex(counted[0]->id_), B = StockIndex(counted[1]->id_);
  ASSERT_TRUE(A >= 0 && B >= 0);
  // Adding the difference brings the stock to exactly 3 whatever it was: a stock of 5 gets -2.
  for (const int32_t index : {A, B}) App().items_[index]->AddStock(3 - App().items_[index]->GetStock());
  auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_CONFIRM);
  form->parts_ = WorkshopKit::Loose(0);
  // Slot 0 loses its A (recycled for 30 points), slot 3 its B (deleted);
  // A goes into slot 1, B into slot 2; slot 4 keeps what it had.
  form->qlist1_ = {game::IntArray({-1, 0, 1}), game::IntArray({A, 0, 0}), game::IntArray({B, 0, 0}),
                   game::IntArray({-1, 0, 0}), game::IntArray({B, 1, 0})};
  // Each entry is a slot, the item leaving it and its points, with -1 points for a deletion.
  form->qlist2_ = {game::IntArray({0, A, 30}), game::IntArray({3, B, -1})};
  form->floor_ = workshop_;
  Open(form);
  const LaboTask& task = workshop_->laboTask_;
  EXPECT_EQ(task.type_, LaboTask::TYPE_PARTS_REINFORCE);
  const auto row = [&](size_t i) {
    const auto& r = task.workTask_[i];
    return std::vector<int32_t>{r[LaboTask::WORKTASK_FROM], r[LaboTask::WORKTASK_TO], r[LaboTask::WORKTASK_POINT]};
  };
  // Two removals come first, then two fittings. Slot 4 is unchanged and gets no row.
  ASSERT_EQ(task.workTask_.size(), 4u);
  EXPECT_EQ(row(0), (std::vector<int32_t>{0, -1, 30}));
  EXPECT_EQ(row(1), (std::vector<int32_t>{3, -1, -1}));
  EXPECT_EQ(task.workTask_[1][LaboTask::WORKTASK_TIME], 60000) << "a deletion takes a minute";
  EXPECT_EQ(row(2), (std::vector<int32_t>{-1, 1, 0}));
  EXPECT_EQ(row(3), (std::vector<int32_t>{-1, 2, 0}));
  ASSERT_EQ(task.workData_.size(), 2u);
  // The mark lets the start reuse the recycled A, so A's stock stays at 3, while B has no mark and
  // goes from 3 to 2.
  EXPECT_EQ(std::vector<int32_t>(task.workData_[0]->opt_.begin(), task.workData_[0]->opt_.end()),
            std::vector<int32_t>{1})
      << "A comes out of slot 0";
  EXPECT_TRUE(task.workData_[1]->opt_.empty()) << "B was deleted, so the B put in comes from stock";
  Confirm(0);
  EXPECT_TRUE(task.start_);
  EXPECT_EQ(App().items_[A]->GetStock(), 3);
  EXPECT_EQ(App().items_[B]->GetStock(), 2);
}

TEST_F(Improve, AStartWithTimeLeftAnnouncesItsWork) {
  const auto lab = WorkshopKit::Floor(game::HangarFloor::MODEL_LABORATORY);
  WorkshopKit::Analysable(0, 50, 2, 3);
  const auto& tech = App().technologyData_[0];
  const struct {
    const char* what;
    int32_t type;
    void (*plan)(SubForm&, Improve&);
    int32_t icon;
    std::string text;
  } cases[] = {
      {"a reinforcement names the part", SubForm::TYPE_REINFORCE_CONFIRM,
       [](SubForm& f, Improve& t) {
         f.parts_ = t.spare_;
         f.qlist1_ = {game::IntArray({0, 0, 0})};
       },
       3, "の改良開始"},
      {"an analysis counts its items", SubForm::TYPE_ANALYZE_CONFIRM,
       [](SubForm& f, Improve&) { f.list1_ = game::IntArray({0, -1, 0, -1, -1}); }, 4, "2個</co>のｱｲﾃﾑを解析するのじゃ"},
      {"a technology names itself", SubForm::TYPE_LVUP_TECHNOLOGY_CONFIRM,
       [](SubForm& f, Improve&) { f.technology_ = AppData::GetInstance().technologyData_[0]; }, 4,
       "を進化させるのじゃ"},
  };
  // None of the forms is given a floor, so each finds an idle one itself. In the analysis case two
  // entries of list1_ are not -1, which gives the 2 in the expected text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tech->level_ = 0;
    // Leaves exactly one message to count after the start.
    App().ClearPopupMessages();
    auto form = std::make_shared<SubForm>(c.type);
    c.plan(*form, *this);
    Open(form);
    Confirm(0);
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, 1);
    ASSERT_EQ(App().popupMessages_.size(), 1u);
    EXPECT_EQ(App().popupMessages_[0].ints[game::PlayState::PMSGINT_ID], c.icon);
    EXPECT_NE(App().popupMessages_[0].layout->GetText().ToUtf8().find(c.text), std::string::npos)
        << App().popupMessages_[0].layout->GetText().ToUtf8();
    const auto& floor = c.type == SubForm::TYPE_REINFORCE_CONFIRM ? workshop_ : lab;
    EXPECT_TRUE(floor->laboTask_.start_);
    // The analysis and the technology both use the laboratory, so the work must be stopped or the
    // next case would find no idle floor.
    floor->laboTask_.Stop();
  }
}

// Parts that move round the slots of a four-slot aircraft, with parts
// fitted and taken off: the layout the plan shows is the one the work
// leaves, whether medals finish it at once or the floor ends it later.
// Parts are named 0-3 and -1 is an empty slot.
struct ImproveLayout {
  // In both lists the position is the slot and the value is the part, so {1, 0, 2, -1} puts part 1
  // in slot 0 and leaves slot 3 empty.
  const char* what;
  std::vector<int32_t> opening, plan;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ImproveLayout; failures then show the description instead of raw bytes.
void PrintTo(const ImproveLayout& layout, std::ostream* out) { *out << layout.what; }

class ImproveLayoutEnd : public Improve, public testing::WithParamInterface<std::tuple<ImproveLayout, bool>> {};

TEST_P(ImproveLayoutEnd, TheAircraftEndsWithThePlannedLayout) {
  const auto& [layout, atOnce] = GetParam();
  plane_ = WorkshopKit::Plane(4);
  const std::vector<PartsPtr> parts = {WorkshopKit::Loose(0), WorkshopKit::Loose(1), WorkshopKit::Loose(2),
                                       WorkshopKit::Loose(3)};
  // The slots past the fourth stay empty.
  const auto layoutOf = [&parts, this](const std::vector<int32_t>& names) {
    // The list is as long as the aircraft's slot row and starts out null, so slots beyond the
    // named ones are also checked to be empty.
    std::vector<PartsPtr> out(static_cast<size_t>(plane_->parts_[0].Length()));
    for (size_t i = 0; i < names.size(); ++i) out[i] = names[i] < 0 ? nullptr : parts[static_cast<size_t>(names[i])];
    return out;
  };
  const auto slots = [this] {
    std::vector<PartsPtr> out;
    for (int32_t i = 0; i < plane_->parts_[0].Length(); ++i) out.push_back(plane_->parts_[0][i]);
    return out;
  };
  for (size_t i = 0; i < layout.opening.size(); ++i) {
    if (layout.opening[i] >= 0) plane_->Equip(parts[static_cast<size_t>(layout.opening[i])], 0, static_cast<int32_t>(i));
  }
  // Measured rather than written as a number, because held_ on the fixture's first aircraft and
  // the loose spare_ and other_ may count too.
  const auto owned = WorkshopKit::OwnedParts().size();
  auto form = OpenPlane();
  for (int32_t i = 0; i < 4; ++i) plane_->Equip(nullptr, 0, i);
  for (size_t i = 0; i < layout.plan.size(); ++i) {
    if (layout.plan[i] >= 0) plane_->Equip(parts[static_cast<size_t>(layout.plan[i])], 0, static_cast<int32_t>(i));
  }
  while (form->select_ != 4) Tap(Canvas::KEY_DOWN);  // the start entry, below the four slots
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_IMPROVE_CONFIRM);
  LaboTask& task = workshop_->laboTask_;
  // Counts up to the fewest medals that bring the remaining time below 1. The task can be asked
  // already, as the open confirmation has prepared its rows.
  int32_t medals = 0;
  if (atOnce) {
    while (task.GetTotalTime(medals) >= 1) ++medals;
    GiveMedals(medals);
  }
  Confirm(medals);
  if (atOnce) {
    ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_IMPROVE_FINISH);
  } else {
    EXPECT_EQ(slots(), layoutOf(layout.opening)) << "the aircraft carries its old parts while the work runs";
    // A full day in milliseconds, 86,400,000, to outlast the work of every layout.
    Clock().Advance(24 * 60 * 60000);
    // Updates the floor directly until its task is no longer running work, and lets the form
    // manager open what the floor asks for. The limit of 300 ends the loop if the work never
    // finishes.
    for (int32_t i = 0; i < 300 && task.type_ == LaboTask::TYPE_IMPROVE && task.start_; ++i) {
      workshop_->Update();
      Forms().ExecuteInitAndFinish();
    }
    // TopScreen() gives null when the top form is not a SubForm, so this check must come before
    // type_ is read.
    ASSERT_NE(TopScreen(), nullptr);
    ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_IMPROVE_FINISH) << "the floor announces its end";
  }
  EXPECT_EQ(slots(), layoutOf(layout.plan));
  const auto after = WorkshopKit::OwnedParts();
  EXPECT_EQ(std::set<PartsPtr>(after.begin(), after.end()).size(), after.size()) << "no part owned twice";
  EXPECT_EQ(after.size(), owned) << "no part lost";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ImproveLayoutEnd,
    testing::Combine(
        testing::Values(
            ImproveLayout{"two parts change places and a third is fitted", {0, 1, -1, -1}, {1, 0, 2, -1}},
            ImproveLayout{"a fitted part takes the slot of one that moves on", {0, 1, -1, -1}, {1, 2, 0, -1}},
            ImproveLayout{"three parts go round and a fourth is fitted", {0, 1, 2, -1}, {2, 0, 1, 3}},
            ImproveLayout{"the first part taken off and the others move up a slot", {0, 1, 2, 3}, {1, 2, 3, -1}},
            ImproveLayout{"a part moves into an empty slot past a fitted one", {0, -1, -1, -1}, {2, -1, -1, 0}},
            ImproveLayout{"a part taken off and its neighbour moved into its slot", {0, 1, 2, -1}, {1, -1, 3, 2}}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ImproveLayout, bool>>& info) {
      // The flag varies fastest in Combine, so two neighbouring indices share a layout: index 4 is
      // Case2Timed and index 5 is Case2AtOnce.
      return "Case" + std::to_string(info.index / 2) + (std::get<1>(info.param) ? "AtOnce" : "Timed");
    });

// The finish removed after frame k of its animation (closed by select
// from frame 45), then the game saved and loaded.
class ImproveFinishRemoved : public Improve, public testing::WithParamInterface<int32_t> {};

TEST_P(ImproveFinishRemoved, TheWorkStaysDoneOnceAndNothingIsPaidTwice) {
  const int32_t k = GetParam();
  GiveMedals(3);
  auto form = OpenPlane();
  plane_->Equip(spare_, 0, 0);
  Start(*form);
  Confirm(2);
  const auto finish = TopScreen();
  ASSERT_EQ(finish->type_, SubForm::TYPE_IMPROVE_FINISH);
  // Read after the confirmation has taken its two medals, so any later difference is a second
  // payment or a refund.
  const int32_t medals = Medals();
  Frames(k);
  // Past the animation, select closes it.
  if (k >= 45) {
    for (int32_t i = 0; i < 3 && OnStack(finish); ++i) Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(finish));
  }
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  // Loading builds new objects, so the pointers kept from before no longer match and the fitted
  // part is recognised by its modelId_.
  WorkshopKit::SaveAndLoad();
  const auto& plane = App().airplanes_.back();
  ASSERT_TRUE(plane->parts_[0][0]);
  EXPECT_EQ(plane->parts_[0][0]->modelId_, spare_->modelId_) << "the new part fitted";
  EXPECT_EQ(WorkshopKit::OwnedParts().size(), 3u) << "the old part loose, the new one fitted, the third loose";
  EXPECT_EQ(App().parts_.size(), 2u);
  EXPECT_EQ(Medals(), medals);
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], MONEY - spare_->GetImproveCost());
}

// Every third frame, and each frame around the ones where the animation
// takes a part off or fits one (frames 14 and 16 and the settling after).
INSTANTIATE_TEST_SUITE_P(EachFrame, ImproveFinishRemoved,
                         testing::Values(0, 3, 6, 9, 12, 13, 14, 15, 16, 17, 18, 21, 23, 24, 25, 26, 27, 30, 33, 36,
                                         39, 42, 45, 48));

}  // namespace
}  // namespace gametest
