/*
 * Resolves, sizes and measures the fonts that texts are drawn with. A font holds an index into a
 * process-wide table of engine styles, one per face, and the default face follows the language:
 * when the code changes, GetDefaultGUIFont loads another face and marks the old one invalid, and
 * UpdateGUIFont moves a font off it the next time it runs. Measuring sets size and style on the
 * shared engine style just before asking it for a width. Drawing and measuring go through
 * onUiThread because the tables have no lock, while localisation settings are kept per thread and
 * travel with the call.
 */
#include "framework/graphics/Font.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextFormat.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/StringEx.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {
namespace {

// The process-wide font state (UI thread only).
struct FontStatics {
  // A font's style id is a position in this table, so entries must not be removed or reordered
  // while fonts hold ids. The unique_ptr keeps a GuiStyle at its address when the vector grows.
  std::vector<std::unique_ptr<engine::GuiStyle>> guiStyleTable;
  std::shared_ptr<engine::FontAsset> defaultGUIFont;
  String defaultGUIFontLanguage;  // null before the first load
  // Keys of former default faces; "*" stands for a default that was null.
  std::vector<String> invalidFontNames;
  // Remembers the answers of isInvalidFont by address and must be emptied whenever
  // invalidFontNames changes. The style table keeps the faces asked about alive, so their
  // addresses are not reused meanwhile.
  std::map<const engine::FontAsset*, bool> invalidFontCache;
  // Maps a text with blanks to the same text with dots, as measured by stringWidthF; entries stay
  // until ResetStatics.
  std::map<std::u16string, String> replaceCache;
};

FontStatics& statics() {
  static FontStatics s;
  return s;
}

// One thread's stack of localisation settings and its lock.
struct LocalizeSettings {
  std::vector<bool> stack;  // slots beyond the count stay for reuse
  int32_t count = 0;
  bool lock = false;
};

LocalizeSettings& localizeSettings() {
  thread_local LocalizeSettings settings;
  return settings;
}

// Runs the work at once on the UI thread, otherwise hands it there, under
// the calling thread's localisation settings, and waits for its result.
template <class F>
auto onUiThread(F&& work) {
  using R = std::invoke_result_t<F&>;
  if (IApplication::CheckUiThread()) return work();
  // A copy, since the settings are thread-local and the UI thread could not reach the caller's
  // own. Changes the work makes to them end up in this copy and do not return to the calling
  // thread.
  LocalizeSettings caller = localizeSettings();
  auto asCaller = [&] {
    LocalizeSettings& ui = localizeSettings();
    std::swap(ui, caller);
    // Gives the UI thread its own settings back even when the work throws.
    const auto restore = sys::ScopeGuard([&] { std::swap(ui, caller); });
    return work();
  };
  if constexpr (std::is_void_v<R>) {
    IApplication::RunOnUiThread([&] { asCaller(); }, true);
  } else {
    R result{};
    // The work and the result are captured by reference, so this call has to wait for completion
    // before the locals go away.
    IApplication::RunOnUiThread([&] { result = asCaller(); }, true);
    return result;
  }
}

// The application's scale in percent. It is always above zero, because stringWidthF divides by it.
float appScaleRatio() {
  IApplication* app = IApplication::GetCurrentApp();
  const float ratio = app ? app->GetScaleRatio(false) : 100.0f;
  return ratio > 0 ? ratio : 100.0f;
}

bool containsBlank(std::u16string_view text) { return text.find(u' ') != std::u16string_view::npos; }

bool isInvalidFont(const std::shared_ptr<engine::FontAsset>& font) {
  auto& s = statics();
  if (auto it = s.invalidFontCache.find(font.get()); it != s.invalidFontCache.end()) return it->second;
  const String key = Font::GetFontKey(font);
  const bool invalid = std::find(s.invalidFontNames.begin(), s.invalidFontNames.end(), key) != s.invalidFontNames.end();
  s.invalidFontCache[font.get()] = invalid;
  return invalid;
}

std::shared_ptr<engine::FontAsset> loadFont(const String& path) { return engine::FontAsset::Load(path.ToUtf8()); }

}  // namespace

