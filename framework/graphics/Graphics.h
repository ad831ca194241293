#pragma once
// The drawing context passed to every draw operation, its drawing state and
// state stacks, its coordinate chain and the render passes of a primitive.
//
// Kinds: the frame context (a default-constructed context made the screen's
// by Init(); the canvas's paint bracket keeps one for the whole run), and an
// image context (Graphics(image, camera)) that draws into an image's
// texture. The frame context is in GUI render mode (each primitive drawn at
// once) outside the GL render bracket; every other context batches.
//
// State: a colour as a packed ARGB word (alpha in bits 31..24), the font,
// anchors, a clip rectangle in target pixels, the render rectangle, an
// origin and a scale in percent, the render mode (operator and source and
// destination weights in 255ths), the blend mode with its colour, the
// render queue, the image clip, the culling rectangle and the image expand.
// Each has a stack: a push saves the value in a record that is kept and
// reused, a pop on an empty stack does nothing, every ResetRender empties
// them, and BeginState/EndState restore eleven of them at once.
//
// Coordinates: a caller's point passes through the open local matrix levels
// (the top level first), then the world matrix: (point + origin) x scale /
// 100 + the render rectangle's corner, giving target pixels with y down.
// The GL forms of the mappings flip y for the engine (y up).
//
// Drawn on the screen through the engine's render device: filled rectangles
// in the current colour (mapped through the coordinate chain) and text lines
// in the current colour and font size (the system's Japanese font when it
// can be opened, else the built-in fixed one; a size is in framework size
// units, about one pixel each). The screen's GUI pass is bracketed by
// InitGUIGroup and EndGUIGroup. A context also holds its list of mesh
// managers (one per mesh set; entries may be absent) that the paint bracket
// begins and ends each frame.
//
// Results handed out in arrays are values. Much state is static (the image
// expand, the current context, the render-pass buffers), so only one
// context draws at a time. UI thread only.
//
// Draw observer (a test hook): see DrawObserver.h.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/graphics/DrawObserver.h"
#include "framework/graphics/GraphicsTypes.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Rectangle.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/type/PointF.h"
#include "framework/runtime/type/RectF.h"

namespace engine {
class Camera;
class Mesh;
class FontAsset;
class Material;
struct GuiStyle;
class Texture2D;
}  // namespace engine

namespace orvel {

class Font;
class Image;
class TextFormat;
class Material;
class MeshBuilder;
class MeshManager;
class MeshRecord;
class Offscreen;

class Graphics : public GraphicsTypes {
 public:
  // One pass of a primitive: the render mode it draws with, the factors for
  // the vertex colours and, for images with opaque and translucent pixels,
  // which part it draws. Begin/BeginShape set the context up for the pass
  // and return the colours to draw with; End restores the context.
  class RenderPass {
   public:
    void Init(Graphics& g, const std::shared_ptr<orvel::Material>& material, std::span<const engine::Color> colors);
    void Init(Graphics& g, int32_t renderOperator, int32_t renderSrcRatio, int32_t renderDstRatio,
              int32_t colorRatio, int32_t alphaRatio, std::span<const engine::Color> colors);
    // Every field but the own one-colour buffer.
    void Copy(const RenderPass& from);
    // Images: the colours scaled by the ratios; BLEND_LIGHT multiplies rgb
    // by the blend colour x its alpha. BLEND_COLOR tints in the material.
    std::span<const engine::Color> Begin();
    // Shapes: BLEND_COLOR mixes the blend colour in by its alpha first.
    std::span<const engine::Color> BeginShape();
    void End();

    int32_t RenderOperator = -1;  // -1 keeps the context's mode
    int32_t RenderSrcRatio = 255;
    int32_t RenderDstRatio = 0;
    std::shared_ptr<orvel::Material> Material;
    int32_t OpaqueTransOrder() const { return opaqueTransOrder_; }
    int32_t ColorRatio() const { return colorRatio_; }
    int32_t AlphaRatio() const { return alphaRatio_; }

   private:
    friend class Graphics;
    void begin();
    std::span<const engine::Color> scaled(bool shape);

    Graphics* g_ = nullptr;
    std::vector<engine::Color> colors_;  // the input colours
    std::vector<engine::Color> resultColors_;
    int32_t opaqueTransOrder_ = -1;
    bool pushBlendColor_ = false;
    int32_t colorRatio_ = 255;
    int32_t alphaRatio_ = 255;
  };

  // The memory of the last image draw; image drawing reads and writes it.
  // Its builders belong to Manager, so a draw for another mesh manager does
  // not reuse them.
  struct RenderCache {
    std::shared_ptr<orvel::Image> Image;
    int32_t AlphaType = -1;
    std::array<float, 4> Source{};
    RectangleF SourceRect;
    bool Valid = false;
    std::array<MeshBuilder*, 5> Meshes{};
    std::array<engine::Color, 5> Colors{};
    MeshManager* Manager = nullptr;
    int32_t Count = 0;
    bool Empty = true;
    void Reset() {
      Empty = true;
      Image.reset();
    }
  };

  // A grayscale copy of a source rectangle (texture pixels) of an image.
  struct GrayscaleImage {
    std::shared_ptr<orvel::Image> Source;
    std::shared_ptr<orvel::Image> Image;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
  };

  // A context that becomes the frame context with Init().
  Graphics();
  // A context that draws into the image's texture; a null camera stands for
  // the engine's main camera.
  Graphics(const std::shared_ptr<Image>& img, engine::Camera* camera);
  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The context being drawn with; null outside drawing (UI thread only).
  static Graphics* Current() { return current_; }
  static Graphics* GetCurrent() { return current_; }
  static void SetCurrent(Graphics* g) { current_ = g; }

