// The game's bridge to its Android classes, the usage counters, the
// text-entry panel's defaults and the account-deletion button.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/AccountDeleteForm.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/AppPlugin.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MainPanel.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Counter;
using orvel::Config;
using orvel::OrvelBase;
using orvel::String;

// --- The Android classes -------------------------------------------------------

TEST(AppPlugin, CallsReachTheAndroidClassesInOrder) {
  testsupport::TestApplication app;
  testsupport::ScopedAndroid android;
  game::AppPlugin::Init(1, true);
  game::AppPlugin::LaunchMailer(String(u"招待"), String(u"body"));
  game::AppPlugin::Finish();
  const auto calls = android->Calls();
  // The size is asserted, not just expected, because the lines below index the list and would read
  // past its end if a call were missing.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].target, "plugin.Config");
  EXPECT_EQ(calls[0].member, "init");
  EXPECT_EQ(testsupport::ArgsText(calls[0].args), "1,true");
  EXPECT_EQ(calls[1].target, "plugin.Utility");
  EXPECT_EQ(calls[1].member, "launchMailer");
  EXPECT_EQ(testsupport::ArgsText(calls[1].args), "\"招待\",\"body\"") << "the subject comes first";
  EXPECT_EQ(calls[2].target, "plugin.Config");
  EXPECT_EQ(calls[2].member, "finish");
  EXPECT_EQ(testsupport::ArgsText(calls[2].args), "");
}

TEST(AppPlugin, OffTheDeviceNothingReachesTheBridge) {
  // No recording bridge is installed yet, so a call that got through would throw; the absence of
  // an exception is the proof that nothing was passed on.
  testsupport::TestApplication app;
  // The product's bridge refuses every call that reaches it.
  EXPECT_NO_THROW(game::AppPlugin::Init(0, false));
  EXPECT_NO_THROW(game::AppPlugin::LaunchMailer(String(u"s"), String(u"t")));
  EXPECT_NO_THROW(game::AppPlugin::Finish());
  // A device bridge under another application type, or under the editor,
  // is not the device either: it hears nothing.
  testsupport::ScopedAndroid android;
  struct Case {
    int32_t type;
    bool editor;
  };
  // Each case breaks one of the two conditions: the first has another application type outside the
  // editor, the second has the Android type but runs under the editor. A check of just one
  // condition would let one of them through.
  for (const Case c : {Case{Config::APPLITYPE_ANDROID + 1, false}, Case{Config::APPLITYPE_ANDROID, true}}) {
    Config::APPLI_TYPE = c.type;
    Config::OMBRA_EDITOR = c.editor;
    game::AppPlugin::Init(0, false);
    game::AppPlugin::LaunchMailer(String(u"s"), String(u"t"));
    game::AppPlugin::Finish();
  }
  // Checked after both cases, so a single call from either of them is enough to fail.
  EXPECT_TRUE(android->Calls().empty());
}

TEST(AppPlugin, AFailureOnTheAndroidSideReachesTheCaller) {
  testsupport::TestApplication app;
  testsupport::ScopedAndroid android;
  // The handler stands in for the Java method and throws. The exception must come out of
  // LaunchMailer with its type unchanged, so callers have to be ready for it.
  android->Handle("plugin.Utility", "launchMailer", [](const orvel::JavaArgs&) -> orvel::JavaValue {
    throw sys::InvalidOperationException(u"no mail application");
  });
  EXPECT_THROW(game::AppPlugin::LaunchMailer(String(u"s"), String(u"t")), sys::InvalidOperationException);
}

// --- Usage counters ----------------------------------------------------------------

class CountingClient final : public OrvelBase {
 public:
  // The attempt is counted before the failure is raised, so saves includes attempts that throw.
  void Save() override {
    ++saves;
    if (failSave) throw sys::InvalidOperationException(u"the record cannot be written");
  }
  void SaveAll() override {}
  int saves = 0;
  bool failSave = false;
};

class Counters : public ::testing::Test {
 protected:
  // The client is reached through a static instance, so it is set before each test and cleared
  // afterwards; otherwise the next test would count into this one's client.
  void SetUp() override { OrvelBase::SetInstance(client_); }
  void TearDown() override { OrvelBase::SetInstance(nullptr); }

  // The common counter of that name, -1 when there is none.
  int64_t Count(const char* name) const {
    // -1 keeps an absent counter apart from one that exists with the value 0. Names are compared
    // as UTF-8 text.
    for (const auto& c : client_->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON)) {
      if (c.name_.ToUtf8() == name) return c.value_;
    }
    return -1;
  }
  static std::shared_ptr<game::LotData> Lot(int32_t id) {
    auto lot = std::make_shared<game::LotData>();
    lot->id_ = id;
    return lot;
  }

  std::shared_ptr<CountingClient> client_ = std::make_shared<CountingClient>();
};

