// Work signs above hangar floors, the parts cart, reinforcement slots with
// their materials and decorations, on the software screen. Shapes are
// coloured by the frame they stand for; bars and glows are cut from a
// coordinate sheet so their length or frame shows in the pixels.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/graphics/Graphics.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/DecorationData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using democontent::bank::NamedRect;
using game::AppData;
using game::HangarFloor;
using game::LaboTask;
using Slot = game::Parts::ReinforceSlot;

constexpr int32_t X = 100;
constexpr int32_t Y = 120;
constexpr int64_t MINUTE = 60000;

class WorkWidgets : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    game_ = MakeSet(80, 1);
    game_->img[0] = CoordSheet(80, 80);
    hangar_ = MakeSet(50, 0);
    // The board a shape line, the bar 30 pixels of sheet row 10.
    PutBank(game_, AppData::RESGAME_LABO_BAR,
            PieceBank(2, {{NamedRect(0, 0, 0, 80, 1, 0), Piece(1, 0, 0, 0, 0, 10, 30, 1)}}));
    PutBank(game_, AppData::RESGAME_INFOBAR_ICON, FontBank(8, 20, 16));
    // Work gauge: frame 3 (the fill) one pixel of sheet row 23.
    PutBank(game_, AppData::RESGAME_WORK_GAUGE,
            PieceBank(4, {{Piece(0, 0, 0, 0, 0, 20, 2, 1), Piece(1, 0, 0, 0, 0, 21, 1, 1),
                           Piece(2, 0, 0, 0, 0, 22, 2, 1), Piece(3, 0, 0, 0, 0, 23, 1, 1)}}));
    PutBank(hangar_, AppData::RESHANGAR_LABO_MSG, FontBank(1, 6, 2));
    PutBank(hangar_, AppData::RESHANGAR_LABO_STR, FontBank(2, 10, 4));
    SetBank(AppData::RESCOM_NUM33, FontBank(11, 4, 6));
    App().resGame_ = game_;
    App().resHangar_ = hangar_;
    App().resCom_ = pack;
    ClearScreen();
  }
  HangarFloor& Floor(int32_t model) {
    floor_ = std::make_shared<HangarFloor>();
    floor_->modelId_ = model;
    // The floor table knows the model by its place.
    auto record = std::make_shared<game::FloorData>();
    record->name_ = orvel::String(u"Lab");
    sys::Array<std::shared_ptr<game::FloorData>> table(model + 1);
    table[model] = record;
    App().floorData_ = table;
    return *floor_;
  }
  // Pixels of sheet row `row` on screen row y between x0 and x1.
  static int32_t Count(int32_t row, int32_t y, int32_t x0, int32_t x1) {
    int32_t n = 0;
    for (int32_t x = x0; x <= x1; ++x) n += SheetRow(x, y) == row ? 1 : 0;
    return n;
  }
  int64_t Now() const { return clock_->NowMillis(); }

  std::shared_ptr<orvel::ResourceManager> game_;
  std::shared_ptr<orvel::ResourceManager> hangar_;
  std::shared_ptr<HangarFloor> floor_;
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(50'000'000);
  sys::ScopedClock scoped_{clock_};
};

