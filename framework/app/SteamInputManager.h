#pragma once
// The desktop store's controller layer. It is inert in this framework: no
// controller is ever reported, the frame update does nothing and vibration
// is ignored; the named button table exists but nothing feeds it.
//
// Static members only. UI thread.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Image;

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

  static void Update() {}
  static void ShowBindingPanel() {}
  static void Vibrator(int32_t /*ms*/) {}
  static void StartVibration() {}
  static void StopVibration() {}
  static void Dipose() {}
  static bool HasController() { return false; }
  static bool IsSteamDeck() { return false; }
  static std::shared_ptr<Image> GetDPadImage() { return nullptr; }
};

}  // namespace orvel
