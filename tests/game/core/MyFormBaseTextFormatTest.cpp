// The game screens' text formats, and the settings whose change makes the
// base screen build its money text and picture again.

#include <gtest/gtest.h>

#include "engine/host/Engine.h"

#include <climits>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextFormat.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "game/base/GameForm.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::MyFormBase;
using orvel::String;
using orvel::TextFormat;

class Screen final : public MyFormBase {
 public:
  Screen() : MyFormBase(game::AppData::FORMID_RANK) {}
};

// Works in English because the fitting is skipped in Japanese. Sizes are compared by measuring the
// same text under plain formats, so no pixel widths are written into the tests.
class FitFormatTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  }
  void TearDown() override {
    orvel::Language::ResetForTest();
    GameWorld::TearDown();
  }
  // Measures with the font that the Graphics under test uses, so the result can be compared with
  // the limit given to LF.
  int32_t Width(const TextFormat* lf) { return g_.GetFont()->StringWidth(lf, text_); }
  // The width under a plain format of the size.
  int32_t WidthAt(int32_t size) { return Width(&TextFormat::Create(orvel::JString::ValueOf(size))); }

  Screen screen_;
  orvel::Graphics g_;
  const String text_{u"Reinforcement complete"};
};

TEST_F(FitFormatTest, TheOneArgumentFormIsTheSharedParsedFormat) {
  TextFormat* lf = screen_.LF(u"10,-3,+1");
  // Create parses into one shared object and returns it, so this comparison has itself replaced
  // the format with an empty one. That is why LF is called again before the fields are read.
  ASSERT_EQ(lf, &TextFormat::Create(u""));
  lf = screen_.LF(u"10,-3,+1");
  EXPECT_EQ(lf->GetFont(), 10);
  // Signed fields are offsets from the coordinate passed in: 5 - 3 = 2 for x and 5 + 1 = 6 for y.
  EXPECT_FLOAT_EQ(lf->GetX(5), 2);
  EXPECT_FLOAT_EQ(lf->GetY(5), 6);
}

TEST_F(FitFormatTest, InJapaneseTheTextIsDrawnUnchanged) {
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  // A null format means there is nothing to change, even though the limit of 1 is far too narrow.
  EXPECT_EQ(screen_.LF(u"10", g_, text_, 1), nullptr);
}

TEST_F(FitFormatTest, AFormatUnderWhichTheTextFitsIsKept) {
  // The limit equals the text's width at size 12, so an exact fit counts as fitting.
  TextFormat* lf = screen_.LF(u"12,-3", g_, text_, WidthAt(12));
  ASSERT_NE(lf, nullptr);
  EXPECT_EQ(lf->GetFont(), 12);
  EXPECT_FLOAT_EQ(lf->GetX(10), 7);
  EXPECT_FLOAT_EQ(lf->GetY(10), 10);
}

TEST_F(FitFormatTest, TheFontShrinksToTheLargestSizeThatFits) {
  ASSERT_GT(WidthAt(12), WidthAt(8)) << "the font measures by size";
  // Taking the width at size 8 as the limit guarantees that 8 fits, so the result must lie between
  // 8 and 11.
  const int32_t width = WidthAt(8);
  TextFormat* lf = screen_.LF(u"12,-3,+4", g_, text_, width);
  ASSERT_NE(lf, nullptr);
  const int32_t size = lf->GetFont();
  EXPECT_LT(size, 12);
  EXPECT_GE(size, 8);
  EXPECT_LE(Width(lf), width);
  // The x field is kept, the y field moves the line down by half the shrink.
  EXPECT_FLOAT_EQ(lf->GetX(10), 7);
  // The shift replaces the format's own +4. At size 8 it is (13 - 8) / 2 = 2, which puts the line
  // at 12 and not at 14.
  EXPECT_FLOAT_EQ(lf->GetY(10), 10.0f + static_cast<float>((13 - size) / 2));
  // At size 11 the next size up is 12, already known from the first assertion to be too wide.
  if (size < 11) {
    EXPECT_GT(WidthAt(size + 1), width) << "a larger size would have fitted";
  }
}

