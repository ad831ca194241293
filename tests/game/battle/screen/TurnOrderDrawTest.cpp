// The turn-order strip on the software screen: cards fading in and out,
// the card frame chosen by the unit's side, the pictures' mask pass on a
// synthetic mask, and the focus step's outline.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/math/Graph.h"
#include "game/data/Character.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/ScreenPixels.h"

namespace gametest {
namespace {

using game::BattleForm;
using orvel::Image;

// An ARGB32 picture of w x h, every pixel argb.
std::shared_ptr<Image> Plain(int32_t w, int32_t h, uint32_t argb) {
  auto image = Image::CreateImage(w, h, Image::Format::ARGB32, Image::Filter::Default);
  sys::Array<int32_t> pixels(w * h);
  for (int32_t i = 0; i < w * h; ++i) pixels[i] = static_cast<int32_t>(argb);
  image->SetARGBPixels(0, 0, w, h, pixels, 0);
  return image;
}

class TurnOrderDraw : public BattleScreenWorld {};

TEST_F(TurnOrderDraw, CardsFadeInAndOutOverThreeFrames) {
  const auto unit = Member(0);
  battle_->unitOrderImages_.push_back({unit, Plain(10, 8, 0xFFFFFFFFu)});
  const struct {
    int32_t state, frame, red;
  } cases[] = {
      {BattleForm::TURNOBJSTATE_INSERT, 0, 0},
      {BattleForm::TURNOBJSTATE_INSERT, 1, orvel::Graph::Easing(0, 255, 3, 1, 0)},
      {BattleForm::TURNOBJSTATE_INSERT, 2, orvel::Graph::Easing(0, 255, 3, 2, 0)},
      {BattleForm::TURNOBJSTATE_INSERT, 3, 255},
      {BattleForm::TURNOBJSTATE_NORMAL, 0, 255},
      {BattleForm::TURNOBJSTATE_REMOVE, 0, 255},
      {BattleForm::TURNOBJSTATE_REMOVE, 2, orvel::Graph::Easing(255, 0, 3, 2, 0)},
      {BattleForm::TURNOBJSTATE_REMOVE, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " frame " + std::to_string(c.frame));
    ClearScreen();
    battle_->turnObjects_ = {{{20, 30, c.state, c.frame}, unit}};
    battle_->DrawTurnOrder(g);
    EXPECT_NEAR(At(24, 33).r, c.red, 1);
    EXPECT_EQ(At(31, 33).r, 0) << "the picture is 10 wide";
  }
  // The in-between frames are neither clear nor opaque.
  EXPECT_GT(orvel::Graph::Easing(0, 255, 3, 1, 0), 0);
  EXPECT_LT(orvel::Graph::Easing(0, 255, 3, 2, 0), 255);
}

TEST_F(TurnOrderDraw, TheCardFrameFollowsTheUnitsSideAndThePortraitShowsNoAura) {
  // Card frames of three sizes, the mask a fifth frame.
  auto bank = PieceBank(5, {{Piece(0, -2, 0, 0, 0, 0, 30, 12), Piece(1, -2, 0, 0, 0, 0, 34, 14),
                             Piece(2, -2, 0, 0, 0, 0, 38, 16), Piece(3, -2, 0, 0, 0, 0, 1, 1),
                             Piece(4, -2, 0, 0, 0, 0, 30, 12)}});
  PutBank(App().resBattle_, game::AppData::RESBATTLE_UNIT, bank);
  const auto member = Member(0);
  const auto consort = Member(1);
  consort->type_ = game::FieldUnit::TYPE_CONSORT;
  const auto enemy = Enemy(0);
  // The member's pilot has an aura; its portrait is drawn without it.
  const auto pilot = Resident();
  pilot->auraLevel_ = 2;
  member->fighter_->pilot_ = member->token_->pilot_ = pilot;
  member->token_->scale_ = 40;
  const struct {
    std::shared_ptr<game::FieldUnit> unit;
    int32_t kind, width, height;
  } cases[] = {{member, 0, 30, 12}, {enemy, 1, 34, 14}, {consort, 2, 38, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    EXPECT_EQ(BattleForm::GetUnitOrderCardKind(*c.unit), c.kind);
    const auto picture = battle_->GetUnitOrderImage(c.unit, true);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), c.width);
    EXPECT_EQ(picture->GetHeight(), c.height);
    EXPECT_EQ(battle_->GetUnitOrderImage(c.unit, false), picture) << "made once and kept";
  }
  EXPECT_EQ(pilot->auraLevel_, 2);
  EXPECT_EQ(member->token_->scale_, 40);
  EXPECT_EQ(battle_->unitOrderImages_.size(), 3u);
  EXPECT_EQ(battle_->GetUnitOrderImage(Enemy(1), false), nullptr);
}

TEST_F(TurnOrderDraw, AMadeCardTakesItsFrameFromItsOwnRecordNotTheMasks) {
  // The card frames on texture 0 (blue, the escort's green at u 40), the
  // mask on texture 1: opaque but for a window of 6 x 4 at (10, 4).
  auto set = MakeSet(40, 2);
  auto frames = Plain(80, 12, 0xFF0000FFu);
  frames->SetARGBPixels(40, 0, 30, 12, [] {
    sys::Array<int32_t> green(30 * 12);
    for (int32_t i = 0; i < green.Length(); ++i) green[i] = static_cast<int32_t>(0xFF00FF00u);
    return green;
  }(), 0);
  auto mask = Plain(30, 12, 0xFFFFFFFFu);
  mask->SetARGBPixels(10, 4, 6, 4, sys::Array<int32_t>(24), 0);
  set->img[0] = frames;
  set->img[1] = mask;
  PutBank(set, game::AppData::RESBATTLE_UNIT,
          PieceBank(5, {{Piece(0, 0, 0, 0, 0, 0, 30, 12), Piece(1, 0, 0, 0, 0, 0, 30, 12),
                         Piece(2, 0, 0, 0, 40, 0, 30, 12), Piece(3, 0, 0, 0, 0, 0, 30, 12),
                         Piece(4, 1, 0, 0, 0, 0, 30, 12)}}));
  App().resBattle_ = set;
  const auto consort = Member(1);
  consort->type_ = game::FieldUnit::TYPE_CONSORT;
  const auto picture = battle_->MakeUnitOrderImage(consort);
  ASSERT_TRUE(picture);
  EXPECT_EQ(static_cast<uint32_t>(picture->GetARGBPixel(2, 2)), 0xFF00FF00u) << "the escort's frame, not the mask";
  EXPECT_EQ(static_cast<uint32_t>(picture->GetARGBPixel(25, 10)), 0xFF00FF00u);
}

TEST_F(TurnOrderDraw, TheMaskPassLaysTheFrameWhereTheMaskIsOpaque) {
  // A 4 x 4 mask at (1, 2) of its texture, alphas by row: clear, just under
  // half, half, opaque; its first column is clear all the way down.
  constexpr std::array<uint32_t, 4> alphas{0x00, 0x7F, 0x80, 0xFF};
  sys::Array<int32_t> maskPixels(6 * 6);
  for (int32_t j = 0; j < 4; ++j) {
    for (int32_t i = 1; i < 4; ++i) maskPixels[(2 + j) * 6 + 1 + i] = static_cast<int32_t>(alphas[j] << 24 | 0xFFFFFF);
  }
  auto mask = Image::CreateImage(6, 6, Image::Format::ARGB32, Image::Filter::Default);
  mask->SetARGBPixels(0, 0, 6, 6, maskPixels, 0);
  const auto card = Plain(8, 8, 0xFFFF0000u);
  const auto picture = Plain(4, 4, 0xFF0000FFu);
  BattleForm::MaskUnitOrderImage(*picture, *card, 2, 2, *mask, 1, 2, 4, 4);
  for (int32_t j = 0; j < 4; ++j) {
    for (int32_t i = 0; i < 4; ++i) {
      SCOPED_TRACE("pixel " + std::to_string(i) + "," + std::to_string(j));
      const bool framed = i > 0 && j >= 2;
      EXPECT_EQ(static_cast<uint32_t>(picture->GetARGBPixel(i, j)), framed ? 0xFFFF0000u : 0xFF0000FFu);
    }
  }
  // A mask larger than the picture touches only the picture.
  const auto small = Plain(2, 2, 0xFF0000FFu);
  BattleForm::MaskUnitOrderImage(*small, *card, 2, 2, *mask, 1, 2, 4, 4);
  EXPECT_EQ(static_cast<uint32_t>(small->GetARGBPixel(1, 1)), 0xFF0000FFu) << "row 1 is under half";
}

TEST_F(TurnOrderDraw, TheFocusOutlineShrinksOntoTheFirstSlotUnlessSkipped) {
  const auto p = BattleForm::GetTurnOrderPosition(0);
  for (const int32_t skip : {0, 1}) {
    SCOPED_TRACE("skip " + std::to_string(skip));
    ClearScreen();
    battle_->script_.clear();
    battle_->AddScriptFocus(skip);
    battle_->DrawTurnOrder(g);
    // At frame 0 the outline's top edge lies 10 above the slot.
    const auto c = At(p[0] + 20, p[1] - 10);
    EXPECT_EQ(c.r == 255 && c.g == 255 && c.b == 0, skip == 0);
  }
}

}  // namespace
}  // namespace gametest
