// The parts figures line and the special-effect slots on the software screen:
// every slot bank is a font bank whose frame is read back from the pixel,
// the empty slot frame 0 and effect n's icon frame n + 1, so a cell shows
// which effect (or none) it holds.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Matrix.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Parts;
using game::PartsData;
using game::SubForm;
using game::IntArray;
using game::IntTable;
using orvel::Graphics;

constexpr int32_t kEffects = 12;
constexpr int32_t kEmpty = 0;

// Effect id's icon frame.
constexpr int32_t Icon(int32_t id) { return id + 1; }

class PartsInfoDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    SetBank(AppData::RESCOM_SE_ICON_BG, FontBank(2, 14, 14));
    SetBank(AppData::RESCOM_SE_ICON, FontBank(kEffects + 2, 10, 10));
    SetBank(AppData::RESCOM_NUM_SE1, FontBank(14, 4, 5));
    SetBank(AppData::RESCOM_NUM_SE2, FontBank(14, 5, 5));
    SetBank(SubForm::RESCOM_RANK, FontBank(8, 9, 9));
    SetBank(SubForm::RESCOM_NUM_OFFENSE, FontBank(14, 5, 7));
    SetBank(AppData::RESCOM_NUM24, FontBank(40, 6, 9));
    App().resCom_ = pack;
    App().resGame_ = pack;
    App().save_ = AppData::NewGameSave();
    App().specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>(kEffects);
    for (int32_t id = 0; id < kEffects; ++id) {
      auto effect = std::make_shared<game::SpecialEffectData>();
      effect->id_ = id;
      effect->icon_ = Icon(id);
      effect->flag_ = game::SpecialEffectData::FLAG_SHOW;
      App().specialEffectData_[id] = effect;
    }
    App().partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(3);
    for (int32_t id = 0; id < 3; ++id) {
      auto category = std::make_shared<game::PartsCategoryData>();
      category->id_ = id;
      category->name_ = u"C";
      App().partsCategoryData_[id] = category;
    }
    App().partsCategoryData_[1]->flag_ = game::PartsCategoryData::FLAG_ARMS;
    App().partsCategoryData_[2]->specks_ = IntArray{PartsData::SPECK_SPEED, PartsData::SPECK_AIM};
    App().partsData_ = sys::Array<std::shared_ptr<PartsData>>(4);
    form_ = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_PARTS);
    ClearScreen();
  }
  void TearDown() override {
    form_.reset();
    SceneWorld::TearDown();
  }
  // A part model of id with slots and the effects {id, value} as its base.
  std::shared_ptr<PartsData> Model(int32_t id, int32_t category, int32_t slots,
                                   const std::vector<std::array<int32_t, 2>>& effects) {
    auto model = std::make_shared<PartsData>();
    model->id_ = id;
    model->category_ = category;
    model->seSlotMax_ = slots;
    model->seBase_ = sys::Array<sys::Array<int32_t>>(static_cast<int32_t>(effects.size()));
    for (size_t i = 0; i < effects.size(); ++i) {
      model->seBase_[static_cast<int32_t>(i)] = sys::Array<int32_t>{effects[i][0], effects[i][1], 0, 0};
    }
    App().partsData_[id] = model;
    return model;
  }
  // An owned part of the model with the effects as its own.
  static std::shared_ptr<Parts> Part(const std::shared_ptr<PartsData>& model,
                                     const std::vector<std::array<int32_t, 2>>& effects) {
    auto part = std::make_shared<Parts>(model);
    part->specialEffects_ = sys::Array<IntArray>(static_cast<int32_t>(effects.size()));
    for (size_t i = 0; i < effects.size(); ++i) {
      part->specialEffects_[static_cast<int32_t>(i)] = IntArray{effects[i][0], effects[i][1], 0, 0};
    }
    return part;
  }
  // The frames of `count` cells from left at y, one every 32 points.
  static std::vector<int32_t> Cells(int32_t left, int32_t y, int32_t count, int32_t pitch = 32) {
    return Row(left + 3, y + 3, pitch, count);
  }
  // An aircraft model with the effects {id, 1} of the ids.
  static std::shared_ptr<game::AirplaneData> PlaneModel(const std::vector<int32_t>& ids) {
    auto model = std::make_shared<game::AirplaneData>();
    model->specialEffect_ = IntTable(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) model->specialEffect_[static_cast<int32_t>(i)] = IntArray{ids[i], 1};
    return model;
  }
  // The first cell of a 4 x 1 aircraft grid at (20, 80) after one more draw.
  std::vector<int32_t> DrawPlane(const std::shared_ptr<game::AirplaneData>& model) {
    ClearScreen();
    form_->DrawSpecialEffect(g, 20, 80, model, 4, 1);
    return Cells(20, 80, 4);
  }

  std::shared_ptr<SubForm> form_;
};

