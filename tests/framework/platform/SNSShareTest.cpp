// Sharing for screens: prepared texts, the wait for the image file, the
// discontinued screenshot share and the shared picture's path.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/platform/SNSShareUtil.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace platformtest {
namespace {

using util::SNSShareUtil;

class SNSShareTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    IApplication::TerminateCheckEnable = false;  // no form stack here
    // The running share routines are static state, so they are cleared before and after each test;
    // a routine left waiting for its file would otherwise show up in the next test's Running().
    SNSShareUtil::ResetForTest();
  }
  void TearDown() override {
    SNSShareUtil::ResetForTest();
    IApplication::TerminateCheckEnable = true;
    PlatformTest::TearDown();
  }
  // One frame update of the application: its Updated event ends the frame
  // for the share routines.
  void Frame() { app_.OnFrameUpdate(); }
  // The text extra of the one chooser opened; "-" for none.
  static std::string TextExtra(testsupport::RecordingAndroid& device) {
    // Each putExtra call carries the extra's name at 0 and its value at 1. ArgsText puts strings
    // in quotes, which is why both the compared name and the expected texts contain escaped
    // quotes.
    for (const auto& c : device.CallsOf("putExtra")) {
      if (testsupport::ArgsText({c.args.at(0)}) == "\"android.intent.extra.TEXT\"") {
        return testsupport::ArgsText({c.args.at(1)});
      }
    }
    return "-";
  }

  testsupport::ConfigSnapshot config_;
};

