// The application's platform members: orientation, the area and scale from
// the plug-in, the plug-in queries it keeps, the start-up steps, the
// delayed quit after a browser launch, the advertising id, the controller
// holds and the repaint's reports and spare-time loading.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/ReflectionUtil.h"
#include "framework/service/OrvelAccount.h"
#include "framework/service/OrvelBase.h"
#include "framework/io/store/PlayerPrefs.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestClocks.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

// Differs from PlainForm in its type and in its id, 1 against 2. The support screen tests push
// this one, the debug key tests the other.
class TitleForm final : public FormBase {
 public:
  TitleForm() : FormBase(1) {}
};

class PlainForm final : public FormBase {
 public:
  PlainForm() : FormBase(2) {}
};

// An application whose hooks only count; its form manager is its own.
class RuntimeApp final : public IApplication {
 public:
  // Thread state is cleared before the application registers itself, and the destructor undoes
  // both, so tests that build one application after another start alike.
  RuntimeApp() {
    JThread::ResetForTest();
    Init(this);
  }
  ~RuntimeApp() override {
    Init(nullptr);
    JThread::ResetForTest();
  }
  void OnCreate() override {
    if (onCreate) onCreate();
  }
  void OnUpdate() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void OnDraw() override { ++draws; }
  // Without withForms the application reports no form manager at all, which is not the same as an
  // empty one.
  FormManagerBase* GetFormManager() override { return withForms ? &fm : nullptr; }
  // The form is also kept in support, so a test can tell from a null pointer that the hook was not
  // called, and can later compare the form with the top of the stack.
  std::shared_ptr<FormBase> MakeSupportForm() override {
    if (!offerSupport) return nullptr;
    support = std::make_shared<PlainForm>();
    return support;
  }

  FormManagerBase fm;
  bool withForms = false;
  bool offerSupport = true;
  std::shared_ptr<FormBase> support;
  int updates = 0, draws = 0;
  std::function<void()> onCreate;
  std::function<void()> onUpdate;
};

class ApplicationRuntimeTest : public ::testing::Test {
 protected:
  // The fixture's config_ member is built before SetUp runs, so the snapshot is taken before these
  // switches are changed. Derived fixtures call this first and then set up their own application.
  void SetUp() override {
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
    Canvas::ResetForTest();
    OrvelPlugin::ResetForTest();
    Language::ResetForTest();
    Config::OMBRA_EDITOR = false;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::GUI_DIALOG = true;
  }
  // Screen, input, canvas, plug-in and language are static state, so they are cleared again here
  // to keep one test's values out of the next. The account is cleared as well, since a test may
  // have opened its login page.
  void TearDown() override {
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
    Canvas::ResetForTest();
    OrvelPlugin::ResetForTest();
    Language::ResetForTest();
    OrvelAccount::ResetForTest();
    IApplication::TerminateCheckEnable = true;
  }
  testsupport::ConfigSnapshot config_;
};

// --- orientation ------------------------------------------------------------------

TEST_F(ApplicationRuntimeTest, OrientationCodesAndDegreesSetTheEngineScreen) {
  // Codes count quarter turns and degrees map onto the same codes, so 270 is read back as 3. Odd
  // codes are the sideways ones.
  struct Case {
    int32_t set;
    engine::ScreenOrientation engine;
    int32_t code;
    bool side;
  };
  const Case cases[] = {
      {0, engine::ScreenOrientation::Portrait, 0, false},
      {1, engine::ScreenOrientation::LandscapeRight, 1, true},
      {90, engine::ScreenOrientation::LandscapeRight, 1, true},
      {2, engine::ScreenOrientation::PortraitUpsideDown, 2, false},
      {180, engine::ScreenOrientation::PortraitUpsideDown, 2, false},
      {3, engine::ScreenOrientation::LandscapeLeft, 3, true},
      {270, engine::ScreenOrientation::LandscapeLeft, 3, true},
  };
  for (const Case& c : cases) {
    IApplication::SetOrientation(c.set);
    EXPECT_EQ(engine::Engine::GetScreenOrientation(), c.engine) << c.set;
    EXPECT_EQ(IApplication::GetOrientation(), c.code) << c.set;
    EXPECT_EQ(IApplication::IsSide(), c.side) << c.set;
  }
}

TEST_F(ApplicationRuntimeTest, AnyOtherValueLetsTheScreenFollowTheDevice) {
  IApplication::SetOrientation(0);
  IApplication::SetOrientation(45);
  // The default screen is wider than high: the free screen reads as
  // landscape, which a held portrait would not.
  EXPECT_EQ(IApplication::GetOrientation(), 3);
  // Portrait is set again first, so a sideways answer can only come from the -1 that follows and
  // not from the 45 before it.
  IApplication::SetOrientation(0);
  IApplication::SetOrientation(-1);
  EXPECT_TRUE(IApplication::IsSide());

  RuntimeApp app;
  engine::Host host(app);
  engine::HeadlessOptions o;
  o.width = 540;
  o.height = 960;
  o.clock = std::make_shared<sys::VirtualClock>(1000);
  // The orientation is still free from the -1 above, so the 540 by 960 screen of this run decides
  // it.
  host.RunHeadless(o);
  EXPECT_EQ(IApplication::GetOrientation(), 0) << "a portrait screen turns the free orientation to portrait";
  EXPECT_FALSE(IApplication::IsSide());
}

