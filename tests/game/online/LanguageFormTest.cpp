// The language screen's entry points on other screens: a release on the
// language button opens the screen, a press alone or another area does not;
// without language settings that allow switching no button is drawn; and a
// panel the player backs out of closes the screen with nothing changed.

#include <gtest/gtest.h>

#include <memory>

#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguageConfig.h"
#include "framework/lang/LanguageState.h"
#include "tests/support/Bytes.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/LanguageForm.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::FormManager;
using game::GameView;
using game::LanguageForm;

class LanguageButton : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    App().InitSystemSaveData();
    GameView::GetInstance().SetScaleRatio(100);
    GameView::GetInstance().SetSize(240, 280);
    GameView::GetInstance().SetTouchRegistEnable(true);
    LanguageForm::callback_ = nullptr;
  }
  void TearDown() override {
    LanguageForm::callback_ = nullptr;
    SceneWorld::TearDown();
  }
  static int32_t LanguageForms() {
    int32_t n = 0;
    for (const auto& form : FormManager::GetInstance().GetForms()) {
      if (std::dynamic_pointer_cast<LanguageForm>(form)) ++n;
    }
    return n;
  }
};

TEST_F(LanguageButton, OnlyAReleaseOnTheButtonOpensTheScreen) {
  struct Case {
    const char* what;
    int32_t id, value, type;
    bool taken;
    int32_t opened;
  } cases[] = {
      {"another area", 3, 1, orvel::TouchEvent::TYPE_UP, false, 0},
      {"a press", LanguageForm::TOUCH_ID, LanguageForm::TOUCH_VALUE, orvel::TouchEvent::TYPE_DOWN, true, 0},
      {"a release", LanguageForm::TOUCH_ID, LanguageForm::TOUCH_VALUE, orvel::TouchEvent::TYPE_UP, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto area = std::make_shared<orvel::TouchComponent>();
    area->id = c.id;
    area->value = c.value;
    const orvel::TouchEvent e(c.type, area);
    EXPECT_EQ(LanguageForm::OnTouchEvent(e), !c.taken);
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_EQ(LanguageForms(), c.opened);
  }
}

TEST_F(LanguageButton, WithoutLanguageSettingsNoButtonIsDrawn) {
  ASSERT_FALSE(LanguageForm::IsSwitchable());
  GameView::GetInstance().ClearTouchComponent();
  bool called = false;
  LanguageForm::DrawButton(g, [&called] { called = true; }, orvel::Graphics::ANCHOR_RIGHT);
  EXPECT_EQ(GameView::GetInstance().GetComponent(LanguageForm::TOUCH_ID, LanguageForm::TOUCH_VALUE), nullptr);
  EXPECT_FALSE(LanguageForm::callback_) << "nor is its callback kept";
  EXPECT_FALSE(called);
}

TEST_F(LanguageButton, APanelWithoutAnAnswerClosesTheScreenAndChangesNothing) {
  bool called = false;
  LanguageForm::callback_ = [&called] { called = true; };
  auto form = std::make_shared<LanguageForm>();
  FormManager::GetInstance().Push(form);
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(form->GetMode(), LanguageForm::MODE_SELECT) << "no pack-making tools outside debug builds";
  form->Update();  // opens the panel
  EXPECT_EQ(form->result_, -1);
  form->Update();  // the panel answered none: the player backed out
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(LanguageForms(), 0);
  EXPECT_FALSE(called);
}

// --- the new-language mark ---------------------------------------------------------------

TEST_F(LanguageButton, TheButtonCarriesTheNewLanguageMarkWhileTheNoticeIsShown) {
  // Language settings that let the player switch.
  auto config = std::make_shared<orvel::LanguageConfig>();
  config->Load(testsupport::BytesOf("[language settings]\ncode = ja\nflag = switch\ncode = en\nflag = switch\n"));
  orvel::LanguageConfig::ClearCache();
  {
    std::lock_guard lock(orvel::detail::LangState().mutex);
    orvel::detail::LangState().langConfig = config;
  }
  ASSERT_TRUE(LanguageForm::IsSwitchable());
  // The button: frame 0 of bank 0, 8 x 8 at half size; the "new" mark:
  // frame 8 of its bank, 8 x 8 at three quarters, 16 pixels below.
  SetBank(orvel::Orvellib::BUTTON_LANGUAGE, FontBank(1, 8, 8));
  SetBank(orvel::Orvellib::NEW, FontBank(16, 8, 8));
  orvel::Orvellib::SetResource(pack);
  for (int32_t state : {orvel::Language::LANGUAGENEW_STATE_NONE, orvel::Language::LANGUAGENEW_STATE_DISP}) {
    SCOPED_TRACE(state);
    orvel::Language::SetNewLanguageState(state);
    ClearScreen();
    LanguageForm::DrawButton(g, 100, 100, [] {});
    EXPECT_EQ(FrameAt(101, 101), 0) << "the button";
    const bool shown = state == orvel::Language::LANGUAGENEW_STATE_DISP;
    EXPECT_EQ(FrameAt(102, 119), shown ? 8 : -1) << "the mark";
    EXPECT_EQ(FrameAt(102, 123), -1) << "three quarters of its size";
  }
  orvel::Orvellib::SetResource(nullptr);
  orvel::Language::ResetForTest();
  orvel::LanguageConfig::ClearCache();
}

}  // namespace
}  // namespace gametest
