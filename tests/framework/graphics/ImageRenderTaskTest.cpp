// Texts and balloons drawn into an image are recorded on it and replayed
// where the image is drawn on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Balloon.h"
#include "framework/graphics/Image.h"
#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

// An opaque black picture: drawn, it shows nothing but its tasks.
std::shared_ptr<Image> Blank(int32_t w, int32_t h) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  texture->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w) * static_cast<size_t>(h),
                                                    engine::Color32{0, 0, 0, 255}));
  // Point filtering keeps texels unblended when the image is drawn at twice its size.
  texture->SetFilterMode(engine::FilterMode::Point);
  auto image = std::make_shared<Image>(texture);
  image->SetAlphaType(Image::ALPHATYPE_OPAQUE);
  return image;
}

// Two kinds of context meet in these tests. One made by Into has an image as its target and
// records texts and balloons on it; the fixture's `g` draws to the screen and triggers the replay.
class ImageRenderTaskTest : public ScreenTextFixture {
 protected:
  // A context drawing into `target`, with the fixed face.
  static std::unique_ptr<Graphics> Into(const std::shared_ptr<Image>& target) {
    auto ig = std::make_unique<Graphics>(target, nullptr);
    ig->SetFont(std::make_shared<Font>());
    ig->SetColor(Graphics::WHITE);
    return ig;
  }
};