TEST_F(ApplicationRuntimeTest, DesktopBuildsAndTheEditorAreAlwaysSideways) {
  IApplication::SetOrientation(0);
  // The portrait set above is ignored on this application type, which answers code 1.
  Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
  EXPECT_EQ(IApplication::GetOrientation(), 1);
  EXPECT_TRUE(IApplication::IsSide());
  Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
  // Here the two queries part: the code stays at the portrait that was set, while IsSide answers
  // true regardless. IsSide is therefore not just a test of the code.
  Config::OMBRA_EDITOR = true;
  EXPECT_EQ(IApplication::GetOrientation(), 0);
  EXPECT_TRUE(IApplication::IsSide());
}

TEST_F(ApplicationRuntimeTest, ResetOrientationReturnsToTheOrientationOfCreation) {
  IApplication::SetOrientation(2);
  RuntimeApp app;
  // Creation records the orientation in force, 2. The later change to 1 is what the reset must
  // undo.
  app.OnComponentCreate();
  IApplication::SetOrientation(1);
  app.ResetOrientation();
  EXPECT_EQ(IApplication::GetOrientation(), 2);

  EXPECT_TRUE(IApplication::IsAutoOrientation());
  // Turning off a single autorotate direction is enough to end the automatic orientation.
  engine::Engine::SetAutorotateToPortrait(false);
  EXPECT_FALSE(IApplication::IsAutoOrientation());
}

// --- the application area and scale ------------------------------------------------

