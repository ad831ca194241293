// The ranking screen's requests against a loopback service: choosing a
// period first registers a record above the one last sent (play points
// with all "1", the reach with all "0") and then asks for the page that
// holds the player, with its rows and paging to the neighbouring pages; a
// page without a next one ignores the down key; the top page's
// registration stores the all-time rank of its own ranking.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/online/OrvelService.h"
#include "game/online/RankForm.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::RankForm;
using orvel::Canvas;
using orvel::OrvelBase;
using orvel::String;

// What the loopback scripts saw, each request as its script and its own
// query pieces ("regist_score m=1 s=2000 r=0 all=1"), and the answers, one
// per request: a registration without one answers a rank of 1 of 10.
struct Scripts {
  // Guards the three lists, which the server's handler and the test's own thread both use.
  std::mutex mutex;
  std::vector<std::string> seen;
  // Queued without the status line, which Next puts in front, and used up from the front.
  std::vector<std::string> registrations;
  std::vector<std::string> rankings;
};

// Lives as long as the test program, like the server whose handler writes to it, so SetUp has to
// empty it for each test.
Scripts& Seen() {
  static Scripts s;
  return s;
}

// The client's settings and the server's handler must use the same key, or the recorded query
// pieces would not be readable.
const orvel::ByteArray& QueryKey() {
  static const orvel::ByteArray key{0x42, 0x24};
  return key;
}

// Call it with the mutex held, as it changes the queue. A queued "1,-1\n1|3000|QWNl" goes out with
// "OK\n" before it, while the fallback is returned unchanged and must bring its own status.
std::string Next(std::vector<std::string>& answers, const std::string& otherwise) {
  if (answers.empty()) return otherwise;
  std::string answer = "OK\n" + answers.front();
  answers.erase(answers.begin());
  return answer;
}

testsupport::LoopbackServer& Server() {
  // One server is started at the first use and shared by the tests, and its handler keeps no state
  // outside Seen().
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    auto handle = [](const httplib::Request& req, httplib::Response& res) {
      const std::string script = req.matches[1];
      std::string seen = script;
      for (const auto& [name, value] : servicetest::OwnPieces(servicetest::PlainQuery(String::FromUtf8(req.target), QueryKey()))) {
        seen += " " + name + "=" + value;
      }
      // One lock covers noting the request and taking its answer, so the two stay in step.
      std::lock_guard lock(Seen().mutex);
      Seen().seen.push_back(seen);
      // An unprepared registration succeeds with four ranks of 1 of 10, but an unprepared ranking
      // fails with "NG". A test that expects a list has to queue it.
      res.set_content(script == "regist_score" ? Next(Seen().registrations, "OK\n1|10,1|10,1|10,1|10")
                                               : Next(Seen().rankings, "NG"),
                      "application/octet-stream");
    };
    s.Get(R"(/android/gm\d+/cgi/(regist_score|ranking)\.php)", handle);
    s.Post(R"(/android/gm\d+/cgi/(regist_score|ranking)\.php)", handle);
  });
  return server;
}

// The game's client, already logged in, at the loopback server.
class LoopbackService final : public game::OrvelService {
 public:
  // Marked as logged in from the start, because the loopback server has routes for the two ranking
  // scripts only and could not answer a login.
  explicit LoopbackService(const std::string& host) {
    host_ = String::FromUtf8(host);
    appliVersion_ = 211;
    userId_ = String(u"u1");
    login_ = true;
  }
};

