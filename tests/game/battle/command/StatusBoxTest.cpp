// A status bar on the software screen: frame f of the bar bank is a row
// piece cut from row f of a coordinate sheet, so the frame, the maximum's
// part and the value's part are told apart by the sheet row they show.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::StatusBox;

constexpr int32_t kBarWidth = 40;

class StatusBar : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(60, 60);
    SetBank(AppData::RESFIELD_STATUSBAR, RowBank(4, kBarWidth));
    App().resField_ = pack;
    ClearScreen();
  }
};

TEST_F(StatusBar, TheMaximumAndTheValueFillTheirSharesOfTheLimit) {
  struct Case {
    const char* what;
    int32_t value, max, limit, statusId;
    int32_t maxPart, valuePart;  // pixels of the maximum's part left in view, of the value's part
    int32_t valueRow;
  } cases[] = {
      {"a value under its maximum", 30, 80, 100, game::Fighter::STATUS_AP, 20, 12, 1},
      {"full", 100, 100, 100, game::Fighter::STATUS_FUEL, 0, 40, 1},
      {"the durability's colour", 30, 80, 100, -1, 20, 12, 3},
      {"nothing left", 0, 100, 100, 0, 40, 0, 1},
      {"beyond the limit: the whole bar", 250, 100, 100, 0, 0, 40, 1},
      {"no limit: empty bars", 30, 80, 0, 0, 0, 0, 1},
      {"a value whose product leaves 32 bits", 2'000'000'000, 2'000'000'000, 2'000'000'000, 0, 0, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    StatusBox::DrawStatusBar(g, 10, 20, c.value, c.max, c.limit, c.statusId);
    EXPECT_EQ(CountSheetRow(0, 20), kBarWidth) << "the frame";
    EXPECT_EQ(CountSheetRow(2, 21), c.maxPart);
    EXPECT_EQ(CountSheetRow(c.valueRow, 21), c.valuePart);
    EXPECT_EQ(CountSheetRow(c.valueRow == 1 ? 3 : 1, 21), 0) << "one colour for the value";
    if (c.valuePart > 0) {
      EXPECT_EQ(SheetRow(11, 21), c.valueRow) << "from the frame's inner edge";
    }
  }
}

}  // namespace
}  // namespace gametest
