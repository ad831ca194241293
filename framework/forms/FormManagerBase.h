#pragma once
// The one screen manager of the application: the stack of forms (index 0 the
// bottom, the last element the top), the frame update that initialises,
// updates and finishes them, and the means by which a worker gets a
// consistent view of what form updates change:
//
// - WaitLateUpdate: wait until the UI thread has finished the frame update
//   that is running (or the next one);
// - LockUpdate / UnlockUpdate: a counted hold that keeps the next frame
//   update from starting (the UI thread polls it at the start of every update
//   pass, sleeping 1 ms per look, and notes when it first had to wait).
//
// Every update pass also takes the save recorder's lock after it has set the
// update start time, and the frame releases it forcibly at its end, so game
// logic and saves never interleave and saves deferred during the frame run
// between frames.
//
// One frame (Execute): the popped forms finish (top down) and the pushed ones
// initialise (bottom up); the top form resumes after the application came
// back; pause, frame advance, slow motion and waits hold the form update;
// the surfaces' touch step runs before the key decision (also while paused or
// in slow motion), and the first frame with surfaces lays them out; then
// only the top form is updated, once, and again in the same frame while
// its Update answers false. A form in MODE_DRAW is not updated again until
// the repaint has re-armed it (OnDraw), so updates and repaints alternate.
// A form that sets its catch-up switch gets the update time of a late frame
// back, at most two target frames' worth; a gap of a second or more is not
// caught up. The frame ends with the soft labels, the frame-rate count and
// the vibration request.
//
// The repaint (OnDraw) opens the canvas's paint bracket and the surfaces'
// touch registration, lets the surfaces draw (the game's surface calls Draw:
// the forms that show, from the bottom up), draws the print form and closes
// both; whether or not it painted, it re-arms the top form. A repaint right
// after a stack change draws every form; otherwise a form is drawn when it
// is the top one, a main window, or every form above it shows lower forms.
// Only the top form registers touch areas, unless the surface forces them
// for a lower one; during a wait no form does.
//
// A screen change can run its init/finish pass on a worker (ChangeCurrentForm
// with async): meanwhile form updates pause and the target rate is 120. The
// manager never outlives that worker: stopping it (termination, destruction)
// interrupts it and waits until it has ended.
//
// Threads: stack changes run on the UI thread (Push and Pop hand themselves
// to it and wait; when the update loop runs on a third thread they also
// park it at a frame boundary). Workers may read the stack (GetTopForm,
// GetFormsNum, GetForm): the vector is guarded by a lock that is never held
// while a form operation runs. Flags that other threads read are atomics.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "framework/app/AppEvent.h"
#include "framework/forms/FormBase.h"

namespace engine {
class Texture2D;
}

namespace orvel {

class Font;
class Graphics;
class JThread;
class SurfaceBase;

class FormManagerBase : public sys::Object {
 public:
  // Life-cycle modes of a form (FormBase::GetProcessMode).
  static constexpr int32_t MODE_INIT = 0;        // pushed, Init still due
  static constexpr int32_t MODE_PREUPDATE = 1;   // waiting for its next update
  static constexpr int32_t MODE_UPDATE = 2;      // update due or running
  static constexpr int32_t MODE_DRAW = 3;        // updated, waiting to be drawn
  static constexpr int32_t MODE_FINISH = 4;      // popped, Finish still due

  // The target rate while an asynchronous screen change runs.
  static constexpr int32_t FORM_CHANGE_FPS = 120;

  // The form operations DoMethod runs.
  enum class CallMethodType : int32_t { Init = 0, Update = 1, Draw = 2, Resume = 3, Suspend = 4, Finish = 5 };

  // An empty stack; the manager becomes the registered instance.
  FormManagerBase();
  // Stops a running asynchronous pass and waits for its worker.
  ~FormManagerBase() override;
  FormManagerBase(const FormManagerBase&) = delete;
  FormManagerBase& operator=(const FormManagerBase&) = delete;

  // The manager built last and still alive, or null.
  static FormManagerBase* GetInstance();

