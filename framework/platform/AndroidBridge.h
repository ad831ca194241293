#pragma once
// The one bridge to the Android side: static calls on Android classes by
// class and method name, static field reads and writes, and calls on object
// handles that the bridge hands out and that are released after use. Every
// facade of the platform (OrvelPlugin, JavaPlugin, DisplayMetrics, the
// native call utilities, the text-entry panels) reaches Android only
// through it, and only on the device platform: OrvelPlugin::IsDevicePlatform
// is true when APPLI_TYPE is Android, the editor switch is off and the
// installed bridge is a device (IsDevice).
//
// The product's bridge is OffDeviceAndroid: it is no device, so every facade
// gives its fixed off-device answer, and it refuses any call that reaches it
// (InvalidOperationException). Tests install a recording bridge that is a
// device, answers as scripted and keeps every call (kind, class or object,
// member, arguments), so they see what the device would be asked.
//
// Rules for callers (the interface is stable; the text-entry panels use it
// too):
//   - Call it only inside a closure run on the UI thread
//     (IApplication::RunOnUiThread with waiting), and only when
//     OrvelPlugin::IsDevicePlatform() is true.
//   - Arguments and answers are JavaValue: none, boolean, Java int (int32_t),
//     long (int64_t), float, text, byte, int, long and text arrays, or an
//     object handle (JavaObject). Read an answer with JavaAs<T>.
//   - Release every object handle a call answers (Release), also on
//     failure (a sys::ScopeGuard).
//   - A failure on the Android side is an exception that passes to the
//     caller through the UI-thread hand-over.

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

// A handle of an Android object; 0 is no object.
struct JavaObject {
  int64_t handle = 0;
  bool operator==(const JavaObject&) const = default;
};

using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, String, ByteArray, IntArray,
                               LongArray, StringArray, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// The answer as T: the value when it holds T; T's empty value (0, false,
// null text or array, no object) when the answer is none. Any other kind
// raises sys::InvalidCastException.
template <class T>
T JavaAs(const JavaValue& value) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  if (std::holds_alternative<std::monostate>(value)) return T{};
  throw sys::InvalidCastException(u"The Android answer has another type.");
}

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  // Whether a device stands behind the bridge.
  virtual bool IsDevice() const = 0;

  // Static method `method` of the class with the fully qualified name
  // `javaClass` ("orvel.android.plugin.Utility").
  virtual JavaValue CallStatic(const String& javaClass, const String& method, const JavaArgs& args) = 0;
  virtual JavaValue GetStatic(const String& javaClass, const String& field) = 0;
  virtual void SetStatic(const String& javaClass, const String& field, const JavaValue& value) = 0;
  // A new object of the class made with the constructor taking `args`.
  virtual JavaObject NewObject(const String& javaClass, const JavaArgs& args) = 0;
  // Instance method and field of an object handle.
  virtual JavaValue Call(JavaObject object, const String& method, const JavaArgs& args) = 0;
  virtual JavaValue Get(JavaObject object, const String& field) = 0;
  // The engine's current Android activity.
  virtual JavaObject CurrentActivity() = 0;
  virtual void Release(JavaObject object) = 0;

  // The installed bridge (OffDeviceAndroid until one is installed).
  static std::shared_ptr<AndroidBridge> Current();
  // Installs a bridge; null puts OffDeviceAndroid back.
  static void Install(std::shared_ptr<AndroidBridge> bridge);
};

// The product's bridge: there is no Android side on this machine.
class OffDeviceAndroid final : public AndroidBridge {
 public:
  bool IsDevice() const override { return false; }
  JavaValue CallStatic(const String& javaClass, const String& method, const JavaArgs& args) override;
  JavaValue GetStatic(const String& javaClass, const String& field) override;
  void SetStatic(const String& javaClass, const String& field, const JavaValue& value) override;
  JavaObject NewObject(const String& javaClass, const JavaArgs& args) override;
  JavaValue Call(JavaObject object, const String& method, const JavaArgs& args) override;
  JavaValue Get(JavaObject object, const String& field) override;
  JavaObject CurrentActivity() override;
  void Release(JavaObject object) override;
};

}  // namespace orvel
