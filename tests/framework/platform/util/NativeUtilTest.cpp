/*
 * Checks the escaped text format that carries string lists, and the polling of asynchronous Java
 * tasks whose results come back as such text. The list tests go from one text, through splitting,
 * to whole and nested lists, since the higher readers depend on the escapes surviving the split.
 * The task tests script a fake device's answers and then inspect its call record, including the
 * final release of the task object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sys/Clock.h"
#include "framework/platform/util/AsyncThread.h"
#include "framework/platform/util/Dialog.h"
#include "framework/platform/util/StringUtil.h"
#include "tests/framework/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using native::util::AsyncThread;
using native::util::StringUtil;

// A null array and a zero-length one both become an empty vector here, so tests that care about
// the difference ask IsNull or Length themselves.
std::vector<String> Items(const StringArray& a) { return a.IsNull() ? std::vector<String>{} : std::vector<String>(a.begin(), a.end()); }

// Null becomes no characters at all while an empty text becomes a pair of quotes, which keeps the
// two apart. Commas, ampersands, at signs and backslashes get a backslash; inner quotes stay as
// they are.
TEST(EscapedListTest, OneTextEscapesAndBack) {
  struct Case {
    String text;
    const char16_t* escaped;
  } cases[] = {{String(), u""},
               {String(u""), u"\"\""},
               {String(u"a,b"), u"\"a\\,b\""},
               {String(u"x&y@z\\w"), u"\"x\\&y\\@z\\\\w\""},
               {String(u"say \"hi\""), u"\"say \"hi\"\""}};
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtil::Escape(c.text), String(c.escaped)) << c.text;
    EXPECT_EQ(StringUtil::Unescape(c.escaped), c.text) << c.text;
  }
  // Unescape drops the first and last character without looking at them: "abc" leaves "b", and a
  // single character leaves an empty text.
  EXPECT_EQ(StringUtil::Unescape(u"abc"), String(u"b")) << "an unquoted piece loses its ends";
  EXPECT_EQ(StringUtil::Unescape(u"a"), String(u""));
}

// An escaped separator doesn't split, and its backslash stays in the piece for Unescape to remove
// later. A text with n unescaped separators gives n + 1 pieces, so "a," ends in an empty piece and
// "" is one empty piece.
TEST(EscapedListTest, SplitKeepsEscapesAndTheLastPiece) {
  struct Case {
    const char16_t* src;
    std::vector<String> pieces;
  } cases[] = {{u"", {u""}},
               {u"a,b", {u"a", u"b"}},
               {u"a,", {u"a", u""}},
               {u"a\\,b,c", {u"a\\,b", u"c"}},
               {u"a\\", {u"a\\"}}};
  for (const Case& c : cases) EXPECT_EQ(Items(StringUtil::Split(c.src, u',')), c.pieces) << String(c.src);
}

TEST(EscapedListTest, ListsRoundTripAndKeepAbsentItemsApart) {
  EXPECT_TRUE(StringUtil::GetStrArray(String()).IsNull());
  const StringArray one = StringUtil::GetStrArray(u"");
  ASSERT_EQ(one.Length(), 1);
  // The single piece of an empty text has no quotes, so it reads as a null item rather than an
  // empty one.
  EXPECT_TRUE(one[0].IsNull());
  const StringArray items = StringArray::From(std::vector<String>{u"a,b", String(), u"", u"@&\\"});
  const String text = StringUtil::GetString(items);
  // The null second item leaves nothing between its commas, the empty third one leaves a pair of
  // quotes.
  EXPECT_EQ(text, String(u"\"a\\,b\",,\"\",\"\\@\\&\\\\\""));
  EXPECT_EQ(Items(StringUtil::GetStrArray(text)), Items(items));
  EXPECT_EQ(StringUtil::GetString(StringArray(0)), String(u""));
  EXPECT_TRUE(StringUtil::GetString(StringArray()).IsNull());
}

// The two-level reader cuts at & before commas, and the three-level one cuts at @ before either.
// The writer for nested lists joins the items of a row with & and the rows with commas.
TEST(EscapedListTest, DeeperReadersSplitTheirOwnSeparatorsFirst) {
  const auto rows = StringUtil::GetStrArray2(u"\"a\",\"b\"&\"c\"");
  ASSERT_EQ(rows.Length(), 2);
  EXPECT_EQ(Items(rows[0]), (std::vector<String>{u"a", u"b"}));
  EXPECT_EQ(Items(rows[1]), (std::vector<String>{u"c"}));
  const Array<StringArray> written = Array<StringArray>::From(std::vector<StringArray>{
      StringArray::From(std::vector<String>{u"a", u"b"}), StringArray::From(std::vector<String>{u"c"})});
  EXPECT_EQ(StringUtil::GetString(written), String(u"\"a\"&\"b\",\"c\""));
  const auto three = StringUtil::GetStrArray3(u"\"a\"@\"b\"");
  ASSERT_EQ(three.Length(), 2);
  EXPECT_EQ(Items(three[1][0]), (std::vector<String>{u"b"}));
}

using AsyncThreadTest = PlatformTest;

// Device() isn't called here, and both entry points answer null instead of raising an error.
TEST_F(AsyncThreadTest, OffTheDeviceThereIsNoTask) {
  EXPECT_TRUE(AsyncThread::CallStatic(kUtility, u"launchBonusFlowAsync", {}).IsNull());
  EXPECT_TRUE(native::util::Dialog::ShowOmbraDialog({u"dialog", u"0"}).IsNull());
}

TEST_F(AsyncThreadTest, TheResultIsReadOnceTheTaskStopsRunning) {
  auto& device = Device();
  device.Answer(kUtility, "launch", JavaObject{31});
  int polls = 0;
  // Answers true, true, false, so the third poll ends the wait and polls stops at 3.
  device.Handle("object", "isRunning", [&](const JavaArgs&) { return JavaValue(++polls < 3); });
  device.Answer("object", "getResult", String(u"\"0\",\"ok\",\"\""));
  EXPECT_EQ(AsyncThread::CallStatic(kUtility, u"launch", {int32_t{5}}), String(u"\"0\",\"ok\",\"\""));
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(device.CountOf("getResult"), 1u);
  // The release has to be the last call recorded: the result is read from object 31 while it is
  // still held.
  EXPECT_EQ(device.Calls().back().kind, "release");
  EXPECT_EQ(device.Calls().back().object, 31);
}

TEST_F(AsyncThreadTest, ATaskThatNeverEndsTimesOut) {
  // Time starts at 1000 ms on a virtual clock, so the last check can subtract that start and
  // compare the rest with Timeout.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1000));
  auto& device = Device();
  device.Answer(kUtility, "launch", JavaObject{32});
  device.Answer("object", "isRunning", true);
  EXPECT_TRUE(AsyncThread::CallStatic(kUtility, u"launch", {}).IsNull());
  EXPECT_GT(device.CountOf("isRunning"), 1u);
  // A timed-out task is never asked for its result, yet its object is still released.
  EXPECT_EQ(device.CountOf("getResult"), 0u);
  EXPECT_EQ(device.Calls().back().kind, "release");
  EXPECT_GE(sys::Clock::Current().NowMillis() - 1000, AsyncThread::Timeout.load()) << "paused between polls";
}

}  // namespace
}  // namespace platformtest
