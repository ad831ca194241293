// Screen effects, effect objects and effect events of AppData: lifetimes,
// placement relative to a fighter, rotation, clearing, queuing into the
// depth lists, drawing of the effect images and the look-ups.

#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Effect;
using game::EffectData;
using game::EffectDataPtr;
using game::IntArray;
using Floats = sys::Array<float>;

// Goes through EffectData's own constructor, so what a test puts in a column with Set is parsed
// from text and not written into the fields.
EffectDataPtr Record(RowKit row) { return std::make_shared<EffectData>(row.Line()); }

std::shared_ptr<game::Fighter> FighterAt(float x, float y, float h, int32_t id = 1) {
  auto f = std::make_shared<game::Fighter>();
  f->SetPosition(x, y, h);
  f->id_ = id;
  return f;
}

// The numbers passed to AddEffectObject are record ids, and after AdjustDataList effectData_ is
// indexed by id: the script record stands third in the list but is read as effectData_[3].
class EffectObjects : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // 1: a still image of 5 frames; 2: the same with fixed rotation and base
    // rotation 30; 3: a script starting 1 at frame 0.
    App().effectData_ = AppData::AdjustDataList(sys::Array<EffectDataPtr>(
        {Record(EffectRow(1, 0, "0,-1,0,0,0").Set(17, "5")),
         Record(EffectRow(2, 0, "0,-1,0,0,0").Set(8, "1").Set(9, "30").Set(17, "5")),
         Record(EffectRow(3, 1, "0,0,1"))}));
  }
};

TEST_F(EffectObjects, ScreenEffectsAgeAndExpireByKind) {
  auto view = std::make_shared<game::Viewport>();
  view->id_ = 3;
  App().AddEffectSurplus(10, 20, 500);
  App().AddEffectPoint(11, 21, 7);
  App().AddEffectLightning(view);
  App().AddEffectFireworks(12, 22);
  App().AddEffectLightning(nullptr);  // no view: nothing to flash
  ASSERT_EQ(App().effect_.size(), 4u);
  EXPECT_EQ(App().effect_[0].Length(), AppData::EFFP_END);
  EXPECT_EQ(App().effect_[0][AppData::EFFP_ARG], 500);
  // The flash keeps the view's id, 3, as its argument and not the view itself, so the view has to
  // be looked up again when the flash is drawn.
  EXPECT_EQ(App().effect_[2][AppData::EFFP_ARG], 3);
  EXPECT_EQ(App().effect_[3][AppData::EFFP_TYPE], AppData::EFF_FIREWORKS);
  std::vector<size_t> sizes;
  // sizes[k - 1] is the count after update k. The flash goes at update 6 and the other three
  // together at update 21; three neighbours leaving in one pass would show up a removal loop that
  // steps over the entry after a removed one.
  for (int32_t k = 1; k <= 21; ++k) {
    App().UpdateEffect();
    sizes.push_back(App().effect_.size());
  }
  EXPECT_EQ(sizes[4], 4u);   // update 5
  EXPECT_EQ(sizes[5], 3u);   // update 6 ends the flash
  EXPECT_EQ(sizes[19], 3u);  // update 20
  EXPECT_EQ(sizes[20], 0u);  // update 21 ends the rest, none skipped
}

