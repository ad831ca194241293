#pragma once
// The framework's one screen object, reached through GetInstance(). It holds
// the key model (key bits, the canvas's keypad, key checks with the input
// guard, presses from code), the four soft-key labels with the recognition
// of "back" and "menu" labels, the paint bracket that opens and closes every
// repaint of the screen and of offscreen targets, the screen sizes with an
// optional forced aspect ratio, and the background colour.
//
// The application component creates it at start-up (GetInstance, then
// SetDisplayCurrent); the screen stack's repaint opens and closes the paint
// bracket once per repaint. Every operation runs on the UI thread except
// ClearKeyBuffer, which hands its work to the UI thread and waits.
//
// The surface manager is not owned: the game's manager registers itself and
// outlives the canvas's use of it.
//
// The controller state is the part the key checks route to: the per-button
// counters and edges with their queries (GetJoystickPress/Down/Up), the key
// name to button index table and the OK/cancel swap. Sampling the buttons
// belongs to the per-frame key merge.

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/app/Keypad.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class AdMobView;
class FormBase;
class Font;
class Graphics;
class SurfaceManagerBase;
class IApplication;
class MotionEvent;
class KeyEvent;

class Canvas {
 public:
  // Key ids (bit numbers) and key bits.
  static constexpr int32_t KEYID_0 = 0;
  static constexpr int32_t KEYID_ASTERISK = 10;
  static constexpr int32_t KEYID_POUND = 11;
  static constexpr int32_t KEYID_GAMEPAD1 = 12;
  static constexpr int32_t KEYID_GAMEPAD2 = 13;
  static constexpr int32_t KEYID_LEFT = 16;
  static constexpr int32_t KEYID_UP = 17;
  static constexpr int32_t KEYID_RIGHT = 18;
  static constexpr int32_t KEYID_DOWN = 19;
  static constexpr int32_t KEYID_SELECT = 20;
  static constexpr int32_t KEYID_SOFT1 = 21;
  static constexpr int32_t KEYID_SOFT2 = 22;
  static constexpr int32_t KEYID_SOFT3 = 23;
  static constexpr int32_t KEYID_SOFT4 = 24;
  static constexpr int32_t KEYID_USER1 = 25;
  static constexpr int32_t KEYID_USER6 = 30;
  static constexpr int32_t KEYID_B_BACK = 31;

  static constexpr int32_t KEY_0 = 1 << 0;
  static constexpr int32_t KEY_1 = 1 << 1;
  static constexpr int32_t KEY_2 = 1 << 2;
  static constexpr int32_t KEY_3 = 1 << 3;
  static constexpr int32_t KEY_4 = 1 << 4;
  static constexpr int32_t KEY_5 = 1 << 5;
  static constexpr int32_t KEY_6 = 1 << 6;
  static constexpr int32_t KEY_7 = 1 << 7;
  static constexpr int32_t KEY_8 = 1 << 8;
  static constexpr int32_t KEY_9 = 1 << 9;
  static constexpr int32_t KEY_ASTERISK = 1 << KEYID_ASTERISK;
  static constexpr int32_t KEY_POUND = 1 << KEYID_POUND;
  static constexpr int32_t KEY_GAMEPAD1 = 1 << KEYID_GAMEPAD1;
  static constexpr int32_t KEY_GAMEPAD2 = 1 << KEYID_GAMEPAD2;
  static constexpr int32_t KEY_LEFT = 1 << KEYID_LEFT;
  static constexpr int32_t KEY_UP = 1 << KEYID_UP;
  static constexpr int32_t KEY_RIGHT = 1 << KEYID_RIGHT;
  static constexpr int32_t KEY_DOWN = 1 << KEYID_DOWN;
  static constexpr int32_t KEY_SELECT = 1 << KEYID_SELECT;
  static constexpr int32_t KEY_SOFT1 = 1 << KEYID_SOFT1;
  static constexpr int32_t KEY_SOFT2 = 1 << KEYID_SOFT2;
  static constexpr int32_t KEY_SOFT3 = 1 << KEYID_SOFT3;
  static constexpr int32_t KEY_SOFT4 = 1 << KEYID_SOFT4;
  static constexpr int32_t KEY_USER1 = 1 << 25;
  static constexpr int32_t KEY_USER2 = 1 << 26;
  static constexpr int32_t KEY_USER3 = 1 << 27;
  static constexpr int32_t KEY_USER4 = 1 << 28;
  static constexpr int32_t KEY_USER5 = 1 << 29;
  static constexpr int32_t KEY_USER6 = 1 << 30;
  static constexpr int32_t KEY_B_BACK = std::numeric_limits<int32_t>::min();  // bit 31

