// The game save loader: a record read back into the game state, older
// layouts read by their stored version, then the repairs of states that
// older records left behind.
//
// The record is read into a fresh PlayState, whose references resolve
// against its own lists; the live game does not change meanwhile. The fresh
// state then replaces the live one in one swap, and the master-data records
// (which hold their own states) take the record's states. Should anything
// fail after the swap (a record's state, the online client's block, the
// derived state, a repair), the replaced play state is swapped back and the
// records' states kept before the load are put back: a failed load leaves
// the game as it was. Every count read from the record is checked against
// the bytes its block still holds before anything is allocated.

#include <algorithm>
#include <array>

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/DelayEvent.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/Parts.h"
#include "game/model/TrialEvent.h"
#include "game/online/CoinManager.h"
#include "game/model/Quest.h"  // the quest list
#include "game/base/Hangar.h"  // the hangar block
#include "game/battle/command/Card.h"  // the battle hand
#include "game/core/rules/SaveBlocks.h"
#include "engine/sys/ScopeGuard.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

namespace {

using In = std::shared_ptr<orvel::ByteArrayInputStream>;

In Open(const ByteArray& block) {
  return std::make_shared<orvel::ByteArrayInputStream>(block.IsNull() ? ByteArray(0) : block);
}

bool IsEmpty(const ByteArray& block) { return block.IsNull() || block.Length() == 0; }

// A count of elements of at least elementBytes bytes each that the stream
// can still hold.
int32_t ReadCount(const In& is, int32_t count, int32_t elementBytes, const char16_t* what) {
  const int64_t remaining = is->Remaining();
  if (count < 0 || static_cast<int64_t>(count) * elementBytes > remaining) {
    throw orvel::IllegalFileException(String(what) + u": count " + JString::ValueOf(count) + u" with " +
                                      JString::ValueOf(remaining) + u" bytes left");
  }
  return count;
}
int32_t ReadCount(const In& is, int32_t elementBytes, const char16_t* what) {
  return ReadCount(is, StreamUtil::ReadInt(is), elementBytes, what);
}

void Skip(const In& is, int32_t bytes) {
  if (bytes > 0 && is->Skip(bytes) != bytes) throw sys::EndOfStreamException(u"block ends early");
}

}  // namespace

IntTable AppDataSaves::DeserializeScripts(const std::shared_ptr<orvel::InputStream>& stream) {
  auto count = [&](int32_t n) {
    const int64_t remaining = stream->Remaining();
    if (n < 0 || (remaining >= 0 && static_cast<int64_t>(n) * 4 > remaining)) {
      throw orvel::IllegalFileException(u"script rows: count " + JString::ValueOf(n));
    }
    return n;
  };
  const int32_t n = count(StreamUtil::ReadInt(stream));
  IntTable rows(n);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t length = count(StreamUtil::ReadInt(stream));
    IntArray row(length);
    for (int32_t j = 0; j < length; ++j) row[j] = StreamUtil::ReadInt(stream);
    rows[i] = row;
  }
  return rows;
}

AppData::LoadedTables AppDataSaves::readGameSave(const ByteArray& data, PlayState& fresh) {
  // Phase 1: the record.
  auto loaded = NewGameSave();
  loaded->Load(data);
  // Phase 2: the record into the fresh play state. Nothing of the live game
  // changes here.
  fresh.save_ = loaded;
  reading_ = &fresh;
  // However reading ends, no reference of this load is left waiting.
  const sys::ScopeGuard doneReading([this] {
    reading_ = nullptr;
    DataPack::BeginDeserialize();
  });
  return readPlayState(fresh, loaded->ints[SAVEI_SAVEDATA_VERSION]);
}

