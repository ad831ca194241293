// The facade's predicate, start-up and finish, device information, named
// parameters and the device user.

#include "framework/platform/OrvelPlugin.h"

#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/SystemInfo.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/FileIo.h"
#include "framework/platform/AdMobPlugin.h"
#include "framework/platform/JavaPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

using D = OrvelPluginDetail;

namespace {


// Folds ASCII letters of `text` only; `part` is compared as it stands and so must be given in
// lower case.
bool ContainsIgnoreCase(const String& text, const char16_t* part) {
  std::u16string lower(text.View());
  for (char16_t& c : lower)
    if (c < 128) c = static_cast<char16_t>(std::towlower(c));
  return lower.find(part) != std::u16string::npos;
}

}  // namespace

// Evaluated afresh at each call, so a changed setting or a newly installed bridge takes effect at
// once. The bridge is asked last, and only when the configuration already says Android outside the
// editor.
bool OrvelPlugin::IsDevicePlatform() {
  return Config::APPLI_TYPE.load() == Config::APPLITYPE_ANDROID && !Config::OMBRA_EDITOR.load() &&
         AndroidBridge::Current()->IsDevice();
}

// --- start-up and finish -----------------------------------------------------------------

void OrvelPlugin::Init(int32_t language, bool log) {
  JavaPlugin::Init();
  AdMobPlugin::Init();
  // The closure borrows the parameters by reference, so it has to finish before Init returns.
  D::Queued([&] {
    if (IsDevicePlatform()) {
      auto bridge = AndroidBridge::Current();
      JavaArgs args{language, log};
      // The Android method gets two arguments, or three for this build type, with the application
      // id last.
      if (Config::BUILD_TYPE.load() == Config::BUILDTYPE_ZORE) args.emplace_back(Config::APP_ID.Get());
      bridge->CallStatic(CONFIG_CLASS, u"init", args);
      // A failed write is logged and start-up goes on, whereas a failure of the init call above
      // leaves the closure before the version parameter is set.
      try {
        bridge->SetStatic(CONFIG_CLASS, u"CLOCK_RECEIVER_ENABLE", Config::CLOCK_RECEIVER_ENABLE.load());
      } catch (const std::exception& e) {
        Log::Info(&e);
      }
    }
    // Runs off the device too; SetParam makes its own check for the plugin. It enters Queued again
    // from inside a queued closure, so that hand-over has to allow nesting.
    SetParam(u"OMBRA_VERSION", engine::SystemInfo::EngineVersion());
  });
}

void OrvelPlugin::Finish() {
  D::Queued([] {
    if (IsDevicePlatform()) AndroidBridge::Current()->CallStatic(CONFIG_CLASS, u"finish", {});
  });
}

// --- device information --------------------------------------------------------------------

int32_t OrvelPlugin::GetSDK() {
  // -1 means not asked yet. The first answer is kept, also the fixed 21 given off the device, so a
  // later change of platform isn't noticed until ResetForTest.
  const int32_t stored = sdk_.load();
  if (stored != -1) return stored;
  const int32_t sdk = D::Direct([] {
    if (!IsDevicePlatform()) return 21;
    return JavaAs<int32_t>(AndroidBridge::Current()->GetStatic(VERSION_CLASS, u"SDK_INT"));
  });
  sdk_.store(sdk);
  return sdk;
}

String OrvelPlugin::GetRelease() {
  {
    std::lock_guard lock(textLock_);
    if (!release_.IsNull()) return release_;
  }
  // The query runs without the lock, so a slow Android call doesn't hold up other users of the
  // cached texts. Two first callers may both ask; the later answer stays. A null answer leaves the
  // cache empty, and the next call asks again.
  const String release = D::Direct([] {
    if (!IsDevicePlatform()) return String(u"5.0");
    return JavaAs<String>(AndroidBridge::Current()->GetStatic(VERSION_CLASS, u"RELEASE"));
  });
  std::lock_guard lock(textLock_);
  release_ = release;
  return release;
}

// Keeps digits and dots, so "4.4W" becomes "4.4". A release with neither, such as a bare letter,
// becomes "7.0", which DisplayMetrics::ReleaseNumber turns into 700 and so treats as newer than
// 4.4.
String OrvelPlugin::GetReleaseNumber() {
  const String release = GetRelease();
  std::u16string kept;
  if (!release.IsNull()) {
    for (char16_t c : release.View())
      if ((c >= u'0' && c <= u'9') || c == u'.') kept += c;
  }
  return kept.empty() ? String(u"7.0") : String(kept);
}

bool OrvelPlugin::IsTablet() {
  // Three states in one integer: -1 not asked, 0 no, 1 yes.
  const int32_t stored = isTablet_.load();
  if (stored != -1) return stored == 1;
  const bool tablet = D::Direct([] { return IsDevicePlatform() && D::Utility<bool>(u"isTablet"); });
  isTablet_.store(tablet ? 1 : 0);
  return tablet;
}

