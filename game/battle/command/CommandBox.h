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

  // --- the box's own step queue (CommandBoxScript.cpp) ---
  // Steps the screens queue to choreograph the hand: each a step array
  // {command, frame counter, arguments...} and the cards it acts on. The
  // queue runs once per logic step from Update: the head step runs, and a
  // step that finishes makes way for the next in the same step; a step that
  // a running step adds goes right behind it, in the order added.
  static constexpr int32_t SCR_MODE = 1;
  static constexpr int32_t SCR_ACTIVE = 2;
  static constexpr int32_t SCR_CARD_MOVE = 4;
  static constexpr int32_t SCR_CARD_INSERT = 6;
  static constexpr int32_t SCR_CARD_REMOVE = 7;
  static constexpr int32_t SCR_CARD_RESET = 13;
  static constexpr int32_t SCR_CARD_MAKE = 14;
  static constexpr int32_t SCR_CARD_REPAINT = 15;
  static constexpr int32_t SCR_CARD_SELECT = 16;
  // The distance between two cards' places in the hand, and where a card
  // that is not in the hand (and a new one) stands.
  static constexpr int32_t CARD_STEP = 34;
  static constexpr int32_t CARD_ENTRY_X = 170;
  struct ScriptStep {
    std::vector<int32_t> script;
    std::vector<std::shared_ptr<Card>> cards;
  };
  void AddScriptMode(int32_t mode) { AddScriptMode(mode, 1); }
  void AddScriptMode(int32_t mode, int32_t init);
  void AddScriptActive(int32_t active);
  // A card's x moves toward x by speedRatio tenths of a hundred points a step.
  void AddScriptCardMove(const std::shared_ptr<Card>& card, int32_t x, int32_t speedRatio);
  void AddScriptCardInsert(int32_t type, int32_t value, int32_t highspeed);
  void AddScriptCardRemove(std::vector<std::shared_ptr<Card>> cards, int32_t skip);
  // The hand dealt anew, five cards, while the box takes no input.
  void AddScriptCardReset() { AddScriptCardReset(0); }
  void AddScriptCardReset(int32_t skip);
  void AddScriptCardMake(int32_t highspeed);
  // The card turned into cardType in place, over 38 steps.
  void AddScriptCardRepaint(int32_t cardType, const std::shared_ptr<Card>& card);
  void AddScriptCardSelect(int32_t select);
  void AddScript(ScriptStep step);
  void ClearScript();
  bool IsEmptyScript() const { return scripts_.empty(); }
  // The command of the head step, -1 when the queue is empty.
  int32_t GetFirstScriptId() const { return scripts_.empty() ? -1 : scripts_.front().script[0]; }
  // Runs the queue for one logic step.
  void UpdateScript();
  // The resting place {x, y} of the card at index of the hand (-1: none).
  static std::array<int32_t, 2> GetCardPosition(int32_t index);
  void SetCardSelect(int32_t index) { cardSelect_ = index; }
  std::vector<ScriptStep> scripts_;
  int32_t insertScriptIndex_ = -1;
  bool active_ = true;
  // --- end of the box's own step queue ---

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