TEST_F(Counters, LotteriesCountUnderTheirKind) {
  struct Case {
    // Lotteries 0 to 3 have names of their own; 7 stands for an id without one and falls back to
    // the plain "lot".
    int32_t lot;
    const char* name;
  } cases[] = {{0, "lot_it"}, {1, "lot_pl"}, {2, "lot_pa"}, {3, "lot_pr"}, {7, "lot"}};
  for (const Case& c : cases) {
    Counter::CountUp(Counter::Lottery, 5, Lot(c.lot));
    EXPECT_EQ(Count(c.name), 5) << "lottery " << c.lot;
  }
  Counter::CountUp(Counter::Lottery, 2, Lot(2));
  EXPECT_EQ(Count("lot_pa"), 7) << "a known name adds up";
  // Five cases and the repeated count for lottery 2 make 6 saves; that repeat also brings "lot_pa"
  // from 5 to 5 + 2 = 7.
  EXPECT_EQ(client_->saves, 6) << "every count saves the client's record";
}

TEST_F(Counters, GuerrillaAreasCountByTheirId) {
  auto area = std::make_shared<game::AreaData>();
  area->id_ = 12;
  // The counter's name is built from the area's id: "g" and 12 give "g12".
  Counter::CountUp(Counter::Guerrilla, 1, area);
  EXPECT_EQ(Count("g12"), 1);
  Counter::CountUp(Counter::Stamina, 3, area);
  EXPECT_EQ(Count("sta"), 3) << "other types ignore the data";
  // The data argument may be left out for types that do not use it.
  Counter::CountUp(Counter::Arena, 1);
  EXPECT_EQ(Count("arena"), 1);
}

TEST_F(Counters, CountsThatCannotBeMadeAreDropped) {
  Counter::CountUp(Counter::Skill, 0);
  EXPECT_EQ(Count("skil"), -1) << "nothing is counted for 0";
  // A lottery needs lottery data and a guerrilla count needs an area: null or data of another
  // class drops the count instead of falling back to a general name.
  Counter::CountUp(Counter::Lottery, 3, nullptr);
  Counter::CountUp(Counter::Lottery, 3, std::make_shared<game::ItemData>());
  Counter::CountUp(Counter::Guerrilla, 3, Lot(2));
  // Type numbers outside the known range, above as well as below, are ignored without an
  // exception.
  Counter::CountUp(20, 1);
  Counter::CountUp(-1, 1);
  EXPECT_TRUE(client_->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON).empty());
  // Dropped counts must not reach the save either, so the record is not written for nothing.
  EXPECT_EQ(client_->saves, 0);
  // A failed save stays inside CountUp: counting is a side matter and must not interrupt the
  // caller.
  client_->failSave = true;
  EXPECT_NO_THROW(Counter::CountUp(Counter::Photo, 1));
}

// --- The text-entry panel -----------------------------------------------------------

TEST(GamePanel, DefaultsToFourteenCharacters) {
  testsupport::TestApplication app;
  game::panel::MainPanel panel(String(u"名前"), String(u"Wing"));
  // "n" is the 14th letter and still fits; adding "o" makes 15 and gives the over-length result.
  EXPECT_EQ(panel.Check(String(u"abcdefghijklmn")), orvel::panel::MainPanel::TB_OK);
  EXPECT_EQ(panel.Check(String(u"abcdefghijklmno")), orvel::panel::MainPanel::TB_NG_OVER);
  // A third argument replaces the default limit: "j" is the 10th letter, "k" the 11th.
  game::panel::MainPanel shorter(String(u"名前"), String(u"Wing"), 10);
  EXPECT_EQ(shorter.Check(String(u"abcdefghij")), orvel::panel::MainPanel::TB_OK);
  EXPECT_EQ(shorter.Check(String(u"abcdefghijk")), orvel::panel::MainPanel::TB_NG_OVER);
}

// --- The account-deletion button ------------------------------------------------------

