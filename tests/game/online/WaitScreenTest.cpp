// The service wait screens: HttpForm runs its operation on a worker, pops
// itself and runs its result operation or shows the HTTP error text; the
// connecting window counts its dots, closes when told and draws its window;
// the language screen's download reopens the screen under its error.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/host/Engine.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/net/Http.h"
#include "framework/platform/panel/FepPanel.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/online/ConnectForm.h"
#include "game/online/LanguageForm.h"
#include "game/online/OrvelService.h"
#include "engine/sys/Clock.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::ConnectForm;
using game::FormManager;
using game::HttpForm;
using game::SubForm;
using orvel::String;

// Drives the online wait screens through the real form stack and a loopback service. A test builds
// a form with Open, and Run pushes it, waits for its worker while serving this thread's UI work,
// then updates it once so that it takes the outcome. Stack changes are queued, so
// ExecuteInitAndFinish must follow a push or a pop before the stack is inspected. The form
// manager, the view and ConnectForm's frame count and close flag are shared by the whole process,
// which is why the fixture sets them up and resets them around each test.
class WaitScreen : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
    App().InitSystemSaveData();
    game::GameView::GetInstance().SetScaleRatio(100);
    // The drawing test measures the window in screen pixels, which match design points only at
    // this size and a scale of 100.
    game::GameView::GetInstance().SetSize(240, 280);
    // The dot counter is static; the tests that expect frame 1 or 2 need it to start from 0.
    ConnectForm::ResetForTest();
    // The frames this suite runs poll any open text-entry panel.
    orvel::panel::FepPanel::ResetForTest();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    // Carries out the removal while the online scope still exists, since forms may finish here.
    Forms().ExecuteInitAndFinish();
    ConnectForm::ResetForTest();
    online_.reset();
    SceneWorld::TearDown();
  }
  static FormManager& Forms() { return FormManager::GetInstance(); }
  // Only builds the form. Pushing is left to Run so that a test can still change its settings, as
  // with SetProcessError.
  std::shared_ptr<HttpForm> Open(HttpForm::HttpMethod connect, HttpForm::HttpMethod result) {
    auto form = std::make_shared<HttpForm>(std::move(connect), std::move(result));
    return form;
  }
  // Pushes the form and updates it until its worker has ended and the
  // outcome was taken.
  void Run(const std::shared_ptr<HttpForm>& form) {
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    // Waits for "not running" rather than for a finished state, because a form without an
    // operation stays at THSTATE_NONE and must pass straight through. UI methods are run meanwhile
    // so that a worker waiting on this thread can go on.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return form->GetThreadState() != HttpForm::THSTATE_RUN; },
                                       [&] { app.ExecuteUIMethods(); }));
    // One update is enough to take the outcome: the form asks to be popped and its result or error
    // follows. The next line applies the stack change.
    form->Update();
    Forms().ExecuteInitAndFinish();
  }
  static bool InStack(const std::shared_ptr<orvel::FormBase>& form) {
    for (const auto& f : Forms().GetForms()) {
      if (f == form) return true;
    }
    return false;
  }
  static std::string TopDialog() {
    // An empty stack, a form of another class and a SubForm of another type all end up as
    // "(none)".
    const auto top = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
    return top && top->type_ == SubForm::TYPE_DIALOG ? top->GetText().ToUtf8() : std::string("(none)");
  }

  std::unique_ptr<gametest::OnlineScope> online_;
};

TEST_F(WaitScreen, WithoutAnOperationTheResultRunsOnTheFirstUpdate) {
  int calls = 0;
  bool succeed = false;
  // With no operation there is nothing to fail, so the result is handed Succeed as true.
  auto form = Open(nullptr, [&](HttpForm&, HttpForm::ResultData& r) {
    ++calls;
    succeed = r.Succeed;
  });
  Run(form);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(succeed);
  EXPECT_FALSE(InStack(form));
  EXPECT_EQ(form->GetThreadState(), HttpForm::THSTATE_NONE);
  // The test still holds the popped form, so a stray update is possible and must not run the
  // result twice.
  form->Update();  // nothing more
  EXPECT_EQ(calls, 1);
}

TEST_F(WaitScreen, TheResultDataTravelsFromTheWorkerToTheResult) {
  String seen;
  auto form = Open([](HttpForm&, HttpForm::ResultData& r) { r.Add(u"orgFile", String(u"a.csv")); },
                   [&](HttpForm&, HttpForm::ResultData& r) {
                     // A failed ASSERT leaves the lambda here, before any_cast could throw on an
                     // empty value.
                     ASSERT_TRUE(r.HasKey(u"orgFile"));
                     seen = std::any_cast<String>(r.Get(u"orgFile"));
                     // An unknown key yields an empty value instead of an exception, so optional
                     // entries can be asked for directly.
                     EXPECT_FALSE(r.Get(u"copyFile").has_value());
                   });
  Run(form);
  EXPECT_EQ(seen, String(u"a.csv"));
}

