// A view's camera: its rectangle in percent of the view screen, following a
// target, the shake and its vibration, the frame's scroll of the view's
// trails and effects, and the lightning of a thunder field.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/forms/FormManagerBase.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace orvel {
// Drives a Viewport through whole frames, BeginUpdate followed by EndUpdate, and checks what the
// frame did to its camera, shake, vapour trails, effects and lightning. Calls such as
// SetCameraFollow and SetShake prepare state on the view, and the frame then moves the camera or
// ages the shake. Trails and effects live in App() and are shared by all views, so each carries
// the view it belongs to. Vibration goes through the form manager's flag and time, which this
// helper reads and clears between requests.
struct FormManagerBaseTestPeer {
  // The time counts only while the flag is 1, so a cleared request reads as 0 even though the old
  // time is still stored.
  static int32_t Requested(const FormManagerBase& m) { return m.vibeFlag_.load() == 1 ? m.vibeTime_.load() : 0; }
  static void Clear(FormManagerBase& m) { m.vibeFlag_.store(0); }
};
}  // namespace orvel

namespace gametest {
namespace {

using game::AppData;
using game::Viewport;
using IntArray = sys::Array<int32_t>;
using Cam = std::array<float, 3>;

class Cameras : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The form manager outlives a test as a singleton, so it is reset before and after; a form or
    // a vibration left by another test would change the results.
    game::FormManager::ResetForTest();
    // The width is odd on purpose: half of 241 is not a whole number, which is what the percent
    // rectangles have to cope with.
    game::GameView::GetInstance().SetSize(241, 200);
  }
  void TearDown() override {
    game::FormManager::ResetForTest();
    GameWorld::TearDown();
  }
  // One frame of the view. The two calls belong together in this order, and tests look at the
  // view's state after both.
  static void Step(Viewport& view) {
    view.BeginUpdate();
    view.EndUpdate();
  }
  std::shared_ptr<game::FieldUnit> UnitOf(int32_t groupType) {
    auto group = std::make_shared<game::FieldGroup>();
    group->type_ = groupType;
    // A unit refers to its group weakly, so the fixture keeps the group alive; otherwise it would
    // be gone when this function returns and the unit would have no side.
    groups_.push_back(group);
    auto unit = std::make_shared<game::FieldUnit>();
    unit->group_ = group;
    return unit;
  }
  std::vector<std::shared_ptr<game::FieldGroup>> groups_;
};

// The shared counter holds the number given out last, so two views made one after the other differ
// by exactly 1.
TEST_F(Cameras, EachViewTakesTheNextNumberAndStartsFacingRight) {
  Viewport first;
  Viewport second(std::make_shared<game::Field>());
  EXPECT_EQ(second.id_, first.id_ + 1);
  EXPECT_EQ(Viewport::VIEWPORT_NUMBER.load(), second.id_ + 1);
  EXPECT_TRUE(second.field_);
  EXPECT_EQ(first.dir_, Viewport::DIR_RIGHT);
  EXPECT_EQ(first.groundWidth_, 60);
  EXPECT_EQ(first.cameraFollowSpeed_, 1);
  EXPECT_TRUE(first.visible_);
  EXPECT_TRUE(first.isViewRatio_);
}

TEST_F(Cameras, AUnitTurnsTheViewToItsSideAndLeavesItWhenRemoved) {
  // Units hold their view weakly, so the view has to be owned by a shared_ptr for that link to
  // work.
  auto view = std::make_shared<Viewport>();
  const auto enemy = UnitOf(game::FieldGroup::TYPE_ENEMY);
  const auto member = UnitOf(game::FieldGroup::TYPE_MY);
  view->AddUnit(enemy);
  EXPECT_EQ(view->dir_, Viewport::DIR_LEFT);
  // The unit added last decides the direction. The null in the list is skipped, which leaves two
  // units.
  view->AddUnits({member, nullptr});
  EXPECT_EQ(view->dir_, Viewport::DIR_RIGHT);
  ASSERT_EQ(view->units_.size(), 2u);
  view->RemoveUnit(enemy);
  EXPECT_FALSE(enemy->view_.lock());
  EXPECT_EQ(view->units_, (std::vector<std::shared_ptr<game::FieldUnit>>{member}));
  view->SetUnit(enemy);
  EXPECT_FALSE(member->view_.lock()) << "SetUnit lets the others go";
  EXPECT_EQ(enemy->view_.lock(), view);
}

