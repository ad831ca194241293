#pragma once
// The entries of the trunk room (TYPE_TRUNK_ROOM), the counter of the
// aircraft depository: the set-up Init runs and the update the chain runs.
// A nested class of the screen, so it reaches the screen's state through
// s.

#include <cstdint>

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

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

  // The storage's picture of a game bank.
  static constexpr int32_t RESGAME_TRUNK_BG = 101;

  void init();
  bool update();
  // The counter: the storage's fill against its capacity, the stored
  // aircraft by main type, the three commands and the keeper's remark
  // (SubFormDrawTrunk.cpp).
  void draw(orvel::Graphics& g);

 private:
  // The answer of the list or the expansion question in dialog_.
  void readChild();
  // Moves the aircraft the list marked into the trunk (deposit) or out.
  void moveMarked(const SubForm& list);
  void expand();
  bool select();
  void drawTypes(orvel::Graphics& g, int32_t L, int32_t T, int32_t R);
  void drawCommands(orvel::Graphics& g, int32_t L, int32_t R, int32_t B);
  void drawRemark(orvel::Graphics& g, int32_t L, int32_t R, int32_t F);
};

}  // namespace game
