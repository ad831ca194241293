// The language selection panel: the framework's screen, the device's panel
// and the answers off the device.
#include <gtest/gtest.h>

#include <memory>

#include "engine/host/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/forms/LanguageSelectForm.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/Language.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/ConfigSnapshot.h"

namespace platformtest {
namespace {

StringArray Titles() {
  StringArray a(3);
  a[0] = u"日本語";
  a[1] = u"English";
  a[2] = u"한국어";
  return a;
}

// Runs the panel against a real form manager and canvas, with frames stepped by hand and a clock
// that does not follow real time.
class LanguagePanelTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine::Engine::ResetForTest();
    engine::RenderDevice::ResetForTest();
    engine::RenderDevice::Instance().SetScreenSize(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight());
    MaterialManager::ResetForTest();
    Canvas::ResetForTest();
    Language::ResetForTest();
    app_.SetScaleRatio(200);
    // Tests read this key to see whether a start recorded the packs, so it must not be left over
    // from before.
    PlayerPrefs::DeleteKey(Language::PREF_LANG_NEW);
  }
  void TearDown() override {
    // The manager and its forms go first, while the canvas and materials they may use are still
    // there.
    fm_.reset();
    Canvas::ResetForTest();
    MaterialManager::ResetForTest();
    Language::ResetForTest();
    PlatformTest::TearDown();
  }
  // The queue and the frame update as the host runs them.
  void Frame() {
    app_.SetTotalFrames(++frames_);
    app_.ExecuteUIMethods();
    fm_->Execute();
    // Nothing draws here, so a form waiting in MODE_DRAW is moved on by hand; otherwise it would
    // not be updated in the next frame.
    for (const FormPtr& form : fm_->GetForms()) {
      if (form->GetProcessMode() == FormManagerBase::MODE_DRAW) form->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
    }
  }
  // The queue runs at the start of a frame, so what the form queues while handling the key is only
  // worked off in the second.
  void Press(int32_t key) {
    Canvas::GetInstance().KeyClick(key);
    Frame();
    Frame();
  }
  // Null when no such form is open, which the device and dialog tests use to show that the
  // framework's screen was not taken.
  std::shared_ptr<LanguageSelectForm> PushedForm() const {
    for (const FormPtr& f : fm_->GetForms()) {
      if (auto form = std::dynamic_pointer_cast<LanguageSelectForm>(f)) return form;
    }
    return nullptr;
  }

  testsupport::ConfigSnapshot config_;
  // Declared before scoped_, which is built from it; members are initialised in the order of
  // declaration.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  std::unique_ptr<FormManagerBase> fm_ = std::make_unique<FormManagerBase>();
  int32_t frames_ = 0;
};

