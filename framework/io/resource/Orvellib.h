#pragma once
// The framework's own resource pack, by fixed index: the banks and images
// the framework's screens and services draw, and the small drawings several
// screens share (the connecting spinner, the auto-save mark, controller
// button glyphs, the "NEW" mark and the touch ripple). Without a loaded pack
// every drawing draws nothing. UI thread only.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;
class ResourceManager;
class ResourceModule;
class Seb;

class Orvellib {
 public:
  // Banks of the pack by index.
  static constexpr int32_t BUTTON_LANGUAGE = 0;
  static constexpr int32_t CONNECTING_BG = 1;
  static constexpr int32_t CONNECTING_ANIM = 2;
  static constexpr int32_t BALLOON = 3;
  static constexpr int32_t BUTTON_CANCEL = 4;
  static constexpr int32_t RANKING = 5;
  static constexpr int32_t LINKED = 6;
  static constexpr int32_t UNLINKED = 7;
  static constexpr int32_t SAFEAREA_BG = 8;
  static constexpr int32_t IPHONEX = 9;
  static constexpr int32_t SCREEN_CURSOR = 10;
  static constexpr int32_t BUTTON_MIGRATION = 11;
  static constexpr int32_t DATA_TRANSFER = 12;
  static constexpr int32_t BUTTONS_SWITCH = 13;
  static constexpr int32_t WINDOW = 14;
  static constexpr int32_t PRIVACY_POLICY = 15;
  static constexpr int32_t CURRENCY_POLICY = 16;
  static constexpr int32_t AUTO_SAVE = 17;
  static constexpr int32_t ORVELKUN = 18;
  static constexpr int32_t BUTTONS_PS4 = 19;
  static constexpr int32_t EMOJI = 20;
  static constexpr int32_t NEW = 21;
  static constexpr int32_t STEAM_BG = 22;
  static constexpr int32_t BUTTON_GAMEPAD = 23;
  static constexpr int32_t SPLASH = 24;
  static constexpr int32_t BUTTON_KEYBOARD = 25;
  static constexpr int32_t BUTTON_REVIEW = 26;
  static constexpr int32_t RIGHT_CLICK = 27;
  static constexpr int32_t BUTTON_STORAGE_DELETE = 28;
  static constexpr int32_t BUTTONS_XBOX = 29;
  static constexpr int32_t REVIEW = 30;
  // An image of the pack, and the frames of the screen-cursor bank.
  static constexpr int32_t IMG_TOUCH_EFFECT = 25;
  static constexpr int32_t SCREEN_CURSOR_WINDOW = 0;
  static constexpr int32_t SCREEN_CURSOR_FINGER = 1;
  static constexpr int32_t SCREEN_CURSOR_ORVELKUN = 2;
  static constexpr int32_t SCREEN_CURSOR_ORVELKUN_PS4 = 3;

  // The pack: loaded from the module's "orvellib" archive at start-up.
  static std::shared_ptr<ResourceManager> Resource() { return resource_; }
  static void SetResource(std::shared_ptr<ResourceManager> pack) { resource_ = std::move(pack); }
  // Loads the pack from the module's "orvellib" archive; every image of it
  // expires after 40 frames without being drawn.
  static void Load(const ResourceModule& module);
  // The framework's own code module, whose embedded resources the host
  // fills before start-up. Without an embedded "orvellib" archive the
  // packaged resource file "orvellib" is read instead (JarInflater).
  static ResourceModule& FrameworkModule();
  // The start-up load: Load(FrameworkModule()); a failure is logged and
  // leaves the pack unset, so the framework draws without it.
  static void LoadAtStart();
  // The bank of an index; null without a pack or outside its table.
  static std::shared_ptr<Seb> GetSeb(int32_t index);
  static std::shared_ptr<Seb> ConnectingBg() { return GetSeb(CONNECTING_BG); }
  static std::shared_ptr<Seb> ConnectingAnim() { return GetSeb(CONNECTING_ANIM); }
  static std::shared_ptr<Seb> ButtonsSwitch() { return GetSeb(BUTTONS_SWITCH); }
  static std::shared_ptr<Seb> ButtonsPs4() { return GetSeb(BUTTONS_PS4); }
  static std::shared_ptr<Seb> ButtonsXbox() { return GetSeb(BUTTONS_XBOX); }
  static std::shared_ptr<Seb> AutoSave() { return GetSeb(AUTO_SAVE); }
  static std::shared_ptr<Seb> NewText() { return GetSeb(NEW); }
  static std::shared_ptr<Seb> Window() { return GetSeb(WINDOW); }
  static std::shared_ptr<Seb> ScreenCursor() { return GetSeb(SCREEN_CURSOR); }
  static std::shared_ptr<Seb> IPhoneX() { return GetSeb(IPHONEX); }
  static std::shared_ptr<Seb> ButtonGamePad() { return GetSeb(BUTTON_GAMEPAD); }
  static std::shared_ptr<Seb> ButtonKeyboard() { return GetSeb(BUTTON_KEYBOARD); }
  static std::shared_ptr<Seb> ButtonReview() { return GetSeb(BUTTON_REVIEW); }
  static std::shared_ptr<Seb> RightClick() { return GetSeb(RIGHT_CLICK); }
  static std::shared_ptr<Seb> ButtonLanguage() { return GetSeb(BUTTON_LANGUAGE); }
  static std::shared_ptr<Seb> ButtonCancel() { return GetSeb(BUTTON_CANCEL); }
  static std::shared_ptr<Seb> Ranking() { return GetSeb(RANKING); }
  static std::shared_ptr<Seb> Linked() { return GetSeb(LINKED); }
  static std::shared_ptr<Seb> Unlinked() { return GetSeb(UNLINKED); }
  static std::shared_ptr<Seb> SafeareaBg() { return GetSeb(SAFEAREA_BG); }
  static std::shared_ptr<Seb> ButtonMigration() { return GetSeb(BUTTON_MIGRATION); }
  static std::shared_ptr<Seb> DataTransfer() { return GetSeb(DATA_TRANSFER); }
  static std::shared_ptr<Seb> Orvelkun() { return GetSeb(ORVELKUN); }
  static std::shared_ptr<Seb> Emoji() { return GetSeb(EMOJI); }
  static std::shared_ptr<Seb> SteamBg() { return GetSeb(STEAM_BG); }
  static std::shared_ptr<Seb> Splash() { return GetSeb(SPLASH); }
  static std::shared_ptr<Seb> ButtonStorageDelete() { return GetSeb(BUTTON_STORAGE_DELETE); }
  static std::shared_ptr<Seb> Review() { return GetSeb(REVIEW); }

