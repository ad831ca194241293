// The game view's touches on the field map and the battle: the card-reset
// and recovery buttons, the select key sent at once on a touch-down or a
// press of the decide key, the map's areas during a skill's movement choice,
// and the chat button.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/TouchEvent.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/LobiManager.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/GameView.h"
#include "game/data/SkillData.h"
#include "game/online/MyLobi.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::CommandBox;
using game::FieldForm;
using game::GameView;
using orvel::String;
using orvel::TouchEvent;

// Drives the game view singleton with hand-built touch components, raw motion events and canvas
// keys, then reads the fields they change on the forms. The fixture's Show pushes a form and runs
// the form manager's pass, so the newest form is the one the view talks to, while earlier ones
// stay below and are checked for being left alone. Fire enters the view at the component level and
// skips hit testing; Motion enters with coordinates, so there the view's position and size matter.
// The command box, the clock time and the chat bridge are shared statics, which the fixture resets
// around each test. Within a test the steps build on each other, as a form keeps its fields when
// another one covers it.
class OtherScreen final : public orvel::FormBase {
 public:
  OtherScreen() : orvel::FormBase(game::AppData::FORMID_GAME) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

// Holds the view at a known place and size, because the motion tests depend on exact edges.
class GameViewSortie : public GameWorld {
 protected:
  // The base set-up runs first. The statics of the command box and the clock are then reset, so a
  // mode or a time left by another test cannot decide a result here.
  void SetUp() override {
    GameWorld::SetUp();
    App();
    CommandBox::ResetForTest();
    orvel::ClockTime::ResetForTest();
    view().SetScaleRatio(100);
    // With the next line this makes the view cover y from 40 to 240 (40 + 200) on the screen. The
    // touch heights 39, 41, 240 and 241 used below sit around those two edges.
    view().SetLocation(0, 40);
    view().SetSize(240, 200);
  }
  // Undoes the shared state before the base tears the world down, so the base goes last.
  void TearDown() override {
    CommandBox::ResetForTest();
    // The chat tests install a bridge in this global slot. Clearing it keeps one test's bridge
    // from answering in the next.
    orvel::LobiManager::SetInstance(nullptr);
    orvel::ClockTime::ResetForTest();
    GameWorld::TearDown();
  }
  static GameView& view() { return GameView::GetInstance(); }
  // Puts a new form on top and returns it as a shared pointer, so the test can go on reading its
  // fields after another form has covered it.
  template <class F>
  std::shared_ptr<F> Show() {
    auto form = std::make_shared<F>();
    // The branch has to be decided at compile time: groups_ is set only for the battle, and a
    // plain if would have to compile that code for the other form types too.
    if constexpr (std::is_same_v<F, BattleForm>) {
      // A battle sets up with both of its groups on a sized view.
      form->groups_ = {std::make_shared<game::FieldGroup>(), std::make_shared<game::FieldGroup>()};
      form->groups_[1]->type_ = game::FieldGroup::TYPE_ENEMY;
      // From here on the view reaches y 280 instead of 240, until the next set-up. The touches
      // made after a battle is shown use y 100, which is inside either way.
      view().SetSize(240, 240);
    }
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form);
    // The pushed form is initialised in this pass, so it has to run before the test sends touches
    // or sets the form's state.
    forms.ExecuteInitAndFinish();
    return form;
  }
  // Hands the view a component that has only an id and a value. It has no rectangle, so nothing
  // here depends on where the button would be drawn.
  static void Fire(int32_t id, int32_t type, int32_t value = 0) {
    auto c = std::make_shared<orvel::TouchComponent>();
    c->id = id;
    c->value = value;
    TouchEvent e(type, c);
    view().OnTouchEvent(e);
  }
  // Sends a single pointer with id 0 at x 100. That x lies inside the 240 wide view, so y alone
  // decides whether the touch hits.
  static void Motion(int32_t action, float y) {
    const orvel::MotionEvent evt(action, sys::Array<int32_t>{0}, sys::Array<float>{100, y}, sys::Array<float>());
    view().OnReceiveTouchEvent(evt);
  }
  testsupport::ConfigSnapshot config_;
};