TEST_F(SNSShareTest, ShareTextPreparesTextAndLinkAndOpensTheChooserAtOnce) {
  struct Case {
    const char* name;
    String text, url;
    std::string extra;
  };
  // The parts are joined as text, tab, link. In the third case both <br> marks become line feeds,
  // the trailing one included, so the tab follows a line feed. With a link alone the tab still
  // leads, and with neither part no text extra is sent, whether the strings are null or empty.
  const Case cases[] = {
      {"nothing: a plain-text chooser without the text extra", String(u""), String(u""), "-"},
      {"absent text and link", String(), String(), "-"},
      {"a line break mark and a link", String(u"勝った<br>次も<br>"), String(u"https://example.com/a"),
       "\"勝った\n次も\n\thttps://example.com/a\""},
      {"a link alone", String(), String(u"https://example.com"), "\"\thttps://example.com\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& device = Device();
    device.Clear();
    SNSShareUtil::ShareText(c.text, c.url);
    ASSERT_EQ(device.CountOf("startActivity"), 1U);
    EXPECT_EQ(testsupport::ArgsText(device.CallsOf("setType").at(0).args), "\"text/plain\"");
    EXPECT_EQ(TextExtra(device), c.extra);
    // No routine may be left behind: a text share has no file to wait for and finishes inside the
    // call.
    EXPECT_TRUE(SNSShareUtil::Running().empty());
  }
}

TEST_F(SNSShareTest, AnImageShareWaitsForTheFileAndOneMoreFrameEnd) {
  struct Case {
    const char* name;
    int existsFromCall;  // the fileExists call (1-based) from which the file is there; 0 never
    // Entry f is the running total of startActivity calls after frame f, not the number opened in
    // that frame.
    std::vector<size_t> choosersAfterFrame;
  };
  // The totals fit one fileExists call per frame end. With 3, the third call falls in frame 2 and
  // the chooser opens in frame 3; with 1, the file is seen in frame 0 and the chooser opens in
  // frame 1.
  const Case cases[] = {
      {"a file that is there already still waits two frame ends", 1, {0, 1, 1}},
      {"a file written later opens the chooser one frame end after it is seen", 3, {0, 0, 0, 1, 1}},
      {"a file that never appears keeps the routine waiting", 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& device = Device();
    device.Clear();
    // The handler refers to this pass's counter, so no frame may run after the pass ends until a
    // new handler is set.
    int asked = 0;
    device.Handle(kUtility, "fileExists", [&](const JavaArgs&) {
      ++asked;
      return JavaValue(c.existsFromCall > 0 && asked >= c.existsFromCall);
    });
    SNSShareUtil::Share(u"t", u"u", u"/sdcard/shot.png");
    // Even for a file that is already there, Share itself opens nothing; the work starts with the
    // first frame.
    EXPECT_EQ(device.CountOf("startActivity"), 0U);
    ASSERT_EQ(SNSShareUtil::Running().size(), 1U);
    EXPECT_EQ(SNSShareUtil::Running()[0]->Name(), String(u"SNSShare"));
    for (size_t f = 0; f < c.choosersAfterFrame.size(); ++f) {
      Frame();
      EXPECT_EQ(device.CountOf("startActivity"), c.choosersAfterFrame[f]) << "frame " << f;
    }
    // The last total tells whether the routine should be over: it leaves Running() once the
    // chooser is open and stays there while the file is missing.
    const bool opened = c.choosersAfterFrame.back() == 1;
    EXPECT_EQ(SNSShareUtil::Running().empty(), opened);
    if (opened) {
      EXPECT_EQ(testsupport::ArgsText(device.CallsOf("setType").at(0).args), "\"image/png\"");
      EXPECT_EQ(TextExtra(device), "\"t\tu\"");
    }
    SNSShareUtil::ResetForTest();
  }
}

TEST_F(SNSShareTest, TheScreenshotShareOnlyCallsBackTwoSecondsLater) {
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  auto clock = std::make_shared<sys::VirtualClock>(10'000);
  sys::ScopedClock scoped(clock);
  auto& device = Device();
  // calledOn is written before this flag is set, so once the loop below sees true, the thread id
  // can be read without a lock.
  std::atomic<bool> called{false};
  std::thread::id calledOn;
  SNSShareUtil::ShareScreenshot(u"t", u"u", [&] {
    calledOn = std::this_thread::get_id();
    called = true;
  });
  EXPECT_TRUE(console.Contains(u"ストレージにアクセス出来ないのでこの機能は廃止中"));
  // The callback is delivered through ExecuteUIMethods, which this thread has to keep calling;
  // waiting without it would leave the callback undelivered.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return called.load(); }, [&] { app_.ExecuteUIMethods(); }));
  EXPECT_EQ(calledOn, std::this_thread::get_id());  // the UI thread
  EXPECT_GE(clock->NowMillis(), 12'000);
  EXPECT_EQ(device.CountOf("startActivity"), 0U);
}

TEST_F(SNSShareTest, TheCaptureTableIsTheCanvasSize) {
  const StringArray tables = SNSShareUtil::GetCaptureTables();
  ASSERT_EQ(tables.Length(), 1);
  const std::string entry = tables[0].ToUtf8();
  EXPECT_EQ(entry, std::to_string(OrvelPlugin::GetWidth()) + ":" + std::to_string(OrvelPlugin::GetHeight()) +
                       ",_share_screenshot");
}

TEST_F(SNSShareTest, TheScreenshotIsSharedFromTheFolderBesideAndroid) {
  struct Case {
    const char* name;
    String data;
    std::vector<const char16_t*> files;
    String expected;
  };
  // The part before /Android is kept and /quenvale/ plus the file's name is added:
  // /storage/emulated/0/Android/data/pkg/files gives /storage/emulated/0/quenvale/a_share.png. Of
  // two files the first is taken, and a file given with its folder is cut to its name first.
  const Case cases[] = {
      {"an external data path", String(u"/storage/emulated/0/Android/data/pkg/files"), {u"a_share.png", u"b.png"},
       String(u"/storage/emulated/0/quenvale/a_share.png")},
      {"a saved path gives its name", String(u"/sd/Android/x"), {u"/sd/quenvale/c.png"}, String(u"/sd/quenvale/c.png")},
      {"no Android folder: nothing to share", String(u"/home/player/.local/share/skybase"), {u"a.png"}, String()},
      {"no saved file", String(u"/sd/Android/x"), {}, String()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no files this is an array of length 0, not a null array.
    StringArray files(static_cast<int32_t>(c.files.size()));
    for (size_t i = 0; i < c.files.size(); ++i) files[static_cast<int32_t>(i)] = String(c.files[i]);
    EXPECT_EQ(SNSShareUtil::ScreenshotPath(c.data, files), c.expected);
  }
}

TEST_F(SNSShareTest, TheOlderShareDoesNothing) {
  auto& device = Device();
  OrvelPlugin::Share(u"t", u"u", u"https://example.com/t.png");
  // The whole call list has to be empty, so even a harmless query to the device would fail the
  // test.
  EXPECT_TRUE(device.Calls().empty());
}

}  // namespace
}  // namespace platformtest