TEST_F(ApplicationRuntimeTest, TheAutomaticScaleFitsTheBaseScreenIntoTheArea) {
  // Scales are percentages. In these rows they equal the shorter side times 100 over 240: 1080
  // gives 450 and 480 gives 200, whichever way the screen is turned.
  struct Case {
    int32_t width, height;
    bool landscapeGame;
    float scale;
  };
  const Case cases[] = {
      {1920, 1080, false, 450},  // a portrait game on a landscape screen: the height decides
      {1920, 1080, true, 450},
      {1080, 1920, false, 450},
      {480, 800, false, 200},
  };
  for (const Case& c : cases) {
    Config::LANDSCAPE_GAME = c.landscapeGame;
    OrvelPlugin::ResetForTest();
    RuntimeApp app;
    app.withForms = true;
    // The form is pushed from the creation hook, so the stack is filled by the time the run
    // reaches its updates.
    app.onCreate = [&] { app.fm.Push(std::make_shared<PlainForm>()); };
    float scale = 0;
    int32_t w = 0, h = 0;
    // Scale and size are read inside an update, while the host runs with this screen size, and are
    // checked after the run.
    app.onUpdate = [&] {
      scale = app.GetScaleRatio(true);
      w = app.GetWidth();
      h = app.GetHeight();
    };
    engine::Host host(app);
    engine::HeadlessOptions o;
    o.width = c.width;
    o.height = c.height;
    o.clock = std::make_shared<sys::VirtualClock>(1000);
    host.RunHeadless(o);
    EXPECT_FLOAT_EQ(scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    // A fixed ratio stands unless the automatic one is asked for.
    app.SetScaleRatio(120);
    // The argument chooses the ratio for this call alone: false returns the fixed 120, and the
    // automatic value is still there when true is passed.
    EXPECT_FLOAT_EQ(app.GetScaleRatio(false), 120);
    EXPECT_FLOAT_EQ(app.GetScaleRatio(true), c.scale);
  }
}

// --- plug-in queries ---------------------------------------------------------------------

TEST_F(ApplicationRuntimeTest, QueriesAskThePlugInAndTheDeviceAnswersAreKept) {
  RuntimeApp app;
  app.RecordUiThread();
  testsupport::ScopedAndroid device;
  device->Answer("orvel.android.plugin.Utility", "getPackageName", String(u"net.example.sky"));
  // The status comes first and the level second, so {2, 57} means charging at 57.
  device->Answer("orvel.android.plugin.Utility", "getBatteryInfo", IntArray{2, 57});
  device->Answer("orvel.android.plugin.Utility", "isTablet", true);
  device->Answer("orvel.android.plugin.Utility", "getSystemBarHeight", int32_t{48});
  EXPECT_EQ(IApplication::GetPackageName(), u"net.example.sky");
  EXPECT_EQ(IApplication::GetBattery(), 57);
  EXPECT_TRUE(IApplication::IsBatteryCharging());
  // Both values change, so a kept answer would show up in either query.
  device->Answer("orvel.android.plugin.Utility", "getBatteryInfo", IntArray{3, 80});
  EXPECT_EQ(IApplication::GetBattery(), 80) << "the battery is asked every time";
  EXPECT_FALSE(IApplication::IsBatteryCharging()) << "status 3 is not charging";

  EXPECT_TRUE(app.IsTablet());
  EXPECT_EQ(app.GetSystemBarHeight(), 48);
  // The plug-in forgets its answers; the application keeps its own.
  OrvelPlugin::ResetForTest();
  // The new answers differ from the first ones, so the old values below can only come from what
  // the application kept. The zero call counts show that it did not even ask.
  device->Answer("orvel.android.plugin.Utility", "isTablet", false);
  device->Answer("orvel.android.plugin.Utility", "getSystemBarHeight", int32_t{10});
  device->Clear();
  EXPECT_TRUE(app.IsTablet());
  EXPECT_EQ(app.GetSystemBarHeight(), 48);
  EXPECT_EQ(device->CountOf("isTablet"), 0u);
  EXPECT_EQ(device->CountOf("getSystemBarHeight"), 0u);
}

// No recording device is installed here, so the queries fall back to empty text, zero and false
// instead of failing.
TEST_F(ApplicationRuntimeTest, OffTheDeviceTheQueriesGiveTheFixedAnswers) {
  RuntimeApp app;
  app.RecordUiThread();
  EXPECT_EQ(IApplication::GetPackageName(), u"");
  EXPECT_EQ(IApplication::GetBattery(), 0);
  EXPECT_FALSE(IApplication::IsBatteryCharging());
  EXPECT_FALSE(app.IsTablet());
  EXPECT_EQ(app.GetSystemBarHeight(), 0);
}

TEST_F(ApplicationRuntimeTest, TheEntryAssemblyIsTheGamesUnlessAContainedApplicationRuns) {
  // The entry module is global to the process; it is saved here and set back at the end of the
  // test.
  const String saved = ReflectionUtil::GetEntryModule();
  ReflectionUtil::SetEntryModule(u"");
  ApplicationManager::ResetForTest();
  EXPECT_EQ(IApplication::GetEntryAssembly(), String(ApplicationManager::ROOT_ASSEMBLY))
      << "without a game module the root runs";
  ReflectionUtil::SetEntryModule(u"Game");
  {
    RuntimeApp app;
    app.OnComponentCreate();
    // Changing the module after creation must not show, as the application goes on answering with
    // the name it recorded.
    ReflectionUtil::SetEntryModule(u"Other");
    EXPECT_EQ(IApplication::GetEntryAssembly(), u"Game") << "recorded at creation";
    ApplicationManager::SetCurrentAssemblyName(u"Puzzle");
    EXPECT_EQ(IApplication::GetEntryAssembly(), u"Puzzle") << "a contained application runs";
    // An empty name means that no contained application runs, so the answer returns to the
    // recorded module.
    ApplicationManager::SetCurrentAssemblyName(String());
    EXPECT_EQ(IApplication::GetEntryAssembly(), u"Game");
  }
  ReflectionUtil::SetEntryModule(saved);
}

// Its one field is static because the backup works on static fields, and it is registered below by
// address, so a restore writes straight into it.
struct PackageStatics {
  static inline int32_t level = 0;
};

TEST_F(ApplicationRuntimeTest, APackageOfApplicationsBacksUpItsStaticStateOnceAndRestoresItLater) {
  const String savedEntry = ReflectionUtil::GetEntryModule();
  ReflectionUtil::ResetForTest();
  ApplicationManager::ResetForTest();
  ReflectionUtil::Register(
      ReflectedType(ApplicationManager::ROOT_ASSEMBLY, u"game.PackageStatics").StaticField(u"level", &PackageStatics::level));
  PackageStatics::level = 3;
  {
    RuntimeApp app;
    app.OnComponentCreate();  // the switch is off
  }
  EXPECT_FALSE(ApplicationManager::CheckBackupedStaticFields(IApplication::GetEntryAssembly()));
  // The creation before this ran with the switch off and left no backup. The next one stores level
  // as 3; after the test sets 9, a further creation finds the backup and writes 3 back rather than
  // storing 9.
  Config::MULTIPLE_PACKAGE = true;
  {
    RuntimeApp app;
    app.OnComponentCreate();
  }
  EXPECT_TRUE(ApplicationManager::CheckBackupedStaticFields(IApplication::GetEntryAssembly()));
  PackageStatics::level = 9;
  {
    RuntimeApp app;
    app.OnComponentCreate();
  }
  EXPECT_EQ(PackageStatics::level, 3) << "the second creation restores the first state";
  ApplicationManager::ResetForTest();
  ReflectionUtil::ResetForTest();
  ReflectionUtil::SetEntryModule(savedEntry);
}

TEST_F(ApplicationRuntimeTest, TheResourceIsTheFrameworkPack) {
  // The pack is shared by the whole framework, so the one found here is put back at the end.
  const auto saved = Orvellib::Resource();
  EXPECT_EQ(IApplication::GetResource(), saved);
  auto pack = std::make_shared<ResourceManager>();
  Orvellib::SetResource(pack);
  EXPECT_EQ(IApplication::GetResource(), pack);
  Orvellib::SetResource(saved);
}

// --- start-up -------------------------------------------------------------------------------

TEST_F(ApplicationRuntimeTest, StartChoosesTheLanguageAndLeavesFullScreen) {
  RuntimeApp app;
  testsupport::ScopedAndroid device;
  // Creation already makes the first full-screen call, but the language is chosen only in
  // OnComponentStart, so the two steps are checked one by one.
  app.OnComponentCreate();
  EXPECT_FALSE(Language::Initialized()) << "creation leaves the language to the start";
  EXPECT_EQ(device->CountOf("fullscreen"), 1u) << "creation";
  app.OnComponentStart();
  // A failure during start-up is kept as a boot error, so it is looked at first and its text
  // printed before the other checks.
  ASSERT_FALSE(app.HasBootError()) << app.GetBootErrorText().ToUtf8();
  EXPECT_TRUE(Language::Initialized());
  const auto calls = device->CallsOf("fullscreen");
  ASSERT_EQ(calls.size(), 2u) << "creation and start";
  // Each call carries a single false: both steps leave full screen rather than enter it.
  for (const auto& call : calls) {
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_FALSE(std::get<bool>(call.args[0]));
  }
  EXPECT_TRUE(app.Visibe());
}

TEST_F(ApplicationRuntimeTest, AFullScreenGameKeepsItsScreen) {
  // Set before creation, because creation itself would otherwise make a call.
  Config::FULLSCREEN = true;
  RuntimeApp app;
  testsupport::ScopedAndroid device;
  app.OnComponentCreate();
  app.OnComponentStart();
  EXPECT_EQ(device->CountOf("fullscreen"), 0u);
}

TEST_F(ApplicationRuntimeTest, TheAdvertisingIdIsCollectedByTheFramesOnceTheFetchEnds) {
  Config::USE_ADVERTISING_ID = true;
  RuntimeApp app;
  app.RecordUiThread();
  app.withForms = true;
  app.fm.Push(std::make_shared<PlainForm>());
  testsupport::ScopedAndroid device;
  // The handler reads this variable by reference, so the test moves the fetch along by assigning
  // to it: 2 while it runs, 1 when the id is ready.
  int32_t state = 2;
  device->Handle("orvel.android.plugin.Utility", "checkAdvertisingId", [&](const JavaArgs&) { return state; });
  device->Answer("orvel.android.plugin.Utility", "getAdvertisingId", String(u"ad-7"));
  app.OnComponentCreate();
  app.OnComponentStart();
  EXPECT_EQ(device->CountOf("startAdvertisingId"), 1u);
  app.OnFrameUpdate();
  EXPECT_EQ(app.GetAdvertisingId(), u"") << "still running";
  // The next update sees the finished state and collects the id. The update after that no longer
  // asks, which leaves two checks in all.
  state = 1;
  app.OnFrameUpdate();
  EXPECT_EQ(app.GetAdvertisingId(), u"ad-7");
  app.OnFrameUpdate();
  EXPECT_EQ(device->CountOf("checkAdvertisingId"), 2u) << "the fetch ended";
}

TEST_F(ApplicationRuntimeTest, WithoutTheSwitchNoAdvertisingIdIsFetched) {
  RuntimeApp app;
  app.RecordUiThread();
  app.withForms = true;
  app.fm.Push(std::make_shared<PlainForm>());
  testsupport::ScopedAndroid device;
  app.OnComponentCreate();
  app.OnComponentStart();
  app.OnFrameUpdate();
  // Neither the start nor the polling in the frame update happens, so the switch guards both
  // places.
  EXPECT_EQ(device->CountOf("startAdvertisingId"), 0u);
  EXPECT_EQ(device->CountOf("checkAdvertisingId"), 0u);
}

TEST_F(ApplicationRuntimeTest, AResumeAfterTheLoginPageRefreshesTheAccount) {
  // Offline mode is static and is switched off again at the end. It lets the refresh finish inside
  // the resume call, so no server or further frame is needed.
  OrvelBase::SetOfflineMode(true);
  RuntimeApp app;
  app.OnComponentCreate();
  app.OnComponentStart();
  OrvelAccount::SetIsOpendLoginPage(true);
  app.OnPauseChange(true);
  EXPECT_TRUE(OrvelAccount::IsOpendLoginPage()) << "leaving changes nothing";
  app.OnPauseChange(false);
  EXPECT_FALSE(OrvelAccount::IsOpendLoginPage()) << "offline the refresh ends at once";
  OrvelBase::SetOfflineMode(false);
}

// The refresh asks the account server for the id linked to the key, one
// step per frame update.
class AccountRefreshTest : public ::testing::Test {
 protected:
  // Preferences go to a temporary folder, so the stored ids stay out of the user's own. The
  // account is reset after the folder is switched, and TearDown resets it again before switching
  // back, so both resets run with the temporary folder in place.
  void SetUp() override {
    savedPrefs_ = engine::PreferenceStore::GetFolder();
    engine::PreferenceStore::SetFolder(folder_.Path());
    Config::HTTPS = false;
    Config::NUMB_SERVER = String::FromUtf8(server_.Url("/ncmb/"));
    OrvelAccount::ResetForTest();
  }
  void TearDown() override {
    OrvelAccount::ResetForTest();
    engine::PreferenceStore::SetFolder(savedPrefs_);
  }
  // Frame updates until the refresh has ended.
  void RunFrames() {
    // The server answers on another thread, so the number of frames is not fixed. The end of the
    // login page marks the end of the refresh, whether or not an id came.
    ASSERT_TRUE(testsupport::SpinUntil([] { return !OrvelAccount::IsOpendLoginPage(); },
                                       [this] { app_.OnFrameUpdate(); }));
  }
  testsupport::ConfigSnapshot config_;
  testsupport::TempFolder folder_;
  std::filesystem::path savedPrefs_;
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1000);
  sys::ScopedClock scoped_{clock_};
  std::string answer_ = "obj-77";
  std::string askedKey_;
  // The handler reads answer_ when a request arrives, so a test can change it beforehand. Both
  // strings are declared earlier than the server and so are still alive when it is destroyed.
  testsupport::LoopbackServer server_{[this](httplib::Server& s) {
    s.Post("/ncmb/getUsrObjId.php", [this](const httplib::Request& req, httplib::Response& res) {
      askedKey_ = req.get_param_value("keyword1");
      res.set_content(answer_, "text/plain");
    });
  }};
  FormManagerBase fm_;
  testsupport::TestApplication app_;
};