TEST_F(Cameras, PercentRectanglesShareTheirEdgesOnAnOddScreen) {
  // Without a form the view screen is the whole 241 x 200 game view.
  Viewport left, right;
  // The left half ends at 241 x 50 / 100 = 120. The right one starts there and runs to the edge at
  // 241, so it is 121 wide; scaling its width by itself would give 120 and leave the last column
  // uncovered.
  left.SetViewportRatio(0, 0, 50, 100);
  right.SetViewportRatio(50, 0, 50, 100);
  const auto a = left.GetViewRect();
  const auto b = right.GetViewRect();
  EXPECT_EQ(a, (std::array<int32_t, 4>{0, 0, 120, 200}));
  EXPECT_EQ(b[0], a[0] + a[2]) << "no gap, no overlap";
  EXPECT_EQ(b[0] + b[2], 241);
  EXPECT_EQ(right.viewRect_, b) << "the last rectangle is kept";
  Viewport quarter;
  quarter.SetViewportRatio(0, 50, 100, 50);
  EXPECT_EQ(quarter.GetViewRect(), (std::array<int32_t, 4>{0, 100, 241, 100}));
  // Half the height of the view's rectangle, 100 / 2 = 50, is added to the offset.
  EXPECT_EQ(quarter.GetAltitudeMin(), 0 + 100 / 2) << "altitudeMinOffset_ 0 before Init";
  // A rectangle in pixels switches the percent mode off, and GetViewRect then returns it
  // unchanged.
  quarter.SetViewportRect(5, 6, 7, 8);
  EXPECT_FALSE(quarter.isViewRatio_);
  EXPECT_EQ(quarter.GetViewRect(), (std::array<int32_t, 4>{5, 6, 7, 8}));
}

TEST_F(Cameras, FollowingMovesByTheDivisorUnlessTheMoveIsSteep) {
  const struct {
    const char* name;
    int32_t speed;
    Cam goal, next;
  } cases[] = {
      {"speed 0 counts as 1", 0, {100, 10, 0}, {100, 10, 0}},
      {"negative counts as 1", -3, {100, 10, 0}, {100, 10, 0}},
      {"speed 4", 4, {100, 8, 0}, {25, 2, 0}},
      // dh / dx x 100 = 5000: the easing's factor is 2.5, the divisor 2.
      {"steep", 1, {2, 0, 100}, {1, 0, 50}},
      // Within 1 of the goal horizontally the easing does not apply.
      {"vertical", 1, {1, 0, 100}, {1, 0, 100}},
  };
  for (const auto& c : cases) {
    Viewport view;
    view.SetCamera(0, 0, 0);
    // Without a target the three numbers are the goal itself. Speed is a divisor, so a larger one
    // is slower: at 4 the first frame covers 100 / 4 = 25 and 8 / 4 = 2.
    view.SetCameraFollow(nullptr, c.goal[0], c.goal[1], c.goal[2], c.speed);
    EXPECT_EQ(view.camera_, (Cam{0, 0, 0})) << c.name << ": the camera waits for the frame";
    // Asking for the next position does not move the camera; the frame below must arrive at the
    // same place.
    EXPECT_EQ(view.GetNextCameraPosition(), c.next) << c.name;
    Step(view);
    EXPECT_EQ(view.camera_, c.next) << c.name;
  }
}

TEST_F(Cameras, ATargetOfAnotherViewHoldsTheCameraStill) {
  auto view = std::make_shared<Viewport>();
  auto other = std::make_shared<Viewport>();
  auto fighter = std::make_shared<game::Fighter>();
  auto unit = UnitOf(game::FieldGroup::TYPE_MY);
  unit->fighter_ = fighter;
  // The link is set by hand because this unit is not bound through Init; the view reaches the
  // target's unit, and so its view, from the fighter.
  fighter->unit_ = unit;
  fighter->SetPosition(40, 5, 0);
  other->AddUnit(unit);
  view->SetCamera(10, 0, 0);
  // The target stands in the other view, so the camera stays at 10 although speed 1 would take it
  // to 40 in one frame.
  view->SetCameraFollow(fighter, 0, 0, 0, 1);
  Step(*view);
  EXPECT_EQ(view->camera_, (Cam{10, 0, 0}));
  view->AddUnit(unit);
  // With a target the numbers are an offset from its position: the goal is 32, and 10 + (32 - 10)
  // / 2 = 21.
  view->SetCameraFollow(fighter, -8, 0, 0, 2);
  Step(*view);
  // Halfway to (40 - 8, 5, 0).
  EXPECT_EQ(view->camera_, (Cam{21, 2.5f, 0}));
  view->AddCamera(1, 1, 1);
  EXPECT_FALSE(view->isCameraFollow_) << "a move by hand ends the following";
  // This form places the camera at the fighter's position plus the offset at once, without waiting
  // for a frame: (40 + 1, 5 + 2, 0 + 3).
  view->SetCamera(fighter, 1, 2, 3);
  EXPECT_EQ(view->camera_, (Cam{41, 7, 3}));
}

