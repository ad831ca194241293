/*
 * Holds the drawing state of a 2D context and turns user coordinates into target pixels and render
 * modes into passes. Setters write plain fields, then rebuild the world and screen matrices or
 * reset the render cache where those depend on the field. Pushes save a value and pops put it
 * back, mostly through the matching setter so the dependent state follows; BeginState and EndState
 * unwind whatever a block left pushed. A primitive moves its position into the matrix with
 * beginRenderMatrix, maps its corners through the screen matrix and closes with endRenderMatrix.
 * Its passes come from GetRenderPass in a buffer that all contexts share, and each pass is drawn
 * between its Begin and End.
 */
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/font/FontAsset.h"
#include "engine/host/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/ShaderBuilder.h"
#include "framework/graphics/ShaderManager.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The 0.001 lifts a product that float rounding left just under a whole number: 127.9999 becomes
// 128.0009 before the conversion. Channels outside 0 to 1 are clamped, so 1.5 gives 255.
uint32_t ChannelByte(float c) {
  return static_cast<uint32_t>(std::clamp(sys::ToInt(c * 255.0f + 0.001f), 0, 255));
}

// The byte at the shift becomes a fraction of 255: 0x80 gives 128/255, about 0.502, which
// ChannelByte turns back into 128.
float ChannelFloat(int32_t argb, int shift) {
  return static_cast<float>((static_cast<uint32_t>(argb) >> shift) & 0xFFu) / 255.0f;
}

// The clamp keeps an oversized or negative channel from spilling into its neighbours when the
// bytes are packed.
uint32_t Clamp255(int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); }

// The switch is read at the call, so a change takes effect at the next Init or ResetRender.
float EditorImageExpand() { return Config::OMBRA_EDITOR.load() ? 0.2f : Graphics::DefaultImageExpand; }

// The pass buffer shared by every context: GetRenderPass hands out its first
// n records.
std::array<Graphics::RenderPass, 4>& PassBuffer() {
  // Four records are the maximum: two passes of a split render mode, doubled for an image drawn in
  // an opaque and a translucent order. The next GetRenderPass call on any context overwrites them,
  // so a caller has to finish its passes first.
  static std::array<Graphics::RenderPass, 4> buffer;
  return buffer;
}

const engine::Color kWhite{1, 1, 1, 1};

}  // namespace

// ---- Colours ----

int32_t Graphics::ColorToArgb(const engine::Color& color) noexcept {
  return static_cast<int32_t>(ChannelByte(color.a) << 24 | ChannelByte(color.r) << 16 | ChannelByte(color.g) << 8 |
                              ChannelByte(color.b));
}

// The colour's own alpha is ignored and the top byte is set to 0xFF.
int32_t Graphics::ColorToRgb(const engine::Color& color) noexcept {
  return static_cast<int32_t>(0xFF000000u | ChannelByte(color.r) << 16 | ChannelByte(color.g) << 8 |
                              ChannelByte(color.b));
}

engine::Color Graphics::ArgbToColor(int32_t argb) noexcept {
  return {ChannelFloat(argb, 16), ChannelFloat(argb, 8), ChannelFloat(argb, 0), ChannelFloat(argb, 24)};
}

// The top byte is ignored, so 0x00FF0000 gives opaque red.
engine::Color Graphics::RgbToColor(int32_t rgb) noexcept {
  return {ChannelFloat(rgb, 16), ChannelFloat(rgb, 8), ChannelFloat(rgb, 0), 1.0f};
}

int32_t Graphics::GetColorOfRGB(int32_t r, int32_t g, int32_t b) noexcept { return GetColorOfRGB(r, g, b, 255); }

// Channels are clamped before packing: (300, -5, 0, 255) gives 0xFFFF0000.
int32_t Graphics::GetColorOfRGB(int32_t r, int32_t g, int32_t b, int32_t a) noexcept {
  return static_cast<int32_t>(Clamp255(a) << 24 | Clamp255(r) << 16 | Clamp255(g) << 8 | Clamp255(b));
}

Graphics::ARGB Graphics::GetColorElements(int32_t color) noexcept {
  // The unsigned copy makes the shift by 24 bring in zeros; on a negative int an opaque alpha
  // would come out as -1 instead of 255.
  const auto u = static_cast<uint32_t>(color);
  return {static_cast<int32_t>(u >> 24), static_cast<int32_t>((u >> 16) & 255), static_cast<int32_t>((u >> 8) & 255),
          static_cast<int32_t>(u & 255)};
}

// The packed colour and its float form are two copies of one value and have to change together;
// the other overloads end here for that reason.
void Graphics::SetColor(int32_t argb) {
  color_ = argb;
  textColor_ = ArgbToColor(argb);
}

void Graphics::SetColor(int32_t r, int32_t g, int32_t b) { SetColor(GetColorOfRGB(r, g, b)); }

void Graphics::SetColor(int32_t r, int32_t g, int32_t b, int32_t a) { SetColor(GetColorOfRGB(r, g, b, a)); }

// ---- Anchors ----

std::array<int32_t, 2> Graphics::GetAnchorPosition(int32_t x, int32_t y, int32_t width, int32_t height,
                                                   int32_t anchor) noexcept {
  // Centre wins over right, and middle over bottom, when both bits are set; with neither, the
  // point is the left or top edge. The half is an integer division: x 100 with width 51 centred
  // gives 100 - 25 = 75.
  if ((anchor & ANCHOR_CENTER) != 0) {
    x -= width / 2;
  } else if ((anchor & ANCHOR_RIGHT) != 0) {
    x -= width;
  }
  if ((anchor & ANCHOR_MIDDLE) != 0) {
    y -= height / 2;
  } else if ((anchor & ANCHOR_BOTTOM) != 0) {
    y -= height;
  }
  return {x, y};
}

std::array<float, 2> Graphics::GetAnchorPositionF(float x, float y, float width, float height,
                                                  int32_t anchor) noexcept {
  // Half the size is truncated to a whole number, so a centred width of 51 moves x by 25 as in the
  // integer version. Right and bottom subtract the full size, fraction included.
  if ((anchor & ANCHOR_CENTER) != 0) {
    x -= std::trunc(width * 0.5f);
  } else if ((anchor & ANCHOR_RIGHT) != 0) {
    x -= width;
  }
  if ((anchor & ANCHOR_MIDDLE) != 0) {
    y -= std::trunc(height * 0.5f);
  } else if ((anchor & ANCHOR_BOTTOM) != 0) {
    y -= height;
  }
  return {x, y};
}

// ---- Construction and life ----

