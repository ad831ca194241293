// Text formats of the game screens, among them the one that shrinks the
// font until a translated text fits its place.

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextFormat.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/MyFormBase.h"

namespace game {

namespace {

// The x field of a format "size,x,y,anchor"; empty without one.
String XField(const String& format) {
  if (format.IsNull()) return String(u"");
  const int32_t first = format.IndexOf(u',');
  if (first < 0) return String(u"");
  const int32_t second = format.IndexOf(u',', first + 1);
  return second < 0 ? format.Substring(first + 1) : format.Substring(first + 1, second - first - 1);
}

}  // namespace

orvel::TextFormat* MyFormBase::LF(const String& format) { return &orvel::TextFormat::Create(format); }

orvel::TextFormat* MyFormBase::LF(const String& format, orvel::Graphics& g, const String& text, int32_t width) {
  if (Jp()) return nullptr;
  const std::shared_ptr<orvel::Font>& font = g.GetFont();
  if (!font) return nullptr;
  int32_t size = font->GetHeight();
  if (!format.IsNull()) {
    orvel::TextFormat* lf = &orvel::TextFormat::Create(format);
    if (font->StringWidth(lf, text) <= width) return lf;
    if (lf->GetFont() != -1) size = lf->GetFont() - 1;
  }
  const String x = XField(format);
  if (size < 2) return nullptr;
  orvel::TextFormat* lf = nullptr;
  for (; size >= 2; --size) {
    const String shrunk = orvel::JString::ValueOf(size) + u"," + x + u",+" + orvel::JString::ValueOf((13 - size) / 2);
    lf = &orvel::TextFormat::Create(shrunk);
    if (font->StringWidth(lf, text) <= width) break;
  }
  return lf;
}

}  // namespace game
