// The touch values of a sub-screen: each kind writes and reads its cursor
// field, the pair kinds carry two signed bytes, the settings kinds reach
// the game settings, and the target and card choices hand their values and
// touches to the field map or battle below them. A touch on a battle target
// hands its cell to the screen or marks the target's range; the lottery and
// the lobby are main windows, and the back key does nothing over a
// sub-screen.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/lang/Language.h"
#include "game/battle/field/BattleTarget.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/core/TouchEffect.h"
#include "game/core/TouchEffectManager.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::MyFormBase;
using game::SubForm;
using orvel::Canvas;
using orvel::TouchEvent;

// A field map or battle screen below a choice: it records the values and
// touches it is handed.
class RecordingScreen : public MyFormBase {
 public:
  explicit RecordingScreen(int32_t id) : MyFormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
  int32_t GetTouchValue(int32_t type, int32_t index) override {
    gets.push_back({type, index});
    // 77 is a value the tests put in no field, so a choice that returns it must have asked this
    // screen.
    return 77;
  }
  void SetTouchValue(int32_t type, int32_t value) override { sets.push_back({type, value}); }
  bool OnTouchEvent(TouchEvent& e) override {
    touches.push_back(e.type);
    return touchAnswer;
  }
  std::vector<std::array<int32_t, 2>> gets;
  std::vector<std::array<int32_t, 2>> sets;
  std::vector<int32_t> touches;
  bool touchAnswer = false;
};

class TouchValues : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
  }
  void TearDown() override {
    // The forms go first, while the world they belong to is still up. The field and battle
    // pointers and the touch effects live outside this fixture, so anything left in them could
    // reach the next test.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().frmField_.reset();
    App().frmBattle_.reset();
    game::TouchEffectManager::GetInstance().effects.clear();
    ScreenWorld::TearDown();
  }
  template <class Form>
  std::shared_ptr<Form> Open(std::shared_ptr<Form> form) {
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  std::shared_ptr<SubForm> OpenScreen(int32_t type) { return Open(std::make_shared<SubForm>(type)); }
  // A touch on an area of component id with value v.
  static TouchEvent Touch(int32_t type, int32_t id, int32_t v) {
    auto c = std::make_shared<orvel::TouchComponent>();
    c->id = id;
    c->value = v;
    return TouchEvent(type, c);
  }
  static bool Clicked(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    // A key raised by a touch shows in CheckKeyPulse only after DecideKeyState has taken it over.
    // The second call moves the key state on once more, so that a later Clicked does not count the
    // same press again.
    canvas.DecideKeyState();
    const bool pressed = canvas.CheckKeyPulse(key);
    canvas.DecideKeyState();
    return pressed;
  }
};

TEST_F(TouchValues, EachCursorKindWritesAndReadsItsField) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t SubForm::*field;
  } cases[] = {
      {"select", GameView::VALUE_SELECT, &SubForm::select_},
      {"scroll", GameView::VALUE_SCROLL, &SubForm::scrollValue_},
      {"second cursor", GameView::VALUE_SELECT2, &SubForm::select2_},
      {"page", GameView::VALUE_PAGE, &SubForm::page_},
      {"cursor in the window", GameView::VALUE_SCROLL_SELECT, &SubForm::scrollSelect_},
      {"focus", GameView::VALUE_FOCUS, &SubForm::focus_},
  };
  const auto screen = OpenScreen(SubForm::TYPE_AIRPLANE_LIST);
  // Each kind gets a value of its own, from 4 for the first to 9 for the last, so a read that
  // reached another kind's field would show.
  int32_t value = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++value;
    // Tv puts the kind into the high half of one number and the value into the low 16 bits, and
    // Set brings it to the screen on top. A value is thereby limited to the signed 16-bit range:
    // -2 travels as 0xFFFE and is widened back to -2.
    GameView::Set(MyFormBase::Tv(c.kind, value), nullptr);
    EXPECT_EQ((*screen).*c.field, value);
    EXPECT_EQ(GameView::Get(c.kind), value);
    // A negative value arrives as the signed low half.
    GameView::Set(MyFormBase::Tv(c.kind, -2), nullptr);
    EXPECT_EQ((*screen).*c.field, -2);
  }
}