  // Combined names (not single bits).
  static constexpr int32_t KEY_BACK = Keypad::KEY_BACK;
  static constexpr int32_t KEY_GAMEPAD = KEY_GAMEPAD1 | KEY_GAMEPAD2;
  static constexpr int32_t KEY_A = KEY_GAMEPAD1 | 1;
  static constexpr int32_t KEY_B = KEY_GAMEPAD1 | 2;
  static constexpr int32_t KEY_X = KEY_GAMEPAD1 | 4;
  static constexpr int32_t KEY_Y = KEY_GAMEPAD1 | 8;
  static constexpr int32_t KEY_L = KEY_GAMEPAD1 | 16;
  static constexpr int32_t KEY_R = KEY_GAMEPAD1 | 32;
  static constexpr int32_t KEY_ZL = KEY_GAMEPAD1 | 64;
  static constexpr int32_t KEY_ZR = KEY_GAMEPAD1 | 128;
  static constexpr int32_t KEY_PLUS = KEY_GAMEPAD1 | 256;
  static constexpr int32_t KEY_MINUS = KEY_GAMEPAD1 | 512;
  static constexpr int32_t KEY_LSTICK_LEFT = KEY_GAMEPAD2 | 1;
  static constexpr int32_t KEY_LSTICK_RIGHT = KEY_GAMEPAD2 | 2;
  static constexpr int32_t KEY_LSTICK_UP = KEY_GAMEPAD2 | 4;
  static constexpr int32_t KEY_LSTICK_DOWN = KEY_GAMEPAD2 | 8;
  static constexpr int32_t KEY_RSTICK_LEFT = KEY_GAMEPAD2 | 16;
  static constexpr int32_t KEY_RSTICK_RIGHT = KEY_GAMEPAD2 | 32;
  static constexpr int32_t KEY_RSTICK_UP = KEY_GAMEPAD2 | 64;
  static constexpr int32_t KEY_RSTICK_DOWN = KEY_GAMEPAD2 | 128;

  // The key names for typed calls; None (-1) is no key.
  enum class Keys : int32_t {
    None = -1,
    Num0 = KEY_0, Num1 = KEY_1, Num2 = KEY_2, Num3 = KEY_3, Num4 = KEY_4,
    Num5 = KEY_5, Num6 = KEY_6, Num7 = KEY_7, Num8 = KEY_8, Num9 = KEY_9,
    Asterisk = KEY_ASTERISK, Pound = KEY_POUND,
    Left = KEY_LEFT, Up = KEY_UP, Right = KEY_RIGHT, Down = KEY_DOWN, Select = KEY_SELECT,
    Soft1 = KEY_SOFT1, Soft2 = KEY_SOFT2, Soft3 = KEY_SOFT3, Soft4 = KEY_SOFT4,
    User1 = KEY_USER1, User2 = KEY_USER2, User3 = KEY_USER3, User4 = KEY_USER4,
    User5 = KEY_USER5, User6 = KEY_USER6, BBack = KEY_B_BACK,
    Back = KEY_BACK,
    A = KEY_A, B = KEY_B, X = KEY_X, Y = KEY_Y, L = KEY_L, R = KEY_R, ZL = KEY_ZL, ZR = KEY_ZR,
    Plus = KEY_PLUS, Minus = KEY_MINUS,
    LStickLeft = KEY_LSTICK_LEFT, LStickRight = KEY_LSTICK_RIGHT,
    LStickUp = KEY_LSTICK_UP, LStickDown = KEY_LSTICK_DOWN,
    RStickLeft = KEY_RSTICK_LEFT, RStickRight = KEY_RSTICK_RIGHT,
    RStickUp = KEY_RSTICK_UP, RStickDown = KEY_RSTICK_DOWN,
  };

  enum class InputDevices : int32_t { Unknown = 0, Touch = 1, Keyboard = 2, Mouse = 3, Joystick = 4 };

  // Soft-key slots.
  static constexpr int32_t SOFT_KEY_1 = 0;
  static constexpr int32_t SOFT_KEY_2 = 1;
  static constexpr int32_t SOFT_KEY_3 = 2;
  static constexpr int32_t SOFT_KEY_4 = 3;

  // Controller buttons with state (indexes 0 .. 23).
  static constexpr int32_t JOYSTICK_BUTTON_NUM = 24;

  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  // The singleton, made (constructor, then Init) on first use.
  static Canvas& GetInstance();
  // The singleton, or null when there is none and `make` is false.
  static Canvas* GetInstance(bool make);
  // Drops the singleton so that the next GetInstance makes a fresh one.
  static void ResetForTest();

  // ---- Application hooks (no effect in this build) ----
  void SetDisplayCurrent(IApplication* app);
  void Update() {}
  void LockAndUnlock() {}
  void Paint(int32_t /*ignored*/) {}
  void RemoveView() {}
  int32_t GetSyncMillSecound(int32_t /*framerate*/) const { return 0; }

  // ---- Soft keys ----
  // Lower-cased with the current culture's rules; a label already there is
  // not added again.
  void RegistBackSoftLabel(const String& label);
  void RegistMenuSoftLabel(const String& label);
  void UnregistBackSoftLabel(const String& label);
  void UnregistMenuSoftLabel(const String& label);
  // The labels for the coming frame; they show from UpdateSoftLabel on.
  void SetSoftLabel(const String& sk1, const String& sk2, const String& sk3, const String& sk4);
  // One slot, shown at once. A slot outside 0 .. 3 is ignored.
  void SetSoftLabel(int32_t type, const String& label);
  void UpdateSoftLabel();
  // The shown label of a slot; null outside 0 .. 3.
  String GetSoftLabel(int32_t id) const;
  String GetSoftLabelL() const { return GetSoftLabel(SOFT_KEY_1); }
  String GetSoftLabelR() const { return GetSoftLabel(SOFT_KEY_2); }
  // KEY_SOFT1 or KEY_SOFT2 for the soft key that shows a back (menu) label;
  // the first registered label that matches decides; -1 when none matches.
  int32_t GetShowBackSoftKey() const;
  int32_t GetShowMenuSoftKey() const;