TEST_F(Cameras, AWeakerShakeIsIgnoredButStillVibrates) {
  auto& manager = game::FormManager::GetInstance();
  App().sysSave_ = AppData::NewSystemSave();
  // Vibration is requested only when this saved setting is on; the last part of the test turns it
  // off and sees the shake alone.
  App().sysSave_->ints[AppData::SYSSAVEI_VIBRATION] = 1;
  Viewport view;
  view.SetCamera(0, 0, 0);
  view.SetShake(5);
  EXPECT_EQ(orvel::FormManagerBaseTestPeer::Requested(manager), 200) << "5 x 50 ms, at most 200";
  Step(view);
  Step(view);
  // The earlier request is cleared so that the next reading can come from the new shake alone.
  orvel::FormManagerBaseTestPeer::Clear(manager);
  // A shake of 1 starts at 2, below the 8.67 that the running one still has, so strength and frame
  // stay as they are while its own 50 ms are requested.
  view.SetShake(1);
  EXPECT_EQ(orvel::FormManagerBaseTestPeer::Requested(manager), 50);
  EXPECT_EQ(view.shakeScale_, 5) << "the weaker shake is ignored";
  EXPECT_EQ(view.shakeFrame_, 2);
  // At frame 2 the shake of 5 is at 10 x 13 / 15; one of 5 starts at 10.
  view.SetShake(5);
  EXPECT_EQ(view.shakeFrame_, 0) << "as strong as the running one: it restarts";
  orvel::FormManagerBaseTestPeer::Clear(manager);
  App().sysSave_->ints[AppData::SYSSAVEI_VIBRATION] = 0;
  view.SetShake(9);
  EXPECT_EQ(orvel::FormManagerBaseTestPeer::Requested(manager), 0) << "vibration off";
  EXPECT_EQ(view.shakeScale_, 9);
}

TEST_F(Cameras, OnlyTheHeightShakesAndTheSkyShakesFromFive) {
  Viewport ground;
  ground.SetCamera(3, 4, 0);
  ground.SetShake(2);
  // Frame 0: amplitude 2 x 2, cos 0.
  EXPECT_EQ(ground.GetCamera(), (Cam{3, 4, 4}));
  EXPECT_EQ(ground.camera_, (Cam{3, 4, 0})) << "the camera itself stays";
  Viewport sky;
  sky.SetCamera(0, 0, 1500);
  EXPECT_TRUE(sky.IsSky()) << "1500 is the sky";
  // In the sky even a shake of 0 has amplitude 5, and it is taken off the height, 1500 - 5 = 1495,
  // where the view on the ground added its 4.
  sky.SetShake(0);
  EXPECT_FLOAT_EQ(sky.GetCameraShakeScale(0, 0), 5.0f);
  EXPECT_FLOAT_EQ(sky.GetCamera()[Viewport::CAM_H], 1500 - 5.0f);
  Step(sky);
  Step(sky);
  // Frame 2: 5 x 6 / 8 at cos 90.
  EXPECT_NEAR(sky.GetCamera()[Viewport::CAM_H], 1500.0f, 1e-4);
}

