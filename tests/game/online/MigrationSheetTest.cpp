// The migration menu as a player sees it, kept as a golden picture
// (golden/migration_menu.png beside this file, by the golden rule: equal
// size, at most 0.1 % of the pixels off by more than 2 in a channel; the
// font's hash is kept beside it): the instructions box with the send row
// chosen, over the packaged framework pictures.

#include <gtest/gtest.h>

#include <memory>

#include "engine/host/Frame.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/core/FormManager.h"
#include "game/online/MigrationForm.h"
#include "game/online/MyMigration.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

class MigrationSheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    // Offline: the menu opens without the account look-up.
    orvel::OrvelBase::SetOfflineMode(true);
    game::MyMigration::ResetForTest();
    orvel::Orvellib::LoadAtStart();
  }
  void TearDown() override {
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    game::MyMigration::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    PackedBench<MenuBench>::TearDown();
  }
};

TEST_F(MigrationSheet, TheMenuIsKeptAsAPicture) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("migration_menu"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  auto menu = game::MigrationForm::CreateMigration();
  game::FormManager::GetInstance().Push(menu);
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  ASSERT_EQ(menu->GetThreadState(), game::MigrationForm::THSTATE_NONE);
  Clear();
  RecordTouches(g_, [](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); });
  EXPECT_EQ(golden.Check("migration_menu", CaptureScreen(kWidth, kHeight)), "");
}

}  // namespace
}  // namespace gametest
