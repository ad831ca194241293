#include "game/core/AppPlugin.h"

#include "framework/app/IApplication.h"
#include "framework/platform/AndroidBridge.h"

namespace game {

void AppPlugin::Init(int32_t language, bool log) {
  const auto bridge = orvel::AndroidBridge::Current();
  if (!bridge->IsDevice()) return;
  bridge->CallStatic(CONFIG_CLASS, u"init", {language, log});
}

void AppPlugin::Finish() {
  const auto bridge = orvel::AndroidBridge::Current();
  if (!bridge->IsDevice()) return;
  orvel::IApplication::RunOnUiThread([bridge] { bridge->CallStatic(CONFIG_CLASS, u"finish", {}); }, true);
}

}  // namespace game
