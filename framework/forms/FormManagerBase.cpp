/*
 * Keeps a stack of forms and drives it one frame at a time. Changes to the stack mostly just set a
 * form's process mode. The frame loop later acts on that mode: it calls Finish or Init, updates
 * the top form and leaves it waiting to be drawn. Execute repeats _execute until a pass reports
 * the frame as ended, and a form change may move the Init and Finish calls to a worker thread.
 * stackLock_ guards the stack and the form pointers beside it, and is released before a form's own
 * Init, Update or Finish runs. Threads other than the update thread change the stack through a
 * rendezvous that parks the loop at the end of a frame.
 */
#include "framework/forms/FormManagerBase.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/host/RunMarks.h"
#include "engine/sys/Clock.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/DialogForm.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/io/store/SaveRecorderBase.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/WebBox.h"
#include "framework/runtime/util/Profiler.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/OmbraUtil.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {
// Holds the manager constructed last. A callback that may outlive its manager asks for this
// pointer instead of capturing one.
std::atomic<FormManagerBase*> g_instance{nullptr};

int64_t NowMillis() { return sys::Clock::Current().NowMillis(); }

// The UI thread's own waits go on after termination (it is no worker).
void SleepOnUpdateThread(int64_t ms) {
  try {
    JThread::Sleep(ms);
  } catch (const sys::ThreadAbortException&) {
  }
}

// With no current application the answer is false, so the loop is not torn down merely because
// there is no application object.
bool ApplicationTerminating() {
  IApplication* app = IApplication::GetCurrentApp();
  return app && app->IsTermination();
}
}  // namespace

// Shared by the manager and the worker's closure, so it outlives whichever lets go first. `done`
// is atomic because the update thread polls it without joining the thread.
struct FormManagerBase::AsyncPass {
  JThreadPtr thread;
  std::atomic<bool> done{false};
};

FormManagerBase::FormManagerBase() { g_instance.store(this); }