TEST_F(WorkWidgets, LaboratorySignShowsProgressTimeAndTaskLabel) {
  auto& floor = Floor(HangarFloor::MODEL_LABORATORY);
  floor.laboTask_.type_ = LaboTask::TYPE_ANALYZE;
  floor.laboTask_.totalTime_ = 10 * MINUTE;
  floor.laboTask_.passageTime_ = 6 * MINUTE;
  App().DrawLaboMessage(g, X, Y, floor_);
  EXPECT_EQ(FrameAt(X - 40, Y - 46), 0) << "the board";
  EXPECT_EQ(Count(10, Y - 45, X - 45, X - 2), 18) << "60 % of the 30-pixel bar from X - 39";
  EXPECT_EQ(SheetRow(X - 39, Y - 45), 10);
  // 4:00 right-aligned at X + 19: "4" at X - 1, ":" at X + 4, "00" after.
  EXPECT_EQ(Row(X, Y - 43, 5, 4), (std::vector<int32_t>{4, 10, 0, 0}));
  EXPECT_EQ(FrameAt(X + 1, Y - 35), 0) << "the sign's frame";
  EXPECT_EQ(FrameAt(X, Y - 28), 0) << "the analysis label centred on X";
  EXPECT_EQ(FrameAt(X - 5, Y - 28), 0);
  EXPECT_EQ(FrameAt(X - 6, Y - 28), -1);

  const struct {
    int32_t type, passed, bar, label;
  } cases[] = {{LaboTask::TYPE_TECHNOLOGY, 10, 30, 1},
               {LaboTask::TYPE_TECHNOLOGY, 0, 0, 1},
               {LaboTask::TYPE_PARTS_REINFORCE, 5, 15, -1}};
  for (const auto& c : cases) {
    ClearScreen();
    floor.laboTask_.type_ = c.type;
    floor.laboTask_.passageTime_ = c.passed * MINUTE;
    App().DrawLaboMessage(g, X, Y, floor_);
    EXPECT_EQ(Count(10, Y - 45, X - 45, X - 2), c.bar) << c.type << " at " << c.passed;
    EXPECT_EQ(FrameAt(X - 40, Y - 46), 0) << "the board even at 0 %";
    EXPECT_EQ(FrameAt(X, Y - 28), c.label) << c.type;
  }

  // No task, or no floor: nothing.
  ClearScreen();
  floor.laboTask_.type_ = LaboTask::TYPE_NONE;
  App().DrawLaboMessage(g, X, Y, floor_);
  App().DrawLaboMessage(g, X, Y, nullptr);
  EXPECT_EQ(FrameAt(X - 40, Y - 46), -1);
  EXPECT_EQ(FrameAt(X + 1, Y - 35), -1);
}

TEST_F(WorkWidgets, ConstructionSignCountsDownTheBuildTime) {
  auto& floor = Floor(HangarFloor::MODEL_WORKSHOP);
  floor.state_ = HangarFloor::STATE_BUILD;
  floor.buildTimeLength_ = 10 * MINUTE;
  floor.buildTimeBegin_ = Now() - 6 * MINUTE;
  App().DrawBuildMessage(g, X, Y, floor_);
  EXPECT_EQ(Count(10, Y - 45, X - 45, X - 2), 18) << "60 % built";
  EXPECT_EQ(Row(X, Y - 43, 5, 4), (std::vector<int32_t>{4, 10, 0, 0})) << "4:00 left";
  EXPECT_EQ(FrameAt(X + 1, Y - 35), 0);
  EXPECT_EQ(FrameAt(X, Y - 28), -1) << "no task label";

  // A length of 0 is complete; a built floor shows no sign.
  ClearScreen();
  floor.buildTimeLength_ = 0;
  App().DrawBuildMessage(g, X, Y, floor_);
  EXPECT_EQ(Count(10, Y - 45, X - 45, X - 2), 30);
  ClearScreen();
  floor.state_ = HangarFloor::STATE_NORMAL;
  App().DrawBuildMessage(g, X, Y, floor_);
  EXPECT_EQ(FrameAt(X - 40, Y - 46), -1);
}

TEST_F(WorkWidgets, CompactWorkSignShowsTheFloorsIconAndProgress) {
  auto& floor = Floor(HangarFloor::MODEL_LABORATORY);
  floor.state_ = HangarFloor::STATE_BUILD;
  floor.buildTimeLength_ = 10 * MINUTE;
  floor.buildTimeBegin_ = Now() - 4 * MINUTE;
  // Centred on X and Y: the box from (X - 23, Y - 8).
  App().DrawWorkInfo(g, X, Y, floor_, orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE);
  EXPECT_EQ(FrameAt(X - 23, Y - 8), 7) << "under construction";
  EXPECT_EQ(FrameAt(X - 24, Y - 8), -1);
  // The gauge at (X - 2, Y): 40 % of 22 pixels of fill from X, row Y + 2.
  EXPECT_EQ(Count(23, Y + 2, X - 30, X + 40), 8);
  EXPECT_EQ(SheetRow(X, Y + 2), 23);

  const struct {
    const char* name;
    int32_t state, model, task, passed, icon, fill;
  } cases[] = {
      {"laboratory at work", HangarFloor::STATE_NORMAL, HangarFloor::MODEL_LABORATORY, LaboTask::TYPE_ANALYZE, 75, 6,
       16},
      {"workshop at work", HangarFloor::STATE_NORMAL, HangarFloor::MODEL_WORKSHOP, LaboTask::TYPE_IMPROVE, 100, 5, 22},
  };
  for (const auto& c : cases) {
    ClearScreen();
    floor.state_ = c.state;
    floor.modelId_ = c.model;
    floor.laboTask_.type_ = c.task;
    floor.laboTask_.totalTime_ = 100;
    floor.laboTask_.passageTime_ = c.passed;
    App().DrawWorkInfo(g, X, Y, floor_);
    EXPECT_EQ(FrameAt(X, Y), c.icon) << c.name;
    EXPECT_EQ(Count(23, Y + 10, X, X + 60), c.fill) << c.name;
  }

  // A construction begun in the future, or of no length, shows no fill; an
  // idle floor shows nothing.
  for (const int64_t length : {int64_t{0}, 10 * MINUTE}) {
    ClearScreen();
    floor.state_ = HangarFloor::STATE_BUILD;
    floor.buildTimeLength_ = length;
    floor.buildTimeBegin_ = Now() + MINUTE;
    App().DrawWorkInfo(g, X, Y, floor_);
    EXPECT_EQ(FrameAt(X, Y), 7);
    EXPECT_EQ(Count(23, Y + 10, X, X + 60), 0) << length;
  }
  ClearScreen();
  floor.state_ = HangarFloor::STATE_NORMAL;
  floor.laboTask_.type_ = LaboTask::TYPE_NONE;
  App().DrawWorkInfo(g, X, Y, floor_);
  EXPECT_EQ(FrameAt(X, Y), -1);
}

