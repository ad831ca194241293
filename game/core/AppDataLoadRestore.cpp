// The game state a load replaces, kept before the load reads its record and
// put back when the load fails after the loaded state went in.

#include <mutex>

#include "game/battle/Card.h"
#include "game/core/AppData.h"
#include "game/model/ArenaLog.h"
#include "game/model/DataPack.h"
#include "game/model/DelayEvent.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/Quest.h"
#include "game/model/TrialEvent.h"

namespace game {

// Copies each member into a value the caller holds, leaving the running state as it was. The copy
// is shallow where a list holds shared pointers: members_ is copied as pointers, so a Character
// altered in place afterwards is altered in the kept list too. A member added here needs its
// counterpart in restoreStateBeforeLoad, or the kept value is never put back.
AppData::StateBeforeLoad AppData::keepStateBeforeLoad() const {
  StateBeforeLoad s;
  s.strTable = strTable_;
  s.popupScripts = popupScriptBuffer_;
  s.popupMessages = popupMessages_;
  s.members = members_;
  s.pupils = pupilList_;
  s.eventNum = eventNum_;
  s.reports = recordReports_;
  s.objects = objects_;
  s.sortiePilots = sortiePilots_;
  s.battleTeam = battleTeam_;
  s.sortiePlanes = sortiePlanes_;
  s.backnumber = backnumber_;
  s.advInventory = advInventoryRecord_;
  s.mercenaryLog = mercenaryLog_;
  s.helperLog = helperLog_;
  s.challengePilots = challengePilots_;
  s.challengePlanes = challengePlanes_;
  s.challengeItems = challengeItems_;
  s.challengeStage = challengeStage_;
  s.challengeStart = challengeStart_;
  s.challengeLunch = challengeLunch_;
  s.challengeLunchTicket = challengeLunchTicket_;
  s.challengeCoop = challengeCoop_;
  s.touchGuide = touchGuide_;
  s.usingItems = usingItems_;
  s.compensations = compensations_;
  s.trials = trialEvents_;
  {
    // Workers that send and fetch arena logs share this list, so it is copied under their lock.
    // The block ends the lock at once, and the fields after it are read without it.
    std::lock_guard<std::recursive_mutex> lock(arenaLogLock_);
    s.arenaLogs = arenaLog_;
  }
  s.delays = delayEvents_;
  s.quests = questList_;
  s.cards = cards_;
  // The values are matched by position, so their order must follow RecruitState's own.
  s.recruit = RecruitState{recruitRun_, recruitRequire_, recruitUser_, recruitEntry_, recruitTimeMax_, recruitBegin_};
  s.shopGoods = shopGoods_;
  s.overflowGoods = overflowGoods_;
  s.lotteryGifts = lotteryGiftBuffer_;
  s.emphasis = roomObjectEmphasis_;
  // Also filled by position: two neighbours of the same type could be swapped without a compile
  // error.
  s.keptBlocks = KeptBlocks{researchAirplaneBonus_, researchPartsBonus_, pupilLoginInfo_,   pupilLoginItems_,
                            lastPlayPoint_,         lastPlayPointDetails_, playPointDecoId_, playPointDecoRank_,
                            playPointClearArea_,    playPointClearStage_,  playPointHighScore_};
  s.isLoginPupil = isLoginPupil_;
  return s;
}

// Uses the kept state up: most fields are moved out, so one StateBeforeLoad can be restored only
// once. Each assignment replaces what the load put in that member.
void AppData::restoreStateBeforeLoad(StateBeforeLoad&& s) {
  strTable_ = std::move(s.strTable);
  popupScriptBuffer_ = std::move(s.popupScripts);
  popupMessages_ = std::move(s.popupMessages);
  members_ = std::move(s.members);
  pupilList_ = std::move(s.pupils);
  eventNum_ = s.eventNum;
  recordReports_ = s.reports;
  objects_ = std::move(s.objects);
  sortiePilots_ = s.sortiePilots;
  battleTeam_ = s.battleTeam;
  sortiePlanes_ = s.sortiePlanes;
  backnumber_ = std::move(s.backnumber);
  advInventoryRecord_ = s.advInventory;
  mercenaryLog_ = std::move(s.mercenaryLog);
  helperLog_ = std::move(s.helperLog);
  challengePilots_ = s.challengePilots;
  challengePlanes_ = s.challengePlanes;
  challengeItems_ = s.challengeItems;
  challengeStage_ = s.challengeStage;
  challengeStart_ = s.challengeStart;
  challengeLunch_ = s.challengeLunch;
  challengeLunchTicket_ = s.challengeLunchTicket;
  challengeCoop_ = std::move(s.challengeCoop);
  touchGuide_ = s.touchGuide;
  usingItems_ = std::move(s.usingItems);
  compensations_ = std::move(s.compensations);
  trialEvents_ = s.trials;
  {
    // Under the lock a worker sees either the loaded logs or the kept ones, not a half-replaced
    // list. Logs added since the copy was taken are dropped.
    std::lock_guard<std::recursive_mutex> lock(arenaLogLock_);
    arenaLog_ = std::move(s.arenaLogs);
  }
  delayEvents_ = std::move(s.delays);
  questList_ = std::move(s.quests);
  cards_ = std::move(s.cards);
  // The six recruit values go back together through the setter, not one by one as they were read.
  SetRecruit(std::move(s.recruit));
  shopGoods_ = std::move(s.shopGoods);
  overflowGoods_ = std::move(s.overflowGoods);
  lotteryGiftBuffer_ = std::move(s.lotteryGifts);
  roomObjectEmphasis_ = std::move(s.emphasis);
  TakeKeptBlocks(std::move(s.keptBlocks));
  isLoginPupil_ = s.isLoginPupil;
}

}  // namespace game
