// The pad's settings in the system save: written with every system save,
// set again when it loads.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/app/IApplication.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/serial/Property.h"
#include "framework/io/store/RecordStore.h"
#include "game/core/AppData.h"
#include "game/core/GamePad.h"
#include "game/core/SurfaceManager.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::GamePad;

class SystemSavePad : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The pad is a singleton and would bring the previous test's layout along. Setup has to run
    // before any test body, because surfaces() dereferences the manager without a check.
    GamePad::ResetForTest();
    App().InitSystemSaveData();
    game::SurfaceManager::Setup();
  }
  void TearDown() override {
    GamePad::ResetForTest();
    // The text box switch is static as well, so it is turned off again for the tests that follow.
    orvel::TextLayout::SetRenderRectVisible(false);
    GameWorld::TearDown();
  }
  // Reads what was actually stored, not the save in memory, by loading the record's bytes into a
  // fresh set of defaults.
  static std::shared_ptr<orvel::Property> Record(int32_t r) {
    auto p = AppData::NewSystemSave();
    p->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, r));
    return p;
  }
  static GamePad& pad() { return GamePad::GetInstance(); }
  static game::SurfaceManager& surfaces() { return *game::SurfaceManager::GetInstance(); }
};

TEST_F(SystemSavePad, TheLayoutPageAndTextBoxesComeBackFromTheRecord) {
  AppData& app = App();
  pad().SetLayoutMode(1);
  pad().SetOptionPage(1);
  orvel::TextLayout::SetRenderRectVisible(true);
  app.SaveSystem();
  for (const int32_t r : {AppData::RSSYS_SYSSAVE, AppData::RSSYS_SYSSAVE_MIRROR}) {
    const auto record = Record(r);
    EXPECT_EQ(record->ints[AppData::SYSSAVEI_LAYOUTMODE], 1) << r;
    EXPECT_EQ(record->ints[AppData::SYSSAVEI_OPTIONPAGE], 1) << r;
    EXPECT_EQ(record->ints[AppData::SYSSAVEI_TEXTRECT], 1) << r;
  }

  // A fresh start: the pad and the switches at their defaults.
  GamePad::ResetForTest();
  orvel::TextLayout::SetRenderRectVisible(false);
  // The surfaces keep a layout switch of their own, apart from the pad's mode. It is cleared here
  // so that only LoadSystem can turn it on again.
  surfaces().SetLayoutMode(false);
  // An empty array makes LoadSystem read from the record store instead of from bytes handed to it.
  ASSERT_TRUE(app.LoadSystem(orvel::ByteArray()));
  EXPECT_EQ(pad().GetLayoutMode(), 1);
  EXPECT_TRUE(surfaces().IsLayoutMode());
  EXPECT_EQ(pad().GetOptionPage(), 1);
  EXPECT_TRUE(orvel::TextLayout::GetRenderRectVisible());

  // The restored layout is what the next save writes again.
  app.SaveSystem();
  EXPECT_EQ(Record(AppData::RSSYS_SYSSAVE)->ints[AppData::SYSSAVEI_LAYOUTMODE], 1);
}

TEST_F(SystemSavePad, AStoredPlainLayoutGivesTheAutomaticScaleBack) {
  AppData& app = App();
  orvel::TextLayout::SetRenderRectVisible(true);
  app.SaveSystem();
  ASSERT_EQ(Record(AppData::RSSYS_SYSSAVE)->ints[AppData::SYSSAVEI_LAYOUTMODE], 0);
  orvel::IApplication* host = orvel::IApplication::GetCurrentApp();
  ASSERT_NE(host, nullptr);
  // A ratio of 50 and layout mode 1 both differ from the stored state, so the load has something
  // to undo.
  host->SetScaleRatio(50);
  pad().SetLayoutMode(1);
  orvel::TextLayout::SetRenderRectVisible(false);
  ASSERT_TRUE(app.LoadSystem(orvel::ByteArray()));
  EXPECT_EQ(pad().GetLayoutMode(), 0);
  EXPECT_FALSE(surfaces().IsLayoutMode());
  // With false the call gives the ratio in use and with true the automatic one; they agree only
  // once the manual 50 has been dropped.
  EXPECT_FLOAT_EQ(host->GetScaleRatio(false), host->GetScaleRatio(true));
  EXPECT_TRUE(orvel::TextLayout::GetRenderRectVisible());
}

}  // namespace
}  // namespace gametest