TEST_F(FitFormatTest, WithoutAFormatTheShrinkStartsAtTheDrawingFont) {
  const int32_t used = g_.GetFont()->GetHeight();
  ASSERT_GE(used, 3);
  // One less than the text's width at the current font, so that size just fails to fit and a
  // smaller one is needed.
  TextFormat* lf = screen_.LF(String(), g_, text_, WidthAt(used) - 1);
  ASSERT_NE(lf, nullptr);
  EXPECT_LT(lf->GetFont(), used);
  EXPECT_FLOAT_EQ(lf->GetX(4), 4) << "no x field to keep";
}

TEST_F(FitFormatTest, ATextThatNeverFitsGetsTheLastAttemptOrNothing) {
  // Nothing fits a width of 0, so the size runs down from 9 to 2 and that last attempt is
  // returned. The x field is still kept: /2 turns 10 into 5.
  TextFormat* lf = screen_.LF(u"9,/2", g_, text_, 0);
  ASSERT_NE(lf, nullptr);
  EXPECT_EQ(lf->GetFont(), 2);
  EXPECT_FLOAT_EQ(lf->GetX(10), 5);
  EXPECT_FLOAT_EQ(lf->GetY(0), 5);
  // A format already at size 2 leaves no smaller size.
  EXPECT_EQ(screen_.LF(u"2", g_, text_, 0), nullptr);
}

class BaseScreenSettingsTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().InitSystemSaveData();
    App().save_ = game::AppData::NewGameSave();
  }
  testsupport::ConfigSnapshot config_;
  Screen screen_;
};

TEST_F(BaseScreenSettingsTest, ACurrencyChangeBuildsTheMoneyTextAgain) {
  // Any amount other than -1 would do; finding -1 afterwards shows that the remembered amount was
  // thrown away, so the text has to be built again.
  game::GameForm::offMoney = 1500;
  screen_.SetTouchValue(game::GameView::VALUE_CURRENCY, 1);
  EXPECT_EQ(App().sysSave_->ints[game::AppData::SYSSAVEI_CURRENCY], 1);
  EXPECT_EQ(game::GameForm::offMoney, -1);
}

TEST_F(BaseScreenSettingsTest, AnOrientationChangeRedrawsTheBasePictureUnlessAdsAreShown) {
  auto* base = dynamic_cast<game::GameForm*>(App().frmGame_.get());
  ASSERT_NE(base, nullptr);
  // The screen is held upside down, which its shape never reads as.
  engine::Engine::SetScreenOrientation(engine::ScreenOrientation::PortraitUpsideDown);
  orvel::Config::ADMOB_ENABLE = true;
  base->qCam_[0] = {5, 6};
  const int32_t before = App().sysSave_->ints[game::AppData::SYSSAVEI_SCREEN_ORIENTATION];
  // Picks a value different from the stored one, so a wrongly stored change could not go
  // unnoticed.
  screen_.SetTouchValue(game::GameView::VALUE_ORIENTATION, before == 1 ? 0 : 1);
  EXPECT_EQ(base->qCam_[0], (std::array<int32_t, 2>{5, 6}));
  EXPECT_EQ(App().sysSave_->ints[game::AppData::SYSSAVEI_SCREEN_ORIENTATION], before) << "not stored with ads on";
  screen_.SetTouchValue(game::GameView::VALUE_ORIENTATION, -1);
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::PortraitUpsideDown)
      << "with ads on the screen is left alone";
  orvel::Config::ADMOB_ENABLE = false;
  screen_.SetTouchValue(game::GameView::VALUE_ORIENTATION, 1);
  EXPECT_EQ(App().sysSave_->ints[game::AppData::SYSSAVEI_SCREEN_ORIENTATION], 1);
  EXPECT_EQ(base->qCam_[0], (std::array<int32_t, 2>{INT_MAX, INT_MAX}));
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::PortraitUpsideDown)
      << "a fixed choice holds the screen as it is";
  // The same -1 that had no effect with ads on now releases the orientation.
  screen_.SetTouchValue(game::GameView::VALUE_ORIENTATION, -1);
  EXPECT_NE(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::PortraitUpsideDown)
      << "-1 lets the screen follow its shape";
  // The orientation belongs to the engine and not to the fixture, so it is set back by hand for
  // later tests.
  engine::Engine::SetScreenOrientation(engine::ScreenOrientation::AutoRotation);
}

}  // namespace
}  // namespace gametest