  // ---- Paint bracket ----
  // The screen paint: never null. With no screen paint open it takes the
  // shared screen context (made on first use) and initialises it; with one
  // open it continues on it.
  Graphics* BeginPaint();
  // With `g` null: the screen paint, or null while one is open already.
  // With a context (an offscreen target): begins its meshes (all with
  // meshId -1, else that one) and makes it current.
  Graphics* BeginPaint(Graphics* g, int32_t meshId);
  void EndPaint();
  void EndPaint(Graphics* g, int32_t meshId);
  // The same bracket for drawing into retained meshes: the meshes are not
  // begun, and are finished with EndAlterRender.
  Graphics* BeginAlterStaticRender(Graphics* g, int32_t meshId);
  void EndAlterStaticRender(Graphics* g, int32_t meshId);
  // The open screen paint's context; null outside a screen paint.
  Graphics* GetGraphicsInstance() const { return graphics_; }
  // The shared screen context (null until the first screen paint).
  static Graphics* GetScreenGraphics() { return graphicsBuffer_.get(); }
  const std::shared_ptr<Font>& GetDefaultFont() const { return defaultFont_; }

  // ---- Sizes and background ----
  int32_t GetWidth() const;
  int32_t GetWidth2() const { return GetWidth(); }
  // The platform's height, or the height the forced aspect ratio gives.
  int32_t GetHeight() const;
  int32_t GetHeight2() const { return GetHeight(); }
  // Forces the height to height * 100 / width percent of the width.
  void SetAspectRatio(int32_t width, int32_t height);
  // No forced ratio.
  void SetAspectRatio();
  // The window covers the whole screen.
  bool IsFullscreen() const;
  // Switches the window to or from full screen at the screen's size;
  // refused while the form manager captures screenshots.
  void Fullscreen(bool enable);
  void SetBackground(int32_t argb) { background_ = argb; }
  void SetBackColor(int32_t argb) { background_ = argb; }
  int32_t GetBackColor() const { return background_; }

  // ---- Per-frame input ----
  // The key merge, once per logic frame before the top form's update: every
  // key row that went down or up since the last merge becomes a key event,
  // then the current keypad is decided. From another thread it waits for the
  // UI thread to run it.
  void DecideKeyState();
  // At each pointer event of the GUI: the engine's touches become motion
  // events handed to the surfaces. Nothing while touches are invalid, while
  // the debug cancel holds, without touches or in the first 10 frames.
  void OnInputUpdate();
  // A key row went down / up (the merge). `keypads` receive the key bit;
  // null means the canvas's own keypad.
  bool OnKeyDown(int32_t keyCode, const KeyEvent& evt, const std::vector<Keypad*>* keypads);
  bool OnKeyUp(int32_t keyCode, const KeyEvent& evt, const std::vector<Keypad*>* keypads);
  // The key id of an engine key code, or -1.
  static int32_t GetKeyID(int32_t keyCode);
  // Set by the debug three-finger cancel; the application clears it once no
  // finger is down.
  bool IsTouchCancel() const { return touchCancel_; }
  void SetTouchCancel(bool cancel) { touchCancel_ = cancel; }

  // ---- Touch hand-over ----
  void SetSurfaceManager(SurfaceManagerBase* surfaceManager) { surfaceManager_ = surfaceManager; }
  SurfaceManagerBase* GetSurfaceManager() const { return surfaceManager_; }
  // Hands the event to every surface, the last (topmost) first; always true.
  bool OnTouchEvent(const MotionEvent& evt);
  bool OnTrackballEvent(const MotionEvent& evt);

  // ---- Key checks (false while the input guard holds) ----
  bool CheckKeyState(int32_t key);
  bool CheckKeyState(Keys key) { return CheckKeyState(static_cast<int32_t>(key)); }
  bool CheckKeyPulse(int32_t key);
  bool CheckKeyPulse(Keys key) { return CheckKeyPulse(static_cast<int32_t>(key)); }
  bool GetKeyPulse(int32_t key);
  bool GetKeyPulse(Keys key) { return GetKeyPulse(static_cast<int32_t>(key)); }
  bool CheckKeyRepeat(int32_t key) { return CheckKeyRepeat(key, defaultKeyRepeatInterval_); }
  bool CheckKeyRepeat(int32_t key, int32_t interval);
  bool CheckKeyRepeat(Keys key) { return CheckKeyRepeat(static_cast<int32_t>(key)); }
  bool CheckKeyRepeat(Keys key, int32_t interval) { return CheckKeyRepeat(static_cast<int32_t>(key), interval); }
  bool CheckKeyDouble(int32_t key) { return CheckKeyDouble(key, defaultKeyDoubleInterval_); }
  bool CheckKeyDouble(int32_t key, int32_t interval);
  bool CheckKeyDouble(Keys key) { return CheckKeyDouble(static_cast<int32_t>(key)); }
  bool CheckKeyDouble(Keys key, int32_t interval) { return CheckKeyDouble(static_cast<int32_t>(key), interval); }
  // The current keypad's decided state and held keys (no guard).
  int32_t GetKeyState() { return CurrentKeypad().GetKeyState(); }
  int32_t GetKeypadState() { return CurrentKeypad().GetKeypadState(); }
  bool CheckPhysicalKey() { return CurrentKeypad().IsPhysicalInput(); }

