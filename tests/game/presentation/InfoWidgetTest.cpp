// Information widgets on the software screen: frames are shapes coloured by
// their frame number (SceneKit's font banks), the display case's middle is
// cut from a coordinate sheet so its stretching shows in the rows it reads.

#include <gtest/gtest.h>

#include <functional>

#include "framework/app/TouchOption.h"
#include "framework/forms/FormBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/CoinManager.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using orvel::Graphics;

class PlainForm final : public orvel::FormBase {
 public:
  PlainForm() : orvel::FormBase(1) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class Widgets : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(60, 60);
    App().resCom_ = pack;
    App().resField_ = pack;
    App().resDeco_ = pack;
    ClearScreen();
  }
};

TEST_F(Widgets, TargetFrameCornersAndCentredMiddles) {
  SetBank(AppData::RESFIELD_SELECT_FRAME, FontBank(18, 2, 2));
  App().DrawTargetFrame(g, 10, 10, 100, 60, false, 0, true);
  EXPECT_EQ(FrameAt(10, 10), 0);
  EXPECT_EQ(FrameAt(110, 10), 1);
  EXPECT_EQ(FrameAt(10, 70), 2);
  EXPECT_EQ(FrameAt(110, 70), 3);
  // 66 / 20 = 3 middles from x + 6 / 2 + 20 = 33; 26 / 20 = 1 from y + 23.
  EXPECT_EQ(Row(33, 10, 20, 4), (std::vector<int32_t>{4, 4, 4, -1}));
  EXPECT_EQ(Row(33, 70, 20, 4), (std::vector<int32_t>{5, 5, 5, -1}));
  EXPECT_EQ(FrameAt(31, 10), -1);
  EXPECT_EQ(FrameAt(10, 33), 6);
  EXPECT_EQ(FrameAt(110, 33), 7);
  EXPECT_EQ(FrameAt(10, 53), -1);

  // Focused frames are the same + 10; spread pulls the corners in; 53 wide
  // and 53 high leave no room for middles.
  ClearScreen();
  App().DrawTargetFrame(g, 10, 10, 53, 53, true, 3, true);
  EXPECT_EQ(FrameAt(13, 13), 10);
  EXPECT_EQ(FrameAt(60, 13), 11);
  EXPECT_EQ(FrameAt(13, 60), 12);
  EXPECT_EQ(FrameAt(60, 60), 13);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{13, 13, 62, 62}));
  // Without midframe only the corners.
  ClearScreen();
  App().DrawTargetFrame(g, 10, 10, 100, 60, false, 0, false);
  EXPECT_EQ(FrameAt(33, 10), -1);
  EXPECT_EQ(FrameAt(10, 33), -1);
}

TEST_F(Widgets, MiniCardAnchoredWithItsNumber) {
  SetBank(AppData::RESCOM_MINI_CARD, FontBank(4, 12, 14));
  SetBank(AppData::RESCOM_MINI_CARD_NUM, FontBank(9, 3, 3));
  App().DrawCardMini(g, 100, 100, 2, 5, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  EXPECT_EQ(FrameAt(94, 93), 2);
  EXPECT_EQ(FrameAt(105, 106), 2);
  EXPECT_EQ(FrameAt(93, 93), -1);
  EXPECT_EQ(FrameAt(96, 96), 4) << "value 5 is number frame 4";
  ClearScreen();
  App().DrawCardMini(g, 100, 100, 1, 1);
  EXPECT_EQ(FrameAt(100, 100), 1);
  EXPECT_EQ(FrameAt(102, 103), 0);
}

TEST_F(Widgets, NewMarkerShrinksOrGrowsInItsPlaceAndLeavesNoMatrixBehind) {
  SetBank(AppData::RESCOM_NEW, PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, 4, 4)}}));
  // A row's mark stays by its row whatever the scale: the place is not
  // scaled about the screen's origin, only the mark about its place.
  App().DrawNew(g, 10, 20, 0, 2.0f);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{13, 20, 21, 28})) << "from (13, 20), 8 a side";
  ClearScreen();
  App().DrawNew(g, 50, 50, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, 1.0f);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{48, 48, 52, 52}));
  ClearScreen();
  App().DrawNew(g, 50, 50, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, 0.5f);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{49, 49, 51, 51})) << "centred on its point";
  ClearScreen();
  App().DrawNew(g, 150, 200, 0, 0.67f);
  const auto lit = testsupport::ScreenLitBounds();
  EXPECT_EQ(lit[0], 153) << "a menu row's mark at two thirds";
  EXPECT_EQ(lit[1], 200);
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

