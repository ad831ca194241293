// Status drawings on the software screen: the technology bar, the history
// box frame and the digital clock in its mini font, read back from the frame
// each pixel shows.

#include <gtest/gtest.h>

#include "framework/graphics/Matrix.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::Graphics;
using Frames = std::vector<int32_t>;

class StatusDrawings : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    SetBank(AppData::RESCOM_BAR_TECH, FontBank(2, 8, 3));
    SetBank(AppData::RESCOM_NUM33B, FontBank(11, 5, 8));
    // The box's frames are one-row pieces cut from sheet rows 0 to 2.
    SetBank(AppData::RESGAME_RIREKI, RowBank(3, 10));
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>{CoordSheet(40, 10)};
    app_.resCom_ = pack;
    app_.resGame_ = pack;
  }
  void TearDown() override {
    app_.resCom_.reset();
    app_.resGame_.reset();
    SceneScreen::TearDown();
  }

  AppData app_;
};

TEST_F(StatusDrawings, TechnologyBarDrawsOneCellALevel) {
  app_.DrawTechnologyBar(g, 10, 10, 0);
  EXPECT_EQ(FrameAt(11, 11), 0);  // the frame only
  EXPECT_EQ(FrameAt(18, 11), -1);
  app_.DrawTechnologyBar(g, 10, 30, 2);
  // Cells at x + 1 and x + 10, one row down.
  EXPECT_EQ(Row(11, 31, 9, 2), (Frames{1, 1}));
  EXPECT_EQ(FrameAt(18, 31), 1);
  EXPECT_EQ(FrameAt(19, 31), -1);
  EXPECT_EQ(FrameAt(27, 31), 1);
  EXPECT_EQ(FrameAt(28, 31), -1);
  EXPECT_EQ(FrameAt(10, 30), 0);
}

