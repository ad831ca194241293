// The turn counter, the connecting sign and the battle screen frame on the
// software screen. Digits and frame pieces are cut from a coordinate sheet:
// digit d of the limit-side font is the 6 x 10 piece at sheet (6 d, 0), of
// the over-limit font at (6 d, 20), and frame f of the screen frame the
// 5 x 5 piece at (5 f, 40), so a pixel tells which digit or piece, and which
// of its rows, it shows.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;

constexpr int32_t X = 20;
constexpr int32_t Y = 40;

class TurnCounter : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(80, 80);
    SetBank(AppData::RESCOM_NUM_TURN1, DigitBank(0));
    SetBank(AppData::RESCOM_NUM_TURN3, DigitBank(20));
    // Separator and limit digits one pixel high, on row Y + 8 only.
    SetBank(AppData::RESCOM_NUM_TURN2, FontBank(11, 3, 1));
    SetBank(AppData::RESFIELD_TURN, FontBank(1, 2, 2));
    SetBank(AppData::RESFIELD_FUKI_TIMELIMIT, FontBank(3, 4, 4));
    std::vector<democontent::bank::Rec> frame;
    for (int16_t f = 0; f < 8; ++f) frame.push_back(Piece(f, 0, 0, 0, static_cast<int16_t>(5 * f), 40, 5, 5));
    SetBank(AppData::RESFIELD_SCREEN_FRAME, PieceBank(8, {frame}));
    App().resCom_ = pack;
    App().resField_ = pack;
    App().field_ = field_;
    field_->timeLimit_ = 10;
    ClearScreen();
  }
  static std::shared_ptr<orvel::Seb> DigitBank(int16_t v) {
    std::vector<democontent::bank::Rec> recs;
    for (int16_t d = 0; d < 10; ++d) recs.push_back(Piece(d, 0, 0, 0, static_cast<int16_t>(6 * d), v, 6, 10));
    return PieceBank(10, {recs});
  }
  // {digit, row, over-limit font} shown at a screen pixel, or none.
  struct Glyph {
    int32_t digit, row;
    bool over;
    bool operator==(const Glyph&) const = default;
  };
  static std::optional<Glyph> GlyphAt(int32_t x, int32_t y) {
    const auto s = SourceAt(x, y);
    if (!s || s->second >= 40) return std::nullopt;
    return Glyph{s->first / 6, s->second % 20, s->second >= 20};
  }
  void Steady(int32_t turn, int32_t decimal) {
    field_->turn_ = field_->lastTurn_ = turn;
    field_->turnDecimal_ = decimal;
    field_->turnChangeFrame_ = 100;
  }
  void Draw() {
    ClearScreen();
    App().DrawTurn(g, X, Y);
  }

  std::shared_ptr<game::Field> field_ = std::make_shared<game::Field>();
};

TEST_F(TurnCounter, SteadyNumbersScrollUpWithTheTurnsProgress) {
  Steady(3, 0);
  Draw();
  // The 3 stands whole from Y + 3, right-aligned at X + 22.
  EXPECT_EQ(GlyphAt(X + 16, Y + 3), (Glyph{3, 0, false}));
  EXPECT_EQ(GlyphAt(X + 21, Y + 12), (Glyph{3, 9, false}));
  EXPECT_EQ(GlyphAt(X + 15, Y + 5), std::nullopt);
  // The 2 above and the 4 below lie wholly outside the window.
  EXPECT_EQ(GlyphAt(X + 16, Y + 2), std::nullopt);
  EXPECT_EQ(GlyphAt(X + 16, Y + 13), std::nullopt);
  EXPECT_EQ(GlyphAt(X + 16, Y + 16), std::nullopt);

  // At decimal 99 everything is 4 pixels higher: the 3 loses its top two
  // rows to the window and the top four rows of the 4 show.
  Steady(3, 99);
  Draw();
  EXPECT_EQ(GlyphAt(X + 16, Y + 1), (Glyph{3, 2, false}));
  EXPECT_EQ(GlyphAt(X + 16, Y + 0), std::nullopt);
  EXPECT_EQ(GlyphAt(X + 16, Y + 13), (Glyph{4, 0, false}));
  EXPECT_EQ(GlyphAt(X + 16, Y + 16), (Glyph{4, 3, false}));
  EXPECT_EQ(GlyphAt(X + 16, Y + 17), std::nullopt);
}

