// The account deletion walk over real record files: its pages and locks,
// the deletion worker offline and against a loopback service, the retry
// after a failure, and what the warning page shows.

#include "framework/forms/AccountDeleteForm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/service/OrvelAccount.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/forms/ScreenFixture.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestClocks.h"

using namespace orvel;

namespace {

// A client with fixed ids and host whose save functions do nothing, so the tests control which
// account the form sees.
class UserClient final : public OrvelBase {
 public:
  UserClient(const char16_t* user, const char16_t* friendId, const std::string& host) {
    userId_ = String(user);
    friendId_ = String(friendId);
    host_ = String::FromUtf8(host);
  }
  void Save() override {}
  void SaveAll() override {}
};

// Used both to set up the scrambling and to decode the captured request, so the two must share one
// value.
const ByteArray& QueryKey() {
  static const ByteArray key = {0x0F, 0x1E, 0x2D};
  return key;
}

// Gives each test a record store with two records, an offline client and a screen to push the form
// on. The record count is the measure of the deletion: 2 means untouched, 0 means done.
class AccountDeleteFormTest : public storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The keys are in place before the record store is set up and its first records are added.
    Encrypter::SetEncryptionKey(ByteArray{1, 2, 3, 4});
    ScrambleSettings::SetQueryKey(QueryKey());
    RecordStore::Setup();
    RecordStore::OpenRecordStore(0)->AddRecord(testsupport::BytesOf("system"));
    RecordStore::OpenRecordStore(0)->AddRecord(testsupport::BytesOf("game"));
    OrvelAccount::ResetForTest();
    Config::HTTPS = false;  // the loopback server speaks plain HTTP
    Config::POST_MARK = false;
    Config::PID = 106;
    // Offline is the default here; tests that want a real request switch it off and install a
    // client with another host.
    OrvelBase::SetOfflineMode(true);
    UseClient(u"123456789", u"55", "http://127.0.0.1:1/");
    screen_ = std::make_unique<formstest::ScreenWorld>();
  }
  void TearDown() override {
    // The screen goes first, because its forms may still use the client and the settings that the
    // following lines take away.
    screen_.reset();
    OrvelBase::SetInstance(nullptr);
    OrvelBase::SetOfflineMode(false);
    ScrambleSettings::ResetForTest();
    OrvelAccount::ResetForTest();
    Http::ResetForTest();
    StoreTest::TearDown();
  }
  // Keeps the client in client_ as well as installing it, so a test can log in through it
  // afterwards.
  void UseClient(const char16_t* user, const char16_t* friendId, const std::string& host) {
    client_ = std::make_shared<UserClient>(user, friendId, host);
    OrvelBase::SetInstance(client_);
  }
  // Pushes the form and runs one frame before handing it out. The caller's pointer keeps the form
  // alive after the manager has removed it, which lets tests read GetResult on a closed screen.
  std::shared_ptr<AccountDeleteForm> Open() {
    auto form = std::make_shared<AccountDeleteForm>(0, u"2", String(), LibraryFormBase::ID_DLGCMD,
                                                    LibraryFormBase::ID_SWITCH);
    screen_->fm_->Push(form);
    screen_->Frame();
    return form;
  }
  // Focuses "はい" as its touch area does, then clicks select.
  void Yes(AccountDeleteForm& form) {
    form.SetTouchValue(LibraryFormBase::VALUE_SELECT, AccountDeleteForm::SELECT_YES);
    screen_->Press(Canvas::KEY_SELECT);
  }
  // Opens the four locks by index, as touches would; a value of 0 means the lock is open.
  void OpenLocks(AccountDeleteForm& form) {
    for (int32_t i = 0; i < 4; ++i) form.SetTouchValue(LibraryFormBase::VALUE_BOOL, i);
  }
  // Frames until the deletion worker reported to the screen.
  bool RunDeletion(AccountDeleteForm& form) {
    // Waiting for the thread to stop is not enough: its state must also be back at -1, which
    // happens while frames run. One more frame then lets the form act on the result. The comma
    // expression yields true, so the function is false only when the wait gives up.
    return testsupport::SpinUntil([&] { return !form.IsThreadRunning() && form.GetThreadState() == -1; },
                                  [&] { screen_->Frame(); }) &&
           (screen_->Frame(), true);
  }
  int32_t Records() { return RecordStore::OpenRecordStore(0)->GetNumRecords(); }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<UserClient> client_;
  std::unique_ptr<formstest::ScreenWorld> screen_;
};

