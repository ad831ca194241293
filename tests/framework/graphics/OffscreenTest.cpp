/*
 * Checks Offscreen, which renders into the texture of an Image, by reading back pixels, recorded
 * tasks and counters from a software render device. The tests hand it dynamic, static and layout
 * callbacks, steer these through captured locals, and render either directly or through simulated
 * application frames. A dynamic callback that returns false keeps the previous picture, a rule
 * many expectations rest on. Device, materials and the set of live offscreens are static state, so
 * the fixtures dispose and reset them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Offscreen.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/framework/graphics/TextFixture.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Offscreen::ResetForTest();
  }
  // Live offscreens are disposed first, before the material manager and the render device are
  // reset beneath them. The application is a fixture member, so it outlives this step.
  void TearDown() override {
    Offscreen::DisposeAll();
    Offscreen::ResetForTest();
    Canvas::ResetForTest();
    MaterialManager::ResetForTest();
    engine::RenderDevice::ResetForTest();
  }
  static Offscreen::GetLayoutMethod Layout(int32_t w, int32_t h) {
    // The sizes are captured by value, so the callback stays valid after Layout returns and can be
    // asked again in later frames. Tests that need a particular pixel format write their own
    // layout instead of passing -1.
    return [w, h](int32_t& width, int32_t& height, int32_t& format, int32_t& filter) {
      width = w;
      height = h;
      format = -1;
      filter = -1;
    };
  }
  // The image's pixel at (x, y) from the top.
  static engine::Color32 ImagePixel(const Offscreen& o, int32_t x, int32_t y) {
    // Texture rows are stored bottom first, so y is flipped: in a 64 x 64 texture, (19, 19) is row
    // 64 - 1 - 19 = 44 and index 44 * 64 + 19 = 2835. There is no bounds check; x and y must lie
    // inside the texture.
    const auto& t = o.Image()->GetTexture2D();
    return t->Data()[static_cast<size_t>(t->GetHeight() - 1 - y) * static_cast<size_t>(t->GetWidth()) +
                     static_cast<size_t>(x)];
  }
  testsupport::TestApplication app_;
};

TEST_F(OffscreenTest, TheLayoutTimesTheDensityGivesAPowerOfTwoTextureWithAStandardSize) {
  // 200 x 150 at density 2 needs 400 x 300 pixels, and each side rounds up to the next power of
  // two, 512. The standard size is the texture size over the density, 512 / 2 = 256, not the 200 x
  // 150 asked for.
  auto o = Offscreen::CreateOffscreen(nullptr, nullptr, Layout(200, 150), 0, 2);
  EXPECT_EQ(o->Width(), 512);
  EXPECT_EQ(o->Height(), 512);
  EXPECT_EQ(o->Image()->GetWidth(), 512);
  EXPECT_EQ(o->Image()->GetStandardWidth(), 256);
  EXPECT_EQ(o->Image()->GetStandardHeight(), 256);
  EXPECT_EQ(o->Image()->GetName(), String(u"Offscreen"));
  EXPECT_TRUE(o->IsEmpty());

  auto small = Offscreen::CreateOffscreen(nullptr, nullptr, Layout(10, 10), 0, 0);
  EXPECT_EQ(small->Width(), 32) << "at least 32; a density below 1 is 1";
  EXPECT_EQ(small->Density(), 1);
  EXPECT_FALSE(small->Resize(10, 10, -1, -1, false)) << "the same size and format keep the texture";
  EXPECT_TRUE(small->Resize(10, 100, -1, -1, false));
  EXPECT_EQ(small->Height(), 128);
}

TEST_F(OffscreenTest, TheDensityIsLoweredToTheMeasuredLimit) {
  // 200 * 3 = 600 stays below 1024, so nothing is measured and the maximum remains -1. The order
  // of these calls matters, since the first large request stores the limit in static state.
  EXPECT_EQ(Offscreen::AdjustDensity(200, 150, 3), 3) << "nothing to measure below 1024";
  EXPECT_EQ(Offscreen::GetResolutionMax(), -1);
  // 3000 * 3 = 9000 and 3000 * 2 = 6000 both exceed 4096, so the density falls to 1.
  EXPECT_EQ(Offscreen::AdjustDensity(3000, 10, 3), 1);
  EXPECT_EQ(Offscreen::GetResolutionMax(), 4096) << "the software device's largest target";
  EXPECT_EQ(Offscreen::AdjustDensity(3000, 10, 1), 1);
  // 5000 is over the limit even at density 1, but the density does not go lower. 1500 * 2 = 3000
  // fits, so the 2 below is kept.
  EXPECT_EQ(Offscreen::AdjustDensity(5000, 10, 1), 1);
  EXPECT_EQ(Offscreen::AdjustDensity(1500, 10, 2), 2);
}

TEST_F(OffscreenTest, TheDynamicRenderDrawsIntoTheImageAndFalseKeepsThePicture) {
  int32_t color = Graphics::RED;
  bool redraw = true;
  auto dynamic = [&](Graphics& g, Offscreen& o) {
    if (!redraw) return false;
    o.Clear(0);
    g.FillRect(0, 0, 10, 10, color);
    return true;
  };
  auto o = Offscreen::CreateOffscreen(dynamic, nullptr, Layout(64, 64), 0, 2);
  o->Render();
  EXPECT_FALSE(o->IsEmpty());
  EXPECT_EQ(ImagePixel(*o, 19, 19).r, 255) << "10 design pixels are 20 at density 2";
  EXPECT_EQ(ImagePixel(*o, 19, 19).a, 255);
  EXPECT_EQ(ImagePixel(*o, 21, 21).a, 0);
  // Blue is set before the render that returns false: had the rectangle been painted again, the
  // red channel would read 0.
  color = Graphics::BLUE;
  redraw = false;
  o->Render();
  EXPECT_EQ(ImagePixel(*o, 5, 5).r, 255) << "a render that draws nothing keeps the picture";
  redraw = true;
  o->Render();
  EXPECT_EQ(ImagePixel(*o, 5, 5).b, 255);
  EXPECT_EQ(ImagePixel(*o, 5, 5).r, 0);
}

TEST_F(OffscreenTest, APictureWithoutAlphaIsOpaqueWhereNothingWasDrawn) {
  // RGB24 and RGB565 store no alpha, so an untouched pixel reads as 255, while ARGB32 shows the
  // transparent ground.
  struct Case {
    int32_t format;
    uint8_t alpha;  // of a pixel the render left alone
  } cases[] = {{static_cast<int32_t>(Image::Format::RGB24), 255}, {static_cast<int32_t>(Image::Format::RGB565), 255},
               {static_cast<int32_t>(Image::Format::ARGB32), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    auto layout = [&c](int32_t& w, int32_t& h, int32_t& format, int32_t& filter) {
      w = h = 32;
      format = c.format;
      filter = -1;
    };
    // The callback does not call Clear, so the pixel at (10, 10) shows the ground that the render
    // itself provides.
    auto o = Offscreen::CreateOffscreen(
        [](Graphics& g, Offscreen&) {
          g.FillRect(0, 0, 4, 4, Graphics::WHITE);
          return true;
        },
        nullptr, layout, 0, 1);
    o->Render();
    EXPECT_EQ(ImagePixel(*o, 1, 1).a, 255);
    EXPECT_EQ(ImagePixel(*o, 1, 1).r, 255);
    EXPECT_EQ(ImagePixel(*o, 10, 10).a, c.alpha);
    EXPECT_EQ(ImagePixel(*o, 10, 10).r, 0);
    o->Dispose();
  }
}

TEST_F(OffscreenTest, BlurNeedsItsShaderAndSpreadsThePicture) {
  auto dynamic = [](Graphics& g, Offscreen& o) {
    o.Clear(0);
    g.FillRect(10, 10, 1, 1, Graphics::WHITE);
    return true;
  };
  auto o = Offscreen::CreateOffscreen(dynamic, nullptr, Layout(32, 32), 0, 1);
  o->SetBlur(true);
  o->Render();
  EXPECT_EQ(ImagePixel(*o, 10, 10).a, 0) << "the lit pixel is spread away";
  EXPECT_GT(ImagePixel(*o, 11, 11).a, 0);

  // With the shaders reset, the blur shader can't be found. The error comes from SetBlur itself,
  // not from a later Render, and its message names the shader.
  engine::Shader::ResetForTest();
  auto other = Offscreen::CreateOffscreen(nullptr, nullptr, Layout(32, 32), 0, 1);
  try {
    other->SetBlur(true);
    FAIL() << "no error";
  } catch (const sys::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), String(u"BlurEffectConeTaps.shader が見つかりません"));
  }
}

TEST_F(OffscreenTest, ADisposedOffscreenDoesNothing) {
  auto o = Offscreen::CreateOffscreen(nullptr, nullptr, Layout(32, 32), 0, 1);
  // Counted while o is alive. The pointer is still held after Dispose, so it is disposal, not
  // destruction, that lowers the count.
  const int32_t live = Offscreen::GetLiveCount();
  o->Dispose();
  EXPECT_TRUE(o->IsDisposed());
  EXPECT_TRUE(o->IsEmpty());
  EXPECT_EQ(Offscreen::GetLiveCount(), live - 1);
  EXPECT_FALSE(o->Resize(64, 64, -1, -1, true));
  EXPECT_NO_THROW(o->Render());
  EXPECT_NO_THROW(o->Clear(Graphics::RED));
}

TEST_F(OffscreenTest, RenderingStampsTheImagesItDrawsAlsoWhenItKeepsThePicture) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  const auto picture = std::make_shared<Image>(texture);
  bool redraw = true;
  auto dynamic = [&](Graphics& g, Offscreen& o) {
    if (!redraw) return false;
    o.Clear(0);
    g.DrawImage(picture, 0, 0);
    return true;
  };
  auto o = Offscreen::CreateOffscreen(dynamic, nullptr, Layout(32, 32), 0, 1);
  const int32_t frame = Config::checkCount_.load();
  const auto restore = sys::ScopeGuard([frame] { Config::checkCount_ = frame; });
  Config::checkCount_ = 500;
  o->Render();
  EXPECT_EQ(picture->GetCheckCount(), 500);
  // DrawImage is not reached in this render, yet the stamp must move from 500 to 501, so the
  // offscreen has to remember which images its last drawn picture used.
  redraw = false;
  Config::checkCount_ = 501;
  o->Render();
  EXPECT_EQ(picture->GetCheckCount(), 501) << "the kept picture still shows the image";
}

TEST_F(OffscreenTest, TheImageCarriesTheTextsOfTheLastRenderPlacedByTheDynamicTransform) {
  bool redraw = true;
  bool text = true;
  auto dynamic = [&](Graphics& g, Offscreen& o) {
    if (!redraw) return false;
    o.Clear(0);
    if (text) g.DrawString(u"A", 5, 6, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    return true;
  };
  auto o = Offscreen::CreateOffscreen(dynamic, nullptr, Layout(32, 32), 0, 2);
  // The translation is in texture pixels with y pointing up, so -4 moves the text down. Positions
  // are scaled first and moved afterwards: 5 * 2 + 3 = 13 and 6 * 2 + 4 = 16.
  o->SetDynamicsTransform(engine::Matrix4x4::Translate(3, -4, 0));
  o->Render();
  const Image& image = *o->Image();
  ASSERT_EQ(image.GetTextRenderTasksNum(), 1);
  EXPECT_EQ(image.GetTextRenderTasks()[0].X, 13.0f) << "5 at density 2, moved 3 right";
  EXPECT_EQ(image.GetTextRenderTasks()[0].Y, 16.0f) << "6 at density 2, moved 4 down";
  // Applying the transform again to the kept text would make X 16.
  redraw = false;
  o->Render();
  EXPECT_EQ(image.GetTextRenderTasksNum(), 1) << "a kept picture keeps its texts";
  EXPECT_EQ(image.GetTextRenderTasks()[0].X, 13.0f) << "placed once only";
  redraw = true;
  text = false;
  o->Render();
  EXPECT_EQ(image.GetTextRenderTasksNum(), 0) << "each render records its own texts";
}

}  // namespace
}  // namespace orvel
namespace orvel {
namespace {
TEST_F(OffscreenTest, StaticAndDynamicMeshesMergeByQueueDynamicFirstOnATie) {
  // Both callbacks fill the same square, so its colour tells the drawing order. With equal queues
  // the static blue covers the dynamic red and red reads 0; with dynamic queue 1 the red comes
  // last and reads 255.
  struct Case {
    const char* label;
    int32_t dynamicQueue;
    int32_t want;  // red channel of the overlap: the one drawn last wins
  };
  const Case cases[] = {{"equal queues: dynamic, then static", 0, 0}, {"dynamic queue above", 1, 255}};
  for (const Case& c : cases) {
    auto dynamic = [&](Graphics& g, Offscreen& o) {
      o.Clear(0);
      g.SetRenderQueue(c.dynamicQueue);
      g.FillRect(0, 0, 10, 10, Graphics::RED);
      return true;
    };
    auto statics = [](Graphics& g, Offscreen&) {
      g.FillRect(0, 0, 10, 10, Graphics::BLUE);
      return true;
    };
    auto o = Offscreen::CreateOffscreen(dynamic, statics, Layout(32, 32), 0, 1);
    o->Render();
    EXPECT_EQ(ImagePixel(*o, 5, 5).r, c.want) << c.label;
    o->Dispose();
  }
}
}  // namespace
}  // namespace orvel
namespace orvel {
namespace {
TEST_F(OffscreenTest, OneShotRenderingFillsAnImageOfAnySize) {
  // 40 x 20 is no power of two: the one-shot render draws into the given texture as it is, without
  // a layout to choose a size.
  auto texture = std::make_shared<engine::Texture2D>(40, 20);
  auto image = std::make_shared<Image>(texture);
  const int32_t live = Offscreen::GetLiveCount();
  bool renderingInside = false;
  Offscreen::Render(image, [&renderingInside](Graphics& g, Offscreen&) {
    g.FillRect(0, 0, 10, 5, Graphics::GREEN);
    renderingInside = IApplication::GetCurrentApp()->IsRendering();
    return true;
  });
  EXPECT_TRUE(renderingInside) << "the application counts an offscreen's render as rendering";
  EXPECT_FALSE(IApplication::GetCurrentApp()->IsRendering());
  EXPECT_EQ(Offscreen::GetLiveCount(), live) << "the temporary offscreen is gone";
  // Rows are stored bottom first: (0, 0) is index 19 * 40 = 760, and (9, 4), the last pixel of the
  // 10 x 5 fill, is 15 * 40 + 9 = 609.
  auto at = [&](int32_t x, int32_t y) { return texture->Data()[static_cast<size_t>(19 - y) * 40 + static_cast<size_t>(x)]; };
  EXPECT_EQ(at(0, 0).g, 128);
  EXPECT_EQ(at(9, 4).g, 128);
  EXPECT_EQ(at(10, 4).a, 0) << "cleared to transparent black";
  EXPECT_EQ(at(0, 5).a, 0);
}
}  // namespace
}  // namespace orvel
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/MeshManager.h"
namespace orvel {
namespace {
TEST_F(OffscreenTest, AlteringTheStaticContentKeepsItAndTakesOutDeletedRecords) {
  int statics = 0;
  std::shared_ptr<MeshRecord> blue;
  // Blue is drawn inside a mesh record and green outside it, so deleting the record can take out
  // blue alone. The counter tells whether the static content was painted anew.
  auto statik = [&](Graphics& g, Offscreen&) {
    ++statics;
    g.BeginMeshRecord();
    g.FillRect(0, 0, 4, 4, Graphics::BLUE);
    blue = g.EndMeshRecord();
    g.FillRect(20, 0, 4, 4, Graphics::GREEN);
    return true;
  };
  // The target is cleared in each render, so what shows afterwards was drawn from the kept static
  // meshes and is not left over in the texture.
  auto dynamic = [](Graphics&, Offscreen& o) {
    o.Clear(0);
    return true;
  };
  auto o = Offscreen::CreateOffscreen(dynamic, statik, Layout(32, 32), 0, 1);
  o->Render();
  ASSERT_EQ(statics, 1);
  EXPECT_EQ(ImagePixel(*o, 1, 1).b, 255);
  EXPECT_GT(ImagePixel(*o, 21, 1).g, 0);
  ASSERT_TRUE(blue);
  ASSERT_TRUE(blue->Delete());
  o->Render();
  EXPECT_EQ(ImagePixel(*o, 1, 1).a, 0) << "the deleted record is taken out at the next render";
  EXPECT_GT(ImagePixel(*o, 21, 1).g, 0) << "the rest of the static content stays";
  EXPECT_EQ(statics, 1) << "without drawing the static content again";

  o->RenderAlterStatics([](Graphics& g, Offscreen&) {
    g.FillRect(10, 10, 4, 4, Graphics::RED);
    return true;
  });
  EXPECT_FALSE(o->IsEmpty());
  o->Render();
  EXPECT_EQ(ImagePixel(*o, 11, 11).r, 255) << "the altering paint appends";
  EXPECT_GT(ImagePixel(*o, 21, 1).g, 0) << "to what the static meshes keep";
  EXPECT_EQ(statics, 1);
}

TEST_F(OffscreenTest, TouchAreasOfARenderAreHeldUntilARenderDrawsAgainAndLandWhereTheImageIsDrawn) {
  SurfaceBase surface;
  surface.SetRegistTouch(true);
  bool redraw = true;
  bool record = true;
  // The position is relative to the offscreen. The hasCount of the area and of its option count
  // the holds on them, which lets the test see the image drop its own.
  auto area = std::make_shared<TouchComponent>();
  area->id = 4;
  area->x = 2;
  area->y = 3;
  area->width = 5;
  area->height = 6;
  area->option = std::make_shared<TouchOption>();
  auto dynamic = [&](Graphics&, Offscreen& o) {
    if (!redraw) return false;
    o.Clear(0);
    if (record) {
      // The recorder takes the holds the image keeps.
      area->hasCount += 1;
      area->option->hasCount += 1;
      o.Image()->AddTouchTask(&surface, area);
    }
    return true;
  };
  auto o = Offscreen::CreateOffscreen(dynamic, nullptr, Layout(32, 32), 0, 1);
  o->Render();
  ASSERT_EQ(o->Image()->GetTouchTasksNum(), 1);
  EXPECT_EQ(area->hasCount, 1);

  Graphics screen;
  screen.Init();
  const auto dispose = sys::ScopeGuard([&] { screen.Dispose(false); });
  // Drawing the image hands its areas to the surface, shifted by the image's position: 2 + 40 = 42
  // and 3 + 50 = 53.
  screen.DrawImage(o->Image(), 40, 50);
  ASSERT_EQ(surface.GetComponentLength(), 1);
  EXPECT_EQ(surface.GetComponent(0)->x, 42);
  EXPECT_EQ(surface.GetComponent(0)->y, 53);

  redraw = false;
  record = false;
  o->Render();
  EXPECT_EQ(o->Image()->GetTouchTasksNum(), 1) << "a kept picture keeps its areas";
  EXPECT_EQ(area->hasCount, 1);
  ASSERT_EQ(o->GetTouchComponentBuffer().size(), 1u);

  // This render draws but records no area, so the old one must be released with nothing to replace
  // it. If the render after it released the area again, the count would be -1.
  redraw = true;
  o->Render();
  EXPECT_EQ(o->Image()->GetTouchTasksNum(), 0) << "each render records its own areas";
  EXPECT_EQ(area->hasCount, 0) << "the image let go of the area";
  EXPECT_EQ(area->option->hasCount, 0) << "and of its option";
  o->Render();
  EXPECT_EQ(area->hasCount, 0) << "released once only";
}
}  // namespace
}  // namespace orvel

namespace orvel {
namespace {

// An application with one form in a form manager of its own, whose repaint
// notes itself in the steps the offscreens' renders also note.
class FrameApp final : public IApplication {
 public:
  // The member fm is already constructed when this body runs, so GetFormManager can hand out its
  // address from Init onwards. The destructor calls Init(nullptr) and resets JThread, so the next
  // test does not inherit this application.
  FrameApp() {
    JThread::ResetForTest();
    Init(this);
    RecordUiThread();
    MarkCreated();
    OnFocusChange(true);
    // An application without forms ends at its next frame.
    fm.Push(std::make_shared<FormBase>(1));
  }
  ~FrameApp() override {
    Init(nullptr);
    JThread::ResetForTest();
  }
  void OnUpdate() override {}
  void OnDraw() override { steps.push_back("repaint"); }
  FormManagerBase* GetFormManager() override { return &fm; }

  std::vector<std::string> steps;
  FormManagerBase fm;
};

// The app_ declared here hides the base fixture's member of the same name. The base one is
// constructed first, so FrameApp is the last to call Init, and its frames are the ones the tests
// drive.
class OffscreenFrameTest : public OffscreenTest {
 protected:
  // One frame of the engine: update, after-frame step, pre-render step and
  // the repaint.
  void Frame() {
    // OnFrameUpdate has to come first, as the offscreens render once per update: a further
    // OnPreRender without one draws nothing. OnGuiEvent leads to OnDraw, so "repaint" closes the
    // frame in steps.
    app_.OnFrameUpdate();
    app_.OnAfterFrame();
    app_.OnPreRender();
    app_.OnGuiEvent(engine::GuiEvent{});
  }
  // A dynamic render that notes itself as `name` and fills the rectangle
  // (x, y, 4, 4) with `color` unless `keep` is set.
  Offscreen::RenderMethod Filler(std::string name, const int32_t& color, const bool& keep, int32_t x = 0,
                                 int32_t y = 0) {
    // name, x and y are copied, but color and keep are held by reference so that tests can change
    // them between frames. Pass named locals that outlive the last render; a temporary would leave
    // a dangling reference.
    return [this, name, &color, &keep, x, y](Graphics& g, Offscreen& o) {
      // Noted before the check of keep, so a render that keeps its picture is counted too.
      app_.steps.push_back(name);
      if (keep) return false;
      o.Clear(0);
      g.FillRect(static_cast<float>(x), static_cast<float>(y), 4, 4, color);
      return true;
    };
  }
  static engine::Color32 ImagePixel(const Offscreen& o, int32_t x, int32_t y) {
    const auto& t = o.Image()->GetTexture2D();
    return t->Data()[static_cast<size_t>(t->GetHeight() - 1 - y) * static_cast<size_t>(t->GetWidth()) +
                     static_cast<size_t>(x)];
  }
  FrameApp app_;
};

TEST_F(OffscreenFrameTest, EachFrameRendersTheDynamicContentOnceBeforeTheRepaint) {
  int32_t color = Graphics::RED;
  bool keep = false;
  // a is created first but has order 5 against b's 1, so the expected steps show that the order
  // argument decides, not the time of creation.
  auto a = Offscreen::CreateOffscreen(Filler("a", color, keep), nullptr, Layout(32, 32), 5, 1);
  auto b = Offscreen::CreateOffscreen(Filler("b", color, keep), nullptr, Layout(32, 32), 1, 1);
  EXPECT_TRUE(a->IsEmpty());
  Frame();
  EXPECT_EQ(app_.steps, (std::vector<std::string>{"b", "a", "repaint"})) << "the lower order first";
  EXPECT_FALSE(a->IsEmpty());
  EXPECT_EQ(ImagePixel(*a, 1, 1).r, 255);
  app_.steps.clear();
  app_.OnPreRender();
  EXPECT_TRUE(app_.steps.empty()) << "once per frame update";
  Frame();
  Frame();
  EXPECT_EQ(app_.steps, (std::vector<std::string>{"b", "a", "repaint", "b", "a", "repaint"}));
}

TEST_F(OffscreenFrameTest, NothingRendersWhileTheFormManagerChangesForms) {
  int32_t color = Graphics::RED;
  bool keep = false;
  auto o = Offscreen::CreateOffscreen(Filler("render", color, keep), nullptr, Layout(32, 32), 0, 1);
  auto form = std::make_shared<FormBase>(1);
  // The call with true starts a form change and the one with false ends it. In between, frames
  // still repaint, but the offscreen's callback isn't run and its image stays empty.
  app_.fm.ChangeCurrentForm(form, true);
  ASSERT_TRUE(app_.fm.IsFormChanging());
  Frame();
  Frame();
  EXPECT_EQ(app_.steps, (std::vector<std::string>{"repaint", "repaint"})) << "the frames ran without it";
  EXPECT_TRUE(o->IsEmpty());
  app_.fm.ChangeCurrentForm(form, false);
  ASSERT_FALSE(app_.fm.IsFormChanging());
  app_.steps.clear();
  Frame();
  EXPECT_EQ(std::count(app_.steps.begin(), app_.steps.end(), "render"), 1) << "the first frame after the change";
  EXPECT_FALSE(o->IsEmpty());
}

TEST_F(OffscreenFrameTest, TheLayoutIsAskedEveryFrameAndAResizeTakesEffectInThatFrame) {
  int32_t color = Graphics::BLUE;
  bool keep = false;
  int32_t width = 32;
  int32_t asked = 0;
  auto layout = [&](int32_t& w, int32_t& h, int32_t& format, int32_t& filter) {
    ++asked;
    w = width;
    h = 32;
    format = -1;
    filter = -1;
  };
  // The rectangle at x 100 fits only the wider texture.
  auto o = Offscreen::CreateOffscreen(Filler("render", color, keep, 100, 2), nullptr, layout, 0, 1);
  EXPECT_EQ(asked, 1) << "at creation";
  Frame();
  Frame();
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(o->Width(), 32);
  const auto before = o->Image();
  // 200 rounds up to 256, wide enough for the rectangle at x 100 to 103. Blue at (101, 3) after a
  // single Frame shows that the layout is asked before that frame's render.
  width = 200;
  Frame();
  EXPECT_EQ(o->Width(), 256);
  EXPECT_NE(o->Image(), before) << "a new texture and image";
  EXPECT_FALSE(o->IsEmpty()) << "the resized target was rendered in the same frame";
  EXPECT_EQ(ImagePixel(*o, 101, 3).b, 255);
}

TEST_F(OffscreenFrameTest, ARenderThatDrawsNothingKeepsThePreviousPicture) {
  int32_t color = Graphics::RED;
  bool keep = false;
  auto o = Offscreen::CreateOffscreen(Filler("render", color, keep), nullptr, Layout(32, 32), 0, 1);
  Frame();
  ASSERT_EQ(ImagePixel(*o, 1, 1).r, 255);
  // Blue is chosen while keep is set, so an unwanted repaint would change the pixel. The count of
  // 3 is one frame that drew and two that declined.
  color = Graphics::BLUE;
  keep = true;
  Frame();
  Frame();
  EXPECT_EQ(std::count(app_.steps.begin(), app_.steps.end(), "render"), 3) << "offered a redraw every frame";
  EXPECT_FALSE(o->IsEmpty());
  EXPECT_EQ(ImagePixel(*o, 1, 1).r, 255) << "the kept picture";
  EXPECT_EQ(ImagePixel(*o, 1, 1).b, 0);
  keep = false;
  Frame();
  EXPECT_EQ(ImagePixel(*o, 1, 1).b, 255);
  EXPECT_EQ(ImagePixel(*o, 1, 1).r, 0);
}

TEST_F(OffscreenFrameTest, DisposedAndReleasedOffscreensAreSkipped) {
  int32_t color = Graphics::RED;
  bool keep = false;
  auto gone = Offscreen::CreateOffscreen(Filler("gone", color, keep), nullptr, Layout(32, 32), 0, 1);
  auto released =
      Offscreen::CreateOffscreen(Filler("released", color, keep), nullptr, Layout(32, 32), 0, 1);
  auto live = Offscreen::CreateOffscreen(Filler("live", color, keep), nullptr, Layout(32, 32), 0, 1);
  gone->Dispose();
  EXPECT_FALSE(gone->GetCamera()->IsEnabled());
  // This one is disposed and its pointer dropped as well, while gone stays held; neither may note
  // a step in the frame.
  released->Dispose();
  released.reset();
  Frame();
  EXPECT_EQ(app_.steps, (std::vector<std::string>{"live", "repaint"}));
  EXPECT_TRUE(gone->IsEmpty());
}

TEST_F(OffscreenFrameTest, AFailingLayoutLeavesTheOtherOffscreensToTheirFrames) {
  int32_t color = Graphics::RED;
  bool keep = false;
  bool fail = false;
  auto layout = [&](int32_t& w, int32_t& h, int32_t& format, int32_t& filter) {
    // Creation needs a working layout, so fail is set afterwards. The exception must be caught
    // within the frame steps, because one escaping Frame would end the test.
    if (fail) throw sys::InvalidOperationException(u"no layout");
    w = h = 32;
    format = filter = -1;
  };
  auto failing = Offscreen::CreateOffscreen(Filler("failing", color, keep), nullptr, layout, 0, 1);
  auto other = Offscreen::CreateOffscreen(Filler("other", color, keep), nullptr, Layout(32, 32), 0, 1);
  fail = true;
  Frame();
  Frame();
  EXPECT_EQ(std::count(app_.steps.begin(), app_.steps.end(), "other"), 2);
  // Creating an offscreen does not render it, so this single step comes from a Frame even though
  // the layout already throws by then.
  EXPECT_EQ(std::count(app_.steps.begin(), app_.steps.end(), "failing"), 1)
      << "rendered in the frame of its creation only";
}

TEST_F(OffscreenFrameTest, TheOneShotRenderStaysOutOfTheFrames) {
  auto texture = std::make_shared<engine::Texture2D>(8, 8);
  const auto image = std::make_shared<Image>(texture);
  int32_t renders = 0;
  // The callback runs once inside Render and not again in the Frame below. The live count of 0
  // shows that no offscreen was left for the frames to pick up.
  Offscreen::Render(image, [&](Graphics& g, Offscreen&) {
    ++renders;
    g.FillRect(0, 0, 2, 2, Graphics::WHITE);
    return true;
  });
  EXPECT_EQ(renders, 1);
  Frame();
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(Offscreen::GetLiveCount(), 0);
}

}  // namespace
}  // namespace orvel

namespace graphicstest {
namespace {

class OffscreenTextTest : public ScreenTextFixture {
 protected:
  // The offscreens are disposed before the base fixture runs its own teardown.
  void TearDown() override {
    Offscreen::DisposeAll();
    Offscreen::ResetForTest();
    ScreenTextFixture::TearDown();
  }
};

// The picture holds no glyphs: its texts are drawn where the image lands, at
// the size it is drawn at, so a picture made at density 1 and shown larger
// keeps its texts as sharp as texts drawn straight.
TEST_F(OffscreenTextTest, ATextOfThePictureIsDrawnAtTheScaleTheImageIsShownAt) {
  auto o = Offscreen::CreateOffscreen(
      [](Graphics& og, Offscreen& off) {
        off.Clear(0, 0, 0, 255);
        og.SetFont(std::make_shared<Font>());
        og.SetColor(Graphics::WHITE);
        og.DrawString(u"AB", 5, 6, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
        return true;
      },
      nullptr,
      [](int32_t& w, int32_t& h, int32_t& format, int32_t& filter) {
        w = 64;
        h = 32;
        format = static_cast<int32_t>(Image::Format::RGB24);
        filter = 0;
      },
      0, 1);
  o->Render();
  ASSERT_EQ(o->Image()->GetTextRenderTasksNum(), 1);
  // Each round compares two whole screens: the image drawn at this scale, and the same text drawn
  // directly with a scaled font at the scaled place. At scale 2 the direct text starts at 40 + 10
  // = 50 and 50 + 12 = 62.
  for (const float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    ClearScreen();
    g.ResetRender();
    g.SetFont(std::make_shared<Font>());
    g.DrawScaledImage(o->Image(), 40, 50, 64 * scale, 32 * scale, 0, 0, 64, 32);
    const auto shown = Screen();
    ClearScreen();
    g.ResetRender();
    auto font = std::make_shared<Font>();
    // The cast cuts off decimals, and the 0.01 keeps a product just below a whole number from
    // losing a pixel: a height of 20 at scale 2 gives 40.01 and then 40.
    font->SetSize(static_cast<int32_t>(scale * static_cast<float>(font->GetHeight()) + 0.01f), false);
    g.SetFont(font);
    g.SetColor(Graphics::WHITE);
    g.DrawString(u"AB", 40 + 5 * scale, 50 + 6 * scale, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    // Two blank screens would also be equal, so some lit pixels are required.
    EXPECT_GT(Lit(), 0);
    EXPECT_TRUE(shown == Screen()) << "as if drawn straight at that size";
  }
}

}  // namespace
}  // namespace graphicstest
