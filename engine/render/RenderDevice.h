#pragma once
// The software render device: the screen target, the current render target,
// the immediate drawing matrices and viewport, the active material pass, and
// the vertex stage that hands triangles, quads, lines and meshes to the raster
// and fragment stages (engine/render/detail).
// Conventions (pixel centres, fill rule, row order, depth) are in
// engine/render/README.md. UI thread only.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/detail/Fragment.h"

namespace sys {
class ThreadPool;
}

namespace engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

struct Vertex {
  Vector3 position;
  Color color{1, 1, 1, 1};
  Vector2 uv;
};

enum class PrimitiveMode { Triangles, Quads, Lines };

class RenderDevice {
 public:
  explicit RenderDevice(int32_t screenWidth = 240, int32_t screenHeight = 280);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // The process's device, made on first use; ResetForTest replaces it by a
  // fresh one (cameras of the old one must be gone).
  static RenderDevice& Instance();
  static void ResetForTest();

  // Screen: a target with depth and stencil; resizing clears it.
  void SetScreenSize(int32_t width, int32_t height);
  int32_t GetScreenWidth() const;
  int32_t GetScreenHeight() const;
  const std::shared_ptr<RenderTexture>& GetScreen() const { return screen_; }
  Camera& GetMainCamera() { return *mainCamera_; }

  // Current target; null selects the screen. Resets the viewport to the
  // whole target.
  void SetRenderTarget(std::shared_ptr<RenderTexture> target);
  const std::shared_ptr<RenderTexture>& GetRenderTarget() const { return target_; }
  // The active target has a stencil buffer.
  bool HasStencil() const;

  // Matrices of immediate drawing: device position = viewport(projection *
  // modelview * p). PushMatrix/PopMatrix save and restore both.
  void PushMatrix();
  void PopMatrix();  // raises InvalidOperationException when nothing is pushed
  // Pixel coordinates of the current target: (0, 0) its lower-left corner,
  // (width, height) its upper right; depth = -z.
  void LoadPixelMatrix();
  void LoadPixelMatrix(float left, float right, float bottom, float top);
  void LoadProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
  void LoadIdentity() { modelView_ = Matrix4x4::Identity(); }
  void MultMatrix(const Matrix4x4& m) { modelView_ = modelView_ * m; }
  void SetModelView(const Matrix4x4& m) { modelView_ = m; }
  const Matrix4x4& GetModelView() const { return modelView_; }
  const Matrix4x4& GetProjection() const { return projection_; }
  // Viewport in target pixels; drawing is also clipped to it.
  void Viewport(const Rect& r);
  const Rect& GetViewport() const { return viewport_; }

  // Makes the material's pass (its shader's render state, main texture and
  // property values at this moment) the one drawing uses. Only pass 0 exists;
  // another pass number returns false and changes nothing.
  bool SetPass(const Material& material, int32_t pass = 0);

  // Immediate drawing through the active pass.
  void DrawTriangles(std::span<const Vertex> v);  // 3 per triangle
  void DrawQuads(std::span<const Vertex> v);      // 4 per quad, as (0,1,2) and (0,2,3)
  void DrawLines(std::span<const Vertex> v);      // 2 per line, one pixel wide
  // The same in the style of a begin/end block.
  void Begin(PrimitiveMode mode);
  void SetVertexColor(const Color& c) { pendingColor_ = c; }
  void SetTexCoord(float u, float v) { pendingUv_ = {u, v}; }
  void AddVertex(float x, float y, float z);
  void End();
  // Draws a mesh at once with a model matrix (mesh vertices without colours
  // are white, without uvs at (0, 0)).
  void DrawMeshNow(const Mesh& mesh, const Matrix4x4& model);

