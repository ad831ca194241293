// After a game save is read: the state derived from it (records found from
// the start, aircraft pictures, skills, photo points, information bits) and
// the repairs of states that records of older layouts or older rule sets
// left behind. Both run only once every block has been read and taken in.

#include <algorithm>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/DecorationData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TownData.h"
#include "game/core/MyFormBase.h"
#include "game/model/DelayEvent.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// The promotion campaign whose successes complete the promoted game.
constexpr int32_t kPromotionCampaign = 103;
// Matched against pid_ in gameData_: RepairLoadedGame completes the records that carry it once the
// campaign above counts a success.
constexpr int32_t kPromotedProduct = 25;
// A completed laboratory quest whose success script an older rule set never
// ran.
constexpr int32_t kLaboratoryQuest = 110;
// Used on Android alone, where the end of RepairLoadedGame finds this item if the save still has
// it unfound.
constexpr int32_t kAlwaysFoundItem = 489;

// Finds every unfound record flagged to be found from the start, last record
// first. A find's script that fails is dropped: the record is found.
template <class T>
void FindInitial(const Array<std::shared_ptr<T>>& table) {
  // A null table starts the loop at -1, so nothing runs.
  for (int32_t i = table.IsNull() ? -1 : table.Length() - 1; i >= 0; --i) {
    const auto& record = table[i];
    // Records the save already holds as found are left alone, so a second load does not run their
    // find scripts again.
    if (!record || record->state_ != BaseData::STATE_UNFINDED || !record->Check(BaseData::FLAG_INIT_FIND)) continue;
    try {
      record->Find(false);
    } catch (const std::exception&) {
      // Find may throw before it has changed the state. Setting it here keeps the record from
      // staying unfound and failing again on the next load.
      record->state_ = BaseData::STATE_FINDED;
    }
  }
}

// Marks the creature that leads each group of rows (its first entry).
void FindGroupLeaders(const Array<std::shared_ptr<CreatureData>>& creatures, const IntTable& groups) {
  // The null test sits in the loop condition because rows without a group table are valid data.
  for (int32_t i = 0; !groups.IsNull() && i < groups.Length(); ++i) {
    const IntArray& row = groups[i];
    if (row.IsNull() || row.Length() == 0) continue;
    // The state is assigned directly instead of through Find, and an entry for which RecordAt
    // yields nothing is skipped.
    if (const auto creature = RecordAt(creatures, row[0])) creature->state_ = BaseData::STATE_FINDED;
  }
}

}  // namespace

