#include "framework/forms/FormManagerBase.h"

#include <algorithm>
#include <utility>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/forms/DialogForm.h"
#include "framework/io/store/SaveRecorderBase.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

namespace {
std::atomic<FormManagerBase*> g_instance{nullptr};

int64_t NowMillis() { return sys::Clock::Current().NowMillis(); }
}  // namespace

bool FormBase::IsAlive() const {
  const int32_t mode = GetProcessMode();
  return mode >= FormManagerBase::MODE_PREUPDATE && mode <= FormManagerBase::MODE_DRAW;
}

FormManagerBase::FormManagerBase() { g_instance.store(this); }

FormManagerBase::~FormManagerBase() {
  FormManagerBase* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

FormManagerBase* FormManagerBase::GetInstance() { return g_instance.load(); }

// --- the stack -------------------------------------------------------------

FormPtr FormManagerBase::GetTopForm() const {
  std::lock_guard lock(stackLock_);
  return formStack_.empty() ? nullptr : formStack_.back();
}

FormPtr FormManagerBase::GetDownForm() const {
  std::lock_guard lock(stackLock_);
  return formStack_.empty() ? nullptr : formStack_.front();
}

FormPtr FormManagerBase::GetForm(int32_t index) const {
  std::lock_guard lock(stackLock_);
  if (index < 0 || static_cast<std::size_t>(index) >= formStack_.size()) sys::ThrowArgumentOutOfRange("index");
  return formStack_[static_cast<std::size_t>(index)];
}

int32_t FormManagerBase::GetFormIndex(const FormPtr& form) const {
  std::lock_guard lock(stackLock_);
  auto it = std::find(formStack_.begin(), formStack_.end(), form);
  return it == formStack_.end() ? -1 : static_cast<int32_t>(it - formStack_.begin());
}

int32_t FormManagerBase::GetFormsNum() const {
  std::lock_guard lock(stackLock_);
  return static_cast<int32_t>(formStack_.size());
}

std::vector<FormPtr> FormManagerBase::GetForms() const {
  std::lock_guard lock(stackLock_);
  return formStack_;
}

FormPtr FormManagerBase::GetCurrentForm() const {
  std::lock_guard lock(stackLock_);
  if (formStack_.empty()) return nullptr;
  return currentForm_ ? currentForm_ : formStack_.back();
}

bool FormManagerBase::Push(const FormPtr& position, const FormPtr& form, bool before) {
  if (!form) throw sys::ArgumentNullException(u"Value cannot be null.\nParameter name: form");
  IApplication::RunOnUiThread([&] { _push(position, form, before); }, true);
  return true;
}

void FormManagerBase::_push(const FormPtr& position, const FormPtr& form, bool before) {
  std::lock_guard lock(stackLock_);
  auto it = std::find(formStack_.begin(), formStack_.end(), form);
  const bool wasOnStack = it != formStack_.end();
  if (wasOnStack) formStack_.erase(it);
  std::ptrdiff_t anchor = -1;
  if (position) {
    const int32_t mode = position->GetProcessMode();
    if (mode != MODE_INIT && mode != MODE_FINISH) {
      auto at = std::find(formStack_.begin(), formStack_.end(), position);
      if (at != formStack_.end()) anchor = at - formStack_.begin();
    }
  }
  if (!wasOnStack) form->SetProcessMode(MODE_INIT);
  std::ptrdiff_t index;
  if (before) {
    index = anchor < 0 ? 0 : anchor;
  } else {
    index = anchor < 0 ? static_cast<std::ptrdiff_t>(formStack_.size()) : anchor + 1;
  }
  formStack_.insert(formStack_.begin() + index, form);
  form->formManager_.store(this);
}

bool FormManagerBase::Pop(const FormPtr& form) {
  if (GetFormsNum() == 0) return true;
  IApplication::RunOnUiThread([&] { _pop(form); }, true);
  return true;
}

void FormManagerBase::_pop(const FormPtr& form) {
  std::lock_guard lock(stackLock_);
  FormPtr target = form;
  if (!target) {
    if (formStack_.empty()) return;
    target = formStack_.back();
  }
  target->SetProcessMode(MODE_FINISH);
  if (formStack_.size() > 1) {
    for (auto it = formStack_.rbegin(); it != formStack_.rend(); ++it) {
      if ((*it)->GetProcessMode() == MODE_FINISH) continue;
      if ((*it)->GetProcessMode() == MODE_DRAW) (*it)->SetProcessMode(MODE_PREUPDATE);
      break;
    }
  }
}

void FormManagerBase::_clearStack() {
  std::lock_guard lock(stackLock_);
  formStack_.clear();
}

// --- the frame ---------------------------------------------------------------

bool FormManagerBase::Execute() {
  preUpdated_ = false;
  while (!_execute()) {
  }
  // Labels set during the update show from its end on.
  Canvas::GetInstance().UpdateSoftLabel();
  const FormPtr top = GetTopForm();
  const bool counts = top && top->GetProcessMode() != MODE_INIT && top->GetProcessMode() != MODE_FINISH;
  endUpdateForm_.store(counts ? top.get() : nullptr);
  return true;
}

bool FormManagerBase::_execute() {
  if (GetFormsNum() == 0) return true;
  if (IApplication* app = IApplication::GetCurrentApp(); app && app->IsTermination()) {
    _clearStack();
    return true;
  }

  _waitWhileUpdateLocked();

  // Strictly increasing, even when the clock has not moved (or went back)
  // since the last pass: a worker compares two readings to learn whether an
  // update pass began in between, so a value must never come back.
  const int64_t previous = updateStartTime_.load();
  updateStartTime_.store(std::max(NowMillis(), previous + 1));

  if (SaveRecorderBase* recorder = SaveRecorderBase::GetInstance()) recorder->Lock();

  ExecuteInitAndFinish();

  // Back in the foreground: the top form resumes; a form that is not ready
  // is asked again at the next pass.
  if (resume_.load()) {
    if (FormPtr top = GetTopForm(); top && top->IsAlive() && callForm(top, Resume)) resume_.store(false);
  }

  for (;;) {
    FormPtr form = GetTopForm();
    if (!form) break;
    if (form->GetProcessMode() == MODE_PREUPDATE) {
      if (CheckInitOrFinish()) ExecuteInitAndFinish();
      if (GetTopForm() != form) continue;
      form->SetProcessMode(MODE_UPDATE);
    }
    if (form->GetProcessMode() != MODE_UPDATE) break;
    if (!preUpdated_) {
      preUpdated_ = true;
      PreUpdate();
    }

    if (callForm(form, Update) && form->GetProcessMode() == MODE_UPDATE) form->SetProcessMode(MODE_DRAW);
    if (form->GetProcessMode() == MODE_FINISH) {
      // The form popped itself: the one below it is updated in this frame.
      ExecuteInitAndFinish();
      continue;
    }
    // The next pass finds the form drawn-pending (and ends the frame) or
    // still updating (and updates it again).
    return false;
  }

  // End of the frame: saves deferred during it run now, then a worker waiting
  // for the end of the update is let go.
  if (SaveRecorderBase* recorder = SaveRecorderBase::GetInstance()) recorder->Unlock(true);
  waitLateUpdate_.store(false);
  return true;
}

void FormManagerBase::_waitWhileUpdateLocked() {
  while (lockUpdate_.load()) {
    int64_t notYet = 0;
    lockUpdateTime_.compare_exchange_strong(notYet, NowMillis());
    try {
      JThread::Sleep(1);
    } catch (const sys::ThreadAbortException&) {
      // The UI thread is not a worker: termination does not unwind it here.
    }
  }
}

void FormManagerBase::ExecuteInitAndFinish() { _executeInitAndFinish(); }

void FormManagerBase::_executeInitAndFinish() {
  // Finish from the top down.
  for (int32_t i = GetFormsNum() - 1; i >= 0; --i) {
    FormPtr form;
    {
      std::lock_guard lock(stackLock_);
      if (static_cast<std::size_t>(i) >= formStack_.size()) continue;
      form = formStack_[static_cast<std::size_t>(i)];
    }
    if (form->GetProcessMode() != MODE_FINISH) continue;
    if (callForm(form, Finish) && form->GetProcessMode() == MODE_FINISH) {
      std::lock_guard lock(stackLock_);
      auto it = std::find(formStack_.begin(), formStack_.end(), form);
      if (it != formStack_.end()) formStack_.erase(it);
    }
  }
  // Init from the bottom up.
  for (int32_t i = 0; i < GetFormsNum(); ++i) {
    FormPtr form;
    {
      std::lock_guard lock(stackLock_);
      if (static_cast<std::size_t>(i) >= formStack_.size()) break;
      form = formStack_[static_cast<std::size_t>(i)];
    }
    if (form->GetProcessMode() != MODE_INIT) continue;
    if (callForm(form, Init) && form->GetProcessMode() == MODE_INIT) form->SetProcessMode(MODE_PREUPDATE);
  }
}

bool FormManagerBase::CheckInitOrFinish() const {
  std::lock_guard lock(stackLock_);
  return std::any_of(formStack_.begin(), formStack_.end(), [](const FormPtr& f) {
    const int32_t mode = f->GetProcessMode();
    return mode == MODE_INIT || mode == MODE_FINISH;
  });
}

bool FormManagerBase::callForm(const FormPtr& form, CallMethodType method) {
  if (method != Init && method != Update && method != Draw && method != Finish) return DoMethod(form, method);
  struct Mark {
    FormManagerBase& fm;
    FormPtr previous;
    Mark(FormManagerBase& m, const FormPtr& form) : fm(m) {
      std::lock_guard lock(fm.stackLock_);
      previous = std::exchange(fm.currentForm_, form);
    }
    ~Mark() {
      std::lock_guard lock(fm.stackLock_);
      fm.currentForm_ = std::move(previous);
    }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
  } mark(*this, form);
  return DoMethod(form, method);
}

bool FormManagerBase::DoMethod(const FormPtr& form, CallMethodType method) {
  switch (method) {
    case Init: return form->Init();
    case Update: return form->Update();
    case Resume: return form->Resume();
    case Suspend: form->Suspend(); return true;
    case Finish: return form->Finish();
    default: return true;
  }
}

void FormManagerBase::PreUpdate() { Canvas::GetInstance().DecideKeyState(); }

void FormManagerBase::OnDraw() {
  Canvas& canvas = Canvas::GetInstance();
  Graphics* g = canvas.BeginPaint();
  if (g == nullptr) return;
  DrawForms(*g);
  canvas.EndPaint();
}

void FormManagerBase::DrawForms(Graphics& g) {
  for (const FormPtr& form : GetForms()) {
    if (!form->IsAlive()) continue;
    {
      std::lock_guard lock(stackLock_);
      currentForm_ = form;
    }
    try {
      form->Draw(g);
    } catch (...) {
      std::lock_guard lock(stackLock_);
      currentForm_ = nullptr;
      throw;
    }
    std::lock_guard lock(stackLock_);
    currentForm_ = nullptr;
  }
  for (const FormPtr& form : GetForms()) {
    if (form->GetProcessMode() == MODE_DRAW) form->SetProcessMode(MODE_PREUPDATE);
  }
}

// --- events and removal ---------------------------------------------------------

bool FormManagerBase::RemoveAllForms() {
  std::lock_guard lock(stackLock_);
  for (const FormPtr& form : formStack_) {
    if (!dynamic_cast<const DialogForm*>(form.get())) form->SetProcessMode(MODE_FINISH);
  }
  return true;
}

void FormManagerBase::ProcessEvent(AppEventType type, std::vector<sys::ObjectPtr> args) {
  IApplication* app = IApplication::GetCurrentApp();
  FormManagerBase* fm = app ? app->GetFormManager() : nullptr;
  if (fm) fm->ProcessEvent(AppEvent(type, std::move(args)));
}

void FormManagerBase::ProcessEvent(const AppEvent& evt) {
  if (evt.Type == AppEventType::Exit && notifiedExitEvent_.exchange(true)) return;
  OnProcessEvent(evt);
  const std::vector<FormPtr> forms = GetForms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if ((*it)->IsAlive() && (*it)->ProcessEvent(evt)) return;
  }
}