Graphics::Graphics() { construct(); }

Graphics::Graphics(const std::shared_ptr<Image>& img, engine::Camera* camera) {
  // construct has to run first, because Init already uses the font it creates.
  construct();
  Init(img, camera);
}

Graphics::~Graphics() {
  // Clears the current-context pointer if it still refers to this object, so that it does not
  // dangle.
  if (current_ == this) current_ = nullptr;
}

void Graphics::construct() {
  font_ = std::make_shared<Font>();
  guiStyle_ = std::make_unique<engine::GuiStyle>();
  // Manager 0 is the one SetCurrentMeshManager builds the later managers from.
  meshManList_.push_back(std::make_unique<MeshManager>(*this, nullptr, true));
  // NaN marks the absence of an image clip, which leaves an all-zero rectangle usable as a real
  // one.
  imageClip_ = {kNaN, kNaN, kNaN, kNaN};
  culling_ = RectF::Null;
  scale_ = 100;
  localMatrixIndex_ = -1;
}

void Graphics::Init() {
  // Without a target image this is the GUI context. The flag has to be set before ResetRender,
  // which derives the clip switch from it.
  if (!render_) isGUI_ = true;
  Init(render_, camera_);
  ResetRender();
}

// Binds the target and takes its size from the image, else from the camera, else from the screen;
// an image wins even when a camera is given too. The origin, the clip and the push stacks for
// fonts, modes and the like stay as they are; ResetRender clears those.
void Graphics::Init(const std::shared_ptr<Image>& img, engine::Camera* camera) {
  imageExpand_ = EditorImageExpand();
  render_ = img;
  camera_ = camera;
  if (img) {
    width_ = img->GetWidth();
    height_ = img->GetHeight();
  } else if (camera) {
    width_ = sys::ToInt(static_cast<float>(camera->GetPixelWidth()) + 0.1f);
    height_ = sys::ToInt(static_cast<float>(camera->GetPixelHeight()) + 0.1f);
  } else {
    width_ = engine::Engine::GetScreenWidth();
    height_ = engine::Engine::GetScreenHeight();
  }
  renderRect_ = {0, 0, width_, height_};
  linearFilter_ = true;
  scale_ = 100;
  SetRenderMode(OP_REPL, 255, 0);
  localMatrixIndex_ = -1;
  localCoordinateCount_ = 0;
  renderMatrixEnable_.count = 0;
  backupWorldMatrix_.count = 0;
  // Reads the render rectangle and the scale, so it has to follow their assignment above.
  updateWorldMatrix();
  // Remembered corners belong to the previous target and would pull new vertices to old positions.
  gravityPoints_.clear();
  font_->SetUseFontTexture(defaultUseFontTexture_);
  font_->AdjustFontSize(scale_);
  fontKeep_ = false;
}

// The camera's target texture decides first, then the image, then the screen; a missing screen
// counts as no stencil. SetClipEnable and PopClipEnable rely on this before turning clipping on.
bool Graphics::IsStencil() const {
  if (camera_ != nullptr && camera_->GetTargetTexture()) return camera_->GetTargetTexture()->HasStencil();
  // A 2D texture has no stencil; the screen has one.
  if (render_) return false;
  const auto& screen = engine::RenderDevice::Instance().GetScreen();
  return screen != nullptr && screen->HasStencil();
}

// Returns the context to its starting state. Setting a stack's count to zero drops the saved
// records without applying them, so the live values are reset one by one as well.
void Graphics::ResetRender() {
  currentMeshManager_ = 0;
  depthOffset_ = 0;
  depthOffsetStack_.count = 0;
  isGuiGroupRect_ = false;
  useFigureClip_ = false;
  renderModeStack_.count = 0;
  blendModeStack_.count = 0;
  originStack_.count = 0;
  fontStack_.count = 0;
  useFontTextureStack_.count = 0;
  fontScaleOffsetEnable_ = true;
  queuedTextCount_ = 0;
  resetTextSwitches();
  clipStack_.count = 0;
  clipEnableStack_.count = 0;
  renderQueueStack_.count = 0;
  imageClipStack_.count = 0;
  cullingStack_.count = 0;
  stackState_.count = 0;
  imageExpand_ = EditorImageExpand();
  imageExpandStack_.count = 0;
  ClearImageClip();
  ClearCulling();
  renderCache_.Reset();
  const bool stencil = IsStencil();
  // Clipping is switched on for the time being, because ClearRenderRect and ClearClip below go
  // through CheckClip, which can log a warning when it is off.
  if (stencil) clipEnable_ = true;
  isClipRegionGL_ = false;
  ClearRenderRect();
  SetRenderMode(OP_REPL, 255, 0);
  flipmode_ = FLIP_NONE;
  SetColor(BLACK);
  ClearClip();
  renderQueue_ = 0;
  // The frame context clips; image contexts do not.
  if (!isGUI_ || stencil) {
    // Image contexts end with clipping off and a GUI context with a stencil ends with it on. A GUI
    // context without a stencil skips this block and keeps its previous switch.
    clipEnable_ = isGUI_;
    isClipRegionGL_ = false;
  }
  SetBlendMode(BLEND_NONE, 0);
  originX_ = 0;
  originY_ = 0;
  scale_ = 100;
  setFigureClip_ = false;
  isFigureClipMask_ = false;
  localMatrixIndex_ = -1;
  localCoordinateCount_ = 0;
  renderMatrixEnable_.count = 0;
  backupWorldMatrix_.count = 0;
  // The calls above built the matrices while the old scale and local levels were still in place,
  // so they are built once more from the reset values.
  updateWorldMatrix();
}

// ---- Font ----

void Graphics::SetFont(std::shared_ptr<Font> font) {
  // A null font is replaced by a default one, which keeps font_ non-null for GetFontSize and the
  // other code that dereferences it unchecked.
  if (!font) font = std::make_shared<Font>();
  font_ = std::move(font);
  // The font is shared, not copied: the adjustment to this context's scale acts on the caller's
  // object.
  font_->AdjustFontSize(scale_);
  fontKeep_ = false;
}

int32_t Graphics::GetFontSize() const { return font_->GetSize(); }

// Saves the pointer, not the font's values; a change made to the same font object in between is
// still there after PopFont.
void Graphics::PushFont() { fontStack_.Push({font_}); }

void Graphics::PushFont(std::shared_ptr<Font> font) {
  PushFont();
  SetFont(std::move(font));
}

