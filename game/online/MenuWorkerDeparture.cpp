// The departure's body on the worker: the arena's busy check, the team
// name told to the friend service when it changed, a lobby's rivals and
// partner, the arena team's registration around the loading of the sortie,
// then the records of a sortie outside the arena or the arena's bookkeeping
// and save; and the installation of the service's bodies.

#include <memory>
#include <utility>
#include <vector>

#include "framework/app/IApplication.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/online/MenuWorkerBodies.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

// The saved nickname in team-name form, registered with the friend service
// when it differs from what the system save says was sent last; both saves
// then keep it. A game whose team has no nickname yet has nothing to tell
// (its team-name form would be the emblems alone). The saves are read and
// written on the UI thread, the request goes from the worker.
void SyncTeamName() {
  String name;
  String sent;
  orvel::IApplication::RunOnUiThread(
      [&] {
        const AppData& app = AppData::GetInstance();
        if (!app.save_ || String::IsNullOrEmpty(app.save_->strs[AppData::SAVES_NAME])) return;
        name = app.GetTeamName(String());
        if (app.sysSave_) sent = app.sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME];
      },
      true);
  if (name.IsNull() || name == sent) return;
  MyFriend& friends = MyFriend::GetInstance();
  friends.CgiRegistFriend(name, -1);
  orvel::IApplication::RunOnUiThread(
      [&] {
        friends.SetFriendName(name);
        AppData& app = AppData::GetInstance();
        if (app.sysSave_) app.sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME] = name;
        OrvelService::GetInstance().Save();
      },
      true);
}

void Departure(SubFormWorker::ThreadFrame& frame, const DepartureStep& exchangeRecords,
               const DepartureStep& friendCounts) {
  int32_t type = -1;
  bool challenge = false;
  if (!frame.WithScreen([&](SubForm& s) {
        type = s.type_;
        const auto area = s.area_ ? s.area_ : (s.stage_ ? s.stage_->GetArea() : nullptr);
        challenge = area && area->IsChallenge();
      })) {
    return;
  }
  const bool arenaPlan = type == SubForm::TYPE_ARENA_PLAN;
  arena::CheckOpponent(frame);
  SyncTeamName();
  std::vector<std::shared_ptr<Character>> coopPilots;
  if (type == SubForm::TYPE_LOBBY) coopPilots = lobby::DepartureTeams(frame);
  arena::RegistTeam(frame);
  SubForm::LoadSortie(frame, coopPilots);
  if (!arenaPlan) {
    if (!challenge) {
      if (exchangeRecords) exchangeRecords(frame);
      lobby::RefreshRecord(frame);
      if (friendCounts) friendCounts(frame);
    }
    return;
  }
  arena::RecordDeparture(frame);
  orvel::IApplication::RunOnUiThread([] { AppData::GetInstance().SaveGame(false, true); }, true);
}

}  // namespace

void InstallMenuWorkerBodies(DepartureStep exchangeRecords, DepartureStep friendCounts) {
  SubForm::SetThreadBody(SubForm::THMODE_ARENA_SEARCH, arena::Search);
  SubForm::SetThreadBody(SubForm::THMODE_ARENA_RANKING, arena::Ranking);
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_ENTER, lobby::Enter);
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE, lobby::Update);
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_WANTED, lobby::RaiseSignal);
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_WANTED_CANCEL, lobby::LowerSignal);
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE_COOP, lobby::UpdatePartner);
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE_COOP_ASYNC, lobby::UpdatePartner);
  SubForm::SetThreadBody(SubForm::THMODE_DEPARTURE,
                         [records = std::move(exchangeRecords),
                          counts = std::move(friendCounts)](SubFormWorker::ThreadFrame& frame) {
                           Departure(frame, records, counts);
                         });
}

}  // namespace game
