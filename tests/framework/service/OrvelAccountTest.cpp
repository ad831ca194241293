// The account key and the login page of the device's account link, against
// a loopback account server that answers the two procedures as the test
// sets them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelAccount.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

// An empty form: the tests need some form for the manager to hold and nothing from the form
// itself.
class PlainForm final : public FormBase {
 public:
  PlainForm() : FormBase(2) {}
};

// OpenLoginPage blocks its caller until the login ends, so the fixture runs it on worker_ while
// the test thread runs the frames and plays the returning player through Resume. The loopback
// handlers run on further threads and share encrypted_, linked_ and asked_ with the test under
// mutex_. Time stands still unless a test advances clock_.
class OrvelAccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPrefs_ = engine::PreferenceStore::GetFolder();
    // The preference folder is switched before the resets and before any test reads a key, so keys
    // and ids are stored in the temporary folder.
    engine::PreferenceStore::SetFolder(folder_.Path());
    engine::Engine::ResetForTest();
    Canvas::ResetForTest();
    Language::SetPriorityLanguage(Language::JAPANESE);
    OrvelBase::SetOfflineMode(false);
    Config::HTTPS = false;
    Config::PID = 106;
    // The "/ncmb/" prefix has to match the routes that server_ registers below, or the procedures
    // would find no handler.
    Config::NUMB_SERVER = String::FromUtf8(server_.Url("/ncmb/"));
    OrvelAccount::ResetForTest();
    // A shown form keeps the application from ending in its frames.
    fm_.Push(std::make_shared<PlainForm>());
    fm_.Execute();
  }
  void TearDown() override {
    // The worker goes first: it may still be using the state that the resets below clear, and
    // destroying a std::thread that is still joinable ends the program.
    if (worker_.joinable()) worker_.join();
    OrvelAccount::ResetForTest();
    Canvas::ResetForTest();
    engine::Engine::ResetForTest();
    engine::PreferenceStore::SetFolder(savedPrefs_);
  }

  // OpenLoginPage on a worker while the test thread runs the frames.
  void OpenOnWorker() {
    worker_ = std::thread([this] {
      try {
        result_ = OrvelAccount::OpenLoginPage();
      } catch (const std::exception&) {
        // The exception is kept, not swallowed. Letting it leave the thread function would end the
        // whole test program.
        error_ = std::current_exception();
      }
      // Set last on purpose. result_ and error_ are written before it, so a test that has seen
      // done_ true may read both, although error_ is not atomic.
      done_ = true;
    });
  }
  // Runs one application frame between two checks of the condition. The assertion needs a void
  // function and, when it fails, leaves this helper only, not the test that called it.
  void FramesUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(testsupport::SpinUntil(done, [this] { app_.OnFrameUpdate(); }));
  }
  // Rethrows the kept exception to get at its type again. A sys::Exception yields its message, no
  // exception yields "(none)", and an exception of another type passes on to the caller.
  std::string ErrorText() {
    try {
      if (error_) std::rethrow_exception(error_);
    } catch (const sys::Exception& e) {
      return e.Message().ToUtf8();
    }
    return "(none)";
  }
  // Joins the requests to one procedure in the order of arrival and closes each with ";".
  // Comparing with "106,0;" therefore checks the fields and also that the procedure was asked
  // exactly once.
  std::string Asked(const std::string& procedure) {
    std::lock_guard lock(mutex_);
    std::string text;
    for (const auto& a : asked_) {
      if (a.first == procedure) text += a.second + ";";
    }
    return text;
  }

  testsupport::ConfigSnapshot config_;
  testsupport::TempFolder folder_;
  std::filesystem::path savedPrefs_;
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1000);
  sys::ScopedClock scoped_{clock_};
  std::mutex mutex_;
  std::string encrypted_ = "tok/en+=";  // the answer of the encryption procedure
  std::string linked_ = "obj-5";        // the answer of the id procedure
  std::vector<std::pair<std::string, std::string>> asked_;
  // Declared after the mutex, the answers and the request list that its handlers use: members are
  // built in this order and destroyed in reverse, so the handlers do not outlive what they read.
  testsupport::LoopbackServer server_{[this](httplib::Server& s) {
    const auto record = [this](const std::string& name, const httplib::Request& req) {
      std::lock_guard lock(mutex_);
      std::string fields = req.get_param_value("keyword1");
      // The second field is added only when it was sent, so an id request logs as "key" and an
      // encryption request as "106,0".
      if (req.has_param("keyword2")) fields += "," + req.get_param_value("keyword2");
      asked_.emplace_back(name, fields);
    };
    s.Post("/ncmb/getEncKeyOpenSSL.php", [this, record](const httplib::Request& req, httplib::Response& res) {
      record("enc", req);
      // record has released the mutex by now. It must be called before this lock, because a
      // std::mutex may not be locked twice by the same thread.
      std::lock_guard lock(mutex_);
      res.set_content(encrypted_, "text/plain");
    });
    s.Post("/ncmb/getUsrObjId.php", [this, record](const httplib::Request& req, httplib::Response& res) {
      record("id", req);
      std::lock_guard lock(mutex_);
      res.set_content(linked_, "text/plain");
    });
  }};
  FormManagerBase fm_;
  testsupport::TestApplication app_;
  std::thread worker_;
  std::atomic<bool> done_{false};
  std::atomic<bool> result_{false};
  std::exception_ptr error_;
};

