// The desktop controller layer: its named buttons, the three desktop buttons
// drawn from a small framework pack with their touch areas and clicks, the
// right-click hint and glyph visibility.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/SteamInputManager.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/forms/TrophyManagementForm.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/PlayerPrefs.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestApplication.h"

namespace orvel {

using S = SteamInputManager;

namespace {

using Px = engine::Color32;
using democontent::bank::Bank;
using democontent::bank::Img;

// Makes an image from its pixels, given row by row as the texture stores them. Point sampling
// keeps the colours exact when the image is drawn at another size.
std::shared_ptr<Image> Filled(int32_t w, int32_t h, const std::vector<Px>& pixels) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  texture->SetPixels32(pixels);
  texture->SetFilterMode(engine::FilterMode::Point);
  return std::make_shared<Image>(texture);
}

// One registration of a touch area.
struct Area {
  int32_t id, x, y, w, h, value;
  std::shared_ptr<TouchOption> option;
  // The option is left out of the comparison, so expected areas can be written with nullptr; tests
  // look at the option separately.
  bool operator==(const Area& o) const {
    return id == o.id && x == o.x && y == o.y && w == o.w && h == o.h && value == o.value;
  }
};

// Sets up a desktop with a tiny framework pack whose four images are plain white squares. Touch
// areas go into `areas` instead of onto a surface, so a test can compare them and call their
// handlers directly.
class SteamButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetForTest();
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Config::OMBRA_EDITOR = true;
    // The editor platform decides whether the code under test believes it is on the desktop; one
    // test switches it to Android.
    Config::editorPlatform_.store(static_cast<int32_t>(Platforms::x86));  // the desktop
    Canvas::ResetForTest();
    Orvellib::ResetForTest();
    S::ResetForTest();
    // A review preference left by an earlier run would hide the review button, so it is removed
    // both before and after each test.
    PlayerPrefs::DeleteKey(String(S::PREF_STEAM_REVIEW));
    Graphics::InitGUIGroup();
    g.Init();
    app.SetScaleRatio(100);
    pack->img = Array<std::shared_ptr<Image>>(4);
    for (int32_t i = 0; i < pack->img.Length(); ++i) pack->img[i] = Filled(4, 4, std::vector<Px>(16, Px{255, 255, 255, 255}));
    // REVIEW is the last valid index of the array; the banks not filled below stay null.
    pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::REVIEW + 1);
    // Each button picture is 200 x 100 with its offset (-100, -50): centred.
    for (const int32_t bank : {Orvellib::BUTTON_GAMEPAD, Orvellib::BUTTON_KEYBOARD, Orvellib::BUTTON_REVIEW}) {
      SetBank(bank, Bank(1, 1, {{Img(0, -100, -50, 200, 100)}}));
    }
    // The last argument picks image 2 of the pack, which a later test expects as the mouse
    // picture.
    SetBank(Orvellib::RIGHT_CLICK, Bank(1, 1, {{Img(0, 0, 0, 4, 4, 2)}}));
    Orvellib::SetResource(pack);
  }
  void TearDown() override {
    g.Dispose(false);
    PlayerPrefs::DeleteKey(String(S::PREF_STEAM_REVIEW));
    S::ResetForTest();
    Orvellib::ResetForTest();
    Canvas::ResetForTest();
    MaterialManager::ResetForTest();
    Config::editorPlatform_.store(-1);
    engine::Engine::ResetForTest();
  }
  void SetBank(int32_t index, const sys::ByteArray& bytes) {
    auto bank = std::make_shared<Seb>(bytes);
    bank->SetResource(pack);
    pack->seb[index] = bank;
  }
  // Keeps each registration together with its option. Holding the shared option is what lets a
  // test send events to the button after the draw call has returned.
  S::AddTouchDelegate Recorder() {
    return [this](Graphics&, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                  const std::shared_ptr<TouchOption>& option) { areas.push_back({id, x, y, w, h, value, option}); };
  }
  // Calls the button's own handler with a click event, without any hit test against the area.
  static void Click(const Area& a) {
    TouchEvent click(TouchEvent::TYPE_CLICK, nullptr);
    a.option->onTouchEvent(click);
  }
  // Gives the last opened address, or a fixed text when none was opened, so that failure messages
  // stay readable.
  static std::string Opened() {
    const auto urls = engine::Engine::GetOpenedUrls();
    return urls.empty() ? std::string("(nothing)") : urls.back();
  }

  testsupport::ConfigSnapshot config_;
  testsupport::TestApplication app;
  std::shared_ptr<ResourceManager> pack = std::make_shared<ResourceManager>();
  Graphics g;
  std::vector<Area> areas;
};

}  // namespace