void AppDataSaves::readRecordStates(const LoadedTables& tables, MasterStates& kept) {
  const Array<ByteArray> bins = save_->bins;
  auto block = [&](int32_t index) { return index < bins.Length() ? bins[index] : ByteArray(0); };
  // The challenge stages and events of the record replace the running
  // game's, then every record starts from its new-game state (the pilots
  // came with the play state) and takes the state the record holds.
  stageData_ = tables.stages;
  mapEventData_ = tables.mapEvents;
  newData(false);
  for (const DataListEntry& entry : GetDataList()) {
    if (entry.block < 0 || entry.records.IsNull() || IsEmpty(block(entry.block))) continue;
    BaseData::ReadStateBlock(entry.records, block(entry.block));
  }
  SetOwnedItemStocks(tables.itemStocks);
  // online service: the client's game block and its sub-services' tail; a
  // save without one leaves the medal wallet empty, not holding the medals
  // of the game played before
  const ByteArray service = block(SAVEB_ORVEL_SERVICE);
  kept.serviceLoaded = true;
  if (service.IsNull() || service.Length() == 0) MyCoin::GetInstance().NewGame(0);
  orvel::OrvelBase::GetInstance().LoadGame(service);
}

void AppDataSaves::CheckGameSave(const ByteArray& data) {
  if (data.IsNull() || data.Length() == 0) throw orvel::IllegalFileException(u"game save: empty");
  PlayState scratch;
  const LoadedTables tables = readGameSave(data, scratch);
  // The records' states are read as a load reads them, against the scratch
  // game, and every change is undone as after a failed load.
  MasterStates kept = keepMasterStates();
  const sys::ScopeGuard putBack([&] {
    swapPlayState(scratch);
    putBackMasterStates(kept);
  });
  swapPlayState(scratch);
  readRecordStates(tables, kept);
}

void AppDataSaves::LoadGame(int32_t slot, const ByteArray& saveData) {
  ByteArray data = saveData;
  if (data.IsNull()) data = orvel::RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE1 + slot);
  PlayState fresh;
  const LoadedTables tables = readGameSave(data, fresh);
  const int32_t version = fresh.save_->ints[SAVEI_SAVEDATA_VERSION];

  // Phase 3: the fresh state goes in, the records take their stored states,
  // then the derived state and the repairs. A failure puts the game back.
  MasterStates kept = keepMasterStates();
  const int32_t keptSlot = currentSaveSlot_;
  bool swapped = false;
  const sys::ScopeFailGuard putBack([&] {
    if (swapped) swapPlayState(fresh);
    putBackMasterStates(kept);
    currentSaveSlot_ = keptSlot;
  });
  swapPlayState(fresh);
  swapped = true;
  // The slot is in play from here, since a repair below may save the game;
  // a failed load leaves the slot played before, so that no later save
  // writes that game over the record that failed.
  currentSaveSlot_ = slot;
  readRecordStates(tables, kept);
  App().InitCheckScriptData();
  checkScriptWait_ = tables.checkScriptWait;
  // A stored scan position outside its row (a damaged or foreign record)
  // starts that row's scan from its first record.
  for (int32_t i = 0; i < TIMING_END; ++i) {
    const auto rowSize = static_cast<int64_t>(checkScriptData_[static_cast<size_t>(i)].size());
    const int32_t stored = tables.checkScriptIndex[i];
    checkScriptIndex_[i] = stored >= 0 && stored <= rowSize ? stored : 0;
  }
  // Phase 4: derived state; phase 5: repairs. A repair's script that fails
  // leaves the game as it was before the load, as any failure above.
  DeriveLoadedState(version);
  RepairLoadedGame(version);

  // Medals an older layout kept in the save go into the wallet once, after
  // the wallet's own block is in and once nothing of the load can fail: the
  // wallet and the slot are saved together, so a load of the same record
  // again credits the same medals to the same wallet, and a failed load
  // credits none.
  if (save_->ints[SAVEI_MEDAL] >= 1) {
    MyCoin::GetInstance().AddCoin(save_->ints[SAVEI_MEDAL], nullptr);
    save_->ints[SAVEI_MEDAL] = 0;
  }
  // The next start continues the slot the load took, and the error log
  // names what the record lacked. The game is loaded whether or not this
  // write goes through.
  if (sysSave_) {
    for (const String& line : tables.lost) appendErrorLog(line);
    sysSave_->ints[SYSSAVEI_CURRENT_SAVE] = slot;
    HandOverTrySaveSystem();
  }
}

