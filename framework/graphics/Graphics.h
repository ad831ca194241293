#pragma once
// The drawing context passed to every draw operation, and the conversions
// between the framework's packed ARGB word and the engine's float colour.
//
// A context draws on the screen through the engine's render device, in
// screen pixels with the origin at the top left: filled rectangles in the
// current colour and text lines in the current colour and font. A font size
// is in framework size units, about one pixel each; the font is the
// system's Japanese font when it can be opened, else the built-in fixed one.
// The screen's GUI pass is bracketed by InitGUIGroup and EndGUIGroup.
// UI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/runtime/lang/Base.h"

namespace engine {
class Font;
class Material;
}  // namespace engine

namespace orvel {

class Graphics {
 public:
  // Anchor bits of DrawString.
  static constexpr int32_t ANCHOR_LEFT = 1;
  static constexpr int32_t ANCHOR_CENTER = 2;
  static constexpr int32_t ANCHOR_RIGHT = 4;
  static constexpr int32_t ANCHOR_TOP = 16;
  static constexpr int32_t ANCHOR_MIDDLE = 32;
  static constexpr int32_t ANCHOR_BOTTOM = 64;
  static constexpr int32_t DEFAULT_FONT_SIZE = 12;

  // A context for drawing on the screen.
  Graphics();
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The packed word (alpha in bits 31..24, then red, green, blue): each
  // channel c becomes (c * 255 + 0.001) truncated toward zero and clamped to
  // 0..255, so 0.5 gives 127 and NaN gives 0.
  static int32_t ColorToArgb(const engine::Color& color) noexcept;
  // Each channel byte divided by 255, alpha included.
  static engine::Color ArgbToColor(int32_t argb) noexcept;

  // Opens the screen's GUI pass: the render device draws on the screen, sized
  // as the engine's screen, in pixels.
  static void InitGUIGroup();
  // Closes the GUI pass; a failure while closing is swallowed.
  static void EndGUIGroup();

  void SetColor(int32_t argb);
  // Opaque; each component clamped to 0..255.
  void SetColor(int32_t r, int32_t g, int32_t b);
  void SetColor(int32_t r, int32_t g, int32_t b, int32_t a);
  int32_t GetColor() const { return color_; }

  void FillRect(float x, float y, float w, float h);

  // Switches to a copy of the current font with that size / back.
  void PushFont(int32_t size);
  void PopFont();
  int32_t GetFontSize() const { return fontSizes_.back(); }
  // The pixel width of the text's widest line in the current font.
  int32_t StringWidth(const String& text);
  // Draws the text with its top-left corner at (x, y); every "\n" starts a
  // new line.
  void DrawString(const String& text, float x, float y);
  void DrawString(const String& text, float x, float y, int32_t anchor);

 private:
  engine::Font& font();

  int32_t color_ = static_cast<int32_t>(0xFF000000u);
  std::vector<int32_t> fontSizes_{DEFAULT_FONT_SIZE};
  std::unique_ptr<engine::Font> font_;
  int32_t fontSize_ = 0;  // size font_ was opened with; 0: none
  std::shared_ptr<engine::Material> colorMaterial_;
  std::shared_ptr<engine::Material> textMaterial_;
};

}  // namespace orvel
