/*
 * The calls without an answer wrap one bridge call in a closure for run, which carries it to the
 * UI thread and waits.
 */
#include "framework/platform/PluginBase.h"

#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"

namespace orvel {

JavaValue PluginBase::run(const std::function<JavaValue(AndroidBridge&)>& call) {
  // Filled by reference from the UI thread, which is valid because the final true makes
  // RunOnUiThread wait.
  JavaValue answer;
  IApplication::RunOnUiThread(
      [&] {
        if (!OrvelPlugin::IsDevicePlatform()) return;
        answer = call(*AndroidBridge::Current());
      },
      true);
  return answer;
}

void PluginBase::CallStatic(const String& javaClass, const String& methodName, const JavaArgs& args) {
  run([&](AndroidBridge& b) { return b.CallStatic(javaClass, methodName, args); });
}

void PluginBase::Call(JavaObject javaObject, const String& methodName, const JavaArgs& args) {
  run([&](AndroidBridge& b) { return b.Call(javaObject, methodName, args); });
}

}  // namespace orvel
