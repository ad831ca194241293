/*
 * Holds the medal balance as a list of sets and routes adding and spending through AddCoin and
 * UseCoin, which pass negative amounts to each other and log the balance before and after. Index 0
 * has to stay the free set, because the pay total and the spending loop start at index 1. LoadGame
 * reads the three lists in the order WriteGame puts them, then brings the days left up to date.
 * MyCoin sets the limits and registers itself as the wallet that a pack's CoinSet asks for its
 * expiry days.
 */
#include "game/online/CoinManager.h"

#include <algorithm>

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JTimeZone.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "game/online/OrvelService.h"

namespace game {

using orvel::StreamUtil;
using orvel::String;
using IntArray = sys::Array<int32_t>;

namespace {

constexpr int64_t kDayMs = 86400000;

// An object array: a count (-1 for none), then a presence byte and the
// fields of each element.
template <class T>
void WriteList(const orvel::OutputStreamPtr& os, const std::vector<T>& list) {
  // Neither the -1 count nor an absent element is produced here, though ReadList accepts both.
  StreamUtil::WriteInt(os, static_cast<int32_t>(list.size()));
  for (const T& e : list) {
    StreamUtil::WriteBoolean(os, true);
    e.Serialize(os);
  }
}

// Absent elements are dropped: the wallet's lists hold no empty places. A
// required list (the sets, whose first is the free medals) may not be
// missing: a record without it is damaged.
template <class T>
std::vector<T> ReadList(const orvel::InputStreamPtr& in, const char16_t* what, bool required = false) {
  const int32_t n = StreamUtil::ReadInt(in);
  if (n == -1 && required) throw orvel::IllegalFileException(String(u"medal wallet: no ") + what + u" list");
  if (n == -1) return {};
  // Every element takes at least its presence byte.
  if (n < 0 || n > in->Available()) {
    // Stops a damaged count before the loop starts: a count of 1000 with 20 bytes left is refused.
    throw orvel::IllegalFileException(String(u"medal wallet: bad ") + what + u" count");
  }
  std::vector<T> list;
  for (int32_t i = 0; i < n; ++i) {
    if (!StreamUtil::ReadBoolean(in)) continue;
    T e;
    e.Deserialize(in);
    list.push_back(std::move(e));
  }
  return list;
}

// Midnight of the instant's day in the zone, as a day number.
int64_t DayOf(int64_t millis, int64_t offset) {
  // Division rounds toward zero, so a negative remainder takes one more day off: a local time of
  // -1 ms gives 0 - 1 = day -1, not day 0.
  const int64_t local = millis + offset;
  return local / kDayMs - (local % kDayMs < 0 ? 1 : 0);
}

}  // namespace

// --- sets and log records -----------------------------------------------------

CoinSet::CoinSet(int32_t itemId, int32_t num)
    : ItemId(itemId), Num(num), PurchaseTime(orvel::ClockTime::GetTime()) {}

// With no wallet registered, RemainDays stays -1 and the set does not expire, even for a pack
// whose medals do.
CoinSet::CoinSet(const CoinPack& pack, int32_t num) : CoinSet(pack.itemId, num) {
  OrderId = pack.orderId;
  const CoinManager* wallet = CoinManager::GetInstance();
  if (wallet && wallet->GetExpireDays() != -1 && pack.expires) RemainDays = wallet->GetExpireDays();
}

void CoinSet::Serialize(const std::shared_ptr<orvel::OutputStream>& stream) const {
  StreamUtil::WriteInt(stream, ItemId);
  StreamUtil::WriteInt(stream, Num);
  StreamUtil::WriteLong(stream, PurchaseTime);
  StreamUtil::WriteLong(stream, RemainDays);
  StreamUtil::WriteBoolean(stream, Expiration);
  StreamUtil::WriteString(stream, OrderId);
}

void CoinSet::Deserialize(const std::shared_ptr<orvel::InputStream>& stream) {
  // Reading into a local first means that a read that throws leaves this set as it was.
  CoinSet read;
  read.ItemId = StreamUtil::ReadInt(stream);
  read.Num = StreamUtil::ReadInt(stream);
  read.PurchaseTime = StreamUtil::ReadLong(stream);
  read.RemainDays = StreamUtil::ReadLong(stream);
  read.Expiration = StreamUtil::ReadBoolean(stream);
  read.OrderId = StreamUtil::ReadString(stream);
  *this = read;
}

void CoinLogRecord::Serialize(const std::shared_ptr<orvel::OutputStream>& stream) const {
  StreamUtil::WriteInt(stream, Type);
  StreamUtil::WriteInt(stream, Before);
  StreamUtil::WriteInt(stream, After);
  StreamUtil::WriteLong(stream, Time);
  StreamUtil::WriteInt(stream, Params.IsNull() ? -1 : Params.Length());
  if (!Params.IsNull()) {
    for (int32_t v : Params) StreamUtil::WriteInt(stream, v);
  }
}

void CoinLogRecord::Deserialize(const std::shared_ptr<orvel::InputStream>& stream) {
  CoinLogRecord read;
  read.Type = StreamUtil::ReadInt(stream);
  read.Before = StreamUtil::ReadInt(stream);
  read.After = StreamUtil::ReadInt(stream);
  read.Time = StreamUtil::ReadLong(stream);
  const int32_t n = StreamUtil::ReadInt(stream);
  // Each parameter takes four bytes, so 10 bytes left allow at most 2. A count of -1 leaves Params
  // null, while 0 makes an empty array; operator== tells the two apart.
  if (n < -1 || n > stream->Available() / 4) throw orvel::IllegalFileException(u"medal wallet: bad log parameters");
  if (n >= 0) {
    read.Params = IntArray(n);
    for (int32_t i = 0; i < n; ++i) read.Params[i] = StreamUtil::ReadInt(stream);
  }
  *this = read;
}

bool CoinLogRecord::operator==(const CoinLogRecord& o) const {
  if (Type != o.Type || Before != o.Before || After != o.After || Time != o.Time) return false;
  if (Params.IsNull() || o.Params.IsNull()) return Params.IsNull() == o.Params.IsNull();
  return std::equal(Params.begin(), Params.end(), o.Params.begin(), o.Params.end());
}

// --- the wallet ---------------------------------------------------------------

void CoinManager::NewGame(int32_t /*take*/) {
  conList_.assign(1, CoinSet(-1, 0));
  paymentBuffer_.clear();
  log_.clear();
}

void CoinManager::LoadGame(const orvel::ByteArray& data) {
  try {
    // A null record is read as an empty one and takes the same path as a record that is too short.
    const auto in = std::make_shared<orvel::ByteArrayInputStream>(data.IsNull() ? orvel::ByteArray(0) : data);
    StreamUtil::ReadInt(in);  // reserved
    auto sets = ReadList<CoinSet>(in, u"set", true);
    auto payments = ReadList<orvel::PaymentDataRecord>(in, u"ledger");
    auto log = ReadList<CoinLogRecord>(in, u"log");
    // The lists are replaced only after all three have been read, so a failure in the last one
    // does not leave a mix of old and new.
    conList_ = std::move(sets);
    paymentBuffer_ = std::move(payments);
    log_ = std::move(log);
  } catch (const std::exception& e) {
    if (!orvel::Config::DEBUG) throw;
    orvel::Log::Info(u"medal wallet record", e);
    NewGame(0);
  }
  // The stored days left date from the time of saving and may be out of date by now.
  UpdateExpiration();
}

orvel::ByteArray CoinManager::WriteGame() const {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, 0);
  WriteList(os, conList_);
  WriteList(os, paymentBuffer_);
  WriteList(os, log_);
  return os->ToByteArray();
}

