// The ranking button against a loopback account server that records every
// form post and answers the encoding procedure with "<mode>:<value>" (or
// nothing, for the modes a case fails), and a browser recorder in place of
// the external browser; then against the stand-in's account server, its
// tokens, its score registration and the pages the browser opens; then its
// drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/service/OrvelBase.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Routines.h"
#include "game/menus/SubForm.h"
#include "game/online/LoginForm.h"
#include "game/online/RankingForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"
#include "tests/tools/standin/AccountBrowser.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Database.h"
#include "tools/standin/RankingProcedure.h"
#include "tools/standin/RequestDecoder.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Server.h"

namespace gametest {
namespace {

using game::LoginForm;
using game::RankingForm;
using game::Routines;
using orvel::String;
using orvel::TouchEvent;

// One form post as the server read it: the procedure and its keywords.
struct Post {
  // The path after "/ncmb/", so it can contain a folder, as in "ranking/accessRankData.php".
  std::string proc;
  // The values of keyword1, keyword2 and so on, in that order.
  std::vector<std::string> keywords;
  bool operator==(const Post&) const = default;
};

// Lets a failed comparison print posts in a readable form, for example
// getEncKeyOpenSSL.php([106][2]).
std::ostream& operator<<(std::ostream& out, const Post& p) {
  out << p.proc << "(";
  for (const auto& k : p.keywords) out << "[" << k << "]";
  return out << ")";
}

// The links the game asks the system to open.
class BrowserRecorder {
 public:
  BrowserRecorder() {
    // The callback holds this object's address, which is why the recorder cannot be copied and
    // takes itself out in its destructor.
    engine::Engine::SetUrlOpener([this](const std::string& url) {
      std::lock_guard lock(mutex_);
      opened_.push_back(url);
    });
  }
  // Leaves no opener at all instead of the one before, so after a second recorder has gone, the
  // first one records nothing more.
  ~BrowserRecorder() { engine::Engine::SetUrlOpener(nullptr); }
  BrowserRecorder(const BrowserRecorder&) = delete;
  BrowserRecorder& operator=(const BrowserRecorder&) = delete;
  // Returns a copy made under the lock, so the caller can compare it while further links may come
  // in.
  std::vector<std::string> Opened() {
    std::lock_guard lock(mutex_);
    return opened_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> opened_;
};

// Taps the button through its static data and touch handler, steps the routines this starts, and
// then compares three results: the posts the server noted, the links the recorder got and the
// dialog on top. Answer is virtual, so a derived fixture can change the server's replies.
class RankingButton : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The game's start builds the service addresses; the server's go after.
    App();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(false);
    orvel::Config::HTTPS = false;
    // The product id that the tests expect as "106" in the first encoded keyword.
    orvel::Config::PID = 106;
    // Form posts go to the loopback server, while the page address below is only recorded by the
    // browser recorder and never fetched in these tests.
    orvel::Config::NUMB_SERVER = String::FromUtf8(server_.Url("/ncmb/"));
    orvel::Config::ORVEL_ACOUNT_SERVER = String(u"https://account.test/web/");
    Routines::ResetForTest();
    // The receipt and the message are static and would otherwise carry over from an earlier test.
    RankingForm::ret_ = String(u"");
    RankingForm::msg_ = String(u"");
    LogIn(true);
  }
  void TearDown() override {
    Routines::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    GameWorld::TearDown();
  }

