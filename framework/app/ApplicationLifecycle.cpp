// The application component's life cycle: creation, start, focus, pause,
// resume, quit, termination checks, failures and the component's properties.

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/device/SystemInfo.h"
#include "engine/host/Engine.h"
#include "engine/render/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Exception.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/Canvas.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/CommonControl.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/app/SplashScreen.h"
#include "framework/app/XboxManager.h"
#include "framework/forms/ControllerForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JRandom.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/ReflectionUtil.h"
#include "framework/runtime/util/SignInException.h"
#include "framework/service/AnalyticsTracker.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelAccount.h"
#include "framework/service/Tapjoy.h"

namespace orvel {

namespace {

std::mutex g_platformLock;
String g_platform;  // the device model, read at creation; guarded by g_platformLock

// Runs a hook and passes its failure on after logging it, as the engine's
// callbacks of focus, pause and quit do.
template <class F>
void LoggedStep(F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    Log::Info(sys::ExceptionText(e), nullptr);
    throw;
  }
}

void SuspendSound() {
  if (auto player = SoundPlayer::GetInstance()) player->Suspend();
}

void ResumeSound() {
  if (auto player = SoundPlayer::GetInstance()) player->Resume();
}

// Leaving the foreground lets the game schedule its local notifications;
// coming back cancels them.
void NotifyLeaving() {
  if (NotifyManager* notify = NotifyManager::GetInstance()) notify->DoNotify();
}

void NotifyBack() {
  if (NotifyManager* notify = NotifyManager::GetInstance()) notify->DoCancel();
}

// The window keeps its frame unless the game asks for full screen.
void LeaveFullscreen() {
  if (!Config::FULLSCREEN.load()) OrvelPlugin::Fullscreen(false);
}

// The offer-wall component of the application's scene object, which the
// application starts and tells of its quit.
Tapjoy* MainTapjoy() {
  const auto main = engine::SceneObject::Find("Main");
  return main ? main->GetBehaviour<Tapjoy>() : nullptr;
}

bool DevSwitch(const char16_t* key, const char16_t* fallback) {
  return engine::PreferenceStore::GetString(key, fallback) == u"on";
}

}  // namespace

FormManagerBase* IApplication::GetFormManager() { return FormManagerBase::GetInstance(); }

int32_t IApplication::TotalFrames() {
  IApplication* app = GetCurrentApp();
  return app ? app->GetTotalFrames() : 0;
}

// --- creation and start ----------------------------------------------------------

void IApplication::OnComponentCreate() {
  try {
    RecordUiThread();
    {
      // The game's module; a framework build without one runs as the root.
      const String entry = ReflectionUtil::GetEntryModule();
      std::lock_guard lock(entryAssemblyLock_);
      entryAssembly_ = String::IsNullOrEmpty(entry) ? String(ApplicationManager::ROOT_ASSEMBLY) : entry;
    }
    // The host has sized the screen by now: the application area is measured
    // afresh rather than taken from an answer given before the run.
    OrvelPlugin::ResetAppSize();
    XboxManager::Create();
    Config::Create(GetConfiguration());
    ActionReplay::Create();
    const String persistent = GetPersistentDataPath();
    SetDataPath(Config::OMBRA_EDITOR.load() ? persistent + u"/" + Config::APPLI_NAME.Get() : persistent);
    MarkCreated();
    OrvelPlugin::Init(Language::Get(), Config::PRINT.load());
    OrvelPlugin::CancelNotifications(true, false);
    OrvelPlugin::SetNotificationBackground(false);
    analytics::AnalyticsTracker::Setup();
    LeaveFullscreen();
    if (Config::OMBRA_EDITOR.load() &&
        (ActionReplay::CheckReplayFile() ||
         engine::PreferenceStore::GetString(ActionReplay::DEVCMD_REPLAY_RECORD, u"off") == u"on")) {
      // A recorded run repeats only with repeating random numbers.
      JRandom::SetFix(true);
    }
    OnAwake();
    placeCamera();
    Canvas::GetInstance().SetDisplayCurrent(this);
    {
      std::lock_guard lock(g_platformLock);
      g_platform = engine::SystemInfo::DeviceModel();
    }
    defaultOrientation_ = engine::Engine::GetScreenOrientation();
    ActionReplay::Init();
    if (Config::MULTIPLE_PACKAGE.load()) {
      // A package of several applications keeps each one's first static
      // state, so that a return to it starts from there.
      const String module = GetEntryAssembly();
      if (ApplicationManager::CheckBackupedStaticFields(module)) {
        ApplicationManager::RestoreStaticFields(module);
      } else {
        ApplicationManager::BackupStaticFields(module);
      }
    }
    OnCreate();
    Orvellib::LoadAtStart();
    Language::SetTranslateEnable(Config::TRANSLATE.load() && Config::LANG_EN_ENABLE.load());
    const int32_t splash = Config::SPLASH.load();
    if ((splash == -1 || splash == 1) && Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM) {
      splash_ = SplashScreen::Start();
    }
  } catch (const std::exception& e) {
    BootError(e);
  }
}