TEST_F(Widgets, DisplayCaseStretchesItsMiddleInPiecesOfFortyFiveLines) {
  // Frame 0 a 4 x 4 shape, frame 1 a 3 x 10 piece of the sheet's corner,
  // frame 2 a 4 x 4 shape.
  std::vector<democontent::bank::Rec> recs{democontent::bank::Img(0, 0, 0, 4, 4, orvel::Seb::TEXID_FRECT),
                                           Piece(1, 0, 0, 0, 0, 0, 3, 10),
                                           democontent::bank::Img(2, 0, 0, 4, 4, orvel::Seb::TEXID_FRECT)};
  recs[0].color = 0xFF000000u | (static_cast<uint32_t>(FrameRed(0)) << 16) | 0x4080u;
  recs[2].color = 0xFF000000u | (static_cast<uint32_t>(FrameRed(2)) << 16) | 0x4080u;
  SetBank(AppData::RESDECO_CASE, PieceBank(3, {recs}));
  SetBank(AppData::RESDECO_GRASS, FontBank(2, 2, 2));
  App().DrawDecoCase(g, 20, 0, 200, false);
  EXPECT_EQ(FrameAt(20, 0), 0);
  // end = 175; the middle from 61 in pieces of 45, 45 and 24 lines, each
  // the whole source stretched.
  EXPECT_EQ(SheetRow(20, 60), -1);
  for (const int32_t top : {61, 106, 151}) {
    EXPECT_EQ(SheetRow(21, top), 0) << top;
  }
  EXPECT_EQ(SheetRow(21, 105), 9);
  EXPECT_EQ(SheetRow(21, 174), 9);
  EXPECT_EQ(SheetRow(21, 175), -1);
  EXPECT_EQ(SheetRow(23, 100), -1) << "the piece keeps its width";

  // A case too short for its middle draws only its top.
  ClearScreen();
  App().DrawDecoCase(g, 20, 0, 80, false);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{20, 0, 24, 4}));

  // The front: the bottom at end, the pane's highlights blended on top.
  ClearScreen();
  App().DrawDecoCase(g, 20, 0, 200, true);
  EXPECT_EQ(FrameAt(20, 175), 2);
  EXPECT_NE(At(20, 0).r, 0);
  EXPECT_NE(At(128, 175).r, 0);
  EXPECT_NE(FrameAt(20, 0), 0) << "the highlights are blended, not copied";
  // The normal mode is back afterwards: a later frame is copied.
  ClearScreen();
  App().DrawDecoCase(g, 20, 0, 200, false);
  EXPECT_EQ(FrameAt(20, 0), 0);
}

class Counters : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    game::MyCoin::ResetForTest();
    game::FormManager::ResetForTest();
    GameView& view = GameView::GetInstance();
    view.SetScaleRatio(100);
    view.SetSize(240, 280);
    view.ClearTouchComponent();
    view.SetTouchRegistEnable(true);
    App().save_ = AppData::NewGameSave();
    SetBank(AppData::RESCOM_MEDAL_BG, FontBank(2, 4, 4));
    SetBank(AppData::RESCOM_MEDAL, FontBank(3, 2, 2));
    SetBank(AppData::RESCOM_MEDAL_PLUS, FontBank(4, 2, 2));
    SetBank(AppData::RESCOM_POINT_BG, FontBank(5, 4, 4));
    SetBank(AppData::RESCOM_POINT, FontBank(6, 2, 2));
    SetBank(AppData::RESCOM_NUM22, FontBank(10, 1, 1));
  }
  void TearDown() override {
    game::FormManager::ResetForTest();
    game::MyCoin::ResetForTest();
    Widgets::TearDown();
  }
  static std::vector<orvel::TouchComponentPtr> MedalTaps() {
    std::vector<orvel::TouchComponentPtr> taps;
    for (const auto& c : GameView::GetInstance().GetComponents()) {
      if (c->id == GameView::ID_MEDALGET) taps.push_back(c);
    }
    return taps;
  }
};

TEST_F(Counters, BoxesSitAtTheRightEdgeOfTheView) {
  game::FormManager::GetInstance().Push(std::make_shared<PlainForm>());
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  App().DrawMedalPoint(g, 10, true, true);
  EXPECT_EQ(FrameAt(124, 10), 0) << "the medal box at 240 - 63 - 53";
  EXPECT_EQ(FrameAt(123, 10), -1);
  EXPECT_EQ(FrameAt(187, 10), 0) << "the point box 63 further";
  const auto taps = MedalTaps();
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_TRUE(taps[0]->Check(orvel::TouchOption::FLAG_MAX_PRIORITY));
  EXPECT_EQ(taps[0]->value, 0);

  struct Case {
    bool medal, point;
    int32_t box;
  } cases[] = {{true, false, 177}, {false, true, 187}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    ClearScreen();
    GameView::GetInstance().ClearTouchComponent();
    App().DrawMedalPoint(g, 10, c.medal, c.point);
    EXPECT_EQ(FrameAt(c.box, 10), 0);
    EXPECT_EQ(FrameAt(c.box - 1, 10), -1);
    EXPECT_EQ(MedalTaps().size(), c.medal ? 1u : 0u);
  }
}

// A screen that draws through a callback, optionally showing the one below.
class DrawingForm final : public orvel::FormBase {
 public:
  DrawingForm(std::function<void(Graphics&)> draw, bool showLower)
      : orvel::FormBase(1), draw_(std::move(draw)), showLower_(showLower) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
  void Draw(Graphics& g) override {
    if (draw_) draw_(g);
  }
  bool IsShowLowerForm() const override { return showLower_; }

 private:
  std::function<void(Graphics&)> draw_;
  bool showLower_;
};

TEST_F(Counters, TheMedalBoxTakesNoTapsUnderAStackedScreen) {
  auto& forms = game::FormManager::GetInstance();
  int32_t drawn = 0;
  forms.Push(std::make_shared<DrawingForm>(
      [this, &drawn](Graphics& fg) {
        ++drawn;
        App().DrawMedalPoint(fg, 10, true, false);
      },
      false));
  forms.ExecuteInitAndFinish();
  forms.Push(std::make_shared<DrawingForm>(nullptr, true));
  forms.ExecuteInitAndFinish();
  forms.DrawAllForms();
  forms.Draw(g);
  ASSERT_EQ(drawn, 1);
  EXPECT_EQ(FrameAt(177, 10), 0);
  EXPECT_TRUE(MedalTaps().empty());
  // Drawn by the screen on top, the box registers its tap.
  forms.Pop();
  forms.ExecuteInitAndFinish();
  forms.DrawAllForms();
  forms.Draw(g);
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(MedalTaps().size(), 1u);
}

}  // namespace
}  // namespace gametest
