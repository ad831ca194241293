// Effect objects playing effect records: command rows over update counts,
// the frame step, elements firing at their key frames, events, movement and
// the end of an effect.

#include <gtest/gtest.h>

#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Effect;
using game::EffectData;
using game::EffectDataPtr;
using game::IntArray;
using Rows = sys::Array<IntArray>;

EffectDataPtr Record(RowKit row) { return std::make_shared<EffectData>(row.Line()); }

class EffectPlay : public GameWorld {
 protected:
  void Table(std::initializer_list<EffectDataPtr> records) {
    App().effectData_ = game::AppData::AdjustDataList(sys::Array<EffectDataPtr>(records));
  }
  // An effect of an image record with frame step wait + 1, length 10,
  // played with these command rows (row 0 the head).
  std::shared_ptr<Effect> WithRows(int32_t wait, std::initializer_list<IntArray> rows) {
    auto data = Record(EffectRow(1, 0, "0,-1,0,0,0").Set(12, std::to_string(wait)).Set(17, "10"));
    auto e = std::make_shared<Effect>();
    e->Init(nullptr, nullptr, data, Rows(rows), game::EffectScript());
    e->ExecuteScript();
    return e;
  }
  // The x parameter at each update count from 0 to last.
  static std::vector<float> XOverCounts(Effect& e, int32_t last) {
    std::vector<float> xs{e.param_[Effect::PARAM_X]};
    for (int32_t k = 1; k <= last; ++k) {
      e.Update();
      xs.push_back(e.param_[Effect::PARAM_X]);
    }
    return xs;
  }
};

TEST_F(EffectPlay, CommandRowEasesOverTheFrameStepTimesItsFrames) {
  for (int32_t wait : {0, 1}) {
    const int32_t w = wait + 1;
    auto e = WithRows(wait, {IntArray({0, 0, 1}), IntArray({0, 0, 100, 0, 9, 0})});
    const auto xs = XOverCounts(*e, 10 * w + 2);
    EXPECT_FLOAT_EQ(xs[0], 0) << w;
    EXPECT_NEAR(xs[static_cast<size_t>(5 * w)], 100.0f * static_cast<float>(5 * w) / static_cast<float>(10 * w - 1),
                0.01f)
        << w;
    EXPECT_LT(xs[static_cast<size_t>(10 * w - 2)], 100) << w;
    EXPECT_FLOAT_EQ(xs[static_cast<size_t>(10 * w - 1)], 100) << w;
    EXPECT_FLOAT_EQ(xs.back(), 100) << w;  // the row has stopped
  }
}

TEST_F(EffectPlay, RowsOnOneParameterAddTheirChanges) {
  auto e = WithRows(0, {IntArray({0, 0, 1}), IntArray({0, 0, 90, 0, 9, 0}), IntArray({0, 0, 40, 0, 4, 0}),
                        IntArray({3, 2, 2, 0, 9, 0})});
  const auto xs = XOverCounts(*e, 9);
  // Count 0 sets both rows' values (the later wins); the speed row then adds
  // 2 a count on top of both eased changes.
  EXPECT_FLOAT_EQ(xs[0], 0);
  EXPECT_NEAR(xs[4], 40 + 40 + 4 * 2, 0.01f);
  EXPECT_NEAR(xs[9], 90 + 40 + 9 * 2, 0.01f);
}

TEST_F(EffectPlay, WaitRowAndFixedRotation) {
  auto data = Record(EffectRow(1, 0, "0,-1,0,0,0").Set(8, "1").Set(17, "20"));
  Effect e;
  e.Init(nullptr, nullptr, data, Rows({IntArray({0, 0, 1}), IntArray({6, 2, 2, 0, -1, 0}), IntArray({7, 0, 90, 0, 9, 0})}),
         game::EffectScript());
  e.ExecuteScript();
  EXPECT_EQ(e.wait_, 2);
  EXPECT_EQ(e.GetFrameStep(), 3);
  for (int32_t k = 0; k < 6; ++k) e.Update();
  EXPECT_EQ(e.GetFrame(), 2);
  EXPECT_FLOAT_EQ(e.param_[Effect::PARAM_ROTATE], 0);  // the record fixes the rotation
}