  // An account counts as linked when the stored id is not empty, so the empty string stands for
  // not linked.
  static void LogIn(bool linked) {
    engine::PreferenceStore::SetString(LoginForm::PREF_USROBJID, linked ? u"obj-7" : u"");
  }
  // Takes "mode 2" or the name of a procedure. Entries add up and stay for the rest of the test
  // unless failing_ is assigned anew.
  void Fail(const std::string& what) {
    std::lock_guard lock(mutex_);
    failing_.insert(what);
  }
  std::vector<Post> Posts() {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  // A tap on a button drawn with these data.
  static void Tap(int32_t proc, const char16_t* value, const char16_t* type = u"3") {
    // Sets the same static data that drawing the button would leave, so a tap can be tested
    // without a screen.
    RankingForm::proc_ = proc;
    RankingForm::value_ = String(value);
    RankingForm::type_ = String(type);
    // False means that the button took the touch. That holds for kinds without a routine as well.
    EXPECT_FALSE(Touch(TouchEvent::TYPE_UP));
  }
  // By default the touch hits the button's own area, and other ids or values stand for foreign
  // areas.
  static bool Touch(int32_t type, int32_t id = RankingForm::TOUCH_ID, int32_t value = RankingForm::TOUCH_VALUE) {
    auto area = std::make_shared<orvel::TouchComponent>();
    area->id = id;
    area->value = value;
    return RankingForm::OnTouchEvent(TouchEvent(type, area));
  }
  // Steps the routines as Main's frames do until none is left.
  static void RunRoutines() {
    ASSERT_TRUE(testsupport::SpinUntil([] { return Routines::Count() == 0; }, [] { Routines::Step(); }));
    // An error dialog pushed by a routine has to be initialised before Shown can read it.
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  static std::string Shown() {
    const auto top = std::dynamic_pointer_cast<game::SubForm>(game::FormManager::GetInstance().GetTopForm());
    return top ? top->GetText().ToUtf8() : std::string("(none)");
  }
  static std::string Error(const char* code) { return std::string("サーバーエラーが発生しました。\n(") + code + ")"; }
  // What the server answers for a value of a mode, as a page query holds it.
  static std::string Enc(const std::string& mode, const std::string& value) {
    // The colon is percent-encoded too, so mode 1 and value 106 give "1%3A106".
    return orvel::URLEncoder::Encode(String::FromUtf8(mode + ":" + value)).ToUtf8();
  }
  // The value is the first keyword and the mode the second, the reverse of the order in the answer
  // "2:106".
  static Post Encode(const std::string& value, const std::string& mode) { return {"getEncKeyOpenSSL.php", {value, mode}}; }
  // The language parameter comes last on each page link and follows from the Japanese setting in
  // SetUp.
  static std::string Page(const std::string& rest) { return "https://account.test/web/" + rest + "&_lh=ja-JP"; }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1'000'000);
  // Declared after clock_, because it is built from it.
  sys::ScopedClock scoped_{clock_};
  BrowserRecorder browser_;
  // The lock and the two containers are declared before server_ and so are destroyed after it. The
  // server's handler can use them for as long as it runs.
  std::mutex mutex_;
  std::vector<Post> posts_;
  std::set<std::string> failing_;  // "mode <n>" or a procedure
  testsupport::LoopbackServer server_{[this](httplib::Server& s) {
    s.Post(R"(/ncmb/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Post post{req.matches[1].str(), {}};
      // Reads the keywords from 1 upwards and stops at the first missing number, so an extra or a
      // missing keyword shows up in the comparison.
      for (int i = 1; req.has_param("keyword" + std::to_string(i)); ++i) {
        post.keywords.push_back(req.get_param_value("keyword" + std::to_string(i)));
      }
      // Held while Answer runs, so an override of Answer must not lock this mutex again.
      std::lock_guard lock(mutex_);
      posts_.push_back(post);
      res.set_content(Answer(post), "text/plain");
    });
  }};

