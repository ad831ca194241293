// Links the canvas opens outside the game.

#include <string>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/lang/Language.h"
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

}  // namespace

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
  return String(std::move(link));
}

bool Canvas::OpenBrowser(const String& url) {
  try {
    IApplication::RunOnUiThread(
        [&url] {
          lastOpenBrowserFrame_.store(IApplication::TotalFrames());
          const String link = BrowserLink(url, Language::GetLanguageCode());
          if (Config::PRINT.load()) Log::Println(u"[OpenURL] " + link);
          engine::Engine::OpenURL(link.ToUtf8());
        },
        true);
    return true;
  } catch (const std::exception&) {
    if (Config::PRINT.load()) Log::Println(u"ブラウザの起動に失敗しました。" + url);
    return false;
  }
}

}  // namespace orvel