// With an Android platform the three draw calls must return before they do anything, including
// loading the review state, which keeps its start value of -1.
TEST_F(SteamButtonsTest, OffTheDesktopNoButtonIsDrawnOrRegistered) {
  Config::editorPlatform_.store(static_cast<int32_t>(Platforms::Android));
  S::DrawButton(g, 100, 100, 1, Recorder());
  S::DrawKeyboardButton(g, 100, 100, 2, Recorder());
  S::DrawReviewButton(g, 100, 100, Graphics::ANCHOR_LEFT, 3, Recorder());
  EXPECT_TRUE(areas.empty());
  EXPECT_EQ(S::GetSteamThanksState(), -1) << "the preference is not even read";
}

// The 200 x 100 picture is shown at half size, 100 x 50, centred on the given point: (300, 200)
// gives the corner (250, 175), and 400 gives x = 350.
TEST_F(SteamButtonsTest, TheControllerAndKeyboardButtonsRegisterHalfTheirPicture) {
  S::DrawButton(g, 300, 200, 7, Recorder());
  S::DrawKeyboardButton(g, 400, 200, 8, Recorder());
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0], (Area{7, 250, 175, 100, 50, S::TOUCH_GAMEPAD, nullptr}));
  EXPECT_EQ(areas[1], (Area{8, 350, 175, 100, 50, S::TOUCH_KEYBOARD, nullptr}));
  // These two buttons have a margin of 15 and no top priority, in contrast to the review button
  // with its margin of 5 and FLAG_MAX_PRIORITY.
  EXPECT_EQ(areas[0].option->margin[0], 15);
  EXPECT_FALSE(areas[0].option->Check(TouchOption::FLAG_MAX_PRIORITY));
  const auto& glyphs = *Canvas::GetInstance().GetJoystickButtonDraws();
  // Both buttons have been drawn by now, so a single entry shows that the keyboard button added
  // none.
  ASSERT_EQ(glyphs.size(), 1u) << "only the controller button shows a glyph";
  EXPECT_EQ(glyphs[0][Canvas::JOYSTICK_BUTTONDRAW_BUTTON], Canvas::JOYSTICK_INDEX_ZL);
  EXPECT_EQ(glyphs[0][Canvas::JOYSTICK_BUTTONDRAW_REGISTER], 24);
  Click(areas[1]);
  EXPECT_NE(Opened().find("?_lh="), std::string::npos) << Opened();
  EXPECT_NE(Opened().find("#controlmap"), std::string::npos) << Opened();
}

// The anchor tells which point of the button lies at (500, 300). The height of 15 has a half of 7:
// centred, the top is 300 - 7 = 293, and at the bottom it is 7 further up, 286. Left and top leave
// the point as the corner.
TEST_F(SteamButtonsTest, TheReviewButtonMovesByItsAnchor) {
  struct Case {
    const char* name;
    int32_t anchor;
    Area area;  // the picture's 0.15 at (500, 300) is 30 x 15, centred
  } const cases[] = {
      {"left top", Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, {1, 500, 300, 30, 15, S::TOUCH_REVIEW, nullptr}},
      {"right bottom", Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM, {1, 470, 286, 30, 15, S::TOUCH_REVIEW, nullptr}},
      {"centre", 0, {1, 485, 293, 30, 15, S::TOUCH_REVIEW, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder only appends, so the list is emptied to leave one area per case.
    areas.clear();
    S::DrawReviewButton(g, 500, 300, c.anchor, 1, Recorder());
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], c.area);
    EXPECT_TRUE(areas[0].option->Check(TouchOption::FLAG_MAX_PRIORITY));
    EXPECT_EQ(areas[0].option->margin[0], 5);
  }
}

