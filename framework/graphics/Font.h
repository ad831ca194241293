#pragma once
// The font state of a drawing context and the measurer of one-line texts.
//
// A font holds a requested size (a preset index 0-2 or a pixel size), a
// style and a face, resolves them to the pixel size used for drawing and
// measuring, and is bound to an engine face through a shared table of GUI
// styles (one entry per engine face, never removed). Lengths are in design
// pixels; the engine's GUI measures in device pixels and the application's
// scale ratio converts between the two.
//
// Global text policy lives here too: the default engine face of the current
// language, the shrinking of fonts for translated text (a stack of on/off
// settings and a lock) and the font scale a language pack requests.
//
// Measuring and drawing render glyphs and run on the UI thread: called from
// another thread they hand themselves to it and wait. Setting sizes, styles
// and faces holds only values and the face table, and runs where it is
// called, so a font can be made before the UI thread runs its loop.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/font/FontAsset.h"
#include "engine/render/RenderTypes.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;
class TextFormat;

class Font : public sys::Object {
 public:
  static constexpr int32_t SIZE_SMALL = 0;
  static constexpr int32_t SIZE_MEDIUM = 1;
  static constexpr int32_t SIZE_LARGE = 2;
  static constexpr int32_t STYLE_PLAIN = 0;
  static constexpr int32_t STYLE_BOLD = 1;
  static constexpr int32_t STYLE_ITALIC = 2;
  static constexpr int32_t FACE_SYSTEM = 0;
  static constexpr int32_t FACE_MONOSPACE = 1;
  static constexpr int32_t FACE_PROPORTIONAL = 2;
  // Pixel heights of the presets; the widths are their halves.
  static constexpr std::array<int32_t, 3> HEIGHT{12, 24, 30};
  static constexpr std::array<int32_t, 3> WIDTH{6, 12, 15};
  static constexpr std::array<engine::FontStyle, 3> STYLE{engine::FontStyle::Normal, engine::FontStyle::Bold,
                                                          engine::FontStyle::Italic};

  // When set, measuring does not translate the text first.
  static inline bool LT_DISABLE_TEXTLAYOUT = false;
  // When set, every font resolves to no engine face.
  static inline bool FONT_CANCEL = false;

  // The default face, the small preset, plain.
  Font();
  // Takes font's size, style and font-texture flag, bound to the face that
  // font resolves to now (so the copy follows a language change); the size
  // is resolved with this font's own font scale.
  Font(const Font& font);
  Font& operator=(const Font&) = delete;
  ~Font() override = default;

  void Init();
  void Set(const Font& font);
  // Every field verbatim.
  void Copy(const Font& font);
  // Face, size and style are equal.
  bool Equals(const Font& font) const;
  bool Equals(const sys::Object* other) const override;
  // Leaves the font without a style: it measures 0 and draws nothing.
  void Dispose();

  // ---- Size and style ----
  // The base height is the preset's when usePreset and size < 3, else size;
  // the used size is base x font scale / 100 (integer division).
  void SetSize(int32_t size, bool usePreset);
  int32_t GetSize() const { return size_; }
  int32_t GetHeight() const { return usedSize_; }
  float GetWidth() const { return static_cast<float>(usedSize_) * 0.5f; }
  bool IsUsePreset() const { return usePreset_; }
  void SetStyle(int32_t style);
  int32_t GetStyle() const { return style_; }
  engine::FontStyle GetFontStyle() const;
  int32_t GetFace() const { return face_; }
  void SetFace(int32_t face) { face_ = face; }
  // Called with the owning context's scale (percent) whenever it takes the
  // font.
  void AdjustFontSize(float scaleRatio);
  // Takes the requested font scale when it changed and resolves the size
  // again (presets on).
  void UpdateFontScale();
  float GetScale() const { return scale_; }
  // The requested font scale (percent) the size was last resolved with.
  int32_t GetFontScale() const { return fontScale_; }
  int32_t GetGUIFontSize() const { return guiFontSize_; }
  int32_t GetGUIStyleId() const { return guiStyleId_; }
  bool IsUseFontTexture() const { return useFontTexture_; }
  void SetUseFontTexture(bool use) { useFontTexture_ = use; }