TEST_F(StatusDrawings, HistoryBoxRepeatsItsMiddleOverTheWidth) {
  app_.DrawRirekiBox(g, 10, 10, 40);
  const struct {
    int32_t x, row;
  } places[] = {{9, -1}, {10, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {49, 2}, {50, -1}};
  for (const auto& p : places) EXPECT_EQ(SheetRow(p.x, 10), p.row) << p.x;
  // Too narrow for a middle: the two ends alone.
  app_.DrawRirekiBox(g, 10, 30, 20);
  EXPECT_EQ(SheetRow(19, 30), 0);
  EXPECT_EQ(SheetRow(20, 30), 2);
  EXPECT_EQ(SheetRow(30, 30), -1);
}

TEST_F(StatusDrawings, MiniClockEndsAtTheRightAnchor) {
  // "1:05": digits advance 4, the colon 2, 14 in all.
  app_.DrawTimeDigital(g, 100, 20, 65000, Graphics::ANCHOR_RIGHT, true);
  EXPECT_EQ(FrameAt(86, 20), 1);
  EXPECT_EQ(FrameAt(90, 20), 10);
  EXPECT_EQ(FrameAt(95, 20), 0);
  EXPECT_EQ(FrameAt(100, 20), 5);
  EXPECT_EQ(FrameAt(101, 20), -1);
  EXPECT_EQ(FrameAt(85, 20), -1);
}

// Under the half scale an item's icon draws it at, the whole time shrinks
// about its point, the steps with the glyphs: "1:05" right-anchored ends at
// x, 7 wide and 4 high, its glyphs meeting as they do at full size.
TEST_F(StatusDrawings, MiniClockShrinksWholeUnderTheCallersScale) {
  g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
  app_.DrawTimeDigital(g, 100, 20, 65000, Graphics::ANCHOR_RIGHT, true);
  g.PopMatrix();
  EXPECT_EQ(FrameAt(92, 20), -1);
  EXPECT_EQ(FrameAt(93, 20), 1);
  EXPECT_EQ(FrameAt(95, 20), 10);
  EXPECT_EQ(FrameAt(99, 20), 5);
  EXPECT_EQ(FrameAt(100, 20), -1);
  EXPECT_EQ(FrameAt(93, 23), 1);
  EXPECT_EQ(FrameAt(93, 24), -1);
}

TEST_F(StatusDrawings, MiniClockCentresAndLiftsByItsAnchor) {
  // "59" is 8 wide: it starts 4 left of x and half its height up.
  app_.DrawTimeDigital(g, 50, 40, 59999, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, true);
  EXPECT_EQ(FrameAt(46, 36), 5);
  EXPECT_EQ(FrameAt(50, 36), 9);
  EXPECT_EQ(FrameAt(45, 36), -1);
  EXPECT_EQ(FrameAt(46, 35), -1);
  EXPECT_EQ(FrameAt(46, 43), 5);
  EXPECT_EQ(FrameAt(46, 44), -1);
  // Bottom anchor: the glyphs end just above y.
  ClearScreen();
  app_.DrawTimeDigital(g, 50, 40, 3000, Graphics::ANCHOR_BOTTOM, true);
  EXPECT_EQ(FrameAt(50, 39), 3);
  EXPECT_EQ(FrameAt(50, 40), -1);
  EXPECT_EQ(FrameAt(50, 32), 3);
}

TEST_F(StatusDrawings, StaminaLabelShrinksOutsideJapanese) {
  SetBank(AppData::RESCOM_STAMINA, FontBank(1, 20, 10));
  app_.DrawStamina(g, 100, 50, 0);
  EXPECT_EQ(FrameAt(100, 50), 0);
  EXPECT_EQ(FrameAt(119, 59), 0);
  EXPECT_EQ(FrameAt(120, 50), -1);
  ClearScreen();
  // Scaled by 0.86 about its place: 17 by 8 pixels.
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  app_.DrawStamina(g, 100, 50, 0);
  orvel::Language::SetPriorityLanguage(-1);
  EXPECT_EQ(FrameAt(100, 50), 0);
  EXPECT_EQ(FrameAt(116, 57), 0);
  EXPECT_EQ(FrameAt(118, 50), -1);
  EXPECT_EQ(FrameAt(100, 59), -1);
  // The matrix is popped again.
  app_.DrawStamina(g, 100, 70, 0);
  EXPECT_EQ(FrameAt(119, 79), 0);
  EXPECT_EQ(FrameAt(120, 79), -1);
}

// A language pack that only names its code.
class CodePack : public orvel::LanguagePackSource {
 public:
  explicit CodePack(const char16_t* code) : code_(code) {}
  orvel::String PackCode() const override { return code_; }

 private:
  orvel::String code_;
};

TEST_F(StatusDrawings, ExperienceLabelIsAnImageInSimplifiedChinese) {
  SetBank(AppData::RESCOM_EXP, FontBank(1, 6, 6));
  pack->img = sys::Array<std::shared_ptr<orvel::Image>>(AppData::RESCOM_IMG_EXP + 1);
  pack->img[AppData::RESCOM_IMG_EXP] = CoordSheet(34, 20);
  app_.DrawExp(g, 20, 20);
  EXPECT_EQ(FrameAt(20, 20), 0);
  EXPECT_FALSE(SourceAt(20, 20));

  const auto kept = orvel::Language::PackHooks();
  orvel::Language::SetPackHooks(std::make_shared<CodePack>(u"zh-CN"));
  app_.DrawExp(g, 60, 20);
  orvel::Language::SetPackHooks(kept);
  EXPECT_EQ(FrameAt(60, 20), -1);
  ASSERT_TRUE(SourceAt(60, 20));
  ASSERT_TRUE(SourceAt(76, 29));
  EXPECT_EQ(*SourceAt(76, 29), std::make_pair(32, 18));
  EXPECT_FALSE(SourceAt(77, 20));
  EXPECT_FALSE(SourceAt(60, 30));
}

}  // namespace
}  // namespace gametest
