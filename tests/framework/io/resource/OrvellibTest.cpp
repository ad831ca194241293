// The framework pack's shared drawings on the software device's screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/lang/Language.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

using Px = engine::Color32;
using democontent::bank::Bank;
using democontent::bank::Img;

// One surface over the screen whose drawing is the test's.
class DrawSurface final : public SurfaceBase {
 public:
  void Draw(Graphics& g) override {
    // An empty std::function throws when it is called, so a surface that was given no drawing
    // paints nothing instead.
    if (draw) draw(g);
  }
  std::function<void(Graphics&)> draw;
};

// Owns the one DrawSurface of a test and drives a full repaint on it, so that drawings can
// register touch areas as they would in an application.
class DrawSurfaceManager final : public SurfaceManagerBase {
 public:
  DrawSurfaceManager() : surface(std::make_shared<DrawSurface>()) { GetSurfaceList().push_back(surface); }
  void AdjustSurfaceLayout() override { surface->SetSize(320, 240); }
  // One repaint inside the registration bracket.
  void Paint(Graphics& g) {
    // The surface gets its 320 x 240 size first, then the areas of the last repaint are dropped.
    // Drawing has to happen between BeginTouchRegist and EndTouchRegist, because the drawings
    // under test register their areas while they draw.
    DoAdjustSurfaceLayout();
    ClearTouchComponent();
    BeginTouchRegist(g);
    Draw(g);
    EndTouchRegist(g);
  }
  std::shared_ptr<DrawSurface> surface;
};

class OrvellibTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so clock_ exists before scoped_ takes it. From then on
  // time moves when a test calls Advance, which is what makes the spinner's frame numbers exact.
  OrvellibTest() : clock_(std::make_shared<sys::VirtualClock>(5'000'000)), scoped_(clock_) {}
  // The render device, materials, canvas and Orvellib keep static state, so they are reset before
  // the graphics context is initialised. The screen ends up opaque black, the state LitBounds
  // takes as "nothing drawn".
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Canvas::ResetForTest();
    Orvellib::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    // The length is the highest picture index plus one, so IMG_TOUCH_EFFECT itself is a valid
    // slot. White 80 x 80 pictures make whatever is drawn from them show up against black.
    pack->img = Array<std::shared_ptr<Image>>(Orvellib::IMG_TOUCH_EFFECT + 1);
    for (int32_t i = 0; i < pack->img.Length(); ++i) pack->img[i] = resourcetest::WhitePicture(80, 80);
    // The bank slots start out null; a test fills the one it draws with SetBank.
    pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::REVIEW + 1);
  }
  void TearDown() override {
    g.Dispose(false);
    MaterialManager::ResetForTest();
    Orvellib::ResetForTest();
    Canvas::ResetForTest();
  }
  // Parses the bytes into a bank and puts it in the pack's slot. The bank is tied to the pack
  // because its records name pictures by index and need the pack's img array to find them.
  void SetBank(int32_t index, const sys::ByteArray& bytes) {
    auto bank = std::make_shared<Seb>(bytes);
    bank->SetResource(pack);
    pack->seb[index] = bank;
  }
  // Gives the box around the non-black pixels as left, top, right, bottom, with right and bottom
  // exclusive: an 8 x 8 mark at (120, 100) gives {120, 100, 128, 108}. On a black screen right and
  // bottom stay -1, so the tests read element 2 as "nothing drawn".
  static std::array<int32_t, 4> LitBounds() {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    std::array<int32_t, 4> b{1 << 30, 1 << 30, -1, -1};
    for (int32_t y = 0; y < s->GetHeight(); ++y) {
      for (int32_t x = 0; x < s->GetWidth(); ++x) {
        // The pixel rows are stored bottom-up while the drawing coordinates run top-down, so row y
        // is read from height - 1 - y.
        const Px p = s->Data()[static_cast<size_t>(s->GetHeight() - 1 - y) * static_cast<size_t>(s->GetWidth()) +
                               static_cast<size_t>(x)];
        // Alpha is left out of the test, since the clear colour is black with full alpha and would
        // otherwise count as lit.
        if ((p.r | p.g | p.b) == 0) continue;
        b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1), std::max(b[3], y + 1)};
      }
    }
    return b;
  }

  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TestApplication app;
  std::shared_ptr<ResourceManager> pack = std::make_shared<ResourceManager>();
  Graphics g;  // the frame context
};