AppData::LoadedTables AppDataSaves::readPlayState(PlayState& s, int32_t version) {
  namespace blocks = saveblocks;
  using Walk = void (*)(BlockReader&, PlayState&);
  const Array<ByteArray> bins = s.save_->bins;
  auto block = [&](int32_t index) { return index < bins.Length() ? bins[index] : ByteArray(0); };
  BlockReader io(nullptr, version);
  // A block that must hold its whole layout, and one that an older layout
  // may leave empty (read only when it holds bytes).
  auto read = [&](int32_t index, Walk walk) {
    io.Open(Open(block(index)));
    walk(io, s);
  };
  auto readIfAny = [&](int32_t index, Walk walk) {
    if (!IsEmpty(block(index))) read(index, walk);
  };
  LoadedTables tables;
  auto logLost = [&] {
    for (const String& line : io.TakeLost()) tables.lost.push_back(line);
  };

  // Challenge stages and events: the running game's give way to the save's.
  tables.stages = ReadChallengeStages(Open(block(SAVEB_CHALLENGE_STAGES)));
  tables.mapEvents = ReadChallengeEvents(Open(block(SAVEB_CHALLENGE_EVENTS)));
  // References read from here on wait for the owner lists.
  DataPack::BeginDeserialize();

  readIfAny(SAVEB_STRTBLE, blocks::StringTable);
  read(SAVEB_POPUP_BUFFER, blocks::PopupBuffer);
  read(SAVEB_HANGAR, blocks::Hangar);

  // Characters: new records built from the table's lines (copies of the
  // table's records where the game keeps no lines), so the table is
  // untouched.
  {
    const In is = Open(block(SAVEB_CHARAS));
    const int32_t n = ReadCount(is, 1, u"characters");
    const bool fromLines = !characterSource_.IsNull() && characterSource_.Length() > 0;
    const int32_t length = std::max(n, fromLines ? characterSource_.Length() : characters_.Length());
    Array<std::shared_ptr<Character>> characters(length);
    if (fromLines) {
      for (int32_t i = 0; i < characterSource_.Length(); ++i) {
        characters[i] = std::make_shared<Character>(i, characterSource_[i]);
      }
    } else {
      for (int32_t i = 0; i < characters_.Length(); ++i) {
        if (characters_[i]) characters[i] = std::make_shared<Character>(*characters_[i]);
      }
    }
    for (int32_t i = 0; i < n; ++i) {
      if (!characters[i]) characters[i] = std::make_shared<Character>(i);
      if (StreamUtil::ReadBoolean(is)) characters[i]->Deserialize(is);
    }
    s.characters_ = characters;
  }
  read(SAVEB_MEMBERS, blocks::Members);
  logLost();

  s.eventNum_ = IntArray(eventData_.Length());
  {
    const IntArray& stored = s.save_->pros[SAVEP_EVENT_NUM]->ints;
    for (int32_t i = 0; !stored.IsNull() && i < std::min(stored.Length(), s.eventNum_.Length()); ++i) {
      s.eventNum_[i] = stored[i];
    }
  }

  read(SAVEB_AIRPLANES, blocks::Airplanes);
  read(SAVEB_PARTS, blocks::Parts);
  try {
    read(SAVEB_RECORD, blocks::RecordReports);
  } catch (const std::exception&) {
    // A short block leaves the rest at 0.
  }
  // The save keeps no effect record and the balloon counters start over:
  // both blocks are read for their layout only.
  DeserializeScripts(Open(block(SAVEB_EFFECTS)));
  {
    const In is = Open(block(SAVEB_FUKIDASHI));
    const int32_t n = ReadCount(is, 4, u"balloon counters");
    Skip(is, n * 4);
  }
  read(SAVEB_CARD, blocks::Cards);
  read(SAVEB_SHOP, blocks::ShopGoods);
  read(SAVEB_TEAM, blocks::Team);
  // The research bonuses fill arrays of fixed lengths.
  s.researchPartsBonus_ = IntArray(partsCategoryData_.IsNull() ? 0 : partsCategoryData_.Length());
  read(SAVEB_RESEARCH_BONUS, blocks::ResearchBonus);
  read(SAVEB_PUPIL_LOGIN, blocks::PupilLogin);
  read(SAVEB_PLAYPOINT, blocks::PlayPoints);
  read(SAVEB_ROOM_OBJECTS, blocks::RoomObjects);
  read(SAVEB_RECRUIT, blocks::Recruit);
  read(SAVEB_MERCENARY_LOG, [](BlockReader& io, PlayState& s) { blocks::FriendLog(io, s.mercenaryLog_); });
  read(SAVEB_HELPER_LOG, [](BlockReader& io, PlayState& s) { blocks::FriendLog(io, s.helperLog_); });
  read(SAVEB_PUPILS, blocks::Pupils);
  logLost();
  // The quest list, after the quest records it names.
  read(SAVEB_QUESTLIST, blocks::QuestList);
  tables.itemStocks = DeserializeOwnedItems(Open(block(SAVEB_ITEMS)));
  read(SAVEB_OVERFLOWS, blocks::OverflowGoods);
  readIfAny(SAVEB_BACKNUMBER, blocks::Backnumber);
  read(SAVEB_ADV_INVENTORY, blocks::AdvInventory);
  read(SAVEB_CHALLENGE_INFO, blocks::ChallengeInfo);
  readIfAny(SAVEB_TOUCH_GUIDE, blocks::TouchGuide);
  readIfAny(SAVEB_LOTTERY_GIFT, blocks::LotteryGifts);
  readIfAny(SAVEB_USING_ITEMS, blocks::UsingItems);
  readIfAny(SAVEB_TRIALS, blocks::Trials);
  readIfAny(SAVEB_COMPENSATIONS, blocks::Compensations);
  // Arena logs: a block that does not read, or a log whose team text does
  // not unpack, leaves both lists empty; the rest of the game loads.
  try {
    readIfAny(SAVEB_ARENALOGS, blocks::ArenaLogs);
    for (const auto& list : s.arenaLog_) {
      for (const auto& log : list) log->UnpackInfo();
    }
  } catch (const std::exception& e) {
    orvel::Log::DebugLog(&e);
    for (auto& list : s.arenaLog_) list.clear();
  }
  read(SAVEB_DELAY_EVENTS, blocks::DelayEvents);
  read(SAVEB_CHECKSCRIPT, blocks::CheckScript);
  tables.checkScriptWait = s.checkScriptWait_;
  tables.checkScriptIndex = s.checkScriptIndex_;

  // Every block read: the references resolve against the lists read.
  PatchAirplaneIds(s);
  // Pilots' aircraft and floors: each pilot takes its aircraft from the
  // loaded list and its room from the loaded hangar.
  for (const auto& chara : s.characters_) {
    if (chara) chara->DeserializeFinal();
  }
  // The hangar's floors take their aircraft, parts and characters.
  s.hangar_->DeserializeFinal();
  DataPack::EndDeserialize();
  io.ResolvePacks();
  return tables;
}

