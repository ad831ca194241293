#pragma once
// The command panel of the field map and the battle: one box for the whole
// game, bound to its scene by the screen that shows it. Its mode tells what
// the player is choosing; while a card is being chosen for a skill or an
// item (MODE_CARD_SKILL) the box also holds that skill.
//
// UI thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace orvel {
class Canvas;
class Graphics;
class TouchEvent;
}  // namespace orvel

namespace game {

class BattleTarget;
class Card;
class FieldUnit;
class ItemData;
class Parts;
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

  // --- the box's life cycle, commands and soft labels ---
  // Command ids of the command column, and their labels.
  static constexpr int32_t COMMAND_MOVE = 0;
  static constexpr int32_t COMMAND_TEAM = 1;
  static constexpr int32_t COMMAND_ESCAPE = 2;
  static constexpr int32_t COMMAND_SKILL = 3;
  static constexpr int32_t COMMAND_INFO = 4;
  static constexpr int32_t COMMAND_LEAVE = 5;
  static constexpr int32_t COMMAND_BATTLE = 6;
  static constexpr int32_t COMMAND_IDLE = 7;
  static constexpr int32_t COMMAND_ITEM = 8;
  static constexpr std::array<const char16_t*, 9> COMMANDTEXT{u"いどう", u"チーム", u"退却", u"スキル", u"情報",
                                                              u"離脱", u"戦闘", u"待機", u"道具"};
  // Rows of the command table whose selection is kept.
  static constexpr int32_t COMMAND_ROWS = 10;
  // Binds the box to its scene: every card of the hand on its slot, open and
  // shown, MODE_COMMAND, no steps, no lines, active and visible.
  void Init(int32_t scene);
  void SetMode(int32_t mode) { SetMode(mode, true); }
  void SetActive(bool active) { active_ = active; }
  bool IsActive() const { return active_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const { return visible_; }
  // The soft labels {left, right} a screen shows in its command state:
  // {0, right} while the box is inactive or hidden, {0, 0} while steps are
  // queued, else {left, right} with the right one "戻る" in MODE_CARD.
  std::array<int32_t, 2> GetSoftLabel(int32_t left, int32_t right) const;
  // The command column the scene offers.
  std::vector<int32_t> SceneCommands() const;
  // The live command: the selection of the last row, -1 without a row.
  int32_t GetSelectCommand() const;
  int32_t scene_ = SCENE_FIELD;
  int32_t mode_ = MODE_NONE;
  // Incremented by every draw; drives the blinking cursors.
  int32_t drawFrame_ = 0;
  // Rows of command ids; only the last is shown and used.
  std::vector<std::vector<int32_t>> commandTable_;
  // The selection of each row, by row number.
  std::array<int32_t, COMMAND_ROWS> commandSelect_{};
  // --- end of the box's life cycle, commands and soft labels ---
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
  // Uses a card at once, outside the step queue: it is logged and leaves the
  // hand, the cards behind it move to their slots (at once with moveSkip)
  // and a hand of four or fewer gets a dealt card sliding in. The mode stays.
  void CardUse(const std::shared_ptr<Card>& card, bool moveSkip);
  // --- end of dealing cards ---

  // --- the box's own step queue (CommandBoxScript.cpp) ---
  // Steps the screens queue to choreograph the hand and the messages: each a
  // step array {command, frame counter, arguments...} and the cards or text
  // it acts on. The queue runs once per logic step from Update: the head
  // step runs (with a run of parallel steps beside it), and a step that
  // finishes makes way for the next in the same step; a step that
  // a running step adds goes right behind it, in the order added.
  static constexpr int32_t SCR_WAIT = 0;
  static constexpr int32_t SCR_MODE = 1;
  static constexpr int32_t SCR_ACTIVE = 2;
  static constexpr int32_t SCR_VISIBLE = 3;
  static constexpr int32_t SCR_CARD_MOVE = 4;
  static constexpr int32_t SCR_CARD_OPEN = 5;
  static constexpr int32_t SCR_CARD_INSERT = 6;
  static constexpr int32_t SCR_CARD_REMOVE = 7;
  static constexpr int32_t SCR_CARD_USE = 8;
  static constexpr int32_t SCR_MESSAGE = 9;
  static constexpr int32_t SCR_CLRMSG = 10;
  static constexpr int32_t SCR_MSGPUSH = 11;
  static constexpr int32_t SCR_MSGWAIT = 12;
  static constexpr int32_t SCR_CARD_RESET = 13;
  static constexpr int32_t SCR_CARD_MAKE = 14;
  static constexpr int32_t SCR_CARD_REPAINT = 15;
  static constexpr int32_t SCR_CARD_SELECT = 16;
  // The distance between two cards' places in the hand, and where a card
  // that is not in the hand (and a new one) stands.
  static constexpr int32_t CARD_STEP = 34;
  static constexpr int32_t CARD_ENTRY_X = 170;
  // A queued step: {command, frame counter, arguments...}, the cards or the
  // text it acts on, and whether it runs side by side with its neighbours
  // (parallel steps at the head of the queue run together; a sequential
  // step runs only at the head).
  struct ScriptStep {
    std::vector<int32_t> script;
    std::vector<std::shared_ptr<Card>> cards;
    sys::String text{};
    bool parallel = false;
  };
  // Holds the queue for wait steps.
  void AddScriptWait(int32_t wait);
  void AddScriptMode(int32_t mode) { AddScriptMode(mode, 1); }
  void AddScriptMode(int32_t mode, int32_t init);
  void AddScriptActive(int32_t active);
  void AddScriptVisible(int32_t visible);
  // A card's x moves toward x by speedRatio tenths of a hundred points a step.
  void AddScriptCardMove(const std::shared_ptr<Card>& card, int32_t x) { AddScriptCardMove(card, x, 100); }
  void AddScriptCardMove(const std::shared_ptr<Card>& card, int32_t x, int32_t speedRatio);
  // Turns the card over to its face (openRatio 100) or its back (any other)
  // after wait steps, over 7 steps.
  void AddScriptCardOpen(const std::shared_ptr<Card>& card, int32_t openRatio) {
    AddScriptCardOpen(card, openRatio, 0);
  }
  void AddScriptCardOpen(const std::shared_ptr<Card>& card, int32_t openRatio, int32_t wait);
  void AddScriptCardInsert(int32_t type, int32_t value) { AddScriptCardInsert(type, value, 0); }
  void AddScriptCardInsert(int32_t type, int32_t value, int32_t highspeed);
  void AddScriptCardRemove(const std::shared_ptr<Card>& card) { AddScriptCardRemove(card, 1); }
  void AddScriptCardRemove(const std::shared_ptr<Card>& card, int32_t skip) {
    AddScriptCardRemove(std::vector<std::shared_ptr<Card>>{card}, skip);
  }
  void AddScriptCardRemove(std::vector<std::shared_ptr<Card>> cards, int32_t skip);
  // Through the queue what CardUse does, and the box back to MODE_COMMAND.
  void AddScriptCardUse(const std::shared_ptr<Card>& card) { AddScriptCardUse(card, 0); }
  void AddScriptCardUse(const std::shared_ptr<Card>& card, int32_t skip);
  // A message line; the anchor's flags 0x10, 0x20 and 0x40 clear the lines
  // and put the text alone, in the middle or at the bottom.
  void AddScriptMessage(const sys::String& text) { AddScriptMessage(text, 0); }
  void AddScriptMessage(const sys::String& text, int32_t anchor);
  void AddScriptClearMessage();
  // Holds the queue until the select key takes the lines away.
  void AddScriptMessagePush();
  // Holds the queue while the lines are read: until messageFrame_ reaches
  // wait (sooner with a backlog of messages or select held).
  void AddScriptMessageWait() { AddScriptMessageWait(30); }
  void AddScriptMessageWait(int32_t wait);
  // The hand dealt anew, five cards, while the box takes no input.
  void AddScriptCardReset() { AddScriptCardReset(0); }
  void AddScriptCardReset(int32_t skip);
  void AddScriptCardMake() { AddScriptCardMake(0); }
  void AddScriptCardMake(int32_t highspeed);
  // The card turned into cardType in place, over 38 steps.
  void AddScriptCardRepaint(int32_t cardType, const std::shared_ptr<Card>& card);
  void AddScriptCardSelect(int32_t select);
  // Queues the step: parallel while parallelScriptMode_ is set; appended,
  // or at insertScriptIndex_ (which moves on) while a step runs.
  void AddScript(ScriptStep step);
  void ClearScript();
  bool IsEmptyScript() const { return scripts_.empty(); }
  // The head step's array, none when the queue is empty.
  const std::vector<int32_t>* GetFirstScript() const { return scripts_.empty() ? nullptr : &scripts_.front().script; }
  void SetParallelScriptMode(bool enable) { parallelScriptMode_ = enable; }
  // The command of the head step, -1 when the queue is empty.
  int32_t GetFirstScriptId() const { return scripts_.empty() ? -1 : scripts_.front().script[0]; }
  // Runs the queue for one logic step.
  void UpdateScript();
  // The resting place {x, y} of the card at index of the hand (-1: none),
  // and of a card (none in the hand: where new cards enter).
  static std::array<int32_t, 2> GetCardPosition(int32_t index);
  static std::array<int32_t, 2> GetCardPosition(const std::shared_ptr<Card>& card);
  std::vector<ScriptStep> scripts_;
  int32_t insertScriptIndex_ = -1;
  // Steps added while set are parallel; cleared before each step runs.
  bool parallelScriptMode_ = false;
  bool active_ = true;
  // --- end of the box's own step queue ---

  // --- the choices a screen over the field or the battle makes in the box ---
  // The mode; with init the mode's state starts afresh: the command column
  // of the scene, the first card, an empty list of lines, the target not
  // yet decided.
  void SetMode(int32_t mode, bool init);
  // The choices of MODE_TARGET, rows of columns (a cell may be empty). The
  // selection starts on the first cell with a unit: column by column from
  // the left in an enemy table, row by row otherwise; {0, 0} with none.
  void SetTargetTable(std::vector<std::vector<std::shared_ptr<BattleTarget>>> table);
  void SetTargetTable(std::vector<std::vector<std::shared_ptr<BattleTarget>>> table, int32_t xi, int32_t yi);
  // The choice under the selection, or none outside MODE_TARGET or the table.
  std::shared_ptr<BattleTarget> GetSelectTarget() const;
  // One logic step of the box: the lines' frame counter, the step queue
  // (whether or not the box is active or visible), then, while the box is
  // active and visible and key is set, the keys. The selection result:
  // {command}, {command, card index}, or null.
  sys::Array<int32_t> Update(bool key);
  // The card of the hand under the cursor (-1 none); on the field map the
  // move distance and its routes follow it.
  void SetCardSelect(int32_t index);
  std::vector<std::vector<std::shared_ptr<BattleTarget>>> targetTable_;
  // {column, row} of the selected target.
  std::array<int32_t, 2> targetSelect_{};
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
  // --- touches (CommandBoxTouch.cpp) ---
  // A touch on a card (GameView::ID_CARD) or a target cell (ID_TARGET):
  // false, taken; any other: true, the game view's own handling applies.
  bool OnTouchEvent(orvel::TouchEvent& e);
  void OnTouchCard(int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchTarget(int32_t type, int32_t v, orvel::TouchEvent& e);
  // VALUE_CARD: the card selection; VALUE_SELECTS: column * 256 + row of
  // the target selection (signed 16 bits); VALUE_SELECT: the live command
  // row's selection; 0x80000000 for any other type.
  int32_t GetTouchValue(int32_t type, int32_t index) const;
  // Sets the selection the value names (changing between MODE_COMMAND and
  // MODE_CARD as a touch implies); a card or command row outside the hand
  // or the table is ignored. False for a type the box does not know.
  bool SetTouchValue(int32_t type, int32_t value);
  static constexpr int32_t NO_TOUCH_VALUE = static_cast<int32_t>(0x80000000U);
  // --- the screens' touch routing ---
  // The box while it is active and visible, when the screen under it
  // offers it touches and touch values first; null otherwise.
  static CommandBox* GetLive();
  // The kind of a touch value: its high 16 bits.
  static constexpr int32_t TouchKind(int32_t type) { return type & ~0xFFFF; }
  // --- end of the screens' touch routing ---
  // The argument of the touch effect of a tapped card (TouchEffect::ID_CARD):
  // the card and, in battle, the unit that would play it.
  struct CardTouch {
    std::shared_ptr<Card> card;
    std::shared_ptr<FieldUnit> unit;
  };
  // The argument of a pressed target cell's effect (TouchEffect::ID_TARGET):
  // the cell and its range {x, y, w, h}, none when no unit of it shows.
  struct TargetTouch {
    std::shared_ptr<BattleTarget> target;
    std::optional<std::array<int32_t, 4>> range;
  };
  // --- end of touches ---

  // --- message lines ---
  static constexpr int32_t MSGLINE_MAX = 3;
  struct MessageLine {
    int32_t flags = 0;
    sys::String text{};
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
  // --- drawing (CommandBoxDraw.cpp) ---
  // Draws the box with its top edge at y (x: the left edge of its
  // contents; the frame spans the screen from x 0), and collects the icons
  // that go over everything drawn after it and the areas of its rows,
  // cards and targets. A hidden box draws nothing and collects nothing.
  void Draw(orvel::Graphics& g, int32_t x, int32_t y) { Draw(g, x, y, active_); }
  void Draw(orvel::Graphics& g, int32_t x, int32_t y, bool active);
  // The icons the last draw collected, in the order collected.
  void DrawDelay(orvel::Graphics& g);
  // Registers the areas the last draw collected with the game view, moved
  // by (x, y).
  void AddTouch(orvel::Graphics& g, int32_t x, int32_t y);
  // The offset below the box's top edge of text line `line`.
  static int32_t GetLineOffset(int32_t line) { return line * 17 + 8; }
  // An icon drawn late: an item (with background), a skill (at a level,
  // usable or not), a part (background, usable) or a part's magazine.
  static constexpr int32_t DELAY_ITEM = 0;
  static constexpr int32_t DELAY_SKILL = 1;
  static constexpr int32_t DELAY_PARTS = 2;
  static constexpr int32_t DELAY_MAGAZINE = 3;
  struct DelayIcon {
    int32_t kind = DELAY_ITEM;
    int32_t x = 0;
    int32_t y = 0;
    std::shared_ptr<ItemData> item;
    std::shared_ptr<SkillData> skill;
    std::shared_ptr<Parts> parts;
    int32_t level = 1;
    bool background = false;
    bool usable = true;
  };
  // A touch area: the whole game screen (whole), or a rectangle with its
  // value and, when option is set, a touch option of the arguments and
  // flag (made as the area is registered, since options live for one
  // registration pass).
  struct TouchArea {
    int32_t id = 0;
    bool whole = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t value = 0;
    bool option = false;
    std::vector<int32_t> args;
    int32_t flag = 0;
  };
  std::vector<DelayIcon> delayRenderBuffer_;
  std::vector<TouchArea> touchBuffer_;
  // What the top form allows a draw (game/menus/CommandBoxDrawMenus.cpp):
  // the effective active flag (active, while the box's own screen is on
  // top, or the card-choice screen in a card mode, or the target-choice
  // screen in MODE_TARGET), whether the box's own screen is on top, and
  // whether cards collect areas (the battle screen, the field map screen
  // or the card-choice screen on top).
  struct DrawTop {
    bool active = false;
    bool own = false;
    bool cards = false;
  };
  DrawTop GetDrawTop(bool active) const;
  // --- end of drawing ---

 private:
  // The keys of one step (Update): the message keys, then with the queue
  // empty those of the mode.
  sys::Array<int32_t> keys();
  void targetKeys(orvel::Canvas& canvas);
  // Runs the step at index of the queue; true when it finished.
  bool runStep(size_t index);
  void runMessage(int32_t flags, const sys::String& text);
};

}  // namespace game
