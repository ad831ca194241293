#pragma once
// The framework's retained UI element: a named, positioned rectangle that
// draws and updates itself, owns child components and answers touch values
// like a form. Components hang in a tree whose roots are forms (FormBase is
// the root container); a component may also float above all forms.
// Applications derive from UIComponent and override its hooks.
//
// Drawing a component (Draw(g)) draws it at its stored place: it becomes
// Current, starts with the default font, is disabled for the draw when its
// parent is or (held by a form) when its form is not the top form, draws
// through OnDraw (registering no touch areas while disabled) and then its
// Form-mode children; the first draw also updates it once. Everything is
// restored however the draw ends. Updating runs OnUpdate of an enabled,
// visible component that was drawn (or of any with force), then the
// children that do not float.
//
// A component may render through its own offscreen target (Offscreen(),
// off until enabled): the target asks OffscreenLayout for its size, draws
// StaticRender once and DynamicRender whenever a refresh is pending or the
// component's form is on top; the component's OnDraw shows the image.
//
// A component leaves the tree when it is in no container any more, and is
// disposed then; a kept component (Keep) survives disposal, detached, until
// RemoveKeepComponents.
//
// In editor builds (Config::OMBRA_EDITOR) every component added to a
// container is mirrored by an engine scene object under "Components",
// named after its class and its name and carrying a MonoComponent, below the
// mirror of its parent component; the mirror follows its draws and goes
// when the component leaves its parents.
//
// UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "framework/app/TouchValue.h"
#include "engine/render/SceneObject.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/lang/Base.h"


namespace orvel {

class FormBase;
class Graphics;
class Keypad;
class SurfaceBase;
class TouchEvent;
class UIComponent;

using UIComponentPtr = std::shared_ptr<UIComponent>;

enum class DisplayModes : int32_t { Form = 0, Float = 1, Manual = 2 };
enum class KeyInputModes : int32_t { Disable = 0, Modeless = 1, Modal = 2 };

// What forms and components share for holding components.
class IComponentContainer {
 public:
  virtual ~IComponentContainer() = default;

  virtual std::vector<UIComponentPtr>& Components() = 0;
  virtual UIComponentPtr AddComponent(const UIComponentPtr& component, DisplayModes mode, int32_t layer) = 0;
  virtual UIComponentPtr AddComponent(const UIComponentPtr& component) = 0;
  virtual void RemoveComponent(const UIComponentPtr& component) = 0;

