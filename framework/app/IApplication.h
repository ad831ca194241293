#pragma once
// The framework's application object: the one component the engine calls
// (an engine::Component). The game's application class derives from it and
// registers itself with Init; one instance exists for the life of the
// process.
//
// Life cycle (engine callbacks, all on the UI thread): creation applies the
// game's configuration (GetConfiguration), chooses the data path and calls
// OnAwake and OnCreate; start calls OnStart, starts the offer-wall
// component of the scene object "Main" (Tapjoy::Start) and runs the
// focus-gained step (OnRestart); focus, pause and quit reach the forms and
// the hooks (the quit tells that component before OnDestroy); a failure
// during creation or start becomes the boot-error screen (its text on black,
// and termination 3000 ms later). Frames: the frame update drains the
// UI-thread queue and the run-on-update queue and calls OnUpdate; the
// after-frame step and every GUI event drain the UI-thread queue again; the
// repaint calls OnDraw, presents the screen and closes the archive cache. A
// failure of a frame update or a repaint shows an error dialog titled "ｴﾗｰ"
// and the application ends when it is closed.
//
// Queues: RunOnUiThread hands work from workers to the UI thread (the queue
// is guarded by a lock never held while work runs); RunOnUpdate defers work
// to the next frame's game step (UI thread only). The handler (GetHandler)
// posts work to the UI thread later.
//
// Sizes, battery, tablet and bar queries are the platform plug-in's
// (OrvelPlugin). Off the device its answers are fixed: the application area
// is the engine's screen, the automatic scale ratio fits a 240 by 240 base
// screen into that area (its shorter side over 240), there are no launch
// arguments, and the device model is the engine's.

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/host/Component.h"
#include "framework/app/Config.h"
#include "framework/app/Handler.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/type/Point.h"

namespace engine {
enum class ScreenOrientation : int32_t;
}  // namespace engine

namespace orvel {

class CommonControl;
class FormBase;
class FormManagerBase;
class ResourceManager;
class Graphics;
class SplashScreen;

class IApplication : public engine::Component {
 public:
  // Work that returns an object.
  using UIMethod = std::function<sys::ObjectPtr()>;
  // Work without a result.
  using Action = std::function<void()>;
  using WaitMethod = std::function<bool()>;
  // A handler of the Updated event.
  using UpdatedHandler = std::function<void(IApplication& sender)>;

  // One piece of queued work.
  struct MethodTask {
    explicit MethodTask(Action start) : method2(std::move(start)) {}
    explicit MethodTask(UIMethod start) : method1(std::move(start)) {}
    UIMethod method1;
    Action method2;
    std::exception_ptr error;
    sys::ObjectPtr result;
    // Set last, after result or error (release), so that a waiting thread
    // that sees it (acquire) also sees them.
    std::atomic<bool> finished{false};
    String Text() const;
  };

  IApplication();
  ~IApplication() override;
  IApplication(const IApplication&) = delete;
  IApplication& operator=(const IApplication&) = delete;

  // Registers the application; the game's constructor calls it with itself.
  static void Init(IApplication* app);
  static IApplication* GetCurrentApp();

  // --- hooks of the game ---------------------------------------------------
  virtual void OnAwake() {}
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnRestart() {}
  virtual void OnStop() {}
  virtual void OnResume() {}
  virtual void OnSuspend() {}
  virtual void OnUpdate() = 0;
  virtual void OnDraw() = 0;
  virtual void OnRender() {}
  virtual void OnDestroy() {}
  // The running form manager (FormManagerBase::GetInstance()).
  virtual FormManagerBase* GetFormManager();
  // The game's configuration class, applied by Config::Create at creation;
  // null: the framework's defaults stand.
  virtual const Config::Overrides* GetConfiguration() const { return nullptr; }
  // The game's support screen, opened by holding a shoulder button on the
  // title screen; null: the game has none.
  virtual std::shared_ptr<FormBase> MakeSupportForm() { return nullptr; }

