// A fresh game: every possession list new, the master-data records back in
// their new-game states, the records found from the start found, the base
// built, the five starting cards dealt, the leader employed in place of
// character 8, and the slot saved with its copies.

#include <algorithm>
#include <mutex>

#include "framework/service/OrvelBase.h"
#include "game/base/Hangar.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/SpecialEffectData.h"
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

// Records in state 0 marked found from the start are found without a
// pop-up, the table walked from its last record to its first.
template <class T>
void FindInitial(const Array<std::shared_ptr<T>>& table) {
  for (int32_t i = table.Length() - 1; i >= 0; --i) {
    const auto& record = table[i];
    if (record && record->state_ == BaseData::STATE_UNFINDED && record->Check(BaseData::FLAG_INIT_FIND)) {
      record->Find(false);
    }
  }
}

template <class T>
void ClearNewMarks(const Array<std::shared_ptr<T>>& table) {
  for (const auto& record : table) {
    if (record) record->new_ = false;
  }
}

}  // namespace

void AppDataSaves::NewData() { newData(true); }

void AppDataSaves::newData(bool characters) {
  const std::vector<DataListEntry> list = GetDataList();
  for (size_t k = 0; k < list.size(); ++k) {
    // Entry 0 is the pilot table.
    if (k == 0 && !characters) continue;
    const auto& records = list[k].records;
    for (int32_t i = 0; !records.IsNull() && i < records.Length(); ++i) {
      if (records[i]) records[i]->NewGame();
    }
  }
  App().InitCheckScriptData();
  LinkTownStages();
}

