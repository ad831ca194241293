// The rules that add to lists the game save stores in bytes refuse what the
// save cannot hold, so a game never reaches a state it cannot save: the
// room-object emphasis marks (scene and type a byte each) and the pop-up
// script rows (a byte for the row's length).

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;

// A game that saves: a system save, the squadron "Wing", ten pilots, the
// aircraft model 0 and the floor models.
class SavableAdds : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    PutSavableGame(app, 10);
    PutAircraftModelZero(app);
    PutFloorModels(app, 5);
    AppData::saveLine_ = 0;
  }
};

TEST_F(SavableAdds, EmphasisMarksOutsideAByteAreRefusedAndTheGameStillSaves) {
  AppData& app = App();
  struct Case {
    int32_t scene;
    int32_t type;
    bool added;
  } cases[] = {{0, 300, false}, {256, 0, false}, {-1, 0, false}, {0, -1, false},
               {0, 255, true},  {255, 0, true},  {1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << ", type " << c.type);
    app.roomObjectEmphasis_.clear();
    if (c.added) {
      app.AddRoomObjectEmphasis(c.scene, c.type, nullptr);
    } else {
      EXPECT_THROW(app.AddRoomObjectEmphasis(c.scene, c.type, nullptr), sys::ArgumentException);
    }
    ASSERT_EQ(app.roomObjectEmphasis_.size(), c.added ? 1u : 0u);
    EXPECT_NO_THROW(app.SaveGame(false, true));
  }
}

TEST_F(SavableAdds, AnEmphasisScriptRowOfAnUnstorableTypeFailsAndAddsNothing) {
  AppData& app = App();
  const game::IntTable script{IntArray{game::EventData::SCR_EMPHASIS, 300}};
  EXPECT_THROW(app.ExecuteScript(script, true, orvel::String(), IntArray(), 0), sys::ArgumentException);
  EXPECT_TRUE(app.roomObjectEmphasis_.empty());
  EXPECT_NO_THROW(app.SaveGame(false, true));
}

TEST_F(SavableAdds, PopupScriptRowsLongerThan255IntsAreRefused) {
  AppData& app = App();
  EXPECT_THROW(app.AddPopupScriptBuffer(-1, IntArray(256), 0, orvel::String(u"long"), -1, 0), sys::ArgumentException);
  EXPECT_TRUE(app.popupScriptBuffer_.empty());
  app.AddPopupScriptBuffer(-1, IntArray(255), 0, orvel::String(u"full"), -1, 0);
  ASSERT_EQ(app.popupScriptBuffer_.size(), 1u);
  EXPECT_EQ(app.popupScriptBuffer_[0].script.Length(), 255);
  EXPECT_NO_THROW(app.SaveGame(false, true));
}

}  // namespace
}  // namespace gametest
