/*
 * Starts the platform's install bonus flow and turns its answer into a result code and, when one
 * was sent, a BonusItem read from the unpacked bytes. LaunchBonusFlow keeps the listener and calls
 * it once the plugin has returned, with a missing or unreadable bonus passed as an empty optional.
 * The records are read field by field in a fixed order.
 */
#include "game/online/IbHelper.h"

#include <memory>

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/IntentUtil.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"

namespace game {

using orvel::StreamUtil;

void GameAppliState::Write(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, gid_);
  StreamUtil::WriteInt(os, flag_);
}

void GameAppliState::Read(const orvel::InputStreamPtr& in) {
  gid_ = StreamUtil::ReadInt(in);
  flag_ = StreamUtil::ReadInt(in);
}

BonusItem::BonusItem(const ByteArray& data) {
  // Null data becomes an empty stream, so the reader meets the end of the data and not a null
  // array.
  read(std::make_shared<orvel::ByteArrayInputStream>(data.IsNull() ? ByteArray(0) : data));
}

BonusItem::BonusItem(const orvel::InputStreamPtr& in) { read(in); }

void BonusItem::read(const orvel::InputStreamPtr& in) {
  gid_ = StreamUtil::ReadInt(in);
  bonusValue_ = StreamUtil::ReadInt(in);
  receivedTimeMillis_ = StreamUtil::ReadLong(in);
  state_ = StreamUtil::ReadInt(in);
  installDataGid_ = StreamUtil::ReadInt(in);
  const int32_t n = StreamUtil::ReadInt(in);
  const int64_t left = in->Remaining();
  // Each entry takes eight bytes, two ints, so 20 bytes left allow at most two. The test comes
  // before the resize and keeps a damaged count from reserving a huge list; a negative remainder
  // skips the size part.
  if (n < 0 || (left >= 0 && n > left / 8)) {
    throw orvel::IllegalFileException(String(u"install bonus app count ") + orvel::JInteger::ToString(n));
  }
  gameAppliStateList_.resize(static_cast<size_t>(n));
  for (GameAppliState& s : gameAppliStateList_) s.Read(in);
}

void BonusItem::ClampBonusValue(int32_t max) {
  if (bonusValue_ > max) bonusValue_ = max;
}

void IbHelper::LaunchBonusFlow(const String& data, int32_t requestCode, const Listener& listener,
                               [[maybe_unused]] const String& extraData) {
  requestCode_ = requestCode;
  bonusListener_ = listener;
  const orvel::StringArray answer = orvel::OrvelPlugin::LaunchBonusFlow(data, requestCode_);
  // A short or null answer gives null pieces, so the fields can be picked without checking the
  // length each time.
  auto piece = [&](int32_t i) { return !answer.IsNull() && answer.Length() > i ? answer[i] : String(); };
  int32_t code = IBHELPER_BAD_RESPONSE;
  try {
    // A code that is not a number counts as a bad response.
    code = orvel::JInteger::ParseInt(piece(0));
  } catch (const std::exception&) {
    code = IBHELPER_BAD_RESPONSE;
  }
  const IbResult result{code, piece(1).IsNull() ? String(u"") : piece(1)};
  const String bonusText = piece(2);
  if (String::IsNullOrEmpty(bonusText)) {
    // Without bonus text the listener still gets the code and message as they came.
    bonusListener_(result, std::nullopt);
    return;
  }
  std::optional<BonusItem> bonus;
  try {
    bonus.emplace(orvel::IntentUtil::UnpackReceivedData(bonusText));
  } catch (const std::exception& e) {
    LogError(String(BAD_BONUS_TEXT) + u" " + sys::ExceptionText(e));
    // If unpacking or reading fails, the plugin's own code is replaced, so the listener never sees
    // it paired with a missing bonus.
    bonusListener_(IbResult{IBHELPER_BAD_RESPONSE, BAD_BONUS_TEXT}, std::nullopt);
    return;
  }
  bonusListener_(result, bonus);
}

void IbHelper::LogDebug(const String& msg) const {
  if (debugLog_) orvel::Log::DebugLog(debugTag_ + u": " + msg);
}

// Errors too are written only while debugLog_ is on.
void IbHelper::LogError(const String& msg) const {
  if (debugLog_) orvel::Log::DebugLog(debugTag_ + u": Install bonus error: " + msg);
}

}  // namespace game
