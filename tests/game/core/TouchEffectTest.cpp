// Touch feedback: the 400 ms life on the monotonic clock, the pool, the
// removals, the motion step and the additive ghost of the box kind.

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/data/AirplaneData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/ShapeData.h"
#include "game/core/AppData.h"
#include "game/core/TouchEffect.h"
#include "game/data/Character.h"
#include "game/model/DataPack.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/ScreenPixels.h"
#include "game/core/TouchEffectManager.h"
#include "tests/support/game/SceneKit.h"
#include "tests/support/TestClocks.h"

namespace gametest {
namespace {

using game::TouchEffect;
using game::TouchEffectManager;

class TouchEffects : public ::testing::Test {
 protected:
  void SetUp() override { TouchEffectManager::ResetForTest(); }
  void TearDown() override { TouchEffectManager::ResetForTest(); }
  TouchEffectManager& M() { return TouchEffectManager::GetInstance(); }

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<orvel::SurfaceBase> pad_ = std::make_shared<orvel::SurfaceBase>();
  std::shared_ptr<orvel::SurfaceBase> view_ = std::make_shared<orvel::SurfaceBase>();
};

TEST_F(TouchEffects, GhostLivesFor400MillisOfTheMonotonicClock) {
  M().AddEffect(pad_, TouchEffect::ID_BUTTON, 0, 0, nullptr);
  clock_->Set(-5000000);  // the wall clock moved back: no effect on the age
  clock_->Advance(399);
  M().Frame();
  EXPECT_EQ(M().effects.size(), 1u);
  clock_->Advance(1);
  M().Frame();
  EXPECT_TRUE(M().effects.empty());
}

TEST_F(TouchEffects, PoolReusesEndedObjectsWithAFreshState) {
  orvel::TouchComponent c;
  c.id = 3;
  c.value = 9;
  const auto a = M().AddEffect(pad_, TouchEffect::ID_ROOMOBJ, 1, 2, &c);
  a->var_ = std::array<int32_t, 2>{4, 5};  // a pose remembered by its first draw
  a->vx_ = 10;
  EXPECT_EQ(a->key_, c.GetKey());
  const auto b = M().AddEffect(pad_, TouchEffect::ID_BUTTON, 0, 0, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->key_, 0);
  M().RemoveEffect(a);
  const auto again = M().AddEffect(view_, TouchEffect::ID_ROOMOBJ, 7, 8, nullptr);
  EXPECT_EQ(again, a);  // the free pooled object
  EXPECT_FALSE(again->var_.has_value());
  EXPECT_EQ(again->vx_, 0);
  EXPECT_EQ(again->surface_, view_);
  EXPECT_EQ(M().effectsBuffer_.size(), 2u);
  M().Clear();
  EXPECT_TRUE(M().effects.empty());
  EXPECT_EQ(M().effectsBuffer_.size(), 2u);
}

TEST_F(TouchEffects, RemovalsBySurfaceKindAndComponent) {
  orvel::TouchComponent c1, c2;
  c1.id = 3;
  c1.value = 1;
  c2.id = 3;
  c2.value = 2;
  struct Case {
    const char* what;
    std::function<void()> remove;
    size_t left;
  };
  const Case cases[] = {
      {"surface", [&] { M().RemoveSurface(pad_.get()); }, 1},
      {"kind", [&] { M().RemoveId(TouchEffect::ID_TAB); }, 2},
      {"component id", [&] { M().RemoveComponentId(pad_.get(), 3); }, 2},
      {"component key", [&] { M().RemoveComponentKey(pad_.get(), c2.GetKey()); }, 3},
      {"index", [&] { M().RemoveEffect(0); }, 3},
      {"index outside", [&] { M().RemoveEffect(4); }, 4},
  };
  for (const auto& c : cases) {
    M().Clear();
    M().AddEffect(pad_, TouchEffect::ID_BUTTON, 0, 0, &c1);
    M().AddEffect(pad_, TouchEffect::ID_TAB, 0, 0, &c2);
    M().AddEffect(pad_, TouchEffect::ID_TAB, 0, 0, nullptr);
    M().AddEffect(view_, TouchEffect::ID_BUTTON, 0, 0, &c1);
    c.remove();
    EXPECT_EQ(M().effects.size(), c.left) << c.what;
  }
}

TEST_F(TouchEffects, MotionStopsAVelocityThatWouldTurn) {
  TouchEffect e;
  e.Init(pad_, TouchEffect::ID_BUTTON, 5, 5, nullptr);
  e.vx_ = 10;
  e.vy_ = 4;
  e.ay_ = -100;
  clock_->Advance(100);
  EXPECT_FALSE(e.Frame());
  EXPECT_FLOAT_EQ(e.x_, 6);
  EXPECT_FLOAT_EQ(e.y_, 5.4f);
  EXPECT_FLOAT_EQ(e.vx_, 10);
  EXPECT_FLOAT_EQ(e.vy_, 0);  // 4 - 10 would turn: stopped
}

class TouchGhosts : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    TouchEffectManager::ResetForTest();
    surface_->SetScaleRatio(200);
    surface_->SetLocation(10, 20);
  }
  void TearDown() override {
    TouchEffectManager::ResetForTest();
    SceneScreen::TearDown();
  }
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(0);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<orvel::SurfaceBase> surface_ = std::make_shared<orvel::SurfaceBase>();
};

