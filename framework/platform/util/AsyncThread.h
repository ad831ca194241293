#pragma once
// Runs a plug-in method that starts a long task on the Android side and
// waits for the task's result text.
//
// The start is one closure on the UI thread (the caller waits); the task
// object it answers is then asked "isRunning" until it answers false, and
// its "getResult" is the answer. Polls are PollInterval ms apart and give up
// after Timeout ms (the answer is then none); from a worker each poll is one
// hand-over to the UI thread, and on the UI thread the wait keeps draining
// the UI-thread queue between polls. The task object is released at the end.
// Off the device there is no task: the answer is none at once.

#include <atomic>
#include <cstdint>

#include "framework/platform/AndroidBridge.h"
#include "framework/runtime/lang/Base.h"

namespace orvel::native::util {

class AsyncThread {
 public:
  AsyncThread() = delete;

  static inline std::atomic<int32_t> PollInterval{10};
  static inline std::atomic<int32_t> Timeout{120000};

  static String CallStatic(const String& javaClass, const String& methodName, const JavaArgs& args);
};

}  // namespace orvel::native::util
