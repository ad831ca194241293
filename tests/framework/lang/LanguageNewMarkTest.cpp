// The new-language mark on the software device's screen: drawn only while
// the notice is shown, stepping its 16-frame counter with every drawing,
// three quarters of the framework's "new" mark and one pixel higher in the
// second half of each cycle.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

using democontent::bank::Bank;
using democontent::bank::Img;

class NewLanguageMark : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Canvas::ResetForTest();
    Orvellib::ResetForTest();
    Language::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    pack->img = Array<std::shared_ptr<Image>>(1);
    pack->img[0] = resourcetest::WhitePicture(80, 80);
    pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::REVIEW + 1);
    // Frame 8: an 8 x 8 square at the point; frame f otherwise: a 4 x 4
    // square 20 f pixels to the right.
    std::vector<democontent::bank::Rec> recs;
    for (int16_t f = 0; f < 16; ++f) {
      recs.push_back(f == 8 ? Img(f, 0, 0, 8, 8) : Img(f, static_cast<int16_t>(20 * f), 0, 4, 4));
    }
    auto bank = std::make_shared<Seb>(Bank(1, 16, {recs}));
    bank->SetResource(pack);
    pack->seb[Orvellib::NEW] = bank;
    Orvellib::SetResource(pack);
  }
  void TearDown() override {
    g.Dispose(false);
    Language::ResetForTest();
    MaterialManager::ResetForTest();
    Orvellib::ResetForTest();
    Canvas::ResetForTest();
  }
  // The lit rectangle {left, top, right, bottom} of one drawing on a clear
  // screen; right -1 when nothing is lit.
  std::array<int32_t, 4> Draw(int32_t yFrame, int32_t sebFrame) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    Language::DrawNewLanguage(g, 100, 100, yFrame, sebFrame);
    return testsupport::ScreenLitBounds();
  }

  testsupport::TestApplication app;
  std::shared_ptr<ResourceManager> pack = std::make_shared<ResourceManager>();
  Graphics g;
};

TEST_F(NewLanguageMark, OnlyTheShownNoticeDrawsAndStepsTheMark) {
  for (int32_t state : {Language::LANGUAGENEW_STATE_INIT, Language::LANGUAGENEW_STATE_NONE}) {
    Language::SetNewLanguageState(state);
    EXPECT_EQ(Draw(-1, 8)[2], -1) << "state " << state;
  }
  Language::SetNewLanguageState(Language::LANGUAGENEW_STATE_DISP);
  const auto first = Draw(-1, 8);
  ASSERT_NE(first[2], -1);
  // Three quarters of 8 from half a pixel left: 6 pixels, touching 7.
  EXPECT_EQ(first[2] - first[0], 7);
  EXPECT_EQ(first[3] - first[1], 6);
  // The hidden notice did not step the counter: this was frame 1, the
  // first half of the cycle, and frame 8 is the 8th drawing.
  for (int i = 2; i < 8; ++i) EXPECT_EQ(Draw(-1, 8), first) << "drawing " << i;
  const auto higher = Draw(-1, 8);
  EXPECT_EQ(higher[1], first[1] - 1) << "the second half of the cycle sits one pixel higher";
  EXPECT_EQ(higher[0], first[0]);
}

TEST_F(NewLanguageMark, MinusOneFollowsTheCounterAndAGivenFrameStays) {
  Language::SetNewLanguageState(Language::LANGUAGENEW_STATE_DISP);
  const auto atSixteen = Draw(16, 8);  // 16 / 8 = 2 pixels up, whatever the counter
  EXPECT_EQ(Draw(16, 8), atSixteen);
  EXPECT_EQ(Draw(0, 8)[1], atSixteen[1] + 2);
  // The counter is 3 now: the next drawing with sebFrame -1 shows frame 4,
  // 80 pixels right of the point before the scale, the one after frame 5.
  const auto four = Draw(0, -1);
  const auto five = Draw(0, -1);
  ASSERT_NE(four[2], -1);
  EXPECT_EQ(five[0] - four[0], 15) << "20 pixels at three quarters";
}

}  // namespace
}  // namespace orvel
