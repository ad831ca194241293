// Touch surfaces: registration of areas, the touched-state queries and the
// coordinate conversions. The touch step is in SurfaceTouch.cpp.
#include "framework/app/SurfaceBase.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/UIComponent.h"
#include "framework/io/store/AssetReader.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/type/Point.h"

namespace orvel {

// The id and value are unpacked from the key, so the key must have been packed by
// TouchComponent::GetKey. The drag base starts at the touch position, which makes the initial drag
// distance zero.
void SurfaceBase::TouchPoint::Init(int64_t k, float px, float py, TouchComponentPtr c) {
  key = k;
  id = TouchComponent::GetId(k);
  value = TouchComponent::GetValue(k);
  x = dragBaseX = px;
  y = dragBaseY = py;
  component = std::move(c);
}

SurfaceBase::SurfaceBase() : multiTouchEnable_(engine::Input::State().IsMultiTouchEnabled()) {}

// ---- Registration ----

bool SurfaceBase::RegistTouch() const {
  // Inside a registration pass the answer is yes at once. Outside one, registration needs a
  // current graphics context other than the canvas's screen context; without a canvas, any current
  // context will do.
  if (registTouch_) return true;
  const Graphics* current = Graphics::Current();
  if (current == nullptr) return false;
  const Canvas* canvas = Canvas::GetInstance(false);
  return canvas == nullptr || current != canvas->GetScreenGraphics();
}

// Decides which pooled areas AddTouchComponent may reuse. First it unlocks the pool, except areas
// with a positive hasCount, then it locks again whatever the component list or the two touch lists
// still refer to. The order matters: unlocking last would free areas that a touch in progress
// still points to, and they would be overwritten with another button's values.
void SurfaceBase::BeginTouchRegist(Graphics& /*g*/) {
  for (const TouchComponentPtr& c : componentBuffer_) {
    if (c->hasCount < 1) c->isLock = false;
  }
  auto lock = [](const TouchComponentPtr& c) {
    if (c == nullptr) return;
    c->isLock = true;
    if (c->option != nullptr) c->option->Lock = true;
  };
  for (const TouchComponentPtr& c : components_) lock(c);
  for (const TouchPointPtr& p : startTouchList_) lock(p->component);
  for (const TouchPointPtr& p : lastTouchList_) lock(p->component);
  registTouch_ = true;
}

TouchComponentPtr SurfaceBase::AddTouchComponent(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                 int32_t value, TouchOption::Ptr option) {
  // The scroll background gets its option arguments rewritten as {per-row count, 1 if wider than
  // high}. Without arguments the count is 1, so a 300 by 200 area gives {1, 1} and a 200 by 300 or
  // square one gives {1, 0}. The caller's own option is modified, and a repeated call keeps its
  // count because it sits in slot 0.
  if (id == scrollBgComponent_) {
    const int32_t perRow = option != nullptr && !option->args.IsNull() && option->args.Length() > 0 ? option->args[0] : 1;
    if (option == nullptr) option = std::make_shared<TouchOption>();
    option->args = IntArray{perRow, height < width ? 1 : 0};
    // This branch comes before the RegistTouch check, so it returns an area even when registration
    // is closed. That area is in neither the pool nor the component list, so look-ups do not find
    // it.
    if (touch_) {
      // While touched the background is not registered again; the caller
      // still gets an area with these values.
      auto c = std::make_shared<TouchComponent>();
      c->surface_ = this;
      c->id = id;
      c->x = x;
      c->y = y;
      c->width = width;
      c->height = height;
      c->value = value;
      c->option = std::move(option);
      c->isLock = true;
      if (UIComponent* current = UIComponent::Current()) c->component = current->weak_from_this();
      return c;
    }
    // A background higher than wide takes the bar's x and width and keeps its own y and height;
    // otherwise it takes the bar's y and height. The bar is searched among the registered areas,
    // so it must be registered before the background for this to apply.
    if (const TouchComponentPtr bar = GetScrollBarComponent()) {
      if (width < height) {
        x = bar->x;
        width = bar->width;
      } else {
        y = bar->y;
        height = bar->height;
      }
    }
  }
  if (!RegistTouch()) return nullptr;
  TouchComponentPtr c;
  // Takes the first unlocked area and resets it; the pool grows only when every area is locked.
  // Setting isLock below claims the area, so the next call cannot take it too.
  for (const TouchComponentPtr& pooled : componentBuffer_) {
    if (!pooled->isLock) {
      c = pooled;
      c->Init();
      break;
    }
  }
  if (c == nullptr) {
    c = std::make_shared<TouchComponent>();
    componentBuffer_.push_back(c);
  }
  // The stretch is horizontal, so y and height stay as they are. With scale 1.5 and offset 20, x =
  // 10 and width = 40 become 35 and 60.
  if (const Graphics::StretchArea* stretch = Graphics::GetStretchArea()) {
    x = static_cast<int32_t>(stretch->scale * static_cast<float>(x) + static_cast<float>(stretch->x));
    width = static_cast<int32_t>(stretch->scale * static_cast<float>(width));
  }
  c->surface_ = this;
  c->id = id;
  c->x = x;
  c->y = y;
  c->width = width;
  c->height = height;
  c->value = value;
  c->option = std::move(option);
  c->isLock = true;
  // The link to the component being drawn is weak, so an area does not keep its component alive.
  // SearchTouchId compares this owner later.
  if (UIComponent* current = UIComponent::Current()) c->component = current->weak_from_this();
  AddTouchComponent(c);
  return c;
}

TouchComponentPtr SurfaceBase::AddTouchComponent(const TouchComponentPtr& component) {
  if (!RegistTouch()) return nullptr;
  // The component is returned even when CanRegistComponent refuses it, so a non-null result does
  // not prove that it is in the list.
  if (CanRegistComponent()) components_.push_back(component);
  return component;
}

// Compares keys, not objects, so a different area with the same key counts as existing.
bool SurfaceBase::ExistTouchComponent(const TouchComponent& component) const {
  const int64_t key = component.GetKey();
  return std::any_of(components_.begin(), components_.end(),
                     [&](const TouchComponentPtr& c) { return c->GetKey() == key; });
}

// A bad index throws, unlike the look-ups by id, which return null when nothing matches.
TouchComponentPtr SurfaceBase::GetComponent(int32_t index) const {
  if (index < 0 || index >= GetComponentLength()) {
    throw sys::ArgumentOutOfRangeException(u"index");
  }
  return components_[static_cast<size_t>(index)];
}

// When several areas share the id, the one registered first is returned.
TouchComponentPtr SurfaceBase::GetComponentId(int32_t id) const {
  for (const TouchComponentPtr& c : components_) {
    if (c->id == id) return c;
  }
  return nullptr;
}

TouchComponentPtr SurfaceBase::GetComponent(int32_t id, int32_t value) const {
  for (const TouchComponentPtr& c : components_) {
    if (c->id == id && c->value == value) return c;
  }
  return nullptr;
}

TouchComponentPtr SurfaceBase::registeredArea(int32_t id, int32_t value) const { return GetComponent(id, value); }

// AddTouchComponent compares ids against these at the moment of registration, so they must be set
// before the background area is added.
void SurfaceBase::SetScrollComponent(int32_t bgId, const IntArray& barIds) {
  scrollBgComponent_ = bgId;
  scrollBarComponents_ = barIds;
}

TouchComponentPtr SurfaceBase::GetScrollBarComponent() const {
  if (scrollBarComponents_.IsNull()) return nullptr;
  // Registration order decides, not the order of the ids: with bar ids {7, 8} and area 8
  // registered before 7, area 8 is returned.
  for (const TouchComponentPtr& c : components_) {
    for (const int32_t id : scrollBarComponents_) {
      if (c->id == id) return c;
    }
  }
  return nullptr;
}

TouchComponentPtr SurfaceBase::GetScrollBgComponent() const { return GetComponentId(scrollBgComponent_); }

// ---- Touched state ----

bool SurfaceBase::CheckTouch(int32_t id, int32_t value) const {
  // An area set through TouchDown counts as touched here without any entry in the touch lists.
  if (touchDownComponent_ != nullptr && touchDownComponent_->id == id && touchDownComponent_->value == value) return true;
  return CheckTouchKey(lastTouchList_, TouchComponent::GetKey(id, value));
}

bool SurfaceBase::CheckTouch(int32_t id) const {
  if (touchDownComponent_ != nullptr && touchDownComponent_->id == id) return true;
  return CheckTouchId(lastTouchList_, id);
}

// Works like CheckTouch but searches the list of starting touches instead of the latest ones.
bool SurfaceBase::CheckFirstTouch(int32_t id, int32_t value) const {
  if (touchDownComponent_ != nullptr && touchDownComponent_->id == id && touchDownComponent_->value == value) return true;
  return CheckTouchKey(startTouchList_, TouchComponent::GetKey(id, value));
}

bool SurfaceBase::CheckFirstTouch(int32_t id) const {
  if (touchDownComponent_ != nullptr && touchDownComponent_->id == id) return true;
  return CheckTouchId(startTouchList_, id);
}

// Matches on the key alone, without the owner test that SearchTouchId makes. Returns the index, or
// -1 if there is none.
int32_t SurfaceBase::SearchTouchKey(const std::vector<TouchPointPtr>& list, int64_t key) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->key == key) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t SurfaceBase::SearchTouchId(const std::vector<TouchPointPtr>& list, int32_t id) {
  // A point counts only where its area was registered: inside the UI
  // component being drawn, or outside every component.
  const UIComponent* current = UIComponent::Current();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->id != id) continue;
    // The raw pointer serves for comparison only and is never dereferenced, as the lock is
    // released at the end of this line. A missing or expired owner reads as null.
    const UIComponent* owner = list[i]->component != nullptr ? list[i]->component->component.lock().get() : nullptr;
    if (owner == current) return static_cast<int32_t>(i);
  }
  return -1;
}