  // The keypad the checks read: the modal component's while it updates,
  // else the canvas's own. The setter's null returns to the canvas's own.
  Keypad& CurrentKeypad() { return currentKeypad_ != nullptr ? *currentKeypad_ : keypad_; }
  void SetCurrentKeypad(Keypad* keypad) { currentKeypad_ = keypad; }
  // The keypad that presses from code and the key merge write to.
  // The keypad of the topmost visible, enabled, modal UI component (by
  // layer, floating ones above; on lower forms only floating ones), else
  // the canvas's own.
  Keypad& GetFocusKeypad();

  // ---- Pressing keys from code (-1 presses nothing) ----
  void KeyDown(int32_t key, bool pulse = true);
  void KeyDown(Keys key, bool pulse = true) { KeyDown(static_cast<int32_t>(key), pulse); }
  void KeyUp(int32_t key);
  void KeyUp(Keys key) { KeyUp(static_cast<int32_t>(key)); }
  void KeyClick(int32_t key);
  void KeyClick(Keys key) { KeyClick(static_cast<int32_t>(key)); }
  void KeyClickImmediate(int32_t key);
  void KeyClickImmediate(Keys key) { KeyClickImmediate(static_cast<int32_t>(key)); }

  // ---- Intervals, disabled keys, guards ----
  void SetKeyRepeatInterval(int32_t frame) { defaultKeyRepeatInterval_ = frame; }
  int32_t GetKeyRepeatInterval() const { return defaultKeyRepeatInterval_; }
  void SetKeyDoubleInterval(int32_t frame) { defaultKeyDoubleInterval_ = frame; }
  int32_t GetKeyDoubleInterval() const { return defaultKeyDoubleInterval_; }
  void SetDisableKeyBits(int32_t keyBits) { disableKeyBits_ = keyBits; }
  int32_t GetDisableKeyBits() const { return disableKeyBits_; }
  int32_t GetCheckUpDownKeyCount() const { return checkUpDownKeyCount_; }
  void ResetCheckUpDownKeyCount() { checkUpDownKeyCount_ = 0; }

  // Guards keys until the wall clock reaches its current time + ms; a guard never lasts more than
  // 10 000 ms.
  void SetInputGuard(int64_t ms);
  // Guards keys while `form` is the top form (true adds it once, false
  // removes it).
  void SetInputGuard(const std::shared_ptr<FormBase>& form, bool guard);
  // Guards keys until no key or button is held.
  void SetInputGuardKey() { inputGuardAnyKey_ = true; }
  void SetInputGuardJoystick() { inputGuardJoystick_ = true; }
  // The controller guard's frame: the guard holds until two frames after it.
  void SetInputGuardJoystickAppFrame(int32_t frame) { inputGuardJoystickAppFrame_ = frame; }
  // Debug builds: set while the player holds the ZR button to skip frames.
  bool IsJoystickSkip() const { return joystickSkip_; }
  void SetJoystickSkip(bool skip) { joystickSkip_ = skip; }
  bool CheckInputGuard();
  // Drops pending key input of the current keypad and the surfaces' touch
  // events; from any thread, waiting for the UI thread.
  void ClearKeyBuffer();

  // Opens a link outside the game on the UI thread (any thread, waiting):
  // the site link may become the store page (StoreLink), the language
  // parameter "_lh=" + the language code is added to its query
  // (percent-encoded, before the last "#"), then the engine opens it. Only
  // http, https and market links are opened. False when refused or when
  // opening failed.
  static bool OpenBrowser(const String& url);
  // The link OpenBrowser opens for a language code: a market link inside
  // it becomes the store's web page of that app with the house-ad referrer.
  static String BrowserLink(const String& url, const String& languageCode);
  // The site link (URL_SITE) as the app's store page when JUMP_TO_PLAY_STORE
  // is on; any other link unchanged.
  static String StoreLink(const String& url);
  // Opens the review page of the maker's app portal.
  static bool JumpReview();
  static String ReviewLink();
  // Store jumps and version-up pages open nothing in this build.
  static bool JumpStore(int64_t /*id*/) { return false; }
  static bool JumpStore(const String& /*id*/) { return false; }
  static bool JumpStoreQuenvale() { return false; }
  static void VersionUp(const String& /*url*/) {}
  // Blocking text entry (or a view of the text) on the platform; the
  // entered text, or the text unchanged when no platform answers.
  static String ImeOnBlock(const String& text, int32_t displayMode, int32_t inputMode);
  static int32_t GetStatusBarHeight();
  static bool IsGetStatusBarHeight() { return true; }
  static int32_t GetStatusBarPosition();
  static bool IsGetStatusBarPosition() { return false; }
  static void SetLinearFilterEnable(bool /*enable*/) {}
  // The engine's anti-aliasing level is not 0; the engine's renderer has
  // none.
  static bool IsLinearFilterEnable() { return false; }

  // Brings the banner ad in line with ADMOB_ENABLE: posts its creation or
  // removal to the UI thread; true when a change was posted. False while a
  // change is still pending, before the application is ready for ads, and
  // in the editor.
  bool UpdateAdMobView();
  const std::shared_ptr<AdMobView>& GetAdMobView() const { return admobView_; }
  // Disposes the banner, if any, and forgets it.
  void RemoveAdMobView();
  // The application frame in which a link was last opened; -1 before.
  static int32_t LastOpenBrowserFrame() { return lastOpenBrowserFrame_.load(); }

