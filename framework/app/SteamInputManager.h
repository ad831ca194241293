#pragma once
// The desktop store's controller layer. It is inert in this framework: no
// controller is ever reported, the frame update does nothing and vibration
// is ignored; the named button table exists but nothing feeds it.
//
// Static members only. UI thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;
class Image;
class TouchEvent;
class TouchOption;

class SteamInputManager {
 public:
  SteamInputManager() = delete;

  // One control of the controller.
  class Button {
   public:
    explicit Button(String name) : Name(std::move(name)) {}
    virtual ~Button() = default;
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // Clears the pulse, the position and the state.
    virtual void Update();
    virtual std::shared_ptr<Image> GetImage() const { return nullptr; }
    // Reading the pulse clears it.
    bool Pulse() {
      const bool p = pulse_;
      pulse_ = false;
      return p;
    }
    void SetPulse(bool pulse) { pulse_ = pulse; }
    explicit operator bool() const { return State; }
    bool operator!() const { return !State; }
    // Turns an all-white glyph black (visible pixels inverted, alpha kept)
    // so that it shows on light backgrounds; a glyph with any darker
    // visible pixel is left as it is.
    static void CreateVisibility(const std::shared_ptr<Image>& img);

    const String Name;
    float X = 0, Y = 0;
    bool State = false;

   protected:
    bool pulse_ = false;
    std::shared_ptr<Image> image_;
    String file_;
  };

  class DigialButton final : public Button {
   public:
    using Button::Button;
    std::shared_ptr<Image> GetImage() const override { return image_; }
    bool Check() const { return false; }
  };

  class AnalogButton final : public Button {
   public:
    using Button::Button;
    std::shared_ptr<Image> GetImage() const override { return image_; }
    bool Check() const { return false; }
  };

  // One button per control, with its name.
  struct Buttons {
    static DigialButton& Up();
    static DigialButton& Down();
    static DigialButton& Left();
    static DigialButton& Right();
    static DigialButton& SoftL();
    static DigialButton& SoftR();
    static DigialButton& TriggerL();
    static DigialButton& TriggerR();
    static DigialButton& Start();
    static DigialButton& Option();
    static DigialButton& Select();
    static DigialButton& Back();
    static DigialButton& X();
    static DigialButton& Y();
    static AnalogButton& StickL();
    static AnalogButton& StickR();
  };

  static constexpr const char16_t* PREF_STEAM_REVIEW = u"@STEAM_THANKS";
  // The touch values of the three desktop buttons.
  static constexpr int32_t TOUCH_GAMEPAD = 20211130;
  static constexpr int32_t TOUCH_KEYBOARD = 20220329;
  static constexpr int32_t TOUCH_REVIEW = 20220418;

  // Registers a touch area on the current surface: (g, id, x, y, width,
  // height, value, option).
  using AddTouchDelegate = std::function<void(Graphics&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                              const std::shared_ptr<TouchOption>&)>;

  static void Update() {}
  static void ShowBindingPanel() {}
  static void Vibrator(int32_t /*ms*/) {}
  static void StartVibration() {}
  static void StopVibration() {}
  static void Dipose() {}
  static bool HasController() { return false; }
  // No platform answers whether the machine is a handheld desktop, so the
  // answer stays "not asked", which reads as false.
  static bool IsSteamDeck() { return isSteamDeck_ == 1; }
  static std::shared_ptr<Image> GetDPadImage() { return dpadImage_; }
  // The controller's buttons; nothing feeds the list.
  static const std::vector<std::shared_ptr<Button>>& GetButtons() { return buttons_; }
  // The right-click hint of the framework pack, whatever the button; none
  // without the pack.
  static std::shared_ptr<Image> GetMouseButtonImage(int32_t button);

  // The desktop-only buttons (nothing on any other platform, or without the
  // framework pack): the controller-settings button with its ZL glyph, the
  // keyboard-layout button (a click opens the controller-map page), and the
  // review button (a click opens the store page and hides the button for
  // good). A touch on a button's area draws it pressed.
  static void DrawButton(Graphics& g, int32_t x, int32_t y, int32_t id, const AddTouchDelegate& method);
  static void DrawKeyboardButton(Graphics& g, int32_t x, int32_t y, int32_t id, const AddTouchDelegate& method);
  static void DrawReviewButton(Graphics& g, int32_t x, int32_t y, float scale, int32_t anchor, int32_t id,
                               const AddTouchDelegate& method, int32_t button = -1);
  static void DrawReviewButton(Graphics& g, int32_t x, int32_t y, int32_t anchor, int32_t id,
                               const AddTouchDelegate& method, int32_t button = -1) {
    DrawReviewButton(g, x, y, 1.0f, anchor, id, method, button);
  }
  // -1 until the review button first reads the preference, then 0 or 1.
  static int32_t GetSteamThanksState() { return steamThanksState_; }
  static void ResetForTest() {
    steamThanksState_ = -1;
    downButtonTime_ = 0;
  }

 private:
  static void drawPadButton(Graphics& g, int32_t x, int32_t y, int32_t id, const AddTouchDelegate& method,
                            bool keyboard);
  // With DEBUG on, holding a controller or keyboard button for more than
  // three seconds opens the trophy management screen.
  static void debugLongPress(const TouchEvent& e);

  static inline int32_t isSteamDeck_ = -1;  // -1 not asked, 0 no, 1 yes
  static inline std::vector<std::shared_ptr<Button>> buttons_;
  static inline std::shared_ptr<Image> dpadImage_;  // the direction pad's glyph; never set
  static inline int32_t steamThanksState_ = -1;
  static inline int64_t downButtonTime_ = 0;  // ms of the last touch entering one of those buttons
};

}  // namespace orvel
