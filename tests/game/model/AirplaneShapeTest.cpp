// Aircraft shape queries: poses and shadow frames, the engine icon and the
// scorch marks that follow the plane's wear.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsCategoryData.h"
#include "game/model/Airplane.h"
#include "game/model/ShapeData.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::ShapeData;
using game::ShapePattern;
using Plane = game::Airplane;

// Fixture that puts one model and its shape into the shared app data, so each test sets just the
// wear or the poses it needs. The shape is also kept in shape_, which lets a test check that the
// plane hands back this same object and not a copy.
class AirplaneShapeWorld : public AircraftWorld {
 protected:
  // A model of full durability 100 whose shape (at its shape index) has
  // scorch points {frame 10 + i, x i, y 2 i} and the poses given.
  std::shared_ptr<AirplaneData> ShapedModel(int32_t points, bool land, bool invert) {
    auto model = AddModel(1, [](AirplaneData& m) {
      m.image_ = 0;
      m.speck_[AirplaneData::SPECK_AP] = 100;
      m.speck_[AirplaneData::SPECK_DEFENSE] = 0;
      m.speck_[AirplaneData::SPECK_STRENGTH] = 100;  // 140 -> 140, cut to 140
    });
    auto shape = std::make_shared<ShapeData>();
    // The scorch point order is frame, x, y. The three values grow at different rates, so a
    // swapped or shifted field shows up in the mark checks.
    for (int32_t i = 0; i < points; ++i) shape->scorchingList_.push_back({10 + i, i, 2 * i});
    shape->patterns_[ShapePattern::TYPE_FLIGHT] = std::make_shared<ShapePattern>();
    shape->patterns_[ShapePattern::TYPE_FLIGHT]->frame_ = 4;
    if (land) shape->patterns_[ShapePattern::TYPE_LAND] = std::make_shared<ShapePattern>();
    if (invert) {
      shape->patterns_[ShapePattern::TYPE_INVERT] = std::make_shared<ShapePattern>();
      shape->patterns_[ShapePattern::TYPE_INVERT]->frame_ = 7;
    }
    // The whole shape table is replaced, sized to end exactly at the model's shape index. Other
    // entries stay null.
    auto& shapes = App().airplaneShape_;
    shapes = sys::Array<game::ShapeDataPtr>(model->GetShapeIndex() + 1);
    shapes[model->GetShapeIndex()] = shape;
    shape_ = shape;
    return model;
  }
  game::ShapeDataPtr shape_;
};

TEST_F(AirplaneShapeWorld, PosesAndShadowFramesComeFromTheLoadedShape) {
  Plane plane(ShapedModel(0, false, true));
  EXPECT_EQ(plane.GetShape(), shape_);
  EXPECT_EQ(plane.GetShapePattern(ShapePattern::TYPE_FLIGHT), shape_->patterns_[1]);
  EXPECT_EQ(plane.GetShapePattern(ShapePattern::TYPE_LAND), nullptr);
  EXPECT_EQ(plane.GetShapePattern(3), nullptr);
  EXPECT_EQ(plane.GetShapePattern(-1), nullptr);
  // The flight pose's frame_ of 4 gives shadow frame 2, while the inverted pose's 7 comes back
  // unchanged. A pose the shape lacks and a number outside the pose range both give -1.
  const struct {
    int32_t pattern, frame;
  } cases[] = {{ShapePattern::TYPE_FLIGHT, 2}, {ShapePattern::TYPE_INVERT, 7}, {ShapePattern::TYPE_LAND, -1}, {5, -1}};
  for (const auto& c : cases) EXPECT_EQ(plane.GetShadowFrame(c.pattern), c.frame) << "pattern " << c.pattern;

  // The table is emptied after the plane was built, which shows that the shape is looked up on
  // each call and that an index past the end gives null, not an exception.
  App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(0);
  EXPECT_EQ(plane.GetShape(), nullptr);
  EXPECT_EQ(plane.GetShadowFrame(ShapePattern::TYPE_FLIGHT), -1);
}

TEST_F(AirplaneShapeWorld, TheDriveIconIsTheEngineCategorysWhateverTheModel) {
  Plane plane(AddModel(1, [](AirplaneData& m) { m.drive_ = AirplaneData::DRIVE_JET; }));
  EXPECT_EQ(plane.GetDriveIcon(), -1);
  AddCategory(0, 0);
  App().partsCategoryData_[0]->icon_ = 12;
  // Category 3 is a decoy with its own icon: the answer must stay 12, from category 0.
  AddCategory(3, 0);
  App().partsCategoryData_[3]->icon_ = 40;
  EXPECT_EQ(plane.GetDriveIcon(), 12);
}

TEST_F(AirplaneShapeWorld, RequestedScorchMarksFollowTheLostDurability) {
  Plane plane(ShapedModel(10, true, false));
  // The table below is worked out for a maximum of 140, so a changed durability rule stops the
  // test here.
  ASSERT_EQ(plane.GetDurabilityMax(true), 140);
  const struct {
    int32_t durability, marks;
  } cases[] = {{140, 0}, {126, 1}, {70, 5}, {0, 10}, {-20, 10}, {200, 0}};
  for (const auto& c : cases) {
    plane.durability_ = c.durability;
    EXPECT_EQ(plane.GetRequestScorchingNum(), c.marks) << "durability " << c.durability;
  }
}

TEST_F(AirplaneShapeWorld, ScorchMarksGrowAndThinWithoutRepeatsAndResetForAnotherModel) {
  game::Util::Randomize(7);
  Plane plane(ShapedModel(6, true, false));
  plane.durability_ = 70;  // half worn: 3 marks
  const auto marks = plane.GetScorchingList();
  ASSERT_EQ(marks.size(), 3u);
  std::set<int32_t> indexes;
  for (const auto& m : marks) {
    // The first element of a mark is the index of its scorch point, so three different indexes
    // mean no point was drawn twice.
    indexes.insert(m[0]);
    // Each mark carries its scorch point's frame and place.
    EXPECT_EQ(m[1], 10 + m[0]);
    EXPECT_EQ(m[2], m[0]);
    EXPECT_EQ(m[3], 2 * m[0]);
  }
  EXPECT_EQ(indexes.size(), 3u);
  // Unchanged wear keeps the same marks.
  EXPECT_EQ(plane.GetScorchingList(), marks);

  plane.durability_ = 0;  // every point
  const auto all = plane.GetScorchingList();
  ASSERT_EQ(all.size(), 6u);
  // Growing from three marks to six must add to the old ones and not draw afresh, or marks would
  // jump about as damage rises.
  for (const auto& m : marks) EXPECT_NE(std::find(all.begin(), all.end(), m), all.end());

  // 30 points lost of 140 over six points is 30 x 6 / 140 = 1.28, truncated to 1.
  plane.durability_ = 110;  // one mark left, one of the six
  const auto one = plane.GetScorchingList();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NE(std::find(all.begin(), all.end(), one[0]), all.end());

  // A durability above the lowered maximum shows none instead of looping.
  plane.durability_ = 500;
  EXPECT_TRUE(plane.GetScorchingList().empty());

  plane.durability_ = 0;
  plane.GetScorchingList();
  plane.modelId_ = 2;
  // A planted mark with index 99 cannot come from a six-point shape, so its absence afterwards
  // proves that the list was thrown away when the model id changed.
  plane.scorchingList_.push_back({99, 0, 0, 0});
  plane.GetScorchingList();
  EXPECT_EQ(plane.scorchingModel_, 2);
  for (const auto& m : plane.scorchingList_) EXPECT_NE(m[0], 99);
}

}  // namespace
}  // namespace gametest
