/*
 * Drives an ordered list of surfaces through each frame, where a later surface is drawn over the
 * earlier ones and comes first when areas of equal priority compete for a touch. Areas are
 * registered between BeginTouchRegist and EndTouchRegist; DoEvents then merges them into one
 * sorted scratch array, offers the touch from its end and empties the array again. Draw paints the
 * surfaces and lays the safe area bar, the editor's notch frame and the paint tool over them. The
 * bar depends on insets stored by the last UpdateAutoSafeArea. The paint tool's rectangles are
 * edited at the end of DoEvents and shown at the end of Draw, both in the units of the first
 * surface.
 */
#include "framework/app/SurfaceManagerBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/Joystick.h"
#include "framework/app/Keypad.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/Profiler.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/type/Point.h"

namespace orvel {

// The centring offset is added to the positions that AdjustSurfaceLayout leaves behind, so that
// call has to come first and set them afresh; otherwise the offset would add up from call to call.
void SurfaceManagerBase::DoAdjustSurfaceLayout() {
  AdjustSurfaceLayout();
  if (Config::APPLI_TYPE.load() != Config::APPLITYPE_STEAM) return;
  const IApplication* app = IApplication::GetCurrentApp();
  if (app == nullptr) return;
  // Each half is cut to a whole number by itself: a 1920 wide screen and a 1280 wide application
  // give 960 - 640 = 320. The offset is negative when the application is larger than the screen.
  const int32_t dx = engine::Engine::GetScreenWidth() / 2 - app->GetWidth() / 2;
  const int32_t dy = engine::Engine::GetScreenHeight() / 2 - app->GetHeight() / 2;
  for (const auto& s : surfaceList_) s->SetLocation(s->GetX() + dx, s->GetY() + dy);
}

void SurfaceManagerBase::ClearTouchComponent() {
  for (auto it = surfaceList_.rbegin(); it != surfaceList_.rend(); ++it) (*it)->ClearTouchComponent();
}

// Options with a hasCount below 1 lose their Lock before any surface opens its registration; the
// others keep theirs into this pass.
void SurfaceManagerBase::BeginTouchRegist(Graphics& g) {
  for (const TouchOption::Ptr& option : TouchOption::Buffer()) {
    if (option->hasCount < 1) option->Lock = false;
  }
  for (auto it = surfaceList_.rbegin(); it != surfaceList_.rend(); ++it) (*it)->BeginTouchRegist(g);
}

void SurfaceManagerBase::EndTouchRegist(Graphics& g) {
  for (auto it = surfaceList_.rbegin(); it != surfaceList_.rend(); ++it) (*it)->EndTouchRegist(g);
}

// Fills the first componentCount_ entries of the scratch array in ascending priority. Readers walk
// it from the end, so the highest priority comes first. With processTouchDown each surface also
// handles its programmed touch down, right after its areas were copied.
void SurfaceManagerBase::gatherAreas(bool processTouchDown) {
  size_t total = 0;
  for (const auto& s : surfaceList_) total += static_cast<size_t>(s->GetComponentLength());
  // The array only grows, which saves allocations from frame to frame; its size therefore says
  // nothing about the number of areas, and readers must stop at componentCount_.
  if (components_.size() < total) components_.resize(total);
  size_t n = 0;
  for (const auto& s : surfaceList_) {
    for (const TouchComponentPtr& c : s->GetComponents()) components_[n++] = c;
    if (processTouchDown) s->ProcessTouchDown();
  }
  componentCount_ = total;
  // The sort must be stable: among equal priorities it keeps surface order and then registration
  // order. With A (0) and B (5) on the first surface and C (0) on the second, the result is A, C,
  // B, and the touch is offered to B, C, A.
  std::stable_sort(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(total),
                   [](const TouchComponentPtr& a, const TouchComponentPtr& b) { return a->GetPriority() < b->GetPriority(); });
}

void SurfaceManagerBase::DoEvents() {
  if (surfaceList_.empty()) return;
  // Whatever a handler does, no surface stays locked after the step.
  struct Release {
    // A reference, so the destructor walks the list as it is on leaving. It also runs when a
    // handler throws; after a normal DoEnd, ReleaseStep finds no open step and does nothing.
    const std::vector<std::shared_ptr<SurfaceBase>>& surfaces;
    ~Release() {
      for (const auto& s : surfaces) s->ReleaseStep();
    }
  } release{surfaceList_};
  for (const auto& s : surfaceList_) s->DoBegin();
  gatherAreas(true);
  for (size_t i = componentCount_; i-- > 0;) {
    // Copying the pointer keeps the area object alive while its handlers run.
    const TouchComponentPtr c = components_[i];
    // An area that takes the touch ends the whole walk, so neither its own bound button nor those
    // of the areas after it are looked at in this step.
    if (c->surface_ != nullptr && c->surface_->DoEvent(c)) break;
    TouchOption* o = c->option.get();
    if (o == nullptr || o->button.IsNull() || !o->onTouchEvent) continue;
    // Only the first entry of the button array is used here, and -1 means that no button is bound.
    const int32_t button = o->button[0];
    if (button != -1 && Joystick::CheckKeyPulse(static_cast<Joystick::Buttons>(button))) {
      // A bound button clicks the area once: the handler is used up.
      const TouchOption::OnTouchEventDelegate handler = std::move(o->onTouchEvent);
      // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing
      // this before the call lets the handler put a new one on the option without losing it.
      o->onTouchEvent = nullptr;
      TouchEvent click(TouchEvent::TYPE_CLICK, c);
      handler(click);
      break;
    }
  }
  for (auto it = surfaceList_.rbegin(); it != surfaceList_.rend(); ++it) (*it)->DoEnd();
  // The scratch array holds no areas between steps.
  std::fill(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(componentCount_), nullptr);
  // Reset only after the fill above, which needs the count to know how many entries to release.
  componentCount_ = 0;
  editorNotchSide();
  paintToolInput();
}

// In the editor, a left click at the housing's edge of the screen moves the simulated housing to
// the opposite side. A housing on another side than left or right is left alone.
void SurfaceManagerBase::editorNotchSide() {
  if (!Config::OMBRA_EDITOR.load() || !OrvelPlugin::IsBezelless()) return;
  const engine::InputState& in = engine::Input::State();
  if (!in.GetMouseButtonDown(engine::MouseButton::Left)) return;
  const int32_t w = engine::Engine::GetScreenWidth(), h = engine::Engine::GetScreenHeight();
  const float x = in.MouseX();
  const float y = static_cast<float>(h) - in.MouseY();  // from the top
  // Only the band within 310 pixels of the vertical middle reacts: on a screen 1080 high, y from
  // 230 to 850.
  if (std::abs(y - static_cast<float>(h) / 2) > 310) return;
  const Alignment side = OrvelPlugin::GetSensorHousing();
  if (side == Alignment::Left && x < 70) {
    OrvelPlugin::SetSensorHousingAlignment(Alignment::Right);
  } else if (side == Alignment::Right && x >= static_cast<float>(w - 70)) {
    OrvelPlugin::SetSensorHousingAlignment(Alignment::Left);
  }
}

// Takes a screen point. Areas without the right-click flag are skipped and do not cover those
// beneath them. The query passes false to gatherAreas so that it sets off no programmed touch
// down, and it uses and empties the same scratch array as the touch step.
bool SurfaceManagerBase::CheckTouchRightComponent(int32_t x, int32_t y) {
  gatherAreas(false);
  bool found = false;
  for (size_t i = componentCount_; i-- > 0 && !found;) {
    const TouchComponent& c = *components_[i];
    if (c.option == nullptr || (c.option->flag & TouchOption::FLAG_RIGHT_CLICK) == 0) continue;
    found = c.surface_ != nullptr && c.surface_->CheckTouchComponent(c, x, y);
  }
  std::fill(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(componentCount_), nullptr);
  componentCount_ = 0;
  return found;
}

// No surface can hold the key back from the others: every one receives it, the last in the list
// first.
void SurfaceManagerBase::OnKeyDown(int32_t key) {
  for (auto it = surfaceList_.rbegin(); it != surfaceList_.rend(); ++it) (*it)->OnKeyDown(key);
}

void SurfaceManagerBase::OnKeyDown(int32_t keyCode, const KeyEvent& evt) {
  for (auto it = surfaceList_.rbegin(); it != surfaceList_.rend(); ++it) (*it)->OnKeyDown(keyCode, evt);
}

void SurfaceManagerBase::OnKeyUp(int32_t keyCode, const KeyEvent& evt) {
  for (auto it = surfaceList_.rbegin(); it != surfaceList_.rend(); ++it) (*it)->OnKeyUp(keyCode, evt);
}

void SurfaceManagerBase::Draw(Graphics& g) {
  for (const auto& s : surfaceList_) {
    // Each surface's drawing is one profiler sample under its class name.
    String sampleName;
    if (Profiler::Enabled()) {
      sampleName = s->GetTypeName();
      // Keeps what follows the last dot, so "a.b.Title" is sampled as "Title".
      sampleName = sampleName.Substring(sampleName.LastIndexOf(u'.') + 1);
    }
    Profiler::Controller sample(sampleName);
    g.ResetRender();
    // The flag is copied so that begin and end stay paired even if the surface changes
    // autoGLRender_ while it draws.
    const bool bracket = autoGLRender_;
    if (bracket) g.BeginGLRender(autoGLRenderClipEnable_);
    currentSurface_ = s.get();
    // currentSurface_ is set only while a surface draws. The guard resets it and closes the render
    // bracket also when OnDraw throws, and it runs before the profiler sample ends.
    const auto clear = sys::ScopeGuard([&g, bracket] {
      currentSurface_ = nullptr;
      if (bracket) g.EndGLRender(false);
    });
    s->OnDraw(g);
  }
  drawSafeAreaBar(g);
  drawNotchFrame(g);
  drawPaintTool(g);
}

void SurfaceManagerBase::drawSafeAreaBar(Graphics& g) {
  // The stored insets may date from before a rotation, so the setting is checked against the
  // present orientation again.
  if (!IsDrawAutoSafeArea()) return;
  const int32_t h = GetAutoSafeArea(3);
  const std::shared_ptr<ResourceManager> pack = Orvellib::Resource();
  if (h <= 0 || !pack || pack->img.IsNull() || Orvellib::SAFEAREA_BG >= pack->img.Length()) return;
  const std::shared_ptr<Image> bar = pack->GetImage(Orvellib::SAFEAREA_BG);
  if (!bar) return;
  const auto w = static_cast<float>(engine::Engine::GetScreenWidth());
  const auto sh = static_cast<float>(engine::Engine::GetScreenHeight());
  g.DrawScaledImage(bar, 0, sh - static_cast<float>(h), w, static_cast<float>(h), 0, 0,
                    static_cast<float>(bar->GetWidth()), static_cast<float>(bar->GetHeight()));
}

void SurfaceManagerBase::drawNotchFrame(Graphics& g) {
  if (!Config::OMBRA_EDITOR.load() || !OrvelPlugin::IsBezelless()) return;
  const std::shared_ptr<Seb> frame = Orvellib::IPhoneX();
  if (!frame) return;
  const auto w = static_cast<float>(engine::Engine::GetScreenWidth());
  const auto h = static_cast<float>(engine::Engine::GetScreenHeight());
  const bool landscape = h < w;
  const Alignment side = OrvelPlugin::GetSensorHousing();
  g.PushMatrix(Matrix::ScaleTemporary(2, 2, 0, 0));
  sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  constexpr int32_t LEFT = Graphics::ANCHOR_LEFT, RIGHT = Graphics::ANCHOR_RIGHT;
  constexpr int32_t TOP = Graphics::ANCHOR_TOP, BOTTOM = Graphics::ANCHOR_BOTTOM, MIDDLE = Graphics::ANCHOR_MIDDLE;
  // The upper corner pieces belong to landscape only; the lower ones are drawn in both
  // orientations. A square screen counts as portrait here.
  if (landscape) {
    frame->DrawAnchor(g, 0, 0, 0, LEFT | TOP);
    frame->DrawAnchor(g, w, 0, 2, RIGHT | TOP);
  }
  frame->DrawAnchor(g, 0, h, 1, LEFT | BOTTOM);
  frame->DrawAnchor(g, w, h, 3, RIGHT | BOTTOM);
  if (side == Alignment::Left) frame->DrawAnchor(g, 0, h / 2 + 0.5f, 4, LEFT | MIDDLE);
  if (side == Alignment::Right) frame->DrawAnchor(g, w, h / 2 + 0.5f, 5, RIGHT | MIDDLE);
  if (!landscape) g.PushMatrix(Matrix::ScaleTemporary(0.7f, 1, 0, 0));
  // Declared after the first guard and therefore destroyed before it, so the portrait matrix is
  // popped ahead of the outer one.
  sys::ScopeGuard popPortrait([&g, landscape] {
    if (!landscape) g.PopMatrix();
  });
  frame->DrawAnchor(g, w / 2, h - 41, 6, Graphics::ANCHOR_CENTER);
}

void SurfaceManagerBase::DrawComponents(Graphics& g) {
  for (const auto& s : surfaceList_) {
    const double f = s->GetScaleRatio() / 100.0;
    const std::vector<TouchComponentPtr>& areas = s->GetComponents();
    for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
      const TouchComponent& c = **it;
      // Areas are in local units: the position is scaled first and the surface origin, already in
      // screen pixels, is added after. An area at x 30 on a surface at 100 with scale 50 lands at
      // 100 + 15 = 115.
      const float x = static_cast<float>(s->GetX() + sys::ToInt(f * c.x));
      const float y = static_cast<float>(s->GetY() + sys::ToInt(f * c.y));
      const int32_t w = sys::ToInt(f * c.width), h = sys::ToInt(f * c.height);
      g.PushRenderMode(Graphics::OP_ADD, 32, 223);
      g.FillRect(x, y, static_cast<float>(w), static_cast<float>(h), Graphics::GetColorOfRGB(0, 255, 255));
      g.PopRenderMode();
      g.DrawRect(x, y, static_cast<float>(w - 1), static_cast<float>(h - 1), Graphics::RED);
    }
  }
}