TEST_F(EffectPlay, FramesAdvanceByTheStepAndTheEffectEnds) {
  auto data = Record(EffectRow(1, 0, "0,-1,0,0,0").Set(12, "1").Set(17, "3"));
  Effect e;
  e.Init(nullptr, nullptr, data);
  std::vector<int32_t> frames{e.GetFrame()};
  bool ended = false;
  int32_t updates = 0;
  while (!ended && updates < 20) {
    ended = e.Update();
    ++updates;
    frames.push_back(e.GetFrame());
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 2}));
  EXPECT_EQ(updates, 6);  // count W x L = 6

  auto endless = Record(EffectRow(2, 0, "0,-1,0,0,0").Set(17, "-2"));
  Effect forever;
  forever.Init(nullptr, nullptr, endless);
  EXPECT_EQ(forever.GetFrameLength(), Effect::ENDLESS_LENGTH);
  for (int32_t k = 0; k < 200; ++k) ASSERT_FALSE(forever.Update()) << k;
}

TEST_F(EffectPlay, ElementsFireAtTheirKeyFramesAndChildrenKeepTheParentAlive) {
  // Record 1 starts child 2 at frame 0 and again at frame 2 (moving the
  // second along x), and raises event 7 with arguments 5, 6 at frame 1.
  const auto root = Record(EffectRow(1, 1, "0,0,2@1,7,7,5,6@2,0,2,4&0,30,30,0,-1,0"));
  const auto child = Record(EffectRow(2, 0, "0,-1,0,0,0").Set(17, "3"));
  Table({root, child});
  auto e = std::make_shared<Effect>();
  e->Init(nullptr, nullptr, root);
  EXPECT_EQ(e->GetFrameLength(), 3);
  e->ExecuteScript();
  ASSERT_EQ(e->GetChildren().size(), 1u);
  EXPECT_EQ(e->GetChildren()[0]->GetFrameLength(), 3);
  EXPECT_TRUE(App().effectEvents_.empty());

  EXPECT_FALSE(e->Update());  // frame 1: the event
  ASSERT_EQ(App().effectEvents_.size(), 1u);
  const auto& evt = App().effectEvents_[0];
  EXPECT_EQ(evt->id_, 7);
  EXPECT_EQ(evt->effect_, e);
  EXPECT_EQ(evt->frame_, 1);
  ASSERT_EQ(evt->arg_.Length(), 2);
  EXPECT_EQ(evt->arg_[1], 6);

  EXPECT_FALSE(e->Update());  // frame 2: the second child, length 4 from its head
  ASSERT_EQ(e->GetChildren().size(), 2u);
  const auto second = e->GetChildren()[1];
  EXPECT_EQ(second->GetFrameLength(), 4);
  EXPECT_FLOAT_EQ(second->param_[Effect::PARAM_X], 30);
  EXPECT_EQ(&second->GetTopEffect(), e.get());
  EXPECT_FALSE(e->Update());  // count 3, frame 2 again: nothing fires twice
  ASSERT_EQ(e->GetChildren().size(), 1u);  // the first child ran its 3 frames
  EXPECT_EQ(e->GetChildren()[0], second);
  int32_t updates = 3;
  while (!e->Update() && updates < 50) ++updates;
  // The root's own length ran out at count 3; the second child, started at
  // count 2 with 4 frames, keeps it until the root's count 6.
  EXPECT_EQ(updates, 5);
  EXPECT_TRUE(e->GetChildren().empty());
}

TEST_F(EffectPlay, SelfStartingChildIsNotRecursed) {
  const auto loop = Record(EffectRow(1, 1, "0,0,1"));
  Table({loop});
  Effect e;
  e.Init(nullptr, nullptr, loop);
  e.ExecuteScript();
  EXPECT_TRUE(e.GetChildren().empty());
}

TEST_F(EffectPlay, FallAndResistanceShapeTheSpeeds) {
  struct Case {
    const char* fall;
    const char* resistance;
    float vx, vh;
    float wantVx, wantVh;
  };
  const Case cases[] = {
      {"500", "0", 0, 0, 0, -0.5f},          // gravity
      {"500", "0", 0, -30, 0, -29.7f},       // beyond the cap: damped by 0.99
      {"500", "0", 0, -19.8f, 0, -20},       // the cap
      {"-2000", "0", 0, 10, 0, 9.9f},        // rising, damped
      {"-2000", "0", 0, 1, 0, 2},            // below d: set to d
      {"0", "500", 10, 0, 5, 0},             // horizontal damping
      {"0", "500", 0.15f, 0, 0, 0},          // below 0.1: stopped
  };
  for (const auto& c : cases) {
    auto data = Record(EffectRow(1, 0, "0,-1,0,0,0").Set(15, c.resistance).Set(16, c.fall).Set(17, "10"));
    Effect e;
    e.Init(nullptr, nullptr, data);
    e.param_[Effect::PARAM_VX] = c.vx;
    e.param_[Effect::PARAM_VH] = c.vh;
    e.Update();
    EXPECT_NEAR(e.param_[Effect::PARAM_VX], c.wantVx, 1e-4) << c.fall << " " << c.resistance << " " << c.vx;
    EXPECT_NEAR(e.param_[Effect::PARAM_VH], c.wantVh, 1e-4) << c.fall << " " << c.resistance << " " << c.vh;
    EXPECT_NEAR(e.param_[Effect::PARAM_H], c.wantVh, 1e-4) << c.fall;
  }
}

