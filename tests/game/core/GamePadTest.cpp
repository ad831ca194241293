/*
 * Drives the game pad singleton through its static helpers and through hand-built touch events,
 * then checks what changed around it: canvas keys, the form stack, the system save, the surface
 * layout and the running effects. The first half covers pure functions: label parsing, slot
 * division and the developer row. The second half runs in a game world on a virtual clock, where a
 * press is registered, time is advanced and further events are sent. Pad, canvas and text layout
 * keep process-wide state, so the fixtures reset what they touch before and after a test. Which
 * event type a key reacts to differs by key, and many checks are about that difference.
 */
#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/TextLayout.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/platform/OrvelPlugin.h"
#include "game/boot/SpForm.h"
#include "game/core/GamePad.h"
#include "game/core/SurfaceManager.h"
#include "game/core/TouchEffect.h"
#include "game/core/TouchEffectManager.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/RecordingAndroid.h"

namespace gametest {
namespace {

using game::GamePad;
using orvel::String;

// The labels live in a static cache of the pad, so it is reset on both sides: a label parsed in
// one test would otherwise be found ready by the next.
class GamePadLabels : public ::testing::Test {
 protected:
  void SetUp() override { GamePad::ResetForTest(); }
  void TearDown() override { GamePad::ResetForTest(); }
};

// A label reads text|r,g,b[,a]|r,g,b[,a], with the text colour first and the background second.
// Colours are packed as ARGB and a missing alpha counts as 255: 128,0,128 gives 0xFF800080, while
// 0,255,0,64 gives 0x4000FF00. An absent or empty colour stays 0, yet an empty one still counts as
// a part, so "skip||0,255,0,64" has three. The text itself ends at its first comma, as the row
// with ",x" shows.
TEST_F(GamePadLabels, PartsGiveTheTextAndItsColours) {
  const struct {
    const char16_t* label;
    const char16_t* text;
    int32_t parts;
    uint32_t color, bgColor;
  } cases[] = {
      {u"slow|128,0,128|0,255,0,64", u"slow", 3, 0xFF800080u, 0x4000FF00u},
      {u"hittest", u"hittest", 1, 0, 0},
      {u"debug|200,0,0", u"debug", 2, 0xFFC80000u, 0},
      {u"skip||0,255,0,64", u"skip", 3, 0, 0x4000FF00u},
      {u"1 / 2|255,255,255|200,0,0,128", u"1 / 2", 3, 0xFFFFFFFFu, 0x80C80000u},
      {u"戻る,x|0,0,0", u"戻る", 2, 0xFF000000u, 0},
      {u"", u"", 1, 0, 0},
  };
  for (const auto& c : cases) {
    const auto label = GamePad::GetLabel(c.label);
    EXPECT_EQ(label->text, String(c.text)) << String(c.label).ToUtf8();
    EXPECT_EQ(label->parts.Length(), c.parts) << String(c.label).ToUtf8();
    // Compared as unsigned because a colour with an alpha of 128 or more has its top bit set and
    // would be negative as a signed 32-bit value.
    EXPECT_EQ(static_cast<uint32_t>(label->color), c.color) << String(c.label).ToUtf8();
    EXPECT_EQ(static_cast<uint32_t>(label->bgColor), c.bgColor) << String(c.label).ToUtf8();
  }
}

TEST_F(GamePadLabels, EachStringIsParsedOnce) {
  const auto first = GamePad::GetLabel(u"layout");
  // The string is joined at run time, so getting the same label back shows that the lookup goes by
  // content and not by the address of a literal.
  EXPECT_EQ(GamePad::GetLabel(String(u"lay") + u"out"), first);
  // The colours are part of the key: the same text with another colour is another label.
  EXPECT_NE(GamePad::GetLabel(u"layout|0,0,0"), first);
}

TEST_F(GamePadLabels, BadColoursFailAndCacheNothing) {
  // In order: too few numbers, too many, a letter, a value above 255 in the second colour behind
  // an empty first one, a negative value, and a gap between commas.
  for (const char16_t* bad : {u"a|1,2", u"a|1,2,3,4,5", u"a|1,x,3", u"a||256,0,0", u"a|-1,0,0", u"a|1,,3"}) {
    EXPECT_THROW(GamePad::GetLabel(bad), sys::FormatException) << String(bad).ToUtf8();
    // Asked a second time because a half-parsed label left in the cache would be returned here
    // instead of throwing again.
    EXPECT_THROW(GamePad::GetLabel(bad), sys::FormatException) << String(bad).ToUtf8();
  }
}

TEST_F(GamePadLabels, EveryFixedKeyLabelParses) {
  int32_t labelled = 0;
  for (int32_t id = 0; id < GamePad::ID_END; ++id) {
    const String& text = GamePad::LABELS[static_cast<std::size_t>(id)];
    // A null entry marks an id without a fixed label; it is skipped, since only the others are
    // meant for the parser.
    if (text.IsNull()) continue;
    ++labelled;
    EXPECT_GT(GamePad::GetLabel(text)->text.Length(), 0) << id;
  }
  // The exact count keeps the loop honest: with a table of nulls it would pass without parsing
  // anything. A new fixed label has to raise this number.
  EXPECT_EQ(labelled, 9);
  EXPECT_EQ(GamePad::GetLabel(GamePad::LABELS[GamePad::ID_TEXTRECT])->text, String(u"text"));
  EXPECT_EQ(static_cast<uint32_t>(GamePad::GetLabel(GamePad::LABELS[GamePad::ID_SLOW])->color), 0xFF800080u);
}

// The page index counts from 0 and the shown page from 1. The result is a whole label string,
// white on a half-transparent red, which GetLabel can take as it is.
TEST(GamePad, OptionPageLabelShowsPageOfPages) {
  EXPECT_EQ(GamePad::GetOptionPageLabel(0, 2), String(u"1 / 2|255,255,255|200,0,0,128"));
  EXPECT_EQ(GamePad::GetOptionPageLabel(1, 2), String(u"2 / 2|255,255,255|200,0,0,128"));
}

// The whole label has to match, so both "sites" and "we" are refused although one contains a web
// word and the other begins one. Only the case of the Latin letters is free.
TEST(GamePad, WebLabelsIgnoreCase) {
  for (const char16_t* yes : {u"Site", u"SITE", u"site", u"Web", u"ｻｲﾄ"}) EXPECT_TRUE(GamePad::IsWebLabel(yes));
  for (const char16_t* no : {u"sites", u"", u"メニュー", u"we"}) EXPECT_FALSE(GamePad::IsWebLabel(no));
  EXPECT_FALSE(GamePad::IsWebLabel(String()));
}

// The result is left edge, right edge and centre of one slot. With max slots the width is a =
// (right - left - padding * (max - 1)) / max, and the slot starts at left + index * (a + padding).
// The centre is taken from the truncated edges: 36 and 63 give 49.5, where the exact edges would
// give 50. An index past the end is treated as the last slot.
TEST(GamePad, DivisionAreaSplitsEvenlyWithPadding) {
  const struct {
    float left, right, padding;
    int32_t index, max;
    std::array<float, 3> want;
  } cases[] = {
      {5, 235, 0, 0, 1, {5, 235, 120}},
      {5, 235, 0, 3, 1, {5, 235, 120}},
      {5, 235, 0, 1, 4, {62, 120, 91}},        // a = 57.5, o = 57.5
      {0, 100, 10, 1, 3, {36, 63, 49.5f}},     // a = 26.67, o = 36.67: edges truncate
      {0, 100, 10, 7, 3, {73, 100, 86.5f}},    // index beyond the parts: the last
      {3, 317, 0, 6, 7, {272, 317, 294.5f}},   // the developer row's last slot
  };
  for (const auto& c : cases) {
    const auto got = GamePad::GetDivisionArea(c.left, c.right, c.padding, c.index, c.max);
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i], c.want[i]) << c.index << "/" << c.max << " #" << i;
  }
}