TEST_F(AccountRefreshTest, TheAnswerIsStoredAndEndsTheLoginPage) {
  fm_.Push(std::make_shared<PlainForm>());
  fm_.Execute();
  OrvelAccount::SetIsOpendLoginPage(true);
  OrvelAccount::Resume();
  EXPECT_TRUE(OrvelAccount::IsOpendLoginPage()) << "the request runs in later frames";
  RunFrames();
  // The account's key travels as keyword1, the same field name that DoProcOnSrv gives to its first
  // key.
  EXPECT_EQ(askedKey_, OrvelAccount::Key().ToUtf8());
  EXPECT_EQ(OrvelAccount::UserObjectId(), u"obj-77");
  // The id must reach the preferences as well as the account's own value.
  EXPECT_EQ(PlayerPrefs::GetString(String(OrvelAccount::PREF_USROBJID), String(u"")), u"obj-77");
}

TEST_F(AccountRefreshTest, AnEmptyAnswerKeepsTheOldIdAndStillEndsTheWait) {
  fm_.Push(std::make_shared<PlainForm>());
  fm_.Execute();
  // An id is stored beforehand, so the test can see that an empty answer neither overwrites nor
  // erases it.
  PlayerPrefs::SetString(String(OrvelAccount::PREF_USROBJID), u"obj-1");
  answer_.clear();
  OrvelAccount::SetIsOpendLoginPage(true);
  // The refresh is started directly here instead of through Resume; it ends the login page either
  // way.
  OrvelAccount::UpdateUserObjectId();
  RunFrames();
  EXPECT_EQ(OrvelAccount::UserObjectId(), u"obj-1");
  EXPECT_EQ(PlayerPrefs::GetString(String(OrvelAccount::PREF_USROBJID), String(u"")), u"obj-1");
}

