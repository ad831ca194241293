// The game form layer's text helpers, the result protocol and the counters.

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "framework/lang/Language.h"
#include "game/base/GameForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::MyFormBase;
using orvel::String;

TEST(MyFormBaseTexts, UnitGroupsDigitsAndKeepsTheSign) {
  // Commas are counted from the right, so 100 and 999 get none and no comma follows the minus
  // sign. INT64_MIN is here because its magnitude, 9223372036854775808, does not fit in an
  // int64_t, so simply negating the value would overflow.
  const struct {
    int64_t value;
    bool cs;
    const char16_t* want;
  } cases[] = {
      {-1234567, true, u"-1,234,567"},
      {999, true, u"999"},
      {1000, true, u"1,000"},
      {100, true, u"100"},
      {0, true, u"0"},
      {-5, false, u"-5"},
      {1234567, false, u"1234567"},
      {INT64_MIN, true, u"-9,223,372,036,854,775,808"},
      {INT64_MIN, false, u"-9223372036854775808"},
      {INT64_MAX, true, u"9,223,372,036,854,775,807"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyFormBase::Unit(c.value, c.cs), String(c.want)) << c.value;
  EXPECT_EQ(MyFormBase::Comma(1000), String(u"1,000"));
}

TEST(MyFormBaseTexts, FixedNumberOfHundredths) {
  // The last two digits are the fraction and are padded: 5 gives 0.05. For -5 the whole part is -5
  // / 100 = 0, which has no sign of its own, so the minus must be taken from the value. INT32_MIN
  // again has no positive counterpart in its type.
  const struct {
    int32_t value;
    const char16_t* want;
  } cases[] = {{1234, u"12.34"}, {5, u"0.05"},   {7, u"0.07"},       {100, u"1.00"},
               {0, u"0.00"},     {-5, u"-0.05"}, {-1234, u"-12.34"}, {INT32_MIN, u"-21474836.48"}};
  for (const auto& c : cases) EXPECT_EQ(MyFormBase::FixedNumber(c.value), String(c.want)) << c.value;
}

TEST(MyFormBaseTexts, PlainReplacementPutsArgumentsInAsTheyStand) {
  // The text is replaced in one pass and inserted arguments are not scanned again: in the first
  // case <0> brings in a literal <1>, which stays, while the <1> of the text itself becomes the
  // second argument.
  const struct {
    const char16_t* text;
    std::initializer_list<String> args;
    const char16_t* want;
  } cases[] = {
      // A placeholder or a tab inside an argument stays text.
      {u"<0>は<1>を使った", {String(u"<1>号\tX"), String(u"修理")}, u"<1>号\tXは修理を使った"},
      {u"<1><0><1>", {String(u"a"), String(u"b")}, u"bab"},
      // Past the arguments, unclosed or empty: left as written.
      {u"<0> <2> <1", {String(u"a"), String(u"b")}, u"a <2> <1"},
      {u"<> <x>", {String(u"a")}, u"<> <x>"},
      // A null argument puts in nothing.
      {u"[<0>]", {String()}, u"[]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyFormBase::ReplacePlain(String(c.text), c.args), String(c.want)) << String(c.text).ToUtf8();
  }
  // Eleven arguments make index 10 valid, so <10> must be read as a two-digit index and not as <1>
  // with a stray 0.
  const std::initializer_list<String> eleven = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"ten"};
  EXPECT_EQ(MyFormBase::ReplacePlain(String(u"<10>/<1>"), eleven), String(u"ten/1"));
  // A null text comes back as null, not as an empty string.
  EXPECT_TRUE(MyFormBase::ReplacePlain(String(), {String(u"a")}).IsNull());
}

class MyFormBaseJapanese : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language is static state, so it is reset before Japanese is chosen and again in
    // TearDown, to keep the choice from reaching other tests.
    orvel::Language::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  }
  void TearDown() override { orvel::Language::ResetForTest(); }
};

