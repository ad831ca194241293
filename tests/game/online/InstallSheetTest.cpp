// The install-bonus screens' contact sheet, over the base on the menu bench
// with the demo content's pictures and a loopback hub: the bonus screen
// while its flow runs (the loading overlay), the no-install screen whose
// guide page does not open (its dialog), the boot-wait screen while its
// worker runs, and the received-bonus window once its delivery has played.
// Each picture is drawn as the repaint draws the form stack, under a label
// naming it, and the pictures are tiled into one sheet, compared with
// golden/install_sheet.png beside this file by the golden rule;
// SKYBASE_WRITE_GOLDEN (scripts/golden.sh) writes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/ScrambleSettings.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/online/CoinManager.h"
#include "game/online/InstallForm.h"
#include "game/online/InstallManager.h"
#include "tests/support/FormSurface.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::InstallForm;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

class InstallSheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    // The hub binds the install bonus: it is reset first.
    game::MyInstall::ResetForTest();
    online_ = std::make_unique<OnlineScope>();
    // The framework's pictures, as the application's start loads them: the
    // loading overlay's spinner.
    orvel::Orvellib::LoadAtStart();
    orvel::ScrambleSettings::SetPayloadKeyWords(std::vector<int32_t>{1, 2, 3, 4});
    game::MyInstall::GetInstance().Init();
    portal_ = orvel::Config::PORTAL_ANDROID_PAGE.Get();
    // No portal is set: the guide page cannot be opened.
    orvel::Config::PORTAL_ANDROID_PAGE.Set(u"");
  }
  void TearDown() override {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    orvel::Config::PORTAL_ANDROID_PAGE.Set(portal_);
    if (const auto pack = orvel::Orvellib::Resource()) pack->Dispose();
    orvel::Orvellib::ResetForTest();
    online_.reset();
    game::MyInstall::ResetForTest();
    PackedBench<MenuBench>::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // One update of the install screen and the stack's init/finish pass,
  // without serving the UI thread's queue: a worker that hands a screen
  // change to the UI thread waits there until Frame serves it.
  static void Step(InstallForm& form) {
    orvel::Canvas::GetInstance().DecideKeyState();
    form.Update();
    Forms().ExecuteInitAndFinish();
  }
  std::shared_ptr<InstallForm> Push(std::shared_ptr<InstallForm> form) {
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }

  // The stack drawn as the game's surface draws it, so that the loading
  // overlay finds the view's size.
  engine::FrameImage Shot() {
    Clear();
    testsupport::FormSurfaceManager surfaces{Forms(), kWidth, kHeight};
    surfaces.AdjustSurfaceLayout();
    RecordTouches(g_, [&surfaces](orvel::Graphics& g) { surfaces.Draw(g); });
    return CaptureScreen(kWidth, kHeight);
  }

  std::unique_ptr<OnlineScope> online_;
  orvel::String portal_;
};

TEST_F(InstallSheet, TheInstallScreensAreKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("install_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  std::vector<engine::FrameImage> cells;
  const engine::FrameImage bare = Shot();

  // The bonus screen saves, starts its flow and shows the overlay while the
  // flow runs (here held where it hands the no-install screen over).
  const auto bonus = Push(std::make_shared<InstallForm>());
  Step(*bonus);
  Step(*bonus);
  ASSERT_EQ(bonus->GetThreadState(), InstallForm::THSTATE_RUN);
  ASSERT_EQ(Top(), bonus);
  const engine::FrameImage running = Shot();
  EXPECT_GT(Compare(running, bare).offPixels, 0) << "no overlay while the flow runs";
  cells.push_back(Labelled("0 TYPE_INSTALL_BONUS running", running));

  // No companion app answers: the no-install screen comes above, and its
  // guide page does not open.
  ASSERT_TRUE(testsupport::SpinUntil(
      [&] { return std::dynamic_pointer_cast<InstallForm>(Top()) != bonus && Top() != nullptr; }, [&] { Frame(); }));
  const auto none = std::dynamic_pointer_cast<InstallForm>(Top());
  ASSERT_NE(none, nullptr);
  ASSERT_EQ(none->GetType(), InstallForm::TYPE_NO_INSTALL);
  Forms().ExecuteInitAndFinish();  // pushed at the end of that frame
  Step(*none);
  Step(*none);
  const auto dialog = std::dynamic_pointer_cast<game::SubForm>(Top());
  ASSERT_NE(dialog, nullptr) << "the failure dialog is on top";
  Frames(20);
  cells.push_back(Labelled("1 TYPE_NO_INSTALL no guide", Shot()));
  // The dialog, then the no-install screen and the bonus screen close.
  Forms().Pop(dialog);
  Forms().ExecuteInitAndFinish();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return BaseOnTop(); }, [&] { Frame(); }));
  EXPECT_FALSE(OnStack(bonus));

  // The boot-wait screen's worker: the overlay until its next update.
  const auto wait = Push(InstallForm::MakeInstallBootWait(u""));
  Step(*wait);
  ASSERT_EQ(wait->GetThreadState(), InstallForm::THSTATE_RUN);
  cells.push_back(Labelled("2 TYPE_BOOT_WAIT running", Shot()));
  ASSERT_TRUE(testsupport::SpinUntil([&] { return BaseOnTop(); }, [&] { Frame(); }));

  // The received-bonus window the flow shows for a bonus of 500 medals.
  auto received = std::make_shared<game::SubForm>(game::SubForm::TYPE_RECEIVED_INSTALLBONUS);
  received->value1_ = 500;
  Open(received);
  for (int32_t i = 0; i < 60; ++i) KeyDrawn();
  ASSERT_EQ(Top(), received);
  const engine::FrameImage window = Shot();
  EXPECT_GT(Compare(window, bare).offPixels, 0) << "the window draws nothing over the base";
  cells.push_back(Labelled("SubForm 175 value1 500", window));

  EXPECT_EQ(golden.Check("install_sheet", Tile(cells, 4)), "");
}

}  // namespace
}  // namespace gametest