// Returns left, top, width and height. Surfaces at (0, 0) sized 100x50 and at (80, 40) sized 50x50
// give {0, 0, 130, 90}.
std::array<int32_t, 4> SurfaceManagerBase::GetBoundingRect() const {
  // Without this exit the extreme start values below would be subtracted from each other and
  // overflow.
  if (surfaceList_.empty()) return {0, 0, 0, 0};
  int32_t left = std::numeric_limits<int32_t>::max(), top = left;
  int32_t right = std::numeric_limits<int32_t>::min(), bottom = right;
  for (const auto& s : surfaceList_) {
    left = std::min(left, s->GetX());
    top = std::min(top, s->GetY());
    right = std::max(right, s->GetX() + s->GetWidth());
    bottom = std::max(bottom, s->GetY() + s->GetHeight());
  }
  return {left, top, right - left, bottom - top};
}

bool SurfaceManagerBase::IsDrawAutoSafeArea() {
  const int32_t w = engine::Engine::GetScreenWidth(), h = engine::Engine::GetScreenHeight();
  switch (Config::SAFEAREA_TYPE_BOTTOM.load()) {
    case Config::SAFEAREA_B_NONE: return false;
    // A square screen counts as portrait, so exactly one of the two orientation settings applies
    // to any size.
    case Config::SAFEAREA_B_PORTRAIT: return h >= w;
    case Config::SAFEAREA_B_LANDSCAPE: return h < w;
    default: return true;
  }
}