// A fighter's effect is stored as an offset so that it can follow the fighter: 110 - 100 = 10, 50
// - 40 = 10 and 35 - 20 = 15. With FLAG_REF_ONLY the given position is stored as it is.
TEST_F(EffectObjects, PositionIsKeptRelativeToTheFighterUnlessReferenceOnly) {
  const auto fighter = FighterAt(100, 40, 20);
  const auto rel = App().AddEffectObject(nullptr, fighter, 1, 110, 50, 35, 9000);
  EXPECT_FLOAT_EQ(rel->param_[Effect::PARAM_X], 10);
  EXPECT_FLOAT_EQ(rel->param_[Effect::PARAM_Y], 10);
  EXPECT_FLOAT_EQ(rel->param_[Effect::PARAM_H], 15);
  // Depth is made relative as well. A row is worth 200, so a fighter at y 40 has depth 8000 and
  // 9000 is stored as 1000.
  EXPECT_FLOAT_EQ(rel->param_[Effect::PARAM_NDEPTH], 9000 - 8000);
  const auto ref = App().AddEffectObject(nullptr, fighter, 1, 110, 50, 35, 9000, EffectData::FLAG_REF_ONLY);
  EXPECT_FLOAT_EQ(ref->param_[Effect::PARAM_X], 110);
  EXPECT_FLOAT_EQ(ref->param_[Effect::PARAM_H], 35);
  EXPECT_FLOAT_EQ(ref->param_[Effect::PARAM_NDEPTH], 9000);
  EXPECT_EQ(App().effectObjects_.size(), 2u);
  EXPECT_THROW(App().AddEffectObject(nullptr, nullptr, 9, 0, 0, 0, 0), sys::ArgumentOutOfRangeException);
}