TEST_F(TouchValues, TheScrollBarResetsTheCursorInTheWindow) {
  const auto screen = OpenScreen(SubForm::TYPE_AIRPLANE_LIST);
  screen->scrollSelect_ = 3;
  GameView::Set(MyFormBase::Tv(GameView::VALUE_SCROLL, 5), nullptr);
  EXPECT_EQ(screen->scrollValue_, 5);
  EXPECT_EQ(screen->scrollSelect_, 0);
}

TEST_F(TouchValues, OnlyTheHighHalfOfTheKindCounts) {
  const auto screen = OpenScreen(SubForm::TYPE_AIRPLANE_LIST);
  // The kind goes to the screen directly, without Tv, and with extra bits in its low half. The
  // screen has to mask them off before it compares kinds, or neither call here would find its
  // field.
  screen->SetTouchValue(GameView::VALUE_SELECT | 5, 3);
  EXPECT_EQ(screen->select_, 3);
  screen->select2_ = 8;
  EXPECT_EQ(screen->GetTouchValue(GameView::VALUE_SELECT2 | 0x1234, 0), 8);
}

TEST_F(TouchValues, ThePairKindsCarryTwoSignedBytes) {
  // The high field takes bits 8 to 15 and the low field bits 0 to 7, read as one signed 16-bit
  // number: 1 and 2 give 256 + 2 = 258, 1 and -1 give 0x01FF = 511, and -128 and 127 give 0x807F,
  // which is -32641. A negative low field must be cut to its byte before the two are joined, or
  // its sign bits would overwrite the high one.
  struct Case {
    const char* what;
    int32_t kind;
    int32_t high;
    int32_t low;
    int32_t value;
  } cases[] = {
      {"1 and 2", GameView::VALUE_SELECT_1_2, 1, 2, 258},
      {"1 and -1", GameView::VALUE_SELECT_1_2, 1, -1, 511},
      {"-1 and 0", GameView::VALUE_SELECT_1_2, -1, 0, -256},
      {"-128 and 127", GameView::VALUE_SELECT_1_2, -128, 127, -32641},
      {"cell 3 of row 2", GameView::VALUE_SELECTS, 3, 2, 0x0302},
      {"cell -1 of row -1", GameView::VALUE_SELECTS, -1, -1, -1},
      {"cell 0 of row -2", GameView::VALUE_SELECTS, 0, -2, 0xFE},
  };
  const auto screen = OpenScreen(SubForm::TYPE_ARMS_SELECT);
  // For VALUE_SELECTS the high byte is selects_[0], the cell within the row, and the low byte is
  // selects_[1], the row; the other pair kind uses select_ and select2_. The lambdas return
  // references so that the test can both check and set the fields.
  const auto high = [&](int32_t kind) -> int32_t& {
    return kind == GameView::VALUE_SELECTS ? screen->selects_[0] : screen->select_;
  };
  const auto low = [&](int32_t kind) -> int32_t& {
    return kind == GameView::VALUE_SELECTS ? screen->selects_[1] : screen->select2_;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameView::Set(MyFormBase::Tv(c.kind, c.value), nullptr);
    EXPECT_EQ(high(c.kind), c.high);
    EXPECT_EQ(low(c.kind), c.low);
    // Read back from fields set directly.
    GameView::Set(MyFormBase::Tv(c.kind, 0), nullptr);
    high(c.kind) = c.high;
    low(c.kind) = c.low;
    EXPECT_EQ(GameView::Get(c.kind), c.value);
  }
}

TEST_F(TouchValues, ACursorOutsideASignedByteDoesNotSurviveThePairKinds) {
  const auto screen = OpenScreen(SubForm::TYPE_ARMS_SELECT);
  // Only the low eight bits of each field survive: 200 is 0xC8 and comes back as -56, 300 is 0x12C
  // and leaves 0x2C = 44 without its ninth bit reaching the high field, -129 ends in 0x7F = 127
  // and -200 in 0x38 = 56.
  struct Case {
    int32_t high;
    int32_t low;
    int32_t highRead;
    int32_t lowRead;
  } cases[] = {{200, 3, -56, 3}, {1, 300, 1, 44}, {-129, -200, 127, 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.high << ", " << c.low);
    screen->select_ = c.high;
    screen->select2_ = c.low;
    GameView::Set(MyFormBase::Tv(GameView::VALUE_SELECT_1_2, GameView::Get(GameView::VALUE_SELECT_1_2)), nullptr);
    EXPECT_EQ(screen->select_, c.highRead);
    EXPECT_EQ(screen->select2_, c.lowRead);
  }
}