// The scale has to be set before Init, whose SetSize multiplies by it.
Font::Font() : fontScale_(requestFontScale_) { Init(); }

// Takes the scale requested now instead of the source's, and Set then derives the used size from
// it.
Font::Font(const Font& font) : sys::Object(), fontScale_(requestFontScale_) { Set(font); }

void Font::Init() {
  guiStyleId_ = GetGUIStyleId(GetDefaultGUIFont());
  face_ = FACE_PROPORTIONAL;
  SetSize(SIZE_SMALL, true);
  SetStyle(STYLE_PLAIN);
}

void Font::Set(const Font& font) {
  useFontTexture_ = font.useFontTexture_;
  // Resolving the face first may move the source font itself to the current default, hence the
  // const_cast.
  guiStyleId_ = GetGUIStyleId(const_cast<Font&>(font).UpdateGUIFont());
  SetSize(font.size_, font.usePreset_);
  SetStyle(font.style_);
}

// Takes the derived values as they are, without resolving the face or recomputing the size as Set
// does, so the copy draws with the same state as the source.
void Font::Copy(const Font& font) {
  size_ = font.size_;
  style_ = font.style_;
  face_ = font.face_;
  usedSize_ = font.usedSize_;
  scale_ = font.scale_;
  fontScale_ = font.fontScale_;
  useFontTexture_ = font.useFontTexture_;
  usePreset_ = font.usePreset_;
  guiFontSize_ = font.guiFontSize_;
  guiStyleId_ = font.guiStyleId_;
  guiFontStyle_ = font.guiFontStyle_;
  guiTextColor_ = font.guiTextColor_;
}

bool Font::Equals(const Font& font) const { return face_ == font.face_ && size_ == font.size_ && style_ == font.style_; }

bool Font::Equals(const sys::Object* other) const {
  const auto* font = dynamic_cast<const Font*>(other);
  return font != nullptr && Equals(*font);
}

// Only lets go of the id; the style stays in the table because other fonts of the same face share
// it.
void Font::Dispose() { guiStyleId_ = -1; }

void Font::SetSize(int32_t size, bool usePreset) {
  size_ = size;
  usePreset_ = usePreset;
  // With presets on, 0 to 2 pick an entry of HEIGHT and other values are the size itself. The
  // scale is a percentage and the result is cut to a whole number: 12 at 150 gives 18, 9 at 110
  // gives 9.
  const int32_t base = usePreset && size >= 0 && size < 3 ? HEIGHT[static_cast<size_t>(size)] : size;
  usedSize_ = base * fontScale_ / 100;
  guiFontSize_ = usedSize_;
}

void Font::SetStyle(int32_t style) {
  style_ = style;
  guiFontStyle_ = GetFontStyle();
}

engine::FontStyle Font::GetFontStyle() const {
  // A style outside the table draws plain rather than reading past it.
  return style_ >= 0 && style_ < 3 ? STYLE[static_cast<size_t>(style_)] : engine::FontStyle::Normal;
}

void Font::AdjustFontSize(float scaleRatio) {
  UpdateFontScale();
  scale_ = scaleRatio / 100;
  guiFontSize_ = static_cast<int32_t>(static_cast<float>(usedSize_) + 0.01f);
}

void Font::UpdateFontScale() {
  if (fontScale_ == requestFontScale_) return;
  fontScale_ = requestFontScale_;
  SetSize(size_, true);
}

// The requested offset is meant for a used size of 12 and grows with the font: an offset of 2
// becomes 3 at size 18.
float Font::GetOffset() const { return requestFontOffset_ * static_cast<float>(usedSize_) / 12; }

// ---- Engine face and styles ----

std::shared_ptr<engine::FontAsset> Font::GetFont() { return UpdateGUIFont(); }

