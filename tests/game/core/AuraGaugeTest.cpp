/*
 * Drives the aura gauge through the save's integer slots: AddAuraGauge books points as a pending
 * amount, and UpdateAuraGauge moves part of it into the gauge step by step. A gauge that reaches
 * 10000 restarts at 0 and raises the auraLevel_ of one pilot, the credited one if he is a
 * candidate. The first fixture plays on the base screen, where the squad's members are candidates;
 * the second adds a field and a group, where the units flown and the current screen decide. The
 * card log, the status box and the spirit aura are checked through the same calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/battle/command/Card.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/WappenData.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Card;
using game::Character;
using game::FieldUnit;
using game::Fighter;
using game::Util;

// A game save with the base screen current and the gauge empty.
class AuraWorld : public GameWorld {
 protected:
  // The new save must be in place before the first Int call, which writes through save_. A credit
  // slot of -1 means that no pilot is credited.
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    Int(AppData::SAVEI_AURAGAUGE) = 0;
    Int(AppData::SAVEI_AURAGUAGE_ADD) = 0;
    Int(AppData::SAVEI_AURAGUAGE_FRAME) = 0;
    Int(AppData::SAVEI_AURAGAUCE_CHARA) = -1;
    forms_.Push(App().frmGame_);
  }

  // The squad list and the caller share one object, so a test reads a raise straight from the
  // returned pointer.
  std::shared_ptr<Character> Member(int32_t id, int32_t aura) {
    auto c = std::make_shared<Character>(id);
    c->auraLevel_ = aura;
    App().members_.push_back(c);
    return c;
  }

  // Place 0 is the newest card, and a pair of -1s marks a place with no card.
  void LogCards(std::array<std::array<int32_t, 2>, 3> cards) {
    Int(AppData::SAVEI_LASTUSE_CARD_TYPE1) = cards[0][0];
    Int(AppData::SAVEI_LASTUSE_CARD_VALUE1) = cards[0][1];
    Int(AppData::SAVEI_LASTUSE_CARD_TYPE2) = cards[1][0];
    Int(AppData::SAVEI_LASTUSE_CARD_VALUE2) = cards[1][1];
    Int(AppData::SAVEI_LASTUSE_CARD_TYPE3) = cards[2][0];
    Int(AppData::SAVEI_LASTUSE_CARD_VALUE3) = cards[2][1];
  }

  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }

  orvel::FormManagerBase forms_;
};

TEST_F(AuraWorld, AdditionsAreHundredthsTruncatedAfterAddingATenth) {
  // Points are the addition times 100 plus 0.1, cut towards zero: 0.014 gives 1.5 and so 1, while
  // -0.3 gives -29.9 and so -29. The tenth keeps 0.009 at 1 instead of 0.
  struct Case {
    float add;
    int32_t pending;
  } cases[] = {{0.5f, 50}, {0.014f, 1}, {1.0f, 100}, {0.009f, 1}, {-0.3f, -29}};
  for (const Case& c : cases) {
    // Additions pile up in the pending slot, so it is emptied before each case.
    Int(AppData::SAVEI_AURAGUAGE_ADD) = 0;
    App().AddAuraGauge(c.add);
    EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), c.pending) << c.add;
    EXPECT_EQ(Int(AppData::SAVEI_AURAGAUCE_CHARA), -1);
  }
  const auto pilot = Member(12, 3);
  App().AddAuraGauge(pilot, 0.2f);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUCE_CHARA), 12);
}

// A step is a fifth of the pending amount, raised to 100 but no larger than what is pending: 1000
// moves 200, 150 moves 100, 30 moves 30. Negative amounts follow the same rule downwards. At 20
// with -30 pending the gauge stops at 0 and the whole amount is used up.
TEST_F(AuraWorld, OneStepMovesAFifthAtLeastAHundredWithinTheGauge) {
  struct Case {
    int32_t gauge, pending, gaugeAfter, pendingAfter;
  } cases[] = {
      {0, 1000, 200, 800},  {0, 30, 30, 0},         {0, 150, 100, 50},    {9000, 800, 9160, 640},
      {20, -30, 0, 0},      {5000, -1000, 4800, -800}, {5000, -40, 4960, 0},
  };
  for (const Case& c : cases) {
    Int(AppData::SAVEI_AURAGAUGE) = c.gauge;
    Int(AppData::SAVEI_AURAGUAGE_ADD) = c.pending;
    Int(AppData::SAVEI_AURAGUAGE_FRAME) = 0;
    // The return value is true once nothing is pending, which tells the caller that the movement
    // has ended.
    EXPECT_EQ(App().UpdateAuraGauge(), c.pendingAfter == 0) << c.gauge << " " << c.pending;
    EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), c.gaugeAfter) << c.gauge << " " << c.pending;
    EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), c.pendingAfter) << c.gauge << " " << c.pending;
  }
}

TEST_F(AuraWorld, FullGaugeRestartsAndRaisesTheCreditedPilot) {
  const auto a = Member(20, 2);
  const auto b = Member(21, 4);
  Int(AppData::SAVEI_AURAGAUGE) = 9950;
  Int(AppData::SAVEI_AURAGUAGE_ADD) = 300;
  Int(AppData::SAVEI_AURAGAUCE_CHARA) = 21;
  // The step would be 100, but 50 is enough to reach 10000, so 250 of the 300 stay pending and the
  // call returns false. The credit then goes to pilot 21 although pilot 20 has the lower level.
  EXPECT_FALSE(App().UpdateAuraGauge());
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 0);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), 250);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUCE_CHARA), -1);
  EXPECT_EQ(a->auraLevel_, 2);
  EXPECT_EQ(b->auraLevel_, 5);
}

// Level -1 means a pilot has no aura yet. With nobody credited, such a pilot is chosen before one
// who already holds a level.
TEST_F(AuraWorld, AFirstAuraIsPreferredOverARaise) {
  const auto raised = Member(30, 5);
  const auto fresh = Member(31, -1);
  Int(AppData::SAVEI_AURAGAUGE) = 9999;
  Int(AppData::SAVEI_AURAGUAGE_ADD) = 1;
  EXPECT_TRUE(App().UpdateAuraGauge());
  EXPECT_EQ(raised->auraLevel_, 5);
  // Without bonus or aura floors the first roll is level 0.
  EXPECT_EQ(fresh->auraLevel_, 0);
}

// Level 9 is the top, so even the credited pilot stays as he is. Gauge and credit are still
// cleared, or the full gauge would stay stuck.
TEST_F(AuraWorld, EveryPilotAtLevelNineStillResetsTheGauge) {
  const auto a = Member(40, 9);
  Int(AppData::SAVEI_AURAGAUGE) = 9990;
  Int(AppData::SAVEI_AURAGUAGE_ADD) = 10;
  Int(AppData::SAVEI_AURAGAUCE_CHARA) = 40;
  EXPECT_TRUE(App().UpdateAuraGauge());
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 0);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUCE_CHARA), -1);
  EXPECT_EQ(a->auraLevel_, 9);
}

TEST_F(AuraWorld, FlushRunsEveryStepAndRaisesOncePerFill) {
  const auto a = Member(50, 0);
  Int(AppData::SAVEI_AURAGAUGE) = 5000;
  // With the flush argument set, the steps all run inside this call: 5000 points complete the
  // first fill, 10000 the second, and the last 1000 stay in the gauge.
  App().AddAuraGauge(a, 160.0f, true);  // 16000 points: two fills and 1000 over
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), 0);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 1000);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_FRAME), 0);
  // Credit ends with the first fill; the one member rises at each.
  EXPECT_EQ(a->auraLevel_, 2);
}

TEST_F(AuraWorld, ComboLevelsCountUnbrokenRunsFromTheNewest) {
  // Type and value are counted apart, starting at place 0 and ending at the first mismatch. In the
  // first case value 2 scores 0, because the newest card has value 3, although both older cards
  // match. In the third the types alternate and give 1, while the equal values give 3.
  struct Case {
    std::array<std::array<int32_t, 2>, 3> log;
    int32_t type, value, typeLevel, valueLevel;
  } cases[] = {
      {{{{Card::TYPE_ATTACK, 3}, {Card::TYPE_ATTACK, 2}, {Card::TYPE_SKILL, 2}}}, Card::TYPE_ATTACK, 2, 2, 0},
      {{{{Card::TYPE_HEAL, 4}, {Card::TYPE_HEAL, 4}, {Card::TYPE_HEAL, 4}}}, Card::TYPE_HEAL, 4, 3, 3},
      {{{{Card::TYPE_SKILL, 1}, {Card::TYPE_ATTACK, 1}, {Card::TYPE_SKILL, 1}}}, Card::TYPE_SKILL, 1, 1, 3},
      {{{{Card::TYPE_TROUBLE, 5}, {Card::TYPE_TROUBLE, 5}, {-1, -1}}}, Card::TYPE_TROUBLE, 5, 2, 0},
      {{{{-1, -1}, {-1, -1}, {-1, -1}}}, Card::TYPE_ATTACK, 1, 0, 0},
  };
  for (const auto& c : cases) {
    LogCards(c.log);
    const auto level = App().GetCardComboLevel(c.type, c.value);
    EXPECT_EQ(level[0], c.typeLevel) << c.type << "/" << c.value;
    EXPECT_EQ(level[1], c.valueLevel) << c.type << "/" << c.value;
  }
}

TEST_F(AuraWorld, ACardAdditionRecordsTheComboAndWaitsThreeSteps) {
  LogCards({{{Card::TYPE_SKILL, 2}, {Card::TYPE_SKILL, 5}, {Card::TYPE_ATTACK, 2}}});
  const Card card(Card::TYPE_SKILL, 3);
  App().AddAuraGauge(nullptr, 2.7f, false, &card);
  const game::IntArray& info = App().auraGaugeUpCardInfo_;
  ASSERT_FALSE(info.IsNull());
  // After two leading numbers come pairs of type and value: the added card, then the logged cards
  // of its type run, newest first. The attack in the third place breaks the run and is left out.
  const std::vector<int32_t> want = {0, 2, Card::TYPE_SKILL, 3, Card::TYPE_SKILL, 2, Card::TYPE_SKILL, 5};
  ASSERT_EQ(info.Length(), static_cast<int32_t>(want.size()));
  for (int32_t i = 0; i < info.Length(); ++i) EXPECT_EQ(info[i], want[static_cast<size_t>(i)]) << i;
  for (int step = 0; step < 3; ++step) {
    App().UpdateAuraGauge();
    EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 0) << step;
  }
  // The fourth step is the first to move anything. Of the 270 pending a fifth is 54, so the
  // minimum of 100 applies.
  App().UpdateAuraGauge();
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 100);
  // A later addition without a card drops the pop-up.
  App().AddAuraGauge(nullptr, 0.1f, false, nullptr);
  EXPECT_TRUE(App().auraGaugeUpCardInfo_.IsNull());
}

// A sortie: the field's own group holds units flown by pilots; the field
// screen or the battle screen is current.
class SortieAuraWorld : public AuraWorld {
 protected:
  // Both forms have the same type, so the battle screen is told from the field by which of the two
  // App() pointers is current.
  void SetUp() override {
    AuraWorld::SetUp();
    App().frmField_ = std::make_shared<game::FieldForm>();
    App().frmBattle_ = std::make_shared<game::FieldForm>();
    App().field_ = std::make_shared<game::Field>();
    App().field_->myGroup_ = group_;
  }
  void TearDown() override {
    App().statusBox_ = {};
    App().field_.reset();
    AuraWorld::TearDown();
  }

  // Init has to come first because it sets fighter_, which the next lines write through. Unit and
  // group are linked both ways.
  std::shared_ptr<FieldUnit> Unit(const std::shared_ptr<Character>& pilot, int32_t state = Fighter::STATE_NORMAL) {
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, std::make_shared<Fighter>());
    unit->fighter_->pilot_ = pilot;
    unit->fighter_->state_ = state;
    unit->group_ = group_;
    group_->units_.push_back(unit);
    return unit;
  }
  // A pilot flying with the squad who is no member of it.
  static std::shared_ptr<Character> Guest(int32_t id, int32_t aura) {
    auto c = std::make_shared<Character>(id);
    c->auraLevel_ = aura;
    return c;
  }
  // One point fills the gauge and 4 stay pending. Both slots are overwritten on entry, so calls
  // can follow each other without carrying points over.
  void FillGauge() {
    Int(AppData::SAVEI_AURAGAUGE) = 9999;
    Int(AppData::SAVEI_AURAGUAGE_ADD) = 5;
    App().UpdateAuraGauge();
  }

  std::shared_ptr<game::FieldGroup> group_ = std::make_shared<game::FieldGroup>();
};

TEST_F(SortieAuraWorld, OnTheFieldOnlyFightingUnitsOnItAreCandidates) {
  forms_.Push(App().frmField_);
  // Each credited in turn, none of these may rise.
  const auto escort = Member(61, 1);
  Unit(escort)->fighter_->escort_ = true;
  const auto special = Member(62, 1);
  special->flag_ |= Character::FLAG_SPECIAL;
  Unit(special);
  const auto fallen = Member(63, 1);
  Unit(fallen, Fighter::STATE_CRASH);
  const auto top = Member(64, 9);
  Unit(top);
  const auto plain = Member(65, 1);
  Unit(plain);
  for (const int32_t credited : {61, 62, 63, 64}) {
    // Back to 1, so that every round has to show a raise of its own.
    plain->auraLevel_ = 1;
    Int(AppData::SAVEI_AURAGAUCE_CHARA) = credited;
    FillGauge();
    EXPECT_EQ(plain->auraLevel_, 2) << credited;
    // The credit is cleared even when its pilot could not rise and another took the raise.
    EXPECT_EQ(Int(AppData::SAVEI_AURAGAUCE_CHARA), -1);
  }
  EXPECT_EQ(escort->auraLevel_, 1);
  EXPECT_EQ(special->auraLevel_, 1);
  EXPECT_EQ(fallen->auraLevel_, 1);
  EXPECT_EQ(top->auraLevel_, 9);
}

TEST_F(SortieAuraWorld, ALeavingUnitIsOnTheFieldButNotInFront) {
  const auto leaving = Member(70, 1);
  Unit(leaving, Fighter::STATE_LEAVE);
  const auto plain = Member(71, 1);
  Unit(plain);
  Int(AppData::SAVEI_AURAGAUCE_CHARA) = 70;
  forms_.Push(App().frmBattle_);
  FillGauge();
  EXPECT_EQ(leaving->auraLevel_, 1);
  EXPECT_EQ(plain->auraLevel_, 2);
  forms_.Pop();
  forms_.Push(App().frmField_);
  // The first fill used up the credit, so it is set again for the field screen.
  Int(AppData::SAVEI_AURAGAUCE_CHARA) = 70;
  FillGauge();
  EXPECT_EQ(leaving->auraLevel_, 2);
  EXPECT_EQ(plain->auraLevel_, 2);
}

TEST_F(SortieAuraWorld, AMemberWinsATieWithACompanion) {
  forms_.Push(App().frmBattle_);
  const auto guest = Guest(80, 1);
  const auto companion = Unit(guest);
  const auto member = Member(81, 1);
  Unit(member);
  EXPECT_TRUE(companion->IsCompanion());
  EXPECT_FALSE(group_->units_[1]->IsCompanion());
  // The member wins for each seed, so the choice does not hang on the random roll. It also holds
  // after the first round, when his level is already above the guest's: 1 becomes 4 after three
  // fills.
  for (int64_t seed : {1, 2, 3}) {
    Util::Randomize(seed);
    FillGauge();
  }
  EXPECT_EQ(member->auraLevel_, 4);
  EXPECT_EQ(guest->auraLevel_, 1);
  // Credited, the companion rises over the member.
  Int(AppData::SAVEI_AURAGAUCE_CHARA) = 80;
  FillGauge();
  EXPECT_EQ(guest->auraLevel_, 2);
}

TEST_F(SortieAuraWorld, TheRaisedPilotsStatusBoxFlashesAndDropsBalloonOne) {
  forms_.Push(App().frmBattle_);
  const auto pilot = Member(90, 1);
  const auto unit = Unit(pilot);
  auto box = std::make_shared<game::StatusBox>(0);
  box->SetUnit(unit);
  App().statusBox_ = {box};
  // Each pair is the balloon shown before the raise and the one left after it: number 1 is taken
  // down to -1, number 2 stays.
  for (const auto& [balloon, left] : std::vector<std::pair<int32_t, int32_t>>{{1, -1}, {2, 2}}) {
    box->effType_ = -1;
    unit->SetFukidashi(balloon);
    FillGauge();
    EXPECT_EQ(box->effType_, game::StatusBox::EFFTYPE_AURA) << balloon;
    EXPECT_EQ(unit->fukidashiNo_, left) << balloon;
  }
  // The base screen shows nothing.
  forms_.Push(App().frmGame_);
  box->effType_ = -1;
  App().PutAuraFukidashi(pilot);
  EXPECT_EQ(box->effType_, -1);
}

TEST_F(SortieAuraWorld, WithoutAFieldGroupNobodyRisesAwayFromTheBase) {
  const auto a = Member(60, 1);
  Unit(a);
  // The pilot is still in members_, but away from the base the candidates come from the field's
  // group.
  App().field_->myGroup_.reset();
  forms_.Push(App().frmBattle_);
  FillGauge();
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 0);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), 4);
  EXPECT_EQ(a->auraLevel_, 1);
}

TEST_F(SortieAuraWorld, ASpiritAuraRaisesStandingPilotsWhoHoldAnAura) {
  auto wappen = std::make_shared<game::WappenData>();
  wappen->auraRatio_ = 100;
  App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{wappen};
  const auto pilot = [&](int32_t id, int32_t aura, int32_t state) {
    auto c = Member(id, aura);
    c->type_ = Character::TYPE_PC;
    Unit(c, state);
    return c;
  };
  const auto holder = pilot(100, 3, Fighter::STATE_NORMAL);
  const auto without = pilot(101, -1, Fighter::STATE_NORMAL);
  const auto leaving = pilot(102, 3, Fighter::STATE_LEAVE);
  // The base screen at the bottom of the stack: no spirit aura.
  forms_.Push(App().frmBattle_);
  // One pending point is far from a full gauge, so a raise after such a call comes from the spirit
  // aura, not from a fill.
  App().AddAuraGauge(nullptr, 0.01f, false, nullptr);
  EXPECT_EQ(holder->auraLevel_, 3);
  forms_.Push(nullptr, App().frmField_, true);  // the field at the bottom
  App().AddAuraGauge(nullptr, 0.01f, false, nullptr);
  EXPECT_EQ(holder->auraLevel_, 4);
  // Unlike a gauge fill, the spirit aura does not give a first level to a pilot without one.
  EXPECT_EQ(without->auraLevel_, -1);
  EXPECT_EQ(leaving->auraLevel_, 3);
}

}  // namespace
}  // namespace gametest
