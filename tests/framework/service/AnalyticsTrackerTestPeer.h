/*
 * Gives tests a way to read the page-view tracker's internal record, taking the tracker's own lock
 * for each single read, so two reads in a row may belong to different page views if another thread
 * reports one between them.
 */
#pragma once
// Reads what the framework's page-view tracker accepted.

#include <mutex>

#include "framework/service/AnalyticsTracker.h"

namespace orvel::analytics {

class AnalyticsTrackerTestPeer {
 public:
  static int32_t Accepted() {
    std::lock_guard lock(AnalyticsTracker::acceptedLock_);
    return AnalyticsTracker::accepted_;
  }
  static bool LastPackageName() {
    std::lock_guard lock(AnalyticsTracker::acceptedLock_);
    return AnalyticsTracker::last_.packageName;
  }
  static String LastId() {
    std::lock_guard lock(AnalyticsTracker::acceptedLock_);
    return AnalyticsTracker::last_.id;
  }
  static StringArray LastPages() {
    std::lock_guard lock(AnalyticsTracker::acceptedLock_);
    return AnalyticsTracker::last_.pages;
  }
};

}  // namespace orvel::analytics