  // --- the stack ---------------------------------------------------------
  // The top form / the bottom form; null when the stack is empty.
  FormPtr GetTopForm() const;
  FormPtr Top() const { return GetTopForm(); }
  FormPtr Front() const { return GetTopForm(); }
  FormPtr GetDownForm() const;
  FormPtr Down() const { return GetDownForm(); }
  FormPtr Back() const { return GetDownForm(); }
  // The form at a stack position (0 = bottom); ArgumentOutOfRangeException
  // outside the stack.
  FormPtr GetForm(int32_t index) const;
  FormPtr operator[](int32_t index) const { return GetForm(index); }
  // The position of a form, -1 when it is not on the stack.
  int32_t GetFormIndex(const FormPtr& form) const { return GetFormIndex(form.get()); }
  int32_t GetFormIndex(const FormBase* form) const;
  // The number of forms, finishing ones included.
  int32_t GetFormsNum() const;
  int32_t Count() const { return GetFormsNum(); }
  // A copy of the stack, bottom first.
  std::vector<FormPtr> GetForms() const;
  // The form whose Init, Update, Resume, Draw or Finish the manager is
  // running, else the top form; null when the stack is empty.
  FormPtr GetCurrentForm() const;
  FormPtr Current() const { return GetCurrentForm(); }
  // The form is not finishing.
  static bool CheckUsable(const FormPtr& form) { return form && form->GetProcessMode() != MODE_FINISH; }

  // Puts `form` directly above `position` (below it with `before`), or on top
  // (at the bottom with `before`) when `position` is null, not on the stack,
  // still initialising or finishing. A form already on the stack is only
  // moved (it keeps its mode); any other starts at MODE_INIT. The top form's
  // soft labels go to the canvas. Runs on the UI thread; a caller on another
  // thread waits until it has run. A null form raises ArgumentNullException.
  // Returns true.
  bool Push(const FormPtr& position, const FormPtr& form, bool before);
  bool Push(const FormPtr& position, const FormPtr& form) { return Push(position, form, false); }
  bool Push(const FormPtr& form) { return Push(nullptr, form, false); }
  // Marks `form` (the top form when null) finishing; it stays on the stack
  // until its Finish has run. The highest form that is not finishing shows
  // its soft labels and is re-armed from MODE_DRAW to MODE_PREUPDATE so that
  // it updates at once. Nothing happens on an empty stack. Runs on the UI
  // thread like Push.
  bool Pop(const FormPtr& form);
  bool Pop() { return Pop(nullptr); }
  // Makes `form` the only live screen: every other form finishes. A form not
  // on the stack, or the one running, is pushed again (and initialises
  // again); a lower form is moved to the top as it is. With `async` the next
  // init/finish pass runs on a worker. The online client's playing state
  // recorded when the form first became the screen is restored. Update
  // thread. Returns true.
  bool ChangeCurrentForm(const FormPtr& form, bool async = false);
  // Marks every form except the in-game dialogs (DialogForm) finishing; the
  // next update removes them. Any thread. Returns true.
  bool RemoveAllForms();
  // Pops every form from the top down to the first main window; the bottom
  // form is never popped. Update thread.
  void RemoveAllDialogs();
  // Moves the form to the top / the bottom, keeping its mode; the end of the
  // next update does not refresh the shown soft labels. Update thread.
  void MoveToTop(const FormPtr& form);
  void MoveToDown(const FormPtr& form);
  // The overlay form outside the stack: the previous one finishes, the new
  // one initialises (their answers are not looked at). Update thread.
  void SetPrintForm(const FormPtr& form);
  FormPtr GetPrintForm() const;

  // --- the frame -----------------------------------------------------------
  // One frame's update (UI thread): runs update passes until one completes
  // the frame. A failure of a form operation propagates to the caller; the
  // form whose Update failed stays in MODE_UPDATE and is updated again in the
  // next frame.
  bool Execute();
  // Finishes the forms in MODE_FINISH from the top down (a form whose Finish
  // answers true leaves the stack), then initialises the forms in MODE_INIT
  // from the bottom up (those whose Init answers true go to MODE_PREUPDATE).
  // The first false answer of the manager's life is reported by a toast.
  // After ChangeCurrentForm with `async` the pass runs on a worker; a failure
  // there is raised by the next call on the update thread.
  void ExecuteInitAndFinish();
  // Some form on the stack is initialising or finishing.
  bool CheckInitOrFinish() const;
  // The canvas's surfaces run their touch step (SurfaceManagerBase::DoEvents)
  // when the stack is empty or the top form waits for its next update, so
  // that a touch handler's key presses reach the update that follows; then
  // the init/finish pass runs when some form needs it (a handler may have
  // pushed or popped one).
  void DoTouchEvents();
  // Runs one form operation; Init, Update, Resume and Finish answer the
  // form's result, the others true. Draw needs `g` (nothing without one).
  virtual bool DoMethod(const FormPtr& form, CallMethodType method, Graphics* g = nullptr);