  // The frame context's per-paint set-up: a context without a target image
  // becomes the frame context, is re-initialised (Init(null, null)) and
  // reset (ResetRender).
  void Init();
  // Size, camera, font and matrices (framework-internal). The size is the
  // image's, else the camera's pixel size, else the screen's.
  void Init(const std::shared_ptr<Image>& img, engine::Camera* camera);
  // True for the screen's context, false for one that draws into an image.
  bool IsGUI() const { return isGUI_; }
  // The frame context outside the GL render bracket: primitives are drawn at
  // once, no meshes are built.
  bool IsRenderGUIMode() const { return isGUI_ && !glRender_; }
  // Every piece of drawing state back to its default; no current mesh
  // manager chosen.
  void ResetRender();
  // The target supports a stencil (the clip can be applied).
  bool IsStencil() const;
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  const std::shared_ptr<Image>& GetRenderImage() const { return render_; }
  // The target of a dynamic offscreen context (not owned); null otherwise.
  Offscreen* GetOffscreen() const { return offscreen_; }
  void SetOffscreen(Offscreen* offscreen) { offscreen_ = offscreen; }
  // The pixel density of the offscreen target, 1 without one.
  int32_t GetOffscreenDensity() const;
  // Masks the balloons recorded on the target image (nothing for the frame
  // context).
  void MaskBalloon(int32_t x, int32_t y, int32_t width, int32_t height);

  // Stand-ins the phone platform's graphics object has.
  std::nullptr_t GetGraphics() const { return nullptr; }
  void Lock() {}
  void Unlock(bool /*forced*/) {}
  bool IsRenderModeEnable() const { return true; }
  static bool CheckAlphaRectEnable() { return true; }
  static bool CheckTransparentImageEnable() { return true; }
  void SetSharpnessEnable(bool /*enable*/) {}
  void SetSharpnessEnable(bool, int32_t, int32_t, int32_t) {}
  static void disposeSharpnessBuffer() {}
  static std::array<int32_t, 4> GetSharpnessInfo() { return {}; }

  // ---- Colour ----
  void SetColor(int32_t argb);
  // Opaque; each component clamped to 0..255.
  void SetColor(int32_t r, int32_t g, int32_t b);
  void SetColor(int32_t r, int32_t g, int32_t b, int32_t a);
  int32_t GetColor() const { return color_; }
  // The colour as the engine's float colour (the GUI text colour).
  const engine::Color& GetTextColor() const { return textColor_; }
  // Each channel clamped to 0..255; alpha 255 without a.
  static int32_t GetColorOfRGB(int32_t r, int32_t g, int32_t b) noexcept;
  static int32_t GetColorOfRGB(int32_t r, int32_t g, int32_t b, int32_t a) noexcept;
  static int32_t GetColorOfName(int32_t name) noexcept { return name; }
  static ARGB GetColorElements(int32_t color) noexcept;
  // Each channel byte divided by 255, alpha included (RgbToColor: alpha 1).
  static engine::Color ArgbToColor(int32_t argb) noexcept;
  static engine::Color RgbToColor(int32_t rgb) noexcept;
  // The packed word: each channel c becomes (c * 255 + 0.001) truncated
  // toward zero and clamped to 0..255, so 0.5 gives 127 and NaN gives 0.
  static int32_t ColorToArgb(const engine::Color& color) noexcept;
  // The same with alpha 255 (channels expected within 0..1).
  static int32_t ColorToRgb(const engine::Color& color) noexcept;

  // ---- Anchors: the top-left corner of a box whose anchor point is (x, y) ----
  static std::array<int32_t, 2> GetAnchorPosition(int32_t x, int32_t y, int32_t width, int32_t height,
                                                  int32_t anchor) noexcept;
  // The centre offsets are the half sizes truncated to whole numbers.
  static std::array<float, 2> GetAnchorPositionF(float x, float y, float width, float height,
                                                 int32_t anchor) noexcept;

  // ---- Font ----
  // The context takes the font (adjusted to its scale); a context always
  // holds one.
  void SetFont(std::shared_ptr<Font> font);
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void PushFont();
  void PushFont(std::shared_ptr<Font> font);
  // Switches to a copy of the current font with that size (presets on).
  void PushFont(int32_t size);
  void PopFont();
  // The current font's requested size.
  int32_t GetFontSize() const;

  // ==== String drawing ====
  //
  // One-line texts: translated when the language's internal translation is
  // on, anchored by the Graphics bits, and drawn as an engine GUI label at
  // once, queued behind the meshes inside the GL render bracket, or (in a
  // context that draws into an image) as a text render task of that image.
  // A text holding "<" while automatic text layout is on, or a line feed
  // while line spacing is set, goes to the text layout. A null text draws
  // "null". A trailing colour holds for the one call.
  void DrawString(const String& str, float x, float y);
  void DrawString(const String& str, float x, float y, int32_t anchor);
  void DrawString(const TextFormat* lf, const String& str, float x, float y);
  void DrawString(const TextFormat* lf, const String& str, float x, float y, int32_t anchor);
  void DrawString(int64_t v, float x, float y);
  void DrawString(int64_t v, float x, float y, int32_t anchor);
  void DrawString(const TextFormat* lf, int64_t v, float x, float y);
  void DrawString(const TextFormat* lf, int64_t v, float x, float y, int32_t anchor);
  void DrawString(const String& str, float x, float y, int32_t anchor, int32_t color);
  void DrawString(const TextFormat* lf, const String& str, float x, float y, int32_t anchor, int32_t color);
  void DrawChars(const CharArray& data, float x, float y, int32_t off, int32_t len);
  // Tagged texts through the text layout, in the current colour, no ruby.
  void DrawString2(const String& str, float x, float y);
  void DrawString2(const String& str, float x, float y, int32_t anchor);
  void DrawString2(const TextFormat* lf, const String& str, float x, float y);
  void DrawString2(const TextFormat* lf, const String& str, float x, float y, int32_t anchor);
  void DrawString2(const String& str, float x, float y, int32_t anchor, int32_t color);
  void DrawString2(const TextFormat* lf, const String& str, float x, float y, int32_t anchor, int32_t color);
  // The current font's measurements.
  int32_t StringWidth(const String& text);
  int32_t StringWidth(const TextFormat* lf, const String& text);
  float StringWidthF(const String& text);
  float StringWidthF(const TextFormat* lf, const String& text);
  // Saves the current font's font-texture flag and sets it; Pop restores
  // the last saved one (nothing when none is saved).
  void PushFontTexture(bool use);
  void PopFontTexture();
  static bool DefaultUseFontTexture() { return defaultUseFontTexture_; }
  static void SetDefaultUseFontTexture(bool use) { defaultUseFontTexture_ = use; }