// Follows the whole walk offline: warning, locks, final question, deletion, exit. The records must
// survive up to the last yes and be gone on the exit page.
TEST_F(AccountDeleteFormTest, TheLocksThenTheFinalQuestionThenTheDeletion) {
  auto form = Open();
  ASSERT_EQ(form->GetButtonWidth(), 99);
  ASSERT_EQ(form->GetButtonTexts().size(), 2u);
  EXPECT_EQ(form->GetButtonResults(), (std::vector<int32_t>{Dialog::BUTTON_YES, Dialog::BUTTON_NO}));
  bool deleted = false;
  // The callback is expected to have run by the time the exit page is reached.
  form->SetDeleteFunc([&] { deleted = true; });
  Yes(*form);
  ASSERT_EQ(form->GetPage(), AccountDeleteForm::PAGE_1_FOURCORNERS);
  for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(form->IsLocked(i));
  OpenLocks(*form);
  EXPECT_EQ(form->GetTouchValue(LibraryFormBase::VALUE_BOOL, 2), 0);
  Yes(*form);  // the delete button
  ASSERT_EQ(form->GetPage(), AccountDeleteForm::PAGE_2_FINALANSWER);
  EXPECT_EQ(Records(), 2) << "nothing is removed before the last answer";
  Yes(*form);
  ASSERT_EQ(form->GetPage(), AccountDeleteForm::PAGE_3_DELETE);
  ASSERT_TRUE(RunDeletion(*form));
  EXPECT_EQ(form->GetPage(), AccountDeleteForm::PAGE_4_EXIT);
  EXPECT_EQ(Records(), 0);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(form->GetButtonTexts().size(), 1u);
  // Reaching the exit page does not set the result yet. It changes to the deleted value only when
  // the player confirms that page, and the same press removes the forms.
  EXPECT_EQ(form->GetResult(), AccountDeleteForm::RESLUT_NONE);
  screen_->Render("account_delete_4_done");
  screen_->Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->GetResult(), AccountDeleteForm::RESLUT_DELETE);
  EXPECT_EQ(screen_->fm_->GetFormsNum(), 0) << "every screen is removed";
}

TEST_F(AccountDeleteFormTest, BackStepsAndReEnteringThePageLocksAgain) {
  auto form = Open();
  Yes(*form);
  // Opens one lock of four, which is not enough to move the focus to the delete button.
  form->SetTouchValue(LibraryFormBase::VALUE_BOOL, 1);
  EXPECT_FALSE(form->IsLocked(1));
  // With a lock still locked the focus stays on "いいえ": select goes back.
  screen_->Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->GetPage(), AccountDeleteForm::PAGE_0_SELECT);
  Yes(*form);
  EXPECT_TRUE(form->IsLocked(1)) << "page 1 locks every lock again";
  screen_->Press(Canvas::KEY_SOFT2);  // "戻る"
  EXPECT_EQ(form->GetPage(), AccountDeleteForm::PAGE_0_SELECT);
  // On the first page the back key has no earlier page to go to, so it closes the screen. The
  // result stays at none and both records remain.
  screen_->Press(Canvas::KEY_SOFT2);
  EXPECT_EQ(screen_->fm_->GetFormsNum(), 0);
  EXPECT_EQ(form->GetResult(), AccountDeleteForm::RESLUT_NONE);
  EXPECT_EQ(Records(), 2);
}

