#pragma once
// A one-line speech balloon: a frame of nine slices of a sprite animation
// (frames 0-8: corners, edges and centre; frame 9: the tail below) around a
// text, an optional drop shadow of the text, spaces left and right of the
// text for pictures or custom drawing, and clipping against screen borders,
// a clip rectangle and mask rectangles the balloon keeps out of.
//
// Sizes (ints): with L, R the widths of frames 0 and 2, T, B the heights of
// frames 0 and 6, tw the text width and inner = ((tw - 3) / 2) x 2 (0 below
// 2): width = inner + L + R + the side spaces; height = the top and bottom
// spaces + T + B (+ size - 9 from 10 points up). The balloon stands above
// (x, y), centred on x, its bottom 2 pixels above y.
//
// Drawn at once in the frame context's GUI mode. Slices are the animation's
// shape records (filled and outlined rectangles). A context that batches
// queues copies on its render target image. UI thread only.

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/graphics/Rectangle.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;
class Image;
class Seb;

class Balloon : public sys::Object {
 public:
  static constexpr int32_t COLOR_BLUE = static_cast<int32_t>(0xFF0C45FBu);
  static constexpr int32_t COLOR_RED = static_cast<int32_t>(0xFFFF3838u);
  static constexpr int32_t COLOR_BLACK = static_cast<int32_t>(0xFF1E1E1Eu);
  static constexpr int32_t COLOR_SHADOW = static_cast<int32_t>(0xFFACACACu);
  enum class Colors : int32_t { Blue = COLOR_BLUE, Red = COLOR_RED, Black = COLOR_BLACK, Shadow = COLOR_SHADOW };
  using BalloonRender = std::function<void(Graphics& g, float y, float left, float right)>;
  using BalloonRender2 = std::function<void(Graphics& g, float y, float left, float right, int32_t frame)>;

  Balloon(const String& text, int32_t color);
  Balloon(const Balloon& balloon);
  Balloon& operator=(const Balloon&) = delete;

  void Init(const String& text, int32_t color);
  void Init(const Balloon& from);

  const String& Text() const { return text_; }
  // Translated.
  void SetText(const String& text);
  void SetSpace(int32_t left, int32_t right, int32_t top, int32_t bottom, BalloonRender render);
  void SetSpace(int32_t left, int32_t right, int32_t top, int32_t bottom, BalloonRender2 render);
  // The side spaces take the width of the pictures' frames + 1.
  void SetSpace(std::shared_ptr<orvel::Seb> leftSeb, int32_t leftFrame, std::shared_ptr<orvel::Seb> rightSeb,
                int32_t rightFrame, int32_t top, int32_t bottom, BalloonRender render);
  void SetSpace(std::shared_ptr<orvel::Seb> leftSeb, int32_t leftFrame, std::shared_ptr<orvel::Seb> rightSeb,
                int32_t rightFrame, int32_t top, int32_t bottom, BalloonRender2 render);
  void SetTail(bool show) { isTail_ = show; }
  void SetShadow(bool show, int32_t color) {
    isShadow_ = show;
    shadowColor_ = color;
  }
  void SetClip(float x, float y, float width, float height);
  void AddMask(int32_t x, int32_t y, int32_t width, int32_t height);
  int32_t MaskCount() const { return static_cast<int32_t>(maskList_.size()); }
  // Screen borders the balloons stay inside; NaN: none.
  static void SetBorder(float left, float right, float top, float bottom);

  // Width and height for a text of that width at that font size.
  std::array<int32_t, 2> GetSize(int32_t textWidth, int32_t fontSize) const;
  // The balloon rectangle (left, top, right, bottom) of the last immediate
  // draw, in the balloon's units relative to its point, and its font size.
  const RectangleF& GetLastRect() const { return lastRect_; }
  int32_t GetLastFontSize() const { return lastFontSize_; }
  bool IsLastDrawn() const { return lastDrawn_; }

  void Draw(Graphics& g, float x, float y);
  // `matrix` maps the borders, the clip and the masks into the balloon's
  // space.
  void Draw(Graphics& g, float x, float y, const engine::Matrix4x4& matrix);
  // Tiles the frame's first record over the box (-1: the tile's own size).
  static void DrawRepeat(Graphics& g, float x, float y, float width, float height, orvel::Seb* seb, int32_t frame);
  // The nine slices in the box and the tail under it.
  static void DrawFrame(Graphics& g, orvel::Seb& seb, int32_t frame, float x, float y);

  // The default frame pre-rendered once at eleven widths (10 to 110) into
  // the image "Balloon"; a balloon of the framework's animation with its
  // tail, no borders and the template's height stretches the narrowest
  // template at least as wide as itself (exactly as wide up to 24) instead
  // of assembling slices. Without the framework's balloon animation no
  // template is made.
  static void MakeTemplate();
  // The nine slices of the template's animation in the box and the tail
  // centred under it.
  static void DrawTemplate(Graphics& g, float x, float y, float width, float height);
  static bool HasTemplate();
  static const std::vector<Rect>& GetTemplateList() { return balloonTemplateList_; }
  static const std::shared_ptr<Image>& GetTemplateImage() { return balloonTemplateImage_; }
  static int32_t GetTemplateHeight() { return balloonTemplateHeight_; }
  static void ResetTemplateForTest();

  static float ClampMin(float v, float min) { return v < min ? min : v; }
  static float ClampMax(float v, float max) { return v > max ? max : v; }
  static float Clamp(float v, float min, float max) { return ClampMax(ClampMin(v, min), max); }

  // The scale a replaying image applies on top of `Scale`.
  float GetScale2() const { return scale2_; }
  void SetScale2(float scale) { scale2_ = scale; }

  int32_t TextColor = COLOR_BLACK;
  float Scale = 1;
  std::shared_ptr<orvel::Seb> Seb;
  int32_t FontSize = 9;
  int32_t WidthMax = 0;
  int32_t Frame = 0;

 private:
  static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  void drawImmediate(Graphics& g, float x, float y, const engine::Matrix4x4& matrix);
  std::array<int32_t, 4> frameSizes() const;
  // The template rectangle that serves a balloon of that size, or null.
  const Rect* templateFor(int32_t width, int32_t height) const;

  float scale2_ = 1;
  String text_;
  bool isTail_ = true;
  int32_t leftSpace_ = 0, rightSpace_ = 0, topSpace_ = 0, bottomSpace_ = 0;
  bool isClip_ = false;
  int32_t shadowColor_ = COLOR_SHADOW;
  bool isShadow_ = true;
  std::shared_ptr<orvel::Seb> leftSpaceSeb_, rightSpaceSeb_;
  int32_t leftSpaceSebFrame_ = 0, rightSpaceSebFrame_ = 0;
  BalloonRender render_;
  BalloonRender2 render2_;
  std::vector<Rectangle> maskList_;
  RectangleF clip_;
  RectangleF leftSpaceRect_, rightSpaceRect_;
  RectangleF lastRect_;
  int32_t lastFontSize_ = 0;
  bool lastDrawn_ = false;

  static inline std::vector<Rect> balloonTemplateList_;
  static inline std::shared_ptr<Image> balloonTemplateImage_;
  static inline int32_t balloonTemplateHeight_ = 0;
  static inline std::shared_ptr<orvel::Seb> balloonTemplateSeb_;
  static inline float borderLeft_ = kNaN, borderRight_ = kNaN, borderTop_ = kNaN, borderBottom_ = kNaN;
};

}  // namespace orvel