// --- the delayed quit --------------------------------------------------------------------------

TEST_F(ApplicationRuntimeTest, AnEndInTheFrameOfABrowserLaunchQuitsThreeUpdatesLater) {
  RuntimeApp app;
  app.RecordUiThread();
  app.MarkCreated();
  // The launch and the check below fall in the same frame, since no update comes between them.
  // Termination is then flagged at once, but the engine is not asked to quit until the third
  // update.
  ASSERT_TRUE(Canvas::OpenBrowser(u"https://example.invalid/guide"));
  EXPECT_TRUE(app.TerminateCheck(false));
  EXPECT_TRUE(app.IsTermination());
  EXPECT_FALSE(engine::Engine::IsQuitRequested());
  for (int i = 1; i <= 2; ++i) {
    app.OnFrameUpdate();
    EXPECT_FALSE(engine::Engine::IsQuitRequested()) << "update " << i;
    // While the quit is pending, further checks answer false and do not start the count again, so
    // the update after this loop still ends it.
    EXPECT_FALSE(app.TerminateCheck(false)) << "a check in between";
  }
  app.OnFrameUpdate();
  EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

TEST_F(ApplicationRuntimeTest, AnEndInAnotherFrameQuitsAtOnce) {
  RuntimeApp app;
  app.RecordUiThread();
  app.MarkCreated();
  ASSERT_TRUE(Canvas::OpenBrowser(u"https://example.invalid/guide"));
  // Moving the frame count on puts the launch in an earlier frame, so the check has nothing to
  // wait for.
  IApplicationTestPeer::SetTotalFrames(app, 1);
  EXPECT_TRUE(app.TerminateCheck(false));
  EXPECT_TRUE(app.IsTermination());
  EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

// --- controller holds ---------------------------------------------------------------------------

class ControllerHoldTest : public ApplicationRuntimeTest {
 protected:
  // The application member is built before this runs, so the base class can reset engine, input
  // and canvas first; only then is it marked as created and given its forms.
  void SetUp() override {
    ApplicationRuntimeTest::SetUp();
    app_.RecordUiThread();
    app_.MarkCreated();
    app_.withForms = true;
  }
  // One frame update with `ms` passed since the last.
  void Frame(int64_t ms) {
    // Time moves before the update, so `ms` is what this update sees as elapsed. Tests press a
    // button and call Frame(0) to start the hold at zero.
    clock_->Advance(ms);
    app_.OnFrameUpdate();
  }
  // Triggers are analog axes: full travel stands for a pressed button and zero for a released one.
  // The value stays until it is set again, so a hold lasts over many frames.
  static void HoldTrigger(const char* axis, bool held) {
    engine::Input::State().SetAxis(axis, held ? 1.0f : 0.0f);
  }
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(100000);
  sys::ScopedClock scoped_{clock_};
  RuntimeApp app_;
};

TEST_F(ControllerHoldTest, HoldingAShoulderOnTheTitleOpensTheSupportScreen) {
  app_.fm.Push(std::make_shared<TitleForm>());
  app_.fm.Execute();
  Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_1, u"ｻｲﾄ");
  HoldTrigger(engine::axis::LEFT_TRIGGER_AXIS.data(), true);  // button 8
  Frame(0);
  // The limit is exclusive. The hold began in the frame before, so this one stands at exactly 4000
  // ms, and the single millisecond added below tips it over.
  Frame(4000);
  EXPECT_EQ(app_.support, nullptr) << "4000 ms are not more than 4000";
  // The count is taken before the frame that opens the screen; finding it unchanged shows that
  // OnUpdate was not reached in that frame.
  const int updates = app_.updates;
  Frame(1);
  ASSERT_NE(app_.support, nullptr);
  EXPECT_EQ(app_.updates, updates) << "the update ends with the push";
  // The push was made inside the update, so the manager's Execute is run before the top form is
  // compared.
  app_.fm.Execute();
  EXPECT_EQ(app_.fm.GetTopForm(), app_.support);
}

TEST_F(ControllerHoldTest, TheSupportHoldNeedsTheTitleAndItsLabel) {
  app_.fm.Push(std::make_shared<TitleForm>());
  app_.fm.Execute();
  HoldTrigger(engine::axis::LEFT_TRIGGER_AXIS.data(), true);
  Frame(0);
  // The trigger has been down for longer than the limit, so the absent label is what keeps the
  // screen shut.
  Frame(5000);
  EXPECT_EQ(app_.support, nullptr) << "no site label";
  Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_1, u"ｻｲﾄ");
  // Had the 5000 ms without a label counted, the first of these frames would open the screen.
  // Counted from the label on, the hold is at most 200 ms.
  Frame(100);
  Frame(100);
  EXPECT_EQ(app_.support, nullptr) << "the hold starts again once it counts";
}