TEST_F(EffectObjects, RotationTakesTheDirectionAgainstTheBaseRotation) {
  const game::EffectScript script = App().effectData_[3]->effectScript_;
  // For a turning effect rotate is the first float minus base: 45 - 30 = 15, or 45 - 90 = -45 when
  // a bare script falls back to base 90. Without floats the result is 0. A fixed record keeps its
  // base of 30 and ignores the 45.
  struct Case {
    const char* what;
    std::shared_ptr<Effect> effect;
    float base, rotate;
  };
  const Case cases[] = {
      {"script {45, 30}", App().AddEffectObject(nullptr, nullptr, script, 0.f, 0.f, 0.f, 0, 0, Floats({45, 30})), 30, 15},
      {"script {45}", App().AddEffectObject(nullptr, nullptr, script, 0.f, 0.f, 0.f, 0, 0, Floats({45})), 90, -45},
      {"script, no rotate", App().AddEffectObject(nullptr, nullptr, script, 0, 0, 0, 0), 90, 0},
      {"record {45}", App().AddEffectObject(nullptr, nullptr, 1, 0.f, 0.f, 0.f, 0, 0, Floats({45})), 0, 45},
      {"fixed record {45}", App().AddEffectObject(nullptr, nullptr, 2, 0.f, 0.f, 0.f, 0, 0, Floats({45})), 30, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(c.effect->baseRotate_, c.base) << c.what;
    EXPECT_FLOAT_EQ(c.effect->param_[Effect::PARAM_ROTATE], c.rotate) << c.what;
  }
  // The script's first frame took effect at once: the child of frame 0.
  EXPECT_EQ(cases[0].effect->GetChildren().size(), 1u);
}

// Cleared effects leave the list, but the pointers held here keep them readable, so alive_ tells a
// holder that its effect is over. kept survives its fighter's clear because a reference-only
// effect does not belong to the fighter.
TEST_F(EffectObjects, ClearsByFighterViewAndAllMarkTheEffectsDead) {
  const auto fighter = FighterAt(0, 0, 0);
  auto view = std::make_shared<game::Viewport>();
  const auto mine = App().AddEffectObject(nullptr, fighter, 1, 0, 0, 0, 0);
  const auto kept = App().AddEffectObject(nullptr, fighter, 1, 0, 0, 0, 0, EffectData::FLAG_REF_ONLY);
  const auto inView = App().AddEffectObject(view, nullptr, 1, 0, 0, 0, 0);
  const auto loose = App().AddEffectObject(nullptr, nullptr, 1, 0, 0, 0, 0);
  App().ClearEffectObjects(fighter);
  EXPECT_FALSE(mine->alive_);
  EXPECT_TRUE(kept->alive_);
  EXPECT_EQ(App().effectObjects_.size(), 3u);
  App().ClearEffectObjects(view);
  EXPECT_FALSE(inView->alive_);
  ASSERT_EQ(App().effectObjects_.size(), 2u);
  App().ClearEffectObjects(std::shared_ptr<game::Viewport>());  // the effects without a view
  EXPECT_TRUE(App().effectObjects_.empty());
  EXPECT_FALSE(kept->alive_);
  EXPECT_FALSE(loose->alive_);
  const auto last = App().AddEffectObject(nullptr, nullptr, 1, 0, 0, 0, 0);
  App().ClearEffectObjects();
  EXPECT_FALSE(last->alive_);
  EXPECT_TRUE(App().effectObjects_.empty());
}

TEST_F(EffectObjects, UpdateRemovesFinishedAndDeadEffects) {
  const auto a = App().AddEffectObject(nullptr, nullptr, 1, 0, 0, 0, 0);
  const auto b = App().AddEffectObject(nullptr, nullptr, 1, 0, 0, 0, 0);
  a->id_ = 5;
  b->id_ = 5;
  EXPECT_EQ(App().GetEffectObject(5), a);
  EXPECT_EQ(App().GetEffectObject(6), nullptr);
  // Killing an effect from outside only marks it. It stays in the list until the next
  // UpdateEffectObjects, which drops it and in the same pass counts b's first frame.
  a->alive_ = false;
  App().UpdateEffectObjects();
  ASSERT_EQ(App().effectObjects_.size(), 1u);
  EXPECT_EQ(App().GetEffectObject(5), b);
  for (int32_t k = 0; k < 3; ++k) App().UpdateEffectObjects();
  EXPECT_EQ(App().effectObjects_.size(), 1u);
  App().UpdateEffectObjects();  // the fifth count ends 5 frames
  EXPECT_TRUE(App().effectObjects_.empty());
  EXPECT_FALSE(b->alive_);
}

TEST_F(EffectObjects, RenderQueuesOneRecordPerImageInItsViewAfterTheDelay) {
  App().effectData_ = AppData::AdjustDataList(
      sys::Array<EffectDataPtr>({Record(EffectRow(1, 0, "1,6").Set(13, "1").Set(14, "200").Set(17, "5"))}));
  auto view = std::make_shared<game::Viewport>();
  const auto fighter = FighterAt(100, 40, 20);
  // The last argument, 1, is the delay in updates: the first render below queues nothing, the one
  // after a single update does.
  const auto e = App().AddEffectObject(nullptr, fighter, 1, 110.f, 50.f, 35.f, 30, 0, Floats({90}), 100, 1);
  App().AddEffectObject(view, nullptr, 1, 0, 0, 0, 0);  // another view
  App().ClearZSortObjects();
  App().RenderEffectObjects(nullptr, 5, 6);
  EXPECT_EQ(App().gameObjectSize_[0], 0);  // still delayed
  App().UpdateEffectObjects();
  // The stored offsets are 10, 10 and 15, so moving the fighter from x 100 to 150 moves the effect
  // to 160, while its y stays 40 + 10 = 50 and its height 20 + 15 = 35.
  fighter->SetPosition(150, 40, 20);  // the effect follows its fighter
  App().RenderEffectObjects(nullptr, 5, 6);
  ASSERT_EQ(App().gameObjectSize_[0], 1);
  ASSERT_EQ(App().effectObjectBuffer_.size(), 1u);
  EXPECT_EQ(App().effectObjectBuffer_[0], e);
  const IntArray& o = App().gameObjects_[0][0];
  EXPECT_EQ(o[AppData::GOBJP_TYPE], AppData::GOBJTYPE_EFFECT_OBJECT);
  // The queued id is a position in effectObjectBuffer_, which is how the drawing finds the effect
  // again, so the buffer has to stay as it is until the queue is drawn.
  EXPECT_EQ(o[AppData::GOBJP_ID], 0);
  EXPECT_EQ(o[AppData::GOBJP_X], 5 + 160);
  EXPECT_EQ(o[AppData::GOBJP_Y], 6 + 50 - 35);
  // The depth was made relative to the fighter's depth (8000) and its row
  // to the fighter's row: 30 - 8000, plus 10 rows, plus the fighter's 40.
  EXPECT_EQ(o[AppData::GOBJP_DEPTH], 30 - 8000 + 200 * 10 + 200 * 40);
  EXPECT_EQ(o[AppData::GOBJP_ALPHA], 2000 + 200);  // additive at the record's opacity
  App().RenderEffectObjects(view, 0, 0);
  EXPECT_EQ(App().effectObjectBuffer_.size(), 1u);  // emptied, then the other view's effect
}

TEST_F(EffectObjects, EventsAreFoundByFighterOrEffectAndRemovedByIdentity) {
  const auto fighter = FighterAt(0, 0, 0);
  const auto effect = App().AddEffectObject(nullptr, fighter, 1, 0, 0, 0, 0);
  auto shake = std::make_shared<game::EffectEvent>();
  shake->fighter_ = fighter;
  shake->id_ = game::EffectEvent::ID_SHAKE;
  auto flash = std::make_shared<game::EffectEvent>();
  flash->effect_ = effect;
  flash->id_ = game::EffectEvent::ID_SILHOUETTE;
  EXPECT_FALSE(App().OnEffectEvent(shake));  // no battle screen
  App().AddEffectEvent(shake);
  App().AddEffectEvent(flash);
  EXPECT_EQ(App().SearchEffectEvents(fighter, game::EffectEvent::ID_SHAKE), shake);
  // flash belongs to the effect, and that the effect hangs on this fighter does not count: the
  // search compares the event's own fighter or effect.
  EXPECT_EQ(App().SearchEffectEvents(fighter, game::EffectEvent::ID_SILHOUETTE), nullptr);
  EXPECT_EQ(App().SearchEffectEvents(effect.get(), game::EffectEvent::ID_SILHOUETTE), flash);
  App().RemoveEffectEvents(shake);
  EXPECT_EQ(App().SearchEffectEvents(fighter, game::EffectEvent::ID_SHAKE), nullptr);
  EXPECT_EQ(App().effectEvents_.size(), 1u);
  App().ClearEffectEvents();
  EXPECT_TRUE(App().effectEvents_.empty());
}

// Both fighters hold the same airplane. A search without a use type passes over the one in the
// hangar, though it stands first, and gives index 1; asking for USETYPE_HANGAR gives that one.
// Airplanes are compared by object, so a fresh Airplane finds nothing.
TEST_F(EffectObjects, LookUpsMatchTheSameObjectAndUseType) {
  auto plane = std::make_shared<game::Airplane>();
  auto hangar = FighterAt(0, 0, 0, 1);
  hangar->airplane_ = plane;
  hangar->useType_ = game::Fighter::USETYPE_HANGAR;
  auto flying = FighterAt(0, 0, 0, 2);
  flying->airplane_ = plane;
  App().fighters_ = {hangar, flying};
  EXPECT_EQ(App().SearchFighterIndex(plane), 1);
  EXPECT_EQ(App().SearchFighter(plane, game::Fighter::USETYPE_HANGAR), hangar);
  EXPECT_EQ(App().SearchFighter(std::make_shared<game::Airplane>()), nullptr);
  App().fighters_ = {hangar};
  EXPECT_EQ(App().SearchFighter(plane), nullptr);
  EXPECT_EQ(App().SearchFighterIndex(plane), -1);
  auto v = std::make_shared<game::Viewport>();
  v->id_ = 4;
  App().viewportList_ = {v};
  EXPECT_EQ(App().GetViewport(4), v);
  EXPECT_EQ(App().GetViewport(5), nullptr);
}

// Draws from an AppData of its own, app_, and not from App(). resCom_ and resEffect_ are the same
// pack, so a bank put into it is found through either.
class EffectDrawing : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    app_.resCom_ = pack;
    app_.resEffect_ = pack;
  }
  bool Lit(int32_t x, int32_t y) { return At(x, y) != engine::Color32{0, 0, 0, 255}; }

  AppData app_;
};

