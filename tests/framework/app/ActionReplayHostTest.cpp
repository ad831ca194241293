// A run recorded through the headless host replays frame-exact: scripted
// mouse input is recorded in the editor, the replay of the written file
// gives the same touch and key stream in the same frames and the same final
// picture, and the player's record files are back after the replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/DataFolders.h"
#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/sys/Clock.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/lang/JRandom.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

namespace orvel {

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

constexpr int32_t SCREEN_W = 240;
constexpr int32_t SCREEN_H = 280;

// Script positions are thought of from the top edge, while the engine counts from the bottom:
// Ey(60) is 280 - 60 = 220.
float Ey(float y) { return static_cast<float>(SCREEN_H) - y; }  // screen y to engine y

// One entry of the input stream the game saw.
struct Seen {
  int32_t frame;
  std::string what;
  // The frame takes part in the comparison, so the right event one frame late counts as a
  // difference.
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::string Describe(const std::vector<Seen>& seen) {
  std::string out;
  for (const Seen& s : seen) out += "[f" + std::to_string(s.frame) + " " + s.what + "]";
  return out;
}

// A missing folder gives an empty map, the same as an empty folder, so callers can check for "no
// files" without caring which it is.
Files ReadFiles(const fs::path& folder) {
  Files files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& e : fs::directory_iterator(folder)) {
    const auto bytes = testsupport::ReadFileBytes(e.path());
    files[e.path().filename().string()] = std::string(bytes.begin(), bytes.end());
  }
  return files;
}

// One full-screen area; keeps the touch events it is handed and the last
// touched point, where it draws a mark.
class GameSurface final : public SurfaceBase {
 public:
  explicit GameSurface(std::vector<Seen>& seen) : seen_(seen) {}
  void OnTouchEvent(TouchEvent& e) override {
    seen_.push_back({engine::Engine::GetFrameCount(),
                     "touch " + std::to_string(e.type) + " " + std::to_string(e.x) + "," + std::to_string(e.y)});
    // The mark follows the input, so a touch that goes astray can show in the picture as well as
    // in the event list.
    markX_ = e.x;
    markY_ = e.y;
  }
  void Draw(Graphics& g) override {
    // Registered again on each draw. It covers the whole screen, so every scripted position lies
    // inside it.
    AddTouchComponent(1, 0, 0, SCREEN_W, SCREEN_H, 0, TouchOption::Create(TouchOption::FLAG_RIGHT_CLICK));
    g.FillRect(static_cast<float>(markX_), static_cast<float>(markY_), 6, 6, Graphics::WHITE);
  }
  bool IsGameSurface() override { return true; }

 private:
  // The surface and the form append to the same list, which makes the order between touches and
  // keys part of the comparison.
  std::vector<Seen>& seen_;
  int32_t markX_ = 0, markY_ = 0;
};

// Notes the frames in which keypad 4's key (the right button) is held, and
// the record files it finds at its first update.
class GameForm final : public FormBase {
 public:
  explicit GameForm(std::vector<Seen>& seen) : FormBase(0), seen_(seen) {}
  bool Update() override {
    // Read at the first update, while the run is going on, because the player's files are expected
    // back by the time the test can look for itself.
    if (!filesSeen) {
      filesSeen = true;
      files = ReadFiles(ActionReplay::GetRecordFolder());
    }
    // Adds one entry for each frame in which the key is held, not one per press, so the length of
    // the hold is compared too.
    if (Canvas::GetInstance().CheckKeyState(Canvas::KEY_4)) seen_.push_back({engine::Engine::GetFrameCount(), "key 4"});
    return true;
  }
  bool filesSeen = false;
  Files files;

