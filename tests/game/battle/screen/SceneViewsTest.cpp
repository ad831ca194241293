// The close-up scene's views: units put into the view of their side and
// area and whether that view scrolls, the lists of shown and filled views,
// the reset of the receiving side, the common pace of a view's units and
// the cameras a scene starts with.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::CreatureData;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::Viewport;
using UnitPtr = std::shared_ptr<FieldUnit>;

// Fixture that calls the battle's view methods directly, without the script executor, on the views
// that ActionViews sets up. The flag passed to AddUnit and SetUnit picks the side: true for the
// acting VIEW_FROM views, false for the receiving VIEW_TO views.
class SceneViews : public BattleScriptWorld {
 protected:
  // Run again for each case, since units, cameras and scroll speeds stay in the views. ActionViews
  // needs battle_, so the base comes first.
  void Fresh() override {
    BattleScriptWorld::Fresh();
    ActionViews(*battle_);
  }
  Viewport& View(int32_t index) { return *battle_->viewportList_[static_cast<size_t>(index)]; }
  // A creature of the enemy in slot `slot`, of the area, at speed rank
  // `rank` (revision 100, 75, 50, 25, 0), attacking standing when stands.
  UnitPtr Creature(int32_t slot, int32_t area, int32_t rank = 0, bool stands = false) {
    auto unit = PlaceUnit(enemies_, slot, CreatureUnit(6, [&](CreatureData& data) {
                            data.speedRank_ = rank;
                            if (stands) data.flag_ |= CreatureData::FLAG_STAND_ATTACK;
                          }),
                          FieldUnit::TYPE_ENEMY);
    // Set on the placed unit and not through the creature's data: the view is chosen by the unit's
    // area_.
    unit->area_ = area;
    return unit;
  }
};

TEST_F(SceneViews, AUnitJoinsItsViewOnceAndOnlyASeaOrSkyUnitOutsideTheSceneScrollsIt) {
  struct Case {
    int32_t area;
    bool mine;
    int32_t state;
    int32_t view;
    int32_t scroll;
  };
  // Outside STATE_BATTLE a sky or sea unit scrolls its view by 8, with the sign of the side it
  // faces: 8 to the right, -8 to the left. A land unit, or any of these units within the battle
  // state, gives 0.
  const Case cases[] = {
      {FieldUnit::AREA_LAND, true, BattleForm::STATE_IDLE, BattleForm::VIEW_FROM_LAND, 0},
      {FieldUnit::AREA_SKY, true, BattleForm::STATE_IDLE, BattleForm::VIEW_FROM_SKY, 8},
      {FieldUnit::AREA_MARINE, false, BattleForm::STATE_EXEC, BattleForm::VIEW_FROM_MARINE, -8},
      {FieldUnit::AREA_SKY, true, BattleForm::STATE_BATTLE, BattleForm::VIEW_FROM_SKY, 0},
      {FieldUnit::AREA_MARINE, false, BattleForm::STATE_BATTLE, BattleForm::VIEW_FROM_MARINE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "area " << c.area << " state " << c.state);
    Fresh();
    const UnitPtr unit = c.mine ? Member(0) : Creature(0, c.area);
    unit->area_ = c.area;
    battle_->state_ = c.state;
    // A view faces the side it shows: the player's units fly to the right.
    View(c.view).dir_ = c.mine ? game::Viewport::DIR_RIGHT : game::Viewport::DIR_LEFT;
    // A value no case expects, so that a 0 must have been written by AddUnit and cannot be left
    // over from the setup.
    View(c.view).scrollSpeed_ = 99;
    const auto view = battle_->AddUnit(unit, true);
    ASSERT_EQ(view.get(), &View(c.view));
    // The second call must find the unit already there; a double entry would show in the list
    // compared below.
    battle_->AddUnit(unit, true);
    EXPECT_EQ(view->units_, std::vector<UnitPtr>{unit});
    EXPECT_EQ(view->scrollSpeed_, c.scroll);
  }
}

TEST_F(SceneViews, SetUnitEmptiesTheViewFirst) {
  const UnitPtr a = Creature(0, FieldUnit::AREA_SKY);
  const UnitPtr b = Creature(1, FieldUnit::AREA_SKY);
  battle_->AddUnit(a, false);
  const auto view = battle_->SetUnit(b, false);
  ASSERT_EQ(view.get(), &View(BattleForm::VIEW_TO_SKY));
  EXPECT_EQ(view->units_, std::vector<UnitPtr>{b});
  // Emptying the view also clears the link of the unit that leaves, so `a` does not go on pointing
  // to a view that no longer holds it.
  EXPECT_EQ(a->view_.lock(), nullptr);
  EXPECT_EQ(b->view_.lock(), view);
}