std::shared_ptr<engine::FontAsset> Font::UpdateGUIFont() {
  return [this]() -> std::shared_ptr<engine::FontAsset> {
    if (FONT_CANCEL) return nullptr;
    // Comes before the validity test because it may notice a language change and so alter the list
    // of invalid faces.
    const auto defaultFont = GetDefaultGUIFont();
    engine::GuiStyle* style = GetGUIStyle();
    bool invalid = false;
    if (style != nullptr && style->font) {
      invalid = isInvalidFont(style->font);
    } else {
      // Without a face there is no address to look up, so the key for null, "*", is searched
      // directly.
      const auto& names = statics().invalidFontNames;
      invalid = std::find(names.begin(), names.end(), String(u"*")) != names.end();
    }
    if (invalid) guiStyleId_ = GetGUIStyleId(defaultFont);
    style = GetGUIStyle();
    return style != nullptr ? style->font : nullptr;
  }();
}

std::shared_ptr<engine::FontAsset> Font::GetDefaultGUIFont() {
  return []() -> std::shared_ptr<engine::FontAsset> {
    auto& s = statics();
    const String code = Language::GetLanguageCode();
    // The code as the language gives it is remembered, so a code written in
    // upper case does not reload the font at every call.
    if (!s.defaultGUIFontLanguage.IsNull() && s.defaultGUIFontLanguage == code) return s.defaultGUIFont;
    if (!s.defaultGUIFontLanguage.IsNull()) {
      // Retires the outgoing default, so fonts still using it are recognised in UpdateGUIFont.
      // Fonts with another face keep theirs.
      s.invalidFontNames.push_back(GetFontKey(s.defaultGUIFont));
      s.invalidFontCache.clear();
    }
    s.defaultGUIFont = nullptr;
    Graphics::SetEnableFontOffsetOmbra6(true);
    if (!String::IsNullOrEmpty(code)) {
      const auto parts = StringUtil::Split(StringEx::ToLowerCase(code), u"-");
      // Goes from the most specific name to the most general: "zh-TW" tries Fonts/default-zh-tw,
      // then Fonts/default-zh, and at last Fonts/default.
      if (parts.Length() >= 2) s.defaultGUIFont = loadFont(u"Fonts/default-" + parts[0] + u"-" + parts[1]);
      if (!s.defaultGUIFont && parts.Length() >= 1) s.defaultGUIFont = loadFont(u"Fonts/default-" + parts[0]);
    }
    if (!s.defaultGUIFont && Language::Japanese()) s.defaultGUIFont = loadFont(u"Fonts/default-ja");
    if (!s.defaultGUIFont) s.defaultGUIFont = loadFont(u"Fonts/default");
    s.defaultGUIFontLanguage = code.IsNull() ? String(u"") : code;
    const String key = GetFontKey(s.defaultGUIFont);
    // Two languages can end up with the same face, or return to one retired earlier. Without this
    // the new default would count as invalid itself.
    std::erase(s.invalidFontNames, key);
    s.invalidFontCache.clear();
    // Layouts made with the previous face no longer fit the new one.
    TextLayout::ClearCache();
    return s.defaultGUIFont;
  }();
}

// Finds the style by the identity of the face, or appends one. A null face gets an entry of its
// own, so the returned id is always a valid index.
int32_t Font::GetGUIStyleId(const std::shared_ptr<engine::FontAsset>& font) {
  auto& table = statics().guiStyleTable;
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i]->font == font) return static_cast<int32_t>(i);
  }
  auto style = std::make_unique<engine::GuiStyle>();
  style->font = font;
  table.push_back(std::move(style));
  return static_cast<int32_t>(table.size() - 1);
}

engine::GuiStyle* Font::GetGUIStyle(const std::shared_ptr<engine::FontAsset>& font) {
  return GetGUIStyle(GetGUIStyleId(font));
}