 private:
  std::vector<Seen>& seen_;
};

// Stands for one process run: the constructor clears the thread and engine state and installs this
// application, and the destructor takes both away again. Two of these must not overlap, since the
// end of one would reset the state the other is using; the test gives each its own block.
class ReplayApp final : public IApplication {
 public:
  explicit ReplayApp(int32_t pictureFrame) : pictureFrame_(pictureFrame) {
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  ~ReplayApp() override {
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  const Config::Overrides* GetConfiguration() const override {
    // Static because the caller receives a pointer that has to outlive this call.
    static const Config::Overrides config{{u"OMBRA_EDITOR", true}, {u"JOYSTICK_ENABLE", true}};
    return &config;
  }
  void OnCreate() override {
    recordFolder = ActionReplay::GetRecordFolder();
    // The replaying run leaves initialFiles empty, so nothing is written then and the folder keeps
    // what the test put there.
    for (const auto& [name, content] : initialFiles) {
      testsupport::WriteFileBytes(recordFolder / name, testsupport::VectorOf(content));
    }
    Canvas::GetInstance().SetSurfaceManager(&manager);
    manager.GetSurfaceList().push_back(surface);
    surface->SetSize(SCREEN_W, SCREEN_H);
    fm.ChangeCurrentForm(form, false);
  }
  void OnUpdate() override { fm.Execute(); }
  void OnDraw() override {
    fm.OnDraw();
    // Copies the pixels of one chosen frame after the forms have drawn. If the run never gets that
    // far the picture stays empty.
    if (engine::Engine::GetFrameCount() == pictureFrame_) {
      const auto& s = engine::RenderDevice::Instance().GetScreen();
      picture.assign(s->Data(), s->Data() + static_cast<size_t>(s->GetWidth()) * static_cast<size_t>(s->GetHeight()));
    }
  }
  // Declared before surface and form, which hold references to it: members are destroyed in
  // reverse order, so the list is still there when this app lets go of them.
  std::vector<Seen> seen;
  SurfaceManagerBase manager;
  FormManagerBase fm;
  std::shared_ptr<GameSurface> surface = std::make_shared<GameSurface>(seen);
  std::shared_ptr<GameForm> form = std::make_shared<GameForm>(seen);
  std::vector<engine::Color32> picture;
  fs::path recordFolder;
  Files initialFiles;  // written into the record folder at creation

 private:
  int32_t pictureFrame_;
};

class ActionReplayHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both folders are moved into the temporary folder before anything else, so a run cannot touch
    // real saves or preferences.
    engine::DataFolders::SetPersistentDataPath(tmp.Path() / "data");
    engine::PreferenceStore::SetFolder(tmp.Path() / "prefs");
    Fresh();
  }
  void TearDown() override {
    Fresh();
    engine::PreferenceStore::DeleteAll();
    engine::DataFolders::ResetForTest();
    IApplication::SetDataPath(String());
    JRandom::SetFix(false);
    // The application's configuration overrides these two static settings, so they are set back
    // for the tests that follow.
    Config::OMBRA_EDITOR = true;
    Config::JOYSTICK_ENABLE = false;
  }
  // What a new process starts with.
  void Fresh() {
    // Clears what is held in memory but leaves the data folder and the preferences alone, so two
    // runs in one test share saves and switches as two processes would. The replay folder is set
    // after the reset, so the reset cannot undo it.
    ActionReplay::ResetForTest();
    ActionReplay::SetReplayFolder(tmp.Path() / "replay");
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    engine::RenderDevice::ResetForTest();
    TouchOption::ResetForTest();
    KInput::SetAnyKey(false);
    KInput::SetAnyJoystick(false);
  }
  static int32_t Run(ReplayApp& app, engine::InputScript script, int32_t frames) {
    engine::Host host(app);
    engine::HeadlessOptions o;
    o.frames = frames;
    o.width = SCREEN_W;
    o.height = SCREEN_H;
    // Virtual time keeps the frames independent of the machine's speed, which a frame-exact
    // comparison depends on.
    o.clock = std::make_shared<sys::VirtualClock>(1000);
    o.script = std::move(script);
    return host.RunHeadless(o);
  }
  testsupport::TempFolder tmp;
};

}  // namespace

TEST_F(ActionReplayHostTest, ARecordedRunReplaysFrameExact) {
  constexpr int32_t FRAMES = 60;
  constexpr int32_t PICTURE = FRAMES - 1;
  engine::InputScript script;
  // Event times are frame numbers: a left drag from 12 to 20, then a right drag from 26 to 34. The
  // quiet frames between events, such as 18 and 19, have to come back as well.
  script.MouseMove(12, 50, Ey(60)).MouseDown(12, engine::MouseButton::Left);
  script.MouseMove(14, 60, Ey(70));
  script.MouseMove(17, 90, Ey(120));
  script.MouseUp(20, engine::MouseButton::Left);
  script.MouseMove(26, 150, Ey(200)).MouseDown(26, engine::MouseButton::Right);
  script.MouseMove(30, 160, Ey(210));
  script.MouseUp(34, engine::MouseButton::Right);

  // The recording, with the player's save in the record folder.
  engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_RECORD, u"on");
  std::vector<Seen> recorded;
  std::vector<engine::Color32> recordedPicture;
  fs::path recordFolder;
  {
    ReplayApp app(PICTURE);
    app.initialFiles = {{"save0", "player"}};
    EXPECT_EQ(Run(app, script, FRAMES), FRAMES);
    recorded = app.seen;
    recordedPicture = app.picture;
    recordFolder = app.recordFolder;
  }
  ASSERT_TRUE(fs::exists(tmp.Path() / "replay" / "default.bin"));
  EXPECT_FALSE(engine::PreferenceStore::HasKey(ActionReplay::DEVCMD_REPLAY_RECORD)) << "one recording per switch";
  // Two empty streams or two empty pictures would compare equal, so without these checks the test
  // could pass with nothing recorded.
  ASSERT_FALSE(recorded.empty());
  ASSERT_FALSE(recordedPicture.empty());

  // The player plays on; then the replay runs without any live input.
  testsupport::WriteFileBytes(recordFolder / "save0", testsupport::VectorOf("later"));
  // One file changed and one added: the replay must hide both, then bring both back.
  testsupport::WriteFileBytes(recordFolder / "save1", testsupport::VectorOf("second"));
  Fresh();
  engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_PLAY, u"default");
  std::vector<Seen> replayed;
  {
    ReplayApp app(PICTURE);
    // The limit of 240 frames is a stop for a replay that fails to end by itself; reaching it
    // fails the check below.
    const int32_t ran = Run(app, engine::InputScript(), FRAMES * 4);
    EXPECT_GT(ran, FRAMES) << "the replay runs to the end of the recording";
    EXPECT_LT(ran, FRAMES * 4) << "and then ends the application";
    EXPECT_EQ(app.form->files, (Files{{"save0", "player"}})) << "the recorded run's save is in place";
    for (const Seen& s : app.seen) {
      // The replay runs a little longer than the recording, so entries from frame 60 on have no
      // counterpart and are left out.
      if (s.frame < FRAMES) replayed.push_back(s);
    }
    EXPECT_TRUE(app.picture == recordedPicture) << "the frame's pixels differ";
  }
  EXPECT_EQ(replayed, recorded) << "recorded " << Describe(recorded) << "\nreplayed " << Describe(replayed);
  EXPECT_EQ(ReadFiles(recordFolder), (Files{{"save0", "later"}, {"save1", "second"}})) << "the player's files are back";
  EXPECT_TRUE(ReadFiles(recordFolder.parent_path() / "replay_backup").empty());
}

}  // namespace orvel