TEST_F(SteamButtonsTest, AClickedReviewButtonOpensTheStoreAndIsNeverDrawnAgain) {
  Config::MAINPRODUCT_ID = String(u"4242");
  // This overload takes a scale before the anchor: 2.0 turns the width of 30 into 60.
  S::DrawReviewButton(g, 500, 300, 2.0f, 0, 1, Recorder());
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].w, 60) << "twice the scale";
  Click(areas[0]);
  EXPECT_NE(Opened().find("4242"), std::string::npos) << Opened();
  // The click stores a 1 in the preferences, and this value is what hides the button after a
  // restart.
  EXPECT_EQ(PlayerPrefs::GetInt(String(S::PREF_STEAM_REVIEW), 0), 1);
  areas.clear();
  // First the state in memory has to hide the button, without a new look at the preference.
  S::DrawReviewButton(g, 500, 300, 0, 1, Recorder());
  EXPECT_TRUE(areas.empty());
  // The reset drops the state in memory, so the next draw has to find the stored 1 and hide the
  // button because of it.
  S::ResetForTest();  // a restart reads the preference again
  S::DrawReviewButton(g, 500, 300, 0, 1, Recorder());
  EXPECT_TRUE(areas.empty());
  EXPECT_EQ(S::GetSteamThanksState(), 1);
}

// The hold must last longer than 3000 ms: 3001 opens the screen, 3000 does not, and with DEBUG off
// even 5000 has no effect.
TEST_F(SteamButtonsTest, HoldingAControllerOrKeyboardButtonOverThreeSecondsInDebugOpensTheTrophyScreen) {
  struct Case {
    const char* name;
    bool debug;
    bool keyboard;
    int64_t held;  // ms between entering the area and the held event
    int32_t pushed;
  } const cases[] = {
      {"controller, 3001 ms", true, false, 3001, 1},
      {"keyboard, 3001 ms", true, true, 3001, 1},
      {"controller, 3000 ms", true, false, 3000, 0},
      {"keyboard, 3000 ms", true, true, 3000, 0},
      {"DEBUG off", false, false, 5000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own clock and, below, its own form manager, so neither times nor pushed
    // forms carry over.
    auto clock = std::make_shared<sys::VirtualClock>(100000);
    const sys::ScopedClock scoped(clock);
    Config::DEBUG = c.debug;
    // Clears the state of the layer, so that a hold from the previous case does not count.
    S::ResetForTest();
    FormManagerBase fm;
    areas.clear();
    if (c.keyboard) {
      S::DrawKeyboardButton(g, 300, 200, 7, Recorder());
    } else {
      S::DrawButton(g, 300, 200, 7, Recorder());
    }
    ASSERT_EQ(areas.size(), 1u);
    // Hands an event straight to the button's handler. TYPE_ENTER starts the hold, and each
    // TYPE_ON compares the time passed since then.
    auto send = [&](int32_t type) {
      TouchEvent e(type, nullptr);
      areas[0].option->onTouchEvent(e);
    };
    send(TouchEvent::TYPE_ENTER);
    clock->Advance(c.held);
    send(TouchEvent::TYPE_ON);
    ASSERT_EQ(fm.Count(), c.pushed);
    if (c.pushed == 0) continue;
    EXPECT_NE(std::dynamic_pointer_cast<TrophyManagementForm>(fm.GetTopForm()), nullptr);
    // The opening restarts the count, so another 3000 ms are still too short and one more opens a
    // second form. Without the restart each further held event would push another form.
    clock->Advance(3000);
    send(TouchEvent::TYPE_ON);
    EXPECT_EQ(fm.Count(), 1) << "the hold counts again from the opening";
    clock->Advance(1);
    send(TouchEvent::TYPE_ON);
    EXPECT_EQ(fm.Count(), 2);
  }
  // Checked once after the loop, it covers all the cases: none of the holds opened an address.
  EXPECT_EQ(Opened(), "(nothing)") << "a hold is not a click";
}

// The picture comes from the RIGHT_CLICK bank, which uses image 2. Without a framework pack the
// answer is null, so callers have to be ready for that.
TEST_F(SteamButtonsTest, TheMouseButtonImageIsTheRightClickHintsPicture) {
  EXPECT_EQ(S::GetMouseButtonImage(0), pack->img[2]);
  EXPECT_EQ(S::GetMouseButtonImage(1), pack->img[2]) << "whatever the button";
  Orvellib::ResetForTest();
  EXPECT_EQ(S::GetMouseButtonImage(0), nullptr);
}

namespace {

// One surface over the screen whose drawing is the test's; a repaint runs
// inside the registration bracket so the buttons register on it.
class ButtonSurface final : public SurfaceBase {
 public:
  void Draw(Graphics& g) override { draw(g); }
  // Must be set before the first paint, since calling an empty std::function throws.
  std::function<void(Graphics&)> draw;
};

class ButtonSurfaces final : public SurfaceManagerBase {
 public:
  // The surface is created in the initialiser list and then added to the manager's list, so both
  // names refer to the same object.
  ButtonSurfaces() : surface(std::make_shared<ButtonSurface>()) { GetSurfaceList().push_back(surface); }
  void AdjustSurfaceLayout() override { surface->SetSize(640, 480); }
  // One complete repaint. The black background makes every lit pixel part of the button. The areas
  // of the previous paint are cleared before the bracket opens, and Draw must run between Begin
  // and End for the buttons to register.
  void Paint(Graphics& g) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    DoAdjustSurfaceLayout();
    ClearTouchComponent();
    BeginTouchRegist(g);
    Draw(g);
    EndTouchRegist(g);
  }
  std::shared_ptr<ButtonSurface> surface;
};

}  // namespace

