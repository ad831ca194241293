#include "framework/platform/OrvelPlugin.h"

#include <mutex>
#include <vector>

#include "engine/device/DebugConsole.h"
#include "engine/host/Engine.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

struct BridgeState {
  std::mutex mutex;
  std::shared_ptr<PreferenceBridge> bridge;
};

BridgeState& Bridge() {
  static BridgeState s;
  return s;
}

// The bridge when preferences are kept, else null.
std::shared_ptr<PreferenceBridge> ActiveBridge() {
  if (!OrvelPlugin::IsDevicePlatform()) return nullptr;
  std::lock_guard lock(Bridge().mutex);
  return Bridge().bridge;
}

}  // namespace

bool OrvelPlugin::IsDevicePlatform() {
  return Config::APPLI_TYPE.load() == Config::APPLITYPE_ANDROID && !Config::OMBRA_EDITOR.load();
}

String OrvelPlugin::GetPackageName() { return String(u""); }

void OrvelPlugin::SetPreferenceBridge(std::shared_ptr<PreferenceBridge> bridge) {
  std::lock_guard lock(Bridge().mutex);
  Bridge().bridge = std::move(bridge);
}

bool OrvelPlugin::HasPreferenceStore() { return ActiveBridge() != nullptr; }

StringArray OrvelPlugin::GetPreferenceKeys() {
  StringArray all;
  if (auto bridge = ActiveBridge()) {
    IApplication::RunOnUiThread([&] { all = bridge->Keys(); }, true);
  }
  if (all.IsNull()) return StringArray(0);
  const String root = Config::ROOT_FOLDER.Get();
  std::vector<String> mine;
  for (int32_t i = 0; i < all.Length(); ++i) {
    const String& key = all[i];
    if (key.IsNull()) continue;
    if (String::IsNullOrEmpty(root)) {
      if (key.IndexOf(u'/') < 0) mine.push_back(key);
    } else if (key.StartsWith(root)) {
      mine.push_back(key.Substring(root.Length()));
    }
  }
  return StringArray::From(mine);
}

ByteArray OrvelPlugin::GetPreference(const String& key) {
  auto bridge = ActiveBridge();
  if (!bridge) return {};
  const String full = Config::ROOT_FOLDER.Get() + key;
  ByteArray data;
  IApplication::RunOnUiThread([&] { data = bridge->Get(full); }, true);
  return data;
}

void OrvelPlugin::PutPreference(const String& key, const ByteArray& data) {
  auto bridge = ActiveBridge();
  if (!bridge) return;
  const String full = Config::ROOT_FOLDER.Get() + key;
  IApplication::RunOnUiThread([&] { bridge->Put(full, data); }, true);
}

void OrvelPlugin::RemovePreference(const String& key) {
  auto bridge = ActiveBridge();
  if (!bridge) return;
  const String full = Config::ROOT_FOLDER.Get() + key;
  IApplication::RunOnUiThread([&] { bridge->Remove(full); }, true);
}

bool OrvelPlugin::IsOwner() { return true; }

int64_t OrvelPlugin::GetSerialNumberForUser() { return 0; }

void OrvelPlugin::ShowToast(const String& text, int32_t duration) {
  (void)duration;  // only the Android side knows toast lengths
  IApplication::RunOnUiThread([&] { engine::DebugConsole::Write(text); }, true);
}

void OrvelPlugin::LogAndroidOnly(const String& text) {
  if (IsDevicePlatform() && Config::PRINT.load()) Log::DebugLog(text);
}

bool OrvelPlugin::SetClockTime(int64_t /*time*/, int32_t /*precision*/) { return false; }

int64_t OrvelPlugin::GetClockTime() { return JSystem::CurrentTimeMillis(); }

int32_t OrvelPlugin::GetWidth() {
  const int32_t width = engine::Engine::GetScreenWidth();
  lastCanvasWidth_.store(width);
  return width;
}

int32_t OrvelPlugin::GetHeight() {
  const int32_t height = engine::Engine::GetScreenHeight();
  lastCanvasHeight_.store(height);
  return height;
}

void OrvelPlugin::Vibrator(const LongArray& /*pattern*/) {}

}  // namespace orvel