TEST_F(TouchGhosts, BoxThreeColoursInDesignUnits) {
  TouchEffect::FillRect3(g, 10, 10, 10, 10, 0xFF0000, 0x00FF00, 0x0000FF);
  EXPECT_EQ(At(10, 14), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(11, 14), (engine::Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(14, 14), (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(At(21, 14), (engine::Color32{0, 0, 0, 255}));
}

TEST_F(TouchGhosts, GradationBoxIsDrawnAdditivelyOnTheSurfaceScale) {
  auto& m = TouchEffectManager::GetInstance();
  m.AddEffect(surface_, TouchEffect::ID_GRADATION_BOX, 0, 0, nullptr, TouchEffect::Rect{5, 5, 20, 20});
  m.AddEffect(surface_, TouchEffect::ID_GRADATION_BOX, 0, 0, nullptr);  // without a rectangle: nothing
  m.Draw(g);
  // Design (5 + 2 .. 25 - 2) at scale 2 from (10, 20): the fill covers
  // pixels 24 to 55 across; colour (220, 255, 91) at source ratio 160.
  const engine::Color32 fill = At(40, 50);
  EXPECT_NEAR(fill.r, 220 * 160 / 255, 2);
  EXPECT_NEAR(fill.g, 160, 2);
  EXPECT_NEAR(fill.b, 91 * 160 / 255, 2);
  EXPECT_EQ(At(5, 5), (engine::Color32{0, 0, 0, 255}));
  // The edges on the surface's scale: the first outline at pixel 20, the
  // fill from 24 to 55.
  EXPECT_EQ(At(19, 50), (engine::Color32{0, 0, 0, 255}));
  EXPECT_NEAR(At(20, 50).r, 188 * 160 / 255, 2);
  EXPECT_NEAR(At(24, 50).b, 91 * 160 / 255, 2);
  EXPECT_NEAR(At(55, 50).b, 91 * 160 / 255, 2);
  EXPECT_EQ(At(60, 50), (engine::Color32{0, 0, 0, 255}));
  EXPECT_EQ(g.GetRenderModeOperator(), orvel::Graphics::OP_REPL);  // restored
  EXPECT_EQ(g.GetRenderModeSrcRatio(), 255);
  clock_->Advance(400);
  m.Frame();
  EXPECT_TRUE(m.effects.empty());
}

}  // namespace
}  // namespace gametest

// The ghosts of the tab, lottery, field-arrow and room-object kinds.
namespace gametest {
namespace {

class SceneGhosts : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    TouchEffectManager::ResetForTest();
    App().frmGame_ = std::make_shared<game::GameForm>();
    App().frmField_ = std::make_shared<game::FieldForm>();
  }
  void TearDown() override {
    TouchEffectManager::ResetForTest();
    SceneWorld::TearDown();
  }
  std::shared_ptr<TouchEffect> Add(int32_t id, std::any arg) {
    return TouchEffectManager::GetInstance().AddEffect(surface_, id, 0, 0, nullptr, std::move(arg));
  }
  void DrawAll() {
    ClearScreen();
    TouchEffectManager::GetInstance().Draw(g);
  }
  // A person of the pub standing for a resident with a 6 x 6 body frame.
  std::shared_ptr<game::RoomObject> Resident(int32_t type, int32_t charaId) {
    auto chara = std::make_shared<game::Character>(charaId);
    chara->head_ = -1;
    chara->talk_ = 0;
    // Frame f of bank 1 cuts its 6 x 6 picture at u = 6 f of sheet 0.
    App().resResident_ = MakeSet(2, 1);
    App().resResident_->img[0] = CoordSheet(40, 40);
    PutBank(App().resResident_, 1,
            PieceBank(4, {{Piece(0, 0, 0, 0, 0, 0, 6, 6), Piece(1, 0, 0, 0, 6, 0, 6, 6), Piece(2, 0, 0, 0, 12, 0, 6, 6),
                           Piece(3, 0, 0, 0, 18, 0, 6, 6)}}));
    auto obj = std::make_shared<game::RoomObject>();
    obj->type_ = type;
    obj->data_ = std::make_shared<game::DataPack>(chara);
    obj->seb_ = 1;
    obj->frame_ = 3;
    obj->x_ = 50;
    obj->y_ = 60;
    obj->h_ = 10;
    return obj;
  }
  game::GameForm& Base() { return static_cast<game::GameForm&>(*App().frmGame_); }

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(0);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<orvel::SurfaceBase> surface_ = std::make_shared<orvel::SurfaceBase>();
};

TEST_F(SceneGhosts, ATabGlowsAsItsGradientAndGrowsAboutItsCentre) {
  surface_->SetScaleRatio(200);
  surface_->SetLocation(10, 20);
  Add(TouchEffect::ID_TAB, std::vector<int32_t>{5, 5, 20, 20, 7});  // the shell's list, options after the box
  DrawAll();
  // Design (5, 5, 20, 20) at scale 2 from (10, 20): pixels 20 to 59, 30 to
  // 69; from (251, 213, 104) at the top to (248, 246, 223), at ratio 180.
  EXPECT_NEAR(At(40, 30).b, 104 * 180 / 255, 3);
  EXPECT_NEAR(At(40, 69).b, (104 + 119 * 19 / 20) * 180 / 255, 3);  // the last of 20 lines
  EXPECT_NEAR(At(40, 30).r, 251 * 180 / 255, 3);
  EXPECT_EQ(At(18, 50), (engine::Color32{0, 0, 0, 255}));
  // Step 4: 1.2 times about the centre pixel (40, 50), at ratio 100.
  clock_->Advance(200);
  DrawAll();
  EXPECT_NE(At(18, 50), (engine::Color32{0, 0, 0, 255}));
  EXPECT_NEAR(At(40, 50).g, 230 * 100 / 255, 8);
  EXPECT_EQ(g.GetRenderModeOperator(), orvel::Graphics::OP_REPL);
}

TEST_F(SceneGhosts, ALotteryButtonShowsItsSpriteAtTheCentre) {
  App().resLottery_ = MakeSet(19, 0);
  PutBank(App().resLottery_, TouchEffect::LOTTERY_BUTTON_SEB, FontBank(2, 6, 6));
  Add(TouchEffect::ID_LOT_BTN, std::vector<int32_t>{35, 45, 0, 0});
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{35, 45, 41, 51}));
  App().resLottery_.reset();
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(SceneGhosts, AFieldArrowFollowsTheMapCameraAndDoublesAboutItsCentre) {
  App().resField_ = MakeSet(11, 0);
  PutBank(App().resField_, TouchEffect::FIELD_ARROW_SEB, FontBank(4, 6, 4));
  auto& field = static_cast<game::FieldForm&>(*App().frmField_);
  field.camX_ = 5;
  field.camY_ = 3;
  Add(TouchEffect::ID_FIELD_ARW, std::array<int32_t, 3>{20, 10, 2});
  DrawAll();
  // At (20 - 5, 10 + 54 - 3) = (15, 61), 6 x 4, twice its size about (18, 63).
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{12, 59, 24, 67}));
  Add(TouchEffect::ID_FIELD_ARW, std::string("no arrow"));  // another argument: nothing more
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{12, 59, 24, 67}));
}