TEST_F(EffectDrawing, FlashFillsItsViewFadingAndNothingOnceTheViewIsGone) {
  auto view = std::make_shared<game::Viewport>();
  view->id_ = 2;
  view->SetViewportRect(10, 10, 20, 20);
  app_.viewportList_ = {view};
  app_.AddEffectLightning(view);
  app_.DrawEffect(g, 100, 100);  // the camera does not move the flash
  EXPECT_EQ(At(15, 15), (engine::Color32{255, 255, 255, 255}));
  EXPECT_FALSE(Lit(5, 5));
  EXPECT_FALSE(Lit(32, 32));
  engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  for (int32_t k = 0; k < 5; ++k) app_.UpdateEffect();
  app_.DrawEffect(g, 0, 0);
  EXPECT_FALSE(Lit(15, 15));  // faded out at frame 5
  app_.viewportList_.clear();
  // Frame 1 would still be bright, so the dark pixel shows the missing view and not the fade. The
  // entry is not dropped early for having lost its view; it goes on ageing.
  app_.effect_[0][AppData::EFFP_FRAME] = 1;
  app_.DrawEffect(g, 0, 0);
  EXPECT_FALSE(Lit(15, 15));
  app_.UpdateEffect();
  EXPECT_EQ(app_.effect_.size(), 1u);
}