  // --- engine callbacks ------------------------------------------------------
  void OnComponentCreate() override;
  void OnComponentStart() override;
  void OnFrameUpdate() override;
  void OnAfterFrame() override;
  void OnPreRender() override;
  void OnGuiEvent(const engine::GuiEvent& event) override;
  void OnFocusChange(bool focused) override;
  void OnPauseChange(bool paused) override;
  void OnQuit() override;

  // Creation's first step: the calling thread becomes the UI thread.
  void RecordUiThread();
  // Creation has passed its data-path step.
  void MarkCreated() { created_.store(true); }
  const JThreadPtr& GetUiThread() const { return uiThread_; }

  // True on the UI thread. With no application registered there is no
  // engine loop to hand work to, and every caller counts as the UI thread.
  static bool CheckUiThread();

  // On the UI thread the work runs at once: its result is returned, and a
  // failure is raised to the caller when `wait` is true and swallowed
  // (result none) when it is false; both forms log the failure while
  // Config::PRINT is on. From another thread the work is queued for the UI
  // thread; with `wait` the caller polls every 1 ms (JThread::Sleep) until
  // it has run and then gets its result or its failure raised in its own
  // thread; without `wait` the call returns none at once.
  //
  // `start` is any callable: one returning nothing is the form without a
  // result, one returning a shared_ptr to a sys::Object the object form.
  template <class F>
  static auto RunOnUiThread(F&& start, bool wait) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
      RunAction(Action(std::forward<F>(start)), wait);
    } else {
      return RunMethod(UIMethod(std::forward<F>(start)), wait);
    }
  }

  // Drains the UI-thread queue (UI thread only): runs every task, also those
  // queued while the drain runs, in order; a failing task does not stop the
  // drain. Returns the number of tasks that ran without failure.
  int32_t ExecuteUIMethods();

  // Waits until done is set, polling every 1 ms. On the UI thread of the
  // current application it drains the UI queue meanwhile, because the worker
  // it waits for may itself wait for the UI thread; an abort of the waiting
  // thread does not cut the wait short (the worker must not outlive it).
  static void AwaitServingUi(const std::atomic<bool>& done);

  // UI thread only. While the frame update's game step runs, the work runs at
  // once (a failure passes to the caller) and the answer is true; otherwise
  // it is queued for the next frame update (after the UI-thread queue, before
  // OnUpdate) and the answer is false.
  bool RunOnUpdate(Action start);
  // Drains the run-on-update queue; a failing task ends the drain with its
  // failure and the tasks behind it wait for the next frame. Returns the
  // number of tasks that succeeded.
  int32_t ExecuteUpdateMethods();

  // Sleeps in slices of about 50 ms until more than `ms` ms have passed (a
  // request of 0 sleeps one slice), ignoring the abort after termination.
  static void Sleep(int32_t ms);

  // Asks `wait` until it answers true or more than `timeout` ms have passed
  // (`timeout` below 1: no limit), sleeping `interval` ms between answers
  // (none when `interval` is 0 or less). On the UI thread the application is
  // marked waiting meanwhile and the UI-thread queue is drained between
  // answers, so a worker the UI thread waits for can still hand it work.
  // Returns the last answer (false after a time-out); a failure of `wait`
  // passes to the caller.
  static bool Wait(const WaitMethod& wait, int64_t interval, int64_t timeout);
  // True while the UI thread is inside Wait.
  bool IsWaiting() const { return isWaiting_.load(); }

  // The data path: the base of the record folder and of the application's
  // files folder, chosen at creation (on a phone the platform's persistent
  // data path). Until set, the engine's persistent data folder.
  static String GetDataPath();
  static void SetDataPath(const String& path);
  // The platform's persistent data path (the engine's persistent data folder).
  static String GetPersistentDataPath();

  // --- termination and errors ---------------------------------------------
  // Ends the application once: later JThread::Sleep calls abort their
  // threads, the forms are marked for removal, Exit is broadcast, the online
  // client is finished and the trusted clock stopped.
  void Terminate();
  bool IsTermination() const { return termination_.load(); }
  // Whether the application is ending (see the frame's termination checks).
  bool TerminateCheck(bool force);
  static inline std::atomic<bool> TerminateCheckEnable{true};
  // On consoles pushes the game-over screen; elsewhere terminates.
  void Gameover();
  // A failure of a frame update or a repaint: an error dialog, then the end.
  void Error(const std::exception& e);
  // A failure of creation or start: the boot-error screen (with GUI_DIALOG
  // on), else Error.
  void BootError(const std::exception& e);
  bool HasBootError() const { return bootError_ != nullptr; }
  // The text the boot-error screen shows.
  String GetBootErrorText() const;
  // Forgets the form whose update ended last (the form manager's Deactivate).
  void Deactivate();

  // --- properties -----------------------------------------------------------
  int32_t GetTotalFrames() const { return totalFrames_; }
  static int32_t TotalFrames();
  void SetViewport(int32_t width, int32_t height);
  std::array<int32_t, 2> GetViewport() const { return {viewportWidth_, viewportHeight_}; }
  bool Focus() const { return visible_ && isFocus_; }
  bool HasWindowFocus() const { return isFocus_; }
  bool Visibe() const { return visible_; }
  bool IsPause() const { return isPause_; }
  Handler& GetHandler() { return handler_; }
  String GetSourceURL() const { return Config::URL_PACKAGE.Get(); }
  String GetAdvertisingId() const { return advertisingId_; }
  bool TouchOffset() const { return touchOffset_; }
  bool IsIllegalHiddenStatusBar() const { return isIllegalHiddenStatusBar_; }
  // The launch arguments (cached); none off the device.
  StringArray GetLaunchArguments();
  // The framework's own resource pack (Orvellib); null until it is loaded.
  static std::shared_ptr<ResourceManager> GetResource();
  // The running code module: the contained application's while one runs,
  // else the game's (the application's entry module, recorded at creation).
  static String GetEntryAssembly();
  static String GetPackageName();
  // The battery level, and whether its status is charging (2).
  static int32_t GetBattery();
  static bool IsBatteryCharging();
  // Asked of the platform once and kept.
  bool IsTablet();
  int32_t GetSystemBarHeight();
  // Splits a launch text: blanks (U+0020, U+3000) end an argument outside
  // quotes; a quoted argument keeps every character up to the closing quote
  // (even when empty); blank arguments are dropped.
  static StringArray SplitLaunchArguments(const String& text);
  // "microedition.platform" and "Platform" give the device model; any other
  // key the system property.
  static String GetProperty(const String& key);
  // The whole file as bytes.
  static ByteArray LoadBytes(const String& path);
  void SetCommonControl(std::shared_ptr<CommonControl> control);
  std::shared_ptr<CommonControl> GetCommonControl() const;
  static void SetReadyAd(bool ready) { readyAd_.store(ready); }
  static bool GetReadyAd() { return readyAd_.load(); }
  // The last mouse cursor position, on desktop builds while the mouse is
  // the canvas's input device; otherwise the empty point.
  Point GetMouseCursor() const;
  void SetMouseCursor(const Point& p);
  // The desktop width limit; changing it lays the canvas's surfaces out
  // again.
  static void SetScreenLimit(bool limit);
  static bool IsScreenLimit() { return screenLimit_.load(); }
  bool GetRotateCheck() const { return false; }
  void SetRotateCheck(bool) {}
  // Read once from the developer switch; tests forget the answer.
  static bool IsPaintModeEnable();
  static void ResetPaintModeForTest() { paintModeResult_.store(-1); }
  static bool IsMetaKeyEnable();
  static bool IsTimeSkipEnable();

  // --- Updated event ---------------------------------------------------------
  // Adds a handler unless one with the same target and method is in (any
  // thread). Raised once per frame update.
  void AddUpdatedEvent(const void* target, const char* method, UpdatedHandler handler);
  void RemoveUpdatedEvent(const void* target, const char* method);

  // --- screen and resolution ----------------------------------------------
  // The application area in pixels (the engine's screen off the device).
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  // The full-screen size: the area over the rendering resolution.
  int32_t GetWidth2() const;
  int32_t GetHeight2() const;
  float GetScaleRatio(bool forceAuto) const;
  void SetScaleRatio(float scaleRatio) { fixedScaleRatio_ = scaleRatio; }
  float GetResolutionScaleRatio() const { return resolutionScaleRatio_; }
  // Asks for a rendering resolution (percent of the full screen, capped by
  // the maximum); the change completes when the engine reports the size.
  void SetResolutionScaleRatio(float scaleRatio);
  void SetResolutionScaleMax(float scaleRatio) { resolutionScaleMax_ = scaleRatio; }
  bool IsResolutionChanging() const { return changeResolution_; }
  // The percentage that brings the shorter full-screen side near 240 points
  // per whole multiple of 480 pixels, at most 100.
  float GetHalfResolutionScaleRatio() const;
  // The same for a shorter full-screen side in pixels (100 for none).
  static float HalfResolutionScaleRatio(int32_t shorterSide);
  // Completes a pending resolution change once the engine's screen has the
  // size asked for.
  void UpdateResolution();
  // The repaint draws, or an offscreen target is rendering.
  bool IsRendering() const;

  // --- orientation -------------------------------------------------------------
  // Codes: 0 portrait, 1 landscape right, 2 portrait upside down, 3
  // landscape left. Desktop builds (APPLI_TYPE 4) are always 1; any other
  // engine orientation reads as 0.
  static int32_t GetOrientation();
  // A code or degrees (90, 180, 270 as 1, 2, 3); any other value (-1) lets
  // the device rotate.
  static void SetOrientation(int32_t orientation);
  // Back to the orientation the screen had at creation.
  void ResetOrientation();
  // Automatic rotation may turn the screen to portrait.
  static bool IsAutoOrientation();
  // In the editor, on desktop builds, or while the screen is landscape.
  static bool IsSide();
  int64_t GetRenderTime() const { return renderTime_; }
  int64_t GetUpdateTime() const { return updateTime_; }
  bool IsUpdating() const { return update_; }

  // Set by every frame update that advances the frame counter (true at
  // start); animation frame counters advance only while it is on.
  static inline std::atomic<bool> commonFramesUpdate{true};

  // --- built-in panels (ApplicationGui.cpp) --------------------------------
  // Modal panels drawn over the game where the platform has no native text
  // entry or dialog: a text-input panel (title, text field, cancel and OK)
  // and a message panel (title, message, a row of buttons). UI thread only.
  // While one is open the GUI event step keeps pointer events from the
  // canvas, the canvas's key merge passes only the arrows and return, and
  // escape cancels it. The text field takes the engine's text entry (the
  // input method's commits, backspace deleting one character); while the
  // input method composes (ImeComposition), the panel ignores keys.
  static constexpr int32_t GUI_MODE_NONE = 0;
  static constexpr int32_t GUI_MODE_INPUT = 1;
  static constexpr int32_t GUI_MODE_DIALOG = 2;
  // Layout, in points at scale 1.
  static constexpr int32_t LABEL_H = 45;
  static constexpr int32_t BUTTON_W = 80;
  static constexpr int32_t BUTTON_MAX_W = 120;
  static constexpr int32_t INPUTFIELD_W = 200;
  static constexpr int32_t OFFSET = 12;
  static constexpr int32_t BOX_H = 127;
  static constexpr int32_t MESSAGE_BOX_H = 160;

  // Opens the input panel (mode is not used); it closes with 1 (OK) or 2
  // (cancel).
  void StartGUI_Input(const String& title, const String& text, int32_t mode, const String& positive,
                      const String& negative);
  // Opens the message panel of a Dialog type; cmds are the button texts
  // joined with "," (none: the type's buttons). It closes with the chosen
  // button's result.
  void StartGUI_Dialog(int32_t type, const String& title, const String& msg, const String& cmds);
  // The key step of the open panel; true when it closed the panel now.
  bool UpdateGUI();
  // True when no panel is open; otherwise the key step.
  bool IsEndGUI();
  // Draws the open panel (repaint only).
  void DrawGUI();
  // Sets the panels' font sizes for a scale.
  virtual void InitGUI(float scale);
  void EndGUI_DialogButton(int32_t result);
  void EndGUI_InputOK();
  void EndGUI_InputCancel();
  // Closes the open panel as the back key would.
  void CancelGUI_Dialog();
  // A click at a GUI position (pixels, origin top left) on the open panel's
  // last drawn controls; true when it hit one.
  bool ClickGUI(float x, float y);
  const String& GetGUI_InputText() const { return inputText_; }
  int32_t GetGUI_Result() const { return guiResult_; }
  const StringArray& GetGUI_ResultTexts() const { return guiResultTexts_; }
  int32_t GetGUI_Mode() const { return guiMode_; }
  int32_t GetGUI_Select() const { return guiSelect_; }
  const String& GetGUI_Title() const { return inputTitle_; }
  const std::vector<String>& GetGUI_ButtonTexts() const { return inputButtonsText_; }
  const std::vector<int32_t>& GetGUI_ButtonResults() const { return inputButtonsResult_; }
  int32_t GetGUI_LabelFontSize() const { return guiFontSizeLabel_; }
  // The font sizes of the styles InitGUI set: input, button, label, message.
  std::array<int32_t, 4> GetGUI_StyleFontSizes() const {
    return {inputFontSize_, buttonFontSize_, labelFontSize_, messageFontSize_};
  }
  // The panel scale for the application area: truncate(min(w, h) / 240),
  // at least 1.
  int32_t GetGUI_Scale() const { return GUIScale(GetWidth(), GetHeight()); }
  static int32_t GUIScale(int32_t width, int32_t height);
  static bool ImeComposition() { return imeComposition_.load(); }
  static void SetImeComposition(bool composing) { imeComposition_.store(composing); }

  // --- permissions (ApplicationPermissions.cpp) ------------------------------
  enum class Permissions : int32_t { WRITE_EXTERNAL_STORAGE = 0 };
  // Gets whether the permission is granted; true asks for the permission
  // error dialog after a refusal.
  using OnRequestPermissionResult = std::function<bool(bool permited)>;
  struct RequestPermissionRecord {
    String name_;
    bool reboot_ = false;
    bool alwaysReboot_ = false;
    OnRequestPermissionResult method_;
  };
  // Asks the platform for a permission unless it is granted or the player
  // refused it for good (then the callback gets false at once). The request
  // counter is the engine preference "REQUEST_" + the name after its last
  // ".". Callbacks run on the UI thread while the caller waits.
  void RequestPermission(Permissions permission, const String& message, bool reboot,
                         OnRequestPermissionResult method);
  void RequestPermission(const String& permissionName, const String& message, bool reboot,
                         OnRequestPermissionResult method);
  // The player's answer (UI thread); each answer takes the oldest request
  // of its name.
  void OnPermit(const String& permissionName);
  void OnNotPermit(const String& permissionName);
  static void ShowPermissionError(const String& permissionName, const String& message);
  static String GetPermissionName(int32_t p);
  // The preference key of a permission's request counter.
  static String GetPermissionRequestKey(const String& permissionName);
  String GetLastPermitPermissionName() const;
  String GetLastNotPermitPermissionName() const;

  // --- online-service helpers (ApplicationOnline.cpp) ----------------------------
  // A step of work run once per frame; true while it goes on.
  using Routine = std::function<bool()>;
  static constexpr float TIMEOUT_SEC = 10.0f;
  // Starts the thread that sends the online client's queued requests, when
  // it is logged in, has some and no such thread runs.
  void StartAsyncConnectThread();
  bool IsAsyncConnectThreadRunning() const;
  void ExecuteAsyncConnectMethod();
  // One form post of the keys as "keyword1", "keyword2" ...; the caller
  // steps the routine once per frame until it ends, then reads
  // GetRetOfSrvProc(): the answer, or "" after an error or a time-out of
  // TIMEOUT_SEC seconds (the request is then cancelled and "TimeOut"
  // written to the engine's console).
  Routine DoProcOnSrv(const String& url, const StringArray& keys);
  static String GetRetOfSrvProc();
  // Ends when `done` answers true or `timeout` seconds have passed.
  static Routine CheckTimeOut(std::function<bool()> done, float timeout);

 protected:
  // Draws the boot-error screen: the failure's text in white on black.
  virtual void DrawBootError();
  // Hands the drawn screen to the engine.
  virtual void PresentScreen();

 private:
  // Tests set the frame counter through a peer that only they define.
  friend class IApplicationTestPeer;
  static sys::ObjectPtr RunMethod(UIMethod start, bool wait);
  static void RunAction(Action start, bool wait);
  static bool IsUiThreadOf(IApplication* app);
  static std::shared_ptr<MethodTask> Enqueue(IApplication* app, std::shared_ptr<MethodTask> task);
  // Waits for a queued task. A waiter whose sleep is interrupted takes the
  // task out of the queue (or, when it already runs, waits for its end)
  // before it leaves, because the task refers to the waiter's frame.
  static void AwaitTask(IApplication* app, const std::shared_ptr<MethodTask>& task);
  void focusChanged(bool focused);
  void frameUpdate();
  void gameStep();
  void raiseUpdated();
  void repaint();
  void placeCamera();
  // The frame's controller holds; true when one opened a screen and the
  // update ends.
  bool controllerCombinations();
  // Counts a delayed quit down; true while one is pending (the update ends).
  bool delayedQuit();
  void fetchAdvertisingId();
  void reportDrawCalls();
  void reportMeshes();
  // With FAST_LOADER: serves the UI-thread queue in the frame's spare time.
  void loadInSpareTime();
  static void runTask(MethodTask& task);

  JThreadPtr uiThread_;  // written once at creation, before workers exist
  std::deque<std::shared_ptr<MethodTask>> uiMethodTasks_;
  std::mutex lockUITask_;  // guards uiMethodTasks_
  std::deque<std::shared_ptr<MethodTask>> updateMethodTasks_;  // UI thread only
  std::atomic<bool> termination_{false};
  std::atomic<bool> created_{false};
  // Written by the UI thread, read by workers that must not wait for a frame
  // while the UI thread waits for them.
  std::atomic<bool> isWaiting_{false};
  Handler handler_;

  struct UpdatedEntry {
    const void* target;
    // Held by value and compared by its text: callers name the method, and
    // equal names need not share storage.
    std::string method;
    UpdatedHandler handler;
  };
  mutable std::mutex updatedLock_;  // guards updated_
  std::vector<UpdatedEntry> updated_;

  mutable std::mutex commonControlLock_;
  std::shared_ptr<CommonControl> commonControl_;

  // Life cycle (UI thread).
  std::atomic<bool> visible_{false};
  std::atomic<bool> isFocus_{false};
  std::atomic<bool> isPause_{false};
  bool openBrowsing_ = false;
  int32_t delayQuitFrames_ = 0;
  std::exception_ptr bootError_;
  String bootErrorText_;
  bool bootErrorSignIn_ = false;
  int64_t bootErrorBeginTime_ = 0;
  std::atomic<int32_t> totalFrames_{0};
  int32_t viewportWidth_ = 240;
  int32_t viewportHeight_ = 240;
  String advertisingId_{u""};
  bool touchOffset_ = false;
  bool updatePortraitSize_ = true;
  int32_t portraitWidth_ = 0;
  int32_t portraitHeight_ = 0;
  bool isIllegalHiddenStatusBar_ = false;
  int32_t lastScreenHeight_ = 0;
  bool launchArgumentsCached_ = false;
  StringArray launchArguments_;
  bool errorShown_ = false;
  std::atomic<int32_t> isTabletResult_{-1};   // -1 not asked, else 0 or 1
  std::atomic<int32_t> systemBarHeight_{-1};  // -1 not asked
  bool updateAdvertisingId_ = false;
  int64_t beginJoystickTime_ = 0;
  engine::ScreenOrientation defaultOrientation_{};
  static inline std::mutex entryAssemblyLock_;
  static inline String entryAssembly_;  // guarded by entryAssemblyLock_

  // Frame (UI thread).
  bool update_ = false;
  bool rendering_ = false;
  int64_t measureCPUTime_ = 0;
  int64_t renderBeginTime_ = 0;
  int64_t renderTime_ = 0;
  int64_t updateTime_ = 0;
  int64_t lastUpdateDisplayMetrics_ = 0;
  float fixedScaleRatio_ = NAN;
  float resolutionScaleRatio_ = 100;
  float resolutionScaleMax_ = NAN;
  bool changeResolution_ = false;
  int32_t changeResolutionWidth_ = 0;
  int32_t changeResolutionHeight_ = 0;
  float changeResolutionScaleRatio_ = 0;
  int32_t resolutionChangedWait_ = 0;

  // Built-in panels (UI thread).
  struct GuiRect {
    float x = 0, y = 0, w = 0, h = 0;
    int32_t select = -1;  // the control: input 0 field, 1 cancel, 2 OK; message the button index
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  };
  void openGUI(const String& title);
  void closeGUI(int32_t result);
  void takeGUIText();
  void updateGUITextEntry();
  void drawGUIInput(Graphics& g, int32_t s);
  void drawGUIDialog(Graphics& g, int32_t s);
  int32_t guiMode_ = GUI_MODE_NONE;
  int32_t guiIndex_ = 0;
  int32_t guiSelect_ = 0;
  int32_t guiResult_ = 0;
  StringArray guiResultTexts_;
  String inputTitle_{u"Title"};
  String inputText_{u"Empty"};
  String inputPositive_{u"OK"};
  String inputNegative_{u"Cancel"};
  std::vector<String> inputButtonsText_;
  std::vector<int32_t> inputButtonsResult_;
  bool guiResetFocus_ = false;
  bool guiResetFontSize_ = false;
  int32_t guiFontSizeButton_ = 20;
  int32_t guiFontSizeLabel_ = 20;
  float inputScale_ = 1;
  bool guiStylesMade_ = false;
  int32_t inputFontSize_ = 20;
  int32_t buttonFontSize_ = 20;
  int32_t labelFontSize_ = 20;
  int32_t messageFontSize_ = 12;
  int32_t guiTextFrame_ = -2;  // the engine frame whose typed text the field took
  std::vector<GuiRect> guiRects_;
  static inline std::atomic<bool> imeComposition_{false};

  mutable std::mutex permissionLock_;  // guards the permission fields below
  std::vector<RequestPermissionRecord> requestPermissionTable_;
  String lastPermitPermissionName_{u""};
  String lastNotPermitPermissionName_{u""};
  void permissionAnswered(const String& permissionName, bool permitted);
  void restartAfterPermission();

  JThreadPtr ExecuteAsyncConnectThread_;  // guarded by asyncConnectLock_
  mutable std::mutex asyncConnectLock_;
  static inline std::mutex retLock_;
  static inline String ret_{u""};  // guarded by retLock_

  static inline std::atomic<bool> readyAd_{true};
  static inline std::atomic<bool> screenLimit_{false};
  static inline std::atomic<int32_t> paintModeResult_{-1};
  mutable std::mutex mouseCursorLock_;  // guards mouseCursor_
  Point mouseCursor_{0, 0, 0, true};

  // --- desktop splash (SplashScreen.h) ---------------------------------------
  // Made at creation on desktop builds (APPLI_TYPE 4, SPLASH -1 or 1). While
  // it shows, the repaint draws it instead of OnDraw, and the frame update,
  // the after-frame step and the GUI event step leave the UI-thread queue
  // alone; the frame update raises Updated but runs no game step. UI thread.
 public:
  const std::shared_ptr<SplashScreen>& GetSplash() const { return splash_; }
  bool IsSplashShowing() const { return splash_ != nullptr; }

 private:
  std::shared_ptr<SplashScreen> splash_;
};

}  // namespace orvel
