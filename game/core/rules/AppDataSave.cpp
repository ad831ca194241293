// The game save writer: the game state packed into the blocks of save_ and
// the slot summary into the system save on the UI thread; then, on the save
// worker, the previous record kept as the backup, the record, its mirror
// and the preference copy written, and the system save.
//
// Every block is built into a copy of the block array, which replaces
// save_'s only when all of them were written, so a save that fails part way
// leaves save_ as the last save left it. A list stored behind a one-byte
// count fails the save when it is longer than the count can tell.

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#include "framework/io/serial/StreamUtil.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveRecorder.h"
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
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/model/TrialEvent.h"
#include "game/battle/command/Card.h"  // the battle hand
#include "game/core/rules/SaveBlocks.h"

namespace game {

using orvel::StreamUtil;

namespace {

// A copy of the record whose slot arrays are its own; the byte blocks are
// shared, since a save replaces a block and never changes its bytes.
std::shared_ptr<orvel::Property> KeptCopy(const orvel::Property& record) {
  auto copy = std::make_shared<orvel::Property>();
  orvel::SaveRecorder::CopyProperty(*copy, record);
  copy->bins = record.bins.IsNull() ? Array<ByteArray>() : record.bins.Clone();
  return copy;
}

// Puts the values of kept back into record.
void PutBack(orvel::Property& record, const orvel::Property& kept) {
  orvel::SaveRecorder::CopyProperty(record, kept);
  record.bins = kept.bins.IsNull() ? Array<ByteArray>() : kept.bins.Clone();
}

template <class T>
Array<std::shared_ptr<BaseData>> AsRecords(const Array<std::shared_ptr<T>>& table) {
  if (table.IsNull()) return {};
  Array<std::shared_ptr<BaseData>> records(table.Length());
  for (int32_t i = 0; i < table.Length(); ++i) records[i] = table[i];
  return records;
}

}  // namespace

std::vector<AppData::DataListEntry> AppDataSaves::GetDataList() const {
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

void AppDataSaves::AutoSave() { SaveGame(true, true); }

void AppDataSaves::OnSaveGame() { SaveGame(false, true); }

void AppDataSaves::SerializeScripts(const std::shared_ptr<orvel::OutputStream>& os, const IntTable& scripts) {
  const int32_t n = scripts.IsNull() ? 0 : scripts.Length();
  StreamUtil::WriteInt(os, n);
  for (int32_t i = 0; i < n; ++i) {
    const IntArray& row = scripts[i];
    const int32_t length = row.IsNull() ? 0 : row.Length();
    StreamUtil::WriteInt(os, length);
    for (int32_t j = 0; j < length; ++j) StreamUtil::WriteInt(os, row[j]);
  }
}

void AppDataSaves::writeGameBlocks() {
  namespace blocks = saveblocks;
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
  // A save always writes the newest layout.
  BlockWriter io(blockStream, defSaveI_[SAVEI_SAVEDATA_VERSION]);
  const PlayState& s = App();

  // Challenge stages and events, saved whole.
  WriteChallengeStages(os);
  block(SAVEB_CHALLENGE_STAGES);
  WriteChallengeEvents(os);
  block(SAVEB_CHALLENGE_EVENTS);
  blocks::ChallengeInfo(io, s);
  block(SAVEB_CHALLENGE_INFO);
  blocks::PopupBuffer(io, s);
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

  blocks::Members(io, s);
  block(SAVEB_MEMBERS);
  PatchAirplaneIds();
  blocks::Airplanes(io, s);
  block(SAVEB_AIRPLANES);
  blocks::Parts(io, s);
  block(SAVEB_PARTS);
  blocks::Hangar(io, s);
  block(SAVEB_HANGAR);
  blocks::DelayEvents(io, s);
  block(SAVEB_DELAY_EVENTS);
  blocks::RecordReports(io, s);
  block(SAVEB_RECORD);
  blocks::Recruit(io, s);
  block(SAVEB_RECRUIT);
  blocks::QuestList(io, s);
  block(SAVEB_QUESTLIST);

  for (const DataListEntry& entry : GetDataList()) {
    if (entry.block < 0 || entry.records.IsNull()) continue;
    bins[entry.block] = BaseData::WriteStateBlock(entry.records);
  }

  // No effect record is kept across a load: the block holds an empty list.
  SerializeScripts(os, IntTable(0));
  block(SAVEB_EFFECTS);
  // The balloon counters, which a load sets going again.
  StreamUtil::WriteInt(os, fukidashiHideFrame_.Length());
  for (int32_t v : fukidashiHideFrame_) StreamUtil::WriteInt(os, v);
  block(SAVEB_FUKIDASHI);

  blocks::Cards(io, s);
  block(SAVEB_CARD);
  blocks::ShopGoods(io, s);
  block(SAVEB_SHOP);

  // A sortie pilot who is no member and an aircraft the squadron no longer
  // owns leave their places.
  for (auto& pilot : sortiePilots_) {
    if (pilot && pilot->state_ != Character::STATE_MEMBER) pilot = nullptr;
  }
  for (auto& plane : sortiePlanes_) {
    if (!plane) continue;
    const bool owned = std::find(airplanes_.begin(), airplanes_.end(), plane) != airplanes_.end() ||
                       std::find(salvageAirplanes_.begin(), salvageAirplanes_.end(), plane) != salvageAirplanes_.end();
    if (!owned) plane = nullptr;
  }
  blocks::Team(io, s);
  block(SAVEB_TEAM);

  blocks::ResearchBonus(io, s);
  block(SAVEB_RESEARCH_BONUS);
  blocks::RoomObjects(io, s);
  block(SAVEB_ROOM_OBJECTS);
  blocks::FriendLog(io, s.mercenaryLog_);
  block(SAVEB_MERCENARY_LOG);
  blocks::FriendLog(io, s.helperLog_);
  block(SAVEB_HELPER_LOG);
  blocks::PupilLogin(io, s);
  block(SAVEB_PUPIL_LOGIN);
  blocks::Pupils(io, s);
  block(SAVEB_PUPILS);

  SerializeOwnedItems(os);
  block(SAVEB_ITEMS);
  blocks::OverflowGoods(io, s);
  block(SAVEB_OVERFLOWS);
  blocks::PlayPoints(io, s);
  block(SAVEB_PLAYPOINT);
  blocks::Backnumber(io, s);
  block(SAVEB_BACKNUMBER);
  blocks::AdvInventory(io, s);
  block(SAVEB_ADV_INVENTORY);
  blocks::TouchGuide(io, s);
  block(SAVEB_TOUCH_GUIDE);
  blocks::LotteryGifts(io, s);
  block(SAVEB_LOTTERY_GIFT);
  blocks::UsingItems(io, s);
  block(SAVEB_USING_ITEMS);
  blocks::Trials(io, s);
  block(SAVEB_TRIALS);
  blocks::Compensations(io, s);
  block(SAVEB_COMPENSATIONS);
  {
    std::lock_guard<std::recursive_mutex> lock(App().arenaLogLock_);
    blocks::ArenaLogs(io, s);
  }
  block(SAVEB_ARENALOGS);
  blocks::StringTable(io, s);
  block(SAVEB_STRTBLE);
  blocks::CheckScript(io, s);
  block(SAVEB_CHECKSCRIPT);
  // online service: the client's game block and its sub-services' tail
  StreamUtil::Write(os, orvel::OrvelBase::GetInstance().WriteGame());
  block(SAVEB_ORVEL_SERVICE);

  save_->bins = bins;
}

// Runs on the UI thread under the recorder's save lock: the records are
// packed here, their files written by the save worker.
void AppDataSaves::OnSaveGame(bool autoSave) {
  if (!save_) throw sys::InvalidOperationException(u"no game save is loaded");
  if (!sysSave_) throw sys::InvalidOperationException(u"no system save is loaded");
  if (autoSave && !showSave_) {
    showSave_ = true;
    showSaveFrame_ = 0;
  }
  const int32_t s = App().currentSaveSlot_;
  ByteArray data;
  ByteArray system;
  std::shared_ptr<orvel::Property> kept;
  const std::shared_ptr<orvel::Property> live = sysSave_;
  try {
    save_->ints[SAVEI_SAVEDATA_VERSION] = defSaveI_[SAVEI_SAVEDATA_VERSION];
    save_->pros[SAVEP_EVENT_NUM]->ints = eventNum_.IsNull() ? IntArray(0) : eventNum_.Clone();
    strTable_.clear();
    writeGameBlocks();

    const int64_t now = GetTimeMillis();
    save_->lngs[SAVEL_PLAYTIME] += now - save_->lngs[SAVEL_BEGIN_TIME];
    save_->lngs[SAVEL_BEGIN_TIME] = now;
    sysSave_->lngs[SYSSAVEL_SAVE1_PLAYTIME + s] = save_->lngs[SAVEL_PLAYTIME];

    data = save_->ToByteArray();

    // The system save written behind the record carries the slot summary,
    // the leader and the scores of this game. They are set now, and put
    // back should the record not go in.
    kept = KeptCopy(*sysSave_);
    const auto putBack = sys::ScopeFailGuard([&] { PutBack(*live, *kept); });
    sysSave_->ints[SYSSAVEI_SAVE1_DATE + s] =
        save_->ints[SAVEI_YEAR] * 10000 + save_->ints[SAVEI_MONTH] * 100 + save_->ints[SAVEI_WEEK];
    sysSave_->strs[SYSSAVES_SAVE1_MONEY + s] = orvel::JLong::ToString(save_->lngs[SAVEL_MONEY]);
    sysSave_->strs[SYSSAVES_SAVE1_NAME + s] = save_->strs[SAVES_NAME];
    sysSave_->strs[SYSSAVES_TEAM_NAME] = save_->strs[SAVES_NAME];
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
    system = packSystemSave();
  } catch (const std::exception& e) {
    orvel::Log::Error(u"saveLine_=" + orvel::JString::ValueOf(saveLine_.load()), &e);
    throw;
  }

  // Record 1 of the slot was replaced: whatever fails after that, the game
  // is saved, and the message must not say otherwise.
  const auto recordIn = std::make_shared<std::atomic<bool>>(false);
  HandOverWrite([data, system, s, recordIn] { WriteGameFiles(data, system, s, *recordIn); },
                [live, kept, recordIn] {
                  if (!recordIn->load()) PutBack(*live, *kept);
                });
}

// On the save worker: nothing of the game is touched, only its packed
// records and the store.
void AppDataSaves::WriteGameFiles(const ByteArray& data, const ByteArray& system, int32_t s,
                                  std::atomic<bool>& recordIn) {
  try {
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
    // both.
    const int32_t records[] = {RSSYS_SAVE1 + s, RSSYS_SAVE_MIRROR};
    store->WriteRecords(records, data, [&](int32_t rcId) {
      if (rcId != RSSYS_SAVE1 + s) return;
      recordIn.store(true);
      saveLine_.store(31);
    });
    orvel::OrvelPlugin::PutPreference(u"save", data);
    WriteSystemFiles(system);
  } catch (const std::exception& e) {
    orvel::Log::Error(u"saveLine_=" + orvel::JString::ValueOf(saveLine_.load()), &e);
    if (!recordIn.load()) throw;
    const auto* known = dynamic_cast<const sys::Exception*>(&e);
    const String cause = known ? known->Message() : String::FromUtf8(e.what() ? e.what() : "");
    throw SavedWithoutCopiesException(u"The game was saved; its copies were not: " + cause, std::current_exception());
  }
}

}  // namespace game
