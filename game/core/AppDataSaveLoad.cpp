// The game save loader: a record read back into the game state, older
// layouts read by their stored version, then the repairs of states that
// older records left behind.
//
// The record is read into a fresh save and fresh lists, which replace the
// game's only when every block has been read. The master-data states, which
// the records hold themselves, are kept aside before reading and put back
// when the load fails, as is the rest of the state the load replaces, also
// when the derived state or a repair fails after the swap: a failed load
// leaves the game as it was. Every count read from the record is checked
// against the bytes its block still holds before anything is allocated.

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

IntTable AppData::DeserializeScripts(const std::shared_ptr<orvel::InputStream>& stream) {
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

void AppData::LoadGame(int32_t slot, const ByteArray& saveData) {
  // Phase 1: the slots.
  currentSaveSlot_ = slot;
  if (sysSave_) {
    sysSave_->ints[SYSSAVEI_CURRENT_SAVE] = slot;
    SaveSystem();
  }
  ByteArray data = saveData;
  if (data.IsNull()) data = orvel::RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE1 + slot);
  auto loaded = NewGameSave();
  loaded->Load(data);
  const Array<ByteArray> bins = loaded->bins;
  const int32_t version = loaded->ints[SAVEI_SAVEDATA_VERSION];
  auto block = [&](int32_t index) { return index < bins.Length() ? bins[index] : ByteArray(0); };

  // The master-data states as they stand, to put back should the load fail.
  std::vector<std::pair<Array<std::shared_ptr<BaseData>>, ByteArray>> kept;
  for (const DataListEntry& entry : GetDataList()) {
    if (entry.block >= 0 && !entry.records.IsNull()) {
      kept.emplace_back(entry.records, BaseData::WriteStateBlock(entry.records));
    }
  }
  const auto previousSave = save_;
  const int32_t previousCheckWait = checkScriptWait_;
  const IntArray previousCheckIndex = checkScriptIndex_.Clone();
  const IntArray previousBalloons = fukidashiHideFrame_.Clone();
  // The owned objects as they stand, for a load whose references fail.
  const auto previousPlanes = airplanes_, previousSalvage = salvageAirplanes_, previousTrunk = trunkAirplanes_;
  const auto previousParts = parts_;
  std::vector<std::pair<int32_t, int32_t>> previousStocks;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]) previousStocks.emplace_back(static_cast<int32_t>(i), items_[i]->stock_);
  }
  // The tables that hold the challenge records, to put back should the load fail.
  const auto previousStages = stageData_;
  const auto previousMapEvents = mapEventData_;
  const auto previousHangar = hangar_;  // the hangar
  const auto previousCharacters = characters_;
  // The rest of the game state the load replaces.
  StateBeforeLoad previousState = keepStateBeforeLoad();
  // The online client's game block as it stands, taken before its load.
  ByteArray previousService;
  bool serviceLoaded = false;
  try {
    // The records read the stored version from the save being read.
    save_ = loaded;
    // Phase 2: the blocks.
    // Challenge stages and events: the running game's give way to the save's.
    ReadChallengeStages(Open(block(SAVEB_CHALLENGE_STAGES)));
    ReadChallengeEvents(Open(block(SAVEB_CHALLENGE_EVENTS)));
    newData(false);  // the pilots are rebuilt below
    // References read from here on wait for the owner lists.
    DataPack::BeginDeserialize();

    std::vector<String> strTable;
    if (!IsEmpty(block(SAVEB_STRTBLE))) {
      const In is = Open(block(SAVEB_STRTBLE));
      const int32_t n = ReadCount(is, 4, u"string table");
      for (int32_t i = 0; i < n; ++i) strTable.push_back(StreamUtil::ReadString(is));
    }

    std::vector<PopupScript> popups;
    {
      const In is = Open(block(SAVEB_POPUP_BUFFER));
      const int32_t n = ReadCount(is, 10, u"pop-up scripts");
      for (int32_t i = 0; i < n; ++i) {
        PopupScript entry;
        const int32_t m = ReadCount(is, StreamUtil::ReadUnsignedByte(is), 4, u"pop-up script row");
        entry.script = IntArray(m);
        for (int32_t j = 0; j < m; ++j) entry.script[j] = StreamUtil::ReadInt(is);
        entry.popId = StreamUtil::ReadInt(is);
        entry.popMsg = StreamUtil::ReadString(is);
        if (entry.popMsg.IsNull()) entry.popMsg = String(u"");
        const int32_t k = ReadCount(is, StreamUtil::ReadUnsignedByte(is), 4, u"pop-up entry");
        for (int32_t j = 0; j < k; ++j) {
          const int32_t v = StreamUtil::ReadInt(is);
          if (j < static_cast<int32_t>(entry.info.size())) entry.info[static_cast<size_t>(j)] = v;
        }
        popups.push_back(std::move(entry));
      }
    }

    // The hangar; a record without a hangar block leaves an unbuilt one.
    auto hangar = std::make_shared<Hangar>();
    if (!IsEmpty(block(SAVEB_HANGAR))) hangar->Deserialize(Open(block(SAVEB_HANGAR)));

    // Characters: new records built from the table's lines (copies of the
    // table's records where the game keeps no lines), so the table is
    // untouched until the load succeeds.
    Array<std::shared_ptr<Character>> characters;
    {
      const In is = Open(block(SAVEB_CHARAS));
      const int32_t n = ReadCount(is, 1, u"characters");
      const bool fromLines = !characterSource_.IsNull() && characterSource_.Length() > 0;
      const int32_t length = std::max(n, fromLines ? characterSource_.Length() : characters_.Length());
      characters = Array<std::shared_ptr<Character>>(length);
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
    }
    const int32_t charaCount = characters.Length();

    std::vector<std::shared_ptr<Character>> members;
    {
      const In is = Open(block(SAVEB_MEMBERS));
      const int32_t n = ReadCount(is, 4, u"members");
      for (int32_t i = 0; i < n; ++i) {
        const int32_t id = StreamUtil::ReadInt(is);
        if (id < 0 || id >= charaCount || !characters[id]) {
          AddErrorLog(u"メンバーが消失:" + JString::ValueOf(id) + u"/" + JString::ValueOf(charaCount));
          continue;
        }
        if (characters[id]->state_ == Character::STATE_MEMBER) members.push_back(characters[id]);
      }
    }

    IntArray eventNum(eventData_.Length());
    {
      const IntArray& stored = loaded->pros[SAVEP_EVENT_NUM]->ints;
      for (int32_t i = 0; !stored.IsNull() && i < std::min(stored.Length(), eventNum.Length()); ++i) {
        eventNum[i] = stored[i];
      }
    }

    std::vector<AirplanePtr> planes, salvage, trunk;
    {
      const In is = Open(block(SAVEB_AIRPLANES));
      auto readList = [&](std::vector<AirplanePtr>& list) {
        const int32_t n = ReadCount(is, 4, u"aircraft");
        for (int32_t i = 0; i < n; ++i) {
          auto plane = std::make_shared<Airplane>();
          plane->Deserialize(is);
          list.push_back(std::move(plane));
        }
      };
      readList(planes);
      readList(salvage);
      if (version > 12) readList(trunk);
    }
    std::vector<std::shared_ptr<Parts>> looseParts = DeserializeOwnedParts(Open(block(SAVEB_PARTS)));

    std::array<std::array<std::array<int64_t, REPORT_END>, REPORTTYPE_END>, REPORTTERM_END> reports{};
    try {
      const In is = Open(block(SAVEB_RECORD));
      for (auto& term : reports) {
        for (auto& type : term) {
          for (int64_t& v : type) v = StreamUtil::ReadLong(is);
        }
      }
    } catch (const std::exception&) {
      // A short block leaves the rest at 0.
    }

    for (const DataListEntry& entry : GetDataList()) {
      if (entry.block < 0 || entry.records.IsNull() || IsEmpty(block(entry.block))) continue;
      BaseData::ReadStateBlock(entry.records, block(entry.block));
    }

    std::vector<IntArray> objects;
    {
      const IntTable rows = DeserializeScripts(Open(block(SAVEB_EFFECTS)));
      for (const IntArray& row : rows) objects.push_back(row);
    }
    {
      // Read for the layout; the check-script set-up below resets them.
      const In is = Open(block(SAVEB_FUKIDASHI));
      const int32_t n = ReadCount(is, 4, u"balloon counters");
      Skip(is, n * 4);
    }
    std::vector<std::shared_ptr<Card>> cards = ReadCards(Open(block(SAVEB_CARD)));  // the battle hand
    std::vector<std::shared_ptr<DataPack>> shopGoods = ReadPacks(Open(block(SAVEB_SHOP)), u"shop goods");

    std::array<std::shared_ptr<Character>, SORTIE_MAX> pilots{}, team{};
    std::array<AirplanePtr, SORTIE_MAX> sortiePlanes{};
    {
      const In is = Open(block(SAVEB_TEAM));
      const int32_t k = version > 15 ? SORTIE_MAX : 3;
      auto pilot = [&](int32_t id) -> std::shared_ptr<Character> {
        return id >= 0 && id < charaCount ? characters[id] : nullptr;
      };
      for (int32_t i = 0; i < k; ++i) pilots[static_cast<size_t>(i)] = pilot(StreamUtil::ReadInt(is));
      for (int32_t i = 0; i < k; ++i) {
        const int32_t id = StreamUtil::ReadInt(is);
        if (id == -1) continue;
        sortiePlanes[static_cast<size_t>(i)] = SearchAirplane(planes, id);
      }
      for (int32_t i = 0; i < 3; ++i) team[static_cast<size_t>(i)] = pilot(StreamUtil::ReadInt(is));
    }
    // Research bonuses, the pupils' login and the play points.
    KeptBlocks keptBlocks = ReadKeptBlocks(bins);
    std::vector<RoomObjectEmphasis> emphasis = ReadRoomObjectEmphasis(Open(block(SAVEB_ROOM_OBJECTS)));
    RecruitState recruit = ReadRecruit(Open(block(SAVEB_RECRUIT)));  // the mercenary advertisement
    std::array<std::vector<IntArray>, 2> friendLogs;
    for (size_t k = 0; k < friendLogs.size(); ++k) {
      const In is = Open(block(k == 0 ? SAVEB_MERCENARY_LOG : SAVEB_HELPER_LOG));
      const int32_t n = ReadCount(is, 20, u"friend log");
      for (int32_t i = 0; i < n; ++i) {
        IntArray entry(5);
        for (int32_t j = 0; j < 5; ++j) entry[j] = StreamUtil::ReadInt(is);
        friendLogs[k].push_back(entry);
      }
    }

    std::vector<std::shared_ptr<Character>> pupils;
    {
      const In is = Open(block(SAVEB_PUPILS));
      const int32_t n = StreamUtil::ReadByte(is);
      for (int32_t i = 0; i < n; ++i) {
        const int32_t id = StreamUtil::ReadInt(is);
        if (id < 0 || id >= charaCount || !characters[id]) {
          AddErrorLog(u"弟子が消失:" + JString::ValueOf(id) + u"/" + JString::ValueOf(charaCount));
          continue;
        }
        pupils.push_back(characters[id]);
      }
    }
    // The quest list, after the quest records it names.
    std::vector<std::shared_ptr<Quest>> quests = ReadQuestList(block(SAVEB_QUESTLIST));
    const std::vector<std::pair<int32_t, int32_t>> itemStocks = DeserializeOwnedItems(Open(block(SAVEB_ITEMS)));
    std::vector<std::shared_ptr<DataPack>> overflowGoods =
        ReadPacks(Open(block(SAVEB_OVERFLOWS)), u"overflowing goods");

    std::vector<std::pair<int32_t, String>> backnumber;
    if (!IsEmpty(block(SAVEB_BACKNUMBER))) {
      const In is = Open(block(SAVEB_BACKNUMBER));
      const int32_t n = ReadCount(is, 8, u"back numbers");
      for (int32_t i = 0; i < n; ++i) {
        const int32_t number = StreamUtil::ReadInt(is);
        backnumber.emplace_back(number, StreamUtil::ReadString(is));
      }
    }
    IntArray advInventory;
    {
      const In is = Open(block(SAVEB_ADV_INVENTORY));
      const int32_t n = ReadCount(is, 4, u"adventure inventory");
      advInventory = IntArray(n);
      for (int32_t i = 0; i < n; ++i) advInventory[i] = StreamUtil::ReadInt(is);
    }
    // The challenge in progress and its co-op partner.
    IntArray challengePilots, challengePlanes, challengeItems;
    int32_t challengeStage = 0, challengeStart = 0, challengeLunch = 0;
    bool challengeLunchTicket = false;
    std::shared_ptr<LobbyPlayer> challengeCoop;
    {
      const In is = Open(block(SAVEB_CHALLENGE_INFO));
      challengePilots = StreamUtil::ReadArray<IntArray>(is, 4);
      challengePlanes = StreamUtil::ReadArray<IntArray>(is, 4);
      challengeStage = StreamUtil::ReadInt(is);
      challengeStart = StreamUtil::ReadInt(is);
      challengeItems = StreamUtil::ReadArray<IntArray>(is, 4);
      challengeLunch = StreamUtil::ReadInt(is);
      challengeLunchTicket = StreamUtil::ReadBoolean(is);
      if (StreamUtil::ReadBoolean(is)) {
        challengeCoop = std::make_shared<LobbyPlayer>();
        challengeCoop->Deserialize(is);
      }
    }
    IntTable touchGuide = makeTouchGuide();
    if (!IsEmpty(block(SAVEB_TOUCH_GUIDE))) {
      touchGuide = StreamUtil::ReadArray<IntTable>(Open(block(SAVEB_TOUCH_GUIDE)), 4);
    }
    std::vector<std::shared_ptr<DataPack>> lotteryGifts;
    if (!IsEmpty(block(SAVEB_LOTTERY_GIFT))) lotteryGifts = ReadPacks(Open(block(SAVEB_LOTTERY_GIFT)), u"lottery gifts");
    std::vector<LongArray> usingItems;
    if (!IsEmpty(block(SAVEB_USING_ITEMS))) {
      const LongTable rows = StreamUtil::ReadArray<LongTable>(Open(block(SAVEB_USING_ITEMS)), 4);
      for (int32_t i = 0; !rows.IsNull() && i < rows.Length(); ++i) usingItems.push_back(rows[i]);
    }
    // Trial events
    Array<std::shared_ptr<TrialEvent>> trials;
    if (!IsEmpty(block(SAVEB_TRIALS))) {
      trials = StreamUtil::ReadArray<Array<std::shared_ptr<TrialEvent>>>(Open(block(SAVEB_TRIALS)), 4);
    }
    std::vector<String> compensations;
    if (!IsEmpty(block(SAVEB_COMPENSATIONS))) {
      const StringArray texts = StreamUtil::ReadArray<StringArray>(Open(block(SAVEB_COMPENSATIONS)), 4);
      for (int32_t i = 0; !texts.IsNull() && i < texts.Length(); ++i) compensations.push_back(texts[i]);
    }
    // Arena logs: a block that does not read, or a log whose team text does
    // not unpack, leaves both lists empty; the rest of the game loads.
    std::array<std::vector<std::shared_ptr<ArenaLog>>, 2> arenaLogs;
    if (!IsEmpty(block(SAVEB_ARENALOGS))) {
      try {
        const In is = Open(block(SAVEB_ARENALOGS));
        for (const int32_t type : {ARENALOG_DEFENCE, ARENALOG_OFFENCE}) {
          const int32_t n = ReadCount(is, 1, u"arena logs");
          for (int32_t i = 0; i < n; ++i) {
            auto log = StreamUtil::ReadObject<std::shared_ptr<ArenaLog>>(is);
            if (!log) continue;
            arenaLogs[static_cast<size_t>(type)].push_back(std::move(log));
          }
        }
        for (const auto& list : arenaLogs) {
          for (const auto& log : list) log->UnpackInfo();
        }
      } catch (const std::exception& e) {
        orvel::Log::DebugLog(&e);
        for (auto& list : arenaLogs) list.clear();
      }
    }

    std::vector<std::shared_ptr<DelayEvent>> delays;
    {
      const In is = Open(block(SAVEB_DELAY_EVENTS));
      const int32_t n = ReadCount(is, 4, u"delayed events");
      for (int32_t i = 0; i < n; ++i) {
        auto delay = std::make_shared<DelayEvent>();
        delay->Deserialize(is);
        delays.push_back(std::move(delay));
      }
    }
    int32_t checkWait = 0;
    IntArray checkIndex(TIMING_END);
    {
      const In is = Open(block(SAVEB_CHECKSCRIPT));
      checkWait = StreamUtil::ReadInt(is);
      for (int32_t i = 0; i < TIMING_END; ++i) checkIndex[i] = StreamUtil::ReadInt(is);
    }
    // Every block read. First the owner lists go in, as the references
    // resolve against them; the steps that can still fail run next, the
    // online client's game block last of them; the rest of the loaded
    // state goes in only once none of them can fail.
    characters_ = characters;
    airplanes_ = std::move(planes);
    salvageAirplanes_ = std::move(salvage);
    trunkAirplanes_ = std::move(trunk);
    PatchAirplaneIds();
    hangar_ = hangar;
    // Pilots' aircraft and floors: each pilot takes its aircraft from the
    // loaded list and its room from the loaded hangar.
    for (const auto& chara : characters_) {
      if (chara) chara->DeserializeFinal();
    }
    parts_ = std::move(looseParts);
    SetOwnedItemStocks(itemStocks);
    // The hangar's floors take their aircraft, parts and characters.
    hangar_->DeserializeFinal();
    // Every owner list is in place: the references read resolve.
    DataPack::EndDeserialize();
    // The lists of references, once they are resolved.
    std::vector<DataPack> shopValues = PackValues(shopGoods);
    std::vector<DataPack> overflowValues = PackValues(overflowGoods);
    std::vector<DataPack> lotteryValues = PackValues(lotteryGifts);
    // online service: the client's game block and its sub-services' tail;
    // a save without one leaves the medal wallet empty, not holding the
    // medals of the game played before
    {
      const ByteArray service = block(SAVEB_ORVEL_SERVICE);
      previousService = orvel::OrvelBase::GetInstance().WriteGame();
      serviceLoaded = true;
      if (service.IsNull() || service.Length() == 0) MyCoin::GetInstance().NewGame(0);
      orvel::OrvelBase::GetInstance().LoadGame(service);
    }

    // The game takes the rest of the loaded state; what it replaces was kept
    // before the load and goes back should a later step fail.
    strTable_ = std::move(strTable);
    popupScriptBuffer_ = std::move(popups);
    members_ = std::move(members);
    eventNum_ = eventNum;
    recordReports_ = reports;
    objects_ = std::move(objects);
    sortiePilots_ = pilots;
    sortiePlanes_ = sortiePlanes;
    battleTeam_ = team;
    pupilList_ = std::move(pupils);
    backnumber_ = std::move(backnumber);
    advInventoryRecord_ = advInventory;
    mercenaryLog_ = std::move(friendLogs[0]);
    helperLog_ = std::move(friendLogs[1]);
    challengePilots_ = challengePilots.IsNull() ? IntArray(0) : challengePilots;
    challengePlanes_ = challengePlanes.IsNull() ? IntArray(0) : challengePlanes;
    challengeStage_ = challengeStage;
    challengeStart_ = challengeStart;
    challengeItems_ = challengeItems.IsNull() ? IntArray(0) : challengeItems;
    challengeLunch_ = challengeLunch;
    challengeLunchTicket_ = challengeLunchTicket;
    challengeCoop_ = std::move(challengeCoop);
    touchGuide_ = touchGuide;
    usingItems_ = std::move(usingItems);
    compensations_ = std::move(compensations);
    // Trial events and arena logs
    trialEvents_ = trials;
    {
      std::lock_guard<std::recursive_mutex> lock(arenaLogLock_);
      arenaLog_ = std::move(arenaLogs);
    }
    delayEvents_ = std::move(delays);
    questList_ = std::move(quests);  // the quest list
    // the battle hand and the mercenary advertisement
    cards_ = std::move(cards);
    SetRecruit(std::move(recruit));
    InitCheckScriptData();
    checkScriptWait_ = checkWait;
    // A stored scan position outside its row (a damaged or foreign record)
    // starts that row's scan from its first record.
    for (int32_t i = 0; i < TIMING_END; ++i) {
      const auto rowSize = static_cast<int64_t>(checkScriptData_[static_cast<size_t>(i)].size());
      checkScriptIndex_[i] = checkIndex[i] >= 0 && checkIndex[i] <= rowSize ? checkIndex[i] : 0;
    }
    shopGoods_ = std::move(shopValues);
    overflowGoods_ = std::move(overflowValues);
    lotteryGiftBuffer_ = std::move(lotteryValues);
    roomObjectEmphasis_ = std::move(emphasis);
    TakeKeptBlocks(std::move(keptBlocks));

    // Phase 3: derived state; phase 4: repairs. A repair's script that
    // fails leaves the game as it was before the load, as any failure above.
    DeriveLoadedState(version);
    RepairLoadedGame(version);
  } catch (...) {
    DataPack::BeginDeserialize();
    airplanes_ = previousPlanes;
    salvageAirplanes_ = previousSalvage;
    trunkAirplanes_ = previousTrunk;
    parts_ = previousParts;
    save_ = previousSave;
    stageData_ = previousStages;
    mapEventData_ = previousMapEvents;
    hangar_ = previousHangar;  // the hangar
    characters_ = previousCharacters;
    restoreStateBeforeLoad(std::move(previousState));
    // The online client's game block of the game played, should its own
    // load have failed half-way.
    if (serviceLoaded) orvel::OrvelBase::GetInstance().LoadGame(previousService);
    newData(false);  // the pilots are rebuilt below
    for (const auto& [records, state] : kept) BaseData::ReadStateBlock(records, state);
    checkScriptWait_ = previousCheckWait;
    checkScriptIndex_ = previousCheckIndex;
    fukidashiHideFrame_ = previousBalloons;
    SetOwnedItemStocks(previousStocks);
    throw;
  }

  // Medals an older layout kept in the save go into the wallet once, after
  // the wallet's own block is in and once nothing of the load can fail: the
  // wallet and the slot are saved together, so a load of the same record
  // again credits the same medals to the same wallet, and a failed load
  // credits none.
  if (save_->ints[SAVEI_MEDAL] >= 1) {
    MyCoin::GetInstance().AddCoin(save_->ints[SAVEI_MEDAL], nullptr);
    save_->ints[SAVEI_MEDAL] = 0;
  }
}

}  // namespace game
