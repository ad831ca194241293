// A command card on the software screen: each bank's frames are filled
// rectangles named by their red channel, so the back, the face, the digit
// and the aura mark are read back from their pixels as the card turns over,
// is discarded or is played by a unit with an aura.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/runtime/math/Graph.h"
#include "game/battle/command/Card.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::Card;

// Where the hand stands and the card's place in it.
constexpr int32_t kOfsX = 40, kOfsY = 60, kX = 34;
constexpr int32_t kPx = kOfsX + kX, kPy = kOfsY;

class CardDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    SetBank(Card::RESFIELD_CARD, FontBank(4, Card::WIDTH, Card::HEIGHT));
    SetBank(Card::RESFIELD_CARDBACK, FontBank(8, Card::WIDTH, Card::HEIGHT));
    SetBank(Card::RESFIELD_CARDNUM, FontBank(5, 8, 8));
    SetBank(Card::RESFIELD_SB_AURA, FontBank(8, 6, 6));
    App().resField_ = pack;
    ClearScreen();
  }
  // A skill card (face and back frame 1) of value 4 (digit frame 3).
  static Card Skill() {
    Card card(Card::TYPE_SKILL, 4);
    card.x_ = kX;
    return card;
  }
};

TEST_F(CardDraw, AnOpenCardShowsItsFaceAndDigitAtItsPlace) {
  Card card = Skill();
  card.Draw(g, kOfsX, kOfsY);
  EXPECT_EQ(card.paintX_, kPx);
  EXPECT_EQ(card.paintY_, kPy);
  EXPECT_EQ(FrameAt(kPx, kPy), 1);
  EXPECT_EQ(FrameAt(kPx + 32, kPy + 49), 1);
  EXPECT_EQ(FrameAt(kPx + 17, kPy + 4), 3);
  EXPECT_EQ(FrameAt(kPx + 24, kPy + 11), 3);
  EXPECT_EQ(FrameAt(kPx + 25, kPy + 4), 1) << "the digit is 8 wide";
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{kPx, kPy, kPx + 33, kPy + 50}));

  // A hidden card draws nothing but still notes where it would stand.
  ClearScreen();
  card.visible_ = false;
  card.Draw(g, kOfsX + 3, kOfsY);
  EXPECT_EQ(card.paintX_, kPx + 3);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(CardDraw, TheCardTurnsOverItsCentreLine) {
  Card card = Skill();
  const struct {
    int32_t open;
    int32_t frameAtCentre, frameAtEdge, frameAtDigit;
  } cases[] = {
      {0, 1, 1, 1},     // the back at full width
      {25, 1, -1, 1},   // the back at half width: the edges are gone
      {50, -1, -1, -1}, // edge-on: one hundredth of the width
      {75, 1, -1, 3},   // the face at half width, its digit scaled about its own middle
      {100, 1, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("open " + std::to_string(c.open));
    ClearScreen();
    card.open_ = c.open;
    card.Draw(g, kOfsX, kOfsY);
    EXPECT_EQ(FrameAt(kPx + 12, kPy + 30), c.frameAtCentre);
    EXPECT_EQ(FrameAt(kPx + 3, kPy + 30), c.frameAtEdge);
    EXPECT_EQ(FrameAt(kPx + 22, kPy + 6), c.frameAtDigit);
  }
}

TEST_F(CardDraw, ADiscardCutsTheCardFromBelowAndFades) {
  Card card = Skill();
  for (const int32_t r : {0, 2, 4, 6}) {
    SCOPED_TRACE("step " + std::to_string(r));
    ClearScreen();
    card.removeFrame_ = r;
    card.Draw(g, kOfsX, kOfsY);
    const int32_t h = orvel::Graph::Easing(50, 0, 6, r, -50);
    const auto lit = testsupport::ScreenLitBounds();
    if (h == 0) {
      EXPECT_EQ(lit[2], -1) << "gone";
      continue;
    }
    EXPECT_EQ(lit[1], kPy);
    EXPECT_EQ(lit[3], kPy + h) << "the lower part is cut";
    const int32_t red = testsupport::ScreenAt(kPx + 2, kPy).r;
    if (r == 0) {
      EXPECT_EQ(red, FrameRed(1)) << "full strength at the start";
    } else {
      EXPECT_LT(red, FrameRed(1)) << "then fading";
    }
  }
  EXPECT_EQ(orvel::Graph::Easing(50, 0, 6, 6, -50), 0);
}

TEST_F(CardDraw, ASkillCardOfAPilotWithAnAuraBlinksItsMark) {
  auto unit = std::make_shared<game::FieldUnit>();
  unit->fighter_ = std::make_shared<game::Fighter>();
  unit->fighter_->pilot_ = std::make_shared<game::Character>(0);
  unit->fighter_->pilot_->auraLevel_ = 2;
  auto& loop = game::FormManager::GetInstance().loopCounter_;
  const struct {
    int32_t type;
    int32_t loop;
    int32_t mark;  // the frame at the mark's place
  } cases[] = {
      {Card::TYPE_SKILL, 0, 4}, {Card::TYPE_SKILL, 1, 4}, {Card::TYPE_SKILL, 2, 5},
      {Card::TYPE_SKILL, 3, 5}, {Card::TYPE_ATTACK, 2, 0},  // no mark: the face
  };
  for (const auto& c : cases) {
    ClearScreen();
    loop = c.loop;
    Card card(c.type, 4);
    card.Draw(g, kPx, kPy, unit);
    EXPECT_EQ(FrameAt(kPx + 23, kPy + 46), c.mark) << "type " << c.type << " loop " << c.loop;
  }
  unit->fighter_->pilot_->auraLevel_ = -1;
  ClearScreen();
  Card(Card::TYPE_SKILL, 4).Draw(g, kPx, kPy, unit);
  EXPECT_EQ(FrameAt(kPx + 23, kPy + 46), 1) << "no aura, no mark";
  loop = 0;
}

}  // namespace
}  // namespace gametest