TEST_F(SceneGhosts, ARoomObjectGhostKeepsThePoseOfTheTouch) {
  auto obj = Resident(game::RoomObject::TYPE_CHARA, 2);
  obj->count_ = 7;
  Base().cam_[0] = {10, 20};
  const auto e = Add(TouchEffect::ID_ROOMOBJ, obj);
  DrawAll();
  // At (0 + 50 - 10, 25 + 60 - 10 - 20) = (40, 55), doubled about
  // (40, 55 - 6 / 3).
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{40, 57, 52, 69}));
  ASSERT_TRUE(e->var_.has_value());
  EXPECT_EQ((std::any_cast<std::array<int32_t, 2>>(e->var_)), (std::array<int32_t, 2>{3, 7}));
  obj->frame_ = 0;
  obj->count_ = 99;
  DrawAll();
  EXPECT_EQ((std::any_cast<std::array<int32_t, 2>>(e->var_)), (std::array<int32_t, 2>{3, 7}));

  // Half the parallax: the camera's y of 20 lifts it by 10 instead of 20.
  obj->scroll_ = 200;
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds()[1], 57 + 10);
  // Invisible objects leave no ghost.
  obj->flag_ = game::RoomObject::FLAG_INVISIBLE;
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(SceneGhosts, GuestsAndPubObjectsAddTheirSeatPieces) {
  App().resPub_ = MakeSet(42, 0);
  for (int32_t seb : {7, 31, 32, 33, 34, 39, 41}) PutBank(App().resPub_, seb, FontBank(2, 3, 3));
  App().resGame_ = MakeSet(45, 0);
  PutBank(App().resGame_, 44, FontBank(2, 3, 3));
  struct Case {
    int32_t type, chara;
    int32_t dx, dy, frame;
    bool body;
  } cases[] = {
      {game::RoomObject::TYPE_GUEST, game::AppData::CHARA_TANSEL, 0, -4, 1, false},
      {game::RoomObject::TYPE_GUEST, game::AppData::CHARA_ABFALLA, -1, -5, 0, true},
      {game::RoomObject::TYPE_GUEST, game::AppData::CHARA_INSTRUCTOR, -8, -2, 0, true},
      {game::RoomObject::TYPE_GUEST, game::AppData::CHARA_PAINT_SHOP, -9, -6, 0, true},
      {game::RoomObject::TYPE_GUEST, game::AppData::CHARA_BRUMLO, 0, 0, 1, false},
      {game::RoomObject::TYPE_GUEST, game::AppData::CHARA_BELL, 0, 0, 1, false},
      {TouchEffect::PUB_SEAT_A, 2, 0, 0, 1, false},
      {TouchEffect::PUB_SEAT_B, 2, 0, 0, 1, false},
      {game::RoomObject::TYPE_GUEST, 2, 0, 0, -1, true},  // a guest without a seat piece
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chara * 100 + c.type);
    auto obj = Resident(c.type, c.chara);
    obj->count_ = 10;  // blink 1; the lounger's pose (10 / 25) % 2 is 0
    TouchEffect e;
    e.Init(surface_, TouchEffect::ID_ROOMOBJ, 0, 0, nullptr);
    ClearScreen();
    e.DrawRoomObject(g, *obj);
    // The object stands at (50, 25 + 60 - 10) = (50, 75).
    EXPECT_EQ(FrameAt(50 + c.dx, 75 + c.dy), c.frame);
    const auto body = SourceAt(54, 79);
    EXPECT_EQ(body.has_value(), c.body) << "the body";
    if (c.body) {
      EXPECT_EQ(body->first, 18 + 4) << "the body in the object's frame";
    }
  }
}

