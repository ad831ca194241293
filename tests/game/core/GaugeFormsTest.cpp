// Enchantment icons and the aircraft and pilot forms of the status gauges on
// the software screen: each frame of the kit banks is a piece cut from row
// `frame` of a coordinate sheet, so a pixel tells which frame drew it.

#include <gtest/gtest.h>

#include <memory>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Fighter;

// Gives AppData a resource pack whose only image is the coordinate sheet. Each test fills the
// banks it needs and reads the drawn pixels back as sheet rows.
class GaugeForms : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    // The sheet has to reach row 34, the highest row a bank here cuts from; 40 rows leave room for
    // that.
    pack->img[0] = CoordSheet(120, 40);
    App().resCom_ = pack;
    ClearScreen();
  }
};

TEST_F(GaugeForms, AnEnchantIconShowsItsItemOrSkillOrTheEmptyFrame) {
  // Frames 4 wide, icons 2 wide: an icon over a frame leaves the frame's
  // right half showing.
  SetBank(AppData::RESCOM_ICON_BG, RowBank(2, 4));
  SetBank(AppData::RESCOM_ICON, RowBank(30, 2));
  SetBank(AppData::RESCOM_ICON_SKILL, RowBank(30, 2));
  auto item = std::make_shared<game::ItemData>();
  item->icon_ = 12;
  // The null entries put the records at the indexes the enchants name, item 1 and skill 2.
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{nullptr, item};
  auto skill = std::make_shared<game::SkillData>();
  skill->icon_ = 21;
  App().skillData_ = sys::Array<std::shared_ptr<game::SkillData>>{nullptr, nullptr, skill};

  Fighter::Enchant fromItem;
  fromItem.itemId_ = 1;
  fromItem.skillId_ = 2;  // a skill used through the item
  Fighter::Enchant fromSkill;
  fromSkill.itemId_ = -1;
  fromSkill.skillId_ = 2;
  Fighter::Enchant neither;
  neither.itemId_ = -1;
  neither.skillId_ = -1;
  // left is the pixel at x 30, under the icon; right is the one at x 33, the frame's last column,
  // which a 2 wide icon doesn't reach. -1 means nothing was drawn there. So an item gives 12 over
  // frame 1, while a skill gives 21 with no frame behind it.
  const struct Case {
    const char* what;
    const Fighter::Enchant* enchant;
    int32_t left, right;
  } cases[] = {{"none", nullptr, 0, 0},
               {"item", &fromItem, 12, 1},
               {"skill", &fromSkill, 21, -1},
               {"neither", &neither, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases draw at the same spot, so without clearing, the case that draws nothing would read
    // the icon left by the skill case.
    ClearScreen();
    App().DrawEnchantIcon(g, 30, 40, c.enchant);
    EXPECT_EQ(SheetRow(30, 40), c.left);
    EXPECT_EQ(SheetRow(33, 40), c.right);
  }
}

TEST_F(GaugeForms, TheAircraftFormsRankTheChosenSpeck) {
  SetBank(AppData::RESCOM_AREA_COMPATI, RowBank(23, 1));
  // The five rank pieces come from rows 30 to 34, clear of rows 0 to 22 of the other bank, so a
  // pixel can't be mistaken between the two. Row 34 means rank frame 4.
  SetBank(AppData::RESCOM_AREA_COMPATI_RANK, PieceBank(5, {{Piece(0, 0, 0, 0, 60, 30, 4, 1),
                                                            Piece(1, 0, 0, 0, 60, 31, 4, 1),
                                                            Piece(2, 0, 0, 0, 60, 32, 4, 1),
                                                            Piece(3, 0, 0, 0, 60, 33, 4, 1),
                                                            Piece(4, 0, 0, 0, 60, 34, 4, 1)}}));
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = 1;
  model->speck_[game::AirplaneData::SPECK_TO_AIR] = 150;
  model->speck_[game::AirplaneData::SPECK_TO_GROUND] = 60;
  const game::Airplane plane(model);
  App().DrawWideAreaCompati(g, 10, 10, plane, game::AirplaneData::SPECK_TO_AIR);
  EXPECT_EQ(SheetRow(10, 10), 0);
  EXPECT_EQ(SheetRow(18, 12), 34);
  ClearScreen();
  App().DrawWideAreaCompati(g, 10, 10, plane, game::AirplaneData::SPECK_TO_GROUND, 30);
  // With a width of 30 the bar runs from x 10 to 39: one pixel of frame 20, 28 of frame 21 and one
  // of frame 22.
  EXPECT_EQ(SheetRow(10, 10), 20);
  EXPECT_EQ(CountSheetRow(21, 10), 28);
  EXPECT_EQ(SheetRow(39, 10), 22);
  EXPECT_EQ(SheetRow(24, 12), 30);
}

TEST_F(GaugeForms, APilotsPowerupGaugeCountsAgainstItsCostTimes100) {
  SetBank(AppData::RESCOM_POWERUP_GAUGE, RowBank(4, 1));
  game::Character pilot(3);
  const int32_t status = 2;
  const int32_t cost = pilot.GetPowerupCost(status);
  ASSERT_GT(cost, 0);
  // The gauge is full at cost * 100, so cost * 50 is half: 20 of the 40 pixels are filled,
  // whatever the cost is. A cost of 0 would make the gauge empty, which is why it is ruled out
  // first.
  pilot.powerupGauge_[status] = cost * 50;
  App().DrawPowerupGauge(g, 10, 0, 40, pilot, status);
  EXPECT_EQ(CountSheetRow(1, 0), 40);
  EXPECT_EQ(CountSheetRow(3, 1), 20);
}

}  // namespace
}  // namespace gametest
