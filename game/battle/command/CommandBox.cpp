/*
 * Keeps the single command box, binds it to a scene and handles the use and dealing of cards. The
 * hand and the deal counters live in AppData, not in the box. CardUse marks and logs the card,
 * takes it out, closes the gap and, when the hand is short, calls MakeCard, which reads that mark
 * to shape the deal and then clears it. Card movements that are not skipped go into the step
 * queue, while the hand and the save change at once.
 */
#include "game/battle/command/CommandBox.h"

#include <algorithm>
#include <array>
#include <exception>

#include "framework/runtime/math/Graph.h"
#include "game/battle/command/Card.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/SkillData.h"

namespace game {

namespace {

// Returns the owning pointer by reference so that GetInstance can fill it and ResetForTest can
// empty it. A reference taken from GetInstance dangles after a reset.
std::unique_ptr<CommandBox>& Instance() {
  static std::unique_ptr<CommandBox> box;
  return box;
}

// Per card type {base weight, cards in the hand at full weight, cards at
// which the weight reaches 0}.
constexpr std::array<std::array<int32_t, 3>, Card::TYPE_END> kDealWeights{{
    {100, 1, 4},  // attack
    {100, 1, 4},  // skill
    {100, 0, 3},  // heal
    {100, 0, 2},  // trouble
}};

// The first cards of a game that are never trouble cards (the deal count
// goes up to this).
constexpr int32_t kNoTroubleDeals = 9;

}  // namespace

CommandBox& CommandBox::GetInstance() {
  auto& box = Instance();
  if (!box) box = std::make_unique<CommandBox>();
  return *box;
}

void CommandBox::ResetForTest() { Instance().reset(); }

void CommandBox::Init(int32_t scene) {
  scene_ = scene;
  const auto& hand = AppData::GetInstance().cards_;
  for (size_t i = 0; i < hand.size(); ++i) {
    const auto& card = hand[i];
    if (!card) continue;
    const auto [x, y] = GetCardPosition(static_cast<int32_t>(i));
    card->x_ = x;
    card->y_ = y;
    card->open_ = 100;
    card->visible_ = true;
  }
  SetMode(MODE_COMMAND, true);
  ClearScript();
  ClearMessage();
  active_ = true;
  visible_ = true;
}

std::array<int32_t, 2> CommandBox::GetSoftLabel(int32_t left, int32_t right) const {
  // Tested before the queue, so a hidden box with steps still queued gives {0, right}, not {0, 0}.
  if (!active_ || !visible_) return {0, right};
  if (!scripts_.empty()) return {0, 0};
  return {left, mode_ == MODE_CARD ? AppData::SOFT_MODORU : right};
}

int32_t CommandBox::GetSelectCommand() const {
  if (commandTable_.empty()) return -1;
  const auto& row = commandTable_.back();
  const size_t at = commandTable_.size() - 1;
  // Selections are kept for COMMAND_ROWS rows only; a deeper row, such as the eleventh (at = 10),
  // uses its first entry.
  const int32_t s = at < commandSelect_.size() ? commandSelect_[at] : 0;
  return s >= 0 && static_cast<size_t>(s) < row.size() ? row[static_cast<size_t>(s)] : -1;
}

void CommandBox::CardUse(const std::shared_ptr<Card>& card, bool moveSkip) {
  AppData& app = AppData::GetInstance();
  auto& hand = app.cards_;
  if (card) {
    // Has to be set before MakeCard runs below. If the hand stays above four no card is dealt, and
    // the mark waits for the next deal.
    app.save_->ints[AppData::SAVEI_MAKECARD_LASTUSE_CONSIDER] = 1;
    app.AddCardLog(card->type_, card->value_);
  }
  const auto at = std::find(hand.begin(), hand.end(), card);
  if (at != hand.end()) hand.erase(at);
  for (size_t i = 0; i < hand.size(); ++i) {
    const auto& rest = hand[i];
    if (!rest) continue;
    const int32_t x = GetCardPosition(static_cast<int32_t>(i))[0];
    // Cards ahead of the gap already stand on their slot and need no step.
    if (rest->x_ == x) continue;
    if (moveSkip) {
      rest->x_ = x;
    } else {
      AddScriptCardMove(rest, x, 100);
    }
  }
  if (hand.size() <= 4) {
    // The deal is decided and counted now; only the card's entry waits in the queue.
    const sys::Array<int32_t> dealt = MakeCard();
    AddScriptCardInsert(dealt[0], dealt[1], 0);
  }
}

sys::Array<int32_t> CommandBox::MakeCard() {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  std::array<int32_t, Card::TYPE_END> counts{};
  for (const auto& card : app.cards_) {
    if (card && card->type_ >= 0 && card->type_ < Card::TYPE_END) ++counts[static_cast<size_t>(card->type_)];
  }
  IntArray weights(Card::TYPE_END);
  for (int32_t t = 0; t < Card::TYPE_END; ++t) {
    const auto& [base, full, zero] = kDealWeights[static_cast<size_t>(t)];
    const int32_t count = counts[static_cast<size_t>(t)];
    // Past the full count the weight eases down: attack has full 1 and zero 4, so two cards are
    // step 1 of 3 and four cards are step 3 of 3, weight 0.
    weights[t] = count <= full ? base : orvel::Graph::Easing(base, 0, zero - full, count - full, 0);
  }
  // The count is read before this deal raises it, so the values 0 to 9 cover ten cards.
  if (ints[AppData::SAVEI_DRAW_CARD_COUNT] <= kNoTroubleDeals) weights[Card::TYPE_TROUBLE] = 0;
  const bool usedSinceDeal = ints[AppData::SAVEI_MAKECARD_LASTUSE_CONSIDER] == 1;
  const int32_t lastUsed = ints[AppData::SAVEI_LASTUSE_CARD_TYPE1];
  if (usedSinceDeal && lastUsed == Card::TYPE_HEAL) weights[Card::TYPE_HEAL] = 0;
  if (usedSinceDeal && lastUsed == Card::TYPE_TROUBLE) weights[Card::TYPE_TROUBLE] = 0;
  // Comes after the other weight rules because it overrides them all.
  if (counts[Card::TYPE_ATTACK] == 0) weights = IntArray{100, 0, 0, 0};
  int32_t type = Util::RandomChoice(weights);
  // Every weight 0 (a hand full of attack and skill cards) still deals.
  if (type < 0) type = Card::TYPE_ATTACK;
  int32_t value = usedSinceDeal && lastUsed == Card::TYPE_TROUBLE ? 4 + Util::Random(2) : 1 + Util::Random(5);
  // The player group's bonus, in hundredths of a value point: the fraction
  // rounds up with its own probability.
  if (app.field_ && app.field_->myGroup_) {
    try {
      const int32_t v = app.field_->myGroup_->GetCardValueBonus() + 100 * value;
      // With value 3 and bonus 130, v is 430: 30 times in 100 it becomes 530 and gives 5,
      // otherwise 4. The clamp keeps the result within 1 to VALUEMAX, so 630 also gives 5.
      value = std::clamp((Util::Random(100) < v % 100 ? v + 100 : v) / 100, 1, Card::VALUEMAX);
    } catch (const std::exception&) {
      // The bonus cannot be read: the value stays.
    }
  }
  ++ints[AppData::SAVEI_DRAW_CARD_COUNT];
  // The last used type stays in the save; clearing the mark limits its effect to one deal.
  ints[AppData::SAVEI_MAKECARD_LASTUSE_CONSIDER] = 0;
  return sys::Array<int32_t>{type, value};
}

}  // namespace game
