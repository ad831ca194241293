// The command box's own step queue: waits, mode, activity and visibility
// changes, the card moves, turn-overs, inserts, removals, uses, deals and
// repaints that choreograph the hand, and the message lines with their
// waits and pushes; run once per logic step, in sequence or, for a run of
// parallel steps at the head, side by side.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"

namespace game {

namespace {

// The cards a reset deals.
constexpr int32_t kResetDeal = 5;
// Steps of a removal's vanishing animation.
constexpr int32_t kRemoveFrames = 12;
// The repaint: the step the card is closed and turns, the last step it
// shakes, the step it starts opening again and the last step.
constexpr int32_t kRepaintTurn = 6;
constexpr int32_t kRepaintShakeEnd = 20;
constexpr int32_t kRepaintStill = 26;
constexpr int32_t kRepaintEnd = 37;
// A message wait with a backlog of messages behind it ends this many steps
// before its time at the latest; a message right after another gives this
// much extra reading time.
constexpr int32_t kBacklogHaste = 5;
constexpr int32_t kMessageExtraRead = -15;
// Message flags that replace the lines: the text alone, in the middle line,
// in the bottom line.
constexpr int32_t kMessageAlone = 0x10;
constexpr int32_t kMessageMiddle = 0x20;
constexpr int32_t kMessageBottom = 0x40;

// A turn over the card's edge: closing (open 100 to 0) or opening, at step g
// of 0 to 6.
int32_t TurnOpen(bool opening, int32_t g) {
  if (opening) {
    return g < 3 ? orvel::Graph::Easing(0, 50, 3, g, -80) : orvel::Graph::Easing(50, 100, 3, g - 3, 80);
  }
  return g < 3 ? orvel::Graph::Easing(100, 50, 3, g, -80) : orvel::Graph::Easing(50, 0, 3, g - 3, 80);
}

}  // namespace

std::array<int32_t, 2> CommandBox::GetCardPosition(int32_t index) {
  return {index == -1 ? CARD_ENTRY_X : index * CARD_STEP, 0};
}

std::array<int32_t, 2> CommandBox::GetCardPosition(const std::shared_ptr<Card>& card) {
  const auto& hand = AppData::GetInstance().cards_;
  const auto at = std::find(hand.begin(), hand.end(), card);
  return GetCardPosition(at == hand.end() ? -1 : static_cast<int32_t>(at - hand.begin()));
}

void CommandBox::AddScript(ScriptStep step) {
  step.parallel = parallelScriptMode_;
  if (insertScriptIndex_ == -1) {
    scripts_.push_back(std::move(step));
    return;
  }
  const auto at = static_cast<size_t>(std::clamp<int32_t>(insertScriptIndex_, 0, static_cast<int32_t>(scripts_.size())));
  scripts_.insert(scripts_.begin() + static_cast<std::ptrdiff_t>(at), std::move(step));
  ++insertScriptIndex_;
}

void CommandBox::ClearScript() {
  scripts_.clear();
  if (insertScriptIndex_ != -1) insertScriptIndex_ = 0;
}

void CommandBox::AddScriptWait(int32_t wait) { AddScript({{SCR_WAIT, 0, wait}, {}}); }

void CommandBox::AddScriptMode(int32_t mode, int32_t init) { AddScript({{SCR_MODE, 0, mode, init}, {}}); }

void CommandBox::AddScriptActive(int32_t active) { AddScript({{SCR_ACTIVE, 0, active}, {}}); }

void CommandBox::AddScriptVisible(int32_t visible) { AddScript({{SCR_VISIBLE, 0, visible}, {}}); }

void CommandBox::AddScriptCardMove(const std::shared_ptr<Card>& card, int32_t x, int32_t speedRatio) {
  AddScript({{SCR_CARD_MOVE, 0, x, speedRatio}, {card}});
}

void CommandBox::AddScriptCardOpen(const std::shared_ptr<Card>& card, int32_t openRatio, int32_t wait) {
  AddScript({{SCR_CARD_OPEN, 0, openRatio, wait}, {card}});
}

void CommandBox::AddScriptCardInsert(int32_t type, int32_t value, int32_t highspeed) {
  AddScript({{SCR_CARD_INSERT, 0, type, value, highspeed}, {}});
}

void CommandBox::AddScriptCardRemove(std::vector<std::shared_ptr<Card>> cards, int32_t skip) {
  AddScript({{SCR_CARD_REMOVE, 0, skip}, std::move(cards)});
}

void CommandBox::AddScriptCardUse(const std::shared_ptr<Card>& card, int32_t skip) {
  AddScript({{SCR_CARD_USE, 0, skip}, {card}});
}

void CommandBox::AddScriptMessage(const sys::String& text, int32_t anchor) {
  AddScript({{SCR_MESSAGE, 0, anchor}, {}, text});
}

void CommandBox::AddScriptClearMessage() { AddScript({{SCR_CLRMSG, 0}, {}}); }

void CommandBox::AddScriptMessagePush() { AddScript({{SCR_MSGPUSH, 0, 1}, {}}); }

void CommandBox::AddScriptMessageWait(int32_t wait) { AddScript({{SCR_MSGWAIT, 0, wait}, {}}); }

void CommandBox::AddScriptCardReset(int32_t skip) { AddScript({{SCR_CARD_RESET, 0, skip}, {}}); }

void CommandBox::AddScriptCardMake(int32_t highspeed) { AddScript({{SCR_CARD_MAKE, 0, highspeed}, {}}); }

void CommandBox::AddScriptCardRepaint(int32_t cardType, const std::shared_ptr<Card>& card) {
  AddScript({{SCR_CARD_REPAINT, 0, cardType, card ? card->x_ : 0, card ? card->y_ : 0}, {card}});
}

void CommandBox::AddScriptCardSelect(int32_t select) { AddScript({{SCR_CARD_SELECT, 0, select}, {}}); }

void CommandBox::UpdateScript() {
  size_t index = 0;
  while (index < scripts_.size()) {
    // Beside the head only parallel steps run, each beside another.
    if (index > 0 && (!scripts_.front().parallel || scripts_[index - 1].parallel != scripts_[index].parallel)) return;
    parallelScriptMode_ = false;
    insertScriptIndex_ = static_cast<int32_t>(index) + 1;
    const sys::ScopeGuard restore([this] { insertScriptIndex_ = -1; });
    if (runStep(index)) {
      scripts_.erase(scripts_.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      ++index;
    }
  }
}

bool CommandBox::runStep(size_t index) {
  auto& hand = AppData::GetInstance().cards_;
  // A copy: the steps this one adds move the queue.
  const ScriptStep step = scripts_[index];
  const std::vector<int32_t>& s = step.script;
  const int32_t f = s[1];
  ++scripts_[index].script[1];
  const std::shared_ptr<Card> card = step.cards.empty() ? nullptr : step.cards.front();
  switch (s[0]) {
    case SCR_WAIT: return f >= s[2];
    case SCR_MODE: SetMode(s[2], s[3] == 1); return true;
    case SCR_ACTIVE: active_ = s[2] == 1; return true;
    case SCR_VISIBLE: visible_ = s[2] == 1; return true;
    case SCR_CARD_MOVE:
      if (card && card->x_ != s[2]) {
        const int32_t speed = std::max(1, s[3] * 10 / 100);
        card->x_ = card->x_ < s[2] ? std::min(card->x_ + speed, s[2]) : std::max(card->x_ - speed, s[2]);
        return card->x_ == s[2];
      }
      return true;
    case SCR_CARD_OPEN: {
      if (f < s[3]) return false;
      if (!card || card->open_ == s[2]) return true;
      const int32_t g = f - s[3];
      card->open_ = TurnOpen(s[2] == 100, std::min(g, 6));
      return g >= 6;
    }
    case SCR_CARD_INSERT: {
      auto added = std::make_shared<Card>(s[2], s[3]);
      added->x_ = CARD_ENTRY_X;
      added->y_ = 0;
      added->open_ = 100;
      added->visible_ = true;
      hand.push_back(added);
      AddScriptCardMove(added, GetCardPosition(static_cast<int32_t>(hand.size()) - 1)[0], s[4] == 1 ? 200 : 100);
      return true;
    }
    case SCR_CARD_REMOVE:
      if (s[2] != 1 && f < kRemoveFrames) {
        for (const auto& c : step.cards) {
          if (c) c->removeFrame_ = f;
        }
        return false;
      }
      for (const auto& c : step.cards) {
        const auto at = std::find(hand.begin(), hand.end(), c);
        if (at != hand.end()) hand.erase(at);
      }
      for (size_t i = 0; i < hand.size(); ++i) {
        const int32_t x = GetCardPosition(static_cast<int32_t>(i))[0];
        if (hand[i] && hand[i]->x_ != x) AddScriptCardMove(hand[i], x, 100);
      }
      return true;
    case SCR_CARD_USE: {
      if (!card || std::find(hand.begin(), hand.end(), card) == hand.end()) return true;
      AppData& app = AppData::GetInstance();
      app.save_->ints[AppData::SAVEI_MAKECARD_LASTUSE_CONSIDER] = 1;
      app.AddCardLog(card->type_, card->value_);
      AddScriptMode(MODE_COMMAND, 1);
      AddScriptCardRemove(card, s[2]);
      const sys::Array<int32_t> dealt = MakeCard();
      AddScriptCardInsert(dealt[0], dealt[1], 0);
      return true;
    }
    case SCR_MESSAGE: runMessage(s[2], step.text); return true;
    case SCR_CLRMSG: ClearMessage(); return true;
    case SCR_MSGPUSH:
      if (s[2] != 0) return false;
      messageLines_.clear();
      return true;
    case SCR_MSGWAIT: {
      if (index + 1 < scripts_.size() && scripts_[index + 1].script[0] == SCR_MSGPUSH) return true;
      const auto behind = std::count_if(scripts_.begin() + static_cast<std::ptrdiff_t>(index) + 1, scripts_.end(),
                                        [](const ScriptStep& e) { return e.script[0] == SCR_MESSAGE; });
      // A backlog of messages is read faster.
      if (behind >= 2) messageFrame_ = std::max(messageFrame_, s[2] - kBacklogHaste);
      return messageFrame_ >= s[2] || messageLines_.empty();
    }
    case SCR_CARD_RESET:
      AddScriptActive(0);
      AddScriptCardRemove(std::vector<std::shared_ptr<Card>>(hand.begin(), hand.end()), s[2]);
      for (int32_t i = 0; i < kResetDeal; ++i) AddScriptCardMake(1);
      AddScriptActive(1);
      return true;
    case SCR_CARD_MAKE: {
      const sys::Array<int32_t> dealt = MakeCard();
      AddScriptCardInsert(dealt[0], dealt[1], s[2]);
      return true;
    }
    case SCR_CARD_REPAINT:
      if (card) {
        if (f <= kRepaintTurn) card->open_ = TurnOpen(false, f);
        if (f == kRepaintTurn) card->type_ = s[2];
        if (f >= kRepaintTurn && f <= kRepaintStill) {
          card->y_ = s[4] - (f <= kRepaintShakeEnd && f % 2 == 0 ? 1 : 0);
        }
        if (f >= kRepaintStill) card->open_ = TurnOpen(true, std::min(f - kRepaintStill, 6));
      }
      return f >= kRepaintEnd;
    case SCR_CARD_SELECT: SetCardSelect(s[2]); return true;
    default: return true;
  }
}

void CommandBox::runMessage(int32_t flags, const sys::String& text) {
  if (mode_ != MODE_MESSAGE) SetMode(MODE_MESSAGE, true);
  if (messageLines_.size() >= static_cast<size_t>(MSGLINE_MAX)) messageLines_.erase(messageLines_.begin());
  const auto line = [flags](const sys::String& t) { return MessageLine{flags, t}; };
  const sys::String empty(u"");
  if ((flags & kMessageAlone) != 0) {
    messageLines_ = {line(text)};
  } else if ((flags & kMessageMiddle) != 0) {
    messageLines_ = {line(empty), line(text), line(empty)};
  } else if ((flags & kMessageBottom) != 0) {
    messageLines_ = {line(empty), line(empty), line(text)};
  } else {
    // Right after another message in the same step: extra reading time.
    if (!messageLines_.empty() && messageFrame_ == 0) messageFrame_ = kMessageExtraRead;
    messageLines_.push_back(line(text));
  }
  if (messageFrame_ > 0) messageFrame_ = 0;
}

}  // namespace game