class CartWidgets : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    auto game = MakeSet(20, 0);
    // Frame 0: the body with loading places at (4, 0) and (24, 0); frame 1
    // the shadow below, frame 2 the front line.
    PutBank(game, AppData::RESGAME_CART,
            PieceBank(3, {{NamedRect(0, 4, 0, 4, 4, 0), NamedRect(1, 0, 10, 40, 2, 1), NamedRect(2, 0, 8, 40, 1, 2)},
                          {NamedRect(0, 24, 0, 4, 4, 0)}}));
    App().resGame_ = game;
    auto parts = MakeSet(4, 0);
    PutBank(parts, 3, PieceBank(1, {{NamedRect(0, 0, 0, 6, 6, 5)}}));
    App().resParts_ = parts;
    auto model = std::make_shared<game::PartsData>();
    model->id_ = 0;
    model->image_ = 3;
    model->rect_ = sys::Array<int32_t>{0, 0, 6, 6};
    App().partsData_ = sys::Array<std::shared_ptr<game::PartsData>>{model};
    model_ = model;
    ClearScreen();
  }
  std::shared_ptr<game::PartsData> model_;
};

TEST_F(CartWidgets, ThePartRidesBetweenTheLoadingPlacesUnderTheFront) {
  App().DrawCart(g, X, Y, nullptr, false);
  EXPECT_EQ(FrameAt(X + 5, Y + 1), 0);
  EXPECT_EQ(FrameAt(X + 25, Y + 1), 0);
  EXPECT_EQ(FrameAt(X + 5, Y + 10), -1) << "no shadow";
  EXPECT_EQ(FrameAt(X + 5, Y + 8), -1) << "no front without a part";

  ClearScreen();
  const auto parts = std::make_shared<game::Parts>(model_);
  App().DrawCart(g, X, Y, parts, true);
  EXPECT_EQ(FrameAt(X + 5, Y + 10), 1);
  // One part centred between the places, less 2: centre-bottom at
  // (X + 12, Y + 4), so X + 9 .. X + 14 and Y - 2 .. Y + 3.
  EXPECT_EQ(FrameAt(X + 9, Y - 2), 5);
  EXPECT_EQ(FrameAt(X + 14, Y + 3), 5);
  EXPECT_EQ(FrameAt(X + 8, Y - 2), -1);
  EXPECT_EQ(FrameAt(X + 20, Y + 8), 2) << "the front over everything";

  // The model's cart offset moves it.
  ClearScreen();
  model_->cartOffset_ = sys::Array<int32_t>{3, -1};
  App().DrawCart(g, X, Y, parts, false);
  EXPECT_EQ(FrameAt(X + 12, Y - 3), 5);
  EXPECT_EQ(FrameAt(X + 11, Y - 3), -1);

  // A double load sits at both places, moved right by 2.
  ClearScreen();
  model_->cartOffset_ = sys::Array<int32_t>{0, 0};
  model_->flag_ = game::PartsData::FLAG_CART_DOUBLE;
  App().DrawCart(g, X, Y, parts, false);
  EXPECT_EQ(FrameAt(X + 3, Y - 2), 5);
  EXPECT_EQ(FrameAt(X + 23, Y - 2), 5);
  EXPECT_EQ(FrameAt(X + 28, Y + 3), 5);
  EXPECT_EQ(FrameAt(X + 14, Y), -1) << "not in the middle";

  // DrawParts of an owned part draws its model's picture; none draws
  // nothing.
  ClearScreen();
  App().DrawParts(g, 10, 10, parts, 17);
  App().DrawParts(g, 50, 50, game::PartsPtr(), 17);
  EXPECT_EQ(FrameAt(10, 10), 5);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{10, 10, 16, 16}));
}

