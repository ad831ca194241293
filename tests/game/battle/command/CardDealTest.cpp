// Dealing a command card: which types the hand and the last used card allow,
// how often each comes as the hand fills, the value after a trouble card,
// the player group's value bonus, and the deal count and mark the deal
// leaves in the game save.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/data/PotentValue.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Card;
using game::CommandBox;

class CardDeal : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    game::Util::Randomize(4711);
  }
  void Hand(const std::vector<int32_t>& types) {
    App().cards_.clear();
    for (int32_t t : types) App().cards_.push_back(std::make_shared<Card>(t, 1));
  }
  // The state of the save before each deal: deals so far, and the type of
  // the card used since the last deal (-1: none used).
  void Before(int32_t deals, int32_t usedType) {
    auto& ints = App().save_->ints;
    ints[AppData::SAVEI_DRAW_CARD_COUNT] = deals;
    ints[AppData::SAVEI_MAKECARD_LASTUSE_CONSIDER] = usedType < 0 ? 0 : 1;
    ints[AppData::SAVEI_LASTUSE_CARD_TYPE1] = usedType < 0 ? Card::TYPE_ATTACK : usedType;
  }
  // Counts per type over n deals from the same state.
  std::array<int32_t, Card::TYPE_END> Deal(int32_t n, int32_t deals, int32_t usedType, std::set<int32_t>* values) {
    std::array<int32_t, Card::TYPE_END> counts{};
    for (int32_t i = 0; i < n; ++i) {
      Before(deals, usedType);
      const auto card = CommandBox::MakeCard();
      EXPECT_EQ(card.Length(), 2);
      EXPECT_GE(card[0], 0);
      EXPECT_LT(card[0], Card::TYPE_END);
      ++counts[static_cast<size_t>(card[0])];
      if (values) values->insert(card[1]);
    }
    return counts;
  }
};

