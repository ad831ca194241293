// Screen capture of the form manager: fitting screenshots to the target
// sizes, and the worker's steps through a host that presents frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Frame.h"
#include "engine/host/Png.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

// A screenshot of w by h, white above `redFrom` (rows from the top), red below.
std::shared_ptr<engine::Texture2D> Shot(int32_t w, int32_t h, int32_t redFrom) {
  auto tex = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::ARGB32);
  std::vector<engine::Color> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    const engine::Color c = (h - 1 - y) >= redFrom ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    std::fill_n(px.begin() + static_cast<std::ptrdiff_t>(y) * w, w, c);  // rows bottom first
  }
  tex->SetPixels(px);
  return tex;
}

// The colour at (x, y) counted from the top.
engine::Color At(const engine::Texture2D& t, int32_t x, int32_t y) { return t.GetPixel(x, t.GetHeight() - 1 - y); }

TEST(FitCapture, PadsOrCropsToTheTargetAspect) {
  constexpr engine::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};
  // 1080 x 1920 for 1290:2796: S = 2340 > 1920, so 420 black rows are added
  // below and the 1080 x 2340 picture is scaled to 1290 x 2796.
  {
    auto out = FormManagerBase::FitCapture(*Shot(1080, 1920, 1920), 1290, 2796);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetWidth(), 1290);
    EXPECT_EQ(out->GetHeight(), 2796);
    const int32_t edge = 2796 * 1920 / 2340;  // where the screenshot ends
    EXPECT_EQ(At(*out, 645, 0), kWhite);
    EXPECT_EQ(At(*out, 645, edge - 3), kWhite);
    EXPECT_EQ(At(*out, 645, edge + 3), kBlack) << "padded with opaque black";
    EXPECT_EQ(At(*out, 0, 2795), kBlack);
  }
  // 1080 x 2400: S = 2340 <= 2400, so the top 2340 rows are scaled and the
  // 60 red rows below are left out.
  {
    auto out = FormManagerBase::FitCapture(*Shot(1080, 2400, 2340), 1290, 2796);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetHeight(), 2796);
    EXPECT_EQ(At(*out, 645, 2795), kWhite);
    EXPECT_EQ(At(*out, 0, 0), kWhite);
  }
  EXPECT_EQ(FormManagerBase::FitCapture(*Shot(99, 99, 99), 200, 200), nullptr) << "below 100 on both sides";
  EXPECT_NE(FormManagerBase::FitCapture(*Shot(99, 150, 150), 200, 200), nullptr);
}

TEST(CaptureTable, DefaultsFollowTheScreen) {
  struct Case {
    int32_t w, h;
    bool landscape;
    const char16_t* first;
    int32_t count;
  };
  const Case cases[] = {{1280, 720, false, u"1280:720,_1280_720_switch", 1},
                        {1920, 1080, true, u"1920:1080,_1920_1080_androidLand", 1},
                        {960, 540, true, u"2796:1290,_i67", 2},
                        {1080, 1920, false, u"1290:2796,_i67", 2}};
  for (const Case& c : cases) {
    const StringArray t = FormManagerBase::GetDefaultCaptureTable(c.w, c.h, c.landscape);
    ASSERT_EQ(t.Length(), c.count) << c.w << "x" << c.h;
    EXPECT_EQ(t[0], String(c.first)) << c.w << "x" << c.h;
  }
  EXPECT_EQ(FormManagerBase::GetCaptureFileName(String(u"_i67")), String(u"{date}_gm025_i67.png"));
  EXPECT_EQ(FormManagerBase::GetCaptureFileName(String()), String(u"{date}_gm025.png"));
}

class CaptureRunTest : public ::testing::Test {
 protected:
  CaptureRunTest() : clock_(std::make_shared<sys::VirtualClock>(1'000'000)), scoped_(clock_) {
    engine::Engine::ResetForTest();
    Config::OMBRA_EDITOR = true;
    IApplication::SetDataPath(String::FromUtf8(temp_.Path().string()));
    Canvas::GetInstance().SetAspectRatio();
  }
  ~CaptureRunTest() override {
    IApplication::SetDataPath(String());
    engine::Engine::ResetForTest();
  }