void Graphics::PushFont(int32_t size) {
  PushFont();
  // A copy takes the new size, so the font just saved on the stack keeps its own.
  auto font = std::make_shared<Font>();
  font->Copy(*font_);
  // Presets are on: size 1 means the 24 pixel preset, while 14 means 14 pixels.
  font->SetSize(size, true);
  SetFont(std::move(font));
}

void Graphics::PopFont() {
  // Restoring through SetFont adjusts the font to the scale in force now, which may differ from
  // the one at the push.
  if (const FontRecord* saved = fontStack_.Pop()) SetFont(saved->font);
}

// The scale is a percentage, so 200 doubles. The font receives it when SetFont next takes one.
void Graphics::Scale(float scaleRatio) {
  scale_ = scaleRatio;
  updateWorldMatrix();
}

// The rectangle comes in unscaled units and is kept in target pixels: at scale 200, {10, 20, 100,
// 50} becomes {20, 40, 200, 100}.
void Graphics::SetRenderRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  renderRectOrigin_ = {x, y, w, h};
  ClearRenderRect();
  for (size_t i = 0; i < 4; ++i) {
    renderRect_[i] = sys::ToInt(static_cast<float>(renderRectOrigin_[i]) * scale_ / 100.0f + 0.01f);
  }
  originX_ = 0;
  originY_ = 0;
  // The matrix and the clip both read renderRect_, so they are rebuilt after the loop has filled
  // it.
  updateWorldMatrix();
  ClearClip();
}

// The whole target becomes the drawing area again, with the origin at zero and the clip covering
// all of it.
void Graphics::ClearRenderRect() {
  renderRect_ = {0, 0, width_, height_};
  originX_ = 0;
  originY_ = 0;
  updateWorldMatrix();
  ClearClip();
}

// Blends black over the target and then centres a w by h render rectangle in it: 800 by 600 in a
// 1024 square starts at (112, 212). The caller's colour, render mode and origin are not restored.
void Graphics::Screen(int32_t w, int32_t h) {
  const int32_t tw = render_ ? render_->GetWidth() : 1024;
  const int32_t th = render_ ? render_->GetHeight() : 1024;
  backupMatrix_ = worldMatrix_;
  // With the world matrix reset, the fill is not shifted or scaled by the current origin, scale or
  // render rectangle.
  worldMatrix_.Reset();
  updateScreenMatrix();
  // The ratios add up to 255, the case that GetRenderPass handles in one pass.
  SetRenderMode(OP_ADD, 128, 127);
  SetColor(BLACK);
  FillRect(0, 0, static_cast<float>(tw), static_cast<float>(th));
  SetRenderMode(OP_REPL, 255, 0);
  worldMatrix_ = backupMatrix_;
  updateScreenMatrix();
  SetRenderRect((tw - w) / 2, (th - h) / 2, w, h);
}

// ---- Clip ----

void Graphics::setClipInternal(float x, float y, float w, float h) {
  // The result is ignored on purpose of state: the rectangle is stored even while clipping is off,
  // and the call just gives the warning a chance.
  CheckClip();
  clipRect_ = {x, y, w, h};
  // The region is built from converted edges rather than a converted width, so two clips that
  // share a float edge share the integer edge too. The 0.01 lifts values such as 99.995 over the
  // whole number.
  clipRegion_.Set(sys::ToInt(x + 0.01f), sys::ToInt(y + 0.01f), sys::ToInt(x + w + 0.01f),
                  sys::ToInt(y + h + 0.01f));
  renderCache_.Reset();
}

bool Graphics::CheckClip() {
  if (clipEnable_) return true;
  // Logged once per context, and just when printing is configured.
  if (!clipWarning_ && Config::PRINT.load()) {
    clipWarning_ = true;
    Log::Info(String(u"クリップが無効です"), nullptr);
  }
  return false;
}

void Graphics::SetClip(float x, float y, float w, float h) {
  beginRenderMatrix(x, y);
  // The guard closes the bracket when the function is left, also by an exception.
  const auto closing = sys::ScopeGuard([&] { endRenderMatrix(); });
  // The corners are read after beginRenderMatrix, which may have moved x and y into the matrix and
  // set them to 0. Reading them earlier would apply the position twice.
  float l = x, t = y, r = x + w, b = y + h;
  screenMatrix_.MapPoints(l, t);
  screenMatrix_.MapPoints(r, b);
  setClipInternal(l, t, r - l, b - t);
}

void Graphics::PushClip() { clipStack_.Push(clipRect_); }

void Graphics::PushClip(float x, float y, float w, float h) {
  PushClip();
  SetClip(x, y, w, h);
}

void Graphics::PopClip() {
  if (const auto* saved = clipStack_.Pop()) {
    // The saved rectangle is already in target pixels, so it goes to setClipInternal; SetClip
    // would map it a second time.
    const auto c = *saved;
    setClipInternal(c[0], c[1], c[2], c[3]);
  }
}

// Narrows the clip to the overlap of the old one and the mapped rectangle. With a clip from 0 to
// 100 and a request from 80 to 150, left is 80, right is 100 and the width is 20.
void Graphics::ClipRect(float x, float y, float width, float height, bool push) {
  if (push) PushClip();
  beginRenderMatrix(x, y);
  const auto closing = sys::ScopeGuard([&] { endRenderMatrix(); });
  float l = x, t = y, r = x + width, b = y + height;
  screenMatrix_.MapPoints(l, t);
  screenMatrix_.MapPoints(r, b);
  const float left = std::max(l, clipRect_[0]);
  const float top = std::max(t, clipRect_[1]);
  const float right = std::min(r, clipRect_[0] + clipRect_[2]);
  const float bottom = std::min(b, clipRect_[1] + clipRect_[3]);
  // Rectangles that do not overlap would give a negative size; the floor of 0 turns that into an
  // empty clip.
  setClipInternal(left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f));
}

// The render rectangle is already in target pixels and is stored without mapping.
void Graphics::ClearClip() {
  setClipInternal(static_cast<float>(renderRect_[0]), static_cast<float>(renderRect_[1]),
                  static_cast<float>(renderRect_[2]), static_cast<float>(renderRect_[3]));
}

std::array<int32_t, 4> Graphics::GetClip() const {
  return {sys::ToInt(clipRect_[0]), sys::ToInt(clipRect_[1]), sys::ToInt(clipRect_[2]), sys::ToInt(clipRect_[3])};
}

bool Graphics::SetClipEnable(bool enable) {
  // Clipping cannot be turned on without a stencil: the call reports false and changes nothing.
  // Turning it off succeeds regardless.
  if (enable && !IsStencil()) return false;
  clipEnable_ = enable;
  isClipRegionGL_ = false;
  return true;
}

