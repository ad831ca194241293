/*
 * Checks that the game's page-view calls pass on the right property id, package-name flag and
 * path, by making a call and reading back through the test peer what the framework tracker last
 * received. The fixture resets that tracker before and after each test and restores the property
 * id, because both are static and would carry over into later tests.
 */
#include <gtest/gtest.h>

#include "game/core/AnalyticsTracker.h"
#include "tests/framework/service/AnalyticsTrackerTestPeer.h"

namespace game {
namespace {

using orvel::analytics::AnalyticsTrackerTestPeer;

class AnalyticsTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orvel::analytics::AnalyticsTracker::ResetForTest();
    saved_ = AnalyticsTracker::PROPERTY_ID.Get();
  }
  void TearDown() override {
    AnalyticsTracker::PROPERTY_ID.Set(saved_);
    orvel::analytics::AnalyticsTracker::ResetForTest();
  }
  orvel::String saved_;
};

TEST_F(AnalyticsTrackerTest, ThePageNamesBecomeOnePathForTheFrameworkTracker) {
  struct Case {
    orvel::StringArray pages;
    const char16_t* path;
  };
  const Case cases[] = {
      {orvel::StringArray{u"title", u"start"}, u"title/start"},
      {orvel::StringArray{u"menu"}, u"menu"},
      {orvel::StringArray(0), u""},
      {orvel::StringArray{u"shop", orvel::String(), u"buy"}, u"shop//buy"},
  };
  // Any number of names arrives as an array of one string joined by slashes. The
  // default-constructed name adds no text but keeps its slash, hence shop//buy, and an empty list
  // still hands over one empty path.
  for (const Case& c : cases) {
    AnalyticsTracker::TrackPageViewId(true, u"UA-9", c.pages);
    EXPECT_EQ(AnalyticsTrackerTestPeer::LastId(), u"UA-9");
    EXPECT_TRUE(AnalyticsTrackerTestPeer::LastPackageName());
    const orvel::StringArray handed = AnalyticsTrackerTestPeer::LastPages();
    ASSERT_EQ(handed.Length(), 1);
    EXPECT_EQ(handed[0], c.path);
  }
}

TEST_F(AnalyticsTrackerTest, APageViewGoesUnderTheDeploymentsPropertyId) {
  AnalyticsTracker::PROPERTY_ID.Set(u"UA-DEPLOY");
  AnalyticsTracker::TrackPageView(false, orvel::StringArray{u"title"});
  EXPECT_EQ(AnalyticsTrackerTestPeer::Accepted(), 1);
  EXPECT_EQ(AnalyticsTrackerTestPeer::LastId(), u"UA-DEPLOY");
  EXPECT_FALSE(AnalyticsTrackerTestPeer::LastPackageName());
  EXPECT_EQ(AnalyticsTrackerTestPeer::LastPages()[0], u"title");
}

}  // namespace
}  // namespace game
