// The reward of rating another player's pilot after a sortie together.

#include <algorithm>
#include <memory>

#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/DataPack.h"
#include "game/menus/SubFormConsort.h"

namespace game {

void SubForm::EstimateBonus(const std::shared_ptr<Character>& chara, int32_t eventId) {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  const int32_t moneyWeight = orvel::Graph::Easing(50, 1, 2, ints[AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY], 0);
  int32_t pointWeight = orvel::Graph::Easing(100, 0, 4, ints[AppData::SAVEI_ESTIMATEBONUS_DAY_POINT], 0);
  if (app.save_->lngs[AppData::SAVEL_TOTAL_POINT] < 1) pointWeight = 0;
  const bool friendTeam = chara && app.CheckFriend(chara->belongTeamId_);
  int32_t itemId = 0;
  int64_t amount = 0;
  if (Util::RandomChoice(IntArray{moneyWeight, pointWeight}) == 1) {
    itemId = 10;
    amount = std::max(app.RandomChoicePoint() / (friendTeam ? 2 : 4), 1);
    ints[AppData::SAVEI_ESTIMATEBONUS_DAY_POINT] += 1;
  } else {
    amount = std::max<int64_t>(app.RandomChoiceMoney() / (friendTeam ? 3 : 6) / 50 * 50, 100);
    ints[AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY] += 1;
  }
  std::shared_ptr<ItemData> item;
  if (!app.itemData_.IsNull() && itemId < app.itemData_.Length()) item = app.itemData_[itemId];
  auto reward = std::make_shared<DataPack>(item);
  reward->opt_ = {static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX))};
  auto bonus = std::make_shared<SubForm>(TYPE_ESTIMATE_BONUS);
  bonus->chara_ = chara;
  bonus->data_ = reward;
  bonus->arg1_ = eventId;
  FormBase::Push(bonus);
}

void SubForm::Consorts::init() {}

bool SubForm::Consorts::update() { return true; }

}  // namespace game