// version is the layout number of the save just read, and the steps limited by it bring older
// saves up to date. The information bits are merged last because the steps before may still add to
// them.
void AppDataSaves::DeriveLoadedState(int32_t version) {
  FindInitial(airplaneData_);
  FindInitial(partsData_);
  FindInitial(itemData_);
  // The pictures are engine images: they are loaded on the UI thread.
  orvel::IApplication::RunOnUiThread([this] { App().UpdateAirplaneImages(fighters_, true); }, true);

  // Skills: the level caps again, and only active skills stay equipped.
  for (int32_t i = 0; !characters_.IsNull() && i < characters_.Length(); ++i) {
    const auto& chara = characters_[i];
    if (!chara) continue;
    // The caps are worked out before the slots are checked, and a missing character is passed
    // over.
    chara->UpdateSkillLevelMax();
    for (int32_t k = 0; !chara->equipSkill_.IsNull() && k < chara->equipSkill_.Length(); ++k) {
      const int32_t id = chara->equipSkill_[k];
      if (id == -1) continue;
      const auto skill = RecordAt(skillData_, id);
      // A slot is emptied in place, without moving the others up: {4, 9, -1} with 9 not an active
      // skill becomes {4, -1, -1}.
      if (!skill || skill->type_ != SkillData::TYPE_ACTIVE) chara->equipSkill_[k] = -1;
    }
  }

  // Older layouts did not mark the creatures met: those of found map
  // events, of completed quests' bosses and those photographed.
  if (version <= 10) {
    // Three sources are gone through in turn. They only add marks, so a creature reached by two of
    // them ends up the same.
    for (int32_t i = 0; !mapEventData_.IsNull() && i < mapEventData_.Length(); ++i) {
      const auto& event = mapEventData_[i];
      if (event && event->state_ != BaseData::STATE_UNFINDED) FindGroupLeaders(creatureData_, event->enemy_);
    }
    for (int32_t i = 0; !questData_.IsNull() && i < questData_.Length(); ++i) {
      const auto& quest = questData_[i];
      if (quest && quest->state_ == QuestData::STATE_COMPLETED) FindGroupLeaders(creatureData_, quest->boss_);
    }
    for (int32_t i = 0; !creatureData_.IsNull() && i < creatureData_.Length(); ++i) {
      const auto& creature = creatureData_[i];
      // A best rank of -1 means there is no photo; another value proves the creature was met.
      if (creature && creature->photoBestRank_ != -1) creature->state_ = BaseData::STATE_FINDED;
    }
  }

  App().SetPhotoBonusPoints();
  {
    // The total is summed anew from the creatures and replaces the saved one, so loading twice
    // cannot count a photo twice.
    int32_t points = 0;
    for (int32_t i = 0; !creatureData_.IsNull() && i < creatureData_.Length(); ++i) {
      const auto& creature = creatureData_[i];
      // Hidden creatures add no points even when they have been photographed.
      if (creature && !creature->Check(CreatureData::FLAG_HIDE) && creature->photoBestRank_ != -1) {
        points += creature->photoPoint_;
      }
    }
    save_->ints[SAVEI_PHOTO_POINTS] = points;
  }
  App().UpdatePhotoBonus();

  // The two tests add up: a version 5 save with the challenge area found gets 1 and 2, a version 7
  // save only 2, and a version 9 save neither.
  if (version <= 6) save_->ints[SAVEI_INFORMATION_NEW] |= 1;
  if (version <= 8 && challengeArea_ && challengeArea_->state_ != BaseData::STATE_UNFINDED) {
    save_->ints[SAVEI_INFORMATION_NEW] |= 2;
  }
  // Bits that are new also belong to the full set, so this has to follow both additions above.
  save_->ints[SAVEI_INFORMATION] |= save_->ints[SAVEI_INFORMATION_NEW];
}

// Scales a random sum by how far the quest's level lies from the player's rank, 10 percent a
// level. Level 15 at rank 10 gives 150 percent: a draw of 1234 becomes 1851 and is rounded down to
// 1850.
int32_t AppDataSaves::DrawQuestMoneyPrize(int32_t questLevel) {
  const int64_t money = App().RandomChoiceMoney();
  const int64_t d = (int64_t{questLevel} - save_->ints[SAVEI_RANK]) * 10;
  int64_t r = d + 100;
  // Below 50 percent the rate falls half as fast: level 2 at rank 10 has d = -80, so 20 becomes 35
  // instead.
  if (r < 50) r = (d + 50) / 2 + 50;
  // Above 200 percent the rise is halved too: 250 becomes 225.
  if (r > 200) r = (r - 200) / 2 + 200;
  r = std::max<int64_t>(r, 20);
  // The product is formed in 64 bits and capped before it is narrowed, so the cast cannot
  // overflow. The last step keeps multiples of 50, which turns a result under 50 into 0.
  const int64_t count = std::min<int64_t>(money * r / 100, 1073741823);
  return static_cast<int32_t>(count / 50 * 50);
}