TEST_F(CardDeal, TheHandAndTheLastUsedCardDecideWhichTypesCome) {
  constexpr int32_t A = Card::TYPE_ATTACK, S = Card::TYPE_SKILL, H = Card::TYPE_HEAL, T = Card::TYPE_TROUBLE;
  const struct {
    const char* what;
    std::vector<int32_t> hand;
    int32_t deals;
    int32_t usedType;
    std::set<int32_t> types;
  } cases[] = {
      {"an empty hand forces an attack card", {}, 30, -1, {A}},
      {"a hand without attack forces one", {S, H, S}, 30, -1, {A}},
      {"one of each: every type", {A, S, H}, 30, -1, {A, S, H, T}},
      {"no trouble in the first ten deals", {A, S}, 9, -1, {A, S, H}},
      {"the eleventh deal may be trouble", {A, S}, 10, -1, {A, S, H, T}},
      {"four attack cards take no more", {A, A, A, A}, 30, -1, {S, H, T}},
      {"three heal cards take no more", {A, H, H, H}, 30, -1, {A, S, T}},
      {"two trouble cards take no more", {A, T, T}, 30, -1, {A, S, H}},
      {"no heal right after a heal card", {A}, 30, H, {A, S, T}},
      {"no trouble right after a trouble card", {A}, 30, T, {A, S, H}},
      {"a used attack card bars nothing", {A}, 30, A, {A, S, H, T}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hand(c.hand);
    const auto counts = Deal(400, c.deals, c.usedType, nullptr);
    std::set<int32_t> seen;
    for (int32_t t = 0; t < Card::TYPE_END; ++t) {
      if (counts[static_cast<size_t>(t)] > 0) seen.insert(t);
    }
    EXPECT_EQ(seen, c.types);
  }
}

TEST_F(CardDeal, AFillingHandMakesATypeRarerStepByStep) {
  // Two attack cards weigh 66 against 100 for each type the hand lacks;
  // two skill cards the same; one heal card 66 and one trouble card 50.
  Hand({Card::TYPE_ATTACK, Card::TYPE_ATTACK, Card::TYPE_SKILL, Card::TYPE_SKILL, Card::TYPE_HEAL});
  constexpr int32_t n = 20000;
  const auto counts = Deal(n, 30, -1, nullptr);
  const double total = 66 + 66 + 66 + 100;
  const std::array<double, 4> expected{66 / total, 66 / total, 66 / total, 100 / total};
  for (size_t t = 0; t < counts.size(); ++t) {
    EXPECT_NEAR(static_cast<double>(counts[t]) / n, expected[t], 0.015) << "type " << t;
  }
  Hand({Card::TYPE_ATTACK, Card::TYPE_TROUBLE});
  const auto withTrouble = Deal(n, 30, -1, nullptr);
  EXPECT_NEAR(static_cast<double>(withTrouble[Card::TYPE_TROUBLE]) / n, 50.0 / 350.0, 0.015);
}

TEST_F(CardDeal, TheValueIsOneToFiveAndHighRightAfterATroubleCard) {
  Hand({Card::TYPE_ATTACK});
  std::set<int32_t> plain;
  Deal(400, 30, -1, &plain);
  EXPECT_EQ(plain, (std::set<int32_t>{1, 2, 3, 4, 5}));
  std::set<int32_t> afterTrouble;
  Deal(400, 30, Card::TYPE_TROUBLE, &afterTrouble);
  EXPECT_EQ(afterTrouble, (std::set<int32_t>{4, 5}));
  std::set<int32_t> afterHeal;
  Deal(400, 30, Card::TYPE_HEAL, &afterHeal);
  EXPECT_EQ(afterHeal, (std::set<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(CardDeal, ADealIsCountedAndClearsTheUsedMark) {
  Hand({Card::TYPE_ATTACK});
  Before(9, Card::TYPE_TROUBLE);
  CommandBox::MakeCard();
  auto& ints = App().save_->ints;
  EXPECT_EQ(ints[AppData::SAVEI_DRAW_CARD_COUNT], 10);
  EXPECT_EQ(ints[AppData::SAVEI_MAKECARD_LASTUSE_CONSIDER], 0);
  EXPECT_EQ(ints[AppData::SAVEI_LASTUSE_CARD_TYPE1], Card::TYPE_TROUBLE) << "the log of used cards stays";
}

TEST_F(CardDeal, ThePlayerGroupsBonusRaisesTheValueAndItsFractionRoundsUpByChance) {
  auto field = std::make_shared<game::Field>();
  auto group = std::make_shared<game::FieldGroup>();
  group->Init(field, nullptr, game::FieldGroup::TYPE_MY);
  auto fighter = std::make_shared<game::Fighter>();
  fighter->enchantPotence_ = game::SkillData::CreatePotentValues();
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  group->SetFrontUnit(unit, 0);
  field->myGroup_ = group;
  App().field_ = field;
  Hand({Card::TYPE_ATTACK});
  // Right after a trouble card the base value is 4 or 5; a bonus of -2.5
  // points makes 1.5 or 2.5, each rounding up half the time.
  fighter->enchantPotence_[game::SkillData::CMDID_CARD_VALUE]->SetNumber(-250);
  ASSERT_EQ(group->GetCardValueBonus(), -250);
  std::map<int32_t, int32_t> values;
  constexpr int32_t n = 8000;
  for (int32_t i = 0; i < n; ++i) {
    Before(30, Card::TYPE_TROUBLE);
    ++values[CommandBox::MakeCard()[1]];
  }
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(static_cast<double>(values[1]) / n, 0.25, 0.02);
  EXPECT_NEAR(static_cast<double>(values[2]) / n, 0.5, 0.02);
  EXPECT_NEAR(static_cast<double>(values[3]) / n, 0.25, 0.02);
  // A large bonus stops at 5.
  fighter->enchantPotence_[game::SkillData::CMDID_CARD_VALUE]->SetNumber(400);
  std::set<int32_t> high;
  Deal(200, 30, -1, &high);
  EXPECT_EQ(high, (std::set<int32_t>{5}));
  App().field_ = nullptr;
}

}  // namespace
}  // namespace gametest