TEST_F(TouchValues, ThePlaneInfoKindsAddressThePairOfTheTabShown) {
  const auto screen = OpenScreen(SubForm::TYPE_AIRPLANE_INFO);
  screen->tabs_ = game::IntArray{2, 0};
  screen->qlist1_ = {game::IntArray{10, 11}, game::IntArray{20, 21}, game::IntArray{30, 31}};
  // scrollValue_ is a place in tabs_, not a tab number: tabs_[1] is 0, so the pair is qlist1_[0],
  // with the cursor first and the scroll second. Back at place 0 the tab is 2, and the same kinds
  // read 30 and 31.
  screen->scrollValue_ = 1;  // the tab shown is tab 0
  GameView::Set(MyFormBase::Tv(GameView::VALUE_PLANEINFO_SUB_SELECT, 4), nullptr);
  GameView::Set(MyFormBase::Tv(GameView::VALUE_PLANEINFO_SUB_SCROLL, 6), nullptr);
  EXPECT_EQ(screen->qlist1_[0][0], 4);
  EXPECT_EQ(screen->qlist1_[0][1], 6);
  EXPECT_EQ(screen->qlist1_[2][0], 30) << "another tab's pair stays";
  screen->scrollValue_ = 0;  // tab 2
  EXPECT_EQ(GameView::Get(GameView::VALUE_PLANEINFO_SUB_SELECT), 30);
  EXPECT_EQ(GameView::Get(GameView::VALUE_PLANEINFO_SUB_SCROLL), 31);
  // scrollValue_ is still 0, so tab 5 is looked up among only three pairs and the read throws.
  screen->tabs_ = game::IntArray{5};
  EXPECT_THROW(GameView::Get(GameView::VALUE_PLANEINFO_SUB_SELECT), sys::IndexOutOfRangeException)
      << "a tab without a pair";
}

TEST_F(TouchValues, OtherKindsGoToTheGameSettingsAndUnknownOnesAreIgnored) {
  const auto screen = OpenScreen(SubForm::TYPE_CONFIG);
  GameView::Set(MyFormBase::Tv(GameView::VALUE_GAMESPEED, 2), nullptr);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_GAME_SPEED], 2);
  // The save is changed directly, so the next read has to come from it and not from a value the
  // screen keeps.
  App().save_->ints[AppData::SAVEI_GAME_SPEED] = 1;
  EXPECT_EQ(GameView::Get(GameView::VALUE_GAMESPEED), 1);
  screen->select_ = 4;
  // This kind reaches neither a field of the screen nor a setting: the write is dropped and the
  // read gives 0. The 4 put into select_ beforehand shows that the cursor is left alone.
  GameView::Set(MyFormBase::Tv(GameView::VALUE_SELMENU, 9), nullptr);
  EXPECT_EQ(GameView::Get(GameView::VALUE_SELMENU), 0);
  EXPECT_EQ(screen->select_, 4);
}