void IApplication::OnComponentStart() {
  // A creation that failed leaves nothing to start: the boot-error screen
  // stands until the application ends.
  if (bootError_) return;
  try {
    Language::Init();
    LeaveFullscreen();
    if (!std::isnan(resolutionScaleMax_)) SetResolutionScaleRatio(resolutionScaleMax_);
    placeCamera();
    OnStart();
    if (Tapjoy* tapjoy = MainTapjoy()) tapjoy->Start();
    focusChanged(true);
    if (Config::USE_ADVERTISING_ID.load()) {
      // The frame update collects the id once the platform has it.
      updateAdvertisingId_ = true;
      OrvelPlugin::StartAdvertisingId();
    }
    visible_.store(true);
  } catch (const std::exception& e) {
    BootError(e);
  }
}

// --- focus, pause and quit ----------------------------------------------------------

void IApplication::OnFocusChange(bool focused) {
  if (bootError_) return;
  LoggedStep([&] {
    if (Config::OMBRA_EDITOR.load()) {
      if (openBrowsing_) {
        OnPauseChange(!focused);
        return;
      }
      if (!focused) return;
    }
    focusChanged(focused);
  });
}

void IApplication::focusChanged(bool focused) {
  isFocus_.store(focused);
  if (focused) {
    OnRestart();
    visible_.store(true);
    ResumeSound();
  } else {
    visible_.store(false);
    Deactivate();
    OnStop();
    SuspendSound();
    // A stopped application may be killed: the pending save goes first.
    SaveWriter::Instance().AwaitIdle();
  }
}

void IApplication::OnPauseChange(bool paused) {
  if (bootError_) return;
  isPause_.store(paused);
  LoggedStep([&] {
    FormManagerBase* fm = GetFormManager();
    if (paused) {
      NotifyLeaving();
      OrvelPlugin::SetNotificationBackground(true);
      FormManagerBase::ProcessEvent(AppEventType::Hidden, {});
      if (fm) {
        for (int32_t i = fm->GetFormsNum() - 1; i >= 0; --i) {
          try {
            fm->DoMethod(fm->GetForm(i), FormManagerBase::CallMethodType::Suspend);
          } catch (const std::exception& e) {
            // One form's failure does not keep the others from suspending.
            if (Config::PRINT.load()) Log::Info(sys::ExceptionText(e), nullptr);
          }
        }
      }
      Deactivate();
      // Sound stops with the application, also where the host pauses it
      // without taking its focus (a desktop window minimised), and comes
      // back when it returns: otherwise it would stay suspended until the
      // next focus change.
      SuspendSound();
      OnSuspend();
      // A phone may kill a paused application: the pending save reaches
      // its files first.
      SaveWriter::Instance().AwaitIdle();
    } else {
      NotifyBack();
      OrvelPlugin::SetNotificationBackground(false);
      FormManagerBase::ProcessEvent(AppEventType::Resume, {});
      analytics::AnalyticsTracker::DispatchPageView();
      // The form manager's Resume: its next pass resumes the top form, and
      // asks again at each pass until that form is ready. Calling every
      // form's Resume here as well would run the top form's twice.
      if (fm) fm->DoResume();
      // The player comes back from the account's login page in the browser.
      if (OrvelAccount::IsOpendLoginPage()) OrvelAccount::Resume();
      ResumeSound();
      OnResume();
      StartAsyncConnectThread();
      ClockTime::UpdateServerTime();
    }
  });
}

