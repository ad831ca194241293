#pragma once
// The call pattern shared by the OrvelPlugin sources (not part of the
// facade's interface).

#include <utility>

#include "framework/app/IApplication.h"
#include "framework/platform/AndroidBridge.h"
#include "framework/platform/OrvelPlugin.h"

namespace orvel {

class OrvelPluginDetail {
 public:
  // Runs `work` on the UI thread while the caller waits and answers its
  // result (the queued form; at once on the UI thread). Without a device
  // there is no Android call to make: the work gives its off-device answer
  // on the calling thread, so that a worker does not wait a frame for a
  // fixed answer. Work that touches the engine off the device uses OnUi.
  template <class F>
  static auto Queued(F&& work) {
    if (!AndroidBridge::Current()->IsDevice()) return work();
    return OnUi(std::forward<F>(work));
  }
  // Always on the UI thread, the caller waiting.
  template <class F>
  static auto OnUi(F&& work) {
    using T = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<T>) {
      IApplication::RunOnUiThread(std::forward<F>(work), true);
    } else {
      T answer{};
      IApplication::RunOnUiThread([&] { answer = work(); }, true);
      return answer;
    }
  }
  // The direct form: on the UI thread at once, else queued.
  template <class F>
  static auto Direct(F&& twin) {
    if (IApplication::CheckUiThread()) return twin();
    return Queued(std::forward<F>(twin));
  }

  // A static method of the plug-in's Utility class.
  static JavaValue Utility(const char16_t* method, const JavaArgs& args = {}) {
    return AndroidBridge::Current()->CallStatic(OrvelPlugin::UTILITY_CLASS, method, args);
  }
  template <class T>
  static T Utility(const char16_t* method, const JavaArgs& args = {}) {
    return JavaAs<T>(Utility(method, args));
  }

  // The plug-in is reached where only the editor keeps it away: some
  // operations test for the editor alone. Off a device nothing answers.
  static bool HasPlugin() { return !Config::OMBRA_EDITOR.load() && AndroidBridge::Current()->IsDevice(); }

  // The application's resolution scale ratio in percent (100 without one).
  static float ResolutionScaleRatio() {
    IApplication* app = IApplication::GetCurrentApp();
    return app ? app->GetResolutionScaleRatio() : 100.0f;
  }
  // A size the Android side reports, scaled by the resolution scale ratio.
  static int32_t Scaled(int32_t h) { return sys::ToInt(ResolutionScaleRatio() * static_cast<float>(h) / 100 + 0.01f); }
};

}  // namespace orvel
