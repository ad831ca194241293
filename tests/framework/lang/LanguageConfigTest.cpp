#include <gtest/gtest.h>

#include <string>

#include "framework/lang/LanguageConfig.h"
#include "tests/framework/lang/LanguageFixture.h"

namespace langtest {
namespace {

class LanguageConfigTest : public LanguageFixture {
 protected:
  static std::string Failure(const std::string& lineNumberAndLine) {
    return "Failed to load language setting.\r\n" + lineNumberAndLine;
  }
  // The message of the load's failure; empty when it loads.
  static std::string LoadError(LanguageConfig& config, const std::string& text) {
    try {
      config.Load(Bytes(text));
    } catch (const sys::Exception& e) {
      return e.Message().ToUtf8();
    }
    return "";
  }
};

TEST_F(LanguageConfigTest, ReadsEntriesInFileOrderWithPriorityAndFlags) {
  LanguageConfig config;
  ASSERT_EQ(LoadError(config,
                      "; comment\n"
                      "[config]\r\n"
                      "version = 7\n"
                      "[ Language Settings ]\n"
                      "code = zh-TW!\n"
                      "priority = 3\n"
                      "flag = switch | create\n"
                      "code=FR\n"
                      "flag = disable\n"
                      "\n"
                      "code = ko\n"
                      "priority =\n"
                      "other = ignored\n"),
            "");
  EXPECT_EQ(config.version_, 7);
  ASSERT_EQ(config.settings_.size(), 3u);
  const auto& tw = config.settings_[0];
  EXPECT_EQ(tw.code_, u"zh-tw");
  EXPECT_EQ(tw.priority_, 300 + 3) << "given priority times 100 plus the place bonus of the first of three";
  EXPECT_EQ(tw.flag_, LanguageConfig::Disable | LanguageConfig::Switch | LanguageConfig::Create)
      << "the list is added to the flag of the \"!\"";
  EXPECT_EQ(config.settings_[1].code_, u"fr");
  EXPECT_EQ(config.settings_[1].priority_, -1 + 2);
  EXPECT_EQ(config.settings_[1].flag_, LanguageConfig::Disable) << "an Empty flag takes the list";
  EXPECT_EQ(config.settings_[2].priority_, -100 + 1) << "an empty priority counts as -1";
}

TEST_F(LanguageConfigTest, HeadsApplyByBuildKey) {
  struct Case {
    const char* label;
    int32_t build;
    const char* text;
    LanguageConfig::Flag want;
  };
  const Case cases[] = {
      {"keyless then keyed: both apply in order", 1,
       "[global settings]\nflag = switch\n[global settings en]\nflag = create\n", LanguageConfig::Create},
      {"keyed then keyless: the keyless head is skipped", 1,
       "[global settings-en]\nflag = create\n[global settings]\nflag = switch\n", LanguageConfig::Create},
      {"another build's key is skipped", 0, "[global settings en]\nflag = create\n", LanguageConfig::Empty},
      {"build key of other builds is mu", 5, "[GLOBAL SETTINGS:MU]\nflag = disable\n", LanguageConfig::Disable},
      {"lines before the first head are skipped", 1, "flag = create\n", LanguageConfig::Empty},
      {"a skipped section skips its bad lines", 0, "[global settings en]\nnot a setting\n", LanguageConfig::Empty},
  };
  for (const auto& c : cases) {
    Config::LANGUAGE = c.build;
    LanguageConfig config;
    EXPECT_EQ(LoadError(config, c.text), "") << c.label;
    EXPECT_EQ(config.flag_, c.want) << c.label;
  }
}

TEST_F(LanguageConfigTest, BadLinesFailWithNumberAndTrimmedLine) {
  struct Case {
    const char* label;
    const char* text;
    std::string want;
  };
  const Case cases[] = {
      {"unknown flag word", "[language settings]\ncode = fr\n  flag = switch|fly\t \r\n", Failure("3:flag = switch|fly")},
      {"tab shown as a space", "\n[config]\nversion\t= x\n", Failure("2:version = x")},
      {"priority before any code", "[language settings]\npriority = 1\n", Failure("2:priority = 1")},
      {"flag before any code", "[language settings]\nflag = switch\n", Failure("2:flag = switch")},
      {"line without key and value", "[config]\n= 3\n", Failure("2:= 3")},
      {"number out of range", "[config]\nversion = 2147483648\n", Failure("2:version = 2147483648")},
      {"global flag word", "[global settings]\nflag = on\n", Failure("2:flag = on")},
      {"priority whose hundredfold overflows", "[language settings]\ncode = fr\npriority = 21474837\n",
       Failure("3:priority = 21474837")},
      {"negative priority whose hundredfold overflows", "[language settings]\ncode = fr\npriority = -21474837\n",
       Failure("3:priority = -21474837")},
  };
  for (const auto& c : cases) {
    LanguageConfig config;
    EXPECT_EQ(LoadError(config, c.text), c.want) << c.label;
  }
}

TEST_F(LanguageConfigTest, PrioritiesUpToTheLimitsOfTheFieldLoad) {
  LanguageConfig config;
  ASSERT_EQ(LoadError(config, "[language settings]\ncode = fr\npriority = 21474836\ncode = de\npriority = -21474836\n"),
            "");
  ASSERT_EQ(config.settings_.size(), 2u);
  EXPECT_EQ(config.settings_[0].priority_, 2147483600 + 2);
  EXPECT_EQ(config.settings_[1].priority_, -2147483600 + 1);
}

TEST_F(LanguageConfigTest, TheOrderBonusMayNotCarryAPriorityPastTheField) {
  // The first of n entries gets n more: 2147483600 + 47 is the largest
  // int, + 48 one past it.
  const auto text = [](int32_t entries) {
    std::string out = "[language settings]\ncode = fr\npriority = 21474836\n";
    for (int32_t i = 1; i < entries; ++i) out += "code = x" + std::to_string(i) + "\n";
    return out;
  };
  LanguageConfig config;
  ASSERT_EQ(LoadError(config, text(47)), "");
  EXPECT_EQ(config.settings_[0].priority_, 2147483647);
  EXPECT_EQ(config.settings_[46].priority_, -1 + 1);
  EXPECT_EQ(LoadError(config, text(48)), Failure("3:priority = 21474836"));
  ASSERT_EQ(config.settings_.size(), 48u);
  EXPECT_EQ(config.settings_[0].priority_, 2147483600) << "no entry gets its bonus";
  EXPECT_EQ(config.settings_[47].priority_, -1);
}

TEST_F(LanguageConfigTest, FailureKeepsEntriesReadBeforeWithoutBonus) {
  LanguageConfig config;
  EXPECT_NE(LoadError(config, "[language settings]\ncode = fr\npriority = 2\ncode = de\nflag = x\n"), "");
  ASSERT_EQ(config.settings_.size(), 2u);
  EXPECT_EQ(config.settings_[0].priority_, 200);
  EXPECT_EQ(config.settings_[1].code_, u"de");
}

TEST_F(LanguageConfigTest, NullAndEmptySources) {
  LanguageConfig config;
  config.Load(ByteArray());
  EXPECT_EQ(config.version_, 0);
  EXPECT_EQ(LoadError(config, "[config]\nversion =\n"), "");
  EXPECT_EQ(config.version_, -1);
}

TEST_F(LanguageConfigTest, TryReadIntAndFlag) {
  int32_t v = 9;
  EXPECT_TRUE(LanguageConfig::TryReadInt(u" 42 ", v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(LanguageConfig::TryReadInt(u"-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
  EXPECT_TRUE(LanguageConfig::TryReadInt(u"", v));
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(LanguageConfig::TryReadInt(u"1e3", v));
  EXPECT_EQ(v, 0);
  LanguageConfig::Flag f = 0;
  EXPECT_TRUE(LanguageConfig::TryReadFlag(u"", f));
  EXPECT_EQ(f, LanguageConfig::Empty);
  EXPECT_TRUE(LanguageConfig::TryReadFlag(u"||Disable|| SWITCH ", f));
  EXPECT_EQ(f, LanguageConfig::Disable | LanguageConfig::Switch);
  EXPECT_FALSE(LanguageConfig::TryReadFlag(u"create|bad|switch", f));
  EXPECT_EQ(f, LanguageConfig::Create) << "the bits before the bad word stay";
}

TEST_F(LanguageConfigTest, SettingsFallBackToLanguageAndLaterEntries) {
  Config::LANGUAGE = 1;
  LanguageConfig config;
  config.enable_ = true;
  ASSERT_EQ(LoadError(config, "[language settings]\ncode = zh\npriority = 5\ncode = fr\npriority = 1\n"
                              "code = fr\npriority = 2\nflag = switch\n"),
            "");
  const auto hk = config.GetLanguageSettings(u"zh-HK");
  EXPECT_EQ(hk->code_, u"zh") << "a copy of the language entry";
  EXPECT_EQ(hk->priority_, 503) << "500 and the first of three entries' bonus";
  EXPECT_EQ(config.GetLanguageSettings(u"fr")->priority_, 201) << "the later of two entries";
  EXPECT_EQ(config.GetLanguageSettings(u"zh-HK"), hk) << "the cached object itself";
  hk->flag_ |= LanguageConfig::Disable;
  EXPECT_TRUE(config.GetLanguageSettings(u"zh-HK")->Check(LanguageConfig::Disable));
  LanguageConfig::ClearCache();
  EXPECT_NE(config.GetLanguageSettings(u"zh-HK"), hk);
  EXPECT_EQ(config.settings_[0].flag_, LanguageConfig::Empty) << "the entry itself was never changed";
}

TEST_F(LanguageConfigTest, BuildDefaults) {
  struct Case {
    const char* label;
    int32_t build;
    bool english;
    bool archive;
    const char16_t* code;
    int32_t priority;
    LanguageConfig::Flag flag;
  };
  constexpr auto SC = LanguageConfig::Switch | LanguageConfig::Create;
  const Case cases[] = {
      {"ja build, archive, ja", 0, true, true, u"ja-JP", 200, 0},
      {"ja build, no archive, ja", 0, true, false, u"ja", 0, 0},
      {"ja build, other", 0, true, true, u"fr", 0, LanguageConfig::Disable},
      {"device build without English acts as ja", -1, false, true, u"ja", 200, 0},
      {"en build, archive, en", 1, true, true, u"en-US", 200, SC},
      {"en build, archive, ja", 1, true, true, u"ja", 100, LanguageConfig::Disable},
      {"en build, archive, other", 1, true, true, u"ko", 0, SC},
      {"en build, no archive, en", 1, true, false, u"en", 0, 0},
      {"en build, no archive, other", 1, true, false, u"ko", 0, LanguageConfig::Disable},
      {"device build, archive, ja while Japanese", -1, true, true, u"ja", 200, SC},
      {"device build, archive, en while Japanese", -1, true, true, u"en", 100, SC},
      {"device build, no archive, ja while Japanese", -1, true, false, u"ja", 200, 0},
      {"device build, no archive, en while Japanese", -1, true, false, u"en", 0, LanguageConfig::Disable},
      {"other build: no defaults", 7, true, true, u"ja", 0, 0},
  };
  for (const auto& c : cases) {
    Config::LANGUAGE = c.build;
    Config::LANG_EN_ENABLE = c.english;
    Language::ResetForTest();  // the device locale is ja-JP: Japanese
    LanguageConfig config;
    config.enable_ = c.archive;
    const auto s = config.GetLanguageSettings(c.code);
    EXPECT_EQ(s->priority_, c.priority) << c.label;
    EXPECT_EQ(s->flag_, c.flag) << c.label;
  }
}

TEST_F(LanguageConfigTest, GlobalFlagFillsMissingFlags) {
  Config::LANGUAGE = 1;
  LanguageConfig config;
  config.enable_ = true;
  ASSERT_EQ(LoadError(config, "[global settings]\nflag = create\n[language settings]\ncode = ja\n"), "");
  EXPECT_EQ(config.GetLanguageSettings(u"ja")->flag_, LanguageConfig::Create)
      << "the global flag wins over the build default";
  EXPECT_EQ(config.GetLanguageSettings(u"it")->flag_, LanguageConfig::Create);
}

}  // namespace
}  // namespace langtest
