// The depth-sorted draw lists: insertion and growth, the stable depth sort,
// the type filter, layer ranges, render modes, matrices and the renderer
// going on past a failing record.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "game/core/AppData.h"
#include "game/core/ZExtension.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using Frames = std::vector<int32_t>;

constexpr int32_t FONT = 5;   // a font bank of resCom_
constexpr int32_t LINES = 6;  // a bank of four lines

class ZLists : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    SetBank(FONT, FontBank(12, 6, 8));
    SetBank(LINES, LineBank(4));
    app_.resCom_ = pack;
    app_.resGame_ = pack;
  }
  void TearDown() override {
    app_.resCom_.reset();
    app_.resGame_.reset();
    SceneScreen::TearDown();
  }
  // A frame of the font bank at (x, 10).
  int32_t Glyph(int32_t depth, int32_t frame, int32_t x = 20) {
    return app_.InsertGameObject(0, AppData::GOBJTYPE_COM, -1, depth, FONT, frame, x, 10);
  }
  void SortAndDraw(int32_t typeBits = AppData::GOBJTYPEBITS_ALL) {
    app_.Zsort(0);
    app_.DrawZSortObjects(g, 0, typeBits, false);
  }

  AppData app_;
};

TEST_F(ZLists, InsertionFillsTheRecordAndGrowsByTen) {
  EXPECT_EQ(app_.gameObjects_[0].Length(), 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Glyph(i, i), i);
  const IntArray first = app_.gameObjects_[0][0];  // a copy
  EXPECT_EQ(app_.InsertGameObject(0, 3, 7, 100, 2, 4, 50, 60, 1, 9, 50, 70, 12.345f, 3, 4, 128, 0xFF00), 5);
  EXPECT_EQ(app_.gameObjects_[0].Length(), 15);
  EXPECT_TRUE(SequenceEqual(IntArray(app_.gameObjects_[0][0]), first));  // the old records are carried over
  EXPECT_EQ(app_.gameObjects_[0][4][AppData::GOBJP_FRAME], 4);
  const IntArray& o = app_.gameObjects_[0][5];
  const int32_t want[] = {3, 7, 100, 2, 4, 50, 60, 1, 9, 1234, 50, 70, 3, 4, 128, 0xFF00};
  for (int32_t k = 0; k < AppData::GOBJP_END; ++k) EXPECT_EQ(o[k], want[k]) << k;
  app_.ClearZSortObjects();
  EXPECT_EQ(app_.gameObjectSize_[0], 0);
  EXPECT_EQ(app_.gameObjects_[0].Length(), 15);  // capacity stays
  EXPECT_EQ(Glyph(0, 0), 0);
}

TEST_F(ZLists, EqualDepthsKeepInsertionOrderAtAnyLength) {
  Glyph(50, 1);
  Glyph(50, 2);
  Glyph(10, 3);
  SortAndDraw();
  EXPECT_EQ(FrameAt(21, 11), 2);  // the later of the equal depths is on top
  EXPECT_EQ(app_.gameObjects_[0][0][AppData::GOBJP_FRAME], 3);

  app_.ClearZSortObjects(0);
  for (int32_t i = 0; i < 1500; ++i) app_.InsertGameObject(0, AppData::GOBJTYPE_COM, i, i % 2 == 0 ? 7 : -3, FONT, 0, 60, 10);
  app_.Zsort(0);
  // The resolver spreads the depths over the int range; the two depths stay
  // apart and in order.
  const int32_t low = app_.gameObjects_[0][0][AppData::GOBJP_DEPTH];
  const int32_t high = app_.gameObjects_[0][1499][AppData::GOBJP_DEPTH];
  EXPECT_LT(low, high);
  for (int32_t i = 0; i < 1500; ++i) {
    const IntArray& o = app_.gameObjects_[0][i];
    ASSERT_EQ(o[AppData::GOBJP_DEPTH], i < 750 ? low : high) << i;
    // Odd insertions first, then even ones, each in insertion order.
    ASSERT_EQ(o[AppData::GOBJP_ID], i < 750 ? 2 * i + 1 : 2 * (i - 750)) << i;
  }
}