// The field-cell and plane kinds: the map cell or the squad marker on the
// field map, and a hangar aircraft with its room object.
class MapAndPlaneGhosts : public SceneGhosts {
 protected:
  game::FieldForm& Map() { return static_cast<game::FieldForm&>(*App().frmField_); }
};

TEST_F(MapAndPlaneGhosts, ACellGhostIsTheCellSpriteUnderTheMapCamera) {
  App().resField_ = MakeSet(28, 0);
  PutBank(App().resField_, TouchEffect::FIELD_CELL_SEB, FontBank(2, 6, 4));
  Map().camX_ = 5;
  Map().camY_ = 3;
  // Column 2 of row 1 has its corner at (60 - 8, 16); the marker stands
  // elsewhere.
  const auto chip = std::make_shared<game::FieldChip>(2, 1);
  EXPECT_EQ(chip->x_, 52);
  EXPECT_EQ(chip->y_, 16);
  Add(TouchEffect::ID_FIELD_CELL, TouchEffect::FieldCellArg{chip, 0, 0, 0});
  DrawAll();
  // At (52 - 5, 16 + 54 - 3) = (47, 67), 6 x 4, twice its size about (50, 69).
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{44, 65, 56, 73}));
  // Step 5: 3.5 times about the same centre.
  clock_->Advance(250);
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{39, 62, 60, 76}));
  clock_->Advance(200);  // past the last step
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(MapAndPlaneGhosts, TheCellUnderTheMarkerShowsTheBobbingMarker) {
  // Frame 0 of the marker is 4 x 4, frame 1 (the pose the centre is taken
  // from at count 3) 8 x 8.
  App().resField_ = MakeSet(28, 1);
  App().resField_->img[0] = CoordSheet(40, 40);
  PutBank(App().resField_, TouchEffect::FIELD_MARKER_SEB,
          PieceBank(3, {{Piece(0, 0, 0, 0, 0, 0, 4, 4), Piece(1, 0, 0, 0, 0, 0, 8, 8), Piece(2, 0, 0, 0, 0, 0, 4, 4)}}));
  PutBank(App().resField_, TouchEffect::FIELD_CELL_SEB, FontBank(2, 6, 4));
  Map().camX_ = 5;
  const auto chip = std::make_shared<game::FieldChip>(2, 1);
  struct Case {
    int32_t count;
    std::array<int32_t, 4> lit;
  } cases[] = {
      // (60, 20 - 11) = (60, 9), doubled about its own centre (62, 11).
      {0, {58, 7, 66, 15}},
      // 4 sin 105 degrees lifts it by 3 to (60, 12); the centre is that of
      // frame 1, (64, 16).
      {3, {56, 8, 64, 16}},
  };
  for (const Case& c : cases) {
    TouchEffectManager::GetInstance().Clear();
    Add(TouchEffect::ID_FIELD_CELL, TouchEffect::FieldCellArg{chip, 60, 20, c.count});
    DrawAll();
    EXPECT_EQ(testsupport::ScreenLitBounds(), c.lit) << c.count;
  }
  // The map pixel (60, 20) is in that cell; (49, 20) and (60, 32) are not.
  EXPECT_EQ(game::Field::GetCellLocation(60, 20), (std::array<int32_t, 2>{2, 1}));
  EXPECT_EQ(game::Field::GetCellLocation(49, 20), (std::array<int32_t, 2>{1, 1}));
  EXPECT_EQ(game::Field::GetCellLocation(60, 32), (std::array<int32_t, 2>{2, 2}));
  // Left of and above the map the lower cell is taken.
  EXPECT_EQ(game::Field::GetCellLocation(-1, -1), (std::array<int32_t, 2>{-1, -1}));
}