  // --- font textures: texts rendered by the platform, cached -------------
  // A record of the cache, most recently used first.
  struct FontTexture {
    String Text;
    std::shared_ptr<orvel::Image> Image;
    engine::Color Color;  // the text colour it was rendered in
    int32_t Size = 0;     // the pixel size it was rendered at
    int32_t LastFrame = 0;  // the application's total frames at its last use
    bool Bold = false;
    void Dispose();
  };
  // The cached or newly rendered image of text in the style's size and text
  // colour (alpha is not compared); null when the platform renders none.
  std::shared_ptr<orvel::Image> GetFontTexture(const String& text);
  std::shared_ptr<orvel::Image> GetFontTextureBold(const String& text);
  // While set, font-texture texts draw from the outlined texture.
  void SetFontTextureBold(bool bold) { fontTextureBold_ = bold; }
  bool IsFontTextureBold() const { return fontTextureBold_; }
  // Removes the records idle for more than 40 frames; runs after every
  // application update.
  static void RemoveExpiredFontTextures();
  static const std::vector<FontTexture>& GetFontTextureList() { return fontTextureList_; }
  static void ResetFontTexturesForTest();
  // Apply the font-scale offset to top-anchored texts (set at every reset).
  void SetFontScaleOffsetEnable(bool enable) { fontScaleOffsetEnable_ = enable; }
  bool IsFontScaleOffsetEnable() const { return fontScaleOffsetEnable_; }
  void SetPictoColorEnabled(bool /*enabled*/) {}
  // Framework-internal: the region (u, v, w, h) of the texture (pixels from
  // its top-left) drawn at once in the frame context into the box (x, y,
  // width, height) mapped through the coordinate chain, in white scaled by
  // the current colour's alpha (the inline pictures of texts).
  void DrawTextureRegion(const std::shared_ptr<engine::Texture2D>& texture, float u, float v, float w, float h,
                         float x, float y, float width, float height);
  // Texts queued by the GL render bracket, drawn after its meshes.
  int32_t GetQueuedTextCount() const { return static_cast<int32_t>(queuedTextCount_); }

  // ==== Outlined, shadowed and fitted text ====
  // The outline and shadow distance and the number of extra rings.
  static void SetOutlineWidth(float width) { outlineWidth_ = width; }
  static float GetOutlineWidth() { return outlineWidth_; }
  static void SetOutlineQuality(int32_t quality) { outlineQuality_ = quality; }
  static int32_t GetOutlineQuality() { return outlineQuality_; }
  static void SetLineSpace(int32_t lineSpace) { lineSpacing_ = lineSpace; }
  static int32_t GetLineSpace() { return lineSpacing_; }
  // An 8-direction outline in color around the text in the current colour.
  void DrawStringBold(const String& str, float x, float y, int32_t color);
  void DrawStringBold(const String& str, float x, float y, int32_t color, int32_t anchor);
  void DrawStringBold(const TextFormat* lf, const String& str, float x, float y, int32_t color);
  void DrawStringBold(const TextFormat* lf, const String& str, float x, float y, int32_t color, int32_t anchor);
  void DrawStringBold2(const String& str, float x, float y, int32_t color);
  void DrawStringBold2(const String& str, float x, float y, int32_t color, int32_t anchor);
  void DrawStringBold2(const TextFormat* lf, const String& str, float x, float y, int32_t color);
  void DrawStringBold2(const TextFormat* lf, const String& str, float x, float y, int32_t color, int32_t anchor);
  // A lower-right shadow in color under the text in the current colour.
  void DrawStringShadow(const String& str, float x, float y, int32_t color);
  void DrawStringShadow(const String& str, float x, float y, int32_t color, int32_t anchor);
  void DrawStringShadow(const TextFormat* lf, const String& str, float x, float y, int32_t color);
  void DrawStringShadow(const TextFormat* lf, const String& str, float x, float y, int32_t color, int32_t anchor);
  void DrawStringShadow2(const String& str, float x, float y, int32_t color);
  void DrawStringShadow2(const String& str, float x, float y, int32_t color, int32_t anchor);
  void DrawStringShadow2(const TextFormat* lf, const String& str, float x, float y, int32_t color);
  void DrawStringShadow2(const TextFormat* lf, const String& str, float x, float y, int32_t color, int32_t anchor);
  // Texts drawn into a width (a too-wide text with a vertical anchor bit is
  // reduced, not below 3); each returns the drawn width.
  float DrawText(const String& str, float x, float y, float width, int32_t anchor);
  float DrawText(const TextFormat* lf, const String& str, float x, float y, float width, int32_t anchor);
  float DrawTextBold(const String& str, float x, float y, float width, int32_t color, int32_t anchor);
  float DrawTextBold(const TextFormat* lf, const String& str, float x, float y, float width, int32_t color,
                     int32_t anchor);
  float DrawTextShadow(const String& str, float x, float y, float width, int32_t color, int32_t anchor);
  float DrawTextShadow(const TextFormat* lf, const String& str, float x, float y, float width, int32_t color,
                       int32_t anchor);
  // The width the text takes in |width| after reduction (not below 4).
  float TextWidth(const String& str, float width);
  float TextWidth(const TextFormat* lf, const String& str, float width);
  // Opens a stretch area when width < widthMin: x scaled by width /
  // widthMin about x, width becomes widthMin.
  void BeginStretchArea(int32_t& x, int32_t& width, int32_t widthMin);
  void EndStretchArea();
  bool IsStretchArea() const { return stretchArea_.has_value(); }
  static const StretchArea* GetStretchArea() { return stretchArea_ ? &*stretchArea_ : nullptr; }
  // The size at which every label fits widthMax: -1 when all fit as they are, 5
  // when no size above 5 does.
  int32_t GetFontSize(int32_t widthMax, std::span<const String> strings);
  // Pushes the reduced font (not in short-word languages); the result is
  // the size taken off, 0 when nothing was pushed.
  int32_t BeginReduceFont(int32_t widthMax, std::span<const String> strings);
  void EndReduceFont();

  // ---- Flip, filter and scale ----
  void SetFlipMode(int32_t flipmode) { flipmode_ = flipmode; }
  int32_t GetFlipMode() const { return flipmode_; }
  void LinearFilter(bool enable) { linearFilter_ = enable; }
  bool IsLinearFilter() const { return linearFilter_; }
  // Percent; rebuilds the world matrix.
  void Scale(float scaleRatio);
  float GetScale() const { return scale_; }