// The first draw sets the starting time. Then 350 ms give three steps of 100 with 50 left over,
// and another 50 ms complete the fourth step. A gap of 10001 ms lies just past the ten-second
// limit and puts the frame back to 0.
TEST_F(OrvellibTest, TheSpinnerStepsEveryHundredMillisecondsAndRestartsAfterTenSeconds) {
  Orvellib::DrawConnectingAnim(g, 50, 50, false);
  EXPECT_EQ(Orvellib::GetConnectingFrame(), 0);
  clock_->Advance(350);
  Orvellib::DrawConnectingAnim(g, 50, 50, false);
  EXPECT_EQ(Orvellib::GetConnectingFrame(), 3) << "three steps, 50 ms carried";
  clock_->Advance(50);
  Orvellib::DrawConnectingAnim(g, 50, 50, false);
  EXPECT_EQ(Orvellib::GetConnectingFrame(), 4) << "the carried remainder counts";
  clock_->Advance(10001);
  Orvellib::DrawConnectingAnim(g, 50, 50, false);
  EXPECT_EQ(Orvellib::GetConnectingFrame(), 0);
  // The fixture's pack was never handed over with SetResource, so the frame count runs on while
  // the screen stays black.
  EXPECT_EQ(LitBounds()[2], -1) << "without a pack nothing is drawn";
}

// Frame 17 wraps to 17 - 16 = 1. The picture of frame 1 sits 20 pixels to the right of the point,
// so the lit box starts at 120; frame 0 would have started at 100.
TEST_F(OrvellibTest, TheNewMarkWrapsItsFrameAtSixteen) {
  SetBank(Orvellib::NEW, Bank(1, 16, {{Img(0, 0, 0, 8, 8), Img(1, 20, 0, 8, 8)}}));
  Orvellib::SetResource(pack);
  Orvellib::DrawNewText(g, 100, 100, 17, 1);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{120, 100, 128, 108}));
}

TEST_F(OrvellibTest, TheTouchRippleFadesAndGrows) {
  Orvellib::SetResource(pack);
  app.SetScaleRatio(100);
  // The last frame is drawn first because the screen is not cleared between the two draws: after
  // the visible one, an empty draw could no longer be told apart.
  Orvellib::DrawTouchEffect(g, 100, 100, 10, 10);
  EXPECT_EQ(LitBounds()[2], -1) << "at the last frame nothing";
  Orvellib::DrawTouchEffect(g, 100, 100, 0, 10);
  // The ripple is centred on the point: 80 pixels around 100 reach from 60 to 140.
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{60, 60, 140, 140})) << "full strength, 80 wide";
  // The drawing must hand the graphics context back in replace mode, or later drawings would
  // inherit its blending.
  EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
}

TEST_F(OrvellibTest, AGlyphFollowsSwappedOkAndCancelButtons) {
  // The two glyphs differ in their x offset, 0 and 30, so the left edge of the lit box tells which
  // frame was drawn.
  SetBank(Orvellib::BUTTONS_SWITCH, Bank(1, 2, {{Img(0, 0, 0, 8, 8), Img(1, 30, 0, 8, 8)}}));
  Orvellib::SetResource(pack);
  Canvas::GetInstance().SetJoystickKeyReverse(true);
  Orvellib::DrawButtons(g, 100, 100, 0, 0, true);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{130, 100, 138, 108})) << "the OK glyph is frame 1 when swapped";
  Canvas::GetInstance().SetJoystickKeyReverse(false);
}

// A link bank: frame 0 at the point, frame 1 (held) 40 pixels to the right.
sys::ByteArray LinkBank(int32_t frames) {
  std::vector<democontent::bank::Rec> recs;
  // Even frames sit at x 0 and odd ones at x 40, each 20 x 10. Together they cover 0 to 60, the
  // width from which the touch area is computed.
  for (int16_t f = 0; f < frames; ++f) recs.push_back(Img(f, static_cast<int16_t>(40 * (f % 2)), 0, 20, 10));
  return Bank(1, frames, {recs});
}