class SlotWidgets : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(80, 80);
    std::vector<democontent::bank::Rec> slots;
    for (int16_t f : {0, 1, 10, 11}) slots.push_back(NamedRect(f, 0, 0, 14, 14, f));
    slots.push_back(NamedRect(20, 0, 0, 5, 5, 20));  // the sub slot's shape
    SetBank(AppData::RESCOM_REINFORCE_SLOT, PieceBank(21, {slots}));
    // Aura frame f: sheet column f - 60 of row 30.
    std::vector<democontent::bank::Rec> aura;
    for (int16_t f = 60; f <= 73; ++f) aura.push_back(Piece(f, 0, 0, 0, static_cast<int16_t>(f - 60), 30, 1, 1));
    SetBank(AppData::RESCOM_AURA, PieceBank(74, {aura}));
    SetBank(AppData::RESCOM_ICON, FontBank(8, 10, 10));
    App().resCom_ = pack;
    auto material = std::make_shared<game::ItemData>();
    material->id_ = 2;
    material->icon_ = 6;
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
    App().itemData_[2] = material;
    ClearScreen();
  }
  static Slot Filled(int32_t type, int32_t bonus) {
    Slot slot(type);
    slot.itemId_ = 2;
    slot.bonus_ = bonus;
    return slot;
  }
  // The aura frame under a slot at (X, Y), -1 for none.
  static int32_t AuraAt() {
    const auto s = SourceAt(X + 7, Y + 14);
    return s && s->second == 30 ? s->first + 60 : -1;
  }
};

TEST_F(SlotWidgets, GlowStepsFollowTheBonusAndFlickerEveryTwoFrames) {
  const struct {
    int32_t bonus, frame;
  } cases[] = {{10, 60}, {20, 60}, {45, 64}, {79, 68}, {80, 72}, {500, 72}, {0, -1}, {-10, -1}};
  for (const int32_t loop : {0, 2, 3, 4}) {
    game::FormManager::GetInstance().loopCounter_ = loop;
    const int32_t flicker = loop / 2 % 2;
    for (const auto& c : cases) {
      ClearScreen();
      App().DrawReinforceSlot(g, X, Y, Filled(Slot::TYPE_MAIN, c.bonus));
      EXPECT_EQ(AuraAt(), c.frame == -1 ? -1 : c.frame + flicker) << "bonus " << c.bonus << " loop " << loop;
    }
  }
}

TEST_F(SlotWidgets, SlotFramesMaterialsAndDarkening) {
  App().DrawReinforceSlot(g, X, Y, Filled(Slot::TYPE_MAIN, 0));
  EXPECT_EQ(FrameAt(X + 12, Y + 12), 10) << "a filled main slot";
  EXPECT_EQ(FrameAt(X + 8, Y + 8), 6) << "its material's icon";
  const auto plain = At(X + 8, Y + 8);

  // A glowing slot leaves the material at full strength.
  ClearScreen();
  App().DrawReinforceSlot(g, X, Y, Filled(Slot::TYPE_MAIN, 30));
  EXPECT_EQ(At(X + 8, Y + 8).r, plain.r);
  // A negative bonus darkens the material, not the slot.
  ClearScreen();
  App().DrawReinforceSlot(g, X, Y, Filled(Slot::TYPE_MAIN, -5));
  EXPECT_LT(At(X + 8, Y + 8).r, plain.r);
  EXPECT_EQ(FrameAt(X + 12, Y + 12), 10);
  // The render mode is normal again afterwards.
  ClearScreen();
  App().DrawReinforceMaterial(g, X, Y, Slot(Slot::TYPE_MAIN), 2, 0);
  EXPECT_EQ(At(X + 8, Y + 8).r, plain.r);

  // A sub slot shows its material inside its 5 x 5 shape only.
  ClearScreen();
  App().DrawReinforceSlot(g, X, Y, Filled(Slot::TYPE_SUB, 0));
  EXPECT_EQ(FrameAt(X + 2, Y + 2), 6);
  EXPECT_EQ(FrameAt(X + 8, Y + 8), 11) << "outside the shape the slot shows";
  // ... and the clip is gone afterwards.
  ClearScreen();
  App().DrawReinforceMaterial(g, X, Y, Slot(Slot::TYPE_MAIN), 2, 0);
  EXPECT_EQ(FrameAt(X + 8, Y + 8), 6);

  // Other materials: by id (no glow), by item, none.
  const auto item = std::make_shared<game::Item>(App().itemData_[2], 0);
  const struct {
    const char* name;
    std::function<void()> draw;
    int32_t slot, material;
  } cases[] = {
      {"by id", [&] { App().DrawReinforceSlot(g, X, Y, Filled(Slot::TYPE_MAIN, 90), 2, 1); }, 10, 6},
      {"empty by id", [&] { App().DrawReinforceSlot(g, X, Y, Slot(Slot::TYPE_SUB), -1, 0); }, 1, 1},
      {"by item", [&] { App().DrawReinforceSlot(g, X, Y, Slot(Slot::TYPE_MAIN), item); }, 10, 6},
      {"no item", [&] { App().DrawReinforceSlot(g, X, Y, Filled(Slot::TYPE_MAIN, 0), nullptr); }, 0, 0},
      {"unknown id", [&] { App().DrawReinforceSlot(g, X, Y, Slot(Slot::TYPE_MAIN), 40, 0); }, 10, 10},
  };
  for (const auto& c : cases) {
    ClearScreen();
    c.draw();
    EXPECT_EQ(FrameAt(X + 12, Y + 12), c.slot) << c.name;
    EXPECT_EQ(FrameAt(X + 8, Y + 8), c.material) << c.name;
    EXPECT_EQ(AuraAt(), -1) << c.name;
  }
  ClearScreen();
  App().DrawReinforceMaterial(g, X, Y, Slot(Slot::TYPE_MAIN), std::shared_ptr<game::Item>());
  EXPECT_EQ(FrameAt(X + 8, Y + 8), -1);
}