TEST_F(WaitScreen, AFailedRequestShowsItsErrorTextAndSkipsTheResult) {
  // The service's failure answer. The bar in its text stands for a line break, so "bad|time" is
  // shown as "bad" and "time" on two lines.
  gametest::Answer("gamedata.php", "NG\n5\nbad|time");
  bool resultRan = false;
  auto request = [](HttpForm&, HttpForm::ResultData&) {
    orvel::GameDataRecord row(5, 0, true);
    row.Add(u"v0");
    game::OrvelService::GetInstance().ConnectGameData(u"t_gamedata_chal", std::vector<orvel::GameDataRecord>{row});
  };
  auto form = Open(request, [&](HttpForm&, HttpForm::ResultData&) { resultRan = true; });
  Run(form);
  EXPECT_FALSE(resultRan);
  EXPECT_FALSE(InStack(form));
  EXPECT_EQ(TopDialog(), "bad\ntime");
  // The form has left the stack, but its result data remains readable through the test's own
  // pointer.
  EXPECT_FALSE(form->GetResultData()->Succeed);
  EXPECT_TRUE(form->GetResultData()->Exception != nullptr);
}

TEST_F(WaitScreen, WithoutProcessErrorTheResultGetsTheFailure) {
  bool succeed = true;
  String error(u"unset");
  // An exception thrown on the worker must be caught there and carried over in the result data;
  // leaving the thread, it would end the process.
  auto form = Open([](HttpForm&, HttpForm::ResultData&) { throw std::runtime_error("no network"); },
                   [&](HttpForm&, HttpForm::ResultData& r) {
                     succeed = r.Succeed;
                     error = r.Error;
                     EXPECT_TRUE(r.Exception != nullptr);
                   });
  // With error processing off, the result operation runs on failure too and no dialog is opened,
  // so the result has to look at Succeed itself.
  form->SetProcessError(false);
  Run(form);
  EXPECT_FALSE(succeed);
  // Not an HTTP failure: the thread held no error text.
  EXPECT_TRUE(error.IsNull() || error.IsEmpty());
  EXPECT_EQ(TopDialog(), "(none)");
}

// The stack may be the form's only owner, and a result that changes the
// screens takes the form off it before the result has ended.
TEST_F(WaitScreen, TheFormOutlivesAResultThatClearsTheStack) {
  bool resultRan = false;
  bool aliveInResult = false;
  // Watches the form without owning it. The inner block drops the test's strong pointer, leaving
  // the stack as the owner.
  std::weak_ptr<HttpForm> weak;
  {
    auto form = Open([](HttpForm&, HttpForm::ResultData&) {},
                     [&](HttpForm& self, HttpForm::ResultData& r) {
                       Forms().ChangeCurrentForm(std::make_shared<SubForm>(SubForm::TYPE_DIALOG));
                       // Applies the screen change while the result is still running, which is the
                       // moment the stack lets go of the form.
                       Forms().ExecuteInitAndFinish();
                       aliveInResult = !weak.expired() && self.GetResultData()->Succeed == r.Succeed;
                       resultRan = true;
                     });
    weak = form;
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
  }
  ASSERT_TRUE(testsupport::SpinUntil(
      [&] {
        // The lock lasts for one check only, so the test never keeps the form alive. A form
        // already gone also ends the wait.
        const auto form = weak.lock();
        return !form || form->GetThreadState() != HttpForm::THSTATE_RUN;
      },
      [&] { app.ExecuteUIMethods(); }));
  // Updates go through the manager here, since the test has no pointer of its own to call Update
  // on.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return resultRan; }, [&] { Forms().Execute(); }));
  EXPECT_TRUE(aliveInResult);
  EXPECT_TRUE(weak.expired()) << "nothing holds the form once its result has run";
}

TEST_F(WaitScreen, TheConnectingDotsCycleEverySixteenFramesAndAPushedFormClosesWhenTold) {
  // A dot is added every 4 frames and the count wraps after three: frame 15 gives 15 / 4 = 3 dots,
  // and frame 16 gives 4, which wraps to none.
  for (const auto& [frame, dots] : std::vector<std::pair<int32_t, std::u16string>>{
           {0, u""}, {3, u""}, {4, u"."}, {8, u".."}, {12, u"..."}, {15, u"..."}, {16, u""}}) {
    EXPECT_EQ(ConnectForm::ConnectingText(frame), String(u"通信中" + dots)) << frame;
  }
  auto form = std::make_shared<ConnectForm>();
  Forms().Push(form);
  Forms().ExecuteInitAndFinish();
  form->Update();
  form->Update();
  EXPECT_EQ(ConnectForm::GetFrame(), 2);
  EXPECT_TRUE(InStack(form));
  // The flag is only a request; the form acts on it in its next Update, and the pop is applied
  // after that.
  ConnectForm::close_.store(true);
  form->Update();
  Forms().ExecuteInitAndFinish();
  EXPECT_FALSE(InStack(form));
}

