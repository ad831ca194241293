// A backdrop-only field's scenery rows, star sky and stage banks, and a
// view's set-up and scene steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AreaData;
using game::Field;
using game::Viewport;

class FieldScenery : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().resStage_ = MakeSet(60, 0);
    area_->baseLandform_ = AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    App().areaData_ = sys::Array<std::shared_ptr<AreaData>>{area_};
  }
  Field Backdrop(int32_t landform) {
    Field field;
    field.Init(area_, stage_, nullptr, landform, true);
    return field;
  }
  static std::vector<int32_t> List(const sys::Array<int32_t>& a) { return std::vector<int32_t>(a.begin(), a.end()); }

  std::shared_ptr<AreaData> area_ = std::make_shared<AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
};

TEST_F(FieldScenery, TheMeadowNeedsItsLandformBanksAndItsTwoRows) {
  const Field field = Backdrop(AreaData::LANDFORM_MEADOW);
  EXPECT_EQ(field.landform_, AreaData::LANDFORM_MEADOW);
  ASSERT_EQ(field.structureTable_.size(), 2u);
  EXPECT_EQ(List(field.structureTable_[1]), (std::vector<int32_t>{15, 0, 0, -78, -3000, 0, 3, 0, -1, 0, 0, 0}));
  EXPECT_EQ(List(field.GetUsingSebList()), (std::vector<int32_t>{1, 7, 14, 15, 20}));
  EXPECT_TRUE(field.starlitSkyTable_.empty());

  // The stage's extra landform rows add their first banks, each once.
  area_->extLandform_ = game::IntTable{game::IntArray{33, 5}, game::IntArray{7}};
  EXPECT_EQ(List(Backdrop(AreaData::LANDFORM_MEADOW).GetUsingSebList()), (std::vector<int32_t>{1, 7, 14, 15, 20, 33}));
}

TEST_F(FieldScenery, RowsWithoutAStepTakeTheWidthOfTheirBank) {
  // Frame 1 of the desert's bank 4 is 30 wide, the bank as a whole 50.
  PutBank(App().resStage_, 4,
          PieceBank(2, {{Piece(0, 0, 0, 0, 0, 0, 50, 4), Piece(1, 0, 0, 0, 0, 0, 30, 4)}}));
  std::vector<sys::Array<int32_t>> table;
  Field::AddStructure(table, 4, 1, 0, 0, 0, 0, 50);
  Field::AddStructure(table, 4, -1, 0, 0, 0, 0, 50);
  Field::AddStructure(table, 9, 0, 0, 0, 0, 0, 50);  // no such bank
  Field::AddStructure(table, 4, 0, 0, 0, 0, 0, 50, 12, 3, 40, 2, 4);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0][Field::STRUCT_STEP], 30);
  EXPECT_EQ(table[1][Field::STRUCT_STEP], 50);
  EXPECT_EQ(table[2][Field::STRUCT_STEP], 0);
  EXPECT_EQ(List(table[3]), (std::vector<int32_t>{4, 0, 0, 0, 0, 0, 50, 12, 3, 40, 2, 4}));
  // The desert's sixth row is made with the bank's width.
  EXPECT_EQ(Backdrop(AreaData::LANDFORM_DESERT).structureTable_[5][Field::STRUCT_STEP], 50);
}

