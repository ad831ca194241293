#pragma once
// The command panel of the field map and the battle: one box for the whole
// game, bound to its scene by the screen that shows it. Its mode tells what
// the player is choosing; while a card is being chosen for a skill or an
// item (MODE_CARD_SKILL) the box also holds that skill.
//
// UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace game {

class BattleTarget;
class Card;
class FieldUnit;
class ItemData;
class SkillData;

class CommandBox {
 public:
  static constexpr int32_t SCENE_FIELD = 0;
  static constexpr int32_t SCENE_BATTLE = 1;
  static constexpr int32_t MODE_NONE = 0;
  static constexpr int32_t MODE_SHOWCARD = 1;
  static constexpr int32_t MODE_COMMAND = 2;
  static constexpr int32_t MODE_CARD = 3;
  static constexpr int32_t MODE_MESSAGE = 4;
  static constexpr int32_t MODE_TARGET = 5;
  static constexpr int32_t MODE_CARD_SKILL = 6;

  // The one box, made on first use.
  static CommandBox& GetInstance();
  // Forgets the box (tests only).
  static void ResetForTest();

  int32_t scene_ = SCENE_FIELD;
  int32_t mode_ = MODE_NONE;
  // The skill that asks for a card in MODE_CARD_SKILL.
  std::shared_ptr<SkillData> skill_;

  // --- dealing cards ---
  // One new card {type, value} for the hand (AppData::cards_) of the game
  // save in play. A type weighs 100 while the hand holds few of it and falls
  // to 0 as it fills (attack and skill at four, heal at three, trouble at
  // two); the first ten cards of a game are never trouble; right after a
  // heal or trouble card was used that type is not dealt; a hand without an
  // attack card gets one. The value is 1 to 5, or 4 or 5 right after a
  // trouble card. Counts the deal (SAVEI_DRAW_CARD_COUNT) and clears the
  // mark of a card used since the last deal.
  static sys::Array<int32_t> MakeCard();
  // --- end of dealing cards ---

  // --- the choices a screen over the field or the battle makes in the box ---
  // The mode; init puts the target cursor back on the first choice.
  void SetMode(int32_t mode, bool init);
  // The choices of MODE_TARGET, rows by columns; the cursor {column, row}
  // starts on the first enabled choice, row by row.
  void SetTargetTable(std::vector<std::vector<std::shared_ptr<BattleTarget>>> table);
  // The choice under the cursor, or none outside MODE_TARGET or the table.
  std::shared_ptr<BattleTarget> GetSelectTarget() const;
  // One step of the box run by a screen over it (sub): in MODE_TARGET left
  // and right move the cursor within its row and up and down over the rows,
  // in MODE_CARD_SKILL left and right move cardSelect_ over the hand, each
  // wrapping.
  void Update(bool sub);
  std::vector<std::vector<std::shared_ptr<BattleTarget>>> targetTable_;
  std::array<int32_t, 2> targetCursor_{};
  // Set once a screen has decided the target.
  bool targetDecide_ = false;
  // What MODE_CARD_SKILL chooses a card for: the acting unit, the card that
  // triggered the skill and the item that carries it.
  std::shared_ptr<FieldUnit> skillUnit_;
  std::shared_ptr<Card> skillCard_;
  std::shared_ptr<ItemData> item_;
  // The card of the hand (AppData::cards_) under the cursor, -1 none.
  int32_t cardSelect_ = -1;
  bool visible_ = true;
  // --- end of the choices a screen makes in the box ---
  // --- message lines ---
  static constexpr int32_t MSGLINE_MAX = 3;
  struct MessageLine {
    int32_t flags = 0;
    sys::String text;
  };
  // At most MSGLINE_MAX.
  std::vector<MessageLine> messageLines_;
  // Frames in MODE_MESSAGE since the last line came; below 0 while extra
  // reading time runs.
  int32_t messageFrame_ = 0;
  void ClearMessage() {
    messageLines_.clear();
    messageFrame_ = 0;
  }
  // --- end of message lines ---
};

}  // namespace game
