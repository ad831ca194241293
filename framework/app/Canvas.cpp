/*
 * Implements the canvas singleton, its soft-key labels, the paint bracket, the touch hand-over to
 * surfaces and the screen size. Creating the instance runs init, which builds the shared key-row
 * table and the per-row down flags that must match it in length. Painting goes through beginPaint
 * and endPaint: the screen paint borrows one static context, and graphics_ is non-null just while
 * that paint is open. Labels are staged in softLabel_ and published to showSoftLabel_, which the
 * back and menu lookups read.
 */
#include "framework/app/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/host/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshManager.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/StringEx.h"

namespace orvel {

namespace {

namespace kc = engine::keycode;

// Replaced as a whole by each init, so a reference to one of its rows must not be kept across the
// making of a new canvas.
std::vector<std::vector<int32_t>>& validKeys() {
  static std::vector<std::vector<int32_t>> keys;
  return keys;
}

// The key rows of the merge; rows 24 to 26 depend on the build.
std::vector<std::vector<int32_t>> buildValidKeys() {
  // A row is known by its position, which onValidKeys_ shares: digits fill rows 0 to 9, the arrows
  // 14 to 17 and the last three 24 to 26. Inserting a row in the middle would shift all that
  // follow.
  std::vector<std::vector<int32_t>> rows;
  // Counts on both key code ranges being consecutive: n = 3 pairs KEYPAD0 + 3 with ALPHA0 + 3.
  for (int32_t n = 0; n <= 9; ++n) rows.push_back({kc::KEYPAD0 + n, kc::ALPHA0 + n});
  rows.push_back({kc::ASTERISK});
  rows.push_back({kc::HASH});
  rows.push_back({kc::KEYPAD_MULTIPLY});
  rows.push_back({kc::KEYPAD_DIVIDE});
  rows.push_back({kc::UP_ARROW, kc::W});
  rows.push_back({kc::RIGHT_ARROW, kc::D});
  rows.push_back({kc::DOWN_ARROW, kc::S});
  rows.push_back({kc::LEFT_ARROW, kc::A});
  rows.push_back({kc::ESCAPE});
  rows.push_back({kc::HOME});
  rows.push_back({kc::BACKSPACE});
  rows.push_back({kc::M});
  rows.push_back({kc::F11, kc::Z});
  rows.push_back({kc::F12, kc::C});
  // The soft keys and the select row; outside the editor the meta-key
  // switch is always on, so they are the shift keys there.
  const bool editor = Config::OMBRA_EDITOR.load();
  // The first matching branch wins, and each adds three rows, so the table has 27 rows whatever
  // the switches say. They are read once here; a later change shows only after a new canvas is
  // made.
  if (Config::JOYSTICK_ENABLE.load()) {
    rows.push_back({kc::LEFT_SHIFT});
    rows.push_back({kc::RIGHT_SHIFT});
    rows.push_back({kc::KEYPAD_ENTER, kc::SPACE, kc::Z, kc::RETURN});
  } else if (editor && IApplication::IsPaintModeEnable() && IApplication::IsMetaKeyEnable()) {
    rows.push_back({kc::LEFT_CONTROL});
    rows.push_back({kc::RIGHT_CONTROL});
    rows.push_back({kc::KEYPAD_ENTER, kc::SPACE, kc::Z, kc::RETURN});
  } else if (IApplication::IsMetaKeyEnable()) {
    rows.push_back({kc::LEFT_SHIFT});
    rows.push_back({kc::RIGHT_SHIFT});
    rows.push_back({kc::KEYPAD_ENTER, kc::SPACE, kc::Z, kc::RETURN});
  } else {
    // Z has a row of its own here, so it is left out of the select row below, unlike in the other
    // branches.
    rows.push_back({kc::Z});
    rows.push_back({kc::X});
    rows.push_back({kc::KEYPAD_ENTER, kc::SPACE, kc::RETURN});
  }
  return rows;
}

// Null passes through unchanged, since the third and fourth slots start without a label.
String lower(const String& label) { return label.IsNull() ? label : StringEx::ToLowerCase(label); }

}  // namespace

std::unique_ptr<Canvas> Canvas::instance_;
std::mutex Canvas::instanceLock_;
std::unique_ptr<Graphics> Canvas::graphicsBuffer_;

Canvas::Canvas() { init(); }
Canvas::~Canvas() = default;

Canvas& Canvas::GetInstance() { return *GetInstance(true); }

Canvas* Canvas::GetInstance(bool make) {
  std::lock_guard lock(instanceLock_);
  // The constructor runs with instanceLock_ held, and std::mutex is not recursive, so nothing that
  // init calls may call GetInstance.
  if (instance_ == nullptr && make) instance_.reset(new Canvas());  // private constructor
  return instance_.get();
}

void Canvas::ResetForTest() {
  std::lock_guard lock(instanceLock_);
  instance_.reset();
  lastOpenBrowserFrame_.store(-1);
  // The current context is cleared before its owner frees it, or Graphics::Current() would keep a
  // dangling pointer.
  if (graphicsBuffer_ != nullptr && Graphics::Current() == graphicsBuffer_.get()) Graphics::SetCurrent(nullptr);
  graphicsBuffer_.reset();
}

void Canvas::init() {
  validKeys() = buildValidKeys();
  // Sized after the table is built, one flag per row, with every row starting as up.
  onValidKeys_.assign(validKeys().size(), false);
  defaultFont_ = std::make_shared<Font>();
  for (const char16_t* label : {u"戻る", u"Back", u"中止", u"Cancel", u"ｷｬﾝｾﾙ"}) RegistBackSoftLabel(String(label));
  for (const char16_t* label : {u"メニュー", u"ﾒﾆｭｰ", u"Menu"}) RegistMenuSoftLabel(String(label));
  // The engine's renderer has no anti-aliasing (level 0), below 1.
  if (linearFilterQuality_ == -1) linearFilterQuality_ = 2;
  keyStateSelectToAButton_ = Config::USE_FORMEDITOR.load() || Config::FRAMEWORK.load();
  bootFirstDebug_ = Config::DEBUG.load();
  InitJoystick();
  InitTouchEffect();
}

const std::vector<std::vector<int32_t>>& Canvas::ValidKeys() { return validKeys(); }

void Canvas::SetDisplayCurrent(IApplication* /*app*/) {}

// ---- Soft keys ----

void Canvas::registLabel(std::vector<String>& list, const String& label) {
  if (label.IsNull()) return;
  // Stored in lower case, so "Back" and "BACK" make one entry and showSoftKey can compare
  // directly.
  const String key = lower(label);
  if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
}

void Canvas::unregistLabel(std::vector<String>& list, const String& label) {
  if (label.IsNull()) return;
  const String key = lower(label);
  list.erase(std::remove(list.begin(), list.end(), key), list.end());
}

void Canvas::RegistBackSoftLabel(const String& label) { registLabel(backSoftLabels_, label); }
void Canvas::RegistMenuSoftLabel(const String& label) { registLabel(menuSoftLabels_, label); }
void Canvas::UnregistBackSoftLabel(const String& label) { unregistLabel(backSoftLabels_, label); }
void Canvas::UnregistMenuSoftLabel(const String& label) { unregistLabel(menuSoftLabels_, label); }

void Canvas::SetSoftLabel(const String& sk1, const String& sk2, const String& sk3, const String& sk4) {
  softLabel_ = {sk1, sk2, sk3, sk4};
}

void Canvas::SetSoftLabel(int32_t type, const String& label) {
  if (type < 0 || type >= static_cast<int32_t>(softLabel_.size())) return;
  softLabel_[static_cast<size_t>(type)] = label;
  // Publishes the whole staged set, so labels left waiting by an earlier four-label call show now
  // too.
  UpdateSoftLabel();
}

void Canvas::UpdateSoftLabel() { showSoftLabel_ = softLabel_; }

String Canvas::GetSoftLabel(int32_t id) const {
  if (id < 0 || id >= static_cast<int32_t>(showSoftLabel_.size())) return String();
  return showSoftLabel_[static_cast<size_t>(id)];
}

int32_t Canvas::showSoftKey(const std::vector<String>& labels) const {
  const String left = lower(showSoftLabel_[SOFT_KEY_1]);
  const String right = lower(showSoftLabel_[SOFT_KEY_2]);
  // Registration order outranks the side: with 戻る registered before back, a left label Back and a
  // right label 戻る give KEY_SOFT2. When both sides show the same label, the left one wins.
  for (const String& label : labels) {
    if (left == label) return KEY_SOFT1;
    if (right == label) return KEY_SOFT2;
  }
  return -1;
}

int32_t Canvas::GetShowBackSoftKey() const { return showSoftKey(backSoftLabels_); }
int32_t Canvas::GetShowMenuSoftKey() const { return showSoftKey(menuSoftLabels_); }

// ---- Paint bracket ----

Graphics* Canvas::BeginPaint() { return BeginPaint(graphics_, -1); }
Graphics* Canvas::BeginPaint(Graphics* g, int32_t meshId) { return beginPaint(g, meshId, true); }
Graphics* Canvas::BeginAlterStaticRender(Graphics* g, int32_t meshId) { return beginPaint(g, meshId, false); }
void Canvas::EndPaint() { EndPaint(graphics_, -1); }
void Canvas::EndPaint(Graphics* g, int32_t meshId) { endPaint(g, meshId, false); }
void Canvas::EndAlterStaticRender(Graphics* g, int32_t meshId) { endPaint(g, meshId, true); }

// Only a null g opens the screen paint. BeginPaint() passes graphics_, so while a paint is open it
// arrives here as an ordinary context and is set up again without Init.
Graphics* Canvas::beginPaint(Graphics* g, int32_t meshId, bool beginMeshes) {
  if (g == nullptr) {
    if (graphics_ != nullptr) return nullptr;
    if (graphicsBuffer_ == nullptr) graphicsBuffer_ = std::make_unique<Graphics>();
    graphics_ = graphicsBuffer_.get();
    graphics_->Init();
    g = graphics_;
  }
  // In GUI render mode the mesh managers are left alone, here and in endPaint.
  if (beginMeshes && !g->IsRenderGUIMode()) {
    if (meshId == -1) {
      for (auto& manager : g->MeshManList()) {
        if (manager != nullptr) manager->BeginMesh();
      }
    } else if (MeshManager* manager = g->GetMeshManager(meshId)) {
      manager->BeginMesh();
    }
  }
  g->ResetRender();
  g->SetFont(defaultFont_);
  if (meshId != -1 && !g->IsRenderGUIMode()) g->SetCurrentMeshManager(meshId);
  Graphics::SetCurrent(g);
  return g;
}

void Canvas::endPaint(Graphics* g, int32_t meshId, bool alter) {
  if (g == nullptr) return;
  if (!g->IsRenderGUIMode()) {
    auto finish = [alter](MeshManager& manager) { alter ? manager.EndAlterRender() : manager.EndMesh(); };
    if (meshId == -1) {
      for (auto& manager : g->MeshManList()) {
        if (manager != nullptr) finish(*manager);
      }
    } else if (MeshManager* manager = g->GetMeshManager(meshId)) {
      finish(*manager);
    }
    // Change flags are cleared after the meshes are finished, and across all managers even when
    // meshId named just one.
    for (auto& manager : g->MeshManList()) {
      if (manager == nullptr) continue;
      for (auto& [material, builder] : manager->MeshList()) {
        for (auto& [layerId, layer] : builder->layers) {
          for (auto& group : layer.groups) group.change = false;
        }
      }
    }
  }
  g->EndGLRender(true);
  // Only the screen context is disposed here; nulling graphics_ lets the next BeginPaint()
  // initialise it afresh. An offscreen context is left to its caller.
  if (graphics_ != nullptr && g == graphics_) {
    g->Dispose(true);
    graphics_ = nullptr;
  }
}

// ---- Touch hand-over ----

bool Canvas::OnTouchEvent(const MotionEvent& evt) {
  if (surfaceManager_ == nullptr) return true;
  auto& surfaces = surfaceManager_->GetSurfaceList();
  for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) (*it)->OnReceiveTouchEvent(evt);
  return true;
}