  static void SetScale(int32_t scale) { requestFontScale_ = scale; }
  static int32_t GetRequestFontScale() { return requestFontScale_; }
  static void SetOffset(float offset) { requestFontOffset_ = offset; }
  // The requested offset scaled to this font: offset x used size / 12.
  float GetOffset() const;

  // ---- Engine face and styles ----
  std::shared_ptr<engine::FontAsset> GetFont();
  // The face of this font's style after re-pointing a face of a language
  // that is no longer current at the current default face.
  std::shared_ptr<engine::FontAsset> UpdateGUIFont();
  // The default face of the current language, loaded on a language change
  // ("Fonts/default-xx-yy", "Fonts/default-xx", "-ja" in Japanese, then
  // "Fonts/default"); null when no resource exists.
  static std::shared_ptr<engine::FontAsset> GetDefaultGUIFont();
  static int32_t GetGUIStyleId(const std::shared_ptr<engine::FontAsset>& font);
  static engine::GuiStyle* GetGUIStyle(const std::shared_ptr<engine::FontAsset>& font);
  // Null when the id is not an entry of the table.
  static engine::GuiStyle* GetGUIStyle(int32_t guiStyleId);
  engine::GuiStyle* GetGUIStyle() const;
  // The face's name, or "*" for none.
  static String GetFontKey(const std::shared_ptr<engine::FontAsset>& font);
  // The percentage applied to the GUI size for platform text images.
  static int32_t GetFontTextureScale();

  // ---- Drawing and measuring ----
  void Draw(Graphics& g, const String& text, float x, float y);
  int32_t StringWidth(const String& text) { return StringWidth(nullptr, text); }
  int32_t StringWidth(const TextFormat* lf, const String& text);
  float StringWidthF(const String& text) { return StringWidthF(nullptr, text); }
  float StringWidthF(const TextFormat* lf, const String& text);
  // Tagged texts, measured by the text layout.
  int32_t StringWidth2(const String& text) { return StringWidth2(nullptr, text); }
  int32_t StringWidth2(const TextFormat* lf, const String& text);
  float StringWidthF2(const String& text) { return StringWidthF2(nullptr, text); }
  float StringWidthF2(const TextFormat* lf, const String& text);

  // ---- Localisation settings ----
  // The stack and the lock belong to the calling thread: a worker laying a
  // text out keeps its settings while the UI thread's frames push, pop and
  // reset theirs, and measuring handed to the UI thread runs under the
  // settings of the thread that asked.
  static void PushLocalizeSetting(bool enable);
  static void PopLocalizeSetting();
  static void ClearLocalizeSettings();
  static void LockLocalizeSetting();
  static void UnlockLocalizeSetting();
  static int32_t GetLocalizeSettingCount();
  // The setting in force (the top of the stack, else the Config switch),
  // the lock clear, a language other than Japanese and a used size above 5.
  bool IsNeedLocalizeScale() const;
  // The shrunk size: 0.83 x the used size (0.98 for Korean and Chinese with
  // the Asian switch), at least used size - 1 for sizes of 9 and below.
  int32_t GetLocalizeScale() const;

  // Back to the start of a run: the style table, the default face, the
  // invalid-face list, the calling thread's localisation stack, the
  // requested scale and the switches (tests and the engine's restart).
  static void ResetStatics();

 private:
  float stringWidthF(const TextFormat* lf, const String& text);

  int32_t size_ = 0;
  int32_t style_ = STYLE_PLAIN;
  int32_t face_ = FACE_PROPORTIONAL;
  int32_t usedSize_ = 0;
  bool usePreset_ = true;
  int32_t guiStyleId_ = -1;
  engine::FontStyle guiFontStyle_ = engine::FontStyle::Normal;
  int32_t guiFontSize_ = 0;
  engine::Color guiTextColor_{0, 0, 0, 0};
  float scale_ = 1;
  int32_t fontScale_ = 100;
  bool useFontTexture_ = false;

  static inline int32_t requestFontScale_ = 100;
  static inline float requestFontOffset_ = 0;
};

}  // namespace orvel
