// The game save writer: the game state packed into the blocks of save_, the
// previous record kept as the backup, the record, its mirror and the
// preference copy written, then the slot summary in the system save.
//
// Every block is built into a copy of the block array, which replaces
// save_'s only when all of them were written, so a save that fails part way
// leaves save_ as the last save left it. A list stored behind a one-byte
// count fails the save when it is longer than the count can tell.

#include <algorithm>
#include <utility>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "game/model/LobbyPlayer.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/base/Hangar.h"  // the hangar block
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/DecorationData.h"
#include "game/data/EffectData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MapEventData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/QuestData.h"
#include "game/data/ResidentTalkData.h"
#include "game/data/SpecialEffectData.h"
#include "game/data/StageData.h"
#include "game/data/TeamRatingData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TownData.h"
#include "game/data/TrainingData.h"
#include "game/data/WappenData.h"
#include "game/data/FloorData.h"
#include "game/data/LotData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/DelayEvent.h"
#include "game/model/TrialEvent.h"

namespace game {

using orvel::StreamUtil;

namespace {

using Os = std::shared_ptr<orvel::ByteArrayOutputStream>;

template <class T>
Array<std::shared_ptr<BaseData>> AsRecords(const Array<std::shared_ptr<T>>& table) {
  if (table.IsNull()) return {};
  Array<std::shared_ptr<BaseData>> records(table.Length());
  for (int32_t i = 0; i < table.Length(); ++i) records[i] = table[i];
  return records;
}

// The one-byte count of a list; longer lists cannot be stored. Lists the
// loader counts with a signed byte hold at most 127 entries.
uint8_t ByteCount(size_t count, const char16_t* what, size_t max = 127) {
  if (count > max) {
    throw sys::InvalidOperationException(String(what) + u": " + orvel::JString::ValueOf(static_cast<int64_t>(count)) +
                                         u" entries do not fit the one-byte count");
  }
  return static_cast<uint8_t>(count);
}

void WriteIntArray(const Os& os, const IntArray& values) { StreamUtil::WriteArray(os, values, 4); }

}  // namespace

std::vector<AppData::DataListEntry> AppData::GetDataList() const {
  return {
      {AsRecords(characters_), -1},
      {AsRecords(eventData_), -1},
      {AsRecords(itemData_), SAVEB_ITEM_DATA},
      {AsRecords(jobData_), SAVEB_JOBS},
      {AsRecords(airplaneData_), SAVEB_AIRPLANE_DATA},
      {AsRecords(bulletData_), -1},
      {AsRecords(partsCategoryData_), -1},
      {AsRecords(partsData_), SAVEB_PARTS_DATA},
      {AsRecords(areaData_), SAVEB_AREAS},
      {AsRecords(stageData_), SAVEB_STAGES},
      {AsRecords(creatureData_), SAVEB_CREATURES},
      // The special-effect table stands twice: every walk visits it twice.
      {AsRecords(specialEffectData_), -1},
      {AsRecords(effectData_), -1},
      {AsRecords(attributeData_), -1},
      {AsRecords(questData_), SAVEB_QUESTS},
      {AsRecords(mapEventData_), SAVEB_MAP_EVENTS},
      {AsRecords(trainingData_), SAVEB_TRAININGS},
      {AsRecords(technologyData_), SAVEB_TECHNOLOGY},
      {AsRecords(floorData_), SAVEB_FLOORS},
      {AsRecords(townData_), SAVEB_TOWNS},
      {AsRecords(decorationData_), SAVEB_DECORATION},
      {AsRecords(teamRatingData_), -1},
      {AsRecords(specialEffectData_), SAVEB_SPECIAL_EFFECTS},
      {AsRecords(residentTalkData_), SAVEB_RESIDENT_TALKS},
      {AsRecords(photoBonusData_), SAVEB_PHOTO_BONUS},
      {AsRecords(lotData_), SAVEB_LOTS},
      {AsRecords(wappenData_), -1},
      {AsRecords(campaignData_), SAVEB_CAMPAIGNS},
      {AsRecords(gameData_), SAVEB_GAMES},
  };
}

void AppData::AutoSave() { SaveGame(true, true); }

void AppData::OnSaveGame() { SaveGame(false, true); }

void AppData::SerializeScripts(const std::shared_ptr<orvel::OutputStream>& os, const IntTable& scripts) {
  const int32_t n = scripts.IsNull() ? 0 : scripts.Length();
  StreamUtil::WriteInt(os, n);
  for (int32_t i = 0; i < n; ++i) {
    const IntArray& row = scripts[i];
    const int32_t length = row.IsNull() ? 0 : row.Length();
    StreamUtil::WriteInt(os, length);
    for (int32_t j = 0; j < length; ++j) StreamUtil::WriteInt(os, row[j]);
  }
}

void AppData::writeGameBlocks() {
  Array<ByteArray> bins(SAVEB_END);
  for (int32_t i = 0; i < SAVEB_END; ++i) bins[i] = i < save_->bins.Length() ? save_->bins[i] : ByteArray(0);
  // One stream packs every block and stays between saves, so its memory
  // grows once instead of for each block of each save (saves run one at a
  // time, under the save lock).
  static const auto blockStream = std::make_shared<orvel::ByteArrayOutputStream>();
  const auto& os = blockStream;
  blockStream->Reset();
  auto block = [&](int32_t index) {
    bins[index] = blockStream->ToByteArray();
    blockStream->Reset();
  };

  // Challenge stages and events, saved whole.
  WriteChallengeStages(os);
  block(SAVEB_CHALLENGE_STAGES);
  WriteChallengeEvents(os);
  block(SAVEB_CHALLENGE_EVENTS);

  WriteIntArray(os, challengePilots_);
  WriteIntArray(os, challengePlanes_);
  StreamUtil::WriteInt(os, challengeStage_);
  StreamUtil::WriteInt(os, challengeStart_);
  WriteIntArray(os, challengeItems_);
  StreamUtil::WriteInt(os, challengeLunch_);
  StreamUtil::WriteBoolean(os, challengeLunchTicket_);
  StreamUtil::WriteBoolean(os, challengeCoop_ != nullptr);
  if (challengeCoop_) challengeCoop_->Serialize(os);
  block(SAVEB_CHALLENGE_INFO);

  StreamUtil::WriteInt(os, static_cast<int32_t>(popupScriptBuffer_.size()));
  for (const PopupScript& entry : popupScriptBuffer_) {
    const int32_t m = entry.script.IsNull() ? 0 : entry.script.Length();
    StreamUtil::WriteByte(os, ByteCount(static_cast<size_t>(m), u"pop-up script row", 255));
    for (int32_t i = 0; i < m; ++i) StreamUtil::WriteInt(os, entry.script[i]);
    StreamUtil::WriteInt(os, entry.popId);
    StreamUtil::WriteString(os, entry.popMsg);
    StreamUtil::WriteByte(os, static_cast<uint8_t>(entry.info.size()));
    for (int32_t v : entry.info) StreamUtil::WriteInt(os, v);
  }
  block(SAVEB_POPUP_BUFFER);

  // Removed characters leave the table before it is written.
  for (int32_t i = 0; i < characters_.Length(); ++i) {
    if (characters_[i] && characters_[i]->state_ == Character::STATE_REMOVE) characters_[i] = nullptr;
  }
  StreamUtil::WriteInt(os, characters_.Length());
  for (int32_t i = 0; i < characters_.Length(); ++i) {
    StreamUtil::WriteBoolean(os, characters_[i] != nullptr);
    if (characters_[i]) characters_[i]->Serialize(os);
  }
  block(SAVEB_CHARAS);

  StreamUtil::WriteInt(os, static_cast<int32_t>(members_.size()));
  for (const auto& member : members_) StreamUtil::WriteInt(os, member->id_);
  block(SAVEB_MEMBERS);

  PatchAirplaneIds();
  for (const auto* list : {&airplanes_, &salvageAirplanes_, &trunkAirplanes_}) {
    StreamUtil::WriteInt(os, static_cast<int32_t>(list->size()));
    for (const AirplanePtr& plane : *list) plane->Serialize(os);
  }
  block(SAVEB_AIRPLANES);

  SerializeOwnedParts(os);
  block(SAVEB_PARTS);
  // the hangar: a game without one keeps the block empty
  if (hangar_) hangar_->Serialize(os);
  block(SAVEB_HANGAR);

  StreamUtil::WriteInt(os, static_cast<int32_t>(delayEvents_.size()));
  for (const auto& delay : delayEvents_) delay->Serialize(os);
  block(SAVEB_DELAY_EVENTS);

  for (const auto& term : recordReports_) {
    for (const auto& type : term) {
      for (int64_t v : type) StreamUtil::WriteLong(os, v);
    }
  }
  block(SAVEB_RECORD);

  WriteRecruit(os);  // the mercenary advertisement
  block(SAVEB_RECRUIT);
  bins[SAVEB_QUESTLIST] = WriteQuestList();  // the quest list

  for (const DataListEntry& entry : GetDataList()) {
    if (entry.block < 0 || entry.records.IsNull()) continue;
    bins[entry.block] = BaseData::WriteStateBlock(entry.records);
  }

  SerializeScripts(os, IntTable(0));
  block(SAVEB_EFFECTS);

  StreamUtil::WriteInt(os, fukidashiHideFrame_.Length());
  for (int32_t v : fukidashiHideFrame_) StreamUtil::WriteInt(os, v);
  block(SAVEB_FUKIDASHI);

  WriteCards(os);  // the battle hand
  block(SAVEB_CARD);
  WritePacks(os, shopGoods_);
  block(SAVEB_SHOP);

  // A sortie pilot who is no member and an aircraft the squadron no longer
  // owns leave their places; a battle-team place of a non-member stays but
  // is written empty.
  for (auto& pilot : sortiePilots_) {
    if (pilot && pilot->state_ != Character::STATE_MEMBER) pilot = nullptr;
  }
  for (auto& plane : sortiePlanes_) {
    if (!plane) continue;
    const bool owned = std::find(airplanes_.begin(), airplanes_.end(), plane) != airplanes_.end() ||
                       std::find(salvageAirplanes_.begin(), salvageAirplanes_.end(), plane) != salvageAirplanes_.end();
    if (!owned) plane = nullptr;
  }
  for (const auto& pilot : sortiePilots_) StreamUtil::WriteInt(os, pilot ? pilot->id_ : -1);
  for (const auto& plane : sortiePlanes_) StreamUtil::WriteInt(os, plane ? plane->id_ : -1);
  for (int32_t i = 0; i < 3; ++i) {
    const auto& c = battleTeam_[static_cast<size_t>(i)];
    StreamUtil::WriteInt(os, c && c->state_ == Character::STATE_MEMBER ? c->id_ : -1);
  }
  block(SAVEB_TEAM);

  WriteResearchBonus(os);
  block(SAVEB_RESEARCH_BONUS);
  WriteRoomObjectEmphasis(os);
  block(SAVEB_ROOM_OBJECTS);
  // The friend logs: entries of 5 ints each.
  for (const auto& [log, index] : {std::pair{&mercenaryLog_, SAVEB_MERCENARY_LOG}, std::pair{&helperLog_, SAVEB_HELPER_LOG}}) {
    StreamUtil::WriteInt(os, static_cast<int32_t>(log->size()));
    for (const IntArray& entry : *log) {
      for (int32_t i = 0; i < 5; ++i) StreamUtil::WriteInt(os, !entry.IsNull() && i < entry.Length() ? entry[i] : 0);
    }
    block(index);
  }
  WritePupilLogin(os);
  block(SAVEB_PUPIL_LOGIN);

  StreamUtil::WriteByte(os, ByteCount(pupilList_.size(), u"pupils"));
  for (const auto& pupil : pupilList_) StreamUtil::WriteInt(os, pupil->id_);
  block(SAVEB_PUPILS);

  SerializeOwnedItems(os);
  block(SAVEB_ITEMS);
  WritePacks(os, overflowGoods_);
  block(SAVEB_OVERFLOWS);

  WritePlayPoints(os);
  block(SAVEB_PLAYPOINT);

  StreamUtil::WriteInt(os, static_cast<int32_t>(backnumber_.size()));
  for (const auto& [number, text] : backnumber_) {
    StreamUtil::WriteInt(os, number);
    StreamUtil::WriteString(os, text);
  }
  block(SAVEB_BACKNUMBER);

  StreamUtil::WriteInt(os, advInventoryRecord_.IsNull() ? 0 : advInventoryRecord_.Length());
  for (int32_t i = 0; !advInventoryRecord_.IsNull() && i < advInventoryRecord_.Length(); ++i) {
    StreamUtil::WriteInt(os, advInventoryRecord_[i]);
  }
  block(SAVEB_ADV_INVENTORY);

  StreamUtil::WriteArray(os, touchGuide_, 4);
  block(SAVEB_TOUCH_GUIDE);
  WritePacks(os, lotteryGiftBuffer_);
  block(SAVEB_LOTTERY_GIFT);

  StreamUtil::WriteInt(os, static_cast<int32_t>(usingItems_.size()));
  for (const LongArray& row : usingItems_) StreamUtil::WriteArray(os, row, 4);
  block(SAVEB_USING_ITEMS);
  // Trial events
  StreamUtil::WriteArray(os, trialEvents_, 4);
  block(SAVEB_TRIALS);
  StreamUtil::WriteInt(os, static_cast<int32_t>(compensations_.size()));
  for (const String& text : compensations_) StreamUtil::WriteString(os, text);
  block(SAVEB_COMPENSATIONS);
  // Arena logs: list 0 (the defence), then list 1 (the offence)
  {
    std::lock_guard<std::recursive_mutex> lock(arenaLogLock_);
    for (const int32_t type : {ARENALOG_DEFENCE, ARENALOG_OFFENCE}) {
      const auto& list = arenaLog_[static_cast<size_t>(type)];
      StreamUtil::WriteInt(os, static_cast<int32_t>(list.size()));
      for (const auto& log : list) StreamUtil::WriteObject(os, log);
    }
  }
  block(SAVEB_ARENALOGS);

  StreamUtil::WriteInt(os, static_cast<int32_t>(strTable_.size()));
  for (const String& text : strTable_) StreamUtil::WriteString(os, text);
  block(SAVEB_STRTBLE);

  StreamUtil::WriteInt(os, checkScriptWait_);
  for (int32_t i = 0; i < TIMING_END; ++i) {
    StreamUtil::WriteInt(os, i < checkScriptIndex_.Length() ? checkScriptIndex_[i] : 0);
  }
  block(SAVEB_CHECKSCRIPT);
  // online service: the client's game block and its sub-services' tail
  StreamUtil::Write(os, orvel::OrvelBase::GetInstance().WriteGame());
  block(SAVEB_ORVEL_SERVICE);

  save_->bins = bins;
}

// Runs on the UI thread under the recorder's save lock.
void AppData::OnSaveGame(bool autoSave) {
  if (!save_) throw sys::InvalidOperationException(u"no game save is loaded");
  if (!sysSave_) throw sys::InvalidOperationException(u"no system save is loaded");
  if (autoSave && !showSave_) {
    showSave_ = true;
    showSaveFrame_ = 0;
  }
  const int32_t s = currentSaveSlot_;
  try {
    save_->ints[SAVEI_SAVEDATA_VERSION] = defSaveI_[SAVEI_SAVEDATA_VERSION];
    save_->pros[SAVEP_EVENT_NUM]->ints = eventNum_.IsNull() ? IntArray(0) : eventNum_.Clone();
    strTable_.clear();
    writeGameBlocks();

    const int64_t now = GetTimeMillis();
    save_->lngs[SAVEL_PLAYTIME] += now - save_->lngs[SAVEL_BEGIN_TIME];
    save_->lngs[SAVEL_BEGIN_TIME] = now;
    sysSave_->lngs[SYSSAVEL_SAVE1_PLAYTIME + s] = save_->lngs[SAVEL_PLAYTIME];

    const ByteArray data = save_->ToByteArray();

    // The backup: the current record, only when it loads. It is taken once
    // the record is packed, so a save that cannot be packed changes no
    // record, and it is on the disk before the record is replaced.
    try {
      auto store = orvel::RecordStore::OpenRecordStore(RS_SYSTEM);
      const ByteArray old = store->ReadRecord(RSSYS_SAVE1 + s);
      if (orvel::Property::Loads(old.Span())) store->CopyRecord(RSSYS_SAVE1 + s, RSSYS_SAVE_BACKUP);
    } catch (const std::exception&) {
      // No backup this time; the save itself goes on.
    }

    auto store = orvel::RecordStore::OpenRecordStore(RS_SYSTEM);
    // The record, then its mirror, in one write whose folder flush covers
    // both; the slot summary follows the record as soon as it is replaced.
    const int32_t records[] = {RSSYS_SAVE1 + s, RSSYS_SAVE_MIRROR};
    store->WriteRecords(records, data, [&](int32_t rcId) {
      if (rcId != RSSYS_SAVE1 + s) return;
      saveLine_ = 31;
      sysSave_->ints[SYSSAVEI_SAVE1_DATE + s] =
          save_->ints[SAVEI_YEAR] * 10000 + save_->ints[SAVEI_MONTH] * 100 + save_->ints[SAVEI_WEEK];
      sysSave_->strs[SYSSAVES_SAVE1_MONEY + s] = orvel::JLong::ToString(save_->lngs[SAVEL_MONEY]);
      sysSave_->strs[SYSSAVES_SAVE1_NAME + s] = save_->strs[SAVES_NAME];
      sysSave_->strs[SYSSAVES_TEAM_NAME] = save_->strs[SAVES_NAME];
    });
    orvel::OrvelPlugin::PutPreference(u"save", data);

    if (const auto leader = GetLeader()) {
      sysSave_->strs[SYSSAVES_LEADER_NAME] = leader->name_;
      sysSave_->ints[SYSSAVEI_LEADER_LEVEL] = leader->level_;
      sysSave_->strs[SYSSAVES_PUPIL_NAME] = String(u"");
      sysSave_->ints[SYSSAVEI_PUPIL_LEVEL] = -1;
      const int32_t pupil = save_->ints[SAVEI_CURRENT_PUPIL];
      if (pupil >= 0 && pupil < characters_.Length() && characters_[pupil]) {
        sysSave_->strs[SYSSAVES_PUPIL_NAME] = characters_[pupil]->name_;
        sysSave_->ints[SYSSAVEI_PUPIL_LEVEL] = characters_[pupil]->level_;
      }
      sysSave_->ints[SYSSAVEI_LEADER_HEAD] = leader->head_;
      sysSave_->ints[SYSSAVEI_LEADER_JOB] = leader->job_;
      sysSave_->ints[SYSSAVEI_TEAM_RANK] = save_->ints[SAVEI_RANK];
    }
    UpdateTakeData(false);
    WriteSaveScores();
    SaveSystem();
  } catch (const std::exception& e) {
    orvel::Log::Error(u"saveLine_=" + orvel::JString::ValueOf(saveLine_), &e);
    throw;
  }
}

}  // namespace game
