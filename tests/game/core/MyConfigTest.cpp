/*
 * Checks what Config holds after Config::Create has applied the list from MyConfig::Values, both
 * as the root application and under a contained application's name. Config is static state shared
 * by the whole process, so the fixture copies its fields before a test and writes them back
 * afterwards. The first three tests set starting flags, call Create and read the fields; the last
 * one checks the list itself against the field table, by name and value type.
 */
#include <gtest/gtest.h>

#include "framework/app/ApplicationManager.h"
#include "game/core/MyConfig.h"

namespace {

using game::MyConfig;
using orvel::Config;
using orvel::String;

// Runs as a contained application for its lifetime.
class ContainedApplication {
 public:
  ContainedApplication() { orvel::ApplicationManager::SetCurrentAssemblyName(u"contained"); }
  ~ContainedApplication() { orvel::ApplicationManager::SetCurrentAssemblyName(u""); }
};

// Keeps every Config field's value and puts it back after the test.
class MyConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Config::Field& f : Config::Fields()) {
      std::visit(
          [this](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, orvel::ConfigText>) {
              // The value is copied into the closure at this point, while target keeps pointing at
              // the live field.
              restore_.push_back([target, v = target->Get()] { target->Set(v); });
            } else {
              restore_.push_back([target, v = target->load()] { target->store(v); });
            }
          },
          f.ref);
    }
  }
  void TearDown() override {
    for (auto& r : restore_) r();
  }
  std::vector<std::function<void()>> restore_;
};

TEST_F(MyConfigTest, AppliesTheGameValues) {
  // Set before Create, so finding 4 again afterwards shows that Create left the type alone with
  // the editor flag off.
  Config::APPLI_TYPE = 4;
  Config::OMBRA_EDITOR = false;
  Config::Create(&MyConfig::Values());
  EXPECT_EQ(Config::PID, 106);
  EXPECT_EQ(Config::APPLI_VERSION, 211);
  EXPECT_EQ(Config::LANGUAGE, 1);
  EXPECT_FALSE(Config::PRINT);
  EXPECT_TRUE(Config::ADMOB_ENABLE);
  EXPECT_EQ(Config::APPLI_NAME.Get(), u"Zeltrane_en");
  EXPECT_EQ(Config::OUTPUT_CSV_NAME.Get(), u"Zeltrane");
  EXPECT_FALSE(Config::OMBRA_EDITOR);
  EXPECT_TRUE(Config::HTTPS);
  EXPECT_EQ(Config::APPLI_TYPE, 4) << "the framework's type outside the editor";
}

TEST_F(MyConfigTest, EditorTakesTheTypeAndContainedAppKeepsSkipList) {
  Config::APPLI_TYPE = 4;
  Config::OMBRA_EDITOR = true;
  Config::MUTE_SE = true;
  {
    // The contained name has to be in force while Create runs; the scope drops it before the
    // checks.
    ContainedApplication contained;
    Config::Create(&MyConfig::Values());
  }
  EXPECT_EQ(Config::APPLI_TYPE, 2) << "taken in the editor";
  EXPECT_TRUE(Config::MUTE_SE) << "a skip-list field keeps the root application's value";
  EXPECT_TRUE(Config::OMBRA_EDITOR) << "on the skip list too";
  EXPECT_EQ(Config::PID, 106);
}

TEST_F(MyConfigTest, DebugTurnsEveryLanguageOn) {
  Config::LANG_HK_ENABLE = false;
  Config::Create(&MyConfig::Values());
  EXPECT_FALSE(Config::LANG_HK_ENABLE) << "DEBUG is off in the game's values";
  // Has to come after the first Create, which switches DEBUG off. The second Create runs
  // contained, so this value survives and turns the languages on.
  Config::DEBUG = true;
  {
    ContainedApplication contained;  // DEBUG on the skip list stays on
    Config::Create(&MyConfig::Values());
  }
  EXPECT_TRUE(Config::LANG_HK_ENABLE);
  EXPECT_TRUE(Config::LANG_ID_ENABLE);
}

TEST_F(MyConfigTest, EveryValueNamesAConfigFieldOfItsKind) {
  for (const Config::Override& o : MyConfig::Values()) {
    const Config::Field* f = Config::FindField(o.name);
    // Stops the test on an unknown name, because f is dereferenced below.
    ASSERT_NE(f, nullptr) << o.name.ToUtf8();
    const bool kindMatches = std::visit(
        [&o](auto* target) {
          using T = std::remove_pointer_t<decltype(target)>;
          if constexpr (std::is_same_v<T, Config::Flag>)
            return std::holds_alternative<bool>(o.value);
          else if constexpr (std::is_same_v<T, Config::Int>)
            return std::holds_alternative<int32_t>(o.value);
          else
            return std::holds_alternative<String>(o.value);
        },
        f->ref);
    EXPECT_TRUE(kindMatches) << o.name.ToUtf8();
  }
}

}  // namespace
