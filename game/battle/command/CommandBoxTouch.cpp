// The command box's side of the touch areas its drawing registers: taps on
// the cards and the target cells, and the touch values that name the card,
// the target and the command row.

#include <algorithm>
#include <cstdint>

#include "framework/app/Canvas.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffect.h"

namespace game {

// Hands out the single box while it is both active and visible and null otherwise, so a caller has
// to test the result before using it.
CommandBox* CommandBox::GetLive() {
  CommandBox& box = GetInstance();
  return box.IsActive() && box.IsVisible() ? &box : nullptr;
}

namespace {

// Bits 8-15 and bits 0-7, each a signed byte.
constexpr int32_t HighByte(int32_t value) { return static_cast<int8_t>((value >> 8) & 0xFF); }
// The cast to int8_t restores the sign: 0x0203 gives 3 here and 2 from HighByte, while a byte of
// 0xFF gives -1, which the range checks in SetTouchValue turn away.
constexpr int32_t LowByte(int32_t value) { return static_cast<int8_t>(value & 0xFF); }

}  // namespace

// The result depends on the component alone: false for the two ids handled here, even when the
// handler finds nothing to do, and true for another id or no component.
bool CommandBox::OnTouchEvent(orvel::TouchEvent& e) {
  if (!e.component) return true;
  switch (e.component->id) {
    case GameView::ID_TARGET: OnTouchTarget(e.type, e.component->value, e); return false;
    case GameView::ID_CARD: OnTouchCard(e.type, e.component->value, e); return false;
    default: return true;
  }
}

void CommandBox::OnTouchCard(int32_t type, int32_t v, orvel::TouchEvent& e) {
  switch (type) {
    case orvel::TouchEvent::TYPE_UP: {
      const auto& option = e.component ? e.component->option : nullptr;
      // The effect takes its position from two arguments; without them just the effect is left
      // out, and the row reset and key click below still happen.
      if (option && !option->args.IsNull() && option->args.Length() >= 2) {
        const AppData& app = AppData::GetInstance();
        const auto& hand = app.cards_;
        CardTouch touch;
        if (v >= 0 && static_cast<size_t>(v) < hand.size()) touch.card = hand[static_cast<size_t>(v)];
        if (scene_ == SCENE_BATTLE) {
          if (const auto* battle = dynamic_cast<const BattleForm*>(app.frmBattle_.get())) touch.unit = battle->activeUnit_;
        }
        const auto effect =
            GameView::GetInstance().AddEffect(TouchEffect::ID_CARD, option->args[0], option->args[1], -1, nullptr);
        effect->arg_ = touch;
      }
      // The row is reset before the key click so that whatever answers the select key already
      // finds row 0.
      commandSelect_[0] = 0;
      orvel::Canvas::GetInstance().KeyClick(orvel::Canvas::KEY_SELECT);
      break;
    }
    // Kind and index share one value, so v must not overlap the bits of VALUE_CARD.
    case orvel::TouchEvent::TYPE_ENTER: GameView::Set(GameView::VALUE_CARD | v, e.component.get()); break;
    default: break;
  }
}

void CommandBox::OnTouchTarget(int32_t type, int32_t v, orvel::TouchEvent& e) {
  switch (type) {
    case orvel::TouchEvent::TYPE_DOWN: {
      const int32_t row = v & 0xFF;
      const int32_t column = (v >> 8) & 0xFF;
      if (static_cast<size_t>(row) >= targetTable_.size()) return;
      const auto& cells = targetTable_[static_cast<size_t>(row)];
      // An empty cell is turned away as well, because the cell is dereferenced for its range
      // below.
      if (static_cast<size_t>(column) >= cells.size() || !cells[static_cast<size_t>(column)]) return;
      const auto& cell = cells[static_cast<size_t>(column)];
      const auto effect = GameView::GetInstance().AddEffect(TouchEffect::ID_TARGET, 0, 0, -1, nullptr);
      effect->arg_ = TargetTouch{cell, AppData::GetInstance().GetTargetRange(*cell, true)};
      break;
    }
    case orvel::TouchEvent::TYPE_UP:
    case orvel::TouchEvent::TYPE_ENTER:
      // The value is set ahead of the click, so that a tap confirms the touched cell and not the
      // one selected before.
      GameView::Set(v, e.component.get());
      if (type == orvel::TouchEvent::TYPE_UP) orvel::Canvas::GetInstance().KeyClick(orvel::Canvas::KEY_SELECT);
      break;
    default: break;
  }
}

int32_t CommandBox::GetTouchValue(int32_t type, int32_t /*index*/) const {
  switch (TouchKind(type)) {
    case GameView::VALUE_CARD: return cardSelect_;
    case GameView::VALUE_SELECTS:
      // The column goes in the high byte: {2, 3} becomes 0x0203, or 515, which SetTouchValue
      // splits again. The masks keep a negative row from spilling into the column's bits.
      return static_cast<int16_t>(((targetSelect_[0] & 0xFF) << 8) | (targetSelect_[1] & 0xFF));
    case GameView::VALUE_SELECT: {
      if (commandTable_.empty()) return 0;
      // Picks the entry of the last column, capped at the size of commandSelect_. The empty check
      // above has to come first, since 0 - 1 would wrap to a huge index.
      return commandSelect_[std::min(commandTable_.size(), commandSelect_.size()) - 1];
    }
    default: return NO_TOUCH_VALUE;
  }
}

// True means that the kind is known, not that the value was taken: an ignored value also returns
// true.
bool CommandBox::SetTouchValue(int32_t type, int32_t value) {
  switch (TouchKind(type)) {
    case GameView::VALUE_CARD: {
      // A value outside the hand names no card and is ignored.
      if (value < 0 || static_cast<size_t>(value) >= AppData::GetInstance().cards_.size()) return true;
      // The mode changes first, so that its initialisation cannot overwrite the card selected
      // next.
      if (mode_ == MODE_COMMAND) SetMode(MODE_CARD, true);
      SetCardSelect(value);
      return true;
    }
    case GameView::VALUE_SELECTS: {
      const int32_t column = HighByte(value), row = LowByte(value);
      // A cell outside the table is ignored.
      if (row < 0 || static_cast<size_t>(row) >= targetTable_.size() || column < 0 ||
          static_cast<size_t>(column) >= targetTable_[static_cast<size_t>(row)].size()) {
        return true;
      }
      // Stored column first, although targetTable_ is indexed by row first.
      targetSelect_ = {column, row};
      return true;
    }
    case GameView::VALUE_SELECT: {
      // A row outside the command column is ignored.
      const size_t rows = mode_ == MODE_CARD || commandTable_.empty() ? SceneCommands().size() : commandTable_.back().size();
      if (value < 0 || static_cast<size_t>(value) >= rows) return true;
      if (mode_ == MODE_CARD) SetMode(MODE_COMMAND, true);
      if (commandTable_.empty()) return true;
      commandSelect_[std::min(commandTable_.size(), commandSelect_.size()) - 1] = value;
      return true;
    }
    default: return false;
  }
}

}  // namespace game