TEST_F(ControllerHoldTest, InDebugBuildsHoldingZlOnALoneScreenClicksTheZeroKey) {
  Config::DEBUG = true;
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetJoystickKeyCode(0, 260);  // ZL carries no key
  app_.fm.Push(std::make_shared<PlainForm>());
  app_.fm.Execute();
  HoldTrigger(engine::axis::LEFT_TRIGGER_AXIS.data(), true);  // button 8
  Frame(0);
  Frame(400);
  // Clicks become readable as pulses only after DecideKeyState, so it is called before each check.
  canvas.DecideKeyState();
  EXPECT_FALSE(canvas.CheckKeyPulse(Canvas::KEY_0));
  Frame(1);
  canvas.DecideKeyState();
  EXPECT_TRUE(canvas.CheckKeyPulse(Canvas::KEY_0)) << "more than 400 ms";

  // A second screen on the stack keeps the key to itself.
  HoldTrigger(engine::axis::LEFT_TRIGGER_AXIS.data(), false);
  // A frame with the trigger up ends the first hold, so the next press is timed from zero.
  Frame(16);
  app_.fm.Push(std::make_shared<PlainForm>());
  app_.fm.Execute();
  HoldTrigger(engine::axis::LEFT_TRIGGER_AXIS.data(), true);
  Frame(0);
  // 1000 ms is well past the 400 ms limit, so the second form alone holds the click back.
  Frame(1000);
  canvas.DecideKeyState();
  EXPECT_FALSE(canvas.CheckKeyPulse(Canvas::KEY_0));
}