  // Frames per second: 120 while a screen change runs, else the top form's
  // wish, else the application's target.
  int32_t GetTargetFps() const;
  void SetTargetFps(int32_t fps) { tagFps_.store(fps); }
  // An asynchronous init/finish pass runs or is requested.
  bool IsFormChanging() const;
  // Frames counted in the last full second.
  int32_t GetFps() const { return fps_.load(); }
  // True during the second and further updates of one catch-up run.
  bool IsFrameSkipped() const { return frameSkipped_.load(); }

  // Pausing stops form updates (the key state is still decided) and drops
  // the catch-up.
  void SetPause(bool pause);
  bool IsPause() const { return pause_.load(); }
  // While paused: exactly one more frame runs, then the manager pauses again.
  void FrameAdvance();
  // Developer slow motion: one frame in 20 updates. Switching it on needs
  // Config::DEBUG; either way the count restarts.
  void SetSlow(bool slow);
  bool IsSlow() const { return slow_.load(); }
  // Holds form updates for `frame` update passes (the one after the setting
  // pass counts); drawing goes on.
  virtual void SetWait(int32_t frame);
  bool IsWait() const { return wait_.load() > 0; }
  // The form that set a running wait, else null.
  FormPtr GetWaitForm() const;
  // Stops a running asynchronous pass: interrupts its worker and waits until
  // it has ended (serving the UI-thread queue meanwhile when called there).
  void StopAsyncThread();

  // Draws the whole screen while an asynchronous screen change runs: the
  // context and the milliseconds since the loading display began.
  using AsyncMethod = std::function<void(Graphics& g, int64_t deltaTime)>;

  // The screen's repaint (the application's OnDraw calls it; UI thread):
  // nothing on an empty stack; else the paint bracket with the surfaces'
  // touch registration around their drawing and the print form, unless the
  // repaint is skipped; then the top form is re-armed for its next update.
  // A paint that failed midway left the bracket open; this one continues it.
  virtual void OnDraw();
  // The stack's drawing, called by the surface that shows the game: the
  // loading display while an asynchronous change runs, else the forms that
  // show from the bottom up (each in a GL render bracket when the surfaces
  // ask for one). A failure is logged and ends this drawing.
  void Draw(Graphics& g);
  // The print form at origin (0, 0) without clip; failures are swallowed.
  void DrawPrintForm(Graphics& g);
  // The loading overlay: the asynchronous drawing when one is set, else the
  // game rectangle filled in screenColor (opaque at 255, blended at 1..254,
  // not at 0) with the turning mark and `text` at the lower right.
  void DrawLoading(Graphics& g, int32_t screenAlpha, int32_t screenColor, const String& text);
  // The next repaint draws every form of the stack.
  void DrawAllForms() { drawall_.store(true); }
  void DrawAllForms(bool /*flush*/) { drawall_.store(true); }
  // The next repaint paints nothing (the top form is re-armed all the same).
  void DrawSkip() { drawskip_.store(true); }
  bool IsDrawSkip() const { return drawskip_.load(); }
  // The screen changed size: the next repaint draws every form.
  void SurfaceChanged() { surfaceChanged_.store(true); }
  void SetAsyncMethod(AsyncMethod method) { asyncMethod_ = std::move(method); }
  // Hooks at the start and the end of OnDraw; nothing in the base.
  virtual void PreDraw() {}
  virtual void Drawn() {}
  // Runs once per logic frame before the top form's first update: the
  // canvas's key merge, so every key check of the update sees one state.
  virtual void PreUpdate();
  // Runs at the end of every frame's update; nothing in the base.
  virtual void Updated() {}

  // Forgets the form whose update ended last (no catch-up for the time the
  // application was inactive).
  void Deactivate() { endUpdateForm_.store(nullptr); }
  // The top form after the last Execute, or null when none counts.
  const FormBase* GetEndUpdateForm() const { return endUpdateForm_.load(); }
  // The application returns to the foreground: the next update pass runs
  // the top form's Resume (again at every pass until it answers true), and
  // pending key input is dropped. The manager's Resume; named so because
  // Resume is also a CallMethodType.
  virtual void DoResume();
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
  // No form taking the key and `terminate` set: the termination dialog.
  void ProcessBackKey() { ProcessBackKey(true); }
  virtual void ProcessBackKey(bool terminate);
  // The next update pass shows the termination dialog ("確認" / "ゲームを終了
  // します", yes and no). Confirming delivers Exit, stops all pushes and
  // screen changes and removes every form.
  void ShowTerminationDialog();
  bool CheckShowTerminationDialog() const { return showTerminationDialog_.load(); }
  // The confirmation when Config::GUI_DIALOG is off: the system dialog as a
  // blocking choice, true for yes. A game shows its own by overriding it.
  virtual bool DoTerminationDialog();