void SurfaceManagerBase::UpdateAutoSafeArea() {
  // Cleared before the early exits, so with the bar switched off or no insets available
  // GetAutoSafeArea reports 0 instead of an old value.
  safeArea_.clear();
  if (!IsDrawAutoSafeArea()) return;
  const IntArray insets = OrvelPlugin::GetSafeArea(false);
  if (insets.IsNull()) return;
  safeArea_.assign(insets.begin(), insets.end());
}

int32_t SurfaceManagerBase::GetAutoSafeArea(int32_t safeIndex) {
  if (safeArea_.size() < 4) return 0;
  // The index wraps around, so 7 reads the same inset as 3. A stored inset of 34 is returned as
  // 102.
  return safeArea_[static_cast<size_t>(sys::Mod(safeIndex, 4))] * 3;
}

// ---- Paint tool ----

std::array<int32_t, 4> SurfaceManagerBase::GetPaintRect(const PaintPoints& points) {
  // The two points may be any pair of opposite corners: (30, 40) and (10, 15) give {10, 15, 20,
  // 25}. Equal points give an empty rectangle.
  const float minX = std::min(points[0][0], points[1][0]), maxX = std::max(points[0][0], points[1][0]);
  const float minY = std::min(points[0][1], points[1][1]), maxY = std::max(points[0][1], points[1][1]);
  // The added 0.1 keeps a coordinate just below a whole number from dropping to the one before:
  // 41.95 becomes 42. The size is taken between converted edges, so x + w is exactly the converted
  // right edge.
  const int32_t x = sys::ToInt(minX + 0.1f), y = sys::ToInt(minY + 0.1f);
  return {x, y, sys::ToInt(maxX + 0.1f) - x, sys::ToInt(maxY + 0.1f) - y};
}

