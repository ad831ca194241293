#pragma once
// The entries of the trunk room (TYPE_TRUNK_ROOM), the counter of the
// aircraft depository: the set-up Init runs and the update the chain runs.
// A nested class of the screen, so it reaches the screen's state through
// s.

#include <cstdint>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Trunk {
  SubForm& s;

  // The counter's entries (select_).
  static constexpr int32_t ENTRY_DEPOSIT = 0;
  static constexpr int32_t ENTRY_WITHDRAW = 1;
  static constexpr int32_t ENTRY_EXPAND = 2;
  static constexpr int32_t ENTRIES = 3;
  // The keeper at the counter.
  static constexpr int32_t KEEPER = 34;
  // The soft label that sells deposited aircraft.
  static constexpr int32_t SOFT_SALE = 41;

  void init();
  bool update();

 private:
  // The answer of the list or the expansion question in dialog_.
  void readChild();
  // Moves the aircraft the list marked into the trunk (deposit) or out.
  void moveMarked(const SubForm& list);
  void expand();
  bool select();
};

}  // namespace game
