#pragma once
// The install bonus's exchange with the studio's companion club app through
// the Android plug-in's bonus flow: the answer's response code and message
// (IbResult) and at most one bonus (BonusItem).
//
// A received bonus (big-endian): int gid, int bonus value, long received
// time (ms), int state, int install-data id, int count, then count times
// (int app id, int flags). It comes from another app: its count is checked
// against the bytes left before anything is allocated.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

using orvel::ByteArray;
using orvel::String;

// One app's state as the companion app hands it over.
struct GameAppliState {
  int32_t gid_ = 0;
  int32_t flag_ = 0;
  void Write(const orvel::OutputStreamPtr& os) const;
  void Read(const orvel::InputStreamPtr& in);
  bool operator==(const GameAppliState&) const = default;
};

// One bonus received, by its install-data id.
struct InstallDataInfo {
  int32_t gid_ = 0;
  int64_t gottenTime_ = 0;
};

class BonusItem {
 public:
  BonusItem() = default;
  // Reads the layout above; a short or oversized form raises its read error.
  explicit BonusItem(const ByteArray& data);
  explicit BonusItem(const orvel::InputStreamPtr& in);

  int32_t GetGid() const { return gid_; }
  int32_t GetBonusValue() const { return bonusValue_; }
  int64_t GetReceivedTimeMillis() const { return receivedTimeMillis_; }
  int32_t GetState() const { return state_; }
  int32_t GetInstallDataGid() const { return installDataGid_; }
  const std::vector<GameAppliState>& GetGameAppliStateList() const { return gameAppliStateList_; }
  // Lowers the bonus value to max.
  void ClampBonusValue(int32_t max);

  bool operator==(const BonusItem&) const = default;

 private:
  void read(const orvel::InputStreamPtr& in);

  int32_t gid_ = 0;
  int32_t bonusValue_ = 0;
  int64_t receivedTimeMillis_ = 0;
  int32_t state_ = 0;
  int32_t installDataGid_ = 0;
  std::vector<GameAppliState> gameAppliStateList_;
};

struct IbResult {
  int32_t response_ = 0;
  String message_;
  bool IsSuccess() const { return response_ == 0; }
};

class IbHelper {
 public:
  static constexpr int32_t RESPONSE_RESULT_OK = 0;
  static constexpr int32_t RESPONSE_RESULT_USER_CANCELED = 1;
  static constexpr int32_t RESPONSE_RESULT_ERROR = 2;
  static constexpr int32_t RESPONSE_RESULT_BONUS_ALREADY_RECEIVED = 3;
  static constexpr int32_t IBHELPER_BAD_RESPONSE = -1;
  static constexpr int32_t IBHELPER_ACTIVITY_NOT_FOUND_EXCEPTION = -2;
  static constexpr int32_t IBHELPER_USER_CANCELLED = -3;
  static constexpr int32_t IBHELPER_UNKNOWN_INSTALL_BONUS_RESPONSE = -4;
  static constexpr int32_t IBHELPER_UNKNOWN_ERROR = -5;
  static constexpr const char16_t* INTENT_ACTION_INSTALL_BONUS = u"net.quenvale.android.INSTALL_BONUS";
  static constexpr const char16_t* INTENT_EXTRA_RESPONSE_CODE = u"net.quenvale.android.Response";
  static constexpr const char16_t* INTENT_EXTRA_INSTALL_BONUS_DATA_VERSION =
      u"net.quenvale.android.InstallBonusDataVersion";
  static constexpr const char16_t* INTENT_EXTRA_INSTALL_BONUS_DATA = u"net.quenvale.android.InstallBonusData";
  static constexpr const char16_t* BAD_BONUS_TEXT = u"Failed to read install bonus data.";

  using Listener = std::function<void(const IbResult&, const std::optional<BonusItem>&)>;

  explicit IbHelper(bool debugLog) : debugLog_(debugLog) {}

  // Hands the packed payload to the plug-in's bonus flow and gives its
  // answer to the listener: the response code and message, and the bonus
  // when one came. A bonus text that does not read gives result -1 with
  // BAD_BONUS_TEXT and no bonus. Off the device the plug-in answers -2.
  // extraData is not used.
  void LaunchBonusFlow(const String& data, int32_t requestCode, const Listener& listener,
                       const String& extraData = String());
  void EnableDebugLogging(bool enable) { debugLog_ = enable; }
  // Both log only while debug logging is on, under debugTag_.
  void LogDebug(const String& msg) const;
  void LogError(const String& msg) const;
  // The request code of the latest flow.
  int32_t GetRequestCode() const { return requestCode_; }

 private:
  bool debugLog_;
  String debugTag_{u"IbHelper"};
  int32_t requestCode_ = 0;
  Listener bonusListener_;
};

}  // namespace game
