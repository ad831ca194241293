// The support screen's questions and messages as the game's own dialogs
// (the common pack loaded, as when the screen opens from the title or a
// menu): a message closed is no answer, a question closed with its back
// label returns to the list, and the report view asks nothing, against the
// stand-in's support endpoint. Also the status a connection or
// user-interface failure adds to the report text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/UIException.h"
#include "framework/io/net/ConnectionException.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/lang/Language.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/platform/panel/MainPanel.h"
#include "game/boot/SpForm.h"
#include "game/menus/SubForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/game/boot/SupportStandin.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::SpForm;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

class SupportDialogs : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::Config::GUI_DIALOG = true;
    orvel::Config::GUI_INPUTPANEL = true;
    App().InitSystemSaveData();
    // The common pack: the screen's questions are the game's own dialogs.
    App().resCom_ = std::make_shared<orvel::ResourceManager>();
    standin_.UseForScreen();
    orvel::Http::ResetForTest();
  }
  void TearDown() override {
    App().resCom_.reset();
    orvel::panel::FepPanel::ResetForTest();
    GameWorld::TearDown();
  }
  static FormManager& Forms() { return FormManager::GetInstance(); }
  void Open(std::shared_ptr<SpForm> form) {
    form_ = std::move(form);
    Forms().Push(form_);
    Forms().ExecuteInitAndFinish();
  }
  // One update of `form` with the key pressed in it.
  static void Press(orvel::FormBase& form, int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(key, true);
    canvas.DecideKeyState();
    form.Update();
    canvas.KeyUp(key);
    canvas.DecideKeyState();
  }
  void Select(int32_t entry) {
    form_->SetTouchValue(SpForm::TOUCH_SELECT, entry);
    Press(*form_, SpForm::KEY_SELECT);
    Forms().ExecuteInitAndFinish();
  }
  std::shared_ptr<SubForm> Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  std::string TopText() {
    const auto top = Top();
    return top ? top->GetText().ToUtf8() : std::string("<no dialog>");
  }
  // Closes the dialog on top as the player does: select on the cursor's
  // button (0: the first), or the back label.
  void Close(bool back) {
    const auto top = Top();
    ASSERT_NE(top, nullptr);
    if (back) {
      Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
      Press(*top, Canvas::KEY_SOFT2);
    } else {
      Press(*top, Canvas::KEY_SELECT);
    }
    Forms().ExecuteInitAndFinish();
    ASSERT_NE(Top(), top) << "the dialog closed";
    form_->Update();
  }
  // Updates until the worker has ended and its outcome was taken.
  void RunWorker() {
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !form_->IsRunning(); }, [&] { app_.ExecuteUIMethods(); }));
    form_->Update();
    Forms().ExecuteInitAndFinish();
  }
  // The upload steps the endpoint took.
  size_t Uploads() { return standin_.Uploads().size(); }
  // Requests that reached the endpoint.
  int64_t Requests() { return standin_.Server().RequestsSeen(); }
  // The screen is still listening: select on the first entry asks again.
  void ExpectTheListAnswers() {
    EXPECT_EQ(form_->GetState(), SpForm::STATE_MAIN);
    Select(0);
    EXPECT_EQ(TopText(), "全てのデータを送信します");
  }

  testsupport::ConfigSnapshot config_;
  SupportStandin standin_;
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<SpForm> form_;
};

TEST_F(SupportDialogs, AnInquiryCodeThatIsRefusedOnlyTellsSo) {
  Open(std::make_shared<SpForm>());
  ASSERT_EQ(form_->GetCommands()[1][0], String(u"-4"));
  Select(1);
  const auto panel = std::dynamic_pointer_cast<orvel::panel::MainPanel>(orvel::panel::FepPanel::Current());
  ASSERT_NE(panel, nullptr) << "the code panel";
  panel->txtBox->SetText(u"ｱｲｳ");
  panel->ComponentAction(panel->btn, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(TopText(), "お問合せｺｰﾄﾞが正しくありません");
  Close(false);
  for (int i = 0; i < 3; ++i) form_->Update();
  EXPECT_FALSE(form_->IsRunning()) << "the acknowledged message started nothing";
  EXPECT_EQ(Requests(), 0);
  ExpectTheListAnswers();
}

TEST_F(SupportDialogs, TheReportViewAsksNothingAndSendsNothing) {
  orvel::Config::DEBUG = true;
  Open(std::make_shared<SpForm>(String(u"System.IO.IOException: disk full")));
  ASSERT_EQ(form_->GetCommands().size(), 3u);
  ASSERT_EQ(form_->GetCommands()[1][0], String(u"-3"));
  Select(1);
  EXPECT_EQ(Top(), nullptr) << "the report is shown as a text view, not as a dialog: " << TopText();
  for (int i = 0; i < 3; ++i) form_->Update();
  EXPECT_FALSE(form_->IsRunning());
  EXPECT_EQ(Requests(), 0);
  ExpectTheListAnswers();
}

TEST_F(SupportDialogs, AQuestionAnsweredYesSends) {
  Open(std::make_shared<SpForm>());
  Select(0);
  EXPECT_EQ(TopText(), "全てのデータを送信します");
  Close(false);
  EXPECT_EQ(form_->GetState(), SpForm::STATE_SEND);
  RunWorker();
  EXPECT_EQ(Uploads(), 2u) << "the info step and one chunk";
}

TEST_F(SupportDialogs, AQuestionClosedWithTheBackLabelReturnsToTheList) {
  struct Case {
    const char* what;
    bool failing;  // the endpoint is down: the back label closes the retry question
  } cases[] = {{"the send question", false}, {"the retry question", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standin_.Server().SetDrop(c.failing ? standin::Drop::Close : standin::Drop::None);
    Open(std::make_shared<SpForm>());
    Select(0);
    ASSERT_EQ(TopText(), "全てのデータを送信します");
    if (c.failing) {
      Close(false);
      RunWorker();
      ASSERT_EQ(TopText(), "エラーが発生しました\nリトライしますか？");
    }
    Close(true);
    EXPECT_EQ(form_->GetState(), SpForm::STATE_MAIN);
    EXPECT_EQ(form_->GetTransfer(), nullptr) << "the task list is dropped";
    EXPECT_EQ(Uploads(), 0u);
    standin_.Server().SetDrop(standin::Drop::None);
    ExpectTheListAnswers();
    FormManager::ResetForTest();
  }
}

TEST(SupportReport, AConnectionOrInterfaceFailureAddsItsStatus) {
  orvel::Http::ResetForTest();
  struct Case {
    const char* what;
    std::exception_ptr failure;
    std::string report;
  } cases[] = {
      {"a connection failure", std::make_exception_ptr(orvel::ConnectionException()),
       "ConnectionException: Exception of type 'orvel.io.ConnectionException' was thrown.,-1"},
      {"an interface failure", std::make_exception_ptr(orvel::UIException(u"busy")), "UIException: busy,-1"},
      {"any other failure", std::make_exception_ptr(sys::IOException(u"disk full")), "IOException: disk full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      std::rethrow_exception(c.failure);
    } catch (const std::exception& e) {
      EXPECT_EQ(SpForm(e).GetReportText().ToUtf8(), c.report);
      EXPECT_EQ(SpForm(sys::ExceptionText(e), true, SpForm::ReportStatus(e)).GetReportText().ToUtf8(), c.report)
          << "the same when the failure travels as its text and status";
    }
  }
}

}  // namespace
}  // namespace gametest
