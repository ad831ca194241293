// Banner and interstitial ads off the device: ad unit ids per language, the
// banner height, the banner's life on the canvas, the count-down notice and
// the interstitial's blocking calls that answer at once.
#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/lang/Language.h"
#include "framework/platform/AdMobPlugin.h"
#include "framework/platform/AdMobView.h"
#include "framework/platform/DisplayMetrics.h"
#include "framework/platform/InterstitialAd.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestApplication.h"

using namespace orvel;

namespace {

// Ads, canvas and language hold static state, so it is reset both before and after each test. The
// two members keep Config and the application in a known state around it.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    // A test sets the density by hand; Update reads the metrics again so that value does not reach
    // later suites.
    DisplayMetrics::Update();
  }
  static void Reset() {
    AdMobPlugin::ResetForTest();
    AdMobView::ResetForTest();
    InterstitialAd::ResetForTest();
    Canvas::ResetForTest();
    Language::SetPriorityLanguage(-1);
  }

  testsupport::ConfigSnapshot config_;
  testsupport::TestApplication app_;
};

// A text without tags serves both languages. Otherwise the id is the word after the language's
// tag, ending at white space or the next @, so "@ja  a@b" gives "a". The tag needs white space
// behind it: "@jaunit" gives nothing. If the wanted language has no tag the id is empty; the other
// language's id is not used instead.
TEST_F(AdsTest, AdUnitIdsArePickedByLanguage) {
  struct Case {
    const char16_t* text;
    bool japanese;
    const char16_t* id;
  } cases[] = {
      {u"unit-1", true, u"unit-1"},
      {u"@ja jp-unit @en en-unit", true, u"jp-unit"},
      {u"@ja jp-unit @en en-unit", false, u"en-unit"},
      {u"@en\ten-unit@ja\njp-unit", true, u"jp-unit"},
      {u"@en en-unit", true, u""},
      {u"@ja @en x", true, u""},
      {u"@jaunit", true, u""},
      {u"@ja  a@b", true, u"a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AdMobPlugin::LanguageAdUnitId(c.text, c.japanese), String(c.id))
        << String(c.text).ToUtf8() << " " << c.japanese;
  }
}

// The notice counts down from 4000 ms and drops the fraction: after 1 ms, 3999 are left and show
// as 3; after 1001 ms, 2999 show as 2. Past the end it stays at 0 and does not turn negative.
TEST_F(AdsTest, TheCountDownShowsWholeSecondsLeft) {
  struct Case {
    int64_t elapsed;
    int32_t seconds;
  } cases[] = {{0, 4}, {1, 3}, {1000, 3}, {1001, 2}, {2000, 2}, {2001, 1}, {3000, 1}, {3001, 0}, {9000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(InterstitialAd::CountDownSeconds(50000, 50000 + c.elapsed), c.seconds) << c.elapsed;
  }
  // The wording depends on the language, so Japanese is forced before the texts are compared.
  Language::SetPriorityLanguage(Language::JAPANESE);
  ASSERT_TRUE(Language::Japanese());
  const std::pair<int32_t, const char16_t*> texts[] = {{3, u"広告まで 3秒"}, {0, u"広告まで 0秒"}};
  for (const auto& [seconds, text] : texts) EXPECT_EQ(InterstitialAd::CountDownText(seconds), String(text));
}

// Density 2.0 gives 100, and that value is kept when the density rises to 3.0. AD_SIZE 4 is looked
// at before the kept value, or the last call would still give 100.
TEST_F(AdsTest, TheBannerHeightFollowsTheDensityOnceOrTheSmartBanner) {
  Config::AD_SIZE = 0;
  DisplayMetrics::SetDensity(2.0f);
  EXPECT_EQ(AdMobView::GetAdHeight(), 100);
  DisplayMetrics::SetDensity(3.0f);  // reckoned once
  EXPECT_EQ(AdMobView::GetAdHeight(), 100);
  Config::AD_SIZE = 4;  // a smart banner's own height; none here
  EXPECT_EQ(AdMobView::GetAdHeight(), 0);
}

// Each refusal leaves one condition unmet: ads switched off, ads not ready, then running in the
// editor. Only when all three are right does the call post a change and return true.
TEST_F(AdsTest, TheCanvasPostsOneBannerChangeWhenAdsAreOn) {
  Canvas& canvas = Canvas::GetInstance();
  Config::OMBRA_EDITOR = false;
  Config::AD_SIZE = 3;
  Config::ADMOB_ENABLE = false;
  EXPECT_FALSE(canvas.UpdateAdMobView());  // already in line
  Config::ADMOB_ENABLE = true;
  IApplication::SetReadyAd(false);
  EXPECT_FALSE(canvas.UpdateAdMobView());
  IApplication::SetReadyAd(true);
  Config::OMBRA_EDITOR = true;
  EXPECT_FALSE(canvas.UpdateAdMobView());
  Config::OMBRA_EDITOR = false;
  // Still 0, so none of the refused calls got as far as creating a banner.
  EXPECT_EQ(AdMobPlugin::AdSize(), 0);
  EXPECT_TRUE(canvas.UpdateAdMobView());
  // The creation ran on this (UI) thread; off the device it gives no banner.
  EXPECT_EQ(AdMobPlugin::AdSize(), 3);
  EXPECT_EQ(canvas.GetAdMobView(), nullptr);
  // Moving the banner when there is none must neither fail nor create one.
  AdMobView::SetAdmobPosition(2);
  EXPECT_EQ(canvas.GetAdMobView(), nullptr);
}

TEST_F(AdsTest, InterstitialCallsAnswerAtOnceOffTheDevice) {
  InterstitialAd ad;
  // An id that was never set throws, whereas the empty id set below is accepted and merely fails
  // to load.
  EXPECT_THROW(ad.Load(), sys::ArgumentException);
  ad.SetAdUnitId(u"@en only-en");
  Language::SetPriorityLanguage(Language::JAPANESE);
  // Set again now that Japanese is forced: the text has only an @en part, so the picked id is
  // empty.
  ad.SetAdUnitId(u"@en only-en");
  EXPECT_EQ(ad.GetAdUnitId(), String(u""));
  EXPECT_FALSE(ad.Load());  // an empty id is handed on; no ad object comes back
  EXPECT_FALSE(InterstitialAd::IsShowLoading());
  EXPECT_EQ(ad.GetState(), -1);
  EXPECT_FALSE(ad.IsLoaded());
  ad.Show();
  EXPECT_FALSE(InterstitialAd::IsShowCountDown());
  ad.Dispose();
  // Dispose may be called twice; the state stays at -1 throughout.
  ad.Dispose();
  EXPECT_EQ(ad.GetState(), -1);
}

TEST_F(AdsTest, WithoutANoticeTheDrawingIsLeftAlone) {
  Graphics g;
  // A scale set on purpose, so that a DrawLoading that sets or resets it would be noticed even
  // with no notice to draw.
  g.Scale(80);
  const auto font = g.GetFont();
  InterstitialAd ad;  // count-down on, but not running
  InterstitialAd::DrawLoading(g);
  EXPECT_EQ(g.GetScale(), 80);
  EXPECT_EQ(g.GetFont(), font);
}

}  // namespace
