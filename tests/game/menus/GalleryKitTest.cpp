// The drawing kit the gallery and the failure tests stand on: the observer
// sees each primitive with its arguments and can fail one, the fixed-metric
// font gives every glyph one width, the touch recorder returns what a draw
// registers, the capture reads the screen the right way up, and the golden
// rule's limits (2 per channel, 0.1 % of the pixels).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameView.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using orvel::Graphics;

class GalleryKit : public SceneScreen {};

TEST_F(GalleryKit, TheObserverSeesEachPrimitiveWithItsArgumentsAndFailsTheOneAsked) {
  DrawRecorder recorder;
  g.FillRect(1, 2, 30, 40);
  g.DrawLine(5, 6, 50, 60, 2);
  g.DrawString(orvel::String(u"abc"), 7, 8, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  g.DrawImage(nullptr, 1, 1);  // a null image draws nothing and reports nothing
  ASSERT_EQ(recorder.Calls().size(), 3u);
  EXPECT_EQ(recorder.Calls()[0].name, "FillRect");
  EXPECT_EQ(recorder.Calls()[0].args, (std::array<float, 4>{1, 2, 30, 40}));
  EXPECT_EQ(recorder.Calls()[1].name, "DrawLine");
  EXPECT_EQ(recorder.Calls()[1].args, (std::array<float, 4>{5, 6, 50, 60}));
  EXPECT_EQ(recorder.Calls()[2].name, "DrawString");
  EXPECT_EQ(recorder.Calls()[2].text, "abc");

  recorder.Clear();
  recorder.FailAt(1);
  g.FillRect(0, 0, 4, 4);
  EXPECT_THROW(g.FillRect(0, 0, 5, 5), DrawRecorder::DrawFailure);
  EXPECT_TRUE(recorder.Failed());
  ClearScreen();
  EXPECT_EQ(At(2, 2).r, 0) << "the failing primitive drew nothing";
  recorder.FailAt(std::nullopt);
  g.FillRect(0, 0, 5, 5);
  EXPECT_EQ(recorder.Calls().size(), 3u);
}

TEST_F(GalleryKit, ARecorderGivesTheObserverBeforeItBackWhenItEnds) {
  DrawRecorder outer;
  {
    DrawRecorder inner;
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(inner.Calls().size(), 1u);
  }
  g.FillRect(0, 0, 1, 1);
  EXPECT_EQ(outer.Calls().size(), 1u) << "only the call after the inner one ended";
  EXPECT_EQ(Graphics::GetDrawObserver(), &outer);
}

TEST_F(GalleryKit, TheFixedMetricFontGivesNarrowAndWideGlyphsOneWidth) {
  FixedMetricFont fixed;
  g.Init();
  g.PushFont(16);
  const int32_t narrow = g.StringWidth(orvel::String(u"iiii"));
  EXPECT_GT(narrow, 0);
  EXPECT_EQ(g.StringWidth(orvel::String(u"WWWW")), narrow);
  EXPECT_EQ(g.StringWidth(orvel::String(u"ii")) * 2, narrow);
  g.PopFont();
}

TEST_F(GalleryKit, TheTouchRecorderReturnsWhatTheDrawRegisters) {
  game::GameView& view = game::GameView::GetInstance();
  view.SetSize(240, 280);
  view.SetTouchRegistEnable(true);
  const auto areas = RecordTouches(g, [](Graphics& gr) {
    game::GameView::AddTouch(gr, 7, 10, 20, 30, 40, 3);
    game::GameView::AddTouch(gr, 8, 0, 0, 5, 5, 9);
  });
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0], (TouchArea{7, 10, 20, 30, 40, 3})) << Describe(areas[0]);
  EXPECT_EQ(areas[1].id, 8);
  EXPECT_EQ(areas[1].value, 9);
  // A second draw starts from an empty list.
  EXPECT_EQ(RecordTouches(g, [](Graphics&) {}).size(), 0u);
}

TEST_F(GalleryKit, TheCaptureReadsTheTopLeftPartTheRightWayUp) {
  g.FillRect(0, 0, 3, 2, Graphics::GetColorOfRGB(255, 0, 0));
  const engine::FrameImage shot = CaptureScreen(10, 6);
  ASSERT_EQ(shot.Width(), 10);
  ASSERT_EQ(shot.Height(), 6);
  EXPECT_EQ(shot.PixelAt(0, 0), 0xFF0000FFu);
  EXPECT_EQ(shot.PixelAt(2, 1), 0xFF0000FFu);
  EXPECT_EQ(shot.PixelAt(3, 0), 0x000000FFu);
  EXPECT_EQ(shot.PixelAt(0, 2), 0x000000FFu);
}

engine::FrameImage Grey(int32_t w, int32_t h, uint8_t v) {
  engine::FrameImage im(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = im.Row(y) + x * 4;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  return im;
}

TEST(GoldenRule, TwoPerChannelAndATenthOfAPercentOfThePixelsMayDiffer) {
  const engine::FrameImage want = Grey(100, 20, 100);  // 2000 pixels: 2 may be off
  struct Case {
    const char* what;
    int32_t off;   // pixels changed
    int32_t by;    // by how much in green
    bool passes;
  } cases[] = {{"equal", 0, 0, true},
               {"every pixel off by 2", 2000, 2, true},
               {"two pixels off by 3", 2, 3, true},
               {"three pixels off by 3", 3, 3, false},
               {"three pixels off by 200", 3, 200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::FrameImage got = Grey(100, 20, 100);
    for (int32_t i = 0; i < c.off; ++i) got.Row(i / 100)[(i % 100) * 4 + 1] = static_cast<uint8_t>(100 + c.by);
    const PictureDiff d = Compare(got, want);
    EXPECT_EQ(d.Passes(), c.passes) << d.offPixels << " off";
  }
  EXPECT_FALSE(Compare(Grey(100, 21, 100), want).Passes()) << "a size differs";
  EXPECT_TRUE(Compare(Grey(100, 21, 100), want).sizeDiffers);
}

}  // namespace
}  // namespace gametest