class AccountButton : public SceneWorld {
 protected:
  // The view is a singleton, so its scale, size and touch list are set afresh here; leftovers from
  // another test would change the registered areas and the component count.
  void SetUp() override {
    SceneWorld::SetUp();
    App();
    view().SetScaleRatio(100);
    view().SetSize(240, 280);
    view().ClearTouchComponent();
    view().SetTouchRegistEnable(true);
    // A 20 x 20 button picture.
    auto lib = MakeSet(orvel::Orvellib::BUTTON_STORAGE_DELETE + 1, 0);
    // The set was made one longer than the button's index, so that this index exists. The bank
    // holds a single frame of 20 x 20, which is why the checks below look for frame 0.
    PutBank(lib, orvel::Orvellib::BUTTON_STORAGE_DELETE, FontBank(1, 20, 20));
    orvel::Orvellib::SetResource(lib);
  }
  // The resources and the platform are static and outlive the test, so both are put back before
  // the base class tears down its world.
  void TearDown() override {
    orvel::Orvellib::ResetForTest();
    Config::editorPlatform_ = savedPlatform_;
    SceneWorld::TearDown();
  }
  static game::GameView& view() { return game::GameView::GetInstance(); }
  void UsePlatform(orvel::Platforms platform) {
    // The editor flag goes with the platform value: under the editor the button's check follows
    // editorPlatform_, which lets one test run through several platforms.
    Config::OMBRA_EDITOR = true;
    Config::editorPlatform_ = static_cast<int32_t>(platform);
  }
  // The area the view keeps for a registration of (x, y, w, h) as id 3.
  static std::array<int32_t, 4> Registered(const orvel::TouchComponentPtr& c) {
    return {c->x, c->y, c->width, c->height};
  }
  // The reference area goes through the same AddTouch as the button, so whatever the view does to
  // coordinates applies to both sides. The call clears the view's components, so read the button's
  // own area before calling it.
  static std::array<int32_t, 4> Expected(orvel::Graphics& g, int32_t x, int32_t y) {
    view().ClearTouchComponent();
    const auto c = game::GameView::AddTouch(g, AppData::ACCOUNT_DELETE_TOUCH_ID, x, y, 30, 30,
                                            AppData::ACCOUNT_DELETE_TOUCH_VALUE);
    return Registered(c);
  }
  static orvel::TouchEvent Event(int32_t type, int32_t id, int32_t value) {
    auto c = std::make_shared<orvel::TouchComponent>();
    c->id = id;
    c->value = value;
    return orvel::TouchEvent(type, c);
  }

  testsupport::ConfigSnapshot config_;
  // Read when the fixture is constructed, before a test can change the platform.
  int32_t savedPlatform_ = Config::editorPlatform_.load();
};

TEST_F(AccountButton, PlacedByItsAnchor) {
  // The anchor works on a box of 24 pixels: 239 - 24 = 215 from the right, 120 - 12 = 108 and 100
  // - 12 = 88 from the centre, 200 - 24 = 176 from the bottom.
  struct Case {
    int32_t x, y, anchor;
    int32_t drawX, drawY;
  } cases[] = {
      {239, 15, orvel::Graphics::ANCHOR_RIGHT, 215, 15},
      {120, 100, orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE, 108, 88},
      {30, 200, orvel::Graphics::ANCHOR_BOTTOM, 30, 176},
  };
  for (const Case& c : cases) {
    ClearScreen();
    view().ClearTouchComponent();
    AppData::AccountDeleteButton(g, c.x, c.y, c.anchor);
    ASSERT_EQ(view().GetComponentLength(), 1) << c.x;
    const auto area = Registered(view().GetComponent(0));
    EXPECT_EQ(view().GetComponent(0)->value, AppData::ACCOUNT_DELETE_TOUCH_VALUE);
    // Drawn at half size from its place.
    EXPECT_EQ(FrameAt(c.drawX, c.drawY), 0) << c.x;
    // Half of 20 is 10 pixels, so offset 9 is still inside the picture, while offset 11 and the
    // column to the left are empty.
    EXPECT_EQ(FrameAt(c.drawX + 9, c.drawY + 9), 0) << c.x;
    EXPECT_EQ(FrameAt(c.drawX + 11, c.drawY + 11), -1) << c.x;
    EXPECT_EQ(FrameAt(c.drawX - 1, c.drawY), -1) << c.x;
    // The touch area is 30 x 30 and starts 15 pixels left of and above the picture, so it reaches
    // beyond the drawn 10 pixels on all sides.
    EXPECT_EQ(area, Expected(g, c.drawX - 15, c.drawY - 15)) << c.x;
  }
}

TEST_F(AccountButton, RegistersItsAreaAtTheTopRight) {
  AppData::AccountDeleteButton(g, 239, 15, orvel::Graphics::ANCHOR_RIGHT);
  const auto area = Registered(view().GetComponent(0));
  // 239 - 24 - 15 = 200 across and 15 - 15 = 0 down.
  EXPECT_EQ(area, Expected(g, 200, 0));
}