TEST_F(OrvelAccountTest, TheKeyIsMadeOnceAsTwelveHexDigitsAndThenKept) {
  const String first = OrvelAccount::Key();
  EXPECT_TRUE(OrvelAccount::IsKeyText(first)) << first.ToUtf8();
  EXPECT_EQ(PlayerPrefs::GetString(String(OrvelAccount::PREF_KEY), String(u"")), first) << "stored";
  EXPECT_EQ(OrvelAccount::Key(), first) << "a second read makes no new key";
  // A stored key is taken as it stands.
  PlayerPrefs::SetString(String(OrvelAccount::PREF_KEY), u"0123456789ab");
  EXPECT_EQ(OrvelAccount::Key(), u"0123456789ab");
  // One digit short, one too many, upper case, a letter past f and the empty text: each breaks a
  // single condition of twelve lower-case hex digits.
  struct Case {
    const char16_t* text;
    bool key;
  } cases[] = {{u"0123456789ab", true},  {u"0123456789a", false},  {u"0123456789abc", false},
               {u"0123456789AB", false}, {u"0123456789ag", false}, {u"", false}};
  for (const Case& c : cases) EXPECT_EQ(OrvelAccount::IsKeyText(c.text), c.key) << String(c.text).ToUtf8();
}

TEST_F(OrvelAccountTest, AProcedureHandsItsAnswerOnAtTheEndOfItsRoutine) {
  std::vector<std::string> answers;
  const auto keep = [&answers](const String& answer) { answers.push_back(answer.ToUtf8()); };
  // PostProcedure returns a routine. Each call of it does one step and tells whether more steps
  // are left, and the answer reaches the callback within a step, so creating the routine delivers
  // nothing yet.
  auto post = OrvelAccount::PostProcedure(u"getEncKeyOpenSSL.php", StringArray{String(u"106"), String(u"0")}, keep);
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(testsupport::SpinUntil([&post] { return !post(); }));
  EXPECT_EQ(answers, std::vector<std::string>{"tok/en+="});
  EXPECT_EQ(Asked("enc"), "106,0;");
  // Offline nothing is sent; the routine's first step answers the empty text.
  OrvelBase::SetOfflineMode(true);
  EXPECT_FALSE(OrvelAccount::CanPostProcedure());
  auto offline = OrvelAccount::PostProcedure(u"getEncKeyOpenSSL.php", StringArray{String(u"7"), String(u"3")}, keep);
  EXPECT_EQ(answers.size(), 1u) << "no answer before the first step";
  EXPECT_FALSE(offline());
  EXPECT_EQ(answers, (std::vector<std::string>{"tok/en+=", ""}));
  // The list still holds the online request alone, which shows that the fields 7 and 3 never
  // reached the server.
  EXPECT_EQ(Asked("enc"), "106,0;");
  OrvelBase::SetOfflineMode(false);
}

