#include <gtest/gtest.h>

#include <memory>

#include "game/battle/Card.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/core/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Card;
using game::Character;

// A game save with the base screen current and the gauge empty.
class AuraWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    Int(AppData::SAVEI_AURAGAUGE) = 0;
    Int(AppData::SAVEI_AURAGUAGE_ADD) = 0;
    Int(AppData::SAVEI_AURAGUAGE_FRAME) = 0;
    Int(AppData::SAVEI_AURAGAUCE_CHARA) = -1;
    forms_.Push(App().frmGame_);
  }

  std::shared_ptr<Character> Member(int32_t id, int32_t aura) {
    auto c = std::make_shared<Character>(id);
    c->auraLevel_ = aura;
    App().members_.push_back(c);
    return c;
  }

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
  struct Case {
    float add;
    int32_t pending;
  } cases[] = {{0.5f, 50}, {0.014f, 1}, {1.0f, 100}, {0.009f, 1}, {-0.3f, -29}};
  for (const Case& c : cases) {
    Int(AppData::SAVEI_AURAGUAGE_ADD) = 0;
    App().AddAuraGauge(c.add);
    EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), c.pending) << c.add;
    EXPECT_EQ(Int(AppData::SAVEI_AURAGAUCE_CHARA), -1);
  }
  const auto pilot = Member(12, 3);
  App().AddAuraGauge(pilot, 0.2f);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUCE_CHARA), 12);
}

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
  EXPECT_FALSE(App().UpdateAuraGauge());
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 0);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), 250);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUCE_CHARA), -1);
  EXPECT_EQ(a->auraLevel_, 2);
  EXPECT_EQ(b->auraLevel_, 5);
}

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
  App().AddAuraGauge(a, 160.0f, true);  // 16000 points: two fills and 1000 over
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), 0);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 1000);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_FRAME), 0);
  // Credit ends with the first fill; the one member rises at each.
  EXPECT_EQ(a->auraLevel_, 2);
}

TEST_F(AuraWorld, ComboLevelsCountUnbrokenRunsFromTheNewest) {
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
  const std::vector<int32_t> want = {0, 2, Card::TYPE_SKILL, 3, Card::TYPE_SKILL, 2, Card::TYPE_SKILL, 5};
  ASSERT_EQ(info.Length(), static_cast<int32_t>(want.size()));
  for (int32_t i = 0; i < info.Length(); ++i) EXPECT_EQ(info[i], want[static_cast<size_t>(i)]) << i;
  for (int step = 0; step < 3; ++step) {
    App().UpdateAuraGauge();
    EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 0) << step;
  }
  App().UpdateAuraGauge();
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 100);
  // A later addition without a card drops the pop-up.
  App().AddAuraGauge(nullptr, 0.1f, false, nullptr);
  EXPECT_TRUE(App().auraGaugeUpCardInfo_.IsNull());
}

TEST_F(AuraWorld, AwayFromTheBaseScreenNoMemberRises) {
  const auto a = Member(60, 1);
  forms_.Push(std::make_shared<game::FieldForm>());
  Int(AppData::SAVEI_AURAGAUGE) = 9999;
  Int(AppData::SAVEI_AURAGUAGE_ADD) = 5;
  App().UpdateAuraGauge();
  EXPECT_EQ(Int(AppData::SAVEI_AURAGAUGE), 0);
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), 4);
  EXPECT_EQ(a->auraLevel_, 1);
}

}  // namespace
}  // namespace gametest