// The position in the row matters as much as the id: -1 leaves a slot empty instead of closing the
// gap, so the option key stays in slot 0 and the skip key in slot 4 in all four combinations.
TEST(GamePad, DeveloperRowByPageAndSwitch) {
  using A = std::array<int32_t, GamePad::DEBUG_BUTTONS>;
  // Builds an expected row from its first entries and leaves the rest at -1. The list must not be
  // longer than DEBUG_BUTTONS, because the copy does not check the end of the array.
  auto row = [](std::initializer_list<int32_t> head) {
    A a{};
    a.fill(-1);
    std::copy(head.begin(), head.end(), a.begin());
    return a;
  };
  EXPECT_EQ(GamePad::GetDebugButtons(0, false),
            row({GamePad::ID_OPTION, GamePad::ID_HITTEST, GamePad::ID_LAYOUT, GamePad::ID_DEBUG, GamePad::ID_SKIP,
                 GamePad::ID_SLOW, GamePad::ID_HIDE}));
  EXPECT_EQ(GamePad::GetDebugButtons(0, true), row({GamePad::ID_OPTION, -1, -1, -1, GamePad::ID_SKIP, GamePad::ID_SLOW}));
  EXPECT_EQ(GamePad::GetDebugButtons(1, false),
            row({GamePad::ID_OPTION, GamePad::ID_CAPTCHA, GamePad::ID_PAUSE, -1, GamePad::ID_SKIP,
                 GamePad::ID_TEXTRECT, GamePad::ID_PAD_ON}));
  EXPECT_EQ(GamePad::GetDebugButtons(1, true), row({GamePad::ID_OPTION, -1, GamePad::ID_PAUSE, -1, GamePad::ID_SKIP}));
  EXPECT_EQ(GamePad::GetDebugButtonValue(GamePad::ID_DEBUG), orvel::Canvas::KEY_0);
  EXPECT_EQ(GamePad::GetDebugButtonValue(GamePad::ID_SKIP), 16);
  EXPECT_EQ(GamePad::GetDebugButtonValue(GamePad::ID_SLOW), 1024);
  // The hit-test key switches a setting of the pad itself, so it carries 0 instead of a canvas
  // key.
  EXPECT_EQ(GamePad::GetDebugButtonValue(GamePad::ID_HITTEST), 0);
}