TEST_F(ZLists, TheSortOrdersEveryDepthOfTheIntRangeAsAStableSortDoes) {
  // The bare sort (no resolver rewriting the depths): extremes and signs,
  // runs of equal depths, and depths that differ in one byte only.
  game::ZExtension::SetEnable(false);
  std::vector<int32_t> depths = {INT32_MAX, 0, -1, INT32_MIN, 1, 256, 255, 65536, -65536, 0, INT32_MIN, INT32_MAX};
  uint32_t seed = 7;
  for (int32_t i = 0; i < 600; ++i) {
    seed = seed * 1103515245u + 12345u;
    depths.push_back(i % 3 == 0 ? static_cast<int32_t>(seed) : static_cast<int32_t>(seed >> 20) - 2048);
  }
  for (size_t i = 0; i < depths.size(); ++i) {
    app_.InsertGameObject(0, AppData::GOBJTYPE_COM, static_cast<int32_t>(i), depths[i], FONT, 0, 0, 0);
  }
  std::vector<std::pair<int32_t, int32_t>> want;
  for (size_t i = 0; i < depths.size(); ++i) want.emplace_back(depths[i], static_cast<int32_t>(i));
  std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  app_.Zsort(0);
  game::ZExtension::SetEnable(true);
  for (size_t i = 0; i < want.size(); ++i) {
    const IntArray& o = app_.gameObjects_[0][static_cast<int32_t>(i)];
    ASSERT_EQ(o[AppData::GOBJP_DEPTH], want[i].first) << i;
    ASSERT_EQ(o[AppData::GOBJP_ID], want[i].second) << i;
  }
}

// Shapes of lists the sort spreads into buckets: one depth throughout,
// descending depths, long runs of equal depths, depths crowding near zero
// with a few far off (buckets spread again), depths doubling (spreads
// within spreads) and depths at random.
TEST_F(ZLists, TheSortMatchesAStableSortForEveryShapeOfList) {
  game::ZExtension::SetEnable(false);
  const sys::ScopeGuard resolver([] { game::ZExtension::SetEnable(true); });
  const struct {
    const char* name;
    int32_t (*depth)(int32_t i, uint32_t random);
  } shapes[] = {
      {"one depth", [](int32_t, uint32_t) { return 42; }},
      {"descending", [](int32_t i, uint32_t) { return 100000 - 3 * i; }},
      {"runs of 40", [](int32_t i, uint32_t) { return (i / 40) % 7 * 1000 - 3000; }},
      {"a few far off",
       [](int32_t i, uint32_t r) {
         return i % 50 == 0 ? INT32_MAX - static_cast<int32_t>(r % 5) : static_cast<int32_t>(r % 300);
       }},
      {"doubling", [](int32_t i, uint32_t r) { return (1 << (r % 31)) + i % 3; }},
      {"random", [](int32_t, uint32_t r) { return static_cast<int32_t>(r); }},
  };
  for (const auto& shape : shapes) {
    for (const int32_t n : {1, 2, 17, 300, 2500}) {
      SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(n) + " records");
      app_.ClearZSortObjects(0);
      uint32_t seed = 99;
      std::vector<std::pair<int32_t, int32_t>> want;
      for (int32_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int32_t depth = shape.depth(i, seed >> 1);
        app_.InsertGameObject(0, AppData::GOBJTYPE_COM, i, depth, FONT, 0, 0, 0);
        want.emplace_back(depth, i);
      }
      std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      app_.Zsort(0);
      for (int32_t i = 0; i < n; ++i) {
        const auto o = app_.gameObjects_[0][i];
        ASSERT_EQ(o[AppData::GOBJP_DEPTH], want[static_cast<size_t>(i)].first) << i;
        ASSERT_EQ(o[AppData::GOBJP_ID], want[static_cast<size_t>(i)].second) << i;
      }
    }
  }
}

