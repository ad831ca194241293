#pragma once
// The offer wall's screen (form id 907), one class for five purposes chosen
// by its type: type 0 hands the offer wall's balance out as medals, types 1
// to 3 show the offer wall, a movie ad or a free movie and wait until the
// SDK closes it, type 4 announces a currency sale and then opens the offer
// wall. The static helpers open a screen of a type from anywhere and never
// a second one of a type already on the stack.
//
// The hand-out (type 0): the balance is fixed when the screen opens; after
// the 50-frame animation (a select jumps to its end) a select credits it
// with AddMedal, saves the game and waits for the save's files, and only
// then subtracts it from the wrapper's stored balance. A cut between the
// two gives the medals once more at the next start, never none; a failed
// save leaves the balance as it was and passes on.
//
// UI thread.

#include <cstdint>
#include <memory>

#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class ResourceManager;
}  // namespace orvel

namespace game {

class MyTapjoy;

class TapjoyForm : public MyFormBase {
 public:
  static constexpr int32_t FORMID_TAPJOY = 907;
  static constexpr int32_t TYPE_GET_TAP_JOY = 0;
  static constexpr int32_t TYPE_OFFERWALL = 1;
  static constexpr int32_t TYPE_MOVIEAD = 2;
  static constexpr int32_t TYPE_FREEMOVIE = 3;
  static constexpr int32_t TYPE_CURRENCYSALE = 4;
  // From this frame the result text shows; from the second one the screen
  // takes its closing key and shows the push mark.
  static constexpr int32_t MAKET_ITEM_GET_END_FRAME = 25;
  static constexpr int32_t MAKET_ITEM_GET_END_FRAME2 = 50;
  static constexpr int32_t SE_GET = 6;
  // The push mark: a bank of the game's common resources.
  static constexpr int32_t SEB_PUSH = 42;
  // Banks of the game's billing resources.
  static constexpr int32_t RESBILLING_OWNER_L = 0;
  static constexpr int32_t RESBILLING_OWNER_R = 1;
  static constexpr int32_t RESBILLING_TICKET = 2;
  static constexpr int32_t RESBILLING_TALK_ASSIST00R = 3;
  static constexpr int32_t RESBILLING_TALK_ASSIST01R = 4;
  static constexpr int32_t RESBILLING_FOUNDATION = 5;
  static constexpr int32_t RESBILLING_JUMP_ASSIST00 = 6;
  static constexpr int32_t RESBILLING_JUMP_ASSIST01 = 7;
  static constexpr int32_t RESBILLING_GET = 8;
  static constexpr int32_t RESBILLING_EFFECT00 = 9;
  // The select key's bit.
  static constexpr int32_t KEY_SELECT_BIT = 0x100000;
  // Soft-label index of "戻る".
  static constexpr int32_t SOFT_BACK = 3;

  explicit TapjoyForm(int32_t type);

  // Whether a TapjoyForm of that type is on the form stack.
  static bool AlreadyTapjoyForm(int32_t type);
  // Opens a hand-out screen when the wrapper holds a balance of at least 1
  // and none is open; whether it did.
  static bool AcquireBalance();
  // Opens the offer wall's screen unless one is open; while the device
  // restricts ad tracking, the dialog that says how to lift it instead.
  static void ShowOfferwall();
  static void ShowMovieAd();
  static void ShowFreeMovie();
  // The currency-sale notice unless one is open: its text is what follows
  // the first "_" of v up to the next (none without one).
  static void ShowCurrencySale(const String& v);

  bool Init() override;
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  bool Finish() override;
  bool CheckMainWindow() const override { return false; }
  String ToString() const override { return String(u"TapjoyForm"); }

  int32_t GetType() const { return type_; }
  int32_t GetBalance() const { return balance_; }
  int32_t GetFrame() const { return frame_; }
  int32_t GetProcess() const { return process_; }
  const String& GetText() const { return text_; }
  // The pack the screen loaded from "billing.dat"; null while none is open.
  static const std::shared_ptr<orvel::ResourceManager>& GetOwnBilling() { return resBilling_; }

 private:
  static void open(int32_t type, const String& text);
  void updateContent();
  void drawReport(orvel::Graphics& g);

  int32_t type_;
  MyTapjoy* tapjoy_ = nullptr;
  int32_t balance_ = 0;
  int32_t frame_ = 0;
  int32_t process_ = 0;
  String text_{u""};
  // The update whose repaint played the effect's sound: a second repaint
  // of one update plays it no more.
  int32_t seUpdate_ = -1;
  static inline std::shared_ptr<orvel::ResourceManager> resBilling_;
};

}  // namespace game
