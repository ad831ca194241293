// A fresh game: every possession list new, the master-data records back in
// their new-game states, the leader in place of character 8, and the slot
// saved with its copies.

#include <algorithm>
#include <mutex>

#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/DelayEvent.h"
#include "game/model/Item.h"
#include "game/model/TrialEvent.h"

namespace game {

namespace {

// Stages from index 100 on are the challenge stages built during play.
constexpr int32_t kChallengeStageFirst = 100;

}  // namespace

void AppData::NewData() {
  for (const DataListEntry& entry : GetDataList()) {
    for (int32_t i = 0; !entry.records.IsNull() && i < entry.records.Length(); ++i) {
      if (entry.records[i]) entry.records[i]->NewGame();
    }
  }
  InitCheckScriptData();
  LinkTownStages();
}

void AppData::NewGame(int32_t slot, const std::shared_ptr<Character>& leader) {
  if (!leader) throw sys::ArgumentNullException(u"leader");
  currentSaveSlot_ = slot;
  if (sysSave_) {
    sysSave_->ints[SYSSAVEI_CURRENT_SAVE] = slot;
    SaveSystem();
  }

  save_ = NewGameSave();
  save_->ints[SAVEI_WEEK] = 1;
  save_->ints[SAVEI_TIME] = 7200;
  sortiePilots_ = {};
  sortiePlanes_ = {};
  battleTeam_ = {};
  usingItems_.clear();
  compensations_.clear();
  // Nothing of an old game's stocks, trials, arena logs or friend logs stays.
  for (const auto& item : items_) {
    if (item) item->NewGame();
  }
  trialEvents_ = Array<std::shared_ptr<TrialEvent>>();
  {
    const std::lock_guard lock(arenaLogLock_);
    for (auto& list : arenaLog_) list.clear();
  }
  mercenaryLog_.clear();
  helperLog_.clear();

  // The stage table keeps the entries up to the last stage below the
  // challenge stages.
  {
    int32_t last = -1;
    for (int32_t i = 0; i < std::min(stageData_.Length(), kChallengeStageFirst); ++i) {
      if (stageData_[i]) last = i;
    }
    Array<std::shared_ptr<StageData>> cut(last + 1);
    for (int32_t i = 0; i <= last; ++i) cut[i] = stageData_[i];
    stageData_ = cut;
  }

  NewData();

  // Records found from the start are found without a pop-up.
  for (int32_t i = itemData_.Length() - 1; i >= 0; --i) {
    const auto& item = itemData_[i];
    if (item && item->state_ == BaseData::STATE_UNFINDED && item->Check(BaseData::FLAG_INIT_FIND)) {
      item->state_ = BaseData::STATE_FINDED;
    }
  }

  airplanes_.clear();
  salvageAirplanes_.clear();
  trunkAirplanes_.clear();
  members_.clear();
  eventNum_ = IntArray(eventData_.Length());
  popupScriptBuffer_.clear();
  delayEvents_.clear();
  recordReports_ = {};
  pupilList_.clear();
  questList_.clear();  // the quest list
  // Goods, emphasis marks and gifts of an old game
  shopGoods_.clear();
  overflowGoods_.clear();
  roomObjectEmphasis_.clear();
  lotteryGiftBuffer_.clear();

  // Whatever holds at the start is found at once (its scripts may queue
  // pop-ups, which the set-up below drops).
  for (const auto& row : checkScriptData_) {
    const auto records = row;
    for (const auto& record : records) {
      if (record->CheckNotFind()) record->CheckTerm();
    }
  }
  objects_.clear();

  touchGuide_ = makeTouchGuide();
  for (int32_t i = 0; i < itemData_.Length(); ++i) {
    if (itemData_[i] && itemData_[i]->category_ != ItemData::CATEGORY_LUNCH) itemData_[i]->new_ = false;
  }
  // What the starting rank and technologies already allow appears at once.
  StartUpdateGuildRankOrTechnology();
  backnumber_.clear();
  SetPhotoBonusPoints();

  // The leader takes the place of character 8 under its id.
  if (characters_.Length() <= Character::ID_LEADER) {
    Array<std::shared_ptr<Character>> grown(Character::ID_LEADER + 1);
    for (int32_t i = 0; i < characters_.Length(); ++i) grown[i] = characters_[i];
    characters_ = grown;
  }
  leader->id_ = Character::ID_LEADER;
  characters_[Character::ID_LEADER] = leader;
  leader->ChangeState(Character::STATE_MEMBER);
  members_.push_back(leader);

  if (sysSave_) {
    sysSave_->strs[SYSSAVES_TEAM_NAME] = save_->strs[SAVES_NAME];
    sysSave_->strs[SYSSAVES_LEADER_NAME] = leader->name_;
    sysSave_->ints[SYSSAVEI_LEADER_LEVEL] = leader->level_;
    sysSave_->strs[SYSSAVES_PUPIL_NAME] = String(u"");
    sysSave_->ints[SYSSAVEI_PUPIL_LEVEL] = -1;
  }
  popupMessages_.clear();
  popupScriptBuffer_.clear();
  save_->lngs[SAVEL_CREATE_TIME] = GetTimeMillis();
  save_->lngs[SAVEL_BEGIN_TIME] = GetTimeMillis();
  save_->lngs[SAVEL_PLAYTIME] = 0;
  // online service: its sub-services start the game afresh
  orvel::OrvelBase::GetInstance().NewGame(false);
  SaveGame(false, true);
}

}  // namespace game
