#pragma once
// The game's own Android classes: "plugin.Config" is started with the
// language and the log switch when the application is created and finished
// when it is destroyed; "plugin.Utility" launches a mail application for the
// friend screens' invitation mails. The calls reach Android only on the
// device platform (OrvelPlugin::IsDevicePlatform); off the device they do
// nothing.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace game {

class AppPlugin {
 public:
  // The Android classes the bridge names.
  static constexpr const char16_t* CONFIG_CLASS = u"plugin.Config";
  static constexpr const char16_t* UTILITY_CLASS = u"plugin.Utility";

  AppPlugin() = delete;

  // Runs on the calling thread; a failure of the Android call goes to the
  // caller.
  static void Init(int32_t language, bool log);
  // Has the UI thread make the call and waits for it; a failure there comes
  // back to the caller.
  static void Finish();
  // A mail application with the subject and the body, through the UI
  // thread as Finish.
  static void LaunchMailer(const orvel::String& subject, const orvel::String& text);
};

}  // namespace game