  // Touches are ignored until no finger is down and the left button is up.
  bool IsInvalidTouch() const { return invalidTouch_; }
  void SetInvalidTouch(bool invalid) { invalidTouch_ = invalid; }

  void BeginPhysicalInput() { beginPhysicalInput_ = true; }
  void EndPhysicalInput() { beginPhysicalInput_ = false; }

  // ---- Input devices ----
  InputDevices GetCurrentInputDevice() const { return lastInputDevice_; }
  // Becomes current at the next decision.
  void SetCurrentInputDevice(InputDevices device) { lastInputDeviceWork_ = device; }
  InputDevices GetPendingInputDevice() const { return lastInputDeviceWork_; }
  bool IsPointingDevice() const;
  bool HasKeyboard() const { return pressKeyboardCount_ > 0; }
  bool IsAnyInput() const;
  bool IsFingerTouch() const;
  static bool IsJoystickEnable();
  bool IsGameSkip() const;
  bool IsTimeSkip() const { return false; }
  bool IsMessageSkip() const { return false; }
  static void Vibrator(bool flag);
  static void Vibrator(int64_t ms);
  static void Vibrator(const LongArray& pattern);
  static void BackLight(bool /*on*/) {}

  // ---- Controller state ----
  // Controller indexes (the state covers 0 .. 23, taken modulo 24).
  static constexpr int32_t JOYSTICK_INDEX_A = 0;
  static constexpr int32_t JOYSTICK_INDEX_B = 1;
  static constexpr int32_t JOYSTICK_INDEX_X = 2;
  static constexpr int32_t JOYSTICK_INDEX_Y = 3;
  static constexpr int32_t JOYSTICK_INDEX_StickL = 4;
  static constexpr int32_t JOYSTICK_INDEX_StickR = 5;
  static constexpr int32_t JOYSTICK_INDEX_L = 6;
  static constexpr int32_t JOYSTICK_INDEX_R = 7;
  static constexpr int32_t JOYSTICK_INDEX_ZL = 8;
  static constexpr int32_t JOYSTICK_INDEX_ZR = 9;
  static constexpr int32_t JOYSTICK_INDEX_Plus = 10;
  static constexpr int32_t JOYSTICK_INDEX_Minus = 11;
  static constexpr int32_t JOYSTICK_INDEX_Left = 12;
  static constexpr int32_t JOYSTICK_INDEX_Up = 13;
  static constexpr int32_t JOYSTICK_INDEX_Right = 14;
  static constexpr int32_t JOYSTICK_INDEX_Down = 15;
  static constexpr int32_t JOYSTICK_INDEX_StickLLeft = 16;
  static constexpr int32_t JOYSTICK_INDEX_StickLUp = 17;
  static constexpr int32_t JOYSTICK_INDEX_StickLRight = 18;
  static constexpr int32_t JOYSTICK_INDEX_StickLDown = 19;
  static constexpr int32_t JOYSTICK_INDEX_StickRLeft = 20;
  static constexpr int32_t JOYSTICK_INDEX_StickRUp = 21;
  static constexpr int32_t JOYSTICK_INDEX_StickRRight = 22;
  static constexpr int32_t JOYSTICK_INDEX_StickRDown = 23;
  static constexpr int32_t JOYSTICK_INDEX_MAX = 24;
  // Glyph frames of the button drawing beyond the buttons with a state.
  static constexpr int32_t JOYSTICK_INDEX_LeftSL = 24;
  static constexpr int32_t JOYSTICK_INDEX_LeftSR = 25;
  static constexpr int32_t JOYSTICK_INDEX_RightSL = 26;
  static constexpr int32_t JOYSTICK_INDEX_RightSR = 27;
  static constexpr int32_t JOYSTICK_INDEX_Dpad = 28;
  static constexpr int32_t JOYSTICK_INDEX_Lanalog = 29;
  static constexpr int32_t JOYSTICK_INDEX_Ranalog = 30;
  static constexpr int32_t JOYSTICK_INDEX_Home = 31;
  static constexpr int32_t JOYSTICK_INDEX_DpadN = 32;
  static constexpr int32_t JOYSTICK_INDEX_DpadALL = 33;
  static constexpr int32_t JOYSTICK_INDEX_DpadUD = 34;
  static constexpr int32_t JOYSTICK_INDEX_DpadLR = 35;
  static constexpr int32_t JOYSTICK_INDEX_LanalogN = 36;
  static constexpr int32_t JOYSTICK_INDEX_LanalogALL = 37;
  static constexpr int32_t JOYSTICK_INDEX_LanalogUD = 38;
  static constexpr int32_t JOYSTICK_INDEX_LanalogLR = 39;
  static constexpr int32_t JOYSTICK_INDEX_RanalogN = 40;
  static constexpr int32_t JOYSTICK_INDEX_RanalogALL = 41;
  static constexpr int32_t JOYSTICK_INDEX_RanalogUD = 42;
  static constexpr int32_t JOYSTICK_INDEX_RanalogLR = 43;
  static constexpr float JOYSTICK_AXIS_ASOBI = 0.5f;
  static constexpr int32_t CONTROLLER_TYPE_JOYSTICK = 0;
  static constexpr int32_t CONTROLLER_TYPE_REMOTECONTROLLER = 1;
  static constexpr int32_t CONTROLLER_TYPE_SCREENCURSOR = 2;
  static constexpr int32_t CONTROLLER_TYPE_MAX = 3;
  static constexpr int32_t JOYSTICK_BUTTON_OFF = 0;
  static constexpr int32_t JOYSTICK_BUTTON_SWITCH = 1;
  static constexpr int32_t JOYSTICK_BUTTON_PS4 = 2;
  static constexpr int32_t JOYSTICK_BUTTON_XBOX = 3;
  static constexpr int32_t JOYSTICK_BUTTON_MAX = 4;
  static constexpr int32_t SIDE_LIMIT = 8;
  static constexpr int32_t SCREENCURSOR_RESUME_MAX = 12;