TEST_F(ImageRenderTaskTest, AStringDrawnIntoAnImageIsRecordedNotDrawn) {
  const auto image = Blank(64, 32);
  const auto ig = Into(image);
  ig->SetColor(Graphics::RED);
  ig->DrawString(u"AB", 5, 6, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  ASSERT_EQ(image->GetTextRenderTasksNum(), 1);
  // The task is checked field by field because the replay has only these values to go by:
  // position, anchor, colour and font as they were at the time of the call.
  const Image::TextRenderTask& task = image->GetTextRenderTasks()[0];
  EXPECT_EQ(task.Text, String(u"AB"));
  EXPECT_EQ(task.X, 5.0f);
  EXPECT_EQ(task.Y, 6.0f);
  EXPECT_EQ(task.Anchor, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  EXPECT_EQ(task.Color, Graphics::RED);
  ASSERT_NE(task.Font, nullptr);
  EXPECT_EQ(task.Font->GetHeight(), ig->GetFont()->GetHeight());
  EXPECT_NE(task.Font, ig->GetFont()) << "the task keeps a copy of the font";
  EXPECT_EQ(Lit(), 0) << "nothing reaches the screen";
}

TEST_F(ImageRenderTaskTest, DrawingTheImageReplaysItsTextsWhereItLands) {
  const auto image = Blank(64, 32);
  // The context is a temporary that is gone after this statement; the recorded task lives on in
  // the image.
  Into(image)->DrawString(u"AB", 5, 6, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  struct Case {
    const char* name;
    float scale;  // of the image on the screen
  };
  // Each case takes three pictures: the image with its text, a blank image in the same place, and
  // the blank with the text drawn directly on top. The first must differ from the second and equal
  // the third.
  for (const Case c : {Case{"same size", 1}, Case{"twice the size", 2}}) {
    ClearScreen();
    g.ResetRender();
    g.SetFont(std::make_shared<Font>());
    g.DrawScaledImage(image, 40, 50, 64 * c.scale, 32 * c.scale, 0, 0, 64, 32);
    const auto replayed = Screen();
    ClearScreen();
    g.ResetRender();
    g.DrawScaledImage(Blank(64, 32), 40, 50, 64 * c.scale, 32 * c.scale, 0, 0, 64, 32);
    const auto blank = Screen();
    EXPECT_TRUE(replayed != blank) << c.name << ": the text is shown";
    auto font = std::make_shared<Font>();
    // Adding 0.01 before the cast keeps a product that lands just under a whole number from being
    // cut to the size below.
    font->SetSize(static_cast<int32_t>(c.scale * static_cast<float>(font->GetHeight()) + 0.01f), false);
    g.SetFont(font);
    g.SetColor(Graphics::WHITE);
    // The offset inside the image scales too: at twice the size the text starts at 40 + 5 * 2 = 50
    // and 50 + 6 * 2 = 62.
    g.DrawString(u"AB", 40 + 5 * c.scale, 50 + 6 * c.scale, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    EXPECT_TRUE(replayed == Screen()) << c.name << ": as if drawn there at the scaled size";
  }
  EXPECT_EQ(image->GetTextRenderTasksNum(), 1) << "the tasks stay with the image";
}

TEST_F(ImageRenderTaskTest, ReplayedTextsStayInsideTheImage) {
  const auto image = Blank(20, 20);
  // Eight letters take 48 pixels, far more than the 20-pixel image. Drawn at x 30, the image
  // covers columns 30 to 49, which gives the two bounds below.
  Into(image)->DrawString(u"ABCDEFGH", 2, 2, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  g.DrawImage(image, 30, 30);
  const auto box = LitBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_GE(box->left, 30);
  EXPECT_LE(box->right, 49) << "the 48-pixel text is cut at the image's edge";
  ClearScreen();
  g.SetColor(Graphics::WHITE);
  // This text lies outside the image's rectangle, so a clip left over from the replay would hide
  // it.
  g.DrawString(u"ABC", 0, 0);
  EXPECT_NE(LitBox(), std::nullopt) << "the clip is restored after the replay";
}

TEST_F(ImageRenderTaskTest, BalloonsDrawnIntoAnImageAreQueuedAsCopiesAndMasked) {
  const auto image = Blank(64, 32);
  const auto ig = Into(image);
  Balloon balloon(u"hi", Balloon::COLOR_BLUE);
  // The scale is a percentage, so 200 reaches the queued copy as the factor 2.0.
  ig->Scale(200);
  balloon.Draw(*ig, 10, 12);
  // Queueing counts as a draw: the caller's balloon moves on one frame although nothing is on the
  // screen yet.
  EXPECT_EQ(balloon.Frame, 1);
  ASSERT_EQ(image->GetBalloonRenderTasksNum(), 1);
  const Image::BalloonRenderTask& task = image->GetBalloonRenderTasks()[0];
  ASSERT_NE(task.Balloon, nullptr);
  EXPECT_EQ(task.X, 10.0f);
  EXPECT_EQ(task.Y, 12.0f);
  EXPECT_EQ(task.Offscreen, nullptr);
  EXPECT_EQ(task.Balloon->Scale, 2.0f) << "the context's scale goes with the copy";
  EXPECT_EQ(balloon.Scale, 1.0f) << "the caller's balloon is left alone";
  // Changing the original after the draw must not reach the queued copy.
  balloon.SetText(u"changed");
  EXPECT_EQ(task.Balloon->Text(), String(u"hi"));

  // A batching context without a target queues nothing, and the frame stays.
  Graphics none;
  Balloon other(u"x", Balloon::COLOR_RED);
  other.Draw(none, 1, 1);
  EXPECT_EQ(other.Frame, 0);
}

TEST_F(ImageRenderTaskTest, MaskBalloonReachesOnlyTheTargetsBalloons) {
  const auto image = Blank(64, 32);
  const auto ig = Into(image);
  Balloon balloon(u"hi", Balloon::COLOR_BLUE);
  balloon.Draw(*ig, 10, 12);
  balloon.Draw(*ig, 30, 12);
  ASSERT_EQ(image->GetBalloonRenderTasksNum(), 2);
  EXPECT_EQ(image->GetBalloonRenderTasks()[0].Balloon->MaskCount(), 0);
  // The mask goes to balloons already queued on the target, here both of them, so it has to come
  // after the draws it should affect.
  ig->MaskBalloon(1, 2, 3, 4);
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(image->GetBalloonRenderTasks()[i].Balloon->MaskCount(), 1) << i;
  EXPECT_EQ(balloon.MaskCount(), 0);
  g.MaskBalloon(1, 2, 3, 4);  // the frame context has no target
  EXPECT_EQ(image->GetBalloonRenderTasks()[0].Balloon->MaskCount(), 1);
}

TEST_F(ImageRenderTaskTest, TouchAreasOfAnImageAreRegisteredOnceWhereItIsDrawn) {
  const auto image = Blank(64, 32);
  SurfaceBase surface;
  surface.SetRegistTouch(true);
  auto area = std::make_shared<TouchComponent>();
  area->id = 3;
  area->x = 4;
  area->y = 5;
  area->width = 6;
  area->height = 7;
  area->hasCount = 1;
  // The surface is passed by address and receives its component when the image is drawn, so it has
  // to outlive both draws.
  image->AddTouchTask(&surface, area);
  g.DrawImage(image, 40, 50);
  g.DrawImage(image, 40, 50);
  ASSERT_EQ(surface.GetComponentLength(), 1) << "a surface holding the area is left alone";
  const auto placed = surface.GetComponent(0);
  EXPECT_NE(placed, area) << "a copy is registered";
  // The copy is moved by the draw position: 40 + 4 = 44 and 50 + 5 = 55. The image's own area
  // keeps its local coordinates, so the image can be drawn elsewhere later.
  EXPECT_EQ(placed->x, 44);
  EXPECT_EQ(placed->y, 55);
  EXPECT_EQ(placed->width, 6);
  EXPECT_EQ(placed->hasCount, 0) << "the image holds only its own area";
  EXPECT_EQ(area->x, 4);
  EXPECT_EQ(area->hasCount, 1);
}

}  // namespace
}  // namespace graphicstest