// The button looks up whether its area is held, so this test needs a real surface: paint once to
// register the area, press it, then paint again to see the changed look.
TEST_F(SteamButtonsTest, AButtonHeldDownIsDrawnTintedHalfWhiteAndATenthLarger) {
  // Red pictures show the white tint.
  for (int32_t i = 0; i < pack->img.Length(); ++i) pack->img[i] = Filled(4, 4, std::vector<Px>(16, Px{255, 0, 0, 255}));
  struct Case {
    const char* name;
    int32_t id;
    std::function<void(Graphics&, const S::AddTouchDelegate&)> draw;
    // Left, top, right and bottom, with the last two exclusive. A held 100 x 50 button grows to
    // 110 x 55 around its centre (300, 200), from 172.5 to 227.5 in height, which lights rows 172
    // up to 228. The review button at scale 2 goes from 60 x 30 to 66 x 33.
    std::array<int32_t, 4> released, pressed;  // lit bounds
  };
  const Case cases[] = {
      {"controller button", 7, [](Graphics& g, const S::AddTouchDelegate& m) { S::DrawButton(g, 300, 200, 7, m); },
       {250, 175, 350, 225}, {245, 172, 355, 228}},
      {"keyboard button", 8, [](Graphics& g, const S::AddTouchDelegate& m) { S::DrawKeyboardButton(g, 300, 200, 8, m); },
       {250, 175, 350, 225}, {245, 172, 355, 228}},
      {"review button", 9,
       [](Graphics& g, const S::AddTouchDelegate& m) { S::DrawReviewButton(g, 300, 200, 2, 0, 9, m, -1); },
       {270, 185, 330, 215}, {267, 183, 333, 217}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonSurfaces surfaces;
    ButtonSurface& surface = *surfaces.surface;
    // Passes the registration on to the surface of this case, so that the button finds its own
    // area there by id on the next paint.
    const S::AddTouchDelegate regist = [&surface](Graphics&, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                                                  int32_t value, const std::shared_ptr<TouchOption>& option) {
      surface.AddTouchComponent(id, x, y, w, h, value, option);
    };
    surface.draw = [&](Graphics& gr) { c.draw(gr, regist); };
    surfaces.Paint(g);
    EXPECT_EQ(testsupport::ScreenLitBounds(), c.released);
    const Px released = testsupport::ScreenAt(300, 200);
    EXPECT_EQ((std::array<int32_t, 3>{released.r, released.g, released.b}), (std::array<int32_t, 3>{255, 0, 0}));
    // Without a registered area the TouchDown below would have nothing to press.
    ASSERT_EQ(surface.GetComponentLength(), 1);
    surface.TouchDown(c.id);
    surfaces.Paint(g);
    EXPECT_EQ(testsupport::ScreenLitBounds(), c.pressed);
    const Px pressed = testsupport::ScreenAt(300, 200);
    EXPECT_EQ(pressed.r, 255);
    // Red at 255 cannot rise further, so the tint shows in green and blue, which go from 0 to
    // about 255 / 2. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(pressed.g, 128, 2) << "half the way to white";
    EXPECT_NEAR(pressed.b, 128, 2);
    EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE) << "the look is popped";
  }
}

