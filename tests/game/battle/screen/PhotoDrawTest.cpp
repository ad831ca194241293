// The photo mode's screens on the software screen: the window opening and
// clipping its gauge, the mirrored cells lit from the right by the cursor
// (pressed or on the clock), the labels under each run, the flash and the
// iris of the shot, the photograph's frame, points and stamp, and the
// caption with the touch that closes the result. Kit banks tell their
// frames apart by their red; the window is a picture of its own colour.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Image.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/CreatureData.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/game/menus/DrawSeenKit.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using orvel::Image;
using drawseen::Seen;

constexpr int32_t kWindowW = 210;
constexpr int32_t kWindowH = 50;
constexpr uint32_t kWindowArgb = 0xFF102030u;
// The window's left edge when it is open: (240 - 210) / 2.
constexpr int32_t kEx = 15;
constexpr int32_t kCellY = 54 + 49;
constexpr int32_t kLabelY = 54 + 86;

class PhotoDraw : public BattleScreenWorld {
 protected:
  void SetUp() override {
    BattleScreenWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    auto window = Image::CreateImage(kWindowW, kWindowH, Image::Format::ARGB32, Image::Filter::Default);
    sys::Array<int32_t> pixels(kWindowW * kWindowH);
    for (int32_t i = 0; i < pixels.Length(); ++i) pixels[i] = static_cast<int32_t>(kWindowArgb);
    window->SetARGBPixels(0, 0, kWindowW, kWindowH, pixels, 0);
    App().resBattle_->img = sys::Array<std::shared_ptr<Image>>(1);
    App().resBattle_->img[0] = window;
    PutBank(App().resBattle_, AppData::RESBATTLE_PHOTO_WINDOW,
            PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, kWindowW, kWindowH)}}));
    PutBank(App().resBattle_, AppData::RESBATTLE_PHOTO_TARGET, FontBank(15, 4, 4));
    PutBank(App().resBattle_, AppData::RESBATTLE_PHOTO_NUM, FontBank(5, 2, 2));
    PutBank(App().resBattle_, AppData::RESBATTLE_PHOTO_STR, FontBank(1, 20, 8));
    PutBank(App().resBattle_, AppData::RESBATTLE_PHOTO_NG, FontBank(1, 12, 12));
    PutBank(App().resCom_, AppData::RESCOM_PHOTO_RANK, FontBank(4, 12, 12));
    PutBank(App().resCom_, AppData::RESCOM_PHOTO_GAGUE, FontBank(5, 6, 9));
    PutBank(App().resCom_, AppData::RESCOM_PHOTO_NUM, FontBank(16, 5, 7));
    PutBank(App().resCom_, AppData::RESCOM_PUSH, FontBank(2, 6, 6));
    subject_ = Enemy(0);
    battle_->photoUnit_ = subject_;
    battle_->state_ = BattleForm::STATE_PHOTO;
    battle_->photoTargetInterval_ = 1000;
    battle_->photoTargetMargin_ = 500;
    battle_->photoTargetBeginTime_ = kBegin;
  }
  // Every cell its own value, 1 to 4: no cell reads as the window or empty.
  void StripedGauge() {
    for (int32_t c = 0; c < 40; ++c) battle_->photoTargetGauge_[static_cast<size_t>(c)] = 1 + c % 4;
  }
  static bool IsWindow(int32_t x, int32_t y) {
    const auto p = At(x, y);
    return p.r == 0x10 && p.g == 0x20 && p.b == 0x30;
  }
  static constexpr int64_t kBegin = 10'000;
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(kBegin);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<game::FieldUnit> subject_;
};

