#pragma once
// The framework's notification manager: local notifications scheduled on
// the device through the Android plug-in, push notifications to other
// players through the online service, the values that arriving
// notifications deliver (kept in the preference "_notification_data",
// joined by "\n"), the notification filter level and the registration of
// the device's push token. The game registers its subclass.
//
// An option text is directives separated by blanks that the plug-in reads:
// "@id n", "@level n" (0 local, 1 push when the caller gave none),
// "@multiline on" and, for a push, "@text body". A push's body is a
// player's text: each "@" in it goes out as the full-width "＠", so the
// body never adds a directive.
//
// A delivered value holding a line break is kept as its lines (empty ones
// dropped), as the stored text gives them back: the list in memory is the
// one the next start restores.
//
// The values and the accessors belong to the UI thread; RegistFcmToken runs
// on a worker of its own.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class NotifyManager {
 public:
  enum class FilterLevel : int32_t { None = 0, Important = 1, Middle = 2, All = 3 };
  static constexpr const char16_t* NOTIFY_DATA_PREFS = u"_notification_data";
  static constexpr const char16_t* FCM_ID_PREFS = u"@GCM_ID";

  // Restores the stored values and the plug-in's filter level.
  NotifyManager();
  virtual ~NotifyManager() = default;
  NotifyManager(const NotifyManager&) = delete;
  NotifyManager& operator=(const NotifyManager&) = delete;

  // The registered manager, or null.
  static NotifyManager* GetInstance() { return instance_.load(); }

  // The game schedules its local notifications here.
  virtual void OnNotify() {}
  // The game reacts to newly arrived values here.
  virtual void OnReceiveValue() {}

  // A local notification `delay` ms from now: "@id " + id + " " + the
  // custom field, "@level 0 " put before it unless it holds a level
  // directive (a search for "\b@level\s").
  void SendString(int32_t id, int64_t delay, const String& text, const String& customField);
  void SendString(int64_t delay, const String& text, const String& customField) {
    SendString(0, delay, text, customField);
  }
  void SendText(int32_t id, int64_t delay, const String& text, const String& customField);
  void SendText(int64_t delay, const String& text, const String& customField) { SendText(0, delay, text, customField); }
  // A push to the player with `friendId` through the online client
  // (PushMessage); id -1 sends no key. Nothing without a registered client.
  void SendPushString(int32_t id, const String& friendId, const String& text, const String& customField);
  void SendPushString(const String& friendId, const String& text, const String& customField) {
    SendPushString(100, friendId, text, customField);
  }
  void SendPushText(int32_t id, const String& friendId, const String& text, const String& customField);
  void SendPushText(const String& friendId, const String& text, const String& customField) {
    SendPushText(100, friendId, text, customField);
  }
  // The application goes to the background / a game stops: cancels the
  // alarms and lets the game schedule its notifications, while a game is
  // played.
  void DoNotify();
  void DoCancel();

  int32_t GetValuesNum() const { return static_cast<int32_t>(values_.size()); }
  // Null for an index outside the list.
  String GetValue(int32_t index) const;
  // Removes the values at the indices (outside ones ignored, duplicates once).
  void RemoveValues(const std::vector<int32_t>& indices);
  void ClearValues();
  // Stores the values; a failure is logged and the stored text stays.
  void SaveValues();
  // Collects the values the plug-in delivered; failures are logged.
  void UpdateValues();

  FilterLevel GetFilterLevel() const { return filterLevel_.load(); }
  void SetFilterLevel(FilterLevel level);
  void SetPushEnable(bool enable) { pushEnable_.store(enable); }
  bool IsPushEnable() const { return pushEnable_.load(); }

  // The token registration on a worker of its own (see RegistFcmTokenNow).
  static void RegistFcmToken();
  // Posts the plug-in's push token with the advertising id, country,
  // package, product id and language to the notification server, without
  // the post mark (on this thread's post alone: the switch stays as it is
  // for every other request), then keeps it under "@GCM_ID". Failures are
  // logged.
  static void RegistFcmTokenNow();
  // The body of the registration, each value URL-encoded.
  static String MakeFcmBody(const String& token, const String& adid, const String& country, const String& pkg,
                            int32_t pid, const String& lang);
  // "\b@level\s" is found in the text.
  static bool HasLevel(const String& customField);
  // The body of a push: "@id " + id + "@text " + text (its "@" made "＠")
  // + " " + the custom field, "@level 1 " put before the field unless it
  // holds a level directive.
  static String PushMessage(int32_t id, const String& text, const String& customField);
  // The stored text's values: split at "\n", empty entries dropped (none
  // for null).
  static std::vector<String> SplitValues(const String& stored);
  // The values joined by "\n".
  static String JoinValues(const std::vector<String>& values);

 protected:
  static void Register(NotifyManager* manager) { instance_.store(manager); }
  std::atomic<bool> pushEnable_{false};

 private:
  static inline std::atomic<NotifyManager*> instance_{nullptr};
  std::vector<String> values_;
  std::atomic<FilterLevel> filterLevel_{FilterLevel::All};
};

}  // namespace orvel
