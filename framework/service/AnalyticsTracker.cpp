#include "framework/service/AnalyticsTracker.h"

namespace orvel::analytics {

std::mutex AnalyticsTracker::lock_;
int32_t AnalyticsTracker::accepted_ = 0;
AnalyticsTracker::PageView AnalyticsTracker::last_;

void AnalyticsTracker::TrackPageView(bool packageName, const String& id, const StringArray& pages) {
  std::lock_guard lock(lock_);
  ++accepted_;
  last_ = PageView{packageName, id, pages};
}

void AnalyticsTracker::ResetForTest() {
  std::lock_guard lock(lock_);
  accepted_ = 0;
  last_ = PageView{};
}

}  // namespace orvel::analytics