// The glyph is recoloured in place, and only if each visible pixel is white. Transparent pixels
// are ignored in that decision and keep their value, while a single grey pixel leaves the whole
// glyph as it was.
TEST(SteamGlyphTest, OnlyAnAllWhiteGlyphIsTurnedBlack) {
  const Px white{255, 255, 255, 255}, hole{255, 255, 255, 0}, grey{128, 128, 128, 255};
  struct Case {
    const char* name;
    std::vector<Px> before;
    std::vector<Px> after;
  } const cases[] = {
      {"white with holes", {white, hole, white, hole}, {Px{0, 0, 0, 255}, hole, Px{0, 0, 0, 255}, hole}},
      {"one grey pixel", {white, grey, white, hole}, {white, grey, white, hole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Image> img = Filled(2, 2, c.before);
    S::Button::CreateVisibility(img);
    EXPECT_EQ(img->GetImage()->GetPixels32(), c.after);
  }
  // A button without a picture passes null; the call must simply return.
  S::Button::CreateVisibility(nullptr);
}

// The cases hold references to the shared button objects, so the values set here act on the real
// ones. Update has to clear them all again, which also leaves them clean for other tests.
TEST(SteamInputManagerTest, ButtonsCarryTheirNamesAndClearOnUpdate) {
  struct Case {
    S::Button& button;
    const char16_t* name;
  } const cases[] = {
      {S::Buttons::Up(), u"Up"},         {S::Buttons::SoftL(), u"L"},   {S::Buttons::SoftR(), u"R"},
      {S::Buttons::Select(), u"A"},      {S::Buttons::Back(), u"B"},    {S::Buttons::TriggerL(), u"TriggerL"},
      {S::Buttons::StickL(), u"StickL"}, {S::Buttons::Option(), u"Option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.name).ToUtf8());
    EXPECT_EQ(c.button.Name, String(c.name));
    c.button.State = true;
    c.button.X = 3;
    // The pulse is set but not read before Update, so its later absence is due to Update and not
    // to a read.
    c.button.SetPulse(true);
    EXPECT_TRUE(static_cast<bool>(c.button));
    EXPECT_FALSE(!c.button);
    c.button.Update();
    EXPECT_FALSE(static_cast<bool>(c.button));
    EXPECT_EQ(c.button.X, 0);
    EXPECT_FALSE(c.button.Pulse());
  }
  S::Button& b = S::Buttons::X();
  // Set again without an Update after it, to show that the read alone takes the pulse away.
  b.SetPulse(true);
  EXPECT_TRUE(b.Pulse());
  EXPECT_FALSE(b.Pulse()) << "reading the pulse clears it";
  EXPECT_EQ(b.GetImage(), nullptr);
  EXPECT_FALSE(S::Buttons::StickR().Check());
}

TEST_F(SteamButtonsTest, TheLayerReportsNoHandheldNoPadGlyphAndNoButtons) {
  // Nothing feeds the layer: not its update, not the named buttons, not the
  // desktop buttons drawn from the framework pack, so the answers stay their
  // start values.
  for (S::Button* b : std::initializer_list<S::Button*>{&S::Buttons::Up(), &S::Buttons::Select(), &S::Buttons::StickL(),
                                                        &S::Buttons::StickR()}) {
    // Gives the layer a chance to notice input: the state is switched on, and Update switches it
    // off again.
    b->State = true;
    b->Update();
  }
  S::DrawButton(g, 300, 200, 7, Recorder());
  S::DrawKeyboardButton(g, 400, 200, 8, Recorder());
  S::DrawReviewButton(g, 100, 100, Graphics::ANCHOR_LEFT, 3, Recorder(), Canvas::JOYSTICK_INDEX_ZL);
  // If the draw calls had returned early, the empty answers below would prove nothing.
  ASSERT_EQ(areas.size(), 3u) << "the buttons were drawn";
  S::Update();
  EXPECT_FALSE(S::IsSteamDeck());
  EXPECT_FALSE(S::HasController());
  EXPECT_EQ(S::GetDPadImage(), nullptr);
  EXPECT_TRUE(S::GetButtons().empty());
}

}  // namespace orvel
