// The field map's radar: the chips it can find, what one sweep step counts
// (hidden radar cells and available drops within its range and two walking
// steps of its origin), the blips it leaves in the sector it sweeps, the
// proximity notice; and the encounter gauge's threshold.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/LetterMap.h"

namespace gametest {
namespace {

using game::Field;
using game::FieldChip;
using game::FieldForm;
using Cell = std::array<int32_t, 2>;

class FieldRader : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    area_->id_ = 0;
    area_->baseLandform_ = game::AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area_};
  }
  void TearDown() override {
    App().field_.reset();
    ScriptWorld::TearDown();
  }

  // A fresh map screen over the field of the letters (LetterMap.h), the
  // squad standing on `squad`, waiting for a command.
  void Map(const std::vector<std::string>& rows, Cell squad = {0, 0}) {
    PutLetterMap(*stage_, rows);
    field_ = std::make_shared<Field>();
    field_->Init(area_, stage_);
    App().field_ = field_;
    form_ = std::make_shared<FieldForm>();
    form_->field_ = field_;
    form_->state_ = FieldForm::STATE_COMMAND;
    Stand(squad);
  }
  void Stand(Cell cell) {
    const auto centre = Field::GetCellCenter(cell[0], cell[1]);
    form_->unitX_ = centre[0];
    form_->unitPosY_ = centre[1];
  }
  std::shared_ptr<FieldChip> Chip(Cell cell) const { return field_->GetMapChip(cell[0], cell[1]); }
  // A drop item on the cell: {count, x, y, dice terms, available}.
  void PutDrop(Cell cell, int32_t available) {
    auto drop = std::make_shared<game::DataPack>(1);
    drop->SetOption(std::vector<int32_t>{1, cell[0], cell[1], -1, available});
    Chip(cell)->fieldDropItem_ = drop;
  }
  // A full turn of the sweep.
  void Sweep() {
    for (int32_t i = 0; i < 8; ++i) form_->UpdateRader();
  }
  std::vector<Cell> RaderCells() const {
    std::vector<Cell> out;
    for (const auto& chip : form_->raderChips_) out.push_back({chip->xi_, chip->yi_});
    return out;
  }

  std::shared_ptr<game::AreaData> area_ = std::make_shared<game::AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<Field> field_;
  std::shared_ptr<FieldForm> form_;
};

TEST_F(FieldRader, TheRadarLooksForRadarCellsAndAvailableDropsInTheFieldsCellOrder) {
  // Map event 0 is a chest not yet finished, map event 1 a finished one.
  for (const int32_t id : {0, 1}) {
    auto event = std::make_shared<game::MapEventData>();
    event->id_ = id;
    event->type_ = game::MapEventData::TYPE_CASKET;
    event->state_ = id == 0 ? game::MapEventData::STATE_FINDED : game::MapEventData::STATE_FINISH;
    Put(App().mapEventData_, id, event);
  }
  Map({"o-D-o-0", "......=", "o-o-1-U"});
  PutDrop({0, 2}, 1);
  PutDrop({2, 2}, 0);
  form_->ResetRaderChips();
  EXPECT_EQ(RaderCells(), (std::vector<Cell>{{2, 0}, {6, 0}, {0, 2}}))
      << "the drop cell, the open chest and the available drop; not the taken drop, the finished chest or a blue "
         "cell";
  // A second set-up starts the list anew.
  Chip({2, 0})->eventId_ = -1;
  form_->ResetRaderChips();
  EXPECT_EQ(RaderCells(), (std::vector<Cell>{{6, 0}, {0, 2}}));
}