  // ---- Render rectangle ----
  // Each value x scale / 100 (+ 0.01, truncated); origin (0, 0); the clip
  // becomes the rectangle.
  void SetRenderRect(int32_t x, int32_t y, int32_t w, int32_t h);
  void ClearRenderRect();
  // The current clip rectangle (x, y, width, height in target pixels).
  std::array<float, 4> GetRenderRect() const { return clipRect_; }
  const std::array<int32_t, 4>& GetRenderRectangle() const { return renderRect_; }
  // Letterbox: darkens the whole target by half and sets a centred render
  // rectangle of w x h.
  void Screen(int32_t w, int32_t h);

  // ---- Clip ----
  // Maps the rectangle through the screen matrix and replaces the clip.
  void SetClip(float x, float y, float w, float h);
  void PushClip();
  void PushClip(float x, float y, float w, float h);
  void PopClip();
  // Intersects the mapped rectangle with the clip (width and height never
  // below 0); pushes first when `push`.
  void ClipRect(float x, float y, float width, float height, bool push);
  // The clip becomes the render rectangle.
  void ClearClip();
  std::array<int32_t, 4> GetClip() const;
  // The clip as whole pixels: left, top, right, bottom.
  const Rectangle& GetClipRegion() const { return clipRegion_; }
  // Enabling is refused (false) on a target without stencil.
  bool SetClipEnable(bool enable);
  bool PushClipEnable(bool enable);
  void PushClipEnable();
  void PopClipEnable();
  bool IsClipEnable() const { return clipEnable_; }
  // The clip limits what is drawn: it is enabled and a figure clip is in
  // force or being written, or the clip region leaves part of the target
  // out. Materials test the stencil only then (a test that always passes
  // would keep the device off its sprite path).
  bool IsClipEffective() const;
  // The clip setting is applied; warns once ("クリップが無効です") when not.
  bool CheckClip();

  // ---- Image clip: NaN means none, per axis ----
  void SetImageClip(float x, float y, float width, float height);
  void PushImageClip();
  void PushImageClip(float x, float y, float width, float height);
  void PopImageClip();
  // None while x is NaN.
  std::optional<std::array<float, 4>> GetImageClip() const;
  void ClearImageClip();

  // ---- Culling: an empty rectangle means none ----
  void SetCulling(float x, float y, float width, float height) { culling_ = RectF(x, y, width, height); }
  void PushCulling();
  void PushCulling(float x, float y, float width, float height);
  void PopCulling();
  const RectF& GetCulling() const { return culling_; }
  void ClearCulling() { culling_ = RectF::Null; }

  // ---- Image expand (one value for all contexts) ----
  // An editor build stores 0.2 for a request of 0.24.
  static void SetImageExpand(float expand);
  static float GetImageExpand() { return imageExpand_; }
  void PushImageExpand();
  void PushImageExpand(float expand);
  void PopImageExpand();

  // ---- Render queue: an offset added to the shaders' queues ----
  void SetRenderQueue(int32_t queue) { renderQueue_ = queue; }
  int32_t GetRenderQueue() const { return renderQueue_; }
  void PushRenderQueue();
  void PushRenderQueue(int32_t queue);
  void PopRenderQueue();

  // ---- State bracket ----
  // The depth of every stack BeginState saves.
  StackState GetStackState() const;
  void BeginState();
  // Pops every stack named by StackState back to the depth saved by the
  // matching BeginState; nothing when none is open.
  void EndState();

  // ---- Render mode and blend mode ----
  // ADD with src + dst = 256 stores dst - 1. Ratios are not clamped.
  void SetRenderMode(int32_t op, int32_t srcRatio, int32_t dstRatio);
  void SetRenderMode() { SetRenderMode(OP_REPL, 255, 0); }
  // ADD: dst = 255 - src; others: 255.
  void SetRenderMode(int32_t op, int32_t srcRatio) { SetRenderMode(op, srcRatio, op == OP_ADD ? 255 - srcRatio : 255); }
  int32_t GetRenderModeOperator() const { return renderOperator_; }
  int32_t GetRenderModeSrcRatio() const { return renderSrcRatio_; }
  int32_t GetRenderModeDstRatio() const { return renderDstRatio_; }
  bool IsRenderReplace() const { return renderIsReplace_; }
  void PushRenderMode();
  void PushRenderMode(int32_t op, int32_t srcRatio, int32_t dstRatio);
  void PopRenderMode();
  // A mode outside 0..3 raises sys::ArgumentException and changes nothing.
  void SetBlendMode(int32_t mode, int32_t color);
  void SetBlendMode(int32_t mode, int32_t r, int32_t g, int32_t b, int32_t a);
  int32_t GetBlendMode() const { return blendMode_; }
  int32_t GetBlendColor() const { return blendRgba_; }
  const engine::Color& GetBlendColorF() const { return blendColor_; }
  void PushBlendMode();
  void PushBlendMode(int32_t mode, int32_t color);
  void PushBlendMode(int32_t mode, int32_t r, int32_t g, int32_t b, int32_t a);
  void PopBlendMode();
  // Forces a material on every primitive (null lifts it).
  void SetMaterial(std::shared_ptr<Material> material);
  const std::shared_ptr<Material>& GetForcedMaterial() const { return renderForceMaterial_; }
  static void SetRenderCache(bool enable) { renderCacheEnable_ = enable; }
  static bool IsRenderCache() { return renderCacheEnable_; }
  RenderCache& GetRenderCacheState() { return renderCache_; }

  // The passes of a primitive (framework-internal). The span is a shared
  // buffer, overwritten by the next call on any context.
  std::span<RenderPass> GetRenderPass(Image* image, std::span<const engine::Color> colors);
  std::span<RenderPass> GetRenderPass();
  std::span<RenderPass> GetRenderPass(const engine::Color& color);
  std::span<RenderPass> GetRenderPass(Image* image);
  std::span<RenderPass> GetRenderPass(Image* image, const engine::Color& color);

