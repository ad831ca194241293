// The built-in panels in a desktop run through the headless host: a name is
// typed through the engine's text entry (with an input method's composition)
// and confirmed with return; the drawn panels cover the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/host/Png.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/panel/MainPanel.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/support/FormSurface.h"
#include "tests/support/TestSupport.h"

using namespace orvel;
using orvel::panel::FepPanel;
using orvel::panel::MainPanel;

namespace {

namespace kc = engine::keycode;

// The screen size is shared by the form's fill, the surface manager and the headless options, so
// the pixel and click positions in the tests below depend on it.
constexpr int32_t SCREEN_W = 480;
constexpr int32_t SCREEN_H = 560;

// The game screen: green, with a form that opens what the test asks for in
// its first update.
class OpeningForm final : public FormBase {
 public:
  explicit OpeningForm(std::function<void()> open) : FormBase(1), open_(std::move(open)) {}
  bool Update() override {
    // The stored action is emptied before it is called, so it runs once however many frames
    // follow, and a nested Update would find nothing to run.
    if (open_) std::exchange(open_, nullptr)();
    return true;
  }
  void Draw(Graphics& g) override {
    // This exact green matters to the screenshot checks: 40, 160, 60 halved is 20, 80, 30, which
    // is the 0x14501E expected wherever a panel dims the game.
    g.SetColor(40, 160, 60);
    g.FillRect(0, 0, SCREEN_W, SCREEN_H);
  }

