// The framework's queue of measurement hits without a network: its stored
// form, its restore at the set-up and when a sender may start. The sending
// itself is tested against the stand-in (tests/tools/standin).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/LanguagePack.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/AnalyticsTracker.h"
#include "tests/framework/service/AnalyticsTrackerTestPeer.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace orvel::analytics {
namespace {

// The tracker, its hosts and the stored preferences belong to the process, so they are reset both
// before and after each test. The Config values set here describe a release build on Android
// outside the editor, and tests that must not start a sender switch the editor flag on themselves.
class AnalyticsTrackerQueue : public ::testing::Test {
 protected:
  AnalyticsTrackerQueue() {
    AnalyticsTracker::ResetForTest();
    PlayerPrefs::DeleteAll();
    hosts_ = AnalyticsTracker::HOSTS.Get();
    Config::OMBRA_EDITOR = false;
    Config::DEBUG = false;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
  }
  ~AnalyticsTrackerQueue() override {
    AnalyticsTracker::HOSTS = hosts_;
    AnalyticsTracker::ResetForTest();
    PlayerPrefs::DeleteAll();
  }
  // The fallback text tells a key that was never written from one that holds an empty text.
  static String Stored() { return PlayerPrefs::GetString(String(AnalyticsTracker::ANALYTICS_KEY), String(u"<none>")); }
  static void Store(const String& text) { PlayerPrefs::SetString(String(AnalyticsTracker::ANALYTICS_KEY), text); }