  // Figure clip state, read by the shader choice (set by the figure clip).
  bool IsSetFigureClip() const { return setFigureClip_; }
  bool IsFigureClipMask() const { return isFigureClipMask_; }

  // ---- Origin ----
  void SetOrigin(float x, float y);
  int32_t GetOriginX() const;
  int32_t GetOriginY() const;
  float GetOriginFX() const { return originX_; }
  float GetOriginFY() const { return originY_; }
  void PushOrigin();
  // Origin + (x, y) when concat, else (x, y).
  void PushOrigin(float x, float y, bool concat);
  void PopOrigin();

  // ---- Local matrices ----
  void PushMatrix(const Matrix* matrix);
  void PushMatrix(const Matrix& matrix) { PushMatrix(&matrix); }
  // Below the bottom the index stays at -1 and, while logging is on,
  // "PopMatrix の呼び出し回数が PushMatrix を超えています" is logged.
  void PopMatrix();
  // The top level's matrix (the identity for null); with no level open the
  // world matrix itself, until its next rebuild.
  void SetMatrix(const Matrix* m);
  void SetMatrix(const Matrix& m) { SetMatrix(&m); }
  Matrix GetMatrix() const;
  void ClearLocalMatrix();
  Matrix GetLocalMatrix() const;
  Matrix GetScreenMatrix() const { return screenMatrix_; }
  const Matrix& GetWorldMatrix() const { return worldMatrix_; }
  int32_t GetLocalMatrixIndex() const { return localMatrixIndex_; }
  // A level or a local coordinate is open.
  bool CheckLocalMatrix() const { return localMatrixIndex_ >= 0 || localCoordinateCount_ > 0; }
  bool CheckLocalCoordinate() const { return localCoordinateCount_ > 0; }

  // ---- Local coordinates ----
  void BeginLocalCoordination();
  // Only while a level or a local coordinate is open: begins one at (x, y)
  // and zeroes the arguments.
  void BeginLocalCoordination(float& x, float& y);
  void BeginLocalCoordination(float& x);
  void BeginLocalCoordination(int32_t& x, int32_t& y);
  void BeginLocalCoordination(int32_t& x);
  void EndLocalCoordination();

  // ---- Mappings (framework-internal) ----
  std::array<float, 2> GetTransPoint(float x, float y) const;
  // Maps the corners (left, top) and (right, bottom) only: under rotation
  // the result is no bounding box.
  void GetTransRect(float x, float y, float width, float height, RectangleF& dst) const;
  void GetTransRect(const RectangleF& rect, RectangleF& output) const;
  // Relative to the clip region (the open GUI group).
  std::array<float, 2> GetTransPointGUI(float x, float y) const;
  void GetTransRectGUI(float x, float y, float width, float height, RectangleF& dst) const;
  void GetTransRectGUI(const RectangleF& rect, RectangleF& output) const;
  // y flipped for the engine: H - y with H the target height.
  std::array<float, 2> GetTransPointGL(float x, float y) const;
  void GetTransPointGL(std::span<engine::Vector3> vertices) const;
  // The corners (x, y), (x + w, y), (x + w, y + h), (x, y + h), z 0.
  void GetTransRectGL(float x, float y, float width, float height, std::span<engine::Vector3, 4> output,
                      bool transform, const RectangleF* gravityPoints);
  void GetTransRectGL(const RectangleF& rect, std::span<engine::Vector3, 4> output,
                      const RectangleF* gravityPoints);

  // ---- Gravity points of the fill bracket ----
  // The first point within 1 of (x, y) on both axes, or null.
  const GravityPoint* GetGravityPoint(float x, float y) const;
  void AddGravityPoint(float x, float y, float toX, float toY);
  void ClearGravityPoints() { gravityPoints_.clear(); }

  // ==== Batched rendering: the GL render bracket, engine-side clipping,
  // depth and the mesh managers ====
  //
  // In the bracket the frame context appends its primitives to the current
  // mesh manager; a flush ends every manager's batch, draws it, clears the
  // depth buffer and begins a new batch. Image contexts always batch and
  // ignore the bracket. A nested BeginGLRender flushes what the outer level
  // queued, so the order of drawing holds across levels.

  // The mesh managers by id; slot 0 is made with the context, further ones
  // on first selection; an empty slot is skipped.
  std::vector<std::unique_ptr<MeshManager>>& MeshManList() { return meshManList_; }
  // The current manager (null after Dispose(false)).
  MeshManager* GetMeshManager() const { return GetMeshManager(currentMeshManager_); }
  // The manager in slot `id`, or null when the slot is empty or beyond the
  // list.
  MeshManager* GetMeshManager(int32_t id) const;
  // Makes `id` current, growing the list; a missing manager is made like
  // manager 0 and begins its batch. A negative id is ignored.
  void SetCurrentMeshManager(int32_t id);
  int32_t GetCurrentMeshManagerIndex() const { return currentMeshManager_; }

  bool IsGLRender() const { return glRender_; }
  // Opens (or, when open, flushes and nests) the bracket and pushes the
  // clip setting; only the frame context has one.
  void BeginGLRender(bool clipEnable);
  // Pops the clip setting; the outermost end, or `force`, flushes and closes.
  void EndGLRender(bool force);
  int32_t GetGLRenderNest() const { return glRenderNest_; }
  // Ends, draws and restarts every manager's batch, then clears the depth
  // buffer so the next batch lies above.
  void FlushGLRender(bool meshOnly);
  // Applied to the meshes at the flushes of the open bracket.
  void SetGLMatrix(const engine::Matrix4x4& matrix) { glMatrix_ = matrix; }
  void SetCameraDepth(int32_t depth) { cameraDepth_ = depth; }
  int32_t GetCameraDepth() const { return cameraDepth_; }
  // Clears the named buffers of the target with a quad of the clear
  // material; color -1 is opaque black.
  void GLClear(bool clearDepth, bool clearColor, bool clearStencil, int32_t color);
  // Writes the clip region into the stencil when it changed (every
  // primitive calls it before mapping its vertices).
  void UpdateGLClip();
  // Primitives drawn between Begin and End write the stencil; afterwards
  // only the visible area they defined (or, after SetFigureClipMode(false),
  // everything but the area they cut out) is drawn.
  void SetFigureClipBegin(bool clear);
  void SetFigureClipEnd();
  void SetFigureClipMode(bool clip) { isFigureClipMask_ = !clip; }
  void ClearFigureClip();
  bool IsUseFigureClip() const { return useFigureClip_; }
  // The group of the immediate GUI follows the clip region.
  void UpdateGUIGroup();
  static bool IsGUIGroupOpen() { return guiBeginGroup_; }
  static const Rectangle& GetGUIGroupRect() { return guiGroupRect_; }
  // Image corners snap to the gravity points while a fill is open.
  void BeginFill();
  void EndFill();
  bool IsBeginFill() const { return beginFill_; }

