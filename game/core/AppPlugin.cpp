/*
 * Turns each request into a static call by class and method name over the Android bridge. The
 * platform check comes first in each method, so off the device the bridge is not even looked up.
 */
#include "game/core/AppPlugin.h"

#include "framework/app/IApplication.h"
#include "framework/platform/AndroidBridge.h"
#include "framework/platform/OrvelPlugin.h"

namespace game {

void AppPlugin::Init(int32_t language, bool log) {
  if (!orvel::OrvelPlugin::IsDevicePlatform()) return;
  orvel::AndroidBridge::Current()->CallStatic(CONFIG_CLASS, u"init", {language, log});
}

void AppPlugin::Finish() {
  if (!orvel::OrvelPlugin::IsDevicePlatform()) return;
  // Looked up on the calling thread and captured by value, so the lambda needs no lookup on the UI
  // thread.
  const auto bridge = orvel::AndroidBridge::Current();
  orvel::IApplication::RunOnUiThread([bridge] { bridge->CallStatic(CONFIG_CLASS, u"finish", {}); }, true);
}

void AppPlugin::LaunchMailer(const orvel::String& subject, const orvel::String& text) {
  if (!orvel::OrvelPlugin::IsDevicePlatform()) return;
  const auto bridge = orvel::AndroidBridge::Current();
  orvel::IApplication::RunOnUiThread(
      [bridge, subject, text] { bridge->CallStatic(UTILITY_CLASS, u"launchMailer", {subject, text}); }, true);
}

}  // namespace game