TEST_F(PhotoDraw, TheRunningGaugeIsMirroredAndLightsFromItsRightEndUpToTheCursor) {
  StripedGauge();
  battle_->photoMode_ = BattleForm::PHOTOMODE_TRY;
  const struct Case {
    int64_t t;      // ms since the gauge began
    bool pressed;   // the shutter's time, else the clock's
    int32_t cursor; // the cell under it, not held to the gauge
  } cases[] = {
      {100, true, -6},   // the leading pause: nothing lit
      {475, true, 9},
      {475, false, 9},   // the clock moves it while no key is pressed
      {1000, true, 30},
      {1400, true, 46},  // the trailing pause: everything lit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t) + (c.pressed ? " pressed" : " on the clock"));
    ClearScreen();
    clock_->Set(c.pressed ? kBegin + 5000 : kBegin + c.t);
    battle_->photoTargetOnKeyTime_ = c.pressed ? kBegin + c.t : -1;
    battle_->drawPhoto(g);
    std::vector<int32_t> got, want;
    for (int32_t j = 0; j < 40; ++j) {
      const int32_t cell = 39 - j;
      got.push_back(FrameAt(kEx + 8 + 5 * j + 1, kCellY + 1));
      want.push_back(1 + cell % 4 + (c.cursor >= cell ? 10 : 0));
    }
    EXPECT_EQ(got, want);
    EXPECT_TRUE(IsWindow(kEx + 1, 96)) << "the window from its left edge";
    EXPECT_TRUE(IsWindow(kEx + kWindowW - 1, 96)) << "to its right edge";
    EXPECT_FALSE(IsWindow(kEx + kWindowW, 96));
  }
}

TEST_F(PhotoDraw, EachRunOfEqualCellsGetsOneLabelAtItsMiddleAndTheCaptionStandsInTheCorner) {
  // The gauge of a worn-out creature: cells 26 to 34, mirrored to 5 to 13.
  battle_->photoTargetGauge_.fill(0);
  const int32_t cells[] = {3, 3, 3, 3, 4, 4, 4, 3, 3};
  for (int32_t k = 0; k < 9; ++k) battle_->photoTargetGauge_[static_cast<size_t>(26 + k)] = cells[k];
  battle_->photoMode_ = BattleForm::PHOTOMODE_TRY;
  battle_->photoTargetOnKeyTime_ = kBegin;
  Seen seen;
  battle_->drawPhoto(g);
  // Runs (from the left) of 5 misses, two 3s, three 4s, four 3s, 26 misses.
  const struct {
    int32_t x, frame;
  } labels[] = {{kEx + 12 + 7, 0}, {kEx + 25 + 5 + 7, 3}, {kEx + 35 + 7 + 7, 4}, {kEx + 50 + 10 + 7, 3},
                {kEx + 70 + 65 + 7, 0}};
  std::vector<std::array<float, 2>> got, want;
  for (const auto& call : seen.Named("FillRect")) {
    if (call.args[2] == 2 && call.args[3] == 2) got.push_back({call.args[0], call.args[1]});
  }
  for (const auto& l : labels) {
    SCOPED_TRACE(l.x);
    want.push_back({static_cast<float>(l.x - 1), static_cast<float>(kLabelY)});
    EXPECT_EQ(FrameAt(l.x - 1, kLabelY), l.frame);
  }
  EXPECT_EQ(got, want) << "one label a run, centred on it";
  // The caption by its lower right corner, 5 in from the window's right
  // edge and 35 under the view's top plus the window's height.
  EXPECT_EQ(FrameAt(219, 138), 0);
  EXPECT_EQ(FrameAt(200, 131), 0);
  EXPECT_TRUE(IsWindow(220, 138));
  EXPECT_TRUE(IsWindow(210, 139));
}

TEST_F(PhotoDraw, TheWindowOpensOverFiveStepsAndClipsWhatLiesOutsideIt) {
  StripedGauge();
  battle_->photoMode_ = BattleForm::PHOTOMODE_READY;
  const struct Case {
    int32_t frame;
    int32_t w, h;  // the window's size shown
  } cases[] = {{0, 0, 30}, {2, 84, 38}, {5, kWindowW, kWindowH}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ClearScreen();
    battle_->frame_ = c.frame;
    battle_->drawPhoto(g);
    const int32_t ex = (240 - c.w) / 2;
    const int32_t top = 54 + 40;
    if (c.w > 0) {
      EXPECT_TRUE(IsWindow(ex, top));
      EXPECT_TRUE(IsWindow(ex + c.w - 1, top + c.h - 1));
    }
    EXPECT_FALSE(IsWindow(ex + c.w, top));
    EXPECT_FALSE(IsWindow(ex, top + c.h));
    // Cells inside the shown window show, unlit; those past it are cut.
    for (int32_t j = 0; j < 40; ++j) {
      const int32_t x = ex + 8 + 5 * j;
      const int32_t want = x + 1 < ex + c.w ? 1 + (39 - j) % 4 : -1;
      EXPECT_EQ(FrameAt(x + 1, kCellY + 1), want) << "cell " << j;
    }
    // The labels and the caption lie under a window not yet open.
    const bool open = c.h == kWindowH;
    EXPECT_EQ(FrameAt(ex + 8, kLabelY) != -1, open);
    EXPECT_EQ(FrameAt(219, 138) != -1, open);
  }
}

