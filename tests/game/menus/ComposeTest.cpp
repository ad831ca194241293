// The composition on the menu bench: the animated objects and their list,
// the materials' angles, putting materials in and taking them out, the
// questions of materials that lose something, the start's refusals, the
// great success, the target holding its final values from the burst on
// while the count-up shows a copy, the maximum level and a full
// durability, and a save cut at any write step or a screen cleared at any
// frame leaving the materials gone exactly when the experience is applied.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormMyObject.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ComposeKit.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::SubForm;
using orvel::Canvas;
using Compose = SubForm::Compose;
using MyObject = SubForm::MyObject;
using MyObjectManager = SubForm::MyObjectManager;
using SubFormPtr = std::shared_ptr<SubForm>;

// Ids of the item records the tests fill in through composekit::Material, which replaces a record
// already there. The candidate test skips items with an id below MATERIAL, so a test record must
// not be given a lower one.
constexpr int32_t MATERIAL = 16;
constexpr int32_t OTHER = 17;
// Enough that the fee is no obstacle to a start; the refusal test sets the money to 0 instead.
constexpr int64_t MONEY = 1'000'000;

// The fixture of the composition's tests. Material opens the screen where slots are filled, while
// Execute goes straight to the execution with a ready list of materials, past the selection, the
// questions and the fee notice. Frames are mostly run through Drawn, because some state moves on
// only when a screen is drawn.
class ComposeScreen : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    Money() = MONEY;
    // The screens draw their windows and boxes from the common set.
    App().resCom_ = FontBankSet(230, 4, 4, 4);
  }
  void TearDown() override {
    // Takes away a file layer that a test put in, also when the test ended before its own reset,
    // and does so before the base tears down.
    orvel::FileIo::Install(nullptr);
    MenuBench::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Null when the top of the stack is no SubForm.
  static SubFormPtr TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  int64_t& Money() { return App().save_->lngs[AppData::SAVEL_MONEY]; }

  // One frame, then the top screen drawn.
  void Drawn() {
    // Drawing is part of what is tested: the material screen turns the request for a flight into
    // the flight itself while it draws. A test that wants to read the request uses Press and Frame
    // without drawing.
    Frame();
    orvel::Graphics g;
    if (const auto top = TopScreen()) top->Draw(g);
  }
  void Tap(int32_t key) {
    // Press alone already has the screen act on the key, as tests that read the slots right after
    // it show. The drawn frame then starts the flight that the key asked for.
    Press(key);
    Drawn();
  }
  // Drawn frames until the material screen's flights have ended.
  void Land(const SubForm& form) {
    // The limit of 40 frames keeps a flight that never ends from hanging the test. A fatal
    // assertion in a helper returns only from the helper, so the calling test still runs on after
    // it.
    for (int32_t i = 0; i < 40 && !form.composeFlights_.empty(); ++i) Drawn();
    ASSERT_TRUE(form.composeFlights_.empty());
  }
  SubFormPtr Material(const std::shared_ptr<game::Airplane>& plane) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_MATERIAL);
    // The target has to be set before Open, since the candidate rows are built by the time Open
    // returns and leave the target out.
    form->airplane_ = plane;
    return Open(form);
  }
  SubFormPtr Execute(const std::shared_ptr<game::Airplane>& plane, const game::DataList& materials) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_EXECUTE);
    form->airplane_ = plane;
    // ary1_ is the list of filled slots, the same field that the material screen fills by key.
    form->ary1_ = materials;
    return Open(form);
  }
  // Frames (drawn) until the execution reaches mode, at most limit.
  void RunTo(const SubForm& form, int32_t mode, int32_t limit = 400) {
    // Compares with less-than, so it relies on the phases' numbers rising in the order they run,
    // and it also stops when a frame has carried the execution past the mode asked for.
    for (int32_t i = 0; i < limit && form.mode_ < mode; ++i) Drawn();
    ASSERT_GE(form.mode_, mode);
  }
  // The candidate row of the material screen that holds the aircraft.
  static int32_t RowOf(const SubForm& form, const std::shared_ptr<game::Airplane>& plane) {
    for (size_t i = 0; i < form.ary2_.size(); ++i) {
      // Compares pointers, so two aircraft of the same model are told apart.
      if (form.ary2_[i]->GetPlane() == plane) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // opt_[0] counts the row's pieces that are in slots now; opt_[1] is how many the row has to
  // give.
  static int32_t Used(const SubForm& form, int32_t row) { return form.ary2_[static_cast<size_t>(row)]->opt_[0]; }
  // A seed of the shared generator under which the next draw of 8 is 0
  // (great) or not.
  static int64_t SeedFor(bool great) {
    for (int64_t seed = 1;; ++seed) {
      // Testing a seed uses up its draw, so the generator has moved on when this returns. Callers
      // pass the result to Randomize again, and do so right before the step that starts the
      // execution, because any other draw in between would take the chosen value.
      game::Util::Randomize(seed);
      if ((game::Util::Random(8) == 0) == great) return seed;
    }
  }
  std::shared_ptr<game::Airplane> Plane() {
    auto plane = composekit::NewPlane(App());
    // Level and experience are set to fixed values so that the expected results can be counted
    // from level 1 with nothing gained yet.
    plane->level_ = 1;
    plane->exp_ = 0;
    return plane;
  }
};

// --- the animated objects ---

TEST_F(ComposeScreen, AnObjectStepsItsSpriteEveryWaitPlusOneUpdatesFromItsSecondAndDiesAtTheBanksEnd) {
  MyObject o;
  o.seb = FontBank(3, 4, 4);
  // With wait 1 the frame changes on every second update: 0 0 1 1 2 2, and the seventh update
  // makes it 3, which is the length of the bank, and kills the object. That update still moves it,
  // so x ends at 7 times 2, or 14.
  o.wait = 1;
  o.vx = 2;
  o.y = 1.5f;
  o.depthOffset = 3;
  o.layer = 2;
  std::vector<int32_t> frames;
  for (int32_t i = 0; i < 8 && !o.kill; ++i) {
    o.Update();
    frames.push_back(o.frame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3})) << "the first update never steps";
  EXPECT_TRUE(o.kill) << "killed on reaching the bank's three frames";
  EXPECT_EQ(o.x, 14.0f);
  EXPECT_EQ(o.depth, 400303) << "(int)(1.5 * 200 + 3) + 2 * 200000";
  const float x = o.x;
  o.Update();
  EXPECT_EQ(o.x, x) << "a killed object stays";

  MyObject delayed;
  delayed.seb = FontBank(5, 4, 4);
  delayed.wait = 0;
  delayed.count = -3;
  // These three updates use up the count from -3. The fourth steps at once, since with wait 0
  // there is no pause between steps and it is no longer the object's first update.
  for (int32_t i = 0; i < 3; ++i) delayed.Update();
  EXPECT_EQ(delayed.frame, 0) << "no step while the count is negative";
  delayed.Update();
  EXPECT_EQ(delayed.frame, 1);

  MyObject sound;
  sound.type = MyObject::TYPE_SE;
  sound.id = 34;
  sound.count = -1;
  sound.Update();
  EXPECT_FALSE(sound.kill) << "its count has not reached 0";
  sound.Update();
  EXPECT_TRUE(sound.kill) << "played and gone";
}