TEST_F(ControllerHoldTest, InDebugBuildsHoldingZrSkipsUntilItIsReleased) {
  Config::DEBUG = true;
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetJoystickKeyCode(256, 0);  // ZR carries no key
  app_.fm.Push(std::make_shared<PlainForm>());
  app_.fm.Execute();
  HoldTrigger(engine::axis::RIGHT_TRIGGER_AXIS.data(), true);  // button 9
  Frame(0);
  // The limit excludes 400 itself, as with the other trigger; the skip begins at 401 ms.
  Frame(400);
  EXPECT_FALSE(canvas.IsJoystickSkip());
  Frame(1);
  // Unlike the zero key, this is a state and not a single click: it stays on until a frame sees
  // the trigger released.
  EXPECT_TRUE(canvas.IsJoystickSkip());
  HoldTrigger(engine::axis::RIGHT_TRIGGER_AXIS.data(), false);
  Frame(16);
  EXPECT_FALSE(canvas.IsJoystickSkip());
  EXPECT_TRUE(canvas.CheckJoystickGuard()) << "the controller is guarded from the release frame on";

  // The same hold is repeated with the switch off, for 1000 ms, so that too short a hold cannot
  // explain the result.
  Config::DEBUG = false;
  HoldTrigger(engine::axis::RIGHT_TRIGGER_AXIS.data(), true);
  Frame(0);
  Frame(1000);
  EXPECT_FALSE(canvas.IsJoystickSkip()) << "release builds have no skip";
}

// --- repaint reports and spare time ---------------------------------------------------------------

class RepaintTest : public ApplicationRuntimeTest {
 protected:
  // Printing is switched on so that the reports reach the captured console. The form is on the
  // stack before creation and start, so the later repaints have a screen to work with.
  void SetUp() override {
    ApplicationRuntimeTest::SetUp();
    savedPrint_ = Config::PRINT.load();
    Config::PRINT = true;
    app_.RecordUiThread();
    app_.withForms = true;
    app_.fm.Push(std::make_shared<PlainForm>());
    app_.fm.Execute();
    app_.OnComponentCreate();
    app_.OnComponentStart();
  }
  // The log switches are static, so a report left on would go on printing in later tests.
  void TearDown() override {
    Config::PRINT = savedPrint_;
    Log::IsLoggingDrawCall = false;
    Log::IsLoggingMesh = false;
    ApplicationRuntimeTest::TearDown();
  }
  // A default GuiEvent counts as a repaint, which is where the reports are printed and the spare
  // time is used.
  void Repaint() { app_.OnGuiEvent(engine::GuiEvent{}); }
  bool savedPrint_ = false;
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(100000);
  sys::ScopedClock scoped_{clock_};
  testsupport::ConsoleCapture console_;
  RuntimeApp app_;
};

TEST_F(RepaintTest, TheDrawCallReportListsTheCountsByName) {
  Log::IsLoggingDrawCall = true;
  // Counting starts here, so the report holds just the two entries below. Their sum, 3 + 12 = 15,
  // heads the list; a comes before b although it was added later, and 3 is padded to the width of
  // 12.
  Log::StartLogDrawCall();
  Log::AddLogDrawCall(String(u"b"), 3);
  Log::AddLogDrawCall(String(u"a"), 12);
  Repaint();
  EXPECT_TRUE(console_.Contains(u"========== DrawCallLog ==========\ncalls [15]\n[12] a\n[ 3] b"));
}

TEST_F(RepaintTest, TheMeshReportGoesFromFarToNearOneLinePerRun) {
  Log::IsLoggingMesh = true;
  // The last number of each entry is its depth. 9 is printed before 5 although it was added last,
  // and the two entries at 5 share one line with both positions in the order they were added. A
  // null first argument is printed as unknown.
  Log::StartLogMesh();
  Log::AddLogMesh(nullptr, 1, 2, 5);
  Log::AddLogMesh(nullptr, 3, 4, 5);
  Log::AddLogMesh(nullptr, 7, 8, 9);
  Repaint();
  // The numbers are formatted with JString::ValueOf, so the expected text follows the framework's
  // own float format rather than that of the standard library.
  const String want = u"========== Mesh ==========\n[" + JString::ValueOf(9.0f) + u"] unknown (" +
                      JString::ValueOf(7.0f) + u"," + JString::ValueOf(8.0f) + u")\n[" + JString::ValueOf(5.0f) +
                      u"] unknown (" + JString::ValueOf(1.0f) + u"," + JString::ValueOf(2.0f) + u")(" +
                      JString::ValueOf(3.0f) + u"," + JString::ValueOf(4.0f) + u")";
  EXPECT_TRUE(console_.Contains(want)) << want.ToUtf8();
}