// The sort copies a list's records into a second block and keeps that one:
// the list keeps its length, the rows beyond its records take the next
// insertions without growing, and a growth after a sort keeps every record.
TEST_F(ZLists, RecordsSurviveSortsInsertionsIntoSpareRowsAndGrowth) {
  game::ZExtension::SetEnable(false);
  const sys::ScopeGuard resolver([] { game::ZExtension::SetEnable(true); });
  struct Rec {
    int32_t id, depth, frame, x;
    bool operator==(const Rec&) const = default;
  };
  std::vector<Rec> model;  // the list in its order
  const auto insert = [&](int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
      const auto id = static_cast<int32_t>(model.size());
      const Rec r{id, id * 7 % 5, id % 4, 3 * id};  // depths 0, 2, 4, 1, 3, 0, ...
      app_.InsertGameObject(0, AppData::GOBJTYPE_COM, r.id, r.depth, FONT, r.frame, r.x, 10);
      model.push_back(r);
    }
  };
  const auto sort = [&] {
    app_.Zsort(0);
    std::stable_sort(model.begin(), model.end(), [](const Rec& a, const Rec& b) { return a.depth < b.depth; });
  };
  const auto list = [&] {
    std::vector<Rec> out;
    for (int32_t i = 0; i < app_.gameObjectSize_[0]; ++i) {
      const auto o = app_.gameObjects_[0][i];
      out.push_back({o[AppData::GOBJP_ID], o[AppData::GOBJP_DEPTH], o[AppData::GOBJP_FRAME], o[AppData::GOBJP_X]});
    }
    return out;
  };
  insert(7);
  sort();
  EXPECT_EQ(app_.gameObjects_[0].Length(), 15);
  EXPECT_EQ(list(), model);
  insert(8);  // rows 7 to 14 of the block the sort kept
  EXPECT_EQ(app_.gameObjects_[0].Length(), 15);
  EXPECT_EQ(list(), model);
  sort();
  EXPECT_EQ(list(), model);
  insert(1);  // grows the block the sort kept
  EXPECT_EQ(app_.gameObjects_[0].Length(), 25);
  EXPECT_EQ(list(), model);
  sort();
  EXPECT_EQ(list(), model);
  insert(1);
  sort();  // back into the block the growth left behind
  EXPECT_EQ(list(), model);
  app_.ClearZSortObjects(0);
  model.clear();
  insert(25);
  sort();
  EXPECT_EQ(app_.gameObjects_[0].Length(), 25);
  EXPECT_EQ(list(), model);
}

TEST_F(ZLists, TypeBitsFilterAndTypesAbove31ShareTheLowBits) {
  Glyph(0, 4, 20);
  app_.InsertGameObject(0, AppData::GOBJTYPE_GAUGE, 0, 0, 0, 100, 80, 14);
  SortAndDraw(AppData::GOBJTYPEBITS_2D);
  EXPECT_EQ(FrameAt(21, 11), -1);
  EXPECT_EQ(At(80, 14), (engine::Color32{154, 255, 17, 255}));  // type 32 draws with bit 0
}

TEST_F(ZLists, LayerRangesPickTheLines) {
  const struct {
    int32_t layer;
    Frames want;  // lines 0 to 3 present or not
  } cases[] = {{-1, {0, 1, 2, 3}},
               {(1 << 16) | (3 << 8), {-1, 1, 2, 3}},
               {2, {-1, -1, 2, -1}},
               {(3 << 16) | (1 << 8), {-1, -1, -1, -1}}};
  int32_t y = 10;
  for (const auto& c : cases) {
    app_.ClearZSortObjects(0);
    app_.InsertGameObject(0, AppData::GOBJTYPE_COM, -1, 0, LINES, 0, 10, y, 0, c.layer);
    SortAndDraw();
    EXPECT_EQ(Row(11, y + 1, 10, 4), c.want) << c.layer;
    y += 20;
  }
}

TEST_F(ZLists, NightRecordsAreSkippedUnderASetRenderModeAndScalesApply) {
  app_.InsertGameObject(0, AppData::GOBJTYPE_COM, -1, 0, FONT, 3, 20, 10, AppData::GOBJPFLAG_NIGHT);
  g.PushRenderMode(1, 128, 127);
  SortAndDraw();
  g.PopRenderMode();
  EXPECT_EQ(At(21, 11), (engine::Color32{0, 0, 0, 255}));
  app_.DrawZSortObjects(g, 0, false);
  EXPECT_NE(At(21, 11), (engine::Color32{0, 0, 0, 255}));  // drawn darkened

  app_.ClearZSortObjects(0);
  app_.InsertGameObject(0, AppData::GOBJTYPE_COM, -1, 0, FONT, 4, 100, 50, 0, -1, 200, 100, 0);
  SortAndDraw();
  // The local matrix works about the record's place: the glyph doubles in
  // width from x.
  EXPECT_EQ(FrameAt(101, 51), 4);
  EXPECT_EQ(FrameAt(111, 51), 4);
  EXPECT_EQ(FrameAt(112, 51), -1);
}