void FormManagerBase::ProcessBackKey(bool terminate) {
  const std::vector<FormPtr> forms = GetForms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if ((*it)->IsAlive() && (*it)->ProcessBackKey(terminate)) return;
  }
}

// --- workers -------------------------------------------------------------------

bool FormManagerBase::WaitLateUpdate() {
  if (IApplication::CheckUiThread()) return true;
  waitLateUpdate_.store(true);
  while (waitLateUpdate_.load()) {
    IApplication* app = IApplication::GetCurrentApp();
    if (app && app->IsWaiting()) {
      waitLateUpdate_.store(false);
      return false;
    }
    JThread::Sleep(1);
  }
  return true;
}

void FormManagerBase::LockUpdate() {
  std::lock_guard lock(lockUpdateLock_);
  if (!lockUpdate_.load()) lockUpdateTime_.store(0);
  lockUpdate_.store(true);
  ++lockUpdateCount_;
}

int64_t FormManagerBase::UnlockUpdate() {
  std::lock_guard lock(lockUpdateLock_);
  if (lockUpdateCount_ <= 0) {
    // No hold to release: the loop stays unlocked, and no earlier hold's
    // waiting time is reported again.
    lockUpdateCount_ = 0;
    lockUpdate_.store(false);
    return 0;
  }
  --lockUpdateCount_;
  if (lockUpdateCount_ > 0) return 0;
  lockUpdateCount_ = 0;
  lockUpdate_.store(false);
  const int64_t since = lockUpdateTime_.load();
  return since == 0 ? 0 : NowMillis() - since;
}

}  // namespace orvel