TEST_F(Cameras, TheScrollMovesTheViewsLevelTrailsEscapesAndNothingElse) {
  auto view = std::make_shared<Viewport>();
  // The 6 is the scroll speed: one frame moves the things of this view 6 to the left.
  view->Init({}, 0, 0, 100, 100, false, 0, 0, 0, 6, Viewport::ViewTypes::Battle);
  const auto trail = [&](int32_t viewId, int32_t h2, int32_t init) {
    IntArray v(AppData::VAPOUR_END);
    v[AppData::VAPOUR_X1] = 100;
    v[AppData::VAPOUR_X2] = 110;
    v[AppData::VAPOUR_H1] = 5;
    v[AppData::VAPOUR_H2] = h2;
    v[AppData::VAPOUR_INIT] = init;
    v[AppData::VAPOUR_VIEWPORT] = viewId;
    return v;
  };
  // A segment moves with the scroll when its two heights are equal and it carries this view's
  // number. The first two differ in the fresh mark, the third climbs from 5 to 9, and the fourth
  // belongs to the next view.
  App().vapourList_ = {trail(view->id_, 5, 1), trail(view->id_, 5, 0), trail(view->id_, 9, 0),
                       trail(view->id_ + 1, 5, 0)};
  // The returned array shares its data with the stored effect, so the frame's change can be read
  // through it at the end.
  const auto escape = App().AddEffectObject(view, nullptr, AppData::EFF3D_ESCAPE, 60, 0, 0, 0, 0, false, 0, 0);
  const auto other = App().AddEffectObject(view, nullptr, AppData::EFF3D_DAMAGE, 60, 0, 0, 0, 0, false, 0, 0);
  Step(*view);
  const auto& v = App().vapourList_;
  // The end of a fresh segment moves the full 6, from 110 to 104, but its start only by 1. The
  // mark is then cleared, so from the next frame on it moves like the others.
  EXPECT_EQ(v[0][AppData::VAPOUR_X1], 99) << "a fresh segment moves its start by the sign";
  EXPECT_EQ(v[0][AppData::VAPOUR_INIT], 0);
  EXPECT_EQ(v[1][AppData::VAPOUR_X1], 94);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(v[i][AppData::VAPOUR_X2], 104) << i;
  EXPECT_EQ(v[2][AppData::VAPOUR_X1], 100) << "a climbing segment stays";
  EXPECT_EQ(v[3][AppData::VAPOUR_X2], 110) << "another view's stays";
  EXPECT_EQ(escape[AppData::EFF3DP_X], 58) << "a third of the scroll, toward zero";
  EXPECT_EQ(other[AppData::EFF3DP_X], 60);
}

class Lightning : public Cameras {
 protected:
  void SetUp() override {
    Cameras::SetUp();
    // Near bolts in a battle view start effects 31 and 33.
    App().effectData_ = AppData::AdjustDataList(sys::Array<game::EffectDataPtr>(
        {std::make_shared<game::EffectData>(EffectRow(31, 0, "0,-1,0,0,0").Line()),
         std::make_shared<game::EffectData>(EffectRow(33, 0, "0,-1,0,0,0").Line())}));
    field_ = std::make_shared<game::Field>();
    field_->landform_ = game::AreaData::LANDFORM_THUNDER;
    // A fixed seed makes the random flashes the same in every run, so the counted ranges below
    // cannot fail by chance.
    game::Util::Randomize(7);
  }
  std::shared_ptr<game::Field> field_;
};

TEST_F(Lightning, RecordsLiveFourFramesAndOnlyOnAThunderField) {
  auto view = std::make_shared<Viewport>(field_);
  view->Init({}, 0, 0, 100, 100, false, 0, 0, 0, 0, Viewport::ViewTypes::Command);
  // The three records start at ages 2, 3 and 0. One frame takes the first to 3, drops the second
  // and takes the third to 1; the 77 marks the third, so that it can be recognised after it moves
  // up.
  view->lightnings_ = {IntArray{1, 0, 0, 0, 2, 0}, IntArray{1, 0, 0, 0, 3, 0}, IntArray{1, 0, 0, 0, 0, 0}};
  view->lightnings_[2][Viewport::LIGHTNING_X] = 77;
  game::Util::Randomize(1);
  Step(*view);
  // At least two and not exactly two, because the same frame may add new flashes behind the old
  // ones.
  ASSERT_GE(view->lightnings_.size(), 2u) << "scroll speed 0: the lightning still ages";
  EXPECT_EQ(view->lightnings_[0][Viewport::LIGHTNING_FRAME], 3);
  EXPECT_EQ(view->lightnings_[1][Viewport::LIGHTNING_X], 77) << "the one at age 3 went";
  EXPECT_EQ(view->lightnings_[1][Viewport::LIGHTNING_FRAME], 1);
  field_->landform_ = 0;
  const auto kept = view->lightnings_;
  Step(*view);
  EXPECT_EQ(view->lightnings_.size(), kept.size());
  EXPECT_EQ(view->lightnings_[0][Viewport::LIGHTNING_FRAME], 3) << "no thunder, no ageing";
}