class DecorationWidgets : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    auto deco = MakeSet(4, 1);
    deco->img[0] = CoordSheet(80, 80);
    // Picture f: 8 x 8 of the sheet from column 10 f; ribbons 12 x 3.
    std::vector<democontent::bank::Rec> pictures;
    for (int16_t f = 0; f < 6; ++f) pictures.push_back(Piece(f, 0, 0, 0, static_cast<int16_t>(10 * f), 40, 8, 8));
    PutBank(deco, AppData::RESDECO_DECORATION, PieceBank(6, {pictures}));
    PutBank(deco, AppData::RESDECO_RIBBONS, FontBank(6, 12, 3));
    App().resDeco_ = deco;
    deco_ = std::make_shared<game::DecorationData>();
    deco_->images_ = game::IntArray{2, 4, 5};
    ClearScreen();
  }
  static int32_t PictureAt(int32_t x, int32_t y) {
    const auto s = SourceAt(x, y);
    return s ? s->first / 10 : -1;
  }
  std::shared_ptr<game::DecorationData> deco_;
};

TEST_F(DecorationWidgets, RankChoosesThePictureWithItsRibbonAndShine) {
  const struct {
    int32_t rank;
    bool ribbon;
    int32_t picture, ribbonFrame;
  } cases[] = {{0, true, 2, -1}, {1, false, 2, -1}, {2, true, 4, 4}, {3, true, 5, 5}, {9, true, 5, 5}};
  for (const auto& c : cases) {
    ClearScreen();
    App().DrawDecoration(g, X, Y, deco_, c.rank, c.ribbon);
    EXPECT_EQ(PictureAt(X + 3, Y + 3), c.picture) << "rank " << c.rank;
    EXPECT_EQ(FrameAt(X + 10, Y + 1), c.ribbonFrame) << "rank " << c.rank;
  }
  // The shine brightens a band of the picture; at rank 0 there is none.
  ClearScreen();
  App().DrawDecoration(g, X, Y, deco_, 1, false, -1);
  const auto dull = At(X, Y + 3);
  ClearScreen();
  App().DrawDecoration(g, X, Y, deco_, 1, false, 0);
  EXPECT_GT(At(X, Y + 3).b, dull.b);
  ClearScreen();
  App().DrawDecoration(g, X, Y, deco_, 0, false, 0);
  EXPECT_EQ(At(X, Y + 3).b, dull.b);
  // A decoration without pictures, or none, draws nothing.
  ClearScreen();
  App().DrawDecoration(g, X, Y, std::make_shared<game::DecorationData>(), 1);
  App().DrawDecoration(g, X, Y, nullptr, 1);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{1 << 30, 1 << 30, -1, -1}));
}

}  // namespace
}  // namespace gametest