// The record's alpha picks the render mode its glyph is drawn under: each
// glyph, over a grey ground, matches the same glyph drawn opaque under that
// mode set by hand.
TEST_F(ZLists, AlphaRangesPickTheRenderModes) {
  const auto drawn = [&](int32_t alpha, const std::optional<std::array<int32_t, 3>>& mode) {
    ClearScreen();
    g.FillRect(0, 0, 80, 40, 0xFF606060);
    app_.ClearZSortObjects(0);
    app_.InsertGameObject(0, AppData::GOBJTYPE_COM, -1, 0, FONT, 3, 20, 10, 0, -1, 100, 100, 0, 0, 0, alpha, 0);
    if (mode) g.PushRenderMode((*mode)[0], (*mode)[1], (*mode)[2]);
    SortAndDraw();
    if (mode) g.PopRenderMode();
    return At(21, 11);
  };
  const struct {
    int32_t alpha;
    std::optional<std::array<int32_t, 3>> mode;
  } cases[] = {{128, std::array<int32_t, 3>{1, 128, 127}},
               {1128, std::array<int32_t, 3>{0, 128, 0}},
               {2128, std::array<int32_t, 3>{1, 128, 255}},
               {3000, std::nullopt}};
  const int32_t op = g.GetRenderModeOperator();
  const int32_t src = g.GetRenderModeSrcRatio();
  std::vector<engine::Color32> seen;
  for (const auto& c : cases) {
    const engine::Color32 got = drawn(c.alpha, std::nullopt);
    EXPECT_EQ(got, drawn(255, c.mode)) << c.alpha;
    for (const auto& other : seen) EXPECT_NE(got, other) << c.alpha;  // the modes tell apart
    seen.push_back(got);
  }
  EXPECT_EQ(g.GetRenderModeOperator(), op);  // each record's mode is popped after it
  EXPECT_EQ(g.GetRenderModeSrcRatio(), src);
}

TEST_F(ZLists, ARecordThatFailsLeavesTheRestAndTheContext) {
  app_.InsertGameObject(0, AppData::GOBJTYPE_COM, -1, 0, 99, 0, 20, 10, 0, -1, 50, 50, 10, 0, 0, 128, 0xFF0000);
  Glyph(1, 6, 40);
  const int32_t op = g.GetRenderModeOperator();
  const int32_t src = g.GetRenderModeSrcRatio();
  SortAndDraw();
  EXPECT_EQ(FrameAt(41, 11), 6);
  EXPECT_EQ(g.GetRenderModeOperator(), op);
  EXPECT_EQ(g.GetRenderModeSrcRatio(), src);
  EXPECT_EQ(g.GetBlendMode(), 0);
}

TEST_F(ZLists, NumberRecordsCarryHeaderAndFooter) {
  app_.InsertGameObject(0, AppData::GOBJTYPE_NUMBER, (u':' << 16) | u';', 0, FONT, 42, 10, 30, 0, 0);
  SortAndDraw();
  EXPECT_EQ(Row(11, 31, 6, 5), (Frames{10, 4, 2, 11, -1}));
}

TEST_F(ZLists, ResourcesByType) {
  app_.resStage_ = std::make_shared<orvel::ResourceManager>();
  EXPECT_EQ(app_.GetResource(AppData::GOBJTYPE_COM), pack);
  EXPECT_EQ(app_.GetResource(AppData::GOBJTYPE_SKY), app_.resStage_);
  EXPECT_EQ(app_.GetResource(AppData::GOBJTYPE_STAGE), app_.resStage_);
  EXPECT_EQ(app_.GetResource(AppData::GOBJTYPE_MAPCHIP), nullptr);
  EXPECT_EQ(app_.GetResource(1), nullptr);
}

TEST_F(ZLists, LayoutInsertsOneRecordPerDepthRun) {
  const IntArray at = app_.DrawLayout(0, app_.resGame_, 30, 40, 500, LINES, 0);
  ASSERT_EQ(at.Length(), 1);
  const IntArray& o = app_.gameObjects_[0][at[0]];
  EXPECT_EQ(o[AppData::GOBJP_TYPE], AppData::GOBJTYPE_GAME);
  EXPECT_EQ(o[AppData::GOBJP_DEPTH], 500);
  EXPECT_EQ(o[AppData::GOBJP_LAYER], (0 << 16) | (3 << 8));
}

}  // namespace
}  // namespace gametest