// The worker is stopped first because its closure uses `this`. The compare-exchange clears the
// global pointer only if it still names this manager, so a newer manager that has registered
// itself stays registered.
FormManagerBase::~FormManagerBase() {
  StopAsyncThread();
  stopCapture();
  FormManagerBase* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

FormManagerBase* FormManagerBase::GetInstance() { return g_instance.load(); }

// --- the stack -------------------------------------------------------------

FormPtr FormManagerBase::GetTopForm() const {
  // The back of the vector is the top of the stack and the front is the bottom. The returned
  // pointer shares ownership, so the form stays valid after the lock is released even if it leaves
  // the stack.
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

int32_t FormManagerBase::GetFormIndex(const FormBase* form) const {
  std::lock_guard lock(stackLock_);
  auto it = std::find_if(formStack_.begin(), formStack_.end(), [&](const FormPtr& f) { return f.get() == form; });
  return it == formStack_.end() ? -1 : static_cast<int32_t>(it - formStack_.begin());
}

int32_t FormManagerBase::GetFormsNum() const {
  std::lock_guard lock(stackLock_);
  return static_cast<int32_t>(formStack_.size());
}

std::vector<FormPtr> FormManagerBase::GetForms() const {
  // Returns a copy, so callers can walk the forms without the lock while handlers push and pop.
  std::lock_guard lock(stackLock_);
  return formStack_;
}

FormPtr FormManagerBase::GetCurrentForm() const {
  std::lock_guard lock(stackLock_);
  if (formStack_.empty()) return nullptr;
  // currentForm_ is set only while callForm is running one of a form's methods. Outside such a
  // call the top form stands in for it. An empty stack gives null even if a call is in progress.
  return currentForm_ ? currentForm_ : formStack_.back();
}

FormPtr FormManagerBase::GetPrintForm() const {
  std::lock_guard lock(stackLock_);
  return printForm_;
}

void FormManagerBase::showTopSoftLabels() const {
  if (const FormPtr top = GetTopForm()) top->showSoftLabels();
}

bool FormManagerBase::Push(const FormPtr& position, const FormPtr& form, bool before) {
  // After termination the request is dropped but still reported as done, so callers need no
  // special case while shutting down.
  if (termination_.load()) return true;
  if (!form) throw sys::ArgumentNullException(u"Value cannot be null.\nParameter name: form");
  // The lambda captures the arguments by reference, so it has to have run before Push returns.
  IApplication::RunOnUiThread([&] { _push(position, form, before); }, true);
  return true;
}

void FormManagerBase::_push(const FormPtr& position, const FormPtr& form, bool before) {
  // On a thread other than the update thread, the loop is parked for the whole change. End
  // releases it on every way out, exceptions included. It is declared outside the locked block, so
  // stackLock_ is already free when the loop goes on.
  const bool synchronize = needsSynchronize();
  if (synchronize) beginSynchronize();
  struct End {
    FormManagerBase& fm;
    bool active;
    ~End() {
      if (active) fm.endSynchronize();
    }
  } end{*this, synchronize};
  {
    std::lock_guard lock(stackLock_);
    auto it = std::find(formStack_.begin(), formStack_.end(), form);
    const bool wasOnStack = it != formStack_.end();
    // A form already on the stack is moved, not added twice, and keeps its process mode. It is
    // erased before the anchor is looked up so that the index fits the shortened stack. For
    // example, pushing A above B in [A, B, C] leaves [B, C], finds B at 0 and inserts at 1, giving
    // [B, A, C].
    if (wasOnStack) formStack_.erase(it);
    std::ptrdiff_t anchor = -1;
    if (position) {
      const int32_t mode = position->GetProcessMode();
      // A position that is still starting or already finishing is not used as an anchor. The form
      // then goes to the very bottom or the very top, depending on `before`.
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
  }
  drawall_.store(true);
  showTopSoftLabels();
  form->formManager_.store(this);
}

bool FormManagerBase::Pop(const FormPtr& form) {
  // An empty stack has nothing to finish, so the UI thread is not involved at all.
  if (GetFormsNum() == 0) return true;
  IApplication::RunOnUiThread([&] { _pop(form); }, true);
  return true;
}

// Only marks the form as finishing. Its Finish call and its removal from the stack happen later in
// _executeInitAndFinish. A null form means the top one.
void FormManagerBase::_pop(const FormPtr& form) {
  const bool synchronize = needsSynchronize();
  if (synchronize) beginSynchronize();
  struct End {
    FormManagerBase& fm;
    bool active;
    ~End() {
      if (active) fm.endSynchronize();
    }
  } end{*this, synchronize};
  FormPtr shown;
  {
    std::lock_guard lock(stackLock_);
    FormPtr target = form;
    if (!target) {
      if (formStack_.empty()) return;
      target = formStack_.back();
    }
    target->SetProcessMode(MODE_FINISH);
    drawall_.store(true);
    // Finds the highest form that is not finishing, which will be on top once the marked ones are
    // gone. If it was waiting to be drawn it goes back to MODE_PREUPDATE, so it gets touch events
    // and an update again. With [A in DRAW, B in UPDATE], popping B leaves B in FINISH and A in
    // PREUPDATE.
    if (formStack_.size() > 1) {
      for (auto it = formStack_.rbegin(); it != formStack_.rend(); ++it) {
        if ((*it)->GetProcessMode() == MODE_FINISH) continue;
        shown = *it;
        if (shown->GetProcessMode() == MODE_DRAW) shown->SetProcessMode(MODE_PREUPDATE);
        break;
      }
    }
  }
  // Called after the lock is released, since this is the form's own code and may come back to the
  // manager.
  if (shown) shown->showSoftLabels();
}

bool FormManagerBase::ChangeCurrentForm(const FormPtr& form, bool async) {
  if (termination_.load()) return true;
  if (!form) throw sys::ArgumentNullException(u"Value cannot be null.\nParameter name: form");
  if (form->GetTypeName().IndexOf(String(u"Boot")) < 0) ActionReplay::Start(*form);
  // Stored before the new form is pushed, because the next ExecuteInitAndFinish consumes the flag
  // to choose between the calling thread and a worker.
  asyncChange_.store(async);
  bool wasOnStack = false;
  FormPtr outgoing;
  {
    std::lock_guard lock(stackLock_);
    auto it = std::find(formStack_.begin(), formStack_.end(), form);
    wasOnStack = it != formStack_.end();
    // Taken off the stack first so that the loop below does not mark the requested form as
    // finishing along with the others.
    if (wasOnStack) formStack_.erase(it);
    outgoing = currentForm_ ? currentForm_ : (formStack_.empty() ? nullptr : formStack_.back());
    for (const FormPtr& f : formStack_) f->SetProcessMode(MODE_FINISH);
    // Going back to a form that is already on the stack keeps its state: with B running on [A, B],
    // asking for A marks B as finishing and gives [B, A], without a new Init for A.
    if (wasOnStack && form != outgoing) formStack_.push_back(form);
  }
  if (!wasOnStack || form == outgoing) {
    // A new screen, or the running one asking for itself: it starts again.
    Push(nullptr, form, false);
  } else {
    form->RefreshSoftLabel();
    form->showSoftLabels();
  }
  // Comes last, once the form is in place on the stack, for both the new and the returning case.
  recordGameState(form);
  return true;
}

// Remembers for each form whether the client was playing when the form was first changed to, and
// puts that state back on a later change to the same form. The entries hold weak references, so
// they keep no form alive, and expired ones are removed first. The client is told after stackLock_
// is released.
void FormManagerBase::recordGameState(const FormPtr& form) {
  OrvelBase& client = OrvelBase::GetInstance();
  std::optional<bool> recorded;
  {
    std::lock_guard lock(stackLock_);
    std::erase_if(formIsGame_, [](const auto& entry) { return entry.first.expired(); });
    for (const auto& [who, playing] : formIsGame_) {
      if (who.lock() == form) recorded = playing;
    }
    if (!recorded) formIsGame_.emplace_back(form, client.IsPlaying());
  }
  if (recorded) client.SetGameState(*recorded);
}

// Marks the forms for finishing without removing them. Dialog forms are passed over and stay
// usable.
bool FormManagerBase::RemoveAllForms() {
  std::lock_guard lock(stackLock_);
  for (const FormPtr& form : formStack_) {
    if (!dynamic_cast<const DialogForm*>(form.get())) form->SetProcessMode(MODE_FINISH);
  }
  return true;
}

void FormManagerBase::RemoveAllDialogs() {
  const std::vector<FormPtr> forms = GetForms();
  // Walks a copy from the top down and stops at the first main window. The condition ends at index
  // 1, so the bottom form is never popped: three forms give the indices 2 and 1, while one form or
  // none gives no step.
  for (std::size_t i = forms.size(); i-- > 1;) {
    if (forms[i]->CheckMainWindow()) break;
    Pop(forms[i]);
  }
}

// Changes the order only: the process mode is left alone, so no Init or Finish follows. A form
// that was not on the stack is added.
void FormManagerBase::MoveToTop(const FormPtr& form) {
  {
    std::lock_guard lock(stackLock_);
    auto it = std::find(formStack_.begin(), formStack_.end(), form);
    if (it != formStack_.end()) formStack_.erase(it);
    formStack_.push_back(form);
  }
  drawall_.store(true);
  form->showSoftLabels();
  // Makes the next _onUpdated skip its soft label update once. That call then sets the flag again.
  softlabel_.store(false);
}

void FormManagerBase::MoveToDown(const FormPtr& form) {
  {
    std::lock_guard lock(stackLock_);
    auto it = std::find(formStack_.begin(), formStack_.end(), form);
    if (it != formStack_.end()) formStack_.erase(it);
    formStack_.insert(formStack_.begin(), form);
  }
  drawall_.store(true);
  showTopSoftLabels();
  softlabel_.store(false);
}

// The print form lives beside the stack, so its Init and Finish are called from here and not by
// the frame loop. The old form finishes before the new one starts. DoMethod is used directly, so
// currentForm_ does not change, and the results are ignored.
void FormManagerBase::SetPrintForm(const FormPtr& form) {
  FormPtr previous;
  {
    std::lock_guard lock(stackLock_);
    previous = std::exchange(printForm_, form);
  }
  if (previous) DoMethod(previous, CallMethodType::Finish);
  if (form) DoMethod(form, CallMethodType::Init);
}

void FormManagerBase::_clearStack() {
  std::lock_guard lock(stackLock_);
  formStack_.clear();
}

// --- the rendezvous ------------------------------------------------------------

bool FormManagerBase::needsSynchronize() const {
  // The id is empty until the first _execute, and before that there is no loop to park. The update
  // thread must not ask for a rendezvous either, as it would wait for itself.
  const std::thread::id update = thread_.load();
  return update != std::thread::id() && update != std::this_thread::get_id();
}

void FormManagerBase::beginSynchronize() {
  while (requestSynchronize_.load() || synchronizing_.load()) JThread::Sleep(1);
  // Reached once no earlier rendezvous is in progress. Raising the request asks the loop to park,
  // and the wait below ends when parkForSynchronize answers through synchronizing_. The caller
  // must not hold stackLock_, because the update thread needs it to get to the end of its frame.
  synchronizing_.store(false);
  requestSynchronize_.store(true);
  while (!synchronizing_.load()) JThread::Sleep(1);
}

void FormManagerBase::endSynchronize() { requestSynchronize_.store(false); }

// The update thread's half of the rendezvous. It announces that it is parked, then stays until the
// request is withdrawn.
void FormManagerBase::parkForSynchronize() {
  while (requestSynchronize_.load()) {
    synchronizing_.store(true);
    while (requestSynchronize_.load()) SleepOnUpdateThread(1);
    synchronizing_.store(false);
    SleepOnUpdateThread(0);
    // beginSynchronize polls every millisecond, so this pause gives another waiting thread time to
    // raise its own request. The outer loop then serves it before the next frame.
    SleepOnUpdateThread(10);
  }
}

// --- the frame ---------------------------------------------------------------

bool FormManagerBase::Execute() {
  // Cleared here and not in _execute, so the pre-update step runs at most once per frame however
  // many passes the frame takes.
  preUpdated_ = false;
  // Slow motion counts frames, not update passes: a frame that updates runs
  // several passes, and counting those would shorten the next period.
  slowFrameHeld_ = slow_.load() && (slowCount_.fetch_add(1) + 1) % 20 != 0;
  // A false result means that the same frame needs another pass, for instance after a form has
  // updated.
  while (!_execute()) {
  }
  endUpdateTime_.store(NowMillis());
  const FormPtr top = GetTopForm();
  bool counts = top && top->GetProcessMode() != MODE_INIT && top->GetProcessMode() != MODE_FINISH;
  // A developer key holds the catch-up off.
  if (Config::DEBUG_SLOW.load() && Canvas::GetInstance().CheckKeyState(1024)) counts = false;
  // Remembered together with the end time so that updateCount makes up lost time only for the form
  // that ended the previous frame. The raw pointer is used for comparison and not to reach the
  // form.
  endUpdateForm_.store(counts ? top.get() : nullptr);
  return true;
}

bool FormManagerBase::_execute() {
  thread_.store(std::this_thread::get_id());
  // An empty stack has nothing to run, except when dialogs are drawn by the GUI and one is open.
  if (GetFormsNum() == 0 && !(Config::GUI_DIALOG.load() && Dialog::Current())) return true;
  if (ApplicationTerminating()) {
    StopAsyncThread();
    _clearStack();
    return true;
  }
  IApplication* app = IApplication::GetCurrentApp();
  if (app && !app->Visibe()) {
    endUpdateForm_.store(nullptr);
    if (auto player = SoundPlayer::GetInstance()) player->Suspend();
    IApplication::Sleep(100);
    return true;
  }
  if (auto player = SoundPlayer::GetInstance()) player->Resume();
  if (!surfaceInitialized_) {
    // The surfaces get their places once, as soon as there are surfaces.
    if (SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager()) {
      surfaces->DoAdjustSurfaceLayout();
      surfaceInitialized_ = true;
    }
  }
  // Values that arriving notifications delivered.
  if (NotifyManager* notify = NotifyManager::GetInstance()) notify->UpdateValues();

  // Waits before the start time is stamped, so a pass held by LockUpdate is dated after its
  // release.
  _waitWhileUpdateLocked();

  // Strictly increasing, even when the clock has not moved (or went back)
  // since the last pass: a worker compares two readings to learn whether an
  // update pass began in between, so a value must never come back.
  const int64_t previous = updateStartTime_.load();
  // With a previous value of 5000 and a clock reading of 4998, the stored value is 5001.
  updateStartTime_.store(std::max(NowMillis(), previous + 1));

  // A save write handed over by an earlier update that failed reaches the
  // player here, as the failure of a save in this update would.
  SaveWriter::Instance().RaiseFailure();
  if (SaveRecorderBase* recorder = SaveRecorderBase::GetInstance()) recorder->Lock();

  {
    auto marking = sys::ScopeFailGuard([this] { markOnlineFailure(); });
    if (resume_.load()) {
      // Back in the foreground: the top form resumes; a form that is not
      // ready is asked again at the next pass.
      if (FormPtr top = GetTopForm(); top && top->IsAlive()) {
        if (callForm(top, CallMethodType::Resume)) {
          resume_.store(false);
        } else {
          warnFalse(*top, u" の Resume() で false が返されました。");
        }
      }
    }
    ExecuteInitAndFinish();
    if (ApplicationTerminating()) {
      StopAsyncThread();
      _clearStack();
      return true;
    }
    // A dialog shown or a termination confirmed ends the form update, but
    // the frame still ends normally, so the save lock taken above is let go.
    bool updateForms = !procTerminationDialog();
    if (updateForms) ExecuteInitAndFinish();

    if (!updateForms) {
      // Nothing more in this frame's update.
    } else if (slow_.load() && slowFrameHeld_) {
      // Slow motion: only every 20th frame runs normally.
      preUpdateOnce();
      DoTouchEvents();
      updateForms = false;
    } else if (pause_.load() || IsFormChanging()) {
      // While paused or changing forms, key state and touch are still handled, but no form is
      // updated. Forms marked by a touch can still be started or finished.
      preUpdateOnce();
      DoTouchEvents();
      updateForms = false;
    }

    // The exchange lets the service update run once per frame; the flag is cleared when the frame
    // ends. If the service changed the top form, a new pass begins for the new top and does not
    // run the service again.
    if (updateForms && !serviceUpdate_.exchange(true)) {
      const FormPtr before = GetTopForm();
      OrvelBase::GetInstance().Update();
      if (GetTopForm() != before) return false;
    }

    // An open text-entry panel is polled; the forms wait for it.
    const bool panelOpen = updateForms && panel::FepPanel::Current() != nullptr;
    if (panelOpen) {
      // A true result may have left forms to start or finish, so that is done before the forms
      // below are looked at.
      if (panel::FepPanel::Current()->Update()) ExecuteInitAndFinish();
      if (Config::GUI_INPUTPANEL.load()) {
        preUpdateOnce();
        updateForms = false;
      }
    }

    if (updateForms && GetFormsNum() > 0 && wait_.load() >= 1) {
      procWait();
      if (IsWait()) updateForms = false;
    }

    // Works on whatever form is on top at the moment. It ends when that form is in any mode other
    // than PREUPDATE or UPDATE, typically because it is waiting to be drawn.
    while (updateForms) {
      FormPtr form = GetTopForm();
      if (!form) break;
      if (form->GetProcessMode() == MODE_PREUPDATE) {
        DoTouchEvents();
        if (IsWait()) break;
        // Touch handling can push or pop forms, so the loop starts over with the new top and does
        // not update a form that is now covered.
        if (GetTopForm() != form) continue;
        form->SetProcessMode(MODE_UPDATE);
      }
      if (form->GetProcessMode() != MODE_UPDATE) break;
      preUpdateOnce();
      // The carried time belongs to the form that ended the previous frame; another form starts
      // with none.
      if (form.get() != endUpdateForm_.load()) frameRateBuf_ = 0;
      const int32_t count = updateCount(*form);

      bool poppedItself = false;
      {
        // Clears the flag even when an update throws, so a skipped frame is not reported after the
        // loop.
        struct SkipMark {
          std::atomic<bool>& flag;
          ~SkipMark() { flag.store(false); }
        } skipMark{frameSkipped_};
        for (int32_t i = 0; i < count; ++i) {
          // From the second repeat on, the form can tell that it is catching up and not producing
          // the frame's first update.
          if (i > 0) frameSkipped_.store(true);
          // While a text-entry panel is open the form counts as updated.
          const bool updated = panelOpen || callForm(form, CallMethodType::Update);
          // The mode is checked again because Update may have popped its own form, and FINISH must
          // not be overwritten by DRAW.
          if (updated && form->GetProcessMode() == MODE_UPDATE) form->SetProcessMode(MODE_DRAW);
          if (GetTopForm() != form) break;
          // Puts the form back to UPDATE when repeats remain. With a count of 3 it goes to DRAW
          // and back twice, and the third successful update leaves it in DRAW.
          if (i + 1 < count && form->GetProcessMode() == MODE_DRAW) form->SetProcessMode(MODE_UPDATE);
        }
        poppedItself = form->GetProcessMode() == MODE_FINISH;
      }
      if (poppedItself) {
        // The form below it is updated in this frame.
        ExecuteInitAndFinish();
        if (IsWait()) break;
        continue;
      }
      // The next pass finds the form drawn-pending (and ends the frame) or
      // still updating (and updates it again).
      return false;
    }
  }

  // FrameAdvance lifted the pause for this one frame, so it is put back here.
  if (frameAdvance_.exchange(false)) SetPause(true);

  // End of the frame: saves deferred during it run here, then a worker waiting
  // for the end of the update is let go.
  if (SaveRecorderBase* recorder = SaveRecorderBase::GetInstance()) recorder->Unlock(true);
  waitLateUpdate_.store(false);
  _onUpdated();
  serviceUpdate_.store(false);
  // Other threads change the stack here, after the deferred saves have run and the waiting worker
  // has been released, so no form is in the middle of an update.
  parkForSynchronize();
  if (ApplicationTerminating()) {
    StopAsyncThread();
    _clearStack();
  }
  return true;
}

void FormManagerBase::markOnlineFailure() {
  OrvelBase& client = OrvelBase::GetInstance();
  if (!client.reserveSaveEnable.load()) client.reserveSaveEnable.store(true);
}

// Works out how many updates the form gets. A form with its own rate carries the time difference
// in frameRateBuf_: at a rate of 15 and a target of 30 the step is 66 and each call adds 33 - 66 =
// -33, so without catch-up two calls in a row ask for one update between them.
int32_t FormManagerBase::updateCount(const FormBase& form) {
  const int32_t target = GetTargetFps();
  int32_t count = 1;
  const int32_t own = form.GetUpdateFrameRate();
  if (own != -1) {
    // A form's own update rate: the ratio of the rates plus the time carried
    // over from earlier frames.
    const int32_t step = sys::Div(1000, own);
    frameRateBuf_ += sys::Div(1000, target) - step;
    const int32_t k = sys::Div(frameRateBuf_, step);
    frameRateBuf_ -= k * step;
    count = std::max(sys::Div(own, target), 1) + k;
  }
  // Catch-up applies to a form that also ended the previous frame. A gap above 999 ms is ignored,
  // and a shorter one is capped at two target frames. At 30 fps, 100 ms becomes 66, and 66 / 33 +
  // 0.1 gives 2 updates. The 0.1 lets a gap slightly short of a whole frame count as one: 30 ms
  // still gives 1.
  if (&form == endUpdateForm_.load() && form.IsFrameSkip()) {
    int64_t elapsed = NowMillis() - endUpdateTime_.load();
    if (elapsed <= 999) {
      elapsed = std::min<int64_t>(elapsed, sys::Div(2000, target));
      const int32_t rate = own == -1 ? target : own;
      const int32_t frameMillis = sys::Div(1000, rate);
      if (frameMillis > 0) {
        const float frames = static_cast<float>(elapsed) / static_cast<float>(frameMillis) + 0.1f;
        count = std::max(count, sys::ToInt(frames));
      }
    }
  }
  return count;
}

void FormManagerBase::_onUpdated() {
  if (softlabel_.load()) Canvas::GetInstance().UpdateSoftLabel();
  // Set again each frame, so a skip requested by MoveToTop or MoveToDown lasts for one frame.
  softlabel_.store(true);
  Canvas::BackLight(true);
  if (const int64_t now = NowMillis(); now - profilerTime_ >= 1000) {
    Profiler::SecondUpdate();
    profilerTime_ = now;
  }
  const int32_t target = tagFps_.load();
  // A target below 1 turns off the pacing and the frame counting together.
  if (target >= 1) {
    const int64_t interval = sys::Div(1000, target);
    // Engines before 5.4 do not pace frames themselves.
    if (Canvas::GetInstance().GetSurfaceManager() != nullptr && !OmbraUtil::CheckOmbraVersion(u"5.4")) {
      while (NowMillis() - oldTime_ < interval) SleepOnUpdateThread(0);
    }
    const int64_t now = NowMillis();
    // Read after the wait, so the next interval is measured from the moment this frame was
    // released.
    oldTime_ = now;
    if (now - fpsTime_ >= 1000) {
      // Publishes the number of frames in the window that just closed, and at least 1 even if the
      // frames are more than a second apart.
      fps_.store(std::max(frameCount_, 1));
      // This frame opens the new window and counts in it.
      frameCount_ = 1;
      fpsTime_ = now;
    } else {
      ++frameCount_;
    }
    // Moving the flag from 1 to 2 makes each StartVibrator request take effect once.
    if (vibeFlag_.load() == 1) {
      Canvas::Vibrator(int64_t{50});
      vibeFlag_.store(2);
    }
  }
  Updated();
}

void FormManagerBase::preUpdateOnce() {
  if (preUpdated_) return;
  // Set before the calls, so neither a nested call nor an exception makes the step run twice in a
  // frame.
  preUpdated_ = true;
  announceScreen();
  PreUpdate();
}

void FormManagerBase::announceScreen() {
  const FormPtr top = GetTopForm();
  if (!top || top == announced_.lock()) return;
  // Held weakly, so remembering the last announced form does not keep it alive after it leaves the
  // stack.
  announced_ = top;
  // A run's recorder shoots each screen the player acts on.
  engine::RunMarks::ScreenChanged(top->GetScreenName().ToUtf8());
}

void FormManagerBase::_waitWhileUpdateLocked() {
  while (lockUpdate_.load()) {
    int64_t notYet = 0;
    // Succeeds only while the stored time is 0, so it keeps the moment the loop first began to
    // wait. UnlockUpdate uses it to report how long the loop was held.
    lockUpdateTime_.compare_exchange_strong(notYet, NowMillis());
    SleepOnUpdateThread(1);
  }
}

void FormManagerBase::ExecuteInitAndFinish() {
  std::exception_ptr failure;
  {
    std::lock_guard lock(asyncLock_);
    // A running worker owns the Init and Finish calls, so nothing is started beside it.
    if (async_ && !async_->done.load()) return;
    async_.reset();
    failure = std::exchange(asyncException_, nullptr);
  }
  // An exception from the worker surfaces on the thread that makes this call, after asyncLock_ has
  // been released.
  if (failure) std::rethrow_exception(failure);
  if (!asyncChange_.exchange(false)) {
    _executeInitAndFinish();
    return;
  }
  asyncBeginTime_ = 0;
  auto pass = std::make_shared<AsyncPass>();
  // The worker holds the pass record; the manager waits for `done` before it
  // goes away, and `done` is the worker's last touch of it.
  pass->thread = std::make_shared<JThread>([this, pass] {
    try {
      _executeInitAndFinish();
    } catch (const sys::ThreadAbortException&) {
      // StopAsyncThread waits for this flag, so it has to be set before the abort leaves the
      // closure. An abort is not stored as a failure.
      pass->done.store(true);
      throw;
    } catch (...) {
      std::lock_guard lock(asyncLock_);
      // Stored before `done` is set, so whoever sees the pass as finished also finds its
      // exception.
      asyncException_ = std::current_exception();
    }
    pass->done.store(true);
  });
  {
    std::lock_guard lock(asyncLock_);
    // Published before the thread starts, so IsFormChanging and StopAsyncThread can already see
    // the pass when the worker begins.
    async_ = pass;
  }
  pass->thread->Start();
}

// Interrupts the worker and returns only once it is done, which makes it safe to clear the stack
// or destroy the manager afterwards. With no pass it returns at once.
void FormManagerBase::StopAsyncThread() {
  std::shared_ptr<AsyncPass> pass;
  {
    std::lock_guard lock(asyncLock_);
    pass = async_;
  }
  if (!pass) return;
  pass->thread->Interrupt();
  IApplication* app = IApplication::GetCurrentApp();
  const bool onUi = app && IApplication::CheckUiThread();
  // The worker may wait for the UI thread (a push from an Init): serve it.
  while (!pass->done.load()) {
    if (onUi) app->ExecuteUIMethods();
    SleepOnUpdateThread(1);
  }
  // Clears the record only if it is still the pass that was waited for.
  std::lock_guard lock(asyncLock_);
  if (async_ == pass) async_.reset();
}

bool FormManagerBase::IsFormChanging() const {
  // Covers the time between the request and the worker's start; the check below covers the run
  // itself.
  if (asyncChange_.load()) return true;
  std::lock_guard lock(asyncLock_);
  return async_ && !async_->done.load();
}

int32_t FormManagerBase::GetTargetFps() const {
  // A form change takes precedence over the top form's own rate, and that over the general one. A
  // form rate of -1 means it has none.
  if (IsFormChanging()) return FORM_CHANGE_FPS;
  if (const FormPtr top = GetTopForm(); top && top->GetFrameRate() != -1) return top->GetFrameRate();
  return tagFps_.load();
}

// Runs all the finishing before any starting, so an outgoing form's Finish has been tried before
// the incoming form's Init. Each form is fetched under the lock but called without it, because its
// code may push or pop.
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
    if (callForm(form, CallMethodType::Finish)) {
      // Removed only if it is still finishing after the call. The form is searched for again
      // because Finish may have shifted the indices. When Finish returns false the form stays in
      // this mode and is asked again on a later run.
      if (form->GetProcessMode() == MODE_FINISH) {
        std::lock_guard lock(stackLock_);
        auto it = std::find(formStack_.begin(), formStack_.end(), form);
        if (it != formStack_.end()) formStack_.erase(it);
      }
    } else {
      warnFalse(*form, u" の Finish() で false が返されました。");
    }
    Canvas::GetInstance().ClearKeyBuffer();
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
    if (callForm(form, CallMethodType::Init)) {
      // A form that popped itself during Init is in FINISH and must stay so; only an untouched
      // INIT moves on.
      if (form->GetProcessMode() == MODE_INIT) form->SetProcessMode(MODE_PREUPDATE);
    } else {
      warnFalse(*form, u" の Init() で false が返されました。");
    }
    Canvas::GetInstance().ClearKeyBuffer();
  }
}

void FormManagerBase::warnFalse(const FormBase& form, const char16_t* step) {
  // The flag latches, so a form that returns false on every pass shows one toast and not one per
  // frame.
  if (warning_.exchange(true)) return;
  OrvelPlugin::ShowToast(form.ToString() + String(step), 0);
}

void FormManagerBase::DoTouchEvents() {
  if (SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager()) {
    // The areas the touch step reads were registered by the paint that
    // re-armed the top form; a form still waiting for its repaint would see
    // them a second time.
    const FormPtr top = GetTopForm();
    if (!top || top->GetProcessMode() == MODE_PREUPDATE) surfaces->DoEvents();
  }
  // Touch handlers may have pushed or popped forms; applying that now lets the caller continue
  // with the resulting top form.
  if (CheckInitOrFinish()) ExecuteInitAndFinish();
}

bool FormManagerBase::CheckInitOrFinish() const {
  std::lock_guard lock(stackLock_);
  return std::any_of(formStack_.begin(), formStack_.end(), [](const FormPtr& f) {
    const int32_t mode = f->GetProcessMode();
    return mode == MODE_INIT || mode == MODE_FINISH;
  });
}

// Records the form as current for the length of the call, which is what GetCurrentForm and SetWait
// rely on. Calls can nest: the destructor puts back the previous form, also after an exception.
// Suspend leaves the record untouched.
bool FormManagerBase::callForm(const FormPtr& form, CallMethodType method, Graphics* g) {
  if (method == CallMethodType::Suspend) return DoMethod(form, method, g);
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
  return DoMethod(form, method, g);
}

bool FormManagerBase::DoMethod(const FormPtr& form, CallMethodType method, Graphics* g) {
  switch (method) {
    case CallMethodType::Init: return form->Init();
    case CallMethodType::Update: return form->Update();
    case CallMethodType::Draw:
      // Without a graphics object nothing is drawn, yet the call counts as successful.
      if (g) form->Draw(*g);
      return true;
    case CallMethodType::Resume: return form->Resume();
    case CallMethodType::Suspend: form->Suspend(); return true;
    case CallMethodType::Finish: return form->Finish();
    default: return true;
  }
}

void FormManagerBase::PreUpdate() { Canvas::GetInstance().DecideKeyState(); }

// Only leaves a request. _execute calls Resume on the top form and repeats it on later passes
// until it returns true.
void FormManagerBase::DoResume() {
  resume_.store(true);
  Canvas::GetInstance().ClearKeyBuffer();
}

void FormManagerBase::SetPause(bool pause) {
  pause_.store(pause);
  if (pause) endUpdateForm_.store(nullptr);
}

void FormManagerBase::FrameAdvance() {
  // Works only from a paused state; a running loop has no single frame to step.
  if (!pause_.load()) return;
  pause_.store(false);
  frameAdvance_.store(true);
}

void FormManagerBase::SetSlow(bool slow) {
  // Slow motion can be turned on only in a debug configuration but turned off in any. Resetting
  // the count below makes the first 19 frames held ones and the 20th a normal one.
  if (!slow || Config::DEBUG.load()) slow_.store(slow);
  slowCount_.store(0);
}

void FormManagerBase::SetWait(int32_t frame) {
  // GetCurrentForm takes stackLock_ itself, so it is called before the lock here. The form is
  // stored before the count, so whoever sees the new wait also finds its form.
  const FormPtr by = GetCurrentForm();
  {
    std::lock_guard lock(stackLock_);
    waitForm_ = by;
  }
  wait_.store(frame);
}

FormPtr FormManagerBase::GetWaitForm() const {
  if (wait_.load() < 1) return nullptr;
  std::lock_guard lock(stackLock_);
  return waitForm_;
}

void FormManagerBase::procWait() {
  if (wait_.load() < 1) return;
  // After SetWait(3) the first two calls leave 2 and 1, and the third reaches 0 and reports the
  // end of the wait. Forms marked by that notification are handled right away.
  if (wait_.fetch_sub(1) - 1 > 0) return;
  OnWaitFinished();
  ExecuteInitAndFinish();
}

void FormManagerBase::StartVibrator(int32_t ms) {
  vibeTime_.store(ms);
  vibeFlag_.store(1);
}

// --- events ---------------------------------------------------------------------

void FormManagerBase::ProcessEvent(AppEventType type, std::vector<sys::ObjectPtr> args) {
  // Sends the event to the current application's manager; without an application or a manager it
  // is dropped.
  IApplication* app = IApplication::GetCurrentApp();
  FormManagerBase* fm = app ? app->GetFormManager() : nullptr;
  if (fm) fm->ProcessEvent(AppEvent(type, std::move(args)));
}

void FormManagerBase::ProcessEvent(const AppEvent& evt) {
  // The exchange lets Exit through once per manager, however many paths ask for it.
  if (evt.Type == AppEventType::Exit && notifiedExitEvent_.exchange(true)) return;
  OnProcessEvent(evt);
  const std::vector<FormPtr> forms = GetForms();
  // Offers the event from the top form down until one returns true. The walk uses a copy, so a
  // handler may change the stack.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if ((*it)->IsAlive() && (*it)->ProcessEvent(evt)) return;
  }
}