int32_t OrvelPlugin::GetOmbraVarsion() {
  const int32_t stored = ombraVarsion_.load();
  // The largest int32_t marks a version not worked out yet.
  if (stored != 2147483647) return stored;
  std::string digits;
  const String text = engine::SystemInfo::EngineVersion();
  for (char16_t c : text.View()) {
    // Dots are dropped and the first other non-digit ends the number: "5.6.7f1" gives 567. Parts
    // are not padded, so "5.10" gives 510 but "5.9" only 59; the figures follow version order only
    // while the parts have equal digit counts.
    if (c == u'.') continue;
    if (c < u'0' || c > u'9') break;
    digits += static_cast<char>(c);
  }
  int32_t version = 0;
  for (char c : digits) version = version * 10 + (c - '0');
  ombraVarsion_.store(version);
  return version;
}

String OrvelPlugin::GetPackageName() {
  {
    std::lock_guard lock(textLock_);
    if (!packageName_.IsNull()) return packageName_;
  }
  // The editor's player settings are not reachable from here, so the editor
  // answers as a build without them does: the empty text.
  const String name = D::Direct([] {
    if (!IsDevicePlatform()) return String(u"");
    return D::Utility<String>(u"getPackageName");
  });
  // Null is not cached, so the next call asks again. The empty text given off the device is not
  // null and is kept.
  if (name.IsNull()) return name;
  std::lock_guard lock(textLock_);
  packageName_ = name;
  return name;
}

// A name set here is answered without asking Android; null empties the cache, so the next query
// asks again.
void OrvelPlugin::SetPackageNameForTest(const String& name) {
  std::lock_guard lock(textLock_);
  packageName_ = name;
}

String OrvelPlugin::GetModel() {
  // Tested first because the editor is no device platform either and would otherwise be answered
  // as "Android".
  if (Config::OMBRA_EDITOR.load()) return String(u"Editor");
  if (!IsDevicePlatform()) return String(u"Android");
  return D::Queued([] { return JavaAs<String>(AndroidBridge::Current()->GetStatic(u"android.os.Build", u"MODEL")); });
}

int64_t OrvelPlugin::GetClockTime() {
  // The system clock needs no hand-over: clocks of worker threads read it
  // while the UI thread may wait for them.
  if (!IsDevicePlatform()) return JSystem::CurrentTimeMillis();
  return D::Direct([] { return D::Utility<int64_t>(u"getClockTime"); });
}

bool OrvelPlugin::SetClockTime(int64_t time, int32_t precision) {
  // Off the device there is nothing to hand over (and nothing is logged).
  if (!IsDevicePlatform()) return false;
  LogAndroidOnly(u"[OrvelPlugin.SetClockTime] 1");
  const bool set = D::Queued([&] {
    LogAndroidOnly(u"[OrvelPlugin.SetClockTime] [RunOnUiThread] 1-1");
    // Asked again because the settings or the installed bridge may have changed between the call
    // and the running of this closure.
    if (!IsDevicePlatform()) return false;
    LogAndroidOnly(u"[OrvelPlugin.SetClockTime] [RunOnUiThread] 1-2");
    D::Utility(u"setClockTime", {time, precision});
    LogAndroidOnly(u"[OrvelPlugin.SetClockTime] [RunOnUiThread] 1-3");
    // True means that the Android call came back without an exception; its own answer is not read.
    return true;
  });
  LogAndroidOnly(u"[OrvelPlugin.SetClockTime] 2");
  return set;
}

IntArray OrvelPlugin::GetBatteryInfo() {
  return D::Direct([] {
    // Off the device the answer still has two elements, both 0, so a caller can index it without a
    // null check.
    if (!IsDevicePlatform()) return IntArray::From(std::vector<int32_t>{0, 0});
    return D::Utility<IntArray>(u"getBatteryInfo");
  });
}

bool OrvelPlugin::SupportsDepth24() {
  return D::Queued([] {
    if (!IsDevicePlatform()) return true;
    auto bridge = AndroidBridge::Current();
    const String gles(u"android.opengl.GLES20");
    // The constant's value is read from the Android class and passed on to glGetString, so no
    // number is fixed here.
    const int32_t name = JavaAs<int32_t>(bridge->GetStatic(gles, u"GL_EXTENSIONS"));
    const String extensions = JavaAs<String>(bridge->CallStatic(gles, u"glGetString", {name}));
    // glGetString answers null when it fails, for instance without a current GL context; that
    // counts as no support.
    return !extensions.IsNull() && ContainsIgnoreCase(extensions, u"gl_oes_depth24");
  });
}