engine::GuiStyle* Font::GetGUIStyle(int32_t guiStyleId) {
  auto& table = statics().guiStyleTable;
  if (guiStyleId < 0 || static_cast<size_t>(guiStyleId) >= table.size()) return nullptr;
  return table[static_cast<size_t>(guiStyleId)].get();
}

engine::GuiStyle* Font::GetGUIStyle() const { return guiStyleId_ == -1 ? nullptr : GetGUIStyle(guiStyleId_); }

String Font::GetFontKey(const std::shared_ptr<engine::FontAsset>& font) {
  return font ? String::FromUtf8(font->GetName()) : String(u"*");
}

int32_t Font::GetFontTextureScale() { return Config::OMBRA_EDITOR.load() ? 75 : 100; }

// ---- Drawing and measuring ----

void Font::Draw(Graphics& g, const String& text, float x, float y) {
  onUiThread([&] {
    // The graphics context takes shared ownership of the font it is given, which this object
    // cannot offer for itself. The copy is made inside the work because constructing a Font
    // touches the shared tables.
    auto copy = std::make_shared<Font>();
    copy->Copy(*this);
    g.PushFont(copy);
    g.DrawString(text, x, y);
    g.PopFont();
  });
}

int32_t Font::StringWidth(const TextFormat* lf, const String& text) {
  return onUiThread([&]() -> int32_t {
    if (text.IsNull() || GetGUIStyle() == nullptr) return 0;
    const String translated = LT_DISABLE_TEXTLAYOUT ? text : Language::TranslateText(text, false);
    // Tags are looked for after translation, since the translated text may contain them when the
    // original does not.
    if (Graphics::PeekAutoTextLayout() && translated.IndexOf(u"<") >= 0) return StringWidth2(lf, translated);
    // The small addition keeps rounding errors from costing a whole unit: 11.995 gives 12, not 11.
    return static_cast<int32_t>(stringWidthF(lf, translated) + 0.01f);
  });
}

float Font::StringWidthF(const TextFormat* lf, const String& text) {
  return onUiThread([&]() -> float {
    if (text.IsNull() || GetGUIStyle() == nullptr) return 0;
    const String translated = LT_DISABLE_TEXTLAYOUT ? text : Language::TranslateText(text, false);
    if (Graphics::PeekAutoTextLayout() && translated.IndexOf(u"<") >= 0) return StringWidthF2(lf, translated);
    return stringWidthF(lf, translated);
  });
}

// Measures untagged, already translated text by temporarily giving this font the size that
// applies: the format's own size if it has one, otherwise the localised size where needed. In
// Japanese neither substitution takes place.
float Font::stringWidthF(const TextFormat* lf, const String& text) {
  const bool japanese = Language::Japanese();
  const int32_t lfSize = lf != nullptr ? lf->GetFont() : -1;
  std::optional<int32_t> previous;
  if (lf != nullptr && !japanese && lfSize != -1 && lfSize != size_) {
    previous = size_;
    SetSize(lfSize, true);
  }
  if (lfSize == -1 && IsNeedLocalizeScale()) {
    if (!previous) previous = size_;
    SetSize(GetLocalizeScale(), true);
  }
  float width = 0;
  // The face is brought up to date before its style is fetched, as this call can change the style
  // id.
  UpdateGUIFont();
  if (engine::GuiStyle* style = GetGUIStyle()) {
    const float ratio = appScaleRatio();
    // Measures at device size and converts back below: at a ratio of 200, size 9 is measured as 18
    // and a width of 60 is returned as 30. Size and style are set each time because fonts with the
    // same face share this style.
    style->fontSize = static_cast<int32_t>(ratio * static_cast<float>(guiFontSize_) / 100 + 0.001f);
    style->fontStyle = guiFontStyle_;
    const String shown = Language::UnicodeToChanakya(text);
    String content = shown;
    if (containsBlank(shown.View())) {
      auto& cache = statics().replaceCache;
      const std::u16string key(shown.View());
      auto it = cache.find(key);
      // A blank counts with the width of a dot, at the ends of the text too: "a b" is measured as
      // "a.b".
      if (it == cache.end()) it = cache.emplace(key, StringUtil::Replace(shown, u" ", u".")).first;
      content = it->second;
    }
    // Off the device there are no platform text images: a font-texture font
    // is measured by the engine like any other.
    width = style->CalcWidth(content.View()) * 100 / ratio;
  }
  if (previous) SetSize(*previous, true);
  return width;
}

