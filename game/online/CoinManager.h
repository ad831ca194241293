#pragma once
// The medal wallet: sets of medals, set 0 earned in play (the free set),
// each further set one pack that may expire. The balance counts every set
// not expired; spending takes pack medals first, the pack that expires
// soonest first, then free medals. Every change may write a change-log
// entry, and the whole wallet travels as one record of the game save.
//
// The wallet record (big-endian): a reserved 32-bit 0, then the sets, the
// ledger records and the change log, each as an object array: a 32-bit
// count (-1 for none), then per element a presence byte and its fields.
// The wallet takes no locks: the UI thread and the game save's packing use
// it, never at once.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/io/serial/ISerializable.h"
#include "framework/runtime/lang/Base.h"
#include "framework/service/PaymentDataRecord.h"
#include "game/model/CoinLogType.h"

namespace game {

// A pack of medals bought outside the game: its item id, order reference
// and whether its medals expire.
struct CoinPack {
  int32_t itemId = -1;
  orvel::String orderId;
  bool expires = false;
};

// One set: ItemId -1 for the free set; RemainDays -1 never expires, 0 once
// expired.
class CoinSet : public orvel::ISerializable {
 public:
  CoinSet() : CoinSet(-1, 0) {}
  // Made now, never expiring.
  CoinSet(int32_t itemId, int32_t num);
  // A pack's set takes its order reference and, when the registered wallet
  // lets sets expire and the pack's medals do, the wallet's days.
  CoinSet(const CoinPack& pack, int32_t num);

  void Serialize(const std::shared_ptr<orvel::OutputStream>& stream) const override;
  void Deserialize(const std::shared_ptr<orvel::InputStream>& stream) override;
  bool operator==(const CoinSet& o) const {
    return ItemId == o.ItemId && OrderId == o.OrderId && Num == o.Num && PurchaseTime == o.PurchaseTime &&
           RemainDays == o.RemainDays && Expiration == o.Expiration;
  }

  int32_t ItemId = -1;
  orvel::String OrderId;
  int32_t Num = 0;
  int64_t PurchaseTime = 0;
  int64_t RemainDays = -1;
  bool Expiration = false;
};

// One change of the balance; Params none (and Time 0) when the caller gave
// no parameters.
class CoinLogRecord : public orvel::ISerializable {
 public:
  void Serialize(const std::shared_ptr<orvel::OutputStream>& stream) const override;
  void Deserialize(const std::shared_ptr<orvel::InputStream>& stream) override;
  bool operator==(const CoinLogRecord& o) const;

  int32_t Type = 0;
  int32_t Before = 0;
  int32_t After = 0;
  int64_t Time = 0;
  sys::Array<int32_t> Params;
};

class CoinManager {
 public:
  virtual ~CoinManager() = default;

  // The registered wallet, or null (creates nothing).
  static CoinManager* GetInstance() { return instance_; }

  void Init() {}
  // The wallet keeps nothing in the system save.
  void Load(const orvel::ByteArray&) {}
  orvel::ByteArray Write() const { return orvel::ByteArray(0); }

  // An empty free set alone, no ledger records, no log.
  void NewGame(int32_t take);
  // Replaces the three lists with the record's, then expires old sets. A
  // record that does not read whole changes nothing: with Config::DEBUG on
  // the failure is logged and the wallet starts as a new game, otherwise it
  // goes to the caller.
  void LoadGame(const orvel::ByteArray& data);
  orvel::ByteArray WriteGame() const;

  // The sum over the sets not expired, the free set's medals, the sum over
  // the pack sets not expired.
  int32_t GetCoin() const;
  int32_t GetFreeCoin() const;
  int32_t GetPayCoin() const;
  int32_t GetCoinMax() const { return COIN_MAX; }
  int32_t GetExpireDays() const { return EXPIRE_DAYS; }
  std::vector<CoinSet>& GetCoinList() { return conList_; }
  const std::vector<CoinLogRecord>& GetLog() const { return log_; }
  std::vector<orvel::PaymentDataRecord>& GetPaymentBuffer() { return paymentBuffer_; }

  // Adds num medals: a pack's as a set of their own, uncapped; free medals
  // to set 0, capped so the whole balance stays within COIN_MAX (unless -1).
  // A negative num spends; 0 does nothing. A logType other than -1 writes a
  // log entry, also for a capped add that added nothing.
  void AddCoin(int32_t num, const CoinPack* pack) { AddCoin(num, pack, LOGTYPE_ETC, sys::Array<int32_t>(0)); }
  void AddCoin(int32_t num, const CoinPack* pack, int32_t logType, const sys::Array<int32_t>& logParams);
  void AddCoin(int32_t num, int32_t logType, const sys::Array<int32_t>& logParams) {
    AddCoin(num, nullptr, logType, logParams);
  }
  // Spends up to num medals; spending more than the balance empties every
  // usable set and stops. True when all of num was spent (a num of 0 or
  // below, which spends nothing or adds, counts as spent).
  bool UseCoin(int32_t num, int32_t logType, const sys::Array<int32_t>& logParams);
  // Days left of every live pack set, counted in calendar days of the
  // device's zone from its purchase day; a set out of days expires.
  void UpdateExpiration();
  // Appends an entry. With LOG_MAX other than -1 the newest LOG_MAX entries
  // stay; of the older ones only those the coin log will never send again
  // are dropped (see IsReported), so an unreported change is never lost.
  void AddLog(int32_t type, int32_t before, int32_t after, const sys::Array<int32_t>& param);
  // An entry the coin log has nothing more to send for: no change, a time
  // of 0 (an entry without parameters, never sent), or, while the service
  // is online, a time at or before the service's last reported change.
  static bool IsReported(const CoinLogRecord& record);

  static constexpr int32_t LOGTYPE_ETC = CoinLogType::ETC;

  int32_t COIN_MAX = 9999;
  int32_t EXPIRE_DAYS = -1;
  int32_t LOG_MAX = -1;

 protected:
  CoinManager() = default;
  static inline CoinManager* instance_ = nullptr;

  std::vector<CoinSet> conList_;
  std::vector<orvel::PaymentDataRecord> paymentBuffer_;
  std::vector<CoinLogRecord> log_;
};

// The game's wallet: medals capped at 9999; on Android in Japanese, pack
// sets expire after 180 days. The change log keeps its newest 1000 entries
// (and any older ones not yet reported).
class MyCoin : public CoinManager {
 public:
  static constexpr int32_t LOGTYPE_ETC = CoinLogType::ETC;
  static constexpr int32_t LOGTYPE_LOGIN = CoinLogType::LOGIN;
  static constexpr int32_t LOGTYPE_NET = CoinLogType::NET;
  static constexpr int32_t LOGTYPE_SHOP = CoinLogType::SHOP;
  static constexpr int32_t LOGTYPE_GAME = CoinLogType::GAME;
  static constexpr int32_t LOGTYPE_RECOVERY = CoinLogType::RECOVERY;
  static constexpr int32_t LOGTYPE_TAKE = CoinLogType::TAKE;
  static constexpr int32_t LOG_KEEP = 1000;
  static const orvel::String LOGTYPENAMES[CoinLogType::END];

  // Made and registered on first use.
  static MyCoin& GetInstance();
  // Forgets the wallet (tests only). The game's hub, bound to it, is
  // made again.
  static void ResetForTest();

 private:
  MyCoin();
  static std::unique_ptr<MyCoin>& slot();
};

}  // namespace game
