// A screen of Japanese text (colour tags, ruby, outline, shadow, a balloon)
// drawn by the software device with the system's Japanese font through the
// headless host, compared pixel for pixel with the kept picture. Setting
// SKYBASE_WRITE_GOLDEN writes the picture instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/font/FontAsset.h"
#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/host/Png.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Balloon.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/FormSurface.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

// A balloon of white filled rectangles: corners 4 wide, a top row 6 high, a
// bottom row 9 high and a tail.
std::shared_ptr<Seb> BalloonBank() {
  struct Slice {
    int16_t w, h;
    uint32_t color;
  };
  constexpr uint32_t body = 0xFFFFFFFFu;
  // Nine pieces in three rows of left, middle and right, then the tail. The position in this array
  // becomes the frame number of the record, so the order must be kept.
  const Slice slices[10] = {{4, 6, body}, {2, 6, body}, {4, 6, body}, {4, 2, body}, {2, 2, body},
                            {4, 2, body}, {4, 9, body}, {2, 9, body}, {4, 9, body}, {8, 8, body}};
  std::vector<democontent::bank::Rec> recs;
  for (int16_t f = 0; f < 10; ++f) {
    democontent::bank::Rec r;
    r.frame = f;
    // This id makes the record a rectangle filled with its colour, so the bank needs no texture.
    r.tex = static_cast<int16_t>(Seb::TEXID_FRECT);
    r.w = slices[f].w;
    r.h = slices[f].h;
    r.color = slices[f].color;
    recs.push_back(r);
  }
  return std::make_shared<Seb>(democontent::bank::Bank(1, 10, {recs}));
}

// The one form of the test. Draw uses fixed positions, sizes and colours and the form holds no
// changing state, so the picture depends only on the text and drawing code and on the font.
class TextScreen final : public FormBase {
 public:
  TextScreen() : FormBase(0) {}
  bool Update() override { return true; }
  void Draw(Graphics& g) override {
    // Covers the whole 240 x 280 surface first, so nothing drawn earlier shows through.
    g.FillRect(0, 0, 240, 280, Graphics::GetColorOfRGB(24, 32, 64));
    g.PushFont(16);
    g.SetColor(Graphics::WHITE);
    g.DrawString2(u"<co=ffd040>黄色</co>と<co=60c0ff>青</co>の文字", 8, 8);
    // Size 22 holds for the ruby line only; the matching PopFont returns to 16 for the lines that
    // follow. Each push needs its pop, or the wrong size would reach the later text.
    g.PushFont(22);
    TextLayout::Draw(g, u"<ruby=かん/じ>漢字</ruby>に<ruby=よ>読</ruby>みがな", 8, 44, -1, -1, Graphics::WHITE, 0,
                     17, true);
    g.PopFont();
    // Set again so that the next lines do not depend on the colour the layout drawing left behind.
    g.SetColor(Graphics::WHITE);
    g.DrawStringBold(u"縁取りの文字", 8, 80, Graphics::GetColorOfRGB(200, 40, 40));
    g.DrawStringShadow(u"影付きの文字", 8, 110, Graphics::GetColorOfRGB(120, 120, 160));
    // The anchor centres the text on x = 120, the middle of the surface, and the two sizes share
    // one line.
    g.DrawString2(u"<po=c><si=12>小さく</si>大きく", 120, 140, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    g.PopFont();
    Balloon balloon(u"こんにちは！", Balloon::COLOR_BLACK);
    balloon.Seb = seb_;
    balloon.FontSize = 12;
    balloon.Draw(g, 120, 240);
  }

 private:
  std::shared_ptr<Seb> seb_ = BalloonBank();
};

// Runs the form through the form manager on a surface of the same size as the headless screen.
// Thread and engine state is static, so it is reset before the application registers itself and
// again after it has withdrawn.
class TextScreenApp final : public IApplication {
 public:
  TextScreenApp() {
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  ~TextScreenApp() override {
    // The application withdraws before the resets, so nothing keeps pointing at an object that is
    // being destroyed.
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  const Config::Overrides* GetConfiguration() const override {
    // Static, because the caller receives a pointer that must outlive this call.
    static const Config::Overrides config{{u"OMBRA_EDITOR", false}};
    return &config;
  }
  void OnCreate() override {
    SetScaleRatio(100);
    Canvas::GetInstance().SetSurfaceManager(&surfaces);
    fm.Push(std::make_shared<TextScreen>());
  }
  void OnUpdate() override { fm.Execute(); }
  void OnDraw() override { fm.OnDraw(); }
  // Declared before the surface manager, which is built with a reference to it. Members are
  // constructed in this order and destroyed in reverse.
  FormManagerBase fm;
  testsupport::FormSurfaceManager surfaces{fm, 240, 280};
};

TEST(TextScreenGolden, JapaneseTextRubyOutlinesAndABalloonMatchTheKeptPicture) {
  // Other tests may have registered the fixed face. The fonts and the measured layouts are dropped
  // along with it, as they could still hold its widths.
  engine::FontAsset::ResetResources();  // the system's Japanese font
  Font::ResetStatics();
  TextLayout::ClearCache();
  Canvas::ResetForTest();
  testsupport::TempFolder temp;
  const std::string shot = (temp.Path() / "text_screen.png").string();
  {
    TextScreenApp app;
    engine::Host host(app);
    engine::HeadlessOptions o;
    o.frames = 4;
    o.width = 240;
    o.height = 280;
    // A virtual clock with a fixed start gives each run the same times, whatever the speed of the
    // machine.
    o.clock = std::make_shared<sys::VirtualClock>(1000);
    o.screenshots.push_back({3, shot});
    host.RunHeadless(o);
  }
  // The canvas was given a pointer to the application's surface manager, which is gone after the
  // block above.
  Canvas::ResetForTest();
  const std::filesystem::path golden = testsupport::SourceDir() / "tests/framework/graphics/golden/text_screen.png";
  // A writing run ends as skipped, not passed, because it compared nothing.
  if (std::getenv("SKYBASE_WRITE_GOLDEN") != nullptr) {
    std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  const engine::FrameImage want = engine::ReadPng(golden.string());
  const engine::FrameImage got = engine::ReadPng(shot);
  // The sizes must agree before the loops, which read both pictures by the height and stride of
  // the kept one.
  ASSERT_EQ(got.Width(), want.Width());
  ASSERT_EQ(got.Height(), want.Height());
  // Counts bytes, not pixels, so one wrong pixel can add several. Counting to the end instead of
  // stopping at the first shows how far the pictures differ.
  int32_t differing = 0;
  for (int32_t y = 0; y < want.Height(); ++y) {
    for (int32_t x = 0; x < want.Stride(); ++x) differing += got.Row(y)[x] != want.Row(y)[x] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << "bytes that differ from the kept picture";
}

}  // namespace
}  // namespace orvel