bool Canvas::OnTrackballEvent(const MotionEvent& evt) {
  if (surfaceManager_ == nullptr) return true;
  auto& surfaces = surfaceManager_->GetSurfaceList();
  for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) (*it)->OnReceiveTrackballEvent(evt);
  return true;
}

// ---- Sizes ----

int32_t Canvas::GetWidth() const { return OrvelPlugin::GetWidth(); }

int32_t Canvas::GetHeight() const {
  // NaN stands for no forced ratio and equals nothing, itself included, so it has to be tested
  // with isnan.
  if (std::isnan(aspectRatio_)) return OrvelPlugin::GetHeight();
  const auto width = static_cast<float>(GetWidth());
  // For 16 to 9 the stored percentage is 56.25, and a width of 1280 gives 720. The 0.01 lifts a
  // product that float rounding left just under a whole number.
  return sys::ToInt(aspectRatio_ * width / 100.0f + 0.01f);
}

void Canvas::SetAspectRatio(int32_t width, int32_t height) {
  // A ratio against no width means nothing: the platform's height applies.
  if (width == 0) {
    SetAspectRatio();
    return;
  }
  aspectRatio_ = static_cast<float>(height) * 100.0f / static_cast<float>(width);
}

void Canvas::SetAspectRatio() { aspectRatio_ = std::numeric_limits<float>::quiet_NaN(); }

bool Canvas::IsFullscreen() const { return engine::Engine::IsFullscreen(); }

void Canvas::Fullscreen(bool enable) {
  // Without a form manager nothing can be capturing, so the switch goes ahead.
  if (FormManagerBase* fm = FormManagerBase::GetInstance(); fm && fm->IsCapturing()) return;
  engine::Engine::SetResolution(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight(), enable);
}

}  // namespace orvel