bool Graphics::PushClipEnable(bool enable) {
  // The old switch is pushed before the attempt, so a PopClipEnable is due even when the result is
  // false.
  PushClipEnable();
  return SetClipEnable(enable);
}

void Graphics::PushClipEnable() { clipEnableStack_.Push(clipEnable_); }

void Graphics::PopClipEnable() {
  if (const bool* saved = clipEnableStack_.Pop()) {
    // Off is restored unconditionally, on just if the current target has a stencil. The record is
    // consumed in both cases.
    if (!*saved || IsStencil()) {
      clipEnable_ = *saved;
      isClipRegionGL_ = false;
    }
  }
}

// ---- Image clip and culling ----

void Graphics::SetImageClip(float x, float y, float width, float height) { imageClip_ = {x, y, width, height}; }

void Graphics::PushImageClip() { imageClipStack_.Push(imageClip_); }

void Graphics::PushImageClip(float x, float y, float width, float height) {
  PushImageClip();
  SetImageClip(x, y, width, height);
}

void Graphics::PopImageClip() {
  if (const auto* saved = imageClipStack_.Pop()) imageClip_ = *saved;
}

std::optional<std::array<float, 4>> Graphics::GetImageClip() const {
  // The first element alone tells whether a clip is set, since ClearImageClip fills the array with
  // NaN.
  if (std::isnan(imageClip_[0])) return std::nullopt;
  return imageClip_;
}

void Graphics::ClearImageClip() { imageClip_ = {kNaN, kNaN, kNaN, kNaN}; }

void Graphics::PushCulling() { cullingStack_.Push(culling_); }

void Graphics::PushCulling(float x, float y, float width, float height) {
  PushCulling();
  culling_ = RectF(x, y, width, height);
}

void Graphics::PopCulling() {
  if (const RectF* saved = cullingStack_.Pop()) {
    // An empty saved rectangle means that no culling was in force, and goes through ClearCulling
    // instead of being copied.
    if (saved->IsEmpty()) {
      ClearCulling();
    } else {
      culling_ = RectF(saved->X, saved->Y, saved->Width, saved->Height);
    }
  }
}

// ---- Image expand and render queue ----

void Graphics::SetImageExpand(float expand) {
  // In the editor the default expand is replaced by 0.2; other values are taken as given.
  imageExpand_ = (Config::OMBRA_EDITOR.load() && expand == DefaultImageExpand) ? 0.2f : expand;
}

void Graphics::PushImageExpand() { imageExpandStack_.Push(imageExpand_); }

void Graphics::PushImageExpand(float expand) {
  PushImageExpand();
  // Stored as given, without the editor replacement that SetImageExpand makes.
  imageExpand_ = expand;
}

void Graphics::PopImageExpand() {
  if (const float* saved = imageExpandStack_.Pop()) imageExpand_ = *saved;
}

void Graphics::PushRenderQueue() { renderQueueStack_.Push(renderQueue_); }

void Graphics::PushRenderQueue(int32_t queue) {
  PushRenderQueue();
  renderQueue_ = queue;
}

void Graphics::PopRenderQueue() {
  if (const int32_t* saved = renderQueueStack_.Pop()) renderQueue_ = *saved;
}

// ---- State bracket ----

Graphics::StackState Graphics::GetStackState() const {
  StackState s;
  s.Clip = clipStack_.count;
  s.Font = fontStack_.count;
  s.RenderMode = renderModeStack_.count;
  // This is the top index rather than a count, -1 when no local matrix is pushed; EndState
  // compares it with the index in the same way.
  s.Matrix = localMatrixIndex_;
  s.BlendMode = blendModeStack_.count;
  s.ClipEnable = clipEnableStack_.count;
  s.Origin = originStack_.count;
  s.RenderQueue = renderQueueStack_.count;
  s.ImageClip = imageClipStack_.count;
  s.Culling = cullingStack_.count;
  // The record keeps this depth as a float, which is why EndState casts before comparing.
  s.ImageExpand = static_cast<float>(imageExpandStack_.count);
  return s;
}

void Graphics::BeginState() { stackState_.Push(GetStackState()); }

// Pops what was pushed since the matching BeginState: a clip depth of 2 then and 5 now means three
// PopClip calls, each applying its saved value. Values set without a push stay, and so do the
// depth-offset and font-texture stacks, which the record does not cover.
void Graphics::EndState() {
  const StackState* saved = stackState_.Pop();
  if (saved == nullptr) return;
  // Copied out of the stack record, so the pops below work from values of their own.
  const StackState s = *saved;
  while (clipStack_.count > s.Clip) PopClip();
  while (fontStack_.count > s.Font) PopFont();
  while (renderModeStack_.count > s.RenderMode) PopRenderMode();
  while (s.Matrix < localMatrixIndex_) PopMatrix();
  while (blendModeStack_.count > s.BlendMode) PopBlendMode();
  while (clipEnableStack_.count > s.ClipEnable) PopClipEnable();
  while (originStack_.count > s.Origin) PopOrigin();
  while (renderQueueStack_.count > s.RenderQueue) PopRenderQueue();
  while (imageClipStack_.count > s.ImageClip) PopImageClip();
  while (cullingStack_.count > s.Culling) PopCulling();
  while (static_cast<float>(imageExpandStack_.count) > s.ImageExpand) PopImageExpand();
}

// ---- Render mode and blend mode ----

void Graphics::SetRenderMode(int32_t op, int32_t srcRatio, int32_t dstRatio) {
  renderOperator_ = op;
  renderSrcRatio_ = srcRatio;
  // For OP_ADD a sum of 256 is brought down to 255, so 128 + 128 becomes 128 + 127 and
  // GetRenderPass can use one pass instead of two.
  renderDstRatio_ = (op == OP_ADD && srcRatio + dstRatio == 256) ? dstRatio - 1 : dstRatio;
  // Uses the adjusted ratio: OP_ADD with 255 and 1 has become 255 and 0 by now and counts as a
  // plain replace.
  renderIsReplace_ = srcRatio >= 255 && (op == OP_REPL || (op == OP_ADD && renderDstRatio_ == 0));
  renderCache_.Reset();
}

void Graphics::PushRenderMode() { renderModeStack_.Push({renderOperator_, renderSrcRatio_, renderDstRatio_}); }

void Graphics::PushRenderMode(int32_t op, int32_t srcRatio, int32_t dstRatio) {
  PushRenderMode();
  SetRenderMode(op, srcRatio, dstRatio);
}

