// The hub's start-up work: an application older than the version the
// service announced shows the update notice, waits for the player, opens the
// store page and ends the application; an application as new as the
// announced version goes on without a word.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/online/CoinManager.h"
#include "game/online/OrvelService.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::FormManager;
using game::OrvelService;
using game::SubForm;
using orvel::ByteArray;
using orvel::OrvelBase;

// A client whose login announced a version (the login answer's first line).
class AnnouncedClient final : public OrvelService {
 public:
  void Announce(int32_t version) { latestVersion_ = version; }
};

class ForcedUpdate : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().InitSystemSaveData();
    game::MyCoin::ResetForTest();
    engine::Engine::ResetForTest();
    OrvelBase::SetOfflineMode(true);
    // Made after the resets: the client binds the services of this case.
    client_ = std::make_shared<AnnouncedClient>();
    client_->Init(211, u"dev", u"pub", ByteArray(), 0);
    // A screen under the notice, to see the application end.
    Forms().Push(below_);
    Forms().ExecuteInitAndFinish();
  }
  void TearDown() override {
    // A worker still waiting for the notice is let go before the world goes.
    if (worker_) {
      testsupport::SpinUntil([this] { return done_.load(); }, [this] {
        if (const auto notice = TopDialog()) notice->Pop(0);
        app_.ExecuteUIMethods();
        Forms().ExecuteInitAndFinish();
      });
    }
    OrvelBase::SetOfflineMode(false);
    engine::Engine::ResetForTest();
    game::MyCoin::ResetForTest();
    GameWorld::TearDown();
  }
  static FormManager& Forms() { return FormManager::GetInstance(); }
  // OnStart on a worker, as the boot runs it; with `wholeStart` the client's
  // whole Start, as the boot's loading worker calls it.
  void StartOnWorker(bool wholeStart = false) {
    worker_ = std::make_shared<orvel::JThread>([this, wholeStart] {
      if (wholeStart) {
        client_->Start();
      } else {
        client_->OnStart();
      }
      done_ = true;
    });
    worker_->Start();
  }
  // Runs the UI side until the notice stands, then closes it.
  void CloseTheNotice() {
    ASSERT_TRUE(testsupport::SpinUntil([] { return TopDialog() != nullptr; },
                                       [this] { app_.ExecuteUIMethods(); Forms().ExecuteInitAndFinish(); }));
    TopDialog()->Pop(0);
    Forms().ExecuteInitAndFinish();
  }
  static std::shared_ptr<SubForm> TopDialog() {
    auto top = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
    return top && top->type_ == SubForm::TYPE_DIALOG ? top : nullptr;
  }

  std::shared_ptr<AnnouncedClient> client_;
  std::shared_ptr<SubForm> below_ = std::make_shared<SubForm>(SubForm::TYPE_WAIT);
  std::shared_ptr<orvel::JThread> worker_;
  std::atomic<bool> done_{false};
};

TEST_F(ForcedUpdate, TheAnnouncedVersionOfThisApplicationStartsWithoutANotice) {
  for (int32_t announced : {0, 211, 100}) {
    SCOPED_TRACE(announced);
    client_->Announce(announced);
    client_->OnStart();
    Forms().ExecuteInitAndFinish();
    EXPECT_EQ(Forms().GetTopForm(), below_);
    EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty());
  }
}

TEST_F(ForcedUpdate, ANewerVersionWaitsForTheNoticeThenOpensTheStoreAndEnds) {
  client_->Announce(212);
  StartOnWorker();
  ASSERT_TRUE(testsupport::SpinUntil([] { return TopDialog() != nullptr; },
                                     [this] { app_.ExecuteUIMethods(); Forms().ExecuteInitAndFinish(); }));
  const auto notice = TopDialog();
  EXPECT_EQ(notice->GetText().ToUtf8(), "ｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います");
  // While the notice stands nothing else happens.
  for (int i = 0; i < 20; ++i) {
    app_.ExecuteUIMethods();
    Forms().ExecuteInitAndFinish();
  }
  EXPECT_FALSE(done_.load());
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty());
  EXPECT_FALSE(below_->GetProcessMode() == FormManager::MODE_FINISH);

  notice->Pop(0);
  Forms().ExecuteInitAndFinish();
  ASSERT_TRUE(testsupport::SpinUntil([this] { return done_.load(); }, [this] { app_.ExecuteUIMethods(); }));
  const auto opened = engine::Engine::GetOpenedUrls();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind(OrvelService::StoreUrl().ToUtf8(), 0), 0u) << opened[0];
  EXPECT_EQ(OrvelService::StoreUrl().ToUtf8().rfind("market://details?id=", 0), 0u);
  EXPECT_EQ(below_->GetProcessMode(), FormManager::MODE_FINISH) << "every form is removed";
}

// The store page of a known package, written out as the service's house
// advertising expects it.
constexpr const char* kSkyStorePage =
    "market://details?id=net.example.sky&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D"
    "net.example.sky_lite%26utm_campaign%3Dbanner";

TEST_F(ForcedUpdate, TheStorePageIsTheApplicationsOwnWithTheHouseReferrer) {
  orvel::OrvelPlugin::SetPackageNameForTest(u"net.example.sky");
  struct Forget {
    ~Forget() { orvel::OrvelPlugin::SetPackageNameForTest(orvel::String()); }
  } forget;
  EXPECT_EQ(OrvelService::StoreUrl().ToUtf8(), kSkyStorePage);
  client_->Announce(212);
  StartOnWorker();
  CloseTheNotice();
  ASSERT_TRUE(testsupport::SpinUntil([this] { return done_.load(); }, [this] { app_.ExecuteUIMethods(); }));
  // The browser is handed exactly that address (it leaves the game as the
  // browser layer writes market links).
  const auto opened = engine::Engine::GetOpenedUrls();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            orvel::Canvas::BrowserLink(orvel::String::FromUtf8(kSkyStorePage), orvel::Language::GetLanguageCode())
                .ToUtf8());
}

TEST_F(ForcedUpdate, TheBootsStartFinishesAfterTheStorePageOpens) {
  client_->Announce(212);
  StartOnWorker(true);
  CloseTheNotice();
  ASSERT_TRUE(testsupport::SpinUntil([this] { return done_.load(); }, [this] {
    app_.ExecuteUIMethods();
    Forms().ExecuteInitAndFinish();
  })) << "the boot worker never came back";
  EXPECT_TRUE(client_->IsStart()) << "the start ran on to its end";
  EXPECT_EQ(client_->GetStartProgress(), 100);
  EXPECT_EQ(engine::Engine::GetOpenedUrls().size(), 1u);
}

}  // namespace
}  // namespace gametest