TEST_F(OrvelAccountTest, TheUiThreadCannotOpenTheLoginPage) {
  try {
    // Called straight from the test thread, which is the one that runs the frames and so counts as
    // the UI thread. Waiting here would stop the very frames the wait depends on.
    OrvelAccount::OpenLoginPage();
    FAIL() << "opened on the UI thread";
  } catch (const sys::Exception& e) {
    EXPECT_EQ(e.Message().ToUtf8(), "UIスレッドからは開けません");
  }
  EXPECT_FALSE(OrvelAccount::IsOpendLoginPage());
  EXPECT_EQ(Asked("enc"), "") << "nothing was asked";
}

TEST_F(OrvelAccountTest, NoEncryptedApplicationIdFailsWithTheCodeOnASecondLine) {
  // Cleared before the worker starts, while no handler can be reading it. The server then answers
  // with an empty body instead of an error status.
  encrypted_.clear();
  OpenOnWorker();
  FramesUntil([this] { return done_.load(); });
  EXPECT_EQ(ErrorText(), "サーバーエラーが発生しました。\n(E101)");
  EXPECT_EQ(Asked("enc"), "106,0;") << "the application id in decimal, mode 0";
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty()) << "no page opens";
  EXPECT_FALSE(OrvelAccount::IsOpendLoginPage());
}

TEST_F(OrvelAccountTest, TheLoginPageWaitsForTheReturnAndItsRefresh) {
  // The key is made before the page opens, so that the expected address can be built from it.
  // OpenLoginPage then finds the same stored key.
  const std::string key = OrvelAccount::Key().ToUtf8();
  OpenOnWorker();
  FramesUntil([] { return !engine::Engine::GetOpenedUrls().empty(); });
  // Every byte of "tok/en+=" is encoded, the letters too: t is %74, o is %6F, k is %6B, and the
  // closing = is %3D.
  const String page =
      String::FromUtf8(server_.Url("/ncmb/") + "html/login.html?keyword1=%74%6F%6B%2F%65%6E%2B%3D&keyword2=" + key);
  EXPECT_EQ(engine::Engine::GetOpenedUrls().back(), Canvas::BrowserLink(page, Language::GetLanguageCode()).ToUtf8())
      << "the encrypted id percent-encoded, the key as it is";
  // The player is in the browser: the wait goes on over many frames.
  for (int i = 0; i < 50; ++i) app_.OnFrameUpdate();
  EXPECT_FALSE(done_.load());
  EXPECT_TRUE(OrvelAccount::IsOpendLoginPage());
  // Resume stands for the player's return to the application. It starts the request for the linked
  // id, and the waiting call ends once that answer has been stored.
  OrvelAccount::Resume();
  FramesUntil([this] { return done_.load(); });
  EXPECT_EQ(ErrorText(), "(none)");
  EXPECT_TRUE(result_.load());
  // The refresh sends the account key as its single field, and sends it once.
  EXPECT_EQ(Asked("id"), key + ";");
  EXPECT_EQ(OrvelAccount::UserObjectId(), u"obj-5");
  EXPECT_EQ(PlayerPrefs::GetString(String(OrvelAccount::PREF_USROBJID), String(u"")), u"obj-5");
}

TEST_F(OrvelAccountTest, APlayerWhoNeverComesBackIsWaitedForTenMinutes) {
  OpenOnWorker();
  FramesUntil([] { return !engine::Engine::GetOpenedUrls().empty(); });
  clock_->Advance(OrvelAccount::LOGIN_WAIT_MILLIS - 1);
  // The frames alone do not age the wait, since the clock is held. One millisecond below the limit
  // it has to survive all 50 of them.
  for (int i = 0; i < 50; ++i) app_.OnFrameUpdate();
  EXPECT_FALSE(done_.load()) << "still within the limit";
  // This brings the elapsed time to exactly LOGIN_WAIT_MILLIS, so reaching the limit already ends
  // the wait. The call then returns false instead of raising.
  clock_->Advance(1);
  FramesUntil([this] { return done_.load(); });
  EXPECT_EQ(ErrorText(), "(none)");
  EXPECT_FALSE(result_.load()) << "not linked";
  EXPECT_TRUE(OrvelAccount::IsOpendLoginPage()) << "a later return still refreshes the id";
}

}  // namespace
}  // namespace orvel
