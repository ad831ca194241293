// The boot over the demo content pack the build packages: a later start
// (system save present, terms agreed) loads every pack and table of it and
// hands over to the title screen, whose demonstration aircraft flies by.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/store/RecordStore.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/BootForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "tests/game/boot/BootKit.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/Generator.h"

namespace gametest {
namespace {

using game::AppData;
using game::BootForm;
using game::FormManager;

std::filesystem::path DemoDescriptions() {
  const char* root = std::getenv("SKYBASE_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "tools" / "democontent" / "data";
}

class BootDemoContent : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    orvel::Config::GUI_DIALOG = true;
    orvel::TextLayout::ClearPictographs();
    App();
    orvel::RecordStore::CreateRecordStore();
    democontent::WritePack(democontent::BuildPack(DemoDescriptions()), temp_.Path() / "assets");
  }
  void TearDown() override {
    if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
    orvel::TextLayout::ClearPictographs();
    BootWorld::TearDown();
  }
  BootForm& Boot() { return dynamic_cast<BootForm&>(*App().frmBoot_); }
  std::string Describe() {
    const BootForm& boot = Boot();
    return "state " + std::to_string(boot.GetState()) + " code " + std::to_string(boot.GetErrLine()) + " error " +
           (boot.GetError().IsNull() ? std::string("none") : boot.GetError().ToUtf8());
  }
};

TEST_F(BootDemoContent, ALaterStartLoadsTheWholePackAndReachesTheTitle) {
  auto save = AppData::NewSystemSave();
  save->ints[AppData::SYSSAVEI_VER] = 211;
  save->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
  save->ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
  orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
  FormManager::GetInstance().ChangeCurrentForm(App().frmBoot_, false);
  const bool reached = testsupport::SpinUntil(
      [this] {
        return FormManager::GetInstance().GetTopForm() == App().frmTitle_ ||
               Boot().GetState() == BootForm::STATE_ERROR;
      },
      [this] { Frame(); });
  ASSERT_TRUE(reached) << Describe();
  ASSERT_EQ(Boot().GetState(), BootForm::STATE_FINISH) << Describe();
  EXPECT_EQ(Boot().GetErrLine(), 30);
  EXPECT_EQ(Boot().GetLoadCnt(), 39);
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), App().frmTitle_);
  // The title's own pack and the experience table came from the demo data.
  EXPECT_NE(App().resTitle_, nullptr);
  EXPECT_EQ(App().nextExpTable_[99], 7205);
  // The bullet banks' size files are found through the pack's bank list.
  int32_t sized = 0;
  for (int32_t bank = 0; bank < App().resBulletDomains_.Length(); ++bank) {
    if (!App().resBulletDomains_[bank].IsNull()) ++sized;
  }
  EXPECT_GT(sized, 0);

  // The title's demonstration flight: the aircraft of record 5 with a pilot
  // comes far away from the right, then flies by near and the camera
  // follows it; the logo drops in.
  const auto title = std::dynamic_pointer_cast<game::TitleForm>(App().frmTitle_);
  ASSERT_NE(title, nullptr);
  const auto fighter = title->GetFighter();
  ASSERT_NE(fighter, nullptr);
  ASSERT_EQ(App().airplanes_.size(), 1u);
  EXPECT_EQ(fighter->airplane_, App().airplanes_[0]);
  EXPECT_EQ(App().airplanes_[0]->GetData(), App().airplaneData_[game::TitleForm::DEMO_AIRPLANE]);
  EXPECT_NE(fighter->pilot_, nullptr);
  ASSERT_TRUE(testsupport::SpinUntil([&] { return title->GetTitleFrame() >= 2; }, [this] { Frame(); }));
  if (title->GetDemoMode() == 0) {
    EXPECT_EQ(fighter->scale_, 20);
    EXPECT_EQ(fighter->dir_, game::Fighter::DIR_LEFT);
    EXPECT_EQ(title->GetCamX(), 0.0f) << "the camera waits for the near pass";
  }
  ASSERT_TRUE(testsupport::SpinUntil(
      [&] { return title->GetDemoMode() == 1 && title->GetTitleFrame() >= 40; }, [this] { Frame(); }));
  EXPECT_EQ(fighter->scale_, 100);
  EXPECT_EQ(fighter->dir_, game::Fighter::DIR_RIGHT);
  EXPECT_TRUE(fighter->shadow_);
  EXPECT_GT(fighter->x_, -100.0f) << "it flies to the right";
  EXPECT_GT(title->GetCamX(), 0.0f) << "the camera follows";
  EXPECT_NE(title->GetLogoY(), game::TitleForm::LOGO_NONE);
}

}  // namespace
}  // namespace gametest