// Runs the form against the loopback server. A test queues the list with WillAnswer, opens the
// period choice, presses a key, waits with Answered and then compares Requests with what should
// have been sent.
class RankList : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    orvel::RecordStore::CreateRecordStore();
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::ScrambleSettings::SetQueryKey(QueryKey());
    orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
    orvel::Config::HTTPS = false;  // the loopback server speaks plain HTTP
    OrvelBase::SetOfflineMode(false);
    service_ = std::make_shared<LoopbackService>(Server().Url("/"));
    game::OrvelService::InstallForTest(service_);
    // The same object serves as the game's service and as the framework's instance, so both ways
    // of reaching it lead to the loopback server.
    OrvelBase::SetInstance(service_);
    std::lock_guard lock(Seen().mutex);
    Seen().seen.clear();
    Seen().registrations.clear();
    Seen().rankings.clear();
  }
  void TearDown() override {
    if (form_) {
      // A request still under way uses the service, so it is brought to its end before the service
      // is taken out below.
      testsupport::SpinUntil([this] { return !form_->IsConnecting(); }, [this] {
        app_.ExecuteUIMethods();
        form_->Update();
      });
    }
    OrvelBase::SetInstance(nullptr);
    game::OrvelService::InstallForTest(nullptr);
    orvel::ScrambleSettings::ResetForTest();
    GameWorld::TearDown();
  }
  void Press(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    form_->Update();
    canvas.DecideKeyState();
  }
  void Answered() {
    // Each turn runs the app's waiting UI methods before the form's Update, until the form no
    // longer reports a connection.
    ASSERT_TRUE(testsupport::SpinUntil([this] { return !form_->IsConnecting(); }, [this] {
      app_.ExecuteUIMethods();
      form_->Update();
    }));
  }
  // Opens the screen on the period choice of page `kind` - 1.
  void Open(int32_t kind) {
    // Kind 1 opens page 0, the play points, and kind 2 opens page 1, the reach.
    form_ = std::make_shared<RankForm>(RankForm::Argument{kind, orvel::ByteArray()});
    game::FormManager::GetInstance().Push(form_);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    ASSERT_EQ(form_->GetState(), RankForm::STATE_RANK_MENU);
  }
  static std::vector<std::string> Requests() {
    std::lock_guard lock(Seen().mutex);
    return Seen().seen;
  }
  // Has to be called before the key that sends the request, since the handler answers at once from
  // what is queued.
  static void WillAnswer(const std::string& ranking) {
    std::lock_guard lock(Seen().mutex);
    Seen().rankings.push_back(ranking);
  }

  // Built with the fixture, before SetUp changes Config::HTTPS.
  testsupport::ConfigSnapshot config_;
  std::shared_ptr<LoopbackService> service_;
  std::shared_ptr<RankForm> form_;
};

