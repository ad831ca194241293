#pragma once
// One ledger record of a medal purchase or use, kept by the game's wallet
// until it is sent.
//
// Stored form (big-endian): product id, order id and token as texts (a
// 32-bit byte length, -1 for none, then UTF-8), the time as a 64-bit
// number, the send flag as one byte, the amount and action code as 32-bit
// numbers.

#include <cstdint>

#include "framework/io/serial/ISerializable.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class PaymentDataRecord : public ISerializable {
 public:
  static constexpr int32_t ACT_NONE = 0;
  static constexpr int32_t ACT_NORMAL_BUY = 1;
  static constexpr int32_t ACT_NORMAL_USE = 2;

  PaymentDataRecord() = default;
  PaymentDataRecord(const String& productId, const String& orderId, int32_t amount, int32_t actCode)
      : productId_(productId), orderId_(orderId), amount_(amount), actCode_(actCode) {}

  const String& GetProductId() const { return productId_; }
  const String& GetOrderId() const { return orderId_; }
  int32_t GetAmount() const { return amount_; }
  int32_t GetActionCode() const { return actCode_; }
  int64_t GetTime() const { return timestamp_; }
  bool GetSendFlags() const { return send_; }
  const String& GetPurchaseToken() const { return purchaseToken_; }
  void SetTimeStamp(int64_t time) { timestamp_ = time; }
  void SetSendFlags(bool send) { send_ = send; }
  void SetPurchaseToken(const String& token) { purchaseToken_ = token; }

  // The product id, "[" time "]", a line feed and the order id.
  String ToString() const;
  // The record's time as local date text "YYYY-MM-DD", with " hh:mm:ss"
  // unless dayling; empty for a time below 1.
  String GetTimeStamp(bool dayling) const;

  void Serialize(const std::shared_ptr<OutputStream>& stream) const override;
  void Deserialize(const std::shared_ptr<InputStream>& stream) override;

  bool operator==(const PaymentDataRecord& o) const {
    return productId_ == o.productId_ && orderId_ == o.orderId_ && purchaseToken_ == o.purchaseToken_ &&
           timestamp_ == o.timestamp_ && send_ == o.send_ && amount_ == o.amount_ && actCode_ == o.actCode_;
  }

 private:
  String productId_ = String(u"");
  String orderId_ = String(u"");
  String purchaseToken_ = String(u" ");
  int64_t timestamp_ = -1;
  bool send_ = false;
  int32_t amount_ = 0;
  int32_t actCode_ = ACT_NONE;
};

}  // namespace orvel
