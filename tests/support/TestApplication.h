#pragma once
// An application registered for one test, with the test's thread as its UI
// thread; visible and focused, as the engine's start leaves it.

#include <cstddef>
#include <mutex>

#include "framework/app/IApplication.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

// Reaches the application's frame counter, which only its frame update moves.
class IApplicationTestPeer {
 public:
  static void SetTotalFrames(IApplication& app, int32_t frames) { app.totalFrames_.store(frames); }
  // The work waiting in the UI queue.
  static std::size_t QueuedTasks(IApplication& app) {
    std::lock_guard lock(app.lockUITask_);
    return app.uiMethodTasks_.size();
  }
};

}  // namespace orvel

namespace testsupport {

class TestApplication final : public orvel::IApplication {
 public:
  TestApplication() {
    orvel::JThread::ResetForTest();
    Init(this);
    RecordUiThread();
    MarkCreated();
    OnFocusChange(true);
  }
  ~TestApplication() override {
    Init(nullptr);
    orvel::JThread::ResetForTest();
  }
  void OnUpdate() override {}
  void OnDraw() override {}

  // Moves the frame counter as that many frame updates would.
  void SetTotalFrames(int32_t frames) { orvel::IApplicationTestPeer::SetTotalFrames(*this, frames); }
};

}  // namespace testsupport