  // Frames as a host runs them while the capture lasts: the UI queue, then
  // a repaint that presents `frame()` (only when work ran, to stay cheap).
  void RunCapture(const std::function<const engine::FrameImage&()>& frame,
                  const std::function<void()>& afterPresent = {}) {
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !fm_.IsCapturing(); }, [&] {
      app_.SetTotalFrames(++frames_);
      if (app_.ExecuteUIMethods() > 0) {
        engine::Engine::Present(frame().View());
        if (afterPresent) afterPresent();
      }
    }));
    app_.ExecuteUIMethods();
  }
  static engine::FrameImage White(int32_t w, int32_t h) {
    engine::FrameImage f(w, h);
    std::fill(f.Pixels().begin(), f.Pixels().end(), uint8_t{255});
    return f;
  }

  testsupport::ConfigSnapshot config_;  // declared first: restored last
  testsupport::TempFolder temp_;
  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TestApplication app_;
  FormManagerBase fm_;
  int32_t frames_ = 0;
};

TEST_F(CaptureRunTest, SavesEachEntryUnderItsNameAndRestoresTheGame) {
  const engine::FrameImage shot = White(200, 300);
  StringArray table(1);
  table[0] = String(u" 129:280 , _i67 ");
  std::vector<String> files;
  bool called = false;
  fm_.Capture(nullptr, table, [&](const StringArray& saved) {
    called = true;
    for (const String& f : saved) files.push_back(f);
  }, true, false);
  EXPECT_TRUE(fm_.IsCapturing());
  EXPECT_TRUE(fm_.IsPause()) << "the game stands still";
  RunCapture([&]() -> const engine::FrameImage& { return shot; });

  ASSERT_TRUE(called);
  ASSERT_EQ(files.size(), 1u);
  // The capture reports file names; off the device the editor keeps the copy.
  const std::filesystem::path path = temp_.Path() / "tmp" / "capture" / files[0].ToUtf8();
  const std::string name = files[0].ToUtf8();
  // yyyyMMdd-HHmmss_gm025_i67.png
  ASSERT_EQ(name.size(), 15u + std::string("_gm025_i67.png").size()) << name;
  EXPECT_EQ(name.substr(15), "_gm025_i67.png");
  EXPECT_EQ(name[8], '-');
  const engine::FrameImage saved = engine::ReadPng(path.string());
  EXPECT_EQ(saved.Width(), 129);
  EXPECT_EQ(saved.Height(), 280);
  EXPECT_EQ(saved.PixelAt(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(saved.PixelAt(0, 279), 0x000000FFu) << "the padding is opaque black";
  EXPECT_FALSE(fm_.IsPause());
  EXPECT_EQ(Canvas::GetInstance().GetHeight(), OrvelPlugin::GetHeight()) << "the aspect ratio is reset";
  EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "temporary_screenshot0.png"));
}

TEST_F(CaptureRunTest, TooSmallScreenshotIsTakenAgainAndAPauseStays) {
  const engine::FrameImage tiny = White(50, 50);
  const engine::FrameImage shot = White(300, 200);
  fm_.SetPause(true);
  StringArray table(1);
  table[0] = String(u",_view");
  std::vector<String> files;
  fm_.Capture2(nullptr, table, [&](const StringArray& saved) {
    for (const String& f : saved) files.push_back(f);
  }, false, false);
  // The first screenshot is tiny; once it is written, real frames follow.
  bool sawTiny = false;
  RunCapture([&]() -> const engine::FrameImage& { return sawTiny ? shot : tiny; },
             [&] { sawTiny = sawTiny || std::filesystem::exists(temp_.Path() / "temporary_screenshot0.png"); });
  EXPECT_TRUE(sawTiny);
  ASSERT_EQ(files.size(), 1u);
  const std::filesystem::path path = temp_.Path() / "sd" / files[0].ToUtf8();
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  // No size and no view: the whole screenshot at the UI scale (one row less).
  const engine::FrameImage saved = engine::ReadPng(path.string());
  const float s = app_.GetScaleRatio(false);
  EXPECT_EQ(saved.Width(), static_cast<int32_t>(300 * 100 / s + 0.1f));
  EXPECT_EQ(saved.Height(), static_cast<int32_t>(200 * 100 / s - 1 + 0.1f));
  EXPECT_TRUE(fm_.IsPause()) << "a pause from before the capture stays";
}