TEST(GamePad, KeyLooksPointAtTheirRegions) {
  // Every component's pressed look lies up-left of or on its normal look, so
  // the touch rectangle built from it covers the key.
  for (const auto& c : GamePad::COMPONENTS) {
    // A component row holds indices into TEXTURES, one for the normal and one for the pressed
    // look, so a wrong index here would compare unrelated regions.
    const auto& normal = GamePad::TEXTURES[static_cast<std::size_t>(c[GamePad::C_TEX])];
    const auto& pressed = GamePad::TEXTURES[static_cast<std::size_t>(c[GamePad::C_TEX_ON])];
    EXPECT_LE(pressed[GamePad::T_X], normal[GamePad::T_X]);
    EXPECT_GE(pressed[GamePad::T_W], normal[GamePad::T_W]);
  }
  EXPECT_EQ(GamePad::TEXTURES[GamePad::TEX_BUTTON][GamePad::T_W] / 2, 36);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using game::AppData;
using game::GamePad;
using orvel::Canvas;
using orvel::TouchEvent;

// A form that does nothing and reports success at each step. Its id is all that counts, as it
// decides whether the pad takes the top form for the title; it also stands in for the game form.
class TitleLikeForm : public orvel::FormBase {
 public:
  explicit TitleLikeForm(int32_t id) : orvel::FormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class GamePadTouch : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::ClockTime::ResetForTest();
    GamePad::ResetForTest();
  }
  void TearDown() override {
    GamePad::ResetForTest();
    // The text-rectangle key sets a flag on TextLayout, outside the pad, so resetting the pad
    // alone would leave it on for later tests.
    orvel::TextLayout::SetRenderRectVisible(false);
    orvel::ClockTime::ResetForTest();
    GameWorld::TearDown();
  }
  // One event on a key of the pad.
  void Send(int32_t type, int32_t id, int32_t value = 0) {
    // The event goes straight to the pad with a fresh component that has only an id and a value.
    // No hit test takes place and no paint position is set, so a click sent this way throws no
    // effect.
    TouchEvent evt;
    evt.type = type;
    evt.component = std::make_shared<orvel::TouchComponent>();
    evt.component->id = id;
    evt.component->value = value;
    pad().OnTouchEvent(evt);
  }
  // A touch that went down on the key in this step.
  void PressDown(int32_t id, int32_t value) {
    // Sending a down event alone does not tell the pad that the touch began on this key. For that
    // the key is registered while registration is open, touched, and the touch processed; only
    // then do later TYPE_ON events press the key again or count towards a hold.
    pad().SetTouchRegistEnable(true);
    pad().AddTouchComponent(id, 0, 0, 40, 20, value);
    pad().SetTouchRegistEnable(false);
    pad().TouchDown(id);
    pad().ProcessTouchDown();
    Send(TouchEvent::TYPE_DOWN, id, value);
  }
  GamePad& pad() { return GamePad::GetInstance(); }

  // Time moves only when a test calls Advance, so hold limits can be met to the millisecond. As a
  // member it is in place before SetUp and outlives TearDown.
  sys::ScopedClock clock_{std::make_shared<sys::VirtualClock>(1'000'000)};
  // The unchecked cast holds because clock_ keeps a VirtualClock installed for the whole life of
  // the fixture.
  sys::VirtualClock& Clock() { return static_cast<sys::VirtualClock&>(sys::Clock::Current()); }
};