 private:
  std::function<void()> open_;
};

class PanelApp final : public IApplication {
 public:
  PanelApp() {
    // Threads and engine are reset before Init registers this application, so a second PanelApp in
    // the same process starts from fresh state.
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  ~PanelApp() override {
    // The application is deregistered before the resets, so the global pointer doesn't outlive the
    // object.
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  const Config::Overrides* GetConfiguration() const override {
    // Static because the caller gets a pointer to it, which has to stay valid after the return.
    // The values differ from those TearDown puts back, so this application runs with the built-in
    // dialog and input panel switched on.
    static const Config::Overrides config{
        {u"OMBRA_EDITOR", false}, {u"GUI_DIALOG", true}, {u"GUI_INPUTPANEL", true}};
    return &config;
  }
  void OnCreate() override {
    Canvas::GetInstance().SetSurfaceManager(&surfaces);
    // The form gets a copy of open at this point, so a test has to assign app.open before it
    // starts the host.
    fm.Push(std::make_shared<OpeningForm>(open));
  }
  void OnUpdate() override { fm.Execute(); }
  void OnDraw() override { fm.OnDraw(); }

  std::function<void()> open;
  // Declared before surfaces, which takes it in its initializer; members are built in this order.
  FormManagerBase fm;
  testsupport::FormSurfaceManager surfaces{fm, SCREEN_W, SCREEN_H};
};

class PanelHostTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    // These three settings are global and PanelApp overrides them, so they are put back for the
    // tests that run afterwards.
    Config::OMBRA_EDITOR = true;
    Config::GUI_DIALOG = false;
    Config::GUI_INPUTPANEL = false;
  }
  // Kept apart from SetUp so that a test running several applications in a loop can clear the
  // canvas, input and panel state between them.
  static void Reset() {
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    FepPanel::ResetForTest();
  }
  static engine::HeadlessOptions Options(int32_t frames, engine::InputScript script) {
    engine::HeadlessOptions o;
    o.frames = frames;
    o.width = SCREEN_W;
    o.height = SCREEN_H;
    // A virtual clock with a fixed start keeps the run independent of the machine's time.
    o.clock = std::make_shared<sys::VirtualClock>(1'000'000);
    o.script = std::move(script);
    return o;
  }
  // The colour at a pixel of a screenshot, as 0xRRGGBB.
  static uint32_t Rgb(const engine::FrameImage& image, int32_t x, int32_t y) {
    // Four bytes per pixel, the first three being red, green and blue; the fourth is ignored.
    const uint8_t* p = image.Row(y) + x * 4;
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  testsupport::TempFolder temp_;
};

}  // namespace

TEST_F(PanelHostTest, ANameTypedWithTheKeyboardAndAnInputMethodIsConfirmedWithReturn) {
  PanelApp app;
  // Held outside the callback so that the panel lives on after the form's update has returned.
  std::shared_ptr<MainPanel> panel;
  std::vector<String> results;
  app.open = [&] {
    panel = std::make_shared<MainPanel>(u"名前を入力して下さい", u"", 14, 2, String());
    panel->Show(Canvas::GetInstance(), [&results](const String& r) { results.push_back(r); });
  };
  engine::InputScript script;
  // The form opens the panel in its first update, so the typing waits a few frames until there is
  // a panel to receive it.
  script.Text(3, "Sky");
  script.KeyDown(4, kc::BACKSPACE).KeyUp(5, kc::BACKSPACE);   // "Sk"
  script.Composition(6, "やまだ");
  script.KeyDown(7, kc::RETURN).KeyUp(8, kc::RETURN);         // the input method's own return
  script.Text(9, "山田");                                      // committed
  script.KeyDown(12, kc::RETURN).KeyUp(13, kc::RETURN);
  const std::string shot = (temp_.Path() / "text-panel.png").string();
  engine::HeadlessOptions o = Options(20, script);
  // Frame 8 comes after the return at 7, which belongs to the open composition; the panel is
  // therefore still up and can be photographed.
  o.screenshots.push_back({8, shot});
  engine::Host(app).RunHeadless(o);

  // Comparing the whole vector also proves that the callback ran exactly once. "Sky" less one
  // letter is "Sk", the committed text follows it, and the uncommitted reading "やまだ" leaves no
  // trace. The confirmed text ends in \b.
  ASSERT_EQ(results, std::vector<String>{String(u"Sk山田\b")});
  EXPECT_EQ(FepPanel::Current(), nullptr);
  EXPECT_EQ(app.GetGUI_Mode(), IApplication::GUI_MODE_NONE);
  EXPECT_FALSE(engine::Input::State().IsTextInputActive()) << "text entry ends with the panel";

  const engine::FrameImage image = engine::ReadPng(shot);
  EXPECT_EQ(Rgb(image, 2, 2), 0x14501Eu) << "the game dimmed by half";
  // The pixel is (10, 320), inside the panel near its left edge.
  EXPECT_EQ(Rgb(image, SCREEN_W / 2 - 230, SCREEN_H / 2 + 40), 0x1A1A1Fu) << "the panel";
}

TEST_F(PanelHostTest, TheMessagePanelIsAnsweredWithTheArrowsAndReturn) {
  PanelApp app;
  app.open = [&] {
    app.StartGUI_Dialog(Dialog::DIALOG_YESNO, u"接続確認",
                        u"ネットワーク接続に失敗しました。\n電波が無いか、通信が許可されていない可能性があります。",
                        u"再接続,中止");
  };
  engine::InputScript script;
  // The right arrow moves the choice from the first label to the second, which is why the return
  // at frame 8 yields BUTTON_NO. The screenshot at frame 6 falls between the two keys, while the
  // dialog is still drawn.
  script.KeyDown(4, kc::RIGHT_ARROW).KeyUp(5, kc::RIGHT_ARROW);
  script.KeyDown(8, kc::RETURN).KeyUp(9, kc::RETURN);
  const std::string shot = (temp_.Path() / "message-panel.png").string();
  engine::HeadlessOptions o = Options(12, script);
  o.screenshots.push_back({6, shot});
  engine::Host(app).RunHeadless(o);

  EXPECT_EQ(app.GetGUI_Mode(), IApplication::GUI_MODE_NONE);
  EXPECT_EQ(app.GetGUI_Result(), Dialog::BUTTON_NO);
  const engine::FrameImage image = engine::ReadPng(shot);
  EXPECT_EQ(Rgb(image, 2, 2), 0x14501Eu);
  EXPECT_EQ(Rgb(image, SCREEN_W / 2 - 230, SCREEN_H / 2 - 150), 0x1A1A1Fu) << "the title box";
}

TEST_F(PanelHostTest, AClickOnAButtonOfThePanelEndsTheEntry) {
  // The panel's buttons at 480 x 560 (scale 2): cancel left, OK right, in a
  // row from y 341 to 397 (GUI coordinates).
  struct Case {
    const char* name;
    float x;
    // A confirmed entry hands back its text with the trailing \b; a cancelled one still calls back
    // once, with a null string.
    std::vector<String> results;
  };
  const Case cases[] = {{"OK", 350, {String(u"太郎\b")}}, {"cancel", 120, {String()}}};
  for (const Case& c : cases) {
    // SetUp ran once for the whole test, so the state left by the previous case is cleared here.
    Reset();
    PanelApp app;
    std::shared_ptr<MainPanel> panel;
    std::vector<String> results;
    app.open = [&] {
      panel = std::make_shared<MainPanel>(u"名前", u"太郎\b", 14, 2, String());
      panel->Show(Canvas::GetInstance(), [&results](const String& r) { results.push_back(r); });
    };
    engine::InputScript script;
    // Engine y runs up from the bottom: 560 - 370 gives 190 here, which is 370 from the top and so
    // within the button row.
    const float y = static_cast<float>(SCREEN_H) - 370;  // engine coordinates
    // The pointer arrives a frame before the press, and press and release fall on separate frames.
    script.MouseMove(4, c.x, y).MouseDown(5, engine::MouseButton::Left).MouseUp(6, engine::MouseButton::Left);
    engine::Host(app).RunHeadless(Options(10, script));
    EXPECT_EQ(results, c.results) << c.name;
    EXPECT_EQ(FepPanel::Current(), nullptr) << c.name;
  }
}