  // Look-ups, in the container's search order: the generic forms match a
  // kind or a kind derived from it, the type forms the exact type only.
  template <class T>
  std::shared_ptr<T> GetComponent() {
    for (const UIComponentPtr& c : SearchComponents()) {
      if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponents() {
    std::vector<std::shared_ptr<T>> found;
    for (const UIComponentPtr& c : SearchComponents()) {
      if (auto t = std::dynamic_pointer_cast<T>(c)) found.push_back(std::move(t));
    }
    return found;
  }
  template <class T>
  std::shared_ptr<T> GetComponent(const String& name);
  UIComponentPtr GetComponent(const std::type_info& type);
  std::vector<UIComponentPtr> GetComponents(const std::type_info& type);
  UIComponentPtr GetComponent(const std::type_info& type, const String& name);
  UIComponentPtr GetComponent(const String& name);

 protected:
  // The components the look-ups see, in order.
  virtual std::vector<UIComponentPtr> SearchComponents() = 0;
};

class UIComponent : public sys::Object, public IComponentContainer, public std::enable_shared_from_this<UIComponent> {
 public:
  using PreUpdateDelegate = std::function<void(UIComponent& component)>;
  using PreDrawDelegate = std::function<void(UIComponent& component, Graphics& g, SurfaceBase* surface)>;

  explicit UIComponent(const String& name);
  ~UIComponent() override;
  UIComponent(const UIComponent&) = delete;
  UIComponent& operator=(const UIComponent&) = delete;

  // The component being drawn or updated now.
  static UIComponent* Current() { return current_; }

  // --- the container ------------------------------------------------------
  std::vector<UIComponentPtr>& Components() override { return components_; }
  // Float components go to the first form up the tree (FormBase's floating
  // list); others become children of this component.
  UIComponentPtr AddComponent(const UIComponentPtr& component, DisplayModes mode, int32_t layer) override;
  UIComponentPtr AddComponent(const UIComponentPtr& component) override;
  void RemoveComponent(const UIComponentPtr& component) override;
  // The container bookkeeping of an add or a remove by `parent`; the last
  // remove disposes the component.
  void InvokeAddComponent(IComponentContainer* parent);
  void InvokeRemoveComponent(IComponentContainer* parent);
  int32_t GetContainerCount() const { return static_cast<int32_t>(parentContainers_.size()); }

  // --- place and look -------------------------------------------------------
  void SetPosition(float x, float y, float width, float height);
  float X() const { return x_; }
  float Y() const { return y_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  int32_t GetDrawCall() const { return drawCall_; }

  // --- frame ----------------------------------------------------------------
  void Update() { Update(false); }
  void Update(bool forceUpdate);
  void Draw(Graphics& g);
  void Draw(Graphics& g, float x, float y, float width, float height);

  // --- touch ----------------------------------------------------------------
  // The hooks when enabled (or current for the values); else the event is
  // not taken and the values are inactive.
  bool DoTouchEvent(TouchEvent& e);
  TouchValue DoGetTouchValue(int32_t type, int32_t index);
  bool DoSetTouchValue(int32_t type, int32_t value);

  // --- refresh ----------------------------------------------------------------
  // A refresh of everything is never narrowed to the dynamic part before the
  // next render; ignored while RefreshLock is set.
  void Refresh() { Refresh(false); }
  void Refresh(bool dynamicOnly);
  bool IsRefreshPending() const { return refresh_; }
  // -1 none, 0 everything, 1 the dynamic part only.
  int32_t GetRefreshKind() const { return dynamicOnly_; }
  // The render that consumes a pending refresh.
  void ClearRefresh();
  static inline bool RefreshLock = false;

  // --- life ---------------------------------------------------------------------
  // Detaches from form and parent; unless kept, disposes the children (last
  // first), runs OnDispose and marks the component disposed.
  virtual void Dispose();
  bool Keep() const { return keep_; }
  void SetKeep(bool keep);
  // Disposes every component ever kept (last first) and forgets them.
  static void RemoveKeepComponents();

  // The component's own keypad, only in the modal key-input mode.
  Keypad* GetKeypad() const;

  // --- editor mirror --------------------------------------------------------
  // The component's scene object in editor builds; null elsewhere.
  const std::shared_ptr<engine::SceneObject>& MirrorObject() const { return mirrorObject_; }
  // Editor builds only: makes the component's mirror under the scene object
  // "Components" (made when missing), named after its class without the
  // word "Component" and its name in brackets.
  static void AddComponentHierarchy(UIComponent& component);
  // The mirror's name of a component.
  static String MirrorName(const UIComponent& component);

  // --- offscreen ------------------------------------------------------------
  UIOffscreen& Offscreen() { return offscreen_; }
  const UIOffscreen& Offscreen() const { return offscreen_; }
  // The target's blur; false and nothing to set without a target. Switching
  // it off makes the next render draw whatever else holds.
  bool Blur() const;
  void SetBlur(bool blur);
  // 2 without a target.
  int32_t BlurCount() const;
  void SetBlurCount(int32_t count);
  // The target's callbacks: the size truncated from the component's, ARGB32
  // and point filter, then OnOffscreenLayout; the static content; the
  // dynamic content when it is due (false keeps the picture).
  void OffscreenLayout(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode);
  bool StaticRender(Graphics& g, orvel::Offscreen& offscreen);
  bool DynamicRender(Graphics& g, orvel::Offscreen& offscreen);

  String Name;
  FormBase* Form = nullptr;      // the form it belongs to, through its parents
  UIComponent* Parent = nullptr;  // null for a component held by a form
  bool Enable = false;
  int32_t Layer = 0;
  int32_t BackColor = 0;
  int32_t ForeColor = 0;
  KeyInputModes KeyInputMode = KeyInputModes::Disable;
  sys::ObjectPtr Tag;
  bool IsDispose = false;
  int32_t Alpha = 255;
  DisplayModes DisplayMode = DisplayModes::Form;
  sys::ObjectPtr Option;
  DisplayModes DefaultDisplayMode = DisplayModes::Form;
  int32_t DefaultLayer = 0;
  bool RenderEnable = true;
  bool Origin = true;  // draw relative to the current origin, else to (0, 0)
  PreUpdateDelegate PreUpdate;
  PreDrawDelegate PreDraw;

 protected:
  virtual void PositionChanged() {}
  virtual void SizeChanged() {}
  virtual void VisibleChanged() {}
  virtual void OnDispose() {}
  virtual void OnPreDraw(Graphics& /*g*/, SurfaceBase* /*surface*/) {}
  virtual void OnDraw(Graphics& /*g*/, float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
  virtual void OnPreUpdate() {}
  virtual void OnUpdate() {}
  virtual bool OnTouchEvent(TouchEvent& /*e*/) { return true; }
  virtual TouchValue GetTouchValue(int32_t /*type*/, int32_t /*index*/) { return TouchValue{}; }
  virtual bool SetTouchValue(int32_t /*type*/, int32_t /*value*/) { return false; }
  virtual void OnAddComponent(IComponentContainer* /*parent*/) {}
  virtual void OnRemoveComponent(IComponentContainer* /*parent*/) {}
  virtual void OnOffscreenLayout(int32_t& /*width*/, int32_t& /*height*/, int32_t& /*format*/,
                                 int32_t& /*filterMode*/) {}
  virtual void OnStaticRender(Graphics& /*g*/, orvel::Offscreen& /*offscreen*/) {}
  virtual void OnPreDynamicRender(Graphics& /*g*/, orvel::Offscreen& /*offscreen*/) {}
  virtual void OnDynamicRender(Graphics& /*g*/, orvel::Offscreen& /*offscreen*/) {}

  std::vector<UIComponentPtr> SearchComponents() override { return components_; }

 private:
  // The first form found from this component upwards.
  FormBase* formUpwards() const;
  void destroyMirror();
  void detach();

  static inline UIComponent* current_ = nullptr;
  int32_t drawCall_ = 0;
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  bool refresh_ = false;
  int32_t dynamicOnly_ = -1;
  bool visible_ = true;
  std::unique_ptr<Keypad> keypad_;
  std::vector<UIComponentPtr> components_;
  std::vector<IComponentContainer*> parentContainers_;
  bool keep_ = false;
  bool forceRender_ = false;
  std::shared_ptr<engine::SceneObject> mirrorObject_;
  // Last: its target refers to the component through its callbacks and is
  // disposed first.
  UIOffscreen offscreen_{*this};
};

template <class T>
std::shared_ptr<T> IComponentContainer::GetComponent(const String& name) {
  for (const UIComponentPtr& c : SearchComponents()) {
    if (c->Name != name) continue;
    if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
  }
  return nullptr;
}

// The behaviour on a component's editor mirror: it names the component the
// mirror stands for (the component destroys its mirror before it goes).
class MonoComponent : public engine::Behaviour {
 public:
  explicit MonoComponent(UIComponent* c) : component(c) {}
  UIComponent* component;
};

}  // namespace orvel