TEST_F(ComposeScreen, TheListSortsByDepthKeepingEqualDepthsInOrderAndDropsTheKilled) {
  MyObjectManager list;
  // The ids sort by these heights to 3, 1, 4, 0, 2: ids 1 and 4 share height 1, and ids 0 and 2
  // share height 5, so each pair shows whether the sort keeps the order of adding.
  const float ys[] = {5, 1, 5, 0, 1};
  for (int32_t id = 0; id < 5; ++id) list.Add(7, id, 0, ys[id], 0, 0, 0, nullptr, 0, -1);
  // At height 0 but one layer up, its depth is 200000, far above the 5 times 200 of the
  // lowest-lying object in layer 0.
  list.Add(8, 0, 0, 0, 0, 1, 0, nullptr, 0, -1);
  list.ZSort();
  std::vector<int32_t> order;
  // Packs type and id into one number, so 73 is type 7 with id 3.
  for (const auto& o : list.list_) order.push_back(o->type * 10 + o->id);
  EXPECT_EQ(order, (std::vector<int32_t>{73, 71, 74, 70, 72, 80})) << "a layer weighs above every place";
  EXPECT_EQ(list.Search(7), list.list_[0]);
  // The second argument is an id and not a position: id 2 has height 5, whereas the object at
  // position 2 after the sort is id 4 with height 1.
  EXPECT_EQ(list.Search(7, 2)->y, 5.0f);
  EXPECT_EQ(list.Search(9), nullptr);
  EXPECT_EQ(list.SearchAll(7).size(), 5u);
  // Setting kill only marks an object. It stays in the list until CheckAndKill, which must keep
  // the order of those that remain.
  list.Search(7, 1)->kill = true;
  list.Search(7, 0)->kill = true;
  list.CheckAndKill();
  order.clear();
  for (const auto& o : list.list_) order.push_back(o->type * 10 + o->id);
  EXPECT_EQ(order, (std::vector<int32_t>{73, 74, 72, 80}));
}

// --- the material screen ---

