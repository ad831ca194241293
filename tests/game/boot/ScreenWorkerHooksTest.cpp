// The online layer's part in the menu screens' worker, as the game installs
// it: a registered score opens the ranking, a friend request opens its page
// for the pilot's team, and a failed one the friend service's error dialog;
// without the service the team registration still closes with the team
// stored; over a loopback service, the team registration and the friend
// request that the worker sends, after the requests deferred before them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/RecordHooks.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/WappenData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/online/FriendData.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "game/online/RankForm.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using game::SubForm;
using orvel::String;

class ScreenWorkerHooks : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    engine::Engine::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    game::InstallScreenWorkerHooks();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    SubForm::ResetThreadBodiesForTest();
    engine::Engine::ResetForTest();
    ScriptWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // A screen whose worker has just left the outcome, taken in one update.
  std::shared_ptr<SubForm> Outcome(int32_t type, int32_t mode, int32_t state,
                                   std::shared_ptr<sys::Object> result = nullptr) {
    auto form = std::make_shared<SubForm>(type);
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    form->chara_ = std::make_shared<game::Character>(1);
    form->chara_->belongTeamId_ = 123456;
    form->chara_->belongTeam_ = String(u"Owls");
    form->thMode_ = mode;
    form->thResult_ = std::move(result);
    if (state == SubForm::THSTATE_NG) form->thExp_ = std::make_exception_ptr(sys::InvalidOperationException(u"x"));
    form->thHttpText_ = String(u"申請できません");
    form->thState_ = state;
    form->Update();
    Forms().ExecuteInitAndFinish();
    return form;
  }
};

TEST_F(ScreenWorkerHooks, ARegisteredScoreOpensTheRanking) {
  const auto form = Outcome(SubForm::TYPE_MINSTREL, SubForm::THMODE_REGIST_SCORE, SubForm::THSTATE_OK,
                            std::make_shared<game::BytesAnswer>(game::ByteArray{1, 2}));
  // Directly over the screen (the ranking's own reading of the answer may
  // put a dialog over it).
  const int32_t at = Forms().GetFormIndex(form);
  ASSERT_GE(at, 0);
  ASSERT_GT(Forms().GetFormsNum(), at + 1);
  EXPECT_NE(std::dynamic_pointer_cast<game::RankForm>(Forms().GetForm(at + 1)), nullptr);
}

TEST_F(ScreenWorkerHooks, AFriendRequestOpensItsPageForThePilotsTeam) {
  const auto form = Outcome(SubForm::TYPE_CONSORT_RESULT, SubForm::THMODE_FRIEND, SubForm::THSTATE_OK);
  const auto page = std::dynamic_pointer_cast<game::FriendForm>(Forms().GetTopForm());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetType(), game::FriendForm::TYPE_APPLY_CONFIRM);
  ASSERT_TRUE(page->GetTargetFriend().has_value());
  EXPECT_EQ(page->GetTargetFriend()->GetFriendId(), form->chara_->GetBelongTeamId());
  EXPECT_EQ(form->value4_, 1);
}

TEST_F(ScreenWorkerHooks, AFailedFriendRequestShowsTheFriendServicesError) {
  const auto form = Outcome(SubForm::TYPE_CONSORT_RESULT, SubForm::THMODE_FRIEND, SubForm::THSTATE_NG);
  const auto top = Forms().GetTopForm();
  ASSERT_NE(top, nullptr);
  EXPECT_NE(top, form);
  // The service's text, not the general failure's.
  const auto dialog = std::dynamic_pointer_cast<SubForm>(top);
  if (dialog) {
    EXPECT_NE(dialog->GetText(), String(u"エラーが発生しました"));
  }
}

// The worker's bodies of the team registration and the friend request on
// real workers against a loopback service, on a virtual clock that only the
// workers' sleeps move.
class ScreenWorkerRequests : public ScreenWorkerHooks {
 protected:
  void SetUp() override {
    ScreenWorkerHooks::SetUp();
    online_ = std::make_unique<OnlineScope>();
    Friends().SetSaveInt(game::FriendData::FRISAVEI_MINUTE_MY, 15);
  }
  void TearDown() override {
    online_.reset();
    // The nickname registered here would follow the next suites to their
    // title screens.
    game::MyFriend::ResetForTest();
    ScreenWorkerHooks::TearDown();
  }
  static game::MyFriend& Friends() { return game::MyFriend::GetInstance(); }
  // Starts the mode on a screen in the stack and waits until its worker has
  // left the run, serving meanwhile the work it hands to this thread.
  std::shared_ptr<SubForm> Run(int32_t mode, const std::function<void(SubForm&)>& set) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_TEAM_REGIST);
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    set(*form);
    form->ThreadStart(mode, nullptr);
    const auto run = form->threadFrame_.Get();
    EXPECT_TRUE(testsupport::SpinUntil([&run] { return !run || run->Done(); }, [] {
      if (orvel::IApplication* app = orvel::IApplication::GetCurrentApp()) app->ExecuteUIMethods();
    })) << "the worker did not end";
    return form;
  }
  static std::vector<std::string> Scripts() {
    std::vector<std::string> out;
    for (const auto& r : Requests()) out.push_back(r.script);
    return out;
  }
  void OwnBadges() {
    auto badge = [](const char16_t* picture) {
      auto w = std::make_shared<game::WappenData>();
      w->photoGraph_ = String(picture);
      return w;
    };
    App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{badge(u"gold"), badge(u"plat")};
  }

  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1000000);
  sys::ScopedClock scoped_{clock_};
  std::unique_ptr<OnlineScope> online_;
};