TEST_F(SceneViews, TheListsNameTheShownAndTheFilledViewsInOrder) {
  EXPECT_TRUE(battle_->GetVisibleViewportList().empty());
  EXPECT_TRUE(battle_->GetHaveUnitViewportList().empty());
  // Shown in falling order on purpose: the list comes back as 0, 4, by index and not by the order
  // of the calls.
  View(4).SetVisible(true);
  View(0).SetVisible(true);
  battle_->AddUnit(Creature(0, FieldUnit::AREA_MARINE), false);
  battle_->AddUnit(Creature(1, FieldUnit::AREA_LAND), true);
  EXPECT_EQ(battle_->GetVisibleViewportList(), (std::vector<int32_t>{0, 4}));
  // The land unit of the acting side fills view 1 and the sea unit of the receiving side view 5.
  // Neither is visible, and the shown views 0 and 4 hold no unit, so the two lists do not depend
  // on each other.
  EXPECT_EQ(battle_->GetHaveUnitViewportList(), (std::vector<int32_t>{1, 5}));
}

TEST_F(SceneViews, ResettingTheTargetViewsLeavesTheActingSideAlone) {
  for (int32_t i = 0; i < BattleForm::VIEW_END; ++i) {
    View(i).SetVisible(true);
    View(i).SetCamera(10, 20, 30);
    // Added to the view itself, which takes the unit whatever its area, so one kind of creature
    // fills all views. The remainder keeps the slot between 0 and 3.
    View(i).AddUnit(Creature(i % 4, FieldUnit::AREA_SKY));
  }
  battle_->ResetTargetViewport();
  for (int32_t i = BattleForm::VIEW_FROM_SKY; i <= BattleForm::VIEW_FROM_MARINE; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(View(i).visible_);
    EXPECT_EQ(View(i).units_.size(), 1u);
    EXPECT_EQ(View(i).GetCamera(), (std::array<float, 3>{10, 20, 30}));
  }
  for (int32_t i = BattleForm::VIEW_TO_SKY; i <= BattleForm::VIEW_TO_MARINE; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(View(i).visible_);
    EXPECT_TRUE(View(i).units_.empty());
    // Only the sky view goes back to a height; land and sea start from 0.
    const float h = i == BattleForm::VIEW_TO_SKY ? 3000 : 0;
    EXPECT_EQ(View(i).GetCamera(), (std::array<float, 3>{0, 0, h}));
    EXPECT_EQ(View(i).viewType_, Viewport::ViewTypes::Battle);
  }
}