bool SurfaceBase::CheckTouchComponent(const TouchComponent& c, int32_t x, int32_t y) const {
  const auto local = ScreenTouchToLocal(static_cast<float>(x), static_cast<float>(y));
  return c.Contains(local[0], local[1]);
}

// ---- Event look-ups ----

namespace {
// A type of -1 accepts every event type. Events without a component are skipped before the match
// runs, so the match can rely on a valid reference.
template <typename Match>
TouchEvent* firstEvent(const std::vector<TouchEvent*>& events, int32_t type, Match match) {
  for (TouchEvent* e : events) {
    if (e->component != nullptr && match(*e->component) && (type == -1 || e->type == type)) return e;
  }
  return nullptr;
}
template <typename Match>
std::vector<TouchEvent*> allEvents(const std::vector<TouchEvent*>& events, int32_t type, Match match) {
  std::vector<TouchEvent*> out;
  for (TouchEvent* e : events) {
    if (e->component != nullptr && match(*e->component) && (type == -1 || e->type == type)) out.push_back(e);
  }
  return out;
}
}  // namespace

TouchEvent* SurfaceBase::GetTouchEventId(int32_t id, int32_t type) const {
  return firstEvent(touchEvents_, type, [&](const TouchComponent& c) { return c.id == id; });
}
TouchEvent* SurfaceBase::GetTouchEventKey(int64_t key, int32_t type) const {
  return firstEvent(touchEvents_, type, [&](const TouchComponent& c) { return c.GetKey() == key; });
}
TouchEvent* SurfaceBase::GetTouchEventFlag(int32_t flag, int32_t type) const {
  return firstEvent(touchEvents_, type, [&](const TouchComponent& c) { return c.Check(flag); });
}
std::vector<TouchEvent*> SurfaceBase::GetTouchEventsId(int32_t id, int32_t type) const {
  return allEvents(touchEvents_, type, [&](const TouchComponent& c) { return c.id == id; });
}
std::vector<TouchEvent*> SurfaceBase::GetTouchEventsKey(int64_t key, int32_t type) const {
  return allEvents(touchEvents_, type, [&](const TouchComponent& c) { return c.GetKey() == key; });
}
std::vector<TouchEvent*> SurfaceBase::GetTouchEventsFlag(int32_t flag, int32_t type) const {
  return allEvents(touchEvents_, type, [&](const TouchComponent& c) { return c.Check(flag); });
}

