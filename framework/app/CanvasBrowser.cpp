// Links the canvas opens outside the game, and its store and review pages.

#include <string>

#include "engine/host/Engine.h"
#include "framework/app/AppEvent.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/net/Http.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Every byte of the UTF-8 form outside the unreserved characters becomes
// "%XX", so an inserted value cannot add parameters or end the query.
std::u16string PercentEncoded(const String& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string out;
  if (value.IsNull()) return out;
  for (const unsigned char c : value.ToUtf8()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char16_t>(c);
    } else {
      out += u'%';
      out += static_cast<char16_t>(kHex[c >> 4]);
      out += static_cast<char16_t>(kHex[c & 0xF]);
    }
  }
  return out;
}

bool IsMarketIdUnit(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' ||
         c == u'<' || c == u'>';
}

// The app's page of the Android store.
std::u16string StorePage(const String& id) {
  return Config::ANDROID_STORE_PAGE.Get().Units() + u"?id=" + PercentEncoded(id);
}

// The link text handed to the screens with the browser event.
class LinkText final : public sys::Object {
 public:
  explicit LinkText(String link) : link_(std::move(link)) {}
  String ToString() const override { return link_; }

 private:
  String link_;
};

}  // namespace

String Canvas::StoreLink(const String& url) {
  const String site = Config::URL_SITE.Get();
  if (Config::Platform() == Platforms::Android && Config::JUMP_TO_PLAY_STORE.load() && !String::IsNullOrEmpty(site) &&
      url == site) {
    return String(StorePage(OrvelPlugin::GetPackageName()));
  }
  return url;
}

String Canvas::BrowserLink(const String& url, const String& languageCode) {
  std::u16string link = url.Units();
  const std::u16string parameter = u"_lh=" + PercentEncoded(languageCode);
  const std::u16string separator = link.find(u'?') != std::u16string::npos ? u"&" : u"?";
  const std::size_t hash = link.rfind(u'#');
  if (hash != std::u16string::npos) {
    link.insert(hash, separator + parameter);
  } else {
    link += separator + parameter;
  }
  // A market link inside opens the store's web page of its app instead,
  // with the house-ad referrer of this game.
  static constexpr std::u16string_view kMarket = u"market://details?id=";
  for (std::size_t at = link.find(kMarket); at != std::u16string::npos; at = link.find(kMarket, at + 1)) {
    const std::size_t begin = at + kMarket.size();
    std::size_t end = begin;
    while (end < link.size() && IsMarketIdUnit(link[end])) ++end;
    if (end == begin) continue;
    return String(StorePage(String(link.substr(begin, end - begin))) +
                  u"&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_campaign%3Dgm" +
                  JString::ValueOf(Config::PID.load()).Units());
  }
  return String(std::move(link));
}

bool Canvas::OpenBrowser(const String& url) {
  try {
    const String link = StoreLink(url);
    // Only web and market links leave the game; anything else (files,
    // intents, scripts) could reach outside what a link is meant to do.
    if (!Dialog::IsOpenableLink(link)) {
      if (Config::PRINT.load()) Log::Println(u"ブラウザの起動に失敗しました。" + Http::WithoutQuery(url));
      return false;
    }
    IApplication::RunOnUiThread(
        [&link] {
          FormManagerBase::ProcessEvent(AppEventType::Browser, {std::make_shared<LinkText>(link)});
          lastOpenBrowserFrame_.store(IApplication::TotalFrames());
          const String opened = BrowserLink(link, Language::GetLanguageCode());
          // The query may hold the account key: the log keeps the address.
          if (Config::PRINT.load()) Log::Println(u"[OpenURL] " + Http::WithoutQuery(opened));
          engine::Engine::OpenURL(opened.ToUtf8());
        },
        true);
    return true;
  } catch (const std::exception&) {
    if (Config::PRINT.load()) Log::Println(u"ブラウザの起動に失敗しました。" + Http::WithoutQuery(url));
    return false;
  }
}

String Canvas::ReviewLink() {
  return Config::REVIEW_PORTAL + (u"/?gid=" + JString::ValueOf(Config::PID.load()) + u"&lh=" +
                                  (Language::Japanese() ? u"ja" : u"en") + u"&action=write-review");
}

bool Canvas::JumpReview() { return OpenBrowser(ReviewLink()); }

String Canvas::ImeOnBlock(const String& text, int32_t displayMode, int32_t inputMode) {
  return OrvelPlugin::ImeOnBlock(text, displayMode, inputMode);
}

int32_t Canvas::GetStatusBarHeight() { return OrvelPlugin::GetStatusBarHeight(); }

int32_t Canvas::GetStatusBarPosition() { return OrvelPlugin::GetStatusBarPosition(); }

}  // namespace orvel
