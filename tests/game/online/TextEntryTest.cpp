// The keyboard form asks for one text through the game's panel: an entered
// text (also one equal to the default) is kept as a change, a cancelled
// panel leaves the default text; the form closes itself either way.

#include <gtest/gtest.h>

#include <memory>

#include "framework/app/Config.h"
#include "framework/platform/panel/FepPanel.h"
#include "game/core/FormManager.h"
#include "game/core/MainPanel.h"
#include "game/online/InputPanel.h"
#include "game/online/KeyboardForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::KeyboardForm;
using orvel::String;
using orvel::panel::FepPanel;

class TextEntry : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    guiPanel_ = orvel::Config::GUI_INPUTPANEL.load();
    orvel::Config::GUI_INPUTPANEL = true;
    App().InitSystemSaveData();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    // A panel left open would be polled by the next test's frames.
    FepPanel::ResetForTest();
    orvel::Config::GUI_INPUTPANEL = guiPanel_;
    GameWorld::TearDown();
  }
  bool guiPanel_ = false;
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  std::shared_ptr<KeyboardForm> Open() {
    auto form = KeyboardForm::MakeKeyboardForm(7, u"名前", u"Wing", 14);
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    form->Update();  // opens the panel
    return form;
  }
  static bool InStack(const std::shared_ptr<orvel::FormBase>& form) {
    for (const auto& f : Forms().GetForms()) {
      if (f == form) return true;
    }
    return false;
  }
  testsupport::ConfigSnapshot config_;
};

TEST_F(TextEntry, AnEnteredTextIsAChangeEvenWhenItEqualsTheDefault) {
  struct Case {
    const char16_t* typed;
    const char16_t* result;
  } cases[] = {{u"Rin", u"Rin\b"}, {u"Wing", u"Wing"}};
  for (const Case& c : cases) {
    auto form = Open();
    ASSERT_NE(form->GetPanel(), nullptr);
    EXPECT_EQ(form->GetInputID(), 7);
    form->Update();  // still waiting
    EXPECT_TRUE(InStack(form));
    EXPECT_TRUE(form->ResultText().IsNull());
    form->GetPanel()->txtBox->SetText(c.typed);
    form->GetPanel()->ComponentAction(form->GetPanel()->btn, FepPanel::BUTTON_PRESSED, 0);
    form->Update();
    Forms().ExecuteInitAndFinish();
    EXPECT_FALSE(InStack(form));
    EXPECT_TRUE(form->IsChange());
    EXPECT_EQ(form->ResultText(), String(c.result));
  }
}

TEST_F(TextEntry, ACancelledPanelLeavesTheDefaultText) {
  auto form = Open();
  form->GetPanel()->ComponentAction(form->GetPanel()->btn2, FepPanel::BUTTON_PRESSED, 0);
  form->Update();
  Forms().ExecuteInitAndFinish();
  EXPECT_FALSE(InStack(form));
  EXPECT_FALSE(form->IsChange());
  EXPECT_EQ(form->ResultText(), String(u"Wing"));
}

TEST(InputPanelSettings, TheLimitAndModeReachTheFrameworkPanel) {
  game::InputPanel panel(u"フレンドのID", u"", 9, 0, u"フレンドのID");
  EXPECT_EQ(panel.Check(u"123456789"), orvel::panel::MainPanel::TB_OK);
  EXPECT_EQ(panel.Check(u"1234567890"), orvel::panel::MainPanel::TB_NG_OVER);
}

}  // namespace
}  // namespace gametest
