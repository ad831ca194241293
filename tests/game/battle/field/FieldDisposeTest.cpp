// Releasing a battle field lets go of every group, unit, scenery row, the
// sky, the area, the stage and the quest it held, and keeps its counts.

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/model/Quest.h"

namespace gametest {
namespace {

using game::Field;

TEST(FieldDispose, LetsGoOfEverythingItHeldAndKeepsItsCounts) {
  Field field;
  auto mine = std::make_shared<game::FieldGroup>();
  auto enemy = std::make_shared<game::FieldGroup>();
  auto unit = std::make_shared<game::FieldUnit>();
  field.groups_ = {mine, enemy};
  field.myGroup_ = mine;
  field.allUnitList_ = {unit};
  field.structureTable_.push_back(sys::Array<int32_t>(Field::STRUCT_END));
  field.starlitSkyTable_.assign(Field::STAR_CELLS, std::vector<std::vector<sys::Array<int32_t>>>(Field::STAR_CELLS));
  field.area_ = std::make_shared<game::AreaData>();
  field.stage_ = std::make_shared<game::StageData>();
  field.quest_ = std::make_shared<game::Quest>();
  field.battleCount_ = 3;
  field.turn_ = 7;
  const std::weak_ptr<game::FieldGroup> mineLeft = mine, enemyLeft = enemy;
  const std::weak_ptr<game::FieldUnit> unitLeft = unit;
  const std::weak_ptr<game::AreaData> areaLeft = field.area_;
  const std::weak_ptr<game::StageData> stageLeft = field.stage_;
  const std::weak_ptr<game::Quest> questLeft = field.quest_;
  mine.reset();
  enemy.reset();
  unit.reset();

  field.Dispose();

  EXPECT_TRUE(mineLeft.expired());
  EXPECT_TRUE(enemyLeft.expired());
  EXPECT_TRUE(unitLeft.expired());
  EXPECT_TRUE(areaLeft.expired());
  EXPECT_TRUE(stageLeft.expired());
  EXPECT_TRUE(questLeft.expired());
  EXPECT_TRUE(field.groups_.empty());
  EXPECT_TRUE(field.allUnitList_.empty());
  EXPECT_TRUE(field.structureTable_.empty());
  EXPECT_TRUE(field.starlitSkyTable_.empty());
  EXPECT_EQ(field.battleCount_, 3);
  EXPECT_EQ(field.turn_, 7);
  // A second release finds nothing to let go of.
  field.Dispose();
  EXPECT_EQ(field.myGroup_, nullptr);
}

}  // namespace
}  // namespace gametest