TEST_F(WaitScreen, DrawConnectDrawsTheWindowAndAdvancesTheDots) {
  ClearScreen();
  ConnectForm::DrawConnect(g);
  EXPECT_EQ(ConnectForm::GetFrame(), 1);
  // The window lies inside the 240 design square, 13 points down.
  const auto lit = testsupport::ScreenLitBounds();
  // The bounds are left, top, right and bottom. An empty screen has a right edge of -1, so this
  // and the next check also prove that something was drawn.
  EXPECT_LT(lit[0], lit[2]);
  EXPECT_GE(lit[0], 0);
  EXPECT_LE(lit[2], 240);
  EXPECT_GE(lit[1], 13);
  ConnectForm::DrawConnect(g);
  EXPECT_EQ(ConnectForm::GetFrame(), 2);
}

TEST_F(WaitScreen, DrawConnectNeverPausesTheDrawingThread) {
  // Every sleep moves this clock on by its length.
  const auto clock = std::make_shared<testsupport::CoarseClock>(1'000'000, 1);
  const sys::ScopedClock scoped(clock);
  for (int32_t i = 1; i <= 5; ++i) {
    ConnectForm::DrawConnect(g);
    EXPECT_EQ(ConnectForm::GetFrame(), i);
  }
  // The clock has not moved from its start value, so none of the five draws slept.
  EXPECT_EQ(clock->NowMillis(), 1'000'000);
  // A close request meant for a pushed form leaves the hidden one drawing.
  ConnectForm::close_.store(true);
  ConnectForm::DrawConnect(g);
  EXPECT_EQ(ConnectForm::GetFrame(), 6);
  EXPECT_EQ(clock->NowMillis(), 1'000'000);
}

TEST_F(WaitScreen, AFailedLanguageDownloadReopensTheScreenUnderItsError) {
  bool called = false;
  // The callback is static and refers to a local variable, so it has to be cleared before this
  // test returns.
  game::LanguageForm::callback_ = [&called] { called = true; };
  // Nothing answers this address: the download fails.
  const auto screen = std::make_shared<game::LanguageForm>();
  game::LanguageForm::langDownloadUrl_ = String::FromUtf8(gametest::Server().Url("/missing/pack.csv"));
  auto form = screen->MakeDownloadForm();
  // The form leaves errors to its result operation, which is what lets the language screen reopen
  // itself.
  EXPECT_FALSE(form->ProcessError());
  Run(form);
  const auto forms = Forms().GetForms();
  ASSERT_GE(forms.size(), 2u);
  EXPECT_NE(TopDialog(), "(none)");
  // The error dialog is on top, so the reopened screen is the second form from the end.
  const auto retry = std::dynamic_pointer_cast<game::LanguageForm>(forms[forms.size() - 2]);
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->GetMode(), game::LanguageForm::MODE_RETRY);
  // The callback is not run after a failed download, since the player is still on the retry
  // screen.
  EXPECT_FALSE(called);
  game::LanguageForm::callback_ = nullptr;
  game::LanguageForm::langDownloadUrl_ = String();
}