  testsupport::ConfigSnapshot config_;
  String hosts_;
};

TEST_F(AnalyticsTrackerQueue, TheFirstStartStoresTheFormatAloneAndSendsNothing) {
  AnalyticsTracker::Setup();
  EXPECT_EQ(Stored(), u"1");
  EXPECT_TRUE(AnalyticsTracker::GetQueue().empty());
  EXPECT_FALSE(AnalyticsTracker::IsSending());
  // A release build for the phone without a referrer reports that it has
  // none (the page view itself queues nothing).
  EXPECT_EQ(AnalyticsTrackerTestPeer::Accepted(), 1);
  // The referrer report is a page view like others, so it raises the accepted count to 1 while the
  // queue of hits stays empty.
  const StringArray pages = AnalyticsTrackerTestPeer::LastPages();
  ASSERT_EQ(pages.Length(), 2);
  EXPECT_EQ(pages[0], u"noreferrer");
  // Once per process: a later set-up reads nothing again.
  Store(u"1https://analytics.skybase.invalid/a\t0\t5");
  AnalyticsTracker::Setup();
  EXPECT_TRUE(AnalyticsTracker::GetQueue().empty());
}

// Reading stops at the first line that does not parse and drops the rest, even lines that are
// fine. In the second case "a" is kept, "b" has "x" where its retry number belongs, and "c" is
// lost although it would read.
TEST_F(AnalyticsTrackerQueue, TheRestoreKeepsTheHitsBeforeALineThatDoesNotRead) {
  // Each text either holds no hit or ends in a line that does not read, so
  // no sender starts and the queue stays as restored.
  struct Case {
    const char* name;
    const char16_t* stored;
    std::vector<AnalyticsData> queue;
  } cases[] = {
      {"the format alone", u"1", {}},
      {"a retry that is no number", u"1a\t0\t5\nb\tx\t6\nc\t0\t7", {{u"a", 0, 5}}},
      {"a line without its date", u"1a\t3\t5\nb\t0", {{u"a", 3, 5}}},
      {"a line break after the last line", u"1a\t0\t5\n", {{u"a", 0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setup restores only once per process, so without this reset the second and later cases would
    // still see the first one's queue.
    AnalyticsTracker::ResetForTest();
    Store(String(c.stored));
    AnalyticsTracker::Setup();
    EXPECT_EQ(AnalyticsTracker::GetQueue(), c.queue);
    EXPECT_FALSE(AnalyticsTracker::IsSending());
    EXPECT_EQ(Stored(), String(c.stored)) << "nothing written back";
  }
}

// Both conditions are tried with a stored text that reads completely, so the hit is there to be
// sent and only the missing set-up or the editor flag holds the sender back. The hit stays queued
// and its stored text is untouched.
TEST_F(AnalyticsTrackerQueue, NoSenderStartsInTheEditorOrBeforeTheSetUp) {
  const String stored = u"1https://analytics.skybase.invalid/collect?v=1\t0\t5";
  Store(stored);
  AnalyticsTracker::DispatchPageView();
  EXPECT_FALSE(AnalyticsTracker::IsSending()) << "before the set-up";
  Config::OMBRA_EDITOR = true;
  AnalyticsTracker::Setup();
  AnalyticsTracker::DispatchPageView();
  EXPECT_FALSE(AnalyticsTracker::IsSending());
  EXPECT_EQ(AnalyticsTracker::GetQueue().size(), 1u);
  EXPECT_EQ(Stored(), stored);
}

TEST_F(AnalyticsTrackerQueue, APageViewLeavesTheQueueAndItsStoredTextAlone) {
  Store(u"1");
  // In the editor Setup does not report a missing referrer, so the two calls below account for the
  // whole accepted count of 2.
  Config::OMBRA_EDITOR = true;
  AnalyticsTracker::Setup();
  AnalyticsTracker::TrackPageView(true, u"UA-1", StringArray{u"title/start"});
  AnalyticsTracker::TrackPageView(false, u"UA-2", StringArray{u"menu"});
  EXPECT_TRUE(AnalyticsTracker::GetQueue().empty());
  EXPECT_EQ(Stored(), u"1");
  EXPECT_EQ(AnalyticsTrackerTestPeer::Accepted(), 2);
  EXPECT_FALSE(AnalyticsTrackerTestPeer::LastPackageName());
  EXPECT_EQ(AnalyticsTrackerTestPeer::LastId(), u"UA-2");
  // Only the latest page view is kept: nothing of "title/start" or its true flag is left.
  const StringArray pages = AnalyticsTrackerTestPeer::LastPages();
  ASSERT_EQ(pages.Length(), 1);
  EXPECT_EQ(pages[0], u"menu");
}

TEST_F(AnalyticsTrackerQueue, ALanguagePackChoiceReportsItsPageViewAndASavedOneDispatches) {
  // Restored without a sender (the last line does not read); its address is
  // no build host, so a sender drops it unsent.
  Store(u"1https://elsewhere.invalid/collect\t0\t5\nb");
  AnalyticsTracker::Setup();
  ASSERT_EQ(AnalyticsTracker::GetQueue().size(), 1u);
  // Taken after Setup, which on this configuration has already reported the missing referrer, so
  // the checks below count from here.
  const int32_t before = AnalyticsTrackerTestPeer::Accepted();

  // The last argument says whether the choice is saved. Either way a page view named with a star
  // and the language is accepted, but only a saved choice starts the sender.
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(LanguagePack::ORVEL_ENGLISH), ByteArray(), false));
  EXPECT_EQ(AnalyticsTrackerTestPeer::Accepted(), before + 1);
  EXPECT_FALSE(AnalyticsTrackerTestPeer::LastPackageName());
  EXPECT_EQ(AnalyticsTrackerTestPeer::LastId(), u"");
  StringArray pages = AnalyticsTrackerTestPeer::LastPages();
  ASSERT_EQ(pages.Length(), 1);
  EXPECT_EQ(pages[0], u"*English");
  EXPECT_FALSE(AnalyticsTracker::IsSending()) << "an unsaved choice sends nothing";
  EXPECT_EQ(AnalyticsTracker::GetQueue().size(), 1u);

  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(LanguagePack::ORVEL_JAPANESE), ByteArray(), true));
  EXPECT_EQ(AnalyticsTrackerTestPeer::Accepted(), before + 2);
  pages = AnalyticsTrackerTestPeer::LastPages();
  ASSERT_EQ(pages.Length(), 1);
  EXPECT_EQ(pages[0], u"*Japanese");
  // The sender empties the queue on its own thread, so the queue is checked only once it has
  // stopped.
  ASSERT_TRUE(testsupport::SpinUntil([] { return !AnalyticsTracker::IsSending(); }));
  EXPECT_TRUE(AnalyticsTracker::GetQueue().empty()) << "the saved choice dispatched the queue";
  // The language choice is not part of what the fixture resets, so it is cleared here.
  LanguagePack::ResetForTest();
}

