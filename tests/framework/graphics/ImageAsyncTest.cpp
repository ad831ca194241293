/*
 * Checks that an image created asynchronously starts empty and takes over the result of its method
 * once that has run on the UI thread. The test thread plays the UI thread: Serve keeps running the
 * application's queued methods until a condition holds. Time comes from a virtual clock, so the
 * time budget of a frame can be used up without real waiting. Creations share that budget and a
 * lock, so the tests reset the one and show that the other is released. The last test needs no
 * worker and covers the text and touch tasks an image carries.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "tests/framework/graphics/ImageFixture.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

using namespace graphicstest;

class ImageAsync : public ImageStateTest {
 protected:
  // The order of these members matters: the scoped clock is built from this one, and the
  // application is created after the clock is in place and destroyed before it is taken away.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1000);
  sys::ScopedClock scoped_{clock_};
  testsupport::TestApplication app_;

  // Serves the UI queue until `done`.
  bool Serve(const std::function<bool()>& done) {
    return testsupport::SpinUntil(done, [this] { app_.ExecuteUIMethods(); });
  }
  // Waits until the creation's worker has let go of the image, so that no
  // worker outlives the test.
  void Settle(const std::shared_ptr<Image>& image) {
    // A count of 1 means that the caller's pointer is the last one, so a test that keeps a second
    // copy of the image would wait here in vain.
    ASSERT_TRUE(Serve([&] { return image.use_count() == 1; }));
  }
};

TEST_F(ImageAsync, AnAsyncImageIsEmptyUntilItsMethodHasRunOnTheUiThread) {
  std::atomic<bool> onUiThread{false};
  const auto source = Image::Load(Gradient(5, 3), Image::Format::ARGB32, Image::Filter::Point);
  source->SetName(u"made");
  const auto image = Image::CreateAsyncImage([&] {
    onUiThread = IApplication::CheckUiThread();
    // The method pretends to take 15 ms, which must then appear in the frame's used time.
    clock_->Advance(15);
    return source;
  });
  EXPECT_EQ(image->GetWidth(), 0);
  EXPECT_FALSE(image->IsLoaded());
  ASSERT_TRUE(Serve([&] { return image->GetWidth() == 5; }));
  EXPECT_TRUE(onUiThread);
  EXPECT_EQ(image->GetHeight(), 3);
  EXPECT_EQ(image->GetName(), String(u"made"));
  EXPECT_EQ(image->GetTexture2D(), source->GetTexture2D()) << "both share the texture";
  // Waited for, not read at once, since the width may be visible before the time has been added.
  ASSERT_TRUE(Serve([] { return Image::GetAsyncImageTime() >= 15; }));
  Settle(image);
}

TEST_F(ImageAsync, CreationsWaitWhileTheFramesBudgetIsUsed) {
  const auto source = Image::Load(Gradient(2, 2), Image::Format::ARGB32, Image::Filter::Point);
  // Marks the budget as used before the creation begins, so its method has to wait.
  ImageTestPeer::SetAsyncImageTime(10);
  std::atomic<int32_t> calls{0};
  const auto image = Image::CreateAsyncImage([&] {
    ++calls;
    return source;
  });
  // Far more than 50 ms pass on the clock while the budget stays used.
  ASSERT_TRUE(Serve([&] { return clock_->NowMillis() > 5000; }));
  EXPECT_EQ(calls.load(), 0);
  Image::ResetAsyncImageTime();  // the next frame update
  ASSERT_TRUE(Serve([&] { return image->GetWidth() == 2; }));
  EXPECT_EQ(calls.load(), 1);
  Settle(image);
}

TEST_F(ImageAsync, AFailingMethodLeavesTheImageEmptyAndTheLockFree) {
  std::atomic<bool> failing{false};
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  const auto failed = Image::CreateAsyncImage([&]() -> std::shared_ptr<Image> {
    failing = true;
    throw sys::InvalidOperationException();
  });
  // The width never changes after a failure, so the worker's release of the image is the only sign
  // that it has finished.
  Settle(failed);
  EXPECT_TRUE(failing);
  EXPECT_EQ(failed->GetWidth(), 0);
  EXPECT_FALSE(failed->IsLoaded());
  Image::ResetAsyncImageTime();  // the next frame: waiting for the UI counted against the budget
  const auto source = Image::Load(Gradient(3, 3), Image::Format::ARGB32, Image::Filter::Point);
  const auto next = Image::CreateAsyncImage([&] { return source; });
  ASSERT_TRUE(Serve([&] { return next->GetWidth() == 3; })) << "the lock was released";
  Settle(next);
}

TEST(ImageRenderTasks, TasksGrowByOneAndTouchAreasScaleWithTheSurface) {
  Image image;
  for (int32_t i = 0; i < 3; ++i) {
    image.AddTextRenderTask(Image::TextRenderTask(u"text", static_cast<float>(i), 2.5f, 1 | 16,
                                                  static_cast<int32_t>(0xFF00FF00u), std::make_shared<Font>()));
    EXPECT_EQ(image.GetTextRenderTasks().Length(), i + 1);
  }
  EXPECT_EQ(image.GetTextRenderTasksNum(), 3);
  // The third task, i = 2, is still in place after the array has grown.
  EXPECT_EQ(image.GetTextRenderTasks()[2].X, 2.0f);
  EXPECT_TRUE(image.IsRenderBalloon());

  SurfaceBase surface;
  surface.SetScaleRatio(150);
  auto component = std::make_shared<TouchComponent>();
  component->x = 10;
  component->y = 20;
  component->width = 30;
  component->height = 40;
  component->hasCount = 1;
  // The area is rescaled in place at 150 percent, 10 to 15 and 30 to 45, so the caller's own
  // component shows the new numbers.
  image.AddTouchTask(&surface, component);
  EXPECT_EQ(component->x, 15);
  EXPECT_EQ(component->y, 30);
  EXPECT_EQ(component->width, 45);
  EXPECT_EQ(component->height, 60);
  EXPECT_EQ(image.GetTouchTasksNum(), 1);
  // Disposing releases the hold on the area.
  image.Dispose();
  EXPECT_EQ(component->hasCount, 0);
  EXPECT_EQ(image.GetTouchTasksNum(), 0);
}

}  // namespace
}  // namespace orvel