void IApplication::OnQuit() {
  LoggedStep([&] {
    NotifyLeaving();
    OrvelPlugin::SetNotificationBackground(true);
    FormManagerBase::ProcessEvent(AppEventType::Exit, {});
    XboxManager::Finish();
    if (Tapjoy* tapjoy = MainTapjoy()) tapjoy->OnApplicationQuit();
    OnDestroy();
    OrvelPlugin::Finish();
    ActionReplay::OnQuit();
    SaveWriter::Instance().AwaitIdle();
  });
}

// --- termination and failures ----------------------------------------------------------

bool IApplication::TerminateCheck(bool force) {
  if (!force && splash_ && Config::IsXbox()) return false;
  if (!TerminateCheckEnable.load()) return false;
  FormManagerBase* fm = GetFormManager();
  if (!(force || !fm || fm->GetFormsNum() == 0)) return false;
  if (delayQuitFrames_ >= 1) return false;
  Terminate();
  if (Canvas::LastOpenBrowserFrame() == totalFrames_.load()) {
    // A link opened in this frame still has to reach the browser: the engine
    // quits three frame updates later.
    delayQuitFrames_ = 3;
  } else {
    engine::Engine::Quit();
  }
  return true;
}

void IApplication::Gameover() {
  // A console application cannot end itself: it asks the player to restart.
  const Platforms platform = Config::Platform();
  const bool console = platform == Platforms::NSwitch || platform == Platforms::PS4 ||
                       Config::IsXboxConsole();
  if (FormManagerBase* fm = GetFormManager(); fm != nullptr && console) {
    fm->Push(std::make_shared<GameoverForm>());
    return;
  }
  Terminate();
}

void IApplication::Error(const std::exception& e) {
  const String text = sys::ExceptionText(e);
  if (Config::DEBUG.load() || Config::PRINT.load()) Log::Info(text, nullptr);
  if (errorShown_) return;  // the first failure's dialog is the one that ends the application
  errorShown_ = true;
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_ERROR, String(u"ｴﾗｰ"));
  dialog->SetText(text);
  if (Config::GUI_DIALOG.load()) {
    dialog->Show([this](int32_t) { Terminate(); });
  } else {
    dialog->ShowSelection();
    Terminate();
  }
}

void IApplication::BootError(const std::exception& e) {
  if (!Config::GUI_DIALOG.load()) {
    Error(e);
    return;
  }
  const String text = sys::ExceptionText(e);
  if (Config::DEBUG.load()) Log::Info(text, nullptr);
  bootError_ = std::make_exception_ptr(sys::Exception(text));
  const auto* signIn = dynamic_cast<const SignInException*>(&e);
  bootErrorSignIn_ = signIn != nullptr;
  bootErrorText_ = signIn ? signIn->Message() : text;
}

String IApplication::GetBootErrorText() const { return bootErrorText_; }

void IApplication::Deactivate() {
  if (FormManagerBase* fm = GetFormManager()) fm->Deactivate();
}

// --- properties ----------------------------------------------------------------------------

std::shared_ptr<ResourceManager> IApplication::GetResource() { return Orvellib::Resource(); }

String IApplication::GetEntryAssembly() {
  if (!ApplicationManager::IsRootApplication()) return ApplicationManager::GetCurrentAssemblyName();
  std::lock_guard lock(entryAssemblyLock_);
  if (String::IsNullOrEmpty(entryAssembly_)) {
    const String entry = ReflectionUtil::GetEntryModule();
    return String::IsNullOrEmpty(entry) ? String(ApplicationManager::ROOT_ASSEMBLY) : entry;
  }
  return entryAssembly_;
}

String IApplication::GetPackageName() { return OrvelPlugin::GetPackageName(); }

int32_t IApplication::GetBattery() { return OrvelPlugin::GetBatteryInfo()[1]; }

bool IApplication::IsBatteryCharging() { return OrvelPlugin::GetBatteryInfo()[0] == 2; }

bool IApplication::IsTablet() {
  if (isTabletResult_.load() == -1) isTabletResult_.store(OrvelPlugin::IsTablet() ? 1 : 0);
  return isTabletResult_.load() == 1;
}