  // A vibration request, started (50 ms) at the end of the frame's update.
  void StartVibrator(int32_t ms);
  void StopVibrator() { vibeFlag_.store(0); }

  // The time (ms) the current or last update pass began. It grows at every
  // pass, also when two passes fall into the same millisecond, so a worker
  // that reads it before and after some work knows whether an update pass
  // began meanwhile.
  int64_t GetUpdateStartTime() const { return updateStartTime_.load(); }

  // --- screen capture ----------------------------------------------------------
  // Receives the saved files of a capture, in table order.
  using OnCaptureCompleted = std::function<void(const StringArray& files)>;
  // Screenshots at the sizes of a table ("W:H,suffix" per entry; an empty
  // size keeps `view`'s rectangle at the UI scale; null table: the default
  // of the screen), saved as PNG to the external storage folder or the
  // temporary capture folder. Asks for the storage permission first and
  // captures only when it is granted.
  void Capture(const std::shared_ptr<SurfaceBase>& view, const StringArray& captureTables, OnCaptureCompleted method,
               bool saveToTmpDirectory, bool fullscreen);
  // Starts at once: the game pauses and a worker drives the UI thread one
  // step per 10 frames (aspect ratio, screenshot request, processing). At
  // its end the pause, full-screen state and aspect ratio are as before, and
  // `method` gets the saved paths. A capture already running ignores it.
  void Capture2(const std::shared_ptr<SurfaceBase>& view, const StringArray& captureTables,
                OnCaptureCompleted method, bool saveToTmpDirectory, bool fullscreen);
  bool IsCapturing() const { return capturing_.load(); }
  // The table used when none is given, by the screen's pixel size.
  static StringArray GetDefaultCaptureTable(int32_t screenWidth, int32_t screenHeight, bool landscape);
  // A screenshot brought to width by height: with S = the height the
  // target's aspect gives the screenshot's width, its top S rows are scaled
  // when it has them, else it is padded below with opaque black to S rows
  // first. Null for a screenshot below 100 pixels on both sides.
  static std::shared_ptr<engine::Texture2D> FitCapture(const engine::Texture2D& shot, int32_t width, int32_t height);
  // The saved name of an entry's screenshot: "{date}_gm", Config::PID in
  // three digits, the suffix and ".png".
  static String GetCaptureFileName(const String& suffix);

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

 protected:
  // A wait reached its end; nothing in the base.
  virtual void OnWaitFinished() {}

 private:
  // What an asynchronous init/finish pass shares with its worker; the worker
  // keeps it alive, so its last step never touches a freed manager.
  struct AsyncPass;

  bool _execute();
  void _executeInitAndFinish();
  void _push(const FormPtr& position, const FormPtr& form, bool before);
  void _pop(const FormPtr& form);
  void _clearStack();
  void _waitWhileUpdateLocked();
  void _onUpdated();
  // Counts a running wait down; at its end OnWaitFinished and the
  // init/finish pass run.
  void procWait();
  // PreUpdate unless it ran already in this frame, after announcing a change
  // of the top form (engine::RunMarks) by its screen name.
  void preUpdateOnce();
  void announceScreen();
  // How many times the top form is updated in this pass.
  int32_t updateCount(const FormBase& form);
  // The one developer toast of the manager's life about a step that
  // answered false.
  void warnFalse(const FormBase& form, const char16_t* step);
  // The rendezvous with an update loop running on another thread: parks it
  // at its frame end while the stack changes.
  void beginSynchronize();
  void endSynchronize();
  void parkForSynchronize();
  bool needsSynchronize() const;
  void showTopSoftLabels() const;
  // DoMethod with the form marked current while its step runs; the previous
  // mark comes back afterwards, also on failure.
  bool callForm(const FormPtr& form, CallMethodType method, Graphics* g = nullptr);
  void markOnlineFailure();
  void recordGameState(const FormPtr& form);
  // The update pass's termination step; true when it ends the frame's form
  // update.
  bool procTerminationDialog();
  struct CaptureJob;
  // The capture worker's body.
  void runCapture(const std::shared_ptr<CaptureJob>& job);
  // Interrupts a running capture worker and waits until it has ended.
  void stopCapture();
  // Confirmed: Exit, the terminating state and every form finishing.
  void terminateForms();