TEST_F(TurnCounter, TurnsOverTheLimitUseTheirOwnFontAndStopPastIt) {
  Steady(10, 99);
  Draw();
  // 10 at the limit in the normal font, two digits from the right.
  EXPECT_EQ(GlyphAt(X + 16, Y + 5), (Glyph{0, 6, false}));
  EXPECT_EQ(GlyphAt(X + 10, Y + 5), (Glyph{1, 6, false}));
  // 11, past the limit, rises in the other font.
  EXPECT_EQ(GlyphAt(X + 16, Y + 13), (Glyph{1, 0, true}));
  EXPECT_EQ(GlyphAt(X + 10, Y + 13), (Glyph{1, 0, true}));
  // With 11 current, 12 is past L + 1 and not drawn.
  Steady(11, 99);
  Draw();
  EXPECT_EQ(GlyphAt(X + 16, Y + 5), (Glyph{1, 6, true}));
  EXPECT_EQ(GlyphAt(X + 16, Y + 13), std::nullopt);
  EXPECT_EQ(GlyphAt(X + 10, Y + 13), std::nullopt);
}

TEST_F(TurnCounter, AChangeRollsTheOldTurnOutOverSevenFrames) {
  field_->lastTurn_ = 4;
  field_->turn_ = 5;
  field_->lastTurnDecimal_ = 0;
  field_->turnDecimal_ = 0;
  field_->turnChangeFrame_ = 0;
  Draw();
  EXPECT_EQ(field_->turnChangeFrame_, 1);
  const int32_t top5 = Y + 3 + orvel::Graph::Easing(14, -1, 6, 1, -60);
  ASSERT_GE(top5 - 5, Y + 1);
  ASSERT_LT(top5, Y + 17);
  EXPECT_EQ(GlyphAt(X + 16, top5), (Glyph{5, 0, false}));
  EXPECT_EQ(GlyphAt(X + 16, top5 - 5), (Glyph{4, 9, false})) << "the 4 stands 14 pixels above the 5";
  EXPECT_EQ(GlyphAt(X + 16, top5 - 4), std::nullopt);
  // Frame 5: one pixel past the rest place; frame 6: at rest.
  field_->turnChangeFrame_ = 5;
  Draw();
  EXPECT_EQ(GlyphAt(X + 16, Y + 2), (Glyph{5, 0, false}));
  field_->turnChangeFrame_ = 6;
  Draw();
  EXPECT_EQ(GlyphAt(X + 16, Y + 3), (Glyph{5, 0, false}));
  EXPECT_EQ(GlyphAt(X + 16, Y + 2), std::nullopt);
  EXPECT_EQ(field_->turnChangeFrame_, 7);
}

TEST_F(TurnCounter, ARollBackwardsBringsTheOldTurnFromBelow) {
  field_->lastTurn_ = 5;
  field_->turn_ = 4;
  field_->turnChangeFrame_ = 5;
  Draw();
  // The 4 one pixel above its rest, the 5 14 pixels under it.
  EXPECT_EQ(GlyphAt(X + 16, Y + 2), (Glyph{4, 0, false}));
  EXPECT_EQ(GlyphAt(X + 16, Y + 16), (Glyph{5, 0, false}));
}

TEST_F(TurnCounter, AJumpOfManyTurnsDrawsOnlyWhatTheWindowShows) {
  field_->lastTurn_ = 1;
  field_->turn_ = 2000000009;
  field_->timeLimit_ = 2000000009;
  field_->turnChangeFrame_ = 6;
  Draw();
  EXPECT_EQ(GlyphAt(X + 16, Y + 3), (Glyph{9, 0, false}));
  EXPECT_EQ(GlyphAt(X + 10, Y + 3), (Glyph{0, 0, false}));
  EXPECT_EQ(field_->turnChangeFrame_, 7);
}

TEST_F(TurnCounter, TheWarningShowsHowManyTurnsAreLeft) {
  struct Case {
    int32_t turn, frame;
  } cases[] = {{9, 0}, {8, 1}, {7, 2}, {6, -1}, {10, -1}, {11, -1}};
  for (const Case& c : cases) {
    Steady(c.turn, 0);
    field_->turnChangeFrame_ = 20;
    Draw();
    EXPECT_EQ(FrameAt(X + 37, Y + 12), c.frame) << "turn " << c.turn;
  }
}

TEST_F(TurnCounter, TheWarningBobsAndThenRestsBeforeItGoes) {
  struct Case {
    int32_t c;
    int32_t top;  // -1: not shown
  } cases[] = {{4, -1}, {5, Y + 10}, {15, Y + 9}, {20, Y + 10}, {35, Y + 9}, {40, Y + 10}, {49, Y + 10}, {50, -1}};
  for (const Case& c : cases) {
    Steady(9, 0);
    field_->turnChangeFrame_ = c.c;
    Draw();
    const int32_t x = X + 36 + std::min(c.c - 6, 0) + 1;
    if (c.top < 0) {
      EXPECT_EQ(FrameAt(x, Y + 11), -1) << "frame " << c.c;
      continue;
    }
    // Four rows from its top.
    EXPECT_EQ(FrameAt(x, c.top + 3), 0) << "frame " << c.c;
    EXPECT_EQ(FrameAt(x, c.top + 4), -1) << "frame " << c.c;
  }
}