TEST_F(EffectDrawing, PointGainRisesByItsEasing) {
  SetBank(AppData::RESCOM_NUM22, FontBank(12, 6, 8));
  app_.AddEffectPoint(60, 50, 7);
  std::vector<int32_t> tops;  // the first row of the digit, per frame
  for (int32_t k = 0; k < 6; ++k) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    app_.DrawEffect(g, 10, 10);
    int32_t top = -1;
    // The digit is told by its bank frame, 7 for the value 7. Its place is (60, 50) less the
    // camera's 10, so (50, 40), and the scan downward from y 20 stops at the first row showing
    // that frame.
    for (int32_t y = 20; y < 50 && top < 0; ++y) {
      if (FrameAt(50 + 4 + 1, y) == 7) top = y;
    }
    tops.push_back(top);
    app_.UpdateEffect();
  }
  // ty = y - camera - 1 - rise: rise 2 at frame 0, 10 from frame 4 on.
  EXPECT_EQ(tops.front(), 40 - 1 - 2);
  EXPECT_LT(tops[2], tops[1]);
  EXPECT_EQ(tops[4], 40 - 1 - 10);
  EXPECT_EQ(tops[5], 40 - 1 - 10);
}

// One bank frame is shown per game frame. After the third of three the picture is gone, although
// the entry itself lives on until its 21st update. The probe at (42, 42) lies inside the image
// drawn at (50 - 10, 60 - 20) = (40, 40).
TEST_F(EffectDrawing, FireworksShowTheBankFramesThenNothing) {
  SetBank(AppData::RESCOM_ITEM_USE_SUCCESS, FontBank(3, 6, 6));
  app_.AddEffectFireworks(50, 60);
  std::vector<int32_t> frames;
  for (int32_t k = 0; k < 4; ++k) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    app_.DrawEffect(g, 10, 20);
    frames.push_back(FrameAt(42, 42));
    app_.UpdateEffect();
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, -1}));
}

TEST_F(EffectDrawing, EffectObjectRecordsHoldTheLastFrameUnlessLooping) {
  SetBank(7, FontBank(3, 6, 6));
  auto effect = std::make_shared<Effect>();
  effect->image_ = IntArray({EffectData::IMGTYPE_SEB, 7});
  app_.effectObjectBuffer_ = {effect};
  // Frame 9 of a bank with three frames is held at the last one, 2. The record names its effect by
  // index 0 in effectObjectBuffer_; index 5 has no entry there and has to be skipped.
  app_.InsertGameObject(0, AppData::GOBJTYPE_EFFECT_OBJECT, 0, 0, 0, 9, 30, 30);
  app_.InsertGameObject(0, AppData::GOBJTYPE_EFFECT_OBJECT, 5, 0, 0, 1, 60, 30);  // no such effect
  app_.DrawZSortObjects(g, 0, false);
  EXPECT_EQ(FrameAt(32, 32), 2);
  EXPECT_EQ(FrameAt(62, 32), -1);
  effect->image_ = IntArray();
  engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  app_.DrawZSortObjects(g, 0, false);
  EXPECT_EQ(FrameAt(32, 32), -1);  // no image, nothing drawn
}