TEST_F(PartsInfoDraw, APartsSlotsFillFromTheLeftOfABlockEndingAtTheRightEdge) {
  // One row of cells 32 apart whose last ends at x = 200: 200 - (2 x 32 + 31).
  constexpr int32_t left = 200 - 95;
  struct Case {
    const char* what;
    int32_t slots, rowNum;
    bool slot;
    std::vector<int32_t> want;
  } cases[] = {
      {"three slots, one effect: the icon and two empty frames", 3, 3, true, {Icon(4), kEmpty, kEmpty}},
      {"two slots in three cells: the rightmost cell stays blank", 2, 3, true, {Icon(4), kEmpty, -1}},
      {"without the empty slots only the icon", 3, 3, false, {Icon(4), -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    const auto model = Model(1, 0, c.slots, {{4, 10}});
    EXPECT_EQ(SubForm::DrawSpecialEffect(g, 200, 50, model, Graphics::ANCHOR_RIGHT, c.rowNum, 1, c.slot), 1);
    EXPECT_EQ(Cells(left, 50, 3), c.want);
    EXPECT_EQ(FrameAt(left - 2, 53), -1) << "nothing left of the block";
  }
}

TEST_F(PartsInfoDraw, AnOwnedPartShowsItsOwnEffectsAndCountsThemAllWhateverIsDrawn) {
  const auto model = Model(1, 0, 1, {{9, 1}});
  const auto part = Part(model, {{2, 5}, {3, 5}});
  // One slot: the first effect drawn, both counted.
  EXPECT_EQ(SubForm::DrawSpecialEffect(g, 10, 40, part, nullptr, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, 1, 1),
            2);
  EXPECT_EQ(Cells(10, 40, 2), (std::vector<int32_t>{Icon(2), -1}));
  // A 2 x 2 grid of a four-slot model, the lines 14 + 3 apart.
  ClearScreen();
  const auto wide = Part(Model(2, 0, 4, {}), {{5, 1}, {6, 1}, {7, 1}});
  SubForm::DrawSpecialEffect(g, 10, 40, wide, nullptr, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, 2, 1, 2, 3);
  EXPECT_EQ(Cells(10, 40, 2), (std::vector<int32_t>{Icon(5), Icon(6)}));
  EXPECT_EQ(Cells(10, 40 + 17, 2), (std::vector<int32_t>{Icon(7), kEmpty}));
}

TEST_F(PartsInfoDraw, AnOwnedPartsSlotsInLocalCoordinatesShrinkAsOneBlockTowardTheirAnchor) {
  const auto part = Part(Model(1, 0, 2, {}), {{4, 1}});
  // At two-thirds scale a block of two cells (63 points) ending at x 200
  // becomes 42 points wide, still ending at 200: cells at 158 and 179.
  g.PushMatrix(orvel::Matrix::Scale(2.0f / 3.0f, 2.0f / 3.0f, 0, 0));
  EXPECT_EQ(SubForm::DrawSpecialEffect(g, 200, 80, part, Graphics::ANCHOR_RIGHT, 2, 1), 0);
  g.PopMatrix();
  EXPECT_EQ(FrameAt(160, 82), Icon(4));
  EXPECT_EQ(FrameAt(182, 82), kEmpty);
  EXPECT_EQ(FrameAt(139, 82), -1) << "nothing where the cells would stand unscaled";
}

TEST_F(PartsInfoDraw, TheSpecLineEndsInTheDefinitionsSlotsAndFillsTheColumnBuffer) {
  const auto model = Model(1, 2, 3, {});
  const auto part = Part(model, {{8, 1}});
  form_->DrawPartsInfo(g, 10, 100, 210, part);
  // The slots end at the right edge 220, one row at y - 1.
  EXPECT_EQ(Cells(220 - 95, 99, 3), (std::vector<int32_t>{Icon(8), kEmpty, kEmpty}));
  // Two equal columns with 5 between them from x + 44 to right - 38.
  const auto a = AppData::GetEvenlyDivisionArea(54, 182, 5, 0, 2);
  const auto b = AppData::GetEvenlyDivisionArea(54, 182, 5, 1, 2);
  EXPECT_EQ(SubForm::drawPartsInfo_pos[0], (std::array<int32_t, 2>{a[0], a[1]}));
  EXPECT_EQ(SubForm::drawPartsInfo_pos[1], (std::array<int32_t, 2>{b[0], b[1]}));
  // The category label is filled green over 38 x 14 from (x, y - 1).
  const auto label = testsupport::ScreenAt(11, 99);
  EXPECT_EQ((std::array<int32_t, 3>{label.r, label.g, label.b}), (std::array<int32_t, 3>{30, 150, 80}));
  const auto past = testsupport::ScreenAt(48, 99);
  EXPECT_NE((std::array<int32_t, 3>{past.r, past.g, past.b}), (std::array<int32_t, 3>{30, 150, 80}));
}

TEST_F(PartsInfoDraw, AWeaponWidensItsPowerColumnAndShowsTheHitRank) {
  const auto model = Model(1, 1, 0, {});
  model->speck_[PartsData::SPECK_OFFENSE] = 7;
  model->speck_[PartsData::SPECK_HIT] = 100;
  form_->DrawPartsInfo(g, 10, 100, 210, model);
  const auto a = AppData::GetEvenlyDivisionArea(54, 182, 5, 0, 2);
  const auto b = AppData::GetEvenlyDivisionArea(54, 182, 5, 1, 2);
  EXPECT_EQ(SubForm::drawPartsInfo_pos[0], (std::array<int32_t, 2>{a[0], a[1] + 13}));
  EXPECT_EQ(SubForm::drawPartsInfo_pos[1], (std::array<int32_t, 2>{b[0] + 14, b[1]}));
  // The hit rank's frame 12 left of column 1's end.
  EXPECT_EQ(FrameAt(b[1] - 12 + 2, 102), model->GetHitRank());
  // The power right-aligned 15 left of column 0's end, in the power font.
  EXPECT_EQ(FrameAt(a[1] + 13 - 15 - 3, 103), 7);
}

TEST_F(PartsInfoDraw, ABadSpecValueIsRedAndAGoodOneDarkInItsColumn) {
  const auto model = Model(1, 2, 0, {});
  model->speck_[PartsData::SPECK_SPEED] = 5;
  model->speck_[PartsData::SPECK_AIM] = -3;
  ASSERT_TRUE(PartsData::IsBadSpeck(PartsData::SPECK_AIM, -3));
  g.SetColor(255, 255, 255);
  g.FillRect(0, 0, 240, 240);
  form_->DrawPartsInfo(g, 10, 100, 210, model);
  // Pixels of each kind inside a column's value end, under the text line.
  const auto count = [](int32_t from, int32_t to, bool red) {
    int32_t n = 0;
    for (int32_t y = 100; y < 114; ++y) {
      for (int32_t x = from; x < to; ++x) {
        const auto p = testsupport::ScreenAt(x, y);
        n += red ? (p.r > 180 && p.g < 110 && p.b < 110) : (p.r < 90 && p.g < 90 && p.b < 90);
      }
    }
    return n;
  };
  const auto& pos = SubForm::drawPartsInfo_pos;
  const int32_t mid0 = (pos[0][0] + pos[0][1]) / 2;
  const int32_t mid1 = (pos[1][0] + pos[1][1]) / 2;
  EXPECT_GT(count(mid0, pos[0][1], false), 0) << "the speed in dark grey";
  EXPECT_EQ(count(mid0, pos[0][1], true), 0);
  EXPECT_GT(count(mid1, pos[1][1], true), 0) << "the aim in red";
  EXPECT_EQ(count(mid1, pos[1][1], false), 0);
}

TEST_F(PartsInfoDraw, WithoutAPartOrADefinitionNothingIsDrawn) {
  form_->DrawPartsInfo(g, 10, 100, 210, nullptr, nullptr);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(PartsInfoDraw, AnAircraftsNineEffectsInFourCellsTakeTurnsInThreePages) {
  const auto model = PlaneModel({0, 1, 2, 3, 4, 5, 6, 7, 8});
  const std::vector<int32_t> page1{Icon(0), Icon(1), Icon(2), Icon(3)};
  const std::vector<int32_t> page2{Icon(4), Icon(5), Icon(6), Icon(7)};
  const std::vector<int32_t> page3{Icon(8), kEmpty, kEmpty, kEmpty};
  const std::vector<int32_t> blank{kEmpty, kEmpty, kEmpty, kEmpty};
  for (int32_t frame = 0; frame < 125; ++frame) {
    SCOPED_TRACE(frame);
    const auto cells = DrawPlane(model);
    const int32_t t = frame % 40;
    const auto& page = frame < 40 ? page1 : frame < 80 ? page2 : frame < 120 ? page3 : page1;
    EXPECT_EQ(cells, t < 35 ? page : blank);
  }
}

TEST_F(PartsInfoDraw, FewEffectsNeverBlinkAndNoneShowOnePageOfEmptyFrames) {
  const auto four = PlaneModel({0, 1, 2, 3});
  for (int32_t frame = 0; frame < 45; ++frame) {
    EXPECT_EQ(DrawPlane(four), (std::vector<int32_t>{Icon(0), Icon(1), Icon(2), Icon(3)})) << frame;
  }
  const auto none = PlaneModel({});
  EXPECT_EQ(DrawPlane(none), (std::vector<int32_t>{kEmpty, kEmpty, kEmpty, kEmpty}));
  form_->DrawSpecialEffect(g, 20, 80, std::shared_ptr<game::AirplaneData>(), 4, 1);
  EXPECT_EQ(Cells(20, 80, 4), (std::vector<int32_t>{kEmpty, kEmpty, kEmpty, kEmpty})) << "no aircraft";
}

TEST_F(PartsInfoDraw, TheLayoutIsKeptForTheSameAircraftAndRestartsWhenItOrItsEffectsChange) {
  const auto model = PlaneModel({0, 1, 2, 3, 4, 5, 6, 7, 8});
  for (int32_t i = 0; i < 40; ++i) DrawPlane(model);
  EXPECT_EQ(DrawPlane(model)[0], Icon(4)) << "the same aircraft keeps its page clock";
  // The same effects on another model start again at page 1.
  const auto twin = PlaneModel({0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(DrawPlane(twin)[0], Icon(0));
  for (int32_t i = 0; i < 40; ++i) DrawPlane(twin);
  EXPECT_EQ(DrawPlane(twin)[0], Icon(4));
  // One value changed on the shown aircraft restarts the cycle.
  twin->specialEffect_[0][1] = 2;
  EXPECT_EQ(DrawPlane(twin)[0], Icon(0));
  EXPECT_EQ(form_->specialEffectFrame_, 1);
  // So does another grid.
  for (int32_t i = 0; i < 40; ++i) DrawPlane(twin);
  ClearScreen();
  form_->DrawSpecialEffect(g, 20, 80, twin, 3, 1);
  EXPECT_EQ(Cells(20, 80, 3), (std::vector<int32_t>{Icon(0), Icon(1), Icon(2)}));
}

TEST_F(PartsInfoDraw, AnOwnedAircraftShowsItsRenderTableFromTheTopLeftCell) {
  auto plane = std::make_shared<game::Airplane>(PlaneModel({}));
  plane->specialEffects_ = {{3, 4, 0, 0}, {5, 6, 0, 0}};
  ASSERT_EQ(plane->GetSpecialEffectRenderTable().size(), 2u);
  form_->DrawSpecialEffect(g, 30, 60, plane, 2, 2, 1, 0);
  const auto table = plane->GetSpecialEffectRenderTable();
  EXPECT_EQ(Row(33, 63, 33, 2), (std::vector<int32_t>{Icon(table[0].first), Icon(table[1].first)}));
}

TEST_F(PartsInfoDraw, ThePartsBoxIsADarkRoundedBoxWithAWhiteOutline) {
  form_->DrawPartsBox(g, 40, 40, 30, 20, nullptr);
  const auto fill = testsupport::ScreenAt(55, 50);
  EXPECT_EQ((std::array<int32_t, 3>{fill.r, fill.g, fill.b}), (std::array<int32_t, 3>{0, 0, 66}));
  const auto edge = testsupport::ScreenAt(55, 40);
  EXPECT_EQ((std::array<int32_t, 3>{edge.r, edge.g, edge.b}), (std::array<int32_t, 3>{255, 255, 255}));
}

// The slots as the demo content draws them: each cell's plate and the
// effect's icon stand inside the cell from its corner, so a row of slots
// stays in its block and leaves the lines around it alone.
class PackedSlots : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench::SetUp();
    if (HasFatalFailure()) return;
    form_ = std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_INFO);
  }
  void TearDown() override {
    form_.reset();
    PackedBench::TearDown();
  }
  // An effect of its own that shows its icon (and no value).
  int32_t IconEffect() {
    auto effect = std::make_shared<game::SpecialEffectData>();
    effect->id_ = 0;
    effect->icon_ = 1;
    effect->flag_ = game::SpecialEffectData::FLAG_SHOW;
    App().specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>{effect};
    return 0;
  }
  static bool Lit(int32_t x, int32_t y) {
    const auto p = testsupport::ScreenAt(x, y);
    return (p.r | p.g | p.b) != 0;
  }
  // The pixels of the square (x, y, 14, 14).
  static std::vector<uint32_t> Square(int32_t x, int32_t y) {
    std::vector<uint32_t> out;
    for (int32_t dy = 0; dy < 14; ++dy) {
      for (int32_t dx = 0; dx < 14; ++dx) {
        const auto p = testsupport::ScreenAt(x + dx, y + dy);
        out.push_back(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
      }
    }
    return out;
  }

  std::shared_ptr<SubForm> form_;
};

TEST_F(PackedSlots, APlatesAndItsIconStayInsideTheCellTheyAreDrawnIn) {
  const int32_t id = IconEffect();
  auto model = std::make_shared<game::AirplaneData>();
  model->specialEffect_ = IntTable{IntArray{id, 5}};
  // Three cells 33 apart from (20, 80): a block of 2 x 33 + 31 by 14.
  const struct {
    const char* what;
    std::function<void()> draw;
    int32_t left, top;
  } cases[] = {
      {"aircraft", [&] { form_->DrawSpecialEffect(g_, 20, 80, model, 3, 2, 1, 0); }, 20, 80},
      {"part model",
       [&] {
         auto part = std::make_shared<PartsData>();
         part->seSlotMax_ = 3;
         part->seBase_ = sys::Array<IntArray>{IntArray{id, 5, 0, 0}};
         SubForm::DrawSpecialEffect(g_, 117, 80, nullptr, part, Graphics::ANCHOR_RIGHT, 3, 2, 0, 0, true);
       },
       20, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    g_.Init();
    c.draw();
    const auto lit = testsupport::ScreenLitBounds();
    EXPECT_GE(lit[0], c.left);
    EXPECT_GE(lit[1], c.top);
    EXPECT_LE(lit[2], c.left + 2 * 33 + 31);
    EXPECT_LE(lit[3], c.top + 14);
    for (int32_t cell = 0; cell < 3; ++cell) {
      const int32_t x = c.left + 33 * cell;
      EXPECT_TRUE(Lit(x + 1, c.top + 7) && Lit(x + 29, c.top + 7)) << "the plate spans cell " << cell;
    }
    EXPECT_NE(Square(c.left, c.top), Square(c.left + 33, c.top)) << "the effect's icon shows in the first cell";
  }
}

// An effect's value is set at the right of its 31 by 14 slot: it ends at
// x + 31, in the slot's lower half, clear of the icon at the slot's left.
TEST_F(PackedSlots, AnEffectsValueEndsAtItsSlotsRightEdge) {
  const struct {
    const char* what;
    int32_t value, flag;
    bool multiply;
  } cases[] = {
      {"a gain", 25, 0, false},
      {"a harm", 8, game::SpecialEffectData::FLAG_BAD, false},
      {"a value below zero", -120, 0, false},
      {"a multiplier", 15, 0, true},
  };
  constexpr int32_t x = 60, y = 90;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto effect = std::make_shared<game::SpecialEffectData>();
    effect->id_ = 0;
    effect->icon_ = 1;
    effect->flag_ = game::SpecialEffectData::FLAG_SHOW | game::SpecialEffectData::FLAG_NUMBER | c.flag;
    App().specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>{effect};
    const auto draw = [&](int32_t value) {
      ClearScreen();
      g_.Init();
      App().DrawSpeicalEffectIcon(g_, x, y, 0, value, c.multiply);
      std::vector<uint32_t> out;
      for (int32_t cy = y - 16; cy < y + 32; ++cy) {
        for (int32_t cx = x - 32; cx < x + 64; ++cx) {
          const auto p = testsupport::ScreenAt(cx, cy);
          out.push_back(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
        }
      }
      return out;
    };
    const auto bare = draw(0x7FFFFFFF);
    const auto shown = draw(c.value);
    std::array<int32_t, 4> b{1 << 30, 1 << 30, -1, -1};
    for (int32_t cy = 0; cy < 48; ++cy) {
      for (int32_t cx = 0; cx < 96; ++cx) {
        const auto i = static_cast<size_t>(cy * 96 + cx);
        if (bare[i] == shown[i]) continue;
        b = {std::min(b[0], cx + x - 32), std::min(b[1], cy + y - 16), std::max(b[2], cx + x - 31),
             std::max(b[3], cy + y - 15)};
      }
    }
    ASSERT_NE(b[2], -1) << "the value shows";
    EXPECT_LE(b[2], x + 31);
    EXPECT_GE(b[2], x + 30);
    EXPECT_GE(b[0], x + 14);
    EXPECT_GE(b[1], y + 7);
    EXPECT_LE(b[3], y + 14);
  }
}

}  // namespace
}  // namespace gametest