TEST_F(EffectPlay, DelayHoldsTheEffect) {
  auto data = Record(EffectRow(1, 0, "0,-1,0,0,0").Set(17, "2"));
  Effect e;
  e.Init(nullptr, nullptr, data);
  e.delay_ = 2;
  EXPECT_FALSE(e.Update());
  EXPECT_FALSE(e.Update());
  EXPECT_EQ(e.GetCount(), 0);
  EXPECT_FALSE(e.Update());
  EXPECT_TRUE(e.Update());
}

TEST_F(EffectPlay, WaitsMultiplyDownTheTree) {
  // Record 1 (frame step 3) starts record 2 (frame step 2) at frame 0.
  const auto root = Record(EffectRow(1, 1, "0,0,2").Set(12, "2").Set(17, "20"));
  const auto child = Record(EffectRow(2, 0, "0,-1,0,0,0").Set(12, "1").Set(17, "10"));
  Table({root, child});
  auto e = std::make_shared<Effect>();
  e->Init(nullptr, nullptr, root);
  e->ExecuteScript();
  ASSERT_EQ(e->GetChildren().size(), 1u);
  const auto c = e->GetChildren()[0];
  EXPECT_EQ(c->GetWait(), 5);
  EXPECT_EQ(e->GetWait(), 2);
  std::vector<int32_t> frames;
  for (int32_t k = 1; k <= 13; ++k) {
    e->Update();
    frames.push_back(c->GetFrame());
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2}));
}

TEST_F(EffectPlay, KeyFrameFiresOnceWhileAWaitHoldsItAndAShakeLastsElevenFrames) {
  // A shake at key frame 3 on a frame step of 4, and a child raising a
  // flash at its frame 0; the events name the root's unit.
  const auto root = Record(EffectRow(1, 1, "3,1,3@0,0,2").Set(12, "3"));
  const auto child = Record(EffectRow(2, 1, "0,1,2,255,0,0,4"));
  Table({root, child});
  auto unit = std::make_shared<game::Fighter>();
  auto e = std::make_shared<Effect>();
  e->Init(nullptr, unit, root);
  EXPECT_EQ(e->GetFrameLength(), 14);
  e->ExecuteScript();
  for (int32_t k = 0; k < 30; ++k) e->Update();
  int32_t shakes = 0, flashes = 0;
  for (const auto& evt : App().effectEvents_) {
    EXPECT_EQ(evt->fighter_, unit);
    if (evt->id_ == Effect::Event::ID_SHAKE) ++shakes;
    if (evt->id_ == Effect::Event::ID_SILHOUETTE) {
      ++flashes;
      EXPECT_NE(evt->effect_, e);  // raised by the child
      EXPECT_EQ(evt->arg_.Length(), 4);
    }
  }
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(flashes, 1);
}

TEST_F(EffectPlay, DelayedRootPlaysItsFirstFrameWhenTheDelayEnds) {
  const auto root = Record(EffectRow(1, 1, "0,0,2"));
  const auto child = Record(EffectRow(2, 0, "0,-1,0,0,0").Set(17, "3"));
  Table({root, child});
  const auto e = App().AddEffectObject(nullptr, nullptr, 1, 0, 0, 0, 0, 0, sys::Array<float>({90}), 100, 2);
  EXPECT_TRUE(e->GetChildren().empty());
  EXPECT_FALSE(e->Update());
  EXPECT_TRUE(e->GetChildren().empty());
  EXPECT_FALSE(e->Update());
  EXPECT_EQ(e->GetChildren().size(), 1u);
}

