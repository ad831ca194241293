/*
 * Turns a payment record into display text and into its stored form and back. The stream carries
 * no field names, so Serialize and Deserialize must keep the same fields in the same order.
 */
#include "framework/service/PaymentDataRecord.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JTimeZone.h"

namespace orvel {

String PaymentDataRecord::ToString() const {
  return productId_ + u"[" + JLong::ToString(timestamp_) + u"]\n" + orderId_;
}

String PaymentDataRecord::GetTimeStamp(bool dayling) const {
  // Covers the initial value -1 too, so a record whose time was not set shows no date.
  if (timestamp_ < 1) return String(u"");
  JCalendar calendar(JTimeZone::GetDefault());
  calendar.SetTimeInMillis(timestamp_);
  return calendar.GetString(dayling ? u"[YYYY]-[MM]-[DD]" : u"[YYYY]-[MM]-[DD] [HH]:[mm]:[ss]");
}

// Reordering or inserting a field here makes records already stored unreadable.
void PaymentDataRecord::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  StreamUtil::WriteString(stream, productId_);
  StreamUtil::WriteString(stream, orderId_);
  StreamUtil::WriteString(stream, purchaseToken_);
  StreamUtil::WriteLong(stream, timestamp_);
  StreamUtil::WriteBoolean(stream, send_);
  StreamUtil::WriteInt(stream, amount_);
  StreamUtil::WriteInt(stream, actCode_);
}

void PaymentDataRecord::Deserialize(const std::shared_ptr<InputStream>& stream) {
  // Fields are read into a separate record and assigned at the end, so an exception halfway leaves
  // this one as it was.
  PaymentDataRecord read;
  read.productId_ = StreamUtil::ReadString(stream);
  read.orderId_ = StreamUtil::ReadString(stream);
  read.purchaseToken_ = StreamUtil::ReadString(stream);
  read.timestamp_ = StreamUtil::ReadLong(stream);
  read.send_ = StreamUtil::ReadBoolean(stream);
  read.amount_ = StreamUtil::ReadInt(stream);
  read.actCode_ = StreamUtil::ReadInt(stream);
  *this = read;
}

}  // namespace orvel
