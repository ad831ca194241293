#pragma once
// The drawing context passed to every draw operation, and the conversions
// between the framework's packed ARGB word and the engine's float colour.
//
// A context draws on the screen through the engine's render device, in
// screen pixels with the origin at the top left: filled rectangles in the
// current colour and text lines in the current colour and font size (the
// system's Japanese font when it can be opened, else the built-in fixed one;
// a size is in framework size units, about one pixel each). The screen's GUI
// pass is bracketed by InitGUIGroup and EndGUIGroup. A context also holds the
// framework font set on it and its list of mesh managers (one per mesh set;
// entries may be absent) that the paint bracket begins and ends each frame.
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

class Font;
class MeshManager;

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

  // The context being drawn with; null outside drawing (UI thread only).
  static Graphics* Current() { return current_; }
  static void SetCurrent(Graphics* g) { current_ = g; }

  // Prepares the context for drawing on the screen.
  void Init();
  // True for the screen's context, false for one that draws into an image.
  bool IsGUI() const { return isGUI_; }
  // The immediate-mode GUI render mode, in which meshes are not built.
  bool IsRenderGUIMode() const { return renderGUIMode_; }
  // The default render state: no current mesh manager chosen.
  void ResetRender();

  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  const std::shared_ptr<Font>& GetFont() const { return font_; }

  // The mesh managers by index; an entry may be null (absent).
  std::vector<std::unique_ptr<MeshManager>>& MeshManList() { return meshManList_; }
  // The manager at `id`, or null when absent or out of range.
  MeshManager* GetMeshManager(int32_t id) const;
  // Makes `id` current, growing the list and creating and beginning a
  // missing manager. A negative id is ignored.
  void SetCurrentMeshManager(int32_t id);
  // The index of the current manager, -1 for none.
  int32_t GetCurrentMeshManagerIndex() const { return currentMeshManager_; }

  // Ends the direct-render bracket; with `force` whatever its nesting.
  void EndGLRender(bool force);
  int32_t GetGLRenderNest() const { return glRenderNest_; }
  void BeginGLRender() { ++glRenderNest_; }

  // With `keep` true nothing; with false clears and drops every mesh
  // manager.
  void Dispose(bool keep);

  // The packed word (alpha in bits 31..24, then red, green, blue): each
  // channel c becomes (c * 255 + 0.001) truncated toward zero and clamped to
  // 0..255, so 0.5 gives 127 and NaN gives 0.
  static int32_t ColorToArgb(const engine::Color& color) noexcept;
  // Each channel byte divided by 255, alpha included.
  static engine::Color ArgbToColor(int32_t argb) noexcept;
  // The opaque word 0xFF000000 with r, g and b, each clamped to 0..255.
  static int32_t GetColorOfRGB(int32_t r, int32_t g, int32_t b) noexcept;

  // The depth-buffer width of every drawing context.
  static inline int32_t DepthBits = 16;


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
  static inline Graphics* current_ = nullptr;

  bool isGUI_ = false;
  bool renderGUIMode_ = false;
  std::shared_ptr<Font> font_;
  std::vector<std::unique_ptr<MeshManager>> meshManList_;
  int32_t currentMeshManager_ = -1;
  int32_t glRenderNest_ = 0;
  engine::Font& engineFont();

  int32_t color_ = static_cast<int32_t>(0xFF000000u);
  std::vector<int32_t> fontSizes_{DEFAULT_FONT_SIZE};
  std::unique_ptr<engine::Font> engineFont_;
  int32_t engineFontSize_ = 0;  // size engineFont_ was opened with; 0: none
  std::shared_ptr<engine::Material> colorMaterial_;
  std::shared_ptr<engine::Material> textMaterial_;
};

}  // namespace orvel