// The touch's value names the panel to recover, and -1 in TouchRecovery means none was asked for.
// The same two buttons are tried with the map on top, then the battle, then a form that knows
// neither request.
TEST_F(GameViewSortie, CardResetAndRecoveryReachTheFieldMapAndTheBattleOnRelease) {
  auto field = Show<FieldForm>();
  Fire(GameView::ID_CARDRESET, TouchEvent::TYPE_DOWN);
  Fire(GameView::ID_RECOVERY, TouchEvent::TYPE_DOWN, 3);
  EXPECT_FALSE(field->TouchCardReset) << "only the release asks";
  EXPECT_EQ(field->TouchRecovery, -1) << "no panel's recovery was asked for";
  Fire(GameView::ID_CARDRESET, TouchEvent::TYPE_UP);
  Fire(GameView::ID_RECOVERY, TouchEvent::TYPE_UP, 3);
  EXPECT_TRUE(field->TouchCardReset);
  EXPECT_EQ(field->TouchRecovery, 3);

  auto battle = Show<BattleForm>();
  Fire(GameView::ID_CARDRESET, TouchEvent::TYPE_UP);
  // Panel 2 differs from the 3 already stored in the map, so a touch that went to the wrong form
  // would show up below.
  Fire(GameView::ID_RECOVERY, TouchEvent::TYPE_UP, 2);
  EXPECT_TRUE(battle->TouchCardReset);
  EXPECT_EQ(battle->TouchRecovery, 2);
  EXPECT_EQ(field->TouchRecovery, 3) << "the screen below is left alone";

  // Another screen on top takes nothing (and nothing fails).
  Show<OtherScreen>();
  // The release above left this flag true, so it is cleared to make a new request visible. The
  // recovery is fired with 1 for the same reason: the stored 2 must survive.
  battle->TouchCardReset = false;
  Fire(GameView::ID_CARDRESET, TouchEvent::TYPE_UP);
  Fire(GameView::ID_RECOVERY, TouchEvent::TYPE_UP, 1);
  EXPECT_FALSE(battle->TouchCardReset);
  EXPECT_EQ(battle->TouchRecovery, 2);
}

// The stamp comes from the raw touch-down, without any registered area: the view passes the moment
// of the touch to the form on top, which takes it only while its timing game waits.
TEST_F(GameViewSortie, ATouchDownInsideTheViewStampsTheTimingGamesAtOnce) {
  // With a virtual clock the time stands still between the touches, so stamps can be compared for
  // equality instead of within a tolerance.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1'000'000));
  // The map's set-up lets the clock run (its resources load): the time is
  // taken once it is shown.
  auto field = Show<FieldForm>();
  const int64_t pressed = orvel::ClockTime::GetTime();
  // The gauge waits for its key only with these three fields set together. Further down,
  // eventState_ 0 alone is enough to make it refuse the touch.
  field->state_ = FieldForm::STATE_EVENT;
  field->eventMode_ = FieldForm::EVENTMODE_TARGET;
  field->eventState_ = 1;
  // The view spans y 40 to 240, so 39 and 241 miss by one while 240 still counts as inside. The
  // move at 100 shows that being inside is not enough without a touch-down.
  const struct {
    const char* name;
    int32_t action;
    float y;
    bool stamped;
  } cases[] = {
      {"above the view", orvel::MotionEvent::ACTION_DOWN, 39, false},
      {"below the view", orvel::MotionEvent::ACTION_DOWN, 241, false},
      {"a move inside", orvel::MotionEvent::ACTION_MOVE, 100, false},
      {"the bottom edge", orvel::MotionEvent::ACTION_DOWN, 240, true},
  };
  for (const auto& c : cases) {
    // -1 stands for no stamp. It is restored in each round because an existing stamp is never
    // replaced, which would hide the result of the next case.
    field->eventTargetOnKeyTime_ = -1;
    Motion(c.action, c.y);
    EXPECT_EQ(field->eventTargetOnKeyTime_ != -1, c.stamped) << c.name;
  }
  // The stamp is kept once made.
  static_cast<sys::VirtualClock&>(sys::Clock::Current()).Advance(2000);
  const int64_t later = orvel::ClockTime::GetTime();
  // If both times were equal, the next check would pass even when the stamp had been overwritten.
  ASSERT_NE(later, pressed);
  // One below the top edge, so this touch would count if the gauge had no stamp yet.
  Motion(orvel::MotionEvent::ACTION_DOWN, 41);
  EXPECT_EQ(field->eventTargetOnKeyTime_, pressed);
  // The gauge takes the key only while it waits for it.
  field->eventTargetOnKeyTime_ = -1;
  field->eventState_ = 0;
  Motion(orvel::MotionEvent::ACTION_DOWN, 100);
  EXPECT_EQ(field->eventTargetOnKeyTime_, -1);

  auto battle = Show<BattleForm>();
  // The photo game has its own condition, the photo state together with the try mode, and its own
  // stamp field.
  battle->state_ = BattleForm::STATE_PHOTO;
  battle->photoMode_ = BattleForm::PHOTOMODE_TRY;
  Motion(orvel::MotionEvent::ACTION_DOWN, 100);
  // Showing the battle does not move the game time on, so the stamp equals the time read before it
  // was pushed.
  EXPECT_EQ(battle->photoTargetOnKeyTime_, later);
  EXPECT_EQ(field->eventTargetOnKeyTime_, -1) << "only the top screen";
}