// Handles run clockwise from the top left, just outside the rectangle: {10, 15, 20, 25} has them
// at (9, 14), (30, 14), (30, 40) and (9, 40). paintToolInput relies on this order.
std::array<std::array<int32_t, 2>, 4> SurfaceManagerBase::GetPaintHandlePoint(const PaintPoints& points) {
  const auto [x, y, w, h] = GetPaintRect(points);
  return {{{x - 1, y - 1}, {x + w, y - 1}, {x + w, y + h}, {x - 1, y + h}}};
}

bool SurfaceManagerBase::GetSelectPaintPoint(int32_t x, int32_t y, int32_t& rectIndex, int32_t& handleIndex) const {
  rectIndex = handleIndex = -1;
  // A squared distance: a handle up to and including 6 units away can be picked. The limit then
  // shrinks to the best match so far.
  int64_t best = 36;
  for (size_t r = 0; r < paintRects_.size(); ++r) {
    const auto handles = GetPaintHandlePoint(paintRects_[r]);
    for (size_t h = 0; h < handles.size(); ++h) {
      const int64_t dx = handles[h][0] - x, dy = handles[h][1] - y;
      const int64_t d = dx * dx + dy * dy;
      // On equal distance the later handle wins, so of two rectangles sharing a corner the newer
      // one is picked. With nothing in reach both results stay -1.
      if (d <= best) {
        best = d;
        rectIndex = static_cast<int32_t>(r);
        handleIndex = static_cast<int32_t>(h);
      }
    }
  }
  return rectIndex != -1;
}