TEST_F(ComposeScreen, MaterialsSpreadThirtyThreeApartAroundZeroEachDelayedByItsPlace) {
  const auto stack = composekit::Material(App(), MATERIAL, 10, -1, 9);
  // An even number of materials has no middle one, and the half degree goes upward: four would lie
  // at -49.5, -16.5, 16.5 and 49.5 and are expected at -49, -16, 17 and 50.
  const struct {
    int32_t n;
    std::vector<float> angles;
  } cases[] = {
      {4, {-49, -16, 17, 50}},
      {3, {-33, 0, 33}},
      {1, {0}},
      {5, {-66, -33, 0, 33, 66}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    game::DataList materials(static_cast<size_t>(c.n));
    // Each slot gets a pack of its own, but they all refer to the one stack, as when several
    // pieces of one material are put in.
    for (auto& m : materials) m = std::make_shared<DataPack>(stack);
    const auto form = Execute(Plane(), materials);
    std::vector<float> angles;
    std::vector<int32_t> counts;
    for (const auto& m : form->objMan_->SearchAll(Compose::OBJ_MATERIAL)) {
      angles.push_back(m->angle);
      counts.push_back(m->count);
    }
    EXPECT_EQ(angles, c.angles);
    // The last of n materials starts at minus its place, counted from 0: with five it is -4, so it
    // sets off four updates after the first.
    EXPECT_EQ(counts.back(), 1 - c.n);
    Forms().Pop(form);
    // Carries out the removal before the next case opens its own execution.
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(ComposeScreen, TheCandidatesAreTheMaterialsThenTheOtherAircraftAndTheTrunkOrTheOtherParts) {
  composekit::Material(App(), MATERIAL, 10, -1, 2);
  composekit::Material(App(), OTHER, 10, 25, 1);
  // With no stock this record must not be listed. The part screen below is checked for exactly two
  // rows, so an extra one would be noticed there.
  composekit::Material(App(), OTHER + 1, 10, -1, 0);
  const auto target = Plane();
  const auto stored = composekit::ModelPlane(App());
  // In the trunk list only, not in the hangar's, so that the row found for it can come from
  // nowhere else.
  App().trunkAirplanes_.push_back(stored);
  // {item id or -1, used, available} per candidate, aircraft and parts as -1.
  const auto rows = [](const SubForm& form) {
    std::vector<std::array<int32_t, 3>> rows;
    for (const auto& c : form.ary2_) {
      const auto item = c->GetItem();
      const int32_t id = item ? item->GetData()->id_ : -1;
      // Leaves out items of the content itself, whose number and stock the test does not control;
      // aircraft and parts are kept.
      if (item && id < MATERIAL) continue;
      rows.push_back({id, c->opt_[0], c->opt_[1]});
    }
    return rows;
  };
  const auto forPlane = Material(target);
  const auto planeRows = rows(*forPlane);
  // The two stocked materials and at least the stored aircraft.
  ASSERT_GE(planeRows.size(), 3u);
  EXPECT_EQ(planeRows[0], (std::array<int32_t, 3>{MATERIAL, 0, 2}));
  EXPECT_EQ(planeRows[1], (std::array<int32_t, 3>{OTHER, 0, 1})) << "a durability material for an aircraft";
  EXPECT_EQ(RowOf(*forPlane, target), -1) << "never the target itself";
  EXPECT_EQ(forPlane->ary2_.back()->GetPlane(), stored) << "the trunk last";
  // The hangar's count includes the target, which is not listed, while the stored aircraft is
  // listed but not counted in the hangar. The two cancel out, so the rows equal the size of the
  // hangar list.
  EXPECT_EQ(static_cast<size_t>(std::count_if(forPlane->ary2_.begin(), forPlane->ary2_.end(),
                                              [](const auto& c) { return c->GetPlane() != nullptr; })),
            App().airplanes_.size()) << "every other owned aircraft and the stored one";
  Forms().Pop(forPlane);
  Forms().ExecuteInitAndFinish();

  // Drops the parts that are already owned, so that the only other part is the one made here.
  App().parts_.clear();
  const auto model = composekit::PartModel(App(), true);
  const auto targetPart = composekit::OwnedPart(App(), model);
  const auto other = composekit::OwnedPart(App(), model);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_MATERIAL);
  form->parts_ = targetPart;
  Open(form);
  const auto partRows = rows(*form);
  // The material with experience and the other part. The target part and the durability material
  // are both left out.
  ASSERT_EQ(partRows.size(), 2u);
  EXPECT_EQ(partRows[0], (std::array<int32_t, 3>{MATERIAL, 0, 2})) << "no durability material for a part";
  EXPECT_EQ(form->ary2_.back()->GetParts(), other);
  EXPECT_EQ(partRows[1], (std::array<int32_t, 3>{-1, 0, 1}));
}

TEST_F(ComposeScreen, SelectPutsInTakesOutAndPutsInAgainEachTimeTheFlightBeforeHasLanded) {
  composekit::Material(App(), MATERIAL, 10, -1, 1);
  const auto form = Material(Plane());
  ASSERT_FALSE(form->ary2_.empty());
  ASSERT_EQ(form->ary2_[0]->GetItem()->GetData()->id_, MATERIAL);
  // Press and not Tap, so that the request is still undrawn when it is read below.
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->ary1_[0], form->ary2_[0]);
  EXPECT_EQ(Used(*form, 0), 1);
  ASSERT_EQ(form->composeFlights_.size(), 1u);
  EXPECT_EQ(form->composeFlights_[0][0], Compose::FLY_IN);
  // A frame without drawing leaves the request waiting, which is the state in which the second
  // press has to be ignored.
  Frame();
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(Used(*form, 0), 1) << "a press while the flight is on its way does nothing";
  Drawn();
  ASSERT_EQ(form->composeFlights_.size(), 1u);
  EXPECT_EQ(form->composeFlights_[0][0], 1) << "the drawing made a flight of the request";
  EXPECT_EQ(form->composeFlights_[0].Length(), 9);
  Land(*form);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(form->ary1_[0]) << "taken out";
  EXPECT_EQ(Used(*form, 0), 0);
  EXPECT_EQ(form->value1_, 1);
  Land(*form);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->ary1_[0], form->ary2_[0]) << "put in again";
  EXPECT_EQ(form->value1_, 0);
}

