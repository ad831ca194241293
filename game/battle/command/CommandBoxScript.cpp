// The command box's own step queue: mode and activity changes and the
// card moves, inserts, removals, deals and repaints that choreograph the
// hand, run in sequence once per logic step.

#include <algorithm>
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

void CommandBox::AddScript(ScriptStep step) {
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

void CommandBox::AddScriptMode(int32_t mode, int32_t init) { AddScript({{SCR_MODE, 0, mode, init}, {}}); }

void CommandBox::AddScriptActive(int32_t active) { AddScript({{SCR_ACTIVE, 0, active}, {}}); }

void CommandBox::AddScriptCardMove(const std::shared_ptr<Card>& card, int32_t x, int32_t speedRatio) {
  AddScript({{SCR_CARD_MOVE, 0, x, speedRatio}, {card}});
}

void CommandBox::AddScriptCardInsert(int32_t type, int32_t value, int32_t highspeed) {
  AddScript({{SCR_CARD_INSERT, 0, type, value, highspeed}, {}});
}

void CommandBox::AddScriptCardRemove(std::vector<std::shared_ptr<Card>> cards, int32_t skip) {
  AddScript({{SCR_CARD_REMOVE, 0, skip}, std::move(cards)});
}

void CommandBox::AddScriptCardReset(int32_t skip) { AddScript({{SCR_CARD_RESET, 0, skip}, {}}); }

void CommandBox::AddScriptCardMake(int32_t highspeed) { AddScript({{SCR_CARD_MAKE, 0, highspeed}, {}}); }

void CommandBox::AddScriptCardRepaint(int32_t cardType, const std::shared_ptr<Card>& card) {
  AddScript({{SCR_CARD_REPAINT, 0, cardType, card ? card->x_ : 0, card ? card->y_ : 0}, {card}});
}

void CommandBox::AddScriptCardSelect(int32_t select) { AddScript({{SCR_CARD_SELECT, 0, select}, {}}); }

void CommandBox::UpdateScript() {
  auto& hand = AppData::GetInstance().cards_;
  while (!scripts_.empty()) {
    insertScriptIndex_ = 1;
    const sys::ScopeGuard restore([this] { insertScriptIndex_ = -1; });
    // A copy: the steps this one adds move the queue.
    ScriptStep step = scripts_.front();
    std::vector<int32_t>& s = step.script;
    const int32_t f = s[1];
    ++scripts_.front().script[1];
    const std::shared_ptr<Card> card = step.cards.empty() ? nullptr : step.cards.front();
    bool done = true;
    switch (s[0]) {
      case SCR_MODE: SetMode(s[2], s[3] == 1); break;
      case SCR_ACTIVE: active_ = s[2] == 1; break;
      case SCR_CARD_MOVE:
        if (card && card->x_ != s[2]) {
          const int32_t speed = std::max(1, s[3] * 10 / 100);
          card->x_ = card->x_ < s[2] ? std::min(card->x_ + speed, s[2]) : std::max(card->x_ - speed, s[2]);
          done = card->x_ == s[2];
        }
        break;
      case SCR_CARD_INSERT: {
        auto added = std::make_shared<Card>(s[2], s[3]);
        added->x_ = CARD_ENTRY_X;
        added->y_ = 0;
        added->open_ = 100;
        added->visible_ = true;
        hand.push_back(added);
        AddScriptCardMove(added, GetCardPosition(static_cast<int32_t>(hand.size()) - 1)[0], s[4] == 1 ? 200 : 100);
        break;
      }
      case SCR_CARD_REMOVE:
        if (s[2] != 1 && f < kRemoveFrames) {
          for (const auto& c : step.cards) {
            if (c) c->removeFrame_ = f;
          }
          done = false;
          break;
        }
        for (const auto& c : step.cards) {
          const auto at = std::find(hand.begin(), hand.end(), c);
          if (at != hand.end()) hand.erase(at);
        }
        for (size_t i = 0; i < hand.size(); ++i) {
          const int32_t x = GetCardPosition(static_cast<int32_t>(i))[0];
          if (hand[i] && hand[i]->x_ != x) AddScriptCardMove(hand[i], x, 100);
        }
        break;
      case SCR_CARD_RESET:
        AddScriptActive(0);
        AddScriptCardRemove(std::vector<std::shared_ptr<Card>>(hand.begin(), hand.end()), s[2]);
        for (int32_t i = 0; i < kResetDeal; ++i) AddScriptCardMake(1);
        AddScriptActive(1);
        break;
      case SCR_CARD_MAKE: {
        const sys::Array<int32_t> dealt = MakeCard();
        AddScriptCardInsert(dealt[0], dealt[1], s[2]);
        break;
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
        done = f >= kRepaintEnd;
        break;
      case SCR_CARD_SELECT: SetCardSelect(s[2]); break;
      default: break;
    }
    if (!done) return;
    scripts_.erase(scripts_.begin());
  }
}

}  // namespace game