void Graphics::PopRenderMode() {
  if (const auto* saved = renderModeStack_.Pop()) {
    const auto m = *saved;
    // Going through SetRenderMode recomputes the replace flag. The saved ratio was already
    // adjusted, and a sum of 255 passes through unchanged.
    SetRenderMode(m.op, m.src, m.dst);
  }
}

void Graphics::SetBlendMode(int32_t mode, int32_t color) {
  // Checked before any field is written, so an unknown mode leaves the blend state as it was.
  if (mode < BLEND_NONE || mode > BLEND_GRAYSCALE) throw sys::ArgumentException(u"SetBlendMode: unknown blend mode");
  blendMode_ = mode;
  // The packed colour is what PushBlendMode saves; the float form is what the passes calculate
  // with.
  blendRgba_ = color;
  blendColor_ = ArgbToColor(color);
  renderCache_.Reset();
}

void Graphics::SetBlendMode(int32_t mode, int32_t r, int32_t g, int32_t b, int32_t a) {
  SetBlendMode(mode, GetColorOfRGB(r, g, b, a));
}

void Graphics::PushBlendMode() { blendModeStack_.Push({blendMode_, blendRgba_}); }

void Graphics::PushBlendMode(int32_t mode, int32_t color) {
  PushBlendMode();
  SetBlendMode(mode, color);
}

void Graphics::PushBlendMode(int32_t mode, int32_t r, int32_t g, int32_t b, int32_t a) {
  PushBlendMode();
  SetBlendMode(mode, r, g, b, a);
}

void Graphics::PopBlendMode() {
  if (const auto* saved = blendModeStack_.Pop()) {
    const auto m = *saved;
    SetBlendMode(m.mode, m.color);
  }
}

// While a material is set, GetRenderPass returns a single pass with it and ignores the render
// mode. Null ends this.
void Graphics::SetMaterial(std::shared_ptr<Material> material) {
  renderForceMaterial_ = std::move(material);
  renderCache_.Reset();
}

// ---- Render passes ----

std::span<Graphics::RenderPass> Graphics::GetRenderPass(Image* image, std::span<const engine::Color> colors) {
  auto& buffer = PassBuffer();
  int32_t a = image != nullptr ? image->GetAlphaType() : -1;
  // In GUI mode such an image is drawn without the separate opaque and translucent orders.
  if (IsRenderGUIMode() && a == Image::ALPHATYPE_OPATRANS) a = -1;
  if (renderForceMaterial_) {
    buffer[0].Init(*this, renderForceMaterial_, colors);
    return {buffer.data(), 1};
  }
  const int32_t src = renderSrcRatio_, dst = renderDstRatio_;
  size_t count = 0;
  if (renderIsReplace_ || setFigureClip_ || (renderOperator_ != OP_ADD && renderOperator_ != OP_SUB)) {
    // Operator -1 tells begin to leave the context's render mode alone; the source ratio scales
    // the colour and alpha keeps its value.
    buffer[count++].Init(*this, -1, 255, 255, src, 255, colors);
  } else if (src + dst == 255) {
    // Ratios that add up to 255 fit one pass, with the source ratio carried in the alpha.
    buffer[count++].Init(*this, renderOperator_, src, dst, 255, src, colors);
  } else {
    // Other ratios are split into darkening the target and then adding the source. OP_ADD with 200
    // and 100 gives a pass (0, 100) with alpha ratio 155, then a pass (200, 255) with alpha ratio
    // 200. A target ratio of 255 needs no darkening, and a source ratio of 0 adds nothing.
    if (dst < 255) buffer[count++].Init(*this, renderOperator_, 0, dst, 255, 255 - dst, colors);
    if (src >= 1) buffer[count++].Init(*this, renderOperator_, src, 255, 255, src, colors);
  }
  // The whole run is repeated, so two passes come out as first and second in order 1, then first
  // and second in order 2. The copies land behind the originals and do not disturb the ones still
  // to be read.
  if (a == Image::ALPHATYPE_OPATRANS) {
    for (size_t i = 0; i < count; ++i) {
      buffer[i].opaqueTransOrder_ = 1;
      buffer[count + i].Copy(buffer[i]);
      buffer[count + i].opaqueTransOrder_ = 2;
    }
    count *= 2;
  }
  return {buffer.data(), count};
}

std::span<Graphics::RenderPass> Graphics::GetRenderPass() { return GetRenderPass(nullptr, {&kWhite, 1}); }

std::span<Graphics::RenderPass> Graphics::GetRenderPass(const engine::Color& color) {
  // The pass copies the colours, so the argument has to live through this call alone.
  return GetRenderPass(nullptr, {&color, 1});
}

std::span<Graphics::RenderPass> Graphics::GetRenderPass(Image* image) { return GetRenderPass(image, {&kWhite, 1}); }

std::span<Graphics::RenderPass> Graphics::GetRenderPass(Image* image, const engine::Color& color) {
  return GetRenderPass(image, {&color, 1});
}

void Graphics::RenderPass::Init(Graphics& g, const std::shared_ptr<orvel::Material>& material,
                                std::span<const engine::Color> colors) {
  Init(g, OP_REPL, 255, 0, 255, 255, colors);
  // Set after the general Init, which clears the material.
  Material = material;
}

void Graphics::RenderPass::Init(Graphics& g, int32_t renderOperator, int32_t renderSrcRatio, int32_t renderDstRatio,
                                int32_t colorRatio, int32_t alphaRatio, std::span<const engine::Color> colors) {
  g_ = &g;
  RenderOperator = renderOperator;
  RenderSrcRatio = renderSrcRatio;
  RenderDstRatio = renderDstRatio;
  Material.reset();
  colorRatio_ = colorRatio;
  alphaRatio_ = alphaRatio;
  // -1 means that the image is not split; GetRenderPass overwrites it with 1 or 2 when it is.
  opaqueTransOrder_ = -1;
  pushBlendColor_ = false;
  // An empty list becomes one white entry, so Begin hands out at least one colour.
  if (colors.empty()) {
    colors_.assign(1, kWhite);
  } else {
    colors_.assign(colors.begin(), colors.end());
  }
  // scaled writes by index into this array and needs it as long as colors_.
  resultColors_.resize(colors_.size());
}

void Graphics::RenderPass::Copy(const RenderPass& from) { *this = from; }