TEST_F(AccountDeleteFormTest, AFailedRequestRemovesNothingAndOffersARetry) {
  OrvelBase::SetOfflineMode(false);
  // The client points at a closed port, so the request fails without any service being involved.
  UseClient(u"4711", u"55", "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/");
  // The clock is held at a fixed value while the form and its worker run.
  sys::ScopedClock held{std::make_shared<testsupport::HeldClock>(1'000'000)};
  auto form = Open();
  Yes(*form);
  OpenLocks(*form);
  Yes(*form);
  Yes(*form);
  ASSERT_TRUE(RunDeletion(*form));
  EXPECT_EQ(Records(), 2) << "the local records stay when the service did not take the request";
  ASSERT_NE(form->GetDialog(), nullptr);
  EXPECT_EQ(form->GetDialog()->GetTitle(), String(u"メッセージ"));
  EXPECT_EQ(form->GetDialog()->GetMessage(), String(u"エラーが発生しました<br>リトライしますか？"));
  EXPECT_FALSE(form->GetThreadError().IsNull());

  // Yes sends again (it fails again); no closes the screen.
  screen_->Press(Canvas::KEY_SELECT);
  screen_->Frame();
  EXPECT_EQ(form->GetPage(), AccountDeleteForm::PAGE_3_DELETE);
  ASSERT_TRUE(RunDeletion(*form));
  ASSERT_NE(form->GetDialog(), nullptr);
  // Moves the choice to no; without it the press would start a third attempt.
  form->GetDialog()->SetSelect(1);
  screen_->Press(Canvas::KEY_SELECT);
  screen_->Frame();
  EXPECT_EQ(screen_->fm_->GetFormsNum(), 0);
  EXPECT_EQ(Records(), 2);
}

TEST_F(AccountDeleteFormTest, TheDeletionRequestCarriesTheSessionCredential) {
  // The handler runs on a server thread while the test reads the list, so both sides lock. The
  // mutex and the list are declared before the server because its handler refers to them and they
  // must outlive it.
  std::mutex mutex;
  std::vector<std::string> targets;
  testsupport::LoopbackServer server([&](httplib::Server& s) {
    s.Post(R"(/android/gm\d+/cgi/user_operation\.php)", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      targets.push_back(req.target);
      res.set_content("OK", "text/plain");
    });
  });
  sys::ScopedClock held{std::make_shared<testsupport::HeldClock>(1'000'000)};
  OrvelBase::SetOfflineMode(false);
  UseClient(u"4711", u"55", server.Url("/"));
  // Logged in, so the request is not preceded by a login.
  client_->ConnectLogin(false, false);
  OrvelBase::SetOfflineMode(false);
  auto form = Open();
  Yes(*form);
  OpenLocks(*form);
  Yes(*form);
  Yes(*form);
  ASSERT_TRUE(RunDeletion(*form));
  EXPECT_EQ(form->GetPage(), AccountDeleteForm::PAGE_4_EXIT);
  std::lock_guard lock(mutex);
  // Exactly one deletion request must have arrived; a repeated one would show up here as a second
  // target.
  ASSERT_EQ(targets.size(), 1u);
  // The captured target is only a path and query, so a dummy scheme and host are put in front to
  // form a whole address for the decoder.
  const std::string plain = servicetest::PlainQuery(String::FromUtf8("http://h" + targets[0]), QueryKey());
  EXPECT_EQ(servicetest::PlainValue(plain, "mode"), "2");
  EXPECT_EQ(servicetest::PlainValue(plain, "userid"), "4711");
  // Goes through all the decoded pieces, since the absence of a name cannot be shown by looking up
  // a single value.
  for (const auto& [name, value] : servicetest::PlainPieces(plain)) {
    EXPECT_NE(name, "key") << "the user id is the credential";
  }
}

// A service that answers the deletion after a moment, so the player can
// step back or close the screen while it runs.
class SlowServiceTest : public AccountDeleteFormTest {
 protected:
  // The base set-up runs first because it creates the screen world, whose clock this one is laid
  // over.
  void SetUp() override {
    AccountDeleteFormTest::SetUp();
    // Over the screen world's clock: requests wait without time running out.
    held_ = std::make_unique<sys::ScopedClock>(std::make_shared<testsupport::HeldClock>(1'000'000));
    server_ = std::make_unique<testsupport::LoopbackServer>([](httplib::Server& s) {
      s.Post(R"(/android/gm\d+/cgi/user_operation\.php)", [](const httplib::Request&, httplib::Response& res) {
        // This is a real pause on the server thread, unaffected by the held clock. It gives the
        // test time to act while the worker is still waiting for its answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("OK", "text/plain");
      });
    });
    // Offline while logging in, since the server above answers only the deletion route. The mode
    // is switched back before the form opens, so the deletion itself goes over the network.
    OrvelBase::SetOfflineMode(true);
    UseClient(u"4711", u"55", server_->Url("/"));
    client_->ConnectLogin(false, false);  // logged in: the deletion sends no login first
    OrvelBase::SetOfflineMode(false);
  }
  void TearDown() override {
    // The clock laid on last is taken off first, before the base class destroys the screen world
    // below it. The server goes last, so a request still under way while the screen closes can be
    // answered.
    held_.reset();
    AccountDeleteFormTest::TearDown();
    server_.reset();
  }
  // Returns as soon as the last yes has started the worker and does not wait for it, unlike the
  // tests that call RunDeletion.
  std::shared_ptr<AccountDeleteForm> AtDeletion() {
    auto form = Open();
    Yes(*form);
    OpenLocks(*form);
    Yes(*form);
    Yes(*form);
    return form;
  }
  std::unique_ptr<sys::ScopedClock> held_;
  std::unique_ptr<testsupport::LoopbackServer> server_;
};