TEST_F(RepaintTest, SpareTimeWaitsHalfAFrameForWorkAndNeverPastTheFrame) {
  // Engine and form manager are both set to 60 frames a second, giving 1000 / 60 = 16 ms in whole
  // numbers. Waiting moves the virtual clock, so the difference between two readings is the time
  // the repaint spent waiting.
  engine::Engine::SetTargetFrameRate(60);
  app_.fm.SetTargetFps(60);
  app_.OnFrameUpdate();
  int64_t before = clock_->NowMillis();
  Repaint();
  EXPECT_EQ(clock_->NowMillis() - before, 0) << "the switch is off";

  Config::FAST_LOADER = true;
  // This update starts a new frame, from which the spare time is measured; the repaint must follow
  // it without the clock moving.
  app_.OnFrameUpdate();
  before = clock_->NowMillis();
  Repaint();
  EXPECT_EQ(clock_->NowMillis() - before, 8) << "half of a 16 ms frame without work";

  app_.OnFrameUpdate();
  // 20 ms is more than the whole 16 ms frame, so no time is left and the repaint returns without
  // waiting.
  clock_->Advance(20);  // the frame's time is spent
  before = clock_->NowMillis();
  Repaint();
  EXPECT_EQ(clock_->NowMillis() - before, 0);
}

// --- developer switch and files ---------------------------------------------------------

// The switch lives in the engine's own preference store, under its bare key.
class DevSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is pointed at a temporary folder because the test clears it with DeleteAll, which
    // would otherwise wipe the preferences found in the usual folder.
    savedPrefs_ = engine::PreferenceStore::GetFolder();
    engine::PreferenceStore::SetFolder(folder_.Path());
  }
  void TearDown() override { engine::PreferenceStore::SetFolder(savedPrefs_); }
  testsupport::ConfigSnapshot config_;
  testsupport::TempFolder folder_;
  std::filesystem::path savedPrefs_;
};

TEST_F(DevSwitchTest, TimeSkipIsOnInTheEditorUnlessItsSwitchSaysOtherwise) {
  struct Case {
    bool editor;
    const char16_t* value;  // null: never set
    bool want;
  };
  // Only an unset switch takes the editor's default. A set value must be exactly "on", so "ON" and
  // the empty text both turn skipping off, and outside the editor even "on" has no effect.
  const Case cases[] = {
      {true, nullptr, true}, {true, u"on", true},  {true, u"off", false}, {true, u"ON", false},
      {true, u"", false},    {false, nullptr, false}, {false, u"on", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.editor ? "editor, " : "player, ") +
                 (c.value ? String(c.value).ToUtf8() : std::string("unset")));
    // Each row starts from an empty store, so a null value really means unset and not the value of
    // the row before.
    engine::PreferenceStore::DeleteAll();
    if (c.value) engine::PreferenceStore::SetString(u"DEVCMD_TIMESKIP", c.value);
    Config::OMBRA_EDITOR = c.editor;
    EXPECT_EQ(IApplication::IsTimeSkipEnable(), c.want);
  }
  // Read on every call: a switch turned in the middle of a run counts at once.
  engine::PreferenceStore::DeleteAll();
  Config::OMBRA_EDITOR = true;
  ASSERT_TRUE(IApplication::IsTimeSkipEnable());
  engine::PreferenceStore::SetString(u"DEVCMD_TIMESKIP", u"off");
  EXPECT_FALSE(IApplication::IsTimeSkipEnable());
  engine::PreferenceStore::SetString(u"DEVCMD_TIMESKIP", u"on");
  EXPECT_TRUE(IApplication::IsTimeSkipEnable());
}

TEST(LoadBytesTest, ReadsTheWholeFileByteForByte) {
  testsupport::TempFolder folder;
  // Writes the bytes in binary mode, so line ends are not translated, and returns the path as a
  // String. The name is passed on as UTF-8 in both directions, which keeps the Japanese file name
  // intact where narrow paths use another encoding.
  const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path p = folder.Path() / std::filesystem::path(std::u8string(name.begin(), name.end()));
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::u8string u8 = p.u8string();
    return String::FromUtf8(std::string(u8.begin(), u8.end()));
  };
  // Zero bytes, line ends and bytes above 127 come back unchanged; a file
  // larger than any read buffer comes back whole.
  std::vector<uint8_t> large(200'000);
  // The pattern runs through all 256 byte values before it repeats, since 7 is odd: index 0 gives
  // 3, 36 gives 255 and 37 wraps round to 6. A lost or shifted block would therefore show up in
  // the comparison.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7 + 3);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty.bin", {}},
      {"mixed.bin", {0x00, 0x0D, 0x0A, 0x1A, 0xFF, 0x80, 0x00, 0x41}},
      {"データ.bin", {0xE3, 0x81, 0x82}},
      {"large.bin", large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ByteArray got = IApplication::LoadBytes(write(c.name, c.bytes));
    // The length is asserted first because std::equal reads as many bytes from the result as the
    // case holds.
    ASSERT_EQ(got.Length(), static_cast<int32_t>(c.bytes.size()));
    EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), got.begin()));
  }
  // An absent file is an exception, while an empty file is a valid array of length 0, so callers
  // can tell the two apart.
  EXPECT_THROW(IApplication::LoadBytes(String::FromUtf8((folder.Path() / "missing.bin").string())),
               sys::FileNotFoundException);
}

}  // namespace