TEST_F(AccountButton, OnlyPhonePlatformsShowIt) {
  struct Case {
    orvel::Platforms platform;
    bool shown;
  } cases[] = {{orvel::Platforms::Android, true},
               {orvel::Platforms::iOS, true},
               {orvel::Platforms::NSwitch, false},
               {orvel::Platforms::PS4, false},
               {orvel::Platforms::x86, false}};
  for (const Case& c : cases) {
    UsePlatform(c.platform);
    ClearScreen();
    view().ClearTouchComponent();
    EXPECT_EQ(AppData::IsAccountDeleteEnable(), c.shown);
    AppData::AccountDeleteButton(g, 239, 15, orvel::Graphics::ANCHOR_RIGHT);
    EXPECT_EQ(view().GetComponentLength(), c.shown ? 1 : 0);
    // The picture starts at (215, 15), so this point lies one pixel inside it; -1 means that
    // nothing was drawn there.
    EXPECT_EQ(FrameAt(216, 16), c.shown ? 0 : -1);
    for (const int32_t type : {orvel::TouchEvent::TYPE_DOWN, orvel::TouchEvent::TYPE_UP}) {
      // The right id and value are not enough: on a platform without the button the event is
      // refused, so it stays free for other handlers.
      EXPECT_EQ(AppData::AccountDeleteEvent(
                    Event(type, AppData::ACCOUNT_DELETE_TOUCH_ID, AppData::ACCOUNT_DELETE_TOUCH_VALUE)),
                c.shown);
    }
  }
}

TEST_F(AccountButton, OnlyTheReleaseOpensTheDeletionScreen) {
  game::FormManager& forms = game::FormManager::GetInstance();
  // Taken as a baseline, so the checks depend on the change in the number of forms and not on how
  // many there were.
  const int32_t before = forms.GetFormsNum();
  for (const int32_t type : {orvel::TouchEvent::TYPE_DOWN, orvel::TouchEvent::TYPE_MOVE}) {
    EXPECT_TRUE(
        AppData::AccountDeleteEvent(Event(type, AppData::ACCOUNT_DELETE_TOUCH_ID, AppData::ACCOUNT_DELETE_TOUCH_VALUE)));
    EXPECT_EQ(forms.GetFormsNum(), before) << "consumed without opening anything";
  }
  EXPECT_TRUE(AppData::AccountDeleteEvent(
      Event(orvel::TouchEvent::TYPE_UP, AppData::ACCOUNT_DELETE_TOUCH_ID, AppData::ACCOUNT_DELETE_TOUCH_VALUE)));
  ASSERT_EQ(forms.GetFormsNum(), before + 1);
  EXPECT_NE(std::dynamic_pointer_cast<orvel::AccountDeleteForm>(forms.GetTopForm()), nullptr);
}

TEST_F(AccountButton, OtherTouchesPassThrough) {
  // An event may come without a component, which has to be tested before its id is read. Pairs of
  // id and value that differ from the button's own are refused too, and no form is opened.
  EXPECT_FALSE(AppData::AccountDeleteEvent(orvel::TouchEvent(orvel::TouchEvent::TYPE_UP, nullptr)));
  EXPECT_FALSE(AppData::AccountDeleteEvent(Event(orvel::TouchEvent::TYPE_UP, 3, 20220809)));
  EXPECT_FALSE(AppData::AccountDeleteEvent(Event(orvel::TouchEvent::TYPE_UP, 4, 20220808)));
  EXPECT_EQ(game::FormManager::GetInstance().GetFormsNum(), 0);
}

TEST_F(AccountButton, PressedItIsTintedAndLarger) {
  AppData::AccountDeleteButton(g, 239, 15, orvel::Graphics::ANCHOR_RIGHT);
  // Sampled before the screen is cleared, since the pressed button is drawn at the same place and
  // compared with this colour.
  const engine::Color32 plain = At(216, 16);
  ClearScreen();
  // The finger is down on the button.
  view().TouchDown(AppData::ACCOUNT_DELETE_TOUCH_ID);
  // The first draw registered the component, so the touch has something to match. The list is
  // cleared after this check; without that, the second draw would leave two registrations.
  ASSERT_TRUE(view().CheckTouch(AppData::ACCOUNT_DELETE_TOUCH_ID, AppData::ACCOUNT_DELETE_TOUCH_VALUE));
  view().ClearTouchComponent();
  AppData::AccountDeleteButton(g, 239, 15, orvel::Graphics::ANCHOR_RIGHT);
  // 1.1 x 0.5 of 20 pixels is 11, tinted towards white.
  const engine::Color32 pressed = At(216, 16);
  EXPECT_GT(pressed.g, plain.g);
  // Offset 10 lies just outside the unpressed picture of 10 pixels but inside the enlarged one of
  // 11; offset 12 is outside both.
  EXPECT_NE(At(215 + 10, 15 + 10).r, 0);
  EXPECT_EQ(At(215 + 12, 15 + 12).r, 0);
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1) << "every matrix is popped";
  EXPECT_EQ(view().GetComponentLength(), 1) << "still registered while pressed";
}

}  // namespace
}  // namespace gametest