// The result has two items. Choosing puts the entry's index in the first as text, so the
// preselected 1 comes back as "1"; backing out leaves it null. The second is null in both cases.
TEST_F(LanguagePanelTest, TheFrameworkScreenGivesItsChoiceOnce) {
  struct Case {
    const char* name;
    int32_t key;
    const char16_t* item0;  // none: backed out
  };
  const Case cases[] = {{"choosing the preselected entry", Canvas::KEY_SELECT, u"1"},
                        {"going back", Canvas::KEY_SOFT2, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config::FORM_LANGUAGESELECT = true;
    OrvelPlugin::StartLanguagePanel(Titles(), 1, String(), 3);
    const auto form = PushedForm();
    // ASSERT, as the key press below would otherwise go to no form.
    ASSERT_NE(form, nullptr);
    // Finished at once: the caller's update waits behind the screen anyway.
    EXPECT_TRUE(OrvelPlugin::IsLanguagePanelFinish());
    Frame();
    Press(c.key);
    const StringArray result = OrvelPlugin::GetLanguagePanelResult();
    ASSERT_EQ(result.Length(), 2);
    if (c.item0) {
      EXPECT_EQ(result[0], String(c.item0));
    } else {
      EXPECT_TRUE(result[0].IsNull());
    }
    EXPECT_TRUE(result[1].IsNull());
    // Taken: a second ask without a new start gives two absent items.
    const StringArray again = OrvelPlugin::GetLanguagePanelResult();
    ASSERT_EQ(again.Length(), 2);
    EXPECT_TRUE(again[0].IsNull());
    EXPECT_TRUE(again[1].IsNull());
    // The seen packs were recorded, also after backing out.
    EXPECT_TRUE(PlayerPrefs::HasKey(Language::PREF_LANG_NEW));
    // Removed so the next row's check proves its own start, not this one's. The forms go as well,
    // or PushedForm could find the old screen.
    PlayerPrefs::DeleteKey(Language::PREF_LANG_NEW);
    fm_->RemoveAllForms();
    Frame();
  }
}

// Even with nothing started, the framework's way gives an array of two null items and not a null
// array, so a caller can index it.
TEST_F(LanguagePanelTest, WithoutAPendingScreenTheResultIsTwoAbsentItems) {
  Config::FORM_LANGUAGESELECT = true;
  const StringArray result = OrvelPlugin::GetLanguagePanelResult();
  ASSERT_EQ(result.Length(), 2);
  EXPECT_TRUE(result[0].IsNull());
  EXPECT_TRUE(result[1].IsNull());
}

// The underscore form goes straight to the plugin and opens no screen. The three titles travel as
// one array argument, followed by the index, the path and the last number. The plugin's quoted,
// comma-separated answer is split into items, here "-2" and "ko".
TEST_F(LanguagePanelTest, TheDevicePanelGetsTheTitlesAsAnArray) {
  auto& device = Device();
  device.Answer(kUtility, "isLanguagePanelFinish", false);
  device.Answer(kUtility, "getLanguagePanelResult", String(u"\"-2\",\"ko\""));  // escaped list form
  OrvelPlugin::_startLanguagePanel(Titles(), 2, String(u"/packs/custom"), 7);
  ASSERT_EQ(device.CountOf("startLanguagePanel"), 1U);
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("startLanguagePanel")[0].args),
            "[\"日本語\" \"English\" \"한국어\"],2,\"/packs/custom\",7");
  EXPECT_EQ(PushedForm(), nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey(Language::PREF_LANG_NEW));  // the underscore form records nothing
  EXPECT_FALSE(OrvelPlugin::IsLanguagePanelFinish());
  const StringArray result = OrvelPlugin::GetLanguagePanelResult();
  ASSERT_EQ(result.Length(), 2);
  EXPECT_EQ(result[0], String(u"-2"));
  EXPECT_EQ(result[1], String(u"ko"));
}

// Only the question whether the panel is finished skips the plugin in this build type; the result
// is still fetched from it. The array is as long as the answer, so "0" alone gives one item and
// not two.
TEST_F(LanguagePanelTest, AHatchBuildIsFinishedWithoutAskingThePlugin) {
  auto& device = Device();
  device.Answer(kUtility, "getLanguagePanelResult", String(u"\"0\""));
  Config::BUILD_TYPE = Config::BUILDTYPE_HATCH;
  EXPECT_TRUE(OrvelPlugin::IsLanguagePanelFinish());
  EXPECT_EQ(device.CountOf("isLanguagePanelFinish"), 0U);
  const StringArray result = OrvelPlugin::GetLanguagePanelResult();
  ASSERT_EQ(result.Length(), 1);
  EXPECT_EQ(result[0], String(u"0"));
  EXPECT_EQ(device.CountOf("getLanguagePanelResult"), 1U);
}

// An empty text still counts as one item, and that item is null. The array itself exists, unlike
// the null result without a device.
TEST_F(LanguagePanelTest, AnEmptyDeviceAnswerIsOneAbsentItem) {
  Device().Answer(kUtility, "getLanguagePanelResult", String(u""));
  const StringArray result = OrvelPlugin::GetLanguagePanelResult();
  ASSERT_EQ(result.Length(), 1);
  EXPECT_TRUE(result[0].IsNull());
}

// FORM_LANGUAGESELECT is not set here, so no screen is pushed. StartLanguagePanel still records
// the seen packs, which the underscore form does not.
TEST_F(LanguagePanelTest, OffTheDeviceTheDialogAnswerStands) {
  OrvelPlugin::StartLanguagePanel(Titles(), 0, String(), 0);
  EXPECT_EQ(PushedForm(), nullptr);
  EXPECT_TRUE(OrvelPlugin::IsLanguagePanelFinish());
  // The dialog stand-in answers none: the caller reads that as backing out.
  EXPECT_TRUE(OrvelPlugin::GetLanguagePanelResult().IsNull());
  EXPECT_TRUE(PlayerPrefs::HasKey(Language::PREF_LANG_NEW));
}

}  // namespace
}  // namespace platformtest
