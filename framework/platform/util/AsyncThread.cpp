/*
 * Starts a task through the bridge, polls it and fetches its result, making each bridge call in a
 * closure on the UI thread. The closures write to this method's locals by reference, which works
 * because every hand-over waits for its closure to finish.
 */
#include "framework/platform/util/AsyncThread.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/Log.h"

namespace orvel::native::util {

String AsyncThread::CallStatic(const String& javaClass, const String& methodName, const JavaArgs& args) {
  JavaObject task;
  IApplication::RunOnUiThread(
      [&] {
        if (OrvelPlugin::IsDevicePlatform())
          task = JavaAs<JavaObject>(AndroidBridge::Current()->CallStatic(javaClass, methodName, args));
      },
      true);
  if (task.handle == 0) return String();
  // Created only once a task exists, so the release covers both the timeout return and the normal
  // one.
  auto release = sys::ScopeGuard([&] {
    IApplication::RunOnUiThread([&] { AndroidBridge::Current()->Release(task); }, true);
  });

  String result;
  const auto poll = [&] {
    bool stop = false;
    IApplication::RunOnUiThread(
        [&] {
          auto bridge = AndroidBridge::Current();
          // While the task runs, stop stays false and Wait polls again. The result is fetched in
          // the same closure that sees the task ended, which saves another hand-over.
          if (JavaAs<bool>(bridge->Call(task, u"isRunning", {}))) return;
          result = JavaAs<String>(bridge->Call(task, u"getResult", {}));
          stop = true;
        },
        true);
    return stop;
  };
  if (!IApplication::Wait(poll, PollInterval.load(), Timeout.load())) {
    Log::Info(u"[AsyncThread.CallStatic] " + methodName + u" timed out", nullptr);
    return String();
  }
  return result;
}

}  // namespace orvel::native::util