TEST_F(OrvellibTest, ThePrivacyLinkRegistersItsWidenedAreaAndOpensThePolicyOnRelease) {
  testsupport::ConfigSnapshot config;
  engine::Engine::ResetForTest();
  Config::PID = 25;
  Config::PRIVACY_POLICY_SITE = String(u"https://maker.test/");
  SetBank(Orvellib::PRIVACY_POLICY, LinkBank(2));
  Orvellib::SetResource(pack);
  DrawSurfaceManager surfaces;
  surfaces.surface->draw = [](Graphics& g) {
    Orvellib::DrawPrivacyPolicy(g, 100, 50, 7, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  };
  surfaces.Paint(g);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{100, 50, 120, 60})) << "frame 0 while not held";
  ASSERT_EQ(surfaces.surface->GetComponentLength(), 1);
  const TouchComponentPtr area = surfaces.surface->GetComponent(0);
  // With a margin of 10 on each side, the point (100, 50) gives x 90 and y 40, and the 60 x 10
  // bounds give 80 x 30. The area covers both frames, so it does not move when the link is held.
  EXPECT_EQ((std::array<int32_t, 6>{area->id, area->x, area->y, area->width, area->height, area->value}),
            (std::array<int32_t, 6>{7, 90, 40, 80, 30, 310}))
      << "10 around the bank's bounding rectangle (both frames: 60 x 10)";
  ASSERT_TRUE(area->option && area->option->onTouchEvent);
  EXPECT_TRUE(area->option->Check(TouchOption::FLAG_SAME_ID));
  TouchEvent down(TouchEvent::TYPE_DOWN, area);
  area->option->onTouchEvent(down);
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty()) << "a press opens nothing";
  TouchEvent up(TouchEvent::TYPE_UP, area);
  area->option->onTouchEvent(up);
  ASSERT_EQ(engine::Engine::GetOpenedUrls().size(), 1u);
  // A reverse search limited to position 0 can match at the start alone, so this is a prefix test;
  // what follows the pid is left open.
  EXPECT_EQ(engine::Engine::GetOpenedUrls().back().rfind("https://maker.test/priv.html?pid=25", 0), 0u)
      << engine::Engine::GetOpenedUrls().back();

  // Held, the link shows its frame 1 (40 pixels to the right).
  surfaces.surface->TouchDown(7);
  // Without this clear the pixels of frame 0 would still be lit and the left edge would stay at
  // 100.
  engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  surfaces.Paint(g);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{140, 50, 160, 60})) << "frame 1 while held";

  // A site setting that is no web address opens nothing.
  Config::PRIVACY_POLICY_SITE = String(u"file:///data/");
  // The area was registered while the site was still a web address, so the handler must read the
  // setting at release time. The count of 1 is the page opened earlier.
  area->option->onTouchEvent(up);
  EXPECT_EQ(engine::Engine::GetOpenedUrls().size(), 1u);
  engine::Engine::ResetForTest();
}

TEST_F(OrvellibTest, ThePaymentNoticeShowsOnlyInTheEditorInDebugOrOnTheIPhoneInJapanese) {
  testsupport::ConfigSnapshot config;
  engine::Engine::ResetForTest();
  Config::SETTLEMENT_SITE = String(u"https://service.test");
  Config::PID = 25;
  // Four frames are needed because style 1 starts at frame 2, which LinkBank places at x 0 again.
  SetBank(Orvellib::CURRENCY_POLICY, LinkBank(4));
  Orvellib::SetResource(pack);
  struct Case {
    const char* label;
    bool editor, debug;
    int32_t appliType;
    bool shown;
  };
  const Case cases[] = {
      {"editor", true, false, Config::APPLITYPE_ANDROID, true},
      {"debug build", false, true, Config::APPLITYPE_ANDROID, true},
      {"Android release", false, false, Config::APPLITYPE_ANDROID, false},
      {"iPhone build: in Japanese only", false, false, Config::APPLITYPE_IPHONE, Language::Japanese()},
  };
  for (const Case& c : cases) {
    // These settings are static, so all three are written on each pass and no case inherits a
    // value from the one before.
    Config::OMBRA_EDITOR = c.editor;
    Config::DEBUG = c.debug;
    Config::APPLI_TYPE = c.appliType;
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    DrawSurfaceManager surfaces;
    surfaces.surface->draw = [](Graphics& g) {
      Orvellib::DrawCurrencyPolicy(g, 100, 50, 1, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    };
    surfaces.Paint(g);
    EXPECT_EQ(surfaces.surface->GetComponentLength(), c.shown ? 1 : 0) << c.label;
    if (!c.shown) {
      EXPECT_EQ(LitBounds()[2], -1) << c.label << ": nothing drawn";
      continue;
    }
    const auto bounds = LitBounds();
    EXPECT_EQ(bounds[0], 100) << c.label << ": style 1 draws frame 2 at the point";
    const TouchComponentPtr area = surfaces.surface->GetComponent(0);
    // The last-but-one argument is a style here, not an area id: the call passes 1 and the area
    // still carries id 3. Its x is again 100 less the margin of 10.
    EXPECT_EQ((std::array<int32_t, 3>{area->id, area->x, area->value}), (std::array<int32_t, 3>{3, 90, 561}))
        << c.label;
    TouchEvent up(TouchEvent::TYPE_UP, area);
    area->option->onTouchEvent(up);
    ASSERT_FALSE(engine::Engine::GetOpenedUrls().empty()) << c.label;
    // The pid becomes part of the page name here (gm25), while the privacy link passes it as a
    // query parameter.
    EXPECT_EQ(engine::Engine::GetOpenedUrls().back().rfind(
                  "https://service.test/iphone/settlement/app_gm25_settlement.html", 0),
              0u)
        << engine::Engine::GetOpenedUrls().back();
  }
  engine::Engine::ResetForTest();
}

}  // namespace
}  // namespace orvel