// These keys act on the click and not on the down event. DecideKeyState has to run after each
// event, since the canvas shows a pulse only once the collected input has been decided.
TEST_F(GamePadTouch, SoftKeysClickTheirKey) {
  const struct {
    int32_t id, key;
  } cases[] = {{GamePad::ID_SOFT1, Canvas::KEY_SOFT1}, {GamePad::ID_SOFT2, Canvas::KEY_SOFT2},
               {GamePad::ID_SOFTM, Canvas::KEY_SOFT4}, {GamePad::ID_DEBUG, Canvas::KEY_0},
               {GamePad::ID_WEB, Canvas::KEY_SOFT1}};
  for (const auto& c : cases) {
    // Two of the cases share KEY_SOFT1, so each starts with a clean canvas and no pulse can come
    // from an earlier case.
    Canvas::ResetForTest();
    Send(TouchEvent::TYPE_DOWN, c.id, c.key);
    Canvas::GetInstance().DecideKeyState();
    EXPECT_FALSE(Canvas::GetInstance().CheckKeyPulse(c.key)) << c.id;
    Send(TouchEvent::TYPE_CLICK, c.id, c.key);
    Canvas::GetInstance().DecideKeyState();
    EXPECT_TRUE(Canvas::GetInstance().CheckKeyPulse(c.key)) << c.id;
  }
}

// Unlike the soft keys, skip and slow are down for as long as the finger is on them: down presses,
// cancel or lost releases.
TEST_F(GamePadTouch, HeldKeysFollowTheTouch) {
  Canvas& canvas = Canvas::GetInstance();
  Send(TouchEvent::TYPE_DOWN, GamePad::ID_SKIP, Canvas::KEY_4);
  canvas.DecideKeyState();
  EXPECT_TRUE(canvas.CheckKeyState(Canvas::KEY_4));
  Send(TouchEvent::TYPE_CANCEL, GamePad::ID_SKIP, Canvas::KEY_4);
  canvas.DecideKeyState();
  EXPECT_FALSE(canvas.CheckKeyState(Canvas::KEY_4));
  // A touch resting on the key presses it again only when it began there.
  Send(TouchEvent::TYPE_ON, GamePad::ID_SLOW, Canvas::KEY_ASTERISK);
  canvas.DecideKeyState();
  EXPECT_FALSE(canvas.CheckKeyState(Canvas::KEY_ASTERISK));
  PressDown(GamePad::ID_SLOW, Canvas::KEY_ASTERISK);
  canvas.DecideKeyState();
  EXPECT_TRUE(canvas.CheckKeyState(Canvas::KEY_ASTERISK));
  Send(TouchEvent::TYPE_LOST, GamePad::ID_SLOW, Canvas::KEY_ASTERISK);
  canvas.DecideKeyState();
  EXPECT_FALSE(canvas.CheckKeyState(Canvas::KEY_ASTERISK));
  // Leaving the key does not forget where the touch began, so sliding back onto it presses it
  // again without a new down event.
  Send(TouchEvent::TYPE_ON, GamePad::ID_SLOW, Canvas::KEY_ASTERISK);
  canvas.DecideKeyState();
  EXPECT_TRUE(canvas.CheckKeyState(Canvas::KEY_ASTERISK));
}