int32_t IApplication::GetSystemBarHeight() {
  if (systemBarHeight_.load() == -1) systemBarHeight_.store(OrvelPlugin::GetSystemBarHeight());
  return systemBarHeight_.load();
}

void IApplication::SetViewport(int32_t width, int32_t height) {
  viewportWidth_ = width;
  viewportHeight_ = height;
}

StringArray IApplication::GetLaunchArguments() {
  if (!launchArgumentsCached_) {
    launchArguments_ = SplitLaunchArguments(OrvelPlugin::GetLaunchArguments());
    launchArgumentsCached_ = true;
  }
  return launchArguments_;
}

StringArray IApplication::SplitLaunchArguments(const String& text) {
  if (text.IsNull()) return StringArray(0);
  std::vector<String> args;
  std::u16string current;
  const auto isBlank = [](const std::u16string& s) {
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c == u' ' || c == u'\u3000'; });
  };
  const auto endUnquoted = [&] {
    if (!isBlank(current)) args.emplace_back(current);
    current.clear();
  };
  bool quoted = false;
  for (const char16_t c : text.View()) {
    if (quoted) {
      if (c == u'"') {
        args.emplace_back(current);
        current.clear();
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == u'"') {
      endUnquoted();
      quoted = true;
    } else if (c == u' ' || c == u'\u3000') {
      endUnquoted();
    } else {
      current += c;
    }
  }
  if (!isBlank(current)) args.emplace_back(current);
  StringArray result(static_cast<int32_t>(args.size()));
  for (std::size_t i = 0; i < args.size(); ++i) result[static_cast<int32_t>(i)] = args[i];
  return result;
}

String IApplication::GetProperty(const String& key) {
  if (key == u"microedition.platform" || key == u"Platform") {
    std::lock_guard lock(g_platformLock);
    return g_platform.IsNull() ? engine::SystemInfo::DeviceModel() : g_platform;
  }
  return JSystem::GetProperty(key);
}

ByteArray IApplication::LoadBytes(const String& path) {
  std::ifstream in(path.ToUtf8(), std::ios::binary);
  if (!in) throw sys::FileNotFoundException(u"Could not find file \"" + path + u"\"");
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ByteArray data(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), data.begin());
  return data;
}

void IApplication::SetCommonControl(std::shared_ptr<CommonControl> control) {
  std::lock_guard lock(commonControlLock_);
  commonControl_ = std::move(control);
}

std::shared_ptr<CommonControl> IApplication::GetCommonControl() const {
  std::lock_guard lock(commonControlLock_);
  return commonControl_;
}

Point IApplication::GetMouseCursor() const {
  if (Config::APPLI_TYPE.load() != Config::APPLITYPE_STEAM) return Point::Null;
  if (Canvas::GetInstance().GetCurrentInputDevice() != Canvas::InputDevices::Mouse) return Point::Null;
  std::lock_guard lock(mouseCursorLock_);
  return mouseCursor_;
}

void IApplication::SetMouseCursor(const Point& p) {
  std::lock_guard lock(mouseCursorLock_);
  mouseCursor_ = p;
}

// The surfaces are laid out again at once, since the limit changes the width
// every surface is laid out in.
void IApplication::SetScreenLimit(bool limit) {
  screenLimit_.store(limit);
  if (Canvas* canvas = Canvas::GetInstance(false)) {
    if (SurfaceManagerBase* manager = canvas->GetSurfaceManager()) manager->DoAdjustSurfaceLayout();
  }
}

bool IApplication::IsPaintModeEnable() {
  int32_t result = paintModeResult_.load();
  if (result == -1) {
    result = Config::OMBRA_EDITOR.load() && DevSwitch(u"DEVCMD_PAINTMODE", u"off") ? 1 : 0;
    paintModeResult_.store(result);
  }
  return result == 1;
}

bool IApplication::IsMetaKeyEnable() {
  return Config::OMBRA_EDITOR.load() ? DevSwitch(u"DEVCMD_METAKEY", u"on") : true;
}

bool IApplication::IsTimeSkipEnable() {
  return Config::OMBRA_EDITOR.load() && DevSwitch(u"DEVCMD_TIMESKIP", u"on");
}

}  // namespace orvel