TEST_F(FieldScenery, EveryLandformHasItsRowsAndTheNightItsStars) {
  const std::pair<int32_t, size_t> counts[] = {{0, 2}, {1, 7}, {2, 7}, {3, 7}, {4, 1},  {5, 2},
                                               {6, 2}, {7, 5}, {8, 15}, {9, 2}, {10, 0}, {-1, 0}};
  for (const auto& [landform, rows] : counts) {
    const Field field = Backdrop(landform);
    EXPECT_EQ(field.structureTable_.size(), rows) << landform;
    EXPECT_EQ(field.starlitSkyTable_.empty(), landform != AreaData::LANDFORM_NIGHT) << landform;
  }
  // Every landform but the sea has a far row that follows 3 % of the
  // camera: the last one, or the jungle's before its two foreground rows.
  for (int32_t landform = 0; landform < AreaData::LANDFORM_END; ++landform) {
    if (landform == AreaData::LANDFORM_SEA) continue;
    const auto table = Backdrop(landform).structureTable_;
    const auto& far = table[table.size() - (landform == AreaData::LANDFORM_JUNGLE ? 3 : 1)];
    EXPECT_EQ(far[Field::STRUCT_Z], -3000) << landform;
    EXPECT_EQ(far[Field::STRUCT_SCROLL], 3) << landform;
  }

  const Field night = Backdrop(AreaData::LANDFORM_NIGHT);
  ASSERT_EQ(night.starlitSkyTable_.size(), static_cast<size_t>(Field::STAR_CELLS));
  size_t stars = 0;
  for (const auto& row : night.starlitSkyTable_) {
    ASSERT_EQ(row.size(), static_cast<size_t>(Field::STAR_CELLS));
    for (const auto& cell : row) {
      for (const auto& star : cell) {
        EXPECT_GE(star[Field::STARP_X], 0);
        EXPECT_LT(star[Field::STARP_X], Field::STARLITSKY_STEP);
        EXPECT_LT(star[Field::STARP_Y], Field::STARLITSKY_STEP);
        EXPECT_LT(star[Field::STARP_BRIGHT], 2);
        ++stars;
      }
    }
  }
  EXPECT_EQ(stars, 300u);
}

// The stars are drawn in order, x, y, frame and bright for each, and sorted
// into the square that holds them; a stage set without the star bank draws
// the same numbers (the generator goes on as with it) and shows frame 0.
TEST_F(FieldScenery, StarsAreDrawnInOrderAndSortedIntoTheirSquares) {
  for (const int32_t frames : {0, 3}) {  // first without the star bank
    SCOPED_TRACE(frames);
    if (frames > 0) PutBank(App().resStage_, 54, FontBank(frames, 1, 1));
    game::Util::Randomize(4321);
    game::Util::Random(2);  // the field draws its first encounter's area before its scenery
    std::vector<std::vector<int32_t>> expected;
    for (int32_t i = 0; i < 300; ++i) {
      const int32_t x = game::Util::Random(360);
      const int32_t y = game::Util::Random(360);
      const int32_t frame = game::Util::Random(frames);
      expected.push_back({x, y, frames > 0 ? frame : 0, game::Util::Random(2)});
    }
    const int32_t next = game::Util::Random(1000);
    game::Util::Randomize(4321);
    const Field night = Backdrop(AreaData::LANDFORM_NIGHT);
    EXPECT_EQ(game::Util::Random(1000), next) << "four draws a star, no more";
    ASSERT_EQ(night.starlitSkyList_.size(), expected.size());
    std::vector<std::vector<size_t>> seen(Field::STAR_CELLS * Field::STAR_CELLS);
    for (size_t i = 0; i < expected.size(); ++i) {
      const auto& want = expected[i];
      const auto& star = night.starlitSkyList_[i];
      ASSERT_EQ(star.Length(), Field::STARP_END);
      EXPECT_EQ(List(star), (std::vector<int32_t>{want[0] % 20, want[1] % 20, want[2], want[3]})) << i;
      const auto& square = night.starlitSkyTable_[static_cast<size_t>(want[1] / 20)][static_cast<size_t>(want[0] / 20)];
      const auto at = std::find_if(square.begin(), square.end(), [&](const auto& s) { return ReferenceEquals(s, star); });
      ASSERT_NE(at, square.end()) << "star " << i << " in square " << want[1] / 20 << "," << want[0] / 20;
      seen[static_cast<size_t>(want[1] / 20 * Field::STAR_CELLS + want[0] / 20)].push_back(i);
    }
    // Each square holds its stars in list order and nothing else.
    for (int32_t row = 0; row < Field::STAR_CELLS; ++row) {
      for (int32_t column = 0; column < Field::STAR_CELLS; ++column) {
        const auto& square = night.starlitSkyTable_[static_cast<size_t>(row)][static_cast<size_t>(column)];
        const auto& ids = seen[static_cast<size_t>(row * Field::STAR_CELLS + column)];
        ASSERT_EQ(square.size(), ids.size()) << row << "," << column;
        for (size_t k = 0; k < ids.size(); ++k) EXPECT_TRUE(ReferenceEquals(square[k], night.starlitSkyList_[ids[k]]));
      }
    }
  }
}

