/*
 * Pins down how Language settles on an index (0 Japanese, 1 English), how a pack's code text
 * steers its answers, and how its hooks tie it to LanguagePack. Most tests place a FakePack
 * through SetPackHooks and then change its code or scale in place, so each assert reads the pack
 * as it is at that moment. The choice, the priority language and the hooks are static state shared
 * by the tests, which is why a test sets the pack again after UseLanguage and withdraws a priority
 * with -1.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/lang/LanguagePack.h"
#include "tests/framework/lang/LanguageFixture.h"

namespace langtest {
namespace {

using LanguageStateTest = LanguageFixture;

// A build of -1 leaves the choice to the device locale: "ja-JP" and plain "ja" give 0, while
// "ja-US" gives 1 because the country counts too. With either switch off, an en-US device still
// ends at 0. A build of 0 or 1 beats the locale.
TEST_F(LanguageStateTest, GetChoosesOnceFromBuildLocaleAndSwitches) {
  struct Case {
    const char* label;
    int32_t build;
    bool english, translate;
    const char* locale;
    int32_t want;
  };
  const Case cases[] = {
      {"ja-JP device", -1, true, true, "ja-JP", 0},
      {"ja device", -1, true, true, "ja", 0},
      {"ja with another country", -1, true, true, "ja-US", 1},
      {"en-US device", -1, true, true, "en-US", 1},
      {"English switch off", -1, false, true, "en-US", 0},
      {"translation off", -1, true, false, "en-US", 0},
      {"build says English", 1, true, true, "ja-JP", 1},
      {"build says Japanese", 0, true, true, "en-US", 0},
  };
  for (const auto& c : cases) {
    Config::LANG_EN_ENABLE = c.english;
    Config::TRANSLATE = c.translate;
    SetDeviceLocale(c.locale);
    // Get holds on to its first answer, so each row needs UseLanguage to open a new choice, with
    // switches and locale already in place.
    UseLanguage(c.build);
    EXPECT_EQ(Language::Get(), c.want) << c.label;
    // The locale is turned to the opposite of the result. In the first row, 0 was chosen and the
    // device becomes en-US; a second choice would give 1, so an unchanged 0 shows that none was
    // made.
    SetDeviceLocale(c.want == 0 ? "en-US" : "ja-JP");
    EXPECT_EQ(Language::Get(), c.want) << c.label << ": chosen once";
  }
  // The last row settled on 0, so the 1 can only come from the priority language. It also beats a
  // locale passed in: JAPAN still gives 1. After -1 the passed locale decides again, and US gives
  // 1 although the kept choice is 0.
  Language::SetPriorityLanguage(1);
  EXPECT_EQ(Language::Get(), 1) << "a priority language wins";
  EXPECT_EQ(Language::Get(JLocale::JAPAN), 1);
  Language::SetPriorityLanguage(-1);
  EXPECT_EQ(Language::Get(JLocale::JAPANESE), 0);
  EXPECT_EQ(Language::Get(JLocale::US), 1);
}

// Codes are compared without regard to case. Only the whole text "zh-cn" means Chinese; other zh
// codes, even "zh-cnx", count as traditional. For the other languages the part before the hyphen
// is enough, and a code outside the table's languages, such as "sv", gives Other.
TEST_F(LanguageStateTest, LanguageOfCode) {
  auto pack = std::make_shared<FakePack>();
  Language::SetPackHooks(pack);
  struct Case {
    const char16_t* code;
    Languages want;
  };
  const Case cases[] = {
      {u"ja-JP", Languages::Japanese},      {u"ja", Languages::Japanese},
      {u"ja-US", Languages::Japanese},      {u"zh-cn", Languages::Chinese},
      {u"ZH-CN", Languages::Chinese},       {u"zh-TW", Languages::TraditionalChinese},
      {u"zh-HK", Languages::TraditionalChinese}, {u"zh", Languages::TraditionalChinese},
      {u"zh-cnx", Languages::TraditionalChinese}, {u"pt-BR", Languages::Portuguese},
      {u"EN-gb", Languages::English},       {u"id", Languages::Indonesia},
      {u"sv", Languages::Other},
  };
  for (const auto& c : cases) {
    // The pack is changed through the shared pointer, without another SetPackHooks, so GetLanguage
    // has to read the code afresh on each call.
    pack->code = c.code;
    EXPECT_EQ(Language::GetLanguage(), c.want) << String(c.code).ToUtf8();
  }
  // The empty pack code falls back to the language's own code.
  pack->code = u"";
  EXPECT_EQ(Language::GetLanguageCode(), u"ja-JP");
  EXPECT_EQ(Language::GetLanguage(), Languages::Japanese);
  UseLanguage(1);
  // The same pack, its code still empty, is put back after the switch, so the fallback is now seen
  // for index 1.
  Language::SetPackHooks(pack);
  EXPECT_EQ(Language::GetLanguageCode(), u"en-US");
  EXPECT_EQ(Language::GetLanguage(), Languages::English);
}

// The three answers are independent: "ko" has the calendar and wakachi but not the layout, "th"
// has the layout alone. "AR" in capitals shows that case is ignored here as well.
TEST_F(LanguageStateTest, StyleTestsOnCode) {
  auto pack = std::make_shared<FakePack>();
  Language::SetPackHooks(pack);
  struct Case {
    const char16_t* code;
    bool calendar, wakachi, layout;
  };
  const Case cases[] = {
      {u"ja-JP", true, false, true}, {u"zh-CN", true, false, true}, {u"th", false, false, true},
      {u"en-US", false, true, false}, {u"ko", true, true, false},   {u"AR", false, true, true},
  };
  for (const auto& c : cases) {
    pack->code = c.code;
    EXPECT_EQ(Language::IsJapaneseStyleCalendar(), c.calendar) << String(c.code).ToUtf8();
    EXPECT_EQ(Language::IsWakachiStyle(), c.wakachi) << String(c.code).ToUtf8();
    EXPECT_EQ(Language::IsJapaneseStyleTextLayout(), c.layout) << String(c.code).ToUtf8();
  }
}

TEST_F(LanguageStateTest, UsaShortWordsAndPackage) {
  auto pack = std::make_shared<FakePack>();
  Language::SetPackHooks(pack);
  EXPECT_FALSE(Language::IsUSA()) << "Japanese";
  EXPECT_TRUE(Language::IsShortWords()) << "Japanese";
  UseLanguage(1);
  Language::SetPackHooks(pack);
  EXPECT_TRUE(Language::IsUSA());
  // IsUSA needs more than English: switching translation off ends it, and so does the code "en-GB"
  // once translation is on again.
  Language::SetTranslateEnable(false);
  EXPECT_FALSE(Language::IsUSA());
  pack->code = u"en-GB";
  Language::SetTranslateEnable(true);
  EXPECT_FALSE(Language::IsUSA());
  // In English the pack's scale decides, with the limit at 100: 99 is false, 100 is true. Zero and
  // negative scales are false. Japanese gave true above without a scale being set.
  for (const auto& [scale, want] : {std::pair{0, false}, {-1, false}, {99, false}, {100, true}, {150, true}}) {
    pack->scale = scale;
    EXPECT_EQ(Language::IsShortWords(), want) << scale;
  }

  // The product id is put back at the end by hand; EXPECT lets the test run on after a failure, so
  // that line is still reached.
  const int32_t pid = Config::PID;
  Config::PID = 106;
  // For product 106 the end of the package name comes first, "JaL" being Japanese even while the
  // language is English. A name without such an ending falls back to the language.
  EXPECT_TRUE(Language::JapanesePackage(u"com.studio.gameJaL"));
  EXPECT_FALSE(Language::JapanesePackage(u"com.studio.game.en"));
  EXPECT_FALSE(Language::JapanesePackage(u"com.studio.game")) << "otherwise the language: English here";
  EXPECT_FALSE(Language::JapanesePackage()) << "no package name off the device";
  // Product 8 calls the same plain name Japanese that product 106 just refused.
  Config::PID = 8;
  EXPECT_TRUE(Language::JapanesePackage(u"com.studio.game"));
  Config::PID = 122;
  EXPECT_FALSE(Language::JapanesePackage(u"com.studio.gameja")) << "product 122 ignores the name";
  Config::PID = pid;
}

TEST_F(LanguageStateTest, FoldersAndSwitches) {
  EXPECT_EQ(Language::GetFolder(), u"Japanese.lproj");
  EXPECT_EQ(Language::GetFolder(1), u"English.lproj");
  UseLanguage(1);
  EXPECT_EQ(Language::GetFolder(), u"English.lproj");

  EXPECT_TRUE(Language::UseResourceLanguage()) << "on by default";
  Language::SetUseResourceLanguage(false);
  // Starts as false, so the true can only have come from the new thread. join() ends that thread
  // before the value is read.
  bool other = false;
  std::thread([&other] { other = Language::UseResourceLanguage(); }).join();
  EXPECT_TRUE(other) << "held per thread";
  EXPECT_FALSE(Language::UseResourceLanguage());
  // The switch belongs to this thread and outlives the test, so it is turned on again for the
  // tests that follow.
  Language::SetUseResourceLanguage(true);

  Config::DEBUG = true;
  EXPECT_TRUE(Language::IsLanguageCreate());
  Config::DEBUG = false;
  EXPECT_FALSE(Language::IsLanguageCreate());

  Config::OMBRA_EDITOR = false;
  EXPECT_FALSE(Language::IsJoystickEmulation());
  Config::OMBRA_EDITOR = true;
  // In the editor the stored text picks the kind: "Joystick" answers true for the joystick and
  // false for the keyboard.
  engine::PreferenceStore::SetString(u"JOYSTICK_EMULATION", u"Joystick");
  EXPECT_TRUE(Language::IsJoystickEmulation());
  EXPECT_FALSE(Language::IsKeyboardEmulation());
}

// Only a real change of the switch empties the cache. A look-up that finds nothing gives a null
// String, which tells it apart from a cached empty text.
TEST_F(LanguageStateTest, TranslateEnableChangeEmptiesCache) {
  Language::SetTranslateCache(u"a", String(), u"b");
  Language::SetTranslateEnable(true);
  EXPECT_EQ(Language::GetTranslateCache(u"a", String()), u"b") << "same value: kept";
  Language::SetTranslateEnable(false);
  EXPECT_TRUE(Language::GetTranslateCache(u"a", String()).IsNull());
}

// A reset of the pack code empties its hooks; the next look-up installs the
// localisation's own again, whichever of the two resets ran first, so suites
// after a reset in one process still reach Language from the pack code.
TEST_F(LanguageStateTest, ThePackCodesHooksComeBackAfterItsReset) {
  // Wants all six hooks at once, so an installation that sets only some of them does not pass.
  const auto installed = [] {
    const LanguagePackHooks& h = LanguagePack::Hooks();
    return h.setPriorityLanguage && h.initialized && h.setTextTable && h.setSoftLabelTable && h.clearCache &&
           h.showError;
  };
  // The lambdas capture nothing and so convert to plain function pointers.
  const std::pair<const char*, void (*)()> resets[] = {
      {"the pack's reset alone", [] { LanguagePack::ResetForTest(); }},
      {"the pack's, then the language's", [] {
         LanguagePack::ResetForTest();
         Language::ResetForTest();
       }},
      {"the language's, then the pack's", [] {
         Language::ResetForTest();
         LanguagePack::ResetForTest();
       }},
  };
  // Installs the hooks first; otherwise the check after the reset would hold even if the reset did
  // nothing.
  Language::PackHooks();
  LanguagePack::ResetForTest();
  EXPECT_FALSE(LanguagePack::Hooks().setTextTable) << "the reset empties them";
  for (const auto& [what, reset] : resets) {
    SCOPED_TRACE(what);
    Language::PackHooks();
    // ASSERT rather than EXPECT, since the hooks are called further down and must not be empty
    // then.
    ASSERT_TRUE(installed());
    reset();
    Language::PackHooks();  // the next look-up
    ASSERT_TRUE(installed());
    // They reach Language.
    LanguagePack::Hooks().setPriorityLanguage(Language::ENGLISH);
    EXPECT_EQ(Language::Get(), Language::ENGLISH);
    // Withdraws the priority, so the next row does not start with English forced.
    LanguagePack::Hooks().setPriorityLanguage(-1);
    EXPECT_EQ(LanguagePack::Hooks().initialized(), Language::Initialized());
  }
  // A source a test set is no bridge: the pack's reset keeps it.
  auto pack = std::make_shared<FakePack>();
  Language::SetPackHooks(pack);
  LanguagePack::ResetForTest();
  EXPECT_EQ(Language::PackHooks(), pack);
  LanguagePack::ResetForTest();
}

}  // namespace
}  // namespace langtest