void AppDataSaves::NewGame(int32_t slot, const std::shared_ptr<Character>& leader) {
  if (!leader) throw sys::ArgumentNullException(u"leader");
  App().currentSaveSlot_ = slot;
  if (sysSave_) {
    sysSave_->ints[SYSSAVEI_CURRENT_SAVE] = slot;
    SaveSystem();
  }

  // The game starts from a fresh play state, so nothing of a game played
  // before stays; the pilots are the table's records, which the new game
  // resets in place below.
  {
    PlayState fresh;
    fresh.characters_ = characters_;
    swapPlayState(fresh);
  }
  save_ = NewGameSave();
  save_->ints[SAVEI_WEEK] = 1;
  save_->ints[SAVEI_TIME] = 7200;
  for (const auto& item : items_) {
    if (item) item->NewGame();
  }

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

  FindInitial(airplaneData_);
  FindInitial(partsData_);
  FindInitial(itemData_);

  // online service: its sub-services start the game afresh
  orvel::OrvelBase::GetInstance().NewGame(false);

  // The first stage of every area is found.
  for (const auto& area : areaData_) {
    if (!area || area->stages_.IsNull() || area->stages_.Length() == 0) continue;
    if (const auto stage = RecordAt(stageData_, area->stages_[0])) stage->ChangeState(StageData::STATE_FINDED);
  }

  // What the scripts of the finds above may have given goes again.
  airplanes_.clear();
  parts_.clear();
  salvageAirplanes_.clear();
  trunkAirplanes_.clear();
  members_.clear();
  eventNum_ = IntArray(eventData_.Length());
  popupMessages_.clear();
  popupScriptBuffer_.clear();
  delayEvents_.clear();
  recordReports_ = {};
  pupilList_.clear();
  hangar_ = std::make_shared<Hangar>();
  hangar_->NewGame();

  // Whatever holds at the start is found at once; the pop-ups its scripts
  // queue are dropped.
  for (const auto& row : checkScriptData_) {
    const auto records = row;
    for (const auto& record : records) {
      if (record->CheckNotFind()) record->CheckTerm();
    }
  }
  popupMessages_.clear();
  objects_.clear();

  for (const auto& chara : characters_) {
    if (!chara || chara->Check(Character::FLAG_SPECIAL)) continue;
    chara->UpdateSkillLevelMax();
    chara->ChangeJob(chara->job_);
    chara->SortSkill();
  }
  researchAirplaneBonus_ = IntArray(RESEARCH_AIRPLANE_KINDS);
  researchPartsBonus_ = IntArray(partsCategoryData_.IsNull() ? 0 : partsCategoryData_.Length());
  roomObjectEmphasis_.clear();

  cards_ = {std::make_shared<Card>(Card::TYPE_ATTACK, 3), std::make_shared<Card>(Card::TYPE_ATTACK, 4),
            std::make_shared<Card>(Card::TYPE_SKILL, 5), std::make_shared<Card>(Card::TYPE_ATTACK, 1),
            std::make_shared<Card>(Card::TYPE_HEAL, 2)};

  battleTeam_ = {};
  recruitRun_ = false;
  recruitRequire_ = IntArray(0);
  recruitUser_ = String();
  recruitEntry_.clear();
  recruitTimeMax_ = 0;
  recruitBegin_ = 0;
  backnumber_.clear();
  {
    const std::lock_guard lock(App().arenaLogLock_);
    for (auto& list : arenaLog_) list.clear();
  }

  // Boss leaders never appear at random.
  auto lockBoss = [this](int32_t creature) {
    if (const auto data = RecordAt(creatureData_, creature)) data->lockRandomAppear_ = true;
  };
  for (const auto& stage : stageData_) {
    if (stage && stage->bossLeader_ != -1) lockBoss(stage->bossLeader_);
  }
  for (const auto& quest : questData_) {
    if (quest && quest->questType_ == QuestData::QUESTTYPE_ADVENTURE && quest->bossLeader_ != -1) {
      lockBoss(quest->bossLeader_);
    }
  }
  // A pilot to be rescued cannot be hired.
  for (const auto& quest : questData_) {
    if (!quest || quest->questType_ != QuestData::QUESTTYPE_RESCUE) continue;
    const auto chara = RecordAt(characters_, quest->GetChara());
    if (chara && chara->type_ == Character::TYPE_NPC_PILOT) chara->mercenaryLock_ = true;
  }
  questList_.clear();  // the quest list

  App().SetPhotoBonusPoints();
  // The play points start from what the fresh game already counts.
  lastPlayPoint_ = App().GetPlayPoint();
  {
    const LongTable details = App().GetPlayPointDetails();
    lastPlayPointDetails_ = {};
    for (int32_t r = 0; !details.IsNull() && r < std::min<int32_t>(details.Length(), 4); ++r) {
      for (int32_t c = 0; !details[r].IsNull() && c < std::min<int32_t>(details[r].Length(), 2); ++c) {
        lastPlayPointDetails_[static_cast<size_t>(r)][static_cast<size_t>(c)] = details[r][c];
      }
    }
  }
  playPointDecoId_ = -1;
  playPointDecoRank_ = 0;
  playPointClearArea_ = -1;
  playPointClearStage_ = 0;
  playPointHighScore_ = 0;
  touchGuide_ = MakeTouchGuide();
  lotteryGiftBuffer_.clear();

  // Nothing starts marked new, but the lunches.
  for (const auto& item : itemData_) {
    if (item && item->category_ != ItemData::CATEGORY_LUNCH) item->new_ = false;
  }
  for (const auto& item : items_) {
    const auto& data = item ? item->GetData() : nullptr;
    if (data && data->category_ != ItemData::CATEGORY_LUNCH) data->new_ = false;
  }
  ClearNewMarks(partsData_);
  ClearNewMarks(airplaneData_);
  ClearNewMarks(specialEffectData_);

  // What the starting rank and technologies already allow appears at once.
  App().StartUpdateGuildRankOrTechnology();
  mercenaryLog_.clear();
  helperLog_.clear();
  pupilLoginInfo_ = IntArray(5);
  pupilLoginItems_.clear();

  // The leader takes the place of character 8 under its id.
  if (characters_.Length() <= CHARA_LEADER) {
    Array<std::shared_ptr<Character>> grown(CHARA_LEADER + 1);
    for (int32_t i = 0; i < characters_.Length(); ++i) grown[i] = characters_[i];
    characters_ = grown;
  }
  leader->id_ = characters_[CHARA_LEADER] ? characters_[CHARA_LEADER]->id_ : CHARA_LEADER;
  characters_[CHARA_LEADER] = leader;
  App().Employ(leader);

  if (sysSave_) {
    sysSave_->strs[SYSSAVES_TEAM_NAME] = save_->strs[SAVES_NAME];
    sysSave_->strs[SYSSAVES_LEADER_NAME] = leader->name_;
    sysSave_->ints[SYSSAVEI_LEADER_LEVEL] = leader->level_;
    sysSave_->strs[SYSSAVES_PUPIL_NAME] = String(u"");
    sysSave_->ints[SYSSAVEI_PUPIL_LEVEL] = -1;
  }
  isLoginPupil_ = false;
  popupMessages_.clear();
  popupScriptBuffer_.clear();
  save_->lngs[SAVEL_CREATE_TIME] = GetTimeMillis();
  save_->lngs[SAVEL_BEGIN_TIME] = GetTimeMillis();
  save_->lngs[SAVEL_PLAYTIME] = 0;
  SaveGame(false, true);
}

}  // namespace game
