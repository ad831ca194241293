#pragma once
// The one screen manager of the application: the stack of forms (index 0 the
// bottom, the last element the top), the frame update that initialises,
// updates and finishes them, and the two means by which a worker gets a
// consistent view of what form updates change:
//
// - WaitLateUpdate: wait until the UI thread has finished the frame update
//   that is running (or the next one);
// - LockUpdate / UnlockUpdate: a counted hold that keeps the next frame
//   update from starting (the UI thread polls it at the start of every update
//   pass, sleeping 1 ms per look, and notes when it first had to wait).
//
// Every frame update also takes the save recorder's lock after it has set the
// update start time and releases it forcibly at its end, so game logic and
// saves never interleave and saves deferred during the frame run between
// frames.
//
// The class holds the stack with push, pop and the queries, the update passes
// with the init/finish pass and the top form's update, the update start time,
// the update lock and the late-update wait, the key decision before the top
// form's update, the soft labels shown after it and the repaint inside the
// canvas's paint bracket. It has no pause, waits, slow motion, asynchronous
// form change, events, back key or stack rendezvous.
//
// Threads: stack changes run on the UI thread (Push and Pop hand themselves
// to it and wait). Workers may read the stack (GetTopForm, GetFormsNum,
// GetForm): the vector is guarded by a lock that is never held while a form
// operation runs.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/app/AppEvent.h"
#include "framework/forms/FormBase.h"

namespace orvel {

class Graphics;

class FormManagerBase : public sys::Object {
 public:
  // Life-cycle modes of a form (FormBase::GetProcessMode).
  static constexpr int32_t MODE_INIT = 0;        // pushed, Init not yet run
  static constexpr int32_t MODE_PREUPDATE = 1;   // waiting for its next update
  static constexpr int32_t MODE_UPDATE = 2;      // update due or running
  static constexpr int32_t MODE_DRAW = 3;        // updated, waiting to be drawn
  static constexpr int32_t MODE_FINISH = 4;      // popped, Finish still due

  // The form operations DoMethod runs.
  enum CallMethodType : int32_t { Init = 0, Update = 1, Draw = 2, Resume = 3, Suspend = 4, Finish = 5 };

  // An empty stack; the manager becomes the registered instance.
  FormManagerBase();
  ~FormManagerBase() override;
  FormManagerBase(const FormManagerBase&) = delete;
  FormManagerBase& operator=(const FormManagerBase&) = delete;

  // The manager built last and still alive, or null.
  static FormManagerBase* GetInstance();

  // --- the stack ---------------------------------------------------------
  // The top form / the bottom form; null when the stack is empty.
  FormPtr GetTopForm() const;
  FormPtr GetDownForm() const;
  // The form at a stack position (0 = bottom); ArgumentOutOfRangeException
  // outside the stack.
  FormPtr GetForm(int32_t index) const;
  // The position of a form, -1 when it is not on the stack.
  int32_t GetFormIndex(const FormPtr& form) const;
  // The number of forms, finishing ones included.
  int32_t GetFormsNum() const;
  // A copy of the stack, bottom first.
  std::vector<FormPtr> GetForms() const;
  // The form whose Init, Update, Draw or Finish the manager is running, else
  // the top form; null when the stack is empty.
  FormPtr GetCurrentForm() const;

  // Puts `form` directly above `position` (below it with `before`), or on top
  // (at the bottom with `before`) when `position` is null, not on the stack,
  // not yet initialised or finishing. A form already on the stack is only
  // moved (it keeps its mode); any other starts at MODE_INIT. Runs on the UI
  // thread; a caller on another thread waits until it has run. A null form
  // raises ArgumentNullException. Returns true.
  bool Push(const FormPtr& position, const FormPtr& form, bool before);
  bool Push(const FormPtr& position, const FormPtr& form) { return Push(position, form, false); }
  bool Push(const FormPtr& form) { return Push(nullptr, form, false); }
  // Marks `form` (the top form when null) finishing; it stays on the stack
  // until its Finish has run. The highest form that is not finishing is
  // re-armed from MODE_DRAW to MODE_PREUPDATE so that it updates at once.
  // Nothing happens on an empty stack. Runs on the UI thread like Push.
  bool Pop(const FormPtr& form);
  bool Pop() { return Pop(nullptr); }