TEST_F(SceneViews, AViewsUnitsFlyAtThePaceOfTheSlowest) {
  struct Case {
    const char* what;
    int32_t firstRank;
    bool firstStands;
    bool offense;
    int32_t pace;
  };
  // Rank 0 flies at 100, rank 2 at 50 and rank 3 at 25, and the second unit always has rank 2.
  // Standing counts as 0 only on the attacking side; as a target the same creature counts with its
  // 100, so the other's 50 decides.
  const Case cases[] = {
      {"the slower of 100 and 50", 0, false, true, 50},
      {"an attacker that stands holds its side", 0, true, true, 0},
      {"a target that would stand keeps its own pace", 0, true, false, 50},
      {"the slower of 25 and 50", 3, false, false, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const std::vector<UnitPtr> units = {Creature(0, FieldUnit::AREA_SKY, c.firstRank, c.firstStands),
                                        std::make_shared<FieldUnit>(), Creature(1, FieldUnit::AREA_SKY, 2)};
    EXPECT_EQ(battle_->ResetActionSceneUnit(units, c.offense), c.pace);
    for (const auto& unit : {units[0], units[2]}) {
      EXPECT_EQ(unit->fighter_->moveSpeedRevise_, c.pace);
      // The full speed is 16, so a pace of 50 gives 8, 25 gives 4 and 0 stops the unit.
      EXPECT_FLOAT_EQ(unit->fighter_->speed_, 16.0f * static_cast<float>(c.pace) / 100.0f);
    }
  }
  // With no fighter in the list there is no slowest one, and the result is 0.
  EXPECT_EQ(battle_->ResetActionSceneUnit({std::make_shared<FieldUnit>()}, true), 0);
}

TEST_F(SceneViews, TheAttackersCameraKeepsAQuarterViewAheadAndFollows) {
  for (const Fighter::Direction dir : {Fighter::DIR_RIGHT, Fighter::DIR_LEFT}) {
    SCOPED_TRACE(dir);
    Fresh();
    const UnitPtr unit = Creature(0, FieldUnit::AREA_SKY, 1);
    Fighter& f = *unit->fighter_;
    f.SetDirection(dir);
    f.x_ = 100;
    f.y_ = 20;
    f.baseH_ = 500;
    battle_->SetUnit(unit, true);
    View(BattleForm::VIEW_FROM_SKY).SetVisible(true);
    // A hidden view keeps its camera.
    View(BattleForm::VIEW_TO_SKY).AddUnit(Creature(1, FieldUnit::AREA_SKY));
    battle_->StartBattleViewport();
    const Viewport& view = View(BattleForm::VIEW_FROM_SKY);
    // A quarter of the 240 wide view is 60, put on the side the unit faces.
    const float ahead = dir == Fighter::DIR_RIGHT ? 60 : -60;
    // The start lays the unit out in its view first.
    EXPECT_EQ(view.GetCamera(), (std::array<float, 3>{ahead, f.y_, f.baseH_}));
    EXPECT_TRUE(view.isCameraFollow_);
    EXPECT_EQ(view.cameraTarget_.lock(), unit->fighter_);
    // The offset is taken from where the unit stands after the layout, not from the x of 100 set
    // above. Following the unit with it therefore keeps the camera where the start has put it.
    EXPECT_EQ(view.cameraAt_, (std::array<float, 3>{ahead - f.x_, 0, 0}));
    EXPECT_EQ(view.cameraFollowSpeed_, 2);
    // Rank 1 gives a pace of 75, and 16 * 75 / 100 = 12.
    EXPECT_EQ(f.moveSpeedRevise_, 75);
    EXPECT_FLOAT_EQ(f.speed_, 12);
    EXPECT_EQ(View(BattleForm::VIEW_TO_SKY).GetCamera(), (std::array<float, 3>{0, 0, 3000}));
  }
}


TEST_F(SceneViews, TheTargetsCameraStandsByTheirAreaNumberAndMotion) {
  struct Case {
    const char* what;
    int32_t area;
    int32_t units;
    int32_t landform;
    int32_t action;
    float height;
    bool perspective;
    float ahead;
  };
  // Any landform but the thunder one will do for the calm cases; the neighbouring number is simply
  // a different value.
  const int32_t calm = game::AreaData::LANDFORM_THUNDER - 1;
  const int32_t thunder = game::AreaData::LANDFORM_THUNDER;
  // w / 12 of the 240 wide view, and 52.5 more for a group that moves on at
  // full pace.
  const Case cases[] = {
      {"one flying target", FieldUnit::AREA_SKY, 1, calm, BattleForm::ACTION_MANEUVER, 3000, true, 20},
      {"two flying targets in a storm", FieldUnit::AREA_SKY, 2, thunder, BattleForm::ACTION_MANEUVER, 2920, true, 20},
      {"two flying targets", FieldUnit::AREA_SKY, 2, calm, BattleForm::ACTION_ADVANCE, 3040, true, 72.5f},
      {"two on the ground", FieldUnit::AREA_LAND, 2, calm, BattleForm::ACTION_PARALLEL, 0, true, 72.5f},
      {"three on the ground widen the view", FieldUnit::AREA_LAND, 3, calm, BattleForm::ACTION_STANDHILL, -50, false,
       20},
      {"three at sea", FieldUnit::AREA_MARINE, 3, calm, BattleForm::ACTION_ADVANCE_LONG, -50, false, 72.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // The camera's height depends on the landform, so the battle needs a field before the start is
    // called.
    battle_->field_ = std::make_shared<game::Field>();
    battle_->field_->landform_ = c.landform;
    game::BattleForm::PassiveActionGroup group;
    group.area_ = c.area;
    group.action_ = c.action;
    for (int32_t i = 0; i < c.units; ++i) {
      const UnitPtr unit = Creature(i, c.area);
      unit->fighter_->SetDirection(Fighter::DIR_LEFT);
      group.units_.push_back(unit);
      battle_->AddUnit(unit, false);
    }
    // The first unit stands for the whole group, as its members share one area. It is the same
    // view that AddUnit has filled for them above.
    const int32_t index = BattleForm::GetSuitableViewIndex(group.units_.front(), false);
    Viewport& view = View(index);
    view.SetVisible(true);
    // Passing the group is what makes this the targets' start: the camera is placed by the group's
    // area, number and action and then stays put instead of following.
    battle_->StartBattleViewport(&group);
    // The targets face left: the camera stands to their left.
    EXPECT_EQ(view.GetCamera(), (std::array<float, 3>{-c.ahead, 0, c.height}));
    EXPECT_FALSE(view.isCameraFollow_);
    EXPECT_EQ(view.perspective_, c.perspective);
    // The lower limit goes with the perspective: -40 with it, and -90 for the widened view of
    // three.
    EXPECT_EQ(view.altitudeMinOffset_, c.perspective ? -40 : -90);
    // The receiving side keeps each target's own pace.
    EXPECT_EQ(group.units_.front()->fighter_->moveSpeedRevise_, 100);
  }
}

}  // namespace
}  // namespace gametest