TEST_F(GamePadTouch, WebKeyHeldOnTheTitleOpensTheSupportScreenOnce) {
  // The manager is never handed to the pad; constructing it is enough for the pad to find it and
  // push onto it.
  orvel::FormManagerBase forms;
  auto title = std::make_shared<TitleLikeForm>(AppData::FORMID_TITLE);
  forms.Push(title);
  PressDown(GamePad::ID_WEB, Canvas::KEY_SOFT1);
  // Exactly WEB_HOLD_MILLIS is not yet enough. The screen opens one millisecond later, and only
  // when a TYPE_ON event arrives to look at the clock.
  Clock().Advance(GamePad::WEB_HOLD_MILLIS);
  Send(TouchEvent::TYPE_ON, GamePad::ID_WEB, Canvas::KEY_SOFT1);
  EXPECT_EQ(forms.GetTopForm(), title);
  Clock().Advance(1);
  Send(TouchEvent::TYPE_ON, GamePad::ID_WEB, Canvas::KEY_SOFT1);
  const auto support = forms.GetTopForm();
  EXPECT_NE(std::dynamic_pointer_cast<game::SpForm>(support), nullptr);
  Clock().Advance(GamePad::WEB_HOLD_MILLIS * 2);
  Send(TouchEvent::TYPE_ON, GamePad::ID_WEB, Canvas::KEY_SOFT1);
  // Title and support screen: a finger that keeps resting on the key stacks no second one.
  EXPECT_EQ(forms.GetFormsNum(), 2);
}

TEST_F(GamePadTouch, WebKeyHeldElsewhereOrReleasedOpensNothing) {
  orvel::FormManagerBase forms;
  auto base = std::make_shared<TitleLikeForm>(AppData::FORMID_GAME);
  forms.Push(base);
  PressDown(GamePad::ID_WEB, Canvas::KEY_SOFT1);
  Clock().Advance(GamePad::WEB_HOLD_MILLIS + 1);
  Send(TouchEvent::TYPE_ON, GamePad::ID_WEB, Canvas::KEY_SOFT1);
  EXPECT_EQ(forms.GetFormsNum(), 1);

  auto title = std::make_shared<TitleLikeForm>(AppData::FORMID_TITLE);
  forms.Push(title);
  // Losing the touch ends the hold, so the next TYPE_ON opens nothing although the title is now on
  // top and more than the limit has passed since the press. The count of 2 is the base form and
  // the title.
  Send(TouchEvent::TYPE_LOST, GamePad::ID_WEB, Canvas::KEY_SOFT1);
  Send(TouchEvent::TYPE_ON, GamePad::ID_WEB, Canvas::KEY_SOFT1);
  EXPECT_EQ(forms.GetFormsNum(), 2);
}

TEST_F(GamePadTouch, WithoutASupportScreenTheHeldWebKeyFailsAndOpensNothing) {
  // The setter returns the maker it replaces, which is kept to be put back. The guard stands
  // before the assertion so that the maker returns even when the test leaves early.
  const GamePad::SupportScreenMaker installed = GamePad::SetSupportScreenMaker(nullptr);
  const sys::ScopeGuard reinstall([installed] { GamePad::SetSupportScreenMaker(installed); });
  ASSERT_NE(installed, nullptr) << "the support screen installs its maker as the program starts";
  orvel::FormManagerBase forms;
  forms.Push(std::make_shared<TitleLikeForm>(AppData::FORMID_TITLE));
  PressDown(GamePad::ID_WEB, Canvas::KEY_SOFT1);
  Clock().Advance(GamePad::WEB_HOLD_MILLIS + 1);
  EXPECT_THROW(Send(TouchEvent::TYPE_ON, GamePad::ID_WEB, Canvas::KEY_SOFT1), sys::InvalidOperationException);
  // The failure comes before anything is pushed, so the title is still alone on the stack.
  EXPECT_EQ(forms.GetFormsNum(), 1);
}