  // Depth of the following primitives: trunc(scale x (offset + depth)) as a
  // front depth of the current manager.
  void SetDepth(float depth);
  float GetDepth() const { return setDepthValue_; }
  void SetDepthOffset(float offset);
  float GetDepthOffset() const { return depthOffset_; }
  void PushDepthOffset();
  void PushDepthOffset(float offset);
  // Restores the offset; the manager's depth stays until the next SetDepth.
  void PopDepthOffset();
  void SetDepthScale(float scale) { depthScale_ = scale; }
  float GetDepthScale() const { return depthScale_; }
  // The depth-buffer bits of the context's target.
  int32_t GetDepthBits() const;
  void BeginMeshRecord();
  std::shared_ptr<MeshRecord> EndMeshRecord();
  // Line drawing in the bracket draws quads and fills joints.
  void BeginLineGraph();
  void EndLineGraph();
  bool IsBeginLineGraph() const { return beginLineGraph_; }

  // With `keep` true nothing; with false clears every mesh manager, last
  // first, and leaves one empty slot: the context draws no meshes again.
  void Dispose(bool keep);

  // The depth-buffer width of the screen: 0 until the canvas's start-up
  // test sets it.
  static inline int32_t DepthBits = 0;
  // ==== end of batched rendering ====

  // Opens the screen's GUI pass: the render device draws on the screen, sized
  // as the engine's screen, in pixels.
  static void InitGUIGroup();
  // Closes the GUI pass; a failure while closing is swallowed.
  static void EndGUIGroup();

