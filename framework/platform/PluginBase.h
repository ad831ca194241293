#pragma once
// General helpers that make one call of the Android bridge (a static or
// instance method, a static or instance field read) on the application's UI
// thread while the caller waits, and give its answer, or its failure raised
// in the caller's thread. Off the device platform
// (OrvelPlugin::IsDevicePlatform) no call is made and the answer is none
// (T's empty value, see JavaAs); the test is made on the UI thread, inside
// the call's closure, as every facade of the platform does.
//
// The facades make their bridge calls inside their own closures; these
// helpers are for a single call that needs no closure of its own.

#include <functional>

#include "framework/platform/AndroidBridge.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class PluginBase {
 public:
  PluginBase() = delete;

  // Static method `methodName` of the class named `javaClass`.
  static void CallStatic(const String& javaClass, const String& methodName, const JavaArgs& args);
  // Instance method `methodName` of the object handle.
  static void Call(JavaObject javaObject, const String& methodName, const JavaArgs& args);

  template <class T>
  static T CallStatic(const String& javaClass, const String& methodName, const JavaArgs& args) {
    return JavaAs<T>(run([&](AndroidBridge& b) { return b.CallStatic(javaClass, methodName, args); }));
  }
  template <class T>
  static T Call(JavaObject javaObject, const String& methodName, const JavaArgs& args) {
    return JavaAs<T>(run([&](AndroidBridge& b) { return b.Call(javaObject, methodName, args); }));
  }
  // Static field `fieldName` of the class.
  template <class T>
  static T GetStatic(const String& javaClass, const String& fieldName) {
    return JavaAs<T>(run([&](AndroidBridge& b) { return b.GetStatic(javaClass, fieldName); }));
  }
  // Instance field `fieldName` of the object handle.
  template <class T>
  static T Get(JavaObject javaObject, const String& fieldName) {
    return JavaAs<T>(run([&](AndroidBridge& b) { return b.Get(javaObject, fieldName); }));
  }

 private:
  // Runs the call on the UI thread, waiting; none off the device platform.
  static JavaValue run(const std::function<JavaValue(AndroidBridge&)>& call);
};

}  // namespace orvel