void SurfaceManagerBase::drawPaintTool(Graphics& g) {
  if (!Config::DEBUG.load() || surfaceList_.empty() || paintRects_.empty() || !IApplication::IsPaintModeEnable()) return;
  SurfaceBase& s = *surfaceList_.front();
  // The render rectangle is given in screen pixels, so the scale goes to 100 first and to the
  // surface's own scale only afterwards. The guard undoes both in the same manner.
  g.Scale(100);
  g.SetRenderRect(s.GetX(), s.GetY(), s.GetWidth(), s.GetHeight());
  g.Scale(s.GetScaleRatio());
  sys::ScopeGuard restore([&g] {
    g.Scale(100);
    g.ClearRenderRect();
  });
  const engine::InputState& in = engine::Input::State();
  const auto m = s.ScreenTouchToLocal(in.MouseX(), static_cast<float>(engine::Engine::GetScreenHeight()) - in.MouseY());
  int32_t hoverRect = -1, hoverHandle = -1;
  GetSelectPaintPoint(m[0], m[1], hoverRect, hoverHandle);
  const bool shift = in.GetKey(engine::keycode::LEFT_SHIFT) || in.GetKey(engine::keycode::RIGHT_SHIFT);
  const int32_t gameHeight = s.GetGameHeight();
  // A label: white text on a translucent black box.
  auto label = [&g](const String& text, float x, float y) {
    g.FillRect(x, y, static_cast<float>(g.StringWidth(text)), static_cast<float>(g.GetFontSize()),
               Graphics::GetColorOfRGB(0, 0, 0, 150));
    g.SetColor(Graphics::WHITE);
    g.DrawString(text, x, y);
  };
  for (size_t r = 0; r < paintRects_.size(); ++r) {
    const auto [x, y, w, h] = GetPaintRect(paintRects_[r]);
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The outline lies one unit outside the rectangle on each side, hence the offset of 1 and the
    // size plus 2.
    g.DrawRect2(fx - 1, fy - 1, static_cast<float>(w + 2), static_cast<float>(h + 2), Graphics::RED);
    if (!Config::JOYSTICK_ENABLE.load() && static_cast<int32_t>(r) != currentPaintRect_ && shift) {
      const auto handles = GetPaintHandlePoint(paintRects_[r]);
      for (size_t k = 0; k < handles.size(); ++k) {
        // No handle lights up during a drag, even when the mouse passes over one of another
        // rectangle.
        const bool hover = currentPaintRect_ == -1 && hoverRect == static_cast<int32_t>(r) &&
                           hoverHandle == static_cast<int32_t>(k);
        g.FillRect(static_cast<float>(handles[k][0]) - 0.5f, static_cast<float>(handles[k][1]) - 0.5f, 2, 2,
                   hover ? Graphics::WHITE : Graphics::GetColorOfRGB(255, 150, 255));
      }
    }
    // The font has to be set before the size and the text widths below are measured, since both
    // labels are placed by them.
    g.PushFont(6);
    const int32_t fontSize = g.GetFontSize();
    // The position stands above the rectangle when there is room, else at the top edge: with a
    // font size of 6, y 20 puts it at 13 and y 6 puts it at 0.
    label(JString::ValueOf(x) + u"," + JString::ValueOf(y), fx, y > fontSize ? fy - static_cast<float>(fontSize) - 1 : 0);
    const String size = JString::ValueOf(w) + u"x" + JString::ValueOf(h);
    // The size label goes below the rectangle but stays inside the game area: with a height of 480
    // and a font size of 6, a rectangle ending at 478 gets it at 474.
    const int32_t below = std::min(y + h + 1, gameHeight - fontSize);
    label(size, static_cast<float>(x + w - g.StringWidth(size)), static_cast<float>(below));
    g.PopFont();
  }
}

