/*
 * Keeps the install bonus's record and carries one bonus from the companion app into the game.
 * LaunchBonusFlow packs the current record, waits for the answer, and on success has the bonus
 * capped, paid and recorded before everything is saved. MyInstall adds this game's cap, rates,
 * medals and received window on top of that shared course. InstallForm runs the flow on a worker
 * thread, so the record and the latest answer are read and changed under lock_, and getters hand
 * out copies. The answer must be stored before it is applied, because recording recognises a bonus
 * by comparing it with the stored one.
 */
#include "game/online/InstallManager.h"

#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/IntentUtil.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/OrvelException.h"
#include "framework/service/OrvelClub.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/online/CoinManager.h"
#include "game/online/InstallForm.h"
#include "game/online/LoginForm.h"
#include "game/online/OrvelService.h"

namespace game {

using orvel::OrvelBase;
using orvel::StreamUtil;

namespace {

// A count read from a record, checked against the bytes left.
int32_t CheckedCount(const orvel::InputStreamPtr& in, int32_t count, int32_t entryBytes, const char16_t* what) {
  const int64_t left = in->Remaining();
  // Dividing the bytes left avoids the overflow a product could have. With 30 bytes left and 12
  // per entry, a count of 2 passes and 3 throws. A negative Remaining skips the check, and a
  // negative count becomes 0.
  if (count > 0 && left >= 0 && count > left / entryBytes) {
    throw orvel::IllegalFileException(String(what) + u" count " + orvel::JInteger::ToString(count));
  }
  return count < 1 ? 0 : count;
}

}  // namespace

InstallManager::InstallManager() : installSave_(NewRecord()) {}

// Fills each binary slot with an empty array rather than leaving it null; Load takes a slot of
// length 0 as "section not there" and leaves the matching members alone.
orvel::Property InstallManager::NewRecord() {
  orvel::IntArray ints(INSTALLSAVEI_END);
  ints[INSTALLSAVEI_FALG] = 0;
  orvel::StringArray strs(INSTALLSAVES_END);
  strs[INSTALLSAVES_SEND_APPLI] = String(u"");
  orvel::Array<ByteArray> bins(INSTALLSAVEB_END);
  for (int32_t i = 0; i < bins.Length(); ++i) bins[i] = ByteArray(0);
  return orvel::Property(orvel::Property::PropertyArray(0), ints, orvel::LongArray(0), strs, bins);
}

std::vector<std::vector<int32_t>> InstallManager::GetBonusItemRateTable() const { return {{0, 100}, {100, 300}}; }

// Clears the bonus state and the latest answer, but leaves installSave_ and helper_ as they are.
void InstallManager::Init() {
  std::lock_guard lock(lock_);
  hasReceivedToday_ = 1;
  lastReceivedTimeMillis_ = 0;
  ibResult_.reset();
  ibBonus_.reset();
  state_ = STATE_NONE;
  installList_.clear();
  gameAppliStateList_.clear();
}

bool InstallManager::ExecuteApplyBonus(BonusItem& item) {
  ClampToBonusMax(item);
  Provisioning(item);
  return true;
}

// Lowers the stored bonus and the caller's copy together. The comparison has to come first: with a
// maximum of 9999 and a bonus of 20000, lowering item alone would make the two differ, and
// Provisioning would then skip the recording.
void InstallManager::ClampToBonusMax(BonusItem& item) {
  std::lock_guard lock(lock_);
  // The latest flow's bonus is lowered with it, so that the recording still
  // knows it as that bonus.
  if (ibBonus_ && *ibBonus_ == item) ibBonus_->ClampBonusValue(BONUS_MAX);
  item.ClampBonusValue(BONUS_MAX);
}

// Records the bonus only if it equals the stored answer, then clears that answer, so a second call
// with the same item changes no record but still saves.
void InstallManager::Provisioning(const BonusItem& item) {
  {
    std::lock_guard lock(lock_);
    if (ibBonus_ && *ibBonus_ == item) {
      // The last time never goes backwards, even if the answer carries an older one.
      lastReceivedTimeMillis_ = std::max(lastReceivedTimeMillis_, item.GetReceivedTimeMillis());
      // Only the changes between STATE_NONE and STATE_RECEIVE are followed; with another
      // combination state_ stays as it was.
      if (state_ == STATE_RECEIVE && item.GetState() == STATE_NONE) {
        state_ = STATE_NONE;
      } else if (state_ == STATE_NONE && item.GetState() == STATE_RECEIVE) {
        state_ = STATE_RECEIVE;
      }
      bool found = false;
      for (InstallDataInfo& info : installList_) {
        if (info.gid_ == item.GetInstallDataGid()) {
          info.gottenTime_ = item.GetReceivedTimeMillis();
          found = true;
          break;
        }
      }
      // Keeps one entry per install-data id: a known id had its time replaced above, a new one is
      // appended.
      if (!found) installList_.push_back({item.GetInstallDataGid(), item.GetReceivedTimeMillis()});
      gameAppliStateList_ = item.GetGameAppliStateList();
      ibBonus_.reset();
    }
  }
  // Called after the lock is released, as it can sleep between tries and Write takes the same
  // lock.
  saveAll();
}

// Tries up to SAVE_TRIES times and swallows the last failure, so callers are not told that the
// save failed. An interrupted sleep only shortens the wait before the next try.
void InstallManager::saveAll() {
  for (int32_t i = 0; i < SAVE_TRIES; ++i) {
    try {
      OrvelService::GetInstance().SaveAll();
      return;
    } catch (const std::exception& e) {
      LogError(String(u"save ") + sys::ExceptionText(e));
    }
    if (i + 1 == SAVE_TRIES) return;
    orvel::JSystem::Gc();
    try {
      orvel::JThread::Sleep(SAVE_RETRY_MILLIS);
    } catch (const sys::ThreadInterruptedException& e) {
      orvel::Log::Info(u"InstallManager", e);
    }
  }
}

// --- the record ----------------------------------------------------------------------

void InstallManager::Load(const ByteArray& data) {
  // Empty data leaves the current state in place; it does not reset it.
  if (data.IsNull() || data.Length() == 0) return;
  orvel::Property record = NewRecord();
  record.Load(data);
  // Both sections are read into locals and moved into the members at the end under the lock, so a
  // record that breaks off halfway throws without leaving a half-loaded state.
  std::optional<int8_t> received;
  int64_t last = 0;
  int32_t state = STATE_NONE;
  std::vector<InstallDataInfo> installs;
  std::optional<std::vector<GameAppliState>> apps;
  const ByteArray bonus = record.bins[INSTALLSAVEB_INSTALL_BONUS];
  if (!bonus.IsNull() && bonus.Length() > 0) {
    const auto in = std::make_shared<orvel::ByteArrayInputStream>(bonus);
    received = StreamUtil::ReadByte(in);
    last = StreamUtil::ReadLong(in);
    state = StreamUtil::ReadInt(in);
    // The reading order must match Write: byte, long, int, short count, then an int and a long per
    // entry, which is where the 12 bytes come from.
    const int32_t n = CheckedCount(in, StreamUtil::ReadShort(in), 12, u"install list");
    for (int32_t i = 0; i < n; ++i) {
      InstallDataInfo info;
      info.gid_ = StreamUtil::ReadInt(in);
      info.gottenTime_ = StreamUtil::ReadLong(in);
      installs.push_back(info);
    }
  }
  const ByteArray list = record.bins[INSTALLSAVEB_GAME_APPLI_STATE_LIST];
  if (!list.IsNull() && list.Length() > 0) {
    const auto in = std::make_shared<orvel::ByteArrayInputStream>(list);
    const int32_t m = CheckedCount(in, StreamUtil::ReadInt(in), 8, u"app state");
    // Allocates the whole list at once, which is why the count is checked against the bytes left
    // beforehand.
    apps.emplace(static_cast<size_t>(m));
    for (GameAppliState& s : *apps) s.Read(in);
  }
  std::lock_guard lock(lock_);
  installSave_ = std::move(record);
  if (received) {
    hasReceivedToday_ = *received;
    lastReceivedTimeMillis_ = last;
    state_ = state;
    installList_ = std::move(installs);
  }
  if (apps) gameAppliStateList_ = std::move(*apps);
}

// Builds the record from installSave_ and replaces only its two bonus sections, so the other
// fields that were loaded are carried along. The save flag is switched on first if it was still
// off.
ByteArray InstallManager::Write() {
  OrvelBase& service = OrvelBase::GetInstance();
  if (!service.Check(OrvelService::FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA)) {
    service.On(OrvelService::FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA);
  }
  std::lock_guard lock(lock_);
  // The count is stored in 16 bits. 32768 entries would be written as -32768, which CheckedCount
  // turns into 0 on loading, so the whole list would be lost.
  if (installList_.size() > static_cast<size_t>(INT16_MAX)) {
    throw sys::InvalidOperationException(u"install bonus record: too many install entries for its count");
  }
  const auto bonus = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteByte(bonus, hasReceivedToday_);
  StreamUtil::WriteLong(bonus, lastReceivedTimeMillis_);
  StreamUtil::WriteInt(bonus, state_);
  StreamUtil::WriteShort(bonus, static_cast<int16_t>(installList_.size()));
  for (const InstallDataInfo& info : installList_) {
    StreamUtil::WriteInt(bonus, info.gid_);
    StreamUtil::WriteLong(bonus, info.gottenTime_);
  }
  const auto apps = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(apps, static_cast<int32_t>(gameAppliStateList_.size()));
  for (const GameAppliState& s : gameAppliStateList_) s.Write(apps);
  orvel::Property record(installSave_);
  record.bins[INSTALLSAVEB_INSTALL_BONUS] = bonus->ToByteArray();
  record.bins[INSTALLSAVEB_GAME_APPLI_STATE_LIST] = apps->ToByteArray();
  return record.ToByteArray();
}

// The game save holds no bonus data of its own: this only switches its flag on and returns an
// empty array.
ByteArray InstallManager::WriteGame() {
  OrvelBase& service = OrvelBase::GetInstance();
  if (!service.Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA)) {
    service.On(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
  }
  return ByteArray(0);
}

// --- the flow ------------------------------------------------------------------------------

bool InstallManager::LaunchBonusFlow() {
  OrvelBase& service = OrvelBase::GetInstance();
  service.SetReserveSaveEnable(false);
  // Runs on each way out, the throw included: saves once, then allows reserved saves again. The
  // save's exception is caught here so that it neither skips the re-enabling nor collides with one
  // already on its way.
  auto ending = sys::ScopeGuard([&] {
    try {
      service.Save();
    } catch (const std::exception& e) {
      LogError(String(u"save ") + sys::ExceptionText(e));
    }
    service.SetReserveSaveEnable(true);
  });
  IbHelper& helper = GetIbHelper();
  if (orvel::OrvelClub::FinishActivity()) {
    // The companion app's screen closed: a boot-wait screen covers the
    // moment until the game shows again, then goes.
    FormManager& forms = FormManager::GetInstance();
    const auto wait = std::make_shared<InstallForm>(InstallForm::TYPE_BOOT_WAIT);
    forms.Push(wait);
    forms.DrawAllForms();
    orvel::JThread::Sleep(BOOT_WAIT_MILLIS);
    InstallForm::close_.store(true);
    // The screen pushed here, not whatever is on top once it closed itself.
    forms.Pop(wait);
  }
  {
    std::lock_guard lock(lock_);
    // Forgets the previous answer, so that an old bonus cannot be paid again if this flow brings
    // none.
    ibResult_.reset();
    ibBonus_.reset();
  }
  const String packed = orvel::IntentUtil::PackSendData(WriteSendData(String()));
  // Called with lock_ free, because the listener takes it. The answer is read straight after the
  // call, so one that is not stored by then counts as no answer.
  helper.LaunchBonusFlow(packed, REQUEST_CODE, [this](const IbResult& result, const std::optional<BonusItem>& bonus) {
    std::lock_guard lock(lock_);
    ibResult_ = result;
    ibBonus_ = bonus;
  });
  std::optional<IbResult> result = GetIbResult();
  std::optional<BonusItem> bonus = GetIbBonus();
  if (!result) return false;
  // This case pushes the guide screen and then still reaches the throw below, so the calling
  // worker ends as a failure.
  if (result->response_ == IbHelper::IBHELPER_ACTIVITY_NOT_FOUND_EXCEPTION) {
    LogDebug(u"no companion app answers");
    FormManager::GetInstance().Push(std::make_shared<InstallForm>(InstallForm::TYPE_NO_INSTALL));
  }
  // Only a successful answer pays: a bonus beside an error, a cancel or an
  // "already received" is not granted.
  if (bonus && result->IsSuccess()) {
    ExecuteApplyBonus(*bonus);
    return true;
  }
  if (bonus) LogError(String(u"bonus with response ") + orvel::JInteger::ToString(result->response_) + u" refused");
  throw orvel::OrvelException(result->message_.IsNull() ? String(u"") : result->message_);
}

// Writes the payload as plain fields without names or tags, so their order and widths are the
// format. An empty object id is sent as a single space.
ByteArray InstallManager::WriteSendData(const String& objId) const {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteString(os, String::IsNullOrEmpty(objId) ? String(u" ") : objId);
  StreamUtil::WriteInt(os, orvel::Config::PID.load());
  StreamUtil::WriteString(os, orvel::OrvelPlugin::GetPackageName());
  const auto table = GetBonusItemRateTable();
  // The leading byte is 1 for no table and 0 when one follows. Each row carries its own length:
  // {{0, 200}, {100, 60}} goes out as 2, then 2, 0, 200, then 2, 100, 60.
  if (table.empty()) {
    StreamUtil::WriteByte(os, static_cast<int8_t>(1));
  } else {
    StreamUtil::WriteByte(os, static_cast<int8_t>(0));
    StreamUtil::WriteInt(os, static_cast<int32_t>(table.size()));
    for (const auto& row : table) {
      StreamUtil::WriteInt(os, static_cast<int32_t>(row.size()));
      for (int32_t cell : row) StreamUtil::WriteInt(os, cell);
    }
  }
  StreamUtil::WriteString(os, BONUS_NAME);
  {
    // One lock over all these fields, so the time, state and lists sent belong to the same moment.
    std::lock_guard lock(lock_);
    StreamUtil::WriteByte(os, hasReceivedToday_);
    StreamUtil::WriteLong(os, lastReceivedTimeMillis_);
    StreamUtil::WriteInt(os, LAYOUT_ID);
    StreamUtil::WriteByte(os, static_cast<int8_t>(1));
    StreamUtil::WriteInt(os, state_);
    StreamUtil::WriteInt(os, BONUS_MAX);
    if (installList_.size() > static_cast<size_t>(INT16_MAX)) {
      throw sys::InvalidOperationException(u"install bonus payload: too many install entries for its count");
    }
    StreamUtil::WriteShort(os, static_cast<int16_t>(installList_.size()));
    for (const InstallDataInfo& info : installList_) {
      StreamUtil::WriteInt(os, info.gid_);
      StreamUtil::WriteLong(os, info.gottenTime_);
    }
    StreamUtil::WriteInt(os, static_cast<int32_t>(gameAppliStateList_.size()));
    for (const GameAppliState& s : gameAppliStateList_) s.Write(os);
  }
  const ByteArray bytes = os->ToByteArray();
  LogDebug(String(u"[writeSendData] GameDataRecord.Data size is ") + orvel::JInteger::ToString(bytes.Length()) +
           u"bytes.");
  return bytes;
}

// True if no bonus was ever received, or once the midnight after the last one has been reached. A
// bonus received on 31 March at 18:30 allows the next from 1 April 00:00, that instant included. A
// negative time or a LAYOUT_ID other than 0 gives false.
bool InstallManager::EnableTodayBonus() const {
  if (LAYOUT_ID != 0) return false;
  const int64_t last = GetLastReceivedTimeMillis();
  if (last == 0) return true;
  if (last < 0) return false;
  const auto cal = orvel::JCalendar::GetInstance();
  cal->SetTimeInMillis(last);
  cal->Set(cal->Get(orvel::JCalendar::YEAR), cal->Get(orvel::JCalendar::MONTH), cal->Get(orvel::JCalendar::DATE), 0,
           0, 0);
  cal->Set(orvel::JCalendar::MILLISECOND, 0);
  // Adding a calendar day carries over month and year ends.
  cal->Add(orvel::JCalendar::DATE, 1);
  return cal->GetTimeInMillis() - orvel::ClockTime::GetTime() < 1;
}

// False once Provisioning has recorded the item's install-data id, so the list serves as the
// memory of bonuses already taken.
bool InstallManager::EnableBonusItemData(const std::optional<BonusItem>& item) const {
  return item && LAYOUT_ID == 0 && !SearchInstallDataInfo(item->GetInstallDataGid());
}

String InstallManager::GetUserObjectId() { return LoginForm::GetUsrObjId(); }

std::optional<InstallDataInfo> InstallManager::SearchInstallDataInfo(int32_t gid) const {
  std::lock_guard lock(lock_);
  for (const InstallDataInfo& info : installList_) {
    if (info.gid_ == gid) return info;
  }
  return std::nullopt;
}

// Creates the helper on first use, with its logging set from Config::PRINT as it is at that time.
// The reference is used after the lock is released, so helper_ must not be replaced while a flow
// runs.
IbHelper& InstallManager::GetIbHelper() {
  std::lock_guard lock(lock_);
  if (!helper_) {
    helper_ = std::make_unique<IbHelper>(orvel::Config::PRINT.load());
    ibResult_.reset();
  }
  return *helper_;
}

void InstallManager::SetIbResult(int32_t result, const String& message) {
  std::lock_guard lock(lock_);
  ibResult_ = IbResult{result, message};
}

void InstallManager::SetIbBonus(const std::optional<BonusItem>& item) {
  std::lock_guard lock(lock_);
  ibBonus_ = item;
}

std::optional<IbResult> InstallManager::GetIbResult() const {
  std::lock_guard lock(lock_);
  return ibResult_;
}

std::optional<BonusItem> InstallManager::GetIbBonus() const {
  std::lock_guard lock(lock_);
  return ibBonus_;
}

int8_t InstallManager::GetHasReceivedToday() const {
  std::lock_guard lock(lock_);
  return hasReceivedToday_;
}

int64_t InstallManager::GetLastReceivedTimeMillis() const {
  std::lock_guard lock(lock_);
  return lastReceivedTimeMillis_;
}

int32_t InstallManager::GetState() const {
  std::lock_guard lock(lock_);
  return state_;
}

// Returns a copy, so the caller can walk it without the lock while a flow changes the original.
std::vector<InstallDataInfo> InstallManager::GetInstallList() const {
  std::lock_guard lock(lock_);
  return installList_;
}

std::vector<GameAppliState> InstallManager::GetGameAppliStateList() const {
  std::lock_guard lock(lock_);
  return gameAppliStateList_;
}

void InstallManager::LogDebug(const String& msg) {
  if (orvel::Config::PRINT.load()) orvel::Log::DebugLog(String(u"InstallManager: ") + msg);
}

void InstallManager::LogError(const String& msg) {
  if (orvel::Config::PRINT.load()) orvel::Log::Info(String(u"InstallManager error: ") + msg, nullptr);
}

// --- the game's install bonus -------------------------------------------------------------

std::unique_ptr<MyInstall>& MyInstall::slot() {
  static std::unique_ptr<MyInstall> manager;
  return manager;
}

namespace {
std::mutex g_installMutex;
}  // namespace

// The mutex is held while the object is built, so the constructor must not call GetInstance, which
// would lock it a second time.
MyInstall& MyInstall::GetInstance() {
  std::lock_guard lock(g_installMutex);
  if (!slot()) {
    slot() = std::make_unique<MyInstall>();
    Register(slot().get());
  }
  return *slot();
}

void MyInstall::ResetForTest() {
  // Runs before the mutex is taken, so a GetInstance call made on the way could still get through.
  OrvelService::ResetForTest();
  std::lock_guard lock(g_installMutex);
  // The registered pointer is cleared before the object it points to is destroyed. References
  // taken earlier from GetInstance are dead afterwards.
  Register(nullptr);
  slot().reset();
}

MyInstall::MyInstall() {
  LAYOUT_ID = 0;
  BONUS_NAME = String(GameText::MEDAL_NAME);
  BONUS_MAX = 9999;
}

std::vector<std::vector<int32_t>> MyInstall::GetBonusItemRateTable() const {
  // A row with a single column is skipped by GetBonusFromPrice, so this layout gives 0 for any
  // price.
  if (LAYOUT_ID == LAYOUT_ORVEL_POINT_TASTE) return {{25}};
  return {{0, 200}, {100, 60}};
}

void MyInstall::Init() { InstallManager::Init(); }

bool MyInstall::ExecuteApplyBonus(BonusItem& item) {
  // The companion app is another program: its value is held to the
  // largest bonus this game offers.
  ClampToBonusMax(item);
  auto received = std::make_shared<SubForm>(SubForm::TYPE_RECEIVED_INSTALLBONUS);
  received->value1_ = item.GetBonusValue();
  FormManager::GetInstance().Push(received);
  // Comes after the cap, so the window, the medals paid and the record all show the same value.
  Provisioning(item);
  return true;
}

// Pays the medals before the base class records and saves, so one save holds both. If AddMedal
// throws, nothing is recorded.
void MyInstall::Provisioning(const BonusItem& item) {
  {
    MyCoin& coin = MyCoin::GetInstance();
    const int32_t cap = coin.COIN_MAX;
    // COIN_MAX is -1 only for the AddMedal call. The guard puts the old value back at the end of
    // this block, before the save below, and also on an exception.
    coin.COIN_MAX = -1;
    auto restore = sys::ScopeGuard([&] { coin.COIN_MAX = cap; });
    AppData::GetInstance().AddMedal(item.GetBonusValue(), MyCoin::LOGTYPE_NET, orvel::IntArray());
  }
  InstallManager::Provisioning(item);
}

// The first row that fits decides. With {{0, 200}, {100, 60}}, price 0 gives 200 / 100 = 2 and
// price 500 gives 500 * 60 / 100 / 100 = 3, while price 120 rounds down to 0. A negative price
// gives 0.
int32_t MyInstall::GetBonusFromPrice(int32_t price) const {
  if (price < 0) return 0;
  for (const auto& row : GetBonusItemRateTable()) {
    if (row.size() < 2) continue;
    if (price == 0 && row[0] == 0) return row[1] / 100;
    // The product is formed in 64 bits, since a large price times the rate can exceed 32.
    if (price > 0 && row[0] > 0) return static_cast<int32_t>(int64_t{price} * row[1] / row[0] / 100);
  }
  return 0;
}

}  // namespace game
