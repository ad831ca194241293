// The achievement development screen: its rows, actions and log line.

#include "framework/forms/TrophyManagementForm.h"

#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/SteamInputManager.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/runtime/util/Trophy.h"
#include "tests/framework/forms/ScreenFixture.h"

using namespace orvel;

namespace {

// Sets up three achievement ids under a desktop configuration. The trophies, the config values and
// the review preference outlive a test, so the destructor clears or restores them for the next
// one.
class TrophyManagementFormTest : public formstest::ScreenFixture {
 protected:
  TrophyManagementFormTest() {
    Trophy::ResetForTest();
    // The desktop build, where achievements are enabled.
    Config::OMBRA_EDITOR.store(true);
    Config::editorPlatform_.store(static_cast<int32_t>(Platforms::x86));
    Trophy::SetData(3);
    Trophy::StartAchievementSystem(StringArray{String(u"first_win"), String(u"collector"), String(u"master")});
  }
  ~TrophyManagementFormTest() override {
    Trophy::ResetForTest();
    Config::OMBRA_EDITOR.store(editor_);
    Config::editorPlatform_.store(editorPlatform_);
    PlayerPrefs::DeleteKey(String(SteamInputManager::PREF_STEAM_REVIEW));
  }
  // Pushes the form and runs one frame, so callers get a form that has already had its first
  // update. The returned pointer lets a test read its state alongside the form stack.
  std::shared_ptr<TrophyManagementForm> Shown() {
    auto form = std::make_shared<TrophyManagementForm>();
    fm_.Push(form);
    Frame();
    return form;
  }

  // Default member initialisers run before the constructor body, so these two capture the
  // configuration before it is overwritten there.
  bool editor_ = Config::OMBRA_EDITOR.load();
  int32_t editorPlatform_ = Config::editorPlatform_.load();
};

TEST_F(TrophyManagementFormTest, ListsTheSetIdsAndTogglesOne) {
  auto form = Shown();
  ASSERT_EQ(form->GetTrophyList().size(), 3u);
  EXPECT_EQ(form->GetTrophyList()[1], String(u"collector"));
  // Three id rows plus three command rows: indexes 0 to 2 are the ids, 3 unlocks all, 4 resets all
  // and 5 clears the review flag.
  EXPECT_EQ(form->GetRowCount(), 6);
  EXPECT_FALSE(Trophy::IsUnlock(0));
  Press(Canvas::KEY_SELECT);
  EXPECT_TRUE(Trophy::IsUnlock(0));
  EXPECT_FALSE(Trophy::IsUnlock(1));
  EXPECT_EQ(form->GetLog(), String(u"[first_win] をアンロックしました"));
  Render("trophy_management_form");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.005);
  // An unlocked one is reset; the desktop facade keeps achievements it has
  // given, so the row stays unlocked.
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->GetLog(), String(u"[first_win] をリセットしました"));
}

TEST_F(TrophyManagementFormTest, TheLogLineShowsForTwentyUpdates) {
  auto form = Shown();
  form->Log(String(u"line"));
  // Starting at 1 runs LOG_FRAMES - 1 updates with the line still present; the single Frame after
  // the loop is the one that clears it.
  for (int32_t i = 1; i < TrophyManagementForm::LOG_FRAMES; ++i) {
    Frame();
    ASSERT_FALSE(form->GetLog().IsNull()) << "update " << i;
  }
  Frame();
  EXPECT_TRUE(form->GetLog().IsNull());
}

TEST_F(TrophyManagementFormTest, TheFocusWrapsOverEveryRowAndCommandsAct) {
  auto form = Shown();
  struct Case {
    const char* name;
    int32_t key;
    int32_t select;
  };
  const Case cases[] = {
      {"up from the first wraps to Thanks Reset", Canvas::KEY_UP, 5},
      {"down from Thanks Reset wraps to the first", Canvas::KEY_DOWN, 0},
  };
  // The cases share one form, so the second starts on row 5, where the first left the focus.
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(form->GetSelect(), c.select) << c.name;
  }
  PlayerPrefs::SetInt(String(SteamInputManager::PREF_STEAM_REVIEW), 1);
  Press(Canvas::KEY_UP);
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(PlayerPrefs::HasKey(String(SteamInputManager::PREF_STEAM_REVIEW)));
  EXPECT_EQ(form->GetLog(), String(u"フラグをリセットしました"));
  // Two steps up from row 5 reach row 3, unlock all; the later step down reaches row 4, reset all.
  Press(Canvas::KEY_UP);
  Press(Canvas::KEY_UP);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->GetLog(), String(u"全ての実績をアンロックしました"));
  for (int32_t t = 0; t < 3; ++t) EXPECT_TRUE(Trophy::IsUnlock(t)) << t;
  Press(Canvas::KEY_DOWN);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->GetLog(), String(u"全ての実績をリセットしました"));
  Press(Canvas::KEY_SOFT2);
  EXPECT_EQ(fm_.GetFormsNum(), 0);
}

}  // namespace