// Compares, for each technology item, what the remaining level-ups cost with what the player holds
// or can still win, and gives the shortage as a pop-up gift. With 12 needed, 5 to win and 4 held,
// the gift is 3; a surplus is never taken away.
void AppDataSaves::RepairTechnologyItems() {
  // The item a packed element names, -1 for another kind or none.
  const auto itemOf = [](int32_t element) {
    const auto info = AppData::UnpackElementsInfo(element);
    return info && (*info)[0] == ELEMENT_ITEM ? (*info)[3] : -1;
  };
  // A null or short row reads as 0, so goods without a purchase count are taken as not bought yet.
  const auto countOf = [](const IntArray& row, int32_t at) {
    return !row.IsNull() && at < row.Length() ? int64_t{row[at]} : int64_t{0};
  };
  for (int32_t t = 0; !itemData_.IsNull() && t < itemData_.Length(); ++t) {
    const auto& record = itemData_[t];
    if (!record || record->category_ != ItemData::CATEGORY_TECHNOLOGY) continue;
    const int32_t id = record->id_;
    // Held: the stock and the gifts still waiting as pop-ups.
    int64_t held = record->GetStock();
    for (const PopupScript& entry : popupScriptBuffer_) {
      const IntArray& script = entry.script;
      // Waiting gifts have to count as held, or loading again before they are taken would grant
      // the same shortage twice.
      if (script.IsNull() || script.Length() < 2 || script[0] != EventData::SCR_ADD_ITEM) continue;
      const auto info = AppData::UnpackElementsInfo(script[1]);
      // The second element is either a packed element or a plain item index. If it does not unpack
      // to a known kind, the number itself is the item, which is the form the gift below uses.
      const bool known = info && (*info)[0] >= ELEMENT_ITEM && (*info)[0] <= ELEMENT_AIRPLANE;
      const int32_t named = known ? ((*info)[0] == ELEMENT_ITEM ? (*info)[3] : -1) : script[1];
      if (named == id) held += script.Length() > 2 ? script[2] : 1;
    }
    // Still to win: unfinished quests, unacquired stage prizes, decoration
    // ranks not reached and town goods not bought.
    int64_t toWin = 0;
    for (int32_t i = 0; !questData_.IsNull() && i < questData_.Length(); ++i) {
      const auto& quest = questData_[i];
      // A completed quest has no prize left to give, so only the others count.
      if (!quest || quest->state_ == QuestData::STATE_COMPLETED) continue;
      if (!quest->prizeItems_.IsNull() && quest->prizeItems_.Length() >= 2 && itemOf(quest->prizeItems_[0]) == id) {
        toWin += quest->prizeItems_[1];
      }
    }
    for (int32_t i = 0; !stageData_.IsNull() && i < stageData_.Length(); ++i) {
      const auto& stage = stageData_[i];
      if (!stage) continue;
      // The two prizes of a stage have separate flags, so one can count while the other is already
      // taken.
      if (!stage->acquireFirstPrize_ && itemOf(stage->firstPrizeItem_) == id) toWin += stage->firstPrizeItemNum_;
      if (!stage->acquireAchievePrize_ && itemOf(stage->achievePrizeItem_) == id) toWin += stage->achievePrizeItemNum_;
    }
    for (int32_t i = 0; !decorationData_.IsNull() && i < decorationData_.Length(); ++i) {
      const auto& deco = decorationData_[i];
      if (!deco || deco->prizeItems_.IsNull()) continue;
      // Rows are indexed by rank and may be fewer than the ranks. With acquireRank_ 2, a highest
      // rank of 5 and 4 rows, rows 2 and 3 count.
      const int32_t last = std::min(deco->GetRankMax(), deco->prizeItems_.Length());
      for (int32_t r = std::max(deco->acquireRank_, 0); r < last; ++r) {
        const IntArray& row = deco->prizeItems_[r];
        if (!row.IsNull() && row.Length() >= 2 && itemOf(row[0]) == id) toWin += row[1];
      }
    }
    for (int32_t i = 0; !townData_.IsNull() && i < townData_.Length(); ++i) {
      const auto& town = townData_[i];
      if (!town || town->items_.IsNull()) continue;
      for (int32_t g = 0; g < town->items_.Length(); ++g) {
        const IntArray& row = town->items_[g];
        // The row length is tested first, because the item and the limit are read from fixed
        // places in it.
        if (row.IsNull() || row.Length() < TownData::ITEMP_END || itemOf(row[TownData::ITEMP_ITEMID]) != id) {
          continue;
        }
        const int64_t bought = countOf(town->buyItemNum_, g);
        // The floor of 0 keeps goods bought beyond their limit from lowering what other sources
        // still offer.
        toWin += std::max<int64_t>(int64_t{town->GetItemMax(g)} - bought, 0);
      }
    }
    // Still needed: the level-ups of every technology from its level on.
    int64_t needed = 0;
    for (int32_t i = 0; !technologyData_.IsNull() && i < technologyData_.Length(); ++i) {
      const auto& tech = technologyData_[i];
      if (!tech || tech->levelups_.IsNull()) continue;
      // Row r is the cost of leaving level r, so a technology at level 3 with 5 rows still needs
      // rows 3 and 4.
      for (int32_t r = std::max(tech->level_, 0); r < tech->levelups_.Length(); ++r) {
        const IntArray& row = tech->levelups_[r];
        // Here the item is a plain id, not a packed element as in the prizes above.
        if (!row.IsNull() && row.Length() >= 2 && row[0] == id) needed += row[1];
      }
    }
    const int64_t missing = needed - toWin - held;
    if (missing <= 0) continue;
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(missing, INT32_MAX));
    // The gift is queued as a script row and handed out later by the SCR_ADD_ITEM command. The tab
    // separates the texts that fill <0> and <1>.
    App().AddPopupScriptBuffer(-1, IntArray{EventData::SCR_ADD_ITEM, id, count}, 0,
                         MyFormBase::LT(u"『<co=60,100,200><0></co> <1>個』を取得",
                                        record->name_ + u"\t" + orvel::JString::ValueOf(count)),
                         -1, 1);
  }
}