void Graphics::RenderPass::begin() {
  Graphics& g = *g_;
  // The device matrix is pushed ahead of the material test, and End pops it ahead of the same
  // test. Both have to see the same GUI mode for the push and pop to pair.
  if (g.IsRenderGUIMode()) {
    engine::RenderDevice& d = engine::RenderDevice::Instance();
    d.PushMatrix();
    d.LoadPixelMatrix();
    d.Viewport({0, 0, static_cast<float>(d.GetScreenWidth()), static_cast<float>(d.GetScreenHeight())});
  }
  if (Material) return;
  if (RenderOperator != -1) g.PushRenderMode(RenderOperator, RenderSrcRatio, RenderDstRatio);
  // The darkening pass of a split render mode is not tinted.
  if (RenderSrcRatio == 0 && RenderDstRatio <= 254 && g.blendMode_ == BLEND_COLOR) {
    g.PushBlendMode(BLEND_NONE, 0);
    // Remembers the push for End, where the context's blend mode no longer shows whether one was
    // made.
    pushBlendColor_ = true;
  }
}

std::span<const engine::Color> Graphics::RenderPass::scaled(bool shape) {
  const Graphics& g = *g_;
  const engine::Color& blend = g.blendColor_;
  const float cr = static_cast<float>(colorRatio_) / 255.0f, ar = static_cast<float>(alphaRatio_) / 255.0f;
  for (size_t i = 0; i < colors_.size(); ++i) {
    engine::Color c = colors_[i];
    // Shapes get the blend colour mixed in here by its alpha: red at alpha 0.5 over white gives
    // (1, 0.5, 0.5). For Begin the colours stay unmixed.
    if (shape && g.blendMode_ == BLEND_COLOR) {
      c.r = blend.r * blend.a + c.r * (1 - blend.a);
      c.g = blend.g * blend.a + c.g * (1 - blend.a);
      c.b = blend.b * blend.a + c.b * (1 - blend.a);
    }
    c = {c.r * cr, c.g * cr, c.b * cr, c.a * ar};
    // Light multiplies the colour by the blend colour times its alpha and leaves the pass alpha
    // alone.
    if (g.blendMode_ == BLEND_LIGHT) {
      c.r *= blend.r * blend.a;
      c.g *= blend.g * blend.a;
      c.b *= blend.b * blend.a;
    }
    resultColors_[i] = c;
  }
  return resultColors_;
}

std::span<const engine::Color> Graphics::RenderPass::Begin() {
  // begin has to come first, since it may switch the blend mode off and scaled reads that mode.
  // The returned span refers to the pass's own array and is overwritten by its next Begin.
  begin();
  return scaled(false);
}

std::span<const engine::Color> Graphics::RenderPass::BeginShape() {
  begin();
  return scaled(true);
}

// Undoes begin step by step. Leaving it out would keep the pass's render mode and blend mode on
// the context's stacks.
void Graphics::RenderPass::End() {
  Graphics& g = *g_;
  if (g.IsRenderGUIMode()) engine::RenderDevice::Instance().PopMatrix();
  if (Material) return;
  if (RenderOperator != -1) g.PopRenderMode();
  if (pushBlendColor_) {
    g.PopBlendMode();
    pushBlendColor_ = false;
  }
}

// ---- Origin ----

void Graphics::SetOrigin(float x, float y) {
  originX_ = x;
  originY_ = y;
  updateWorldMatrix();
}

int32_t Graphics::GetOriginX() const { return sys::ToInt(originX_); }
int32_t Graphics::GetOriginY() const { return sys::ToInt(originY_); }

void Graphics::PushOrigin() { originStack_.Push({originX_, originY_}); }

// With concat the new origin is relative to the current one: (10, 10) plus (5, 0) gives (15, 10).
// The old origin is saved first, so PopOrigin returns to it in both cases.
void Graphics::PushOrigin(float x, float y, bool concat) {
  PushOrigin();
  if (concat) {
    SetOrigin(originX_ + x, originY_ + y);
  } else {
    SetOrigin(x, y);
  }
}

void Graphics::PopOrigin() {
  if (const auto* saved = originStack_.Pop()) {
    const auto o = *saved;
    SetOrigin(o[0], o[1]);
  }
}

// ---- World, screen and local matrices ----

void Graphics::updateWorldMatrix() {
  worldMatrix_.Reset();
  worldMatrix_.PreTranslate(static_cast<float>(renderRect_[0]), static_cast<float>(renderRect_[1]));
  worldMatrix_.PreScale(scale_ / 100.0f, scale_ / 100.0f);
  worldMatrix_.PreTranslate(originX_, originY_);
  updateScreenMatrix();
}

// Element 0 of a level is its own matrix and element 1 the product of the levels below it. The top
// level thus yields the whole local product without a walk down the stack, and the world matrix is
// applied after it.
void Graphics::updateScreenMatrix() {
  if (localMatrixIndex_ < 0) {
    screenMatrix_ = worldMatrix_;
    return;
  }
  const auto& top = localMatrixStack_[static_cast<size_t>(localMatrixIndex_)];
  screenMatrix_.SetConcat(top[0], top[1]);
  screenMatrix_.PostConcat(worldMatrix_);
}

// Goes upwards because each level's product is made from the level below. The lowest level has
// nothing under it and gets the identity.
void Graphics::recomputeAccumulated(int32_t from) {
  for (int32_t i = std::max(from, 0); i <= localMatrixIndex_; ++i) {
    auto& level = localMatrixStack_[static_cast<size_t>(i)];
    if (i == 0) {
      level[1].Reset();
    } else {
      const auto& below = localMatrixStack_[static_cast<size_t>(i - 1)];
      level[1].SetConcat(below[0], below[1]);
    }
  }
}

void Graphics::PushMatrix(const Matrix* matrix) {
  // The argument may be a level's own matrix, which the growth moves.
  const Matrix copy = matrix != nullptr ? *matrix : Matrix();
  ++localMatrixIndex_;
  // Storage grows but popping does not shrink it, so a reused level holds old matrices; the two
  // calls below overwrite both of them.
  if (static_cast<size_t>(localMatrixIndex_) >= localMatrixStack_.size()) localMatrixStack_.emplace_back();
  recomputeAccumulated(localMatrixIndex_);
  SetMatrix(&copy);
}

void Graphics::PopMatrix() {
  // A pop too many is brought back to -1, and logged when printing is configured, so the index
  // stays valid for the next push.
  --localMatrixIndex_;
  if (localMatrixIndex_ < -1) {
    localMatrixIndex_ = -1;
    if (Config::PRINT.load()) Log::Info(String(u"PopMatrix の呼び出し回数が PushMatrix を超えています"), nullptr);
  }
  updateScreenMatrix();
}