// A player on keys alone stops the timing gauge and the photo's shutter with
// the decide key: its press on the canvas reaches the screen on top.
TEST_F(GameViewSortie, TheDecideKeyStampsTheTimingGamesOfTheScreenOnTop) {
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1'000'000));
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  ASSERT_NE(canvas.GetSurfaceManager(), nullptr) << "the game's surfaces take the canvas's keys";
  // Presses and releases at once, so no key stays held when the next case starts.
  const auto press = [&](int32_t key) {
    canvas.KeyDown(key, true);
    canvas.KeyUp(key);
  };
  auto field = Show<FieldForm>();
  field->state_ = FieldForm::STATE_EVENT;
  field->eventMode_ = FieldForm::EVENTMODE_TARGET;
  field->eventState_ = 1;
  // The gauge is ready in both cases, so only the key differs. The decide key comes last because
  // its stamp is read again after the loop.
  const struct {
    const char* name;
    int32_t key;
    bool stamped;
  } cases[] = {
      {"another key", orvel::Canvas::KEY_RIGHT, false},
      {"the decide key", orvel::Canvas::KEY_SELECT, true},
  };
  for (const auto& c : cases) {
    field->eventTargetOnKeyTime_ = -1;
    press(c.key);
    EXPECT_EQ(field->eventTargetOnKeyTime_ != -1, c.stamped) << c.name;
  }
  EXPECT_EQ(field->eventTargetOnKeyTime_, orvel::ClockTime::GetTime());

  auto battle = Show<BattleForm>();
  battle->state_ = BattleForm::STATE_PHOTO;
  battle->photoMode_ = BattleForm::PHOTOMODE_TRY;
  // The gauge is still in its waiting state and would take a key. Clearing its stamp makes the
  // form order the only thing that keeps it at -1.
  field->eventTargetOnKeyTime_ = -1;
  press(orvel::Canvas::KEY_SELECT);
  EXPECT_EQ(battle->photoTargetOnKeyTime_, orvel::ClockTime::GetTime());
  EXPECT_EQ(field->eventTargetOnKeyTime_, -1) << "only the top screen";

  // A screen over them takes the key for itself.
  Show<OtherScreen>();
  // The battle is still in its try mode, so with the stamp cleared only the form above can keep
  // the key from it.
  battle->photoTargetOnKeyTime_ = -1;
  press(orvel::Canvas::KEY_SELECT);
  EXPECT_EQ(battle->photoTargetOnKeyTime_, -1);
}

// CanForceRegistTouch tells whether a form that is covered may still register its touch areas. The
// map may do so while a skill that moves its user is having its card chosen.
TEST_F(GameViewSortie, TheFieldMapKeepsItsAreasUnderAMovementChoice) {
  auto field = Show<FieldForm>();
  // Pushed so that the map is no longer the top form, and asked as a second candidate that must be
  // refused.
  auto menu = Show<OtherScreen>();
  CommandBox& box = CommandBox::GetInstance();
  auto moving = std::make_shared<game::SkillData>();
  moving->movementPer_ = 50;
  auto still = std::make_shared<game::SkillData>();
  still->movementPer_ = -1;
  // The first row meets each condition, and the others break one at a time: the movement is -1,
  // the skill is null, or the mode differs. The null row also requires the skill to be checked
  // before its movement is read.
  const struct {
    const char* name;
    int32_t mode;
    std::shared_ptr<game::SkillData> skill;
    bool keeps;
  } cases[] = {
      {"a moving skill's card choice", CommandBox::MODE_CARD_SKILL, moving, true},
      {"a skill without movement", CommandBox::MODE_CARD_SKILL, still, false},
      {"no skill", CommandBox::MODE_CARD_SKILL, nullptr, false},
      {"another mode", CommandBox::MODE_CARD, moving, false},
  };
  for (const auto& c : cases) {
    // These fields belong to the shared command box. The fixture's reset at tear-down removes the
    // skills again.
    box.mode_ = c.mode;
    box.skill_ = c.skill;
    EXPECT_EQ(view().CanForceRegistTouch(field.get()), c.keeps) << c.name;
    EXPECT_FALSE(view().CanForceRegistTouch(menu.get())) << c.name << ": not another screen";
  }
}

