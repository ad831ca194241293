#include <gtest/gtest.h>

#include <optional>

#include "framework/app/Config.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

TEST(OrvelPluginLogTest, LogsOnlyOnTheDevicePlatformWhilePrinting) {
  const int32_t savedType = Config::APPLI_TYPE.load();
  const bool savedEditor = Config::OMBRA_EDITOR.load();
  const bool savedPrint = Config::PRINT.load();
  struct Case {
    const char* name;
    int32_t type;
    bool editor;
    bool device;
    bool print;
    bool logged;
  };
  const Case cases[] = {
      {"device, printing", Config::APPLITYPE_ANDROID, false, true, true, true},
      {"device, not printing", Config::APPLITYPE_ANDROID, false, true, false, false},
      {"phone build without a device", Config::APPLITYPE_ANDROID, false, false, true, false},
      {"editor", Config::APPLITYPE_ANDROID, true, true, true, false},
      {"iPhone", Config::APPLITYPE_IPHONE, false, true, true, false},
      {"desktop", Config::APPLITYPE_STEAM, false, true, true, false},
  };
  for (const auto& c : cases) {
    testsupport::ConsoleCapture console;
    std::optional<testsupport::ScopedAndroid> android;
    if (c.device) android.emplace();
    Config::APPLI_TYPE = c.type;
    Config::OMBRA_EDITOR = c.editor;
    Config::PRINT = c.print;
    OrvelPlugin::LogAndroidOnly(u"[step] 1");
    EXPECT_EQ(console.Contains(u"[step] 1"), c.logged) << c.name;
  }
  Config::APPLI_TYPE = savedType;
  Config::OMBRA_EDITOR = savedEditor;
  Config::PRINT = savedPrint;
}

}  // namespace