TEST_F(Lightning, SkyFlashesStandInFieldCoordinatesAroundTheCamera) {
  auto view = std::make_shared<Viewport>(field_);
  // A height of 3000 is well inside the sky, and the view scrolls by 8 a frame from a camera at x
  // 50, y 400.
  view->Init({}, 0, 0, 100, 100, true, 50, 400, 3000, 8, Viewport::ViewTypes::Battle);
  int32_t bolts = 0, sparks = 0;
  for (int32_t frame = 0; frame < 400; ++frame) {
    Step(*view);
    // Positions include the scroll so far, so it is read after the frame and the window of 200 to
    // either side moves along with it.
    const int32_t s = view->scroll_;
    for (const auto& r : view->lightnings_) {
      // Age 0 marks a flash made in this frame; skipping older ones counts each flash once, though
      // it stays in the list for several frames.
      if (r[Viewport::LIGHTNING_FRAME] != 0) continue;
      const bool bolt = r[Viewport::LIGHTNING_TYPE] == Viewport::LIGHTNINGTYPE_THUNDER;
      (bolt ? bolts : sparks) += 1;
      EXPECT_EQ(r[Viewport::LIGHTNING_SCROLL], 0);
      EXPECT_GE(r[Viewport::LIGHTNING_X], s + 50 - 200);
      EXPECT_LT(r[Viewport::LIGHTNING_X], s + 50 + 200);
      EXPECT_LE(r[Viewport::LIGHTNING_CLASS], 2);
      if (bolt) {
        // With the camera at y 400, bolts lie above 25 and up to 325, and sparks above 50 and up
        // to 400.
        EXPECT_LE(r[Viewport::LIGHTNING_Y], 400 - 75);
        EXPECT_GT(r[Viewport::LIGHTNING_Y], 400 - 75 - 300);
      } else {
        EXPECT_LE(r[Viewport::LIGHTNING_Y], 400);
        EXPECT_GT(r[Viewport::LIGHTNING_Y], 400 - 350);
      }
    }
  }
  // About 1 in 18 and 1 in 10 of 400 frames.
  EXPECT_GT(bolts, 8);
  EXPECT_LT(bolts, 45);
  EXPECT_GT(sparks, 20);
  EXPECT_LT(sparks, 70);
  EXPECT_TRUE(App().effectObjects_.empty()) << "sky bolts start no effects";
}

TEST_F(Lightning, GroundBoltsAreFarWithParallaxOrNearWithTheirFlash) {
  auto view = std::make_shared<Viewport>(field_);
  view->Init({}, 0, 0, 100, 100, true, 0, 0, 0, 0, Viewport::ViewTypes::Battle);
  // The rectangle is fixed in pixels because the ranges below depend on it: far bolts stay within
  // 100 to either side, and sparks end at its height of 80.
  view->SetViewportRect(0, 0, 100, 80);
  int32_t far = 0, near = 0, sparks = 0;
  for (int32_t frame = 0; frame < 600; ++frame) {
    // Taken before the frame, so that a near bolt's two effects are found at this index and the
    // one after it.
    const size_t effects = App().effectObjects_.size();
    Step(*view);
    for (const auto& r : view->lightnings_) {
      if (r[Viewport::LIGHTNING_FRAME] != 0) continue;
      const int32_t y = r[Viewport::LIGHTNING_Y];
      if (r[Viewport::LIGHTNING_TYPE] == Viewport::LIGHTNINGTYPE_SPARK) {
        ++sparks;
        EXPECT_EQ(r[Viewport::LIGHTNING_SCROLL], 1);
        EXPECT_TRUE(y >= -20 && y < 80) << y;
      } else if (r[Viewport::LIGHTNING_SCROLL] == 1) {
        ++far;
        EXPECT_TRUE(r[Viewport::LIGHTNING_CLASS] == 1 || r[Viewport::LIGHTNING_CLASS] == 2);
        EXPECT_TRUE(y <= -67 && y > -82) << y;
        EXPECT_GE(r[Viewport::LIGHTNING_X], -100);
        EXPECT_LT(r[Viewport::LIGHTNING_X], 100);
      } else {
        ++near;
        EXPECT_EQ(r[Viewport::LIGHTNING_CLASS], 0);
        EXPECT_TRUE(y >= -250 && y < -150) << y;
        // An ASSERT, because the next line reads the first of the two new effects.
        ASSERT_EQ(App().effectObjects_.size(), effects + 2) << "the flash and its echo";
        EXPECT_EQ(App().effectObjects_[effects]->view_, view);
      }
    }
  }
  // Three in four means about three far bolts for each near one, so asking for more than twice as
  // many leaves room for chance.
  EXPECT_GT(far, 2 * near) << "three in four bolts are far";
  EXPECT_GT(near, 0);
  EXPECT_GT(sparks, 30);
}

}  // namespace
}  // namespace gametest