TEST_F(WaitScreen, TheTemplateGoesUpWhenTheServiceWantsItThenItsPageOpens) {
  // The uploaded body is searched for this line's Japanese word further down, so the two must stay
  // in step.
  testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / "language_pack_template_ja.txt",
                              testsupport::VectorOf(std::string_view("1,text,0-1,はい\n")));
  // The common server's requests reach the loopback service's folder.
  const String common = String::FromUtf8(gametest::Server().Url("/android/gm25/cgi/"));
  // Both addresses are redirected, so the test does not depend on which of them the code picks.
  orvel::OrvelBase::COMMON_SERVER_PUBLIC = common;
  orvel::OrvelBase::COMMON_SERVER_DEVELOP = common;
  for (const bool wanted : {true, false}) {
    SCOPED_TRACE(wanted);
    // Each pass counts its own requests, so those of the previous pass must go first.
    gametest::Log().Clear();
    // The second line of the answer decides: 1 asks for the template and a "set" request follows,
    // 0 ends after the check.
    gametest::AnswerMode("com/cgi/langpack.php", "check", wanted ? "OK\n1" : "OK\n0");
    const auto screen = std::make_shared<game::LanguageForm>();
    screen->SetLangPackJapanese(true);
    Run(screen->MakeTemplateForm());
    {
      // The screen keeps the template's file name, which the upload names
      // (with "(org)" before ".csv" when the template is split).
      const std::string kept = screen->GetLangPackFile().ToUtf8();
      const std::string sent = servicetest::PlainValue(gametest::Requests()[0].query, "file");
      // For a kept name "x.csv" the stem is "x", so a split template is sent as "x(org).csv".
      const std::string stem = kept.substr(0, kept.rfind('.'));
      EXPECT_TRUE(!kept.empty() && (sent == kept || sent == stem + "(org).csv")) << kept << " " << sent;
    }
    const auto requests = gametest::Requests();
    ASSERT_EQ(requests.size(), wanted ? 2u : 1u);
    EXPECT_EQ(servicetest::PlainValue(requests[0].query, "mode"), "check");
    const std::string file = servicetest::PlainValue(requests[0].query, "file");
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(servicetest::PlainValue(requests[0].query, "ver"), "211");
    if (wanted) {
      EXPECT_EQ(servicetest::PlainValue(requests[1].query, "mode"), "set");
      EXPECT_EQ(servicetest::PlainValue(requests[1].query, "file"), file);
      // The upload repeats the name and hash of the check, so both requests speak of the same
      // template.
      EXPECT_EQ(servicetest::PlainValue(requests[1].query, "hash"), servicetest::PlainValue(requests[0].query, "hash"));
      EXPECT_NE(requests[1].body.find("はい"), std::string::npos);
    }
    EXPECT_EQ(TopDialog(), "(none)");
  }
  // These addresses are static and would outlive the test. The .invalid domain is reserved and
  // does not resolve, so later tests cannot reach a real host by them.
  orvel::OrvelBase::COMMON_SERVER_PUBLIC = u"https://common.skybase.invalid/";
  orvel::OrvelBase::COMMON_SERVER_DEVELOP = u"https://common-dev.skybase.invalid/";
}

TEST_F(WaitScreen, AfterAnUploadThePagesOfTheSentFilesOpen) {
  // The upload's outcome as the template upload leaves it; the page that
  // opens names the files it sent.
  const String common = String::FromUtf8(gametest::Server().Url("/android/gm25/cgi/"));
  orvel::OrvelBase::COMMON_SERVER_PUBLIC = common;
  orvel::OrvelBase::COMMON_SERVER_DEVELOP = common;
  struct Case {
    const char16_t* org;
    const char16_t* copy;  // none when the template was not split
    std::string query;
  } cases[] = {
      {u"lang_ja(org).csv", u"lang_ja(cpy).csv", "?file=lang_ja(org).csv&file2=lang_ja(cpy).csv"},
      {u"lang_ja.csv", nullptr, "?file=lang_ja.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.org).ToUtf8());
    const auto screen = std::make_shared<game::LanguageForm>();
    const auto form = screen->MakeTemplateForm();
    // Replaces the worker's part only, so nothing is checked or uploaded and the form's own result
    // operation is tested alone. Capturing the case by reference works because Run waits for the
    // worker within this pass.
    form->SetConnectMethod([&c](HttpForm&, HttpForm::ResultData& result) {
      result.Add(u"orgFile", String(c.org));
      // Leaving the key out, rather than adding a null name, is how an unsplit template is told
      // apart.
      if (c.copy) result.Add(u"copyFile", String(c.copy));
    });
    // The list of opened pages grows across the process, so the test compares with the count from
    // before.
    const size_t before = engine::Engine::GetOpenedUrls().size();
    Run(form);
    const auto opened = engine::Engine::GetOpenedUrls();
    ASSERT_EQ(opened.size(), before + 1);
    const std::string& page = opened.back();
    // The browser adds the player's language ("&_lh=").
    const size_t query = page.find('?');
    // Stops here when there is no query, as substr would throw on npos.
    ASSERT_NE(query, std::string::npos) << page;
    // Compares from the question mark up to the language piece, so an extra or missing file2 shows
    // as a difference.
    EXPECT_EQ(page.substr(query, page.find("&_lh=") - query), c.query) << page;
  }
  orvel::OrvelBase::COMMON_SERVER_PUBLIC = u"https://common.skybase.invalid/";
  orvel::OrvelBase::COMMON_SERVER_DEVELOP = u"https://common-dev.skybase.invalid/";
}

TEST(LanguagePackHash, TheHashIsStableAndTellsTextsApart) {
  EXPECT_EQ(game::LanguageForm::TextHash(u"abc"), game::LanguageForm::TextHash(u"abc"));
  EXPECT_NE(game::LanguageForm::TextHash(u"abc"), game::LanguageForm::TextHash(u"abd"));
  // A null string has the fixed hash 0 and is not an error.
  EXPECT_EQ(game::LanguageForm::TextHash(String()), 0);
}

}  // namespace
}  // namespace gametest
