/*
 * Fills the callback slots of the campaign records and the menu screens with functions that call
 * the online classes. The outer function sets the two campaign callbacks and then runs the inner
 * one, which registers two worker bodies and hands over a table of screen makers. The lambdas set
 * here capture nothing at installation: each looks up its service when it is called, so a service
 * may appear, change or be absent later. The worker bodies take what they need out of the screen
 * first and do their network call afterwards, outside the screen access.
 */
#include "game/boot/RecordHooks.h"

#include <memory>

#include "framework/app/IApplication.h"
#include "framework/service/LineupManager.h"
#include "game/boot/SpForm.h"
#include "game/core/AppData.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/online/FriendData.h"
#include "game/online/FriendForm.h"
#include "game/online/InstallForm.h"
#include "game/online/MenuWorkerBodies.h"
#include "game/online/MenuWorkerExchange.h"
#include "game/online/MyFriend.h"
#include "game/online/MyLineup.h"
#include "game/online/OrvelService.h"
#include "game/online/RankForm.h"
#include "game/online/TapjoyForm.h"

namespace game {

void InstallRecordHooks() {
  CampaignData::SetLineupSource([] { return MyLineup::GetInstance().GetLineups(); });
  CampaignData::SetInstallOffer([](const String& name, const String& storeLink) {
    AppData::GetInstance().Push(SubForm::MakeInstallDialog(name, storeLink));
  });
  InstallScreenWorkerHooks();
}

void InstallScreenWorkerHooks() {
  InstallMenuWorkerBodies(SendExchangeRecords, SendSortieFriendCounts);
  // The team registration: the nickname the player typed, in team-name
  // form, to the friend service; the system save keeps what was sent.
  SubForm::SetThreadBody(SubForm::THMODE_TEAM_REGIST, [](SubForm::ThreadFrame& frame) {
    String nickname;
    // The nickname is copied out inside WithScreen, so the requests below work on a local and not
    // on the screen's own text.
    frame.WithScreen([&nickname](SubForm& s) { nickname = s.text_; });
    MyFriend& friends = MyFriend::GetInstance();
    String team;
    int32_t minute = 0;
    // The lambda writes team and minute through references to this frame's locals, and the request
    // below reads them, so the call has to finish before the worker goes on.
    orvel::IApplication::RunOnUiThread(
        [&] {
          team = AppData::GetInstance().GetTeamName(nickname);
          minute = friends.GetSaveInt(FriendData::FRISAVEI_MINUTE_MY);
        },
        true);
    friends.CgiRegistFriend(team, minute);
    friends.SetFriendName(nickname);
    // This comes after the request: if the request throws, the saved team name stays as it was.
    // The name is captured by value here.
    orvel::IApplication::RunOnUiThread(
        [team] {
          AppData& app = AppData::GetInstance();
          if (app.sysSave_) app.sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME] = team;
          OrvelService::GetInstance().Save();
        },
        true);
  });
  // The friend request to the owner of the screen's pilot.
  SubForm::SetThreadBody(SubForm::THMODE_FRIEND, [](SubForm::ThreadFrame& frame) {
    String owner;
    frame.WithScreen([&owner](SubForm& s) {
      if (s.chara_) owner = s.chara_->GetBelongTeamId();
    });
    MyFriend::GetInstance().CgiApplyFriend(owner);
  });
  SubForm::OnlineScreens screens;
  // Both makers build the same form: an answer already received goes in with kind 0, while the
  // next maker passes a kind with an empty answer.
  screens.rank = [](const ByteArray& answer) -> std::shared_ptr<orvel::FormBase> {
    return std::make_shared<RankForm>(RankForm::Argument{0, answer});
  };
  screens.ranking = [](int32_t kind) -> std::shared_ptr<orvel::FormBase> {
    return std::make_shared<RankForm>(RankForm::Argument{kind, ByteArray()});
  };
  screens.friendRequest = [](SubForm& s) -> std::shared_ptr<orvel::FormBase> {
    if (!s.chara_) return nullptr;
    return std::make_shared<FriendForm>(
        FriendForm::TYPE_APPLY_CONFIRM,
        Friend(s.chara_->GetBelongTeamId(), s.chara_->GetBelongTeamName(), Friend::STATE_APPLY, 0, 0));
  };
  screens.friendError = [](SubForm& s, const String& text) -> std::shared_ptr<orvel::FormBase> {
    return FriendForm::MakeErrorDialog(text, s.chara_ ? s.chara_->GetBelongTeamName() : String(),
                                       MyFriend::GetInstance());
  };
  // The system menu's friend entry: open while a registration exists, on
  // the service's current screen; its support report entry.
  screens.friendRegistered = [] {
    const FriendData* service = FriendData::GetInstance();
    return service != nullptr && service->CheckRegistFriend();
  };
  screens.friendScreen = []() -> std::shared_ptr<orvel::FormBase> {
    FriendData* service = FriendData::GetInstance();
    return service != nullptr ? service->GetCurrentForm() : nullptr;
  };
  // Gives null both without a service and for a team id the service does not know, so the caller
  // has to test the result.
  screens.friendPage = [](const String& teamId) -> std::shared_ptr<orvel::FormBase> {
    FriendData* service = FriendData::GetInstance();
    if (service == nullptr) return nullptr;
    const auto known = service->GetFriend(teamId);
    return known ? service->GetCurrentForm(known) : nullptr;
  };
  screens.supportScreen = []() -> std::shared_ptr<orvel::FormBase> { return std::make_shared<SpForm>(String(u"")); };
  screens.friendMatch = []() -> std::shared_ptr<orvel::FormBase> {
    return std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_MATCH);
  };
  screens.installBonus = []() -> std::shared_ptr<orvel::FormBase> {
    return std::make_shared<InstallForm>(InstallForm::TYPE_INSTALL_BONUS);
  };
  screens.offerwallBalance = [] { return TapjoyForm::AcquireBalance(); };
  screens.offerwall = [] { TapjoyForm::ShowOfferwall(); };
  screens.freeMovieOpen = [] { return TapjoyForm::AlreadyTapjoyForm(TapjoyForm::TYPE_FREEMOVIE); };
  screens.friendPictures = [] {
    FriendForm::LoadResource();
    return FriendForm::GetResource();
  };
  // The table is moved away here, so a new screen callback must be assigned above this line.
  SubForm::SetOnlineScreens(std::move(screens));
  InstallExchangeBodies();
}

}  // namespace game