int32_t Font::StringWidth2(const TextFormat* lf, const String& text) {
  return static_cast<int32_t>(StringWidthF2(lf, text) + 0.01f);
}

float Font::StringWidthF2(const TextFormat* lf, const String& text) {
  return onUiThread([&]() -> float {
    if (text.IsNull() || GetGUIStyle() == nullptr) return 0;
    return TextLayout::StringWidthF(lf, *this, text);
  });
}

// ---- Localisation settings ----

void Font::PushLocalizeSetting(bool enable) {
  LocalizeSettings& s = localizeSettings();
  // Popping only lowers the count, so a slot left from an earlier push is overwritten here before
  // the vector grows.
  if (static_cast<size_t>(s.count) < s.stack.size()) {
    s.stack[static_cast<size_t>(s.count)] = enable;
  } else {
    s.stack.push_back(enable);
  }
  ++s.count;
}

void Font::PopLocalizeSetting() {
  LocalizeSettings& s = localizeSettings();
  // A pop without a matching push does nothing.
  if (s.count > 0) --s.count;
}

void Font::ClearLocalizeSettings() { localizeSettings().count = 0; }

// A flag and not a counter: one unlock ends the lock however often it was set. While set, it
// overrides both the stack and the configuration.
void Font::LockLocalizeSetting() { localizeSettings().lock = true; }

void Font::UnlockLocalizeSetting() { localizeSettings().lock = false; }

int32_t Font::GetLocalizeSettingCount() { return localizeSettings().count; }

bool Font::IsNeedLocalizeScale() const {
  const LocalizeSettings& s = localizeSettings();
  // The innermost pushed setting wins; the configuration decides only when the stack is empty.
  const bool setting =
      s.count > 0 ? static_cast<bool>(s.stack[static_cast<size_t>(s.count - 1)]) : Config::LOCALIZE_FONT_SCALE.load();
  // The lower limit keeps the localised size at 5 or more, clear of the values 0 to 2 that SetSize
  // would read as presets.
  return setting && !s.lock && !Language::Japanese() && usedSize_ > 5;
}

int32_t Font::GetLocalizeScale() const {
  float factor = 0.83f;
  if (Config::ASIA_FONT_SCALE.load()) {
    const String code = Language::GetLanguageCode();
    if (!code.IsNull() && (StringEx::ToLowerCase(code).StartsWith(u"ko") || StringEx::ToLowerCase(code).StartsWith(u"zh"))) factor = 0.98f;
  }
  // At 0.83 a size of 12 gives 10.06 and so 10. Small sizes lose at most one point: 9 gives 7.57,
  // cut to 7, and is raised to 8.
  int32_t result = static_cast<int32_t>(factor * static_cast<float>(usedSize_) + 0.1f);
  if (usedSize_ <= 9) result = std::max(result, usedSize_ - 1);
  return result;
}

// Destroys the engine styles, so pointers obtained from GetGUIStyle must not be kept across this
// call. Of the localisation settings only the calling thread's are reset.
void Font::ResetStatics() {
  auto& s = statics();
  s.guiStyleTable.clear();
  s.defaultGUIFont = nullptr;
  s.defaultGUIFontLanguage = String();
  s.invalidFontNames.clear();
  s.invalidFontCache.clear();
  s.replaceCache.clear();
  localizeSettings().count = 0;
  localizeSettings().lock = false;
  requestFontScale_ = 100;
  requestFontOffset_ = 0;
  LT_DISABLE_TEXTLAYOUT = false;
  FONT_CANCEL = false;
}

}  // namespace orvel