// Writes the top local level or, when there is none, the world matrix itself, where it lasts until
// the next updateWorldMatrix. Nothing lies above the top level, so no accumulated product has to
// be redone.
void Graphics::SetMatrix(const Matrix* m) {
  Matrix& target =
      localMatrixIndex_ >= 0 ? localMatrixStack_[static_cast<size_t>(localMatrixIndex_)][0] : worldMatrix_;
  if (m != nullptr) {
    target.Set(*m);
  } else {
    target.Reset();
  }
  updateScreenMatrix();
}

Matrix Graphics::GetMatrix() const {
  return localMatrixIndex_ >= 0 ? localMatrixStack_[static_cast<size_t>(localMatrixIndex_)][0] : worldMatrix_;
}

void Graphics::ClearLocalMatrix() {
  localMatrixIndex_ = -1;
  updateScreenMatrix();
}

// The product of the local levels without the world matrix; the identity when there are none.
Matrix Graphics::GetLocalMatrix() const {
  Matrix m;
  if (localMatrixIndex_ >= 0) {
    const auto& top = localMatrixStack_[static_cast<size_t>(localMatrixIndex_)];
    m.SetConcat(top[0], top[1]);
  }
  return m;
}

void Graphics::insertLocalMatrix(int32_t level, const Matrix& m) {
  const Matrix copy = m;  // m may be a shared temporary or a level's own
  PushMatrix(nullptr);
  // Moves from the top down, so a matrix is copied before its slot is overwritten: inserting M at
  // 0 under A, B gives M, A, B.
  for (int32_t i = localMatrixIndex_; i > level; --i) {
    localMatrixStack_[static_cast<size_t>(i)][0] = localMatrixStack_[static_cast<size_t>(i - 1)][0];
  }
  localMatrixStack_[static_cast<size_t>(level)][0] = copy;
  recomputeAccumulated(level);
  updateScreenMatrix();
}

void Graphics::removeLocalMatrix(int32_t level) {
  for (int32_t i = level; i < localMatrixIndex_; ++i) {
    localMatrixStack_[static_cast<size_t>(i)][0] = localMatrixStack_[static_cast<size_t>(i + 1)][0];
  }
  // Lowered before the recomputation, which runs up to this index and would otherwise include the
  // dropped level.
  --localMatrixIndex_;
  recomputeAccumulated(level);
  updateScreenMatrix();
}

// ---- Local coordinates ----

void Graphics::beginLocalCoordinate(float x, float y) {
  if (static_cast<size_t>(localCoordinateCount_) >= localCoordinates_.size()) localCoordinates_.emplace_back();
  // The translation goes above what was on the stack when the enclosing coordinate began, and
  // below matrices pushed since. With one matrix pushed, the first call inserts at 0 and records
  // begin_ 2; after one more push, the next call inserts at 2.
  const int32_t k = localCoordinateCount_ > 0 ? localCoordinates_[static_cast<size_t>(localCoordinateCount_ - 1)].begin_ : 0;
  insertLocalMatrix(k, Matrix::TranslateTemporary(x, y));
  LocalCoordinate& record = localCoordinates_[static_cast<size_t>(localCoordinateCount_)];
  record.begin_ = localMatrixIndex_ + 1;
  record.index_ = k;
  ++localCoordinateCount_;
}

void Graphics::BeginLocalCoordination() { beginLocalCoordinate(0, 0); }

// The position moves into the matrix and the caller's variables become 0, so drawing at them lands
// in the same place. When local matrices are not in use, both stay untouched.
void Graphics::BeginLocalCoordination(float& x, float& y) {
  if (!CheckLocalMatrix()) return;
  beginLocalCoordinate(x, y);
  x = 0;
  y = 0;
}

// Just x moves into the matrix; the caller goes on applying its own y.
void Graphics::BeginLocalCoordination(float& x) {
  if (!CheckLocalMatrix()) return;
  beginLocalCoordinate(x, 0);
  x = 0;
}

void Graphics::BeginLocalCoordination(int32_t& x, int32_t& y) {
  if (!CheckLocalMatrix()) return;
  beginLocalCoordinate(static_cast<float>(x), static_cast<float>(y));
  x = 0;
  y = 0;
}

void Graphics::BeginLocalCoordination(int32_t& x) {
  if (!CheckLocalMatrix()) return;
  beginLocalCoordinate(static_cast<float>(x), 0);
  x = 0;
}

void Graphics::EndLocalCoordination() {
  if (localCoordinateCount_ == 0) return;
  --localCoordinateCount_;
  // Removes the level recorded at the begin, not the top one, so matrices pushed in between
  // survive and shift down. A call without an open coordinate does nothing.
  removeLocalMatrix(localCoordinates_[static_cast<size_t>(localCoordinateCount_)].index_);
}

// ---- The per-primitive bracket ----

bool Graphics::beginRenderMatrix(float& x, float& y) {
  if (!CheckLocalMatrix()) return false;
  if (x == 0 && y == 0) {
    // A zero position needs no matrix change, but the entry is still pushed so that
    // endRenderMatrix finds one to pop.
    renderMatrixEnable_.Push(false);
    return false;
  }
  renderMatrixEnable_.Push(true);
  backupWorldMatrix_.Push(worldMatrix_);
  if (CheckLocalCoordinate()) {
    beginLocalCoordinate(x, y);
  } else {
    // Pre-translating applies the position before the scale, like the origin.
    worldMatrix_.PreTranslate(x, y);
    updateScreenMatrix();
  }
  x = 0;
  y = 0;
  return true;
}

void Graphics::endRenderMatrix() {
  const bool* changed = renderMatrixEnable_.Pop();
  if (changed == nullptr || !*changed) return;
  // The world matrix is put back first, because both branches below recompute the screen matrix
  // from it. CheckLocalCoordinate has to answer as it did in beginRenderMatrix, or the wrong
  // branch is undone.
  if (const Matrix* saved = backupWorldMatrix_.Pop()) worldMatrix_ = *saved;
  if (CheckLocalCoordinate()) {
    EndLocalCoordination();
  } else {
    updateScreenMatrix();
  }
}

// ---- Mappings ----

std::array<float, 2> Graphics::GetTransPoint(float x, float y) const {
  screenMatrix_.MapPoints(x, y);
  return {x, y};
}

void Graphics::GetTransRect(float x, float y, float width, float height, RectangleF& dst) const {
  GetTransRect(RectangleF(x, y, x + width, y + height), dst);
}

void Graphics::GetTransRect(const RectangleF& rect, RectangleF& output) const {
  // The edges are worked on in locals, so rect and output may be the same object.
  float l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  screenMatrix_.MapPoints(l, t);
  screenMatrix_.MapPoints(r, b);
  output.Set(l, t, r, b);
}