  void InitJoystick();
  // All counters 0, all edges false.
  void resetJoystickState();
  // All down and up edges false.
  void updateJoystickStateEnded();
  // Samples every button once per key decision: down in its first decision
  // and, while held, from the key-repeat interval on; up in the first
  // decision in which it is released.
  void updateJoystickStateBegin();
  // The button held now (pad and triggers are half-way thresholds on their
  // axes); `ignoreKeyCode` has no effect.
  bool GetJoystickButton(int32_t index, bool ignoreKeyCode = false) const;
  float GetJoystickAxis(int32_t index) const;
  // The button index of a controller key name (first table row whose name
  // lies inside the mask), or -1 for a name without a marker bit.
  static int32_t GetJoystickIndex(int32_t key);
  // Held / went down or repeats / went up in this decision; false while the
  // controller is invalid, guarded or switched off.
  bool GetJoystickPress(int32_t index);
  bool GetJoystickDown(int32_t index);
  bool GetJoystickUp(int32_t index);
  int32_t GetJoystickPressCount(int32_t index) const;
  bool GetJoystickHoldDown(int32_t index, int32_t frame);
  float GetJoystickAnalog(int32_t index, bool asobi) const;
  bool GetJoystickAnalogPress(int32_t index, bool asobi);
  // The engine key code that ZL (8) and ZR (9) press through the merge; 0
  // for other indexes.
  int32_t GetJoystick2Keycode(int32_t index) const;
  void SetJoystickKeyCode(int32_t zl = 256, int32_t zr = 260);
  void SetJoystickKeyReverse(bool reverse) { joystickKeyReverse_ = reverse; }
  int32_t GetJoystickKeyOK() const { return joystickKeyReverse_ ? 1 : 0; }
  int32_t GetJoystickKeyCancel() const { return joystickKeyReverse_ ? 0 : 1; }
  // The left stick {x, y, length}; none while `enableAsobi` and the length
  // is inside the dead zone.
  std::optional<std::array<float, 3>> GetJoystickPointer(bool enableAsobi = true) const;
  void SetJoystickAsobi(float asobi) { joystickPointerAsobi_ = asobi; }
  // The controller guard: silent until every controller input is released,
  // and during that frame and the next (also at start).
  bool CheckJoystickGuard();
  bool InvalidJoystick() const { return invalidJoystick_; }
  void SetInvalidJoystick(bool invalid) { invalidJoystick_ = invalid; }
  bool HasJoystick() const { return hasJoystick_; }

  // Controller types: only the joystick and the screen cursor can be chosen.
  void ChangeControllerType();
  void SetControllerType(int32_t controllerType);
  int32_t GetControllerType() const;
  bool IsJoystick() const { return GetControllerType() == CONTROLLER_TYPE_JOYSTICK; }
  bool IsRemocon() const { return GetControllerType() == CONTROLLER_TYPE_REMOTECONTROLLER; }
  bool IsScreenCursor() const { return GetControllerType() == CONTROLLER_TYPE_SCREENCURSOR; }
  bool IsPointingMode() const { return !IsJoystick(); }
  bool IsJcMouse() const { return false; }
  void ChangeJoystickButtonType() { joystickButtonType_ = (joystickButtonType_ + 1) % JOYSTICK_BUTTON_MAX; }
  int32_t GetJoystickButtonType() const { return joystickButtonType_; }
  void SetSteamOffsetEnable(bool enable) { steamOffsetEnable_ = enable; }
  bool IsSteamOffsetEnable() const { return steamOffsetEnable_; }

  // ---- Overlays drawn over every screen (screen pixels, top-left origin) ----
  static constexpr int32_t TOUCHEFFECT_WORK_X = 0;
  static constexpr int32_t TOUCHEFFECT_WORK_Y = 1;
  static constexpr int32_t TOUCHEFFECT_WORK_FRAME = 2;
  static constexpr int32_t TOUCHEFFECT_WORK_MAX = 3;
  static constexpr int32_t JOYSTICK_BUTTONDRAW_BUTTON = 0;
  static constexpr int32_t JOYSTICK_BUTTONDRAW_REGISTER = 1;
  static constexpr int32_t JOYSTICK_BUTTONDRAW_DISP = 2;
  static constexpr int32_t JOYSTICK_BUTTONDRAW_X = 3;
  static constexpr int32_t JOYSTICK_BUTTONDRAW_Y = 4;
  static constexpr int32_t JOYSTICK_BUTTONDRAW_LIFE = 5;
  static constexpr int32_t JOYSTICK_BUTTONDRAW_SCALE = 6;
  static constexpr int32_t JOYSTICK_BUTTONDRAW_MAX = 7;
  static constexpr int32_t JOYSTICK_BUTTON_DRAWLIFE_MAX = 4;
  // A ripple: x, y and the frames drawn so far.
  using TouchEffect = std::array<int32_t, TOUCHEFFECT_WORK_MAX>;
  // A controller-button glyph: button, register id, shown, x, y, life,
  // scale percent.
  using ButtonDraw = std::array<int32_t, JOYSTICK_BUTTONDRAW_MAX>;