TEST_F(TurnCounter, TheLimitAndTheChangeCounterCap) {
  Steady(3, 0);
  Draw();
  // The separator at X + 25 and the limit 10 right-aligned at X + 40.
  EXPECT_EQ(FrameAt(X + 25, Y + 8), 10);
  EXPECT_EQ(FrameAt(X + 34, Y + 8), 1);
  EXPECT_EQ(FrameAt(X + 37, Y + 8), 0);
  EXPECT_EQ(FrameAt(X + 40, Y + 8), -1);
  EXPECT_EQ(field_->turnChangeFrame_, 100);
  field_->turnChangeFrame_ = 99;
  Draw();
  EXPECT_EQ(field_->turnChangeFrame_, 100);
}

TEST_F(TurnCounter, WithoutAFieldNothingIsDrawn) {
  App().field_.reset();
  Draw();
  EXPECT_EQ(FrameAt(X + 25, Y + 8), -1);
}

TEST_F(TurnCounter, ConnectingSignAnimatesPerDrawnFrame) {
  AppData& app = App();
  app.connectFrame_ = 0;
  app.DrawConnecting(g, 100, 100);
  EXPECT_EQ(app.connectFrame_, 0) << "no connecting set: nothing moves";
  auto set = MakeSet(3, 0);
  PutBank(set, AppData::RESCONNECT_BG, FontBank(2, 30, 8));
  PutBank(set, AppData::RESCONNECT_PLANE, FontBank(3, 4, 3));
  PutBank(set, AppData::RESCONNECT_FONT, FontBank(1, 30, 4));
  app.resConnect_ = set;
  struct Case {
    int32_t k;
    int32_t bg, plane, planeTop;
  } cases[] = {{0, 0, 0, 95}, {7, 0, 0, 94}, {13, 1, 0, 95}, {25, 0, 0, 95}, {4, 0, 2, 95}};
  for (const Case& c : cases) {
    ClearScreen();
    app.connectFrame_ = c.k;
    app.DrawConnecting(g, 100, 100);
    EXPECT_EQ(app.connectFrame_, c.k + 1);
    EXPECT_EQ(FrameAt(110, 104), c.bg) << c.k;
    EXPECT_EQ(FrameAt(110, 112), 0) << c.k << ": the caption";
    EXPECT_EQ(FrameAt(101, c.planeTop), c.plane) << c.k;
    EXPECT_EQ(FrameAt(101, c.planeTop - 1), -1) << c.k;
  }
  // The simple sign is the caption alone.
  ClearScreen();
  app.DrawConnecting(g, 100, 100, true);
  EXPECT_EQ(FrameAt(110, 104), -1);
  EXPECT_EQ(FrameAt(110, 112), 0);
  EXPECT_EQ(FrameAt(101, 95), -1);
  // A disposed set has no banks left.
  set->Dispose();
  const int32_t k = app.connectFrame_;
  ClearScreen();
  app.DrawConnecting(g, 100, 100);
  EXPECT_EQ(app.connectFrame_, k);
  EXPECT_EQ(FrameAt(110, 112), -1);
}

TEST_F(TurnCounter, ScreenFrameTilesItsEdges) {
  // {x, y, piece}: corners, then one pixel of each edge.
  App().DrawScreenFrame(g, 10, 20, 30, 25);
  struct At {
    int32_t x, y, piece;
  } places[] = {{10, 20, 0}, {35, 20, 1}, {10, 40, 2}, {35, 40, 3}, {15, 20, 4}, {34, 24, 4},
                {10, 25, 7}, {14, 39, 7}, {20, 40, 6}, {35, 30, 5}, {39, 39, 5}, {20, 30, -1}};
  for (const At& p : places) {
    const auto s = SourceAt(p.x, p.y);
    EXPECT_EQ(s ? s->first / 5 : -1, p.piece) << p.x << "," << p.y;
  }
  // 10 wide: the corners touch and the top and bottom edges have no width.
  ClearScreen();
  App().DrawScreenFrame(g, 100, 20, 10, 25);
  const auto left = SourceAt(104, 20);
  const auto right = SourceAt(105, 20);
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->first / 5, 0);
  EXPECT_EQ(right->first / 5, 1);
  EXPECT_EQ(SourceAt(110, 20), std::nullopt);
}

}  // namespace
}  // namespace gametest
