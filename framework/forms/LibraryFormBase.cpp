/*
 * Serves as the common base for screens that handle their own keys and touches, and supplies
 * drawing helpers in one window style. Init finds the game's surface and registers a hook there;
 * Finish takes it off again, and both need the form to be on a manager's stack. A touch on a
 * button or arrow area runs from the hook through OnTouchEvent to Set, which writes the area's
 * packed value into the top form, and a released button then clicks a key on the canvas. Screens
 * therefore react to touch through the same selection and key state as to real keys.
 */
#include "framework/forms/LibraryFormBase.h"

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

// The counters run from 0 to 2147483646 and then restart at 0. The sum before the modulo is at
// most 2147483647, so it never overflows a signed 32-bit number.
constexpr int32_t kCountWrap = 2147483647;

// The low half of a touch value as a signed number.
int32_t LowHalf(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

// Parts of the window frames, in the window style's colours.
constexpr int32_t kFrameOuter = static_cast<int32_t>(0xFF5A3A1Eu);
constexpr int32_t kFrameInner = static_cast<int32_t>(0xFFF5ECD2u);
constexpr int32_t kTitleBar = static_cast<int32_t>(0xFF7A4E26u);
constexpr int32_t kButton = static_cast<int32_t>(0xFFE6D6B0u);
constexpr int32_t kButtonFocused = static_cast<int32_t>(0xFFFFF8E0u);
constexpr int32_t kCurrentBar = static_cast<int32_t>(0xFFC8E8F8u);

}  // namespace

LibraryFormBase::LibraryFormBase(int32_t id) : FormBase(id) {}

LibraryFormBase::~LibraryFormBase() = default;

// Finds the owning shared pointer by comparing raw addresses on the stack, as the hook calls need
// a shared pointer and not `this`. The form's own manager is asked first, the global one only when
// none is set.
std::shared_ptr<FormBase> LibraryFormBase::SelfOnStack() const {
  FormManagerBase* fm = GetFormManager();
  if (!fm) fm = FormManagerBase::GetInstance();
  if (!fm) return nullptr;
  for (const FormPtr& form : fm->GetForms()) {
    if (form.get() == this) return form;
  }
  return nullptr;
}

bool LibraryFormBase::Init() {
  app_ = IApplication::GetCurrentApp();
  canvas_ = &Canvas::GetInstance();
  update_ = 0;
  draw_ = 0;
  canvas_->DecideKeyState();
  if (SurfaceManagerBase* surfaces = canvas_->GetSurfaceManager()) {
    for (const std::shared_ptr<SurfaceBase>& surface : surfaces->GetSurfaceList()) {
      if (surface && surface->GetTypeName().Contains(u"GameView")) {
        // view_ is a weak pointer, so this screen does not keep the surface alive; every use has
        // to lock it first.
        view_ = surface;
        break;
      }
    }
  }
  if (const std::shared_ptr<SurfaceBase> view = view_.lock()) {
    if (const std::shared_ptr<FormBase> self = SelfOnStack()) {
      // The hook captures only a weak pointer, so the lambda itself does not prolong the form's
      // life. Once the form is gone it answers true and the touch goes on to the surface.
      std::weak_ptr<FormBase> weak = self;
      view->RegistTouchEventHook(self, [weak](TouchEvent& e) {
        const std::shared_ptr<FormBase> form = weak.lock();
        auto* screen = dynamic_cast<LibraryFormBase*>(form.get());
        return screen ? screen->OnTouchEvent(e) : true;
      });
    }
  }
  return true;
}

bool LibraryFormBase::Update() {
  update_ = (update_ + 1) % kCountWrap;
  return true;
}

void LibraryFormBase::Draw(Graphics& /*g*/) { draw_ = (draw_ + 1) % kCountWrap; }

bool LibraryFormBase::Finish() {
  if (const std::shared_ptr<SurfaceBase> view = view_.lock()) {
    // Unhooking looks the form up on the stack again, so Finish has to run before the form is
    // taken off it.
    if (const std::shared_ptr<FormBase> self = SelfOnStack()) view->UnregistTouchEventHook(self);
  }
  return true;
}

int32_t LibraryFormBase::GetTouchValue(int32_t type, int32_t /*index*/) {
  if (type >= VALUE_SELECT && type <= VALUE_SELECT + 0xFFFF) return select_;
  return 0;
}

void LibraryFormBase::SetTouchValue(int32_t type, int32_t value) {
  if (type >= VALUE_SELECT && type <= VALUE_SELECT + 0xFFFF) {
    select_ = value;
  } else if (type >= VALUE_KEY && type <= VALUE_KEY + 0xFFFF) {
    // The mask keeps the shift within 0 to 31: value 5 clicks key 32 (1 << 5), and value 33 clicks
    // key 2.
    Canvas::GetInstance().KeyClick(1 << (value & 31));
  }
}