// The jungle's two foreground rows stand at (H - 240) / 2 + 10 of the game
// view's height at the moment the table is made, the division truncating
// towards zero (239 points gives 10, not 9).
TEST_F(FieldScenery, TheJunglesForegroundFollowsTheViewHeight) {
  const std::pair<int32_t, int32_t> cases[] = {{240, 10}, {320, 50}, {427, 103}, {239, 10}, {236, 8}};
  for (const auto& [height, y] : cases) {
    game::GameView::GetInstance().SetSize(240, height);
    ASSERT_EQ(game::GameView::GetInstance().GetGameHeight(), height);
    const auto table = Backdrop(AreaData::LANDFORM_JUNGLE).structureTable_;
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(List(table[3]), (std::vector<int32_t>{44, 0, 50, y, 0, 0, 125, 200, -1, 0, 0, 0})) << height;
    EXPECT_EQ(List(table[4]), (std::vector<int32_t>{41, 0, 100, y, 0, 0, 125, 200, -1, 0, 0, 0})) << height;
    EXPECT_EQ(table[2][Field::STRUCT_Y], -127) << "the far row stays where it is";
  }
}

TEST_F(FieldScenery, TheStarsTwinkleAFifthAtATimeWithAtLeastFive) {
  // The night sky's stars, in the order they were made, are those of its
  // table: a blink shows in the table.
  Field night = Backdrop(AreaData::LANDFORM_NIGHT);
  ASSERT_EQ(night.starlitSkyList_.size(), 300u);
  // The first cell that holds a star (where the stars fall is drawn at
  // random).
  const std::vector<sys::Array<int32_t>>* first = nullptr;
  for (const auto& row : night.starlitSkyTable_) {
    for (const auto& stars : row) {
      if (!first && !stars.empty()) first = &stars;
    }
  }
  ASSERT_TRUE(first);
  const auto& cell = *first;
  EXPECT_EQ(std::count_if(night.starlitSkyList_.begin(), night.starlitSkyList_.end(),
                          [&](const auto& star) { return ReferenceEquals(star, cell[0]); }),
            1);

  for (const int32_t count : {300, 5, 9, 4, 0}) {
    SCOPED_TRACE(count);
    Field field;
    for (int32_t i = 0; i < count; ++i) field.starlitSkyList_.push_back(sys::Array<int32_t>{0, 0, 0, i % 2});
    // The same draws, made here first, say which stars toggle.
    std::vector<int32_t> expected;
    for (const auto& star : field.starlitSkyList_) expected.push_back(star[Field::STARP_BRIGHT]);
    game::Util::Randomize(77);
    for (int32_t i = 0; count >= 5 && i < count / 5; ++i) {
      auto& bright = expected[static_cast<size_t>(game::Util::Random(count))];
      bright = bright == 0 ? 1 : 0;
    }
    const int32_t next = game::Util::Random(1000);
    game::Util::Randomize(77);
    field.BlinkStarlitSky();
    std::vector<int32_t> phases;
    for (const auto& star : field.starlitSkyList_) phases.push_back(star[Field::STARP_BRIGHT]);
    EXPECT_EQ(phases, expected);
    if (count >= 5) {
      EXPECT_EQ(game::Util::Random(1000), next) << "one draw per toggle";
    } else {
      game::Util::Randomize(77);
      const int32_t first = game::Util::Random(1000);
      game::Util::Randomize(77);
      field.BlinkStarlitSky();
      EXPECT_EQ(game::Util::Random(1000), first) << "too few stars draw nothing";
    }
  }
  night.Dispose();
  EXPECT_TRUE(night.starlitSkyList_.empty());
}