void AppDataSaves::RepairLoadedGame(int32_t version) {
  objects_.clear();
  // Each slot gets an empty array of its own, so later code finds a length of 0 and not null.
  save_->bins = Array<ByteArray>(SAVEB_END);
  for (int32_t i = 0; i < SAVEB_END; ++i) save_->bins[i] = ByteArray(0);
  isLoginPupil_ = false;

  const auto promotion = RecordAt(campaignData_, kPromotionCampaign);
  if (promotion && promotion->totalCount_[CampaignData::COUNT_SUCCEED] > 0) {
    for (int32_t i = 0; !gameData_.IsNull() && i < gameData_.Length(); ++i) {
      if (gameData_[i] && gameData_[i]->pid_ == kPromotedProduct) gameData_[i]->state_ = GameData::STATE_COMPLETED;
    }
  }

  // An index past the character table would name nobody, so it becomes -1, no pupil.
  if (save_->ints[SAVEI_CURRENT_PUPIL] >= characters_.Length()) save_->ints[SAVEI_CURRENT_PUPIL] = -1;
  save_->lngs[SAVEL_BEGIN_TIME] = GetTimeMillis();

  // Accepted quests whose money prize was never drawn.
  for (const auto& quest : questList_) {
    if (!quest || quest->state_ != Quest::STATE_ACCEPT) continue;
    IntArray prize = quest->prizeItems_;
    // An amount above 0 was drawn earlier and stays as it is, so loading again does not draw a new
    // prize.
    if (prize.IsNull() || prize.Length() < 2 || prize[1] > 0) continue;
    const auto info = AppData::UnpackElementsInfo(prize[0]);
    // Money is packed as the item with id 0; prizes of other kinds are passed over.
    if (!info || (*info)[0] != ELEMENT_ITEM || (*info)[3] != 0) continue;
    prize[1] = DrawQuestMoneyPrize(quest->level_);
  }

  for (int32_t i = 0; !creatureData_.IsNull() && i < creatureData_.Length(); ++i) {
    const auto& creature = creatureData_[i];
    // Unlike the marks in DeriveLoadedState, this applies to saves of each version, and it changes
    // only creatures still unfound.
    if (creature && creature->state_ == BaseData::STATE_UNFINDED && creature->photoBestRank_ != -1) {
      creature->state_ = BaseData::STATE_FINDED;
    }
  }
  for (int32_t i = 0; !characters_.IsNull() && i < characters_.Length(); ++i) {
    if (characters_[i] && characters_[i]->exp_ < 0) characters_[i]->exp_ = 0;
  }
  checkScriptIndex_[6] = 0;

  RepairTechnologyItems();

  if (version <= 13 && promotion) {
    constexpr int32_t FAILED = CampaignData::COUNT_FAILED;
    // The three failure counters are cleared together so that they agree, and only while the
    // campaign is in the found state.
    if (promotion->state_ == BaseData::STATE_FINDED && promotion->totalCount_[FAILED] > 0) {
      promotion->dayCount_[FAILED] = 0;
      promotion->periodCount_[FAILED] = 0;
      promotion->totalCount_[FAILED] = 0;
    }
    if (promotion->totalCount_[CampaignData::COUNT_SUCCEED] > 0) save_->ints[SAVEI_PR_VARDO_COMPENSATION] = 1;
  }

  // Accepted quests whose client is a character without a name get one of
  // the characters of group 0.
  for (const auto& quest : questList_) {
    if (!quest || quest->state_ != Quest::STATE_ACCEPT) continue;
    const int32_t client = quest->client_;
    if (client < 0 || client >= characters_.Length()) continue;
    const auto& named = characters_[client];
    // Only a client with a real name is kept; a missing record, a null name and an empty name are
    // all replaced.
    if (named && !named->name_.IsNull() && named->name_.Length() > 0) continue;
    std::vector<int32_t> choices;
    for (int32_t i = 0; i < characters_.Length(); ++i) {
      // Group 0 is bit 0 of the mask, so groupBits_ 5 (groups 0 and 2) qualifies and 4 does not.
      if (characters_[i] && (characters_[i]->groupBits_ & 1) != 0) choices.push_back(i);
    }
    if (choices.empty()) continue;
    // The drawn number is used directly as an index, which relies on Random(n) staying below n.
    // The empty list was ruled out just before.
    quest->client_ = choices[static_cast<size_t>(Util::Random(static_cast<int32_t>(choices.size())))];
  }

  // A completed quest with the flag still off shows that the success script has not taken effect.
  if (MyConfig::PATCH && !Check(FLAG_LABORATORY)) {
    const auto laboratory = RecordAt(questData_, kLaboratoryQuest);
    if (laboratory && laboratory->state_ == QuestData::STATE_COMPLETED) {
      const IntTable& script = laboratory->successScript_;
      const int32_t delayId = App().GetDelayId(script);
      // The script may already be waiting as a delay event under the same id; running it again
      // would queue it twice.
      const bool waiting = std::any_of(delayEvents_.begin(), delayEvents_.end(),
                                       [&](const auto& delay) { return delay->delayId_ == delayId; });
      if (!waiting) {
        App().ExecuteScript(script, true, String(), IntArray(), 0);
        // The wait is only ever shortened: 20 becomes 5, while 3 stays 3.
        if (!delayEvents_.empty()) delayEvents_.back()->wait_ = std::min(delayEvents_.back()->wait_, 5);
      }
    }
  }
  if (orvel::Config::APPLI_TYPE == orvel::Config::APPLITYPE_ANDROID) {
    const auto item = RecordAt(itemData_, kAlwaysFoundItem);
    if (item && item->state_ == BaseData::STATE_UNFINDED) {
      try {
        item->Find();
      } catch (const std::exception&) {
        item->state_ = BaseData::STATE_FINDED;
      }
    }
  }
}

}  // namespace game
