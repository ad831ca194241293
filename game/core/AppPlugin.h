#pragma once
// The game's own Android classes: "plugin.Config" is started with the
// language and the log switch when the application is created and finished
// when it is destroyed. Off the device there is no Android side and both
// calls do nothing.

#include <cstdint>

namespace game {

class AppPlugin {
 public:
  static constexpr const char16_t* CONFIG_CLASS = u"plugin.Config";

  AppPlugin() = delete;

  // Runs on the calling thread; a failure of the Android call goes to the
  // caller.
  static void Init(int32_t language, bool log);
  // Has the UI thread make the call and waits for it.
  static void Finish();
};

}  // namespace game
