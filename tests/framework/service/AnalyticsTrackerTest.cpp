#include <gtest/gtest.h>

#include "framework/service/AnalyticsTracker.h"
#include "tests/framework/service/AnalyticsTrackerTestPeer.h"

namespace orvel::analytics {
namespace {

TEST(AnalyticsTracker, APageViewIsAcceptedAsItCameAndNothingElseHappens) {
  AnalyticsTracker::ResetForTest();
  AnalyticsTracker::TrackPageView(true, u"UA-1", StringArray{u"title/start"});
  AnalyticsTracker::TrackPageView(false, u"UA-2", StringArray{u"menu"});
  EXPECT_EQ(AnalyticsTrackerTestPeer::Accepted(), 2);
  EXPECT_FALSE(AnalyticsTrackerTestPeer::LastPackageName());
  EXPECT_EQ(AnalyticsTrackerTestPeer::LastId(), u"UA-2");
  const StringArray pages = AnalyticsTrackerTestPeer::LastPages();
  ASSERT_EQ(pages.Length(), 1);
  EXPECT_EQ(pages[0], u"menu");
  AnalyticsTracker::ResetForTest();
  EXPECT_EQ(AnalyticsTrackerTestPeer::Accepted(), 0);
}

}  // namespace
}  // namespace orvel::analytics