// On the device the capture waits for the storage permission: a refusal
// starts nothing, so the game neither pauses nor stays in the capture.
TEST(CapturePermission, ARefusalTakesNoScreenshotAndLeavesTheGameRunning) {
  testsupport::ConfigSnapshot config;
  testsupport::TempFolder temp;
  engine::PreferenceStore::SetFolder(temp.Path() / "prefs");
  engine::PreferenceStore::DeleteAll();
  OrvelPlugin::ResetForTest();
  engine::Engine::ResetForTest();
  Config::OMBRA_EDITOR = false;
  testsupport::TestApplication app;
  testsupport::ScopedAndroid device;
  device->Answer("orvel.android.plugin.Utility", "hasPermission", false);
  FormManagerBase fm;
  bool called = false;
  fm.Capture(nullptr, StringArray(), [&](const StringArray&) { called = true; }, true, false);
  ASSERT_EQ(device->CountOf("requestPermission"), 1u) << "the capture asks before it starts";
  EXPECT_FALSE(fm.IsCapturing()) << "nothing runs while the answer is open";
  app.OnNotPermit(String(u"android.permission.WRITE_EXTERNAL_STORAGE"));
  for (int i = 0; i < 30; ++i) {
    app.SetTotalFrames(i + 1);
    app.ExecuteUIMethods();
  }
  EXPECT_FALSE(fm.IsCapturing());
  EXPECT_FALSE(fm.IsPause());
  EXPECT_FALSE(called);
  EXPECT_EQ(device->CountOf("saveToSd") + device->CountOf("saveToTmpCaptureDirectory"), 0u);
  engine::PreferenceStore::DeleteAll();
  engine::PreferenceStore::SetFolder(temp.Path() / "unused");
  OrvelPlugin::ResetForTest();
}

TEST(SaveToSd, RefusesNamesThatLeaveTheFolder) {
  testsupport::TempFolder temp;
  testsupport::TestApplication app;
  testsupport::ConfigSnapshot config;
  Config::OMBRA_EDITOR = true;  // off the device only the editor keeps a copy
  IApplication::SetDataPath(String::FromUtf8(temp.Path().string()));
  const ByteArray data = ByteArray::From(std::vector<uint8_t>{1, 2, 3});
  for (const char16_t* bad : {u"../x.png", u"a/b.png", u"..\\x.png", u""}) {
    String saved(u"unchanged");
    EXPECT_FALSE(OrvelPlugin::SaveToSd(String(bad), data, saved)) << String(bad).ToUtf8();
    EXPECT_TRUE(saved.IsNull());
    String tmp(u"unchanged");
    EXPECT_FALSE(OrvelPlugin::SaveToTmpCaptureDirectory(String(bad), data, tmp)) << String(bad).ToUtf8();
    EXPECT_TRUE(tmp.IsNull());
  }
  String saved;
  ASSERT_TRUE(OrvelPlugin::SaveToSd(String(u"shot"), data, saved));
  EXPECT_EQ(saved.ToUtf8().substr(15), ".shot") << "a name without a dot follows the date";
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "sd" / saved.ToUtf8()));
  IApplication::SetDataPath(String());
}

}  // namespace