class Views : public GameWorld {};

TEST_F(Views, InitBindsExactlyTheGivenUnitsAndPlacesTheCamera) {
  auto view = std::make_shared<Viewport>();
  auto first = std::make_shared<game::FieldUnit>();
  auto second = std::make_shared<game::FieldUnit>();
  view->Init({first}, 0, 0, 100, 100, false, 0, 0, 0, 0, Viewport::ViewTypes::Command);
  view->lightnings_.push_back(sys::Array<int32_t>{1, 0, 0, 0, 0, 0});
  view->Init({second, nullptr}, 10, 20, 30, 40, true, 5, 6, 3000, 8, Viewport::ViewTypes::Battle);
  ASSERT_EQ(view->units_.size(), 1u);
  EXPECT_EQ(view->units_[0], second);
  EXPECT_EQ(second->view_.lock(), view);
  EXPECT_FALSE(first->view_.lock());
  EXPECT_EQ(view->viewRatio_, (std::array<int32_t, 4>{10, 20, 30, 40}));
  EXPECT_TRUE(view->isViewRatio_);
  EXPECT_TRUE(view->perspective_);
  EXPECT_EQ(view->camera_, (std::array<float, 3>{5, 6, 3000}));
  EXPECT_EQ(view->scrollSpeed_, 8);
  EXPECT_EQ(view->viewType_, Viewport::ViewTypes::Battle);
  EXPECT_EQ(view->altitudeMinOffset_, -40);
  EXPECT_TRUE(view->lightnings_.empty());
  EXPECT_TRUE(view->visible_);
  view->Init({}, 0, 0, 100, 100, false, 0, 0, 0, 0, false, Viewport::ViewTypes::Command);
  EXPECT_FALSE(view->visible_);
  view->Init({}, 0, 0, 100, 100, false, 0, 0, 0, 0, Viewport::ViewTypes::Command);
  EXPECT_TRUE(view->visible_) << "without the argument the view is shown";
}

TEST_F(Views, ASceneStepScrollsOnlyBetweenBeginAndEnd) {
  Viewport view;
  view.Init({}, 0, 0, 100, 100, false, 0, 0, 0, 8, Viewport::ViewTypes::Command);
  view.EndUpdate();  // without a BeginUpdate: nothing
  EXPECT_EQ(view.scroll_, 0);
  view.BeginUpdate();
  view.EndUpdate();
  view.EndUpdate();
  EXPECT_EQ(view.scroll_, 8);
  view.BeginUpdate();
  EXPECT_EQ(view.scrollLast_, 8);
  view.EndUpdate();
  EXPECT_EQ(view.scroll_, 16);
}

TEST_F(Views, AShakeEndsWhenItsAmplitudeIsSpent) {
  // Scale 0 on a ground view has no amplitude: it ends at the next step;
  // on a sky view it shakes for 8 frames.
  for (const auto& [h, frames] : {std::pair{0.0f, 1}, std::pair{1500.0f, 8}, std::pair{0.0f, 6}}) {
    Viewport view;
    view.Init({}, 0, 0, 100, 100, false, 0, 0, h, 0, Viewport::ViewTypes::Battle);
    view.SetShake(frames == 6 ? 2 : 0);
    int32_t steps = 0;
    while (view.isShake_ && steps < 100) {
      view.BeginUpdate();
      view.EndUpdate();
      ++steps;
    }
    EXPECT_EQ(steps, frames) << h;
  }
}

}  // namespace
}  // namespace gametest