bool LibraryFormBase::OnTouchEvent(TouchEvent& e) {
  if (!e.component) return true;
  switch (e.component->id) {
    // Both cases return false whatever the event type, so even a press that changes nothing here
    // is kept from the surface.
    case ID_ARROW: OnTouchArrow(e.type, e.component->value, e); return false;
    case ID_DLGCMD: OnTouchDlgCmd(e.type, e.component->value, e); return false;
    default: return true;
  }
}

void LibraryFormBase::OnTouchDlgCmd(int32_t type, int32_t v, TouchEvent& e) {
  if (type != TouchEvent::TYPE_UP && type != TouchEvent::TYPE_ENTER) return;
  // The focus moves before the key is clicked, so the click applies to the touched button and not
  // to the one focused earlier.
  Set(v, e.component);
  if (type == TouchEvent::TYPE_UP) Canvas::GetInstance().KeyClick(GetKey(e.component, Canvas::KEY_SELECT));
}

void LibraryFormBase::OnTouchArrow(int32_t type, int32_t v, TouchEvent& e) {
  if (type == TouchEvent::TYPE_CLICK) Set(v, e.component);
}

// A type within the signed 16-bit range counts as a bare kind; anything larger is shifted down
// first. The argument is masked so that a negative one cannot spill into the kind: Join(2, -1)
// gives 0x2FFFF, from which LowHalf reads -1 again.
int32_t LibraryFormBase::Join(int32_t type, int32_t v) {
  const int32_t high = (type >= -32768 && type <= 32767) ? type : (type >> 16);
  return static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | (static_cast<uint32_t>(v) & 0xFFFFu));
}

// The pointer is borrowed from the stack and may be null. Use it at once and do not store it,
// since the form can be closed later.
FormBase* LibraryFormBase::GetTouchValueAccessor() {
  FormManagerBase* fm = FormManagerBase::GetInstance();
  return fm ? fm->GetTopForm().get() : nullptr;
}

int32_t LibraryFormBase::Get(FormBase* va, int32_t type) {
  return va ? va->DoGetTouchValue(type & ~0xFFFF, 0) : 0;
}

void LibraryFormBase::Set(FormBase* va, int32_t value, const TouchComponentPtr& c) {
  Set(va, value & ~0xFFFF, LowHalf(value), c);
}

void LibraryFormBase::Set(FormBase* va, int32_t type, int32_t value, const TouchComponentPtr& c) {
  if (!va) return;
  // A value of kind 0 writes nothing itself, yet the extra values below still apply. Each of those
  // carries its own kind: 0x20003 is passed on as kind 0x20000 with value 3.
  if ((type & ~0xFFFF) != 0) va->DoSetTouchValue(type & ~0xFFFF, value);
  if (c && c->option && !c->option->extendValues.IsNull()) {
    for (const int32_t extra : c->option->extendValues) va->DoSetTouchValue(extra & ~0xFFFF, LowHalf(extra));
  }
}

int32_t LibraryFormBase::GetKey(const TouchComponentPtr& c, int32_t defaultKey) {
  if (c && c->option && !c->option->keys.IsNull() && c->option->keys.Length() > 0) return c->option->keys[0];
  return defaultKey;
}

void LibraryFormBase::AddTouch(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                               TouchOption::Ptr option) {
  SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  if (!surface) return;
  FormManagerBase* fm = FormManagerBase::GetInstance();
  if (!fm) return;
  // Only the top screen's areas become touchable.
  if (fm->GetCurrentForm() != fm->GetTopForm()) return;
  surface->AddTouchComponent(id, x, y, w, h, value, std::move(option));
}

void LibraryFormBase::AddTouch(Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                               TouchOption::Ptr option) {
  // Drawing is relative to the graphics origin but touch areas are not, so the origin is added to
  // the position; the size stays as it is.
  AddTouch(id, x + g.GetOriginX(), y + g.GetOriginY(), w, h, value, std::move(option));
}

void LibraryFormBase::AddTouch(int32_t id, TouchOption::Ptr option) {
  const std::array<int32_t, 2> size = GetScreenSize();
  AddTouch(id, 0, 0, size[0], size[1], 0, std::move(option));
}

bool LibraryFormBase::IsPushSoftLabel(const String& softlabel, int32_t key) {
  Canvas& canvas = Canvas::GetInstance();
  const struct {
    int32_t id;
    int32_t key;
  } softKeys[] = {{Canvas::SOFT_KEY_1, Canvas::KEY_SOFT1}, {Canvas::SOFT_KEY_2, Canvas::KEY_SOFT2},
                  {Canvas::SOFT_KEY_3, Canvas::KEY_SOFT3}};
  for (const auto& soft : softKeys) {
    // The null test keeps a null label from matching a soft key that has no label.
    if (!softlabel.IsNull() && canvas.GetSoftLabel(soft.id) == softlabel && canvas.CheckKeyPulse(soft.key)) return true;
  }
  return key != 0 && canvas.CheckKeyPulse(key);
}