void FormManagerBase::ProcessBackKey(bool terminate) {
  // A web page covering the screen takes the key: it goes back a page and
  // the game beneath sees nothing.
  if (const std::shared_ptr<WebBox> web = WebBox::FindBackTarget()) {
    web->Back();
    return;
  }
  const std::vector<FormPtr> forms = GetForms();
  // Forms get the key from the top down, and the first to accept it ends the search. The
  // termination dialog comes up only if none did and the caller allows it.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if ((*it)->IsAlive() && (*it)->ProcessBackKey()) return;
  }
  if (terminate) ShowTerminationDialog();
}

void FormManagerBase::ShowTerminationDialog() {
  // Only a request: the dialog is opened by the update thread in its next pass, so this can be
  // called from elsewhere.
  showTerminationDialog_.store(true);
  endUpdateForm_.store(nullptr);
}

namespace {
std::shared_ptr<Dialog> MakeTerminationDialog() {
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_YESNO, String(u"確認"));
  dialog->SetText(String(u"ゲームを終了します"));
  return dialog;
}
}  // namespace

bool FormManagerBase::DoTerminationDialog() {
  return MakeTerminationDialog()->ShowSelection() == Dialog::BUTTON_YES;
}

// Returns true when the form update has to stop for this frame. A GUI dialog does so at once and
// gets its answer later through the callback. The blocking dialog does so only after a yes; after
// a no the forms go on as usual.
bool FormManagerBase::procTerminationDialog() {
  if (!showTerminationDialog_.exchange(false)) return false;
  if (Config::GUI_DIALOG.load()) {
    // The answer goes to the manager running when it comes (the dialog
    // screen may outlive this one).
    MakeTerminationDialog()->Show([](int32_t result) {
      if (result != Dialog::BUTTON_YES) return;
      if (FormManagerBase* fm = GetInstance()) fm->terminateForms();
    });
    return true;
  }
  if (!DoTerminationDialog()) return false;
  terminateForms();
  return true;
}

void FormManagerBase::terminateForms() {
  // Exit is sent while the forms are not yet marked as finishing. termination_ comes next, and
  // from then on Push and ChangeCurrentForm add nothing to the stack that is being emptied.
  ProcessEvent(AppEventType::Exit, {});
  termination_.store(true);
  RemoveAllForms();
}

// --- workers -------------------------------------------------------------------

bool FormManagerBase::WaitLateUpdate() {
  if (IApplication::CheckUiThread()) return true;
  // Raised by the worker and cleared by _execute at the end of a frame, after the deferred saves.
  // The UI thread returned above without waiting. False means that the application went into
  // waiting before the frame's end came.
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
  // Holds are counted, and only the first one resets the waiting time, so a nested hold does not
  // lose what has been recorded.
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
  // Inner releases report 0; the loop goes on only when the last hold is gone.
  if (lockUpdateCount_ > 0) return 0;
  lockUpdateCount_ = 0;
  lockUpdate_.store(false);
  const int64_t since = lockUpdateTime_.load();
  // Milliseconds the loop spent waiting: if it began to wait at 5000 and is released at 5120, the
  // result is 120. It is 0 if the loop never reached the lock.
  return since == 0 ? 0 : NowMillis() - since;
}

}  // namespace orvel
