#pragma once
// The application the forms of a benchmark run in, with the benchmark's
// thread as its UI thread, visible and focused.

#include "framework/app/IApplication.h"

namespace benchkit {

class BenchApplication final : public orvel::IApplication {
 public:
  BenchApplication() {
    Init(this);
    RecordUiThread();
    MarkCreated();
    OnFocusChange(true);
  }
  ~BenchApplication() override { Init(nullptr); }
  BenchApplication(const BenchApplication&) = delete;
  BenchApplication& operator=(const BenchApplication&) = delete;
  void OnUpdate() override {}
  void OnDraw() override {}
};

}  // namespace benchkit
