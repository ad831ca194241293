// The ranking list against a loopback service: choosing a period first
// registers a high score that was not sent yet and then shows the page that
// holds the player, with its rows and paging; a page without a next one
// ignores the down key.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/online/OrvelService.h"
#include "game/online/RankForm.h"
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

// What the loopback scripts saw, and the ranking answers, one per request.
struct Scripts {
  std::mutex mutex;
  std::vector<std::string> seen;
  std::vector<std::string> rankings;
};

Scripts& Seen() {
  static Scripts s;
  return s;
}

testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    auto regist = [](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(Seen().mutex);
      Seen().seen.push_back("regist");
      res.set_content("OK\n1|10,1|10,1|10,1|10", "application/octet-stream");
    };
    auto ranking = [](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(Seen().mutex);
      Seen().seen.push_back("ranking");
      std::string answer = Seen().rankings.empty() ? std::string("NG") : "OK\n" + Seen().rankings.front();
      if (!Seen().rankings.empty()) Seen().rankings.erase(Seen().rankings.begin());
      res.set_content(answer, "application/octet-stream");
    };
    s.Get(R"(/android/gm\d+/cgi/regist_score\.php)", regist);
    s.Post(R"(/android/gm\d+/cgi/regist_score\.php)", regist);
    s.Get(R"(/android/gm\d+/cgi/ranking\.php)", ranking);
    s.Post(R"(/android/gm\d+/cgi/ranking\.php)", ranking);
  });
  return server;
}

// The game's client, already logged in, at the loopback server.
class LoopbackService final : public game::OrvelService {
 public:
  explicit LoopbackService(const std::string& host) {
    host_ = String::FromUtf8(host);
    appliVersion_ = 211;
    userId_ = String(u"u1");
    login_ = true;
  }
};

class RankList : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    orvel::RecordStore::CreateRecordStore();
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::ScrambleSettings::SetQueryKey(orvel::ByteArray{0x42, 0x24});
    orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
    orvel::Config::HTTPS = false;  // the loopback server speaks plain HTTP
    OrvelBase::SetOfflineMode(false);
    service_ = std::make_shared<LoopbackService>(Server().Url("/"));
    game::OrvelService::InstallForTest(service_);
    OrvelBase::SetInstance(service_);
    std::lock_guard lock(Seen().mutex);
    Seen().seen.clear();
    Seen().rankings.clear();
  }
  void TearDown() override {
    if (form_) {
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
    ASSERT_TRUE(testsupport::SpinUntil([this] { return !form_->IsConnecting(); }, [this] {
      app_.ExecuteUIMethods();
      form_->Update();
    }));
  }
  static std::vector<std::string> Requests() {
    std::lock_guard lock(Seen().mutex);
    return Seen().seen;
  }
  static void WillAnswer(const std::string& ranking) {
    std::lock_guard lock(Seen().mutex);
    Seen().rankings.push_back(ranking);
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<LoopbackService> service_;
  std::shared_ptr<RankForm> form_;
};

TEST_F(RankList, APeriodShowsThePlayersPageAfterRegisteringTheUnsentHighScore) {
  App().SetHighScore(2000);
  // Page 2 of the list, page 3 next; names travel as Base64 of UTF-8.
  WillAnswer("2,3\n21|1500|QWNl,22|900|QmVl");
  form_ = std::make_shared<RankForm>(RankForm::Argument{1, orvel::ByteArray()});
  game::FormManager::GetInstance().Push(form_);
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  ASSERT_EQ(form_->GetState(), RankForm::STATE_RANK_MENU);
  Press(Canvas::KEY_SELECT);
  Answered();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"regist", "ranking"}));
  EXPECT_EQ(App().GetNetHighScore(), 2000) << "the answered registration counts as sent";
  ASSERT_EQ(form_->GetState(), RankForm::STATE_RANK);
  EXPECT_EQ(form_->GetRankPage(), 2);
  EXPECT_EQ(form_->GetRankPageNext(), 3);
  ASSERT_EQ(form_->GetRankData().size(), 2u);
  EXPECT_EQ(form_->GetRankData()[0][0].ToUtf8(), "21");
  EXPECT_EQ(form_->GetRankData()[0][1].ToUtf8(), "1,500");
  EXPECT_EQ(form_->GetRankData()[1][2].ToUtf8(), "Bee");
  EXPECT_EQ(form_->GetRankFocus(), RankForm::RANKFOCUS_MY);

  // Paging up asks again, without a second registration; the last page
  // has no next one and the down key does nothing there.
  WillAnswer("1,-1\n1|3000|QWNl");
  Press(Canvas::KEY_UP);
  Answered();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"regist", "ranking", "ranking"}));
  EXPECT_EQ(form_->GetRankPage(), 1);
  EXPECT_EQ(form_->GetRankPageNext(), -1);
  Press(Canvas::KEY_DOWN);
  EXPECT_FALSE(form_->IsConnecting());
  EXPECT_EQ(Requests().size(), 3u);
}

}  // namespace
}  // namespace gametest