// The shot over a black screen: the flash adds white, the iris keeps a
// circle round the middle (120, 140) clear of its grey.
TEST_F(PhotoDraw, TheShotFlashesAndTheIrisClosesAndOpensOnTheMiddle) {
  battle_->photoMode_ = BattleForm::PHOTOMODE_SHOT;
  battle_->photoY_ = -108;
  const struct Case {
    int32_t frame;
    int32_t middle;  // grey level at the middle
    int32_t edge;    // 70 points out to the right
    int32_t corner;
  } cases[] = {
      {0, 200, 200, 60},  // the flash; the iris all but open: only the corners grey
      {2, 200, 33, 33},  // the flash at its brightest; the iris at 64 points
      {5, 30, 30, 30},   // shut: all grey
      {8, 0, 33, 33},    // opening again at 64 points; the flash is over
      {10, 0, 0, 0},     // the shutter is done
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ClearScreen();
    battle_->photoFrame_ = c.frame;
    battle_->drawPhoto(g);
    EXPECT_NEAR(At(120, 140).r, c.middle, 1);
    EXPECT_NEAR(At(190, 140).r, c.edge, 1);
    EXPECT_NEAR(At(1, 1).r, c.corner, 1);
    EXPECT_EQ(At(1, 1).r, At(1, 1).b) << "grey";
  }
}

TEST_F(PhotoDraw, ThePictureIsAskedForOnceWhileTheIrisIsShut) {
  battle_->photoMode_ = BattleForm::PHOTOMODE_SHOT;
  for (const int32_t f : {3, 4}) {
    battle_->photoFrame_ = f;
    battle_->drawPhoto(g);
  }
  EXPECT_EQ(battle_->photoShot_, nullptr) << "nothing before the iris shuts";
  battle_->photoFrame_ = 5;
  battle_->drawPhoto(g);
  ASSERT_NE(battle_->photoShot_, nullptr);
  const auto asked = battle_->photoShot_;
  battle_->drawPhoto(g);
  EXPECT_EQ(battle_->photoShot_, asked) << "a second repaint of the step asks nothing more";
  battle_->SetPhotoMode(BattleForm::PHOTOMODE_SHOT);
  EXPECT_EQ(battle_->photoShot_, nullptr) << "a new shot asks anew";
  // At two steps a frame the repaints see steps 4 and 6: the picture is
  // still asked for.
  for (const int32_t f : {4, 6}) {
    battle_->photoFrame_ = f;
    battle_->drawPhoto(g);
    EXPECT_EQ(battle_->photoShot_ != nullptr, f == 6) << f;
  }
}

