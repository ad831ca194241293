// The facade's other applications, intents and launch data.

#include <string>
#include <vector>

#include "engine/device/DebugConsole.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Bundle.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"
#include "framework/platform/util/AsyncThread.h"
#include "framework/platform/util/StringUtil.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelClub.h"

namespace orvel {

using D = OrvelPluginDetail;

namespace {

// Answers questions about other installed applications, starts them, reads the intent this
// application was launched with, and hands out results and shared content. Apart from
// LaunchBonusFlow, the methods put their Android work into a closure for D::Queued. Inside it a
// platform or plug-in check picks between a D::Utility call, a direct sequence of AndroidBridge
// calls and a fixed answer. Java objects taken from the bridge are owned by scope guards, so they
// are released in reverse order even when a later call fails. Links leave through OpenLink, which
// takes only what IsOpenableLink accepts.
const String kIntent(u"android.content.Intent");

bool Editor() { return Config::OMBRA_EDITOR.load(); }

// Opens a link outside the game. This machine has no browser: the link is
// written to the engine's console. A link of another scheme is refused.
bool OpenLink(const String& url) {
  if (!OrvelPlugin::IsOpenableLink(url)) {
    Log::Info(u"[OrvelPlugin] refused link: " + url, nullptr);
    return false;
  }
  // The closure holds url by reference, so it has to finish before this function returns.
  IApplication::RunOnUiThread([&] { engine::DebugConsole::Write(u"[OpenBrowser] " + url); }, true);
  // True says that the link was accepted, not that a page was shown.
  return true;
}

// Shared body of the three intent text getters. Without an intent the answer is null rather than
// "", so a caller can tell a missing intent from an empty field.
String IntentText(const char16_t* method) {
  return D::Queued([&] {
    if (!OrvelPlugin::HasIntent()) return String();
    if (Editor()) return String(u"");
    return D::Utility<String>(method);
  });
}

bool StartsWithIgnoreCase(const String& text, std::u16string_view prefix) {
  const std::u16string_view v = text.View();
  // Keeps v[i] in range below; a text shorter than the prefix cannot match.
  if (v.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = v[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool OrvelPlugin::IsOpenableLink(const String& url) {
  if (String::IsNullOrEmpty(url)) return false;
  return StartsWithIgnoreCase(url, u"http://") || StartsWithIgnoreCase(url, u"https://") ||
         StartsWithIgnoreCase(url, u"market://");
}

String OrvelPlugin::MarketLink(const String& packageName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string out(u"market://details?id=");
  if (!packageName.IsNull()) {
    // Encoding works on UTF-8 bytes, not on UTF-16 units, so one character may give several
    // escapes: "é" is C3 A9 and becomes "%C3%A9". A null name leaves the bare link prefix.
    for (uint8_t b : packageName.ToUtf8()) {
      const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.' ||
                         b == '_' || b == '-' || b == '~';
      if (plain) {
        out += static_cast<char16_t>(b);
      } else {
        out += u'%';
        // High half first, then low half: "&" is 0x26, so the digits are kHex[2] and kHex[6],
        // giving "%26". The byte is unsigned, which keeps both indexes within 0 to 15.
        out += static_cast<char16_t>(kHex[b >> 4]);
        out += static_cast<char16_t>(kHex[b & 15]);
      }
    }
  }
  return String(out);
}

bool OrvelPlugin::IsInstalledApplication(const String& packageName) {
  return D::Queued([&] {
    if (Editor() || !IsDevicePlatform()) return false;
    return D::Utility<bool>(u"isInstalledApplication", {packageName});
  });
}

bool OrvelPlugin::IsInstalledOrvelClub() { return IsInstalledApplication(OrvelClub::PACKAGE_NAME.Get()); }

// Null off the device, unlike GetLaunchArguments, which gives "" there.
String OrvelPlugin::InstalledApplicationList() {
  return D::Queued([] {
    if (!IsDevicePlatform()) return String();
    return D::Utility<String>(u"installedApplicationList");
  });
}

bool OrvelPlugin::CloseOrvelClub() {
  return D::Queued([] {
    // Must come before the platform check: IsDevicePlatform is false in the editor too, so the
    // other order would turn this true into false.
    if (Editor()) return true;
    if (!IsDevicePlatform()) return false;
    return D::Utility<bool>(u"closeOrvelClub");
  });
}

StringArray OrvelPlugin::LaunchBonusFlow(const String& data, int32_t requestCode) {
  // Also serves as the answer on the device when the plug-in's reply has fewer than three parts.
  const auto offDevice = [] { return StringArray::From(std::vector<String>{u"-2", u"", String()}); };
  if (!IsDevicePlatform()) return D::Queued(offDevice);
  // The task is polled from the calling thread (a pause between polls and a
  // time-out), so the UI thread is not held while the Android side works.
  const String text = native::util::AsyncThread::CallStatic(UTILITY_CLASS, u"launchBonusFlowAsync", {data, requestCode});
  StringArray result = native::util::StringUtil::GetStrArray(text);
  // The caller needs a response code, a message and the bonus.
  if (result.IsNull() || result.Length() < 3) return offDevice();
  // An empty bonus becomes null, so that callers have one form of "no bonus" to test: {"0", "ok",
  // ""} is returned as {"0", "ok", none}.
  if (!result[2].IsNull() && result[2].IsEmpty()) result[2] = String();
  return result;
}

// The caller owns the returned intent and must release it through the bridge, as LaunchLobi does.
// Off the device the result is an empty JavaObject.
JavaObject OrvelPlugin::CreateLobiIntent(const String& data, int32_t type, int32_t /*number*/) {
  return D::Queued([&] {
    if (!IsDevicePlatform()) return JavaObject{};
    auto bridge = AndroidBridge::Current();
    JavaValue action;
    if (type == 0) {
      action = CLUB_ACTION_CHAT.Get();
    } else if (type == 1) {
      action = CLUB_ACTION_RANKING.Get();
    } else {
      action = bridge->GetStatic(kIntent, u"ACTION_MAIN");
    }
    const JavaObject intent = bridge->NewObject(kIntent, {action});
    // Releases the intent only when one of the calls below fails; on success it must survive,
    // because ownership passes to the caller.
    auto release = sys::ScopeFailGuard([&] { bridge->Release(intent); });
    bridge->Call(intent, u"setClassName", {OrvelClub::PACKAGE_NAME.Get(), OrvelClub::LOBI_CLASS_NAME()});
    const int32_t newTask = JavaAs<int32_t>(bridge->GetStatic(kIntent, u"FLAG_ACTIVITY_NEW_TASK"));
    const int32_t clearTask =
        JavaAs<int32_t>(bridge->GetStatic(u"android.support.v4.content.IntentCompat", u"FLAG_ACTIVITY_CLEAR_TASK"));
    // setFlags replaces the flags already set, so both bits have to go in together.
    bridge->Call(intent, u"setFlags", {newTask | clearTask});
    bridge->Call(intent, u"putExtra", {CLUB_EXTRA_VERSION.Get(), int32_t{100}});
    bridge->Call(intent, u"putExtra", {CLUB_EXTRA_DATA.Get(), data});
    return intent;
  });
}

// Starts the club application when some activity can take the intent, and otherwise opens its site
// page.
void OrvelPlugin::LaunchLobi(const String& data, int32_t type, int32_t number) {
  D::Queued([&] {
    if (!IsDevicePlatform()) {
      OpenLink(OrvelClub::SITE_URL());
      return;
    }
    auto bridge = AndroidBridge::Current();
    const JavaObject intent = CreateLobiIntent(data, type, number);
    // Takes over the intent that CreateLobiIntent hands out.
    auto releaseIntent = sys::ScopeGuard([&] { bridge->Release(intent); });
    const JavaObject activity = bridge->CurrentActivity();
    auto releaseActivity = sys::ScopeGuard([&] { bridge->Release(activity); });
    const JavaObject manager = JavaAs<JavaObject>(bridge->Call(activity, u"getPackageManager", {}));
    auto releaseManager = sys::ScopeGuard([&] { bridge->Release(manager); });
    const JavaObject list = JavaAs<JavaObject>(bridge->Call(manager, u"queryIntentActivities", {intent, int32_t{0}}));
    auto releaseList = sys::ScopeGuard([&] { bridge->Release(list); });
    // The handle is tested first, so that size is not called on a null list. An empty list means
    // no activity matches, and startActivity would then raise an exception.
    if (list.handle == 0 || JavaAs<int32_t>(bridge->Call(list, u"size", {})) == 0) {
      OpenLink(OrvelClub::SITE_URL());
    } else {
      bridge->Call(activity, u"startActivity", {intent});
    }
  });
}

// The key is ignored and the answer is null on every platform.
String OrvelPlugin::GetInstallReferrer(const String& /*key*/) {
  return D::Queued([] { return String(); });
}

bool OrvelPlugin::LaunchApplication(const String& pkg, const String& args, bool notInstalledMarket) {
  const bool launched = D::Queued([&] { return IsDevicePlatform() && D::Utility<bool>(u"launchApplication", {pkg, args}); });
  // The platform is asked again because launched is also false off the device, where no store link
  // should be opened. The return value stays false even when the store link is accepted.
  if (!launched && notInstalledMarket && IsDevicePlatform()) OpenLink(MarketLink(pkg));
  return launched;
}

String OrvelPlugin::GetLaunchArguments() {
  return D::Queued([] {
    if (!IsDevicePlatform()) return String(u"");
    return D::Utility<String>(u"getLaunchArguments");
  });
}

// Depends on the plug-in being present, not on IsDevicePlatform. The intent getters call this from
// inside their own closures.
bool OrvelPlugin::HasIntent() {
  return D::Queued([] {
    if (Editor() || !D::HasPlugin()) return false;
    return D::Utility<bool>(u"hasIntent");
  });
}

String OrvelPlugin::GetIntentAction() { return IntentText(u"getIntentAction"); }
String OrvelPlugin::GetIntentPackage() { return IntentText(u"getIntentPackage"); }
String OrvelPlugin::GetIntentScheme() { return IntentText(u"getIntentScheme"); }

std::shared_ptr<Bundle> OrvelPlugin::GetIntentExtras() {
  const String text = D::Queued([] {
    if (!HasIntent()) return String();
    if (Editor()) return String(u"");
    return D::Utility<String>(u"getIntentExtras");
  });
  // Null means there was no intent; an empty text still produces a Bundle.
  if (text.IsNull()) return nullptr;
  return std::make_shared<Bundle>(text);
}

void OrvelPlugin::setEmptyIntent() {
  D::Queued([] {
    if (D::HasPlugin()) D::Utility(u"setEmptyIntent");
  });
}

// Every pair ends with a blank and the separator starts with one, so two blanks precede each
// comma: {"a", "1"} and {"b", "2"} give a = "1"  , b = "2" and a final blank. Null extras give an
// empty text.
String OrvelPlugin::MakeResultText(const Array<StringArray>& extras) {
  std::u16string text;
  if (extras.IsNull()) return String(text);
  for (int32_t i = 0; i < extras.Length(); ++i) {
    const StringArray& pair = extras[i];
    // Testing the text instead of the index works because each pair adds at least its equals sign
    // and quotes.
    if (!text.empty()) text += u" , ";
    // A missing or null name or value is written as empty, so the pair {"a"} gives a = "".
    const String name = pair.Length() > 0 ? pair[0] : String();
    const String value = pair.Length() > 1 ? pair[1] : String();
    text += name.IsNull() ? u"" : name.View();
    text += u" = \"";
    // Backslashes first, so that an escaped quote cannot be undone by a
    // backslash of the value.
    for (char16_t c : value.IsNull() ? std::u16string_view() : value.View()) {
      if (c == u'\\' || c == u'"') text += u'\\';
      text += c;
    }
    text += u"\" ";
  }
  return String(text);
}

void OrvelPlugin::SetResult(int32_t resultCode, const Array<StringArray>& extras) {
  // Built before queueing, so the UI thread only makes the plug-in call.
  const String text = MakeResultText(extras);
  D::Queued([&] {
    if (D::HasPlugin()) D::Utility(u"setResult", {resultCode, text});
  });
}

// --- sharing -----------------------------------------------------------------------------

void OrvelPlugin::ShowShareChooser(const String& text, const String& url, const String& imagePath) {
  D::Queued([&] {
    if (!IsDevicePlatform()) return;
    auto bridge = AndroidBridge::Current();
    const JavaObject intent = bridge->NewObject(kIntent, {});
    auto releaseIntent = sys::ScopeGuard([&] { bridge->Release(intent); });
    const JavaObject activity = bridge->CurrentActivity();
    auto releaseActivity = sys::ScopeGuard([&] { bridge->Release(activity); });
    const JavaObject context = JavaAs<JavaObject>(bridge->Call(activity, u"getApplicationContext", {}));
    auto releaseContext = sys::ScopeGuard([&] { bridge->Release(context); });
    const bool image = !String::IsNullOrEmpty(imagePath);
    bridge->Call(intent, u"setAction", {String(u"android.intent.action.SEND")});
    bridge->Call(intent, u"setType", {String(image ? u"image/png" : u"text/plain")});
    String message = text;
    if (!String::IsNullOrEmpty(url)) message = message + u"\t" + url;
    if (!String::IsNullOrEmpty(message))
      bridge->Call(intent, u"putExtra", {String(u"android.intent.extra.TEXT"), message});
    if (image) {
      // Has to equal the authority under which the application's manifest declares its file
      // provider; otherwise getUriForFile raises an exception.
      const String authority = JavaAs<String>(bridge->Call(context, u"getPackageName", {})) + u".fileprovider";
      const JavaObject file = bridge->NewObject(u"java.io.File", {imagePath});
      auto releaseFile = sys::ScopeGuard([&] { bridge->Release(file); });
      const JavaObject uri = JavaAs<JavaObject>(bridge->CallStatic(u"android.support.v4.content.FileProvider",
                                                                   u"getUriForFile", {context, authority, file}));
      // The uri and file guards end with this block, before the chooser is made. That is fine
      // because the intent holds its own Java reference to the uri.
      auto releaseUri = sys::ScopeGuard([&] { bridge->Release(uri); });
      // Without this flag the chosen application could not read the image behind the uri. It is
      // set before createChooser, which builds the chooser from this intent.
      bridge->Call(intent, u"addFlags", {bridge->GetStatic(kIntent, u"FLAG_GRANT_READ_URI_PERMISSION")});
      bridge->Call(intent, u"putExtra", {String(u"android.intent.extra.STREAM"), uri});
    }
    const JavaObject chooser =
        JavaAs<JavaObject>(bridge->CallStatic(kIntent, u"createChooser", {intent, String(u"")}));
    auto releaseChooser = sys::ScopeGuard([&] { bridge->Release(chooser); });
    bridge->Call(chooser, u"putExtra", {String(u"android.intent.extra.EXTRA_INITIAL_INTENTS"), intent});
    bridge->Call(activity, u"startActivity", {chooser});
  });
}

void OrvelPlugin::Share(const String& /*text*/, const String& /*url*/, const String& /*textureUrl*/) {
  D::Queued([] {});
}

}  // namespace orvel