void SurfaceManagerBase::paintToolInput() {
  const engine::InputState& in = engine::Input::State();
  const bool shift = in.GetKey(engine::keycode::LEFT_SHIFT) || in.GetKey(engine::keycode::RIGHT_SHIFT);
  // Releasing shift, among other things, ends a running drag; the rectangle keeps its last shape.
  if (Config::JOYSTICK_ENABLE.load() || surfaceList_.empty() || !IApplication::IsPaintModeEnable() || !shift) {
    currentPaintRect_ = -1;
    return;
  }
  SurfaceBase& s = *surfaceList_.front();
  const float screenH = static_cast<float>(engine::Engine::GetScreenHeight());
  const auto m = s.ScreenTouchToLocal(in.MouseX(), screenH - in.MouseY());
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  const std::array<float, 2> mc{static_cast<float>(std::clamp(m[0], 0, std::max(0, s.GetGameWidth()))),
                                static_cast<float>(std::clamp(m[1], 0, std::max(0, s.GetGameHeight())))};
  if (in.GetMouseButtonDown(engine::MouseButton::Left)) {
    int32_t rect = -1, handle = -1;
    // Picking uses the unclamped position because handles lie outside their rectangle and can be
    // at -1.
    if (GetSelectPaintPoint(m[0], m[1], rect, handle)) {
      PaintPoints& pts = paintRects_[static_cast<size_t>(rect)];
      const auto [x, y, w, h] = GetPaintRect(pts);
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float fr = static_cast<float>(x + w), fb = static_cast<float>(y + h);
      // The grabbed corner moves, the opposite one stays.
      if (handle == 0 || handle == 2) {
        // The points are reordered so that index 0 is on the left and index 1 on the right, on the
        // diagonal that contains the grabbed corner. Grabbing handle 1, the top right, stores
        // bottom left and top right, and index 1 then follows the mouse.
        pts = {{{fx, fy}, {fr, fb}}};
      } else {
        pts = {{{fx, fb}, {fr, fy}}};
      }
      currentPaintRect_ = rect;
      currentPaintPoint_ = handle == 0 || handle == 3 ? 0 : 1;
    } else {
      // A new rectangle starts empty at the mouse: point 0 stays there and point 1 is dragged from
      // the next step on.
      paintRects_.push_back({{mc, mc}});
      currentPaintRect_ = static_cast<int32_t>(paintRects_.size()) - 1;
      currentPaintPoint_ = 1;
    }
  } else if (in.GetMouseButtonDown(engine::MouseButton::Right)) {
    if (!paintRects_.empty()) {
      // A right click removes the rectangle being dragged, or the newest one when there is no
      // drag.
      const size_t index = currentPaintRect_ >= 0 && static_cast<size_t>(currentPaintRect_) < paintRects_.size()
                               ? static_cast<size_t>(currentPaintRect_)
                               : paintRects_.size() - 1;
      paintRects_.erase(paintRects_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Erasing shifts the later indices, so the drag must end here; otherwise a left button still
    // held would go on to reshape another rectangle.
    currentPaintRect_ = currentPaintPoint_ = -1;
  } else if (in.GetMouseButton(engine::MouseButton::Left) && currentPaintRect_ >= 0 &&
             static_cast<size_t>(currentPaintRect_) < paintRects_.size() && currentPaintPoint_ >= 0) {
    paintRects_[static_cast<size_t>(currentPaintRect_)][static_cast<size_t>(currentPaintPoint_)] = mc;
  } else {
    currentPaintRect_ = -1;
  }
}

}  // namespace orvel