TEST_F(GamePadTouch, DeveloperKeysSwitchThePadSettings) {
  GamePad& p = pad();
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_HITTEST);
  EXPECT_TRUE(p.IsVisibleTouchRange());
  // Only the click toggles; had the down event counted too, one tap would switch the setting twice
  // and leave it as it was.
  Send(TouchEvent::TYPE_DOWN, GamePad::ID_HITTEST);
  EXPECT_TRUE(p.IsVisibleTouchRange());
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_OPTION);
  EXPECT_EQ(p.GetOptionPage(), 1);
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_OPTION);
  // There are two option pages, so the second click wraps back to 0.
  EXPECT_EQ(p.GetOptionPage(), 0);
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_TEXTRECT);
  EXPECT_TRUE(orvel::TextLayout::GetRenderRectVisible());
  orvel::FormManagerBase forms;
  // Pause is the exception among these keys: it toggles on the down event, and the click that
  // follows must leave it alone.
  Send(TouchEvent::TYPE_DOWN, GamePad::ID_PAUSE);
  EXPECT_TRUE(forms.IsPause());
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_PAUSE);
  EXPECT_TRUE(forms.IsPause());
  Send(TouchEvent::TYPE_DOWN, GamePad::ID_PAUSE);
  EXPECT_FALSE(forms.IsPause());
}

// The mode is held twice, in the pad and in the system save, and both have to change together.
TEST_F(GamePadTouch, PadKeysStoreTheModeInTheSystemSave) {
  AppData& app = App();
  app.InitSystemSaveData();
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_PAD_ON);
  EXPECT_EQ(pad().GetMode(), GamePad::MODE_FULL);
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_PADMODE], GamePad::MODE_FULL);
  // A load from an empty byte array has to succeed and keep the stored mode.
  ASSERT_TRUE(app.LoadSystem(game::ByteArray()));
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_PADMODE], GamePad::MODE_FULL);
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_PAD_OFF);
  EXPECT_EQ(pad().GetMode(), GamePad::MODE_PLAIN);
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_PADMODE], GamePad::MODE_PLAIN);
}

TEST_F(GamePadTouch, HoldingAPadKeyInADeveloperBuildHidesTheRow) {
  orvel::Config::DEBUG = true;
  PressDown(GamePad::ID_PAD_ON, 0);
  // As with the web key the limit itself is too short, and one more millisecond hides the row.
  Clock().Advance(GamePad::PAD_HOLD_MILLIS);
  Send(TouchEvent::TYPE_ON, GamePad::ID_PAD_ON);
  EXPECT_FALSE(pad().IsHideDebugButton());
  Clock().Advance(1);
  Send(TouchEvent::TYPE_ON, GamePad::ID_PAD_ON);
  EXPECT_TRUE(pad().IsHideDebugButton());
  // Hiding the row also drops the registered touch components, so the hidden keys can no longer be
  // hit.
  EXPECT_EQ(pad().GetComponentLength(), 0);
  orvel::Config::DEBUG = false;
  // The press registers the key anew. With DEBUG off even twice the hold time changes nothing, and
  // the row hidden before stays hidden.
  PressDown(GamePad::ID_PAD_ON, 0);
  Clock().Advance(GamePad::PAD_HOLD_MILLIS * 2);
  Send(TouchEvent::TYPE_ON, GamePad::ID_PAD_ON);
  EXPECT_TRUE(pad().IsHideDebugButton());
}

TEST_F(GamePadTouch, TheLayoutKeySwitchesTheViewsPlaceAndScale) {
  App();
  game::SurfaceManager::Setup();
  game::SurfaceManager& surfaces = *game::SurfaceManager::GetInstance();
  orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  ASSERT_NE(app, nullptr);
  // A fixed scale is set first, so that the two modes can be told apart: layout mode keeps the 50,
  // and leaving it returns to the automatic ratio, which GetScaleRatio(true) reports.
  app->SetScaleRatio(50);
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_LAYOUT);
  EXPECT_EQ(pad().GetLayoutMode(), 1);
  EXPECT_TRUE(surfaces.IsLayoutMode());
  EXPECT_FLOAT_EQ(app->GetScaleRatio(false), 50) << "the fixed scale stays";
  Send(TouchEvent::TYPE_DOWN, GamePad::ID_LAYOUT);
  EXPECT_EQ(pad().GetLayoutMode(), 1) << "only a click switches";
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_LAYOUT);
  EXPECT_EQ(pad().GetLayoutMode(), 0);
  EXPECT_FALSE(surfaces.IsLayoutMode());
  EXPECT_FLOAT_EQ(app->GetScaleRatio(false), app->GetScaleRatio(true)) << "automatic scaling again";
  // Modes are 0 and 1 only; a value on either side of them ends in mode 0.
  for (const int32_t bad : {2, -1}) {
    pad().SetLayoutMode(bad);
    EXPECT_EQ(pad().GetLayoutMode(), 0) << bad;
    EXPECT_FALSE(surfaces.IsLayoutMode()) << bad;
  }
}