AppData::MasterStates AppDataSaves::keepMasterStates() const {
  MasterStates kept;
  for (const DataListEntry& entry : GetDataList()) {
    if (entry.block >= 0 && !entry.records.IsNull()) {
      kept.records.emplace_back(entry.records, BaseData::WriteStateBlock(entry.records));
    }
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]) kept.itemStocks.emplace_back(static_cast<int32_t>(i), items_[i]->stock_);
  }
  kept.stages = stageData_;
  kept.mapEvents = mapEventData_;
  kept.checkScriptWait = checkScriptWait_;
  kept.checkScriptIndex = checkScriptIndex_.Clone();
  kept.balloons = fukidashiHideFrame_.Clone();
  kept.service = orvel::OrvelBase::GetInstance().WriteGame();
  return kept;
}

void AppDataSaves::putBackMasterStates(const MasterStates& kept) {
  stageData_ = kept.stages;
  mapEventData_ = kept.mapEvents;
  // The online client's game block of the game played, should its own load
  // have run.
  if (kept.serviceLoaded) orvel::OrvelBase::GetInstance().RestoreGame(kept.service);
  newData(false);
  for (const auto& [records, state] : kept.records) BaseData::ReadStateBlock(records, state);
  // Rebuilding the scan's rows above set its positions and the balloon
  // counters going again.
  checkScriptWait_ = kept.checkScriptWait;
  checkScriptIndex_ = kept.checkScriptIndex;
  fukidashiHideFrame_ = kept.balloons;
  SetOwnedItemStocks(kept.itemStocks);
}

void AppDataSaves::swapPlayState(PlayState& other) noexcept {
  const std::lock_guard<std::recursive_mutex> lock(App().arenaLogLock_);
  std::swap(static_cast<PlayState&>(App()), other);
}

}  // namespace game