TEST_F(ComposeScreen, WithEverySlotFullSelectTakesTheLastCopyOutAndTheSidesPutInAndTakeOut) {
  // Seven pieces are more than the five slots, so it is the slots and not the stock that stop the
  // sixth tap.
  composekit::Material(App(), MATERIAL, 10, -1, 7);
  const auto form = Material(Plane());
  // No Land between the taps: the side keys put a piece in each time without the wait for landing
  // that the select test needs.
  for (int32_t i = 0; i < 6; ++i) Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(Used(*form, 0), 5) << "five slots, the sixth piece stays";
  EXPECT_TRUE(std::all_of(form->ary1_.begin(), form->ary1_.end(), [](const auto& m) { return m != nullptr; }));
  Land(*form);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Used(*form, 0), 4);
  EXPECT_FALSE(form->ary1_[4]) << "the last slot that held it";
  Tap(Canvas::KEY_LEFT);
  EXPECT_FALSE(form->ary1_[3]);
  EXPECT_EQ(form->value1_, 0);
  // Slots 3 and 4 are both empty by now, so filling slot 3 shows that the search runs from the
  // front, while taking out runs from the back.
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->ary1_[3], form->ary2_[0]) << "the first empty slot";
}

TEST_F(ComposeScreen, AnAircraftCarryingPartsIsAskedForAndItsPartsReturnToTheStockAfterward) {
  const auto target = Plane();
  const auto material = composekit::NewPlane(App());
  // Gives the aircraft a full grid of part places with a single part in it, enough to make the
  // screen ask before it is used.
  material->parts_ = sys::Array<sys::Array<game::PartsPtr>>(game::Airplane::PARTS_ROWS);
  for (int32_t r = 0; r < game::Airplane::PARTS_ROWS; ++r) {
    material->parts_[r] = sys::Array<game::PartsPtr>(game::Airplane::PARTS_MAX);
  }
  const auto part = std::make_shared<game::Parts>(composekit::PartModel(App(), true));
  material->parts_[0][0] = part;
  const auto form = Material(target);
  const int32_t row = RowOf(*form, material);
  ASSERT_GE(row, 0);
  // Both fields are set to put the cursor on the row directly, however many rows come before it.
  form->select_ = row;
  form->value2_ = row;
  Tap(Canvas::KEY_SELECT);
  auto question = TopScreen();
  ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
  EXPECT_EQ(question->GetText().ToUtf8(), "装備中のパーツを外して\n機体を合成に使います");
  // The question opens on はい, so one press to the right reaches いいえ. Further down, select without
  // moving answers yes.
  Press(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), form);
  EXPECT_FALSE(form->ary1_[0]) << "いいえ puts nothing in";
  // The first select brings the question up again, the second answers it.
  Tap(Canvas::KEY_SELECT);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->ary1_[0]->GetPlane(), material) << "はい puts it in";
  // USER1 asks whether to start, and the select after it confirms and opens the execution.
  Tap(Canvas::KEY_USER1);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG);
  Tap(Canvas::KEY_SELECT);
  const auto exec = TopScreen();
  ASSERT_EQ(exec->type_, SubForm::TYPE_COMPOSE_EXECUTE);
  RunTo(*exec, Compose::PHASE_COUNT);
  const auto& planes = App().airplanes_;
  EXPECT_EQ(std::find(planes.begin(), planes.end(), material), planes.end()) << "the material aircraft is gone";
  EXPECT_NE(std::find(App().parts_.begin(), App().parts_.end(), part), App().parts_.end()) << "its part is kept";
  // The place in the used aircraft is emptied too, so the part is not held both there and in the
  // stock.
  EXPECT_FALSE(material->parts_[0][0]);
}