// Going back changes the page but does not cancel the worker. When the answer arrives the form
// jumps from the final question to the exit page, because the records are gone by then.
TEST_F(SlowServiceTest, SteppingBackWhileTheDeletionRunsStillEndsOnTheLastPage) {
  auto form = AtDeletion();
  ASSERT_EQ(form->GetPage(), AccountDeleteForm::PAGE_3_DELETE);
  ASSERT_TRUE(form->IsThreadRunning());
  screen_->Press(Canvas::KEY_SELECT);  // the focus is on "いいえ"
  EXPECT_EQ(form->GetPage(), AccountDeleteForm::PAGE_2_FINALANSWER);
  ASSERT_TRUE(RunDeletion(*form));
  EXPECT_EQ(form->GetPage(), AccountDeleteForm::PAGE_4_EXIT);
  EXPECT_EQ(Records(), 0);
}

TEST_F(SlowServiceTest, ClosingTheScreenAwaitsTheDeletion) {
  // The strong pointer lives only in the inner block. Once that block ends, an expired weak
  // pointer shows that neither the manager nor the worker still holds the form.
  std::weak_ptr<AccountDeleteForm> weak;
  {
    auto form = AtDeletion();
    weak = form;
    ASSERT_TRUE(form->IsThreadRunning());
    screen_->fm_->RemoveAllForms();
    // The frame after the removal is where the form is closed, and it returns only when the worker
    // has ended.
    screen_->Frame();
    EXPECT_FALSE(form->IsThreadRunning()) << "the closed screen waited for its worker";
  }
  screen_->Frame();
  EXPECT_EQ(screen_->fm_->GetFormsNum(), 0);
  EXPECT_TRUE(weak.expired()) << "the worker does not keep the screen";
  EXPECT_EQ(Records(), 0) << "a deletion the service took is finished locally";
}

TEST_F(AccountDeleteFormTest, TheConfirmationCodeAndTheMaskedRequestId) {
  // The code depends on this setting, so it is fixed here and not taken from the build.
  Config::DEBUG = false;
  const String code = AccountDeleteForm::MakePassword();
  ASSERT_EQ(code.Length(), 16);
  for (char16_t c : code.View()) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'));
  EXPECT_EQ(AccountDeleteForm::MakePassword(), code) << "the same ids give the same code";
  // The friend id then the user id: SHA-256 of "55123456789", from digit 8.
  EXPECT_EQ(code, String(u"05e018db07488cf3"));
  // Only the last digit of the user id differs from the earlier client, and the code must change
  // with it.
  UseClient(u"123456780", u"55", "http://127.0.0.1:1/");
  EXPECT_NE(AccountDeleteForm::MakePassword(), code);
  Config::DEBUG = true;
  EXPECT_EQ(AccountDeleteForm::MakePassword(), String(u"d31a81bc305479dd")) << "debug builds use SHA-1";

  // The first half of the id is masked, rounded up: of nine digits five become stars and four
  // stay, of four digits two stay, and a single digit is hidden entirely.
  struct Case {
    const char16_t* id;
    const char16_t* shown;
  };
  const Case cases[] = {
      {u"", u""}, {u"7", u"*"}, {u"4711", u"**11"}, {u"123456789", u"*****6789"},
  };
  for (const Case& c : cases) EXPECT_EQ(AccountDeleteForm::MaskUserId(c.id), String(c.shown)) << String(c.id).ToUtf8();
  // The answer depends on the product number passed in, not on the Config::PID set by the fixture.
  EXPECT_TRUE(AccountDeleteForm::ShowsRequestId(106));
  EXPECT_FALSE(AccountDeleteForm::ShowsRequestId(25));
}