// A format character comes first, then one line per hit with address, retry and date parted by
// tabs. Line breaks stand only between hits, so the text ends with the last date. Empty addresses
// and negative numbers have to survive the round trip.
TEST(AnalyticsTrackerStoredForm, HitsWriteAsLinesAndReadBack) {
  const std::vector<AnalyticsData> hits{{u"https://a/x?y=1", 0, 1798761600000}, {u"", -3, -1}, {u"b", 9, 0}};
  const String text = AnalyticsTracker::MakeStoredForm(hits);
  EXPECT_EQ(text, u"1https://a/x?y=1\t0\t1798761600000\n\t-3\t-1\nb\t9\t0");
  const AnalyticsTracker::StoredQueue read = AnalyticsTracker::ReadStoredForm(text);
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(read.hits, hits);
  EXPECT_EQ(AnalyticsTracker::MakeStoredForm({}), u"1");
  // The format character is skipped unchecked.
  EXPECT_EQ(AnalyticsTracker::ReadStoredForm(u"2b\t9\t0").hits, (std::vector<AnalyticsData>{{u"b", 9, 0}}));
  // The second line has a retry but no date, so the hit before it is returned and complete is
  // false. That flag is how a caller can tell a cut text from a short one.
  const AnalyticsTracker::StoredQueue cut = AnalyticsTracker::ReadStoredForm(u"1b\t9\t0\nc\t1\n");
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.hits, (std::vector<AnalyticsData>{{u"b", 9, 0}}));
  // A null text, an empty one and a format character on its own, whichever it is, all count as
  // complete queues without hits.
  for (const String& empty : {String(), String(u""), String(u"1"), String(u"x")}) {
    const AnalyticsTracker::StoredQueue none = AnalyticsTracker::ReadStoredForm(empty);
    EXPECT_TRUE(none.complete);
    EXPECT_TRUE(none.hits.empty());
  }
}

TEST(AnalyticsTrackerHosts, OnlyTheBuildsHttpsHostsPass) {
  const String saved = AnalyticsTracker::HOSTS.Get();
  AnalyticsTracker::HOSTS = u"https://m.example/,https://127.0.0.1:4000/,http://plain.example/";
  struct Case {
    const char16_t* url;
    bool passes;
  } cases[] = {
      {u"https://m.example/collect?v=1", true},
      {u"https://127.0.0.1:4000/collect", true},
      {u"http://m.example/collect", false},
      {u"https://m.example.evil/collect", false},
      {u"https://m.example@evil.example/collect", false},
      {u"https://127.0.0.1:40001/collect", false},
      {u"https://127.0.0.1/collect", false},
      {u"http://plain.example/collect", false},
      {u"https://other.example/collect", false},
      {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AnalyticsTracker::IsBuildHost(String(c.url)), c.passes) << String(c.url).ToUtf8();
  EXPECT_FALSE(AnalyticsTracker::IsBuildHost(String()));
  // This test has no fixture to restore the hosts, so it does so itself.
  AnalyticsTracker::HOSTS = saved;
}

TEST(AnalyticsTrackerHelpers, AddressPiecesAreEncodedAndIdsAreFresh) {
  // Text is encoded byte by byte in UTF-8, which is why the single letter é becomes the two groups
  // %C3%A9. The tilde is an unreserved character and stays as it is.
  EXPECT_EQ(AnalyticsTracker::Encode(u"a b/c&d=é~"), u"a%20b%2Fc%26d%3D%C3%A9~");
  EXPECT_EQ(AnalyticsTracker::Encode(String()), u"");
  std::set<std::string> ids;
  for (int i = 0; i < 3; ++i) {
    const std::string id = AnalyticsTracker::MakeClientId().ToUtf8();
    // A GUID in text form has 32 hex digits and 4 dashes, hence 36 characters; the digit at index
    // 14 is its version, 4 for a random one.
    ASSERT_EQ(id.size(), 36u) << id;
    for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[at], '-') << id;
    EXPECT_EQ(id[14], '4') << "a random GUID: " << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 3u);
  // The application name is the part of the package name after its last dot, or the whole name if
  // it has none.
  OrvelPlugin::SetPackageNameForTest(u"com.example.game");
  EXPECT_EQ(AnalyticsTracker::GetApplicationName(), u"game");
  OrvelPlugin::SetPackageNameForTest(u"plain");
  EXPECT_EQ(AnalyticsTracker::GetApplicationName(), u"plain");
  OrvelPlugin::SetPackageNameForTest(String());
}

}  // namespace
}  // namespace orvel::analytics
