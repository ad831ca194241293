/*
 * Gives forms their shared behaviour: a component list, calls to the form manager, soft labels and
 * controller key codes. Much of it depends on the manager pointer: before the first push, Push and
 * Pop do nothing and labels are not stored. Update and draw passes run over a copy of the
 * component list, so a component may add or remove others during a pass. Key codes are checked
 * against the last automatic cancel when they are read, not when they are set.
 */
#include "framework/forms/FormBase.h"

#include <typeinfo>

#include "engine/sys/TypeName.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/Joystick.h"
#include "framework/forms/FormManagerBase.h"

namespace orvel {

FormBase::FormBase(int32_t id) : id_(id) {}

FormBase::~FormBase() {
  for (const UIComponentPtr& c : components_) {
    // A component that has since moved to another form keeps that owner; only pointers to this
    // form are cleared, as they would dangle.
    if (c && c->Form == this) c->Form = nullptr;
  }
}

// The component has its mode, layer and form and is in the list before its own hook runs, so the
// hook sees the finished state. Null is handed back without being added.
UIComponentPtr FormBase::AddComponent(const UIComponentPtr& component, DisplayModes mode, int32_t layer) {
  if (!component) return component;
  component->DisplayMode = mode;
  component->Layer = layer;
  components_.push_back(component);
  component->Form = this;
  component->InvokeAddComponent(this);
  return component;
}

UIComponentPtr FormBase::AddComponent(const UIComponentPtr& component) {
  return AddComponent(component, component->DefaultDisplayMode, component->DefaultLayer);
}

void FormBase::RemoveComponent(const UIComponentPtr& component) {
  if (component) component->InvokeRemoveComponent(this);
}

void FormBase::UpdateComponents() {
  // The copy shares ownership, so a component removed during the pass stays alive and still gets
  // its turn in it.
  const std::vector<UIComponentPtr> list = components_;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->DisplayMode != DisplayModes::Float) (*it)->Update(false);
  }
}

void FormBase::DrawComponents(Graphics& g) {
  const std::vector<UIComponentPtr> list = components_;
  for (const UIComponentPtr& c : list) {
    if (c->DisplayMode == DisplayModes::Form) c->Draw(g);
  }
}

void FormBase::DrawComponents(Graphics& g, int32_t beginLayer, int32_t lastLayer) {
  const std::vector<UIComponentPtr> list = components_;
  for (const UIComponentPtr& c : list) {
    if (c->DisplayMode == DisplayModes::Form && c->Layer >= beginLayer && c->Layer <= lastLayer) c->Draw(g);
  }
}

std::vector<UIComponentPtr> FormBase::SearchComponents() {
  std::vector<UIComponentPtr> found = components_;
  FormManagerBase* fm = GetFormManager();
  if (!fm) return found;
  for (const FormPtr& form : fm->GetForms()) {
    // This form's own floating components are already in the list and would appear twice.
    if (form.get() == this) continue;
    for (const UIComponentPtr& c : form->components_) {
      if (c->DisplayMode == DisplayModes::Float) found.push_back(c);
    }
  }
  return found;
}

bool FormBase::IsAlive() const {
  const int32_t mode = GetProcessMode();
  return mode >= FormManagerBase::MODE_PREUPDATE && mode <= FormManagerBase::MODE_DRAW;
}

bool FormBase::CheckUsable() const {
  return GetFormManager() != nullptr && GetProcessMode() != FormManagerBase::MODE_FINISH;
}

void FormBase::SetSoftLabel(const String& left, const String& right, const String& soft3, const String& soft4) {
  if (!CheckUsable()) return;
  leftSoftLabel_ = left;
  rightSoftLabel_ = right;
  softLabel3_ = soft3;
  softLabel4_ = soft4;
  showSoftLabels();
}

void FormBase::showSoftLabels() const {
  Canvas::GetInstance().SetSoftLabel(leftSoftLabel_, rightSoftLabel_, softLabel3_, softLabel4_);
}

void FormBase::SetFrameRate(int32_t frameRate, int32_t updateFrameRate, bool frameSkip) {
  frameRate_ = frameRate;
  updateFrameRate_ = updateFrameRate == -1 ? frameRate : updateFrameRate;
  frameSkip_ = frameSkip;
}

bool FormBase::Push(const std::shared_ptr<FormBase>& form) {
  FormManagerBase* fm = GetFormManager();
  if (!fm) return true;
  // The manager's stack holds this form, so a shared owner exists.
  const int32_t index = fm->GetFormIndex(this);
  // A form off the stack cannot serve as the place to push above, so null is passed instead.
  return fm->Push(index < 0 ? nullptr : fm->GetForm(index), form, false);
}

bool FormBase::Pop() {
  FormManagerBase* fm = GetFormManager();
  if (!fm) return true;
  const int32_t index = fm->GetFormIndex(this);
  // A form off the stack has nothing left to pop.
  if (index < 0) return true;
  return fm->Pop(fm->GetForm(index));
}

int32_t FormBase::GetJoystickKeycode(int32_t index) const {
  if (index < 0 || index >= JOYIDX_END) sys::ThrowIndexOutOfRange();
  const auto i = static_cast<std::size_t>(index);
  // A cancel at frame 100 answers 0 in frames 100 to 104 and the stored code from 105 on.
  if (Joystick::AutoDisplayAssign() && !joystickAssigned_[i] &&
      IApplication::TotalFrames() - joystickCancelFrame_[i] < 5) {
    return 0;
  }
  return joystickKeycode_[i];
}

void FormBase::SetAutoCancelJoystick(int32_t button) {
  if (!Joystick::AutoDisplayAssign() || button < 0 || button >= JOYIDX_END) return;
  const auto i = static_cast<std::size_t>(button);
  if (!joystickAssigned_[i]) joystickCancelFrame_[i] = IApplication::TotalFrames();
}

bool FormBase::IsJoystickAssigned(int32_t index) const {
  if (index < 0 || index >= JOYIDX_END) sys::ThrowIndexOutOfRange();
  return joystickAssigned_[static_cast<std::size_t>(index)];
}

// The index is not checked here, so callers must pass 0 to JOYIDX_END - 1, as the public setters
// do with their constants. A button once marked as assigned stays so.
void FormBase::setJoystickKeycode(int32_t index, int32_t keycode) {
  joystickKeycode_[static_cast<std::size_t>(index)] = keycode;
  joystickAssigned_[static_cast<std::size_t>(index)] = true;
}

String FormBase::GetTypeName() const {
  // Worked out at first use, since typeid inside this base's constructor would name the base and
  // not the derived class. call_once lets several threads ask at the same time.
  std::call_once(typeNameOnce_, [this] {
    const String dotted = sys::DottedTypeName(typeid(*this));
    const std::u16string_view view = dotted.View();
    const std::size_t dot = view.rfind(u'.');
    // A dotted name such as "a.b.C" gives "C"; one without a dot is kept whole.
    typeName_ = dot == std::u16string_view::npos ? dotted : String(view.substr(dot + 1));
  });
  return typeName_;
}

String FormBase::ToString() const { return sys::DottedTypeName(typeid(*this)); }

bool FormBase::CheckMainWindow() const { return !Config::FRAMEWORK.load(); }

}  // namespace orvel