// A chat bridge whose country and reach the test chooses.
class TestLobi final : public orvel::LobiManager {
 public:
  // country_ belongs to the base class, so it is assigned in the body; an initialiser list can
  // only name this class's own members.
  TestLobi(const char16_t* country, bool global) : global_(global) { country_ = String(country); }
  // A fixed row is enough here, as the chat test does not look at scores.
  std::vector<std::vector<int64_t>> GetScoreList() override { return {{0, 7}}; }
  bool IsGlobal() override { return global_; }

 private:
  bool global_;
};

// The bridge decides whether the button does anything: JP works without the global flag, US only
// with it. The result is read from the console, where the opened page is written.
TEST_F(GameViewSortie, TheChatButtonOpensTheClubOnReleaseWhereTheChatWorks) {
  const String portal = orvel::Config::PORTAL_ANDROID_PAGE.Get();
  // The guard holds its own copy of the setting and puts it back when the scope ends, also when a
  // check leaves the test early.
  const auto restore = sys::ScopeGuard([portal] { orvel::Config::PORTAL_ANDROID_PAGE = portal; });
  orvel::Config::PORTAL_ANDROID_PAGE = String(u"https://club.example/android/");
  // The block handed to the club app is scrambled with the payload key.
  orvel::ScrambleSettings::SetPayloadKeyWords(std::vector<int32_t>{1, 2, 3, 4});
  const struct {
    const char16_t* country;
    bool global;
    bool opens;
  } cases[] = {{u"JP", false, true}, {u"US", false, false}, {u"US", true, true}};
  for (const auto& c : cases) {
    // A new capture for each round, so the page opened for JP cannot satisfy or spoil the check
    // for the next country.
    testsupport::ConsoleCapture console;
    // Replaces the bridge of the previous round. The last one stays installed until the tear-down
    // clears the slot.
    orvel::LobiManager::SetInstance(std::make_shared<TestLobi>(c.country, c.global));
    Fire(GameView::ID_CHAT, TouchEvent::TYPE_DOWN);
    EXPECT_FALSE(console.Contains(u"[OpenBrowser]")) << "only the release opens";
    Fire(GameView::ID_CHAT, TouchEvent::TYPE_UP);
    // Off the device the club app is never there: its guide page opens.
    EXPECT_EQ(console.Contains(u"[OpenBrowser] https://club.example/android/orvelclub/guide"), c.opens)
        << String(c.country).ToUtf8() << " " << c.global;
  }
}

// Asking for MyLobi's instance is what puts it into the framework's slot, so both accessors must
// give the same address and a second call must not make another object.
TEST_F(GameViewSortie, TheGameRegistersItsBridgeOnceWithOneScoreRow) {
  // The system save has to exist before the score can be written into its array.
  App().InitSystemSaveData();
  App().sysSave_->lngs[game::AppData::SYSSAVEL_PLAYSCORE] = 1234;
  orvel::LobiManager& lobi = game::MyLobi::GetInstance();
  EXPECT_EQ(&lobi, orvel::LobiManager::GetInstance());
  EXPECT_EQ(&game::MyLobi::GetInstance(), &lobi);
  EXPECT_FALSE(lobi.IsGlobal());
  // The single row is column 0 followed by the play score, read from the system save: 1234 as
  // stored above.
  EXPECT_EQ(lobi.GetScoreList(), (std::vector<std::vector<int64_t>>{{0, 1234}}));
}

}  // namespace
}  // namespace gametest
