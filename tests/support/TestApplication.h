#pragma once
// An application registered for one test, with the test's thread as its UI
// thread; visible and focused, as the engine's start leaves it.

#include "framework/app/IApplication.h"
#include "framework/runtime/lang/JThread.h"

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
};

}  // namespace testsupport
