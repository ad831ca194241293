// A first start over the boot's packaged files: the terms window stands
// over the boot until a scripted tap on its agree button, and the boot then
// goes on to the title.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/store/RecordStore.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/BootKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::GameView;
using game::SubForm;

// Takes a start with no stored agreement through the terms window by way of the game's own touch
// handling. The fixture sets up graphics, materials and the view's size so that the window can be
// drawn for real. Drawing registers the touch components, the test looks up the agree button among
// them and sends it a click, and further frames carry the boot to the title.
class FirstStart : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    g_.Init();
    orvel::Config::GUI_DIALOG = true;
    orvel::TextLayout::ClearPictographs();
    App();
    orvel::RecordStore::CreateRecordStore();
    GameView::GetInstance().SetScaleRatio(100);
    GameView::GetInstance().SetSize(240, 280);
    // The test finds the agree button among the components that drawing leaves in the view, so
    // registration has to be on.
    GameView::GetInstance().SetTouchRegistEnable(true);
  }
  void TearDown() override {
    // A failed assertion can leave a dialog open, so it is finished before the graphics behind it
    // are disposed.
    if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
    orvel::TextLayout::ClearPictographs();
    g_.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    BootWorld::TearDown();
  }
  bool RunUntil(const std::function<bool()>& done) {
    return testsupport::SpinUntil(done, [this] { Frame(); });
  }
  static std::shared_ptr<SubForm> Terms() {
    // Gives null for no form, for a form of another class and for a SubForm of another type, so
    // callers need a single check.
    auto sub = std::dynamic_pointer_cast<SubForm>(FormManager::GetInstance().GetTopForm());
    return sub && sub->type_ == SubForm::TYPE_KIYAKU ? sub : nullptr;
  }
  game::BootForm& Boot() { return dynamic_cast<game::BootForm&>(*App().frmBoot_); }
  std::string Describe() {
    const auto top = FormManager::GetInstance().GetTopForm();
    return "code " + std::to_string(Boot().GetErrLine()) + " top " +
           (top ? top->ToString().ToUtf8() : std::string("none"));
  }

  orvel::Graphics g_;
};

TEST_F(FirstStart, ATapOnAgreeLetsTheBootReachTheTitle) {
  content_.Write();
  FormManager::GetInstance().ChangeCurrentForm(App().frmBoot_, false);
  ASSERT_TRUE(RunUntil([] { return Terms() != nullptr; })) << Describe();
  // Holding the pointer keeps the window alive after the boot has moved on, so its result can
  // still be read at the end.
  const auto terms = Terms();
  // The window stays while frames go by.
  for (int i = 0; i < 20; ++i) Frame();
  // Compares pointers: it must be the same window, not a second one opened in its place.
  ASSERT_EQ(Terms(), terms);
  EXPECT_EQ(Boot().GetErrLine(), 21);

  // The player taps the agree button the window drew.
  GameView& view = GameView::GetInstance();
  // Emptied first, so that the button found below comes from this one Draw call and not from an
  // earlier frame.
  view.ClearTouchComponent();
  terms->Draw(g_);
  // A component is found by its kind and a value; for a choice the value is VALUE_SELECT plus the
  // choice's own number.
  const auto agree = view.GetComponent(GameView::ID_GRADATION_BOX, GameView::VALUE_SELECT + SubForm::KIYAKU_AGREE);
  ASSERT_NE(agree, nullptr);
  orvel::TouchEvent tap(orvel::TouchEvent::TYPE_CLICK, agree);
  view.OnTouchEvent(tap);

  ASSERT_TRUE(RunUntil([this] { return FormManager::GetInstance().GetTopForm() == App().frmTitle_; }))
      << Describe();
  EXPECT_EQ(terms->result_, 0);
  // The fixture stores no agreement beforehand, so the 1 comes from this run.
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 1);
  EXPECT_EQ(Boot().GetLoadCnt(), 39);
}

}  // namespace
}  // namespace gametest