// The effect starts at the paint position plus the offset of the pressed look: (20, 30) with (-5,
// -7) gives (15, 23), and (100, 200) with (-5, -2) gives (95, 198).
TEST_F(GamePadTouch, ClickedKeysThrowTheirPressedLook) {
  // A reference to the live list, so the later size checks see effects come and go without
  // fetching it again.
  auto& effects = game::TouchEffectManager::GetInstance().effects;
  auto click = [this](int32_t id, int32_t x, int32_t y) {
    TouchEvent evt;
    evt.type = TouchEvent::TYPE_CLICK;
    evt.component = std::make_shared<orvel::TouchComponent>();
    evt.component->id = id;
    if (x != orvel::TouchComponent::PAINT_UNSET) evt.component->SetPaint(x, y);
    pad().OnTouchEvent(evt);
  };
  // The soft key's pressed look lies at (-5, -7) from where it was drawn.
  click(GamePad::ID_SOFT1, 20, 30);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->id_, game::TouchEffect::ID_BUTTON);
  EXPECT_FLOAT_EQ(effects[0]->x_, 15);
  EXPECT_FLOAT_EQ(effects[0]->y_, 23);
  // The pointer form of any_cast yields null for another type instead of throwing, which the next
  // line turns into a readable failure.
  const auto* arg = std::any_cast<game::TouchEffect::ButtonArg>(&effects[0]->arg_);
  ASSERT_NE(arg, nullptr);
  EXPECT_FLOAT_EQ(arg->region[0], 81);
  EXPECT_FLOAT_EQ(arg->region[1], 47);
  click(GamePad::ID_HITTEST, 100, 200);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_FLOAT_EQ(effects[1]->x_, 95) << "a small key's pressed look lies at (-5, -2)";
  EXPECT_FLOAT_EQ(effects[1]->y_, 198);
  // No effect for a key never drawn, nor for the pad's own mode keys.
  click(GamePad::ID_SOFT2, orvel::TouchComponent::PAINT_UNSET, 0);
  click(GamePad::ID_PAD_OFF, 10, 10);
  EXPECT_EQ(effects.size(), 2u);
  // Pausing ends every effect.
  orvel::FormManagerBase forms;
  Send(TouchEvent::TYPE_DOWN, GamePad::ID_PAUSE);
  EXPECT_TRUE(effects.empty());
}

TEST_F(GamePadTouch, TheCaptureKeyAsksForAScreenCapture) {
  orvel::OrvelPlugin::ResetForTest();
  testsupport::ScopedAndroid device;
  // Without the permission the capture has to ask first, which makes the request countable.
  device->Answer("orvel.android.plugin.Utility", "hasPermission", false);
  orvel::FormManagerBase forms;
  Send(TouchEvent::TYPE_DOWN, GamePad::ID_CAPTCHA);
  EXPECT_EQ(device->CountOf("requestPermission"), 0u) << "only a click captures";
  Send(TouchEvent::TYPE_CLICK, GamePad::ID_CAPTCHA);
  EXPECT_EQ(device->CountOf("requestPermission"), 1u) << "the capture asks for the storage first";
  // Refused: nothing runs and the game goes on.
  app_.OnNotPermit(orvel::String(u"android.permission.WRITE_EXTERNAL_STORAGE"));
  // Runs the work queued for the UI thread, so that a capture started by the refusal would show in
  // the checks below.
  app_.ExecuteUIMethods();
  EXPECT_FALSE(forms.IsCapturing());
  EXPECT_FALSE(forms.IsPause());
  orvel::OrvelPlugin::ResetForTest();
}

TEST_F(GamePadTouch, ScaleFollowsTheDesignWidths) {
  const orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  ASSERT_NE(app, nullptr);
  // The pad follows the automatic ratio, at three quarters of it.
  EXPECT_FLOAT_EQ(pad().GetScaleRatio(), app->GetScaleRatio(true) * 0.75f);
  EXPECT_EQ(pad().GetMode(), GamePad::MODE_PLAIN);
}

}  // namespace
}  // namespace gametest
