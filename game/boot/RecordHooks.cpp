#include "game/boot/RecordHooks.h"

#include "framework/service/LineupManager.h"
#include "game/core/AppData.h"
#include "game/data/CampaignData.h"
#include "game/menus/SubForm.h"
#include "game/online/MyLineup.h"

namespace game {

void InstallRecordHooks() {
  CampaignData::SetLineupSource([] { return MyLineup::GetInstance().GetLineups(); });
  CampaignData::SetInstallOffer([](const String& name, const String& storeLink) {
    AppData::GetInstance().Push(SubForm::MakeInstallDialog(name, storeLink));
  });
}

}  // namespace game