  // The answer of a post (the server's thread, under mutex_).
  virtual std::string Answer(const Post& post) {
    if (post.proc == "getEncKeyOpenSSL.php" && post.keywords.size() == 2) {
      // A mode marked as failing falls through to the empty answer at the end. Otherwise value 106
      // with mode 2 gives "2:106".
      if (!failing_.contains("mode " + post.keywords[1])) return post.keywords[1] + ":" + post.keywords[0];
    } else if (post.proc == "ranking/accessRankData.php" && !failing_.contains(post.proc)) {
      // The last keyword is the score's digits, so a test can tell from the receipt which
      // registration it belongs to.
      return "receipt-" + post.keywords.back();
    }
    // A failing procedure and an unknown one are both answered with an empty text.
    return "";
  }
};

TEST_F(RankingButton, ARegistrationPostsTheDigitsOfItsValueAndOpensNothing) {
  struct Case {
    const char16_t* value;
    bool linked;
    std::vector<Post> posts;
    const char* ret;
  } cases[] = {
      {u"1,234,567", true,
       {Encode("106", "2"), Encode("obj-7", "3"),
        {"ranking/accessRankData.php", {"2:106", "3:obj-7", "3", "1234567"}}},
       "receipt-1234567"},
      {u"980", true,
       {Encode("106", "2"), Encode("obj-7", "3"), {"ranking/accessRankData.php", {"2:106", "3:obj-7", "3", "980"}}},
       "receipt-980"},
      // No value, or no linked account: nothing is posted or shown.
      {u"0", true, {}, ""},
      {u"", true, {}, ""},
      {u"1,234", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.value).ToUtf8() + (c.linked ? " linked" : " not linked"));
    {
      std::lock_guard lock(mutex_);
      // Only the case's own posts are compared, so those of the case before are removed.
      posts_.clear();
    }
    RankingForm::ret_ = String(u"");
    LogIn(c.linked);
    Tap(RankingForm::PROC_TYPE_SET, c.value);
    EXPECT_TRUE(Posts().empty()) << "the routine's first step runs in the next frame";
    RunRoutines();
    // The order matters: the product id with mode 2, the user id with mode 3, then the
    // registration with both answers, the type and the digits. The commas of "1,234,567" are gone
    // by then.
    EXPECT_EQ(Posts(), c.posts);
    EXPECT_EQ(RankingForm::ret_.ToUtf8(), c.ret);
    EXPECT_EQ(Shown(), "(none)");
    EXPECT_TRUE(browser_.Opened().empty());
  }
}

TEST_F(RankingButton, TheRankingPageCarriesTheEncodedIdsAndTheType) {
  LogIn(false);
  Tap(RankingForm::PROC_TYPE_OPEN, u"500", u"12");
  RunRoutines();
  // Without a linked account only the product id is encoded, and the page is opened with an empty
  // keyword2.
  EXPECT_EQ(Posts(), (std::vector<Post>{Encode("106", "1")}));
  LogIn(true);
  Tap(RankingForm::PROC_TYPE_OPEN, u"500", u"12");
  RunRoutines();
  // The posts are not cleared between the two taps: one from the first, then two from the second.
  EXPECT_EQ(Posts(), (std::vector<Post>{Encode("106", "1"), Encode("106", "1"), Encode("obj-7", "3")}));
  EXPECT_EQ(browser_.Opened(),
            (std::vector<std::string>{Page("ranking.php?keyword1=" + Enc("1", "106") + "&keyword2=&keyword3=12"),
                                      Page("ranking.php?keyword1=" + Enc("1", "106") + "&keyword2=" +
                                           Enc("3", "obj-7") + "&keyword3=12")}));
  EXPECT_EQ(Shown(), "(none)");
}

