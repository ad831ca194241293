/*
 * Checks where the project data path comes from: an explicit setting first, then the environment
 * variable, then the working folder. The setting is shared by the whole process, so the tests
 * reset it around their use. A scope guard changes the variable and puts the old state back.
 */
#include "engine/device/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets (or removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolders, ProjectDataPathComesFromTheSettingThenTheEnvironment) {
  struct Case {
    const char* name;
    const char* env;  // null: unset
    std::optional<fs::path> set;
    fs::path expected;
  };
  const Case cases[] = {
      {"neither: the working folder", nullptr, std::nullopt, fs::path(".")},
      {"empty variable counts as unset", "", std::nullopt, fs::path(".")},
      {"the variable", "/tmp/project/Assets", std::nullopt, fs::path("/tmp/project/Assets")},
      {"the setting wins over the variable", "/tmp/project/Assets", fs::path("/srv/editor"), fs::path("/srv/editor")},
  };
  for (const Case& c : cases) {
    // A setting left by an earlier case would outrank the variable under test.
    engine::DataFolders::ResetForTest();
    ScopedEnv env("SKYBASE_PROJECT_DATA_DIR", c.env);
    if (c.set) engine::DataFolders::SetProjectDataPath(*c.set);
    EXPECT_EQ(engine::DataFolders::ProjectDataPath(), c.expected) << c.name;
  }
  engine::DataFolders::ResetForTest();
}

TEST(DataFolders, ResetForgetsTheProjectDataSetting) {
  ScopedEnv env("SKYBASE_PROJECT_DATA_DIR", nullptr);
  engine::DataFolders::SetProjectDataPath("/srv/editor");
  engine::DataFolders::ResetForTest();
  EXPECT_EQ(engine::DataFolders::ProjectDataPath(), fs::path("."));
}