  void InitTouchEffect() { touchEffects_.emplace(); }
  // A ripple where a touch or a mouse press began (while TOUCH_EFFECT_FPS
  // is above 0).
  void AddTouchEffect(float x, float y);
  // Ages every ripple by one repaint and drops those past half the effect's
  // frames.
  void DrawTouchEffect(Graphics& g);
  const std::optional<std::vector<TouchEffect>>& GetTouchEffects() const { return touchEffects_; }
  // Shows a glyph in this repaint; (button, registerID) names its record.
  void SetJoystickButtonDraw(int32_t button, int32_t x, int32_t y, int32_t registerID, int32_t scale);
  // Every record hidden until its screen asks again (each repaint).
  void ResetJoystickButtonDraw();
  // Every record back to full life.
  void RaiseJoystickButtonDraw();
  // The glyphs shown in this repaint, fading with their life (nothing
  // without the framework pack).
  void DrawJoystickButtons(Graphics& g);
  // Advances the cursor's pulse counter and draws the cursor (and its jump
  // highlight) while controller play drives a screen cursor.
  void DrawScreenCursor(Graphics& g);
  const std::optional<std::vector<ButtonDraw>>& GetJoystickButtonDraws() const { return joystickButtonDraw_; }
  bool IsBootFirstDebug() const { return bootFirstDebug_; }
  void SetBootFirstDebug(bool debug) { bootFirstDebug_ = debug; }
  // Text in g's font on a box of bgColor, fontSize high, left of x with
  // ANCHOR_RIGHT and right of it otherwise.
  static void DrawStringBG(Graphics& g, const String& text, float x, float y, int32_t fontSize, int32_t textColor,
                           int32_t bgColor, int32_t anchor);
  // Debug read-outs (only while Config::DEBUG): the input devices (dx, dy
  // -1 place it at the right edge, y 112) and the form stack.
  void DrawDebugInfo(Graphics& g, int32_t dx, int32_t dy);
  void DrawDebugForm(Graphics& g);

  // The screen cursor, in screen pixels, kept SIDE_LIMIT pixels inside the
  // screen.
  void InitScreenCursor();
  void SetScreenPointer(float pointerX, float pointerY);
  void SetScreenCursor(float cursorX, float cursorY);
  // Moves the cursor and starts the jump highlight.
  void JumpScreenCursor(float cursorX, float cursorY);
  // None while the controller type is the joystick.
  std::optional<std::array<float, 2>> GetScreenCursor() const;
  int32_t GetScreenCursorResumptionFrame() const { return screenCursorResumptionFrame_; }
  int32_t GetScreenCursorDrawFrame() const { return screenCursorDrawFrame_; }

  // The top form when X / Y last went down.
  std::shared_ptr<FormBase> PressedXButtonForm() const { return pressedXButtonForm_.lock(); }
  std::shared_ptr<FormBase> PressedYButtonForm() const { return pressedYButtonForm_.lock(); }

  // ---- Wheel and game view ----
  // 1: the wheel drives the arrow keys, 2: the wheel zooms.
  int32_t GetMouseWheelMode() const;
  // Inside the first surface (screen pixels).
  bool CheckInGameView(int32_t x, int32_t y) const;
  // The next mouse step resumes the screen stack and marks a screen capture
  // in that frame (recorded by the input recorder).
  void CaptureStart() { cpatureStart_ = true; }

  // The physical keys that feed each key row of the key merge.
  static const std::vector<std::vector<int32_t>>& ValidKeys();

 private:
  static inline std::atomic<int32_t> lastOpenBrowserFrame_{-1};
  friend class CanvasTestPeer;

  Canvas();
  void init();
  // The kind of test a check makes of the keypad.
  enum class Check { State, Pulse, Repeat };
  bool checkKeypad(Check kind, int32_t key, int32_t interval);
  bool joystickGuarded();
  bool keyGate(int32_t keyCode, bool& handled) const;
  // The merge's sources for one key row besides the keyboard.
  bool controllerPressesRow(int32_t firstCode, int32_t enterIndex, int32_t backIndex, float f, float g, float h,
                            float l, const std::shared_ptr<FormBase>& top);
  bool wheelPresses(int32_t k, bool chord);
  // The zoom value of the frame from the right stick `r`, the phone's wheel
  // and the zoom keys.
  float zoomKeys(float r, bool panelOpen) const;
  // The emulated two-finger pinch: started with its two fingers at x0 and
  // x1 on the line y, spread by `d` per step, lifted after half a second
  // without a step.
  void startPinch(float x0, float x1, float y);
  void movePinch(float d);
  void pinchStep(float d);
  void endIdlePinch();
  // Desktop builds: the mouse buttons become one pointer's motion events,
  // the right button keypad 4 with a controller, the zooming wheel a pinch.
  void mouseStep(int32_t wheelMode);
  // A release of the controller button: its shown glyphs lose one life.
  void lowerJoystickButtonDrawLife(int32_t button);
  void countUpDown(int32_t key);
  void clearKeyBufferOnUiThread();
  void mergeKeys();
  // The soft key (KEY_SOFT1 .. KEY_SOFT4) whose shown label is in `labels`,
  // or -1.
  int32_t softKeyOfLabels(const std::vector<String>& labels) const;
  static void registLabel(std::vector<String>& list, const String& label);
  static void unregistLabel(std::vector<String>& list, const String& label);
  int32_t showSoftKey(const std::vector<String>& labels) const;
  Graphics* beginPaint(Graphics* g, int32_t meshId, bool beginMeshes);
  void endPaint(Graphics* g, int32_t meshId, bool alter);