TEST_F(MapAndPlaneGhosts, APlaneGhostGrowsAboutTheMiddleOfTheAircraft) {
  // A model whose land pose draws one 40 x 20 piece and whose render
  // rectangle is (-10, -20, 40, 20).
  App().resAirplane_ = MakeSet(game::AppData::RESAIRPLANE_00 + 1, 6);
  App().resAirplane_->img[5] = CoordSheet(60, 60);
  std::vector<democontent::bank::Rec> line;
  for (int16_t f = 0; f < 3; ++f) line.push_back(Piece(f, 5, -10, -20, 0, 0, 40, 20));
  PutBank(App().resAirplane_, game::AppData::RESAIRPLANE_00, PieceBank(3, {line}));
  auto model = std::make_shared<game::AirplaneData>();
  model->image_ = 0;
  auto shape = std::make_shared<game::ShapeData>();
  for (int32_t type = 0; type < game::ShapePattern::TYPE_END; ++type) {
    auto pattern = std::make_shared<game::ShapePattern>();
    pattern->type_ = type;
    pattern->frame_ = type;
    pattern->renderRect_ = std::make_shared<std::array<int32_t, 4>>(std::array<int32_t, 4>{-10, -20, 40, 20});
    shape->patterns_[static_cast<size_t>(type)] = pattern;
  }
  App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(model->GetShapeIndex() + 1);
  App().airplaneShape_[model->GetShapeIndex()] = shape;
  auto plane = std::make_shared<game::Airplane>();
  plane->Init(model, 0);

  auto obj = std::make_shared<game::RoomObject>();
  obj->type_ = game::RoomObject::TYPE_PLANE;
  obj->scene_ = game::RoomObject::SCENE_HANGAR;
  obj->data_ = std::make_shared<game::DataPack>(plane);
  obj->x_ = 80;
  obj->y_ = 90;
  obj->h_ = 5;
  obj->frame_ = 2;
  obj->count_ = 6;
  Base().cam_[1] = {10, 20};
  // The object's place: (0 + 80 - 10, 25 + 90 - 5 - 20) = (70, 90).
  ClearScreen();
  App().DrawAirplane(g, 70, 90, 0, game::Fighter::COORDTYPE_CENTER, plane, 0, nullptr, 3, 100, 0, 0, false);
  const auto plain = testsupport::ScreenLitBounds();
  ASSERT_NE(plain[2], -1);

  const auto e = Add(TouchEffect::ID_PLANE, obj);
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds(), plain);  // step 0 is the aircraft as it stands
  ASSERT_TRUE(e->var_.has_value());
  EXPECT_EQ((std::any_cast<std::array<int32_t, 2>>(e->var_)), (std::array<int32_t, 2>{2, 6}));

  // Step 5: twice the size about (70, 90 - 20 + 20 / 2).
  clock_->Advance(250);
  DrawAll();
  const int32_t px = 70, py = 80;
  EXPECT_EQ(testsupport::ScreenLitBounds(),
            (std::array<int32_t, 4>{px + 2 * (plain[0] - px), py + 2 * (plain[1] - py), px + 2 * (plain[2] - px),
                                    py + 2 * (plain[3] - py)}));
  // An object that stands for no aircraft leaves no ghost.
  obj->data_.reset();
  DrawAll();
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

}  // namespace
}  // namespace gametest
