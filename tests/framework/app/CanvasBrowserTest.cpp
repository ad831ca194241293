// Links the canvas opens: the store rewrites, the language parameter, the
// review page and the links that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/lang/Language.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

class CanvasBrowserTest : public ::testing::Test {
 protected:
  // Config and the engine's list of opened links are static state, so each test sets its own
  // values here. The store and site addresses are test values that the expected links below are
  // built from.
  void SetUp() override {
    engine::Engine::ResetForTest();
    Config::OMBRA_EDITOR = false;
    Config::PID = 25;
    Config::ANDROID_STORE_PAGE = String(u"https://store.test/details");
    Config::URL_SITE = String(u"https://site.test/");
  }
  void TearDown() override { engine::Engine::ResetForTest(); }

  // The last link opened, or a readable mark if there is none, since back() on an empty vector is
  // undefined.
  static std::string Opened() {
    const auto urls = engine::Engine::GetOpenedUrls();
    return urls.empty() ? std::string("(nothing)") : urls.back();
  }

  // As a member it is built before SetUp writes to Config and destroyed after TearDown, so the
  // snapshot spans the changes made by a test.
  testsupport::ConfigSnapshot config_;
  testsupport::TestApplication app_;
};

// The id is cut out of the market link and put behind the store page address. Links rewritten this
// way get the referrer but no _lh, although a language is passed; links left alone get _lh, placed
// before a # part so that it stays in the query.
TEST_F(CanvasBrowserTest, MarketLinksBecomeTheStorePageWithTheHouseAdReferrer) {
  // The inner = and & are percent-encoded (%3D, %26), which keeps the three utm fields inside the
  // one referrer value. The 25 at the end matches the PID from SetUp.
  const std::u16string referrer = u"&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_campaign%3Dgm25";
  struct Case {
    const char16_t* link;
    std::u16string opened;
  } cases[] = {
      {u"market://details?id=com.example.my_game", u"https://store.test/details?id=com.example.my_game" + referrer},
      // The id ends at the first unit that cannot be in it.
      {u"market://details?id=a.b&x=1", u"https://store.test/details?id=a.b" + referrer},
      // Angle brackets belong to ids but are encoded in the query.
      {u"market://details?id=a<b>", u"https://store.test/details?id=a%3Cb%3E" + referrer},
      // A market link inside a web link replaces the whole link.
      {u"https://h.test/r?to=market://details?id=g.h", u"https://store.test/details?id=g.h" + referrer},
      // No id: only the language parameter.
      {u"market://details?id=", u"market://details?id=&_lh=ja"},
      {u"https://h.test/p?q=1#top", u"https://h.test/p?q=1&_lh=ja#top"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Canvas::BrowserLink(c.link, u"ja"), String(c.opened)) << String(c.link).ToUtf8();
  }
}

// Two things must hold for the swap: the link equals URL_SITE and JUMP_TO_PLAY_STORE is on. The
// second and third case each break one of them and get their link back unchanged.
TEST_F(CanvasBrowserTest, TheSiteLinkOpensTheStorePageOnlyWhenAsked) {
  struct Case {
    const char16_t* link;
    bool jump;
    const char16_t* store;
  } cases[] = {
      {u"https://site.test/", true, u"https://store.test/details?id="},
      {u"https://site.test/", false, u"https://site.test/"},
      {u"https://other.test/", true, u"https://other.test/"},
  };
  for (const auto& c : cases) {
    Config::JUMP_TO_PLAY_STORE = c.jump;
    EXPECT_EQ(Canvas::StoreLink(c.link), String(c.store)) << String(c.link).ToUtf8() << " " << c.jump;
  }
  // An empty site setting is no site: an empty link stays empty.
  Config::URL_SITE = String(u"");
  // Now link and site setting are equal and the flag is on, so a bare comparison would turn the
  // empty link into the store page.
  Config::JUMP_TO_PLAY_STORE = true;
  EXPECT_EQ(Canvas::StoreLink(u""), String(u""));
}