// The photograph hangs at (76, y): its frame, its gauge, the points earned
// sliding in, the stamp shrinking onto its place, and once finished the
// caption, the push mark and the touch that closes it.
TEST_F(PhotoDraw, ThePhotographCarriesItsPointsStampAndCaption) {
  game::CreatureData& creature = *subject_->fighter_->creature_;
  creature.strength_ = 20;
  ASSERT_GT(creature.GetPhotoPointMax(), 40);
  battle_->photoMode_ = BattleForm::PHOTOMODE_SHOT;
  constexpr int32_t y = 40;
  battle_->photoY_ = y;
  const struct Case {
    const char* what;
    int32_t frame, rank, points, creaturePoints;
    bool fin;
    const char* caption;
  } cases[] = {
      {"a good one sliding in", 54, 2, 20, 0, false, ""},
      {"a good one counted", 70, 2, 20, 3, false, ""},
      {"a good one done", 80, 2, 20, 20, true, "良い写真です!!"},
      {"the best", 80, 3, 40, 40, true, "ベストショット!!"},
      {"cut off", 80, 0, 5, 5, true, "見切れ写真"},
      {"shaken", 80, 1, 10, 10, true, "手ぶれ写真"},
      {"a miss", 60, -1, 0, 0, true, "撮影に失敗…"},
      {"the creature fully scouted", 80, 2, 5, creature.GetPhotoPointMax(), true, "偵察完了!!"},
      {"a rank beyond the table", 80, 7, 0, 0, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    battle_->photoFrame_ = c.frame;
    battle_->photoRank_ = c.rank;
    battle_->photoPointAddMax_ = c.points;
    battle_->photoFin_ = c.fin;
    creature.photoPoint_ = c.creaturePoints;
    Seen seen;
    game::GameView& view = game::GameView::GetInstance();
    view.ClearTouchComponent();
    view.BeginTouchRegist(g);
    battle_->drawPhoto(g);
    view.EndTouchRegist(g);
    // Once finished, a touch anywhere closes the result as the select key.
    int32_t closers = 0;
    for (const auto& area : view.GetComponents()) {
      if (area && area->id == game::GameView::ID_DLGCMD && area->value == 0 && area->width == 240) ++closers;
    }
    EXPECT_EQ(closers, c.fin ? 1 : 0);
    // The paper frame and the black picture area.
    EXPECT_EQ(At(76, y).r, 86);
    EXPECT_EQ(At(77, y + 1).r, 247);
    EXPECT_EQ(At(100, y + 40).r, 0);
    // The points, after ':', from 137 less the slide.
    const int32_t px = 137 - (c.frame == 54 ? 13 : 0);
    if (c.points > 0) {
      const std::string digits = std::to_string(c.points);
      EXPECT_EQ(FrameAt(px + 1, y + 85), 10);
      for (size_t k = 0; k < digits.size(); ++k) {
        EXPECT_EQ(FrameAt(px + 6 + 5 * static_cast<int32_t>(k), y + 85), digits[k] - '0');
      }
    } else {
      EXPECT_NE(FrameAt(px + 1, y + 85), 10) << "no points, no number";
    }
    // The stamp at two thirds on its place: a hit's rank over the lower
    // left, a miss's seal over the middle.
    const bool hit = c.rank >= 0 && c.rank <= 3;
    if (c.rank == -1) {
      EXPECT_EQ(FrameAt(119 + 4, y + 43 + 4), 0);
      EXPECT_NE(FrameAt(119 + 10, y + 43 + 10), 0) << "12 points at two thirds";
    } else if (hit) {
      EXPECT_EQ(FrameAt(88 + 4, y + 73 + 4), c.rank);
      EXPECT_NE(FrameAt(88 + 10, y + 73 + 10), c.rank);
    }
    // The caption in font size 8 and its colour, by its bottom middle.
    const auto texts = seen.Named("DrawString");
    if (c.fin) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, c.caption);
      EXPECT_EQ(texts[0].font, 8);
      EXPECT_EQ(texts[0].rgb, (60 << 16) | (100 << 8) | 200);
      EXPECT_EQ(FrameAt(159, y + 105), 0) << "the push mark";
    } else {
      EXPECT_TRUE(texts.empty());
    }
  }
}

TEST_F(PhotoDraw, TheStampComesDownFromThreeTimesItsSize) {
  battle_->photoMode_ = BattleForm::PHOTOMODE_SHOT;
  constexpr int32_t y = 40;
  battle_->photoY_ = y;
  battle_->photoRank_ = 1;
  const struct Case {
    int32_t frame;
    bool reaches;  // the stamp covers (88 + 30, y + 73 + 30)
  } cases[] = {{47, false}, {48, true}, {53, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ClearScreen();
    battle_->photoFrame_ = c.frame;
    battle_->drawPhoto(g);
    EXPECT_EQ(FrameAt(88 + 30, y + 73 + 30) == 1, c.reaches);
  }
}

}  // namespace
}  // namespace gametest
