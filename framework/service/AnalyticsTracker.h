#pragma once
// The framework's page-view tracker. This build makes no hits: a page view
// handed to TrackPageView is accepted and neither queued nor sent. The
// tracker counts what it accepted and keeps the last one, so that a test
// can see what reached it. Any thread.

#include <cstdint>
#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel::analytics {

class AnalyticsTracker {
 public:
  AnalyticsTracker() = delete;

  // A page view of the tracking id `id` with its path segments.
  static void TrackPageView(bool packageName, const String& id, const StringArray& pages);

  // Forgets what was accepted (tests).
  static void ResetForTest();

 private:
  friend class AnalyticsTrackerTestPeer;
  struct PageView {
    bool packageName = false;
    String id;
    StringArray pages;
  };
  static std::mutex lock_;
  static int32_t accepted_;  // guarded by lock_
  static PageView last_;     // guarded by lock_
};

}  // namespace orvel::analytics
