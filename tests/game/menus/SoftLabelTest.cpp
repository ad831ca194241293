// The soft-key labels of the sub-screens: each screen type's rule over its
// configured labels, read from the four labels the screen shows, and a
// running worker that hides them all but for the lobby's co-operative
// update.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/host/Engine.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JThread.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using Labels = std::array<int32_t, 4>;  // left, right, third, fourth; -1 none

// Different from 0, which is a valid index into the label table: Texts turns NO into an empty text
// without reading the table.
constexpr int32_t NO = -1;

// Each case opens a screen, puts it into a state, has it work out its labels and compares their
// texts. Clear then takes down the screens and the aircraft, so no state passes to the next case.
class SoftLabels : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
  }
  void TearDown() override {
    // The screens go before the world below them is torn down.
    Clear();
    ScreenWorld::TearDown();
  }

 public:
  // Public, like the helpers after it, because the case table's functions reach the fixture
  // through a SoftLabels reference, and C++ does not allow the class derived by TEST_F to use
  // protected members that way.
  void Clear() {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    // Emptying both lists makes list ids start at 0 again and leaves the trunk empty, which
    // several label rules depend on.
    App().airplanes_.clear();
    App().trunkAirplanes_.clear();
  }
  std::shared_ptr<SubForm> Open(int32_t type) {
    auto screen = std::make_shared<SubForm>(type);
    Forms().Push(screen);
    // The push takes effect here, together with the screen's own start, so the caller gets a
    // screen whose opening has already run.
    Forms().ExecuteInitAndFinish();
    return screen;
  }
  // The labels the screen shows, as texts.
  static std::array<std::string, 4> Shown(const SubForm& screen) {
    // The same order as in Labels, so that both sides compare position by position.
    return {screen.GetLeftSoftLabel().ToUtf8(), screen.GetRightSoftLabel().ToUtf8(),
            screen.GetSoftLabel3().ToUtf8(), screen.GetSoftLabel4().ToUtf8()};
  }
  static std::array<std::string, 4> Texts(const Labels& ids) {
    std::array<std::string, 4> texts;
    // Label ids are compared as texts, since the screen gives out only the text it shows.
    for (size_t i = 0; i < ids.size(); ++i) texts[i] = ids[i] == NO ? "" : AppData::softLabels_[ids[i]].ToUtf8();
    return texts;
  }
  // An owned aircraft in state, its list id.
  int32_t OwnPlane(int32_t state) {
    auto plane = std::make_shared<game::Airplane>();
    plane->state_ = state;
    App().airplanes_.push_back(plane);
    // The id is the position in the list, so the first aircraft of a case gets 0 and the second 1.
    return static_cast<int32_t>(App().airplanes_.size()) - 1;
  }
  // What the rules look at is whether the trunk holds an aircraft, so its details don't matter.
  void TrunkPlane() { App().trunkAirplanes_.push_back(std::make_shared<game::Airplane>()); }
};

// The aircraft screens show the aircraft of list1_[page_] on the tab
// tabs_[scrollValue_].
void ShowPlane(SubForm& s, int32_t listId, int32_t tab) {
  // One aircraft and one tab, both at index 0, so a case can change the page or the tab without
  // touching the other. A listId of -1 stands for no aircraft.
  s.list1_ = game::IntArray{listId};
  s.page_ = 0;
  s.tabs_ = game::IntArray{tab};
  s.scrollValue_ = 0;
}

