#pragma once
// The drawing context passed to every draw operation. It holds the packed
// colour words and their conversions to and from the engine's float colour,
// the current context, the context's font, and its list of mesh managers (one
// per mesh set; entries may be absent) that the paint bracket begins and ends
// each frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace orvel {

class Font;
class MeshManager;

class Graphics {
 public:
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

 private:
  static inline Graphics* current_ = nullptr;

  bool isGUI_ = false;
  bool renderGUIMode_ = false;
  std::shared_ptr<Font> font_;
  std::vector<std::unique_ptr<MeshManager>> meshManList_;
  int32_t currentMeshManager_ = -1;
  int32_t glRenderNest_ = 0;
};

}  // namespace orvel