  mutable std::mutex stackLock_;   // guards formStack_, currentForm_, printForm_, waitForm_, formIsGame_
  std::vector<FormPtr> formStack_;
  FormPtr currentForm_;
  FormPtr printForm_;
  FormPtr waitForm_;
  // Per form: the online client's playing state when it first became the
  // screen. Weak, so a closed screen is not kept alive by the record.
  std::vector<std::pair<std::weak_ptr<FormBase>, bool>> formIsGame_;

  std::atomic<bool> waitLateUpdate_{false};
  std::atomic<bool> lockUpdate_{false};
  std::atomic<int64_t> lockUpdateTime_{0};
  int32_t lockUpdateCount_ = 0;   // guarded by lockUpdateLock_
  std::mutex lockUpdateLock_;
  std::atomic<int64_t> updateStartTime_{0};
  std::atomic<int64_t> endUpdateTime_{0};
  std::atomic<const FormBase*> endUpdateForm_{nullptr};  // compared only, never dereferenced
  std::atomic<bool> resume_{false};
  std::atomic<bool> notifiedExitEvent_{false};
  std::atomic<bool> showTerminationDialog_{false};
  std::atomic<bool> termination_{false};  // confirmed: pushes and screen changes are ignored
  std::atomic<bool> capturing_{false};
  std::atomic<int32_t> captureCount_{0};
  std::shared_ptr<CaptureJob> capture_;  // guarded by asyncLock_
  std::atomic<bool> softlabel_{true};
  std::atomic<bool> warning_{false};
  std::atomic<bool> pause_{false};
  std::atomic<bool> frameAdvance_{false};
  bool surfaceInitialized_ = false;  // the surfaces were laid out (UI thread)
  std::atomic<bool> slow_{false};
  std::atomic<int32_t> slowCount_{0};
  std::atomic<int32_t> wait_{0};
  std::atomic<bool> serviceUpdate_{false};
  std::atomic<bool> frameSkipped_{false};
  std::atomic<bool> requestSynchronize_{false};
  std::atomic<bool> synchronizing_{false};
  std::atomic<std::thread::id> thread_{};  // the update thread; no id until the first update
  std::atomic<int32_t> tagFps_{0};
  std::atomic<int32_t> fps_{0};
  int32_t frameCount_ = 0;      // UI thread
  int64_t fpsTime_ = 0;         // UI thread
  int64_t oldTime_ = 0;         // UI thread
  int64_t profilerTime_ = 0;    // UI thread: the profiler's last one-second tick
  int32_t frameRateBuf_ = 0;    // UI thread
  // A vibration of vibeTime_ ms waits for the frame's end while vibeFlag_ is 1.
  std::atomic<int32_t> vibeTime_{0};
  std::atomic<int32_t> vibeFlag_{0};
  friend struct FormManagerBaseTestPeer;
  std::atomic<bool> asyncChange_{false};
  std::shared_ptr<AsyncPass> async_;     // guarded by asyncLock_
  mutable std::mutex asyncLock_;
  std::exception_ptr asyncException_;    // guarded by asyncLock_
  // A form of the stack is drawn in this repaint (index between start and
  // end, the end being the top or the waiting form).
  bool showsInRepaint(const std::vector<FormPtr>& forms, size_t index, size_t end) const;
  void drawStack(Graphics& g);
  // The built-in loading display's turning mark and text at the lower right.
  void drawLoadingMark(Graphics& g, int64_t deltaTime, const String& text);
  int64_t loadingTime();

  std::atomic<bool> drawall_{true};
  std::atomic<bool> drawskip_{false};
  std::atomic<bool> surfaceChanged_{false};
  int64_t asyncBeginTime_ = 0;  // UI thread
  AsyncMethod asyncMethod_;     // UI thread
  std::shared_ptr<Font> fontBuf_;  // the font saved for each form's drawing (UI thread)
  bool preUpdated_ = false;  // PreUpdate ran in this frame's update (UI thread)
  std::weak_ptr<FormBase> announced_;  // the top form last announced (UI thread)
  bool slowFrameHeld_ = false;  // slow motion holds this frame's update (UI thread)
};

}  // namespace orvel