TEST_F(SoftLabels, EachTypeChangesItsConfiguredLabelsByItsState) {
  using Fixture = SoftLabels;
  struct Case {
    const char* what;
    int32_t type;
    // Applied after the screen has opened, so its start cannot overwrite the state. It is null for
    // a type whose labels are tested just as it opens.
    std::function<void(SubForm&, Fixture&)> set;
    Labels labels;
    // A screen of this type opened below the screen, -1 none.
    int32_t below = NO;
  };
  // Adds a new aircraft at each call, so it is called inside the cases and its id is valid for
  // that case only.
  const auto normal = [](Fixture& f) { return f.OwnPlane(game::Airplane::STATE_NORMAL); };
  const Case cases[] = {
      {"a plain window keeps its configuration", SubForm::TYPE_DIALOG, nullptr, {0, 3, NO, NO}},
      {"a third label from the configuration", SubForm::TYPE_TRUNK_PUSH_LIST, nullptr, {21, 22, 14, NO}},
      {"pilot info: command", SubForm::TYPE_CHARA_INFO, nullptr, {42, 3, NO, NO}},
      {"pilot info over a sortie plan", SubForm::TYPE_CHARA_INFO, nullptr, {0, 3, NO, NO},
       SubForm::TYPE_ADVENTURE_PLAN},
      {"pilot info over an arena plan", SubForm::TYPE_CHARA_INFO, nullptr, {0, 3, NO, NO}, SubForm::TYPE_ARENA_PLAN},
      {"aircraft info, tab 0, mode 0: load", SubForm::TYPE_AIRPLANE_INFO,
       [&](SubForm& s, Fixture& f) { ShowPlane(s, normal(f), 0); }, {28, 3, NO, NO}},
      {"aircraft info, tab 0, mode 1: auto", SubForm::TYPE_AIRPLANE_INFO,
       [&](SubForm& s, Fixture& f) {
         ShowPlane(s, normal(f), 0);
         s.mode_ = 1;
       },
       {44, 3, NO, NO}},
      {"aircraft info, tab 1: sell", SubForm::TYPE_AIRPLANE_INFO,
       [&](SubForm& s, Fixture& f) { ShowPlane(s, normal(f), 1); }, {41, 3, NO, NO}},
      {"aircraft info, tab 2: sell", SubForm::TYPE_AIRPLANE_INFO,
       [&](SubForm& s, Fixture& f) { ShowPlane(s, normal(f), 2); }, {41, 3, NO, NO}},
      {"aircraft info of an aircraft away", SubForm::TYPE_AIRPLANE_INFO,
       [](SubForm& s, Fixture& f) { ShowPlane(s, f.OwnPlane(1), 0); }, {0, 3, NO, NO}},
      {"aircraft info without an aircraft", SubForm::TYPE_AIRPLANE_INFO,
       [](SubForm& s, Fixture&) { ShowPlane(s, -1, 0); }, {0, 3, NO, NO}},
      {"aircraft info, page past the list", SubForm::TYPE_AIRPLANE_INFO,
       [&](SubForm& s, Fixture& f) {
         ShowPlane(s, normal(f), 0);
         // The list has one entry, so page 1 lies past its end and the configured label must stay.
         s.page_ = 1;
       },
       {0, 3, NO, NO}},
      {"boarding, tab 0: load", SubForm::TYPE_BOARD_AIRPLANE,
       [&](SubForm& s, Fixture& f) { ShowPlane(s, normal(f), 0); }, {28, 3, NO, NO}},
      {"boarding, tab 1: the configured label", SubForm::TYPE_BOARD_AIRPLANE,
       [&](SubForm& s, Fixture& f) { ShowPlane(s, normal(f), 1); }, {0, 3, NO, NO}},
      {"sale, tab 0: the configured label", SubForm::TYPE_SALE_PLANE_SELECT,
       [&](SubForm& s, Fixture& f) { ShowPlane(s, normal(f), 0); }, {0, 3, NO, NO}},
      {"sale to the trunk with one stored", SubForm::TYPE_SALE_PLANE_SELECT,
       [&](SubForm& s, Fixture& f) {
         ShowPlane(s, normal(f), 0);
         f.TrunkPlane();
         // Selling to the trunk turns the right label off in all three cases below, while the left
         // one is 53 only when the trunk already holds an aircraft.
         s.arg1_ = 1;
       },
       {53, 0, NO, NO}},
      {"sale to the trunk, none stored", SubForm::TYPE_SALE_PLANE_SELECT2,
       [&](SubForm& s, Fixture& f) {
         ShowPlane(s, normal(f), 0);
         s.arg1_ = 1;
       },
       {0, 0, NO, NO}},
      {"sale to the trunk, tab 2", SubForm::TYPE_SALE_PLANE_SELECT2,
       [&](SubForm& s, Fixture& f) {
         // Shown on tab 2 to prove that the trunk's label does not depend on the tab.
         ShowPlane(s, normal(f), 2);
         f.TrunkPlane();
         s.arg1_ = 1;
       },
       {53, 0, NO, NO}},
      {"shop opened to buy for a quest", SubForm::TYPE_TANSEL_SHOP, [](SubForm& s, Fixture&) { s.arg1_ = 1; },
       {0, 0, NO, NO}},
      {"customising on a fitted slot: remove", SubForm::TYPE_IMPROVE_PLANE,
       [](SubForm& s, Fixture&) {
         s.airplane_ = std::make_shared<game::Airplane>();
         // One row of three slots with a part in the middle one; select_ 1 stands on the part and
         // gives the label 15.
         s.airplane_->parts_ = sys::Array<sys::Array<game::PartsPtr>>{sys::Array<game::PartsPtr>(3)};
         s.airplane_->parts_[0][1] = std::make_shared<game::Parts>();
         s.select_ = 1;
       },
       {15, 3, NO, NO}},
      {"customising on an empty slot", SubForm::TYPE_IMPROVE_PLANE,
       [](SubForm& s, Fixture&) {
         s.airplane_ = std::make_shared<game::Airplane>();
         s.airplane_->parts_ = sys::Array<sys::Array<game::PartsPtr>>{sys::Array<game::PartsPtr>(3)};
         s.airplane_->parts_[0][1] = std::make_shared<game::Parts>();
         // The same aircraft with the cursor on slot 0: a part elsewhere on it must not bring the
         // label.
         s.select_ = 0;
       },
       {0, 3, NO, NO}},
      {"reinforcing on a filled slot: remove", SubForm::TYPE_REINFORCE_PARTS,
       [](SubForm& s, Fixture&) {
         // The first number of a row tells whether the slot is filled: row 0 has -1 and is empty,
         // row 1 has 4 and can be removed.
         s.qlist1_ = {game::IntArray{-1, 0}, game::IntArray{4, 0}};
         s.select_ = 1;
       },
       {15, 3, NO, NO}},
      {"reinforcing on an empty slot", SubForm::TYPE_REINFORCE_PARTS,
       [](SubForm& s, Fixture&) {
         s.qlist1_ = {game::IntArray{-1, 0}, game::IntArray{4, 0}};
         s.select_ = 0;
       },
       {0, 3, NO, NO}},
      {"reinforcing past the slots", SubForm::TYPE_REINFORCE_PARTS,
       [](SubForm& s, Fixture&) {
         s.qlist1_ = {game::IntArray{4, 0}};
         // The only row is filled, so a rule that did not check the range first would read past
         // the list.
         s.select_ = 1;
       },
       {0, 3, NO, NO}},
      {"skill equipped: remove", SubForm::TYPE_EQUIP_SKILL,
       [](SubForm& s, Fixture&) { s.skill_ = std::make_shared<game::SkillData>(); }, {15, 3, NO, NO}},
      {"job choice past its first step", SubForm::TYPE_JOB_SELECT, [](SubForm& s, Fixture&) { s.mode_ = 1; },
       {0, 0, NO, NO}},
      // The lottery loads its sample on the worker: let it go first.
      {"lottery drawing", SubForm::TYPE_LOTTERY,
       [](SubForm& s, Fixture&) {
         s.ThreadInterrupt();
         s.mode_ = 0;
       },
       {0, 0, NO, NO}},
      {"lottery waiting", SubForm::TYPE_LOTTERY,
       [](SubForm& s, Fixture&) {
         s.ThreadInterrupt();
         s.mode_ = 2;
       },
       {0, 3, NO, NO}},
      {"analysis on a placed item: remove", SubForm::TYPE_ANALYZE,
       [](SubForm& s, Fixture&) {
         // The cursor indexes the list directly here: select_ 1 finds 7 and offers the removal,
         // select_ 0 finds -1 and does not.
         s.list1_ = game::IntArray{-1, 7};
         s.select_ = 1;
       },
       {15, 3, NO, NO}},
      {"analysis on an empty place", SubForm::TYPE_ANALYZE,
       [](SubForm& s, Fixture&) {
         s.list1_ = game::IntArray{-1, 7};
         s.select_ = 0;
       },
       {0, 3, NO, NO}},
      {"team registration on a set row: remove", SubForm::TYPE_TEAM_REGIST,
       [](SubForm& s, Fixture&) {
         s.list1_ = game::IntArray{-1, 5};
         // The rows start one place below the cursor's first position, so select_ 2 reads
         // list1_[1], which is 5 and therefore set.
         s.select_ = 2;
       },
       {15, 0, NO, NO}},
      {"team registration on an unset row", SubForm::TYPE_TEAM_REGIST,
       [](SubForm& s, Fixture&) {
         s.list1_ = game::IntArray{-1, 5};
         // The neighbour of the case above: select_ 1 reads list1_[0], which is -1.
         s.select_ = 1;
       },
       {0, 0, NO, NO}},
      {"team registration off the rows", SubForm::TYPE_TEAM_REGIST,
       [](SubForm& s, Fixture&) {
         // Every entry is set, so only the cursor's place can keep the removal away; select_ 3 is
         // no row although the list has a third entry.
         s.list1_ = game::IntArray{5, 5, 5};
         s.select_ = 3;
       },
       {0, 0, NO, NO}},
      {"floor editing in mode 0", SubForm::TYPE_FLOOR_EDIT, [](SubForm& s, Fixture&) { s.mode_ = 0; },
       {21, 3, NO, NO}},
      {"floor editing in mode 1: all off", SubForm::TYPE_FLOOR_EDIT, [](SubForm& s, Fixture&) { s.mode_ = 1; },
       {0, 0, NO, NO}},
      {"consort result in mode 1", SubForm::TYPE_CONSORT_RESULT, [](SubForm& s, Fixture&) { s.mode_ = 1; },
       {38, 3, NO, NO}},
      {"consort result in mode 0: all off", SubForm::TYPE_CONSORT_RESULT, [](SubForm& s, Fixture&) { s.mode_ = 0; },
       {0, 0, NO, NO}},
      {"item equipped: remove", SubForm::TYPE_EQUIP_ITEM,
       [](SubForm& s, Fixture&) { s.item_ = std::make_shared<game::Item>(); }, {15, 3, NO, NO}},
      {"tool on a pilot, past its first step", SubForm::TYPE_USE_TOOL_CHARA,
       [](SubForm& s, Fixture&) { s.mode_ = 2; }, {0, 0, NO, NO}},
      {"creature photos open", SubForm::TYPE_CREATURE_LIST,
       [](SubForm& s, Fixture&) { s.ary1_.push_back(std::make_shared<game::DataPack>(1)); }, {0, 0, NO, NO}},
      {"lobby in mode 1", SubForm::TYPE_LOBBY, [](SubForm& s, Fixture&) { s.mode_ = 1; }, {49, 3, NO, NO}},
      {"lobby in mode 2", SubForm::TYPE_LOBBY, [](SubForm& s, Fixture&) { s.mode_ = 2; }, {0, 0, NO, NO}},
      {"lottery choice in mode 0", SubForm::TYPE_LOTTERY_SELECT, [](SubForm& s, Fixture&) { s.mode_ = 0; },
       {0, 0, NO, NO}},
      {"field choice in mode 1", SubForm::TYPE_FIELD_SELECT, [](SubForm& s, Fixture&) { s.mode_ = 1; },
       {0, 0, NO, NO}},
      {"field choice in mode 0", SubForm::TYPE_FIELD_SELECT, [](SubForm& s, Fixture&) { s.mode_ = 0; },
       {52, 3, NO, NO}},
      {"parts to reinforce, aircraft parts", SubForm::TYPE_REINFORCE_PARTS_SELECT,
       [](SubForm& s, Fixture&) { s.value4_ = 0; }, {19, 3, 55, NO}},
      {"parts to compose, all", SubForm::TYPE_COMPOSE_PARTS_SELECT, [](SubForm& s, Fixture&) { s.value4_ = 1; },
       {19, 3, 56, NO}},
      {"parts to compose, another list", SubForm::TYPE_COMPOSE_PARTS_SELECT,
       [](SubForm& s, Fixture&) { s.value4_ = 2; }, {19, 3, NO, NO}},
      {"sortie plan with a damaged aircraft", SubForm::TYPE_ADVENTURE_PLAN,
       [](SubForm& s, Fixture& f) {
         const int32_t healthy = f.OwnPlane(game::Airplane::STATE_NORMAL);
         const int32_t damaged = f.OwnPlane(game::Airplane::STATE_NORMAL);
         // Both aircraft are first made whole, so the single point taken from one below is the
         // only damage.
         for (const auto& plane : AppData::GetInstance().airplanes_) plane->durability_ = plane->GetDurabilityMax(true);
         AppData::GetInstance().airplanes_[damaged]->durability_ -= 1;
         // The second number of a row is the aircraft's list id, with -1 for none. The damaged one
         // stands in the last row, so the rule must pass an empty row and a whole aircraft before
         // it finds it.
         s.qlist1_ = {game::IntArray{0, -1}, game::IntArray{1, healthy}, game::IntArray{2, damaged}};
       },
       {0, 3, 58, NO}},
      {"arena plan, every aircraft whole", SubForm::TYPE_ARENA_PLAN,
       [](SubForm& s, Fixture& f) {
         const int32_t healthy = f.OwnPlane(game::Airplane::STATE_NORMAL);
         const auto& plane = AppData::GetInstance().airplanes_[healthy];
         plane->durability_ = plane->GetDurabilityMax(true);
         // Id 5 is outside the list of one aircraft; the rule must pass over that row without
         // reading the list there.
         s.qlist1_ = {game::IntArray{0, healthy}, game::IntArray{1, 5}};
       },
       {57, 3, NO, NO}},
      {"medal shop buying", SubForm::TYPE_MEDAL_SHOP, [](SubForm& s, Fixture&) { s.mode_ = 2; }, {0, 0, NO, NO}},
      {"medal shop choosing", SubForm::TYPE_MEDAL_SHOP2, [](SubForm& s, Fixture&) { s.mode_ = 1; },
       {0, 3, NO, NO}},
      {"skill trial past its first step", SubForm::TYPE_ACQUIRE_SKILL_TRY, [](SubForm& s, Fixture&) { s.mode_ = 1; },
       {0, 0, NO, NO}},
      {"trunk room, empty", SubForm::TYPE_TRUNK_ROOM, nullptr, {0, 3, NO, NO}},
      {"trunk room, one stored", SubForm::TYPE_TRUNK_ROOM, [](SubForm&, Fixture& f) { f.TrunkPlane(); },
       {41, 3, NO, NO}},
      // The arena's search, which its opening starts, is let go: a running
      // worker hides every label.
      {"arena in mode 1: friends", SubForm::TYPE_ARENA,
       [](SubForm& s, Fixture&) {
         s.ThreadInterrupt();
         s.mode_ = 1;
       },
       {54, 3, 38, NO}},
      {"arena in mode 0", SubForm::TYPE_ARENA,
       [](SubForm& s, Fixture&) {
         s.ThreadInterrupt();
         s.mode_ = 0;
       },
       {0, 0, NO, NO}},
      {"arena log, page 0: switch", SubForm::TYPE_ARENA_LOG, [](SubForm& s, Fixture&) { s.page_ = 0; },
       {19, 3, NO, NO}},
      {"arena log, page 1: update", SubForm::TYPE_ARENA_LOG, [](SubForm& s, Fixture&) { s.page_ = 1; },
       {49, 3, NO, NO}},
      {"arena log, page 2: configured", SubForm::TYPE_ARENA_LOG, [](SubForm& s, Fixture&) { s.page_ = 2; },
       {0, 3, NO, NO}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened first so that it lies under the tested screen, whose label can depend on what is
    // below it.
    if (c.below != NO) Open(c.below);
    const auto screen = Open(c.type);
    if (c.set) c.set(*screen, *this);
    // Called directly and not through an update, so the state set for the case is exactly what the
    // rule sees.
    screen->SetSoftlabel();
    EXPECT_EQ(Shown(*screen), Texts(c.labels));
    Clear();
  }
}

// While a worker is present the labels become 0, 0 and no third, whatever the screen's own rule
// says. thMode_ 19 is the exception: the lobby keeps 49 and 3 under 19 and loses them under 18.
// The last row shows that the rule looks at the operation and not at the screen.
TEST_F(SoftLabels, ARunningWorkerHidesTheLabelsButForTheLobbysCoOperativeUpdate) {
  struct Case {
    const char* what;
    int32_t type;
    int32_t mode;
    int32_t thMode;
    Labels labels;
  } cases[] = {
      {"another operation", SubForm::TYPE_TRUNK_PUSH_LIST, 0, 5, {0, 0, NO, NO}},
      {"the lottery's sample draw", SubForm::TYPE_LOTTERY, 1, SubForm::THMODE_LOTTERY_SAMPLE, {0, 0, NO, NO}},
      {"the lobby's co-operative update", SubForm::TYPE_LOBBY, 1, 19, {49, 3, NO, NO}},
      {"another operation of the lobby", SubForm::TYPE_LOBBY, 1, 18, {0, 0, NO, NO}},
      {"the co-operative update on another screen", SubForm::TYPE_TRUNK_PUSH_LIST, 0, 19, {21, 22, 14, NO}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto screen = Open(c.type);
    screen->mode_ = c.mode;
    // The worker's body does nothing, so the rule can only depend on a worker being present and on
    // thMode_. The assignment also replaces a worker that the screen's opening may have started.
    screen->th_ = std::make_shared<orvel::JThread>([] {});
    screen->thMode_ = c.thMode;
    screen->SetSoftlabel();
    EXPECT_EQ(Shown(*screen), Texts(c.labels));
    // Once the worker is gone the labels come back.
    screen->th_.reset();
    screen->SetSoftlabel();
    // Each screen has other labels of its own, so it is enough that they are no longer the hidden
    // set.
    EXPECT_NE(Shown(*screen), Texts({0, 0, NO, NO}));
    Clear();
  }
}

TEST_F(SoftLabels, TheLabelsFollowTheStateFromOneUpdateToTheNext) {
  // A type without a case of its own still has its rule applied after
  // each update.
  const auto screen = Open(SubForm::TYPE_ARENA_LOG);
  // No ranking request is due, so no worker hides the labels.
  screen->requestArenaRanking_ = false;
  // Only the page changes between the two updates, and SetSoftlabel is not called here: Update
  // itself must bring the labels into line, or those of the earlier page would stay.
  screen->page_ = 1;
  screen->Update();
  EXPECT_EQ(Shown(*screen), Texts({49, 3, NO, NO}));
  // Going back to page 0 shows that the label 49 is worked out again and not kept once it has been
  // set.
  screen->page_ = 0;
  screen->Update();
  EXPECT_EQ(Shown(*screen), Texts({19, 3, NO, NO}));
}

}  // namespace
}  // namespace gametest