  // ==== Primitive drawing ====
  // Shapes in the current colour through the coordinate chain and the
  // render passes: batched in mesh mode, drawn at once in GUI render mode.
  // Angles in degrees, 0 to the right and 90 up. A trailing ARGB colour
  // holds for the one call. Not re-entrant (shared scratch buffers).
  void DrawLine(float x1, float y1, float x2, float y2, float lineWidth);
  void DrawLine(float x1, float y1, float x2, float y2, float lineWidth, int32_t color);
  // A 1-pixel outline from (x, y) to (x + width, y + height), both included.
  void DrawRect(float x, float y, float width, float height);
  void DrawRect(float x, float y, float width, float height, int32_t color);
  // An outline covering exactly width x height pixels.
  void DrawRect2(float x, float y, float width, float height) { DrawRect(x, y, width - 1, height - 1); }
  void DrawRect2(float x, float y, float width, float height, int32_t color) {
    DrawRect(x, y, width - 1, height - 1, color);
  }
  void DrawRectPoint(float l, float t, float r, float b) { DrawRect(l, t, r - l - 1, b - t - 1); }
  void DrawRectPoint(float l, float t, float r, float b, int32_t color) { DrawRect(l, t, r - l - 1, b - t - 1, color); }
  void FillRect(float x, float y, float width, float height);
  void FillRect(float x, float y, float width, float height, int32_t color);
  void FillRectPoint(float l, float t, float r, float b) { FillRect(l, t, r - l, b - t); }
  void FillRectPoint(float l, float t, float r, float b, int32_t color) { FillRect(l, t, r - l, b - t, color); }
  void FillRoundRect(float x, float y, float width, float height, float r);
  void FillRoundRect(float x, float y, float width, float height, float r, int32_t color);
  void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
  void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int32_t color);
  void FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
  void FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t color);
  // The outline of the inscribed ellipse, lineWidth pixels thick inwards.
  void DrawArc(float x, float y, float width, float height, float startAngle, float arcAngle, float lineWidth);
  void DrawArc2(float x, float y, float width, float height, float startAngle, float arcAngle) {
    DrawArc(x, y, width - 1, height - 1, startAngle, arcAngle, 1);
  }
  // A pie of the inscribed ellipse in 8-degree steps.
  void FillArc(float x, float y, float width, float height, float startAngle, float arcAngle);
  void FillArc(float x, float y, float width, float height, float startAngle, float arcAngle, int32_t color);
  // Fills the rectangle in the canvas's background colour; the current
  // colour stays. The one operation a subclass may replace.
  virtual void ClearRect(float x, float y, float width, float height);
  void CopyArea(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
  // The rectangle in target pixels, opaque white, without matrix or clip
  // update (writes the clip into the stencil).
  void FillClipRect(float x, float y, float width, float height);
  // ==== end of primitive drawing ====

  // ==== Image drawing ====
  // Images in their logical pixels (the standard size when set), through
  // the coordinate chain: skipped outside the culling rectangle (unless a
  // local matrix is open), cropped per axis by the image clip, mirrored by
  // the flip mode, then drawn as one textured quad. A null image is logged
  // (while printing) and skipped.
  void DrawImage(const std::shared_ptr<Image>& image, float x, float y);
  void DrawImage(const std::shared_ptr<Image>& image, float dx, float dy, int32_t sx, int32_t sy, int32_t width,
                 int32_t height);
  void DrawScaledImage(const std::shared_ptr<Image>& image, float dx, float dy, float width, float height,
                       int32_t sx, int32_t sy, int32_t swidth, int32_t sheight);
  // An indexed triangle list: x, y, z per vertex (z passes to the mesh),
  // u, v per vertex in image pixels (y down; used only with an image), one
  // ARGB colour per vertex (none: white with an image, else the current
  // colour), three indices per triangle. Without a pivot the polygon's own
  // top-left corner is its pivot for an open local matrix. An index at or
  // beyond the vertex count raises sys::IndexOutOfRangeException.
  void DrawPolygons(const std::shared_ptr<Image>& image, std::span<const float> verticies,
                    std::span<const float> texCoords, std::span<const int32_t> colors,
                    std::span<const int32_t> indicies, std::span<const float> pivot);
  // The part of the image (or of its source rectangle) at (x, y) swept
  // counter-clockwise about its centre from startAngle through arcAngle
  // (degrees, 0 to the right); nothing below 0.1 degrees, the whole
  // rectangle from 360 on.
  void DrawImageArc(const std::shared_ptr<Image>& image, float x, float y, float startAngle, float arcAngle);
  void DrawImageArc(const std::shared_ptr<Image>& image, float x, float y, int32_t sx, int32_t sy, int32_t width,
                    int32_t height, float startAngle, float arcAngle);
  // The rectangle filled with the image repeated from (sx, sy); the
  // image's texture stays in repeat mode.
  void DrawImageRepeat(const std::shared_ptr<Image>& image, float x, float y, int32_t sx, int32_t sy, int32_t width,
                       int32_t height);
  // ==== end of image drawing ====

  // ---- Text switches (string drawing and the text layout) ----
  // The global automatic-text-layout switch: while on, a text holding "<"
  // goes to the text layout.
  static void SetAutoTextLayout(bool enable) { autoTextLayout_ = enable; }
  static bool IsAutoTextLayout() { return autoTextLayout_; }
  // Overrides of the switch, one stack per thread.
  static void PushAutoTextLayout(bool enable);
  // Removes and returns the top override; with none the global switch.
  static bool PopAutoTextLayout();
  // The top override, or the global switch when there is none.
  static bool PeekAutoTextLayout();
  // Extra spacing between the lines of multi-line texts.
  static void SetLineSpacing(int32_t spacing) { lineSpacing_ = spacing; }
  static int32_t GetLineSpacing() { return lineSpacing_; }
  // The engine-version text offset: set only on an engine of release
  // "6000.0.0" or later.
  static void SetEnableFontOffsetOmbra6(bool enable);
  static bool IsEnableFontOffsetOmbra6() { return enableFontOffsetOmbra6_; }

  // ---- Draw observer (DrawObserver.h) ----
  using DrawCall = orvel::DrawCall;
  using DrawObserver = orvel::DrawObserver;
  // Not owned; null removes it.
  static void SetDrawObserver(DrawObserver* observer) { drawObserver_ = observer; }
  static DrawObserver* GetDrawObserver() { return drawObserver_; }

 private:
  friend class GraphicsTestPeer;

  void report(const char* name, float a, float b, float c, float d, const String* text = nullptr,
              const Image* picture = nullptr) const {
    if (drawObserver_ != nullptr) drawObserver_->OnDraw(*this, DrawCall{name, {a, b, c, d}, text, picture});
  }
  static inline DrawObserver* drawObserver_ = nullptr;

  struct LocalCoordinate {
    int32_t begin_ = -1;
    int32_t index_ = -1;
  };
  struct FontRecord {
    std::shared_ptr<Font> font;
  };
  // One text of the GL render bracket, drawn after its meshes.
  struct QueuedText {
    float x = 0, y = 0, width = 0, height = 0;
    String text;
    std::shared_ptr<engine::FontAsset> font;
    int32_t fontSize = 0;
    engine::Color color{};
    Rectangle clip;
  };
  struct RenderModeRecord {
    int32_t op, src, dst;
  };
  struct BlendModeRecord {
    int32_t mode, color;
  };

  // A stack of records that only grows, with its depth.
  template <class T>
  struct Stack {
    std::deque<T> records;  // (a vector of bool hands out no pointers)
    int32_t count = 0;
    void Push(const T& v) {
      if (static_cast<size_t>(count) < records.size()) {
        records[static_cast<size_t>(count)] = v;
      } else {
        records.push_back(v);
      }
      ++count;
    }
    // The saved value, or null when the stack is empty.
    const T* Pop() { return count == 0 ? nullptr : &records[static_cast<size_t>(--count)]; }
  };

  void construct();
  void setClipInternal(float x, float y, float w, float h);
  void updateWorldMatrix();
  void updateScreenMatrix();
  void recomputeAccumulated(int32_t from);
  void insertLocalMatrix(int32_t level, const Matrix& m);
  void removeLocalMatrix(int32_t level);
  void beginLocalCoordinate(float x, float y);
  bool beginRenderMatrix(float& x, float& y);
  void endRenderMatrix();
  float glHeight() const;
  void drawStringCore(const TextFormat* lf, const String& str, float x, float y, int32_t anchor);
  void drawStringGUI(const String& text, float x, float y, int32_t anchor);
  void drawQueuedTexts();
  // The calling thread's automatic-text-layout overrides and the font
  // localisation settings, emptied at every reset.
  static void resetTextSwitches();
  // A GUI label of the text with its box top at (x, y) of the open GUI
  // group, clipped to `clip` (target pixels).
  void drawLabel(const String& text, const engine::GuiStyle& style, const engine::Color& color, float x, float y,
                 const Rectangle& clip);

  static inline Graphics* current_ = nullptr;
  static inline float imageExpand_ = DefaultImageExpand;
  static inline bool renderCacheEnable_ = true;
  static inline bool clipWarning_ = false;
  static inline bool autoTextLayout_ = false;
  static inline int32_t lineSpacing_ = 0;
  static inline bool enableFontOffsetOmbra6_ = false;
  static inline bool defaultUseFontTexture_ = false;
  static inline std::vector<FontTexture> fontTextureList_;
  bool fontTextureBold_ = false;
  std::shared_ptr<orvel::Image> fontTexture(const String& text, const engine::Color& color, bool bold);
  void drawFontTexture(const String& text, float x, float y, float s, const engine::Color& color);
  static inline float outlineWidth_ = 1;
  static inline int32_t outlineQuality_ = 0;
  static inline std::optional<StretchArea> stretchArea_;

  std::shared_ptr<Image> render_;
  Offscreen* offscreen_ = nullptr;
  engine::Camera* camera_ = nullptr;  // null: the engine's main camera
  std::array<int32_t, 4> renderRect_{};
  std::array<int32_t, 4> renderRectOrigin_{};
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t flipmode_ = FLIP_NONE;
  bool linearFilter_ = true;
  int32_t color_ = BLACK;
  engine::Color textColor_{0, 0, 0, 1};
  float scale_ = 100;
  bool isGUI_ = false;

  // ---- image drawing ----
 protected:
  // Culling, image clip, flip, then one quad (_drawBitmap).
  void _drawImage(const std::shared_ptr<Image>& image, float dx, float dy, float width, float height, int32_t sx,
                  int32_t sy, float swidth, float sheight);
  // One source rectangle (logical units) into one destination rectangle:
  // the GUI texture call, a cached batch or the render passes.
  void _drawBitmap(const std::shared_ptr<Image>& image, float dx, float dy, float width, float height, float sx,
                   float sy, float swidth, float sheight);
  // The guarded load of drawing: a failure is logged and the image draws
  // nothing.
  static void ImageCheckUse(Image* image);

 private:
  // Stamps the image with this draw frame (the image cache's "used") and
  // counts the statistics.
  static void noteImageDrawn(Image& image, float area);
  // One piece of an optimised image (record of GetOptimize) cut to the
  // request at offset (ox, oy) inside the piece.
  void drawOptimizePiece(Image& image, const std::array<int32_t, 7>& record, float dx, float dy, float width,
                         float height, float swidth, float sheight, float ox, float oy);
  void drawOptimizeSprite(Image& image, float dx, float dy, float width, float height, int32_t sx, int32_t sy,
                          float swidth, float sheight);
  void drawOptimizeBlock(Image& image, float dx, float dy, float width, float height, int32_t sx, int32_t sy,
                         float swidth, float sheight);
  // The texts and balloons recorded on an image, replayed where the image
  // lands: dst and src are the destination and source rectangles.
  // The string as a text task of the target image.
  void recordStringTask(const String& text, float x, float y, int32_t anchor);
  void replayTouchTasks(const Image& image, float dx, float dy, float sx, float sy);
  void replayTextTasks(const Image& image, const RectangleF& dst, const RectangleF& src);
  void replayBalloonTasks(const Image& image, const RectangleF& dst, const RectangleF& src);
  // The grayscale copy of a rectangle of `from` (the image or its atlas
  // page), kept per image and rectangle.
  std::shared_ptr<Image> grayscaleOf(const std::shared_ptr<Image>& image, const std::shared_ptr<Image>& from,
                                     float& sx, float& sy, float sw, float sh);
  std::vector<GrayscaleImage> grayscaleImages_;
  static inline bool imageClipWarning_ = false;
  // ---- primitive drawing ----
  // guiTriangle: drawn at once after the shape in each pass (a line joint).
  void drawShape(std::span<const engine::Vector3> meshVerts, std::span<const int32_t> meshIdx,
                 std::span<const engine::Vector3> guiVerts, int32_t guiMode, const char16_t* logName,
                 std::span<const engine::Vector3> guiTriangle = {});
  void countShape();
  // ---- batched rendering ----
  void writeClipStencil();
  static float flushZ(int32_t cameraDepth);
  std::vector<std::unique_ptr<MeshManager>> meshManList_;
  int32_t currentMeshManager_ = 0;
  int32_t glRenderNest_ = 0;
  bool glRender_ = false;
  engine::Matrix4x4 glMatrix_;
  int32_t cameraDepth_ = 0;
  Rectangle clipRegionGL_;
  std::unique_ptr<engine::Mesh> clearMesh_;
  bool useFigureClip_ = false;
  int32_t beginFillCount_ = 0;
  float depthOffset_ = 0;
  Stack<float> depthOffsetStack_;
  float depthScale_ = 100;
  float setDepthValue_ = 0;
  bool beginLineGraph_ = false;
  std::vector<float> lastLinePoints_;
  static inline Rectangle guiGroupRect_;
  static inline bool isGuiGroupRect_ = false;
  static inline bool guiBeginGroup_ = false;
  // ---- end of batched rendering ----

  std::array<float, 4> imageClip_{};
  Stack<std::array<float, 4>> imageClipStack_;
  bool beginFill_ = false;
  bool callDrawBitmap_ = false;
  RectF culling_ = RectF::Null;
  Stack<RectF> cullingStack_;

  int32_t renderOperator_ = OP_REPL;
  int32_t renderSrcRatio_ = 255;
  int32_t renderDstRatio_ = 0;
  bool renderIsReplace_ = true;
  Stack<RenderModeRecord> renderModeStack_;
  int32_t blendMode_ = BLEND_NONE;
  int32_t blendRgba_ = 0;
  engine::Color blendColor_{0, 0, 0, 0};
  Stack<BlendModeRecord> blendModeStack_;

  std::array<float, 4> clipRect_{};
  Stack<std::array<float, 4>> clipStack_;
  Rectangle clipRegion_;
  bool clipEnable_ = false;
  Stack<bool> clipEnableStack_;
  bool isClipRegionGL_ = false;
  bool setFigureClip_ = false;
  bool isFigureClipMask_ = false;

  std::shared_ptr<Font> font_;
  Stack<FontRecord> fontStack_;
  bool fontKeep_ = false;
  std::unique_ptr<engine::GuiStyle> guiStyle_;
  bool fontScaleOffsetEnable_ = true;
  Stack<bool> useFontTextureStack_;
  std::vector<QueuedText> queuedTexts_;
  size_t queuedTextCount_ = 0;
  bool beginReduceFont_ = false;

  Matrix worldMatrix_;
  std::vector<std::array<Matrix, 2>> localMatrixStack_;  // own, accumulated
  int32_t localMatrixIndex_ = -1;
  Matrix screenMatrix_;
  Matrix backupMatrix_;
  Stack<Matrix> backupWorldMatrix_;
  Stack<bool> renderMatrixEnable_;
  std::vector<LocalCoordinate> localCoordinates_;
  int32_t localCoordinateCount_ = 0;

  std::shared_ptr<Material> renderForceMaterial_;
  float originX_ = 0;
  float originY_ = 0;
  Stack<std::array<float, 2>> originStack_;
  int32_t renderQueue_ = 0;
  Stack<int32_t> renderQueueStack_;
  Stack<float> imageExpandStack_;
  std::vector<GravityPoint> gravityPoints_;
  Stack<StackState> stackState_;
  RenderCache renderCache_;

  std::shared_ptr<engine::Material> textMaterial_;
};

}  // namespace orvel