TEST_F(TouchValues, TheTargetAndCardChoicesHandTheirValuesToTheScreenBelow) {
  for (const int32_t type : {SubForm::TYPE_TARGET_SELECT, SubForm::TYPE_CARD_SELECT}) {
    SCOPED_TRACE(type);
    const auto below = Open(std::make_shared<RecordingScreen>(AppData::FORMID_BATTLE));
    const auto choice = OpenScreen(type);
    // Unlike a kind the screen handles itself, a kind handed on keeps its low half, so the screen
    // below receives the 5 here and the 1 in the next call.
    choice->SetTouchValue(GameView::VALUE_SELECT | 5, 3);
    EXPECT_EQ(choice->GetTouchValue(GameView::VALUE_SELECTS | 1, 4), 77);
    EXPECT_EQ(choice->select_, 0);
    ASSERT_EQ(below->sets.size(), 1u);
    EXPECT_EQ(below->sets[0], (std::array<int32_t, 2>{GameView::VALUE_SELECT | 5, 3})) << "the kind goes unchanged";
    ASSERT_EQ(below->gets.size(), 1u);
    EXPECT_EQ(below->gets[0], (std::array<int32_t, 2>{GameView::VALUE_SELECTS | 1, 4}));
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TouchValues, TheTargetChoiceHandsTouchesToTheFieldMapOrBattleBelow) {
  struct Case {
    const char* what;
    bool field;
    bool answer;
  } cases[] = {{"the field map keeps it", true, true}, {"the battle takes it", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t id = c.field ? AppData::FORMID_FIELD : AppData::FORMID_BATTLE;
    const auto below = Open(std::make_shared<RecordingScreen>(id));
    (c.field ? App().frmField_ : App().frmBattle_) = below;
    below->touchAnswer = c.answer;
    const auto choice = OpenScreen(SubForm::TYPE_TARGET_SELECT);
    TouchEvent e = Touch(TouchEvent::TYPE_UP, GameView::ID_TARGET, MyFormBase::Tv(GameView::VALUE_SELECTS, 0x0102));
    EXPECT_EQ(choice->OnTouchEvent(e), c.answer);
    EXPECT_EQ(below->touches, std::vector<int32_t>{TouchEvent::TYPE_UP});
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    // The pointers are cleared along with the stack; one left from the field map case would still
    // name a removed screen while the battle case runs.
    App().frmField_.reset();
    App().frmBattle_.reset();
  }
  // A screen below that is neither: the choice handles the touch itself.
  const auto below = Open(std::make_shared<RecordingScreen>(AppData::FORMID_GAME));
  const auto choice = OpenScreen(SubForm::TYPE_CARD_SELECT);
  TouchEvent e = Touch(TouchEvent::TYPE_DOWN, GameView::ID_LIST, 0);
  EXPECT_TRUE(choice->OnTouchEvent(e));
  EXPECT_TRUE(below->touches.empty());
}

TEST_F(TouchValues, ATouchOnATargetIsTakenAndOthersPassOn) {
  const auto screen = OpenScreen(SubForm::TYPE_ARMS_SELECT);
  TouchEvent list = Touch(TouchEvent::TYPE_UP, GameView::ID_LIST, MyFormBase::Tv(GameView::VALUE_SELECTS, 0x0102));
  // True lets the game view go on with the touch, and false means the screen has taken it.
  // OnTouchEvent itself leaves selects_ alone here, although the area carries a VALUE_SELECTS
  // number.
  EXPECT_TRUE(screen->OnTouchEvent(list)) << "the game view handles other areas";
  EXPECT_EQ(screen->selects_, (std::array<int32_t, 2>{0, 0}));

  struct Case {
    const char* what;
    int32_t event;
    bool clicks;
  } cases[] = {{"release", TouchEvent::TYPE_UP, true}, {"enter", TouchEvent::TYPE_ENTER, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both events carry the same cell, so the choice is reset for each. Entering only moves the
    // choice; a release moves it and also presses KEY_USER1.
    screen->selects_ = {0, 0};
    TouchEvent e = Touch(c.event, GameView::ID_TARGET, MyFormBase::Tv(GameView::VALUE_SELECTS, 0x0102));
    EXPECT_FALSE(screen->OnTouchEvent(e));
    EXPECT_EQ(screen->selects_, (std::array<int32_t, 2>{1, 2})) << "index 1 of row 2";
    EXPECT_EQ(Clicked(Canvas::KEY_USER1), c.clicks);
  }
  // The leave carries cell 0 of row 0, so if it were handled like an enter it would overwrite the
  // {1, 2} left by the loop.
  TouchEvent leave = Touch(TouchEvent::TYPE_LEAVE, GameView::ID_TARGET, MyFormBase::Tv(GameView::VALUE_SELECTS, 0));
  EXPECT_FALSE(screen->OnTouchEvent(leave));
  EXPECT_EQ(screen->selects_, (std::array<int32_t, 2>{1, 2})) << "other events do nothing";
  EXPECT_FALSE(Clicked(Canvas::KEY_USER1));
}

TEST_F(TouchValues, AFingerDownOnATargetMarksTheRangeOfItsCell) {
  const auto screen = OpenScreen(SubForm::TYPE_ARMS_SELECT);
  screen->battleTargets_.resize(2);
  for (auto& row : screen->battleTargets_) {
    for (int32_t i = 0; i < 3; ++i) row.push_back(std::make_shared<game::BattleTarget>());
  }
  auto& effects = game::TouchEffectManager::GetInstance().effects;
  const size_t before = effects.size();
  // Index 2 of row 1.
  TouchEvent e = Touch(TouchEvent::TYPE_DOWN, GameView::ID_TARGET, MyFormBase::Tv(GameView::VALUE_SELECTS, 0x0201));
  EXPECT_FALSE(screen->OnTouchEvent(e));
  ASSERT_EQ(effects.size(), before + 1);
  const auto& effect = *effects.back();
  EXPECT_EQ(effect.id_, game::TouchEffect::ID_TARGET);
  const auto* mark = std::any_cast<SubForm::TargetTouch>(&effect.arg_);
  ASSERT_NE(mark, nullptr);
  // The touch value names the cell first, 0x0201 being cell 2 of row 1, while battleTargets_ is
  // indexed by the row first.
  EXPECT_EQ(mark->target, screen->battleTargets_[1][2]);
  EXPECT_EQ(mark->range, App().GetTargetRange(*screen->battleTargets_[1][2], true));
  EXPECT_EQ(screen->selects_, (std::array<int32_t, 2>{0, 0})) << "the finger down chooses nothing yet";

  TouchEvent outside =
      Touch(TouchEvent::TYPE_DOWN, GameView::ID_TARGET, MyFormBase::Tv(GameView::VALUE_SELECTS, 0x0302));
  // 0x0302 is cell 3 of row 2, past both the two rows and the three cells, so the bounds have to
  // be checked before the target is looked up.
  EXPECT_FALSE(screen->OnTouchEvent(outside));
  EXPECT_EQ(effects.size(), before + 1) << "a cell outside the choices marks nothing";
}

TEST_F(TouchValues, OnlyTheLotteryAndTheLobbyAreMainWindows) {
  // TYPE_METHODLOAD is the last type tried, so a type numbered above it is not covered until this
  // bound is moved. The screens are built but not opened, so the answer has to follow from the
  // type alone.
  for (int32_t type = 0; type <= SubForm::TYPE_METHODLOAD; ++type) {
    SubForm screen(type);
    const bool main = type == SubForm::TYPE_LOTTERY || type == SubForm::TYPE_LOBBY;
    EXPECT_EQ(screen.CheckMainWindow(), main) << type;
  }
}

TEST_F(TouchValues, TheBackKeyOverASubScreenDoesNothing) {
  const auto base = Open(std::make_shared<RecordingScreen>(AppData::FORMID_GAME));
  ASSERT_FALSE(base->ProcessBackKey()) << "the base alone lets the key through";
  for (const int32_t type : {SubForm::TYPE_DIALOG, SubForm::TYPE_LOTTERY, SubForm::TYPE_MAIN_MENU}) {
    SCOPED_TRACE(type);
    const auto screen = OpenScreen(type);
    Forms().ProcessBackKey();
    EXPECT_FALSE(Forms().CheckShowTerminationDialog());
    // A close asked for by the back key would only be carried out here, so without this call the
    // next check could pass too early.
    Forms().ExecuteInitAndFinish();
    EXPECT_GE(Forms().GetFormIndex(screen), 0) << "the screen stays open";
    // Popped so that the next type opens over the base alone and, after the last one, no
    // sub-screen is left for the final check.
    screen->Pop(-1);
    Forms().ExecuteInitAndFinish();
  }
  Forms().ProcessBackKey();
  EXPECT_TRUE(Forms().CheckShowTerminationDialog()) << "with no sub-screen the termination dialog is offered";
}

}  // namespace
}  // namespace gametest