// The scheme is matched without regard to case, a web link needs a host, and a blank inside the
// link refuses it. A refused link must return false and also leave nothing in the engine's list.
TEST_F(CanvasBrowserTest, OnlyWebAndMarketLinksAreOpened) {
  // Read at run time, so the expected address below holds whatever language the test runs in.
  const std::string code = Language::GetLanguageCode().ToUtf8();
  struct Case {
    const char16_t* link;
    bool opened;
  } cases[] = {
      {u"https://h.test/a", true},        {u"HTTP://h.test/a", true},     {u"market://details?id=x", true},
      {u"file:///etc/passwd", false},     {u"intent://scan#Intent", false}, {u"javascript:alert(1)", false},
      {u"https:///nohost", false},        {u"https://h.test/a b", false}, {u"", false},
  };
  for (const auto& c : cases) {
    // Emptied for each link, so that the count below is exactly 1 or 0 and an earlier link cannot
    // stand in for this one.
    engine::Engine::ResetForTest();
    EXPECT_EQ(Canvas::OpenBrowser(c.link), c.opened) << String(c.link).ToUtf8();
    EXPECT_EQ(engine::Engine::GetOpenedUrls().size(), c.opened ? 1u : 0u) << String(c.link).ToUtf8();
  }
  engine::Engine::ResetForTest();
  Config::JUMP_TO_PLAY_STORE = true;
  // Goes through both rewrites: the site link becomes the store page ending in "?id=", and as that
  // address already has a query, the language is joined on with "&".
  ASSERT_TRUE(Canvas::OpenBrowser(u"https://site.test/"));
  EXPECT_EQ(Opened(), "https://store.test/details?id=&_lh=" + code);
  EXPECT_GE(Canvas::LastOpenBrowserFrame(), 0);
}

TEST_F(CanvasBrowserTest, TheReviewPageCarriesTheGameAndTheLanguage) {
  Config::REVIEW_PORTAL = String(u"https://apps.test");
  // The review link's own lh knows only ja and en here, unlike the _lh that is added on opening.
  const std::u16string lh = Language::Japanese() ? u"ja" : u"en";
  EXPECT_EQ(Canvas::ReviewLink(), String(u"https://apps.test/?gid=25&lh=" + lh + u"&action=write-review"));
  ASSERT_TRUE(Canvas::JumpReview());
  // What was opened is the review link after BrowserLink, not the bare ReviewLink, so the two
  // differ by the language parameter.
  EXPECT_EQ(String::FromUtf8(Opened()), Canvas::BrowserLink(Canvas::ReviewLink(), Language::GetLanguageCode()));
  // The braces pick the numeric overload; the next line takes the text one.
  EXPECT_FALSE(Canvas::JumpStore(int64_t{1}));
  EXPECT_FALSE(Canvas::JumpStore(u"id"));
  EXPECT_FALSE(Canvas::JumpStoreQuenvale());
}

// The log names the page, never its query: a page of the account link
// carries the account key there.
TEST_F(CanvasBrowserTest, TheLogKeepsTheAddressWithoutItsQuery) {
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  struct Case {
    const char16_t* link;
    bool opened;
    const char16_t* logged;
  } cases[] = {{u"https://account.test/ncmb/html/login.html?keyword1=x&keyword2=0123456789ab", true,
                u"[OpenURL] https://account.test/ncmb/html/login.html"},
               {u"file:///data/page?keyword2=0123456789ab", false, u"ブラウザの起動に失敗しました。file:///data/page"}};
  for (const Case& c : cases) {
    // Without this the output of the first link could satisfy or spoil the checks of the second.
    console.Clear();
    EXPECT_EQ(Canvas::OpenBrowser(c.link), c.opened) << String(c.link).ToUtf8();
    EXPECT_TRUE(console.Contains(c.logged)) << String(c.link).ToUtf8();
    // Both links carry this value in their query, so the opened and the refused path are each
    // checked for leaving it out.
    EXPECT_FALSE(console.Contains(u"0123456789ab")) << String(c.link).ToUtf8();
  }
}

}  // namespace
