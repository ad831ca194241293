#pragma once
// The message dialogs and waits of the sub-screens: their factories, the
// frame every dialog shares and the question whether a screen has closed.
// The sub-screen class takes these over as its own members; they stand
// apart so that its header holds the screens' logic. Members reach the
// screen's state through self(). The dialogs' updates stay with the screen's
// family entries.

#include <cstdint>
#include <memory>

#include "game/core/GameTypes.h"

namespace game {

class SubForm;

class SubFormDialog {
 public:
  // --- message dialogs and waits (SubFormDialog.cpp) ---
  // The back key's soft label of the dialogs.
  static constexpr int32_t SOFTLABEL_BACK = 3;
  // The frame of every dialog: the window at no offset, the cursor on the
  // first button, text_ = text and the buttons split at tabs (an empty
  // string gives the one button "了解", translated). The captions are shown
  // as given (the caller translates them).
  void InitDialog(const String& text, const String& buttons);
  // A dialog of type through InitDialog; the type-less forms make a message
  // dialog (TYPE_DIALOG) with one "了解" button, or the tab-separated
  // buttons given.
  static std::shared_ptr<SubForm> MakeDialog(int32_t type, const String& text, const String& buttons);
  static std::shared_ptr<SubForm> MakeDialog(const String& text);
  static std::shared_ptr<SubForm> MakeDialog(const String& text, const String& buttons);
  // The same with the cursor first on button defaultSelect.
  static std::shared_ptr<SubForm> MakeDialog(const String& text, const String& buttons, int32_t defaultSelect);
  // An invisible pause: it closes (result -1) on its wait-th update, or on
  // its first for a wait of 0 or 1, and repaints every screen meanwhile.
  static std::shared_ptr<SubForm> MakeWait(int32_t wait);
  // A wait screen whose waitArg_ is given as well.
  static std::shared_ptr<SubForm> MakeWait(int32_t wait, int32_t waitArg);
  static std::shared_ptr<SubForm> MakeInstallDialog(const String& appliName, const String& packageid);
  // A "はい"/"いいえ" question about a price in medals (medal, kept in
  // value1_), tagged dialogId: while the player has fewer medals it starts
  // on "いいえ" and refuses "はい". It closes with 0 for "はい", 1 for
  // "いいえ", -1 for the back key; it spends nothing (its opener spends
  // the medals on 0).
  static std::shared_ptr<SubForm> MakeMedalDialogYesNo(const String& text, int32_t medal, int32_t dialogId);
  // The same as a notice with one "了解" button; it closes with -1.
  static std::shared_ptr<SubForm> MakeMedalDialogInfo(const String& text, int32_t medal, int32_t dialogId);
  // Too little stamina: "了解" (result 0), or a recovery bought for the
  // stamina item's medal cost (ItemData::ID_STAMINA_HEAL), after which it
  // closes with -1. A missing stamina item raises
  // InvalidOperationException.
  static std::shared_ptr<SubForm> MakeStaminaDialog();
  // Too little money: "了解" (result 0), or the purchase paid in medals
  // instead, one per started 1000 of money (value1_, at most 2147483647);
  // the dialog takes the medals itself and closes with 1, and its opener
  // completes the purchase without taking the money.
  static std::shared_ptr<SubForm> MakeMoneyDialog(int64_t money);
  // The types that share the update of the message dialog (1, 14, 190, 191
  // and 192): they close themselves, select with the chosen button as
  // result_ (the medal buttons of 190 and 191 aside), the back key with -1.
  static bool IsDialogType(int32_t type);
  // A "はい\tいいえ" question whose first button opens the game's site.
  static std::shared_ptr<SubForm> MakeNoMymenu(const String& text);
  // The screen has closed: with an answer (result_ other than -1) or with
  // none (the back key pops a dialog with result -1). Every opener that
  // waits for its screen asks this, so none waits for one that is gone.
  bool IsClosed() const;
  // --- end of message dialogs and waits ---

 protected:
  SubForm& self();
  const SubForm& self() const;
};

}  // namespace game
