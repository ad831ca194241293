/*
 * Runs the tree, frame, refresh and lifetime logic that derived components hook into. Adding a
 * component sets its Parent and Form and records the container; removing it from its last
 * container leads to Dispose, which takes it out of the lists. A first draw raises drawCall_ and
 * triggers an update, and later updates depend on that count. Refresh only sets flags, which
 * DynamicRender reads and clears when the offscreen target asks for a picture. The component at
 * work is held in the static current_, which Draw and Update save and put back, so nested calls
 * unwind correctly.
 */
#include "framework/graphics/UIComponent.h"

#include <algorithm>

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/Keypad.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "engine/sys/IntMath.h"

namespace orvel {

namespace {

// Shared owners of the components SetKeep was switched on for; they keep such a component alive
// after it has left its containers.
std::vector<UIComponentPtr>& KeepComponents() {
  static std::vector<UIComponentPtr> kept;
  return kept;
}

}  // namespace

UIComponentPtr IComponentContainer::GetComponent(const std::type_info& type) {
  for (const UIComponentPtr& c : SearchComponents()) {
    // typeid of the dereferenced pointer gives the dynamic type, so an object of a derived class
    // does not match its base here.
    if (typeid(*c) == type) return c;
  }
  return nullptr;
}

std::vector<UIComponentPtr> IComponentContainer::GetComponents(const std::type_info& type) {
  std::vector<UIComponentPtr> found;
  for (const UIComponentPtr& c : SearchComponents()) {
    if (typeid(*c) == type) found.push_back(c);
  }
  return found;
}

UIComponentPtr IComponentContainer::GetComponent(const std::type_info& type, const String& name) {
  for (const UIComponentPtr& c : SearchComponents()) {
    if (typeid(*c) == type && c->Name == name) return c;
  }
  return nullptr;
}

UIComponentPtr IComponentContainer::GetComponent(const String& name) {
  for (const UIComponentPtr& c : SearchComponents()) {
    if (c->Name == name) return c;
  }
  return nullptr;
}

UIComponent::UIComponent(const String& name) : Name(name), keypad_(std::make_unique<Keypad>()) {}

UIComponent::~UIComponent() {
  // Without this, Current() would go on returning a pointer to the destroyed component.
  if (current_ == this) current_ = nullptr;
  destroyMirror();
}

// ---- editor mirror ----

namespace {

bool editorBuild() { return Config::OMBRA_EDITOR.load(); }

// The class's own name: no namespace, no template arguments.
std::string className(const UIComponent& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangler returns a malloc buffer, hence std::free as the deleter. If demangling fails,
  // the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Template arguments go first, because they may contain "::" themselves:
  // "orvel::ListComponent<a::B>" becomes "orvel::ListComponent" and then "ListComponent".
  if (const size_t angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace

String UIComponent::MirrorName(const UIComponent& component) {
  std::string name = className(component);
  // Every occurrence is cut, wherever it stands: a ListComponent named menu gives "List", a tab
  // and "[menu]".
  for (size_t at = name.find("Component"); at != std::string::npos; at = name.find("Component")) {
    name.erase(at, std::string("Component").size());
  }
  return String::FromUtf8(name) + u"\t[" + component.Name + u"]";
}

void UIComponent::AddComponentHierarchy(UIComponent& component) {
  if (!editorBuild()) return;
  IApplication::RunOnUiThread(
      [&] {
        // All mirrors share one root object, so it is looked up before a new one is made.
        std::shared_ptr<engine::SceneObject> root = engine::SceneObject::Find("Components");
        if (!root) root = engine::SceneObject::Create("Components");
        auto mirror = engine::SceneObject::Create(MirrorName(component).ToUtf8());
        mirror->SetParent(root);
        mirror->AddBehaviour<MonoComponent>(&component);
        component.mirrorObject_ = std::move(mirror);
      },
      true);
}

void UIComponent::destroyMirror() {
  if (!mirrorObject_) return;
  // Moving the pointer out leaves the member null before the object is destroyed, so a repeated
  // call returns at the test above.
  std::shared_ptr<engine::SceneObject> mirror = std::move(mirrorObject_);
  IApplication::RunOnUiThread([&] { engine::SceneObject::Destroy(mirror); }, true);
}

FormBase* UIComponent::formUpwards() const {
  for (const UIComponent* c = this; c != nullptr; c = c->Parent) {
    if (c->Form != nullptr) return c->Form;
  }
  return nullptr;
}

UIComponentPtr UIComponent::AddComponent(const UIComponentPtr& component, DisplayModes mode, int32_t layer) {
  if (!component) return component;
  if (mode == DisplayModes::Float) {
    // Floating components always live in a form's list.
    if (FormBase* form = formUpwards()) return form->AddComponent(component, mode, layer);
  }
  component->DisplayMode = mode;
  component->Layer = layer;
  components_.push_back(component);
  // Parent and Form are set before InvokeAddComponent so that the OnAddComponent hook can already
  // use them.
  component->Parent = this;
  component->Form = formUpwards();
  component->InvokeAddComponent(this);
  return component;
}

UIComponentPtr UIComponent::AddComponent(const UIComponentPtr& component) {
  return AddComponent(component, component->DefaultDisplayMode, component->DefaultLayer);
}

void UIComponent::RemoveComponent(const UIComponentPtr& component) {
  // The child list is not edited here. Once the component has no container left, Dispose reaches
  // detach, which erases it from components_.
  if (component) component->InvokeRemoveComponent(this);
}

void UIComponent::InvokeAddComponent(IComponentContainer* parent) {
  // One entry is stored per add, so a component added twice to the same container needs two
  // removes before it is disposed.
  parentContainers_.push_back(parent);
  if (editorBuild()) {
    if (!mirrorObject_) AddComponentHierarchy(*this);
    // The cast gives null when the container is not a component, such as a form; the mirror then
    // stays directly below "Components".
    const auto* owner = dynamic_cast<UIComponent*>(parent);
    if (mirrorObject_ && owner != nullptr && owner->mirrorObject_) {
      IApplication::RunOnUiThread([&] { mirrorObject_->SetParent(owner->mirrorObject_); }, true);
    }
  }
  OnAddComponent(parent);
  offscreen_.ResetOffscreen();
}

void UIComponent::InvokeRemoveComponent(IComponentContainer* parent) {
  // The container's list may hold the last owner of this component.
  const std::shared_ptr<UIComponent> self = weak_from_this().lock();
  auto it = std::find(parentContainers_.begin(), parentContainers_.end(), parent);
  if (it != parentContainers_.end()) parentContainers_.erase(it);
  OnRemoveComponent(parent);
  if (parentContainers_.empty()) Dispose();
  offscreen_.ResetOffscreen();
}

void UIComponent::SetPosition(float x, float y, float width, float height) {
  x_ = x;
  y_ = y;
  // This hook still sees the old width and height; SizeChanged sees the whole new rectangle.
  PositionChanged();
  width_ = width;
  height_ = height;
  SizeChanged();
}

void UIComponent::SetVisible(bool visible) {
  visible_ = visible;
  VisibleChanged();
}

void UIComponent::Update(bool forceUpdate) {
  if (KeyInputMode == KeyInputModes::Modal) keypad_->DecideKeyState();
  OnPreUpdate();
  if (PreUpdate) PreUpdate(*this);
  // The keypad decision and the pre-update hooks above run even for a hidden, disabled or undrawn
  // component. This return also holds back the children. The force flag covers this component
  // alone, as children are updated with false.
  if (!(forceUpdate || (Enable && visible_ && drawCall_ > 0))) return;
  {
    UIComponent* previous = current_;
    Canvas& canvas = Canvas::GetInstance();
    Keypad* previousKeypad = &canvas.CurrentKeypad();
    const bool modal = KeyInputMode == KeyInputModes::Modal;
    // The enclosing block ends before the children update, so they do not run with this component
    // as Current or with its modal keypad.
    struct Restore {
      UIComponent* previous;
      Keypad* keypad;
      bool modal;
      ~Restore() {
        current_ = previous;
        // If the focus keypad was current before, null is set rather than a pointer to it.
        if (modal) Canvas::GetInstance().SetCurrentKeypad(keypad == &Canvas::GetInstance().GetFocusKeypad() ? nullptr : keypad);
      }
    } restore{previous, previousKeypad, modal};
    current_ = this;
    if (modal) canvas.SetCurrentKeypad(keypad_.get());
    OnUpdate();
  }
  // Children may be removed while they update: walk a copy.
  const std::vector<UIComponentPtr> children = components_;
  for (const UIComponentPtr& child : children) {
    if (child->DisplayMode != DisplayModes::Float) child->Update(false);
  }
}

void UIComponent::Draw(Graphics& g) {
  UIComponent* previous = current_;
  current_ = this;
  const std::shared_ptr<Font> callerFont = g.GetFont();
  // Enable is overwritten below for the length of the draw only; the saved value brings back the
  // component's own setting.
  const bool enable = Enable;
  const bool pushOrigin = !Origin;
  struct Restore {
    Graphics& g;
    UIComponent& self;
    UIComponent* previous;
    std::shared_ptr<Font> font;
    bool enable;
    bool popOrigin;
    ~Restore() {
      if (popOrigin) g.PopOrigin();
      g.SetFont(font);
      self.Enable = enable;
      current_ = previous;
    }
  } restore{g, *this, previous, callerFont, enable, pushOrigin};
  if (pushOrigin) g.PushOrigin(0, 0, false);
  // Every component starts with the default font.
  g.SetFont(std::make_shared<Font>());
  SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  OnPreDraw(g, surface);
  if (PreDraw) PreDraw(*this, g, surface);
  if (DisplayMode != DisplayModes::Float) {
    if (Parent != nullptr) {
      // The parent is normally inside its own Draw here, so its Enable already carries the value
      // lowered for a form that is not on top, and that state passes down the tree. A child takes
      // the parent's value even if its own was false, whereas a component held directly by a form
      // is only ever switched off.
      Enable = Parent->Enable;
    } else if (Form != nullptr) {
      FormManagerBase* fm = Form->GetFormManager();
      const FormPtr top = fm ? fm->GetTopForm() : nullptr;
      if (top.get() != Form) Enable = false;
    }
  }
  if (Alpha != 255) {
    // The two values add up to 255: Alpha 128 gives 128 and 127. An Alpha of 255 needs no render
    // mode.
    g.PushRenderMode(Graphics::OP_ADD, Alpha, 255 - Alpha);
    struct Pop {
      Graphics& g;
      ~Pop() { g.PopRenderMode(); }
    } pop{g};
    Draw(g, x_, y_, width_, height_);
  } else {
    Draw(g, x_, y_, width_, height_);
  }
  if (mirrorObject_) mirrorObject_->SetPosition({x_, y_, 0});
}

void UIComponent::Draw(Graphics& g, float x, float y, float width, float height) {
  // A hidden component neither stores the new place nor counts the draw, so its first update waits
  // until it is drawn visibly.
  if (!visible_) return;
  x_ = x;
  y_ = y;
  PositionChanged();
  width_ = width;
  height_ = height;
  SizeChanged();
  // The count must rise before the call to Update, which skips OnUpdate while it is 0. Children
  // not drawn yet get only their pre-update step from that call and their first OnUpdate in their
  // own first draw.
  ++drawCall_;
  if (drawCall_ == 1) {
    Update(false);
    if (offscreen_.Enable() && offscreen_.Object()) offscreen_.Object()->Render();
  }
  // A fully transparent component has been counted and updated by now, but neither it nor its
  // children are drawn.
  if (Alpha < 1) return;
  SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  if (!Enable && surface != nullptr) {
    // A disabled component registers no touch areas.
    const bool regist = surface->RegistTouch();
    surface->SetTouchRegistEnable(false);
    // The flag is put back before the children draw; they take Enable from this component and
    // switch touch registration off for themselves.
    struct Back {
      SurfaceBase* surface;
      bool regist;
      ~Back() { surface->SetTouchRegistEnable(regist); }
    } back{surface, regist};
    OnDraw(g, x, y, width, height);
  } else {
    OnDraw(g, x, y, width, height);
  }
  const std::vector<UIComponentPtr> children = components_;
  for (const UIComponentPtr& child : children) {
    // Manual children are updated by Update but not drawn here.
    if (child->DisplayMode == DisplayModes::Form) child->Draw(g);
  }
}

bool UIComponent::DoTouchEvent(TouchEvent& e) { return Enable ? OnTouchEvent(e) : true; }

TouchValue UIComponent::DoGetTouchValue(int32_t type, int32_t index) {
  // The test for current_ lets a component reach its own values while it draws, even when Draw has
  // lowered Enable.
  if (Enable || current_ == this) return GetTouchValue(type, index);
  return TouchValue{};
}

bool UIComponent::DoSetTouchValue(int32_t type, int32_t value) {
  if (Enable || current_ == this) return SetTouchValue(type, value);
  return false;
}

void UIComponent::Refresh(bool dynamicOnly) {
  if (RefreshLock) return;
  refresh_ = true;
  // Kind 0 sticks until ClearRefresh: Refresh(false) then Refresh(true) stays 0, while
  // Refresh(true) then Refresh(false) goes from 1 to 0.
  if (dynamicOnly_ != 0) dynamicOnly_ = dynamicOnly ? 1 : 0;
}

void UIComponent::ClearRefresh() {
  refresh_ = false;
  dynamicOnly_ = -1;
}

void UIComponent::detach() {
  if (Form != nullptr || Parent != nullptr) destroyMirror();
  if (Form != nullptr) {
    auto& list = Form->Components();
    std::erase_if(list, [&](const UIComponentPtr& c) { return c.get() == this; });
    Form = nullptr;
  }
  if (Parent != nullptr) {
    // The list is taken before Parent is cleared, since it is reached through that pointer.
    // Erasing may drop the last owner, which is why Dispose holds one of its own.
    auto& list = Parent->components_;
    Parent = nullptr;
    std::erase_if(list, [&](const UIComponentPtr& c) { return c.get() == this; });
  }
}

void UIComponent::Dispose() {
  // The lists may hold the last owner of this component.
  const std::shared_ptr<UIComponent> self = weak_from_this().lock();
  detach();
  // A kept component stops here, detached but with its children intact and IsDispose unset. The
  // loop below ends only because each child's detach erases it from components_, so an override of
  // Dispose must still detach.
  if (keep_) return;
  while (!components_.empty()) components_.back()->Dispose();
  OnDispose();
  IsDispose = true;
}

void UIComponent::SetKeep(bool keep) {
  if (keep && !keep_) {
    if (const std::shared_ptr<UIComponent> self = weak_from_this().lock()) {
      auto& kept = KeepComponents();
      // The search avoids a second entry when keep is switched on, off and on again; switching it
      // off does not take the component out of the list.
      if (std::find(kept.begin(), kept.end(), self) == kept.end()) kept.push_back(self);
    }
  }
  keep_ = keep;
}

void UIComponent::RemoveKeepComponents() {
  auto& kept = KeepComponents();
  while (!kept.empty()) {
    // The entry is copied and popped before Dispose runs, so hooks that change the list do not
    // disturb the loop. keep_ must be cleared first, or Dispose would return after detaching.
    const UIComponentPtr c = kept.back();
    kept.pop_back();
    if (!c->IsDispose) {
      c->keep_ = false;
      c->Dispose();
    }
  }
}

bool UIComponent::Blur() const { return offscreen_.Object() ? offscreen_.Object()->Blur() : false; }

void UIComponent::SetBlur(bool blur) {
  const std::shared_ptr<orvel::Offscreen>& object = offscreen_.Object();
  if (!object) return;
  // Going from blurred to sharp needs a new picture even when no refresh is pending, so
  // DynamicRender is made to pass its checks once.
  if (!blur && object->Blur()) forceRender_ = true;
  object->SetBlur(blur);
}

int32_t UIComponent::BlurCount() const { return offscreen_.Object() ? offscreen_.Object()->BlurCount() : 2; }

void UIComponent::SetBlurCount(int32_t count) {
  if (offscreen_.Object()) offscreen_.Object()->SetBlurCount(count);
}

void UIComponent::OffscreenLayout(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) {
  width = sys::ToInt(width_);
  height = sys::ToInt(height_);
  format = static_cast<int32_t>(Image::Format::ARGB32);
  filterMode = static_cast<int32_t>(Image::Filter::Point);
  // The defaults are filled in first, so an override changes just the values it cares about.
  OnOffscreenLayout(width, height, format, filterMode);
}

bool UIComponent::StaticRender(Graphics& g, orvel::Offscreen& offscreen) {
  OnStaticRender(g, offscreen);
  return true;
}

bool UIComponent::DynamicRender(Graphics& g, orvel::Offscreen& offscreen) {
  OnPreDynamicRender(g, offscreen);
  if (!forceRender_) {
    // Returning here leaves a pending refresh in place, to be served once the component can
    // render.
    if (Form == nullptr || drawCall_ == 0 || !RenderEnable) return false;
    FormManagerBase* fm = Form->GetFormManager();
    const bool top = fm != nullptr && fm->GetTopForm().get() == Form;
    // A component on a covered form keeps its picture unless a refresh is pending or the target is
    // still empty; on the top form it is rendered on each request.
    if (!refresh_ && !offscreen.IsEmpty() && !top) return false;
  }
  forceRender_ = false;
  g.GLClear(true, true, true, BackColor);
  // Static content is drawn again only for a pending refresh of everything, not for kind 1 or for
  // a render caused by the top form alone.
  if (refresh_ && dynamicOnly_ != 1) offscreen.RenderStatics();
  OnDynamicRender(g, offscreen);
  ClearRefresh();
  return true;
}

// The keypad exists in every mode but is handed out only in Modal, the mode in which Update makes
// it current.
Keypad* UIComponent::GetKeypad() const { return KeyInputMode == KeyInputModes::Modal ? keypad_.get() : nullptr; }

}  // namespace orvel