std::array<float, 2> Graphics::GetTransPointGUI(float x, float y) const {
  const auto p = GetTransPoint(x, y);
  // Positions are relative to the clip region's corner: a mapped x of 120 with the clip starting
  // at 100 gives 20.
  return {p[0] - static_cast<float>(clipRegion_.left), p[1] - static_cast<float>(clipRegion_.top)};
}

void Graphics::GetTransRectGUI(float x, float y, float width, float height, RectangleF& dst) const {
  GetTransRectGUI(RectangleF(x, y, x + width, y + height), dst);
}

void Graphics::GetTransRectGUI(const RectangleF& rect, RectangleF& output) const {
  GetTransRect(rect, output);
  const auto l = static_cast<float>(clipRegion_.left), t = static_cast<float>(clipRegion_.top);
  output.Set(output.left - l, output.top - t, output.right - l, output.bottom - t);
}

float Graphics::glHeight() const {
  // Every mesh manager of this build is dynamic: the target's height.
  return static_cast<float>(height_);
}

std::array<float, 2> Graphics::GetTransPointGL(float x, float y) const {
  const auto p = GetTransPoint(x, y);
  // Flips y to count from the bottom: in a target 480 high, 100 becomes 380.
  return {p[0], glHeight() - p[1]};
}

void Graphics::GetTransPointGL(std::span<engine::Vector3> vertices) const {
  for (engine::Vector3& v : vertices) {
    screenMatrix_.MapPoints(v.x, v.y);
    v.y = glHeight() - v.y;
  }
}

void Graphics::GetTransRectGL(float x, float y, float width, float height, std::span<engine::Vector3, 4> output,
                              bool transform, const RectangleF* gravity) {
  // Corners run left top, right top, right bottom, left bottom; the index tests below depend on
  // this order.
  const float xs[4] = {x, x + width, x + width, x};
  const float ys[4] = {y, y, y + height, y + height};
  for (size_t i = 0; i < 4; ++i) {
    float keyX = xs[i], keyY = ys[i];
    if (gravity != nullptr) {
      // With a gravity rectangle, corners are looked up by its matching corners instead of the
      // drawn ones.
      keyX = gravity->left + (i == 1 || i == 2 ? gravity->Width() : 0);
      keyY = gravity->top + (i >= 2 ? gravity->Height() : 0);
    }
    float vx = xs[i], vy = ys[i];
    if (transform) screenMatrix_.MapPoints(vx, vy);
    vy = glHeight() - vy;
    // During a fill, a corner near one already seen takes over that corner's final position, so
    // adjacent images meet without a gap. A corner at x 10.4 followed by one at 10, with y equal,
    // ends in one vertex. The first corner seen sets the position.
    if (beginFill_ && callDrawBitmap_) {
      if (const GravityPoint* p = GetGravityPoint(keyX, keyY)) {
        vx = p->To.X;
        vy = p->To.Y;
      } else {
        AddGravityPoint(keyX, keyY, vx, vy);
      }
    }
    output[i] = {vx, vy, 0};
  }
}

void Graphics::GetTransRectGL(const RectangleF& rect, std::span<engine::Vector3, 4> output,
                              const RectangleF* gravity) {
  GetTransRectGL(rect.left, rect.top, rect.Width(), rect.Height(), output, true, gravity);
}

// Matches within 1 on both axes, limits included, and returns the first hit. The pointer goes into
// a vector that AddGravityPoint may reallocate, so it should be used at once.
const Graphics::GravityPoint* Graphics::GetGravityPoint(float x, float y) const {
  for (const GravityPoint& p : gravityPoints_) {
    if (std::abs(p.Point.X - x) <= 1 && std::abs(p.Point.Y - y) <= 1) return &p;
  }
  return nullptr;
}

void Graphics::AddGravityPoint(float x, float y, float toX, float toY) {
  if (GetGravityPoint(x, y) == nullptr) gravityPoints_.push_back({PointF(x, y, 0), PointF(toX, toY, 0)});
}

// ---- Mesh managers and the GUI pass ----

MeshManager* Graphics::GetMeshManager(int32_t id) const {
  // Returns null for an id outside the list and for a slot that has not been filled.
  if (id < 0 || static_cast<size_t>(id) >= meshManList_.size()) return nullptr;
  return meshManList_[static_cast<size_t>(id)].get();
}

void Graphics::SetCurrentMeshManager(int32_t id) {
  if (id < 0) return;
  const auto index = static_cast<size_t>(id);
  // Growing leaves empty slots below the new id; they are filled when first selected.
  if (index >= meshManList_.size()) meshManList_.resize(index + 1);
  if (meshManList_[index] == nullptr) {
    // After Dispose slot 0 is empty too, and a fresh manager is made instead of one based on it.
    meshManList_[index] = meshManList_[0] != nullptr ? std::make_unique<MeshManager>(meshManList_[0].get())
                                                     : std::make_unique<MeshManager>(*this, nullptr, true);
    meshManList_[index]->BeginMesh();
  }
  currentMeshManager_ = id;
}

void Graphics::Dispose(bool keep) {
  if (keep) return;
  // Goes from last to first, since later managers were made from manager 0. Each is cleared before
  // it is destroyed.
  for (size_t i = meshManList_.size(); i-- > 0;) {
    if (meshManList_[i] != nullptr) meshManList_[i]->Clear();
    meshManList_[i].reset();
  }
  meshManList_.clear();
  // One empty slot remains, which SetCurrentMeshManager(0) fills again; until then
  // GetMeshManager(0) returns null.
  meshManList_.resize(1);
}

void Graphics::InitGUIGroup() {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  const int32_t w = engine::Engine::GetScreenWidth(), h = engine::Engine::GetScreenHeight();
  // The device is resized just when its size differs from the engine's. A null target then selects
  // the screen before the pixel matrix is loaded.
  if (d.GetScreenWidth() != w || d.GetScreenHeight() != h) d.SetScreenSize(w, h);
  d.SetRenderTarget(nullptr);
  d.LoadPixelMatrix();
  isGuiGroupRect_ = false;
  guiBeginGroup_ = false;
}

void Graphics::EndGUIGroup() {
  // The flags are cleared ahead of the device call, so the group counts as closed even if that
  // call throws; a standard exception is swallowed.
  isGuiGroupRect_ = false;
  guiBeginGroup_ = false;
  try {
    engine::RenderDevice::Instance().SetRenderTarget(nullptr);
  } catch (const std::exception&) {
  }
}

}  // namespace orvel