String LibraryFormBase::LT(const String& text) { return Language::TranslateText(text, true); }

// The text is translated before the argument goes in, so the lookup sees the unfilled text and the
// argument stays untranslated.
String LibraryFormBase::LT(const String& text, const String& arg) { return StringUtil::Replace(LT(text), arg); }

String LibraryFormBase::LT(const String& text, int64_t arg) { return LT(text, JString::ValueOf(arg)); }

String LibraryFormBase::Replace(const String& text, const String& arg) { return StringUtil::Replace(text, arg); }

String LibraryFormBase::Replace(const String& text, const String& oldStr, const String& newStr) {
  return StringUtil::Replace(text, oldStr, newStr);
}

std::array<int32_t, 2> LibraryFormBase::GetScreenSize() {
  IApplication* app = IApplication::GetCurrentApp();
  if (!app) return {240, 280};
  const float scale = app->GetScaleRatio(false);
  // The ratio is a percentage: a width of 480 at ratio 200 gives 240 design units.
  return {sys::ToInt(static_cast<float>(app->GetWidth()) * 100.0f / scale),
          sys::ToInt(static_cast<float>(app->GetHeight()) * 100.0f / scale)};
}

std::array<int32_t, 2> LibraryFormBase::GetScreenSize(const Graphics& g) {
  IApplication* app = IApplication::GetCurrentApp();
  const float scale = app ? app->GetScaleRatio(false) : 100.0f;
  const std::array<int32_t, 4>& rect = g.GetRenderRectangle();
  // An empty render rectangle falls back to the application's size.
  if (rect[2] <= 0 || rect[3] <= 0) return GetScreenSize();
  return {sys::ToInt(static_cast<float>(rect[2]) * 100.0f / scale),
          sys::ToInt(static_cast<float>(rect[3]) * 100.0f / scale)};
}

void LibraryFormBase::DrawDimmer(Graphics& g, int32_t width, int32_t height, int32_t alpha) {
  g.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), Graphics::GetColorOfRGB(0, 0, 0, alpha));
}

void LibraryFormBase::DrawWindow(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, const String& title) {
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  // The frame reaches 8 units beyond the given rectangle on each side, so callers must leave that
  // margin. The inner shape is painted over the outer one and leaves a ring 3 units wide; the
  // order matters.
  g.FillRoundRect(fx - 8, fy - 8, fw + 16, fh + 16, 6, kFrameOuter);
  g.FillRoundRect(fx - 5, fy - 5, fw + 10, fh + 10, 4, kFrameInner);
  g.FillRect(fx, fy, fw, 21, kTitleBar);
  if (!title.IsNull()) DrawTextBox(g, title, fx, fy + 3, fw, 16, COLOR_TITLE, 6, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

void LibraryFormBase::DrawBar(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t frame) {
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w);
  // Any frame other than 2 or 3 is drawn plain.
  g.FillRoundRect(fx, fy, fw, 21, 4, frame == 3 ? kCurrentBar : frame == 2 ? kButtonFocused : kButton);
  if (frame == 2) g.FillRect(fx + 4, fy + 18, fw - 8, 2, COLOR_FOCUS);
}

void LibraryFormBase::DrawButton(Graphics& g, int32_t x, int32_t y, int32_t w, const String& label, bool focused) {
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w);
  DrawBar(g, x, y, w, focused ? 2 : 1);
  DrawTextBox(g, label, fx, fy + 2, fw, 16, focused ? COLOR_FOCUS : COLOR_TEXT, 6,
              Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

void LibraryFormBase::DrawTextBox(Graphics& g, const String& text, float x, float y, float w, float h, int32_t color,
                                  int32_t lineSpace, int32_t anchor) {
  if (text.IsNull() || text.IsEmpty()) return;
  TextLayout layout;
  layout.SetSize(w, h);
  layout.SetLineSpace(lineSpace);
  layout.SetAnchor(anchor);
  layout.SetColor(color);
  if (g.GetFont()) layout.SetFont(*g.GetFont());
  layout.SetText(text);
  // Each block has its own font, colour and position within the box. The layout has already
  // applied the caller's anchor, so blocks are drawn from their top left corner; using the anchor
  // again would shift them twice.
  for (const auto& block : layout.GetTextBlocks()) {
    // Skipping happens before PushFont, so each push keeps its matching pop.
    if (!block || block->GetText().IsNull() || block->GetText().IsEmpty()) continue;
    g.PushFont(std::make_shared<Font>(block->GetFont()));
    g.SetColor(block->GetColor());
    g.DrawString(block->GetText(), x + block->GetX(), y + block->GetY(), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    g.PopFont();
  }
}

}  // namespace orvel