  // Controller glyph drawing tells the current form which glyph it showed.
  static inline bool AutoCancelJoystick = true;

  // The spinner at the centre of the current surface / at (x, y): 30 degrees
  // every 100 ms, restarting after more than 10 s without a draw; with `bg`
  // its background bank first.
  static void DrawConnectingAnim(Graphics& g, bool bg);
  static void DrawConnectingAnim(Graphics& g, float x, float y, bool bg);
  // The privacy-policy link, anchored at (x, y): frame 1 while its area
  // (touchId, 310) is held; releasing on it opens the maker's "priv.html"
  // for the product id.
  static void DrawPrivacyPolicy(Graphics& g, float x, float y, int32_t anchor) { DrawPrivacyPolicy(g, x, y, 3, anchor); }
  static void DrawPrivacyPolicy(Graphics& g, float x, float y, int32_t touchId, int32_t anchor);
  // The payment-law notice link (style 0: one line, other: two lines), area
  // value 561; drawn only in the editor, in debug builds and on the iPhone
  // build in Japanese.
  static void DrawCurrencyPolicy(Graphics& g, float x, float y, int32_t style, int32_t anchor) {
    DrawCurrencyPolicy(g, x, y, style, 3, anchor);
  }
  static void DrawCurrencyPolicy(Graphics& g, float x, float y, int32_t style, int32_t touchId, int32_t anchor);
  static String PrivacyPolicyLink();
  static String CurrencyPolicyLink();
  static std::shared_ptr<Seb> PrivacyPolicy() { return GetSeb(PRIVACY_POLICY); }
  static std::shared_ptr<Seb> CurrencyPolicy() { return GetSeb(CURRENCY_POLICY); }
  static std::shared_ptr<Seb> BalloonBank() { return GetSeb(BALLOON); }

  static void SetAutoSavePosition(int32_t x, int32_t y) {
    autosaveX_ = x;
    autosaveY_ = y;
  }
  // One step of the auto-save mark (12 steps a turn); scaled by the UI
  // scale with `scaling`.
  static void DrawAutoSaveAnim(Graphics& g, bool bg, bool scaling);
  // A controller glyph of the current button type; frame 0 and 1 follow a
  // swapped OK and cancel with autoKeyReverse, layer 1 takes the alternate
  // glyphs of frames 16 to 19.
  static void DrawButtons(Graphics& g, float x, float y, int32_t buttonFrame, int32_t layer, bool autoKeyReverse) {
    _drawButtons(g, x, y, buttonFrame, layer, autoKeyReverse, false);
  }
  static void DrawButtons(Graphics& g, float x, float y, int32_t buttonFrame, int32_t layer, bool autoKeyReverse,
                          bool force) {
    _drawButtons(g, x, y, buttonFrame, layer, autoKeyReverse, force);
  }
  // Frame mod 16 of the "NEW" bank, scaled about (0, 0) when scale is not 1.
  static void DrawNewText(Graphics& g, float x, float y, int32_t frame, float scale);
  // One frame of the touch ripple: fading out and growing to 1.5 times.
  static void DrawTouchEffect(Graphics& g, float x, float y, int32_t frame, int32_t maxFrame);

  static int32_t GetConnectingFrame() { return connectingFrame_; }
  static int32_t GetAutoSaveFrame() { return autosaveFrame_; }
  static void ResetForTest();

 private:
  static void _drawButtons(Graphics& g, float x, float y, int32_t buttonFrame, int32_t layer, bool autoKeyReverse,
                           bool force);

  static inline std::shared_ptr<ResourceManager> resource_;
  static inline int64_t lastConnectingTime_ = 0;
  static inline int32_t connectingFrame_ = 0;
  static inline int32_t autosaveFrame_ = 0;
  static inline int32_t autosaveX_ = 0;
  static inline int32_t autosaveY_ = 0;
};

}  // namespace orvel