TEST_F(RankList, APeriodShowsThePlayersPageAndPagingAsksForTheNeighbouringPages) {
  // The record equals the one last sent, so no registration comes before the list and the request
  // counts below hold ranking calls only.
  App().SetHighScore(2000);
  App().SetNetHighScore(2000);
  // Page 2 of the list, page 3 next; names travel as Base64 of UTF-8.
  WillAnswer("2,3\n21|1500|QWNl,22|900|QmVl");
  Open(1);
  // Moves from the first period to the second, which is sent as r=1.
  Press(Canvas::KEY_DOWN);  // 最近1週間
  Press(Canvas::KEY_SELECT);
  Answered();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"ranking m=1 r=1 p=-1"})) << "the page that holds the player";
  ASSERT_EQ(form_->GetState(), RankForm::STATE_RANK);
  EXPECT_EQ(form_->GetRankPage(), 2);
  EXPECT_EQ(form_->GetRankPageNext(), 3);
  ASSERT_EQ(form_->GetRankData().size(), 2u);
  EXPECT_EQ(form_->GetRankData()[0][0].ToUtf8(), "21");
  // The score arrives as 1500 and is kept as display text with a thousands separator.
  EXPECT_EQ(form_->GetRankData()[0][1].ToUtf8(), "1,500");
  EXPECT_EQ(form_->GetRankData()[1][2].ToUtf8(), "Bee");
  EXPECT_EQ(form_->GetRankFocus(), RankForm::RANKFOCUS_MY);

  // Up asks for the page before; that one is the last, so the down key
  // does nothing there.
  WillAnswer("1,-1\n1|3000|QWNl");
  // The list stands on page 2, so up asks for p=1 with the same mode and period.
  Press(Canvas::KEY_UP);
  Answered();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"ranking m=1 r=1 p=-1", "ranking m=1 r=1 p=1"}));
  EXPECT_EQ(form_->GetRankPage(), 1);
  EXPECT_EQ(form_->GetRankPageNext(), -1);
  Press(Canvas::KEY_DOWN);
  // A next page of -1 means there is none, so the key must not start a request and the count stays
  // at 2.
  EXPECT_FALSE(form_->IsConnecting());
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(RankList, ThePeriodChoiceFirstRegistersARecordAboveTheOneLastSent) {
  const struct {
    const char* what;
    int32_t page;
    int64_t record, sent;
    std::vector<std::string> requests;
  } cases[] = {
      {"play points above the last sent", 0, 2000, 700, {"regist_score m=1 s=2000 r=0 all=1", "ranking m=1 r=0 p=-1"}},
      {"play points already sent", 0, 2000, 2000, {"ranking m=1 r=0 p=-1"}},
      {"the reach above the last sent", 1, 37, 12, {"regist_score m=3 s=37 r=0 all=0", "ranking m=3 r=0 p=-1"}},
      {"the reach already sent", 1, 12, 12, {"ranking m=3 r=0 p=-1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(Seen().mutex);
      Seen().seen.clear();
    }
    // A reference into the save, so the check at the end of the case reads the value that the form
    // has updated.
    auto& longs = App().sysSave_->lngs;
    // The records of the other ranking are set to 0, so that only the case's own pair can cause a
    // registration.
    App().SetHighScore(c.page == 0 ? c.record : 0);
    App().SetNetHighScore(c.page == 0 ? c.sent : 0);
    longs[game::AppData::SYSSAVEL_CHALLENGE] = c.page == 1 ? c.record : 0;
    longs[game::AppData::SYSSAVEL_NET_CHALLENGE] = c.page == 1 ? c.sent : 0;
    // Only the list is queued, a registration gets the handler's default answer.
    WillAnswer("0,-1\n1|" + std::to_string(c.record) + "|QWNl");
    Open(c.page + 1);
    ASSERT_EQ(form_->GetPage(), c.page);
    Press(Canvas::KEY_SELECT);
    // A single wait covers both requests, which works because the form stays connecting between
    // the registration and the list.
    Answered();
    EXPECT_EQ(Requests(), c.requests);
    EXPECT_EQ(form_->GetState(), RankForm::STATE_RANK);
    // With 2000 against 700 the sent score rises to 2000. With equal values it simply stays.
    EXPECT_EQ(c.page == 0 ? App().GetNetHighScore() : longs[game::AppData::SYSSAVEL_NET_CHALLENGE], c.record)
        << "the record counts as sent";
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(RankList, TheTopPagesRegistrationStoresTheAllTimeRankOfItsPage) {
  const struct {
    int32_t page;
    const char* request;
    int32_t stored, other;
  } cases[] = {
      {0, "regist_score m=1 s=2000 r=0 all=1", game::AppData::SYSSAVES_RANK_PLAYSCORE,
       game::AppData::SYSSAVES_RANK_CHALLENGE},
      {1, "regist_score m=3 s=37 r=0 all=1", game::AppData::SYSSAVES_RANK_CHALLENGE,
       game::AppData::SYSSAVES_RANK_PLAYSCORE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    {
      std::lock_guard lock(Seen().mutex);
      Seen().seen.clear();
      // The fourth pair, 5|40, is the all-time one, expected as "5位/40位" on the screen and as
      // "5/40" in the save.
      Seen().registrations.push_back("2|5,3|9,4|20,5|40\n");
    }
    // A new save for each case drops the rank stored by the case before, which would otherwise
    // fail the check that the other ranking's rank is empty. The records are set after it for the
    // same reason.
    App().InitSystemSaveData();
    App().SetHighScore(2000);
    App().sysSave_->lngs[game::AppData::SYSSAVEL_CHALLENGE] = 37;
    form_ = std::make_shared<RankForm>();
    game::FormManager::GetInstance().Push(form_);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    if (c.page == 1) Press(Canvas::KEY_RIGHT);
    Press(Canvas::KEY_SELECT);  // 自分の順位を表示
    Answered();
    // From the top page both rankings register with all=1, while the period choice sends all=0 for
    // the reach.
    EXPECT_EQ(Requests(), (std::vector<std::string>{c.request}));
    ASSERT_EQ(form_->GetState(), RankForm::STATE_MY_RANK);
    EXPECT_EQ(form_->GetMyRank()[0].ToUtf8(), "2位/5位");
    EXPECT_EQ(form_->GetMyRank()[3].ToUtf8(), "5位/40位");
    EXPECT_EQ(App().sysSave_->strs[c.stored].ToUtf8(), "5/40");
    EXPECT_TRUE(String::IsNullOrEmpty(App().sysSave_->strs[c.other])) << "the other ranking's rank stays";
    // The save may still be with the save worker, so the record is read only once that is idle.
    orvel::SaveWriter::Instance().AwaitIdle();
    auto stored = game::AppData::NewSystemSave();
    stored->Load(orvel::RecordStore::ReadRecord(game::AppData::RS_SYSTEM, game::AppData::RSSYS_SYSSAVE));
    EXPECT_EQ(stored->strs[c.stored].ToUtf8(), "5/40") << "the system save is written";
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