// The lock marks of page 1 with a framework pack whose marks are 48-pixel
// squares from their corner, one colour for locked and one for open: each
// is drawn at half size from its lock's point, so it covers the 24 units
// right of and below that point and nothing else of the screen.
TEST_F(AccountDeleteFormTest, EachLockMarkStandsAtHalfSizeFromItsPoint) {
  // Placed before the first ASSERT, which may leave the test early, so the pack is taken out again
  // on each way out.
  const sys::ScopeGuard forget([] { Orvellib::ResetForTest(); });
  auto pack = std::make_shared<ResourceManager>();
  // Sized by the higher of the two bank numbers used below, so that both are valid indices.
  pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::UNLINKED + 1);
  // Builds a bank with one 48 by 48 square whose named number selects its colour. That colour is
  // how the pixel checks tell a locked mark from an open one.
  const auto mark = [&](int32_t bank, int32_t named) {
    pack->seb[bank] = std::make_shared<Seb>(democontent::bank::Bank(1, 1, {{democontent::bank::NamedRect(0, 0, 0, 48, 48, named)}}));
    pack->seb[bank]->SetResource(pack);
  };
  mark(Orvellib::LINKED, 0);
  mark(Orvellib::UNLINKED, 1);
  Orvellib::SetResource(pack);
  auto form = Open();
  Yes(*form);
  ASSERT_EQ(form->GetPage(), AccountDeleteForm::PAGE_1_FOURCORNERS);
  form->SetTouchValue(LibraryFormBase::VALUE_BOOL, 3);  // the bottom-right lock is opened

  screen_->Render("account_delete_1_marks");
  // 480 by 270 units at two pixels a unit: the window's corner is (134, 35).
  const int32_t x = 134, y = 35;
  const auto red = [](int32_t named) { return democontent::bank::FrameRed(named); };
  int32_t drawn[2] = {0, 0};
  const auto& screen = engine::RenderDevice::Instance().GetScreen();
  for (int32_t py = 0; py < screen->GetHeight(); ++py) {
    for (int32_t px = 0; px < screen->GetWidth(); ++px) {
      const engine::Color32 p = testsupport::ScreenAt(px, py);
      // Green and blue are the same for both marks and pick them out from the rest of the screen;
      // red then says which of the two it is.
      if (p.g != 0x40 || p.b != 0x80) continue;
      for (int32_t named = 0; named < 2; ++named) drawn[named] += p.r == red(named) ? 1 : 0;
    }
  }
  // Half of 48 is 24 units, and at two pixels a unit that is 48 pixels a side, or 2304 per mark.
  // The exact total also rules out marks that overlap, are cut off or are drawn twice.
  EXPECT_EQ(drawn[0], 3 * 48 * 48) << "three locked marks, each 24 units square";
  EXPECT_EQ(drawn[1], 48 * 48) << "one open mark";
  for (int32_t i = 0; i < 4; ++i) {
    // Locks are numbered row by row, the column being i % 2 and the row i / 2. Lock 3 stands at
    // 134 + 16 + 181 = 331 and 35 + 100 + 80 = 215 units, which is pixel (662, 430).
    const int32_t px = 2 * (x + 16 + 181 * (i % 2)), py = 2 * (y + 100 + 80 * (i / 2));
    const int32_t expected = red(i == 3 ? 1 : 0);
    EXPECT_EQ(testsupport::ScreenAt(px + 1, py + 1).r, expected) << "lock " << i << " at its point";
    EXPECT_EQ(testsupport::ScreenAt(px + 46, py + 46).r, expected) << "lock " << i << " 24 units on";
    // A mark covers the offsets 0 to 47 in both directions, so 46 is still inside and 49 is just
    // past its corner.
    EXPECT_NE(testsupport::ScreenAt(px + 49, py + 49).r, expected) << "lock " << i << " ends there";
  }
}

// Renders the warning, the locks and the final question in turn. The lit share has to exceed 5
// percent, which catches a page that comes out blank without tying the test to exact pixels.
TEST_F(AccountDeleteFormTest, DrawsEveryPage) {
  auto form = Open();
  screen_->Render("account_delete_0_warning");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.05);
  Yes(*form);
  screen_->Render("account_delete_1_locks");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.05);
  OpenLocks(*form);
  Yes(*form);
  screen_->Render("account_delete_2_final");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.05);
}

}  // namespace