TEST_F(EffectPlay, ScriptWithoutARecordLastsUntilItsLastElement) {
  Table({Record(EffectRow(1, 0, "0,-1,0,0,0").Set(17, "2"))});
  const game::EffectScript script({Rows({IntArray({0, 0, 1})}), Rows({IntArray({2, 0, 1})})});
  const auto e = App().AddEffectObject(nullptr, nullptr, script, 0, 0, 0, 0);
  EXPECT_EQ(e->GetFrameLength(), 3);
  EXPECT_EQ(e->GetChildren().size(), 1u);
  e->Update();
  e->Update();
  EXPECT_EQ(e->GetFrame(), 2);
  EXPECT_EQ(e->GetChildren().size(), 1u);  // the first ended, the second started
  EXPECT_EQ(e->GetChildren()[0]->GetCount(), 0);
}

class EffectWorld : public EffectPlay {
 protected:
  // 1: a script starting 2 at frame 0 with x 10 and speed 4 along x; 2: an
  // animation losing half its horizontal speed a frame; both with base
  // rotation 90.
  void SetUp() override {
    EffectPlay::SetUp();
    Table({Record(EffectRow(1, 1, "0,0,2&0,10,10,0,-1,0&3,4,4,0,-1,0").Set(9, "90")),
           Record(EffectRow(2, 0, "1,0").Set(9, "90").Set(15, "500").Set(17, "10"))});
    unit_->SetPosition(100, 10, 20);
    unit_->shockVector_ = {2, 1, 0};  // its move vector this frame
  }
  std::shared_ptr<game::Fighter> unit_ = std::make_shared<game::Fighter>();
};

TEST_F(EffectWorld, ChildWithAirResistanceIsCutLooseWithTheUnitsVelocity) {
  const auto root = App().AddEffectObject(nullptr, unit_, 1, 100, 10, 20, unit_->GetDepth());
  ASSERT_EQ(App().effectObjects_.size(), 2u);
  const auto loose = App().effectObjects_[1];
  EXPECT_TRUE(root->GetChildren().empty());
  ASSERT_EQ(root->GetIndependents().size(), 1u);
  EXPECT_EQ(root->GetIndependents()[0], loose);
  EXPECT_EQ(loose->parent_, nullptr);
  EXPECT_TRUE(loose->Check(EffectData::FLAG_REF_ONLY));
  EXPECT_EQ(loose->fighter_, unit_);
  const auto& p = loose->param_;
  EXPECT_FLOAT_EQ(p[Effect::PARAM_X], 110);
  EXPECT_FLOAT_EQ(p[Effect::PARAM_Y], 10);
  EXPECT_FLOAT_EQ(p[Effect::PARAM_H], 20);
  EXPECT_FLOAT_EQ(p[Effect::PARAM_NDEPTH], 0);
  EXPECT_FLOAT_EQ(p[Effect::PARAM_SCALE_X], 100);
  EXPECT_NEAR(p[Effect::PARAM_VX], 4 + 2, 1e-4);
  EXPECT_NEAR(p[Effect::PARAM_VY], 1, 1e-4);
  ASSERT_EQ(unit_->effectMoveBuffer_.size(), 1u);

  // It follows the unit's movement of this frame, then flies on its own.
  unit_->vx_ = 5;
  unit_->Update(false);
  EXPECT_NEAR(loose->param_[Effect::PARAM_X], 115, 1e-4);
  loose->Update();
  EXPECT_NEAR(loose->param_[Effect::PARAM_X], 115 + 3, 1e-4);

  // The spawner lasts while the loose node lives.
  for (int32_t k = 0; k < 5; ++k) EXPECT_FALSE(root->Update()) << k;
  loose->alive_ = false;
  EXPECT_TRUE(root->Update());
}

TEST_F(EffectWorld, ChildOfAReferenceOnlyRootKeepsItsOwnVelocity) {
  App().AddEffectObject(nullptr, unit_, 1, 100, 10, 20, 0, EffectData::FLAG_REF_ONLY);
  ASSERT_EQ(App().effectObjects_.size(), 2u);
  const auto loose = App().effectObjects_[1];
  EXPECT_FLOAT_EQ(loose->param_[Effect::PARAM_X], 110);
  EXPECT_NEAR(loose->param_[Effect::PARAM_VX], 4, 1e-4);
  EXPECT_TRUE(unit_->effectMoveBuffer_.empty());
}

