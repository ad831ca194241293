/*
 * Answers the ad calls without an Android object, so callers get null, false, 0 or -1 and can run
 * unchanged. Init stores the current application for App(), and a banner request leaves its size
 * code for AdSize(). The one piece of real work is LanguageAdUnitId, which picks an id out of a
 * text with language tags and touches no shared state.
 */
#include "framework/platform/AdMobPlugin.h"

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

void AdMobPlugin::Init() { app_.store(IApplication::GetCurrentApp()); }

std::shared_ptr<sys::Object> AdMobPlugin::CreateAdMobView(int32_t adSize, const String& adUnitId, int32_t location) {
  if (Config::PRINT.load()) Log::Println(u"AdMobPlugin CreateAdMobView(" + adUnitId + u")");
  adSize_.store(adSize);
  return nullptr;
}

void AdMobPlugin::RemoveAdMobView(const std::shared_ptr<sys::Object>& /*obj*/) {}

void AdMobPlugin::Start(const std::shared_ptr<sys::Object>& /*obj*/) {}

bool AdMobPlugin::IsStart(const std::shared_ptr<sys::Object>& /*obj*/) { return false; }

bool AdMobPlugin::IsLoad(const std::shared_ptr<sys::Object>& /*obj*/) { return false; }

int32_t AdMobPlugin::GetAdHeight(const std::shared_ptr<sys::Object>& /*obj*/) { return 0; }

std::shared_ptr<sys::Object> AdMobPlugin::LoadInterstitialAd(const String& /*adUnitId*/) { return nullptr; }

int32_t AdMobPlugin::GetInterstitialAdState(const std::shared_ptr<sys::Object>& /*obj*/) { return -1; }

void AdMobPlugin::ShowInterstitialAd(const std::shared_ptr<sys::Object>& /*obj*/) {}

namespace {

// Includes the no-break space and the ideographic space U+3000, so ids set apart by those are
// split too.
bool IsWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x3000; }

}  // namespace

// From "@ja A1 @en B2" with japanese false, the tag is found at 7, white space ends at 11 and the
// result is "B2".
String AdMobPlugin::LanguageAdUnitId(const String& id, bool japanese) {
  if (id.IsNull()) return id;
  const std::u16string_view text = id.View();
  if (text.find(u'@') == std::u16string_view::npos) return id;
  const std::u16string_view tag = japanese ? u"@ja" : u"@en";
  for (std::size_t at = text.find(tag); at != std::u16string_view::npos; at = text.find(tag, at + 1)) {
    std::size_t i = at + tag.size();
    const std::size_t white = i;
    while (i < text.size() && IsWhite(text[i])) ++i;
    // A tag with no white space after it, as in "@jab", is passed over and the search goes on.
    if (i == white) continue;
    const std::size_t begin = i;
    while (i < text.size() && !IsWhite(text[i]) && text[i] != u'@') ++i;
    // Nothing stands between the tag and the next "@", as in "@ja @en B2" for Japanese, so a later
    // tag is tried.
    if (i > begin) return String(std::u16string(text.substr(begin, i - begin)));
  }
  return String(u"");
}

void AdMobPlugin::ResetForTest() {
  app_.store(nullptr);
  adSize_.store(0);
  weakOmit_.store(false);
}

}  // namespace orvel