  // The singleton: owned here, made on first GetInstance on the UI thread.
  static std::unique_ptr<Canvas> instance_;
  static std::mutex instanceLock_;
  // The screen's drawing context, kept for the life of the process once made.
  static std::unique_ptr<Graphics> graphicsBuffer_;

  Graphics* graphics_ = nullptr;
  int32_t background_ = 0;
  std::shared_ptr<Font> defaultFont_;
  SurfaceManagerBase* surfaceManager_ = nullptr;
  int32_t statusBar_ = -1;
  int32_t statusBarPosition_ = -1;
  std::shared_ptr<AdMobView> admobView_;
  std::atomic<bool> updateAdMobViewRun_{false};
  int32_t linearFilterQuality_ = -1;
  std::array<String, 4> softLabel_{String(u""), String(u""), String(), String()};
  std::array<String, 4> showSoftLabel_{String(u""), String(u""), String(), String()};
  std::vector<String> backSoftLabels_;
  std::vector<String> menuSoftLabels_;
  float aspectRatio_ = std::numeric_limits<float>::quiet_NaN();
  bool keyStateSelectToAButton_ = false;

  // Key model.
  Keypad keypad_;
  Keypad* currentKeypad_ = nullptr;
  int32_t defaultKeyRepeatInterval_ = 10;
  int32_t defaultKeyDoubleInterval_ = 4;
  int32_t disableKeyBits_ = 0;
  int32_t checkUpDownKeyCount_ = 0;
  bool beginPhysicalInput_ = false;
  int64_t inputGuardTime_ = 0;
  bool inputGuardAnyKey_ = false;
  bool inputGuardJoystick_ = false;
  std::vector<std::weak_ptr<FormBase>> inputGuardForms_;
  int32_t pressKeyboardCount_ = 0;
  InputDevices lastInputDevice_ = InputDevices::Unknown;
  InputDevices lastInputDeviceWork_ = InputDevices::Unknown;
  bool isReplayInput_ = false;
  bool cpatureStart_ = false;
  // Debug mode when the canvas was made: only then may the controller's
  // minus button switch it.
  bool bootFirstDebug_ = false;
  bool invalidTouch_ = false;
  bool touchCancel_ = false;
  bool hasKeyboard_ = false;
  // Which key rows of ValidKeys() are down.
  std::vector<bool> onValidKeys_;
  // The keypads that receive the merge's key events (the focus keypad).
  std::vector<Keypad*> decideKeyStateKeypads_;
  // Per finger: last x, last y, last delta x, last delta y.
  std::map<int32_t, std::array<float, 4>> onTouchPointer_;
  // The running mouse press (-1: none; engine coordinates), the right
  // button at the last merge, and the emulated pinch's two fingers (x0, y0,
  // x1, y1) with the time of its last step.
  int32_t onMouseButton_ = -1;
  std::array<float, 3> onMousePosition_{};
  std::array<float, 3> onMouseBeginPosition_{};
  bool onMouseRight_ = false;
  bool onMousePinch_ = false;
  std::array<float, 4> onMousePinchPointer_{};
  int64_t onMousePinchTime_ = 0;

  // Controller state.
  std::array<int32_t, JOYSTICK_BUTTON_NUM> joystickPress_{};
  std::array<bool, JOYSTICK_BUTTON_NUM> joystickDown_{};
  std::array<bool, JOYSTICK_BUTTON_NUM> joystickUp_{};
  bool joystickKeyReverse_ = false;
  bool invalidJoystick_ = false;
  bool hasJoystick_ = false;
  int32_t inputGuardJoystickAppFrame_ = 0;
  bool joystickSkip_ = false;
  std::weak_ptr<FormBase> pressedXButtonForm_;
  std::weak_ptr<FormBase> pressedYButtonForm_;
  int32_t assignedKeyCodeZL_ = 256;  // keypad 0
  int32_t assignedKeyCodeZR_ = 260;  // keypad 4
  std::array<float, 3> joystickPointer_{};
  float joystickPointerAsobi_ = 0.1f;
  int32_t controllerIndex_ = 0;
  int32_t joystickButtonType_ = JOYSTICK_BUTTON_SWITCH;
  bool steamOffsetEnable_ = true;
  std::array<float, 2> screenPointer_{};
  std::array<float, 2> screenCursor_{};
  int32_t screenCursorResumptionFrame_ = 0;
  int32_t screenCursorDrawFrame_ = 0;
  std::optional<std::vector<TouchEffect>> touchEffects_;
  std::optional<std::vector<ButtonDraw>> joystickButtonDraw_;
  // The wheel stays on the horizontal keys for one dialog.
  bool verticalWheelScrollLock_ = false;
  std::weak_ptr<FormBase> verticalWheelScrollDialog_;
};

}  // namespace orvel
