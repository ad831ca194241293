// The online layer's part in the menu screens' worker outcomes, as the
// game installs it: a registered score opens the ranking, a friend request
// opens its page for the pilot's team, and a failed one the friend
// service's error dialog; without the service the team registration still
// closes with the team stored.

#include <gtest/gtest.h>

#include <memory>

#include "engine/host/Engine.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/service/OrvelBase.h"
#include "framework/lang/Language.h"
#include "game/boot/RecordHooks.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "game/online/RankForm.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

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
