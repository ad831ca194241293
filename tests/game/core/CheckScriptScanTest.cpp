// The scan positions of the check-script rows: a rank change tests the
// rank-up row again, and the positions a stored record brings stay within
// their rows.

#include <gtest/gtest.h>

#include <climits>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/EventData.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;

class CheckScriptScan : public ScriptWorld {};

TEST_F(CheckScriptScan, RankUpTestsTheRankUpRowAgain) {
  AppData& app = App();
  app.frmGame_ = base_;
  AddEvent(0, "30,1")->timing_ = AppData::TIMING_RANKUP;
  app.InitCheckScriptData();
  // Built at its end, the row waits for a rank change.
  EXPECT_FALSE(app.UpdateCheckScript());
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 0);

  app.RankUp(1);
  EXPECT_EQ(Int(AppData::SAVEI_RANK), 2);
  EXPECT_EQ(app.checkScriptIndex_[AppData::TIMING_RANKUP], 0);
  EXPECT_TRUE(app.UpdateCheckScript());
  EXPECT_EQ(app.eventNum_[0], 1);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1);
}

// Block 25: the scan pause, then the seven positions; position 3 as given.
orvel::ByteArray CheckScriptBlock(int32_t middle) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteInt(os, 0);
  for (int32_t i = 0; i < AppData::TIMING_END; ++i) {
    orvel::StreamUtil::WriteInt(os, i == AppData::TIMING_MIDDLE ? middle : 0);
  }
  return os->ToByteArray();
}

TEST_F(CheckScriptScan, StoredPositionsOutsideTheirRowsStartTheRowAgain) {
  // The middle row holds one record: positions 0 and 1 lie within it.
  struct Case {
    const char* what;
    int32_t stored;
    int32_t loaded;
  } cases[] = {{"the row's start", 0, 0},
               {"the row's end", 1, 1},
               {"negative", -5, 0},
               {"the smallest int", INT_MIN, 0},
               {"beyond the row", 2, 0},
               {"the largest int", INT_MAX, 0}};
  for (const Case& c : cases) {
    AppData& app = App();
    app.frmGame_ = base_;
    AddEvent(0, "30,1")->timing_ = AppData::TIMING_MIDDLE;
    SaveFixture f;
    f.eventNum = {0};
    f.overrides = {{AppData::SAVEB_CHECKSCRIPT, CheckScriptBlock(c.stored)}};
    app.LoadGame(0, f.Write());
    EXPECT_EQ(app.checkScriptIndex_[AppData::TIMING_MIDDLE], c.loaded) << c.what;
    // The scan reads only records of the row; a row at its end fires nothing.
    Int(AppData::SAVEI_POINT) = 0;
    EXPECT_EQ(app.UpdateCheckScript(), c.loaded == 0) << c.what;
    EXPECT_EQ(Int(AppData::SAVEI_POINT), c.loaded == 0 ? 1 : 0) << c.what;
  }
}

}  // namespace
}  // namespace gametest
