/*
 * Tests the logging functions of Log together with the framework's exception types. An error is
 * turned into a short name and joined to a text; the result goes to the console if PRINT is on,
 * and for errors to the listener as well. A persistent log is kept in the PreferenceStore, and
 * draw-call and mesh figures are collected between a start and an end call. PRINT, the listener
 * and the store's folder are shared by the whole process, so the fixture puts PRINT back, removes
 * the listener and loads the store again after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/NotPermitException.h"
#include "framework/runtime/util/OrvelException.h"
#include "framework/runtime/util/Progress.h"
#include "framework/runtime/util/SignInException.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace logtest {
// The class name is the test data here: it ends in Error, which the short name must lose.
struct ParseError : std::runtime_error {
  ParseError() : std::runtime_error("bad") {}
};
// Ends in both suffixes. Exception is removed first, which leaves ConfigError, and then Error,
// which leaves Config.
struct ConfigErrorException : std::runtime_error {
  ConfigErrorException() : std::runtime_error("bad") {}
};
}  // namespace logtest

namespace {

class LogTest : public ::testing::Test {
 protected:
  // PRINT is saved but not set, so a test that depends on the switch has to store its own value.
  // The temporary folder keeps the tests' log apart from other stored preferences.
  void SetUp() override {
    savedPrint_ = Config::PRINT.load();
    engine::PreferenceStore::SetFolder(folder_.Path());
  }
  void TearDown() override {
    Config::PRINT.store(savedPrint_);
    Log::SetListener(nullptr);
    engine::PreferenceStore::SetFolder(folder_.Path());  // drop what the test left
  }
  bool savedPrint_ = true;
  testsupport::TempFolder folder_;
  testsupport::ConsoleCapture console_;
};

// Keeps what arrives in order, so tests can check both the number of calls and their texts.
struct Recorder : LogListener {
  std::vector<String> logs;
  void OnRecvLog(const String& log) override { logs.push_back(log); }
};

}  // namespace

// The short name drops the namespace and the endings Exception and Error. The match is
// case-sensitive, so runtime_error stays whole, and a class named just Exception ends up with an
// empty name.
TEST_F(LogTest, ThrowableNames) {
  struct Case {
    const char* label;
    std::exception_ptr error;
    String want;
  };
  const Case cases[] = {
      {"null reference", std::make_exception_ptr(sys::NullReferenceException()), u"NullReference"},
      {"argument", std::make_exception_ptr(sys::ArgumentException()), u"Argument"},
      {"named exactly Exception", std::make_exception_ptr(sys::Exception()), u""},
      {"end of stream", std::make_exception_ptr(sys::EndOfStreamException()), u"EndOfStream"},
      {"framework's own", std::make_exception_ptr(IllegalFileException()), u"IllegalFile"},
      {"C++ error kind", std::make_exception_ptr(std::runtime_error("x")), u"runtime_error"},
      {"trailing Error", std::make_exception_ptr(logtest::ParseError()), u"Parse"},
      {"Exception then Error", std::make_exception_ptr(logtest::ConfigErrorException()), u"Config"},
  };
  for (const auto& c : cases) {
    try {
      // Throwing again gives access to the object under its real class, so one loop can treat
      // unrelated exception types through std::exception.
      std::rethrow_exception(c.error);
    } catch (const std::exception& e) {
      EXPECT_EQ(Log::GetThrowableName(&e), c.want) << c.label;
    }
  }
  EXPECT_EQ(Log::GetThrowableName(nullptr), u"");
}

// Text and error are joined as name:text. Without a text the name stands alone with no colon, and
// the error's own message, here "bad value", isn't used.
TEST_F(LogTest, ThrowableLogTexts) {
  const sys::ArgumentException arg(u"bad value");
  EXPECT_EQ(Log::GetThrowableLog(u"x", nullptr), u"x");
  EXPECT_TRUE(Log::GetThrowableLog(String(), nullptr).IsNull());
  EXPECT_EQ(Log::GetThrowableLog(u"x", &arg), u"Argument:x");
  EXPECT_EQ(Log::GetThrowableLog(String(), &arg), u"Argument");
}

// PRINT controls the output, not the returned text. An error passed without a text gives an empty
// result, not its name.
TEST_F(LogTest, InfoWithPrintOffReturnsTheTextAndWritesNothing) {
  Config::PRINT.store(false);
  const sys::ArgumentException arg;
  EXPECT_EQ(Log::Info(u"x", &arg), u"Argument:x");
  EXPECT_EQ(Log::Info(&arg), u"");
  Log::Print(u"p");
  Log::Println(u"q");
  Log::DebugLog(&arg);
  EXPECT_TRUE(console_.Lines().empty());
  Log::DebugLog(u"always");  // the console itself ignores the switch
  ASSERT_EQ(console_.Lines().size(), 1u);
  EXPECT_EQ(console_.Lines()[0], u"always");
}

TEST_F(LogTest, InfoWithPrintOnWritesTextAndError) {
  Config::PRINT.store(true);
  const sys::ArgumentException arg(u"bad value");
  // This overload takes the error by reference and gives the same result as the one with a
  // pointer.
  EXPECT_EQ(Log::Info(u"x", arg), u"Argument:x");
  const auto lines = console_.Lines();
  // Two entries: first the joined text, then the full type name with the error's message.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"Argument:x");
  EXPECT_EQ(lines[1], u"System.ArgumentException: bad value");
  console_.Clear();
  EXPECT_EQ(Log::Info(String(), nullptr), u"");
  EXPECT_TRUE(console_.Lines().empty());
}

// The listener gets one entry for each call that has something to report: the joined text if there
// is a text, otherwise the error's full description. The two calls with nothing in them add none,
// so the size is 2.
TEST_F(LogTest, ErrorsReachTheListenerWhateverPrintSays) {
  Config::PRINT.store(false);
  auto recorder = std::make_shared<Recorder>();
  Log::SetListener(recorder);
  const sys::InvalidOperationException op(u"state");
  EXPECT_EQ(Log::Error(u"save", &op), u"InvalidOperation:save");
  EXPECT_EQ(Log::Error(&op), u"");
  EXPECT_EQ(Log::Error(String(), nullptr), u"");  // nothing to report
  EXPECT_EQ(Log::Error(nullptr), u"");
  ASSERT_EQ(recorder->logs.size(), 2u);
  EXPECT_EQ(recorder->logs[0], u"InvalidOperation:save");
  EXPECT_EQ(recorder->logs[1], u"System.InvalidOperationException: state");
  EXPECT_TRUE(console_.Lines().empty());
  Log::SetListener(nullptr);
  Log::Error(u"later", &op);
  EXPECT_EQ(recorder->logs.size(), 2u);
}

// Equal lines are kept, and a line feed is added just where the text lacks one.
TEST_F(LogTest, PersistentLogAppendsLinesAndSurvivesReload) {
  Config::PRINT.store(false);
  Log::Write(u"a");
  Log::Write(u"a");
  EXPECT_EQ(Log::Read(), u"a\na\n");
  Log::Write(u"b\n");  // ends with a line feed already
  EXPECT_EQ(Log::Read(), u"a\na\nb\n");
  // Saved: a fresh load of the store sees it.
  engine::PreferenceStore::SetFolder(folder_.Path());
  EXPECT_EQ(Log::Read(), u"a\na\nb\n");
  Log::Delete();
  EXPECT_EQ(Log::Read(), u"");
  // Loads the store again, which shows that the deletion was saved and not merely made in memory.
  engine::PreferenceStore::SetFolder(folder_.Path());
  EXPECT_FALSE(engine::PreferenceStore::HasKey(Log::PREF_LOG));
}

// The two writes come to 6001 + 6001 = 12002 characters. The oldest are cut: the second line
// survives whole, and the x at the front shows that part of the first is kept too.
TEST_F(LogTest, PersistentLogKeepsItsLastCharacters) {
  Config::PRINT.store(false);
  const String line(u'x', 6000);
  Log::Write(line);
  Log::Write(String(u'y', 6000));
  const String log = Log::Read();
  ASSERT_EQ(log.Length(), Log::PREF_LOG_LIMIT);
  EXPECT_EQ(log[log.Length() - 1], u'\n');
  EXPECT_EQ(log.Substring(log.Length() - 6001), String(u'y', 6000) + u"\n");
  EXPECT_EQ(log[0], u'x');
  // A cut never leaves half of a surrogate pair at the front.
  Log::Delete();
  std::u16string pairs;
  // Each emoji takes two UTF-16 units, so the write has 12000 units plus a line feed, 12001. With
  // an even limit a plain cut would start on the second half of a pair. One more unit then has to
  // go, which is why the length may be below the limit.
  for (int i = 0; i < 6000; ++i) pairs += u"😀";
  Log::Write(String(pairs));
  const String cut = Log::Read();
  EXPECT_LE(cut.Length(), Log::PREF_LOG_LIMIT);
  EXPECT_EQ(cut[0], u"😀"[0]);
}

// The test thread plays the UI thread: while it waits, it keeps calling ExecuteUIMethods, so that
// work handed over by the worker gets done.
TEST_F(LogTest, WriteFromAWorkerWaitsForTheUiThread) {
  Config::PRINT.store(false);
  auto clock = std::make_shared<sys::VirtualClock>();
  // Declared before the application and so destroyed after it; the clock stays in place for the
  // application's whole life.
  sys::ScopedClock scoped(clock);
  testsupport::TestApplication app;
  std::atomic<bool> written{false};
  JThread worker([&] {
    Log::Write(u"from worker");
    written.store(true);
  });
  worker.Start();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return written.load(); }, [&] { app.ExecuteUIMethods(); }));
  EXPECT_EQ(Log::Read(), u"from worker\n");
}

// Counts are added up by name, so button gets 2 + 3 = 5, and a call with a null name is left out.
// Ending hands over the figures and turns logging off; the next start begins empty.
TEST_F(LogTest, DrawCallAndMeshStatistics) {
  Log::StartLogDrawCall();
  EXPECT_TRUE(Log::IsLoggingDrawCall.load());
  Log::AddLogDrawCall(String(), 4);
  Log::AddLogDrawCall(u"button", 2);
  Log::AddLogDrawCall(u"button", 3);
  Log::AddLogDrawCall(u"frame", 1);
  const auto calls = Log::EndLogDrawCall();
  EXPECT_FALSE(Log::IsLoggingDrawCall.load());
  EXPECT_EQ(calls, (std::map<String, int32_t>{{u"button", 5}, {u"frame", 1}}));
  Log::StartLogDrawCall();
  EXPECT_TRUE(Log::EndLogDrawCall().empty());
  Log::StartLogMesh();
  EXPECT_TRUE(Log::IsLoggingMesh.load());
  EXPECT_TRUE(Log::EndLogMesh().empty());
  EXPECT_FALSE(Log::IsLoggingMesh.load());
}

// A null image and one without a name share the key unknown, 3 + 4 = 7, whereas a null text is not
// counted at all. Mesh entries aren't added up: each call gives its own entry, in call order.
TEST_F(LogTest, ImageStatisticsAreKeyedByTheImagesName) {
  auto named = std::make_shared<Image>();
  named->SetName(u"title.png");
  auto unnamed = std::make_shared<Image>();
  Log::StartLogDrawCall();
  Log::AddLogDrawCall(named, 2);
  Log::AddLogDrawCall(u"title.png", 1);  // the same key as the image
  Log::AddLogDrawCall(unnamed, 3);
  Log::AddLogDrawCall(ImagePtr(), 4);
  EXPECT_EQ(Log::EndLogDrawCall(), (std::map<String, int32_t>{{u"title.png", 3}, {u"unknown", 7}}));

  Log::StartLogMesh();
  Log::AddLogMesh(named, 1.5f, -2.0f, 3.25f);
  Log::AddLogMesh(ImagePtr(), 0.0f, 0.0f, 9.0f);
  const std::vector<MeshLog> meshes = Log::EndLogMesh();
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0].Image, u"title.png");
  EXPECT_EQ(meshes[0].X, 1.5f);
  EXPECT_EQ(meshes[0].Y, -2.0f);
  EXPECT_EQ(meshes[0].Z, 3.25f);
  EXPECT_EQ(meshes[1].Image, u"unknown");
  EXPECT_EQ(meshes[1].Z, 9.0f);
  // A new repaint starts from nothing.
  Log::StartLogMesh();
  EXPECT_TRUE(Log::EndLogMesh().empty());
}

TEST_F(LogTest, FailingStoreAndThrowingListenerRaiseNothingAndLoseNothing) {
  // The store's folder lies below a plain file, so every save fails.
  const auto blocker = folder_.Path() / "blocker";
  { std::ofstream(blocker) << "x"; }
  engine::PreferenceStore::SetFolder(blocker / "prefs");
  // Confirms that saving really fails here; otherwise the checks below would prove nothing.
  ASSERT_THROW(engine::PreferenceStore::Save(), sys::IOException);

  struct Throwing : LogListener {
    int calls = 0;
    void OnRecvLog(const String&) override {
      // Counts before throwing, so that a failed call is counted as well.
      ++calls;
      throw sys::InvalidOperationException(u"listener broke");
    }
  };
  auto listener = std::make_shared<Throwing>();
  Log::SetListener(listener);

  for (const bool print : {false, true}) {
    SCOPED_TRACE(print ? "PRINT on" : "PRINT off");
    Config::PRINT.store(print);
    // The store's memory still has the previous round's text, so it has to be emptied for the
    // exact comparison below.
    Log::Delete();
    EXPECT_NO_THROW(Log::Write(u"first"));
    EXPECT_NO_THROW(Log::Write(u"second\n"));
    // The save failed, but the text stays in the store's memory.
    EXPECT_EQ(Log::Read(), u"first\nsecond\n");
    const sys::IOException io(u"disk");
    // Read after the writes, because a failed save is itself reported as an error and may reach
    // the listener. The difference of 2 then belongs to the two Error calls alone.
    const int before = listener->calls;
    EXPECT_EQ(Log::Error(u"save", &io), u"IO:save");
    EXPECT_EQ(Log::Error(&io), u"");
    EXPECT_EQ(listener->calls, before + 2);
  }
  // With PRINT on, the console got the texts, the store's failure and the
  // listener's failure.
  EXPECT_TRUE(console_.Contains(u"first"));
  EXPECT_TRUE(console_.Contains(u"second"));
  EXPECT_TRUE(console_.Contains(u"IO:Log.Write"));
  EXPECT_TRUE(console_.Contains(u"IO:save"));
  EXPECT_TRUE(console_.Contains(u"listener broke"));
}

// The shown text is a fixed sentence chosen by the permission type, then <br> and the message. A
// display text given to the constructor replaces all of that, message included.
TEST(FrameworkErrors, NotPermitDisplayTexts) {
  const NotPermitException storage(PermissionType::Storage, u"m", nullptr);
  EXPECT_EQ(storage.DisplayMessage(),
            u"デバイスに設定済みのメインアカウントに切り替えてゲームを再起動してください。<br>m");
  EXPECT_EQ(storage.Message(), u"m");
  EXPECT_EQ(storage.Type(), PermissionType::Storage);
  // A value other than Storage selects the general sentence about switching on the app's
  // permissions.
  const NotPermitException other(static_cast<PermissionType>(3), u"m", nullptr);
  EXPECT_EQ(other.DisplayMessage(), u"アプリの設定画面から「アプリの権限」をすべてオンにして再起動して下さい。<br>m");
  const NotPermitException given(PermissionType::Storage, u"m", u"shown", nullptr);
  EXPECT_EQ(given.DisplayMessage(), u"shown");
}

// With an inner error, ToString gives the inner text alone and its own message "m" doesn't appear.
// Without one, it gives the type name and the message.
TEST(FrameworkErrors, NotPermitTextIsTheInnerErrorsText) {
  const auto inner = std::make_exception_ptr(sys::UnauthorizedAccessException(u"denied"));
  const NotPermitException withInner(PermissionType::Storage, u"m", inner);
  EXPECT_EQ(withInner.ToString(), u"System.UnauthorizedAccessException: denied");
  // Two exception pointers are equal when they refer to the same exception object, so this checks
  // identity, not equal texts.
  EXPECT_EQ(withInner.InnerException(), inner);
  const NotPermitException alone(PermissionType::Storage, u"m", nullptr);
  EXPECT_EQ(alone.ToString(), u"orvel.util.NotPermitException: m");
  EXPECT_EQ(Log::GetThrowableName(&alone), u"NotPermit");
}

TEST(FrameworkErrors, BasesAndMessages) {
  // A single argument is the text for the player, not the message, so Message falls back to the
  // default sentence with the type's name.
  const OrvelException plain(u"for the player");
  EXPECT_EQ(plain.DisplayMessage(), u"for the player");
  EXPECT_EQ(plain.Message(), u"Exception of type 'orvel.util.OrvelException' was thrown.");
  const OrvelException full(u"msg", u"shown", std::make_exception_ptr(sys::IOException()));
  EXPECT_EQ(full.Message(), u"msg");
  EXPECT_TRUE(full.InnerException() != nullptr);
  const IllegalFileException file(u"record 3");
  // Binding to this reference compiles only if the class derives from IOException, so code that
  // handles I/O errors also receives this one.
  const sys::IOException& asIo = file;
  EXPECT_EQ(asIo.Message(), u"record 3");
  EXPECT_EQ(Log::GetThrowableName(&file), u"IllegalFile");
  const SignInException signIn;
  EXPECT_NE(dynamic_cast<const sys::IOException*>(&signIn), nullptr);
  EXPECT_EQ(Log::GetThrowableName(&signIn), u"SignIn");
  Progress p;
  EXPECT_EQ(p.Value(), 0);
  p.SetValue(7);
  EXPECT_EQ(p.Value(), 7);
}