TEST_F(ComposeScreen, APartHoldingReinforcementItemsIsAskedForAndPutInOnlyAfterYes) {
  App().parts_.clear();
  const auto model = composekit::PartModel(App(), true);
  const auto target = composekit::OwnedPart(App(), model);
  const auto material = composekit::OwnedPart(App(), model);
  // One filled slot is enough to make the part count as holding reinforcement items.
  material->reinforceSlot_[0].itemId_ = MATERIAL;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_MATERIAL);
  form->parts_ = target;
  Open(form);
  ASSERT_EQ(form->ary2_.back()->GetParts(), material);
  const auto row = static_cast<int32_t>(form->ary2_.size()) - 1;
  form->select_ = row;
  form->value2_ = row;
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "組み込んだ改良ｱｲﾃﾑは<co=255,0,0>消失</co>します\nよろしいですか？");
  EXPECT_FALSE(form->ary1_[0]) << "nothing in before the answer";
  EXPECT_TRUE(form->composeFlights_.empty());
  // Press and Frame instead of Tap: a drawn frame would already have replaced the request that is
  // compared below.
  Press(Canvas::KEY_SELECT);
  Frame();
  EXPECT_EQ(form->ary1_[0], form->ary2_.back());
  EXPECT_EQ(Used(*form, row), 1);
  ASSERT_EQ(form->composeFlights_.size(), 1u);
  const auto& request = form->composeFlights_[0];
  EXPECT_EQ((std::vector<int32_t>{request[0], request[1], request[2], request[3]}),
            (std::vector<int32_t>{Compose::FLY_IN, 0, row, 1}))
      << "the request of a select into the first slot";
}

TEST_F(ComposeScreen, AStartWithoutMaterialsDoesNothingAndOneWithoutTheMoneyChangesNothing) {
  const auto stack = composekit::Material(App(), MATERIAL, 10, -1, 1);
  const auto form = Material(Plane());
  Tap(Canvas::KEY_USER1);
  EXPECT_EQ(Top(), form) << "no question for empty slots";
  Tap(Canvas::KEY_SELECT);
  // The money is taken away only after a slot is filled, since with empty slots the start is
  // ignored before the fee comes into it.
  Money() = 0;
  Tap(Canvas::KEY_USER1);
  const auto notice = TopScreen();
  ASSERT_EQ(notice->type_, SubForm::TYPE_DIALOG);
  EXPECT_EQ(notice->GetText().ToUtf8(), "費用が不足しています");
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), form);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(stack->GetStock(), 1);
  EXPECT_EQ(form->ary1_[0], form->ary2_[0]) << "the slot is kept";
}

// --- the entry screens ---

TEST_F(ComposeScreen, TheMenuListsBothEntriesAndOneWithoutMaterialAnswersAndStays) {
  App().airplanes_.clear();
  App().parts_.clear();
  const auto menu = Open(SubForm::TYPE_COMPOSE_MENU);
  ASSERT_EQ(menu->menus_.Length(), 2);
  const struct {
    int32_t entry;
    const char* message;
  } cases[] = {{SubForm::MENU_COMPOSE_AIRPLANE, "飛行機を持っていません"},
               {SubForm::MENU_COMPOSE_PARTS, "パーツを持っていません"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    menu->select_ = c.entry == SubForm::MENU_COMPOSE_AIRPLANE ? 0 : 1;
    EXPECT_EQ(menu->menus_[menu->select_][0], c.entry);
    EXPECT_EQ(menu->menus_[menu->select_][1], 0);
    Tap(Canvas::KEY_SELECT);
    ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG);
    EXPECT_EQ(TopScreen()->GetText().ToUtf8(), c.message);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(Top(), menu) << "the menu stays";
  }
  // The menu is opened afresh, so that its entries are worked out again with the new aircraft.
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  const auto plane = composekit::NewPlane(App());
  // The list of loose parts is still empty here, so the parts entry can be open only because of
  // the part fitted to this aircraft.
  plane->parts_ = sys::Array<sys::Array<game::PartsPtr>>(1);
  plane->parts_[0] = sys::Array<game::PartsPtr>(1);
  plane->parts_[0][0] = std::make_shared<game::Parts>(composekit::PartModel(App(), true));
  const auto again = Open(SubForm::TYPE_COMPOSE_MENU);
  EXPECT_EQ(again->menus_[0][1], 1);
  EXPECT_EQ(again->menus_[1][1], 1) << "a fitted part counts";
}