TEST_F(FieldRader, ASweepCountsHiddenTreasureWithinRangeAndTwoWalkingSteps) {
  // The squad on the top left cell; the treasure 'D'. Cells are 30 apart
  // across, rows 16 down and 8 to the left.
  const struct Case {
    const char* what;
    std::vector<std::string> rows;
    int32_t count;
    int32_t nearest;
  } cases[] = {
      {"one step away", {"o-D"}, 1, 1},
      {"two steps away", {"o-o-D"}, 1, 2},
      {"three steps away", {"o-o-o-D"}, 0, 2147483647},
      {"36 pixels but three steps round", {"o-o", "..=", "D-o"}, 0, 2147483647},
      {"36 pixels and one step down", {"o-o", "=.=", "D-o"}, 1, 1},
      {"at 120 pixels over ways", {"o---D"}, 1, 1},
      {"past 120 pixels over ways", {"o----D"}, 0, 2147483647},
      {"no passage to it", {"o.D"}, 0, 2147483647},
      {"two, the nearer counted", {"D-o-o-D"}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Map(c.rows, c.what == std::string("two, the nearer counted") ? Cell{2, 0} : Cell{0, 0});
    form_->ResetRaderChips();
    form_->UpdateRader();
    EXPECT_EQ(form_->raderNoticeNum_, c.count);
    EXPECT_EQ(form_->raderNoticeDist_, c.nearest);
  }
}

TEST_F(FieldRader, AnOpenedTreasureStopsCountingButItsBlipWaitsForTheSweep) {
  Map({"o-D"});
  form_->ResetRaderChips();
  Sweep();
  ASSERT_EQ(form_->raderObjects_.size(), 1u) << "one blip a turn";
  const auto blip = form_->raderObjects_[0];
  // Straight right of the squad.
  EXPECT_EQ(blip[FieldForm::RADERP_CHIP], 0);
  EXPECT_EQ(blip[FieldForm::RADERP_ANGLE], 90);
  EXPECT_EQ(blip[FieldForm::RADERP_DIST], 60);
  EXPECT_EQ(blip[FieldForm::RADERP_SECTOR], 90 / 45 + 1) << "found by the step that swept up to its sector's end";
  EXPECT_EQ(blip[FieldForm::RADERP_AGE], 0);
  Sweep();
  ASSERT_EQ(form_->raderObjects_.size(), 1u) << "the sweep replaced it";

  Chip({2, 0})->blind_ = 0;
  form_->UpdateRader();
  EXPECT_EQ(form_->raderNoticeNum_, 0) << "an open cell is not looked for";
  EXPECT_EQ(form_->raderObjects_.size(), 1u) << "its blip stays";
  while (form_->rader_ != blip[FieldForm::RADERP_SECTOR]) form_->UpdateRader();
  EXPECT_TRUE(form_->raderObjects_.empty()) << "until the sweep comes back to it";
}

TEST_F(FieldRader, TheOriginIsWhereTheMoveBeganWhileARouteIsChosen) {
  Map({"o-o-o-o-D"}, {0, 0});
  form_->ResetRaderChips();
  form_->UpdateRader();
  EXPECT_EQ(form_->raderNoticeNum_, 0) << "four steps from the squad";
  // The route's marker walks on to two steps from the treasure; the radar
  // still counts from where the move began.
  form_->state_ = FieldForm::STATE_MOVE_SELECT;
  form_->moveBeginPosition_ = {form_->unitX_, form_->unitPosY_, 0, 0, 0};
  Stand({4, 0});
  form_->UpdateRader();
  EXPECT_EQ(form_->raderNoticeNum_, 0);
  const auto begin = Field::GetCellCenter(4, 0);
  form_->moveBeginPosition_ = {begin[0], begin[1], 4, 0, 0};
  Stand({0, 0});
  form_->UpdateRader();
  EXPECT_EQ(form_->raderNoticeNum_, 1);
}

TEST_F(FieldRader, TheNoticeCountsOnlyWhileACommandOrARouteIsAwaited) {
  Map({"D-o-D"}, {2, 0});
  form_->ResetRaderChips();
  form_->raderNoticeFrame_ = 40;
  form_->UpdateRader();
  EXPECT_EQ(form_->raderNoticeNum_, 2);
  EXPECT_EQ(form_->raderNoticeFrame_, 0) << "the notice starts over as the count leaves 0";
  form_->raderNoticeFrame_ = 40;
  Chip({0, 0})->blind_ = 0;
  form_->UpdateRader();
  EXPECT_EQ(form_->raderNoticeNum_, 1);
  EXPECT_EQ(form_->raderNoticeFrame_, 40) << "a count that stays above 0 keeps the notice's frames";

  form_->state_ = FieldForm::STATE_EVENT;
  form_->UpdateRader();
  EXPECT_EQ(form_->raderNoticeNum_, 0);
  EXPECT_EQ(form_->raderNoticeDist_, 1) << "the distance is still taken";

  // While the squad flies in the sweep turns, finds nothing and leaves the
  // count as it was.
  form_->state_ = FieldForm::STATE_COMMAND;
  form_->UpdateRader();
  ASSERT_EQ(form_->raderNoticeNum_, 1);
  form_->state_ = FieldForm::STATE_START;
  form_->raderObjects_.clear();
  const int32_t sector = form_->rader_;
  Sweep();
  EXPECT_EQ(form_->rader_, sector) << "a whole turn";
  EXPECT_EQ(form_->raderNoticeNum_, 1);
  EXPECT_TRUE(form_->raderObjects_.empty());
}

TEST_F(FieldRader, TheEncounterThresholdFollowsTheEncountersFought) {
  Map({"o"});
  const struct Case {
    const char* what;
    std::vector<int32_t> table;
    int32_t fought;
    int32_t max;
  } cases[] = {
      {"the first", {3, 5}, 0, 300},
      {"the second", {3, 5}, 1, 500},
      {"past the table its last entry", {3, 5}, 4, 500},
      {"-1 stops encounters", {3, -1}, 1, -1},
      {"an empty table", {}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage_->encount_ = game::IntArray(static_cast<int32_t>(c.table.size()));
    for (size_t i = 0; i < c.table.size(); ++i) stage_->encount_[static_cast<int32_t>(i)] = c.table[i];
    form_->encountNum_ = c.fought;
    EXPECT_EQ(form_->GetEncountGaugeMax(), c.max);
  }
  form_->field_.reset();
  EXPECT_EQ(form_->GetEncountGaugeMax(), -1) << "no field, no encounters";
}

}  // namespace
}  // namespace gametest