TEST_F(MyFormBaseJapanese, MoneyInLargeUnits) {
  // Digits are split into groups of four from the right, marked G, 億 and 兆. So 12345 is 1 and
  // 2345, and 123456789 is 1, 2345 and 6789. Lower groups keep their zeros, as in 1億0000G, unless
  // omit is true; then zero groups go together with their marks, and 100000000 becomes just 1兆.
  const struct {
    int64_t value;
    bool omit;
    const char16_t* want;
  } cases[] = {
      {500, false, u"500G"},
      {12345, false, u"1億2345G"},
      {10000, false, u"1億0000G"},
      {10000, true, u"1億"},
      {123456789, false, u"1兆2345億6789G"},
      {100000000, true, u"1兆"},
      {0, false, u"0G"},
      {20000, true, u"2億"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyFormBase::YENU(c.value, c.omit), String(c.want)) << c.value;
}

TEST_F(MyFormBaseJapanese, MoneyWithTheUnit) {
  EXPECT_EQ(MyFormBase::YEN(12345), String(u"12,345Ｇ"));
  EXPECT_EQ(MyFormBase::YEN(12345, false), String(u"12345Ｇ"));
  // With 億 the amount is first cut down to units of 10000: 123456789 / 10000 = 12345, and the
  // remaining 6789 is dropped. The backslash sign in the next check goes in front and leaves the
  // amount undivided.
  EXPECT_EQ(MyFormBase::YEN(u"億", 123456789, true), String(u"12,345億"));
  EXPECT_EQ(MyFormBase::YEN(u"\\", 1500, true), String(u"\\1,500"));
  EXPECT_EQ(MyFormBase::UNI(u"個", 1200), String(u"1,200個"));
  EXPECT_EQ(MyFormBase::UNI(u"個", 1200, false), String(u"1200個"));
}

TEST(MyFormBaseTexts, PaddingAndTouchValues) {
  EXPECT_EQ(MyFormBase::Format(int64_t{7}, 2, u'0'), String(u"07"));
  EXPECT_EQ(MyFormBase::Format(int64_t{7}, 3), String(u"  7"));
  EXPECT_EQ(MyFormBase::Format(String(u"ab"), 4), String(u"  ab"));
  // The type sits in the high 16 bits and the value in the low 16. A value of -1 is cut to 0xFFFF
  // before the two are joined; otherwise its sign bits would overwrite the type.
  EXPECT_EQ(MyFormBase::Tv(0x20000, -1), 0x2FFFF);
  EXPECT_EQ(MyFormBase::Tv(0x20000, 5), 0x20005);
  EXPECT_EQ(MyFormBase::GetBoxHeaderY(50), 34);
  EXPECT_EQ(MyFormBase::GetBoxFooterY(50), 54);
  // The second argument works as a bit mask: 6 is binary 110 and contains 2, while 4 is binary 100
  // and does not.
  EXPECT_TRUE(MyFormBase::Check(6, 2));
  EXPECT_FALSE(MyFormBase::Check(4, 2));
}

// The plainest concrete form: it adds nothing to MyFormBase, so the tests see the base class's own
// behaviour.
class Screen final : public MyFormBase {
 public:
  Screen() : MyFormBase(game::AppData::FORMID_RANK) {}
};

class MyFormBaseTest : public GameWorld {};

TEST_F(MyFormBaseTest, PopLeavesTheResultForTheOpener) {
  auto& forms = game::FormManager::GetInstance();
  auto screen = std::make_shared<Screen>();
  forms.Push(screen);
  // Push alone is not relied on to initialise the form; this call carries out the waiting step
  // before the fields are read.
  forms.ExecuteInitAndFinish();
  EXPECT_EQ(screen->result_, -1);
  EXPECT_EQ(screen->apdat_, &game::AppData::GetInstance());
  // Pop stores the result and marks the form as finishing. The local shared_ptr keeps the form
  // alive, so both can still be read.
  screen->Pop(3);
  EXPECT_EQ(screen->result_, 3);
  EXPECT_EQ(screen->GetProcessMode(), orvel::FormManagerBase::MODE_FINISH);
}

TEST_F(MyFormBaseTest, SettingsThroughTouchValues) {
  game::AppData& app = App();
  // Both saves must be in place before the table below is built, since it stores addresses inside
  // them. Replacing a save later would leave those pointers dangling.
  app.InitSystemSaveData();
  app.save_ = game::AppData::NewGameSave();
  Screen screen;
  const struct {
    int32_t type;
    int32_t value;
    const int32_t* slot;
  } cases[] = {
      {game::GameView::VALUE_GAMESPEED, 2, &app.save_->ints[game::AppData::SAVEI_GAME_SPEED]},
      {game::GameView::VALUE_QUALITY, 0, &app.save_->ints[game::AppData::SAVEI_QUALITY]},
      {game::GameView::VALUE_BGM_VOLUME, 3, &app.sysSave_->ints[game::AppData::SYSSAVEI_BGM_LEVEL]},
      {game::GameView::VALUE_SE_VOLUME, 0, &app.sysSave_->ints[game::AppData::SYSSAVEI_SE_LEVEL]},
      {game::GameView::VALUE_CURRENCY, 1, &app.sysSave_->ints[game::AppData::SYSSAVEI_CURRENCY]},
      {game::GameView::VALUE_VIBRATION, 0, &app.sysSave_->ints[game::AppData::SYSSAVEI_VIBRATION]},
  };
  for (const auto& c : cases) {
    // Only the high half of the type counts.
    screen.SetTouchValue(c.type | 0x1234, c.value);
    // The stored number must be exactly the value passed: the 0x1234 in the low half of the type
    // must not leak into the slot. The getter then has to read the same slot back.
    EXPECT_EQ(*c.slot, c.value) << std::hex << c.type;
    EXPECT_EQ(screen.GetTouchValue(c.type, 0), c.value) << std::hex << c.type;
  }
  // With ads shown the orientation is neither stored nor applied.
  const bool ads = orvel::Config::ADMOB_ENABLE;
  orvel::Config::ADMOB_ENABLE = true;
  screen.SetTouchValue(game::GameView::VALUE_ORIENTATION, 1);
  EXPECT_EQ(app.sysSave_->ints[game::AppData::SYSSAVEI_SCREEN_ORIENTATION], 0);
  orvel::Config::ADMOB_ENABLE = false;
  screen.SetTouchValue(game::GameView::VALUE_ORIENTATION, 1);
  EXPECT_EQ(app.sysSave_->ints[game::AppData::SYSSAVEI_SCREEN_ORIENTATION], 1);
  orvel::Config::ADMOB_ENABLE = ads;
  EXPECT_EQ(screen.GetTouchValue(game::GameView::VALUE_DUMMY, 3), 0);
  EXPECT_EQ(screen.GetTouchValue(0, 0), 0);
}

TEST_F(MyFormBaseTest, ANewEffectLevelAsksForTheTestSoundOnce) {
  game::AppData& app = App();
  app.InitSystemSaveData();
  Screen screen;
  // Starting from the level already stored makes the first call a change to the same value,
  // whatever the default is.
  const int32_t level = app.sysSave_->ints[game::AppData::SYSSAVEI_SE_LEVEL];
  screen.SetTouchValue(game::GameView::VALUE_SE_VOLUME, level);
  EXPECT_EQ(app.playSeCount_, 0) << "the same level plays nothing";
  screen.SetTouchValue(game::GameView::VALUE_SE_VOLUME, level - 1);
  EXPECT_EQ(app.playSeCount_, 1);
  // The request is recorded under the sound's own index as well as in the count.
  EXPECT_NE(app.playSeTable_[game::AppData::RESSOUND_SE01], 0);
  screen.SetTouchValue(game::GameView::VALUE_BGM_VOLUME, 1);
  EXPECT_EQ(app.playSeCount_, 1) << "the music level plays no effect";
}

TEST_F(MyFormBaseTest, UnknownTouchValueTypesFailOnlyWhilePrinting) {
  Screen screen;
  orvel::Config::PRINT = false;
  EXPECT_EQ(screen.GetTouchValue(game::GameView::VALUE_SELECT, 1), 0);
  EXPECT_NO_THROW(screen.SetTouchValue(game::GameView::VALUE_SELECT, 1));
  orvel::Config::PRINT = true;
  // The exception is caught by hand because its message is checked too. The message shows 131072,
  // which is 0x20000, so the low half holding 5 was removed before the type was reported. Reaching
  // ADD_FAILURE means nothing was thrown.
  try {
    screen.SetTouchValue(game::GameView::VALUE_SELECT | 5, 1);
    ADD_FAILURE();
  } catch (const sys::ArgumentException& e) {
    EXPECT_EQ(e.Message(), String(u"setTouchValue() : not found value type (131072)"));
  }
  EXPECT_THROW(screen.GetTouchValue(game::GameView::VALUE_SELECT, 1), sys::ArgumentException);
  orvel::Config::PRINT = false;
}

TEST_F(MyFormBaseTest, CountersWrapBeforeTheLargestInt) {
  Screen screen;
  // Two below the largest int. The first update gives 2147483646 and the next returns to 0, so the
  // counter does not reach 2147483647, from which one more increment would overflow.
  screen.update_ = 2147483645;
  screen.Update();
  EXPECT_EQ(screen.update_, 2147483646);
  screen.Update();
  EXPECT_EQ(screen.update_, 0);
}

TEST_F(MyFormBaseTest, TheSmoothFilterSwitchRedrawsTheBasePicture) {
  game::AppData& app = App();
  app.InitSystemSaveData();
  app.save_ = game::AppData::NewGameSave();
  auto* base = dynamic_cast<game::GameForm*>(app.frmGame_.get());
  ASSERT_NE(base, nullptr);
  // An ordinary position, so that the INT_MAX pair found below can only have been written by the
  // setting change. That pair marks the drawn picture as out of date.
  base->qCam_[0] = {5, 6};
  Screen screen;
  screen.SetTouchValue(game::GameView::VALUE_QUALITY, 1);
  EXPECT_EQ(app.save_->ints[game::AppData::SAVEI_QUALITY], 1);
  EXPECT_EQ(base->qCam_[0], (std::array<int32_t, 2>{INT_MAX, INT_MAX}));
}

// The form layer asks the current or top form two things it decides by the
// kind of screen: whether updates ask for the music again on devices that
// stop the sound on resume, and whether the pad shows the privacy link.
TEST_F(MyFormBaseTest, TheBootAndTheTitleAnswerTheFormLayersQuestions) {
  game::AppData& app = App();
  const struct {
    const char* name;
    game::FormPtr form;
    bool resumesMusic;
    bool showsPrivacyLink;
  } cases[] = {
      {"boot", app.frmBoot_, false, false},
      {"title", app.frmTitle_, true, true},
      {"another game screen", std::make_shared<Screen>(), true, false},
  };
  for (const auto& c : cases) {
    // The table holds general form pointers, while the two questions belong to MyFormBase, hence
    // the cast and the null check.
    const auto* form = dynamic_cast<const MyFormBase*>(c.form.get());
    ASSERT_NE(form, nullptr) << c.name;
    EXPECT_EQ(form->ResumesMusic(), c.resumesMusic) << c.name;
    EXPECT_EQ(form->ShowsPrivacyLink(), c.showsPrivacyLink) << c.name;
  }
}

TEST_F(MyFormBaseTest, TheTitleShowsThePrivacyLinkOnlyInItsMenu) {
  auto* title = dynamic_cast<game::TitleForm*>(App().frmTitle_.get());
  ASSERT_NE(title, nullptr);
  const struct {
    int32_t state;
    bool shown;
  } cases[] = {{game::TitleForm::STATE_CLOSE, false},
               {game::TitleForm::STATE_MIGRATION, false},
               {game::TitleForm::STATE_MENU, true}};
  for (const auto& c : cases) {
    // One title object is taken through the states in turn, so the answer has to follow its
    // current state and cannot be fixed when the form is built.
    title->ChangeState(c.state);
    EXPECT_EQ(title->ShowsPrivacyLink(), c.shown) << c.state;
  }
}

}  // namespace
}  // namespace gametest