TEST_F(ComposeScreen, APartWithoutLevelsIsListedInThePartSelectButCannotBeChosen) {
  App().airplanes_.clear();
  // The part select draws its rows' part icons.
  App().resCom_ = FontBankSet(230, 4, 4, 4);
  for (const bool levels : {false, true}) {
    SCOPED_TRACE(levels ? "levels" : "no levels");
    // Each round clears the loose parts and adds a model of its own, so the part of the round
    // before cannot be the one selected.
    const auto part = composekit::ReinforcePart(App(), levels);
    ASSERT_EQ(part->HasLevel(), levels);
    const auto select = Open(SubForm::TYPE_COMPOSE_PARTS_SELECT);
    const auto& rows = select->partsTable_.front().rows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[static_cast<size_t>(select->select_)]->GetParts(), part) << "listed";
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(TopScreen()->type_, levels ? SubForm::TYPE_COMPOSE_MATERIAL : SubForm::TYPE_COMPOSE_PARTS_SELECT);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// --- the execution ---

TEST_F(ComposeScreen, TheFirstMaterialSparklesOnTheTargetAndTheOthersOnTheFreeCellsAroundIt) {
  // Banks of three frames keep the sparkles short enough to end within the loop's 200 frames.
  composekit::PutBanks(App(), 3);
  const auto stack = composekit::Material(App(), MATERIAL, 10, -1, 9);
  game::DataList materials(5);
  for (auto& m : materials) m = std::make_shared<DataPack>(stack);
  game::Util::Randomize(SeedFor(false));
  const auto exec = Execute(Plane(), materials);
  RunTo(*exec, Compose::PHASE_FLY);
  std::vector<std::array<int32_t, 4>> sparkles;
  for (int32_t i = 0; i < 200 && exec->mode_ == Compose::PHASE_FLY; ++i) {
    Drawn();
    for (const auto& o : exec->objMan_->SearchAll(Compose::OBJ_SPARKLE)) {
      // An object not yet updated was made in this frame and still has its starting place and
      // count. Skipping the others also records each sparkle just once.
      if (o->updated) continue;
      sparkles.push_back({o->id, static_cast<int32_t>(o->x), static_cast<int32_t>(o->h), o->count});
    }
  }
  EXPECT_EQ(exec->mode_, Compose::PHASE_BURST) << "the sparkles end";
  ASSERT_EQ(sparkles.size(), 5u);
  std::vector<std::array<int32_t, 2>> cells;
  for (const auto& [id, x, h, count] : sparkles) {
    // Sparkles start three updates apart: counts 0, -3, -6, -9 and -12 for ids 0 to 4.
    EXPECT_EQ(count, -3 * id);
    if (id == 0) {
      EXPECT_EQ(x, 120);
      EXPECT_EQ(h, 16);
    } else {
      // Turns the place into a cell of a grid of 8 by 8 pixels whose centre cell, 1 and 1, is at x
      // 120 and h 16. A sparkle at x 112 and h 16 gives cell 0 and 1.
      cells.push_back({(x - 120 + 8) / 8, (h - 16 + 8) / 8});
    }
  }
  // Sorted because the test fixes which cells are used, not which sparkle gets which.
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(cells, (std::vector<std::array<int32_t, 2>>{{0, 1}, {1, 0}, {1, 2}, {2, 1}}))
      << "the four edge cells, the corners and the centre being taken";
}


TEST_F(ComposeScreen, AGreatSuccessDoublesTheExperienceThatThePreviewLeavesOut) {
  const auto stack = composekit::Material(App(), MATERIAL, 40, -1, 9);
  for (const bool great : {false, true}) {
    SCOPED_TRACE(great ? "great" : "plain");
    const auto plane = Plane();
    const auto material = Material(plane);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(Compose{*material}.MaterialExp(material->ary1_), 40) << "the preview";
    Tap(Canvas::KEY_USER1);
    // Seeded while the start's question is open, so that the great success is the next draw once
    // the answer opens the execution.
    game::Util::Randomize(SeedFor(great));
    Tap(Canvas::KEY_SELECT);
    const auto exec = TopScreen();
    ASSERT_EQ(exec->type_, SubForm::TYPE_COMPOSE_EXECUTE);
    EXPECT_EQ(exec->value1_, great ? 1 : 0);
    EXPECT_EQ(exec->list1_[Compose::EXP_TOTAL], great ? 80 : 40);
    // Worked out before the burst, while the aircraft still has its old level and experience. The
    // result holds the levels gained, then the experience left over.
    const auto info = plane->GetLevelUpInfo(great ? 80 : 40);
    RunTo(*exec, Compose::PHASE_COUNT);
    EXPECT_EQ(plane->level_, 1 + info[0]);
    EXPECT_EQ(plane->exp_, info[1]);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// The target is never shown lowered: it holds its values of before until
// the burst and its final ones from then on, and the count-up ends the copy
// it shows at the same values.
TEST_F(ComposeScreen, TheTargetHoldsItsFinalValuesFromTheBurstOnWhileTheCountUpShowsACopy) {
  const auto plane = Plane();
  // Enough to pass levels 1 and 2 with 7 to spare, so the count-up has to go through more than one
  // level.
  const int32_t exp = plane->GetNextExp(1) + plane->GetNextExp(2) + 7;
  ASSERT_GT(plane->GetNextExp(1), 0);
  const auto stack = composekit::Material(App(), MATERIAL, exp, 12, 1);
  // Twenty below the model's maximum, so the 12 points of the material fit in whole and the
  // expected sum is not capped.
  plane->durability_ = plane->durabilityMax_ = plane->GetDurabilityMax(false) - 20;
  const auto info = plane->GetLevelUpInfo(exp);
  ASSERT_GE(info[0], 2);
  game::Util::Randomize(SeedFor(false));
  const auto exec = Execute(plane, {std::make_shared<DataPack>(stack)});
  const int32_t durability = plane->durability_;
  bool burst = false;
  for (int32_t i = 0; i < 600 && !exec->switch1_; ++i) {
    Drawn();
    // Read after the frame and kept from then on. In the first frame that shows the count phase,
    // level, experience, durability and stock must all have changed already, with no frame where
    // only some have.
    burst = burst || exec->mode_ >= Compose::PHASE_COUNT;
    SCOPED_TRACE("frame " + std::to_string(i));
    ASSERT_EQ(plane->level_, burst ? 1 + info[0] : 1);
    ASSERT_EQ(plane->exp_, burst ? info[1] : 0);
    ASSERT_EQ(plane->durability_, burst ? durability + 12 : durability);
    ASSERT_EQ(stack->GetStock(), burst ? 0 : 1);
  }
  ASSERT_TRUE(exec->switch1_);
  const auto& shown = exec->composeShownPlane_;
  ASSERT_TRUE(shown);
  EXPECT_NE(shown, plane);
  EXPECT_EQ(shown->level_, plane->level_);
  EXPECT_EQ(shown->exp_, plane->exp_);
  EXPECT_EQ(shown->durability_, plane->durability_);
  EXPECT_EQ(exec->objMan_->Search(Compose::OBJ_TARGET)->data->GetPlane(), shown) << "the animation draws the copy";
  EXPECT_EQ(exec->GetText().ToUtf8(), "レベルが <co=0,0,255> " + std::to_string(info[0]) + " </co>アップしました!!");
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(exec));
}

TEST_F(ComposeScreen, AtTheMaximumLevelTheExperienceComesInOneStepWithoutALevelUp) {
  const auto plane = Plane();
  plane->level_ = game::Airplane::LEVEL_MAX;
  const auto stack = composekit::Material(App(), MATERIAL, 40, -1, 1);
  game::Util::Randomize(SeedFor(false));
  const auto exec = Execute(plane, {std::make_shared<DataPack>(stack)});
  RunTo(*exec, Compose::PHASE_COUNT);
  std::vector<int32_t> left;
  bool levelUp = false;
  for (int32_t i = 0; i < 60 && exec->mode_ == Compose::PHASE_COUNT; ++i) {
    Drawn();
    left.push_back(exec->list1_[Compose::EXP_LEFT]);
    levelUp = levelUp || exec->objMan_->Search(Compose::OBJ_LEVEL_UP);
  }
  ASSERT_FALSE(left.empty());
  // The rest stays at 40 in each sample but the last, which is 0. As the phase is checked before
  // the frame is run, the frame that ends the phase is sampled too.
  EXPECT_EQ(std::count(left.begin(), left.end(), 40), static_cast<long>(left.size()) - 1) << "one step of 40";
  EXPECT_EQ(left.back(), 0);
  EXPECT_FALSE(levelUp);
  EXPECT_EQ(exec->GetText().ToUtf8(), "経験値を 40 獲得しました");
  EXPECT_EQ(plane->exp_, 40);
}

TEST_F(ComposeScreen, DurabilityCountsUpInStepsButComesAtOnceOnAnAircraftAtItsModelsMaximum) {
  const auto stack = composekit::Material(App(), MATERIAL, 0, 30, 2);
  const struct {
    const char* what;
    int32_t worn;
    size_t steps;
  } cases[] = {{"worn by 40: a tenth of the rest, 1 to 5, each update", 40, 24}, {"at the maximum: at once", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto plane = Plane();
    // The aircraft's own maximum is lowered below its model's, which leaves room for all 30 points
    // in the first case and none in the second.
    plane->durabilityMax_ = plane->GetDurabilityMax(false) - c.worn;
    plane->durability_ = plane->durabilityMax_;
    game::Util::Randomize(SeedFor(false));
    const auto exec = Execute(plane, {std::make_shared<DataPack>(stack)});
    EXPECT_EQ(exec->value2_, 1);
    RunTo(*exec, Compose::PHASE_COUNT);
    std::vector<int32_t> left;
    for (int32_t i = 0; i < 80 && exec->mode_ == Compose::PHASE_COUNT; ++i) {
      Drawn();
      // Only changes are recorded, so frames that leave the rest as it was do not count as steps.
      if (left.empty() || left.back() != exec->list1_[Compose::DURABILITY_LEFT]) {
        left.push_back(exec->list1_[Compose::DURABILITY_LEFT]);
      }
    }
    EXPECT_EQ(left.size(), c.steps + 1) << "30 first, then each step";
    EXPECT_EQ(left.back(), 0);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// --- saves ---

class ComposeSaves : public ComposeScreen {
 protected:
  // Saves a game with one aircraft of level 1 and one piece of material, and keeps the record's
  // bytes so that each round can begin from the same state.
  void SetUp() override {
    ComposeScreen::SetUp();
    plane_ = Plane();
    planeId_ = plane_->id_;
    // One level and 5 points over: the composed aircraft ends at level 2 with 5 experience, the
    // values that ExpectWholeOrUntouched looks for.
    stack_ = composekit::Material(App(), MATERIAL, plane_->GetNextExp() + 5, -1, 1);
    App().SaveGame(false, true);
    // The save may still be being written when SaveGame returns, so the record is read only once
    // the writer is idle.
    orvel::SaveWriter::Instance().AwaitIdle();
    start_ = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
    ASSERT_FALSE(start_.IsNull());
  }
  void Restart() {
    // The screens go first, since they hold pointers to aircraft and items of the game that the
    // load replaces.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().LoadGame(0, start_);
    orvel::SaveWriter::Instance().AwaitIdle();
  }
  // The game the next start loads: the record, else its mirror.
  void Reload() {
    orvel::SaveWriter::Instance().AwaitIdle();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    try {
      App().LoadGame(0, game::ByteArray());
    } catch (const std::exception&) {
      App().LoadGame(0, orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_MIRROR));
    }
  }
  std::shared_ptr<game::Airplane> SavedPlane() {
    for (const auto& plane : App().airplanes_) {
      // Found by id, as a load makes new objects and the pointer from before no longer belongs to
      // the game.
      if (plane && plane->id_ == planeId_) return plane;
    }
    return nullptr;
  }
  // The material is gone exactly when the aircraft has its experience.
  void ExpectWholeOrUntouched() {
    const auto plane = SavedPlane();
    ASSERT_TRUE(plane);
    const int64_t stock = App().GetStockItem(MATERIAL);
    // The level is enough to tell, because the material always carries the aircraft over exactly
    // one level when no great success doubles it.
    const bool composed = plane->level_ > 1;
    EXPECT_EQ(stock, composed ? 0 : 1) << "level " << plane->level_ << " exp " << plane->exp_;
    EXPECT_EQ(plane->exp_, composed ? 5 : 0);
  }
  // The composition as the player starts it, from the material screen.
  SubFormPtr Start() {
    plane_ = SavedPlane();
    const auto form = Material(plane_);
    Tap(Canvas::KEY_SELECT);
    Tap(Canvas::KEY_USER1);
    // A great success would double the experience and spoil the expected 5, so the draw is fixed
    // to a plain one just before the start is confirmed.
    game::Util::Randomize(SeedFor(false));
    Tap(Canvas::KEY_SELECT);
    return TopScreen();
  }
  std::shared_ptr<game::Airplane> plane_;
  int32_t planeId_ = -1;
  std::shared_ptr<game::Item> stack_;
  game::ByteArray start_;
};

TEST_F(ComposeSaves, TheScreensClearedAtAnyFrameAndTheGameSavedKeepMaterialAndExperienceTogether) {
  // Cuts the execution at 21 different frames, from right after the start to 80 frames in, each
  // time from the same saved game.
  for (int32_t k = 0; k <= 80; k += 4) {
    SCOPED_TRACE("frame " + std::to_string(k));
    Restart();
    const auto exec = Start();
    ASSERT_EQ(exec->type_, SubForm::TYPE_COMPOSE_EXECUTE);
    for (int32_t i = 0; i < k; ++i) Drawn();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    // This save writes whatever the cut left in memory, so material and experience must already
    // agree there, and not just in a save made by the composition.
    App().SaveGame(false, true);
    Reload();
    ExpectWholeOrUntouched();
  }
}

TEST_F(ComposeSaves, ASaveFailingAtAnyWriteStepLeavesMaterialAndExperienceTogetherAfterALoad) {
  size_t step = 0;
  for (;; ++step) {
    // Stops the search if the save keeps failing however late the cut comes.
    ASSERT_LT(step, 200u) << "the save never got through";
    SCOPED_TRACE("failed at step " + std::to_string(step));
    Restart();
    const auto exec = Start();
    ASSERT_EQ(exec->type_, SubForm::TYPE_COMPOSE_EXECUTE);
    // The failing file layer goes in only now, so that step counts the writes from the burst on
    // and not those of the restart or the screens before it.
    RunTo(*exec, Compose::PHASE_BURST);
    const auto io = testsupport::StoppingIo::AtStep(step, testsupport::StoppingIo::How::Fail);
    orvel::FileIo::Install(io);
    try {
      RunTo(*exec, Compose::PHASE_COUNT);
      // The waiting and the further frame are inside the try as well, since a failed write may be
      // reported only after the phase has been reached.
      orvel::SaveWriter::Instance().AwaitIdle();
      Frame();
    } catch (const std::exception&) {
      // The save failed; the game goes on.
    }
    // Repeated here because an exception may have skipped the wait above. The writer must be done
    // with the failing layer before it is taken away, or a write left over would go through to the
    // real files.
    orvel::SaveWriter::Instance().AwaitIdle();
    orvel::FileIo::Install(nullptr);
    orvel::SaveWriter::Instance().Forget();
    Reload();
    ExpectWholeOrUntouched();
    // When nothing was stopped, step lies past the last write of the save, so the loop has cut at
    // each of them, and step now equals their number.
    if (!io->Stopped()) break;
  }
  EXPECT_GT(step, 3u) << "the save's steps were cut";
  // The game loaded last is the one from the round without a failure.
  EXPECT_EQ(SavedPlane()->level_, 2) << "the save that got through holds the composition";
}

}  // namespace
}  // namespace gametest