  // --- the frame -----------------------------------------------------------
  // One frame's update (UI thread): runs update passes until one completes
  // the frame. A failure of a form operation propagates to the caller; the
  // form whose Update failed stays in MODE_UPDATE and is updated again in the
  // next frame.
  bool Execute();
  // Finishes the forms in MODE_FINISH from the top down (a form whose Finish
  // answers true leaves the stack), then initialises the forms in MODE_INIT
  // from the bottom up (those whose Init answers true go to MODE_PREUPDATE).
  void ExecuteInitAndFinish();
  // Some form on the stack is initialising or finishing.
  bool CheckInitOrFinish() const;
  // Runs one form operation; Init, Update, Resume and Finish answer the
  // form's result, the others true.
  virtual bool DoMethod(const FormPtr& form, CallMethodType method);

  // Draws every live form from the bottom up, then makes each drawn form
  // (MODE_DRAW) wait for its next update (MODE_PREUPDATE). UI thread.
  void DrawForms(Graphics& g);
  // The screen's repaint: the forms drawn inside the canvas's paint bracket,
  // which a repaint that failed midway left open and this one continues.
  // The game's OnDraw calls it. UI thread.
  virtual void OnDraw();
  // Runs once per logic frame before the top form's first update: the
  // canvas's key merge, so every key check of the update sees one state.
  virtual void PreUpdate();

  // Marks every form except the in-game dialogs (DialogForm) finishing; the
  // next update removes them. Any thread. Returns true.
  bool RemoveAllForms();
  // Forgets the form whose update ended last (no catch-up for the time the
  // application was inactive).
  void Deactivate() { endUpdateForm_.store(nullptr); }
  // The top form after the last Execute, or null when none counts.
  const FormBase* GetEndUpdateForm() const { return endUpdateForm_.load(); }
  // The application returns to the foreground: the next update pass runs
  // the top form's Resume (again at every pass until it answers true). The
  // manager's Resume; named so because Resume is also a CallMethodType.
  virtual void DoResume() { resume_.store(true); }
  bool IsResumePending() const { return resume_.load(); }
  // Delivers an application event to the running application's form
  // manager; nothing when there is none.
  static void ProcessEvent(AppEventType type, std::vector<sys::ObjectPtr> args);
  // Exit is delivered at most once; the manager's hook first, then every
  // live form from the top down until one consumes it.
  void ProcessEvent(const AppEvent& evt);
  // The manager's own event hook; nothing in the base.
  virtual void OnProcessEvent(const AppEvent& /*evt*/) {}
  // The back key (escape terminates): offered to the live forms from the top
  // down until one takes it. UI thread.
  virtual void ProcessBackKey(bool terminate);

  // The time (ms) the current or last update pass began. It grows at every
  // pass, also when two passes fall into the same millisecond, so a worker
  // that reads it before and after some work knows whether an update pass
  // began meanwhile.
  int64_t GetUpdateStartTime() const { return updateStartTime_.load(); }

  // --- workers ---------------------------------------------------------------
  // On the UI thread: true at once. On another thread: marks the wait and
  // sleeps in 1 ms steps until the UI thread has ended a frame update, then
  // true. False (and the mark cleared) as soon as the UI thread is inside
  // IApplication::Wait, where no frame update can end.
  bool WaitLateUpdate();
  // Holds the update loop (nestable). The UI thread waits at the start of
  // its next update pass until the last hold is released; an update already
  // running is not interrupted. Pair every call with UnlockUpdate in a
  // clean-up step.
  void LockUpdate();
  // Releases one hold. The last release answers how many ms the UI thread
  // waited for it (0 when no update pass had to wait); earlier releases, and
  // a release without a hold, answer 0.
  int64_t UnlockUpdate();

 private:
  bool _execute();
  void _executeInitAndFinish();
  void _push(const FormPtr& position, const FormPtr& form, bool before);
  void _pop(const FormPtr& form);
  void _clearStack();
  void _waitWhileUpdateLocked();
  // DoMethod with the form marked current while its Init, Update, Draw or
  // Finish runs; the previous mark comes back afterwards, also on failure.
  bool callForm(const FormPtr& form, CallMethodType method);

  mutable std::mutex stackLock_;   // guards formStack_ (never held while a form runs)
  std::vector<FormPtr> formStack_;
  FormPtr currentForm_;            // guarded by stackLock_

  std::atomic<bool> waitLateUpdate_{false};
  std::atomic<bool> lockUpdate_{false};
  std::atomic<int64_t> lockUpdateTime_{0};
  int32_t lockUpdateCount_ = 0;   // guarded by lockUpdateLock_
  std::mutex lockUpdateLock_;
  std::atomic<int64_t> updateStartTime_{0};
  std::atomic<const FormBase*> endUpdateForm_{nullptr};  // compared only, never dereferenced
  std::atomic<bool> resume_{false};
  std::atomic<bool> notifiedExitEvent_{false};
  bool preUpdated_ = false;  // PreUpdate ran in this frame's update (UI thread)
};

}  // namespace orvel