TEST_F(ScreenWorkerRequests, TheTeamRegistrationSendsTheTeamNameAndKeepsItOnlyWhenItWent) {
  const struct {
    const char* what;
    const char16_t* nickname;
    bool badges;
    const char* answer;
    bool registered;
    const char* sent;  // the name the request carries
  } cases[] = {
      {"a nickname", u"Ace", false, "OK\n", true, "Ace"},
      {"the badges go in front", u"Ace", true, "OK\n", true, "<pic=gold><pic=plat>Ace"},
      {"an empty nickname registers what it becomes", u"", true, "OK\n", true, "<pic=gold><pic=plat>"},
      {"the service refuses", u"Ace", false, "NG\n500\nrefused", false, "Ace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log().Clear();
    Answer("friend/regist_friend.php", c.answer);
    if (c.badges) {
      OwnBadges();
    } else {
      App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>();
    }
    Friends().SetFriendName(u"Old");
    App().sysSave_->strs[game::AppData::SYSSAVES_SEND_TEAMNAME] = String(u"Old");
    const int saves = online_->hub->saves;
    const auto form = Run(SubForm::THMODE_TEAM_REGIST, [&c](SubForm& s) { s.text_ = String(c.nickname); });
    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].script, "friend/regist_friend.php");
    EXPECT_EQ(servicetest::PlainValue(sent[0].query, "name"), c.sent);
    EXPECT_EQ(servicetest::PlainValue(sent[0].query, "m"), "15");
    EXPECT_EQ(form->thState_.load(), c.registered ? SubForm::THSTATE_OK : SubForm::THSTATE_NG);
    const String nickname = c.registered ? String(c.nickname) : String(u"Old");
    EXPECT_EQ(Friends().GetFriendName(), nickname);
    EXPECT_EQ(App().sysSave_->strs[game::AppData::SYSSAVES_SEND_TEAMNAME],
              c.registered ? String::FromUtf8(c.sent) : String(u"Old"));
    EXPECT_EQ(online_->hub->saves, saves + (c.registered ? 1 : 0)) << "the service's record is saved";
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(ScreenWorkerRequests, TheFriendRequestGoesToTheOwnerOfTheScreensPilot) {
  Friends().SetFriendName(u"Ace");
  const auto form = Run(SubForm::THMODE_FRIEND, [](SubForm& s) {
    s.chara_ = std::make_shared<game::Character>(1);
    s.chara_->belongTeamId_ = 123456;
  });
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_OK);
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].script, "friend/friend_apply.php");
  EXPECT_EQ(servicetest::PlainValue(sent[0].query, "friendid"), "123456");
  EXPECT_EQ(servicetest::PlainValue(sent[0].query, "max"), std::to_string(Friends().FRIEND_MAX));
}

TEST_F(ScreenWorkerRequests, RequestsDeferredEarlierLeaveBeforeTheModesOwn) {
  Friends().SetFriendName(u"Ace");
  const struct {
    int32_t mode;
    const char* own;
  } cases[] = {
      {SubForm::THMODE_TEAM_REGIST, "friend/regist_friend.php"},
      {SubForm::THMODE_FRIEND, "friend/friend_apply.php"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    Log().Clear();
    orvel::OrvelBase::ConnectAsync(u"first.php", orvel::ByteArray());
    orvel::OrvelBase::ConnectAsync(u"second.php", orvel::ByteArray());
    Run(c.mode, [](SubForm& s) {
      s.text_ = String(u"Ace");
      s.chara_ = std::make_shared<game::Character>(1);
      s.chara_->belongTeamId_ = 123456;
    });
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"first.php", "second.php", c.own}));
    EXPECT_EQ(online_->hub->GetAsyncConnectNum(), 0);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// The team registration's screen has no back action: offline its worker
// must not fail, or the player could never leave it. The real worker runs;
// the friend service sends nothing offline.
TEST_F(ScreenWorkerHooks, OfflineTheTeamRegistrationStoresTheTeamAndCloses) {
  orvel::OrvelBase::SetOfflineMode(true);
  const auto restore = sys::ScopeGuard([] {
    orvel::OrvelBase::SetOfflineMode(false);
    game::MyFriend::ResetForTest();
  });
  AddEvent(212, "");
  auto form = std::make_shared<SubForm>(SubForm::TYPE_TEAM_REGIST);
  Forms().Push(form);
  Forms().ExecuteInitAndFinish();
  form->text_ = String(u"Hawk");
  form->list1_ = game::IntArray{3, -1};
  form->ThreadStart(SubForm::THMODE_TEAM_REGIST, nullptr);
  const auto frame = form->threadFrame_.Get();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(testsupport::SpinUntil([&frame] { return frame->Done(); }, [this] { app_.ExecuteUIMethods(); }));
  form->Update();
  Forms().ExecuteInitAndFinish();

  EXPECT_LT(Forms().GetFormIndex(form), 0) << "the screen closed";
  EXPECT_EQ(Forms().GetTopForm(), nullptr) << "no error dialog";
  EXPECT_EQ(App().save_->strs[game::AppData::SAVES_NAME], String(u"Hawk"));
  EXPECT_EQ(App().save_->ints[game::AppData::SAVEI_BODY_EMBELM], 3);
  EXPECT_EQ(App().save_->ints[game::AppData::SAVEI_WING_EMBELM], -1);
  EXPECT_EQ(App().eventNum_[212], 1);
  EXPECT_TRUE(game::MyFriend::GetInstance().CheckRegistFriend()) << "the nickname is the player's";
  EXPECT_EQ(App().sysSave_->strs[game::AppData::SYSSAVES_SEND_TEAMNAME], App().GetTeamName(u"Hawk"));
}

}  // namespace
}  // namespace gametest
