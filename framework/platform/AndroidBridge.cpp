/*
 * Keeps the one installed bridge in a mutex-guarded slot and supplies the bridge used off the
 * device. Current() copies the shared pointer under the lock, so a caller's bridge stays alive
 * when Install() swaps the slot during a call. The slot starts with OffDeviceAndroid and Install()
 * replaces null with one, so Current() never answers null.
 */
#include "framework/platform/AndroidBridge.h"

#include <mutex>

namespace orvel {

namespace {

struct Installed {
  std::mutex mutex;
  std::shared_ptr<AndroidBridge> bridge = std::make_shared<OffDeviceAndroid>();
};

Installed& Slot() {
  static Installed s;
  return s;
}

[[noreturn]] void NoAndroid(const String& what) {
  throw sys::InvalidOperationException(u"There is no Android side to call: " + what);
}

}  // namespace

std::shared_ptr<AndroidBridge> AndroidBridge::Current() {
  std::lock_guard lock(Slot().mutex);
  return Slot().bridge;
}

void AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
  std::lock_guard lock(Slot().mutex);
  Slot().bridge = bridge ? std::move(bridge) : std::make_shared<OffDeviceAndroid>();
}

JavaValue OffDeviceAndroid::CallStatic(const String& javaClass, const String& method, const JavaArgs&) {
  NoAndroid(javaClass + u"." + method);
}

JavaValue OffDeviceAndroid::GetStatic(const String& javaClass, const String& field) {
  NoAndroid(javaClass + u"." + field);
}

void OffDeviceAndroid::SetStatic(const String& javaClass, const String& field, const JavaValue&) {
  NoAndroid(javaClass + u"." + field);
}

JavaObject OffDeviceAndroid::NewObject(const String& javaClass, const JavaArgs&) { NoAndroid(javaClass); }

JavaValue OffDeviceAndroid::Call(JavaObject, const String& method, const JavaArgs&) { NoAndroid(method); }

JavaValue OffDeviceAndroid::Get(JavaObject, const String& field) { NoAndroid(field); }

JavaObject OffDeviceAndroid::CurrentActivity() { NoAndroid(u"the current activity"); }

// Does nothing rather than throw: this bridge hands out no handles, and callers release from scope
// guards, which also run while another exception unwinds.
void OffDeviceAndroid::Release(JavaObject) {}

}  // namespace orvel