TEST_F(RankingButton, AnEmptyAnswerShowsTheStepsCodeAndOpensNoPage) {
  struct Case {
    int32_t proc;
    const char* failing;
    const char* code;
    size_t posts;  // up to the one that failed
    const char* ret;  // the receipt kept afterwards
  } cases[] = {
      {RankingForm::PROC_TYPE_OPEN, "mode 1", "E202", 1, "earlier"},
      {RankingForm::PROC_TYPE_OPEN, "mode 3", "E212", 2, "earlier"},
      {RankingForm::PROC_TYPE_SET, "mode 2", "E201", 1, "earlier"},
      {RankingForm::PROC_TYPE_SET, "mode 3", "E211", 2, "earlier"},
      // A registration that reached its last step keeps its (empty) answer.
      {RankingForm::PROC_TYPE_SET, "ranking/accessRankData.php", "E221", 3, ""},
      {RankingForm::PROC_TYPE_SET_VIEW, "mode 4", "E222", 4, "receipt-1000#1,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.failing) + " " + c.code);
    {
      std::lock_guard lock(mutex_);
      posts_.clear();
      // Replaces the whole set, so exactly one step fails in each case.
      failing_ = {c.failing};
    }
    // A marker that shows afterwards whether the routine touched the receipt.
    RankingForm::ret_ = String(u"earlier");
    Tap(c.proc, u"1,000");
    RunRoutines();
    EXPECT_EQ(Shown(), Error(c.code));
    EXPECT_EQ(RankingForm::msg_.ToUtf8(), Error(c.code));
    // Counts the failing post itself. Register and view, for example, sends modes 2 and 3, the
    // registration and then mode 4, which makes 4 when mode 4 fails.
    EXPECT_EQ(Posts().size(), c.posts);
    EXPECT_TRUE(browser_.Opened().empty());
    // When mode 4 fails, the receipt is already joined with the shown value, "receipt-1000#1,000",
    // and stays that way.
    EXPECT_EQ(RankingForm::ret_.ToUtf8(), c.ret);
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(RankingButton, RegisterAndViewShowsTheResultOfItsReceiptOnce) {
  Tap(RankingForm::PROC_TYPE_SET_VIEW, u"1,500");
  RunRoutines();
  // The registration sends the bare digits 1500, but the text encoded for the result page keeps
  // the value as drawn, "1,500", after the "#".
  EXPECT_EQ(Posts().back(), Encode("receipt-1500#1,500", "4"));
  EXPECT_EQ(browser_.Opened(),
            (std::vector<std::string>{Page("retSetRanking.php?keyword=" + Enc("4", "receipt-1500#1,500"))}));
  // Opening the result page uses up the receipt.
  EXPECT_EQ(RankingForm::ret_.ToUtf8(), "");
  // Without a value the receipt left by an earlier registration is shown;
  // once used, there is none left to show.
  RankingForm::ret_ = String(u"receipt-9");
  Tap(RankingForm::PROC_TYPE_SET_VIEW, u"0");
  RunRoutines();
  // A value of 0 skips the registration, and the 0 is still joined to the old receipt.
  EXPECT_EQ(Posts().back(), Encode("receipt-9#0", "4"));
  Tap(RankingForm::PROC_TYPE_SET_VIEW, u"0");
  RunRoutines();
  // Four posts from the full run, one from the second tap and none from the third, which finds no
  // receipt.
  EXPECT_EQ(Posts().size(), 5u);
  EXPECT_EQ(browser_.Opened().size(), 2u);
  EXPECT_EQ(Shown(), "(none)");
}

TEST_F(RankingButton, AFailedRegistrationNeverShowsAnEarlierReceipt) {
  // Together with a value above 0 this would be shown if the routine went on to the result page
  // after its registration had failed.
  RankingForm::ret_ = String(u"receipt-old");
  Fail("mode 2");
  Tap(RankingForm::PROC_TYPE_SET_VIEW, u"2,000");
  RunRoutines();
  EXPECT_EQ(Shown(), Error("E201"));
  // The first encoding fails, and neither the registration nor the encoding for the view is tried.
  EXPECT_EQ(Posts(), (std::vector<Post>{Encode("106", "2")}));
  EXPECT_TRUE(browser_.Opened().empty());
}

TEST_F(RankingButton, RegisterAndOpenRunsTheRegistrationBesideThePage) {
  Tap(RankingForm::PROC_TYPE_SET_OPEN, u"3,000", u"4");
  // The tap's routine starts both and ends.
  EXPECT_EQ(Routines::Count(), 1u);
  // One step of the tap's routine puts the registration and the page in its place, so the count
  // goes from 1 to 2.
  Routines::Step();
  EXPECT_EQ(Routines::Count(), 2u);
  RunRoutines();
  const std::vector<Post> posts = Posts();
  // Three posts of the registration and two of the page. The two routines run side by side, so the
  // test counts and searches instead of comparing a fixed order.
  ASSERT_EQ(posts.size(), 5u);
  EXPECT_EQ(std::count(posts.begin(), posts.end(),
                       Post{"ranking/accessRankData.php", {"2:106", "3:obj-7", "4", "3000"}}),
            1);
  // No result page is opened here, so the receipt is kept.
  EXPECT_EQ(RankingForm::ret_.ToUtf8(), "receipt-3000");
  EXPECT_EQ(browser_.Opened(), (std::vector<std::string>{Page("ranking.php?keyword1=" + Enc("1", "106") +
                                                              "&keyword2=" + Enc("3", "obj-7") + "&keyword3=4")}));
  // Not linked: only the page.
  LogIn(false);
  Tap(RankingForm::PROC_TYPE_SET_OPEN, u"3,000", u"4");
  RunRoutines();
  // One more than the five before: the page's encoding of the product id, with no registration.
  EXPECT_EQ(Posts().size(), 6u);
  EXPECT_EQ(Posts().back(), Encode("106", "1"));
  EXPECT_EQ(browser_.Opened().size(), 2u);
}

TEST_F(RankingButton, KindsWithoutARoutineAndOtherTouchesStartNothing) {
  // Tap still expects these touches to be taken, only no routine may follow.
  for (int32_t proc : {RankingForm::PROC_TYPE_OPEN_ALL, RankingForm::PROC_TYPE_SET_OPEN_ALL, 0, 24}) {
    SCOPED_TRACE(proc);
    Tap(proc, u"1,000");
    EXPECT_EQ(Routines::Count(), 0u);
  }
  RankingForm::proc_ = RankingForm::PROC_TYPE_OPEN;
  // True means that the area is not the button's and the touch is left alone.
  EXPECT_TRUE(Touch(TouchEvent::TYPE_UP, 3, 1));
  EXPECT_TRUE(Touch(TouchEvent::TYPE_UP, 4, RankingForm::TOUCH_VALUE));
  // Pressing and holding are taken by the button as well, but only the release starts its routine.
  EXPECT_FALSE(Touch(TouchEvent::TYPE_DOWN));
  EXPECT_FALSE(Touch(TouchEvent::TYPE_ON));
  EXPECT_EQ(Routines::Count(), 0u) << "only the release taps";
  EXPECT_TRUE(Posts().empty());
}

TEST_F(RankingButton, TheScoreRankingPageCarriesTheEncodedUserWhenLinked) {
  struct Case {
    bool linked;
    bool fails;
    std::vector<std::string> opened;
    const char* shown;
  } cases[] = {
      {true, false, {Page("scoreRanking.php?keyword=" + Enc("3", "obj-7"))}, "(none)"},
      {false, false, {Page("scoreRanking.php?keyword=")}, "(none)"},
      {true, true, {}, "サーバーエラーが発生しました。\n(E213)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.linked) + std::to_string(c.fails));
    // Takes over from the fixture's recorder, so each case sees only the links it opened itself.
    BrowserRecorder browser;
    LogIn(c.linked);
    // The failure stays set once added, which is why the failing case comes last in the table.
    if (c.fails) Fail("mode 3");
    RankingForm form;
    // Started directly from a form object and not by a tap. The object stays in scope until the
    // routines have run.
    Routines::Start(form.OpenAllRankPage());
    RunRoutines();
    EXPECT_EQ(browser.Opened(), c.opened);
    EXPECT_EQ(Shown(), c.shown);
  }
  RankingForm form;
  auto nothing = form.SetAndOpenAllRankData();
  // The routine is finished at its first step: false says that there is nothing more to run.
  EXPECT_FALSE(nothing());
}

TEST_F(RankingButton, AnOfflineClientPostsNothingAndShowsTheFirstStepsCode) {
  orvel::OrvelBase::SetOfflineMode(true);
  Tap(RankingForm::PROC_TYPE_SET, u"1,000");
  RunRoutines();
  // The same code as for an empty answer to the first encoding, although no post reached the
  // server.
  EXPECT_EQ(Shown(), Error("E201"));
  EXPECT_TRUE(Posts().empty());
}

// The stand-in itself behind the button: the client's form posts reach its
// account server's encryption procedure and score registration, the
// pages' queries hold tokens of that server's own key, and the pages the
// browser opens are that server's.
class RankingButtonOnStandin : public RankingButton {
 protected:
  // A stand-in run beside the button's world.
  struct Standin : standintest::StandinRun<> {
    using StandinRun::server_;
    using StandinRun::Start;
  };

  void SetUp() override {
    RankingButton::SetUp();
    // Started after the base SetUp, whose addresses are then replaced by this server's, for the
    // form posts and for the pages.
    standin_.Start("ranking", standin::ServiceScripts());
    orvel::Config::NUMB_SERVER = String::FromUtf8(standin_.server_->Address() + "ncmb/");
    orvel::Config::ORVEL_ACOUNT_SERVER = String::FromUtf8(standin_.server_->Address() + "web/");
  }
  std::optional<int64_t> Best(int64_t type) {
    standin::Service& service = standin_.server_->GetService();
    // The server works on the same database, so the lookup is made under the lock of its users.
    const auto lock = service.GetUsers().Lock();
    return standin::BestRankScore(service.GetDatabase(), standin_.server_->GetProfile().productId, "obj-7", type);
  }
  // The value of the token a page's query holds.
  std::optional<std::string> PageToken(const std::string& url, const std::string& key, const std::string& mode) {
    // The "=" belongs to the search, so "keyword" does not match "keyword1" in a link that numbers
    // its keywords.
    const size_t from = url.find(key + "=");
    if (from == std::string::npos) return std::nullopt;
    const size_t begin = from + key.size() + 1;
    // The token ends at the next "&". If there is none, the length is far too large and substr
    // stops at the end of the link.
    const auto token = standin::PercentDecode(url.substr(begin, url.find('&', begin) - begin), true);
    if (!token) return std::nullopt;
    // A token is opened with the mode it was made for: 1 for the product id, 3 for the user id, 4
    // for the receipt with its value.
    return standin_.server_->Tokens().Open(mode, *token);
  }

  Standin standin_;
};

TEST_F(RankingButtonOnStandin, TheRegistrationsScoreAndReceiptReachTheRankingPages) {
  Tap(RankingForm::PROC_TYPE_SET, u"1,234,567", u"5");
  RunRoutines();
  EXPECT_EQ(Best(5), 1234567);
  const std::string receipt = RankingForm::ret_.ToUtf8();
  // This receipt is 32 characters long, and the checks on the result page's token below split it
  // at that length.
  EXPECT_EQ(receipt.size(), 32u);
  // A lower score is registered too, and the ranking keeps the best.
  Tap(RankingForm::PROC_TYPE_SET_VIEW, u"2,000", u"5");
  RunRoutines();
  // The second tap sends 2000, which is below 1234567, so the best score stays.
  EXPECT_EQ(Best(5), 1234567);
  Tap(RankingForm::PROC_TYPE_OPEN, u"", u"5");
  RunRoutines();
  EXPECT_EQ(Shown(), "(none)");
  const std::vector<std::string> opened = browser_.Opened();
  // The plain registration opens no page, the register-and-view and the open tap one each.
  ASSERT_EQ(opened.size(), 2u);
  const std::optional<std::string> shown = PageToken(opened[0], "keyword", "4");
  ASSERT_TRUE(shown);
  // The receipt's 32 characters and the six of "#2,000".
  EXPECT_EQ(shown->size(), 32u + 6u) << *shown;
  EXPECT_NE(shown->substr(0, 32), receipt) << "the second registration's own receipt";
  EXPECT_EQ(shown->substr(32), "#2,000");
  EXPECT_EQ(PageToken(opened[1], "keyword1", "1"), "106");
  EXPECT_EQ(PageToken(opened[1], "keyword2", "3"), "obj-7");
  EXPECT_NE(opened[1].find("&keyword3=5&"), std::string::npos) << opened[1];

  // The browser on those links: the result of the second registration, and
  // the ranking with the player's best, marked as the player's own.
  const standintest::AccountBrowser::Page result = standintest::AccountBrowser::Get(opened[0]);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(standintest::AccountBrowser::Heading(result), "ランキング登録結果");
  // The result page shows the score just sent, 2,000, and not the best one.
  EXPECT_NE(result.html.find("<p class=\"score\">スコア 2,000</p><p class=\"rank\">1位</p>"), std::string::npos)
      << result.html;
  const standintest::AccountBrowser::Page ranking = standintest::AccountBrowser::Get(opened[1]);
  EXPECT_EQ(ranking.status, 200);
  EXPECT_EQ(standintest::AccountBrowser::Heading(ranking), "ランキング");
  EXPECT_NE(ranking.html.find("<tr class=\"mine\"><td>1位</td><td>ゲスト</td><td>1,234,567</td></tr>"),
            std::string::npos)
      << ranking.html;
  EXPECT_EQ(ranking.html.find("2,000"), std::string::npos) << "only the best score is listed";
}

// The button drawn on the software screen with a one-frame bank of 8 x 8 as
// the pack's ranking icon.
class RankingButtonDrawing : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    App().InitSystemSaveData();
    game::GameView::GetInstance().SetScaleRatio(100);
    game::GameView::GetInstance().SetSize(240, 280);
    game::GameView::GetInstance().SetTouchRegistEnable(true);
    // The bank is put into the pack before the pack is handed to the library as its resource
    // below.
    SetBank(orvel::Orvellib::RANKING, FontBank(1, 8, 8));
    orvel::Orvellib::SetResource(pack);
  }
  void TearDown() override {
    // The library lets go of the pack before the scene's own TearDown runs.
    orvel::Orvellib::SetResource(nullptr);
    SceneWorld::TearDown();
  }
};

TEST_F(RankingButtonDrawing, TheButtonKeepsItsDataAndTakesTouchesOverItsHalfSizeIcon) {
  ClearScreen();
  RecordTouches(g, [](orvel::Graphics& gr) {
    RankingForm::DrawButton(gr, 100, 60, 12, u"4,321", RankingForm::PROC_TYPE_SET_VIEW);
  });
  const auto areas = WithId(FlaggedAreas(), RankingForm::TOUCH_ID);
  // Drawing is what stores the value, type and kind in the static data that a later tap reads.
  EXPECT_EQ(RankingForm::value_.ToUtf8(), "4,321");
  EXPECT_EQ(RankingForm::type_.ToUtf8(), "12");
  EXPECT_EQ(RankingForm::proc_, RankingForm::PROC_TYPE_SET_VIEW);
  EXPECT_EQ(FrameAt(101, 61), 0) << "the icon";
  // At half size the 8 x 8 icon covers x 100 to 103 and y 60 to 63. This point lies outside that,
  // but would be inside at full size, so it shows that the icon is scaled.
  EXPECT_EQ(FrameAt(105, 65), -1) << "at half its size";
  // The icon's rectangle at half size, with the view's margins.
  EXPECT_EQ(areas, ExpectedAreas(
                       g, {0, 0},
                       [](orvel::Graphics& gr) {
                         // The expected areas come from the view's own AddTouch with 4 x 4, half
                         // of the icon's 8 x 8, so the test needs no margin numbers of its own.
                         game::GameView::AddTouch(gr, RankingForm::TOUCH_ID, 100, 60, 4, 4, RankingForm::TOUCH_VALUE);
                       },
                       false));
}

}  // namespace
}  // namespace gametest