int32_t CoinManager::GetCoin() const {
  // The sum is 64-bit and clamped at the end, since pack sets are uncapped and could together pass
  // the 32-bit range.
  int64_t sum = 0;
  for (const CoinSet& set : conList_) {
    if (!set.Expiration) sum += set.Num;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t CoinManager::GetFreeCoin() const { return conList_.empty() ? 0 : conList_[0].Num; }

int32_t CoinManager::GetPayCoin() const {
  int64_t sum = 0;
  for (size_t i = 1; i < conList_.size(); ++i) {
    if (!conList_[i].Expiration) sum += conList_[i].Num;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void CoinManager::AddCoin(int32_t num, const CoinPack* pack, int32_t logType, const IntArray& logParams) {
  if (num == 0) return;
  if (num < 0) {
    // INT32_MIN has no positive counterpart in 32 bits, so INT32_MAX stands in for it. The log
    // entry is written by UseCoin, hence the return straight after.
    UseCoin(num == INT32_MIN ? INT32_MAX : -num, logType, logParams);
    return;
  }
  const int32_t before = GetCoin();
  if (pack) {
    conList_.emplace_back(*pack, num);
  } else {
    // A balance of 9990 under a cap of 9999 takes 9 of 50 medals. Packs can carry the balance over
    // the cap; the inner max then gives 0, so adding free medals does not reduce set 0.
    if (COIN_MAX != -1) num = std::min(num, std::max(0, COIN_MAX - GetCoin()));
    // Medals given before a game made the free set are kept in one.
    if (conList_.empty()) conList_.emplace_back(-1, 0);
    conList_[0].Num = static_cast<int32_t>(std::min<int64_t>(int64_t{conList_[0].Num} + num, INT32_MAX));
  }
  if (logType != -1) AddLog(logType, before, GetCoin(), logParams);
}

bool CoinManager::UseCoin(int32_t num, int32_t logType, const IntArray& logParams) {
  if (num == 0) return true;
  if (num < 0) {
    AddCoin(num == INT32_MIN ? INT32_MAX : -num, nullptr, logType, logParams);
    return true;
  }
  const int32_t before = GetCoin();
  // Each round draws on one set, and the free set is reached only when no live pack has medals.
  // With 5 in a pack and 10 free, spending 12 takes 5 and then 7. Spending 20 takes all 15, logs
  // that change and returns false.
  while (num > 0) {
    CoinSet* chosen = nullptr;
    for (size_t i = 1; i < conList_.size(); ++i) {
      CoinSet& set = conList_[i];
      if (set.Expiration || set.Num < 1) continue;
      if (!chosen || (set.RemainDays != -1 && set.RemainDays < chosen->RemainDays)) chosen = &set;
    }
    // An expired set is never spent, the free set included.
    if (!chosen && !conList_.empty() && !conList_[0].Expiration) chosen = &conList_[0];
    if (!chosen || chosen->Num < 1) break;
    const int32_t amount = std::min(chosen->Num, num);
    chosen->Num -= amount;
    num -= amount;
  }
  if (logType != -1) AddLog(logType, before, GetCoin(), logParams);
  return num == 0;
}

void CoinManager::UpdateExpiration() {
  if (EXPIRE_DAYS == -1) return;
  const int64_t offset = orvel::JTimeZone::GetDefault()->UtcOffset();
  const int64_t today = DayOf(orvel::ClockTime::GetTime(), offset);
  for (CoinSet& set : conList_) {
    // A RemainDays of -1 marks a set that does not expire, so it must not be recomputed. Emptied
    // sets keep their last value.
    if (set.Expiration || set.Num <= 0 || set.RemainDays <= 0) continue;
    const int64_t days = today - DayOf(set.PurchaseTime, offset);
    // Counted afresh from the purchase day rather than lowered by one, so repeated calls on one
    // day agree. With 180 days, a set bought 5 days ago has 175 left, and one bought 180 days ago
    // reaches 0 and expires. The upper bound covers a clock set back before the purchase.
    set.RemainDays = std::min<int64_t>(int64_t{EXPIRE_DAYS} - days, EXPIRE_DAYS);
    if (set.RemainDays < 1) {
      set.RemainDays = 0;
      set.Expiration = true;
    }
  }
}

void CoinManager::AddLog(int32_t type, int32_t before, int32_t after, const IntArray& param) {
  CoinLogRecord record;
  record.Type = type;
  record.Before = before;
  record.After = after;
  // The record gets an array of its own, so later changes to the caller's do not reach it. An
  // empty array still sets the time; a null one leaves it at 0, which IsReported treats as nothing
  // to send.
  if (!param.IsNull()) {
    record.Params = IntArray(param.Length());
    std::copy(param.begin(), param.end(), record.Params.begin());
    record.Time = orvel::ClockTime::GetTime();
  }
  log_.push_back(std::move(record));
  // The negative test has to come first, as the cast would turn -1 into a huge limit.
  if (LOG_MAX < 0 || log_.size() <= static_cast<size_t>(LOG_MAX)) return;
  // Only entries before this point may go, and the rest keep their order. With a limit of 1000 and
  // 1003 entries, the first three are checked; if one is unreported, 1001 remain.
  const auto older = log_.end() - LOG_MAX;
  log_.erase(std::remove_if(log_.begin(), older, IsReported), older);
}

bool CoinManager::IsReported(const CoinLogRecord& record) {
  // The coin log sends only changes later than the last time, which is
  // never below 0.
  if (record.Before == record.After || record.Time <= 0) return true;
  // Offline the service's last time proves nothing was taken.
  return !orvel::OrvelBase::OfflineMode() && record.Time <= orvel::OrvelBase::LastCoinTime();
}

// --- the game's wallet ------------------------------------------------------

const String MyCoin::LOGTYPENAMES[CoinLogType::END] = {String(u"その他"), String(u"起動ﾎﾞｰﾅｽ"),
                                                     String(u"通信関連"), String(u"ｼｮｯﾌﾟ"),
                                                     String(u"ｹﾞｰﾑ中"), String(u"ﾘｶﾊﾞﾘ"),
                                                     String(u"引継")};

MyCoin::MyCoin() {
  COIN_MAX = 9999;
  LOG_MAX = LOG_KEEP;
  if (orvel::Config::APPLI_TYPE == orvel::Config::APPLITYPE_ANDROID && orvel::Language::Japanese()) EXPIRE_DAYS = 180;
}

// A static inside the function is built on the first call, so the wallet does not depend on the
// order in which globals are initialised.
std::unique_ptr<MyCoin>& MyCoin::slot() {
  static std::unique_ptr<MyCoin> instance;
  return instance;
}

MyCoin& MyCoin::GetInstance() {
  auto& s = slot();
  if (!s) {
    s.reset(new MyCoin());
    // Registering in the base class lets CoinManager::GetInstance find this wallet without
    // creating one.
    instance_ = s.get();
  }
  return *s;
}

void MyCoin::ResetForTest() {
  OrvelService::ResetForTest();
  // Unregistered before the wallet is freed, so GetInstance does not hand out a dangling pointer.
  // A different registered wallet is left in place.
  if (instance_ == slot().get()) instance_ = nullptr;
  slot().reset();
}

}  // namespace game