  // The immediate GUI's textured rectangle: the texture's uv rectangle drawn
  // into a rectangle of target pixels (lower-left corner x, y; y up), tinted,
  // alpha-blended or replacing, without depth or stencil, clipped to `clip`
  // (target pixels) when given. Needs no material and leaves the active pass,
  // matrices and viewport as they were. A null texture draws the tint.
  void DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture, const Rect& uv,
                   const Color& tint, bool alphaBlend, const RectInt* clip = nullptr);

  // Clears the whole current target (not limited by the viewport).
  void Clear(bool clearDepth, bool clearColor, const Color& color, bool clearStencil = false);

  // Copies a block of the current target (target pixels, lower-left corner
  // x, y) into dst at (dx, dy). The block is cut to the target; a destination
  // outside dst raises ArgumentException.
  void ReadPixels(const RectInt& source, Texture2D& dst, int32_t dx, int32_t dy) const;
  // A copy of the screen as a texture (rows bottom first like every texture).
  std::shared_ptr<Texture2D> CaptureScreen() const;

  // Every enabled camera of this device, in ascending depth (cameras of
  // equal depth in the order they were made). A camera destroyed during the
  // pass is skipped; one made during it renders in the next pass.
  void RenderCameras();

  // Rows are composited with the processor's vector instructions (the
  // default) or by the scalar loops; both give the same pixels.
  void SetSimdEnabled(bool on) { simd_ = on; }
  bool IsSimdEnabled() const { return simd_; }

  // Each draw call is cut into this many bands of rows, drawn at the same
  // time by a small pool of workers (the caller draws one band) and joined
  // before the call returns. Every band redoes the call within its own rows,
  // so the pixels are those of a single band. Clamped to 1 .. kMaxBands; 1
  // (the default) draws on the caller alone. A call that reaches fewer than
  // minBandPixels pixels of the clip is drawn as one band: handing bands to
  // the workers and joining them would cost more than the rows save.
  // The shortcuts of clipping (engine/render/README.md, "Stencil
  // rectangles"): a stencil that holds one rectangle (after a stencil
  // clear, a replacing write of one axis-aligned rectangle) is kept in that
  // form, tested as a scissor on the row paths and written without touching
  // the buffer, and a depth clear to the value the whole buffer already
  // holds is skipped. False keeps every stencil pass on the buffer and the
  // span loop and writes every clear (the same pixels).
  void SetClipShortcutsEnabled(bool on) { shortcuts_ = on; }
  bool IsClipShortcutsEnabled() const { return shortcuts_; }

  static constexpr int32_t kMaxBands = 16;
  static constexpr int32_t kDefaultMinBandPixels = 16 * 1024;
  void SetBandCount(int32_t bands, int32_t minBandPixels = kDefaultMinBandPixels);
  int32_t GetBandCount() const { return bands_; }

 private:
  friend class Camera;
  struct Saved {
    std::shared_ptr<RenderTexture> target;
    Rect viewport;
    Matrix4x4 projection, modelView;
  };

  Saved SaveState() const;
  void RestoreState(Saved s);
  void UpdateClip();
  void DeviceMatrix(const Matrix4x4& model, float out[12]) const;
  detail::DevVertex Transform(const float m[12], const Vector3& p, const Color& c, const Vector2& uv) const;
  void ResolvePass(detail::Pass& p, const Material& m);
  void RefreshSampler();
  static void SetSampler(detail::Pass& p);
  // Runs draw once per band of the rows yLo .. yHi - 1 of `clip` (the rows
  // the call can reach), each with its own clip and scratch rows; one band
  // when the call is small. Errors of any band reach the caller.
  using BandDraw = std::function<void(const detail::ClipRect&, detail::Scratch&)>;
  void drawBands(const detail::ClipRect& clip, float yLo, float yHi, const BandDraw& draw);
  // Device vertices of v through m into devices_, and their rows.
  void transformAll(const float m[12], std::span<const Vertex> v, float& yLo, float& yHi);
  // The pixels of the clip that the device vertices devices_ can reach.
  detail::ClipRect reachOf(const detail::ClipRect& clip) const;
  // How a draw call of the active pass runs: with that pass, or with a copy
  // whose stencil test and write the device does itself (a scissor, a new
  // rectangle form of the stencil, rows of the buffer); `draw` false when
  // no pixel can pass the stencil test. `quad` is the call's one quad (four
  // device vertices of the triangles 0-1-2 and 0-2-3) or null.
  struct DrawPlan {
    const detail::Pass* pass = nullptr;
    detail::ClipRect clip;
    detail::StencilScissor scissor;
    bool scissored = false;  // scissor applies: the pass is the stencil-free copy
    bool everyPixel = true;  // no stencil test limits the pixels drawn
    bool draw = true;
    float depthFloor = -INFINITY;  // no depth the call tests against is below it
    const detail::StencilScissor* Scissor() const { return scissored ? &scissor : nullptr; }
  };
  DrawPlan planDraw(const detail::DevVertex* quad);
  DrawPlan planStencil(const detail::DevVertex* quad);
  // A depth clear (a quad of one depth over the whole target with ZTest
  // Always whose fragments all pass) to the value the target's depth record
  // holds only rewrites the pixels written since: the plan cuts its clip to
  // them, or drops the depth write (the whole call when nothing else is
  // left) when there are none. Any other depth write widens the record.
  void planDepth(DrawPlan& plan, const detail::DevVertex* quad);
  // The pixels of `quad` within the clip when it is an axis-aligned
  // rectangle of one depth and colour whose every fragment passes the alpha
  // test of the active pass; false otherwise.
  bool flatQuadPixels(const detail::DevVertex* quad, detail::ClipRect& out) const;
  // The same, when every fragment also passes the depth test.
  bool stencilWriteRect(const detail::DevVertex* quad, detail::ClipRect& out) const;

  std::shared_ptr<RenderTexture> screen_;
  std::shared_ptr<RenderTexture> target_;
  Rect viewport_;
  detail::ClipRect clip_;
  Matrix4x4 projection_, modelView_;
  std::vector<std::pair<Matrix4x4, Matrix4x4>> matrixStack_;
  detail::Pass pass_;
  detail::Scratch scratch_;
  bool simd_ = true;
  bool shortcuts_ = true;
  detail::Pass planned_;  // the active pass as planDraw changes it
  int32_t bands_ = 1;
  int32_t minBandPixels_ = kDefaultMinBandPixels;
  std::vector<detail::Scratch> bandScratch_;  // bands 1 .. bands_ - 1
  std::unique_ptr<sys::ThreadPool> pool_;
  std::vector<detail::DevVertex> devices_;
  std::vector<Camera*> cameras_;
  std::unique_ptr<Camera> mainCamera_;
  bool inBlock_ = false;
  PrimitiveMode blockMode_ = PrimitiveMode::Triangles;
  std::vector<Vertex> block_;
  Color pendingColor_{1, 1, 1, 1};
  Vector2 pendingUv_;
};

}  // namespace engine