TEST_F(EffectPlay, WorldTransformTurnsAndScalesTheChildren) {
  const auto image = Record(EffectRow(1, 0, "1,0").Set(9, "90").Set(17, "10"));
  auto root = std::make_shared<Effect>();
  root->Init(nullptr, nullptr, image);
  root->param_[Effect::PARAM_X] = 50;
  root->param_[Effect::PARAM_ROTATE] = 90;  // a quarter turn clockwise
  root->param_[Effect::PARAM_SCALE_X] = root->param_[Effect::PARAM_SCALE_Y] = 200;
  const auto child = root->AddEffect(nullptr, image, Rows({IntArray({0, 0, 2}), IntArray({0, 10, 10, 0, -1, 0})}));
  root->UpdateWorldTransform();
  EXPECT_NEAR(child->wtX_, 50, 1e-3);
  EXPECT_NEAR(child->wtH_, -20, 1e-3);  // right of the root, turned to below it and doubled
  EXPECT_FLOAT_EQ(child->wtScaleX_, 200);
  EXPECT_FLOAT_EQ(child->wtRotate_, 90);
  EXPECT_FLOAT_EQ(root->wtRotate_, 90);

  // A shape image draws above everything, unturned.
  const auto shape = Record(EffectRow(2, 0, "0,-2,1"));
  Effect banner;
  banner.Init(nullptr, nullptr, shape);
  banner.param_[Effect::PARAM_Y] = 3;
  banner.param_[Effect::PARAM_ROTATE] = 40;
  banner.UpdateWorldTransform();
  EXPECT_EQ(banner.wtDepth_, 600 + Effect::SHAPE_DEPTH);
  EXPECT_FLOAT_EQ(banner.wtRotate_, 0);
}

TEST_F(EffectPlay, AnimationsFacingAcrossTheirBaseAreMirrored) {
  Table({Record(EffectRow(1, 0, "1,0").Set(9, "90").Set(17, "10"))});
  struct Case {
    float direction;
    int32_t scaleX;
    float angle;
  };
  for (const Case c : {Case{180, 100, 90}, Case{270, -100, 0}}) {
    App().ClearZSortObjects();
    App().effectObjects_.clear();
    App().AddEffectObject(nullptr, nullptr, 1, 0.f, 0.f, 0.f, 0, 0, sys::Array<float>({c.direction}));
    App().RenderEffectObjects(nullptr, 0, 0);
    ASSERT_EQ(App().gameObjectSize_[0], 1) << c.direction;
    const auto& o = App().gameObjects_[0][0];
    EXPECT_EQ(o[AppData::GOBJP_SCALE_X], c.scaleX) << c.direction;
    EXPECT_EQ(o[AppData::GOBJP_ANGLE], static_cast<int32_t>(c.angle * 100)) << c.direction;  // hundredths
  }
}

TEST_F(EffectPlay, PerspectiveHidesANodeBehindTheCameraWithItsChildren) {
  const auto image = Record(EffectRow(1, 0, "0,-1,0,0,0").Set(17, "10"));
  auto view = std::make_shared<game::Viewport>();
  view->perspective_ = true;
  for (float y : {0.0f, 300.0f}) {
    App().ClearZSortObjects();
    auto root = std::make_shared<Effect>();
    root->Init(view, nullptr, image);
    root->param_[Effect::PARAM_Y] = y;
    const auto child = root->AddEffect(nullptr, image, Rows({IntArray({0, 0, 2}), IntArray({1, static_cast<int32_t>(-y), static_cast<int32_t>(-y), 0, -1, 0})}));
    EXPECT_EQ(child->view_, view);
    root->Render(view, 0, 0);
    EXPECT_EQ(App().gameObjectSize_[0], y == 0 ? 2 : 0) << y;
  }
}

TEST_F(EffectPlay, MoveShiftsFlaggedNodesAndTheirChildren) {
  const auto image = Record(EffectRow(1, 0, "0,-1,0,0,0").Set(17, "10"));
  for (int32_t flag : {0, EffectData::FLAG_SCROLL}) {
    auto root = std::make_shared<Effect>();
    root->Init(nullptr, nullptr, image);
    root->flag_ = flag;
    const auto child = root->AddEffect(nullptr, image, Rows({IntArray({0, 0, 2})}));
    root->Move(3, 4, 5, EffectData::FLAG_SCROLL);
    EXPECT_FLOAT_EQ(root->param_[Effect::PARAM_X], flag ? 3 : 0);
    EXPECT_FLOAT_EQ(child->param_[Effect::PARAM_H], 5);
    EXPECT_EQ(root->CheckParent(EffectData::FLAG_SCROLL), false);
    EXPECT_EQ(child->CheckParent(EffectData::FLAG_SCROLL), flag != 0);
  }
}

}  // namespace
}  // namespace gametest