String OrvelPlugin::GetErrMsg() {
  return D::Queued([] {
    if (!IsDevicePlatform()) return String(u"");
    return D::Utility<String>(u"getErrMsg");
  });
}

void OrvelPlugin::LogAndroidOnly(const String& text) {
  if (IsDevicePlatform() && Config::PRINT.load()) Log::Info(text, nullptr);
}

bool OrvelPlugin::IsDeviceSoundStopOnResume() {
  const String model = IApplication::GetProperty(u"Platform");
  if (model.IsNull()) return false;
  // The code may stand anywhere in the property's text, so "Samsung SM-A226B" matches too. The
  // comparison is made with the spelling listed here.
  for (const char16_t* name : {u"SC-56B", u"SM-A226B", u"SM-A225F", u"SM-A225M", u"SCV48", u"SC-41A", u"SM-A415x"})
    if (model.Contains(name)) return true;
  return false;
}

// The argument has no effect: the answer is fixed, with the language first and the country second,
// in a new array for each call.
StringArray OrvelPlugin::GetLanguageCode(bool /*reCheck*/) {
  return StringArray::From(std::vector<String>{u"ja", u"JP"});
}

// --- parameters -------------------------------------------------------------------

void OrvelPlugin::SetParam(const String& key, const String& value) {
  D::Queued([&] {
    // Without the plugin the value is dropped, and GetParam answers the empty text for any key.
    if (D::HasPlugin()) D::Utility(u"setParam", {key, value});
  });
}

String OrvelPlugin::GetParam(const String& key) {
  return D::Queued([&] {
    if (!D::HasPlugin()) return String(u"");
    return D::Utility<String>(u"getParam", {key});
  });
}

// --- device user ---------------------------------------------------------------------

bool OrvelPlugin::IsOwner() { return !IsDevicePlatform() || GetSerialNumberForUser() == 0; }

// IsOwner takes 0 as the owner, so the 0 answered here for an old system makes every user there
// count as the owner.
int64_t OrvelPlugin::GetSerialNumberForUser() {
  if (!IsDevicePlatform()) return 0;
  return D::Queued([] {
    // getSerialNumberForUser exists from API level 17 on, so this test has to come before the
    // calls below.
    if (GetSDK() < 17) return int64_t{0};
    auto bridge = AndroidBridge::Current();
    const JavaObject activity = bridge->CurrentActivity();
    // The guards release in reverse order of creation, also when a later call throws, so none of
    // the four handles outlives the closure.
    auto releaseActivity = sys::ScopeGuard([&] { bridge->Release(activity); });
    const JavaObject context = JavaAs<JavaObject>(bridge->Call(activity, u"getApplicationContext", {}));
    auto releaseContext = sys::ScopeGuard([&] { bridge->Release(context); });
    // The service name is passed on as the JavaValue it came in, with no need to unpack it.
    const JavaValue service = bridge->GetStatic(u"android.content.Context", u"USER_SERVICE");
    const JavaObject users = JavaAs<JavaObject>(bridge->Call(context, u"getSystemService", {service}));
    auto releaseUsers = sys::ScopeGuard([&] { bridge->Release(users); });
    const JavaObject user = JavaAs<JavaObject>(bridge->CallStatic(u"android.os.Process", u"myUserHandle", {}));
    auto releaseUser = sys::ScopeGuard([&] { bridge->Release(user); });
    return JavaAs<int64_t>(bridge->Call(users, u"getSerialNumberForUser", {user}));
  });
}

// Puts back the marks that the getters test for: -1 for the SDK and tablet answers, the largest
// int32_t for the engine version, and null for the two texts. A getter whose mark changes needs
// the same change here, or it would take the reset value for a stored answer.
void OrvelPlugin::ResetForTest() {
  sdk_ = -1;
  isTablet_ = -1;
  ombraVarsion_ = 2147483647;
  {
    // Only the two texts need the lock; it is let go before the remaining fields are reset.
    std::lock_guard lock(textLock_);
    release_ = String();
    packageName_ = String();
  }
  systemBarHeight_ = 2147483647;
  statusBarHeight_ = 2147483647;
  statusBarPosition_ = 2147483647;
  lastCanvasWidth_ = 0;
  lastCanvasHeight_ = 0;
  appWidth_ = -1;
  appHeight_ = -1;
  scaleRatio_ = 0;
  scaleRatioReqWidth_ = 0;
  scaleRatioReqHeight_ = 0;
  scaleRatioAppWidth_ = 0;
  scaleRatioAppHeight_ = 0;
  scaleRatioFrame_ = 0;
  scaleRatioBase_ = 0;
  sensorHousingAlignment_ = Alignment::Left;
  textEntryPanelUp_ = false;
  ResetLanguagePanelForTest();
}

}  // namespace orvel