TEST_F(EffectDrawing, ScreenFillCoversTheViewOrTheDesignSquare) {
  Effect effect;
  // Without a view the fill reaches (239, 239), the far corner of a 240-pixel square; with one it
  // keeps to the view, here pixels 100 to 109. The last three ints are the colour.
  app_.DrawEffect(g, nullptr, 0, 0, &effect, IntArray({EffectData::IMGTYPE_SHAPE, EffectData::SHAPE_SCREEN, 0, 255, 0}),
                  0);
  EXPECT_EQ(At(239, 239), (engine::Color32{0, 255, 0, 255}));
  engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  auto view = std::make_shared<game::Viewport>();
  view->SetViewportRect(100, 100, 10, 10);
  app_.DrawEffect(g, view, 0, 0, &effect, IntArray({EffectData::IMGTYPE_SHAPE, EffectData::SHAPE_SCREEN, 0, 0, 255}),
                  0);
  EXPECT_EQ(At(105, 105), (engine::Color32{0, 0, 255, 255}));
  EXPECT_FALSE(Lit(95, 95));
  // A banner without a text and an unknown image type draw nothing.
  engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  app_.DrawEffect(g, nullptr, 120, 120, &effect, IntArray({EffectData::IMGTYPE_SHAPE, EffectData::SHAPE_TEXT, 0}), 8);
  app_.DrawEffect(g, nullptr, 120, 120, &effect, IntArray({5, 0, 0}), 8);
  EXPECT_FALSE(Lit(120, 120));
}

// Rows of the screen where a banner drawn about y 100 lit a pixel.
class BannerDrawing : public EffectDrawing {
 protected:
  // Gives the first and last lit row of a freshly cleared screen, or -1 for both if nothing was
  // lit. The text is set on the root and reached through the child's parent_, a plain pointer, so
  // root has to live until the drawing is done.
  std::pair<int32_t, int32_t> LitRows(int32_t style, int32_t frame) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    auto root = std::make_shared<Effect>();
    root->arg_ = orvel::String(u"ああああ");
    auto child = std::make_shared<Effect>();
    child->parent_ = root.get();
    app_.DrawEffect(g, nullptr, 120, 100, child.get(),
                    IntArray({EffectData::IMGTYPE_SHAPE, EffectData::SHAPE_TEXT, style}), frame);
    int32_t top = -1, bottom = -1;
    for (int32_t y = 60; y < 140; ++y) {
      for (int32_t x = 60; x < 180; ++x) {
        if (!Lit(x, y)) continue;
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
    return {top, bottom};
  }
};

// At frame 8 the band has its full 16 pixels, from 100 - 8 = 92 to 107. At frame 22 it is closing,
// so its top row lies lower than that, and at frame 23 nothing is left.
TEST_F(BannerDrawing, BandOpensOverEightFramesAndClosesAfterTwentyOne) {
  EXPECT_EQ(LitRows(0, 0).first, -1);  // height 0
  const auto open = LitRows(0, 8);
  ASSERT_NE(open.first, -1);
  EXPECT_GE(open.first, 92);  // within the 16-pixel band about y 100
  EXPECT_LE(open.second, 107);
  const auto closing = LitRows(0, 22);
  ASSERT_NE(closing.first, -1);
  EXPECT_GT(closing.first, open.first);
  EXPECT_EQ(LitRows(0, 23).first, -1);
  // A full-screen style is not clipped to a band.
  EXPECT_NE(LitRows(2, 0).first, -1);
}

}  // namespace
}  // namespace gametest