// ---- Other operations ----

void SurfaceBase::TouchDown(int32_t componentId) {
  // Stores a copy because the registered object belongs to a pool and may later be reset and
  // filled with another area's values. If the id is not registered, the previous simulated touch
  // stays in force.
  if (const TouchComponentPtr c = GetComponentId(componentId)) touchDownComponent_ = std::make_shared<TouchComponent>(*c);
}

void SurfaceBase::RegistTouchEventHook(const std::shared_ptr<FormBase>& form, OnTouchEventDelegate method) {
  touchEventHooks_.push_back({form, std::move(method)});
}

void SurfaceBase::UnregistTouchEventHook(const std::shared_ptr<FormBase>& form) {
  // Walking backwards keeps the indices still to be visited valid after an erase. All hooks of the
  // form are removed; a null form removes those whose form no longer exists.
  for (size_t i = touchEventHooks_.size(); i-- > 0;) {
    if (touchEventHooks_[i].form_.lock() == form) touchEventHooks_.erase(touchEventHooks_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool SurfaceBase::CanForceRegistTouch() {
  FormManagerBase* manager = FormManagerBase::GetInstance();
  const FormPtr form = manager != nullptr ? manager->GetCurrentForm() : nullptr;
  return CanForceRegistTouch(form.get());
}

namespace {
// A side in local units; a context drawing at another scale than the
// surface's (an open window) sees a larger or smaller area.
int32_t gameSize(int32_t pixels, float scaleRatio, const Graphics* g) {
  // Scales are percentages: 720 pixels at ratio 300 give 240. The added 0.01 lifts a quotient that
  // float rounding left just below a whole number.
  const int32_t size = sys::ToInt(static_cast<float>(pixels) * 100 / scaleRatio + 0.01f);
  if (g == nullptr || g->GetScale() == scaleRatio) return size;
  // With the surface at 300 and the context at 150, the relative scale is 50 percent, so a size of
  // 240 becomes 480.
  return sys::ToInt(static_cast<float>(size) * 100 / (g->GetScale() * 100 / scaleRatio));
}
}  // namespace

// The context is set only while OnDraw runs; at other times this is the plain surface size,
// unaffected by an open window.
int32_t SurfaceBase::GetGameWidth() { return gameSize(width_, scaleRatio_, graphics_); }

int32_t SurfaceBase::GetGameHeight() { return gameSize(height_, scaleRatio_, graphics_); }

void SurfaceBase::OnDraw(Graphics& g) {
  windowsScaleBackup_.clear();
  windowsScaleGraphics_.clear();
  graphics_ = &g;
  // The guard also runs if Draw throws, so no context pointer or saved scale reaches the next
  // frame. It discards the saved scales without applying them, so a window has to be closed inside
  // Draw to get its scale back.
  sys::ScopeGuard clear([this] {
    windowsScaleBackup_.clear();
    windowsScaleGraphics_.clear();
    graphics_ = nullptr;
  });
  Draw(g);
}

void SurfaceBase::BeginWindow(Graphics& g) {
  const IApplication* app = IApplication::GetCurrentApp();
  const std::array<int32_t, 2> view = app != nullptr ? app->GetViewport() : std::array<int32_t, 2>{240, 240};
  BeginWindow(g, view[0], view[1]);
}

void SurfaceBase::BeginWindow(Graphics& g, int32_t viewWidth, int32_t viewHeight) {
  // The percentage that fits the view, capped at 100 so that a window shrinks but never enlarges.
  // A 240 by 320 surface with a 300 by 320 view gives min(100, 80, 100) = 80. At surface ratio 300
  // the context is then set to 240, and GetGameWidth reports 300, the requested view width.
  const int32_t ratio =
      std::min({100, sys::Div(GetGameWidth() * 100, viewWidth), sys::Div(GetGameHeight() * 100, viewHeight)});
  // When the view already fits, no scale is saved and the context is left alone.
  if (ratio == 100) return;
  windowsScaleGraphics_.push_back(&g);
  windowsScaleBackup_.push_back(g.GetScale());
  g.Scale(scaleRatio_ * static_cast<float>(ratio) / 100);
}

void SurfaceBase::EndWindow() {
  if (!IsWindowMode()) return;
  // The two vectors form one stack and must be pushed and popped together. The innermost window is
  // restored first.
  windowsScaleGraphics_.back()->Scale(windowsScaleBackup_.back());
  windowsScaleGraphics_.pop_back();
  windowsScaleBackup_.pop_back();
}

// ---- Coordinates ----

int32_t SurfaceBase::GetTouchOffset() const {
  const IApplication* app = IApplication::GetCurrentApp();
  int32_t offset = 0;
  if (app != nullptr && app->TouchOffset()) {
    // The configured offset is scaled by density relative to 320 dpi and by the resolution
    // percentage: an offset of 10 at 480 dpi and 100 percent gives 15.
    offset = sys::ToInt(static_cast<float>(AssetReader::Dpi()) * static_cast<float>(touchOffset_) / 320.0f *
                        app->GetResolutionScaleRatio() / 100.0f);
  }
  const Canvas& canvas = Canvas::GetInstance();
  if (!canvas.IsFullscreen() && Canvas::GetStatusBarPosition() == 0) offset -= Canvas::GetStatusBarHeight();
  return offset;
}

bool SurfaceBase::IsBezelless() const {
  if (!OrvelPlugin::IsBezelless()) return false;
  const Canvas& canvas = Canvas::GetInstance();
  // On a bezelless device a canvas at least as wide as high always qualifies; a portrait one does
  // only if the surface reaches its bottom edge. A surface ending at 2000 on a canvas 2400 high
  // does not.
  return canvas.GetWidth2() >= canvas.GetHeight2() || y_ + height_ >= canvas.GetHeight2();
}

int32_t SurfaceBase::GetSensorHousing() const {
  return IsBezelless() ? static_cast<int32_t>(OrvelPlugin::GetSensorHousing()) : 0;
}

Padding SurfaceBase::GetBezellessSafeArea() const {
  Padding area(0, 0, 0, 0);
  if (!IsBezelless()) return area;
  const IntArray insets = OrvelPlugin::GetSafeArea(false);
  // A missing or short inset array yields zero padding instead of an out-of-range read.
  if (insets.IsNull() || insets.Length() < OrvelPlugin::SAFEAREA_MAX) return area;
  // Points to surface units: the 300-point layout at the surface's scale.
  const auto units = [this](int32_t points) { return sys::ToInt(static_cast<float>(points) * 300 / scaleRatio_); };
  const int32_t side = GetSensorHousing();
  // Only the side holding the sensor housing is padded, by its inset less 14 points and never
  // below zero. An inset of 44 leaves 30 points, which is 30 units at ratio 300 and 15 at 600. The
  // bottom inset is applied in full, but only on a canvas wider than high; the top stays zero.
  if (side == 3) area.Right = units(std::max(insets[OrvelPlugin::SAFEAREA_RIGHT] - 14, 0));
  if (side == 1) area.Left = units(std::max(insets[OrvelPlugin::SAFEAREA_LEFT] - 14, 0));
  const Canvas& canvas = Canvas::GetInstance();
  if (canvas.GetWidth2() > canvas.GetHeight2()) area.Bottom = units(insets[OrvelPlugin::SAFEAREA_BOTTOM]);
  return area;
}

// The inverse of LocalTouchToScreen, apart from rounding. With ratio 200 and the surface at x_ =
// 20, screen x 120 becomes (120 - 20) / 2 = 50, and converting back gives 50 * 2 + 20 = 120. The
// touch offset is added here and subtracted there, so the two must change together.
std::array<int32_t, 2> SurfaceBase::ScreenTouchToLocal(float x, float y) const {
  const double f = scaleRatio_ / 100.0;
  return {sys::ToInt((x - x_) / f), sys::ToInt((y + GetTouchOffset() - y_) / f)};
}

std::array<int32_t, 2> SurfaceBase::LocalTouchToScreen(float x, float y) const {
  const double f = scaleRatio_ / 100.0;
  return {sys::ToInt(x * f + x_), sys::ToInt(y * f + y_ - GetTouchOffset())};
}

// Unlike ScreenTouchToLocal, this adds no touch offset; the recorded position is used as it is.
std::array<int32_t, 2> SurfaceBase::recordToLocal(const MotionEventRecord& r) const {
  const double f = scaleRatio_ / 100.0;
  return {sys::ToInt((r.x - x_) / f), sys::ToInt((r.y - y_) / f)};
}

// Falls back to the second record when the first is empty. With both empty the result is (0, 0),
// which a caller cannot tell from a touch at the origin.
std::array<int32_t, 2> SurfaceBase::lastTouchLocal() const {
  const MotionEventRecord& r = !last_.IsEmpty() ? last_ : last2_;
  if (r.IsEmpty()) return {0, 0};
  return recordToLocal(r);
}

// Null without an application, and an empty point is passed on unconverted, so callers should test
// IsEmpty before using the coordinates.
Point SurfaceBase::GetMouseCursor() const {
  const IApplication* app = IApplication::GetCurrentApp();
  if (app == nullptr) return Point::Null;
  const Point p = app->GetMouseCursor();
  if (p.IsEmpty()) return p;
  return Point(sys::ToInt(static_cast<float>(p.X - x_) * 100 / scaleRatio_),
               sys::ToInt(static_cast<float>(p.Y - y_) * 100 / scaleRatio_), p.H, p.IsEmpty());
}

Point SurfaceBase::GetMouseCursor(int32_t viewX, int32_t viewY, int32_t cursorX, int32_t cursorY, int32_t camX,
                                  int32_t camY, int32_t zoom) const {
  // A held button drags: the cursor is not a pointing position then.
  if (engine::Input::State().GetMouseButton(engine::MouseButton::Left)) return Point::Null;
  if (const Point m = GetMouseCursor(); !m.IsEmpty()) {
    // Converts from view to camera space, with zoom as a percentage: m.X = 150, viewX = 50, zoom =
    // 200 and camX = 1000 give 1000 + 50 = 1050. Without a mouse position the cursor passed in is
    // returned unchanged.
    cursorX = camX + sys::Div((m.X - viewX) * 100, zoom);
    cursorY = camY + sys::Div((m.Y - viewY) * 100, zoom);
  }
  return Point(cursorX, cursorY, 0);
}

}  // namespace orvel
